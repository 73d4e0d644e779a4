/*
 * Hides the channels that the operator has no right to and keeps that choice current. Events from
 * the logic module go through m_watch, which decides whether they call for a refresh; the timer it
 * owns leads to OnTimer. There the channel states are recorded in m_channelStates, and nodes are
 * hidden only when the result has changed.
 */
#include "UserMgrCtrl/regiontreewithchannelright.h"

#include <QTimer>

#include "UserMgrCtrl/ichannelrightvalidator.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

RegionTreeWithChannelRight::RegionTreeWithChannelRight(QWidget* parent, int rightKind)
    : MeridComponent::RegionTreeCtrl(parent), m_watch(this, rightKind, false)
{
    // Events arrive on logic module threads, so the queued connection moves the work to the
    // widget's own thread.
    connect(this, &RegionTreeWithChannelRight::SignalNeedRefreshAsyn, this, &RegionTreeWithChannelRight::OnRefreshView,
            Qt::QueuedConnection);
    connect(m_watch.Timer(), &QTimer::timeout, this, &RegionTreeWithChannelRight::OnTimer);
    m_watch.Attach(this);
    // Applies the filter once at the start, without waiting for an event.
    OnTimer();
}

RegionTreeWithChannelRight::~RegionTreeWithChannelRight()
{
    m_watch.Detach(this);
}

int RegionTreeWithChannelRight::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (m_watch.NeedsRefresh(event, true))
        emit SignalNeedRefreshAsyn();
    return 0;
}

int RegionTreeWithChannelRight::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (m_watch.NeedsRefresh(event, false))
        emit SignalNeedRefreshAsyn();
    return 0;
}

void RegionTreeWithChannelRight::OnRefreshView()
{
    m_watch.ScheduleRefresh();
}

void RegionTreeWithChannelRight::OnTimer()
{
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    IChannelRightValidator* validator = m_watch.Validator();
    if (manager == nullptr || m_watch.IsAdministrator() || !validator)
        return;
    std::vector<int64_t> channels;
    if (manager->GetAllChannels(channels) != 0)
        return;
    ChannelRightTree::RecordChannelStates(manager, *validator, channels, m_channelStates);
    QSet<qint64> hidden;
    if (ChannelRightTree::TakeHiddenIfChanged(m_channelStates, hidden))
        HideNodeChannel(hidden);
}
