// The analysis capabilities an analysing device answers: its scenes, each with the rules it offers.
#include "netsdk/qxnetsdkivssession.h"

#include <QJsonArray>
#include <QString>

#include "sim/simivsscenes.h"
#include "sim/simivstraffic.h"

namespace {

// Builds the JSON answer about what a device can analyse. AnalyseCaps reads the device record
// without changing it, looks up the capabilities of each scene name, fits them to the device's
// sub-scenes and nests them through SceneJson and RuleJson. Names turns the string lists at both
// levels into arrays in their given order. Yes-or-no capabilities are written as 1 or 0, not as
// JSON booleans.
QJsonArray Names(const std::vector<std::string>& names)
{
    QJsonArray list;
    for (const std::string& name : names)
        list.append(QString::fromStdString(name));
    return list;
}

// Each key is present for each rule; a rule without, say, face types gets an empty array there.
QJsonObject RuleJson(const Sim::SimRuleCaps& rule)
{
    return QJsonObject{{"Type", rule.type},
                       {"ObjectTypes", Names(rule.objectTypes)},
                       {"Actions", Names(rule.actions)},
                       {"DetectKinds", Names(rule.detectKinds)},
                       {"FaceTypes", Names(rule.faceTypes)},
                       {"TriggerPosition", rule.triggerPosition ? 1 : 0}};
}

QJsonObject SceneJson(const Sim::SimSceneCaps& scene)
{
    QJsonArray rules;
    for (const Sim::SimRuleCaps& rule : scene.rules)
        rules.append(RuleJson(rule));
    return QJsonObject{{"Name", QString::fromStdString(scene.name)},
                       {"ObjectTypes", Names(scene.objectTypes)},
                       {"Rules", rules},
                       {"AntiDisturbance", scene.antiDisturbance ? 1 : 0},
                       {"DetectBalance", scene.detectBalance ? 1 : 0},
                       {"PixelMeasure", scene.pixelMeasure ? 1 : 0},
                       {"MetricMeasure", scene.metricMeasure ? 1 : 0},
                       {"CalibratedPixelMeasure", scene.calibratedPixelMeasure ? 1 : 0},
                       {"Jitter", scene.jitter ? 1 : 0},
                       {"Dejitter", scene.dejitter ? 1 : 0},
                       {"MaxCalibrateAreas", scene.maxCalibrateAreas},
                       {"SubSceneTypes", Names(scene.subSceneTypes)}};
}

} // namespace

namespace NetSdkIvs {

// The channel decides only FreeAnalyses; the other values are the same for each channel of the
// device.
QJsonObject AnalyseCaps(const Sim::DeviceRecord& device, int channel)
{
    bool running = false;
    for (const int busy : device.ivsRunning)
        running = running || busy == channel;
    // A maximum of 0 sets no limit. With a maximum of 2 and channels 0 and 3 running, channel 3 is
    // still answered as free while channel 1 is not.
    const int runningCount = static_cast<int>(device.ivsRunning.size());
    // A channel analysing already may always go on.
    const bool free = running || device.ivsMaxChannels == 0 || runningCount < device.ivsMaxChannels;
    QJsonArray sceneTypes;
    QJsonArray scenes;
    for (const std::string& name : device.ivsScenes) {
        const Sim::SimSceneCaps* scene = Sim::FindSceneCaps(name);
        // A name without known capabilities is left out of both arrays, so SceneTypes and Scenes
        // keep matching entries at the same index.
        if (!scene)
            continue;
        sceneTypes.append(QString::fromStdString(name));
        scenes.append(SceneJson(Sim::TrafficSceneFor(*scene, device.ivsSubScenes)));
    }
    // Lines and regions share one limit of points, while FilterCaps and TimeSections are fixed
    // values that do not depend on the device.
    return QJsonObject{{"FreeAnalyses", free ? 1 : 0}, {"RunningChannels", runningCount},
                       {"AnalyseType", device.analyseType}, {"SceneTypes", sceneTypes},
                       {"MaxRules", device.ivsMaxRules}, {"MaxLinePoints", device.ivsMaxPoints},
                       {"MaxRegionPoints", device.ivsMaxPoints}, {"FilterCaps", 1},
                       {"MaxExcludeRegions", device.ivsMaxExcludeRegions}, {"TimeSections", 6}, {"Scenes", scenes}};
}

} // namespace NetSdkIvs
