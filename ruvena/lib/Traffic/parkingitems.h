#pragma once
// The objects of the intelligent-tracking parking page: a scene on a dome preset, a lane of a scene, and a
// rule of a scene. The page owns each one and deletes it with its row, its scene or the page's contents.
#include <cstdint>

#include "Dialogs/qtourpositemwidget.h"
#include "Pages/normalruleitem.h"
#include "Records/ivsrulerecord.h"

class QShapeLane;

// A scene: its preset (1..10, also the key of the page's lane and rule maps) and its name. The tour rows'
// choosers point at it, so it is the tour rows' scene entry.
using ParkingSceneItem = TourSceneEntry;

// A lane of a scene; its number is its position in the scene's list.
struct ParkingLaneItem
{
    ParkingLaneItem() = default;
    ParkingLaneItem(const ParkingLaneItem&) = delete;
    ParkingLaneItem& operator=(const ParkingLaneItem&) = delete;
    ~ParkingLaneItem();

    QShapeLane* pShape = nullptr;   // owned until the lane operator deletes it on removal
    int32_t nLeftLineType = 1;      // 1 white solid, 2 white dotted, 3 yellow
    int32_t nRightLineType = 1;
};

// A rule of a scene: the shared rule item (the rule dialog's time page lists them) with its type record.
// The item's event-handler and time-section pointers point into typeRecord. Shapes: a TrafficUturn rule
// has the imitation of its lane and its pre, middle and confirm lines; the other types their detect region.
struct ParkingRuleItem : NormalRuleItem
{
    int32_t nSceneId = 0;            // preset of the rule's scene
    int32_t nObjectFilterPresent = 0;
    IvsRuleRecord typeRecord;
};
