#pragma once

#include <functional>

#include <QBasicTimer>
#include <QDateTime>
#include <QSharedPointer>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "RealPlayCtrl/iplayctrllistener.h"
#include "lxgui/lxcustomdialog.h"

class AlarmEventManager;
class IAlarmSchemeManager;
class QRealPlayCtrl;
namespace MeridLogic {
class IDeviceManager;
}

// The access-control event pop-up with the linked live video. The alarm hub makes it hidden, feeds it the
// access-control events and deletes it. It keeps the latest event it was given; while the video refresh
// is stopped it keeps the one it has.
class EventLinkVideo : public LXGUI::LXCustomDialog, public IACSAlarmEventListener, public IPlayCtrlListener
{
    Q_OBJECT
public:
    // Where the pop-up reads the time; tests hand in their own clock.
    using Clock = std::function<QDateTime()>;

    explicit EventLinkVideo(QWidget* parent = nullptr);
    ~EventLinkVideo() override;

    // -1 when either pointer is null; otherwise registers with the hub and its own video area, 0.
    int Init(QSharedPointer<AlarmEventManager> hub, QSharedPointer<IAlarmSchemeManager> schemes);

    int OnACSEventOccur(const AlarmEvent_t& event) override;
    int OnACSEventDisappear(const AlarmEvent_t& event) override;

    int OnClick(int, int, int, void*) override { return 0; }
    int OnDBClick(int, int, int, void*) override { return 0; }
    int OnRClick(int, int, int, void*) override { return 0; }
    int OnRangeSelect(int, int, int, int, int, void*) override { return 0; }
    int OnPlayCtrlCommand(int, int, void*) override { return 0; }
    int OnVideoStateChanged(const char*, int) override { return 0; }
    int OnTreeItemDropped(void*, void*) override { return 0; }
    int OnChangeWndOrder(int, int) override { return 0; }
    int OnMouseMove(int, int, int, int, int, void*) override { return 0; }
    int OnMousePress(int, int, int, void*) override { return 0; }
    int OnMouseRelease(int, void*) override { return 0; }

    bool HasEvent() const { return m_hasEvent; }
    AlarmEvent_t LastEvent() const { return m_lastEvent; }
    bool IsRefreshStopped() const { return m_refreshStopped; }

    // Names doors as "device/door"; without it a door text is empty.
    void SetDeviceManager(MeridLogic::IDeviceManager* devices) { m_pDevices = devices; }
    void SetClock(Clock clock);
    // A remote-verification request (type 143) still unanswered, its door text and the seconds left
    // before it is ignored.
    bool IsRemotePending() const { return m_bRemotePending; }
    QString RemoteDoorName() const { return m_strRemoteDoorName; }
    int IgnoreCountdown() const;
    QString DoorTextOf(const AlarmEvent_t& event) const;

public slots:
    void OnStopRefresh(bool stopped);
    // Confirms the shown event; an unanswered remote request is given up as ignored.
    void OnBtnOK();
    // Closes the pop-up; an unanswered remote request is given up as ignored.
    void OnClose();

signals:
    void SignalACSEventOccur(const AlarmEvent_t& event);
    // The door text of a remote-verification request that the operator let pass without opening the door.
    void SignalRemoteIgnore(QString strDoorName);

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void OnDealWithEvent(const AlarmEvent_t& event);

private:
    QWeakPointer<AlarmEventManager> m_hub;
    QSharedPointer<IAlarmSchemeManager> m_schemes;
    QRealPlayCtrl* m_video = nullptr;
    AlarmEvent_t m_lastEvent;
    bool m_hasEvent = false;
    bool m_refreshStopped = false;
    MeridLogic::IDeviceManager* m_pDevices = nullptr;
    bool m_bRemotePending = false;
    QString m_strRemoteDoorName;
    QDateTime m_dtRemoteArrival;   // when the pending request reached the pop-up
    QBasicTimer m_ignoreTimer;
    Clock m_clock;
};
