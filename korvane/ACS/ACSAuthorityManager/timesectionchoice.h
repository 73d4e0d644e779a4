#pragma once

#include <functional>

#include "ACS/ACSAuthorityManager/operatorright.h"
#include "ACS/ACSAuthorityManager/timezoneperiods.h"

class QWidget;

// What the operator accepted in the time-section dialog of a day: at most four sections (end after start),
// and the days they go to.
struct TimeSectionChoice
{
    TimePeriodList sections;
    bool allDays = false;
    bool days[7] = {false, false, false, false, false, false, false};
};

// Runs the time-section dialog modally for a day with that day's periods; true when it was accepted, the
// choice then filled. The dialog cannot be accepted in view mode.
using TimeSectionRunner = std::function<bool(int day, const TimePeriodList& periods, QWidget* parent,
                                             Nexa::OperatorRight_e mode, TimeSectionChoice& choice)>;
