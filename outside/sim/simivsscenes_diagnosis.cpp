// The video diagnosis scene: a device may list it among its scenes (the site file's "ivsScenes"); it has no
// rules the rule editors build.
#include "sim/simivsscenes.h"

namespace Sim {

SimSceneCaps DiagnosisScene()
{
    SimSceneCaps scene;
    scene.name = "VideoDiagnosis";
    return scene;
}

} // namespace Sim
