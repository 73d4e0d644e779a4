#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QByteArray>
#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QQueue>
#include <QRect>
#include <QString>
#include <QStringList>

#include "RealPlayCtrl/iliveviewpage.h"
#include "RealPlayCtrl/imonitorplanlistener.h"
#include "RealPlayCtrl/iplayctrllistener.h"
#include "RealPlayCtrl/livekeyconsole.h"
#include "meridlogic/imeridlogic.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiopicrec.h"
#include "wkl/dmutex.h"

class CRealPlayCommand;
class CVideoColorAdjustCtrl;
class QFisheyeDisplayMenu;
class QFisheyeInstallMenu;
class QKeyEvent;
class QMenu;
class QPicAccessCtrl;
class QPreviewToolBar;
class QRealPlayCtrlWithPageBar;
class QRealRightBar;
class QRecoverSubWndBase;
class QRecoverSubWndReal;
class QSliceBar;
class QTimer;
class TaskPlanPlayerForReal;
class TimedPlanPlayerForReal;
struct WndPlayInfo_t;

namespace Nexa {
class IPtzComponent;
class IRealStreamComponent;
class IRecordAccessComponent;
}
namespace OrbSdk {
class IORBSDKDataQuery;
struct ORBSDKCBMessage;
}

// One window's local recording: the page's own stream session of the channel and the record fed by it.
struct LocalRecordEntry
{
    int nSession = -1;
    int nRecordHandle = -1;
    QByteArray strCameraId;
    QByteArray strReserved;
};

