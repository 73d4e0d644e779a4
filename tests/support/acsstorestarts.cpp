/*
 * Makes one good set of stores in a real client run, then damages or locks a store in a copy of it
 * and checks what the client does at its next two starts. GoodStores::Keep fills the kept folder
 * and must succeed before PutInto copies from it; CheckDamagedStoreAtStart then takes a case from
 * AddDamagedStoreRows through Damaged or Holder into the starts. The clients run one after another
 * in the same process, so each is ended with Stop before the next one is made.
 */
#include "support/acsstorestarts.h"

#include <memory>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "System/qsystem.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxmodalhook.h"
#include "meridmodel/acsperson.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "support/damagecases.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace AcsStoreStarts {

bool Exec(sqlite3* db, const char* sql)
{
    // A null connection counts as a failed statement, so callers need not test the handle
    // themselves.
    return db != nullptr && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int Count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    // Stays -1 when the query could not run, which tells a store that cannot be read from an empty
    // table, whose count is 0.
    int count = -1;
    if (db && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    // Finalizing a null statement does nothing, so this also serves the paths where prepare
    // failed.
    sqlite3_finalize(statement);
    return count;
}

Holder::Holder(const QString& path)
{
    // Opened without the create flag, so a wrong path does not leave a new file behind. A failed
    // open needs no test here: the BEGIN after it fails too and Held stays false.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    // An exclusive transaction takes its lock at once, where a plain BEGIN would take none until
    // the first read or write.
    m_held = Exec(m_db, "BEGIN EXCLUSIVE");
}

Holder::~Holder()
{
    Release();
}

void Holder::Release()
{
    // Works a second time too, as when a test releases early and the destructor follows: the flag
    // and the handle are cleared, and closing a null handle does nothing.
    if (m_held)
        Exec(m_db, "ROLLBACK");
    m_held = false;
    sqlite3_close(m_db);
    m_db = nullptr;
}

qint64 StartUntilFirstDialog(QTalClientApp& app)
{
    // Set before Initialize, so the first dialog is answered at once and does not wait for a user.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog*) { return int(QDialog::Rejected); });
    QElapsedTimer clock;
    clock.start();
    const bool started = app.Initialize();
    const qint64 took = clock.elapsed();
    // Taken away again, so dialogs opened after the start are not cancelled by it.
    LXGUI::LXModalHook::SetDialogAnswerer({});
    // Cancelling the first dialog makes Initialize give false, so true here means that no dialog
    // stopped the start.
    if (started)
        qWarning("the start went past its first dialog");
    return took;
}

void Stop(QTalClientApp& app)
{
    app.Uninitialize();
    // QSystem is a singleton that outlives the client object, so it is ended here, before another
    // client starts in this process.
    QSystem::DestroyInstance();
}

int Persons(QTalClientApp& app)
{
    return app.m_pACSUserDataManager ? app.m_pACSUserDataManager->GetAllPersonCount() : -1;
}

int DeviceRows(QTalClientApp& app)
{
    return Count(app.m_pRightManagerAnalyse->DeviceDatabaseHandle(), "SELECT COUNT(*) FROM ACS_DEVICE_PERSION");
}

QString PersonStorePath()
{
    return GetConfigFilePath(MeridModel::ACSUserDataManager::DatabaseFileName());
}

bool AddPerson(QTalClientApp& app, int n)
{
    if (!app.m_pACSUserDataManager)
        return false;
    MeridModel::_PERSON person;
    person.personId = QStringLiteral("P%1").arg(n);
    person.name = QStringLiteral("Person %1").arg(n);
    person.departmentId = 1;
    return app.m_pACSUserDataManager->AddPersonInfoToDB(person) == 0;
}

QStringList Forms()
{
    return {QStringLiteral("emptied"), QStringLiteral("cut in half"), QStringLiteral("garbage"),
            QStringLiteral("another program's database"), QStringLiteral("second half zeroed"),
            QStringLiteral("wrong page size"), QStringLiteral("locked")};
}

namespace {
// A database of another program: whole, but none of the client's tables.
QByteArray ForeignDatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.db"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    Exec(db, "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes (text) VALUES ('kept')");
    sqlite3_close(db);
    // Read after the connection is closed and before the temporary folder goes out of scope with
    // the function.
    return TestFiles::ReadAll(path);
}
} // namespace

