#pragma once

#include <QList>
#include <QStringList>

// One multi-card group as a simulated controller keeps it for a door: how many of its members must
// present themselves, and each member's identity and open type.
struct KeptMultiCardGroup
{
    int required = 0;
    QStringList members;
    QList<int> openTypes;
};

// The groups the controller of that serial keeps for the door, in order; empty when it keeps none.
QList<KeptMultiCardGroup> KeptMultiCardGroups(const char* serial, int door);
