#pragma once

#include <functional>

#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QSharedPointer>

#include "AlarmCtrl/AlarmLinks/linkedvideowindows.h"
#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "AlarmCtrl/queuedbatch.h"
#include "RealPlayCtrl/iplayctrllistener.h"

class AlarmEventManager;
class AlarmLinkAlarmOut;
class IAlarmSchemeManager;
class PopupPolicy;
class QLabel;
class QPushButton;
class QRealPlayCtrl;
class QShortcut;
class QTableWidget;
class QTimer;

namespace LXGUI {
class LXCheckBox;
class LXLineEdit;
class LXPushButton;
}

// The alarm pop-up with linked live video: a frameless window that shows the latest alarm whose scheme
// links video or alarm outputs, in the scheme's layout, each window playing for its link's time, with the
// linked outputs, the operator's switches and a confirmation of the alarm. At most one refresh every 3 s;
// hidden while the screen is locked. The alarm hub creates it hidden, feeds it and deletes it. GUI thread.
class AlarmLinkVideo : public QFrame, public IAlarmEventListener, public IPlayCtrlListener
{
    Q_OBJECT
public:
    // Where the pop-up reads the time; tests hand in their own clock.
    using Clock = std::function<QDateTime()>;

    explicit AlarmLinkVideo(QWidget* parent = nullptr);
    ~AlarmLinkVideo() override;

    // -1 when either is null (the window then stays unconnected); else 0.
    int Init(const QSharedPointer<AlarmEventManager>& hub, const QSharedPointer<IAlarmSchemeManager>& schemes);
    int UnInit();
    void SetClock(Clock clock);

    // --- alarm listener ---------------------------------------------------------------------------------
    int OnEventOccur(const AlarmEvent_t& event) override;
    int OnEventDisappear(const AlarmEvent_t& event) override;

    // --- play-control listener: only the window buttons matter --------------------------------------------
    int OnClick(int, int, int, void*) override { return 0; }
    int OnDBClick(int, int, int, void*) override { return 0; }
    int OnRClick(int, int, int, void*) override { return 0; }
    int OnRangeSelect(int, int, int, int, int, void*) override { return 0; }
    int OnPlayCtrlCommand(int wnd, int btnType, void* ctx) override;
    int OnVideoStateChanged(const char*, int) override { return 0; }
    int OnTreeItemDropped(void*, void*) override { return 0; }
    int OnChangeWndOrder(int, int) override { return 0; }
    int OnMouseMove(int, int, int, int, int, void*) override { return 0; }
    int OnMousePress(int, int, int, void*) override { return 0; }
    int OnMouseRelease(int, void*) override { return 0; }

    // --- engine -------------------------------------------------------------------------------------------
    // True when the alarm's scheme links video or outputs; the deadline is then now plus the longest link.
    bool CheckSchemeLinkVideo(const AlarmEvent_t& alarm, QDateTime& deadline);
    void ShowAlarm();
    // 0 opened (or kept playing), -1 refused, -2 device offline.
    int OpenLinkVideo(int wnd, const LinkVideoChannel_t& link, bool force);
    void CloseLinkVideo(int wnd);

    // --- window -------------------------------------------------------------------------------------------
    // Fills the labels for the pending alarm; false, nothing changed, when its source cannot be named.
    bool ShowAlarmInfo();
    void FillLinkVideoTable();
    void SetConfirmState(const QString& text, bool confirmed);
    void SetLinkSwitchEnabled(const QString& channelId, bool enabled);
    static QString FormatAlarmType(int alarmType, const char* extraText);

    // What tests and the hub read.
    QRealPlayCtrl* VideoArea() const { return m_video; }
    QTableWidget* LinkTable() const { return m_tableLinkVideo; }
    QTableWidget* AlarmOutTable() const { return m_tableAlarmOut; }
    AlarmLinkAlarmOut* AlarmOut() const { return m_alarmOut; }
    bool HasPending() const { return m_hasPending; }
    AlarmEvent_t ShownEvent() const { return m_shownEvent; }
    QMap<int, int> WndRemainMs() const { return m_windows.RemainMs(); }
    int OccurCount(const AlarmEventKey_t& key) const { return m_occurCounts.value(key, 0); }

signals:
    void SignalOpenVideo(int wnd, bool open);
    void SignalPlayEnd(int wnd);
    void SignalRefresh(QString sourceId, int alarmType);
    void SignalCloseAlarmOut();

public slots:
    void OnDealWithEventOccur(AlarmEvent_t event);
    void OnAlarmEventInTimer();
    void OnPlayVideoTimer();
    void OnRequestOpenVideo(int wnd, bool open);
    void OnRequestPlayEnd(int wnd);
    void OnPlayWndFocusChanged(int oldWnd, int newWnd);
    void OnTableSelectionChanged();
    void OnSwitchBtnClicked();
    void OnStopRefreshChkClicked();
    void OnStopRefresh(bool stopped);
    void OnStopPopupChkClicked();
    void OnStopPopup(bool disabled);
    void OnFullScreen();
    void OnShortCut();
    void OnConfirmBtn();
    void OnConfirm(AlarmEventHandleInfo_t info);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetupUi();
    void InitUI();
    QDateTime Now() const;
    // The row of the link table whose window number is wnd + 1; -1 when none.
    int RowOfWnd(int wnd) const;
    void ConnectTableSelection(bool on);
    void ConnectFocusChange(bool on);
    // Counts a batch of alarms in and keeps the latest whose scheme links something, as taking them one by
    // one would.
    void TakeAlarms(const std::vector<AlarmEvent_t>& batch);

    // Engine state.
    QSharedPointer<AlarmEventManager> m_hub;
    QSharedPointer<IAlarmSchemeManager> m_schemes;
    QMap<AlarmEventKey_t, int> m_occurCounts;
    AlarmEvent_t m_pendingEvent;
    bool m_hasPending = false;
    QDateTime m_popupDeadline;
    QDateTime m_lastRefreshTime;
    AlarmEvent_t m_shownEvent;
    LinkedVideoWindows m_windows;
    PopupPolicy* m_popup = nullptr;  // child
    bool m_hiddenByLock = false;
    QTimer* m_alarmTimer = nullptr;
    QTimer* m_playTimer = nullptr;
    Clock m_clock;

    // Window state.
    QString m_loginUserName;
    QMap<AlarmEventKey_t, QList<AlarmEventHandleInfo_t>> m_storedConfirms;
    bool m_dragging = false;
    QPoint m_dragOffset;
    AlarmLinkAlarmOut* m_alarmOut = nullptr;
    QShortcut* m_escShortcut = nullptr;

    // Form.
    QWidget* m_wndHeader = nullptr;
    QPushButton* m_btnFullScreen = nullptr;
    QPushButton* m_btnClose = nullptr;
    QLabel* m_lblName = nullptr;
    QLabel* m_lblType = nullptr;
    QLabel* m_lblTime = nullptr;
    QLabel* m_lblTimes = nullptr;
    LXGUI::LXCheckBox* m_chkStopRefresh = nullptr;
    LXGUI::LXCheckBox* m_chkStopPopup = nullptr;
    QRealPlayCtrl* m_video = nullptr;
    QTableWidget* m_tableLinkVideo = nullptr;
    QTableWidget* m_tableAlarmOut = nullptr;
    LXGUI::LXLineEdit* m_edtConfirm = nullptr;
    LXGUI::LXPushButton* m_btnConfirm = nullptr;

    QueuedBatch<AlarmEvent_t> m_incoming;
};
