#pragma once

#include <cstddef>
#include <cstdint>

#include "netsdk/ivsbufferregistry.h"
#include "netsdk/sdktimesection.h"

// What every analysis record shares. Records are little-endian with 4-byte alignment at most (a double
// only where 8-aligned); texts are zero-terminated local 8-bit within their field; points are device
// coordinates 0..8191 on both axes. Records hold no real pointer: a list lives in a registry buffer whose
// id (IvsBufferId) the record keeps, so every size and offset is the same on 32- and 64-bit machines.

struct IvsPoint
{
    int32_t nX = 0;
    int32_t nY = 0;
};
static_assert(sizeof(IvsPoint) == 8, "point layout");

// A point as 16-bit values (calibration and master-slave records).
struct IvsShortPoint
{
    int16_t nX = 0;
    int16_t nY = 0;
};
static_assert(sizeof(IvsShortPoint) == 4, "short point layout");

constexpr int kIvsMaxShapePoints = 20;

// A polygon or polyline: count, then 20 points (164 bytes).
struct IvsPolygon
{
    int32_t nPointCount = 0;
    IvsPoint points[kIvsMaxShapePoints];
};
static_assert(sizeof(IvsPolygon) == 164, "polygon layout");

// One section of a day (28 bytes), as the door plans keep it.
using IvsTimeSection = AcsTimeSection_t;

constexpr int kIvsWeekDays = 7;
constexpr int kIvsSectionsPerDay = 10;
// A week of time sections: 7 days of 10 (1960 bytes, a day every 280 bytes).
using IvsWeekSections = IvsTimeSection[kIvsWeekDays][kIvsSectionsPerDay];
static_assert(sizeof(IvsWeekSections) == 1960, "week sections layout");

// A day or night period: start hour, minute, second, end hour, minute, second (24 bytes).
struct IvsTimePeriod
{
    int32_t nStartHour = 0;
    int32_t nStartMinute = 0;
    int32_t nStartSecond = 0;
    int32_t nEndHour = 0;
    int32_t nEndMinute = 0;
    int32_t nEndSecond = 0;
};
static_assert(sizeof(IvsTimePeriod) == 24, "time period layout");

// The alarm-linkage block of a rule (event handler), edited by the rule dialog's alarm page; the SDK
// carries its bytes as they are.
constexpr uint32_t kIvsEventHandlerSize = 0x52500;

// A list kept outside its record: capacity (set before a read), entries filled (set by a read, or by the
// writer before a write), and the buffer's id.
struct IvsListRef
{
    int32_t nCapacity = 0;
    int32_t nFilled = 0;
    IvsBufferId buffer = 0;
};
static_assert(sizeof(IvsListRef) == 12, "list reference layout");
