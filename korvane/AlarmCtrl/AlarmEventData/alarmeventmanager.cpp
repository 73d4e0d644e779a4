#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "AlarmCtrl/AlarmEventData/alarmeventdbmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventdisplay.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmLinks/alarmlinklocalrecord.h"
#include "AlarmCtrl/AlarmLinks/alarmlinkremoterecord.h"
#include "AlarmCtrl/AlarmLinks/alarmlinksmtp.h"
#include "AlarmCtrl/AlarmLinks/alarmlinksound.h"
#include "AlarmCtrl/AlarmLinks/alarmlinkvideo.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "AlarmCtrl/listenerlist.h"
#include "AlarmCtrl/sharedinstanceholder.h"
#include "meridlogic/ilogicmodules.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {
SharedInstanceHolder<AlarmEventManager> g_hub;
constexpr int kDispatchPeriodMs = 30;
// Records handed to the listeners in one turn of the event loop: a tick's worth at a high alarm rate
// would hold the GUI thread for milliseconds; the rest follow in the next turns.
constexpr int kSliceRecords = 100;

// A linkage object is made once; its Init registers it as a listener of the hub.
template <class Link>
void MakeLink(Link*& link, const QSharedPointer<AlarmEventManager>& hub,
              const QSharedPointer<AlarmSchemeManager>& schemes)
{
    if (link)
        return;
    link = new Link();
    link->Init(hub, schemes);
}

template <class Link>
void DeleteLink(Link*& link)
{
    delete link;
    link = nullptr;
}

// The records from position at up to the budget; moves at past them and takes them off the budget.
std::pair<int, int> TakeSlice(const QList<AlarmEvent_t>& events, int& at, int& budget)
{
    const int from = at;
    const int to = from + qMin(budget, events.size() - from);
    budget -= to - from;
    at = to;
    return {from, to};
}

// Hands each event of the range of the kind to every listener: status 1 as an occurrence, 2 as a
// disappearance.
template <class Listener>
void Deliver(const QList<AlarmEvent_t>& events, std::pair<int, int> range, bool (AlarmEvent_t::*ofKind)() const,
             const QList<Listener*>& listeners, int (Listener::*occur)(const AlarmEvent_t&),
             int (Listener::*disappear)(const AlarmEvent_t&))
{
    for (int i = range.first; i < range.second; ++i) {
        const AlarmEvent_t& event = events.at(i);
        if (!(event.*ofKind)())
            continue;
        for (Listener* listener : listeners) {
            if (!listener)
                continue;
            if (event.nStatus == 1)
                (listener->*occur)(event);
            else if (event.nStatus == 2)
                (listener->*disappear)(event);
        }
    }
}
// The access event pop-up borrows these from the application, once, when the hub makes it.
EventLinkVideoServices EventLinkVideoServicesOfApp()
{
    QTalClientApp& app = TalClientApp();
    EventLinkVideoServices services;
    services.deviceManager = app.m_pDeviceManager;
    services.accessControl = app.m_pAccessControl;
    services.personStore = app.m_pACSUserDataManager;
    services.sdkEntity = app.m_pSdkEntity;
    services.realStream = app.m_pRealStreamComponent;
    services.render = app.m_pRenderComponent;
    services.talkStream = app.m_pTalkStreamComponent;
    services.playback = app.m_pPlaybackComponent;
    services.query = app.m_pQueryComponent;
    services.ivsDraw = app.m_pIvsDrawComponent;
    services.ptz = app.m_pPtzComponent;
    return services;
}
} // namespace

AlarmEventManager::AlarmEventManager()
    : m_timer(new QTimer(this))
    , m_sliceTimer(new QTimer(this))
    , m_statusManager(new AlarmEventStatusManager(this))
{
    m_timer->setInterval(kDispatchPeriodMs);
    connect(m_timer, &QTimer::timeout, this, &AlarmEventManager::OnTimer);
    m_sliceTimer->setSingleShot(true);
    m_sliceTimer->setInterval(0);
    connect(m_sliceTimer, &QTimer::timeout, this, &AlarmEventManager::DeliverSlice);
    qRegisterMetaType<AlarmEvent_t>("AlarmEvent_t");
    qRegisterMetaType<AlarmEventHandleInfo_t>("AlarmEventHandleInfo_t");
    if (MeridLogic::IAlarmManager* alarms = TalClientApp().m_pAlarmManager)
        alarms->AddObserver(this);
}

AlarmEventManager::~AlarmEventManager()
{
    if (MeridLogic::IAlarmManager* alarms = TalClientApp().m_pAlarmManager)
        alarms->RemoveObserver(this);
    UnInit();
}

