#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "PlayBackCtrl/LocalRecordAndPicture/localplaystate.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "PlayBackCtrl/Query/querylocalrecordobserver.h"
#include "RealPlayCtrl/iplayctrllistener.h"
#include "nexa/imagiolocalfiles.h"

class CEZoomManager;
class LocalExportProcessDlg;
class PlayCtrlToolBar;
class QAction;
class QDownloadSetting;
class QFisheyeDisplayMenu;
class QFisheyeInstallMenu;
class QKeyEvent;
class QPushButton;
class QVideoPlayDlg;
class SliderPopupWidget;
class TimeProgressBar;
namespace LXGUI {
class LXMenu;
}
namespace Nexa {
class IIvsDrawComponent;
class IRenderComponent;
struct FishOutlineShape;
class ITalkStreamComponent;
struct RenderNotifyEvent;
}

// The playback module's page of recordings kept on this workstation: one video window above the time bar and
// the playback tool bar. It plays the records the local record query reports, or a ".vrx" file the operator
// picks, through a render file port: play, pause, stop, seven speeds, single frames, backward play, seeking on
// the time bar, sound and volume, the bit rate and picture size in the window's title, snapshots and full
// screen. The window's mouse handling, context menu, scale types, digital zoom and IVS overlays live in
// localrecordmainwgt_window.cpp. Everything runs on the GUI thread; the render component's callbacks only
// raise queued signals.
class LocalRecordMainWgt : public QWidget, public IPlayCtrlListener, public QueryLocalRecordObserver
{
    Q_OBJECT
public:
    explicit LocalRecordMainWgt(QWidget* parent = nullptr);
    ~LocalRecordMainWgt() override;

    // Window 0 gets scale type 9 for mode 1, else the page's own (0), with the stored picture size.
    virtual void ResetScaleType(int mode);

    // --- QueryLocalRecordObserver: the local record query's reports ---
    // Every record is copied in under its key (added or replaced, never removed).
    void OnLocalRecordResult(std::map<int, Nexa::LocalRecordInfo_t>* records) override;
    // A record item was clicked: it becomes the current key.
    void OnClickLocalRecord(int recordNo) override;
    // A record item was double-clicked: what plays stops and that record plays.
    void OnDoubleClickLocalRecord(int recordNo) override;

    // --- IPlayCtrlListener: the video area's window events ---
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
    int OnJustMoveMouse(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx) override;

    // --- playing ---
    // 0 started (or resumed), -1 refused.
    int StartPlay();
    // 0 stopped, -1 when nothing was open or the component refused.
    int StopPlay();
    // The snapshot controller's answer, -1 when it refuses.
    int CaptureSnapshot();
    void ToggleSound();
    // The record becomes the file the next start opens.
    void SetCurrentFile(const Nexa::LocalRecordInfo_t& record);
    void SetForwardPlay();
    // 0 backward; the component's refusal otherwise (nothing changes).
    int SetBackwardPlay();
    void UpdateControlStates();
    // Plays a file picked by the operator (also what "Open Files" does after its dialog).
    int PlayLocalFile(const QString& path);

    // --- the window ---
    void SetVideoFullScreen(bool on);
    bool IsVideoFullScreen() const;
    void ApplyScaleType(int wnd, int type);
    void SetIvsRuleShow(int wnd, bool show);
    void SetIvsObjShow(int wnd, bool show);
    void SwitchDigitalZoom(int wnd);
    void InitContextMenu();
    void UpdateContextMenu(int wnd);

    // --- fisheye de-warp of window 0 ---
    // The port's de-warp ends; unless keep, the window goes back to its original scale without a fisheye
    // layout and de-warp counts as off.
    void StopFisheyeView(int port, int wnd, bool keep = false);
    // The port's outlines give way to one empty frame.
    void ClearFishOutlines(int wnd = 0);
    // An install type (de-warp on, off when it is the current one) or a display mode of the current one.
    void SelectFisheye(int value, bool isInstallType);
    void OpenFisheyeMode(int wnd, int installType, int mode);
    // The outline of the region's view over the source picture, as outline index of count in one batch: the
    // render component's answer (1 drawn).
    int RefreshFishViewOutline(int wnd, int installType, int mode, int region, int index, int count);
    // Whether (x, y) of the window lies on a view's outline over the source picture, and that view.
    bool HitTestFishOutline(int wnd, int installType, int mode, int x, int y, int* view);
    // The last pointer position in 0..8192 of the view of the mode.
    QPoint MapPointToFishView(int mode, int view) const;
    void OperateFishView(int port, int operation, int region, int mode, int value);

