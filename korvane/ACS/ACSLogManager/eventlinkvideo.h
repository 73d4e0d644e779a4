#pragma once

#include <functional>

#include <QBasicTimer>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QReadWriteLock>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>

#include "ACS/ACSLogManager/eventlinkvideoservices.h"
#include "ACS/ACSLogManager/eventpersondata.h"
#include "AlarmCtrl/AlarmLinks/linkedvideowindows.h"
#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "RealPlayCtrl/iplayctrllistener.h"
#include "lxgui/lxdialog.h"

class AlarmEventManager;
class EventPersonInfo;
class IAlarmSchemeManager;
class PopupPolicy;
class PixmapButtonEx;
class QRealPlayCtrl;
class QTimer;
namespace LXGUI {
class LXMessageBox;
}
namespace Ui {
class EventLinkVideo;
}

// The access event pop-up: the event as its title, the person or controller it concerns, and the live
// video its alarm scheme links to. Remote-verification requests come first and are opened remotely or
// ignored after a countdown; other events are shown newest first; the persons of one combination
// opening gather under up to five buttons. The alarm hub makes it hidden, feeds it and deletes it. Events
// that come while a modal dialog is open or the screen is locked wait in the queue until neither holds;
// the pop-up then comes above the window in front.
// Everything runs on the GUI thread; the locks guard against the nested event loops of the modal show,
// the confirmation box and the close button's loop.
class EventLinkVideo : public LXGUI::LXDialog, public IACSAlarmEventListener, public IPlayCtrlListener
{
    Q_OBJECT
public:
    // Where the pop-up reads the time; tests hand in their own clock.
    using Clock = std::function<QDateTime()>;

    // One record as the pop-up queues it: the event with its person, whether its linked video may be
    // opened, and the linked-video layout kept for it (none when the event came without one).
    struct Entry
    {
        EventPersonData_t record;
        bool openVideo = true;
        bool hasLayout = false;
        LinkVideoInfo_t layout;
    };

    explicit EventLinkVideo(const EventLinkVideoServices& services, QWidget* parent = nullptr);
    ~EventLinkVideo() override;

    // -1 when either pointer is null (nothing kept); otherwise registers with the hub and its own video
    // area, 0.
    int Init(QSharedPointer<AlarmEventManager> hub, QSharedPointer<IAlarmSchemeManager> schemes);
    void UnInit();
    void SetClock(Clock clock);
    void SetOperatorMaySee(std::function<bool()> maySee);

    int OnACSEventOccur(const AlarmEvent_t& event) override;
    int OnACSEventDisappear(const AlarmEvent_t& event) override;

    int OnClick(int, int, int, void*) override { return 0; }
    int OnDBClick(int, int, int, void*) override { return 0; }
    int OnRClick(int, int, int, void*) override { return 0; }
    int OnRangeSelect(int, int, int, int, int, void*) override { return 0; }
    int OnPlayCtrlCommand(int wnd, int button, void* control) override;
    int OnVideoStateChanged(const char*, int) override { return 0; }
    int OnTreeItemDropped(void*, void*) override { return 0; }
    int OnChangeWndOrder(int, int) override { return 0; }
    int OnMouseMove(int, int, int, int, int, void*) override { return 0; }
    int OnMousePress(int, int, int, void*) override { return 0; }
    int OnMouseRelease(int, void*) override { return 0; }

    static QString GetEventTypeText(int eventType);
    // The offset from UTC, in seconds, in force at that moment (daylight saving included).
    static int GetLocalUtcOffset(qint64 atSecsSinceEpoch);

    // 0 opened, -1 refused (window, device manager, duration or switch), -2 the device is offline.
    int OpenLinkVideo(int wnd, const LinkVideoChannel_t& link, bool force);
    void CloseLinkVideo(int wnd);

