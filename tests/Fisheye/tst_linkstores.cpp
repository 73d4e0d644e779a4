// The fishlink.xml and MasterSlave.xml stores: what a file round trip keeps, which speed domes are handed
// out, and what a deleted device takes with it.

#include <memory>

#include <QFile>
#include <QtTest>

#include "Fisheye/qfishlinkcfgmanage.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "RealPlayCtrl/liveplayfixture.h"

class TestLinkStores : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fishLinkPlans();
    void masterSlaveConfigs();

private:
    std::unique_ptr<LivePlayFixture> m_live;
    qint64 m_dome = -1;
};

void TestLinkStores::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_dome = LivePlayFixture::AddOnlineInLogic("Parking Speed Dome", "192.168.1.66");
    QVERIFY(m_dome >= 0);
}

void TestLinkStores::cleanup()
{
    LivePlayFixture::TearDown(m_live);
}

void TestLinkStores::fishLinkPlans()
{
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
    shortId.id = QString::number(m_dome) + QStringLiteral("$1$0");
    plan.balls << unknown << dome << shortId;
    {
        QFishLinkCFGManage store;
        QVERIFY(store.SetLinkPlan(plan));
        plan.balls = {dome};
        QVERIFY(store.SetLinkPlan(plan)); // replaces, never a second plan
    }
    QFishLinkCFGManage reread;
    FishLinkInfo_t out;
    out.id = plan.id;
    QVERIFY(reread.GetLinkPlan(out));
    QCOMPARE(out.balls.size(), 1);
    QCOMPARE(out.balls.first().id, known);
    QVERIFY(out.balls.first().ptzenable);
    QCOMPARE(out.balls.first().ptzx, -5);
    QCOMPARE(out.balls.first().points.size(), 2);
    QCOMPARE(out.balls.first().points.at(1).bz, 10);
    QVERIFY(reread.HasValidLinkPlan(plan.id));
    QVERIFY(!reread.HasValidLinkPlan(QStringLiteral("13$1$0$0")));

    // The dome's device is deleted: the plan keeps no dome and leaves the file.
    reread.RemoveDevice(m_dome);
    QVERIFY(!reread.HasValidLinkPlan(plan.id));
    QFile file(QFishLinkCFGManage::FilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("<FishLink "));
}

void TestLinkStores::masterSlaveConfigs()
{
    MasterSlaveInfo_t config;
    config.id = "7$1$0$0";
    config.role = 1;
    config.autoTrack = 1;
    config.scenenum = 2;
    SlaveInfo_t slave;
    slave.id = (QByteArray::number(m_dome) + "$1$0$0").toStdString();
    slave.points.push_back(MasterSlavePoint_t());
    MasterSlavePointPair_t group;
    group.index = 3;
    group.points.resize(2);
    slave.groups.push_back(group);
    config.slaveList.push_back(slave);
    {
        QMasterSlaveConfigManager store;
        QVERIFY(store.SetConfig(config));
    }
    QMasterSlaveConfigManager reread;
    MasterSlaveInfo_t out;
    QVERIFY(reread.GetConfig("7$1$0$0", out));
    QCOMPARE(out.autoTrack, 1);
    QCOMPARE(out.role, 1u);
    QCOMPARE(out.scenenum, 2u);
    QCOMPARE(out.slaveList.size(), size_t(1));
    // Role 1 keeps its groups only.
    QVERIFY(out.slaveList.front().points.empty());
    QCOMPARE(out.slaveList.front().groups.front().index, 3u);
    QCOMPARE(out.slaveList.front().groups.front().points.size(), size_t(2));
    QVERIFY(reread.HasValidConfig(QStringLiteral("7$1$0$0")));

    MasterSlaveInfo_t untouched;
    untouched.autoTrack = 4;
    QVERIFY(!reread.GetConfig("8$1$0$0", untouched));
    QCOMPARE(untouched.autoTrack, 4);

    // The first slave's device is gone: the configuration is dropped from memory and file.
    LivePlayFixture::Devices()->DeleteDevice(m_dome);
    QVERIFY(!reread.HasValidConfig(QStringLiteral("7$1$0$0")));
    QVERIFY(!reread.GetConfig("7$1$0$0", out));
    QMasterSlaveConfigManager third;
    QVERIFY(!third.GetConfig("7$1$0$0", out));
}

QTEST_MAIN(TestLinkStores)
#include "tst_linkstores.moc"
