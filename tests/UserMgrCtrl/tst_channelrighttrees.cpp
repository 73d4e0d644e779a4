// The group and region trees filtered by the operator's channel rights, offscreen over the simulated site:
// what a filtered operator and the administrator see, how the trees follow withdrawn rights and device
// events, the right kinds that never or always filter, and devices hidden beside the rights.

#include <memory>

#include <QtTest>

#include "PlayBackCtrl/Query/querydevicetreeandview.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/showchannelmodemap.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "UserMgrCtrl/ichannelrightvalidator.h"
#include "UserMgrCtrl/regiontreewithchannelright.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"

namespace {

// The node ids of that kind the view shows.
void CollectShown(const QAbstractItemModel* model, const QModelIndex& parent, int kind, QSet<qint64>& ids)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(MeridModel::TreeRoleNodeKind).toInt() == kind)
            ids.insert(index.data(MeridModel::TreeRoleNodeId).toLongLong());
        CollectShown(model, index, kind, ids);
    }
}

QSet<qint64> Shown(const QTreeView& tree, int kind)
{
    QSet<qint64> ids;
    CollectShown(tree.model(), QModelIndex(), kind, ids);
    return ids;
}

// Accepts the channels listed.
class ListValidator : public IChannelRightValidator
{
public:
    bool IsValid(const QString& channelId) override { return accepted.contains(channelId); }
    QStringList accepted;
};

} // namespace

class TestChannelRightTrees : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void filteredOperatorSeesGrantedVideoChannelsOnly();
    void userAndRoleMustBothHoldTheRight();
    void burstOfEventsGivesOneRefresh();
    void administratorSeesEverything_data();
    void administratorSeesEverything();
    void rightKindsThatAlwaysOrNeverFilter();
    void devicesHiddenByCallerStayHiddenBesideTheRights();
    void eventsThatRefresh_data();
    void eventsThatRefresh();

private:
    static MeridLogic::IDeviceManager* Devices() { return LivePlayFixture::Devices(); }
    // The id of the device's video channel of that number.
    static qint64 VideoChannel(qint64 deviceId, int number)
    {
        std::vector<int64_t> ids;
        Devices()->GetDeviceChannels(deviceId, ids);
        for (const int64_t id : ids) {
            MeridLogic::ChannelRecord record;
            if (Devices()->GetChannel(id, record) == 0 && record.m_kind == MeridLogic::ChannelVideo &&
                record.m_number == number)
                return id;
        }
        return -1;
    }
    static QSet<qint64> AllChannels()
    {
        std::vector<int64_t> ids;
        Devices()->GetAllChannels(ids);
        return QSet<qint64>(ids.begin(), ids.end());
    }
    void SetRight(const QByteArray& channelId, uint32_t rights)
    {
        m_live->login.users->SetUserChannelRight(m_live->login.users->GetUserIdByName("op"), channelId.constData(),
                                                 rights);
    }

    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<MeridModel::GroupTreeModel> m_groupModel;
    std::unique_ptr<MeridModel::RegionTreeModel> m_regionModel;
    qint64 m_recorder = -1;
    qint64 m_camera = -1;
};

void TestChannelRightTrees::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_recorder = LivePlayFixture::AddOnlineInLogic("Lobby Recorder", "192.168.1.108");
    m_camera = LivePlayFixture::AddOnlineInLogic("Entrance Bullet", "192.168.1.64");
    QVERIFY(m_recorder >= 0 && m_camera >= 0);
    // Mode 1: alarm inputs and outputs are listed beside the video channels.
    m_groupModel.reset(new MeridModel::GroupTreeModel(Devices(), 1));
    m_regionModel.reset(new MeridModel::RegionTreeModel(Devices(), 1));
}

void TestChannelRightTrees::cleanup()
{
    m_groupModel.reset();
    m_regionModel.reset();
    LivePlayFixture::TearDown(m_live);
}

