/*
 * Checks a rule's name before its row is left and finds an unused scene name, with an empty string
 * meaning no refusal in the first case and no free name in the second.
 */
#include "Traffic/trafficrownames.h"

#include <QCoreApplication>
#include <QTableWidget>

#include "Dialogs/qruleitemwidget.h"

QString RuleLeaveRefusal(QTableWidget* rules, int previousRow, const QString& name)
{
    // With previousRow -1 an empty name passes this test, but the loop still compares it with
    // every row's widget.
    if (previousRow >= 0 && name.isEmpty())
        return QCoreApplication::translate("TrafficRowNames", "Rule name can't be empty!");
    for (int row = 0; rules && row < rules->rowCount(); ++row) {
        auto* item = row != previousRow ? qobject_cast<QRuleItemWidget*>(rules->cellWidget(row, 0)) : nullptr;
        if (item && item->GetRuleName() == name)
            return QCoreApplication::translate("TrafficRowNames", "Rule name can't repeat!");
    }
    return QString();
}

QString FreeSceneName(int most, const std::function<bool(const QString&)>& taken)
{
    for (int n = 1; n <= most; ++n) {
        const QString name = QCoreApplication::translate("TrafficRowNames", "Scene%1").arg(n);
        // The translated name is what gets tested, so taken has to compare names as displayed.
        if (!taken(name))
            return name;
    }
    return QString();
}
