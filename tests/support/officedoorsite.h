#pragma once

#include <QList>
#include <QStringList>

#include "sim/simtypes.h"

struct sqlite3;

// A controller "Office Doors" with four doors, whose doors form one door group in the authority tables:
// the site the person downloads are tested against.
namespace OfficeDoorSite {
extern const char kSerial[];
extern const char kAddress[];
// The site text for LogicSite::StartLogic.
extern const char kSiteXml[];
Sim::DeviceRecord Controller();
// The cards the controller holds, "card/person ID/1 valid or 0", sorted.
QStringList Cards();
// Door group 1 with the four doors of the controller of that id, and the persons of those codes in it.
bool AddDoorGroup(sqlite3* db, qint64 deviceId, const QList<unsigned long>& personCodes);
} // namespace OfficeDoorSite
