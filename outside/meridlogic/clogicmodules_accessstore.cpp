// What the access-control module keeps in its data folder: the controllers whose real-time monitoring is
// stopped ("AcsStopMonitor.txt", one device identifier a line), and in "AccessControl.db" the access
// records of listed events and the person and department links.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sqlite3.h>

#include "facetta/damagedstores.h"
#include "koina/sqlitestorecheck.h"
#include "meridlogic/accessstoredb.h"
#include "meridlogic/accessstorekeys.h"
#include "meridlogic/clogicmodules.h"
#include "meridlogic/storefile.h"
#include "wkl/dprintlog.h"

namespace MeridLogic {

namespace {
const char kStopMonitorFile[] = "AcsStopMonitor.txt";
const char kAlarmLogFile[] = "adm_log_alarm.db";
using AccessStoreDb::BindText;
using AccessStoreDb::ColumnText;
using AccessStoreDb::kStoreFile;
using StoreHandle = AccessStoreDb::Handle;
using Statement = AccessStoreDb::Statement;

sqlite3* OpenStore(const std::string& path)
{
    return AccessStoreDb::Open(path);
}

// Reads the stopped controllers, one decimal identifier a line, each line ended (as every save ends it).
// False when anything else is found: a line that is no identifier, or a last line cut short. ids then
// holds the whole lines that still read.
bool ParseStopped(const QByteArray& bytes, std::set<int64_t>* ids)
{
    ids->clear();
    QList<QByteArray> lines = bytes.split('\n');
    // What follows the last line break is empty in a whole file; anything there was cut short.
    bool whole = lines.takeLast().trimmed().isEmpty();
    for (const QByteArray& line : qAsConst(lines)) {
        const QByteArray text = line.trimmed();
        if (text.isEmpty())
            continue;
        bool ok = false;
        const qlonglong id = text.toLongLong(&ok, 10);
        if (ok && !text.startsWith('+'))
            ids->insert(id);
        else
            whole = false;
    }
    return whole;
}

QString StoppedListText(DeviceListState state, const QString& path, const QString& aside, size_t kept)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (state) {
    case DeviceListRestored:
        return QCoreApplication::translate("MeridLogic", "The list of controllers whose real-time monitoring is "
                                                         "stopped, %1, could not be read. It was kept as %2, and "
                                                         "the list was restored from the backup copy.")
            .arg(file, QDir::toNativeSeparators(aside));
    case DeviceListStartedEmpty:
        return QCoreApplication::translate("MeridLogic", "The list of controllers whose real-time monitoring is "
                                                         "stopped, %1, could not be read and has no usable backup "
                                                         "copy. It was kept as %2. The %3 controllers it still "
                                                         "names stay stopped; any other controller it named is "
                                                         "monitored again until its monitoring is stopped anew.")
            .arg(file, QDir::toNativeSeparators(aside))
            .arg(kept);
    case DeviceListNotSetAside:
        return QCoreApplication::translate("MeridLogic", "The list of controllers whose real-time monitoring is "
                                                         "stopped, %1, could not be read and could not be set "
                                                         "aside. The %2 controllers it still names stay stopped; "
                                                         "changes to the stopped monitoring are not saved until the "
                                                         "file is mended or removed.")
            .arg(file)
            .arg(kept);
    default:
        return QString();
    }
}

// A folder holds no controller: with no copy to take, every controller is monitored.
QString StoppedListFolderText(DeviceListState state, const QString& path, const QString& aside)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (state) {
    case DeviceListRestored:
        return QCoreApplication::translate("MeridLogic", "In place of the list of controllers whose real-time "
                                                         "monitoring is stopped, %1, there was a folder. It was "
                                                         "kept as %2, and the list was restored from the backup "
                                                         "copy.")
            .arg(file, QDir::toNativeSeparators(aside));
    case DeviceListStartedEmpty:
        return QCoreApplication::translate("MeridLogic", "In place of the list of controllers whose real-time "
                                                         "monitoring is stopped, %1, there was a folder, and the "
                                                         "list has no usable backup copy. The folder was kept as "
                                                         "%2. Every controller is monitored until its monitoring "
                                                         "is stopped anew.")
            .arg(file, QDir::toNativeSeparators(aside));
    case DeviceListNotSetAside:
        return QCoreApplication::translate("MeridLogic", "In place of the list of controllers whose real-time "
                                                         "monitoring is stopped, %1, there is a folder that could "
                                                         "not be set aside. Every controller is monitored, and "
                                                         "changes to the stopped monitoring are not saved until the "
                                                         "folder is moved elsewhere or renamed.")
            .arg(file);
    default:
        return QString();
    }
}
} // namespace

