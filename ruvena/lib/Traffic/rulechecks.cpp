#include "Traffic/rulechecks.h"

#include <QCoreApplication>
#include <QSet>

#include "Vudeve/ivsnames.h"

QString RuleNamesRefusal(const QStringList& names)
{
    for (int row = 0; row < names.size(); ++row) {
        if (names.at(row).isEmpty())
            return QCoreApplication::translate("RuleChecks", "Rule name can't be empty!");
        for (int later = row + 1; later < names.size(); ++later)
            if (names.at(later) == names.at(row))
                return QCoreApplication::translate("RuleChecks", "Rule name can't repeat!");
    }
    return QString();
}

QString RuleLanesRefusal(const QList<LaneBoundRule>& rules, const RuleLaneLimits& limits)
{
    QList<int> types;
    for (const LaneBoundRule& rule : rules)
        if (!types.contains(rule.nRuleType))
            types << rule.nRuleType;
    for (int type : qAsConst(types)) {
        // A set, not an array of flags: lane numbers are bounded only where a page sets a limit.
        QSet<int> taken;
        for (const LaneBoundRule& rule : rules) {
            if (rule.nRuleType != type)
                continue;
            if (type == limits.nDrawnLaneType && type != 0) {
                if (limits.nLaneCount == 0)
                    return QCoreApplication::translate("RuleChecks", "%1 need to draw a lane at least!")
                        .arg(GetRuleTypeName(quint64(type)));
                continue;
            }
            if (rule.nLane < 0 && !limits.bNoLaneRefused)
                continue;
            if (rule.nLane < 0 || rule.nLane >= limits.nLaneCount || rule.nLane >= limits.nLaneLimit)
                return QCoreApplication::translate("RuleChecks", "%1 lane number is not exist!").arg(rule.strName);
            if (taken.contains(rule.nLane))
                return QCoreApplication::translate("RuleChecks", "%1 exist the same lane number!")
                    .arg(GetRuleTypeName(quint64(type)));
            taken.insert(rule.nLane);
        }
    }
    return QString();
}
