// The installation's access devices as the access-control pages see them: their types, which have
// two-reader doors, the sub-controllers of the centralised controllers with their reader numbers, and the
// controller classes the authority download tells apart.

#include <mutex>

#include <QtTest>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acstreemodelexpand.h"
#include "support/korvanetestenv.h"
#include "support/onlinedeviceid.h"
#include "support/simsitefixture.h"
#include "support/siteaccessdevices.h"

using namespace SiteAccessDevices;

namespace {

// The position in this table is the device number used everywhere below: the data rows' "device"
// column and the fixed indexes into m_ids both count from it. kLab is 1 and kPek is 9, for
// example. Inserting or reordering entries shifts every later number, so a new device belongs at
// the end.
const Device kDevices[] = {kOffice, kLab, kTower, kKiosk, kLobby, kFacePhoto, kFaceData, kGate, kSingle, kPek, kRuf, kZrn};

// "number name online two-way: door readers, door readers; ..." of each sub-controller, in order.
QStringList Described(const std::vector<MeridModel::ACSSubControlInfo_t>& subControls)
{
    // A device without sub-controllers gives an empty list, which is what the rows with an empty
    // QStringList expect.
    QStringList lines;
    for (const MeridModel::ACSSubControlInfo_t& sub : subControls) {
        QStringList doors;
        for (const MeridModel::ACSSubControlDoor_t& door : sub.doors)
            doors << QStringLiteral("%1 %2").arg(door.doorNo).arg(door.readers.join(QLatin1Char(',')));
        lines << QStringLiteral("%1 %2 %3 %4: %5")
                     .arg(sub.number)
                     .arg(sub.name)
                     .arg(sub.online ? "online" : "offline")
                     .arg(sub.bidirectional ? "two-way" : "one-way")
                     .arg(doors.join(QStringLiteral("; ")));
    }
    return lines;
}

// The renames the device manager reports (1028), "channel name", in order; filled on the library's thread.
class RenameLog : public MeridLogic::IMeridLogicObserver
{
public:
    // Called on the library's thread. Failed renames and other events are dropped, so each entry
    // in the log stands for one successful rename.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event && event->m_eventId == MeridLogic::EventChannelModified && event->m_result == 0) {
            // The cast is unchecked, so it relies on the event id having been compared first.
            const auto* renamed = static_cast<const MeridLogic::ChannelModifiedEvent*>(event);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_renames << QStringLiteral("%1 %2").arg(renamed->m_channelId).arg(QString::fromStdString(renamed->m_name));
        }
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent*) override { return 0; }
    // Hands out a copy made under the lock, so the test can compare it while the library's thread
    // goes on adding entries.
    QStringList Renames()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_renames;
    }

private:
    std::mutex m_mutex;
    QStringList m_renames;
};

} // namespace

// All test functions share one simulated site and one set of logged-in devices, built once in
// initTestCase. A change made by one function, such as the renamed door, stays visible to those
// declared after it.
class TestAcsSiteReaders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void devicesAreListedWithTheirKind_data();
    void devicesAreListedWithTheirKind();
    void controllerClasses_data();
    void controllerClasses();
    void doorChannelIsRenamedOnTheController();
    void centralisedControllersAreListed();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    // Logic ids in the order of kDevices, so m_ids.at(n) belongs to kDevices[n].
    QList<qint64> m_ids;
};

// A failed check here makes Qt Test skip all the test functions, so they may rely on a loaded site
// and a complete m_ids.
void TestAcsSiteReaders::initTestCase()
{
    m_env = std::make_unique<KorvaneTestEnv>();
    m_site = std::make_unique<SimSiteFixture>();
    QVERIFY(m_site->Loaded());
    MeridLogic::MeridLogic::Instance()->Init(nullptr, "key");
    Access()->SetDeviceManager(Devices());
    for (const Device& device : kDevices) {
        // The id is stored before it is checked. A negative one ends the set-up with the device's
        // name in the message.
        m_ids << AddOnlineLogicDevice(Devices(), device.name, device.address);
        QVERIFY2(m_ids.back() >= 0, device.name);
    }
}

// Takes things down in the reverse order of initTestCase: the logic layer goes first, while the
// simulated site and the environment still exist.
void TestAcsSiteReaders::cleanupTestCase()
{
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_env.reset();
}

