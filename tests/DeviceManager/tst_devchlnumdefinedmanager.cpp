// User-defined channel numbers against the simulated site: default numbers, uniqueness, lookups both ways,
// the file, the Excel export, and following a device's deletion.

#include <memory>

#include <QDir>
#include <QFile>
#include <QTest>

#include "DeviceManager/devchlnumdefinedmanager.h"
#include "DeviceManager/devicesitefixture.h"
#include "System/qsystem.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/testfiles.h"

// Qt Test calls init() and cleanup() around each test function and each data row, so no row sees
// devices or files left by another. The stores are locals of the test functions and are gone
// before cleanup() takes the device module away.
class TestDevChlNum : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultNumbersLookupsAndDeletion();
    void numbersAreUniqueAndEmptyMeansNone();
    void otherVersionLoadsNothing();
    void documentTypeOrDeepNestingLoadsNothing_data();
    void documentTypeOrDeepNestingLoadsNothing();
    void exportWritesTableAndFailureKeepsOldFile();

private:
    MeridLogic::IDeviceManager* Manager() const { return TalClientApp().m_pDeviceManager; }
    // Adds a device and waits until the store has numbered its channels.
    qint64 Add(DevChlNumDefinedManager& store, const char* name, const char* address)
    {
        // The id is not known from this call. The device and its channel numbers turn up while the
        // wait below runs the event loop, so the list is polled until both are there.
        Manager()->AddDevice(1, name, address, 37777, "admin", "Admin@1234", 1, 0);
        qint64 id = -1;
        (void)QTest::qWaitFor([&] {
            std::vector<int64_t> ids;
            Manager()->GetAllDevices(ids);
            for (int64_t candidate : ids) {
                MeridLogic::LogicDeviceInfo info;
                QVector<DefinedChannelInfo> entries;
                store.GetDeviceChlNum(candidate, entries);
                // Matching is by name, and a later match overwrites an earlier one, so a test must
                // give its devices different names. Requiring entries as well keeps a test from
                // reading numbers before the store has made them. On a timeout the id stays -1,
                // which callers catch with their check for > 0.
                if (Manager()->GetDeviceInfo(candidate, info) == 0 && info.m_name == name && !entries.isEmpty())
                    id = candidate;
            }
            return id > 0;
        }, KorvaneTest::WaitMs(3000));
        return id;
    }

    std::unique_ptr<DeviceSiteFixture> m_fixture;
};

void TestDevChlNum::init()
{
    m_fixture.reset(new DeviceSiteFixture);
    QVERIFY(m_fixture->Site().Loaded());
    // The client runs with its program folder current; skin and default files are read from there.
    QDir::setCurrent(m_fixture->Env().ProgramDir());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    // QSystem is a singleton that outlives a test function while the folders are new each time, so
    // the path has to be set again here.
    QSystem::GetInstance()->m_SystemConfig.ConfigPath = m_fixture->Env().ConfigDir();
}

void TestDevChlNum::cleanup()
{
    // The fixture's destructor clears the application's device manager pointer and ends the logic
    // module first; then its members go in reverse order, the site before the environment.
    m_fixture.reset();
}

