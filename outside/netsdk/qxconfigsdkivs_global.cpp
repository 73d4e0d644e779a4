// Text of "VideoAnalyseGlobal": the scenes, their lanes, calibration and day and night times.
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsfacerecords.h"
#include "netsdk/qxconfigsdkivs_peoplecount.h"
#include "netsdk/qxconfigsdkivsrecords.h"
#include "netsdk/qxconfigsdkivstext.h"

namespace CfgSdkIvs {

namespace {

bool LaneJson(const IvsLane& lane, QJsonObject* out)
{
    if (!CountFits(lane.nLeftLineCount, kIvsMaxShapePoints) || !CountFits(lane.nRightLineCount, kIvsMaxShapePoints)
        || !CountFits(lane.nDirectionCount, kIvsMaxLaneDirections) || !CountFits(lane.nPreLineCount, kIvsMaxShapePoints))
        return false;
    out->insert(QStringLiteral("No"), lane.nLaneNo);
    out->insert(QStringLiteral("Left"), PointsJson(lane.leftLine, lane.nLeftLineCount));
    out->insert(QStringLiteral("Right"), PointsJson(lane.rightLine, lane.nRightLineCount));
    out->insert(QStringLiteral("LeftType"), lane.nLeftLineType);
    out->insert(QStringLiteral("RightType"), lane.nRightLineType);
    out->insert(QStringLiteral("HasDirection"), lane.bHasDirection);
    out->insert(QStringLiteral("Directions"), NamesJson(lane.szDirections[0], 128, lane.nDirectionCount));
    out->insert(QStringLiteral("PlateLane"), lane.bPlateLane);
    out->insert(QStringLiteral("PreLine"), PointsJson(lane.preLine, lane.nPreLineCount));
    out->insert(QStringLiteral("DriveDirection"), lane.nDriveDirection);
    out->insert(QStringLiteral("UpGoing"), FieldText(lane.szUpGoing));
    out->insert(QStringLiteral("DownGoing"), FieldText(lane.szDownGoing));
    return true;
}

bool ReadLane(const QJsonObject& in, IvsLane* lane)
{
    return ReadInt(in, "No", &lane->nLaneNo)
        && ReadPoints(in, "Left", lane->leftLine, kIvsMaxShapePoints, &lane->nLeftLineCount)
        && ReadPoints(in, "Right", lane->rightLine, kIvsMaxShapePoints, &lane->nRightLineCount)
        && ReadInt(in, "LeftType", &lane->nLeftLineType) && ReadInt(in, "RightType", &lane->nRightLineType)
        && ReadInt(in, "HasDirection", &lane->bHasDirection)
        && ReadNames(in, "Directions", lane->szDirections[0], 128, kIvsMaxLaneDirections, &lane->nDirectionCount)
        && ReadByte(in, "PlateLane", &lane->bPlateLane)
        && ReadPoints(in, "PreLine", lane->preLine, kIvsMaxShapePoints, &lane->nPreLineCount)
        && ReadInt(in, "DriveDirection", &lane->nDriveDirection)
        // The two names may fill their 16 bytes without a terminating zero.
        && PutText(in, "UpGoing", lane->szUpGoing, true) && PutText(in, "DownGoing", lane->szDownGoing, true);
}

bool LanesJson(const IvsLane* lanes, int32_t count, QJsonArray* out)
{
    if (!CountFits(count, kIvsMaxLanes))
        return false;
    for (int i = 0; i < count; ++i) {
        QJsonObject lane;
        if (!LaneJson(lanes[i], &lane))
            return false;
        out->append(lane);
    }
    return true;
}

bool ReadLanes(const QJsonObject& in, IvsLane* lanes, int32_t* count)
{
    const QJsonValue value = in.value(QStringLiteral("Lanes"));
    if (value.isUndefined())
        return true;
    const QJsonArray list = value.toArray();
    if (!value.isArray() || list.size() > kIvsMaxLanes)
        return false;
    for (int i = 0; i < list.size(); ++i)
        if (!list.at(i).isObject() || !ReadLane(list.at(i).toObject(), &lanes[i]))
            return false;
    *count = list.size();
    return true;
}

bool AreaJson(const IvsCalibrateArea& area, QJsonObject* out)
{
    if (!CountFits(area.nPointCount, kIvsMaxShapePoints) || !CountFits(area.nStaffCount, kIvsMaxStaffs))
        return false;
    QJsonArray staffs;
    for (int i = 0; i < area.nStaffCount; ++i) {
        const IvsStaff& s = area.staffs[i];
        staffs.append(QJsonArray{s.nX1, s.nY1, s.nX2, s.nY2, double(s.fLength), s.nKind});
    }
    out->insert(QStringLiteral("Points"), PointsJson(area.points, area.nPointCount));
    out->insert(QStringLiteral("Staffs"), staffs);
    out->insert(QStringLiteral("Saved"), area.nSaved);
    return true;
}

bool ReadArea(const QJsonObject& in, IvsCalibrateArea* area)
{
    if (!ReadPoints(in, "Points", area->points, kIvsMaxShapePoints, &area->nPointCount)
        || !ReadInt(in, "Saved", &area->nSaved))
        return false;
    const QJsonValue value = in.value(QStringLiteral("Staffs"));
    if (value.isUndefined())
        return true;
    const QJsonArray staffs = value.toArray();
    if (!value.isArray() || staffs.size() > kIvsMaxStaffs)
        return false;
    for (int i = 0; i < staffs.size(); ++i) {
        const QJsonArray s = staffs.at(i).toArray();
        if (s.size() != 6)
            return false;
        for (const QJsonValue& v : s)
            if (!v.isDouble())
                return false;
        IvsStaff& staff = area->staffs[i];
        staff.nX1 = s.at(0).toInt();
        staff.nY1 = s.at(1).toInt();
        staff.nX2 = s.at(2).toInt();
        staff.nY2 = s.at(3).toInt();
        staff.fLength = static_cast<float>(s.at(4).toDouble());
        staff.nKind = s.at(5).toInt();
    }
    area->nStaffCount = staffs.size();
    return true;
}

bool AreasJson(const IvsCalibrateArea* areas, int32_t count, QJsonArray* out)
{
    if (!CountFits(count, kIvsMaxCalibrateAreas))
        return false;
    for (int i = 0; i < count; ++i) {
        QJsonObject area;
        if (!AreaJson(areas[i], &area))
            return false;
        out->append(area);
    }
    return true;
}

bool ReadAreas(const QJsonObject& in, const char* key, IvsCalibrateArea* areas, int32_t* count)
{
    const QJsonValue value = in.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    const QJsonArray list = value.toArray();
    if (!value.isArray() || list.size() > kIvsMaxCalibrateAreas)
        return false;
    for (int i = 0; i < list.size(); ++i)
        if (!list.at(i).isObject() || !ReadArea(list.at(i).toObject(), &areas[i]))
            return false;
    *count = list.size();
    return true;
}

QJsonArray PeriodJson(const IvsTimePeriod& period)
{
    return IntsJson(&period.nStartHour, 6);
}

bool ReadPeriod(const QJsonObject& in, const char* key, IvsTimePeriod* period)
{
    return ReadInts(in, key, &period->nStartHour, 6);
}

bool FurtherSceneJson(const IvsFurtherScene& scene, QJsonObject* out)
{
    QJsonArray lanes;
    if (!LanesJson(scene.lanes, scene.nLaneCount, &lanes))
        return false;
    out->insert(QStringLiteral("SceneType"), FieldText(scene.szSceneType));
    out->insert(QStringLiteral("PlateHintFlag"), scene.nPlateHintFlag);
    out->insert(QStringLiteral("PlateHint"), FieldText(scene.szPlateHint));
    out->insert(QStringLiteral("Lanes"), lanes);
    return true;
}

bool ReadFurtherScene(const QJsonObject& in, IvsFurtherScene* scene)
{
    return PutText(in, "SceneType", scene->szSceneType) && ReadInt(in, "PlateHintFlag", &scene->nPlateHintFlag)
        && PutText(in, "PlateHint", scene->szPlateHint) && ReadLanes(in, scene->lanes, &scene->nLaneCount);
}

} // namespace

bool ReadAnalyseGlobal(const QJsonObject& in, void* record)
{
    auto* g = static_cast<IvsAnalyseGlobal*>(record);
    if (!PutText(in, "SceneType", g->szSceneType) || !ReadDouble(in, "CameraHeight", &g->dCameraHeight)
        || !ReadInt(in, "NearDistance", &g->nNearDistance) || !ReadInt(in, "FarDistance", &g->nFarDistance)
        || !PutText(in, "SubSceneType", g->szSubSceneType) || !ReadLanes(in, g->lanes, &g->nLaneCount)
        || !ReadInt(in, "PlateHintFlag", &g->nPlateHintFlag) || !PutText(in, "PlateHint", g->szPlateHint)
        || !ReadAreas(in, "CalibrateAreas", g->calibrateAreas, &g->nCalibrateAreaCount)
        || !ReadInt(in, "Jitter", &g->nJitter) || !ReadInt(in, "Dejitter", &g->nDejitter)
        || !ReadByte(in, "JitterValid", &g->bJitterValid) || !ReadByte(in, "DejitterValid", &g->bDejitterValid)
        || !ReadPeriod(in, "DayPeriod", &g->dayPeriod) || !ReadPeriod(in, "NightPeriod", &g->nightPeriod)
        || !ReadInt(in, "SwitchMode", &g->nSwitchMode) || !ReadCameraAngle(in, g))
        return false;
    IvsFaceGlobalFields& face = FaceGlobalFields(*g);
    int32_t faceValues[2] = {face.nFaceValue1, face.nFaceValue2};
    if (!ReadInts(in, "FaceValues", faceValues, 2))
        return false;
    face.nFaceValue1 = faceValues[0];
    face.nFaceValue2 = faceValues[1];
    const QJsonValue further = in.value(QStringLiteral("FurtherScenes"));
    if (!further.isUndefined()) {
        const QJsonArray scenes = further.toArray();
        if (!further.isArray() || scenes.size() > kIvsMaxFurtherScenes)
            return false;
        for (int i = 0; i < scenes.size(); ++i)
            if (!scenes.at(i).isObject() || !ReadFurtherScene(scenes.at(i).toObject(), &g->furtherScenes[i]))
                return false;
        g->nFurtherSceneCount = scenes.size();
    }
    const bool dayNight = ReadList<IvsDayNightEntry>(
        in, "DayNightList", &g->dayNightList, [](const QJsonObject& item, IvsDayNightEntry* entry) {
            return ReadPeriod(item, "Day", &entry->day) && ReadPeriod(item, "Night", &entry->night);
        });
    return dayNight
        && ReadList<IvsSceneCalibration>(in, "CalibrationList", &g->calibrationList,
                                         [](const QJsonObject& item, IvsSceneCalibration* entry) {
                                             return ReadAreas(item, "Areas", entry->areas, &entry->nAreaCount);
                                         });
}

bool WriteAnalyseGlobal(const void* record, QJsonObject* out)
{
    const auto* g = static_cast<const IvsAnalyseGlobal*>(record);
    QJsonArray lanes;
    QJsonArray areas;
    QJsonArray further;
    QJsonArray dayNight;
    QJsonArray calibration;
    if (!LanesJson(g->lanes, g->nLaneCount, &lanes) || !AreasJson(g->calibrateAreas, g->nCalibrateAreaCount, &areas)
        || !CountFits(g->nFurtherSceneCount, kIvsMaxFurtherScenes))
        return false;
    for (int i = 0; i < g->nFurtherSceneCount; ++i) {
        QJsonObject scene;
        if (!FurtherSceneJson(g->furtherScenes[i], &scene))
            return false;
        further.append(scene);
    }
    const bool listsFit =
        WriteList<IvsDayNightEntry>(g->dayNightList, g->dayNightList.nCapacity, kIvsMaxListedScenes,
                                    [](const IvsDayNightEntry& entry, QJsonObject* item) {
                                        item->insert(QStringLiteral("Day"), PeriodJson(entry.day));
                                        item->insert(QStringLiteral("Night"), PeriodJson(entry.night));
                                        return true;
                                    }, &dayNight)
        && WriteList<IvsSceneCalibration>(g->calibrationList, g->calibrationList.nCapacity, kIvsMaxListedScenes,
                                          [](const IvsSceneCalibration& entry, QJsonObject* item) {
                                              QJsonArray list;
                                              if (!AreasJson(entry.areas, entry.nAreaCount, &list))
                                                  return false;
                                              item->insert(QStringLiteral("Areas"), list);
                                              return true;
                                          }, &calibration);
    if (!listsFit)
        return false;
    out->insert(QStringLiteral("SceneType"), FieldText(g->szSceneType));
    out->insert(QStringLiteral("CameraHeight"), g->dCameraHeight);
    WriteCameraAngle(*g, out);
    out->insert(QStringLiteral("NearDistance"), g->nNearDistance);
    out->insert(QStringLiteral("FarDistance"), g->nFarDistance);
    out->insert(QStringLiteral("SubSceneType"), FieldText(g->szSubSceneType));
    out->insert(QStringLiteral("Lanes"), lanes);
    out->insert(QStringLiteral("PlateHintFlag"), g->nPlateHintFlag);
    out->insert(QStringLiteral("PlateHint"), FieldText(g->szPlateHint));
    out->insert(QStringLiteral("CalibrateAreas"), areas);
    out->insert(QStringLiteral("Jitter"), g->nJitter);
    out->insert(QStringLiteral("Dejitter"), g->nDejitter);
    out->insert(QStringLiteral("JitterValid"), g->bJitterValid);
    out->insert(QStringLiteral("DejitterValid"), g->bDejitterValid);
    out->insert(QStringLiteral("DayPeriod"), PeriodJson(g->dayPeriod));
    out->insert(QStringLiteral("NightPeriod"), PeriodJson(g->nightPeriod));
    out->insert(QStringLiteral("SwitchMode"), g->nSwitchMode);
    out->insert(QStringLiteral("FaceValues"),
                QJsonArray{FaceGlobalFields(*g).nFaceValue1, FaceGlobalFields(*g).nFaceValue2});
    out->insert(QStringLiteral("FurtherScenes"), further);
    out->insert(QStringLiteral("DayNightList"), dayNight);
    out->insert(QStringLiteral("CalibrationList"), calibration);
    return true;
}

} // namespace CfgSdkIvs
