#pragma once
// The editor-owned objects behind the rows of the multi-scene traffic editor's pages. A scene is the tour
// rows' scene entry (its id is the dome preset); lanes are the traffic editors' lane items.
#include <cstdint>

#include "Dialogs/qtourpositemwidget.h"
#include "Pages/normalruleitem.h"
#include "Records/ivsrulerecord.h"
#include "Traffic/trafficlaneitem.h"

class QShapeRegion;

// A scene: nId is the dome preset number (1..10) and the key of the editor's maps.
using MultiSceneItem = TourSceneEntry;

// The plate shape of a scene and the dome position it was calibrated at.
struct MultiScenePlateItem
{
    QShapeRegion* pShape = nullptr;    // owned by the item's editor
    bool bCalibrated = false;          // the position belongs to the present shape
    int32_t position[3] = {};
};

// A traffic rule of a scene: the shared rule item (its record field unused), the preset of the scene it
// belongs to and its type record, which the item's block and section pointers point into.
struct MultiSceneRuleItem : NormalRuleItem
{
    int32_t nPreset = 0;
    IvsRuleRecord config;
};
