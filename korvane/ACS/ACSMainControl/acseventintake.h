#pragma once

#include <cstdint>
#include <set>

#include <QByteArray>
#include <QObject>
#include <QString>

#include "ACS/ACSMainControl/acsconsolerecords.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "meridlogic/imeridlogic.h"
#include "wkl/dmutex.h"

namespace MeridLogic {
struct ChannelRecord;
}

// The access-control event intake. From the operator's login on, every access-control event the alarm hub
// hands out and every controller that goes offline becomes an event entry, stored in the access-control
// module's records at once, whether the access-control module is open or not. The console lists what the
// intake takes while it is open (SignalEventTaken) and follows the doors it reports; it stores its own
// entries (door-command answers, the ignored remote verifications) through StoreEntry, so every record goes
// into the store one way.
//
// Threads: the hub calls on the GUI thread; the device manager's notifications arrive on the logic module's
// thread, which reads only the device manager, the module's stopped monitoring and the intake's own state
// under its lock. Signals are emitted on the thread of the event.
class ACSEventIntake : public QObject, public IACSAlarmEventListener, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit ACSEventIntake(const ACSServices& services, QObject* parent = nullptr);
    ~ACSEventIntake() override;

    // Joins the alarm hub and the device manager (each once); Stop leaves them. After Stop returns no event
    // reaches the intake.
    void Start();
    void Stop();

    // IACSAlarmEventListener (GUI thread)
    int OnACSEventOccur(const AlarmEvent_t& event) override;
    int OnACSEventDisappear(const AlarmEvent_t& event) override;
    // MeridLogic::IMeridLogicObserver of the device manager (its thread)
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // Stores the access record of an entry: the person is personCode when the event named one (by its card
    // or its person number, as the controller's own record of the passage is drawn later), else the holder of
    // its card in the person store; the card type is that person's. 0 stored, -1 not (no access-control
    // module, or its store refused).
    int StoreEntry(const EventListInfo_t& info, qint64 personCode = 0) const;

    // What the console's door commands leave for the entries that follow them: the command origin (0 all
    // doors of a group or region, 1 one door or controller, 2 none) and the name of the group or region last
    // right-clicked, which the "all doors" entries name. Any thread.
    int GetDoorCommandOrigin() const;
    void SetDoorCommandOrigin(int origin);
    QString GetLastTreeName() const;
    void SetLastTreeName(const QString& name);

    // --- lookups the entries are made with (any thread) ---
    // The name of a door (iNo >= 0; an alarm input with alarmInput) or of the device (iNo -1):
    // "device/door", with the door's channel id. 0.
    int GetNameByUniqueID(int iNo, int64_t iUniqueID, int64_t& channelId, QString& name, bool alarmInput) const;
    // Text, class and person flag of an event code (class 1 and the person flag as given for a code the
    // table does not know). 0.
    int GetEventInfoByType(int eventType, QString& text, int& eventClass, bool& personEvent) const;
    // The computer's offset from UTC, in seconds east, at that moment (daylight saving included).
    static int GetTimeZoneOffset(qint64 atSecsSinceEpoch);
    bool IsAccessController(int64_t deviceId) const;
    bool IsMonitorStopped(int64_t deviceId) const;
    // The channel id of the controller's door of that number; 0 when none.
    int64_t FindDoorChannel(int64_t deviceId, int doorNo) const;
    // The door view's codes of an open and a closed door of the controller (monitored or not).
    DoorType_e OpenCode(int64_t deviceId) const;
    DoorType_e ClosedCode(int64_t deviceId) const;

signals:
    // An entry taken and stored (the console lists it).
    void SignalEventTaken(EventListInfo_t info);
    // What the event did to its door, for the door view of an open console.
    void SignalSetDoorStateResult(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType);
    void SignalOpenStatusChanged(int64_t iUniqueID, bool bOpen);
    void SignalLinkAlwaysOpenOrClose(int64_t iUniqueID, int iNo, int iStatus);
    // The intake is going: emitted first thing in its destructor, on its own thread, while it is still
    // whole. Whoever reads it from other threads lets go of it there (a direct connection).
    void SignalClosing();

private:
    // A door channel that an alarm's linkage may keep open or closed.
    bool IsLinkableDoor(int64_t channelId, MeridLogic::ChannelRecord& channel) const;
    int ReaderDirection(int64_t deviceId, int doorNo, int64_t doorChannelId, int directionCode) const;
    // The event's person and card into the entry; returns the person found (0 none).
    qint64 FillPerson(const QString& cardNo, const QByteArray& userId, int direction, EventListInfo_t& info) const;
    void OnDeviceOnlineChanged(const MeridLogic::LogicEvent* event);
    // Stores the entry and hands it on, unless its controller's real-time monitoring is stopped.
    void Take(const EventListInfo_t& info, qint64 personCode = 0);

    ACSServices m_services;
    bool m_bAlarmListener = false;
    bool m_bDeviceObserver = false;
    // Guards the door command origin, the tree name and the offline-reported set.
    mutable wkl::DMutex m_mutex;
    int m_iDoorCommandOrigin = 2;
    QString m_strSelectedNodeText;
    // One "Device Offline" entry per controller until it is reported online again.
    std::set<int64_t> m_offlineReported;
};