void AlarmEventManager::CreateInstance()
{
    g_hub.Create([] { return new AlarmEventManager(); }, [] { AlarmSchemeManager::Create(); });
}

QSharedPointer<AlarmEventManager> AlarmEventManager::GetInstance()
{
    // Empty while no hub is held: a late callback then drops what it brings instead of building a hub
    // that would tear the scheme store down with it.
    return g_hub.Get();
}

void AlarmEventManager::DestroyInstance()
{
    const QSharedPointer<AlarmEventManager> hub = g_hub.Take();
    if (hub)
        hub->UnInit();
}

int AlarmEventManager::Init(OrbSdk::IORBSDKEntity* entity)
{
    if (!entity)
        return -1;
    {
        QWriteLocker listeners(&m_listenerLock);
        QWriteLocker queues(&m_queueLock);
        m_listeners.clear();
        m_acsListeners.clear();
        m_alarmQueue.clear();
        m_acsQueue.clear();
        m_pictureQueue.clear();
        ClearOutgoing();
        m_schemes = AlarmSchemeManager::GetInstance();
    }
    OrbSdk::IORBSDKAlarm* alarm = dynamic_cast<OrbSdk::IORBSDKAlarm*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_ALARM));
    {
        QWriteLocker listeners(&m_listenerLock);
        m_sdkAlarm = alarm;
    }
    if (!alarm)
        return -1;
    alarm->SetAlarmCallback(&AlarmEventManager::OnSdkAlarmFilter);
    alarm->RegisterCallback(&AlarmEventManager::OnSdkMessage, this);
    alarm->RegisterCallback(&AlarmEventManager::OnSdkPicture, this);
    OrbSdk::IORBSDKDevManager* devices =
        dynamic_cast<OrbSdk::IORBSDKDevManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER));
    {
        QWriteLocker listeners(&m_listenerLock);
        m_sdkDevManager = devices;
    }
    if (!devices)
        return -1;
    devices->RegisterCallback(&AlarmEventManager::OnSdkMessage, this);
    m_timer->start();

    const QSharedPointer<AlarmEventManager> self = GetInstance();
    const QSharedPointer<AlarmSchemeManager> schemes = AlarmSchemeManager::GetInstance();
    // Each linkage object registers itself in its own Init, which fixes the order listeners are called in:
    // the database first (it pairs pictures with occurrences), the alarm table last.
    MakeLink(m_dbManager, self, schemes);
    if (!m_eventLinkVideo) {
        m_eventLinkVideo = new EventLinkVideo(EventLinkVideoServicesOfApp());
        m_eventLinkVideo->Init(self, schemes);
    }
    MakeLink(m_linkVideo, self, schemes);
    MakeLink(m_localRecord, self, schemes);
    MakeLink(m_remoteRecord, self, schemes);
    MakeLink(m_linkSound, self, schemes);
    MakeLink(m_linkSMTP, self, schemes);
    MakeLink(m_display, self, schemes);
    return 0;
}

int AlarmEventManager::UnInit()
{
    if (m_sdkAlarm) {
        m_sdkAlarm->UnregisterCallback(&AlarmEventManager::OnSdkMessage, this);
        m_sdkAlarm->UnregisterCallback(&AlarmEventManager::OnSdkPicture, this);
    }
    if (m_sdkDevManager)
        m_sdkDevManager->UnregisterCallback(&AlarmEventManager::OnSdkMessage, this);
    {
        QWriteLocker listeners(&m_listenerLock);
        QWriteLocker queues(&m_queueLock);
        m_listeners.clear();
        m_acsListeners.clear();
        m_alarmQueue.clear();
        m_acsQueue.clear();
        m_pictureQueue.clear();
        ClearOutgoing();
        m_sdkAlarm = nullptr;
        m_sdkDevManager = nullptr;
        m_schemes.reset();
        AlarmSchemeManager::Destroy();
        m_timer->stop();
        m_sliceTimer->stop();
    }
    DeleteLink(m_eventLinkVideo);
    DeleteLink(m_linkVideo);
    DeleteLink(m_localRecord);
    DeleteLink(m_remoteRecord);
    DeleteLink(m_linkSound);
    DeleteLink(m_linkSMTP);
    DeleteLink(m_display);
    DeleteLink(m_dbManager);
    return 0;
}

QAlarmEventModel* AlarmEventManager::GetEventModel() const
{
    return m_display ? m_display->GetModel() : nullptr;
}

bool AlarmEventManager::IsDispatching() const
{
    return m_timer->isActive();
}

int AlarmEventManager::AddListener(IAlarmEventListener* listener)
{
    return ListenerList::Add(m_listenerLock, m_listeners, listener);
}

