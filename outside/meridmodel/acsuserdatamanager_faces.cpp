// The person store's face data and the department texts the face data dialog shows.
#include "meridmodel/acsuserdatamanager.h"

#include <sqlite3.h>

namespace MeridModel {

_DepartmentnodeInfo ACSUserDataManager::GetDepartmentByDepID(qint64 departmentId) const
{
    const QMap<qint64, _DepartmentnodeInfo> departments = GetMapDepartmentInfo();
    _DepartmentnodeInfo none;
    none.id = departmentId;
    none.level = 0;
    return departments.value(departmentId, none);
}

bool ACSUserDataManager::IsPersonHasFaceData(qint64 personCode) const
{
    if (!m_db)
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM ACS_OWNER_FACEDATA WHERE UserCode = ? AND length(FaceData) > 0", -1,
                           &statement, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_int64(statement, 1, personCode);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

namespace {
bool WriteFace(sqlite3* db, const char* sql, qint64 personCode, const QString& faceData)
{
    if (!db)
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    const QByteArray data = faceData.toUtf8();
    sqlite3_bind_blob(statement, 1, data.constData(), data.size(), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, personCode);
    const bool written = sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(db) == 1;
    sqlite3_finalize(statement);
    return written;
}
} // namespace

bool ACSUserDataManager::InsertFaceDataToDB(qint64 personCode, const QString& faceData)
{
    return WriteFace(m_db, "INSERT OR REPLACE INTO ACS_OWNER_FACEDATA (FaceData, UserCode) VALUES (?, ?)",
                     personCode, faceData);
}

bool ACSUserDataManager::UpdateFaceDataToDB(qint64 personCode, const QString& faceData)
{
    return WriteFace(m_db, "UPDATE ACS_OWNER_FACEDATA SET FaceData = ? WHERE UserCode = ?", personCode, faceData);
}

QString ACSUserDataManager::GetFaceData(qint64 personCode) const
{
    if (!m_db)
        return QString();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT FaceData FROM ACS_OWNER_FACEDATA WHERE UserCode = ?", -1, &statement,
                           nullptr) != SQLITE_OK)
        return QString();
    sqlite3_bind_int64(statement, 1, personCode);
    QString data;
    if (sqlite3_step(statement) == SQLITE_ROW)
        data = QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                                 sqlite3_column_bytes(statement, 0));
    sqlite3_finalize(statement);
    return data;
}

} // namespace MeridModel
