#include "meridmodel/personrowwriter.h"

#include "meridmodel/acsuserdatamanager_personrow.h"
#include "meridmodel/acsuserdatamanager_sql.h"

namespace MeridModel {

using namespace PersonSql;

PersonRowWriter::PersonRowWriter(sqlite3* db) : m_db(db) {}

PersonRowWriter::~PersonRowWriter()
{
    sqlite3_finalize(m_insertPerson);
    sqlite3_finalize(m_writeFingerprints);
}

sqlite3_stmt* PersonRowWriter::Prepared(sqlite3_stmt*& statement, const QString& sql)
{
    if (!m_db)
        return nullptr;
    if (statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return statement;
    }
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    return statement;
}

bool PersonRowWriter::Insert(qint64 code, const _PERSON& person)
{
    QString placeholders;
    for (int i = 0; i < PersonRow::kColumnCount; ++i)
        placeholders += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    sqlite3_stmt* insert = Prepared(m_insertPerson, QStringLiteral("INSERT INTO ACM_owner (%1) VALUES (%2)")
                                                        .arg(QLatin1String(PersonRow::kColumns), placeholders));
    if (!insert)
        return false;
    PersonRow::Bind(insert, 1, code, person);
    const bool inserted = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
    if (!inserted || !WriteFingerprints(code, person))
        return false;
    return person.faceData.isEmpty() || InsertFace(code, person.faceData);
}

bool PersonRowWriter::InsertFace(qint64 code, const QString& faceData)
{
    return WriteFace(m_db, "INSERT OR REPLACE INTO ACS_OWNER_FACEDATA (FaceData, UserCode) VALUES (?, ?)", code,
                     faceData);
}

bool PersonRowWriter::WriteFingerprints(qint64 code, const _PERSON& person)
{
    sqlite3_stmt* statement = Prepared(
        m_writeFingerprints,
        QStringLiteral("INSERT OR REPLACE INTO Finger_table (OWNER_CODE, FingerPrint1Name, FingerPrint1Property, "
                       "FingerPrint2Name, FingerPrint2Property, FingerPrint3Name, FingerPrint3Property) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    if (!statement)
        return false;
    sqlite3_bind_int64(statement, 1, code);
    for (int slot = 0; slot < 3; ++slot) {
        const PersonFingerprint& finger = person.fingerprints[size_t(slot)];
        if (!finger.data.isEmpty()) {
            BindText(statement, 2 + 2 * slot, finger.name);
            BindText(statement, 3 + 2 * slot, finger.data);
        }
    }
    const bool written = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return written;
}

bool PersonRowWriter::WriteFace(sqlite3* db, const char* sql, qint64 code, const QString& faceData)
{
    if (!db)
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    const QByteArray data = faceData.toUtf8();
    sqlite3_bind_blob(statement, 1, data.constData(), data.size(), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, code);
    const bool written = sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(db) == 1;
    sqlite3_finalize(statement);
    return written;
}

} // namespace MeridModel
