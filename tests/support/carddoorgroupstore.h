#pragma once

#include <vector>

#include <QList>
#include <QString>

#include "ACS/ACSAuthorityManager/doorgrouprecords.h"

// While the client is stopped: the person store of the configuration folder gets a department of that name
// and in it count persons with cards (IDs from firstId up, cards "<cardPrefix>" followed by six digits from
// 000001), valid from today for ten years; the door-group store gets one group of the doors (device, door
// index and channel each) holding the persons. Their person codes in order; empty when a step failed.
namespace CardDoorGroupStore {
QList<unsigned long> AddCardPersonsInDoorGroup(const QString& department, int count, int firstId,
                                               const QString& cardPrefix, const std::vector<DoorGroupDoor_t>& doors);
// The same persons without a door group.
QList<unsigned long> AddCardPersons(const QString& department, int count, int firstId, const QString& cardPrefix);
// The card number of the person at that position (from 0) of such a fixture.
QString CardNumber(const QString& cardPrefix, int index);
} // namespace CardDoorGroupStore
