#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <QElapsedTimer>
#include <QString>

#include "VideoTalk/videotalkcallservices.h"
#include "lxgui/lxdialog.h"
#include "meridlogic/imeridlogic.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiopicrec.h"
#include "wkl/dmutex.h"

class QAbstractButton;
class QDate;
class QLabel;
class PopupPolicy;
class QMixer;
class QRealPlayCtrl;
class QSound;
class QTimerEvent;

namespace MeridLogic {
struct UserInfo_t;
}
namespace Ui {
class VideoTalkCommunicateDialog;
}

// The client's one intercom call dialog. The application makes it once, hidden under the main window, and
// reuses it for every session: a call (mode 51) with a room or a device that has a number of its own, whose
// video area shows a picture, or a door-station session (mode 52) with the station's live video. A page
// prepares an outgoing session (SetIncoming(false), SetDeviceId, PrepareCall) and runs exec, modal: the
// operator started it from the page, which waits for its end. An incoming call from the intercom logic
// module shows the dialog by itself, as a pop-up (PopupPolicy) that blocks no window: it cannot wait for a
// dialog the operator has open, so it comes above whatever is in front and takes clicks over it, but no key
// until the operator clicks into it. Behind the screen lock it waits instead: it is shown when the operator
// unlocks while it still rings and stays missed otherwise. The screen lock ends the session shown (ringing,
// talking or shouting), as the operator's close would: nobody talks or listens through a locked client.
// Closing the client ends it too. Another caller during a session waits its turn: a line over the video
// names it, with a short tone, and it rings once the session is over.
//
// Threads: the logic modules' events and the stream and record components' reports arrive on their own
// threads; the receivers there only read the event, take the pending or record lock and emit the dialog's
// own signals, whose slots run on the GUI thread, where every other member lives.
class VideoTalkCommunicateDialog : public LXGUI::LXDialog,
                                   public MeridLogic::IMeridLogicObserver,
                                   public Nexa::IRealStreamListener,
                                   public Nexa::IRecordAccessListen
{
    Q_OBJECT
public:
    enum SessionMode {
        ModeCall = 51,
        ModeShout = 52,
    };
    // What the time drawn on the video, or shown in the labels, is about.
    enum TimeLabelMode {
        TimeLabelRing = 0,
        TimeLabelShout = 1,
        TimeLabelTalk = 2,
    };
    // Indices of the action buttons, in the order of m_buttons.
    enum ActionButton {
        BtnShout = 0,
        BtnStopShout,
        BtnUnlock,
        BtnSnapshot,
        BtnRecord,
        BtnStartRecord,
        BtnAccept,
        BtnHangUp,
        BtnReDialHangUp,
        BtnReDial,
        BtnAudio,
        BtnVolume,
        ActionButtonCount
    };

    VideoTalkCommunicateDialog(QWidget* parent, const VideoTalkCallServices& services);
    ~VideoTalkCommunicateDialog() override;

    // A session is shown (a call rings or talks, blocking no page): it comes forward, and a page starts no
    // session of its own over it, which would cut that caller off. False when the dialog is free.
    bool ShowsSession();
    void SetIncoming(bool incoming) { m_bIncoming = incoming; }
    // Whether the operator logged in may take intercom calls; without it a call that comes shows nothing
    // and the door station's commands are refused.
    void SetOperatorMaySee(std::function<bool()> maySee) { m_operatorMaySee = std::move(maySee); }
    void SetDeviceId(int64_t deviceId) { m_iDeviceId = deviceId; }
    // Readies the dialog for a session with the number: 0, or -1 when the session's device or the number is
    // unknown (the dialog then keeps what it showed).
    int PrepareCall(int mode, const QString& number);
    // Runs the operator's own session modally; it returns when the dialog closes. A call that came meanwhile
    // and still rings is shown next, as every incoming call is.
    int exec() override;

    // The ring or ring-back sound that plays; null when none does.
    QSound* GetRingSound() const { return m_pRingSound.get(); }
    // The tone last played for a caller who waits; null before the first.
    QSound* GetWaitingTone() const { return m_pWaitingTone.get(); }

    // IMeridLogicObserver, on the logic modules' threads.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // IRealStreamListener, on the stream sessions' threads; only the first picture of the local record's
    // stream matters.
    int OnGetStreamResult(int result, long session, void* state) override;
    int OnCloseStreamResult(int result, long session, void* state) override;
    int OnStreamRunState(int runState, long session, void* state) override;
    int OnReGetStreamResult(int result, long oldSession, long newSession, void* state) override;
    int OnFirstStreamOccur(int result, long session, void* state) override;
    int OnStreamNotify(long session, void* state) override;
    int OnStreamTimeOut(long session, void* state) override;
    int OnOpenFailedNotify(int code, long session) override;

    // IRecordAccessListen, on the record's thread.
    int OnRecordNotify(int recordHandle, const Nexa::RecordNotifyInfo_t* info) override;
    int OnRecordFailed(int recordHandle, const Nexa::RecordNotifyInfo_t* info) override;

signals:
    void SignalSyncVideoWindow(int64_t iUniqueID, bool bOnline, bool bDelete);
    void SignalShoutResult(QString strPhoneNumber, bool bSuccess);
    void SignalCallResult(QString strPhoneNumber, bool bSuccess);
    void SignalUnlockResult(int64_t iUniqueID, bool bSuccess);
    void SignalNotifyStartShout(int iLocalPort, QString strRemoteIP, int iRemotePort);
    void SignalNotifyStopShout();
    void SignalNotifyCallComing(QString strPhoneNumber, int iLocalPort, QString strRemoteIP, int iRemotePort,
                                int iErrorCode);
    void SignalNotifyCallRinging(QString strPhoneNumber, int iRingTime, int iCallTime);
    void SignalNotifyCallAccept(QString strPhoneNumber, int iLocalPort, QString strRemoteIP, int iRemotePort);
    void SignalNotifyCallHangup(QString strPhoneNumber, int iErrorCode);
    void SignalTipNotify(QString strTitle, QString strContent, int iType);
    void SignalStartRecord(int iWndIndex);
    void SignalStopRecord(int iWndIndex);

    // For the intercom page's call list: a call arrived (missed until connected), or it was connected.
    void SignalInsertRecordList(QString strPhoneNumber, bool bMissed);
    void SignalUpdateRecordList(QString strPhoneNumber, bool bReceived);
    // Asks the monitoring page to switch sound and talk off in every window.
    void SignalCloseAllAudio();

public slots:
    void OnCloseBtmClicked() override;
    void OnCallResult(QString strPhoneNumber, bool bSuccess);
    void OnNotifyCallComing(QString strPhoneNumber, int iLocalPort, QString strRemoteIP, int iRemotePort,
                            int iErrorCode);
    void OnNotifyCallRinging(QString strPhoneNumber, int iRingTime, int iCallTime);
    void OnNotifyCallAccept(QString strPhoneNumber, int iLocalPort, QString strRemoteIP, int iRemotePort);
    void OnNotifyCallHangup(QString strPhoneNumber, int iErrorCode);
    void OnHangUp();
    void OnClose();
    void OnBtnAllClicked();
    void OnTipNotify(QString strTitle, QString strContent, int iType);
    void OnVolumeValueChanged(int iValue);
    void OnSoundOpened(bool bOpen);

    // --- door-station tools ---------------------------------------------------------------------------
    void OnSyncVideoWindow(int64_t iUniqueID, bool bOnline, bool bDelete);
    void OnShoutResult(QString strPhoneNumber, bool bSuccess);
    void OnUnlockResult(int64_t iUniqueID, bool bSuccess);
    void OnNotifyStartShout(int iLocalPort, QString strRemoteIP, int iRemotePort);
    void OnNotifyStopShout();
    void OnStartRecord(int iWndIndex);
    void OnStopRecord(int iWndIndex);
    // --- end of door-station tools --------------------------------------------------------------------

protected:
    void timerEvent(QTimerEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Construction steps.
    void PrepareVideoControl();
    void ConnectSignals();
    void PrepareVolume();
    // The form's layout step: geometry from the fixed size, the buttons' connection and tool tips, the
    // skin's style sheet.
    void LayoutForm();

    // Sends a request to the intercom logic module under the pending lock and keeps its handle, so that
    // an answer arriving before the request returns still finds it.
    void SendPending(const std::function<int()>& request);

    // A call that came in, with the audio end points announced for its accept.
    struct IncomingCall
    {
        QString number;
        int localPort = 0;
        QString remoteIP;
        int remotePort = 0;
        QElapsedTimer since;   // from its arrival: the caller gives up after the ring time
    };
    // Readies the dialog for the incoming call, with its ring, and puts it in the call list as missed when
    // listCall. False when the caller's device is offline (the call is ended then).
    bool RingIncoming(const IncomingCall& call, const MeridLogic::UserInfo_t& info, bool listCall);
    // Readies the next waiting call whose caller still rings; false when none waits.
    bool TakeWaitingCall();
    // The screen lock ended: the waiting call that still rings comes up, unless a session is shown.
    void RingAfterUnlock();
    // The dialog closed: the next waiting call rings, behind the screen lock once it is unlocked.
    void RingNextWaitingCall();
    // Forgets the waiting call of the number (its caller gave up); false when none of it waits.
    bool DropWaitingCall(const QString& number);
    // The line over the video naming the callers who wait, shown while a session is and some wait.
    void ShowWaitingCallers();
    // The caller of a number as the operator knows it: the device's name, or its building, unit and room.
    QString CallerName(const QString& number) const;
    // A short tone, once, over what plays: someone else calls.
    void PlayWaitingTone();
    // The screen lock began: the session shown ends as if the operator had closed it.
    void OnScreenLockChanged(bool locked);
    // Ends what the session still holds open on the station and the logic module: the shout, the local
    // record, the call. Nothing is shown.
    void EndSessionQuietly();

    // Session flows of a call.
    void EnterRingState();
    void EnterTalkState();
    void AcceptByOperator();
    void Redial();
    void HangUpButton();
    // "The call is end!" over the video, without redial.
    void ShowEndDisplay();
    void EndCall();
    // The redial panel's text, with its icon and label at the given left edges.
    void ShowRedialText(const QString& text, int iconX, int labelX);

    // Titles of the session for the peer's number; empty when the number or the device is unknown.
    QString RingingTitle() const;
    QString TalkTitle() const;
    // The name of the session's device; empty when the device manager does not know it.
    QString DeviceName() const;
    bool FindDevice(int64_t deviceId, QString* name) const;
    // The intercom user of a number; false when the module is missing or does not know the number.
    bool ReadUserInfo(const QString& number, MeridLogic::UserInfo_t& info) const;
    // The number of the station the session window plays (empty when it has none); false without a session
    // window or the intercom module.
    bool ReadSessionStationCode(std::string& code) const;

    // Sounds: one at a time, looping until stopped.
    void PlayLoopSound(const QString& file);
    void StopRingSound();

    // Timers of the dialog; starting a running one leaves it running, stopping an idle one does nothing.
    void StartCountdownTimer();
    void StopCountdownTimer();
    void StartElapsedTimer();
    void StopElapsedTimer();
    void StartCloseTimer();
    void OnCountdownTick();
    // The countdown as it stands, at once: a phase that starts between two ticks shows its own time.
    void ShowCountdownNow();
    void OnElapsedTick();
    // Draws the time label and a time (seconds; negative: no valid time) on window 0's video, in place of
    // the labels.
    void ShowTime(int seconds);
    // Where the time text starts on window 0's video, in the surface's pixels.
    int TimeTextLeft(const QString& text, int style) const;
    bool IsVideoPlaying() const;

    void Tip(const QString& text);

    // --- door-station tools ---------------------------------------------------------------------------
    // The dialog's one local record of window 0, guarded by m_recordMutex.
    struct LocalRecordSession
    {
        int32_t sessionId = -1;
        int32_t recordId = -1;
        std::string folder;        // UTF-8
        std::string channelId;
        int32_t streamType = 0;
    };
    // PrepareCall's mode-52 part: the station's video in window 0 and the tools' places.
    void EnterDoorStation();
    void StartShout();
    void StopShout();
    void UnlockDoor();
    void TakeSnapshot();
    void ToggleRecord();
    void StopLocalRecord();
    // The record's folder: the record path with "/" separators and no trailing one, then the device's name
    // (characters a file name cannot hold made "_") and the date, as "<path>/<name>_<yyyyMMdd>/".
    static QString LocalRecordFolder(const QString& recordPath, const QString& deviceName, const QDate& date);
    // The session record as it was, left without a session and a record.
    LocalRecordSession TakeRecordSession();
    // Stops the taken record (telling its file's path when asked) and closes its session; never under the
    // record lock.
    void EndRecordSession(const LocalRecordSession& session, bool tellFile);

    bool m_bShouting = false;
    bool m_bShoutStoppedByPeer = false;
    bool m_bUnlockPending = false;
    // Counts the sessions begun and ended: a question asked in one session is not answered in another.
    uint64_t m_sessionSerial = 0;
    LocalRecordSession m_recordSession;
    wkl::DMutex m_recordMutex;
    // --- end of door-station tools --------------------------------------------------------------------

    VideoTalkCallServices m_services;
    std::unique_ptr<Ui::VideoTalkCommunicateDialog> m_ui;

    QString m_strNumber;
    int64_t m_iDeviceId = 0;
    int m_iMode = 0;
    bool m_bIncoming = false;
    std::function<bool()> m_operatorMaySee;
    bool m_bActive = false;
    bool m_bRinging = false;
    int m_iRingTime = 0;
    int m_iTalkTime = 0;
    int m_iCountdown = 0;
    int m_iElapsed = 0;
    int m_iTimeLabelMode = TimeLabelRing;
    int m_iCountdownTimerId = 0;
    int m_iElapsedTimerId = 0;
    int m_iCloseTimerId = 0;
    int m_iLocalPort = 0;
    QString m_strRemoteIP;
    int m_iRemotePort = 0;
    int m_iVolume = 80;
    std::unique_ptr<QSound> m_pRingSound;
    std::unique_ptr<QSound> m_pWaitingTone;
    QLabel* m_waitingLine = nullptr;   // child
    std::unique_ptr<QMixer> m_pMixer;
    // Requests whose answer has not come yet; the only member shared with the logic modules' threads.
    std::set<int> m_pendingHandles;
    wkl::DMutex m_pendingMutex;
    QRealPlayCtrl* m_pRealPlayCtrl = nullptr;   // the form's, not owned here
    QAbstractButton* m_buttons[ActionButtonCount] = {};
    // Calls that came while a session was shown or the screen was locked, oldest first.
    std::deque<IncomingCall> m_waitingCalls;
    PopupPolicy* m_popup = nullptr;   // child
};
