#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QMutex>
#include <QRect>
#include <QSemaphore>
#include <QStringList>
#include <QWidget>

#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrl_wnd_info.h"
#include "PlayBackCtrl/Query/querycondtion.h"
#include "RealPlayCtrl/iplayctrllistener.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "meridlogic/imeridlogic.h"
#include "nexa/imagiopicrec.h"
#include "nexa/repliocomponents.h"

class CEZoomManager;
class PlayCtrlToolBar;
class QAction;
class QFisheyeDisplayMenu;
class QFisheyeInstallMenu;
class QKeyEvent;
class QMenu;
class QDownloadSetting;
class SliderPopupWidget;
class QPixmap;
class QTimer;
class QRealPlayCtrl;
class QVideoPlayDlgEx;
class TimeProgressBar;
class WaitingWidget;

namespace MeridLogic {
class IDeviceManager;
}
namespace Nexa {
class IIvsDrawComponent;
class IRenderComponent;
class IStreamDataSink;
class ITalkStreamComponent;
struct RenderNotifyEvent;
} // namespace Nexa

// One smart-search hit on the time bar: begin and end in seconds since 1970.
struct SSTimeRegion
{
    uint32_t begin = 0;
    uint32_t end = 0;
};
Q_DECLARE_METATYPE(std::list<SSTimeRegion>)

// The device record page: up to 36 playback windows over a time bar and a playback toolbar. It turns each
// record query answer into per-window state (channel, record files, time-bar regions, play range) and
// hears the outside components on their threads, re-emitting every report as a signal handled on the GUI
// thread.
class DeviceRecordMainWgt : public QWidget,
                            public Nexa::IPlaybackListener,
                            public Nexa::IPicAccessListener,
                            public Nexa::IQuerySubsscriber,
                            public IPlayCtrlListener,
                            public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    static constexpr int kWndCount = 36;
    static constexpr int kNoRecord = -7303;

    explicit DeviceRecordMainWgt(QWidget* parent = nullptr);
    ~DeviceRecordMainWgt() override;

    // Borrowed from the host until its next answer was handled.
    void SetQueryResult(Nexa::QueryRecFileSet* result);
    // There is no download list on this page yet: nothing downloads.
    bool IsDownloading() const;

    // Puts window n's record span and regions on the time bar (today and disabled for a window without
    // regions).
    void RefreshTimeBarByWnd(int n);

    // Window record n; null outside 0..35.
    PlayBackCtrl_Wnd_Info* WndInfo(int n) const;
    QVideoPlayDlgEx* GetVideoPlayDlg() const { return m_pVideoPlayDlg; }
    TimeProgressBar* GetTimeProgressBar() const { return m_pTimeProgressBar; }
    PlayCtrlToolBar* GetPlayCtrlToolBar() const { return m_pPlayCtrlToolBar; }
    const QueryCondtion_t& GetQueryCondition() const { return m_queryCondition; }
    int GetTimeBarWnd() const { return m_iTimeBarWnd; }
    int GetRecordSeq() const { return m_nRecordSeq; }

    // --- outside threads ---------------------------------------------------------------------------------
    int OnStreamRunState(int result, int command, int originSession, int currentSession, void* target) override;
    int OnFilePlayOver(int64_t session, int playbackId, void* target) override;
    int OnPlaybackNotify(int kind, int64_t session, void* target) override;
    int OnPlaybackFailed(int code, int command, int playbackId, int64_t session, void* target) override;
    int OnCaptureResult(int requestId, const Nexa::PicCaptureResult_t* result) override;
    int OnMultiCaptureResult(int requestId, int failed, const std::vector<Nexa::PicCaptureInfo_t>& pictures) override;
    int OnPictureNotify(int requestId, int kind) override;
    int OnSmartSearchResult(int queryId, int count, const void* regions) override;
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;
    static int RenderNotifyCallback(int reserved, const Nexa::RenderNotifyEvent* event, void* user);

    // The last snapshot, read on the GUI thread after the semaphore was released.
    QImage CaptureImage() const;
    QSemaphore& CaptureSemaphore() { return m_semCapture; }
    void SetSmartSearchQueryId(int id) { m_ssQueryId = id; }

    // --- window listener (GUI thread) ---------------------------------------------------------------------
    int OnClick(int wnd, int x, int y, void* ctx) override;
    int OnDBClick(int wnd, int x, int y, void* ctx) override;
    int OnRClick(int wnd, int x, int y, void* ctx) override;
    int OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    int OnPlayCtrlCommand(int wnd, int btnType, void* ctx) override;
    int OnVideoStateChanged(const char* chnlId, int state) override;
    int OnTreeItemDropped(void* data, void* kind) override;
    int OnChangeWndOrder(int srcWnd, int dstWnd) override;
    int OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    int OnMousePress(int wnd, int x, int y, void* ctx) override;
    int OnMouseRelease(int wnd, void* ctx) override;