void TestChannelRightTrees::filteredOperatorSeesGrantedVideoChannelsOnly()
{
    m_live->LogIn(false);
    SetRight(LivePlayFixture::Channel(3, m_recorder), 16);
    // Rights on an alarm input do not make it a channel to watch.
    SetRight(QByteArray::number(m_recorder) + "$3$0$0", 0xFFFF);
    // The playback right alone is not the live-view right.
    SetRight(LivePlayFixture::Channel(5, m_recorder), 64);

    GroupTreeWithChannelRight group(nullptr, 0);
    group.SetModel(m_groupModel.get());
    RegionTreeWithChannelRight region(nullptr, 0);
    region.SetModel(m_regionModel.get());
    const qint64 channel3 = VideoChannel(m_recorder, 3);
    QTRY_COMPARE(Shown(group, 3), QSet<qint64>{channel3});
    QCOMPARE(Shown(group, 2), QSet<qint64>{m_recorder});
    QCOMPARE(Shown(region, 2), QSet<qint64>{channel3});

    // The record query's tree asks for the playback right instead.
    GroupTreeWithChannelRight playback(nullptr, 1);
    playback.SetModel(m_groupModel.get());
    QCOMPARE(Shown(playback, 3), QSet<qint64>{VideoChannel(m_recorder, 5)});

    // A camera is judged by its own channel; the trees follow the next device event on their own.
    SetRight(LivePlayFixture::Channel(0, m_camera), 16);
    SetRight(LivePlayFixture::Channel(3, m_recorder), 0);
    QVERIFY(Devices()->SetChannelName(VideoChannel(m_camera, 0), "Front door") == 0);
    const qint64 cameraChannel = VideoChannel(m_camera, 0);
    QTRY_COMPARE(Shown(group, 3), QSet<qint64>{cameraChannel});
    QCOMPARE(Shown(group, 2), QSet<qint64>{m_camera});
    QTRY_COMPARE(Shown(region, 2), QSet<qint64>{cameraChannel});
}

void TestChannelRightTrees::userAndRoleMustBothHoldTheRight()
{
    OrbSdk::IORBSDKUserManager* users = m_live->login.users;
    OrbSdk::RoleInfo role;
    qstrncpy(role.name, "Guards", sizeof(role.name));
    const int roleId = users->AddRole(&role);
    QVERIFY(roleId > 1);
    OrbSdk::UserInfo op;
    qstrncpy(op.name, "op", sizeof(op.name));
    op.roleId = roleId;
    const int userId = users->AddUser(&op);
    QVERIFY(userId > 1);
    m_live->login.LogInAtComponent("op");
    // The role holds channels 1 and 2, the operator 2 and 3: only 2 is held by both.
    for (int number : {1, 2})
        users->SetRoleChannelRight(roleId, LivePlayFixture::Channel(number, m_recorder).constData(), 16 | 64);
    for (int number : {2, 3})
        users->SetUserChannelRight(userId, LivePlayFixture::Channel(number, m_recorder).constData(), 16 | 64);

    GroupTreeWithChannelRight live(nullptr, 0);
    live.SetModel(m_groupModel.get());
    RegionTreeWithChannelRight liveRegion(nullptr, 0);
    liveRegion.SetModel(m_regionModel.get());
    GroupTreeWithChannelRight query(nullptr, 1);
    query.SetModel(m_groupModel.get());
    const QSet<qint64> both{VideoChannel(m_recorder, 2)};
    QTRY_COMPARE(Shown(live, 3), both);
    QCOMPARE(Shown(liveRegion, 2), both);
    QCOMPARE(Shown(query, 3), both);
    QCOMPARE(Shown(query, 2), QSet<qint64>{m_recorder});
    // The record query's panel builds its tree the same way.
    QueryDeviceTreeAndView panel;
    QTRY_COMPARE(Shown(*panel.GetTreeCtrl(), panel.IsGroupMode() ? 3 : 2), both);

    // The role losing its right is enough: the next device change hides the channel and its recorder.
    users->SetRoleChannelRight(roleId, LivePlayFixture::Channel(2, m_recorder).constData(), 64);
    QVERIFY(Devices()->SetChannelName(VideoChannel(m_recorder, 2), "Lobby") == 0);
    QTRY_VERIFY(Shown(live, 2).isEmpty());
    QVERIFY(Shown(live, 3).isEmpty());
    QTRY_VERIFY(Shown(liveRegion, 2).isEmpty());
    QTRY_COMPARE(Shown(query, 3), both);
    QCOMPARE(Shown(*panel.GetTreeCtrl(), panel.IsGroupMode() ? 3 : 2), both);
}