    // What tests and the console read.
    QRealPlayCtrl* VideoArea() const;
    EventPersonInfo* PersonPanel() const;
    const EventPersonData_t& CurrentRecord() const { return m_current.record; }
    bool IsRemotePending() const { return m_bRemotePending; }
    int IgnoreCountdown() const { return m_ignoreSeconds; }
    QMap<int, int> WndRemainMs() const { return m_windows.RemainMs(); }
    int QueuedEventCount() const;

signals:
    void SignalEventOccur(AlarmEvent_t event);
    void SignalOpenVideo(int wnd, bool reopen);
    void SignalPlayEnd(int wnd);
    void SignalCloseAlarmOut();
    // A remote-verification request went unanswered: its door and its event time name it.
    void SignalRemoteIgnore(QString strDoorName, QString strEventTime);
    void SignalRefreshEventPersonInfo();
    void SignalRefreshCombiPersonInfo(int index, QString groupKey);
    void SignalRefreshBtnState(int which, bool disabled);
    void SignalOK();
    void SignalRefreshSnapInfo(int, int);
    void SignalRemoteNoScheme(bool bPreRemoteOpen);
    void SignalShowRemoteBtn(bool bPreRemoteOpen);
    void SignalCloseVideo();
    void SignalOpenVideo();

public slots:
    void OnCloseBtmClicked() override;

protected slots:
    void OnClose();
    void OnDealWithEventOccur(AlarmEvent_t event);
    void OnAlarmEventInTimer();
    void OnPlayVideoTimer();
    void OnRequestOpenVideo(int wnd, bool reopen);
    void OnStopRefreshChkClicked() {}
    void OnStopRefresh(bool) {}
    void OnStopPopupChkClicked() {}
    void OnStopPopup(bool) {}
    void OnRefreshBtnState(int which, bool disabled);
    void OnRefreshEventPersonInfo();
    void OnRefreshCombiPersonInfo(int index, QString groupKey);
    void OnBtnOpenDoor();
    void OnBtnOK();
    void OnCombiButtonClicked();
    void OnRemoteNoScheme(bool bPreRemoteOpen);
    void OnShowRemoteBtn(bool bPreRemoteOpen);
    void OnSetRemoteState() { m_bRemoteBtnsShown = true; }
    void OnCloseVideo();
    void OnBnClickedOpenLinkVideo();

protected:
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void InitDialog();
    QDateTime Now() const;

    // Receiving (eventlinkvideo_events.cpp).
    Entry BuildRecord(const AlarmEvent_t& event, bool armedPath, bool remote, bool combination) const;
    void FillPerson(const QString& cardText, const QString& userId, EventPersonData_t& record) const;
    QString DoorNameOf(int64_t deviceId, int door, bool alarmInput) const;

    // Queues, groups and buttons (eventlinkvideo_queue.cpp).
    void ResetCombiButtons();
    void FinishCombiVerify(bool found, bool keep, const QString& doorSource);
    static bool IsNewCombiPerson(const QList<EventPersonData_t>& group, const QString& jobNumber);
    void ShowEventRecord(bool, bool fromCombination, const EventPersonData_t& record);
    // The step after OK or Remote open: the next remote request, the next record, or closing.
    void ContinueAfterAnswer();
    void StartIgnoreCountdown();
    void StopIgnoreCountdown();
    // True while the record asked about is still the one shown and still waiting; otherwise why not.
    bool StillWaiting(const EventPersonData_t& asked, QString* why) const;
    // Closes a door question still open, unanswered.
    void DeleteConfirmBox();
    void WaitWithEvents(int ms);

    // Linked video (eventlinkvideo_video.cpp).
    bool CheckSchemeLinkVideo(const AlarmEvent_t& event) const;
    bool CheckEventSource() const;
    void OpenSchemeLinkVideo();
    void RunWindowPass(const LinkVideoInfo_t& layout, bool perWindow);
    void ForgetWindow(int wnd);

    EventLinkVideoServices m_services;
    Ui::EventLinkVideo* m_ui = nullptr;
    QWeakPointer<AlarmEventManager> m_hub;
    QSharedPointer<IAlarmSchemeManager> m_schemes;
    Clock m_clock;

    AlarmEvent_t m_currentEvent;
    Entry m_current;
    QList<AlarmEvent_t> m_eventQueue;
    mutable QReadWriteLock m_eventQueueLock;
    QList<Entry> m_remoteQueue;
    QList<Entry> m_normalQueue;
    QMap<QString, QList<EventPersonData_t>> m_combiGroups;
    QMutex m_queueMutex;
    QMutex m_groupMutex;
    QStringList m_pendingCombiKeys;
    int m_groupCounter = 0;

    LinkedVideoWindows m_windows;

    bool m_bRemotePending = false;
    bool m_bRemoteSeen = false;
    bool m_bRemoteBtnsShown = false;
    bool m_bHandled = false;
    bool m_bOpenedByButton = false;
    bool m_bClosed = false;
    // The remote requests whose countdown ran out (by serial): a question about one is closed as timed out.
    QSet<quint64> m_ranOut;
    mutable quint64 m_lastSerial = 0;

    int m_ignoreSeconds = 15;
    QBasicTimer m_ignoreTimer;
    QTimer* m_eventTimer = nullptr;
    QTimer* m_playTimer = nullptr;
    PixmapButtonEx* m_personButtons[5] = {};
    PopupPolicy* m_popup = nullptr;  // child
};
