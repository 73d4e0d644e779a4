#pragma once

#include <QList>

#include "RealPlayCtrl/monitorplaninfo.h"

namespace pugi {
class xml_document;
}

// TaskScheme.xml as records and back.

// The plans of the document in document order, read whole: no limit, no uniqueness and no repair is
// applied here. weekPlan takes the scheme's day/week flag (false when missing). A document whose root is
// not a plan scheme reads as no plans in day mode.
void ReadTaskScheme(const pugi::xml_document& document, QList<TaskPlanInfo_t>* plans, bool* weekPlan);
// Empties the document and builds it from the records: declaration, root, then plan after plan.
void WriteTaskScheme(pugi::xml_document& document, const QList<TaskPlanInfo_t>& plans, bool weekPlan);