QByteArray Damaged(const QString& form, const QByteArray& good)
{
    // Rounds down, so an odd size leaves the larger part at the end: 8193 bytes give a half of
    // 4096 and a rest of 4097. The zeroed form fills that rest, which keeps the file's length.
    const int half = good.size() / 2;
    if (form == QLatin1String("emptied"))
        return QByteArray();
    if (form == QLatin1String("cut in half"))
        return good.left(half);
    if (form == QLatin1String("garbage"))
        return TestFiles::Garbage(good.size());
    if (form == QLatin1String("another program's database"))
        return ForeignDatabase();
    if (form == QLatin1String("second half zeroed"))
        return good.left(half) + QByteArray(good.size() - half, '\0');
    if (form == QLatin1String("wrong page size")) {
        QByteArray bytes = good;
        // SQLite stores the page size in these two header bytes, high byte first, so 02 00 reads
        // as 0x0200. The file must hold at least 18 bytes.
        bytes[16] = '\x02'; // 512 instead of the page size the file was written with
        bytes[17] = '\x00';
        return bytes;
    }
    // Reached for "locked", and for a name that matches no form.
    return good;
}

QString GoodStores::Keep()
{
    if (!m_copy.isValid())
        return QStringLiteral("no folder for the kept stores");
    KorvaneTestEnv env;
    QString failure;
    {
        // The client is stopped and destroyed within this block, before its folder is copied, so
        // the copy holds what it wrote at exit.
        QTalClientApp app;
        StartUntilFirstDialog(app);
        // A failure is noted and ends the loops, but does not return, so Stop still runs.
        for (int n = 1; n <= kPersons && failure.isEmpty(); ++n) {
            if (!AddPerson(app, n))
                failure = QStringLiteral("person %1 was not saved").arg(n);
        }
        for (int n = 1; n <= kDeviceRows && failure.isEmpty(); ++n) {
            if (!Exec(app.m_pRightManagerAnalyse->DeviceDatabaseHandle(),
                      qPrintable(QStringLiteral("INSERT INTO ACS_DEVICE_PERSION (DeviceID, UserCode, MsgType) "
                                                "VALUES (7, %1, 1)").arg(n))))
                failure = QStringLiteral("device row %1 was not saved").arg(n);
        }
        Stop(app);
    }
    // The folder itself vanishes with env, but the kept settings still name it, and PutInto needs
    // the text to find those places. For a configuration folder /tmp/a/Config this is /tmp/a.
    m_runRoot = QFileInfo(env.ConfigDir()).path();
    const QDir from(env.ConfigDir());
    const QDir to(m_copy.path());
    // A folder is listed before what lies in it, so mkpath has made the target folder by the time
    // its files are copied.
    QDirIterator entries(from.path(), QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext() && failure.isEmpty()) {
        const QString source = entries.next();
        const QString target = to.filePath(from.relativeFilePath(source));
        // QFile::copy keeps the file's permissions.
        if (entries.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(source, target))
            failure = QStringLiteral("%1 was not kept").arg(source);
    }
    return failure;
}

bool GoodStores::PutInto(const QString& configFolder) const
{
    const QDir from(m_copy.path());
    const QDir to(configFolder);
    const QByteArray runRoot = QFile::encodeName(m_runRoot);
    const QByteArray root = QFile::encodeName(QFileInfo(configFolder).path());
    QDirIterator entries(from.path(), QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString source = entries.next();
        const QString target = to.filePath(from.relativeFilePath(source));
        if (entries.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
            continue;
        }
        // QFile::copy refuses to overwrite, and the new environment may already have a file of
        // this name.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return false;
        // The settings name folders below the run's own (records, pictures): those of this folder now. The
        // stores stay as they were written.
        QByteArray bytes = TestFiles::ReadAll(source);
        if (!bytes.startsWith("SQLite format 3") && bytes.contains(runRoot)) {
            // Read before the rewrite and set again after it, so the rewritten file ends with the
            // permissions of the copy.
            const QFileDevice::Permissions permissions = QFile::permissions(target);
            // Replaces the path as bytes: with roots /tmp/a and /tmp/b, /tmp/a/records becomes
            // /tmp/b/records.
            if (!TestFiles::WriteAll(target, bytes.replace(runRoot, root)) || !QFile::setPermissions(target, permissions))
                return false;
        }
    }
    return true;
}

void AddDamagedStoreRows(const char* file)
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("backup");
    for (const QString& form : Forms()) {
        // Seven forms with and without a backup, less the one skipped for the lock, make 13 rows
        // for a store.
        for (bool backup : {true, false}) {
            if (!backup && form == QLatin1String("locked"))
                continue;
            QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                         .arg(QLatin1String(file), form,
                                              backup ? QStringLiteral("good backup") : QStringLiteral("no backup"))))
                << QString::fromLatin1(file) << form << backup;
        }
    }
}

