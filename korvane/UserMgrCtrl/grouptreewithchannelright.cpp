#include "UserMgrCtrl/grouptreewithchannelright.h"

#include <QDebug>
#include <QTimer>

#include "UserMgrCtrl/ichannelrightvalidator.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

GroupTreeWithChannelRight::GroupTreeWithChannelRight(QWidget* parent, int rightKind)
    : MeridComponent::GroupTreeCtrl(parent), m_rightKind(rightKind)
{
    m_isAdministrator = ChannelRightTree::IsLoginUserAdministrator();
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    switch (rightKind) {
    case ChannelRightTree::RightKindLiveView:
        m_validator.reset(new RealPlayChnlValidator);
        break;
    case ChannelRightTree::RightKindPlayback:
        m_validator.reset(new PlaybackChnlValidator);
        break;
    case ChannelRightTree::RightKindUserMgr:
        m_validator.reset(new UsermgrChnlValidator);
        break;
    default:
        break;
    }
    m_refreshEvents = ChannelRightTree::RefreshEventTable(true);
    connect(this, &GroupTreeWithChannelRight::SignalNeedRefreshAsyn, this, &GroupTreeWithChannelRight::OnRefreshView,
            Qt::QueuedConnection);
    connect(m_refreshTimer, &QTimer::timeout, this, &GroupTreeWithChannelRight::OnTimer);
    m_observed = TalClientApp().m_pDeviceManager;
    if (m_observed != nullptr)
        m_observed->AddObserver(this);
    else
        qDebug() << "Err: GroupTreeWithChannelRight::Init failed!";
    OnTimer();
}

GroupTreeWithChannelRight::~GroupTreeWithChannelRight()
{
    m_refreshTimer->stop();
    m_validator.reset();
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    if (manager == nullptr)
        qDebug() << "Err: ~GroupTreeWithChannelRight failed!";
    else if (manager == m_observed)
        manager->RemoveObserver(this);
}

void GroupTreeWithChannelRight::RefreshNow()
{
    m_refreshTimer->stop();
    OnTimer();
}

int GroupTreeWithChannelRight::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (ChannelRightTree::NeedsRefresh(m_refreshEvents, event, true))
        emit SignalNeedRefreshAsyn();
    return 0;
}

int GroupTreeWithChannelRight::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (ChannelRightTree::NeedsRefresh(m_refreshEvents, event, false))
        emit SignalNeedRefreshAsyn();
    return 0;
}

void GroupTreeWithChannelRight::OnRefreshView()
{
    if (!m_refreshTimer->isActive())
        m_refreshTimer->start(200);
}

void GroupTreeWithChannelRight::OnTimer()
{
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    if (manager == nullptr || !m_validator || (m_rightKind != ChannelRightTree::RightKindUserMgr && m_isAdministrator))
        return;
    std::vector<int64_t> devices;
    std::vector<int64_t> channels;
    if (manager->GetAllDevices(devices) != 0 || manager->GetAllChannels(channels) != 0)
        return;

    // Channels first: a device of several channels is shown when one of its video channels is.
    ChannelRightTree::RecordChannelStates(manager, *m_validator, channels, m_channelStates);
    for (const int64_t deviceId : devices) {
        bool visible = false;
        if (manager->GetDeviceType(deviceId) == 1) {
            visible = m_validator->IsValid(QStringLiteral("%1$1$0$0").arg(deviceId));
        } else {
            MeridLogic::TabDevice_t device;
            if (manager->GetDeviceInfo(deviceId, device) == 0) {
                for (const int64_t key : device.m_channelIds) {
                    MeridLogic::ChannelRecord channel;
                    const auto state = m_channelStates.constFind(key);
                    if (manager->GetChannel(key, channel) == 0 && channel.m_kind == MeridLogic::ChannelVideo &&
                        state != m_channelStates.constEnd() && state->visible) {
                        visible = true;
                        break;
                    }
                }
            }
        }
        ChannelRightTree::RecordState(m_deviceStates, deviceId, visible);
    }

    QSet<qint64> hidden;
    if (ChannelRightTree::TakeHiddenIfChanged(m_channelStates, hidden))
        HideNodeChannel(hidden);
    if (ChannelRightTree::TakeHiddenIfChanged(m_deviceStates, hidden)) {
        m_rightHiddenDevices = hidden;
        ApplyHiddenDevices();
    }
}

void GroupTreeWithChannelRight::HideNodeDevice(const QSet<qint64>& deviceIds)
{
    m_callerHiddenDevices = deviceIds;
    ApplyHiddenDevices();
}

void GroupTreeWithChannelRight::ApplyHiddenDevices()
{
    MeridComponent::GroupTreeCtrl::HideNodeDevice(m_rightHiddenDevices | m_callerHiddenDevices);
}
