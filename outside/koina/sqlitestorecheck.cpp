#include "koina/sqlitestorecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <sqlite3.h>

#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace Koina {

namespace {
// A connection that writes the store now may hold it this long before the check gives up judging it (the
// store is then opened as it is); the check runs on the GUI thread, before the owner's own first wait.
constexpr int kBusyTimeoutMs = 500;
constexpr int kGuiBusyWaitMs = 1000;
constexpr int kWorkerBusyWaitMs = 5000;

enum class Verdict { Whole, Damaged, Foreign, Unknown };
// What a whole database holds, by the owner's tables.
enum class Tables { None, Own, Foreign, Unknown };

Verdict FromResult(int result)
{
    const int primary = result & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        return Verdict::Damaged;
    return Verdict::Unknown;
}

QStringList OwnTablesOf(const SqliteStoreRule& rule)
{
    QStringList own = rule.ownTables;
    if (!rule.ownTable.isEmpty())
        own.append(rule.ownTable);
    return own;
}

// Which tables the database holds: none at all (a new store), one of the owner's (any table when the
// owner names none), or only others.
Tables TablesOf(sqlite3* db, const QStringList& own, Verdict& failure)
{
    sqlite3_stmt* tables = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT COUNT(*), COALESCE(SUM(name IN (SELECT value FROM json_each(?))), 0) "
                           "FROM sqlite_master WHERE type = 'table'",
                           -1, &tables, nullptr) != SQLITE_OK) {
        sqlite3_finalize(tables);
        failure = FromResult(sqlite3_errcode(db));
        return Tables::Unknown;
    }
    const QByteArray names = QJsonDocument(QJsonArray::fromStringList(own)).toJson(QJsonDocument::Compact);
    sqlite3_bind_text(tables, 1, names.constData(), names.size(), SQLITE_TRANSIENT);
    Tables held = Tables::Unknown;
    if (sqlite3_step(tables) == SQLITE_ROW) {
        if (sqlite3_column_int64(tables, 0) == 0)
            held = Tables::None;
        else
            held = own.isEmpty() || sqlite3_column_int64(tables, 1) > 0 ? Tables::Own : Tables::Foreign;
    } else {
        failure = FromResult(sqlite3_errcode(db));
    }
    sqlite3_finalize(tables);
    return held;
}

// Whole, with what it holds, when the database opens and passes its quick check and its owner's own
// check of its content (which may mend it in place when mend is set).
Verdict Judge(const QString& path, const SqliteStoreRule& rule, Tables* held = nullptr, bool mend = false)
{
    const QStringList own = OwnTablesOf(rule);
    sqlite3* db = nullptr;
    // Read-write, never create: a hot journal left by a crash is rolled back as any open would.
    int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_close(db);
        return FromResult(result);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    Verdict verdict = Verdict::Whole;
    sqlite3_stmt* check = nullptr;
    result = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (result != SQLITE_OK) {
        verdict = FromResult(result);
    } else {
        while ((result = sqlite3_step(check)) == SQLITE_ROW) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            if (text == nullptr || qstrcmp(text, "ok") != 0)
                verdict = Verdict::Damaged;
        }
        if (result != SQLITE_DONE && verdict == Verdict::Whole)
            verdict = FromResult(sqlite3_errcode(db));
    }
    sqlite3_finalize(check);
    if (verdict == Verdict::Whole && (held != nullptr || !own.isEmpty() || rule.checkContent)) {
        const Tables tables = TablesOf(db, own, verdict);
        if (held != nullptr)
            *held = tables;
        // A store that holds no table at all is a new one: its owner makes its schema.
        if (tables == Tables::Foreign)
            verdict = Verdict::Foreign;
        else if (tables == Tables::Own && verdict == Verdict::Whole && rule.checkContent) {
            switch (rule.checkContent(db, mend)) {
            case SqliteContentCheck::Whole:
                break;
            case SqliteContentCheck::Damaged:
                verdict = Verdict::Damaged;
                break;
            case SqliteContentCheck::Unknown:
                verdict = Verdict::Unknown;
                break;
            }
        }
    }
    sqlite3_close(db);
    return verdict;
}

bool IsEmptied(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && file.size() == 0 && !QFileInfo::exists(path + QStringLiteral("-journal"));
}

bool HasWholeCopy(const QString& path, const SqliteStoreRule& rule)
{
    const QString copy = Facetta::VudeveFun::BackupPathOf(path);
    return QFileInfo(copy).isFile() && QFileInfo(copy).size() > 0 && Judge(copy, rule) == Verdict::Whole;
}

