/*
 * Describes one simulated door controller and prepares the person store that goes with it.
 * Controller, Cards and CardDoors read what the simulator holds at the time of the call, while the
 * Add functions write to the client's SQLite database, partly through ACSUserDataManager and
 * partly in plain SQL. AddCardlessPersons joins the steps in order: department, persons, door
 * group. The serial and address stand both in the constants and in the XML, so they must be
 * changed together.
 */
#include "support/officedoorsite.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>

#include <algorithm>
#include <vector>

#include <sqlite3.h>

#include "meridmodel/acsuserdatamanager.h"
#include "sim/simsite.h"

namespace OfficeDoorSite {

const char kSerial[] = "OFD-AC-1";
const char kAddress[] = "10.8.2.8";
const char kSiteXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Office Doors" serial="OFD-AC-1" address="10.8.2.8" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/></Door>
    <Door name="Back Door"><Reader name="Back In" entry="true"/></Door>
    <Door name="Store Door"><Reader name="Store In" entry="true"/></Door>
    <Door name="Lab Door"><Reader name="Lab In" entry="true"/></Door>
  </Device>
</SimSite>
)";

Sim::DeviceRecord Controller()
{
    Sim::DeviceRecord device;
    Sim::Site::Instance()->FindBySerial(kSerial, &device);
    return device;
}

QStringList Cards()
{
    QStringList cards;
    // The loop binds to a member of the temporary record, which keeps the whole record alive until
    // the loop ends.
    for (const Sim::SimCard& card : Controller().cards)
        cards << QString::fromStdString(card.cardNo + "/" + card.personId + "/" + (card.valid ? "1" : "0"));
    // Sorted as text, so the result does not depend on the order of download, and "10/..." comes
    // before "9/...".
    cards.sort();
    return cards;
}

QString CardDoors(const QString& cardNo)
{
    for (const Sim::SimCard& card : Controller().cards) {
        if (QString::fromStdString(card.cardNo) != cardNo)
            continue;
        // A copy is sorted because the card is const. A card without doors gives an empty string,
        // which differs from "none" for an unknown card.
        std::vector<int> doors = card.doors;
        std::sort(doors.begin(), doors.end());
        QStringList texts;
        for (int door : doors)
            texts << QString::number(door);
        return texts.join(',');
    }
    return QStringLiteral("none");
}

MeridModel::_PERSON Person(const QString& id, const QString& name, qint64 departmentId, const QString& cardNo)
{
    MeridModel::_PERSON person;
    person.personId = id;
    person.name = name;
    person.departmentId = departmentId;
    person.cardNo = cardNo;
    person.validFrom = QDateTime(QDate::currentDate(), QTime(0, 0));
    person.validTo = QDateTime(QDate::currentDate().addYears(10), QTime(23, 59, 59));
    return person;
}

bool AddDoorGroup(sqlite3* db, qint64 deviceId, const QList<unsigned long>& personCodes)
{
    const QByteArray device = QByteArray::number(deviceId);
    QByteArray sql = "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, OperatorType) "
                     "VALUES (1, 'Office', 0, 0);"
                     "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorID, OperatorType) VALUES ";
    // Keys run from 1 and door numbers from 0: for device 7 the rows are (1, 1, 7, 0, 0), (2, 1,
    // 7, 1, 0) and so on up to door 3.
    for (int door = 0; door < 4; ++door)
        sql += (door ? ", (" : "(") + QByteArray::number(door + 1) + ", 1, " + device + ", " + QByteArray::number(door)
               + ", 0)";
    sql += ";";
    // Every membership has its own key, as the door-group store gives them.
    int key = 0;
    // One statement per person keeps the SQL valid for an empty list, which simply adds no
    // members.
    for (unsigned long code : personCodes)
        sql += "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType) VALUES ("
               + QByteArray::number(++key) + ", 1, " + QByteArray::number(qulonglong(code)) + ", 0);";
    // The statements run in order up to the first error. No transaction is opened here, so on its
    // own a false result can leave the earlier rows written.
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

qint64 AddDepartment(MeridModel::ACSUserDataManager& store, const QString& name)
{
    MeridModel::_DepartmentnodeInfo node;
    // One name in the path goes with level 1; together they make the department top-level.
    node.levelNames = QStringList{name};
    node.level = 1;
    node.id = store.GetNewDepID();
    return store.AddDepartmentInfoToDepDB(node.id, node) == 0 ? node.id : -1;
}

bool AddDoorGroupToStore(qint64 deviceId, const QList<unsigned long>& personCodes)
{
    const QString path = QDir(qEnvironmentVariable("KORVANE_CONFIG_DIR"))
                             .filePath(MeridModel::ACSUserDataManager::DatabaseFileName());
    sqlite3* db = nullptr;
    bool written = false;
    // Without the create flag a missing database is an error instead of a new, empty file.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        written = AddDoorGroup(db, deviceId, personCodes);
    // Closed after a failed open too, since SQLite may still hand out a handle then; closing null
    // does nothing.
    sqlite3_close(db);
    return written;
}

QList<unsigned long> AddCardlessPersons(qint64 deviceId, const QString& department,
                                        const QList<QPair<QString, QString>>& idsAndNames)
{
    QList<unsigned long> codes;
    {
        MeridModel::ACSUserDataManager store;
        if (store.InitDatabase() != 0)
            return {};
        const qint64 departmentId = AddDepartment(store, department);
        if (departmentId < 0)
            return {};
        for (const auto& [id, name] : idsAndNames) {
            if (store.AddPersonInfoToDB(Person(id, name, departmentId, QString())) != 0)
                return {};
            const qint64 code = store.GetPersonCode(id);
            // Checked before the cast, which would turn -1 into a huge code. Persons added before
            // a failure stay in the store.
            if (code <= 0)
                return {};
            codes << static_cast<unsigned long>(code);
        }
    }
    // An empty list of persons also returns an empty list, although the department and the door
    // group were written.
    return AddDoorGroupToStore(deviceId, codes) ? codes : QList<unsigned long>();
}

} // namespace OfficeDoorSite
