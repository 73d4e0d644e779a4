#include "support/leftoverkeys.h"

#include <sqlite3.h>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/accessstoredb.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/sqlitenumber.h"

namespace LeftoverKeys {

namespace {
QString RecordsPath(const QString& configDir)
{
    return configDir + QLatin1Char('/') + QLatin1String(MeridLogic::AccessStoreDb::kStoreFile);
}

struct Opened
{
    explicit Opened(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
        if (db)
            sqlite3_busy_timeout(db, 5000);
    }
    ~Opened() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

const char* const kNamingPerson[][3] = {
    {"records", "access_record", "PERSON_ID"},
    {"records", "person_link", "PERSON_CODE"},
    {"devices", "ACS_DEVICE_PERSION", "UserCode"},
    {"persons", "ACS_DOOR_GROUP_USER", "UserID"},
};
} // namespace

QList<qint64> PersonCodes()
{
    return {2, 3, 4, 5, 6};
}

QList<qint64> DepartmentIds()
{
    return {2, 3};
}

QList<qint64> NamePersonCodes(MeridModel::ACSUserDataManager& store, const QString& configDir, qint64 first)
{
    const QByteArray records = QByteArray::number(first);
    const QByteArray link = QByteArray::number(first + 1);
    const QByteArray rights = QByteArray::number(first + 2);
    const QByteArray group = QByteArray::number(first + 3);
    const QByteArray face = QByteArray::number(first + 4);
    if (!SqliteExec(store.GetSqliteHandle(),
                    "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType) VALUES (" + group +
                        ", 1, " + group + ", 0); " +
                        "INSERT OR REPLACE INTO ACS_OWNER_FACEDATA (UserCode, FaceData) VALUES (" + face + ", x'01')"))
        return {};
    {
        MeridLogic::AccessStoreDb::Handle access(MeridLogic::AccessStoreDb::Open(RecordsPath(configDir).toStdString()));
        if (!access.db ||
            !SqliteExec(access.db, "INSERT INTO access_record (PERSON_ID, CARD_NO, PERSON_NAME, EVENT_TIME) VALUES (" +
                                       records + ", '0000" + records + "', 'Gone', '2026-12-01 09:00:00');"
                                       "INSERT INTO person_link (DEPARTMENT, PERSON_CODE, LINK_ID) VALUES (0, " +
                                       link + ", 31)"))
            return {};
    }
    Opened devices(RightManagerAnalyse::DeviceDatabasePath());
    if (!devices.db ||
        !SqliteExec(devices.db, "INSERT OR REPLACE INTO ACS_DEVICE_PERSION (DeviceID, UserCode, MsgType, DoorRight, "
                                "DeviceRecNo) VALUES (9, " + rights + ", 0, 1, " + rights + ")"))
        return {};
    return {first, first + 1, first + 2, first + 3, first + 4};
}

bool Write(MeridModel::ACSUserDataManager& store, const QString& configDir)
{
    if (!SqliteExec(store.GetSqliteHandle(),
                    "INSERT INTO Department_table (DEPT_ID, PARENT_ID, DEPT_FULL_NAME) VALUES (1, 0, 'Office')"))
        return false;
    MeridModel::_PERSON ann;
    ann.personCode = 1;
    ann.personId = QStringLiteral("1");
    ann.name = QStringLiteral("Ann Left");
    ann.departmentId = 2;
    if (store.AddPersonInfoToDB(ann) != 0)
        return false;
    store.InitDepFromDepTable();
    MeridLogic::AccessStoreDb::Handle access(MeridLogic::AccessStoreDb::Open(RecordsPath(configDir).toStdString()));
    return access.db &&
           SqliteExec(access.db, "INSERT INTO person_link (DEPARTMENT, PERSON_CODE, LINK_ID) VALUES (1, 3, 32)") &&
           NamePersonCodes(store, configDir, 2) == PersonCodes();
}

QStringList RowsNamingPerson(MeridModel::ACSUserDataManager& store, const QString& configDir, qint64 code)
{
    Opened records(RecordsPath(configDir));
    Opened devices(RightManagerAnalyse::DeviceDatabasePath());
    QStringList naming;
    for (const auto& column : kNamingPerson) {
        const QByteArray where = QByteArray(column[1]) == "person_link" ? " AND DEPARTMENT = 0" : "";
        sqlite3* db = QByteArray(column[0]) == "records"   ? records.db
                      : QByteArray(column[0]) == "devices" ? devices.db
                                                           : store.GetSqliteHandle();
        const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + column[1] + " WHERE " + column[2] + " = " +
                               QByteArray::number(code) + where;
        if (db && SqliteNumber(db, sql) != 0)
            naming << QString::fromLatin1(column[1]);
    }
    return naming;
}

} // namespace LeftoverKeys
