// The fishlink.xml and MasterSlave.xml stores: what a file round trip keeps, which speed domes are handed
// out, and what a deleted device takes with it.

#include <memory>


#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>

#include "Fisheye/qfishlinkcfgmanage.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "support/testfiles.h"
#include "support/filesizelimit.h"

// Compares what two XML-backed stores hold in memory with what they leave on disk. The tests
// change a store and then look through a second store object, the raw bytes or FileBalls, so that
// memory cannot hide a wrong file. Before every test and data row, init builds a new fixture with
// one online dome, whose id in m_dome links plans and configurations to a device the program
// knows. Files written by hand are put in place before the store is created or told to load. The
// equality test uses no file at all.
class TestLinkStores : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fishLinkPlans();
    void fishLinkFileIsWrittenAsRead();
    void deletedDeviceLeavesNoDomeInAnyPlan();
    void failedSaveKeepsTheOldFile();
    void masterSlaveConfigs();
    void masterSlaveNumbersAsRead_data();
    void masterSlaveNumbersAsRead();
    void slaveEquality_data();
    void slaveEquality();

private:
    std::unique_ptr<LivePlayFixture> m_live;
    // Id of the dome that init adds; -1 means none yet, and init accepts 0 and above.
    qint64 m_dome = -1;
};

void TestLinkStores::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    // Added again for each test, because masterSlaveConfigs deletes this device.
    m_dome = LivePlayFixture::AddOnlineInLogic("Parking Speed Dome", "192.168.1.66");
    QVERIFY(m_dome >= 0);
}

void TestLinkStores::cleanup()
{
    LivePlayFixture::TearDown(m_live);
}

void TestLinkStores::fishLinkPlans()
{
    // A channel id is text of four parts joined by $, the device's number first. Building it from
    // m_dome ties the ball to a device that exists.
    const QString known = QString::number(m_dome) + QStringLiteral("$1$0$0");
    FishLinkInfo_t plan;
    plan.id = QStringLiteral("12$1$0$0");
    FishBallInfo_t unknown;
    unknown.id = QStringLiteral("99$1$0$0");
    FishBallInfo_t dome;
    dome.id = known;
    dome.ptzenable = true;
    dome.ptzx = -5;
    dome.points << FishLinkPoint_t{1, 2, 3, 4, 5} << FishLinkPoint_t{6, 7, 8, 9, 10};
    FishBallInfo_t shortId;
    // This id has just three parts, one short of a full channel id.
    shortId.id = QString::number(m_dome) + QStringLiteral("$1$0");
    plan.balls << unknown << dome << shortId;
    {
        QFishLinkCFGManage store;
        QVERIFY(store.SetLinkPlan(plan));
        plan.balls = {dome};
        // The same plan id is saved twice in this block; the second save must take the place of
        // the first, which is why one ball is expected afterwards.
        QVERIFY(store.SetLinkPlan(plan)); // replaces, never a second plan
    }
    // A new store object, created after the first one is gone, can know the plan only from the
    // file.
    QFishLinkCFGManage reread;
    FishLinkInfo_t out;
    // The id is the key of the lookup and has to be set before the call, which fills in the rest
    // of the record.
    out.id = plan.id;
    QVERIFY(reread.GetLinkPlan(out));
    QCOMPARE(out.balls.size(), 1);
    QCOMPARE(out.balls.first().id, known);
    QVERIFY(out.balls.first().ptzenable);
    QCOMPARE(out.balls.first().ptzx, -5);
    QCOMPARE(out.balls.first().points.size(), 2);
    // The last number of the last point: it shows that both points came back in order and with all
    // their values.
    QCOMPARE(out.balls.first().points.at(1).bz, 10);
    QVERIFY(reread.HasValidLinkPlan(plan.id));
    QVERIFY(!reread.HasValidLinkPlan(QStringLiteral("13$1$0$0")));

    // The dome's device is deleted: the plan keeps no dome and leaves the file.
    reread.RemoveDevice(m_dome);
    QVERIFY(!reread.HasValidLinkPlan(plan.id));
    QFile file(QFishLinkCFGManage::FilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The blank after the name matters: without it the text would also match the root element
    // FishLinkList, which stays in the file.
    QVERIFY(!file.readAll().contains("<FishLink "));
}

namespace {
// A fisheye channel linked to two speed domes, the first without a reference position, as the store writes it.
const char kTwoDomePlan[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<FishLinkList>\n"
    "    <FishLink id=\"12$1$0$0\">\n"
    "        <Ball id=\"15$1$0$0\" ptzenable=\"0\" ptzx=\"0\" ptzy=\"0\" ptzz=\"0\">\n"
    "            <Point fx=\"4096\" fy=\"4096\" bx=\"1800\" by=\"450\" bz=\"1\"/>\n"
    "        </Ball>\n"
    "        <Ball id=\"16$1$0$3\" ptzenable=\"1\" ptzx=\"-900\" ptzy=\"300\" ptzz=\"2\">\n"
    "            <Point fx=\"0\" fy=\"8192\" bx=\"3599\" by=\"900\" bz=\"30\"/>\n"
    "            <Point fx=\"-1\" fy=\"2147483647\" bx=\"-2147483648\" by=\"0\" bz=\"-5\"/>\n"
    "        </Ball>\n"
    "    </FishLink>\n"
    "</FishLinkList>\n";

// The balls' ids of every FishLink element of the file, as "plan:ball" texts in file order.
QStringList FileBalls(const QString& path)
{
    // Reads the file with its own XML reader, so an error that the store makes both in writing and
    // in reading still shows. Each Ball is joined to the FishLink id seen last; a FishLink without
    // a Ball adds nothing. A file that cannot be opened gives an empty list, and on broken XML the
    // loop ends with what was read up to there.
    QStringList balls;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return balls;
    QXmlStreamReader xml(&file);
    QString plan;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("FishLink"))
            plan = xml.attributes().value(QLatin1String("id")).toString();
        else if (xml.name() == QLatin1String("Ball"))
            balls << plan + QLatin1Char(':') + xml.attributes().value(QLatin1String("id")).toString();
    }
    return balls;
}
} // namespace

