#pragma once

// The person store's mapping between a person record and its row (ACM_owner joined with Finger_table);
// shared by its source files, not part of its interface.

#include <sqlite3.h>

#include <QString>

#include "meridmodel/acsperson.h"

namespace MeridModel {
namespace PersonRow {

// The person columns of ACM_owner, the code first, in the order Bind binds them.
extern const char kColumns[];
constexpr int kColumnCount = 41;

// The person columns of the table behind alias, then the six fingerprint columns of "f".
QString SelectColumns(const char* alias);
// ACM_owner under the alias, joined with its fingerprints as "f".
QString FromJoined(const char* alias);
_PERSON Read(sqlite3_stmt* statement);
void Bind(sqlite3_stmt* statement, int first, qint64 code, const _PERSON& person);
// The two password columns: scrambled in the file, plain in the record.
QString StoreSecret(const QString& plain);
QString ReadSecret(const QString& stored);

} // namespace PersonRow
} // namespace MeridModel
