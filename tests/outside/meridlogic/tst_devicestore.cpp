/*
 * Saves devices to a stored list, damages or removes that file between two lives of the library
 * singleton, and checks which devices come back. init builds the environment and the simulated
 * site and then asks for the list's path; the tests end the singleton before they touch a list it
 * has saved. Restart loads that file into a new manager, Names reads the result from memory and
 * SetAside from the folder. A manager pointer is good for one life of the singleton, so it has to
 * be fetched again after UnInstance. The last test checks the bounds of ids and counts, in
 * arithmetic and in a stored list.
 */
#include <QtTest>
#include <QDir>
#include <QRegularExpression>
#include <climits>

#include "meridlogic/cdevicemanager.h"
#include "meridlogic/devicestore.h"
#include "meridlogic/meridlogic.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

using MeridLogic::DeviceData;
using TestFiles::ReadAll;
using TestFiles::WriteAll;

namespace {
const char kPassword[] = "Admin@1234";
} // namespace

// The stored device list across restarts: a damaged file never costs a device that was saved whole.
class TestDeviceStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void damagedListNeverCostsDevices_data();
    void damagedListNeverCostsDevices();
    void lostListComesBackFromItsCopy();
    void listThatCannotBeSetAsideIsNeverSavedOver();
    void idsAndCountsStayWithinChannelIds();

private:
    static MeridLogic::CDeviceManager* Manager()
    {
        return dynamic_cast<MeridLogic::CDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    }
    // Ends the library and starts it again on the stored list, as a restart of the client does.
    static MeridLogic::CDeviceManager* Restart(int* loaded = nullptr)
    {
        // Ending the singleton first leaves nothing in memory, so what LoadDevices then shows has
        // to come from the files.
        MeridLogic::MeridLogic::UnInstance();
        const int result = Manager()->LoadDevices();
        if (loaded)
            *loaded = result;
        return Manager();
    }
    // Adds a device of the site and waits until its login stored what it learnt.
    static void AddOnline(const char* name, const char* address)
    {
        // A failed check here returns from this helper alone, and the calling test goes on. The
        // result 0 also makes sure that the map is not empty when back() is used below.
        QCOMPARE(Manager()->AddDevice(1, name, address, 37777, "admin", kPassword, 1, 0), 0);
        std::vector<MeridLogic::LogicDeviceInfo> devices;
        Manager()->GetDeviceMap(devices);
        // The new device is taken to be the last of the map, the same order of adding that the
        // tests expect from Names().
        const int64_t id = devices.back().m_id;
        QTRY_VERIFY(Manager()->IsDeviceOnline(id));
    }
    static QStringList Names()
    {
        std::vector<MeridLogic::LogicDeviceInfo> devices;
        Manager()->GetDeviceMap(devices);
        QStringList names;
        for (const auto& device : devices)
            names << QString::fromStdString(device.m_name);
        return names;
    }
    // The files set aside beside the list.
    QStringList SetAside() const
    {
        return QDir(QFileInfo(m_list).absolutePath())
            .entryList({QFileInfo(m_list).fileName() + QStringLiteral(".damaged-*")}, QDir::Files);
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    QString m_list;
};

// QtTest runs this before each data row too, so a row never sees the files of the row before it.
void TestDeviceStore::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    m_list = MeridLogic::DeviceStore::DefaultPath();
}

void TestDeviceStore::cleanup()
{
    // The library ends while the site its devices log in to and the folder of its files still
    // exist: the reverse of the order in init.
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_env.reset();
}

