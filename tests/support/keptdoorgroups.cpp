/*
 * Reads a door's open-door groups from a simulated controller's kept configuration and returns the
 * member identities group by group.
 */
#include "support/keptdoorgroups.h"

#include <memory>

#include "support/keptconfig.h"

QList<QStringList> KeptOpenDoorGroups(const char* serial, int door)
{
    auto cfg = std::make_unique<OpenDoorGroupCfg_t>();
    if (!KeptConfig(serial, "OpenDoorGroup", door, *cfg))
        return {};
    QList<QStringList> groups;
    // The counts come from parsed text, so both loops also stop at fixed limits.
    for (int g = 0; g < cfg->nGroupCount && g < 4; ++g) {
        QStringList members;
        for (int m = 0; m < cfg->groups[g].nMemberCount && m < 64; ++m)
            members << QString::fromLatin1(cfg->groups[g].members[m].szIdentity);
        groups << members;
    }
    return groups;
}
