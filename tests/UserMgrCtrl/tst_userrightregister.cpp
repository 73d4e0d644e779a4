// Granting devices added during the run to the logged-in operator and the operator's role, over the
// simulated site: what is granted and to whom, which devices are left alone, the administrator's devices
// that wait for an operator, and the operator who still unlocks the screen afterwards.

#include <memory>

#include <QLineEdit>
#include <QtTest>

#include "ClientInitCtrl/loginfixture.h"
#include "ClientInitCtrl/qtalunlockdlg.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "UserMgrCtrl/userrightregister.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "meridmodel/grouptreemodel.h"
#include "support/simsitefixture.h"

namespace {
constexpr int kModuleLiveView = 1;
constexpr int kModulePlayback = 2;
const QByteArray kPassword("Guard#2024");

QByteArray ChannelOf(qint64 deviceId, int number)
{
    return QByteArray::number(deviceId) + "$1$0$" + QByteArray::number(number);
}

// The ids of the channel nodes the view shows.
void CollectChannels(const QAbstractItemModel* model, const QModelIndex& parent, QSet<qint64>& ids)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(MeridModel::TreeRoleNodeKind).toInt() == 3)
            ids.insert(index.data(MeridModel::TreeRoleNodeId).toLongLong());
        CollectChannels(model, index, ids);
    }
}
} // namespace

class TestUserRightRegister : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newDeviceIsGrantedOnceOnlineAndTheOperatorStillUnlocks();
    void administratorLeavesTheDeviceWaiting();
    void deviceOfflineAtItsTickIsGrantedWhenItComesOnline();

private:
    static MeridLogic::IDeviceManager* Devices() { return LivePlayFixture::Devices(); }
    // An operator "op" in a role of the given module rights, the operator's own module rights, a password.
    void AddOperator(int roleRights, int userRights, int roleId = 0)
    {
        if (roleId == 0) {
            OrbSdk::RoleInfo role;
            qstrncpy(role.name, "Guards", sizeof(role.name));
            roleId = m_login->users->AddRole(&role);
            QVERIFY(roleId > 1);
            QCOMPARE(m_login->users->SetRoleRights(roleId, uint32_t(roleRights)), 0);
        }
        OrbSdk::UserInfo user;
        qstrncpy(user.name, "op", sizeof(user.name));
        user.roleId = roleId;
        m_userId = m_login->users->AddUser(&user);
        QVERIFY(m_userId > 1);
        m_roleId = roleId;
        QCOMPARE(m_login->users->SetUserMenuRights(m_userId, uint32_t(userRights)), 0);
        m_login->SetPassword("op", kPassword);
    }
    int UserRight(const QByteArray& channel)
    {
        int bits = -1;
        m_login->users->GetUserRight(m_userId, channel.constData(), &bits);
        return bits;
    }
    int RoleRight(const QByteArray& channel)
    {
        int bits = -1;
        m_login->users->GetRoleChannelRight(m_roleId, channel.constData(), &bits);
        return bits;
    }

    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<SimSiteFixture> m_site;
    int m_userId = 0;
    int m_roleId = 0;
};

void TestUserRightRegister::init()
{
    m_login.reset(new LoginFixture);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    QVERIFY(LivePlayFixture::StartDeviceManager());
}

void TestUserRightRegister::cleanup()
{
    TalClientApp().m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_login.reset();
}

