#include "UserMgrCtrl/regiontreewithchannelright.h"

#include <QDebug>
#include <QTimer>

#include "UserMgrCtrl/ichannelrightvalidator.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

RegionTreeWithChannelRight::RegionTreeWithChannelRight(QWidget* parent, int rightKind)
    : MeridComponent::RegionTreeCtrl(parent), m_rightKind(rightKind)
{
    m_isAdministrator = ChannelRightTree::IsLoginUserAdministrator();
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    // The region tree has no user-management kind: it never filters there.
    if (rightKind == ChannelRightTree::RightKindLiveView)
        m_validator.reset(new RealPlayChnlValidator);
    else if (rightKind == ChannelRightTree::RightKindPlayback)
        m_validator.reset(new PlaybackChnlValidator);
    m_refreshEvents = ChannelRightTree::RefreshEventTable(false);
    connect(this, &RegionTreeWithChannelRight::SignalNeedRefreshAsyn, this, &RegionTreeWithChannelRight::OnRefreshView,
            Qt::QueuedConnection);
    connect(m_refreshTimer, &QTimer::timeout, this, &RegionTreeWithChannelRight::OnTimer);
    m_observed = TalClientApp().m_pDeviceManager;
    if (m_observed != nullptr)
        m_observed->AddObserver(this);
    else
        qDebug() << "Err: GroupTreeWithChannelRight::Init failed!";
    OnTimer();
}

RegionTreeWithChannelRight::~RegionTreeWithChannelRight()
{
    m_refreshTimer->stop();
    m_validator.reset();
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    if (manager == nullptr)
        qDebug() << "Err: ~GroupTreeWithChannelRight failed!";
    else if (manager == m_observed)
        manager->RemoveObserver(this);
}

int RegionTreeWithChannelRight::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (ChannelRightTree::NeedsRefresh(m_refreshEvents, event, true))
        emit SignalNeedRefreshAsyn();
    return 0;
}

int RegionTreeWithChannelRight::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (ChannelRightTree::NeedsRefresh(m_refreshEvents, event, false))
        emit SignalNeedRefreshAsyn();
    return 0;
}

void RegionTreeWithChannelRight::OnRefreshView()
{
    if (!m_refreshTimer->isActive())
        m_refreshTimer->start(200);
}

void RegionTreeWithChannelRight::OnTimer()
{
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    if (manager == nullptr || m_isAdministrator || !m_validator)
        return;
    std::vector<int64_t> channels;
    if (manager->GetAllChannels(channels) != 0)
        return;
    ChannelRightTree::RecordChannelStates(manager, *m_validator, channels, m_channelStates);
    QSet<qint64> hidden;
    if (ChannelRightTree::TakeHiddenIfChanged(m_channelStates, hidden))
        HideNodeChannel(hidden);
}
