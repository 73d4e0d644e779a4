#include "ACS/ACSLogManager/eventlinkvideo.h"

#include <QVBoxLayout>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"
#include "RealPlayCtrl/qrealplayctrl.h"

EventLinkVideo::EventLinkVideo(QWidget* parent)
    : LXGUI::LXCustomDialog(NoButton, parent, CloseButton)
{
    SetTitle(tr("Access Control Event"));
    QWidget* central = GetCentralWidget();
    m_video = new QRealPlayCtrl(central);
    m_video->setMinimumSize(480, 320);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_video);
    // The event reaches the pop-up one pass of the event loop after the hub's dispatch.
    connect(this, &EventLinkVideo::SignalACSEventOccur, this, &EventLinkVideo::OnDealWithEvent,
            Qt::QueuedConnection);
}

EventLinkVideo::~EventLinkVideo()
{
    if (m_video)
        m_video->RemovePlayCtrlListener(this);
    if (QSharedPointer<AlarmEventManager> hub = m_hub.toStrongRef())
        hub->RemoveACSListener(this);
}

int EventLinkVideo::Init(QSharedPointer<AlarmEventManager> hub, QSharedPointer<IAlarmSchemeManager> schemes)
{
    if (!hub || !schemes)
        return -1;
    m_hub = hub;
    m_schemes = schemes;
    hub->AddACSListener(this);
    m_video->SetPlayCtrlListener(this);
    if (AlarmEventStatusManager* status = hub->GetStatusManager()) {
        m_refreshStopped = status->GetStatus();
        connect(status, &AlarmEventStatusManager::SignalVideoStatusChanged, this, &EventLinkVideo::OnStopRefresh,
                Qt::UniqueConnection);
    }
    return 0;
}

int EventLinkVideo::OnACSEventOccur(const AlarmEvent_t& event)
{
    emit SignalACSEventOccur(event);
    return 0;
}

int EventLinkVideo::OnACSEventDisappear(const AlarmEvent_t&)
{
    return 0;
}

void EventLinkVideo::OnStopRefresh(bool stopped)
{
    m_refreshStopped = stopped;
}

void EventLinkVideo::OnDealWithEvent(const AlarmEvent_t& event)
{
    if (m_refreshStopped && m_hasEvent)
        return;
    m_lastEvent = event;
    m_hasEvent = true;
}