void TestDevChlNum::defaultNumbersLookupsAndDeletion()
{
    DevChlNumDefinedManager store;
    const qint64 recorder = Add(store, "Lobby Recorder", "192.168.1.108");
    const qint64 camera = Add(store, "Entrance Bullet", "192.168.1.64");
    QVERIFY(recorder > 0 && camera > 0);
    QVector<DefinedChannelInfo> entries;
    store.GetDeviceChlNum(recorder, entries);
    QCOMPARE(entries.size(), 16);
    // A default number is the device id times 10000 plus the channel's position counted from 1.
    // For device 1, entry 0 gets 10001 and entry 3 gets 10004.
    QCOMPARE(entries[0].DefinedNumber, QString::number(recorder * 10000 + 1));
    QCOMPARE(entries[3].DefinedNumber, QString::number(recorder * 10000 + 4));
    QCOMPARE(store.GetChlNumByChannelId(entries[3].idUnique), entries[3].DefinedNumber);
    // The two lookups use different forms of channel id: the first takes the numeric idUnique,
    // this one returns text. For device 1 the fourth channel is "1$1$0$3", whose last part counts
    // from 0. A number nobody holds gives an empty string.
    QCOMPARE(store.GetChannelIdByChlNum(entries[3].DefinedNumber), QStringLiteral("%1$1$0$3").arg(recorder));
    QCOMPARE(store.GetChannelIdByChlNum(QStringLiteral("999")), QString());
    QStringList others;
    store.GetOtherDefinedNumbers(camera, others);
    // The camera's own number is left out, so just the recorder's 16 remain.
    QCOMPARE(others.size(), 16);

    // The deletion drops the device's entries and rewrites the file without them.
    Manager()->DeleteDevice(recorder);
    QVERIFY(QTest::qWaitFor([&] {
        QVector<DefinedChannelInfo> left;
        store.GetDeviceChlNum(recorder, left);
        return left.isEmpty();
    }, KorvaneTest::WaitMs(3000)));
    // A second store sees what is in the file alone. The first one could have dropped the entries
    // from memory and still have left them on disk.
    DevChlNumDefinedManager reread;
    QVERIFY(reread.ReadFromXml());
    QVector<DefinedChannelInfo> gone;
    QVector<DefinedChannelInfo> kept;
    reread.GetDeviceChlNum(recorder, gone);
    reread.GetDeviceChlNum(camera, kept);
    QVERIFY(gone.isEmpty());
    QCOMPARE(kept.size(), 1);
}

void TestDevChlNum::numbersAreUniqueAndEmptyMeansNone()
{
    DevChlNumDefinedManager store;
    const qint64 recorder = Add(store, "Lobby Recorder", "192.168.1.108");
    QVERIFY(recorder > 0);
    QVector<DefinedChannelInfo> entries;
    store.GetDeviceChlNum(recorder, entries);
    // Two channels without a number: a device may hold several, and an empty number is never "used".
    entries[0].DefinedNumber.clear();
    entries[1].DefinedNumber.clear();
    QVERIFY(store.SetDeviceChlNum(recorder, entries));
    QVERIFY(!store.IsChlNumUsed(QString()));
    QVERIFY(store.IsChlNumUsed(entries[2].DefinedNumber));
    // No device has this id, so the store refuses the whole set instead of making a new entry for
    // it.
    QVERIFY(!store.SetDeviceChlNum(recorder + 100, entries));

    // A second device whose default number another device holds gets no number for that channel.
    entries[2].DefinedNumber = QString::number((recorder + 1) * 10000 + 1);
    // With the recorder as device 1, its third channel now holds 20001, the default of the first
    // channel of device 2. This must be stored before the camera is added, since the default is
    // picked when the device arrives.
    QVERIFY(store.SetDeviceChlNum(recorder, entries));
    const qint64 camera = Add(store, "Entrance Bullet", "192.168.1.64");
    // The clash was built on the next id being one higher. If ids were handed out differently, the
    // empty number below would prove nothing.
    QCOMPARE(camera, recorder + 1);
    QVector<DefinedChannelInfo> cameraEntries;
    store.GetDeviceChlNum(camera, cameraEntries);
    QCOMPARE(cameraEntries.size(), 1);
    QVERIFY(cameraEntries[0].DefinedNumber.isEmpty());
}

