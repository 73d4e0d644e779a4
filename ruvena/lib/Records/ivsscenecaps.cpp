/*
 * Looks up scene and rule entries in the capability record by linear search, the first match
 * winning; both FindSceneCaps forms end in FindSceneCapsIndex, the QString one after converting to
 * local 8-bit.
 */
#include "Records/ivsscenecaps.h"

#include <algorithm>
#include <cstring>

#include "netsdk/ivsanalysecaps.h"

int FindSceneCapsIndex(const IvsAnalyseCaps& caps, const QByteArray& sceneType)
{
    // The count comes from the record, so it is held to the array's size before the loop indexes
    // by it.
    const int count = std::clamp(int(caps.nSceneCapsCount), 0, int(kIvsMaxSceneCaps));
    for (int i = 0; i < count; ++i) {
        const IvsSceneCaps& entry = caps.sceneCaps[i];
        // A name that fills its field has no terminator, so the length is bounded.
        if (QByteArray(entry.szSceneType, int(qstrnlen(entry.szSceneType, sizeof entry.szSceneType))) == sceneType)
            return i;
    }
    return -1;
}

bool FindSceneCaps(const IvsAnalyseCaps& caps, const QByteArray& sceneType, IvsSceneCaps* current)
{
    const int index = FindSceneCapsIndex(caps, sceneType);
    if (index < 0 || !current)
        return false;
    std::memcpy(static_cast<void*>(current), &caps.sceneCaps[index], sizeof(IvsSceneCaps));
    return true;
}

bool FindSceneCaps(const IvsAnalyseCaps& caps, const QString& sceneType, IvsSceneCaps* current)
{
    return FindSceneCaps(caps, sceneType.toLocal8Bit(), current);
}

int FindRuleCapsIndex(const IvsSceneCaps& scene, int ruleType)
{
    const int count = std::clamp(int(scene.nRuleCount), 0, int(kIvsMaxRuleCaps));
    for (int i = 0; i < count; ++i)
        if (scene.rules[i].nRuleType == ruleType)
            return i;
    return -1;
}
