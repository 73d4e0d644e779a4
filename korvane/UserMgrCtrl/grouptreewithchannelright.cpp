/*
 * Hides the channels and devices the operator may not see, and recomputes them as the device
 * manager reports changes. ResponseEvent and NotifyEvent run on logic threads and only emit a
 * signal; its queued connection brings OnRefreshView to the tree's thread, which starts the delay,
 * and OnTimer then does the work. What the rights hide and what a caller hides are kept as
 * separate sets and joined in ApplyHiddenDevices.
 */
#include "UserMgrCtrl/grouptreewithchannelright.h"

#include <QTimer>

#include "UserMgrCtrl/ichannelrightvalidator.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

GroupTreeWithChannelRight::GroupTreeWithChannelRight(QWidget* parent, int rightKind)
    : MeridComponent::GroupTreeCtrl(parent), m_rightKind(rightKind), m_watch(this, rightKind, true)
{
    // Queued because the signal is emitted on other threads, while the timer must be started on
    // its own. Both connections are made before Attach, after which events may arrive.
    connect(this, &GroupTreeWithChannelRight::SignalNeedRefreshAsyn, this, &GroupTreeWithChannelRight::OnRefreshView,
            Qt::QueuedConnection);
    connect(m_watch.Timer(), &QTimer::timeout, this, &GroupTreeWithChannelRight::OnTimer);
    m_watch.Attach(this);
    OnTimer();
}

GroupTreeWithChannelRight::~GroupTreeWithChannelRight()
{
    // Withdraws while the timer, a child of this object, still exists.
    m_watch.Detach(this);
}

void GroupTreeWithChannelRight::RefreshNow()
{
    // Without the stop, a pending wait would repeat the same work shortly afterwards.
    m_watch.Timer()->stop();
    OnTimer();
}

int GroupTreeWithChannelRight::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (m_watch.NeedsRefresh(event, true))
        emit SignalNeedRefreshAsyn();
    return 0;
}

int GroupTreeWithChannelRight::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (m_watch.NeedsRefresh(event, false))
        emit SignalNeedRefreshAsyn();
    return 0;
}

void GroupTreeWithChannelRight::OnRefreshView()
{
    m_watch.ScheduleRefresh();
}

void GroupTreeWithChannelRight::OnTimer()
{
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    IChannelRightValidator* validator = m_watch.Validator();
    // In these cases the tree keeps what it shows. Administrators skip the filter for live view
    // and playback, but not for user management.
    if (manager == nullptr || !validator ||
        (m_rightKind != ChannelRightTree::RightKindUserMgr && m_watch.IsAdministrator()))
        return;
    std::vector<int64_t> devices;
    std::vector<int64_t> channels;
    // If either list cannot be read, nothing is recorded, so a partial answer does not hide nodes.
    if (manager->GetAllDevices(devices) != 0 || manager->GetAllChannels(channels) != 0)
        return;

    // Channels first: a device of several channels is shown when one of its video channels is.
    ChannelRightTree::RecordChannelStates(manager, *validator, channels, m_channelStates);
    for (const int64_t deviceId : devices) {
        bool visible = false;
        // Type 1 devices are judged by one identifier with channel 0: device 1000 asks for
        // "1000$1$0$0".
        if (manager->GetDeviceType(deviceId) == 1) {
            visible = validator->IsValid(QStringLiteral("%1$1$0$0").arg(deviceId));
        } else {
            // A device whose details cannot be read, or that has no visible video channel, stays
            // at false and is hidden.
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
    // Rights hiding {3, 5} and a caller hiding {5, 9} give {3, 5, 9}. The base class is named
    // explicitly, because the override would call back here without end.
    MeridComponent::GroupTreeCtrl::HideNodeDevice(m_rightHiddenDevices | m_callerHiddenDevices);
}
