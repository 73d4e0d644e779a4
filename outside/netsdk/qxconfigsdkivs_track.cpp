// Texts of "IntelliTrackScene" (a dome's scenes and tour) and "MasterSlaveTrackerGlobal".
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/qxconfigsdkivsrecords.h"
#include "netsdk/qxconfigsdkivstext.h"

namespace CfgSdkIvs {

namespace {

QJsonArray EntriesJson(const IvsTrackerEntry* entries, int32_t count, const char* secondKey)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{QStringLiteral("Type"), FieldText(entries[i].szType)},
                                {QLatin1String(secondKey), FieldText(entries[i].szSecond)}});
    return list;
}

bool ReadEntries(const QJsonObject& in, const char* key, const char* secondKey, IvsTrackerEntry* entries,
                 int32_t* count)
{
    const QJsonValue value = in.value(QLatin1String(key));
    if (value.isUndefined())
        return true;
    const QJsonArray list = value.toArray();
    if (!value.isArray() || list.size() > kIvsMaxTrackerEntries)
        return false;
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject entry = list.at(i).toObject();
        if (!PutText(entry, "Type", entries[i].szType) || !PutText(entry, secondKey, entries[i].szSecond))
            return false;
    }
    *count = list.size();
    return true;
}

} // namespace

bool ReadIntelliTrack(const QJsonObject& in, void* record)
{
    auto* scene = static_cast<IvsIntelliTrackScene*>(record);
    if (!ReadInt(in, "Enable", &scene->bEnable) || !PutText(in, "Category", scene->szCategory)
        || !ReadInt(in, "SinglePreset", &scene->nSinglePreset))
        return false;
    const QJsonValue tour = in.value(QStringLiteral("TourPoints"));
    if (!tour.isUndefined()) {
        const QJsonArray points = tour.toArray();
        if (!tour.isArray() || points.size() > kIvsMaxTourPoints)
            return false;
        for (int i = 0; i < points.size(); ++i) {
            const QJsonArray p = points.at(i).toArray();
            if (p.size() != 2 || !p.at(0).isDouble() || !p.at(1).isDouble())
                return false;
            scene->tourPoints[i].nPreset = p.at(0).toInt();
            scene->tourPoints[i].nStayTime = p.at(1).toInt();
        }
        scene->nTourPointCount = points.size();
    }
    const QJsonValue scenes = in.value(QStringLiteral("Scenes"));
    if (!scenes.isUndefined()) {
        const QJsonArray list = scenes.toArray();
        if (!scenes.isArray() || list.size() > kIvsMaxTrackScenes)
            return false;
        for (int i = 0; i < list.size(); ++i) {
            const QJsonObject s = list.at(i).toObject();
            if (!ReadInt(s, "Preset", &scene->scenes[i].nPreset) || !PutText(s, "Name", scene->scenes[i].szName))
                return false;
        }
        scene->nSceneCount = list.size();
    }
    return true;
}

bool WriteIntelliTrack(const void* record, QJsonObject* out)
{
    const auto* scene = static_cast<const IvsIntelliTrackScene*>(record);
    if (!CountFits(scene->nTourPointCount, kIvsMaxTourPoints) || !CountFits(scene->nSceneCount, kIvsMaxTrackScenes))
        return false;
    QJsonArray tour;
    for (int i = 0; i < scene->nTourPointCount; ++i)
        tour.append(QJsonArray{scene->tourPoints[i].nPreset, scene->tourPoints[i].nStayTime});
    QJsonArray scenes;
    for (int i = 0; i < scene->nSceneCount; ++i)
        scenes.append(QJsonObject{{QStringLiteral("Preset"), scene->scenes[i].nPreset},
                                  {QStringLiteral("Name"), FieldText(scene->scenes[i].szName)}});
    out->insert(QStringLiteral("Enable"), scene->bEnable);
    out->insert(QStringLiteral("Category"), FieldText(scene->szCategory));
    out->insert(QStringLiteral("SinglePreset"), scene->nSinglePreset);
    out->insert(QStringLiteral("TourPoints"), tour);
    out->insert(QStringLiteral("Scenes"), scenes);
    return true;
}

bool ReadMasterSlaveGlobal(const QJsonObject& in, void* record)
{
    auto* g = static_cast<IvsMasterSlaveGlobal*>(record);
    return ReadFloat(in, "PollTrackTime", &g->fPollTrackTime)
        && ReadFloat(in, "SelectPointTrackTime", &g->fSelectPointTrackTime) && ReadInt(in, "ZoomType", &g->nZoomType)
        && ReadInt(in, "TrackMode", &g->nTrackMode)
        && ReadEntries(in, "Cameras", "Scene", g->cameras, &g->nCameraCount)
        && ReadEntries(in, "Domes", "Second", g->domes, &g->nDomeCount)
        && ReadInt(in, "TrackZoomLevel", &g->nTrackZoomLevel);
}

bool WriteMasterSlaveGlobal(const void* record, QJsonObject* out)
{
    const auto* g = static_cast<const IvsMasterSlaveGlobal*>(record);
    if (!CountFits(g->nCameraCount, kIvsMaxTrackerEntries) || !CountFits(g->nDomeCount, kIvsMaxTrackerEntries))
        return false;
    out->insert(QStringLiteral("PollTrackTime"), double(g->fPollTrackTime));
    out->insert(QStringLiteral("SelectPointTrackTime"), double(g->fSelectPointTrackTime));
    out->insert(QStringLiteral("ZoomType"), g->nZoomType);
    out->insert(QStringLiteral("TrackMode"), g->nTrackMode);
    out->insert(QStringLiteral("Cameras"), EntriesJson(g->cameras, g->nCameraCount, "Scene"));
    out->insert(QStringLiteral("Domes"), EntriesJson(g->domes, g->nDomeCount, "Second"));
    out->insert(QStringLiteral("TrackZoomLevel"), g->nTrackZoomLevel);
    return true;
}

} // namespace CfgSdkIvs
