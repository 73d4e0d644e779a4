// The person store's face data and the department texts the face data dialog shows.
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/personrowwriter.h"

#include <sqlite3.h>

namespace MeridModel {

// Reads and writes the face data kept as text per person code in ACS_OWNER_FACEDATA, and looks up
// the department to show beside it. The two reads prepare a statement of their own and finalize it
// before returning, while writing goes through PersonRowWriter. The department lookup has no
// failure answer: an unknown id comes back as a record with that id and level 0, which
// ChangeDepStuToString turns into an empty text.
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
    // A row with empty face data counts as having none, hence the length test.
    if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM ACS_OWNER_FACEDATA WHERE UserCode = ? AND length(FaceData) > 0", -1,
                           &statement, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_int64(statement, 1, personCode);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

bool ACSUserDataManager::InsertFaceDataToDB(qint64 personCode, const QString& faceData)
{
    return m_db && RowWriter().InsertFace(personCode, faceData);
}

// An UPDATE adds no row, so a person without a face row needs InsertFaceDataToDB.
bool ACSUserDataManager::UpdateFaceDataToDB(qint64 personCode, const QString& faceData)
{
    return PersonRowWriter::WriteFace(m_db, "UPDATE ACS_OWNER_FACEDATA SET FaceData = ? WHERE UserCode = ?",
                                      personCode, faceData);
}

// An empty text stands for no database, no row and empty data alike.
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
    // The length comes from the column, as a blob has no closing zero to rely on. fromUtf8 copies
    // the bytes, which has to happen before the finalize below releases them.
    if (sqlite3_step(statement) == SQLITE_ROW)
        data = QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                                 sqlite3_column_bytes(statement, 0));
    sqlite3_finalize(statement);
    return data;
}

} // namespace MeridModel
