#include "ACS/ACSLogManager/eventlinkvideo.h"

#include <QStringList>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "meridlogic/idevicemanager.h"

namespace {
constexpr int kRemoteVerificationType = 143;
constexpr int kIgnoreSeconds = 15;
} // namespace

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

void EventLinkVideo::SetClock(Clock clock)
{
    m_clock = std::move(clock);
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
    if (event.key.AlarmType == kRemoteVerificationType) {
        m_bRemotePending = true;
        m_strRemoteDoorName = DoorTextOf(event);
        m_dtRemoteArrival = m_clock ? m_clock() : QDateTime::currentDateTime();
        m_ignoreTimer.start(1000, this);
    }
}

// Counted from the request's arrival rather than by ticks, so a pop-up held up elsewhere (a modal box, a
// busy GUI thread) still gives the request up on time.
int EventLinkVideo::IgnoreCountdown() const
{
    if (!m_bRemotePending)
        return kIgnoreSeconds;
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    const qint64 age = m_dtRemoteArrival.secsTo(now);
    if (age < 0)
        return kIgnoreSeconds;
    return int(qMax<qint64>(0, kIgnoreSeconds - age));
}

QString EventLinkVideo::DoorTextOf(const AlarmEvent_t& event) const
{
    const QStringList fields = event.key.strEventSource.split(QLatin1Char('$'));
    MeridLogic::TabDevice_t device;
    if (!m_pDevices || fields.size() != 4 || m_pDevices->GetDeviceInfo(fields.at(0).toLongLong(), device) != 0)
        return QString();
    const int door = fields.at(3).toInt();
    QString doorName;
    for (const int64_t channelId : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (m_pDevices->GetChannel(channelId, channel) == 0 && channel.m_kind == MeridLogic::ChannelDoor
            && channel.m_deviceNumber == door) {
            doorName = QString::fromStdString(channel.m_name);
            break;
        }
    }
    return QString::fromStdString(device.m_name) + QLatin1Char('/') + doorName;
}

void EventLinkVideo::OnBtnOK()
{
    m_ignoreTimer.stop();
    if (!m_bRemotePending)
        return;
    m_bRemotePending = false;
    emit SignalRemoteIgnore(m_strRemoteDoorName);
}

void EventLinkVideo::OnClose()
{
    OnBtnOK();
    close();
}

void EventLinkVideo::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_ignoreTimer.timerId()) {
        LXGUI::LXCustomDialog::timerEvent(event);
        return;
    }
    if (IgnoreCountdown() > 0)
        return;
    OnBtnOK();
}