int AlarmEventManager::RemoveListener(IAlarmEventListener* listener)
{
    return ListenerList::Remove(m_listenerLock, m_listeners, listener);
}

int AlarmEventManager::AddACSListener(IACSAlarmEventListener* listener)
{
    return ListenerList::Add(m_listenerLock, m_acsListeners, listener);
}

int AlarmEventManager::RemoveACSListener(IACSAlarmEventListener* listener)
{
    return ListenerList::Remove(m_listenerLock, m_acsListeners, listener);
}

int AlarmEventManager::ResponseEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

void AlarmEventManager::QueueAlarmEvent(const AlarmEvent_t& event)
{
    QReadLocker listeners(&m_listenerLock);
    QWriteLocker queues(&m_queueLock);
    m_alarmQueue.append(event);
}

void AlarmEventManager::QueueACSEvent(const AlarmEvent_t& event)
{
    QReadLocker listeners(&m_listenerLock);
    QWriteLocker queues(&m_queueLock);
    m_acsQueue.append(event);
}

void AlarmEventManager::OnTimer()
{
    {
        QWriteLocker locker(&m_queueLock);
        if (!m_filterInstalled && TalClientApp().m_pMainWnd) {
            TalClientApp().m_pMainWnd->installEventFilter(this);
            m_filterInstalled = true;
        }
        // What is still going out of the last take goes first; the queues wait until it is out.
        const bool delivering = m_outAlarmsAt < m_outAlarms.size() || m_outPicturesAt < m_outPictures.size() ||
                                m_outACSAt < m_outACS.size();
        if (!delivering) {
            if (m_alarmQueue.isEmpty() && m_acsQueue.isEmpty() && m_pictureQueue.isEmpty())
                return;
            m_outAlarms.swap(m_alarmQueue);
            m_outPictures.swap(m_pictureQueue);
            m_outACS.swap(m_acsQueue);
            m_alarmQueue.clear();
            m_pictureQueue.clear();
            m_acsQueue.clear();
            m_outAlarmsAt = m_outPicturesAt = m_outACSAt = 0;
        }
    }
    DeliverSlice();
}

void AlarmEventManager::DeliverSlice()
{
    // Copies that share the records: a listener that runs an event loop may take the next slice, or the
    // next queues, before this one is through.
    const QList<AlarmEvent_t> alarms = m_outAlarms;
    const QList<AlarmEvent_t> pictures = m_outPictures;
    const QList<AlarmEvent_t> acs = m_outACS;
    int budget = kSliceRecords;
    const std::pair<int, int> alarmRange = TakeSlice(alarms, m_outAlarmsAt, budget);
    const std::pair<int, int> pictureRange = TakeSlice(pictures, m_outPicturesAt, budget);
    const std::pair<int, int> acsRange = TakeSlice(acs, m_outACSAt, budget);
    const bool more = m_outAlarmsAt < alarms.size() || m_outPicturesAt < pictures.size() || m_outACSAt < acs.size();
    if (more)
        m_sliceTimer->start();
    else
        ClearOutgoing();

    QReadLocker locker(&m_listenerLock);
    Deliver(alarms, alarmRange, &AlarmEvent_t::IsAlarmEvent, m_listeners, &IAlarmEventListener::OnEventOccur,
            &IAlarmEventListener::OnEventDisappear);
    // A picture record names the picture of an alarm: the database pairs it with the alarm's row, and the
    // mail linkage attaches it to the next mail about that source.
    if (m_dbManager) {
        for (int i = pictureRange.first; i < pictureRange.second; ++i)
            m_dbManager->OnIVSEventOccur(pictures.at(i));
    }
    if (m_linkSMTP) {
        for (int i = pictureRange.first; i < pictureRange.second; ++i)
            m_linkSMTP->OnEventOccur(pictures.at(i));
    }
    Deliver(acs, acsRange, &AlarmEvent_t::IsACSEvent, m_acsListeners, &IACSAlarmEventListener::OnACSEventOccur,
            &IACSAlarmEventListener::OnACSEventDisappear);
}

void AlarmEventManager::ClearOutgoing()
{
    m_outAlarms.clear();
    m_outPictures.clear();
    m_outACS.clear();
    m_outAlarmsAt = m_outPicturesAt = m_outACSAt = 0;
}

bool AlarmEventManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TalClientApp().m_pMainWnd && event->type() == QEvent::Close) {
        m_statusManager->SetPopupStatus(true);
        if (m_linkVideo)
            m_linkVideo->close();
        if (m_eventLinkVideo)
            m_eventLinkVideo->close();
    }
    return QObject::eventFilter(watched, event);
}
