#pragma once

// The rows of a new person (ACM_owner, Finger_table, ACS_OWNER_FACEDATA) written on one connection: the
// person store's own, or the one a group written beside the store's thread opens (not part of the store's
// interface).

#include <sqlite3.h>

#include <QString>

#include "meridmodel/acsperson.h"

namespace MeridModel {

// Its statements are prepared on first use and reset for every person; it is let go before its connection.
class PersonRowWriter
{
public:
    explicit PersonRowWriter(sqlite3* db);
    ~PersonRowWriter();
    PersonRowWriter(const PersonRowWriter&) = delete;
    PersonRowWriter& operator=(const PersonRowWriter&) = delete;

    // The person's record, fingerprints and face data under code; false when a row is refused.
    bool Insert(qint64 code, const _PERSON& person);
    // The person's fingerprint row, replacing the stored one.
    bool WriteFingerprints(qint64 code, const _PERSON& person);
    // The person's face data, replacing the stored one.
    bool InsertFace(qint64 code, const QString& faceData);
    // One statement of face data (FaceData, UserCode) that must change exactly one row.
    static bool WriteFace(sqlite3* db, const char* sql, qint64 code, const QString& faceData);

private:
    sqlite3_stmt* Prepared(sqlite3_stmt*& statement, const QString& sql);

    sqlite3* m_db;
    sqlite3_stmt* m_insertPerson = nullptr;
    sqlite3_stmt* m_writeFingerprints = nullptr;
};

} // namespace MeridModel
