#include "koina/sqlitestorecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include "facetta/damagedstores.h"
#include "wkl/dprintlog.h"

namespace Koina {

namespace {
// A connection that writes the store now may hold it this long before the check gives up judging it.
constexpr int kBusyTimeoutMs = 2000;

enum class Verdict { Whole, Damaged, Unknown };

Verdict FromResult(int result)
{
    const int primary = result & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        return Verdict::Damaged;
    return Verdict::Unknown;
}

Verdict Judge(const QString& path)
{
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
    sqlite3_close(db);
    return verdict;
}
} // namespace

SqliteStoreCheck CheckSqliteStore(const QString& path)
{
    const QFileInfo file(path);
    // No file, or one emptied to nothing: SQLite makes a new store of it, nothing is there to keep.
    if (!file.exists() || (file.isFile() && file.size() == 0 && !QFileInfo::exists(path + QStringLiteral("-journal"))))
        return SqliteStoreCheck::Healthy;
    const QByteArray native = QFile::encodeName(path);
    switch (Judge(path)) {
    case Verdict::Whole:
        return SqliteStoreCheck::Healthy;
    case Verdict::Unknown:
        WKL_ERROR("Store %s could not be checked now; it is opened as it is", native.constData());
        return SqliteStoreCheck::Unchecked;
    case Verdict::Damaged:
        break;
    }
    const QString shown = QDir::toNativeSeparators(path);
    const QString aside = Facetta::DamagedStores::SetAside(path);
    if (aside.isEmpty()) {
        WKL_ERROR("Store %s is damaged and cannot be set aside; it is left as it is", native.constData());
        Facetta::DamagedStores::Note(QCoreApplication::translate(
            "Koina", "The database %1 is damaged and could not be set aside. What it holds cannot be read, and "
                     "changes to it are not saved until the file is mended or removed.")
                                         .arg(shown));
        return SqliteStoreCheck::NotSetAside;
    }
    // Its journal belongs to it: left behind, it would be played into the new store.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString side = path + QLatin1String(suffix);
        if (QFileInfo::exists(side) && !QFile::rename(side, aside + QLatin1String(suffix)) && !QFile::remove(side))
            WKL_ERROR("Journal %s of a damaged store cannot be moved", QFile::encodeName(side).constData());
    }
    const QByteArray nativeAside = QFile::encodeName(aside);
    WKL_ERROR("Store %s is damaged; set aside as %s, a new store is started", native.constData(),
              nativeAside.constData());
    Facetta::DamagedStores::Note(QCoreApplication::translate(
        "Koina", "The database %1 was damaged. It was kept as %2, and a new empty database was started in its "
                 "place.")
                                     .arg(shown, QDir::toNativeSeparators(aside)));
    return SqliteStoreCheck::SetAside;
}

} // namespace Koina