void TestAcsSiteReaders::devicesAreListedWithTheirKind_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("twoWay");
    QTest::addColumn<int>("doors");
    QTest::addColumn<QStringList>("subControls");
    QTest::newRow("plain two-reader controller") << 0 << 12 << true << 4 << QStringList();
    // A centralised controller tells two-reader doors by sub-controller, not as a whole.
    QTest::newRow("Lab Doors") << 1 << 12 << false << 4
                               << QStringList{"1 East Wing online two-way: 0 1,2; 1 3,4",
                                              "2 West Wing online one-way: 2 5; 3 6"};
    // Reader numbers run on through the whole controller: doors 0 and 1 take 1,2 and 3,4, so the
    // single readers of doors 2 and 3 are 5 and 6. Sub-controller numbers may start at 0, and an
    // offline sub-controller is still listed with its doors.
    QTest::newRow("Tower Doors") << 2 << 12 << false << 4
                                 << QStringList{"0 Tower Base online two-way: 0 1,2; 1 3,4",
                                                "1 Tower Top offline one-way: 2 5",
                                                "2 Tower Annex online one-way: 3 6"};
    QTest::newRow("one-reader controller") << 3 << 12 << false << 4 << QStringList();
    QTest::newRow("attendance terminal") << 4 << 16 << false << 1 << QStringList();
    QTest::newRow("face-photo controller") << 5 << 12 << false << 2 << QStringList();
    QTest::newRow("gate lanes") << 7 << 12 << true << 2 << QStringList();
    QTest::newRow("one-door controller") << 8 << 12 << true << 1 << QStringList();
}

void TestAcsSiteReaders::devicesAreListedWithTheirKind()
{
    QFETCH(int, device);
    QFETCH(int, type);
    QFETCH(bool, twoWay);
    QFETCH(int, doors);
    QFETCH(QStringList, subControls);
    const qint64 id = m_ids.at(device);
    MeridModel::ACSTreeModelExpand expand(Devices(), Access(), nullptr);
    QCOMPARE(Devices()->GetDeviceType(id), type);
    QCOMPARE(expand.IsBidirectionDevice(id), twoWay);
    // The expected list also serves as the expected flag: a device is in the expand list exactly
    // when the row names sub-controllers.
    QCOMPARE(expand.DeviceIsInExpandList(id), !subControls.isEmpty());
    std::vector<MeridModel::ACSSubControlInfo_t> found;
    QCOMPARE(expand.GetSubControlInfo(id, found), !subControls.isEmpty());
    QCOMPARE(Described(found), subControls);

    int doorChannels = 0;
    std::vector<int64_t> channels;
    QCOMPARE(Devices()->GetDeviceChannels(id, channels), 0);
    for (const int64_t channel : channels) {
        MeridLogic::ChannelRecord record;
        // Only channels of the door kind are counted, so other channels a device may have do not
        // disturb the number.
        if (Devices()->GetChannel(channel, record) == 0 && record.m_kind == MeridLogic::ChannelDoor)
            ++doorChannels;
    }
    QCOMPARE(doorChannels, doors);

    // The numbers the controller puts into its events are the ones the tree offers.
    Sim::DeviceRecord site;
    QVERIFY(m_site->Site()->FindBySerial(kDevices[device].serial, &site));
    // Runs only for centralised controllers; for the others the list is empty and the test goes on
    // with the unknown numbers below.
    for (const MeridModel::ACSSubControlInfo_t& sub : found) {
        for (const MeridModel::ACSSubControlDoor_t& door : sub.doors) {
            QStringList sent;
            // The loop counts the readers within one door, and ReaderNumberOf turns that into the
            // number on the controller. Door 1 of Lab Doors has readers 0 and 1, which become 3
            // and 4.
            for (int reader = 0; reader < int(site.doors.at(size_t(door.doorNo)).readers.size()); ++reader)
                sent << QString::number(Sim::Site::ReaderNumberOf(site, door.doorNo, reader));
            QCOMPARE(sent, door.readers);
            // Starts with a number no door has, so a call that appended to the list instead of
            // replacing it would fail the comparison.
            std::vector<int> readers{99};
            QVERIFY(expand.GetReadersOfSubControl(id, door.doorNo, readers));
            QStringList listed;
            for (const int reader : readers)
                listed << QString::number(reader);
            QCOMPARE(listed, door.readers);
            // Each reader leads back to its door, the entry reader first.
            for (int at = 0; at < door.readers.size(); ++at) {
                // Preset to the opposite of the expected answer, so the call has to write it. For
                // reader 4 of Lab Doors it goes in as true and must come back false, with door 1.
                bool first = at != 0;
                QCOMPARE(expand.GetCentralDoorNo(id, door.readers.at(at).toInt(), first), door.doorNo);
                QCOMPARE(first, at == 0);
            }
        }
    }
    // An unknown reader gives door -1 and must also clear the flag. This is checked for every row,
    // with or without sub-controllers.
    bool first = true;
    QCOMPARE(expand.GetCentralDoorNo(id, 99, first), -1);
    QVERIFY(!first);
    // No sub-controller has such a door; the list is emptied.
    std::vector<int> none{7};
    QVERIFY(!expand.GetReadersOfSubControl(id, 99, none));
    QVERIFY(none.empty());
}

// The words in "classes" must stand in the order in which controllerClasses() asks, as the joined
// text is compared whole. An empty text means that none of the classes applies.
void TestAcsSiteReaders::controllerClasses_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("classes");
    // Face data also where a controller keeps faces of its persons already (Office, Lab).
    QTest::newRow("Office Doors") << 0 << "faceData fingerprint";
    QTest::newRow("Lab Doors") << 1 << "faceData fingerprint";
    QTest::newRow("Kiosk Doors") << 3 << "";
    QTest::newRow("Face Doors") << 5 << "facePhoto";
    QTest::newRow("Face Data Doors") << 6 << "faceData";
    QTest::newRow("Gate Lanes") << 7 << "asg";
    QTest::newRow("Single Door") << 8 << "fingerprint";
    QTest::newRow("Pek Doors") << 9 << "pek";
    QTest::newRow("Ruf Doors") << 10 << "oldRuf";
    // The family code is read from the type text.
    QTest::newRow("Zrn Doors") << 11 << "zrn";
}

