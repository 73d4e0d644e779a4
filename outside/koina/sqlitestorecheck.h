#pragma once

#include <functional>

#include <QString>
#include <QStringList>

struct sqlite3;

// The one check of a SQLite store before its owner opens it, so that a damaged file is never kept as it
// is, unreadable, with every save failing and nothing said.
namespace Koina {

enum class SqliteStoreCheck {
    Healthy,      // a database that passes its quick check (or no file yet: the owner creates it)
    SetAside,     // not a database, or failed the check: set aside under a dated name, the path is free
    NotSetAside,  // damaged, but it could not be moved: left in place
    Unchecked,    // could not be judged now (no access, held busy by another connection): left as it is
    Restored,     // damaged and set aside; its last good copy was put in its place
    FolderInPlace, // a folder stands where the file belongs: left as it is, the operator told once a run
};

// What an owner's own check of a store's content found (SqliteStoreRule::checkContent).
enum class SqliteContentCheck {
    Whole,     // holds, or was put right in place
    Damaged,   // cannot be put right: the store is damaged
    Unknown,   // could not be judged now (held busy by another connection)
};

// What more a store's owner knows of it than that it is a SQLite database.
struct SqliteStoreRule
{
    // The owner keeps a last good copy of the store (KeepSqliteStoreCopy): damage is put back from it,
    // and so is a file emptied to nothing while such a copy is there.
    bool keepsCopy = false;
    // A table every store of this kind holds once opened: a database with tables but without this one is
    // another program's, and is set aside as damage would be. Empty: any database will do.
    QString ownTable;
    // For a file that several stores share, each making its own tables when it first opens the file: a
    // database with tables but none of these is another program's. Taken together with ownTable.
    QStringList ownTables;
    // What the owner checks beyond the database's own check (its search index, say), on a whole database
    // of the owner's opened read-write. With mend set (the check of the owner's store just before it opens
    // it) it may put right in place what it can; without it, it leaves the file as it was. Empty: nothing.
    std::function<SqliteContentCheck(sqlite3* db, bool mend)> checkContent;
};

// Checks the store at path: a file that is not a database, whose schema cannot be read, that fails
// "PRAGMA quick_check" or that is another program's database (by the rule's tables) is set aside as "<name>.damaged-YYYYMMDD-hhmmss" (its journal files beside it
// under the same name), so that the owner's open then starts a new empty store with its schema, or finds
// the store's last good copy put back when the rule says it keeps one and that copy is whole; the
// operator is left a note naming the file, where it was kept and what took its place. A healthy store is
// not changed, and neither is a missing one (its owner creates it). A folder in the file's place is never
// moved (it is not the store, and what it holds is not the client's to rename): the operator is told, the
// first time a run meets it, that nothing of the store can be read or saved until the folder is gone.
SqliteStoreCheck CheckSqliteStore(const QString& path, const SqliteStoreRule& rule = SqliteStoreRule());

// Whether the file at path would pass the check, with nothing moved and nothing said: for a file that is
// not yet a store of the operator's (a database taken out of an archive before it replaces one). A missing
// or emptied file is whole (an owner makes its schema); Unchecked when it could not be judged now.
SqliteStoreCheck JudgeSqliteStore(const QString& path, const SqliteStoreRule& rule = SqliteStoreRule());

// What a copy of a store holds that is to take the store's place (a database a backup brings), judged
// by the store's rule with nothing moved and nothing said.
enum class SqliteCopyContent {
    Own,        // a whole database of this store (any whole database when the rule names no table)
    Empty,      // no bytes, or a whole database without a single table
    Foreign,    // a whole database with tables, but none of this store's: another program's
    Damaged,    // not a database, or one that fails its check
    Unchecked,  // could not be judged now (no access, held busy by another connection)
};
SqliteCopyContent JudgeSqliteCopy(const QString& path, const SqliteStoreRule& rule = SqliteStoreRule());

// A store that passed the check but in which its owner cannot make its own tables (another program's
// database, or one a later statement found damaged) is set aside the same way, with its journals, so that
// a new empty store can take its place, and the operator is told where it was kept. False (the file left
// in place, not to be written over) when it could not be moved.
bool SetAsideForeignStore(const QString& path);

// How long a statement waits for a lock another connection (another program) holds: about a second on
// the GUI thread, which must keep answering the operator, longer on a worker thread. Connections take it
// on the thread that opens them and uses them.
int SqliteBusyWaitMs();

} // namespace Koina
