#pragma once

#include <cstdint>

#include <QString>

#include "ACS/ACSAuthorityManager/acsschedulerecords.h"

// A week zone of that id and name open on Mondays from 08:00 to 18:00, with no holiday schedule.
Nexa::AcsTimeZone_t MondayZone(uint32_t id, const QString& name);
