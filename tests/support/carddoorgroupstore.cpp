#include "support/carddoorgroupstore.h"

#include <QByteArray>
#include <QDateTime>
#include <QVector>

#include <sqlite3.h>

#include "meridmodel/acsuserdatamanager.h"
#include "support/officedoorsite.h"

namespace CardDoorGroupStore {

QString CardNumber(const QString& cardPrefix, int index)
{
    return cardPrefix + QStringLiteral("%1").arg(index + 1, 6, 10, QLatin1Char('0'));
}

namespace {

bool WriteDoorGroup(sqlite3* db, const QList<unsigned long>& codes,
                    const QList<QPair<qint64, int>>& controllersAndDoors)
{
    QByteArray sql = "BEGIN; INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, OperatorType) "
                     "VALUES (1, 'Staff Doors', 0, 0);";
    int doorKey = 0;
    for (const auto& [deviceId, doors] : controllersAndDoors) {
        for (int door = 0; door < doors; ++door)
            sql += "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorID, OperatorType) VALUES ("
                   + QByteArray::number(++doorKey) + ", 1, " + QByteArray::number(deviceId) + ", "
                   + QByteArray::number(door) + ", 0);";
    }
    int memberKey = 0;
    for (unsigned long code : codes)
        sql += "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType) VALUES ("
               + QByteArray::number(++memberKey) + ", 1, " + QByteArray::number(qulonglong(code)) + ", 0);";
    sql += "COMMIT;";
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

QList<unsigned long> AddCardPersonsInDoorGroup(const QString& department, int count, int firstId,
                                               const QString& cardPrefix,
                                               const QList<QPair<qint64, int>>& controllersAndDoors)
{
    QList<unsigned long> codes;
    {
        MeridModel::ACSUserDataManager store;
        if (store.InitDatabase() != 0)
            return {};
        const qint64 departmentId = OfficeDoorSite::AddDepartment(store, department);
        if (departmentId < 0)
            return {};
        QVector<MeridModel::_PERSON> persons;
        for (int i = 0; i < count; ++i) {
            MeridModel::_PERSON person;
            person.personId = QString::number(firstId + i);
            person.name = QStringLiteral("Staff %1").arg(i + 1, 3, 10, QLatin1Char('0'));
            person.departmentId = departmentId;
            person.cardNo = CardNumber(cardPrefix, i);
            person.validFrom = QDateTime(QDate::currentDate(), QTime(0, 0));
            person.validTo = QDateTime(QDate::currentDate().addYears(10), QTime(23, 59, 59));
            persons << person;
        }
        if (store.AddPersonInfoToDB(persons) != 0)
            return {};
        store.InitPersonIDAndCardNoFromDB();
        for (const MeridModel::_PERSON& person : persons) {
            const qint64 code = store.GetPersonCode(person.personId);
            if (code <= 0)
                return {};
            codes << static_cast<unsigned long>(code);
        }
    }
    const bool written =
        OfficeDoorSite::WithStoreFile([&](sqlite3* db) { return WriteDoorGroup(db, codes, controllersAndDoors); });
    return written ? codes : QList<unsigned long>();
}

} // namespace CardDoorGroupStore
