/*
 * Creates rule row widgets and finds them again through column 0 of the table.
 */
#include "Pages/rulerowwidgets.h"

#include <QString>
#include <QTableWidget>
#include <QVariant>

#include "Dialogs/qruleitemwidget.h"

QRuleItemWidget* RuleRowWidget(const QTableWidget* rules, int row)
{
    // A row past the end, an empty cell or a widget of another type also gives null.
    return rules && row >= 0 ? qobject_cast<QRuleItemWidget*>(rules->cellWidget(row, 0)) : nullptr;
}

QRuleItemWidget* NewRuleRowWidget(int row, const QString& name, bool enabled, const QVariant& data)
{
    auto* widget = new QRuleItemWidget;
    widget->SetIndex(row);
    widget->SetRuleName(name);
    widget->SetCheckState(enabled ? Qt::Checked : Qt::Unchecked);
    widget->SetData(data);
    return widget;
}

QRuleItemWidget* AppendRuleRow(QTableWidget* rules, const QString& name, bool enabled, const QVariant& data)
{
    // The old count is the new row's index: after rows 0 to 2 comes 3. setCellWidget hands the
    // widget to the table.
    const int row = rules->rowCount();
    rules->insertRow(row);
    QRuleItemWidget* widget = NewRuleRowWidget(row, name, enabled, data);
    rules->setCellWidget(row, 0, widget);
    return widget;
}