void CheckDamagedStoreAtStart(const QString& file, const QString& form, bool backup, const GoodStores& goodStores)
{
    KorvaneTestEnv env;
    const QString path = GetConfigFilePath(file);
    const QString copy = Facetta::VudeveFun::BackupPathOf(path);
    // Says which of the two stores is damaged; the other one is counted as well, to show that it
    // kept its rows.
    const bool persons = file == MeridModel::ACSUserDataManager::DatabaseFileName();

    // What a run that kept persons and what the controllers hold of them left at its clean exit.
    QVERIFY(goodStores.PutInto(env.ConfigDir()));
    // The copies are whole databases, for the owner alone.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QVERIFY(QFile::exists(copy));
    QCOMPARE(QFile::permissions(copy) & others, QFileDevice::Permissions());
    const QByteArray good = TestFiles::ReadAll(path);
    // Half of such a file is at least 2048 bytes, so the cut and the zeroed forms still begin with
    // a whole SQLite header.
    QVERIFY(good.size() > 4096);
    if (!backup)
        QVERIFY(QFile::remove(copy));
    const QByteArray copyBefore = TestFiles::ReadAll(copy);

    std::unique_ptr<Holder> holder;
    if (form == QLatin1String("locked")) {
        // The lock is taken before the client starts, so the start meets a store that is already
        // held.
        holder.reset(new Holder(path));
        QVERIFY(holder->Held());
    } else {
        TestFiles::WriteAll(path, Damaged(form, good));
    }
    // Read back from the disk in both cases: it is what must turn up set aside after damage, or
    // still be in place after a lock.
    const QByteArray damaged = TestFiles::ReadAll(path);
    // Boxes and notes from before this point are dropped, so the texts counted below come from
    // this start alone.
    env.Boxes().Clear();
    Facetta::DamagedStores::TakeNotes();

    QTalClientApp app;
    const qint64 took = StartUntilFirstDialog(app);
    const QStringList told = env.Boxes().ShownTexts();
    if (holder) {
        // Held by another program: the start goes on within seconds, nothing is set aside, and the store
        // is whole again once the other program lets go.
        QVERIFY2(took < 15000, qPrintable(QString::number(took)));
        QVERIFY(TestFiles::KeptAside(path).isEmpty());
        if (persons)
            QVERIFY2(told.join(QLatin1Char('\n')).contains(path + QStringLiteral(" could not be opened")),
                     qPrintable(told.join(QLatin1Char('\n'))));
        // Let go while the client still runs: its exit could write to the store now, and the
        // comparison after Stop shows that it did not.
        holder->Release();
        Stop(app);
        QCOMPARE(TestFiles::ReadAll(path), damaged);
        if (persons)
            QCOMPARE(TestFiles::ReadAll(copy), copyBefore); // the store was never opened: no copy was taken of it
        QTalClientApp again;
        StartUntilFirstDialog(again);
        QCOMPARE(Persons(again), kPersons);
        QCOMPARE(DeviceRows(again), kDeviceRows);
        Stop(again);
        return;
    }

    const bool restored = backup;
    // With a good backup the persons store comes back with 3 and the device store with 2; without
    // one the count is 0, an empty store and not the -1 of an unreadable one.
    const int expected = restored ? (persons ? kPersons : kDeviceRows) : 0;
    QCOMPARE(persons ? Persons(app) : DeviceRows(app), expected);
    // The other store is untouched.
    QCOMPARE(persons ? DeviceRows(app) : Persons(app), persons ? kDeviceRows : kPersons);
    if (form == QLatin1String("emptied") && !backup) {
        // Nothing was left to keep and nothing to put back: a new store, as at a first start.
        QVERIFY(TestFiles::KeptAside(path).isEmpty());
    } else {
        // Exactly one file is set aside, byte for byte as damaged. An emptied store with a backup
        // comes here too, and its set-aside file is empty.
        QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
        QCOMPARE(told.size(), 1);
        const QString wrong = DamageCases::NoteMismatch(told.first(), path, restored);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    // The store saves again, and the next start finds what was saved.
    if (persons)
        QVERIFY(AddPerson(app, 100));
    Stop(app);
    QTalClientApp again;
    // The first start's note would otherwise still be listed, while the second start must show no
    // box at all.
    env.Boxes().Clear();
    StartUntilFirstDialog(again);
    QVERIFY2(env.Boxes().Shown().isEmpty(), qPrintable(env.Boxes().LastText()));
    // Person P100 cannot clash with P1 to P3, so the persons store now holds 3 + 1 = 4, or 0 + 1 =
    // 1 without a backup. No device row was added, so that count stays 2 or 0.
    QCOMPARE(persons ? Persons(again) : DeviceRows(again), expected + (persons ? 1 : 0));
    Stop(again);
}

} // namespace AcsStoreStarts
