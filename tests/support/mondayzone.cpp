/*
 * Fills the record by value with a single day entry, in which section 0 is the one period set.
 */
#include "support/mondayzone.h"

Nexa::AcsTimeZone_t MondayZone(uint32_t id, const QString& name)
{
    Nexa::AcsTimeZone_t zone;
    zone.TimeZoneID = id;
    zone.TimeZoneName = name;
    zone.HolidayIndex = -1;
    TimeZoneDay_t monday;
    monday.WeekIndex = 1;
    monday.sections[0] = TimeZoneDay_t::Section{8, 0, 0, 18, 0, 0};
    zone.vecDays.push_back(monday);
    return zone;
}