void TestLinkStores::fishLinkFileIsWrittenAsRead()
{
    const QString path = QFishLinkCFGManage::FilePath();
    QVERIFY(TestFiles::WriteAll(path, kTwoDomePlan));
    QFishLinkCFGManage store;
    // A plan without domes is kept in memory but written nowhere: the rewrite gives the file back unchanged.
    FishLinkInfo_t empty;
    empty.id = QStringLiteral("20$1$0$0");
    // Saving this plan is what makes the store write the file again; without a save the comparison
    // below would prove nothing.
    QVERIFY(store.SetLinkPlan(empty));
    // Compared byte for byte, so indentation, attribute order and line ends count too, as do the
    // smallest and largest 32-bit numbers in the second dome's points.
    QCOMPARE(TestFiles::ReadAll(path), QByteArray(kTwoDomePlan));
}

void TestLinkStores::deletedDeviceLeavesNoDomeInAnyPlan()
{
    // The deleted device's id lies beyond 32 bits; cut to 32 bits it would read as device 15.
    const QByteArray gone = QByteArray::number(Q_INT64_C(0x10000000F));
    // Three plans cover the three places where a device can appear: twice among the domes of
    // another fisheye, as the fisheye itself, and as the only dome of a plan.
    QVERIFY(TestFiles::WriteAll(QFishLinkCFGManage::FilePath(),
                                "<FishLinkList>"
                                "<FishLink id=\"12$1$0$0\">"
                                "<Ball id=\"" + gone + "$1$0$0\"/><Ball id=\"16$1$0$3\"/>"
                                "<Ball id=\"" + gone + "$1$0$1\"/><Ball id=\"15$1$0$0\"/>"
                                "</FishLink>"
                                "<FishLink id=\"" + gone + "$1$0$2\"><Ball id=\"16$1$0$0\"/></FishLink>"
                                "<FishLink id=\"13$1$0$0\"><Ball id=\"" + gone + "$1$0$0\"/></FishLink>"
                                "</FishLinkList>"));
    QFishLinkCFGManage store;
    store.RemoveDevice(Q_INT64_C(0x10000000F));
    // Both of its domes leave the first plan, its own fisheye's plan goes, and a plan left without domes
    // leaves the file.
    QCOMPARE(FileBalls(QFishLinkCFGManage::FilePath()),
             (QStringList{QStringLiteral("12$1$0$0:16$1$0$3"), QStringLiteral("12$1$0$0:15$1$0$0")}));
}

