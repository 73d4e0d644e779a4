/*
 * Checks the global filter first and then the rules in list order, returning the first refusal
 * found.
 */
#include "Pages/filtercalibration.h"

#include <QString>

#include "Pages/normalruleitem.h"
#include "Vudeve/ivsobjectfilter.h"

namespace {
// Real sizes measured with one of the size, area or ratio limits on.
bool FilterNeedsCalibration(const IvsObjectFilter& filter)
{
    // The mode alone is harmless; without an enabled limit nothing is compared with a real size.
    return filter.byMeasureMode == 1 && (filter.bySizeEnable || filter.byAreaEnable || filter.byRatioEnable);
}
} // namespace

QString FilterCalibrationRefusal(const IvsObjectFilter& global, const QList<NormalRuleItem*>& rules,
                                 const QString& globalRefusal, const QString& rulePattern)
{
    if (FilterNeedsCalibration(global))
        return globalRefusal;
    // Limits left in a filter that is switched off are ignored.
    for (const NormalRuleItem* rule : rules)
        if (rule->bCustomFilter && rule->pObjectFilter && FilterNeedsCalibration(*rule->pObjectFilter))
            return rulePattern.arg(rule->strName);
    return QString();
}
