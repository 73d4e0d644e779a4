#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QList>
#include <QMutex>
#include <QRect>
#include <QSemaphore>
#include <QStringList>
#include <QWidget>

#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrl_wnd_info.h"
#include "PlayBackCtrl/DownLoad/downloadlistowner.h"
#include "PlayBackCtrl/Query/querycondtion.h"
#include "RealPlayCtrl/iplayctrllistener.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "meridlogic/imeridlogic.h"
#include "nexa/imagiopicrec.h"
#include "nexa/repliocomponents.h"

class CEZoomManager;
class CPlayBackDownLoadlistDlg;
class PlayCtrlToolBar;
class QSmartAreaSelectWgt;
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

// One polyline of a window's fisheye drawing, in window pixels. Kind 1 a frame line, 2 an outline or a
// rectangle, 3 the outline of the selected sub-window; id the outline's place in its refresh round, 10 the
// active and 11 the selected rectangle, 0 a frame line.
struct FishLineRecord
{
    int32_t colour = 0; // 0xRRGGBB
    int32_t kind = 2;
    int32_t id = 0;
    std::vector<QPoint> points;
};

// The device record page: up to 36 playback windows over a time bar and a playback toolbar. It turns each
// record query answer into per-window state (channel, record files, time-bar regions, play range) and
// hears the outside components on their threads, re-emitting every report as a signal handled on the GUI
// thread.
class DeviceRecordMainWgt : public QWidget,
                            public Nexa::IPlaybackListener,
                            public Nexa::IDownloadListener,
                            public Nexa::IPicAccessListener,
                            public Nexa::IQuerySubsscriber,
                            public IPlayCtrlListener,
                            public MeridLogic::IMeridLogicObserver,
                            public DownloadListOwner
{
    Q_OBJECT
public:
    static constexpr int kWndCount = 36;
    static constexpr int kNoRecord = -7303;

    explicit DeviceRecordMainWgt(QWidget* parent = nullptr);
    ~DeviceRecordMainWgt() override;

    // Shared with the host, which lets go of its share once a newer answer was handled.
    void SetQueryResult(std::shared_ptr<Nexa::QueryRecFileSet> result);
    // Borrowed: the caller keeps it until the next one was handled.
    void SetQueryResult(Nexa::QueryRecFileSet* result);
    // True while the download component still runs downloads of the page's list.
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
    // The windows' record files go, side by side for a long answer.
    void ReleaseWndFiles();
    void ResetAllWndInfo();
    void FitSplitToChannels(int count);
    void SetSplitCount(int n);
    bool IsRecordTypeQueried(int recordType) const;
    // What the names of a channel's record files start with: "<device name>_ch<channel number>_". False for
    // a channel identifier that names no device channel (its files are not kept).
    bool MakeRecordNamePrefix(const std::string& channelId, QString* prefix);
    // share null: the file keeps its own copy of the entry.
    void AddRecordFileToWnd(int wnd, const std::string& channelId, int64_t recordNo, const Nexa::TalRecordFile& record,
                            const wkl::DRefPtr<wkl::DRefObj>& share);
    void AddRecordRegionToWnd(int wnd, const Nexa::TalRecordFile& record, uint32_t begin, uint32_t end);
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
    std::shared_ptr<Nexa::QueryRecFileSet> m_pQueryResult;
    // Set by SetQueryResult(QueryRecFileSet*): the caller may free it while the window files live on.
    bool m_bResultBorrowed = false;
    QueryCondtion_t m_queryCondition;
    int m_nRecordSeq = 0;
    // The name of the device whose records are being added, read once per answer rather than per record.
    qint64 m_namedDeviceId = -1;
    std::string m_namedDeviceName;
    int m_iQueryCondition = 0;
    ViewItemData m_viewData;
    QPixmap* m_pIdlePixmap = nullptr;
    int m_iTimeBarWnd = -1;
    std::vector<PlayBackCtrl_Wnd_InfoPtr> m_vecWndInfo;
    bool m_bSmartSearch = false;
    QSemaphore m_semCapture;
    mutable QMutex m_captureMutex;
    QImage m_imgCapture;
    // Read by the query component's thread when a smart-search report arrives.
    std::atomic<int> m_ssQueryId{-1};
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
    void OnShowPlaySpeedCtrl();
    void OnShowPlayVoiceCtrl();

private:
    void InitWindows();
    // Window w's play surface, the key the zoom manager keeps it under.
    QWidget* WndSurface(int wnd) const;

    QMenu* m_pContextMenu = nullptr;
    QFisheyeInstallMenu* m_pFishInstallMenu = nullptr;
    QFisheyeDisplayMenu* m_pFishDisplayMenu = nullptr;
    std::unique_ptr<CEZoomManager> m_pZoomManager;
    QTimer* m_timerOriginalScale = nullptr;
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
    void WritePlaybackLog(int n, int kind);
    // True when the channel exports nothing of the kind or the operator lets playing back stop that export.
    bool CheckDownloading(const std::string& channelId, bool byTime);
    // Whether the download list holds an unfinished export of the channel, by file or by time; asks nothing.
    bool IsChannelExporting(const std::string& channelId) const;
    void ApplyPortDebugOption(int port);
    // Binds the session to a render port in window n; 0 and the port, or -1 (the port closed again).
    int BindWndSession(int n, long session, int* port);
    void BindIvsOverlay(int n, int port);
    // Zoom off and reset, button 4 unchecked, overlays back: before a new stream or de-warping.
    void ClearWndEZoom(int n);
    // Hands window n's port to the zoom manager once its stream shows a picture.
    void AddEZoomPort(int n);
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
    static int OpenStreamCallback(int port, void* user);
    static int FisheyeStreamCallback(int port, void* user);

    QDownloadSetting* m_pDownloadSetting = nullptr;
    SliderPopupWidget* m_pSpeedSlider = nullptr;
    SliderPopupWidget* m_pVoiceSlider = nullptr;
    uint64_t m_nSyncGroup = 0;
    int m_iPendingDirection = 0;

    // SmartSearch -------------------------------------------------------------------------------------------
    // Motion search over chosen cells of one window's picture, its hits on the time bar and playback that
    // jumps from hit to hit.
public:
    struct SmartSearchInfo
    {
        SmartSearchInfo() = default;
        SmartSearchInfo(const SmartSearchInfo&) = delete;
        SmartSearchInfo& operator=(const SmartSearchInfo&) = delete;
        void Reset();

        bool bInHit = false;
        // 2 no smart search, 0 selecting the area, 1 hits shown.
        int32_t iState = 2;
        int32_t iWnd = 0;
        int32_t nQueryId = -1;
        int32_t nStallCount = 0;
        uint32_t tLastSeen = 0;
        uint32_t tResumeTime = 0;
        std::list<SSTimeRegion> listHits;
        std::list<SSTimeRegion>::iterator itCurHit = listHits.end();
    };

    // Cuts the hits to the span [begin, end]: hits outside go, a hit over one of its edges is cut there
    // (over the beginning first; only one edge is cut).
    static void TrimHitsToSpan(std::list<SSTimeRegion>& hits, uint32_t begin, uint32_t end);
    // Window w's record regions with the hits (type 5) laid into them.
    void MergeHitsIntoRegions(int w, const std::list<SSTimeRegion>& hits, QVector<RecordTimeRegion>& regions) const;
    static void MergeHitsIntoRegions(const QVector<RecordTimeRegion>& records, const std::list<SSTimeRegion>& hits,
                                     QVector<RecordTimeRegion>& regions);
    static void TraceRegionTypeCounts(const QVector<RecordTimeRegion>& regions);
    void SmartSearchRecord();
    // Status tick of a playing window: true when it was sent on to the next hit.
    bool StepSmartSearchHit(int n);
    // Start of the first hit after the current one that meets a record file of the search window.
    bool FindNextHitStart(uint32_t& start) const;
    const SmartSearchInfo& GetSmartSearchInfo() const { return m_ssInfo; }
    bool IsSmartSearch() const { return m_bSmartSearch; }
    QSmartAreaSelectWgt* GetSmartAreaWgt() const { return m_pSmartAreaWgt; }

public slots:
    void OnBtnSSClick();
    void OnBtnSSModifyClick();
    void OnBtnExitSSClick();
    void OnSmartSearchResult(std::list<SSTimeRegion> hits);

private:
    void InitSmartSearch();
    // While the grid is up on window n the window shows the snapshot: true when it did.
    bool ShowSmartSearchSnapshot(int n);
    // A by-time start of window n at begin picks the hit it starts in (or the next one).
    void SmartSearchOnPlayStart(int n, uint32_t begin);
    // With hits shown: the begin of the first hit that meets the window's records.
    bool SmartSearchPlayBegin(const PlayBackCtrl_Wnd_Info& info, uint32_t& begin) const;

    SmartSearchInfo m_ssInfo;
    // The grid over the search window; null when none.
    QSmartAreaSelectWgt* m_pSmartAreaWgt = nullptr;

    // Export ------------------------------------------------------------------------------------------------
    // Ticked record files and time clips become tasks of the page's download list.
public:
    Nexa::IDownloadListener* GetDownloadListener() override { return this; }
    // Asks before exporting a channel that some window plays; OK stops those windows (keeping their clip
    // marks). True to go on.
    bool CheckPlaybackingByTime(const QString& channelId) override;
    int OnDownloadResult(int result, int command, int downloadId, Nexa::IDownloadListener* listener) override;
    int OnDownloadProgress(int percent, int64_t sizeKb, int downloadId, Nexa::IDownloadListener* listener) override;
    int OnCancelDownload(int progress, int64_t sizeKb, int downloadId, Nexa::IDownloadListener* listener) override;
    int OnReDownLoadResult(int oldDownloadId, int newDownloadId, Nexa::IDownloadListener* listener) override;

    CPlayBackDownLoadlistDlg* GetDownLoadListDlg() const { return m_pDownLoadListDlg; }
    // Ticked record entries (addresses inside the query result) and their channels.
    const std::map<const void*, QString>& PrepareDownload() const { return m_mapPrepareDownload; }
    // Whole megabytes of the records the current export holds; count gets their number.
    int GetPrepareDownloadSize(int& count) const;
    bool CheckPlaybackingByFile(const std::string& channelId);
    bool IsSelectedWndPlaying(const std::string& channelId) const;
    bool IsChannelPlaying(const std::string& channelId) const;
    // 0 with the stream type and card number of the first window holding the channel; -1 (and -1, "").
    int GetWndStreamInfo(const std::string& channelId, int& streamType, QString& cardNo) const;
    // "<device>_ch<channel + 1>_<begin>_<end>.vrx" with the characters no file name may hold replaced by "_".
    static QString MakeExportFileName(const QString& deviceName, int channelNo, const Nexa::TalRecordTime& begin,
                                      const Nexa::TalRecordTime& end);
    // The pieces of [begin, end] that lie in the channel's record files; their number, or -1.
    int SplitClipByRecords(const char* channelId, uint64_t begin, uint64_t end, std::vector<uint64_t>& begins,
                           std::vector<uint64_t>& ends, std::vector<std::string>& keys, std::vector<int>& types) const;
    // The record files of every window holding the channel, window by window.
    void CollectChannelRecordFiles(const std::string& channelId, std::vector<Nexa::RecordfileInfoPtr>& files) const;
    // 0 with the estimated size in KB of [begin, end] and the channel word of its records; -1 without any.
    int EstimateClipSize(const char* channelId, uint64_t begin, uint64_t end, uint64_t* sizeKb, int32_t* word) const;
    void ExportTimeClip();

signals:
    void SignalDownLoadProgressNotify(long nProgress, long nCurrentSize, long nDownloadId);
    void SignalRequestDownLoadResponse(long nResult, long nDownloadId);

public slots:
    void OnSaveRecords();
    void ChooseDownloadChannelRecords(QString strCameraID);
    void OnOpenDownloadDlg();
    void OnTimeCutting();
    void OnSetPrepareDownloadingRecordInfo(QString strCameraID, void* pRecordInfo, bool bCheck);

private:
    void InitExport();
    void ReleaseExport();
    void ExportNotify(const QString& title, const QString& text);
    // Centres the download list on the page, shows it and turns it to its running downloads.
    void PopupDownLoadListDlg();
    void CentreDownLoadListDlg();

    CPlayBackDownLoadlistDlg* m_pDownLoadListDlg = nullptr;
    std::map<const void*, QString> m_mapPrepareDownload;
    std::map<const void*, QString> m_mapChannelDownload;
    int64_t m_nDownloadSeq = 1;

    // Fisheye ------------------------------------------------------------------------------------------------
    // De-warping of the windows, its outline drawing and the pointer routines the window events use.
public:
    static constexpr int kFishPoints = 160;
    // Sub-window numbering of the display modes: index within the mode, id of an index, the kind the outline
    // query takes, the number of sub-windows. Out of the tables: 0, 0, 2 and 1.
    static int FishWndIndex(int id);
    static int FishWndId(int display, int index);
    static int FishWndKind(int display, int index);
    static int FishWndCount(int display);
    static int FishWndColour(int id);
    // The cell of sub-window id in a W x H window with region ratio r; false when the mode has no such cell.
    static bool FishCellRect(int display, int id, int W, int H, float r, QRect* cell);

    void ApplyFisheyeChoice(int wnd, int value, bool isMount);
    void OpenFisheye(int wnd, int mount, int display);
    void CloseFisheye(int port, int wnd, bool stopOnly);
    void ClearFishLines(int wnd);
    // The last mouse point in 0..8192 of sub-window index of the selected window.
    QPoint MapPointToFish(int display, int index);
    void SetFishWndParam(int port, int op, int id, int display, int value);
    bool HitTestFishWnd(int wnd, int mount, int display, int x, int y, int* index, int w, int h,
                        bool useStoredPoints);
    void RefreshFishWndLine(int wnd, int mount, int display, int id, int sub, int count);
    // points: 160 pairs (x, y) in 0..8192 of the sub-window that shows them.
    void DrawFishLines(int wnd, int display, int id, const int16_t* points, bool refresh, int sub, int count,
                       int markX, int markY);

    int FishHoverWnd() const { return m_iFishHoverWnd; }
    int FishActiveWnd() const { return m_iFishActiveWnd; }
    int FishSelIndex() const { return m_iFishSelIndex; }
    int FishReopenPending() const { return int(m_listReopenPorts.size()); }
    QTimer* FishLineTimer() const { return m_timerFishLine; }
    const std::vector<FishLineRecord>& FishLines() const { return m_vecFishLines; }

public slots:
    void OnReOpenFisheye(int iPort);
    void OnReOpenFisheyeMode();
    // 0 refreshes for the sub-window under the mouse.
    void OnRefreshFishPointLine(int nFishSelWndIdx = 0);

private:
    void InitFisheye();
    // The fisheye parts of the window events.
    void FishFollowClick(int wnd, void* ctx);
    void FishMouseMove(int wnd, int xStart, int yStart, int x, int y);
    void FishJustMoveMouse(int wnd, int x, int y);
    void FishMouseRelease();
    void FishMouseWheel(int delta);
    // The hit test as the mouse handlers run it: modes 12 to 14 against the window's size.
    bool FishHitTestAt(int wnd, int mount, int display, int x, int y, int* index);
    bool FishWndSize(int wnd, int* width, int* height) const;

    int m_iFishHoverWnd = 0;
    int m_iFishActiveWnd = 0;
    int m_iFishSelIndex = 0;
    int m_iFishHoverIndex = -1;
    int m_iFishDragIndex = -1;
    bool m_bFishNewPress = true;
    bool m_bFishDragCaptured = false;
    bool m_bFishHit = false;
    int32_t m_fishLineInfo[4] = {};
    std::vector<FishLineRecord> m_vecPendingFishLines;
    std::vector<FishLineRecord> m_vecFishLines;
    int16_t m_fishRegionPoints[4][2 * kFishPoints] = {};
    std::list<int> m_listReopenPorts;
    QTimer* m_timerFishLine = nullptr;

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
    int GetPendingDirection() const { return m_iPendingDirection; }

public slots:
    void OnPlaybackTimeSeek(uint uTime);
    void OnPlaybackRecordFileFromTime(QString strCameraID, uint uTime);
    void OnPlayBackCtrlBtnSync();
    void OnPlayBackCtrlBtnBack();
    void OnHandleCommand(int iWindowsIndex, int iCommand);
    void OnPlayBackReverseNextFile(int iWindowIndex);

private:
    void InitSeek();

    uint32_t m_tSyncRef = 0;
};
