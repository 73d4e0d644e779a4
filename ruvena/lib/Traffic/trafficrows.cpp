#include "Traffic/trafficrows.h"

#include <QCoreApplication>
#include <QTableWidget>

#include "Dialogs/qruleitemwidget.h"

QRuleItemWidget* RuleRowWidget(QTableWidget* rules, int row)
{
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

QString RuleLeaveRefusal(QTableWidget* rules, int previousRow, const QString& name)
{
    if (previousRow >= 0 && name.isEmpty())
        return QCoreApplication::translate("TrafficRows", "Rule name can't be empty!");
    for (int row = 0; rules && row < rules->rowCount(); ++row) {
        QRuleItemWidget* item = row != previousRow ? RuleRowWidget(rules, row) : nullptr;
        if (item && item->GetRuleName() == name)
            return QCoreApplication::translate("TrafficRows", "Rule name can't repeat!");
    }
    return QString();
}

namespace {

// pattern holds %1 for the number.
QString FreeNumberedName(const char* pattern, int most, const std::function<bool(const QString&)>& taken)
{
    for (int n = 1; n <= most; ++n) {
        const QString name = QCoreApplication::translate("TrafficRows", pattern).arg(n);
        if (!taken(name))
            return name;
    }
    return QString();
}

} // namespace

QString FreeSceneName(int most, const std::function<bool(const QString&)>& taken)
{
    return FreeNumberedName(QT_TRANSLATE_NOOP("TrafficRows", "Scene%1"), most, taken);
}

QString FreeRuleName(int most, const std::function<bool(const QString&)>& taken)
{
    return FreeNumberedName(QT_TRANSLATE_NOOP("TrafficRows", "Rule%1"), most, taken);
}
