// The access-control stores (persons with their authority, and what the controllers hold of them) across
// starts of the client: a damaged file is kept aside and put back from the last good copy, or started
// afresh, and the operator is told; a store another program holds never freezes the window; a store that
// opens after start-up still tells the operator of its damage.
#include <QtTest>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <thread>

#include <sqlite3.h>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "ctalapplication.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsperson.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "support/damagecases.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;

constexpr int kPersons = 3;
constexpr int kDeviceRows = 2;

bool Exec(sqlite3* db, const char* sql)
{
    return db != nullptr && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int Count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    if (db && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

// Another program's connection to a store, holding it locked for as long as it lives.
class Holder
{
public:
    explicit Holder(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        m_held = Exec(m_db, "BEGIN EXCLUSIVE");
    }
    ~Holder() { Release(); }
    bool Held() const { return m_held; }
    void Release()
    {
        if (m_held)
            Exec(m_db, "ROLLBACK");
        m_held = false;
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
    bool m_held = false;
};

// The start of the client up to its first dialog, which is cancelled: every store is read by then and the
// start-up's notes shown. How long it took, in milliseconds.
qint64 StartUntilFirstDialog(QTalClientApp& app)
{
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog*) { return int(QDialog::Rejected); });
    QElapsedTimer clock;
    clock.start();
    const bool started = app.Initialize();
    const qint64 took = clock.elapsed();
    LXGUI::LXModalHook::SetDialogAnswerer({});
    if (started)
        qWarning("the start went past its first dialog");
    return took;
}

void Stop(QTalClientApp& app)
{
    app.Uninitialize();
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

// A database of another program: whole, but none of the client's tables.
QByteArray ForeignDatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.db"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    Exec(db, "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes (text) VALUES ('kept')");
    sqlite3_close(db);
    return ReadAll(path);
}

QByteArray Damaged(const QString& form, const QByteArray& good)
{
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
        bytes[16] = '\x02'; // 512 instead of the page size the file was written with
        bytes[17] = '\x00';
        return bytes;
    }
    return good;
}

bool AddPerson(MeridModel::ACSUserDataManager* store, int n)
{
    MeridModel::_PERSON person;
    person.personId = QStringLiteral("P%1").arg(n);
    person.name = QStringLiteral("Person %1").arg(n);
    person.departmentId = 1;
    return store->AddPersonInfoToDB(person) == 0;
}
} // namespace

class TestAcsStoreDamage : public QObject
{
    Q_OBJECT
private slots:
    void damagedStoreAtStart_data();
    void damagedStoreAtStart();
    void lockedStoreFailsASaveWithinASecond();
    void storeOpenedAfterStartTellsTheOperator();
};

void TestAcsStoreDamage::damagedStoreAtStart_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("backup");
    for (const char* file : {"ACSManagerDbFile.db", "ACSRightDeviceDbFile.db"}) {
        for (const char* form : {"emptied", "cut in half", "garbage", "another program's database",
                                 "second half zeroed", "wrong page size", "locked"}) {
            // A lock keeps everything as it is: whether a copy lies beside the store changes nothing.
            for (bool backup : {true, false}) {
                if (!backup && qstrcmp(form, "locked") == 0)
                    continue;
                QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                             .arg(QLatin1String(file), QLatin1String(form),
                                                  backup ? QStringLiteral("good backup") : QStringLiteral("no backup"))))
                    << QString::fromLatin1(file) << QString::fromLatin1(form) << backup;
            }
        }
    }
}