    // Regions (1 to 32) of the display modes and their views (the region's place in its mode).
    static int GetFishViewIndex(int region);
    static int GetFishRegionOfView(int mode, int view);
    static int GetFishViewCount(int mode);
    // 1, 0 or 2 (the source picture) for the render component's outline request.
    static int GetFishViewKind(int mode, int view);
    static int GetFishRegionColour(int region);
    // The region showing the whole circle in the mode; 0 for modes without one.
    static int GetFishSourceRegion(int mode);
    // (left, top)-(right, bottom) of the region in a W x H window with layout ratio r; null for a region
    // the mode lacks.
    static QRect GetFishRegionRect(int mode, int region, int width, int height, float ratio);

    int FishSelectedRegion() const { return m_nFishSelRegion; }
    int FishHoverRegion() const { return m_nFishHoverRegion; }
    int FishSelectedView() const { return m_nFishSelView; }
    // Fisheye reports of the render component still waiting for their second.
    int FishReportsPending() const { return int(m_fishPorts.size()); }
    QFisheyeInstallMenu* FishInstallMenu() const { return m_pFishInstallMenu; }
    QFisheyeDisplayMenu* FishDisplayMenu() const { return m_pFishDisplayMenu; }

    // The download settings dialog of the host, read by export.
    void SetDownloadSetting(QDownloadSetting* setting) { m_pDownloadSetting = setting; }

    // "1/8X" .. "8X" for speed levels 0 .. 6.
    static QString SpeedText(int level);
    // Volume request of a percentage: 0 .. 65535.
    static int VolumeValue(int percent) { return int(int64_t(percent) * 65535 / 100); }

    const LocalPlayState& PlayState() const { return m_playState; }
    const Nexa::LocalRecordInfo_t& CurrentRecord() const { return m_currentRecord; }
    int CurrentKey() const { return m_nCurrentKey; }
    bool IsForward() const { return m_bForward; }
    uint64_t FileStart() const { return m_nFileStart; }
    uint64_t FileDuration() const { return m_nFileDuration; }
    const std::vector<int>& CheckedKeys() const { return m_checkedKeys; }
    size_t RecordCount() const { return m_recordList.size(); }
    QVideoPlayDlg* VideoArea() const { return m_pVideoPlayDlg; }
    TimeProgressBar* TimeBar() const { return m_pTimeProgressBar; }
    PlayCtrlToolBar* ToolBar() const { return m_pPlayCtrlToolBar; }
    SliderPopupWidget* SpeedPopup() const { return m_pSpeedSlider; }
    SliderPopupWidget* VoicePopup() const { return m_pVoiceSlider; }
    LXGUI::LXMenu* ContextMenu() const { return m_pContextMenu; }
    QString OverlayTitle() const { return m_strTitle; }

signals:
    void SignalFileRefDone(int nPort, bool bSuccess);
    void SignalPictureSize(int nPort, int nWidth, int nHeight);
    void SignalFisheyeStreamOccur(int nPort);
    void SignalCancleAllCheckedLocalRecordItems();
    // The file-time report, handed from the render thread.
    void SignalFileTime(int nPort, uint nStart, uint nEnd);

public slots:
    void OnBtnClicked();
    void OnSliderSpeedValueChanged(int level);
    void OnSliderVoiceValueChanged(int value);
    void OnKeyPressed(QKeyEvent* event);
    void OnPlayRecordBySeek(uint time);
    void OnPictureSize(int port, int width, int height);
    void OnFileRefDone(int port, bool ok);
    void OnRefreshVideo(int wnd);
    void OnShowPlaySpeedCtrl();
    void OnShowPlayVoiceCtrl();
    void OnCheckedLocalRecordItem(int key, bool checked);
    void OnFullScreen();
    void OnContextMenuClick(QAction* action);
    void OnMouseWheel(int wnd, int delta);
    void OnEnterEvent(int wnd);
    void OnLeaveEvent(int wnd);
    void OnFishInstallBtnClicked(int installType);
    void OnFishDisplayBtnClicked(int displayMode);
    void OnRefreshFishPointLine(int region = 0);
    void OnSetOriginalScale();
    void OnReOpenFisheye(int port);
    void OnReOpenFisheyeMode();
    void OnExportRecords();
    void OnShowLocalExportDlg();

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnFileTime(int port, uint start, uint end);

private:
    void SetupUi();
    void ConnectSignals();
    int OpenCurrentFile();
    int OnOpenLocalFiles();
    void StepFrame(bool forward);
    void SetSpeedLevelQuietly(int level);
    void SetTitle(const QString& title);
    void Notify(const QString& title, const QString& text);
    QPushButton* Button(const char* name) const;
    QWidget* PlayWnd() const;