void TestChannelRightTrees::burstOfEventsGivesOneRefresh()
{
    m_live->LogIn(false);
    GroupTreeWithChannelRight tree(nullptr, 0);
    auto* timer = tree.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(timer != nullptr && !timer->isActive());
    QSignalSpy refreshes(timer, &QTimer::timeout);
    MeridLogic::LogicEvent event;
    for (const int id : {1016, 1036, 1037}) {
        event.m_eventId = id;
        tree.NotifyEvent(&event);
    }
    QTRY_COMPARE(refreshes.count(), 1);
    // Every request of the burst was taken before that refresh: none is left for a second one.
    QVERIFY(!timer->isActive());
}

void TestChannelRightTrees::administratorSeesEverything_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<bool>("everything");
    QTest::newRow("administrator") << QByteArray("admin") << true;
    // Only the exact name is the administrator.
    QTest::newRow("name in other case") << QByteArray("Admin") << false;
}

void TestChannelRightTrees::administratorSeesEverything()
{
    QFETCH(QByteArray, user);
    QFETCH(bool, everything);
    if (user != "admin") {
        OrbSdk::UserInfo info;
        qstrncpy(info.name, user.constData(), sizeof(info.name));
        info.roleId = 1;
        QVERIFY(m_live->login.users->AddUser(&info) > 0);
    }
    m_live->login.LogInAtComponent(user.constData());

    GroupTreeWithChannelRight group(nullptr, 0);
    group.SetModel(m_groupModel.get());
    RegionTreeWithChannelRight region(nullptr, 0);
    region.SetModel(m_regionModel.get());
    MeridComponent::GroupTreeCtrl plain;
    plain.SetModel(m_groupModel.get());
    QVERIFY(!Shown(plain, 3).isEmpty());
    QCOMPARE(Shown(group, 3) == Shown(plain, 3), everything);
    QCOMPARE(Shown(group, 2).isEmpty(), !everything);
    QCOMPARE(Shown(region, 2).isEmpty(), !everything);
}

void TestChannelRightTrees::rightKindsThatAlwaysOrNeverFilter()
{
    // Kinds without a validator never hide, even for an operator without rights.
    m_live->LogIn(false);
    MeridComponent::GroupTreeCtrl plain;
    plain.SetModel(m_groupModel.get());
    GroupTreeWithChannelRight other(nullptr, 5);
    other.SetModel(m_groupModel.get());
    RegionTreeWithChannelRight regionUsermgr(nullptr, 2);
    regionUsermgr.SetModel(m_regionModel.get());
    QVERIFY(other.GetValidator() == nullptr);
    QCOMPARE(Shown(other, 3), Shown(plain, 3));
    QCOMPARE(Shown(other, 2), Shown(plain, 2));
    QCOMPARE(Shown(regionUsermgr, 2).size(), 17);

    // User management filters for the administrator too: nothing until its owner gives it a validator.
    m_live->login.LogInAtComponent("admin");
    QTRY_COMPARE(UserRoleVudeve::GetLoginUserName(), QStringLiteral("admin"));
    GroupTreeWithChannelRight usermgr(nullptr, 2);
    usermgr.SetModel(m_groupModel.get());
    QVERIFY(Shown(usermgr, 3).isEmpty());
    auto* validator = dynamic_cast<UsermgrChnlValidator*>(usermgr.GetValidator());
    QVERIFY(validator != nullptr);
    ListValidator owner;
    owner.accepted << QString::fromLatin1(LivePlayFixture::Channel(0, m_camera));
    validator->SetValidator(&owner);
    usermgr.RefreshNow();
    QCOMPARE(Shown(usermgr, 3), QSet<qint64>{VideoChannel(m_camera, 0)});
    QCOMPARE(Shown(usermgr, 2), QSet<qint64>{m_camera});
}

