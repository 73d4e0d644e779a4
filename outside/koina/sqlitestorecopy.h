#pragma once

#include <QString>

struct sqlite3;

namespace Koina {

// Takes the last good copy of the store at path, open on db, as a consistent SQLite backup of it into
// Facetta::VudeveFun::BackupPathOf(path), owner-only, replacing the copy before it whole. Its owner calls
// it when nothing is being written (after a successful open, at a clean close). A store that fails its
// quick check, or that cannot be read now (another program holds it), never replaces the copy there is.
// True when the copy was written.
bool KeepSqliteStoreCopy(sqlite3* db, const QString& path);

} // namespace Koina
