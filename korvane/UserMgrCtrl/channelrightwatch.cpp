/*
 * Holds what a filtered tree needs to follow the device manager: the validator that judges
 * channels, the table of events that matter, and the delay timer. Its owner calls Attach to start
 * receiving events, asks NeedsRefresh about them and calls ScheduleRefresh to begin the wait;
 * Detach ends the arrangement.
 */
#include "UserMgrCtrl/channelrightwatch.h"

#include <QDebug>
#include <QTimer>

#include "UserMgrCtrl/ichannelrightvalidator.h"
#include "UserMgrCtrl/rightnodestate.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

ChannelRightWatch::ChannelRightWatch(QObject* owner, int rightKind, bool groupTree)
{
    m_isAdministrator = ChannelRightTree::IsLoginUserAdministrator();
    // The owner is the timer's parent and deletes it, so the watch keeps a plain pointer.
    m_timer = new QTimer(owner);
    m_timer->setSingleShot(true);
    switch (rightKind) {
    case ChannelRightTree::RightKindLiveView:
        m_validator.reset(new RealPlayChnlValidator);
        break;
    case ChannelRightTree::RightKindPlayback:
        m_validator.reset(new PlaybackChnlValidator);
        break;
    case ChannelRightTree::RightKindUserMgr:
        if (groupTree)
            m_validator.reset(new UsermgrChnlValidator);
        break;
    default:
        break;
    }
    m_refreshEvents = ChannelRightTree::RefreshEventTable(groupTree);
}

// Defined here because destroying the validator needs its complete type, which the header only
// forward-declares.
ChannelRightWatch::~ChannelRightWatch() = default;

void ChannelRightWatch::Attach(MeridLogic::IMeridLogicObserver* tree)
{
    m_observed = TalClientApp().m_pDeviceManager;
    if (m_observed != nullptr)
        m_observed->AddObserver(tree);
    else
        qDebug() << "Err: GroupTreeWithChannelRight::Init failed!";
}

void ChannelRightWatch::Detach(MeridLogic::IMeridLogicObserver* tree)
{
    m_timer->stop();
    m_validator.reset();
    // Withdraws only from the manager Attach registered with; if the client's pointer has changed
    // since, RemoveObserver is not called.
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    if (manager == nullptr)
        qDebug() << "Err: ~GroupTreeWithChannelRight failed!";
    else if (manager == m_observed)
        manager->RemoveObserver(tree);
}

bool ChannelRightWatch::NeedsRefresh(const MeridLogic::LogicEvent* event, bool response) const
{
    return ChannelRightTree::NeedsRefresh(m_refreshEvents, event, response);
}

void ChannelRightWatch::ScheduleRefresh()
{
    // A running wait is not restarted: events at 0, 50 and 150 ms give one timeout at 200 ms.
    if (!m_timer->isActive())
        m_timer->start(200);
}