// Puts the store's last good copy in the free path. False when there is no whole copy or it cannot be
// copied (nothing is left at the path then).
bool PutBackCopy(const QString& path, const SqliteStoreRule& rule)
{
    if (!HasWholeCopy(path, rule))
        return false;
    if (!QFile::copy(Facetta::VudeveFun::BackupPathOf(path), path)) {
        QFile::remove(path);
        return false;
    }
    Os::KeepToOwner(path);
    return true;
}

// Sets the store aside under a dated name with its journals: left behind, they would be played into the
// new store. Empty when the store itself could not be moved.
QString SetAsideWithJournals(const QString& path)
{
    const QString aside = Facetta::DamagedStores::SetAside(path);
    if (aside.isEmpty())
        return aside;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString side = path + QLatin1String(suffix);
        if (QFileInfo::exists(side) && !QFile::rename(side, aside + QLatin1String(suffix)) && !QFile::remove(side))
            WKL_ERROR("Journal %s of a set-aside store cannot be moved", QFile::encodeName(side).constData());
    }
    return aside;
}

// Every open of the store meets the folder again (some stores are opened for each statement): the operator
// reads of it once a run.
void TellFolderInPlace(const QString& path, const SqliteStoreRule& rule)
{
    if (!Facetta::DamagedStores::FirstTimeTold(path))
        return;
    WKL_ERROR("Store %s is a folder; nothing of it can be read or saved", QFile::encodeName(path).constData());
    const QString shown = QDir::toNativeSeparators(path);
    // A store started afresh once the folder is gone would take the place of its last good copy.
    if (rule.keepsCopy && HasWholeCopy(path, rule)) {
        Facetta::DamagedStores::Note(
            QCoreApplication::translate("Koina", "In place of the database %1 there is a folder, so what the client "
                                                 "keeps in it can be neither shown nor saved. Its last good copy is "
                                                 "%2: move the folder elsewhere or rename it, copy %2 to %1, then "
                                                 "start the client again.")
                .arg(shown, QDir::toNativeSeparators(Facetta::VudeveFun::BackupPathOf(path))));
        return;
    }
    Facetta::DamagedStores::Note(
        QCoreApplication::translate("Koina", "In place of the database %1 there is a folder, so what the client "
                                             "keeps in it can be neither shown nor saved. Move the folder "
                                             "elsewhere or rename it, then start the client again.")
            .arg(shown));
}
} // namespace

SqliteStoreCheck CheckSqliteStore(const QString& path, const SqliteStoreRule& rule)
{
    const QFileInfo file(path);
    if (file.isDir()) {
        TellFolderInPlace(path, rule);
        return SqliteStoreCheck::FolderInPlace;
    }
    // No file: the owner makes a new store. One emptied to nothing holds nothing to keep (an open that
    // wrote nothing leaves it so), unless a copy of what it held is there to put back.
    if (!file.exists() || (IsEmptied(path) && !(rule.keepsCopy && HasWholeCopy(path, rule))))
        return SqliteStoreCheck::Healthy;
    const QByteArray native = QFile::encodeName(path);
    bool foreign = false;
    if (!IsEmptied(path)) {
        switch (Judge(path, rule, nullptr, true)) {
        case Verdict::Whole:
            return SqliteStoreCheck::Healthy;
        case Verdict::Unknown:
            WKL_ERROR("Store %s could not be checked now; it is opened as it is", native.constData());
            return SqliteStoreCheck::Unchecked;
        case Verdict::Foreign:
            foreign = true;
            break;
        case Verdict::Damaged:
            break;
        }
    }
    const QString shown = QDir::toNativeSeparators(path);
    const QString aside = SetAsideWithJournals(path);
    if (aside.isEmpty()) {
        WKL_ERROR("Store %s is damaged and cannot be set aside; it is left as it is", native.constData());
        Facetta::DamagedStores::Note(QCoreApplication::translate(
            "Koina", "The database %1 is damaged and could not be set aside. What it holds cannot be read, and "
                     "changes to it are not saved until the file is mended or removed.")
                                         .arg(shown));
        return SqliteStoreCheck::NotSetAside;
    }
    const QByteArray nativeAside = QFile::encodeName(aside);
    const QString shownAside = QDir::toNativeSeparators(aside);
    if (rule.keepsCopy && PutBackCopy(path, rule)) {
        WKL_ERROR("Store %s is damaged; set aside as %s, its last good copy is put back", native.constData(),
                  nativeAside.constData());
        Facetta::DamagedStores::Note(
            (foreign ? QCoreApplication::translate(
                 "Koina", "The database %1 belongs to another program: it holds none of the client's tables. It "
                          "was kept as %2, and the client's content was restored from the backup copy taken when "
                          "it was last known to be good.")
                     : QCoreApplication::translate(
                         "Koina", "The database %1 was damaged. It was kept as %2, and its content was restored "
                                  "from the backup copy taken when it was last known to be good."))
                .arg(shown, shownAside));
        return SqliteStoreCheck::Restored;
    }
    WKL_ERROR("Store %s is damaged; set aside as %s, a new store is started", native.constData(),
              nativeAside.constData());
    if (foreign)
        Facetta::DamagedStores::Note(
            (rule.keepsCopy
                 ? QCoreApplication::translate(
                     "Koina", "The database %1 belongs to another program: it holds none of the client's tables, "
                              "and there is no usable backup copy. It was kept as %2, and a new empty database "
                              "was started in its place.")
                 : QCoreApplication::translate(
                     "Koina", "The database %1 belongs to another program: it holds none of the client's tables. "
                              "It was kept as %2, and a new empty database was started in its place."))
                .arg(shown, shownAside));
    else if (rule.keepsCopy)
        Facetta::DamagedStores::Note(QCoreApplication::translate(
            "Koina", "The database %1 was damaged and has no usable backup copy. It was kept as %2, and a new "
                     "empty database was started in its place.")
                                         .arg(shown, shownAside));
    else
        Facetta::DamagedStores::Note(QCoreApplication::translate(
            "Koina", "The database %1 was damaged. It was kept as %2, and a new empty database was started in "
                     "its place.")
                                         .arg(shown, shownAside));
    return SqliteStoreCheck::SetAside;
}

