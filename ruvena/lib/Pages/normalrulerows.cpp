#include "Pages/normalrulerows.h"

#include <QString>
#include <QTableWidget>

#include "Dialogs/qruleitemwidget.h"
#include "Pages/normalruleitem.h"

namespace {
QRuleItemWidget* RowWidget(const QTableWidget* rules, int row)
{
    return rules ? qobject_cast<QRuleItemWidget*>(rules->cellWidget(row, 0)) : nullptr;
}
} // namespace

QRuleItemWidget* AppendRuleRow(QTableWidget* rules, NormalRuleItem* item)
{
    const int row = rules->rowCount();
    rules->insertRow(row);
    auto* widget = new QRuleItemWidget;
    widget->SetIndex(row);
    widget->SetRuleName(item->strName);
    widget->SetCheckState(item->bEnable ? Qt::Checked : Qt::Unchecked);
    widget->SetData(QVariant::fromValue<qulonglong>(quintptr(item)));
    rules->setCellWidget(row, 0, widget);
    return widget;
}

NormalRuleItem* RuleItemAt(const QTableWidget* rules, int row)
{
    QRuleItemWidget* widget = RowWidget(rules, row);
    return widget ? reinterpret_cast<NormalRuleItem*>(quintptr(widget->GetData().toULongLong())) : nullptr;
}

NormalRuleItem* CurrentRuleItem(const QTableWidget* rules)
{
    return rules ? RuleItemAt(rules, rules->currentRow()) : nullptr;
}

QList<NormalRuleItem*> RuleItems(const QTableWidget* rules)
{
    QList<NormalRuleItem*> items;
    const int rows = rules ? rules->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        if (NormalRuleItem* item = RuleItemAt(rules, row))
            items.append(item);
    return items;
}

bool RuleNameTakenByOtherRow(const QTableWidget* rules, const QString& name, int row)
{
    for (int other = 0; other < rules->rowCount(); ++other) {
        QRuleItemWidget* widget = RowWidget(rules, other);
        if (other != row && widget && widget->GetRuleName() == name)
            return true;
    }
    return false;
}

QString RuleRowNamesRefusal(const QTableWidget* rules, const QString& refusalEmpty, const QString& refusalRepeat)
{
    for (int row = 0; row < rules->rowCount(); ++row) {
        QRuleItemWidget* widget = RowWidget(rules, row);
        const QString name = widget ? widget->GetRuleName() : QString();
        if (name.isEmpty())
            return refusalEmpty;
        for (int later = row + 1; later < rules->rowCount(); ++later) {
            QRuleItemWidget* other = RowWidget(rules, later);
            if (other && other->GetRuleName() == name)
                return refusalRepeat;
        }
    }
    return QString();
}
