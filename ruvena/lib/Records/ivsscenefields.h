#pragma once
// Where a scene's fields lie in "VideoAnalyseGlobal". Scene 1 is the record's inline part; scene n (2..33)
// is further scene n-2, whose fields lie at other offsets (lane count at 0x52c, plate hint at 0x128, where
// scene 1 has them at 0x128 and 0x422c), and it has day-night and calibration entries n-2 in the record's
// owned lists (room for scenes 2..10). Use these instead of addressing a scene by hand.
#include <cstdint>

struct IvsAnalyseGlobal;
struct IvsCalibrateArea;
struct IvsLane;
struct IvsTimePeriod;

constexpr int kIvsMaxGlobalScenes = 33;

struct IvsSceneFields
{
    char* szSceneType = nullptr;        // char[128]
    int32_t* pLaneCount = nullptr;      // 0..8
    IvsLane* pLanes = nullptr;          // 8 lanes
    int32_t* pPlateHintFlag = nullptr;
    char* szPlateHint = nullptr;        // char[1024]
    bool IsValid() const { return szSceneType != nullptr; }
};
// Scene 1..33 (1-based); all null for another number.
IvsSceneFields GlobalSceneFields(IvsAnalyseGlobal* global, int scene);

struct IvsSceneDayNight
{
    IvsTimePeriod* pDay = nullptr;
    IvsTimePeriod* pNight = nullptr;
    bool IsValid() const { return pDay != nullptr; }
};
// Scene 1: the inline periods; scene n >= 2: day-night entry n-2 when the list holds it (as filled by a
// read, or as given by ReplaceListForWrite); null otherwise.
IvsSceneDayNight SceneDayNight(IvsAnalyseGlobal* global, int scene);

struct IvsSceneCalibrationFields
{
    int32_t* pAreaCount = nullptr;
    IvsCalibrateArea* pAreas = nullptr; // 10 areas
    bool IsValid() const { return pAreas != nullptr; }
};
// Scene 1: the inline areas; scene n >= 2: calibration entry n-2 when the list holds it; null otherwise.
IvsSceneCalibrationFields SceneCalibration(IvsAnalyseGlobal* global, int scene);
