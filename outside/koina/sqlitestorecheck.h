#pragma once

#include <QString>

// The one check of a SQLite store before its owner opens it, so that a damaged file is never kept as it
// is, unreadable, with every save failing and nothing said.
namespace Koina {

enum class SqliteStoreCheck {
    Healthy,      // a database that passes its quick check (or no file yet: the owner creates it)
    SetAside,     // not a database, or failed the check: set aside under a dated name, the path is free
    NotSetAside,  // damaged, but it could not be moved: left in place
    Unchecked,    // could not be judged now (no access, held busy by another connection): left as it is
};

// Checks the store at path: a file that is not a database, whose schema cannot be read or that fails
// "PRAGMA quick_check" is set aside as "<name>.damaged-YYYYMMDD-hhmmss" (its journal files beside it
// under the same name), so that the owner's open then starts a new empty store with its schema; the
// operator is left a note naming the file and where it was kept. A healthy store is not changed.
SqliteStoreCheck CheckSqliteStore(const QString& path);

} // namespace Koina
