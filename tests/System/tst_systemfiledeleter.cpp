/*
 * Runs SystemFileDeleter against a throwaway folder tree and checks which files survive. A device
 * owns a file or folder through the number after the last @ in its name. init points the program's
 * configuration at the fresh tree, MakeSite fills it, and a test then triggers a deletion
 * directly, through a logic library event or through the delayed sweep. Deletion runs in
 * background workers, so the tests wait for the worker count to reach zero before they look at the
 * disk. The set of reserved devices is reached through static calls and outlives a deleter, so
 * tests release the ids they reserved.
 */
#include <QtTest>

#include <thread>

#include "System/qsystem.h"
#include "System/systemfiledeleter.h"
#include "meridlogic/devicestore.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/meridlogicevents.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {

// The content does not matter, just the name and place. Callers create no folders beforehand, so
// they rely on WriteAll to make the missing ones.
void Touch(const QString& path)
{
    TestFiles::WriteAll(path, "x");
}

// Every file and folder below root, relative to it.
QStringList TreeOf(const QString& root)
{
    QStringList entries;
    // Hidden entries count too, so a leftover cannot go unnoticed. Linked folders are listed but
    // not entered, because FollowSymlinks is not set.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(root).relativeFilePath(it.next()));
    // QDirIterator promises no order, and the lists are compared element by element.
    entries.sort();
    return entries;
}

// The fallback text keeps a missing file apart from an empty one, which is a valid state of
// ReserveDevs.dat.
QByteArray ReadAll(const QString& path)
{
    return TestFiles::ReadAll(path, "<missing>");
}

} // namespace

class TestSystemFileDeleter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deviceOfName_data();
    void deviceOfName();
    void deletesOnlyTheDevicesOwnFiles();
    void deletedEventFromLogicThread();
    void reservedDevicesKeepFilesAcrossRestarts();
    void damagedPieceCostsNoOtherReservedDevice();
    void sweepRemovesFilesOfUnknownDevicesOnly();
    void folderThatCannotGoIsGivenUp();

private:
    // The parent of the config folder. Captures and records lie there, outside config, so the
    // deleter has to follow the configured paths as well.
    QString Root() const { return m_env->ConfigDir() + "/.."; }
    void MakeSite();
    void WaitForWorkers(SystemFileDeleter& deleter);

    std::unique_ptr<KorvaneTestEnv> m_env;
    QString m_config;
    QStringList m_before;
};

// Qt Test calls this before every test function and every data row, so no test sees files left by
// another.
void TestSystemFileDeleter::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_config = m_env->ConfigDir();
    QSystem* system = m_env->UseAsProgramFolder();
    system->m_SystemConfig.CapturePath = Root() + "/shared-pictures";
    system->m_SystemConfig.RecordPath = Root() + "/records";
}

void TestSystemFileDeleter::cleanup()
{
    // The singleton goes first, while the environment it was set up from still exists.
    QSystem::DestroyInstance();
    m_env.reset();
}

void TestSystemFileDeleter::MakeSite()
{
    // Device 12's own files...
    Touch(m_config + "/Capture/Front_Ch1_20240101_120000_@12.jpg");
    // This folder comes from CapturePath, while config/Capture is searched besides it.
    Touch(Root() + "/shared-pictures/Door_@12.png");
    Touch(Root() + "/shared-pictures/a@b@12.jpg");
    Touch(m_config + "/IvsPic/@12/1700000000_1.jpg");
    Touch(m_config + "/IvsPic/@12/1700000000_1.xml");
    Touch(Root() + "/records/Front_Ch1_20240101@12/rec.dav");
    // ... other devices' ...
    Touch(m_config + "/Capture/Front_Ch1_@120.jpg");
    // The @120 file above begins with the same digits as @12, so a prefix match would wrongly
    // delete it.
    Touch(m_config + "/IvsPic/@34/1.jpg");
    Touch(Root() + "/records/Hall_Ch2_20240101@99/rec.dav");
    Touch(Root() + "/shared-pictures/Gate_@99.jpg");
    // ... and files that share the folders but belong to no device.
    Touch(m_config + "/Capture/12.jpg");
    Touch(Root() + "/shared-pictures/20240101.jpg");
    // Cutting the last suffix leaves "12.jpg" after the @, which is not a number, so the backup
    // has to stay.
    Touch(Root() + "/shared-pictures/x@12.jpg.bak");
    Touch(Root() + "/shared-pictures/me@home.jpg");
    // The bare number is not enough for a folder either: without an @ it belongs to nobody.
    Touch(Root() + "/records/12/keep.txt");
    Touch(Root() + "/records/notes.txt");
    // A linked folder named like a device folder leads somewhere else.
    Touch(Root() + "/elsewhere/precious.txt");
    // The name ends in @12, yet both the link and its target are expected to survive the deletion
    // of device 12.
    QVERIFY(QFile::link(Root() + "/elsewhere", Root() + "/records/link@12"));
}