void TestChannelRightTrees::devicesHiddenByCallerStayHiddenBesideTheRights()
{
    const qint64 alarmHost = LivePlayFixture::AddOnlineInLogic("Perimeter Alarm Host", "192.168.1.140");
    QVERIFY(alarmHost >= 0);
    m_live->LogIn(false);
    SetRight(LivePlayFixture::Channel(0, m_recorder), 16);
    GroupTreeWithChannelRight group(nullptr, 0);
    group.SetModel(m_groupModel.get());
    QTRY_COMPARE(Shown(group, 2), QSet<qint64>{m_recorder});

    // The alarm controllers are hidden, and the devices the rights hide stay hidden: here the camera, whose
    // new right the tree has not seen yet.
    SetRight(LivePlayFixture::Channel(0, m_camera), 16);
    ShowChannelModeMap::HideAlarmControllers(&group);
    QCOMPARE(Shown(group, 2), QSet<qint64>{m_recorder});
    // A refresh for the new right brings the camera back and no alarm controller.
    group.RefreshNow();
    QCOMPARE(Shown(group, 2), (QSet<qint64>{m_recorder, m_camera}));
    group.HideNodeDevice({});
    QCOMPARE(Shown(group, 2), (QSet<qint64>{m_recorder, m_camera}));
}

void TestChannelRightTrees::eventsThatRefresh_data()
{
    QTest::addColumn<int>("eventId");
    QTest::addColumn<bool>("response");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("region");
    QTest::newRow("device added") << 1016 << true << 0 << true << true;
    QTest::newRow("device added, failed") << 1016 << true << 1 << false << false;
    QTest::newRow("1002 failed") << 1002 << true << 1 << true << true;
    QTest::newRow("group changed") << 1005 << false << 0 << true << false;
    QTest::newRow("region changed") << 1009 << false << 0 << false << true;
    QTest::newRow("notification, result ignored") << 1036 << false << 7 << true << true;
    QTest::newRow("outside the table") << 1041 << false << 0 << false << false;
}

void TestChannelRightTrees::eventsThatRefresh()
{
    QFETCH(int, eventId);
    QFETCH(bool, response);
    QFETCH(int, result);
    QFETCH(bool, group);
    QFETCH(bool, region);
    m_live->LogIn(false);
    GroupTreeWithChannelRight groupTree(nullptr, 0);
    RegionTreeWithChannelRight regionTree(nullptr, 0);
    QSignalSpy groupAsks(&groupTree, &GroupTreeWithChannelRight::SignalNeedRefreshAsyn);
    QSignalSpy regionAsks(&regionTree, &RegionTreeWithChannelRight::SignalNeedRefreshAsyn);
    MeridLogic::LogicEvent event;
    event.m_eventId = eventId;
    event.m_result = result;
    for (int i = 0; i < 3; ++i) {
        if (response) {
            groupTree.ResponseEvent(&event);
            regionTree.ResponseEvent(&event);
        } else {
            groupTree.NotifyEvent(&event);
            regionTree.NotifyEvent(&event);
        }
    }
    QCOMPARE(groupAsks.count(), group ? 3 : 0);
    QCOMPARE(regionAsks.count(), region ? 3 : 0);
    QVERIFY(groupTree.ResponseEvent(nullptr) == 0 && groupAsks.count() == (group ? 3 : 0));
}

QTEST_MAIN(TestChannelRightTrees)
#include "tst_channelrighttrees.moc"