void TestDeviceStore::damagedListNeverCostsDevices_data()
{
    QTest::addColumn<QByteArray>("damage");   // null: the good file cut in half
    QTest::addColumn<bool>("backup");
    // Left without its closing "/>" so that a row can close it as it is or add one more attribute
    // first.
    const QByteArray device = "<Device id='1' name='X' address='10.0.0.1' port='37777'";
    // QByteArray() is null while QByteArray("") in the next row is empty but not null; isNull() in
    // the test tells the two apart, so the empty row really writes a file of 0 bytes.
    QTest::newRow("truncated") << QByteArray() << true;
    QTest::newRow("empty") << QByteArray("") << true;
    QTest::newRow("garbage") << QByteArray("\x01\xff\xfe not a list at all") << true;
    QTest::newRow("another root") << QByteArray("<Settings><Device id='1' name='X'/></Settings>") << true;
    QTest::newRow("device without id") << QByteArray("<DeviceList><Device name='X'/></DeviceList>") << true;
    QTest::newRow("repeated id") << "<DeviceList>" + device + "/>" + device + "/></DeviceList>" << true;
    QTest::newRow("huge output count") << "<DeviceList>" + device + " videoOutputs='2000000000'/></DeviceList>" << true;
    // The id is the largest int64_t: it can be read as a number, yet it lies above kMaxDeviceId
    // and no channel id can be built from it.
    QTest::newRow("id beyond channel ids") << QByteArray("<DeviceList><Device id='9223372036854775807'/></DeviceList>")
                                           << true;
    // Twenty digits do not fit into 64 bits, and the list holds no device, so nextId alone makes
    // it damaged.
    QTest::newRow("huge next id") << QByteArray("<DeviceList nextId='99999999999999999999'/>") << true;
    QTest::newRow("garbage, no backup") << QByteArray("garbage") << false;
    // The count here is -7, so this row tests the lower bound, with no backup to fall back on.
    QTest::newRow("huge count, no backup") << "<DeviceList>" + device + " videoOutputs='-7'/></DeviceList>" << false;
}

void TestDeviceStore::damagedListNeverCostsDevices()
{
    QFETCH(QByteArray, damage);
    QFETCH(bool, backup);
    QCOMPARE(Manager()->LoadDevices(), 0);
    AddOnline("Lobby", "192.168.1.108");
    AddOnline("Entrance", "192.168.1.64");
    // Ended before the file is read and overwritten, so that no running manager can save over the
    // damage.
    MeridLogic::MeridLogic::UnInstance();
    const QStringList saved{QStringLiteral("Lobby"), QStringLiteral("Entrance")};

    const QByteArray good = ReadAll(m_list);
    if (damage.isNull())
        damage = good.left(good.size() / 2);
    WriteAll(m_list, damage);
    if (!backup)
        QVERIFY(QFile::remove(MeridLogic::DeviceStore::BackupPathOf(m_list)));

    int loaded = 0;
    auto* manager = Restart(&loaded);
    // The result is -1 even when the backup gave all devices back; GetDeviceListState tells a
    // restored list from an empty start.
    QCOMPARE(loaded, -1);
    std::string aside;
    QCOMPARE(manager->GetDeviceListState(aside),
             int(backup ? MeridLogic::DeviceListRestored : MeridLogic::DeviceListStartedEmpty));
    // The damaged file is kept as it was, under a dated name beside the list.
    QCOMPARE(SetAside().size(), 1);
    const QString asidePath = QString::fromLocal8Bit(aside.c_str());
    QCOMPARE(QFileInfo(asidePath).fileName(), SetAside().first());
    QVERIFY(QRegularExpression(QStringLiteral("DeviceList\\.xml\\.damaged-\\d{8}-\\d{6}$")).match(asidePath).hasMatch());
    QCOMPARE(ReadAll(asidePath), damage);
    QCOMPARE(Names(), backup ? saved : QStringList());
    if (backup) {
        std::vector<MeridLogic::LogicDeviceInfo> devices;
        manager->GetDeviceMap(devices);
        QCOMPARE(devices.front().m_password, std::string(kPassword));
        QCOMPARE(devices.front().m_channelIds.size(), size_t(16 + 1 + 4 + 2));   // what the login had learnt
    }

    // The next save and the next start keep every device of the last good state.
    AddOnline("Later", "192.168.1.65");
    // This start reads the list saved with "Later" in it. The state is plain "loaded" again with
    // no path, so one damaged file is reported at one start and not at the next.
    manager = Restart(&loaded);
    QCOMPARE(loaded, 0);
    QCOMPARE(manager->GetDeviceListState(aside), int(MeridLogic::DeviceListLoaded));
    QVERIFY(aside.empty());
    QCOMPARE(Names(), (backup ? saved : QStringList()) + QStringList{QStringLiteral("Later")});
    QCOMPARE(SetAside().size(), 1);
}

void TestDeviceStore::lostListComesBackFromItsCopy()
{
    QCOMPARE(Manager()->LoadDevices(), 0);
    AddOnline("Lobby", "192.168.1.108");
    MeridLogic::MeridLogic::UnInstance();
    QVERIFY(QFile::remove(m_list));
    int loaded = -1;
    Restart(&loaded);
    // A missing list with a copy beside it counts as a normal load, 0, unlike a damaged one, which
    // gives -1.
    QCOMPARE(loaded, 0);
    QCOMPARE(Names(), QStringList{QStringLiteral("Lobby")});
    QVERIFY(QFile::exists(m_list));
}