void TestSystemFileDeleter::WaitForWorkers(SystemFileDeleter& deleter)
{
    // The macro keeps the event loop running while it waits, up to 10 seconds, and returns as soon
    // as the count is zero.
    QTRY_COMPARE_WITH_TIMEOUT(deleter.PendingWorkerCount(), 0, 10000);
}

void TestSystemFileDeleter::deviceOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isFile");
    QTest::addColumn<bool>("found");
    QTest::addColumn<qint64>("id");

    QTest::newRow("snapshot") << "Cam_Ch1_20240101_@12.jpg" << true << true << qint64(12);
    QTest::newRow("two @, last counts") << "a@7@12.jpg" << true << true << qint64(12);
    QTest::newRow("no extension") << "Cam@5" << true << true << qint64(5);
    // This is 2^53 + 1. A detour through double would round it to 9007199254740992 and name
    // another device.
    QTest::newRow("64-bit id") << "Cam_@9007199254740993.jpg" << true << true << qint64(9007199254740993LL);
    QTest::newRow("no @: not a device file") << "12.jpg" << true << false << qint64(0);
    QTest::newRow("not a number") << "me@home.jpg" << true << false << qint64(0);
    // A plain integer parse would accept "-3", so the sign has to be refused separately.
    QTest::newRow("signed") << "x@-3.jpg" << true << false << qint64(0);
    QTest::newRow("record folder") << "Front_Ch1_20240101@12" << false << true << qint64(12);
    QTest::newRow("IVS folder") << "@34" << false << true << qint64(34);
    // Folders have no extension to cut. Treating ".v2@8" as one would leave "Cam" and lose the id.
    QTest::newRow("folder with a dot") << "Cam.v2@8" << false << true << qint64(8);
    QTest::newRow("folder without @") << "12" << false << false << qint64(0);
}

void TestSystemFileDeleter::deviceOfName()
{
    QFETCH(QString, name);
    QFETCH(bool, isFile);
    QFETCH(bool, found);
    QFETCH(qint64, id);
    qint64 got = 0;
    QCOMPARE(SystemFileDeleter::DeviceIdOfName(name, isFile, got), found);
    // The id is compared just for names that have one; the zeros in the other rows are fillers.
    if (found)
        QCOMPARE(got, id);
}

// Compares the whole tree before and after, so a file deleted by mistake fails the test as surely
// as one left behind.
void TestSystemFileDeleter::deletesOnlyTheDevicesOwnFiles()
{
    MakeSite();
    const QStringList before = TreeOf(Root());
    SystemFileDeleter deleter(nullptr);
    deleter.OnDeleteByID(12);
    WaitForWorkers(deleter);

    QStringList expected = before;
    // Emptied device folders must go along with their files, so both are listed. removeOne also
    // proves that each entry existed beforehand.
    for (const char* gone : {"config/Capture/Front_Ch1_20240101_120000_@12.jpg", "shared-pictures/Door_@12.png",
                             "shared-pictures/a@b@12.jpg", "config/IvsPic/@12", "config/IvsPic/@12/1700000000_1.jpg",
                             "config/IvsPic/@12/1700000000_1.xml", "records/Front_Ch1_20240101@12",
                             "records/Front_Ch1_20240101@12/rec.dav"})
        QVERIFY2(expected.removeOne(gone), gone);
    QStringList after = TreeOf(Root());
    after.removeOne("config/AlarmScheme.db"); // the device's alarm schemes went there
    QCOMPARE(after, expected);
    QVERIFY(QFile::exists(Root() + "/elsewhere/precious.txt"));
}

