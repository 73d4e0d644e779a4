// The road-traffic scene and what it offers.
#include "sim/simivstraffic.h"

namespace Sim {

namespace {

using Names = std::vector<std::string>;

const Names kVehicles{"Vehicle"};

SimRuleCaps TrafficRule(int type, Names objectTypes)
{
    SimRuleCaps caps;
    caps.type = type;
    caps.objectTypes = std::move(objectTypes);
    return caps;
}

} // namespace

std::vector<std::string> TrafficSubScenes()
{
    return {"Gate", "Junction", "Tunnel", "Bridge", "Freeway"};
}

SimSceneCaps TrafficScene()
{
    SimSceneCaps scene;
    scene.name = "Traffic";
    scene.objectTypes = {"Vehicle", "NonMotor", "Human"};
    // The single-scene editors offer the lane and region rules; the dome's scenes also the route, U-turn
    // and yellow-plate rules. A new rule takes the first type offered, so the jam rule, which not every
    // traffic editor builds, comes last.
    scene.rules = {
        TrafficRule(258, kVehicles),           // TrafficRetrograde
        TrafficRule(262, kVehicles),           // TrafficOverSpeed
        TrafficRule(263, kVehicles),           // TrafficUnderSpeed
        TrafficRule(264, kVehicles),           // TrafficParking
        TrafficRule(266, kVehicles),           // TrafficCrossLane
        TrafficRule(267, kVehicles),           // TrafficOverYellowLine
        TrafficRule(281, kVehicles),           // TrafficFlowState
        TrafficRule(301, {"Human"}),           // TrafficPedestrain
        TrafficRule(302, {"Entity"}),          // TrafficThrow
        TrafficRule(23, kVehicles),            // TrafficUturn
        TrafficRule(270, kVehicles),           // TrafficYellowPlateInLane
        TrafficRule(283, kVehicles),           // TrafficVehicleInRoute
        TrafficRule(27, kVehicles),            // TrafficJam
    };
    scene.pixelMeasure = scene.metricMeasure = true;
    scene.jitter = scene.dejitter = true;
    scene.maxCalibrateAreas = 10;
    scene.subSceneTypes = TrafficSubScenes();
    return scene;
}

SimSceneCaps TrafficSceneFor(const SimSceneCaps& scene, const std::vector<std::string>& subScenes)
{
    SimSceneCaps tailored = scene;
    if (!subScenes.empty() && !scene.subSceneTypes.empty())
        tailored.subSceneTypes = subScenes;
    return tailored;
}

} // namespace Sim