void TestAcsSiteReaders::controllerClasses()
{
    QFETCH(int, device);
    QFETCH(QString, classes);
    const qint64 id = m_ids.at(device);
    MeridModel::ACSTreeModelExpand expand(Devices(), Access(), nullptr);
    QStringList found;
    if (expand.IsSupportFacePhoto(id))
        found << "facePhoto";
    if (expand.IsSupportFaceData(id))
        found << "faceData";
    // No row expects this word, so a device reported as this class fails its row.
    if (expand.IsFirstChipBsc(id))
        found << "firstChip";
    if (expand.IsAsg(id))
        found << "asg";
    if (expand.IsPek(id))
        found << "pek";
    if (expand.IsOldRuf(id))
        found << "oldRuf";
    if (expand.IsZrn(id))
        found << "zrn";
    if (Devices()->IsSupportFingerprint(id))
        found << "fingerprint";
    QCOMPARE(found.join(QLatin1Char(' ')), classes);
    // An id no device has is of no class.
    QVERIFY(!expand.IsSupportFacePhoto(id + 1000) && !expand.IsAsg(id + 1000) && !expand.IsPek(id + 1000)
            && !expand.IsOldRuf(id + 1000) && !expand.IsZrn(id + 1000));
    QVERIFY(!Devices()->IsSupportFingerprint(id + 1000));
}

void TestAcsSiteReaders::doorChannelIsRenamedOnTheController()
{
    // Index 9 is kPek, whose serial is used further down to find the same controller in the
    // simulated site.
    const qint64 id = m_ids.at(9);
    std::vector<int64_t> channels;
    QCOMPARE(Devices()->GetDeviceChannels(id, channels), 0);
    // Stays -1 when no door channel has number 1, and the check after the loop then stops the
    // test.
    int64_t door = -1;
    for (const int64_t channel : channels) {
        MeridLogic::ChannelRecord record;
        if (Devices()->GetChannel(channel, record) == 0 && record.m_kind == MeridLogic::ChannelDoor
            && record.m_number == 1)
            door = channel;
    }
    QVERIFY(door > 0);
    RenameLog log;
    // Registered before the rename, so that its event cannot be missed.
    QCOMPARE(Devices()->AddObserver(&log), 0);
    QCOMPARE(Devices()->SetDeviceParam(door, "Pek Rear Gate"), 0);
    // The pages that show the door hear of the new name.
    const QString told = QStringLiteral("%1 Pek Rear Gate").arg(door);
    // The event arrives on another thread, so the comparison is repeated until it holds or times
    // out.
    QTRY_COMPARE(log.Renames(), QStringList{told});
    MeridLogic::ChannelRecord record;
    QCOMPARE(Devices()->GetChannel(door, record), 0);
    QCOMPARE(record.m_name, std::string("Pek Rear Gate"));
    Sim::DeviceRecord site;
    QVERIFY(m_site->Site()->FindBySerial(kPek.serial, &site));
    // The new name must have reached the controller itself, at the door with the channel's number,
    // while door 0 keeps its old name.
    QCOMPARE(site.doors.at(1).name, std::string("Pek Rear Gate"));
    QCOMPARE(site.doors.at(0).name, std::string("Pek Front"));

    // A name is needed, and a door the controller has.
    QCOMPARE(Devices()->SetDeviceParam(door, ""), -1);
    QCOMPARE(Devices()->SetDeviceParam(door + 100, "No Such Door"), -1);
    // The two refused calls must leave the stored name as it was.
    QCOMPARE(Devices()->GetChannel(door, record), 0);
    QCOMPARE(record.m_name, std::string("Pek Rear Gate"));
    // The log is a local object, so the manager has to let go of it before the function ends.
    QCOMPARE(Devices()->RemoveObserver(&log), 0);
    // Still a single entry: the refused calls reported no rename.
    QCOMPARE(log.Renames(), QStringList{told});
}

void TestAcsSiteReaders::centralisedControllersAreListed()
{
    MeridModel::ACSTreeModelExpand expand(Devices(), Access(), nullptr);
    // The 42 is no expected id; it must be gone afterwards, which shows that the call replaces the
    // list's content.
    std::vector<int64_t> central{42};
    expand.GetAllInExpandListDevice(central);
    // Lab Doors and Tower Doors, in the order they were added. The comparison covers the order
    // too, and the offline sub-controller does not keep Tower Doors out.
    QCOMPARE(central, (std::vector<int64_t>{m_ids.at(1), m_ids.at(2)}));
}

// The class is declared in this source file, so its moc output has to be included here, after the
// declaration.
QTEST_MAIN(TestAcsSiteReaders)
#include "tst_acssitereaders.moc"
