#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QSharedPointer>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventmanager.h"
#include "meridlogic/imeridlogic.h"

class QTimer;
class AlarmSchemeManager;
class AlarmEventStatusManager;
class AlarmEventDBManager;
class AlarmEventDisplay;
class EventLinkVideo;
class AlarmLinkVideo;
class AlarmLinkLocalRecord;
class AlarmLinkRemoteRecord;
class AlarmLinkSound;
class AlarmLinkSMTP;
class QAlarmEventModel;

namespace pugi {
class xml_node;
}

namespace OrbSdk {
class IORBSDKAlarm;
class IORBSDKDevManager;
class ORBSDKCBMessage;
class ORBSDKAlarmMsg;
}

// The alarm hub: where alarms enter the client. The SDK's and the logic library's callback threads turn
// messages into records, store alarm pictures and queue the records; every 30 ms the GUI thread hands
// them to the listeners: alarms, then picture records, then access-control events.
class AlarmEventManager : public QObject, public IAlarmEventManager, public MeridLogic::IMeridLogicObserver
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

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    // Alarm-input alarms of the logic library (event 1054), on its thread.
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    AlarmEventStatusManager* GetStatusManager() const { return m_statusManager; }
    EventLinkVideo* GetEventLinkVideo() const { return m_eventLinkVideo; }
    AlarmLinkVideo* GetLinkVideo() const { return m_linkVideo; }
    // Null before Init and after UnInit.
    AlarmLinkSound* GetLinkSound() const { return m_linkSound; }
    // Null before Init and after UnInit.
    AlarmLinkRemoteRecord* GetRemoteRecord() const { return m_remoteRecord; }
    // The alarm table's model, owned by the display listener; null while there is none.
    QAlarmEventModel* GetEventModel() const;
    // Null before Init and after UnInit.
    AlarmEventDBManager* GetDBManager() const { return m_dbManager; }
    bool IsDispatching() const;

    // SDK callbacks, on the SDK's threads.
    static int OnSdkMessage(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);
    static int OnSdkPicture(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);
    static bool OnSdkAlarmFilter(OrbSdk::ORBSDKCBMessage* message, bool flag);

    // Queues a record as the intake does; it reaches the listeners at the next tick.
    void QueueAlarmEvent(const AlarmEvent_t& event);
    void QueueACSEvent(const AlarmEvent_t& event);

    // Alarm pictures and rule files below the configuration folder. Each returns the written path, empty
    // on failure.
    QString SaveACSEventPicture(const QString& fileName, const char* data, qint64 length);
    void CleanACSEventPictures();
    QString SavePictureFile(const QString& subFolder, const QString& fileName, const char* data, qint64 length);
    QString WriteIvsRuleFile(const QString& subFolder, const QString& fileName, int ruleChannel, int alarmType,
                             const char* rule, qint64 length);
    // Keeps the newest 1000 files of the pattern in the folder (below the configuration folder).
    void CleanOldFiles(const QString& subFolder, const QString& pattern);
    // direction 0: local 8-bit to UTF-8; 1: UTF-8 to local 8-bit. The output is cut to its size and
    // always terminated. False for a null input or output.
    static bool ConvertCodePage(int direction, char* output, int outputSize, const char* input, int inputLength);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnTimer();
    // Hands the next slice of the taken records to the listeners; comes back in a later turn of the
    // event loop while some are left.
    void DeliverSlice();

private:
    AlarmEventManager();
    // Forgets what was taken from the queues and not handed on yet.
    void ClearOutgoing();

    // Intake, on the callback threads.
    int HandleAlarmMessage(const OrbSdk::ORBSDKAlarmMsg& message);
    int HandleConnectNotice(OrbSdk::ORBSDKCBMessage* message);
    int HandleAccessEvent(const OrbSdk::ORBSDKAlarmMsg& message);
    QString BuildSourceID(const OrbSdk::ORBSDKAlarmMsg& message) const;
    QString BuildACSSourceID(const OrbSdk::ORBSDKAlarmMsg& message) const;
    qint64 FindAlarmInputIndex(qint64 deviceId, int inputNumber) const;
    bool IsAlarmAllowed(const OrbSdk::ORBSDKAlarmMsg& message);
    bool IsAlarmAllowedLocked(const OrbSdk::ORBSDKAlarmMsg& message, int type);
    bool CheckAlarmPicture(const OrbSdk::ORBSDKAlarmMsg& message);
    bool SaveIvsPicture(const OrbSdk::ORBSDKAlarmMsg& message);
    void QueueBlacklistEvent(const OrbSdk::ORBSDKAlarmMsg& message);
    bool CheckEventCodeOrder(qint64 deviceId, qint64 type, qint64 eventCode);
    bool IsArmedForUser(const AlarmEventKey_t& key) const;
    AlarmEvent_t MakeRecord(const OrbSdk::ORBSDKAlarmMsg& message, const QString& source, int type) const;
    // The card owner's blacklist turns an access-control event into a blacklist alarm (120).
    int AdjustACSType(int type, const QByteArray& extra) const;

    // Rule file parts.
    static void WriteRuleCount(pugi::xml_node& parent, const QString& name);
    static void WriteNetTime(pugi::xml_node& parent, const int time[7], double pts);
    static void WriteObjects(pugi::xml_node& parent, const int box[4], const QByteArray& subType);
    // The folder below the configuration folder, created when missing; empty when it cannot be.
    static QString PrepareFolder(const QString& subFolder, const QString& cleanPattern, AlarmEventManager* owner);
    // A free path for the file in that folder, prepared for files of the name's extension; empty when the
    // folder cannot be.
    static QString PrepareFilePath(const QString& subFolder, const QString& fileName, AlarmEventManager* owner);

    QList<IAlarmEventListener*> m_listeners;
    QList<IACSAlarmEventListener*> m_acsListeners;
    OrbSdk::IORBSDKAlarm* m_sdkAlarm = nullptr;
    OrbSdk::IORBSDKDevManager* m_sdkDevManager = nullptr;
    QSharedPointer<AlarmSchemeManager> m_schemes;
    QReadWriteLock m_listenerLock;
    QList<AlarmEvent_t> m_alarmQueue;
    QList<AlarmEvent_t> m_acsQueue;
    QList<AlarmEvent_t> m_pictureQueue;
    QMap<qint64, QMap<qint64, qint64>> m_eventCodes;
    QReadWriteLock m_queueLock;
    QTimer* m_timer = nullptr;
    // Records taken from the queues and not yet handed on, in the order they go out: alarms, then
    // pictures, then access-control events, each from its position.
    QList<AlarmEvent_t> m_outAlarms;
    QList<AlarmEvent_t> m_outPictures;
    QList<AlarmEvent_t> m_outACS;
    int m_outAlarmsAt = 0;
    int m_outPicturesAt = 0;
    int m_outACSAt = 0;
    QTimer* m_sliceTimer = nullptr;
    EventLinkVideo* m_eventLinkVideo = nullptr;
    AlarmLinkVideo* m_linkVideo = nullptr;
    AlarmLinkLocalRecord* m_localRecord = nullptr;
    AlarmLinkRemoteRecord* m_remoteRecord = nullptr;
    AlarmLinkSound* m_linkSound = nullptr;
    AlarmLinkSMTP* m_linkSMTP = nullptr;
    AlarmEventDisplay* m_display = nullptr;
    AlarmEventDBManager* m_dbManager = nullptr;
    AlarmEventStatusManager* m_statusManager = nullptr;
    bool m_filterInstalled = false;
    QMap<qint64, int> m_connectStates;
    QReadWriteLock m_connectLock;
};
