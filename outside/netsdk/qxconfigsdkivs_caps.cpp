// Texts of the analyser's capability queries.
#include <cstring>

#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/qxconfigsdkivsrecords.h"
#include "netsdk/qxconfigsdkivstext.h"
#include "netsdk/qxnetsdk.h"

namespace CfgSdkIvs {

namespace {

QJsonObject RuleCapsJson(const IvsRuleCaps& caps)
{
    QJsonObject rule;
    rule.insert(QStringLiteral("Type"), caps.nRuleType);
    rule.insert(QStringLiteral("ObjectTypes"), NamesJson(caps.szObjectTypes[0], 128, caps.nObjectTypeCount));
    rule.insert(QStringLiteral("Actions"), NamesJson(caps.szActions[0], 128, caps.nActionCount));
    rule.insert(QStringLiteral("DetectKinds"), NamesJson(caps.szDetectKinds[0], 128, caps.nDetectKindCount));
    rule.insert(QStringLiteral("FaceTypes"), NamesJson(caps.szFaceTypes[0], 128, caps.nFaceTypeCount));
    rule.insert(QStringLiteral("TriggerPosition"), caps.nTriggerPosition);
    return rule;
}

bool ReadRuleCaps(const QJsonObject& rule, IvsRuleCaps* caps)
{
    return ReadInt(rule, "Type", &caps->nRuleType)
        && ReadNames(rule, "ObjectTypes", caps->szObjectTypes[0], 128, kIvsMaxCapsNames, &caps->nObjectTypeCount)
        && ReadNames(rule, "Actions", caps->szActions[0], 128, kIvsMaxCapsNames, &caps->nActionCount)
        && ReadNames(rule, "DetectKinds", caps->szDetectKinds[0], 128, kIvsMaxCapsNames, &caps->nDetectKindCount)
        && ReadNames(rule, "FaceTypes", caps->szFaceTypes[0], 128, kIvsMaxCapsNames, &caps->nFaceTypeCount)
        && ReadInt(rule, "TriggerPosition", &caps->nTriggerPosition);
}

bool SceneCapsJson(const IvsSceneCaps& caps, QJsonObject* scene)
{
    if (!CountFits(caps.nRuleCount, kIvsMaxRuleCaps) || !CountFits(caps.nSubSceneTypeCount, kIvsMaxSubSceneTypes)
        || !CountFits(caps.nObjectTypeCount, kIvsMaxCapsNames))
        return false;
    QJsonArray rules;
    for (int i = 0; i < caps.nRuleCount; ++i) {
        const IvsRuleCaps& rule = caps.rules[i];
        if (!CountFits(rule.nObjectTypeCount, kIvsMaxCapsNames) || !CountFits(rule.nActionCount, kIvsMaxCapsNames)
            || !CountFits(rule.nDetectKindCount, kIvsMaxCapsNames) || !CountFits(rule.nFaceTypeCount, kIvsMaxCapsNames))
            return false;
        rules.append(RuleCapsJson(rule));
    }
    scene->insert(QStringLiteral("Name"), FieldText(caps.szSceneType));
    scene->insert(QStringLiteral("ObjectTypes"), NamesJson(caps.szObjectTypes[0], 128, caps.nObjectTypeCount));
    scene->insert(QStringLiteral("Rules"), rules);
    scene->insert(QStringLiteral("AntiDisturbance"), caps.bAntiDisturbance);
    scene->insert(QStringLiteral("DetectBalance"), caps.bDetectBalance);
    scene->insert(QStringLiteral("PixelMeasure"), caps.bPixelMeasure);
    scene->insert(QStringLiteral("MetricMeasure"), caps.bMetricMeasure);
    scene->insert(QStringLiteral("CalibratedPixelMeasure"), caps.bCalibratedPixelMeasure);
    scene->insert(QStringLiteral("Jitter"), caps.bJitter);
    scene->insert(QStringLiteral("Dejitter"), caps.bDejitter);
    scene->insert(QStringLiteral("MaxCalibrateAreas"), caps.nMaxCalibrateAreas);
    scene->insert(QStringLiteral("SubSceneTypes"), NamesJson(caps.szSubSceneTypes[0], 64, caps.nSubSceneTypeCount));
    return true;
}

bool ReadSceneCaps(const QJsonObject& scene, IvsSceneCaps* caps)
{
    if (!PutText(scene, "Name", caps->szSceneType) || !ReadByte(scene, "DetectBalance", &caps->bDetectBalance)
        || !ReadNames(scene, "ObjectTypes", caps->szObjectTypes[0], 128, kIvsMaxCapsNames, &caps->nObjectTypeCount)
        || !ReadByte(scene, "AntiDisturbance", &caps->bAntiDisturbance)
        || !ReadByte(scene, "PixelMeasure", &caps->bPixelMeasure)
        || !ReadByte(scene, "MetricMeasure", &caps->bMetricMeasure)
        || !ReadByte(scene, "CalibratedPixelMeasure", &caps->bCalibratedPixelMeasure)
        || !ReadByte(scene, "Jitter", &caps->bJitter) || !ReadByte(scene, "Dejitter", &caps->bDejitter)
        || !ReadInt(scene, "MaxCalibrateAreas", &caps->nMaxCalibrateAreas)
        || !ReadNames(scene, "SubSceneTypes", caps->szSubSceneTypes[0], 64, kIvsMaxSubSceneTypes,
                      &caps->nSubSceneTypeCount))
        return false;
    if (!scene.contains(QStringLiteral("Rules")))
        return true;
    const QJsonArray rules = scene.value(QStringLiteral("Rules")).toArray();
    if (rules.size() > kIvsMaxRuleCaps)
        return false;
    for (int i = 0; i < rules.size(); ++i)
        if (!rules.at(i).isObject() || !ReadRuleCaps(rules.at(i).toObject(), &caps->rules[i]))
            return false;
    caps->nRuleCount = rules.size();
    return true;
}

} // namespace

bool ReadAnalyseCaps(const QJsonObject& text, void* record)
{
    auto* caps = static_cast<IvsAnalyseCaps*>(record);
    if (!ReadNames(text, "SceneTypes", caps->szSceneTypes[0], 128, kIvsMaxSceneTypes, &caps->nSceneTypeCount)
        || !ReadInt(text, "MaxRules", &caps->nMaxRulesPerScene) || !ReadInt(text, "MaxLinePoints", &caps->nMaxLinePoints)
        || !ReadInt(text, "MaxRegionPoints", &caps->nMaxRegionPoints) || !ReadByte(text, "FilterCaps", &caps->byFilterCaps)
        || !ReadInt(text, "MaxExcludeRegions", &caps->nMaxExcludeRegions)
        || !ReadInt(text, "TimeSections", &caps->nTimeSectionsPerDay))
        return false;
    if (!text.contains(QStringLiteral("Scenes")))
        return true;
    const QJsonArray scenes = text.value(QStringLiteral("Scenes")).toArray();
    if (scenes.size() > kIvsMaxSceneCaps)
        return false;
    for (int i = 0; i < scenes.size(); ++i)
        if (!scenes.at(i).isObject() || !ReadSceneCaps(scenes.at(i).toObject(), &caps->sceneCaps[i]))
            return false;
    caps->nSceneCapsCount = scenes.size();
    return true;
}

bool WriteAnalyseCaps(const void* record, QJsonObject* text)
{
    const auto* caps = static_cast<const IvsAnalyseCaps*>(record);
    if (!CountFits(caps->nSceneTypeCount, kIvsMaxSceneTypes) || !CountFits(caps->nSceneCapsCount, kIvsMaxSceneCaps))
        return false;
    QJsonArray scenes;
    for (int i = 0; i < caps->nSceneCapsCount; ++i) {
        QJsonObject scene;
        if (!SceneCapsJson(caps->sceneCaps[i], &scene))
            return false;
        scenes.append(scene);
    }
    text->insert(QStringLiteral("SceneTypes"), NamesJson(caps->szSceneTypes[0], 128, caps->nSceneTypeCount));
    text->insert(QStringLiteral("MaxRules"), caps->nMaxRulesPerScene);
    text->insert(QStringLiteral("MaxLinePoints"), caps->nMaxLinePoints);
    text->insert(QStringLiteral("MaxRegionPoints"), caps->nMaxRegionPoints);
    text->insert(QStringLiteral("FilterCaps"), caps->byFilterCaps);
    text->insert(QStringLiteral("MaxExcludeRegions"), caps->nMaxExcludeRegions);
    text->insert(QStringLiteral("TimeSections"), caps->nTimeSectionsPerDay);
    text->insert(QStringLiteral("Scenes"), scenes);
    return true;
}

// The launch's record: how many analyses the channel may start, and how many channels analyse now.
bool ReadLaunchCaps(const QJsonObject& text, void* record)
{
    auto* bytes = static_cast<char*>(record);
    int32_t free = 0;
    int32_t running = 0;
    std::memcpy(&free, bytes + kCfgSdkCapsFreeOffset, sizeof free);
    std::memcpy(&running, bytes + kCfgSdkCapsRunningOffset, sizeof running);
    if (!ReadInt(text, "FreeAnalyses", &free) || !ReadInt(text, "RunningChannels", &running))
        return false;
    std::memcpy(bytes + kCfgSdkCapsFreeOffset, &free, sizeof free);
    std::memcpy(bytes + kCfgSdkCapsRunningOffset, &running, sizeof running);
    return true;
}

bool WriteLaunchCaps(const void* record, QJsonObject* text)
{
    const auto* bytes = static_cast<const char*>(record);
    int32_t free = 0;
    int32_t running = 0;
    std::memcpy(&free, bytes + kCfgSdkCapsFreeOffset, sizeof free);
    std::memcpy(&running, bytes + kCfgSdkCapsRunningOffset, sizeof running);
    text->insert(QStringLiteral("FreeAnalyses"), free);
    text->insert(QStringLiteral("RunningChannels"), running);
    return true;
}

bool ReadEventHandlerCaps(const QJsonObject& text, void* record, int words)
{
    const QJsonValue value = text.value(QStringLiteral("Flags"));
    if (value.isUndefined())
        return true;
    const QJsonArray flags = value.toArray();
    if (!value.isArray() || flags.size() > words)
        return false;
    auto* fields = static_cast<int32_t*>(record);
    for (int i = 0; i < flags.size(); ++i) {
        if (!flags.at(i).isDouble())
            return false;
        fields[i] = flags.at(i).toInt();
    }
    return true;
}

bool WriteEventHandlerCaps(const void* record, int words, QJsonObject* text)
{
    text->insert(QStringLiteral("Flags"), IntsJson(static_cast<const int32_t*>(record), words));
    return true;
}

bool ReadMasterSlaveCaps(const QJsonObject& text, void* record)
{
    auto* caps = static_cast<IvsMasterSlaveCaps*>(record);
    const QJsonValue modes = text.value(QStringLiteral("TrackModes"));
    if (!modes.isUndefined()) {
        const QJsonArray list = modes.toArray();
        if (!modes.isArray() || list.size() > 6)
            return false;
        for (int i = 0; i < list.size(); ++i)
            caps->trackModes[i] = list.at(i).toInt() ? 1 : 0;
    }
    for (const auto& part : {std::make_pair("Cameras", true), std::make_pair("Domes", false)}) {
        const QJsonValue value = text.value(QLatin1String(part.first));
        if (value.isUndefined())
            continue;
        const QJsonArray list = value.toArray();
        if (!value.isArray() || list.size() > kIvsMaxTrackerEntries)
            return false;
        IvsTrackerEntry* entries = part.second ? caps->cameras : caps->domes;
        for (int i = 0; i < list.size(); ++i) {
            const QJsonObject entry = list.at(i).toObject();
            if (!PutText(entry, "Type", entries[i].szType)
                || !PutText(entry, part.second ? "Scene" : "Second", entries[i].szSecond))
                return false;
        }
        (part.second ? caps->nCameraCount : caps->nDomeCount) = list.size();
    }
    return true;
}

bool WriteMasterSlaveCaps(const void* record, QJsonObject* text)
{
    const auto* caps = static_cast<const IvsMasterSlaveCaps*>(record);
    if (!CountFits(caps->nCameraCount, kIvsMaxTrackerEntries) || !CountFits(caps->nDomeCount, kIvsMaxTrackerEntries))
        return false;
    QJsonArray modes;
    for (uint8_t mode : caps->trackModes)
        modes.append(mode);
    QJsonArray cameras;
    for (int i = 0; i < caps->nCameraCount; ++i)
        cameras.append(QJsonObject{{QStringLiteral("Type"), FieldText(caps->cameras[i].szType)},
                                   {QStringLiteral("Scene"), FieldText(caps->cameras[i].szSecond)}});
    QJsonArray domes;
    for (int i = 0; i < caps->nDomeCount; ++i)
        domes.append(QJsonObject{{QStringLiteral("Type"), FieldText(caps->domes[i].szType)},
                                 {QStringLiteral("Second"), FieldText(caps->domes[i].szSecond)}});
    text->insert(QStringLiteral("TrackModes"), modes);
    text->insert(QStringLiteral("Cameras"), cameras);
    text->insert(QStringLiteral("Domes"), domes);
    return true;
}

bool ReadSingleInt(const QJsonObject& text, const char* key, void* record)
{
    return text.contains(QLatin1String(key)) && ReadInt(text, key, static_cast<int32_t*>(record));
}

bool WriteSingleInt(const void* record, const char* key, QJsonObject* text)
{
    text->insert(QLatin1String(key), *static_cast<const int32_t*>(record));
    return true;
}

} // namespace CfgSdkIvs
