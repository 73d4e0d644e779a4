#pragma once

#include <cstdint>
#include <list>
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

    // Window texts and pictures.
    void ShowWndMessage(int wnd, const QString& text);
    void ShowWndIdlePicture(int wnd);

    // Stopping: what the page needs before it reuses its windows.
    void StopWndPlayback(int wnd);
    void StopAllPlayback(bool saveCutState);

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

    // Play controls the window handlers rely on (sound follows the selection, toolbar state, scale mode).
    void OpenWndSound(int n, int volume);
    void CloseWndSound(int n);
    void ToggleWndSound();
    int RefreshCtrlBtnState(PlayBackCtrl_Wnd_Info* info);
    void RefreshSpeedText();
    void SetWndScaleMode(int n, int mode);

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
    void OnPlayBackCtrlBtnStopClick(bool bSaveCutState = false);

private:
    void InitWindows();
    int SelectedWnd() const;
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
};
