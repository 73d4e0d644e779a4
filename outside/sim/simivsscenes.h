#pragma once

#include <string>
#include <vector>

namespace Sim {

// The analysis scenes the site's analysing devices know, with what each scene offers: the rule types with
// their object types, actions, detect kinds and face types, and the scene's switches. A device lists the
// scenes it supports by name ("ivsScenes" in the site file); the device SDK answers them as its analysis
// capabilities.
struct SimRuleCaps
{
    int type = 0;
    std::vector<std::string> objectTypes;
    std::vector<std::string> actions;
    std::vector<std::string> detectKinds;
    std::vector<std::string> faceTypes;
    bool triggerPosition = false;   // the rule reports where on the object it fires
};

struct SimSceneCaps
{
    std::string name;
    std::vector<std::string> objectTypes;
    std::vector<SimRuleCaps> rules;
    bool antiDisturbance = false;
    bool detectBalance = false;
    bool pixelMeasure = false;      // object filter measure modes
    bool metricMeasure = false;
    bool calibratedPixelMeasure = false;
    bool jitter = false;
    bool dejitter = false;
    int maxCalibrateAreas = 0;
    std::vector<std::string> subSceneTypes;
};

// The scene of that name (exact, case-sensitive); null for a name the site does not know.
const SimSceneCaps* FindSceneCaps(const std::string& name);
// "VideoDiagnosis", listed only by devices whose site entry names it ("Traffic" likewise, simivstraffic.h).
SimSceneCaps DiagnosisScene();
// The scenes of an analysing device that does not name its own.
std::vector<std::string> DefaultIvsScenes();

} // namespace Sim
