#pragma once

#include <cstdint>
#include <vector>

#include <QDate>
#include <QMetaType>
#include <QString>

// One day of a time zone: four sections of start and end hour, minute and second. The default day is open
// from 00:00:00 to 23:59:59 in its first section.
struct TimeZoneDay_t
{
    struct Section
    {
        int32_t nStartHour = 0;
        int32_t nStartMinute = 0;
        int32_t nStartSecond = 0;
        int32_t nEndHour = 0;
        int32_t nEndMinute = 0;
        int32_t nEndSecond = 0;
    };

    TimeZoneDay_t() { sections[0] = Section{0, 0, 0, 23, 59, 59}; }

    int32_t TimeID = 0;
    Section sections[4];
    int32_t WeekIndex = 0;          // 0 Sunday .. 6 Saturday; 0 for a special day
    int32_t nReserved = 1;
};

namespace Nexa {

// A time zone with its days. 0 and 255 are the built-in all-day time zone and never records.
struct AcsTimeZone_t
{
    uint32_t TimeZoneID = 0;
    QString TimeZoneName;
    int32_t TimeZoneType = 0;       // 0 week, 1 special day
    int32_t HolidayIndex = 1;
    bool SpecialDayScheduleEnable = false;
    std::vector<TimeZoneDay_t> vecDays;
};

// A holiday: a named range of whole days; its device slot is HolidayID - 1.
struct AcsHoliday_t
{
    uint32_t HolidayID = 0;
    QString HolidayName;
    QString HolidayMemo;
    QDate HolidayStartDate = QDate::currentDate();
    QDate HolidayEndDate = QDate::currentDate();
    bool SpecialDayGroupEnable = false;
    // Stamped on a copy by the download: the target device's door bits, and the operation (1 or 2 write,
    // 3 remove, 4 clear the device's holidays).
    int32_t DeviceHolidaySEQ = 0;
    int32_t OperatorType = 2;
};

// A door group with its time zone as shown in a person's authority.
struct AcsDoorGroupTimeZone_t
{
    uint32_t DoorGroupID = 0;
    QString DoorGroupName;
    uint32_t TimeZoneID = 0;
    QString TimeZoneName;
    int32_t bOtherGroup = 0;        // 1 when the person does not belong to the group
};

} // namespace Nexa

// The time zones and holidays of the authority stores are these records.
using TimeZone_t = Nexa::AcsTimeZone_t;
using Holiday_t = Nexa::AcsHoliday_t;

// A week time zone as offered for the doors of one device.
struct DeviceTimeZone_t
{
    uint32_t TimeZoneID = 0;
    int32_t DeviceTimeZoneSEQ = 0;  // its slot on the device, 0 when it has none
    QString TimeZoneName;
    int32_t bSpecial = 0;
};

Q_DECLARE_METATYPE(Nexa::AcsTimeZone_t)
Q_DECLARE_METATYPE(Nexa::AcsHoliday_t)
Q_DECLARE_METATYPE(Nexa::AcsDoorGroupTimeZone_t)
