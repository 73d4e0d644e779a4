#include "Pages/scenerecordnames.h"

#include <cstring>

#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"

namespace {
// A zero-terminated copy of a text field into one of the same size.
template <std::size_t N>
void CopyField(char (&to)[N], const char (&from)[N])
{
    std::memset(to, 0, N);
    std::memcpy(to, from, strnlen(from, N - 1));
}
} // namespace

void WriteSceneType(IvsAnalyseGlobal* global, const IvsSceneCaps* scene)
{
    if (global && scene)
        CopyField(global->szSceneType, scene->szSceneType);
}

void WriteSceneObjectType(IvsAnalyseModuleEntry* module, const IvsSceneCaps* scene)
{
    if (module && scene && scene->nObjectTypeCount > 0)
        CopyField(module->szObjectType, scene->szObjectTypes[0]);
}