void TestUserRightRegister::newDeviceIsGrantedOnceOnlineAndTheOperatorStillUnlocks()
{
    // The role may watch but not play back; the operator may do both.
    AddOperator(kModuleLiveView, kModuleLiveView | kModulePlayback);
    // A device of an earlier run is not this run's business.
    const qint64 camera = LivePlayFixture::AddOnlineInLogic("Entrance Bullet", "192.168.1.64");
    QVERIFY(camera >= 0);
    m_login->LogInAtComponent("op");
    UserRightRegister registrar;
    MeridModel::GroupTreeModel model(Devices(), 0);
    GroupTreeWithChannelRight liveTree(nullptr, 0);
    liveTree.SetModel(&model);

    const qint64 recorder = LivePlayFixture::AddOnlineInLogic("Lobby Recorder", "192.168.1.108");
    QVERIFY(recorder >= 0);
    const int count = Devices()->GetChannelCount(recorder, MeridLogic::ChannelVideo);
    QVERIFY(count > 1);
    // PTZ and e-focus always, live view from the module right, playback and export only for the operator.
    QTRY_COMPARE(UserRight(ChannelOf(recorder, count - 1)), 4 + 256 + 16 + 64 + 128);
    for (int number = 0; number < count; ++number) {
        QCOMPARE(UserRight(ChannelOf(recorder, number)), 4 + 256 + 16 + 64 + 128);
        QCOMPARE(RoleRight(ChannelOf(recorder, number)), 4 + 256 + 16);
    }
    QCOMPARE(UserRight(ChannelOf(recorder, count)), 0);

    // The earlier device coming online again is still not granted.
    QCOMPARE(Devices()->LogoutDevice(camera), 0);
    QCOMPARE(Devices()->LoginDevice(camera), 0);
    QTRY_VERIFY(Devices()->IsDeviceOnline(camera));
    QCOMPARE(registrar.OnDevOnline(camera), 0);
    QCOMPARE(UserRight(ChannelOf(camera, 0)), 0);
    QCOMPARE(RoleRight(ChannelOf(camera, 0)), 0);

    // The live-view tree follows on its own with the recorder's channels.
    std::vector<int64_t> recorderChannels;
    Devices()->GetDeviceChannels(recorder, recorderChannels);
    QSet<qint64> expected;
    for (const int64_t id : recorderChannels) {
        MeridLogic::ChannelRecord record;
        if (Devices()->GetChannel(id, record) == 0 && record.m_kind == MeridLogic::ChannelVideo)
            expected.insert(id);
    }
    QTRY_VERIFY([&] {
        QSet<qint64> shown;
        CollectChannels(liveTree.model(), QModelIndex(), shown);
        return shown == expected;
    }());

    // The operator's check value covers the new rights: the screen lock still opens.
    QTalUnlockDlg unlock;
    unlock.show();
    QTest::keyClicks(unlock.PasswordEdit(), QString::fromUtf8(kPassword));
    QTest::keyClick(&unlock, Qt::Key_Return);
    QCOMPARE(unlock.result(), int(QDialog::Accepted));
}

void TestUserRightRegister::administratorLeavesTheDeviceWaiting()
{
    // An operator of the built-in administrator role: the role is never written to.
    AddOperator(0, 0, 1);
    m_login->LogInAtComponent("admin");
    UserRightRegister registrar;
    const qint64 recorder = LivePlayFixture::AddOnlineInLogic("Lobby Recorder", "192.168.1.108");
    QVERIFY(recorder >= 0);
    const QByteArray channel = ChannelOf(recorder, 0);
    const int adminRoleBits = RoleRight(QByteArray("999999$1$0$0"));
    // However often it is tried, nothing is granted while the administrator is logged in.
    QCOMPARE(registrar.OnDevOnline(recorder), 0);
    registrar.OnTimer();
    QCOMPARE(UserRight(channel), 0);

    // The next operator logged in when the device is tried again gets it; the role stays untouched.
    m_login->LogInAtComponent("op");
    QTRY_COMPARE(UserRoleVudeve::GetLoginUserName(), QStringLiteral("op"));
    registrar.OnTimer();
    QCOMPARE(UserRight(channel), 4 + 256);
    QCOMPARE(RoleRight(channel), adminRoleBits);
    // Granted once: a later run finds nothing waiting.
    QCOMPARE(m_login->users->SetUserRight(m_userId, channel.constData(), 0), 0);
    registrar.OnTimer();
    QCOMPARE(UserRight(channel), 0);
}

void TestUserRightRegister::deviceOfflineAtItsTickIsGrantedWhenItComesOnline()
{
    AddOperator(kModuleLiveView, kModuleLiveView);
    m_login->LogInAtComponent("op");
    UserRightRegister registrar;
    auto* retry = registrar.findChild<QTimer*>();
    QVERIFY(retry != nullptr);
    QSignalSpy ticks(retry, &QTimer::timeout);

    // The recorder is added while it does not answer, and stays silent over the next retry.
    QVERIFY(m_site->Site()->SetOnline("KVN16A0001", false));
    QCOMPARE(Devices()->AddDevice(1, "Lobby Recorder", "192.168.1.108", 37777, "admin", "Admin@1234", 1, 0), 0);
    std::vector<int64_t> ids;
    QCOMPARE(Devices()->GetAllDevices(ids), 0);
    QCOMPARE(int(ids.size()), 1);
    const qint64 recorder = ids.front();
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, 3 * retry->interval());
    QVERIFY(!Devices()->IsDeviceOnline(recorder));
    QCOMPARE(UserRight(ChannelOf(recorder, 0)), 0);

    // Once it answers, its channels are granted.
    QVERIFY(m_site->Site()->SetOnline("KVN16A0001", true));
    QTRY_VERIFY(Devices()->IsDeviceOnline(recorder));
    const int count = Devices()->GetChannelCount(recorder, MeridLogic::ChannelVideo);
    QVERIFY(count > 1);
    QTRY_COMPARE(UserRight(ChannelOf(recorder, count - 1)), 4 + 256 + 16);
    QCOMPARE(UserRight(ChannelOf(recorder, 0)), 4 + 256 + 16);
    QCOMPARE(RoleRight(ChannelOf(recorder, 0)), 4 + 256 + 16);
}

QTEST_MAIN(TestUserRightRegister)
#include "tst_userrightregister.moc"