std::string CAccessControl::StorePathLocked(const char* fileName) const
{
    if (m_dataPath.empty())
        return std::string();
    return m_dataPath + "/" + fileName;
}

void CAccessControl::LoadStopMonitorLocked() const
{
    const std::string path = StorePathLocked(kStopMonitorFile);
    if (m_stopMonitorLoaded || path.empty())
        return;
    m_stopMonitorLoaded = true;
    m_stopMonitorBlocked = false;
    const QString file = QString::fromUtf8(path.c_str());
    // A folder in the file's place is set aside as a damaged file would be; the operator is told it was one.
    const bool folder = QFileInfo(file).isDir();
    std::set<int64_t> read;
    QString aside;
    const DeviceListState state = StoreFile::Open(
        file, [&read](const QByteArray& bytes) { return ParseStopped(bytes, &read); }, "Stopped monitoring", &aside);
    if (state == DeviceListLoaded || state == DeviceListRestored) {
        m_stoppedMonitor = read;
    } else {
        // No good copy: the whole lines of the damaged file are all that is known of which controllers the
        // operator stopped; taking none would resume every one of them.
        QByteArray damaged;
        std::set<int64_t> salvaged;
        if (StoreFile::ReadWhole(aside, &damaged))
            ParseStopped(damaged, &salvaged);
        m_stoppedMonitor = salvaged;
        if (state == DeviceListNotSetAside)
            m_stopMonitorBlocked = true;
        else
            SaveStopMonitorLocked();
    }
    Facetta::DamagedStores::Note(folder ? StoppedListFolderText(state, file, aside)
                                        : StoppedListText(state, file, aside, m_stoppedMonitor.size()));
}

void CAccessControl::ReadStoresLocked() const
{
    LoadStopMonitorLocked();
    const std::string path = StorePathLocked(kStoreFile);
    if (!path.empty())
        Koina::CheckSqliteStore(QString::fromUtf8(path.c_str()), AccessStoreDb::StoreRule());
}

bool CAccessControl::SaveStopMonitorLocked() const
{
    const std::string path = StorePathLocked(kStopMonitorFile);
    if (path.empty())
        return false;
    if (m_stopMonitorBlocked) {
        WKL_ERROR("Stopped monitoring is not kept: %s could not be read and is left as it is", path.c_str());
        return false;
    }
    QByteArray bytes;
    for (const int64_t id : m_stoppedMonitor)
        bytes += QByteArray::number(static_cast<qlonglong>(id)) + '\n';
    std::set<int64_t> readBack;
    return StoreFile::Save(
        QString::fromUtf8(path.c_str()), bytes,
        [&readBack](const QByteArray& written) { return ParseStopped(written, &readBack); }, "Stopped monitoring");
}

bool CAccessControl::RoomForRowsLocked(sqlite3* db, const char* table, int64_t count)
{
    const int64_t before = AccessStoreDb::LastRecord(db);
    if (AccessStoreKeys::MakeRoom(db, table, count)) {
        // Rows numbered afresh are no longer the rows the running draws took.
        if (AccessStoreDb::LastRecord(db) != before)
            m_drawnRows.clear();
        return true;
    }
    WKL_ERROR("Access-control store: %s takes no more rows, every record number is in use", table);
    // Told once: the events that keep arriving would otherwise repeat it for each of them.
    if (!m_keysFullNoted) {
        m_keysFullNoted = true;
        Facetta::DamagedStores::Note(
            QCoreApplication::translate("MeridLogic", "The access-control store %1 has no record number left for "
                                                      "new rows: door events and person links are not kept until "
                                                      "the store is replaced or set aside.")
                .arg(QDir::toNativeSeparators(QString::fromUtf8(StorePathLocked(kStoreFile).c_str()))));
    }
    return false;
}

