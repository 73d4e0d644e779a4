#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"

#include <QTimer>

#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "AlarmCtrl/listenerlist.h"
#include "AlarmCtrl/sharedinstanceholder.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"

namespace {
SharedInstanceHolder<AlarmEventManager> g_hub;
constexpr int kDispatchPeriodMs = 30;
} // namespace

AlarmEventManager::AlarmEventManager()
    : m_timer(new QTimer(this))
{
    m_timer->setInterval(kDispatchPeriodMs);
    connect(m_timer, &QTimer::timeout, this, &AlarmEventManager::OnTimer);
    qRegisterMetaType<AlarmEvent_t>("AlarmEvent_t");
    qRegisterMetaType<AlarmEventHandleInfo_t>("AlarmEventHandleInfo_t");
}

AlarmEventManager::~AlarmEventManager()
{
    UnInit();
}

void AlarmEventManager::CreateInstance()
{
    g_hub.Create([] { return new AlarmEventManager(); }, [] { AlarmSchemeManager::Create(); });
}

QSharedPointer<AlarmEventManager> AlarmEventManager::GetInstance()
{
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
        m_schemes = AlarmSchemeManager::GetInstance();
    }
    m_sdkAlarm = dynamic_cast<OrbSdk::IORBSDKAlarm*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_ALARM));
    if (!m_sdkAlarm)
        return -1;
    m_sdkAlarm->SetAlarmCallback(&AlarmEventManager::OnSdkAlarmFilter);
    m_sdkAlarm->RegisterCallback(&AlarmEventManager::OnSdkMessage, this);
    m_sdkAlarm->RegisterCallback(&AlarmEventManager::OnSdkPicture, this);
    m_sdkDevManager = dynamic_cast<OrbSdk::IORBSDKDevManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER));
    if (!m_sdkDevManager)
        return -1;
    m_sdkDevManager->RegisterCallback(&AlarmEventManager::OnSdkMessage, this);
    m_timer->start();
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
        m_sdkAlarm = nullptr;
        m_sdkDevManager = nullptr;
        m_schemes.reset();
        AlarmSchemeManager::Destroy();
        m_timer->stop();
    }
    return 0;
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

int AlarmEventManager::OnSdkMessage(int, OrbSdk::ORBSDKCBMessage*, void*)
{
    // Turning SDK alarm messages into records is the alarm intake's work; until it exists messages are
    // not taken.
    return -1;
}

int AlarmEventManager::OnSdkPicture(int, OrbSdk::ORBSDKCBMessage*, void*)
{
    // Alarm pictures are written and registered (QTalClientApp::InsertResource, type 30) by the alarm
    // intake; until it exists pictures are not taken.
    return -1;
}

bool AlarmEventManager::OnSdkAlarmFilter(OrbSdk::ORBSDKCBMessage*, bool flag)
{
    return flag;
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
    QList<AlarmEvent_t> alarms;
    QList<AlarmEvent_t> acs;
    {
        QWriteLocker locker(&m_queueLock);
        if (m_alarmQueue.isEmpty() && m_acsQueue.isEmpty() && m_pictureQueue.isEmpty())
            return;
        alarms.swap(m_alarmQueue);
        acs.swap(m_acsQueue);
        // Picture records go to the alarm database and the e-mail linkage, which come with the alarm centre.
        m_pictureQueue.clear();
    }
    QReadLocker locker(&m_listenerLock);
    for (const AlarmEvent_t& event : qAsConst(alarms)) {
        for (IAlarmEventListener* listener : qAsConst(m_listeners)) {
            if (event.nStatus == 1)
                listener->OnEventOccur(event);
            else if (event.nStatus == 2)
                listener->OnEventDisappear(event);
        }
    }
    for (const AlarmEvent_t& event : qAsConst(acs)) {
        for (IACSAlarmEventListener* listener : qAsConst(m_acsListeners)) {
            if (event.nStatus == 1)
                listener->OnACSEventOccur(event);
            else if (event.nStatus == 2)
                listener->OnACSEventDisappear(event);
        }
    }
}
