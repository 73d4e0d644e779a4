#pragma once

#include <QList>
#include <QObject>
#include <QReadWriteLock>
#include <QSharedPointer>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventmanager.h"

class QTimer;
class AlarmSchemeManager;

namespace OrbSdk {
class IORBSDKAlarm;
class IORBSDKDevManager;
class ORBSDKCBMessage;
}

// The alarm hub: where alarms enter the client. The SDK's callback threads queue records; every 30 ms the
// GUI thread hands them to the listeners.
class AlarmEventManager : public QObject, public IAlarmEventManager
{
    Q_OBJECT
public:
    // Creates the scheme store, then the hub, both once.
    static void CreateInstance();
    // The hub; empty before CreateInstance and after DestroyInstance.
    static QSharedPointer<AlarmEventManager> GetInstance();
    // Takes the hub out and un-initialises it.
    static void DestroyInstance();

    ~AlarmEventManager() override;

    int Init(OrbSdk::IORBSDKEntity* entity) override;
    int UnInit() override;
    int AddListener(IAlarmEventListener* listener) override;
    int RemoveListener(IAlarmEventListener* listener) override;
    virtual int AddACSListener(IACSAlarmEventListener* listener);
    virtual int RemoveACSListener(IACSAlarmEventListener* listener);

    bool IsDispatching() const;

    // SDK callbacks, on the SDK's threads.
    static int OnSdkMessage(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);
    static int OnSdkPicture(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);
    static bool OnSdkAlarmFilter(OrbSdk::ORBSDKCBMessage* message, bool flag);

    // Queues a record as the intake does; it reaches the listeners at the next tick.
    void QueueAlarmEvent(const AlarmEvent_t& event);
    void QueueACSEvent(const AlarmEvent_t& event);

private slots:
    void OnTimer();

private:
    AlarmEventManager();

    QList<IAlarmEventListener*> m_listeners;
    QList<IACSAlarmEventListener*> m_acsListeners;
    OrbSdk::IORBSDKAlarm* m_sdkAlarm = nullptr;
    OrbSdk::IORBSDKDevManager* m_sdkDevManager = nullptr;
    QSharedPointer<AlarmSchemeManager> m_schemes;
    QReadWriteLock m_listenerLock;
    QList<AlarmEvent_t> m_alarmQueue;
    QList<AlarmEvent_t> m_acsQueue;
    QList<AlarmEvent_t> m_pictureQueue;
    QReadWriteLock m_queueLock;
    QTimer* m_timer = nullptr;
};
