#pragma once

#include <QList>
#include <QStringList>

// The multi-card groups a simulated controller keeps for one of its doors, in their order, each as the
// person IDs of its members; empty when it keeps none for that door.
QList<QStringList> KeptOpenDoorGroups(const char* serial, int door);
