#include "UserMgrCtrl/userrightregister.h"

#include <QStringList>
#include <QTimer>

#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/ardentclientinit.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {
constexpr int kRetryMs = 5000;
constexpr int kModuleLiveView = 1;
constexpr int kModulePlayback = 2;
constexpr uint32_t kChannelPtz = 4;
constexpr uint32_t kChannelLiveView = 16;
constexpr uint32_t kChannelPlayback = 64;
constexpr uint32_t kChannelExport = 128;
constexpr uint32_t kChannelEFocus = 256;

uint32_t ChannelBitsFor(int moduleRights)
{
    uint32_t bits = kChannelPtz + kChannelEFocus;
    if ((moduleRights & kModuleLiveView) != 0)
        bits += kChannelLiveView;
    if ((moduleRights & kModulePlayback) != 0)
        bits += kChannelPlayback + kChannelExport;
    return bits;
}
} // namespace

UserRightRegister::UserRightRegister(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<int64_t>("int64_t");
    connect(this, &UserRightRegister::SignalDevAdded, this, &UserRightRegister::OnDevAdded, Qt::QueuedConnection);
    connect(this, &UserRightRegister::SignalDevOnline, this, &UserRightRegister::OnDevOnline, Qt::QueuedConnection);
    m_retryTimer = new QTimer(this);
    m_retryTimer->start(kRetryMs);
    connect(m_retryTimer, &QTimer::timeout, this, &UserRightRegister::OnTimer);
    m_observed = TalClientApp().m_pDeviceManager;
    if (m_observed != nullptr)
        m_observed->AddObserver(this);
}

UserRightRegister::~UserRightRegister()
{
    // Removed from the manager it registered with; a delivery under way is waited for.
    if (m_observed != nullptr && m_observed == TalClientApp().m_pDeviceManager)
        m_observed->RemoveObserver(this);
}

int UserRightRegister::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    HandleEvent(event);
    return 0;
}

int UserRightRegister::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    HandleEvent(event);
    return 0;
}

void UserRightRegister::HandleEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr || event->m_result != 0)
        return;
    if (event->m_eventId == MeridLogic::EventDeviceAdded) {
        emit SignalDevAdded(static_cast<const MeridLogic::DeviceAddedEvent*>(event)->m_deviceId);
    } else if (event->m_eventId == MeridLogic::EventDeviceOnlineStateChanged) {
        const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
        if (state->m_online)
            emit SignalDevOnline(state->m_deviceId);
    }
}

int UserRightRegister::OnDevAdded(int64_t deviceId)
{
    m_pendingDevices.insert(deviceId);
    return 0;
}

int UserRightRegister::OnDevOnline(int64_t deviceId)
{
    if (!m_pendingDevices.contains(deviceId))
        return 0;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    Nexa::IClientInitComponent* clientInit = TalClientApp().m_pClientInitComponent;
    if (devices == nullptr || clientInit == nullptr)
        return -1;
    Nexa::LoginUserInfo login;
    if (clientInit->GetLoginUser(&login) != 0)
        return -1;
    const QString userName = QString::fromUtf8(login.szUserName, int(qstrnlen(login.szUserName, sizeof(login.szUserName))));
    // The administrator holds every right already; the device waits for an operator who needs it.
    if (userName == UserRoleVudeve::AdminUserName())
        return 0;
    MeridLogic::IDevice* device = devices->GetDevice(deviceId);
    if (device == nullptr)
        return -1;
    // A device that does not answer has told nothing of its type and channels yet: granting now would
    // grant nothing and drop it for good, so it waits for its report of coming online.
    if (!device->IsOnline()) {
        device->Release();
        return -1;
    }
    QStringList channelIds;
    const int type = device->GetType();
    if (type == 1) {
        channelIds << QStringLiteral("%1$1$0$0").arg(deviceId);
    } else if (type >= 2 && type <= 5) {
        const int count = device->GetChannelCount(MeridLogic::ChannelVideo);
        for (int number = 0; number < count; ++number)
            channelIds << QStringLiteral("%1$1$0$%2").arg(deviceId).arg(number);
    }
    device->Release();
    for (const QString& channelId : channelIds)
        GrantChannel(login.nUserID, channelId);
    m_pendingDevices.remove(deviceId);
    return 0;
}

void UserRightRegister::OnTimer()
{
    const QSet<int64_t> pending = m_pendingDevices;
    for (const int64_t deviceId : pending)
        OnDevOnline(deviceId);
}

void UserRightRegister::GrantChannel(int userId, const QString& channelId)
{
    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    if (users == nullptr)
        return;
    UserRightInfo user;
    RoleRightInfo role;
    if (!UserRoleVudeve::QueryUserAndRights(userId, user) || !UserRoleVudeve::QueryRoleAndRights(user.user.roleId, role))
        return;
    int roleRights = 0;
    if (users->GetRoleModuleRights(role.role.id, &roleRights) != 0)
        return;
    const QByteArray channel = channelId.toUtf8();
    const QString roleName = QString::fromUtf8(role.role.name, int(qstrnlen(role.role.name, sizeof(role.role.name))));
    if (roleName != UserRoleVudeve::AdminUserName())
        users->SetRoleChannelRight(role.role.id, channel.constData(), ChannelBitsFor(roleRights));
    int userRights = 0;
    if (users->GetUserModuleRights(user.user.id, &userRights) != 0)
        return;
    if (users->SetUserRight(user.user.id, channel.constData(), ChannelBitsFor(userRights)) == 0) {
        // The user's check value covers the channel rights: without renewing it the next password check
        // (screen lock, switching user) would refuse the operator.
        UpdateUserCheckSum(user.user.id);
    }
}
