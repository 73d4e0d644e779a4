/*
 * Maps a 1-based scene number to pointers into the global record, so callers can edit a scene
 * without knowing where it is stored. The pointers are borrowed: they last as long as the record,
 * and those into the day-night and calibration lists only until that list is freed, replaced or
 * trimmed.
 */
#include "Records/ivsscenefields.h"

#include "Records/ivsrecordprep.h"
#include "netsdk/ivsanalyseglobal.h"

IvsSceneFields GlobalSceneFields(IvsAnalyseGlobal* global, int scene)
{
    IvsSceneFields fields;
    if (!global || scene < 1 || scene > kIvsMaxGlobalScenes)
        return fields;
    if (scene == 1) {
        fields.szSceneType = global->szSceneType;
        fields.pLaneCount = &global->nLaneCount;
        fields.pLanes = global->lanes;
        fields.pPlateHintFlag = &global->nPlateHintFlag;
        fields.szPlateHint = global->szPlateHint;
        return fields;
    }
    // Scene 2 is index 0 and scene 33, the last one accepted, is index 31.
    IvsFurtherScene& further = global->furtherScenes[scene - 2];
    fields.szSceneType = further.szSceneType;
    fields.pLaneCount = &further.nLaneCount;
    fields.pLanes = further.lanes;
    fields.pPlateHintFlag = &further.nPlateHintFlag;
    fields.szPlateHint = further.szPlateHint;
    return fields;
}

IvsSceneDayNight SceneDayNight(IvsAnalyseGlobal* global, int scene)
{
    IvsSceneDayNight times;
    if (!global || scene < 1)
        return times;
    if (scene == 1) {
        times.pDay = &global->dayPeriod;
        times.pNight = &global->nightPeriod;
        return times;
    }
    // ListEntryAt does the upper bound check: with 2 filled entries, scenes 2 and 3 get times and
    // scene 4 gets nulls.
    if (auto* entry = ListEntryAt<IvsDayNightEntry>(global->dayNightList, scene - 2)) {
        times.pDay = &entry->day;
        times.pNight = &entry->night;
    }
    return times;
}

IvsSceneCalibrationFields SceneCalibration(IvsAnalyseGlobal* global, int scene)
{
    IvsSceneCalibrationFields fields;
    if (!global || scene < 1)
        return fields;
    if (scene == 1) {
        fields.pAreaCount = &global->nCalibrateAreaCount;
        fields.pAreas = global->calibrateAreas;
        return fields;
    }
    if (auto* entry = ListEntryAt<IvsSceneCalibration>(global->calibrationList, scene - 2)) {
        fields.pAreaCount = &entry->nAreaCount;
        fields.pAreas = entry->areas;
    }
    return fields;
}
