#pragma once

#include "sim/simivsscenes.h"

namespace Sim {

// The road-traffic scene of the site's traffic cameras, plate cameras and traffic domes: "Traffic", with the
// traffic rule types (jam, retrograde, speed, parking, lane and yellow-line crossing, plate and route,
// pedestrians, throwing, U-turns and the per-lane flow state), up to ten calibration areas, and the
// sub-scene types a traffic camera can be set to. A device may offer only some of the sub-scene types
// ("ivsSubScenes" in the site file, see TrafficSceneFor).
SimSceneCaps TrafficScene();

// The sub-scene types of the traffic scene in their order: "Gate", "Junction", "Tunnel", "Bridge", "Freeway".
std::vector<std::string> TrafficSubScenes();

// The scene as a device with those sub-scene types offers it: the traffic scene with the device's list when
// it names one (names the scene does not know are kept as the device says them), else the scene as it is.
SimSceneCaps TrafficSceneFor(const SimSceneCaps& scene, const std::vector<std::string>& subScenes);

} // namespace Sim
