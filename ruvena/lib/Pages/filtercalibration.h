#pragma once
// An object filter that measures real sizes needs a calibration area to measure against: the check the general
// page and the master-slave editor make before their filters are written while no area is drawn.
#include <QList>

class QString;
struct IvsObjectFilter;
struct NormalRuleItem;

// Why the filters may not be written without a calibration area: globalRefusal when the global filter needs
// one, else rulePattern (holding "%1" for the rule's name) for the first rule whose own filter, in use, needs
// one; an empty text when none does.
QString FilterCalibrationRefusal(const IvsObjectFilter& global, const QList<NormalRuleItem*>& rules,
                                 const QString& globalRefusal, const QString& rulePattern);