void TestLinkStores::failedSaveKeepsTheOldFile()
{
    const QString path = QFishLinkCFGManage::FilePath();
    QVERIFY(TestFiles::WriteAll(path, kTwoDomePlan));
    QFishLinkCFGManage store;
    FishLinkInfo_t big;
    big.id = QStringLiteral("30$1$0$0");
    FishBallInfo_t dome;
    dome.id = QStringLiteral("31$1$0$0");
    // 500 points of more than 40 characters each come to over 20000 bytes, far beyond the limit of
    // 4096 set below, while the old file fits well within it.
    for (int i = 0; i < 500; ++i)
        dome.points << FishLinkPoint_t{i, i, i, i, i};
    big.balls << dome;

    // A file-size limit stands in for a full disk: the new file cannot be written whole.
    bool saved = true;
    {
        // The limit holds for this block only. It has to be lifted before the last save of the
        // test, which must succeed.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.IsSet());
        saved = store.SetLinkPlan(big);
    }

    QVERIFY(!saved);
    // The old content must survive whole, neither cut short nor replaced by the part that fitted
    // under the limit.
    QCOMPARE(TestFiles::ReadAll(path), QByteArray(kTwoDomePlan));
    // The change stays in memory and reaches the file with the next save.
    FishLinkInfo_t other;
    other.id = QStringLiteral("40$1$0$0");
    // This plan has no domes and is not written itself; saving it makes the store write its whole
    // list, and the plan that failed before goes with it.
    QVERIFY(store.SetLinkPlan(other));
    QVERIFY(FileBalls(path).contains(QStringLiteral("30$1$0$0:31$1$0$0")));
}

