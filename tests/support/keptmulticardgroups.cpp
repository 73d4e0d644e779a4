/*
 * Turns a door's kept open-door configuration into a list of groups with their required count,
 * identities and open types.
 */
#include "support/keptmulticardgroups.h"

#include <algorithm>
#include <memory>

#include "support/keptconfig.h"

QList<KeptMultiCardGroup> KeptMultiCardGroups(const char* serial, int door)
{
    auto config = std::make_unique<OpenDoorGroupCfg_t>();
    if (!KeptConfig(serial, "OpenDoorGroup", door, *config))
        return {};
    QList<KeptMultiCardGroup> groups;
    // The count comes from parsed text, so it is capped at the array's real length.
    const int count = std::min(config->nGroupCount, int(sizeof(config->groups) / sizeof(config->groups[0])));
    for (int g = 0; g < count; ++g) {
        const OpenDoorGroup_t& kept = config->groups[g];
        KeptMultiCardGroup group;
        group.required = kept.nRequired;
        const int members = std::min(kept.nMemberCount, int(sizeof(kept.members) / sizeof(kept.members[0])));
        for (int m = 0; m < members; ++m) {
            const char* identity = kept.members[m].szIdentity;
            // The length is bounded because an identity that fills its field has no terminator.
            group.members << QString::fromLatin1(identity, int(qstrnlen(identity, sizeof(kept.members[m].szIdentity))));
            group.openTypes << kept.members[m].nOpenType;
        }
        groups << group;
    }
    return groups;
}