signals:
    void sgnRenderControlNotify(long wParam, long lParam);
    void sgnPictureSize(int nPort, int nWidth, int nHeight);
    void sgnStopPlaybackByWnd(int nWndIndex, int nType);
    void SignalRenderDataOver(int iPort, int iType);
    void SignalQueryRecordNotify();
    void SignalStreamRunStateNotify(int nResult, int nCmd, long nOriginSessionId, long nCurSessionId);
    void SignalPlayBackFailed(uint32_t nResult, int nCmd, uint32_t nPlaybackID, uint64_t nPlaySessionId);
    void SignalDeviceFilePlayOver(int nSessionId, int nPlaybackId);
    void SignalShowCameraRecords(QString strCameraID);
    void SignalHighLightChannel(QString strCameraID);
    void SignalDropEvent();
    void SignalFisheyeStreamOccur(int iPort);
    void SignalDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void SignalDeviceRemove(int64_t iUniqueID);
    void sgnSmartSearchResult(std::list<SSTimeRegion> listRegions);
    void SignalCancleDeviceTreeChecked(bool bChecked);
    void SignalOpenStreamCallback(int iPort);
    void SignalCancleChannelItemCheck(QString strCaremeID);

public slots:
    void OnGetQueryCondition(int iCondition, QueryCondtion_t queryCondition, ViewItemData viewData);
    void OnQueryRecordHandling();
    void OnScaleChanged(unsigned int iShowStartPos, unsigned int iShowEndPos);

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitPage();
    void InitConnections();

    // Query results.
    void SetQueryTimeRange();
    void ResetAllWndInfo();
    void FitSplitToChannels(int count);
    void SetSplitCount(int n);
    bool IsRecordTypeQueried(int recordType) const;
    void AddRecordFileToWnd(int wnd, const std::string& channelId, int64_t recordNo, const Nexa::TalRecordFile& record);
    void AddRecordRegionToWnd(int wnd, const Nexa::TalRecordFile& record);
    int GetLastQueriedRecordIndex(const Nexa::RecFiles& entry) const;
    bool ClipPlayBegin(int wnd, uint32_t start, uint32_t end);
    void ClipPlayEnd(int wnd, uint32_t start, uint32_t end);
    int GetViewWndIndex(const QString& channelId) const;
    void RefreshWndPictures();
    void ShowNoRecordChannels(const QStringList& channels);

    QVideoPlayDlgEx* m_pVideoPlayDlg = nullptr;
    TimeProgressBar* m_pTimeProgressBar = nullptr;
    PlayCtrlToolBar* m_pPlayCtrlToolBar = nullptr;
    QRealPlayCtrl* m_pRealPlayCtrl = nullptr;
    Nexa::QueryRecFileSet* m_pQueryResult = nullptr;
    QueryCondtion_t m_queryCondition;
    int m_nRecordSeq = 0;
    int m_iQueryCondition = 0;
    ViewItemData m_viewData;
    QPixmap* m_pIdlePixmap = nullptr;
    int m_iTimeBarWnd = -1;
    std::vector<PlayBackCtrl_Wnd_InfoPtr> m_vecWndInfo;
    bool m_bSmartSearch = false;
    QSemaphore m_semCapture;
    mutable QMutex m_captureMutex;
    QImage m_imgCapture;
    int m_ssQueryId = -1;
    WaitingWidget* m_pWaitingWidget = nullptr;
    Nexa::IPlaybackComponent* m_pPlaybackComponent = nullptr;
    Nexa::IDownloadComponent* m_pDownloadComponent = nullptr;
    Nexa::IRenderComponent* m_pRenderComponent = nullptr;
    Nexa::ITalkStreamComponent* m_pTalkStreamComponent = nullptr;
    Nexa::IIvsDrawComponent* m_pIvsDrawComponent = nullptr;
    Nexa::IPicAccessComponent* m_pPicAccessComponent = nullptr;
    Nexa::IStreamDataSink* m_pPlaybackSink = nullptr;
    MeridLogic::IDeviceManager* m_pDeviceManager = nullptr;
    QWidget* m_pPicAccessCtrl = nullptr;
    bool m_bSyncPlay = false;
    int m_nTimerStatus = 0;
    int m_nTimerRequest = 0;
    int m_nTimerSecond = 0;

    // Windows -------------------------------------------------------------------------------------------------
    // Window events, split and full screen; the window menu and overlay buttons; electronic zoom.