int CAccessControl::SaveAccessRecord(const AccessEventRecord_t& record, bool consoleEntry)
{
    int64_t deviceId = record.nDeviceID;
    std::string deviceName;
    std::string doorName;
    NamesOfRecord(&deviceId, record.nChannelID, &deviceName, &doorName);
    std::lock_guard<std::mutex> lock(m_mutex);
    StoreHandle store(OpenStore(StorePathLocked(kStoreFile)));
    if (store.db && !RoomForRowsLocked(store.db, "access_record", 1))
        return -1;
    Statement insert(store.db,
                     "INSERT INTO access_record (CHANNEL_ID, DEVICE_ID, DOOR_NO, PERSON_ID, CARD_NO, SOURCE_ID, "
                     "HAS_RECORD, EVENT_TYPE, EVENT_TIME, RECEIVE_TIME, PERSON_NAME, OPEN_METHOD, DIRECTION, "
                     "CARD_TYPE, CONSOLE_ENTRY, DEVICE_NAME, DOOR_NAME, PERSON_NUMBER) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!insert.ok)
        return -1;
    sqlite3_bind_int64(insert.stmt, 1, record.nChannelID);
    sqlite3_bind_int64(insert.stmt, 2, record.nDeviceID);
    sqlite3_bind_int(insert.stmt, 3, record.nDoorNo);
    sqlite3_bind_int64(insert.stmt, 4, record.nPersonID);
    BindText(insert.stmt, 5, record.strCardNo);
    BindText(insert.stmt, 6, record.strSourceID);
    sqlite3_bind_int(insert.stmt, 7, record.bHasRecord ? 1 : 0);
    sqlite3_bind_int(insert.stmt, 8, record.nEventType);
    BindText(insert.stmt, 9, record.strEventTime);
    BindText(insert.stmt, 10, record.strReceiveTime);
    BindText(insert.stmt, 11, record.strPersonName);
    sqlite3_bind_int(insert.stmt, 12, record.nOpenMethod);
    sqlite3_bind_int(insert.stmt, 13, record.nDirection);
    sqlite3_bind_int(insert.stmt, 14, record.nCardType);
    sqlite3_bind_int(insert.stmt, 15, consoleEntry ? 1 : 0);
    BindText(insert.stmt, 16, deviceName);
    BindText(insert.stmt, 17, doorName);
    // A record without the number is read as one stored before numbers were kept.
    if (record.nPersonID != 0 && !record.strPersonNumber.empty())
        BindText(insert.stmt, 18, record.strPersonNumber);
    return sqlite3_step(insert.stmt) == SQLITE_DONE ? 0 : -1;
}

std::vector<AccessEventRecord_t> CAccessControl::StoredAccessRecords(int limit) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<AccessEventRecord_t> records;
    StoreHandle store(OpenStore(StorePathLocked(kStoreFile)));
    Statement select(store.db,
                     "SELECT CHANNEL_ID, DEVICE_ID, DOOR_NO, PERSON_ID, CARD_NO, SOURCE_ID, HAS_RECORD, EVENT_TYPE, "
                     "EVENT_TIME, RECEIVE_TIME, PERSON_NAME, OPEN_METHOD, DIRECTION, CARD_TYPE, PERSON_NUMBER "
                     "FROM access_record "
                     "ORDER BY ID DESC LIMIT ?");
    if (!select.ok)
        return records;
    sqlite3_bind_int(select.stmt, 1, limit);
    while (sqlite3_step(select.stmt) == SQLITE_ROW) {
        AccessEventRecord_t record;
        record.nChannelID = sqlite3_column_int64(select.stmt, 0);
        record.nDeviceID = sqlite3_column_int64(select.stmt, 1);
        record.nDoorNo = sqlite3_column_int(select.stmt, 2);
        record.nPersonID = static_cast<uint32_t>(sqlite3_column_int64(select.stmt, 3));
        record.strCardNo = ColumnText(select.stmt, 4);
        record.strSourceID = ColumnText(select.stmt, 5);
        record.bHasRecord = sqlite3_column_int(select.stmt, 6) != 0;
        record.nEventType = sqlite3_column_int(select.stmt, 7);
        record.strEventTime = ColumnText(select.stmt, 8);
        record.strReceiveTime = ColumnText(select.stmt, 9);
        record.strPersonName = ColumnText(select.stmt, 10);
        record.nOpenMethod = sqlite3_column_int(select.stmt, 11);
        record.nDirection = sqlite3_column_int(select.stmt, 12);
        record.nCardType = sqlite3_column_int(select.stmt, 13);
        record.strPersonNumber = ColumnText(select.stmt, 14);
        records.push_back(record);
    }
    return records;
}