void TestLinkStores::masterSlaveConfigs()
{
    MasterSlaveInfo_t config;
    config.id = "7$1$0$0";
    // The slave below gets both a plain point and a group, so the reread record shows which kind
    // this role keeps.
    config.role = 1;
    config.autoTrack = 1;
    config.scenenum = 2;
    SlaveInfo_t slave;
    slave.id = (QByteArray::number(m_dome) + "$1$0$0").toStdString();
    // The dome's login is for the device only.
    slave.userName = "domeuser";
    slave.password = "Dome@Secret9";
    slave.points.push_back(MasterSlavePoint_t());
    MasterSlavePointPair_t group;
    group.index = 3;
    // The two points keep their default values; only their number is checked after the reread.
    group.points.resize(2);
    slave.groups.push_back(group);
    config.slaveList.push_back(slave);
    {
        // This store ends with the block, so the reading store further down has the file as its
        // only source.
        QMasterSlaveConfigManager store;
        QVERIFY(store.SetConfig(config));
    }
    const QByteArray written = TestFiles::ReadAll(QMasterSlaveConfigManager::FilePath());
    QVERIFY(written.contains("<PointPair index=\"3\""));
    // Searches the raw bytes and not a reread record, so the login would be found under whatever
    // element or attribute it had been written.
    QVERIFY(!written.contains("domeuser") && !written.contains("Dome@Secret9"));
    QMasterSlaveConfigManager reread;
    MasterSlaveInfo_t out;
    QVERIFY(reread.GetConfig("7$1$0$0", out));
    // The login comes back empty after a reread, so whoever needs it has to get it from somewhere
    // other than this store.
    QVERIFY(out.slaveList.front().userName.empty() && out.slaveList.front().password.empty());
    QCOMPARE(out.autoTrack, 1);
    QCOMPARE(out.role, 1u);
    QCOMPARE(out.scenenum, 2u);
    QCOMPARE(out.slaveList.size(), size_t(1));
    // Role 1 keeps its groups only.
    QVERIFY(out.slaveList.front().points.empty());
    QCOMPARE(out.slaveList.front().groups.front().index, 3u);
    QCOMPARE(out.slaveList.front().groups.front().points.size(), size_t(2));
    QVERIFY(reread.HasValidConfig(QStringLiteral("7$1$0$0")));

    // An unknown master leaves the caller's record as it was, its slaves included.
    MasterSlaveInfo_t untouched;
    untouched.autoTrack = 4;
    untouched.slaveList.push_back(slave);
    // The call reports failure and must not clear the record first, so a caller may pass one that
    // already holds data.
    QVERIFY(!reread.GetConfig("8$1$0$0", untouched));
    QCOMPARE(untouched.autoTrack, 4);
    QCOMPARE(untouched.slaveList.size(), size_t(1));
    QCOMPARE(untouched.slaveList.front().id, slave.id);
    QCOMPARE(untouched.slaveList.front().password, slave.password);

    // The first slave's device is gone: the configuration is dropped from memory and file.
    LivePlayFixture::Devices()->DeleteDevice(m_dome);
    QVERIFY(!reread.HasValidConfig(QStringLiteral("7$1$0$0")));
    QVERIFY(!reread.GetConfig("7$1$0$0", out));
    // A third store, created after the deletion, can find the configuration only in the file; the
    // checks on the second store cover memory.
    QMasterSlaveConfigManager third;
    QVERIFY(!third.GetConfig("7$1$0$0", out));
}

// The file always holds one group and one plain point. The last two columns tell how many of each
// are left, and the role as read decides that: role 1 leaves 1 and 0, role 0 leaves 0 and 1.
void TestLinkStores::masterSlaveNumbersAsRead_data()
{
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<uint>("readRole");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("points");
    // Unsigned numbers above the signed range read as 0, and role 0 keeps plain points only.
    QTest::newRow("role 1") << QByteArray("1") << 1u << 1 << 0;
    // 4294967295 fits an unsigned 32-bit number but lies above 2147483647, the largest signed one.
    QTest::newRow("role above the signed range") << QByteArray("4294967295") << 0u << 0 << 1;
    QTest::newRow("role not a number") << QByteArray("x1") << 0u << 0 << 1;
}