void TestDevChlNum::otherVersionLoadsNothing()
{
    const QString path = DevChlNumDefinedManager::FilePath();
    QVERIFY(TestFiles::WriteAll(
        path, "<?xml version=\"1.0\"?><DeviceChannelNumber version=\"2.0\"><Device idUnique=\"5\">"
              "<Channel idUnique=\"7\" DefinedNumber=\"50001\" No=\"0\"/></Device></DeviceChannelNumber>"));
    DevChlNumDefinedManager store;
    // A file of another version counts as read, but its entries are ignored. The cut-off tag
    // further down is not well-formed XML, and that makes the read itself fail.
    QVERIFY(store.ReadFromXml());
    QVERIFY(!store.IsChlNumUsed(QStringLiteral("50001")));
    QVERIFY(TestFiles::WriteAll(path, "<DeviceChannelNumber"));
    QVERIFY(!store.ReadFromXml());
}

void TestDevChlNum::documentTypeOrDeepNestingLoadsNothing_data()
{
    // The head goes between the XML declaration and the root element, the inside between the
    // channel's tags. Each row fills one of them, so a refusal can be traced to a single cause.
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("inside");
    QTest::newRow("entity of its own") << QByteArray("<!DOCTYPE DeviceChannelNumber [<!ENTITY n \"50001\">]>")
                                       << QByteArray();
    QTest::newRow("external document type") << QByteArray("<!DOCTYPE DeviceChannelNumber SYSTEM \"/etc/passwd\">")
                                            << QByteArray();
    QTest::newRow("a channel with a child") << QByteArray() << QByteArray("<x/>");
}

void TestDevChlNum::documentTypeOrDeepNestingLoadsNothing()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, inside);
    const QString path = DevChlNumDefinedManager::FilePath();
    // In the entity row the attribute refers to the entity, which would expand to 50001. The test
    // therefore looks for both the expanded number and the bare reference afterwards.
    const QByteArray number = head.contains("ENTITY") ? "&n;" : "50001";
    // The version is the accepted 1.0, so it cannot be the version check that keeps the number
    // out.
    QVERIFY(TestFiles::WriteAll(path, "<?xml version=\"1.0\"?>" + head + "<DeviceChannelNumber version=\"1.0\">"
                                          "<Device idUnique=\"5\"><Channel idUnique=\"7\" DefinedNumber=\"" + number
                                    + "\" No=\"0\">" + inside + "</Channel></Device></DeviceChannelNumber>"));
    DevChlNumDefinedManager store;
    QVERIFY(!store.ReadFromXml());
    QVERIFY(!store.IsChlNumUsed(QStringLiteral("50001")));
    QVERIFY(!store.IsChlNumUsed(QStringLiteral("&n;")));
}

void TestDevChlNum::exportWritesTableAndFailureKeepsOldFile()
{
    DevChlNumDefinedManager store;
    const qint64 camera = Add(store, "Entrance Bullet", "192.168.1.64");
    QVERIFY(camera > 0);
    const QString path = m_fixture->Env().ConfigDir() + QStringLiteral("/numbers.xls");
    QVERIFY(store.ExportToExcel(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Closed so that the second export cannot fail merely because this handle is still open.
    file.close();
    QVERIFY(text.contains("Defined Channel Number"));
    QVERIFY(text.contains("Entrance Bullet"));
    QVERIFY(text.contains(QString::number(camera * 10000 + 1).toUtf8()));
    // The closing tag at the end shows that the table was written to its end and not cut short;
    // trimming allows for a final line break.
    QVERIFY(text.trimmed().endsWith("</html>"));

    // Without the table header file the export fails and the earlier file stays as it was.
    QVERIFY(QFile::rename(m_fixture->Env().ProgramDir() + QStringLiteral("/BackupCfgFiles/xls_head.txt"),
                          m_fixture->Env().ProgramDir() + QStringLiteral("/BackupCfgFiles/xls_head.off")));
    // The result is not checked, because there may be no copy of the header in the configuration
    // folder to remove.
    QFile::remove(m_fixture->Env().ConfigDir() + QStringLiteral("/xls_head.txt"));
    QVERIFY(!store.ExportToExcel(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), text);
}

QTEST_MAIN(TestDevChlNum)
#include "tst_devchlnumdefinedmanager.moc"