void TestSystemFileDeleter::deletedEventFromLogicThread()
{
    MakeSite();
    SystemFileDeleter deleter(nullptr);
    // The logic library reports from its own thread; a failed deletion leaves the files alone.
    std::thread([&deleter]() {
        MeridLogic::DeviceDeletedEvent failed;
        failed.m_eventId = MeridLogic::EventDeviceDeleted;
        failed.m_result = MeridLogic::RequestFailed;
        failed.m_deviceId = 99;
        deleter.ResponseEvent(&failed);
        MeridLogic::DeviceDeletedEvent done;
        // m_result keeps its default here, which has to count as success for the files of device
        // 12 to go.
        done.m_eventId = MeridLogic::EventDeviceDeleted;
        done.m_deviceId = 12;
        deleter.ResponseEvent(&done);
    }).join();
    // Waits for a visible effect first. The worker count could still be zero if the event has not
    // been handled yet, and WaitForWorkers would then return too early.
    QTRY_VERIFY(!QFile::exists(m_config + "/IvsPic/@12"));
    WaitForWorkers(deleter);
    QVERIFY(!QFile::exists(Root() + "/shared-pictures/Door_@12.png"));
    QVERIFY(QFile::exists(Root() + "/shared-pictures/Gate_@99.jpg"));
    QVERIFY(QFile::exists(Root() + "/records/Hall_Ch2_20240101@99/rec.dav"));
}

void TestSystemFileDeleter::reservedDevicesKeepFilesAcrossRestarts()
{
    MakeSite();
    // Ids are separated by semicolons; "x" and the empty piece are not ids and must not disturb
    // their neighbours.
    QVERIFY(TestFiles::WriteAll(m_config + "/ReserveDevs.dat", "77;x;;9007199254740993"));
    {
        SystemFileDeleter deleter(nullptr);
        QVERIFY(SystemFileDeleter::IsReserved(77));
        QVERIFY(SystemFileDeleter::IsReserved(9007199254740993LL));
        // False reserves the device, so its files are kept; true releases it again.
        SystemFileDeleter::SetSyncDelete(false, 12);
        SystemFileDeleter::SetSyncDelete(true, 77);
        deleter.OnDeleteByID(12);
        // No event loop has run since the call, so zero means that no worker was started, not that
        // one has finished.
        QCOMPARE(deleter.PendingWorkerCount(), 0);
    }
    QVERIFY(QFile::exists(m_config + "/IvsPic/@12/1700000000_1.jpg"));
    QStringList saved = QString::fromUtf8(ReadAll(m_config + "/ReserveDevs.dat")).split(';');
    // The order of ids in the file is not part of the contract, so they are sorted, as text.
    saved.sort();
    QCOMPARE(saved, QStringList({"12", "9007199254740993"}));

    // The next run reads the set back; an empty set is written as an empty file.
    SystemFileDeleter::SetSyncDelete(true, 12);
    SystemFileDeleter::SetSyncDelete(true, 9007199254740993LL);
    { SystemFileDeleter deleter(nullptr); }
    QCOMPARE(ReadAll(m_config + "/ReserveDevs.dat"), QByteArray());
}

void TestSystemFileDeleter::damagedPieceCostsNoOtherReservedDevice()
{
    static const char kDamaged[] = "77;x\0y;12;\0;9007199254740993";
    // The length is passed explicitly because the text contains zero bytes; reading it as a C
    // string would stop after "77;x". The minus one drops the terminator.
    QVERIFY(TestFiles::WriteAll(m_config + "/ReserveDevs.dat", QByteArray(kDamaged, sizeof kDamaged - 1)));
    { SystemFileDeleter deleter(nullptr); }
    for (const qint64 id : {Q_INT64_C(77), Q_INT64_C(12), Q_INT64_C(9007199254740993)})
        QVERIFY2(SystemFileDeleter::IsReserved(id), QByteArray::number(id).constData());
    // What the next start reads holds all three, and nothing of the damaged pieces.
    QStringList saved = QString::fromUtf8(ReadAll(m_config + "/ReserveDevs.dat")).split(';');
    saved.sort();
    QCOMPARE(saved, QStringList({"12", "77", "9007199254740993"}));
    // The reserved set is static, so ids left in it would leak into the tests that follow.
    for (const qint64 id : {Q_INT64_C(77), Q_INT64_C(12), Q_INT64_C(9007199254740993)})
        SystemFileDeleter::SetSyncDelete(true, id);
}