// The name has 245 characters; ".damaged-" and the date and time add 9 + 15, which makes 269,
// above the 255 that common file systems allow for a name.
void TestDeviceStore::listThatCannotBeSetAsideIsNeverSavedOver()
{
    // A name so long that no dated name can be made beside it: the file can neither move nor be copied.
    const QString path = m_env->ConfigDir() + QLatin1Char('/') + QString(245, QLatin1Char('d'));
    const QByteArray damaged = "<DeviceList><Device id='1' name='Kept' videoOutputs='99999999'/></DeviceList>";
    WriteAll(path, damaged);
    auto* manager = Manager();
    manager->SetStorePath(path);
    QCOMPARE(manager->LoadDevices(), -1);
    std::string aside;
    QCOMPARE(manager->GetDeviceListState(aside), int(MeridLogic::DeviceListNotSetAside));
    // In this state the path handed back is that of the list itself, which still lies where it
    // was.
    QCOMPARE(QString::fromLocal8Bit(aside.c_str()), path);
    // Adding saves before it returns: the save is refused and the file keeps what it held.
    QCOMPARE(manager->AddDevice(1, "New", "192.168.1.64", 37777, "admin", kPassword, 1, 0), 0);
    QCOMPARE(ReadAll(path), damaged);
    QVERIFY(!QFile::exists(MeridLogic::DeviceStore::BackupPathOf(path)));
}

void TestDeviceStore::idsAndCountsStayWithinChannelIds()
{
    const int64_t last = DeviceData::kMaxDeviceId;
    int64_t device = 0;
    int kind = 0;
    int index = 0;
    // Largest device id and largest index together: a result above 0 that splits back into the
    // same parts shows that the sum did not overflow.
    const int64_t channel = DeviceData::ChannelId(last, MeridLogic::ChannelDoor, DeviceData::kMaxChannels - 1);
    QVERIFY(channel > 0);
    QVERIFY(DeviceData::SplitChannelId(channel, &device, &kind, &index));
    QCOMPARE(device, last);
    QCOMPARE(kind, int(MeridLogic::ChannelDoor));
    QCOMPARE(index, DeviceData::kMaxChannels - 1);
    QCOMPARE(DeviceData::ChannelId(last + 1, MeridLogic::ChannelVideo, 0), int64_t(-1));
    QCOMPARE(DeviceData::ChannelId(LLONG_MAX, MeridLogic::ChannelVideo, 0), int64_t(-1));
    QCOMPARE(DeviceData::ChannelId(1, MeridLogic::ChannelVideo, DeviceData::kMaxChannels), int64_t(-1));
    DeviceData data;
    data.info.m_id = 1;
    // Counts set in memory are clamped, INT_MAX to kMaxChannels and INT_MIN to 0, whereas a list
    // file with such a count is refused as damaged.
    data.videoOutputs = INT_MAX;
    QCOMPARE(data.Count(MeridLogic::ChannelVideoOutput), DeviceData::kMaxChannels);
    data.videoOutputs = INT_MIN;
    QCOMPARE(data.Count(MeridLogic::ChannelVideoOutput), 0);

    // A list whose ids are all given out refuses a new device instead of wrapping around.
    const QByteArray list = "<DeviceList nextId='" + QByteArray::number(qint64(last + 1)) + "'><Device id='"
        + QByteArray::number(qint64(last)) + "' name='Last' videoOutputs='2'/></DeviceList>";
    WriteAll(m_list, list);
    auto* manager = Manager();
    QCOMPARE(manager->LoadDevices(), 0);
    std::vector<int64_t> channels;
    QCOMPARE(manager->GetDeviceChannels(last, channels), 0);
    QCOMPARE(channels.size(), size_t(2));
    QVERIFY(channels[0] > 0 && channels[1] > channels[0]);
    QCOMPARE(manager->AddDevice(1, "One more", "192.168.1.64", 37777, "admin", kPassword, 1, 0), -1);
    QCOMPARE(Names(), QStringList{QStringLiteral("Last")});
}

QTEST_MAIN(TestDeviceStore)
#include "tst_devicestore.moc"