    static int OnRenderNotify(int reserved, const Nexa::RenderNotifyEvent* event, void* user);
    static void GetFileTimeStartAndEndTimeCallback(int port, uint32_t start, uint32_t end, void* user);
    static int OnFisheyeDecoded(int port, void* user);
    void DrawFishOutlines(int wnd, int mode, int region, const int16_t* points, int index, int count, int centreX,
                          int centreY);
    bool IsFishOn() const { return m_playState.nFishInstallType != -1; }
    // The fisheye parts of the window's pointer events.
    void FishClick(int wnd);
    void FishDrag(int wnd, int x0, int y0, int x1, int y1);
    void FishRelease();
    void FishHover(int x1, int y1);
    void FishWheel(int wnd, int delta);
    void EnsureExportDlg();

    QVideoPlayDlg* m_pVideoPlayDlg = nullptr;
    TimeProgressBar* m_pTimeProgressBar = nullptr;
    PlayCtrlToolBar* m_pPlayCtrlToolBar = nullptr;
    SliderPopupWidget* m_pSpeedSlider = nullptr;
    SliderPopupWidget* m_pVoiceSlider = nullptr;
    QDownloadSetting* m_pDownloadSetting = nullptr;
    LocalExportProcessDlg* m_pExportDlg = nullptr;
    CEZoomManager* m_pZoomManager = nullptr;
    Nexa::LocalRecordInfo_t m_currentRecord;
    std::map<int, Nexa::LocalRecordInfo_t> m_recordList;
    std::vector<int> m_checkedKeys;
    Nexa::IRenderComponent* m_pRender = nullptr;
    Nexa::IIvsDrawComponent* m_pIvsDraw = nullptr;
    Nexa::ITalkStreamComponent* m_pTalk = nullptr;
    QPicAccessCtrl* m_pPicAccessCtrl = nullptr;
    LocalPlayState m_playState;
    int m_nScaleType = 0;
    int m_nPicHeight = 1;
    int m_nPicWidth = 1;
    LXGUI::LXMenu* m_pContextMenu = nullptr;
    QFisheyeInstallMenu* m_pFishInstallMenu = nullptr;
    QFisheyeDisplayMenu* m_pFishDisplayMenu = nullptr;
    bool m_bForward = true;
    int m_nCurrentKey = -1;
    uint64_t m_nFileDuration = 0;
    uint64_t m_nFileStart = 0;
    QRect m_rcSaved;
    int m_nPlayTimer = -1;
    CaptureSourceInfo_t m_emptyCaptureInfo;
    QTimer m_fishOutlineTimer;
    QTimer m_fishScaleTimer;
    // Fisheye pointer state: regions last selected and hovered, the view whose outline was picked over the
    // source picture (-1 none) and the one of the current drag.
    int m_nFishSelRegion = 0;
    int m_nFishHoverRegion = 0;
    int m_nFishSelView = 0;
    int m_nFishDragView = 0;
    bool m_bFishNewDrag = true;
    bool m_bFishDragTested = false;
    bool m_bFishDragHit = false;
    QPoint m_ptLastMouse;
    int m_fishSizes[4] = {0, 0, 0, 0};
    std::vector<Nexa::FishOutlineShape> m_fishPending;
    std::vector<Nexa::FishOutlineShape> m_fishLast;
    std::deque<int> m_fishPorts;
    QPixmap m_defaultPicture;
    QString m_strTitle;
};