void TestSystemFileDeleter::sweepRemovesFilesOfUnknownDevicesOnly()
{
    MakeSite();
    // The logic library knows devices 12 and 120; 34 is reserved; 99 is gone.
    std::vector<MeridLogic::DeviceData> devices(2);
    devices[0].info.m_id = 12;
    devices[0].info.m_name = "Front";
    devices[1].info.m_id = 120;
    devices[1].info.m_name = "Side";
    // The store has to be written before LoadDevices reads it.
    QVERIFY(MeridLogic::DeviceStore::Save(MeridLogic::DeviceStore::DefaultPath(), devices, 121));
    auto* manager = static_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    QCOMPARE(manager->LoadDevices(), 0);
    SystemFileDeleter::SetSyncDelete(false, 34);

    {
        SystemFileDeleter deleter(manager);
        // Short enough for a quick test, yet the sweep still has to wait for the event loop.
        deleter.SetDeleteAllDelayMs(50);
        deleter.DelayDeleteAll();
        // Looked at before the event loop runs again: a pause here would let a slow machine reach the delay.
        QVERIFY(QFile::exists(Root() + "/shared-pictures/Gate_@99.jpg"));
        QTRY_VERIFY(!QFile::exists(Root() + "/shared-pictures/Gate_@99.jpg"));
        WaitForWorkers(deleter);
        // Covers the outcomes side by side: 99 is unknown and goes, 34 is reserved, 120 and 12 are
        // known, and a name without @ is left alone.
        QVERIFY(!QFile::exists(Root() + "/records/Hall_Ch2_20240101@99"));
        QVERIFY(QFile::exists(m_config + "/IvsPic/@34/1.jpg"));
        QVERIFY(QFile::exists(m_config + "/Capture/Front_Ch1_@120.jpg"));
        QVERIFY(QFile::exists(m_config + "/IvsPic/@12/1700000000_1.xml"));
        QVERIFY(QFile::exists(Root() + "/shared-pictures/20240101.jpg"));

        // Deleting a device in the library reaches the deleter as its event.
        QCOMPARE(manager->DeleteDevice(120), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(m_config + "/Capture/Front_Ch1_@120.jpg"), 10000);
        WaitForWorkers(deleter);
        QVERIFY(QFile::exists(m_config + "/IvsPic/@12/1700000000_1.xml"));
    }
    SystemFileDeleter::SetSyncDelete(true, 34);
    // Comes after the inner block, because the deleter there holds a manager obtained from this
    // instance.
    MeridLogic::MeridLogic::UnInstance();
}

void TestSystemFileDeleter::folderThatCannotGoIsGivenUp()
{
    // A device folder holding a sub-folder cannot be removed; the worker retries, then reports.
    Touch(m_config + "/IvsPic/@12/sub/inner.jpg");
    Touch(m_config + "/IvsPic/@12/top.jpg");
    SystemFileDeleter deleter(nullptr);
    // Keeps the retries well inside the 10 seconds that WaitForWorkers allows.
    deleter.SetRetryIntervalMs(1);
    deleter.OnDeleteByID(12);
    QCOMPARE(deleter.PendingWorkerCount(), 1);
    // Giving up must also end the worker, otherwise the count would never return to zero.
    WaitForWorkers(deleter);
    // Files directly in the device folder are still deleted, although the folder itself has to
    // stay.
    QVERIFY(!QFile::exists(m_config + "/IvsPic/@12/top.jpg"));
    QVERIFY(QFile::exists(m_config + "/IvsPic/@12/sub/inner.jpg"));
}

QTEST_MAIN(TestSystemFileDeleter)
#include "tst_systemfiledeleter.moc"