void TestLinkStores::masterSlaveNumbersAsRead()
{
    QFETCH(QByteArray, role);
    QFETCH(uint, readRole);
    QFETCH(int, groups);
    QFETCH(int, points);
    // A file of its own name, handed to Load, so the text can hold numbers that SetConfig would
    // not be given.
    const QString path = QDir(m_live->login.env.ConfigDir()).filePath(QStringLiteral("hand.xml"));
    QVERIFY(TestFiles::WriteAll(path, "<?xml version=\"1.0\"?><MasterSlaveList>"
                                      "<MasterSlave id=\"7$1$0$0\" role=\"" + role + "\" scenenum=\"2\" trackMinTime=\"-3\">"
                                      "<Slave id=\"9$1$0$0\" sn=\"SN9\" preset=\"12\">"
                                      "<PointPair index=\"4294967295\"><Point mx=\"8192\" sensorID=\"7\"/></PointPair>"
                                      "<Point mx=\"5\"/></Slave></MasterSlave></MasterSlaveList>"));
    QMasterSlaveConfigManager store;
    QVERIFY(store.Load(path));
    MasterSlaveInfo_t out;
    QVERIFY(store.GetConfig("7$1$0$0", out));
    QCOMPARE(out.role, readRole);
    QCOMPARE(out.scenenum, 2u);
    // Signed fields keep a negative value, and trackMaxTime, which the file does not mention,
    // reads as 0.
    QCOMPARE(out.trackMinTime, -3);
    QCOMPARE(out.trackMaxTime, 0);
    QCOMPARE(out.slaveList.size(), size_t(1));
    const SlaveInfo_t& slave = out.slaveList.front();
    QCOMPARE(slave.preset, 12);
    QCOMPARE(int(slave.groups.size()), groups);
    QCOMPARE(int(slave.points.size()), points);
    // front() on an empty container is undefined, so the values are read from the one list that
    // the role has left filled.
    if (groups == 1) {
        // The pair's index follows the same rule as the role: 4294967295 is above the signed range
        // and becomes 0, while the pair itself is kept.
        QCOMPARE(slave.groups.front().index, 0u);
        QCOMPARE(slave.groups.front().points.front().mx, 8192);
        QCOMPARE(slave.groups.front().points.front().sensorID, 7u);
    } else {
        QCOMPARE(slave.points.front().mx, 5);
    }
}

// Two slaves are equal when their ids match, or when their serials match and are not empty;
// serials are compared with regard to case.
void TestLinkStores::slaveEquality_data()
{
    QTest::addColumn<QByteArray>("idA");
    QTest::addColumn<QByteArray>("snA");
    QTest::addColumn<QByteArray>("idB");
    QTest::addColumn<QByteArray>("snB");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same id, other serials") << QByteArray("5$1$0$0") << QByteArray("SD1") << QByteArray("5$1$0$0")
                                            << QByteArray("SD2") << true;
    QTest::newRow("other ids, same serial") << QByteArray("5$1$0$0") << QByteArray("SD1") << QByteArray("6$1$0$0")
                                            << QByteArray("SD1") << true;
    // Two empty serials are no match. Otherwise any two slaves without a known serial would count
    // as the same one.
    QTest::newRow("other ids, both serials empty") << QByteArray("5$1$0$0") << QByteArray() << QByteArray("6$1$0$0")
                                                   << QByteArray() << false;
    QTest::newRow("other ids, one serial empty") << QByteArray("5$1$0$0") << QByteArray() << QByteArray("6$1$0$0")
                                                 << QByteArray("SD1") << false;
    QTest::newRow("same id, both serials empty") << QByteArray("5$1$0$0") << QByteArray() << QByteArray("5$1$0$0")
                                                 << QByteArray() << true;
    QTest::newRow("serial differs in case") << QByteArray("5$1$0$0") << QByteArray("sd1") << QByteArray("6$1$0$0")
                                            << QByteArray("SD1") << false;
    // Equality does not carry over: 5 with SD1 equals 6 with SD1, and that equals 6 with SD2 by
    // its id, yet the first and the last differ. Code that sorts, hashes or groups slaves cannot
    // rely on this operator alone.
    QTest::newRow("nothing alike") << QByteArray("5$1$0$0") << QByteArray("SD1") << QByteArray("6$1$0$0")
                                   << QByteArray("SD2") << false;
}

void TestLinkStores::slaveEquality()
{
    QFETCH(QByteArray, idA);
    QFETCH(QByteArray, snA);
    QFETCH(QByteArray, idB);
    QFETCH(QByteArray, snB);
    QFETCH(bool, equal);
    SlaveInfo_t a;
    a.id = idA.toStdString();
    a.sn = snA.toStdString();
    SlaveInfo_t b;
    b.id = idB.toStdString();
    b.sn = snB.toStdString();
    QCOMPARE(a == b, equal);
    // Asked both ways round, since the row with one empty serial could pass in one order and fail
    // in the other if only one side were tested for being empty.
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
}

QTEST_MAIN(TestLinkStores)
#include "tst_linkstores.moc"
