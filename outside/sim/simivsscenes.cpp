// The analysis scenes of the site and what each offers.
#include "sim/simivsscenes.h"

#include "sim/simivstraffic.h"

namespace Sim {

namespace {

using Names = std::vector<std::string>;

const Names kPeople{"Human", "Vehicle"};
const Names kActions{"Appear", "Disappear", "Inside", "Cross"};
const Names kMoveKinds{"FastMove", "AbruptSpeedup", "AbruptSlowdown"};
const Names kAbnormalKinds{"Loss", "Cover", "Frozen", "Light", "Dark", "SceneChange", "Noise", "Blur"};
const Names kFaceTypes{"Normal", "HideEye", "HideMouth", "AdjacentFace"};

SimRuleCaps Rule(int type, Names objectTypes, bool triggerPosition = false)
{
    SimRuleCaps caps;
    caps.type = type;
    caps.objectTypes = std::move(objectTypes);
    caps.triggerPosition = triggerPosition;
    return caps;
}

SimRuleCaps WithActions(SimRuleCaps caps, Names actions)
{
    caps.actions = std::move(actions);
    return caps;
}

SimRuleCaps WithDetectKinds(SimRuleCaps caps, Names kinds)
{
    caps.detectKinds = std::move(kinds);
    return caps;
}

SimSceneCaps NormalScene()
{
    SimSceneCaps scene;
    scene.name = "Normal";
    scene.objectTypes = kPeople;
    scene.rules = {
        Rule(2, kPeople, true),
        WithActions(Rule(3, kPeople, true), kActions),
        Rule(5, {"Entity"}, true),
        Rule(6, kPeople),
        Rule(7, {"Human"}, true),
        Rule(8, {"Entity"}),
        WithDetectKinds(Rule(9, kPeople, true), kMoveKinds),
        Rule(11, {"Human"}),
        Rule(12, {"Fire"}),
        Rule(13, {"Smoke"}),
        Rule(14, {}),
        WithDetectKinds(Rule(19, {}), kAbnormalKinds),
        Rule(275, kPeople, true),
        Rule(277, {"Entity"}, true),
        Rule(278, {"Vehicle"}, true),
        Rule(287, {"Human"}, true),
        Rule(294, {}),
    };
    scene.antiDisturbance = scene.detectBalance = true;
    scene.pixelMeasure = scene.metricMeasure = scene.calibratedPixelMeasure = true;
    scene.jitter = scene.dejitter = true;
    scene.maxCalibrateAreas = 10;
    return scene;
}

SimSceneCaps IndoorScene()
{
    SimSceneCaps scene;
    scene.name = "Indoor";
    scene.objectTypes = {"Human"};
    scene.rules = {Rule(2, {"Human"}, true), WithActions(Rule(3, {"Human"}, true), {"Appear", "Cross"}),
                   Rule(7, {"Human"}, true), Rule(297, {"Human"})};
    scene.detectBalance = true;
    scene.pixelMeasure = scene.metricMeasure = true;
    scene.jitter = true;
    scene.maxCalibrateAreas = 1;
    return scene;
}

SimSceneCaps PrisonScene()
{
    SimSceneCaps scene;
    scene.name = "Prison";
    scene.objectTypes = {"Human"};
    scene.rules = {
        Rule(14, {}),
        Rule(286, {"Human"}),
        Rule(296, {"Human"}),
        Rule(297, {"Human"}),
        WithDetectKinds(Rule(19, {}), kAbnormalKinds),
        Rule(2, {"Human"}, true),
    };
    scene.antiDisturbance = true;
    scene.pixelMeasure = true;
    scene.jitter = scene.dejitter = true;
    return scene;
}

SimSceneCaps AtmScene()
{
    SimSceneCaps scene;
    scene.name = "ATM";
    scene.objectTypes = {"Human"};
    scene.rules = {WithActions(Rule(3, {"Human"}), {"Appear", "Inside", "Cross"}), Rule(4, {"PastePaper"})};
    scene.pixelMeasure = true;
    scene.jitter = scene.dejitter = true;
    return scene;
}

SimSceneCaps FaceScene()
{
    SimSceneCaps scene;
    scene.name = "FaceDetection";
    scene.objectTypes = {"HumanFace"};
    SimRuleCaps face = Rule(26, {"HumanFace"});
    face.faceTypes = kFaceTypes;
    scene.rules = {face};
    return scene;
}

const std::vector<SimSceneCaps>& Scenes()
{
    static const std::vector<SimSceneCaps> scenes = {NormalScene(), IndoorScene(), PrisonScene(), AtmScene(),
                                                     FaceScene(), DiagnosisScene(), TrafficScene()};
    return scenes;
}

} // namespace

const SimSceneCaps* FindSceneCaps(const std::string& name)
{
    for (const SimSceneCaps& scene : Scenes())
        if (scene.name == name)
            return &scene;
    return nullptr;
}

std::vector<std::string> DefaultIvsScenes()
{
    return {"Normal", "ATM", "FaceDetection", "Prison", "Indoor"};
}

} // namespace Sim