// The alarm module keeps each alarm's picture path in its alarm log beside this module's store: the row
// of the record number, or else the rows logged at the event's time.
int CAccessControl::GetAlarmPicture(int64_t recordNo, int reserved, const std::string& eventTimeSecs,
                                    std::vector<std::string>& pictures, std::vector<std::string>& others)
{
    (void)reserved;
    pictures.clear();
    others.clear();
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        path = StorePathLocked(kAlarmLogFile);
    }
    if (path.empty() || !QFileInfo::exists(QString::fromUtf8(path.c_str())))
        return -1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    StoreHandle store(db);
    sqlite3_busy_timeout(db, 2000);
    bool ok = false;
    const qlonglong secs = QByteArray::fromStdString(eventTimeSecs).trimmed().toLongLong(&ok);
    const std::string timeText =
        ok ? QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString()
           : std::string();
    Statement select(db, "SELECT PIC_PATH, RULE_PATH FROM adm_log_alarm WHERE ID = ?1 OR "
                         "(?2 <> '' AND ALARM_DATE = ?2) ORDER BY (ID = ?1) DESC, ID");
    if (!select.ok)
        return -1;
    sqlite3_bind_int64(select.stmt, 1, recordNo);
    BindText(select.stmt, 2, timeText);
    while (sqlite3_step(select.stmt) == SQLITE_ROW) {
        const std::string picture = ColumnText(select.stmt, 0);
        const std::string rule = ColumnText(select.stmt, 1);
        if (!picture.empty() && QFileInfo::exists(QString::fromUtf8(picture.c_str())))
            pictures.push_back(picture);
        if (!rule.empty() && QFileInfo::exists(QString::fromUtf8(rule.c_str())))
            others.push_back(rule);
    }
    return pictures.empty() ? -1 : 0;
}

int CAccessControl::GetDepartmentLinks(std::vector<PersonLink_t>& links) const
{
    return ReadLinks(true, 0, links);
}

int CAccessControl::GetPersonLinks(int64_t personCode, std::vector<PersonLink_t>& links) const
{
    return ReadLinks(false, personCode, links);
}

int CAccessControl::ReadLinks(bool department, int64_t personCode, std::vector<PersonLink_t>& links) const
{
    links.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    StoreHandle store(OpenStore(StorePathLocked(kStoreFile)));
    Statement select(store.db, "SELECT PERSON_CODE, LINK_ID, START_TIME, END_TIME FROM person_link "
                               "WHERE DEPARTMENT = ?1 AND (?1 = 1 OR PERSON_CODE = ?2) ORDER BY ID");
    if (!select.ok)
        return -1;
    sqlite3_bind_int(select.stmt, 1, department ? 1 : 0);
    sqlite3_bind_int64(select.stmt, 2, personCode);
    while (sqlite3_step(select.stmt) == SQLITE_ROW) {
        PersonLink_t link;
        link.nPersonCode = sqlite3_column_int64(select.stmt, 0);
        link.nLinkID = sqlite3_column_int64(select.stmt, 1);
        link.strStart = ColumnText(select.stmt, 2);
        link.strEnd = ColumnText(select.stmt, 3);
        links.push_back(link);
    }
    return 0;
}

int CAccessControl::AddPersonLink(const PersonLink_t& link)
{
    return AddLink(link, false);
}

int CAccessControl::AddDepartmentLink(const PersonLink_t& link)
{
    return AddLink(link, true);
}

int CAccessControl::AddLink(const PersonLink_t& link, bool department)
{
    if (link.nPersonCode == 0)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    StoreHandle store(OpenStore(StorePathLocked(kStoreFile)));
    if (store.db && !RoomForRowsLocked(store.db, "person_link", 1))
        return -1;
    Statement insert(store.db, "INSERT INTO person_link (DEPARTMENT, PERSON_CODE, LINK_ID, START_TIME, END_TIME) "
                               "VALUES (?, ?, ?, ?, ?)");
    if (!insert.ok)
        return -1;
    sqlite3_bind_int(insert.stmt, 1, department ? 1 : 0);
    sqlite3_bind_int64(insert.stmt, 2, link.nPersonCode);
    sqlite3_bind_int64(insert.stmt, 3, link.nLinkID);
    BindText(insert.stmt, 4, link.strStart);
    BindText(insert.stmt, 5, link.strEnd);
    return sqlite3_step(insert.stmt) == SQLITE_DONE ? 0 : -1;
}

int CAccessControl::DeletePerson(int64_t personCode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    StoreHandle store(OpenStore(StorePathLocked(kStoreFile)));
    Statement remove(store.db, "DELETE FROM person_link WHERE DEPARTMENT = 0 AND PERSON_CODE = ?");
    if (!remove.ok)
        return -1;
    sqlite3_bind_int64(remove.stmt, 1, personCode);
    return sqlite3_step(remove.stmt) == SQLITE_DONE ? 0 : -1;
}

// The library keeps no card of a person apart from the controllers' own records, which the authority
// download removes; only a data folder is needed to answer.
int CAccessControl::DeletePersonCards(int64_t personCode)
{
    (void)personCode;
    std::lock_guard<std::mutex> lock(m_mutex);
    return StorePathLocked(kStoreFile).empty() ? -1 : 0;
}

} // namespace MeridLogic
