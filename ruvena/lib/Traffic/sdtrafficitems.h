#pragma once
// The per-scene objects of the speed-dome traffic page: a scene on a dome preset, its lanes, its calibration
// area with the test staff, and its rules. Each is owned by the page and deleted with its scene or its row.
#include <array>
#include <cstdint>

#include <QString>

#include "Pages/normalruleitem.h"
#include "Records/ivsrulerecord.h"

class QShapeLane;
class QShapeLine;
class QShapeRegion;

// A scene: a view of the dome stored as a preset (1..10), which is also the key of every per-scene map.
struct SDTrafficScene
{
    int32_t nPreset = 0;
    QString strName;
};

// A lane of a scene; its number is its position in the scene's list.
struct SDTrafficLane
{
    SDTrafficLane() = default;
    SDTrafficLane(const SDTrafficLane&) = delete;
    SDTrafficLane& operator=(const SDTrafficLane&) = delete;
    ~SDTrafficLane();

    QShapeLane* pShape = nullptr;   // owned
    int32_t nValueA = 1;            // carried from the record as read (its line types)
    int32_t nValueB = 1;
    int32_t nDriveDirection = 0;    // 0 approach, 1 leave
    QString strUpGoing;
    QString strDownGoing;
};

// The calibration area of a scene with the real lengths of its two staffs and the staff a test measures.
struct SDTrafficCalibration
{
    SDTrafficCalibration() = default;
    SDTrafficCalibration(const SDTrafficCalibration&) = delete;
    SDTrafficCalibration& operator=(const SDTrafficCalibration&) = delete;
    ~SDTrafficCalibration();

    QShapeRegion* pArea = nullptr;      // owned, exactly 4 corners
    double dVerLength = 1.0;
    double dHorLength = 1.0;
    QShapeLine* pTestStaff = nullptr;   // owned, hidden until a test
};

// A rule of a scene: the shared rule item (the rule dialog's time page lists them), its type record, and
// the preset of the scene whose list holds it. The item's event-handler and time-section pointers point
// into typeRecord; its own record buffer stays empty.
struct SDTrafficRule : NormalRuleItem
{
    IvsRuleRecord typeRecord;
    int32_t nScene = 0;
};

// Day start hour, minute, second, end hour, minute, second, then the same for the night.
using SDDayNightTimes = std::array<int32_t, 12>;
constexpr SDDayNightTimes kSDDefaultDayNight = {9, 0, 0, 16, 0, 0, 20, 0, 0, 4, 0, 0};