void TestAcsStoreDamage::damagedStoreAtStart()
{
    QFETCH(QString, file);
    QFETCH(QString, form);
    QFETCH(bool, backup);
    KorvaneTestEnv env;
    const QString path = GetConfigFilePath(file);
    const QString copy = Facetta::VudeveFun::BackupPathOf(path);
    const bool persons = file == MeridModel::ACSUserDataManager::DatabaseFileName();

    // A run that keeps persons and what the controllers hold of them, and its clean exit.
    {
        QTalClientApp app;
        StartUntilFirstDialog(app);
        for (int n = 1; n <= kPersons; ++n)
            QVERIFY(AddPerson(app.m_pACSUserDataManager, n));
        for (int n = 1; n <= kDeviceRows; ++n)
            QVERIFY(Exec(app.m_pRightManagerAnalyse->DeviceDatabaseHandle(),
                         qPrintable(QStringLiteral("INSERT INTO ACS_DEVICE_PERSION (DeviceID, UserCode, MsgType) "
                                                   "VALUES (7, %1, 1)").arg(n))));
        Stop(app);
    }
    // The copies are whole databases, for the owner alone.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QVERIFY(QFile::exists(copy));
    QCOMPARE(QFile::permissions(copy) & others, QFileDevice::Permissions());
    const QByteArray good = ReadAll(path);
    QVERIFY(good.size() > 4096);
    if (!backup)
        QVERIFY(QFile::remove(copy));
    const QByteArray copyBefore = ReadAll(copy);

    std::unique_ptr<Holder> holder;
    if (form == QLatin1String("locked")) {
        holder.reset(new Holder(path));
        QVERIFY(holder->Held());
    } else {
        WriteAll(path, Damaged(form, good));
    }
    const QByteArray damaged = ReadAll(path);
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
        holder->Release();
        Stop(app);
        QCOMPARE(ReadAll(path), damaged);
        if (persons)
            QCOMPARE(ReadAll(copy), copyBefore); // the store was never opened: no copy was taken of it
        QTalClientApp again;
        StartUntilFirstDialog(again);
        QCOMPARE(Persons(again), kPersons);
        QCOMPARE(DeviceRows(again), kDeviceRows);
        Stop(again);
        return;
    }

    const bool restored = backup;
    const int expected = restored ? (persons ? kPersons : kDeviceRows) : 0;
    QCOMPARE(persons ? Persons(app) : DeviceRows(app), expected);
    // The other store is untouched.
    QCOMPARE(persons ? DeviceRows(app) : Persons(app), persons ? kDeviceRows : kPersons);
    if (form == QLatin1String("emptied") && !backup) {
        // Nothing was left to keep and nothing to put back: a new store, as at a first start.
        QVERIFY(TestFiles::KeptAside(path).isEmpty());
    } else {
        QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
        QCOMPARE(told.size(), 1);
        const QString wrong = DamageCases::NoteMismatch(told.first(), path, restored);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    // The store saves again, and the next start finds what was saved.
    if (persons)
        QVERIFY(AddPerson(app.m_pACSUserDataManager, 100));
    Stop(app);
    QTalClientApp again;
    env.Boxes().Clear();
    StartUntilFirstDialog(again);
    QVERIFY2(env.Boxes().Shown().isEmpty(), qPrintable(env.Boxes().LastText()));
    QCOMPARE(persons ? Persons(again) : DeviceRows(again), expected + (persons ? 1 : 0));
    Stop(again);
}

void TestAcsStoreDamage::lockedStoreFailsASaveWithinASecond()
{
    KorvaneTestEnv env;
    QTalClientApp app;
    StartUntilFirstDialog(app);
    QVERIFY(AddPerson(app.m_pACSUserDataManager, 1));
    MeridLogic::AccessRecord_t condition;
    std::vector<MeridLogic::AccessRecord_t> records;
    QCOMPARE(app.m_pAccessControl->QueryAccessRecordPage(10, 1, condition, &records), 0);

    for (const QString& path : {PersonStorePath(), GetConfigFilePath(QStringLiteral("AccessControl.db"))}) {
        Holder holder(path);
        QVERIFY(holder.Held());
        QElapsedTimer clock;
        clock.start();
        // The operator's save on the GUI thread: refused, and soon.
        const bool saved = path == PersonStorePath()
            ? AddPerson(app.m_pACSUserDataManager, 2)
            : app.m_pAccessControl->QueryAccessRecordPage(10, 1, condition, &records) == 0;
        const qint64 took = clock.elapsed();
        QVERIFY2(!saved, qPrintable(path));
        QVERIFY2(took < 2500, qPrintable(QStringLiteral("%1: %2 ms").arg(path).arg(took)));
    }
    // Once the other program lets go, the same save goes through.
    QVERIFY(AddPerson(app.m_pACSUserDataManager, 2));
    QCOMPARE(Persons(app), 2);
    Stop(app);
}

void TestAcsStoreDamage::storeOpenedAfterStartTellsTheOperator()
{
    KorvaneTestEnv env;
    QTalClientApp app;
    StartUntilFirstDialog(app);
    const QString path = GetConfigFilePath(QStringLiteral("AccessControl.db"));
    WriteAll(path, TestFiles::Garbage(8192));
    env.Boxes().Clear();

    // The access records are first read after start-up, here from a worker thread as a device's records
    // arrive: the operator is told when the store leaves its note.
    MeridLogic::IAccessControl* access = app.m_pAccessControl;
    std::thread reader([access] {
        MeridLogic::AccessRecord_t condition;
        std::vector<MeridLogic::AccessRecord_t> records;
        access->QueryAccessRecordPage(10, 1, condition, &records);
    });
    reader.join();
    QTRY_COMPARE_WITH_TIMEOUT(env.Boxes().Shown().size(), 1, 5000);
    QVERIFY2(env.Boxes().LastText().contains(path + QStringLiteral(".damaged-")), qPrintable(env.Boxes().LastText()));
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
    QCOMPARE(TestFiles::KeptAside(path).size(), 1);
    Stop(app);
}

int main(int argc, char* argv[])
{
    CTalApplication app(argc, argv);
    TestAcsStoreDamage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_acsstoredamage.moc"
