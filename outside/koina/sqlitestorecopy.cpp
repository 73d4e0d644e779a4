/*
 * Copies an open SQLite database to its backup path in stages, so that the previous copy stays
 * until a whole new one exists. The source must pass a quick check; then an empty owner-only file
 * is made, SQLite's backup API fills it, and a rename puts it in place. A failure at any of these
 * stages returns false with the earlier copy kept.
 */
#include "koina/sqlitestorecopy.h"

#include <cstdio>

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>

#include "facetta/vudevefun.h"
#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace Koina {

namespace {
bool PassesQuickCheck(sqlite3* db)
{
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        sqlite3_finalize(check);
        return false;
    }
    bool whole = true;
    int result = SQLITE_ROW;
    // A sound database gives one row, "ok"; otherwise the rows describe problems. A lock or read
    // error also ends the loop, so only SQLITE_DONE afterwards counts as a finished check.
    while ((result = sqlite3_step(check)) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        whole = whole && text != nullptr && qstrcmp(text, "ok") == 0;
    }
    sqlite3_finalize(check);
    return whole && result == SQLITE_DONE;
}

// A new empty file that only the owner may read, before SQLite writes the first page of a copy into it.
bool CreateOwnerOnly(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The mode given to open applies only to a file it creates, so it is set again for one already
    // there.
    const bool owned = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return owned;
}

// A journal left by an interrupted copy could otherwise be replayed by SQLite into the new file of
// that name.
void RemoveWithJournal(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}
} // namespace

bool KeepSqliteStoreCopy(sqlite3* db, const QString& path)
{
    if (db == nullptr || path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    if (!PassesQuickCheck(db)) {
        WKL_ERROR("Store %s is not copied: it cannot be read now or fails its check", native.constData());
        return false;
    }
    const QString copy = Facetta::VudeveFun::BackupPathOf(path);
    // Written beside the copy and renamed over it: a copy cut short never takes the place of a whole one.
    const QString fresh = copy + QStringLiteral(".new");
    const QByteArray nativeFresh = QFile::encodeName(fresh);
    RemoveWithJournal(fresh);
    if (!CreateOwnerOnly(nativeFresh)) {
        WKL_ERROR("The copy of store %s cannot be created", native.constData());
        return false;
    }
    sqlite3* target = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(nativeFresh.constData(), &target, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", db, "main");
        if (backup != nullptr) {
            const int step = sqlite3_backup_step(backup, -1);
            // Finish reports no error for a step that was merely busy or locked, so the step
            // itself must also have reached SQLITE_DONE.
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && step == SQLITE_DONE;
        }
        if (!copied)
            WKL_ERROR("The copy of store %s failed: %s", native.constData(), sqlite3_errmsg(target));
    }
    // The close stands first so that it runs after a failed copy or open as well.
    copied = sqlite3_close(target) == SQLITE_OK && copied;
    if (!copied || std::rename(nativeFresh.constData(), QFile::encodeName(copy).constData()) != 0) {
        RemoveWithJournal(fresh);
        return false;
    }
    Os::KeepToOwner(copy);
    return true;
}

} // namespace Koina
