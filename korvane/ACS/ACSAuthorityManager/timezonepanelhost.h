#pragma once

#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "ACS/ACSAuthorityManager/operatorright.h"

// What the time-zone editors hand back to the page that holds them (the parent of their parent): the
// finished record with the mode it was edited in, and the wish to show the page's current zone again.
class TimeZonePanelHost
{
public:
    virtual ~TimeZonePanelHost() = default;
    // The page decides between insert (add) and update (modify) and reports its own failures.
    virtual int SaveTimeZone(const Nexa::AcsTimeZone_t& zone, Nexa::OperatorRight_e mode) = 0;
    virtual void ShowCurrentTimeZone() = 0;
};
