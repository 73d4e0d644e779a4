#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "meridmodel/acsperson.h"
#include "sim/simtypes.h"

struct sqlite3;
namespace MeridModel {
class ACSUserDataManager;
}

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
// The doors the controller opens for the card, ascending ("0,1"); "none" when it holds no card of that number.
QString CardDoors(const QString& cardNo);
// A person of that ID, name, department and card (none when empty), valid from the start of today for
// ten years.
MeridModel::_PERSON Person(const QString& id, const QString& name, qint64 departmentId, const QString& cardNo);
// Door group 1 with the four doors of the controller of that id, and the persons of those codes in it.
bool AddDoorGroup(sqlite3* db, qint64 deviceId, const QList<unsigned long>& personCodes);
// The same in the person store of the configuration folder, while the client is stopped.
bool AddDoorGroupToStore(qint64 deviceId, const QList<unsigned long>& personCodes);
// A top-level department of that name in the store; its id, -1 when it could not be added.
qint64 AddDepartment(MeridModel::ACSUserDataManager& store, const QString& name);
// While the client is stopped: the person store of the configuration folder gets a department of that name
// and in it persons of these IDs and names without a card, and door group 1 of the controller of that id
// gets them. Their person codes in the order given; empty when a step failed.
QList<unsigned long> AddCardlessPersons(qint64 deviceId, const QString& department,
                                        const QList<QPair<QString, QString>>& idsAndNames);
} // namespace OfficeDoorSite