public:
    int OnJustMoveMouse(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;
    // Switches the video area in or out of full screen.
    void SetFullScreen(bool full);
    bool IsFullScreen() const { return m_bFullScreen; }
    void CreateContextMenu();
    // Brings every entry of the window menu up to date for window wnd (0..35).
    void UpdateContextMenu(int wnd);
    QMenu* GetContextMenu() const;
    QFisheyeInstallMenu* GetFishInstallMenu() const { return m_pFishInstallMenu; }
    QFisheyeDisplayMenu* GetFishDisplayMenu() const { return m_pFishDisplayMenu; }
    // Overlay buttons that need the window: capture, play/pause, frame ahead, download list.
    void DoPlayCtrlCommand(int wnd, int button);
    void SetWndIvsRule(int wnd, bool on);
    void SetWndIvsObj(int wnd, bool on);
    void SetWndIvsOverlay(int wnd, bool on);
    // Toggles the electronic zoom of window wnd; leaving it resets the window's zoom.
    void SwitchEZoom(int wnd);
    CEZoomManager* GetZoomManager() const { return m_pZoomManager.get(); }


public slots:
    void OnKeyPressed(QKeyEvent* event);
    void OnPicAccessCtrlKeyPressed(QKeyEvent* event);
    void OnPlayBackCtrlBtnFullScreenClick();
    void OnNormalSplit(int nIndex);
    void OnCustomSplit(int nIndex);
    void OnSetOriginalScale();
    void OnPlayCtrlWndDbClick(int wnd, int point);
    void OnEnterEvent(int wnd);
    void OnLeaveEvent(int wnd);
    void OnExchangeVideoWindow(long src, long dst);
    void OnMouseWheel(int wnd, int delta);
    void OnContextMenuClick(QAction* action);
    void OnFishInstallBtnClicked(int nBtnType);
    void OnFishDisplayBtnClicked(int nBtnType);

private:
    void InitWindows();
    // Window w's play surface, the key the zoom manager keeps it under.
    QWidget* WndSurface(int wnd) const;

    QMenu* m_pContextMenu = nullptr;
    QFisheyeInstallMenu* m_pFishInstallMenu = nullptr;
    QFisheyeDisplayMenu* m_pFishDisplayMenu = nullptr;
    std::unique_ptr<CEZoomManager> m_pZoomManager;
    QTimer* m_pTimerOriginalScale = nullptr;
    bool m_bFullScreen = false;
    QRect m_rcNormal;
    QPoint m_ptFishMouse;

    // Playback ----------------------------------------------------------------------------------------------
public:
    // Starts window n on the record file that holds t (seconds since 1970); speedIndex -1 keeps the speed.
    bool PlayByFile(int n, uint32_t t, int speedIndex);
    // Starts window n's channel from begin; reverse only decides whether the IVS overlay is bound.
    bool PlayByTime(int n, const QDateTime& begin, int speedIndex, bool reverse);
    // Not synchronous: plays window n from begin (or its first record). Synchronous: the other windows follow.
    bool PlayWndFromTime(int n, bool synchronous, const Nexa::TalRecordTime& begin);
    void StopWndPlayback(int n, bool clearWindow, bool stopStream, bool resetSpeed);
    void StopAllPlayback(bool saveCutState);
    // Whether the window has a record file with start <= t <= end.
    bool HasRecordAt(int n, uint32_t t) const;
    // The window's record file with start <= t < end, or null.
    Nexa::RecordfileInfoPtr FindRecordFileAt(int n, uint32_t t) const;
    // Speed index 0..8 to the playback component's speed step; 0 for any other index.
    static int SpeedStep(int speedIndex);
    // "<channel>#<upper 16 bits>#<lower 16 bits>" of the first word, cut to 99 characters.
    static std::string MakeRecordFileKey(const std::string& channelId, uint32_t firstWord);
    static QString GetStreamErrorText(int code);
    // Speed level 1..7 as the speed button shows it ("1/8X" .. "8X").
    static QString SpeedText(int level);
    int FindWndByPlaySession(int64_t first, int64_t second) const;
    // 0 with a window record and a video area, else -1.
    int RefreshCtrlBtnState(PlayBackCtrl_Wnd_Info* info);
    void RefreshSpeedText();
    void ShowWndMessage(int n, const QString& text);
    void ShowWndIdlePicture(int n);
    void SetDownloadSetting(QDownloadSetting* dialog) { m_pDownloadSetting = dialog; }
    bool IsSyncPlay() const { return m_bSyncPlay; }
    SliderPopupWidget* GetSpeedSlider() const { return m_pSpeedSlider; }
    SliderPopupWidget* GetVoiceSlider() const { return m_pVoiceSlider; }
    // The periodic status work, also run by the page's timers.
    void RefreshPlayStatus();
    void RefreshRequestingTexts();

signals:
    void SignalSendCommand(int iWindowIndex, int iCommand);
    void SignalPlayBackReverseNextFile(int iWindowIndex);

public slots:
    void OnPlayBackCtrlBtnStopClick(bool bSaveCutState);
    void OnPlayBackCtrlBtnStopClick();
    void OnOpenStreamCallback(int iPort);
    void OnStreamRunStateNotify(int nResult, int nCmd, long nOriginSessionId, long nCurSessionId);
    void OnPlayBackFailedNotify(uint32_t nResult, int nCmd, uint32_t nPlaybackId, uint64_t nPlaySessionId);
    void OnDeviceFileOver(int nSessionID, int nPlayBackID);
    int OnRenderDataOver(int nPort, int nType);
    void OnRenderControlNotify(long wParam, long lParam);
    void OnPictureSize(int nPort, int nWidth, int nHeight);
    void OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void OnDeviceRemove(int64_t iUniqueID);
    void OnStopPlaybackByWnd(int nWndIndex, int nType);
    void OnRefreshVideo(int);
    void OnPlayOrPauseVideo();
    void OnOneFrameAhead();
    void OnReversePlayOneFrame();
    void OnPlaySpeedChanged(int iSpeed);
    void OnVoiceChange(int iVoicePercent);

public:
    void PauseWnd(int n);
    void ResumeWnd(int n);
    void StepWndOneFrame(int n);
    void SpeedUpWnd(int n);
    void SlowDownWnd(int n);
    void ChangeWndSpeedBy(int n, int count);
    void ToggleWndSound();
    void OpenWndSound(int n, int volume);
    void CloseWndSound(int n);
    void CloseWndRender(int n);
    void SetWndScaleMode(int n, int mode);

private:
    void InitPlayback();
    void RememberSelectedWnd();
    bool CheckDownloadingByTime(const std::string& channelId);
    bool CheckDownloadingByFile(const std::string& channelId);
    void WriteStartPlaybackLog(int n);
    void WriteStopPlaybackLog(int n);
    void ApplyPortDebugOption(int port);
    // Binds the session to a render port in window n; 0 and the port, or -1 (the port closed again).
    int BindWndSession(int n, long session, int* port);
    void BindIvsOverlay(int n, int port);
    void ClearWndEZoom(int n);
    void StopPortFisheye(int n);
    int SelectedWnd() const;
    // The played time of window n (seconds) when the render component knows one, else 0.
    uint32_t ReadPlayedTime(int n);
    // Restart preparation: a playing window is stopped, keeping what a restart keeps.
    struct RestartKeep
    {
        bool wasPlaying = false;
        uint8_t soundOn = 0;
        int volume = 62;
    };
    RestartKeep PrepareRestart(int n, bool writeStopLog);
    void RestoreAfterRestart(int n, const RestartKeep& keep);
    static int StreamOpenCallback(int port, void* user);
    static int DecodeCallback(int port, void* user);

    QDownloadSetting* m_pDownloadSetting = nullptr;
    SliderPopupWidget* m_pSpeedSlider = nullptr;
    SliderPopupWidget* m_pVoiceSlider = nullptr;
    uint64_t m_nSyncGroup = 0;
    int m_iPendingCommand = 0;

    // Seek ---------------------------------------------------------------------------------------------------
    // Seeking by the time bar and by record items, synchronous play of all windows, backward play across
    // files, and the result items ticked for download.
public:
    // Moves window n to the local time given; byFile plays the record file that holds it. 0; -1 refused.
    int SeekWndToTime(int n, int year, int month, int day, int hour, int minute, int second, bool byFile);
    // Restarts window n backwards on the record file that holds t, from t; false when no file holds t.
    bool SeekReversePlayback(int n, uint32_t t);
    // Window n leads a new synchronous group from t; false (and synchronous play off) without a group.
    bool StartSyncPlay(int n, uint32_t t);
    void StopSyncPlay(int n);
    // After the direction flag of window n was flipped: restarts it in that direction from its played time.
    void SwitchWndDirection(int n);
    // The played time of window n's port in seconds since 1970; 0 when unknown.
    uint32_t GetWndPlayedTime(int n);
    uint64_t GetSyncGroup() const { return m_nSyncGroup; }
    uint32_t GetSyncRefTime() const { return m_tSyncRef; }
    int GetPendingCommand() const { return m_iPendingCommand; }
    // Result item (the view's item pointer) to the channel identifier, for every item ticked for download.
    const std::map<void*, QString>& GetPrepareDownloadMap() const { return m_mapPrepareDownload; }

public slots:
    void OnPlaybackTimeSeek(uint uTime);
    void OnPlaybackRecordFileFromTime(QString strCameraID, uint uTime);
    void OnSetPrepareDownloadingRecordInfo(QString strCameraID, void* pRecordInfo, bool bCheck);
    void OnPlayBackCtrlBtnSync();
    void OnPlayBackCtrlBtnBack();
    void OnHandleCommand(int iWindowsIndex, int iCommand);
    void OnPlayBackReverseNextFile(int iWindowIndex);

private:
    void InitSeek();

    uint32_t m_tSyncRef = 0;
    std::map<void*, QString> m_mapPrepareDownload;
};