// The live-view page: a video area of up to 64 windows shown page by page, with its page bar, the right bar
// (trees, saved views, PTZ area) at its left edge and the preview toolbar below the video. The module
// factory makes one per Live View tab; the fisheye-link and master-slave windows embed one of their own
// (CreateRightBar). It is the listener of its video area and of the outside stream, record and device
// components, which call it on their own threads: those calls only emit signals or touch the local-record
// table under the record lock. Everything else runs on the GUI thread.
class QRealMonitorDlg : public QFrame,
                        public IPlayCtrlListener,
                        public Nexa::IRecordAccessListen,
                        public Nexa::IRealStreamListener,
                        public MeridLogic::IMeridLogicObserver,
                        public IMonitorPlanListener,
                        public ILiveViewPage
{
    Q_OBJECT
public:
    static constexpr int MaxWindows = 64;

    explicit QRealMonitorDlg(QWidget* parent = nullptr);
    ~QRealMonitorDlg() override;

    // --- Structure and lifecycle ---
    // Null is ignored; the right bar is owned by the page from here on.
    void SetRightBar(QRealRightBar* rightBar);
    void SetPreviewToolBar(QPreviewToolBar* toolBar);
    // For a page embedded in another window: a right bar showing only the PTZ area.
    void CreateRightBar();
    void ShowRightBar(bool show);
    QRealRightBar* GetRightBar() const { return m_rightBar; }
    QPreviewToolBar* GetPreviewToolBar() const { return m_toolBar; }
    QRealPlayCtrlWithPageBar* GetPlayCtrl() const { return m_playCtrl; }
    QSliceBar* GetSliceBar() const { return m_sliceBar; }
    CRealPlayCommand* GetRealPlayCommand() const { return m_command; }
    TaskPlanPlayerForReal* GetTaskPlanPlayer() const { return m_taskPlanPlayer; }
    TimedPlanPlayerForReal* GetTimedPlanPlayer() const { return m_timedPlanPlayer; }
    void LayoutChildren();
    void SwitchDigitalZoom(int wnd);
    void UpdateRightBarPTZArea();
    void StopPtzMouseModes();
    void ResetPtzStateAndPageMode();
    void SendPtzCommand(int command, int reserved, int parameter);
    void PlayBackByView(int iGroupId, int iItemId);
    // A mouse position or drag in a width x height window as a PTZ direction (0 up, 1 down, 2 left, 3 right)
    // and speed.
    static void GetMousePtzDirection(int width, int height, int x, int y, int& direction, int& speed, int mode,
                                     int x0, int y0, int x1, int y1, bool anyMode);
    bool IsFullScreen() const override { return m_fullScreen; }
    bool IsEmbedded() const { return m_embedded; }
    void SetFishLinkCtrlMode(int link);
    int GetFishLinkCtrlMode() const { return m_fishLinkCtrlMode; }
    void StopPtz();
    void SetSliceBarPage(int page);
    void SetSliceBarVisible(bool visible);
    void SetEmapWindowsVisible(bool visible);
    void SetSplitByWindowCount(int count);
    void OnMainWindowMoved();
    // Set while the page opened its selected window's sound by itself (process-wide). A window activated
    // over another module clears it, so that the page's deactivation then silences that window.
    static bool LiveSoundFollowsSelection() { return s_soundFollow; }
    static void ClearLiveSoundFollowsSelection() { s_soundFollow = false; }

    // The open-video registry of the right bar, for the video area (ILiveViewPage).
    int GetOpenVideoInfo(int wnd, std::string& channelId) override;
    int AddOpenVideoInfo(int wnd, std::string channelId, int streamType) override;
    int SwapOpenVideoInfo(int wndA, int wndB) override;

    // --- Module events and keyboard ---
    // Called by the main frame's key filter while the page is visible; true when the key was used.
    bool OnKeyPress(QKeyEvent* event);
    bool OnKeyRelease(QKeyEvent* event);
    const LiveKeyConsole& GetKeyConsole() const { return m_keyConsole; }

    // --- Stream, record and logic notifications ---
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;
    int OnGetStreamResult(int result, long session, void* state) override;
    int OnCloseStreamResult(int result, long session, void* state) override;
    int OnStreamRunState(int runState, long session, void* state) override;
    int OnReGetStreamResult(int result, long oldSession, long newSession, void* state) override;
    int OnFirstStreamOccur(int result, long session, void* state) override;
    int OnStreamNotify(long session, void* state) override;
    int OnStreamTimeOut(long session, void* state) override;
    int OnOpenFailedNotify(int code, long session) override;
    int OnRecordNotify(int recordHandle, const Nexa::RecordNotifyInfo_t* info) override;
    int OnRecordFailed(int recordHandle, const Nexa::RecordNotifyInfo_t* info) override;
    int OnVideoStateChanged(const char* chnlId, int state) override;
    // Local recording of the selected window: 0, or -1 when a component is missing or the session refused.
    int ToggleLocalRecord(int wnd);
    // -1 stops the selected window's recording.
    int StopLocalRecord(int wnd);
    // The folder a window's local record goes to: "<record path>/<device>_<channel>_<yyyyMMdd>@<device id>/".
    static QString LocalRecordFolder(const QString& recordPath, const std::string& deviceName,
                                     const std::string& channelName, const QDate& date, qint64 deviceId);
    // A device or channel name as that folder shows it (also in other record file names).
    static QString LocalRecordName(const std::string& name);

    // --- Video-window events ---
    int OnClick(int wnd, int x, int y, void* ctx) override;
    int OnDBClick(int wnd, int x, int y, void* ctx) override;
    int OnRClick(int wnd, int x, int y, void* ctx) override;
    int OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    int OnPlayCtrlCommand(int wnd, int btnType, void* ctx) override;
    int OnTreeItemDropped(void* data, void* kind) override;
    int OnChangeWndOrder(int srcWnd, int dstWnd) override;
    int OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    int OnMousePress(int wnd, int x, int y, void* ctx) override;
    int OnMouseRelease(int wnd, void* ctx) override;
    int OnJustMoveMouse(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    void FollowSelectedWndSound(bool active);

    // --- PTZ and zoom by mouse ---
    // A 3D-positioning band from (x1, y1) to (x2, y2) on a width x height window: the point to turn to,
    // relative to the picture centre (edges at +-8192), and the area zoom (negative zooms out, 0 none).
    static void GetPositioningParam(int width, int height, int x1, int y1, int x2, int y2, int& x, int& y,
                                    int& zoom);

    // --- Splits, scale, pages and tours ---
    int OnMonitorPlanChange() override;
    void FillRecoverInfo(QRecoverSubWndReal& info);
    bool IsTouring() const { return m_touring; }
    int GetPlanPosition() const { return m_planPosition; }

    // --- Fisheye display ---
    void LoadFishStatus();
    bool HasFishStatus(const std::string& channelId);
    int GetFishInstallType(const std::string& channelId);
    int GetFishDisplayMode(const std::string& channelId);
    bool RemoveFishStatus(const std::string& channelId);
    bool RemoveFishStatusEntry(std::string channelId) override;
    // The fisheye and split steps of the window mouse handlers (window of the shown page).
    void FishHover(int wnd, int x, int y);
    void FishClick(int wnd);
    void FishPress(int wnd);
    int FishDrag(int wnd, int x1, int y1, int x2, int y2);
    int FishWheel(int wnd, int delta);
    void SplitHover(int wnd, int x, int y);
    int SplitDrag(int wnd, int x1, int y1, int x2, int y2);
    int SplitWheel(int wnd, int delta);

    // --- Device status, temperature and tips ---
    static int TemperatureCallback(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);
    // A click at (x, y) on a playing window of a thermal camera asks the device for the temperature there.
    // 0 asked; -1 otherwise.
    int QueryClickTemperature(int wnd, int x, int y);

    // --- Window context menu ---
    void ShowWndContextMenu();

signals:
    void sgnUpdateLocalRecState(int wnd, int state);
    void sgnNotification(QString strTitle, QString strContext, int eType);
    void sgnOnMonitorPlanChange();
    void sgnFiskLinkCtrlModeChange(int link);
    void SignalDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void SignalDeviceRemove(int64_t iUniqueID);
    void SignalUpdatePTZArea();
    void SignalStreamChanged();
    void SignalQueryTemperFinished(int64_t iDevID, int iChannelID, int iX, int iY, float fTemper, int iTemperUnit);
    void sgnOnNoTour();
    void sgnOnFaceNotify(int nAlarmType, qint64 nDevId, int nChannel, int nDevType, QByteArray byDeviceName,
                         QByteArray byChannelName, QByteArray byRuleData, QByteArray byPicData);
    void sgnOnCloseMapVideoDlg();

public slots:
    // --- Video-window events ---
    void OnKeyPressed(QKeyEvent* event);
    void OnFullScreen() override;
    void OnUpdateLocalRecState(int wnd, int state);
    void OnCloseAllWndRequest();
    void OnPicAccessCtrlKeyPressed(QKeyEvent* event);
    void OnVideoColorAdjustCtrlKeyPressed(QKeyEvent* event);

    // --- PTZ and zoom by mouse ---
    void OnMouseWheel(int wnd, int delta);
    void OnPtzBtnClick(int wnd, int btnType);

    // --- Splits, scale, pages and tours ---
    void OnNormalSplit(int nIndex);
    void OnCustomSplit(int id);
    void OnSpecialSplit(int id);
    void OnScaleChanged(int nScale);
    void OnMonitorPlanChanged(int nPlanId);
    // The plan store's change, on the GUI thread (the listener operation of the same meaning emits it).
    void OnMonitorPlanStoreChange();
    void OnTourStart();
    void OnTourStop();
    void OnOpenVideoNotify(int nWndId, std::string strCameraId, int nDevType);
    void OnCloseVideoNotify(int wnd, int devType, std::string channelId);
    void OnChangeCurrentWndPage(int page);
    void OnRefreshSliceBtn();
    void OnRightbarInsertEmap();

    // --- Fisheye display ---
    void ReOpenFisheye(int iWndIndex);
    void OnReOpen4KSplit();
    void OnRefreshFishPointLine(int iWndIndex, int nFishSelWndIdx);
    void OnFisheyeRefreshTimeOut();
    void OnContinueCaptureForFisheye();
    void OnReOpenFisheye(int iPort);
    void OnReOpenFisheyeMode();
    void OnFishInstallBtnClicked(int nBtnType);
    void OnFishDisplayBtnClicked(int nBtnType);

    // --- Device status, temperature and tips ---
    void OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void OnDeviceRemove(int64_t iUniqueID);
    void OnNotification(QString strTitle, QString strContext, int eType);
    void OnQueryTemperFinished(int64_t iDevID, int iChnlID, int iX, int iY, float fTemper, int iTemperUnit);
    void OnShowTip(QString str);

protected:
    void customEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // --- Structure and lifecycle ---
    QRealPlayCtrlWithPageBar* m_playCtrl = nullptr;
    QPicAccessCtrl* m_picAccessCtrl = nullptr;
    CVideoColorAdjustCtrl* m_colorAdjustCtrl = nullptr;
    Nexa::IRealStreamComponent* m_realStream = nullptr;
    Nexa::IRecordAccessComponent* m_recordAccess = nullptr;
    CRealPlayCommand* m_command = nullptr;
    Nexa::IPtzComponent* m_ptzComponent = nullptr;
    QRealRightBar* m_rightBar = nullptr;
    QPreviewToolBar* m_toolBar = nullptr;
    QSliceBar* m_sliceBar = nullptr;
    TaskPlanPlayerForReal* m_taskPlanPlayer = nullptr;
    TimedPlanPlayerForReal* m_timedPlanPlayer = nullptr;
    bool m_fullScreen = false;
    bool m_embedded = false;
    int m_fishLinkCtrlMode = 1;

    // --- Module events and keyboard ---
    void ExecuteKeyCommand(QKeyEvent* event);
    void CarryOutKeyPtz(const LiveKeyConsole::Outcome& outcome);
    // Code 109: a window command (with pointer) or a split by window count (without).
    void DealWndCommand(qint64 command);
    void ApplySplitOfWindowCount(int count);
    // The selected window, or -1.
    int SelectedWnd() const;
    void AnswerCloseWarning(QString* warning);
    void AnswerRecoverRequest(int tabPos, QRecoverSubWndBase** record);

    LiveKeyConsole m_keyConsole;

    // --- Stream, record and logic notifications ---
    LocalRecordEntry m_localRecords[MaxWindows];
    wkl::DMutex m_recordLock;
    bool m_menuFlag = false;
    // The record-access component ended the record: its window stops recording (GUI thread).
    void StopLocalRecordOfHandle(int recordHandle, bool failed);

    // --- Video-window events ---
    int m_lastClickedWnd = -1;
    static bool s_soundFollow;
    QRect m_normalPlayCtrlGeometry;
    // A dropped channel or map into window wnd of the shown page, which then moves on by one.
    void OpenDroppedChannel(const std::string& channelId, int& wnd);
    void OpenDroppedMap(qint64 mapId, int& wnd);

    // --- Splits, scale, pages and tours ---
    void ResetPagesAfterSplit();
    // The preview toolbar's and the plan player's services, as a page without them answers when missing.
    bool ToolBarIsSliceMode() const;
    bool ToolBarIsSliceBarShown() const;
    void ToolBarSetPageCount(int windowsPerPage, int windowsUsed);
    // Disabling leaves the list as it is; enabling also reloads it.
    void ToolBarSetPlansEnabled(bool enabled);
    void ToolBarRefreshPlans();
    void ToolBarLeaveSliceMode();
    // 0 when the plan loaded and its tour started.
    int PlanPlayerLoadAndStart(const QString& planName);
    void PlanPlayerStop();

    int m_planPosition = -1;
    bool m_touring = false;

    // --- Fisheye display ---
    QMap<QByteArray, QStringList> m_fishStatus;
    int m_fishSelRegion = 0;
    int m_fishHoverRegion = 0;
    int m_fishRegionPart = 0;
    int m_fishRegionLock = -2;
    bool m_fishDragHit = false;
    bool m_fishDragLocked = false;
    bool m_splitHighlight = false;
    int m_pointLineValues[4] = {};
    int m_splitHoverRegion = 0;
    int m_splitSelRegion = 0;
    struct FishRegionCommand
    {
        int command = 24;
        int value = 0;
    };
    FishRegionCommand m_fishRegionCommands[10];
    std::unique_ptr<QTimer> m_fisheyeRefreshTimer;
    QQueue<int> m_fisheyeReopenPorts;
    QQueue<int> m_splitReopenWnds;
    QQueue<int> m_fisheyeCaptureSessions;

    // --- Device status, temperature and tips ---
    OrbSdk::IORBSDKDataQuery* m_thermal = nullptr;
    QMap<QByteArray, QPoint> m_temperClickPoints;
    QMap<QByteArray, int> m_temperUnits;

    // --- PTZ and zoom by mouse ---
    QDateTime m_ptzTimeMark;
    QPoint m_mousePressPoint{-1, -1};
    bool IsPadMouseControlOn(int wnd, const std::string& channelId);
    void SetPadSpeed(int speed);

    // --- Window context menu ---
    // Deletes the open window menu, and with it its submenus and both fisheye popups, and clears the members.
    void DeleteWndContextMenu();
    // Runs the command the window menu chose, once the menu is gone; record is the window's play record as
    // the menu was built from it.
    void RunWndMenuCommand(int command, const WndPlayInfo_t& record);
    // A fisheye command of a popup button: left to the open menu to run once it is gone, else run at once.
    void RunFishPopupCommand(int command);
    QMenu* m_wndMenu = nullptr;
    QFisheyeInstallMenu* m_fishInstallMenu = nullptr;
    QFisheyeDisplayMenu* m_fishDisplayMenu = nullptr;
    // The fisheye command a popup's button chose while the menu was open; -1 none.
    int m_wndMenuPopupCommand = -1;
};
