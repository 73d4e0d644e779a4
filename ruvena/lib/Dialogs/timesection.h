#pragma once
// A rule's weekly arming schedule: 7 days (0 Sunday ... 6 Saturday) of 10 sections each, a section being a
// begin and an end time of day with an enable flag. The records are the device SDK's, read and written as
// part of the rule configuration.
#include "netsdk/ivsrecordbase.h"

using TimeSection = IvsTimeSection;

constexpr int kTimeSectionDays = kIvsWeekDays;
constexpr int kTimeSectionsPerDay = kIvsSectionsPerDay;
constexpr int kTimeSectionsPerWeek = kTimeSectionDays * kTimeSectionsPerDay;