SqliteStoreCheck JudgeSqliteStore(const QString& path, const SqliteStoreRule& rule)
{
    if (!QFileInfo::exists(path) || IsEmptied(path))
        return SqliteStoreCheck::Healthy;
    switch (Judge(path, rule)) {
    case Verdict::Whole:
        return SqliteStoreCheck::Healthy;
    case Verdict::Unknown:
        return SqliteStoreCheck::Unchecked;
    case Verdict::Foreign:
    case Verdict::Damaged:
        break;
    }
    return SqliteStoreCheck::NotSetAside;
}

SqliteCopyContent JudgeSqliteCopy(const QString& path, const SqliteStoreRule& rule)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return SqliteCopyContent::Unchecked;
    if (file.size() == 0)
        return SqliteCopyContent::Empty;
    Tables held = Tables::Unknown;
    switch (Judge(path, rule, &held)) {
    case Verdict::Unknown:
        return SqliteCopyContent::Unchecked;
    case Verdict::Foreign:
        return SqliteCopyContent::Foreign;
    case Verdict::Damaged:
        return SqliteCopyContent::Damaged;
    case Verdict::Whole:
        break;
    }
    switch (held) {
    case Tables::None:
        return SqliteCopyContent::Empty;
    case Tables::Own:
        return SqliteCopyContent::Own;
    case Tables::Foreign:
        return SqliteCopyContent::Foreign;
    case Tables::Unknown:
        break;
    }
    return SqliteCopyContent::Unchecked;
}

bool SetAsideForeignStore(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString aside = SetAsideWithJournals(path);
    if (aside.isEmpty()) {
        WKL_ERROR("Store %s cannot be used and cannot be set aside", QFile::encodeName(path).constData());
        Facetta::DamagedStores::Note(QCoreApplication::translate(
            "Koina", "The database %1 cannot be used by the client and could not be set aside. It was left as "
                     "it is, and nothing is saved to it until the file is mended or removed.")
                                         .arg(shown));
        return false;
    }
    WKL_ERROR("Store %s cannot be used; set aside as %s, a new store is started",
              QFile::encodeName(path).constData(), QFile::encodeName(aside).constData());
    Facetta::DamagedStores::Note(QCoreApplication::translate(
        "Koina", "The database %1 cannot be used by the client: it is damaged or belongs to another program. It "
                 "was kept as %2, and a new empty database was started in its place.")
                                     .arg(shown, QDir::toNativeSeparators(aside)));
    return true;
}

int SqliteBusyWaitMs()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread() ? kGuiBusyWaitMs : kWorkerBusyWaitMs;
}

} // namespace Koina
