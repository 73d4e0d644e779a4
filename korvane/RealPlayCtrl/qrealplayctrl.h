#pragma once

#include <string>
#include <vector>

#include <QKeySequence>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "RealPlayCtrl/wndplayinfo.h"
#include "View/splitinfo.h"

class ILiveViewPage;
class IPlayCtrlListener;
class QKeyEvent;
class QRealPlayFunction;
class QShortcut;
class QTimer;
class QVideoPlayDlg;

namespace OrbSdk {
class IORBSDKEntity;
}
namespace Nexa {
class CQueryComponent;
class IIvsDrawComponent;
class IPlaybackComponent;
class IRealStreamComponent;
class IRenderComponent;
class ITalkStreamComponent;
}

// The widget every page that shows live video embeds: a window area of up to 64 windows and the live-play
// engine that opens channels' live streams into them. The engine holds the play records and the outside
// components; the control opens, closes and steers video by window index (0 to 63), chooses the hover
// buttons of a window and keeps their states in step with the window's play record. GUI thread only.
class QRealPlayCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit QRealPlayCtrl(QWidget* parent = nullptr);
    ~QRealPlayCtrl() override;

    // --- components: -1 for a null component, else the engine's answer ------------------------------------
    int SetSdkEntity(OrbSdk::IORBSDKEntity* entity);
    int SetRealStreamComponent(Nexa::IRealStreamComponent* component);
    int SetRenderComponent(Nexa::IRenderComponent* component);
    int SetTalkStreamComponent(Nexa::ITalkStreamComponent* component);
    int SetPlaybackComponent(Nexa::IPlaybackComponent* component);
    int SetQueryComponent(Nexa::CQueryComponent* component);
    int SetIvsDrawComponent(Nexa::IIvsDrawComponent* component);
    // Makes the engine leave the stream and render components: nothing plays after.
    int DetachComponent();
    // A null owner is ignored.
    void SetOwner(QObject* owner);
    QObject* GetOwner() const { return m_owner; }
    // Registers the page with the window area. -1 for a null listener.
    int SetPlayCtrlListener(IPlayCtrlListener* listener);
    int RemovePlayCtrlListener(IPlayCtrlListener* listener);

    // --- opening and closing ------------------------------------------------------------------------------
    // Opens the channel's live video in the window (-1: the selected one). 0; -7001 without the play
    // components or the window area, or without the operator's live-view right on the channel (the
    // window's previous video is then closed); -7910 for a window that does not exist or none selected; else
    // the engine's refusal. Every failure shows "Video open failed!" in the window. focusNext moves the
    // selection to the next free window.
    int OpenVideo(int provider, const char* channelId, int streamType, int wnd, bool focusNext = false,
                  bool openFlag = false, bool subscribe = true, int arg1 = -1, int arg2 = -1);
    // The same open without the right check (intercom pages); the selection moves on.
    int OpenVideoDirect(int provider, const char* channelId, int streamType, int wnd);
    // An e-map (or a view of one, "<map id>$...") in the window; "Emap open failed!" on a refusal.
    int OpenEmap(qint64 mapId, int wnd, bool focusNext);
    int OpenEmapWithView(const QString& view, int wnd, bool focusNext);
    void EmapReturn(int wnd);
    // Closes the window's video and clears its text; hideOverlay also takes the overlay bar away. 0; -1 for
    // an unknown window; -7001 without the play components.
    int CloseVideo(int wnd, bool hideOverlay = true);
    int CloseAllVideo();
    // Closes the windows showing the device (decimal id text). Reason 2 (offline) keeps them failed with the
    // device's offline text, to be reopened by ReopenVideoByDevID; reason 0 (the device is gone) simply
    // closes them; any other reason shows "Device exception!".
    int CloseVideoByDevID(const char* deviceId, int reason);
    // Windows of the device that were closed because it went offline are opened again.
    int ReopenVideoByDevID(const char* deviceId);

    // --- selection and keyboard navigation ----------------------------------------------------------------
    int SetSelectedWnd(int wnd);
    // 0 with the selected window and its surface handle; -1 when none is selected.
    int GetSelectedWnd(int* wnd, quint64* handle) const;
    // Next or previous window, wrapping round.
    void SelectNextWnd(bool forward);
    // One row up or down in a square split (4, 9, 16, 25, 36, 49, 64 windows), wrapping round.
    void SelectWndVertical(bool up);
    // 0 up, 1 down, 2 previous, 3 next.
    void MoveSelection(int direction);
    void ShowSelectedWndBtns(bool show);

    // --- the fisheye status file of the live view (FishStatus.txt in the configuration folder) -----------
    // The channel's line is replaced by "<id>,<install>,<mode>"; both need the live-view page as parent.
    // False (logged; the file as it was) when the line could not be stored.
    bool SaveFishStatus(std::string channelId, int installType, int displayMode);
    void RemoveFishStatus(std::string channelId);
    QString GetFishStatusPath() const { return m_fishStatusPath; }

    // --- the full-screen hot key --------------------------------------------------------------------------
    // Hot key 0 of the main window's title bar leaves the full screen the live-view page put the control in.
    void InstallShortcut();
    void RemoveShortcut();
    QKeySequence GetFullScreenKey() const { return m_fullScreenKeySeq; }

    // --- hover buttons ------------------------------------------------------------------------------------
    // The ids the bar shows; -1 for more than 17.
    int SetShowBtns(const int* ids, int count);
    // On: entering a window chooses the live-view sets of buttons.
    void SetWndToolBarEnable(bool enable);
    void SetIntercomBtnMode(bool on);
    void SetAccessControlBtnMode(bool on);
    void SetCloseBtnOnly(bool on);
    void SetHideOnLeave(bool on);
    void SetEmbeddedBtnMode(bool on);
    // Bit 0 is the new value: of digital zoom (button 4) with bit 4 set, else of local recording (button 0).
    void UpdateBtnState(int wnd, int flags);
    // Alt+F4 pressed; result is not touched.
    virtual bool IsAltF4Message(const QKeyEvent* event, long* result);

    // --- pass-through to the window area and the engine ---------------------------------------------------
    QVideoPlayDlg* GetVideoPlayDlg() const { return m_videoArea; }
    QVideoPlayDlg* GetPlayDlg() const { return m_videoArea; }
    QRealPlayFunction* GetRealPlayFunction() const { return m_engine; }
    // The overlay button bar over the hovered window.
    void SetPlayBtnsEnabled(bool enabled);
    bool IsPlayBtnsEnabled() const { return m_playBtnsEnabled; }
    int SetWndMouseMode(int wnd, bool enable, bool continuous);
    int SetWndOrderChangeEnable(bool enable);
    // 1, 4, 6, 8, 9, 13, 16, 20, 25, 36 or 64 windows, else -7001.
    int SetSplitNum(int count);
    int SetCustomSplit(const SplitInfo_t& split);
    int GetSplitInfo(SplitInfo_t* out) const;
    int GetWndCount() const;
    void SetAllWndScaleType(int type);
    int SetWndScaleType(int wnd, int type, int customWidth, int customHeight);
    int GetWndScaleType(int wnd, int* type) const;
    int GetSelectedWndScaleType(int* type) const;
    int SelectWndByPoint(int x, int y);
    int RestoreSplitView(bool split);
    int ToggleWndMaximize(int wnd);
    int SetAllWndDragEnable(bool enable);
    int SetLastClickPoint(int x, int y);
    int SetWndZoomed(int wnd, bool zoomed);
    int SetWndFishMode(int wnd, int mode);
    int SetWndLinkMode(int wnd, bool enable, bool refresh);
    // The window area's fisheye region under a point, and a drag inside a region as a PTZ direction.
    int GetFishRegionByPoint(int mode, int wnd, int x, int y);
    int MapPointToFishRegion(int wnd, int mode, int region, int x0, int y0, int x1, int y1, int* speed, bool flag);
    // Digital zoom covers the crowd maps: they hide while a window zooms and show again after.
    int SetWndEZoom(int wnd, bool on);
    // Dewarping of a playing window (0 to 63, with a record; else -1). The install type and display mode
    // are opened by the live view itself.
    int SetWndFisheye(int wnd, bool on, int installType, int displayMode);
    // A copy of the window's play record. 0; -1 without out record or for an unknown window.
    int GetWndPlayInfo(int wnd, WndPlayInfo_t* out) const;
    int QueryWndPlayInfo(int wnd, WndPlayInfo_t* out) const { return GetWndPlayInfo(wnd, out); }
    int GetSelectedWndPlayInfo(WndPlayInfo_t* out) const;
    // The record of the window the overlay bar stands on.
    int GetBtnsWndPlayInfo(WndPlayInfo_t* out) const;
    int SetWndPlayInfo(int wnd, WndPlayInfo_t record);
    bool HasOpenedVideo() const;

    // --- stream type and play mode ---------------------------------------------------------------------
    // Reopens the window with another stream type; the live view's registry follows. 0 whatever the engine
    // answered; -1 without an engine.
    int SwitchStreamType(int wnd, int type, bool flag);
    // Quality (0) or smooth (1) play of the selected window: 0, -7907 when refused, -1 when none is selected.
    int SwitchPlayMode(int mode);
    // The render component's display region of the selected window's port; -1 when none is selected.
    int SetSelectedDisplayRegion(int left, int top, int right, int bottom);
    void SetEmapPartsVisible(bool visible);

    // The IVS-drawing component's crowd-distribution map operations for a render port: -1 while the
    // attached component offers none.
    int EnableCrowdMapPaint(int port, bool enable);
    int EnableCrowdMapTextPaint(int port, bool enable);
    int SetCrowdMapTextInfo(int port, const QString& text);

    // --- two-way talk and window sound ---------------------------------------------------------------------
    // The engine's sound switch; the sound flag and button follow when the switch succeeds (or always with
    // force).
    int SwitchAudio(int wnd, int on, int channel, bool force);
    // The engine's device talk of the window (0 to 63, with a record; else -1); showPrompt tells the
    // operator what a failure means.
    int SwitchTalk(int wnd, bool on, bool showPrompt, bool type2);
    // The engine's video talk of the window over RTP (0 to 63, with a record; else -1).
    int OpenVideoTalk(int wnd, int localPort, const char* remoteIp, int remotePort, bool withSdp);
    int CloseVideoTalk(int wnd);

    // Instant replay: on asks the window's recordings of the last "InstantReplayTime" seconds before the
    // picture it shows (the answer turns the window to replay); off hides the bar and brings the live video
    // back. 0; -7910 for a window that does not exist; else the return to live's refusal.
    int SwitchInstantReplay(int wnd, bool on);
    int OnSeekInstantReplay(int wnd, uint64_t tBegin, uint64_t tEnd);
    void OnResumeInstantReplay(int wnd);
    void OnPauseInstantReplay(int wnd);
    int OnCloseInstantReplay(int wnd);
    void OnInstantReplayOver(int wnd);
    void OnPlaybackFailed(int wnd);

    // --- picture split -----------------------------------------------------------------------------------
    // The window area's cell under a point of a split window; -1 without a window area.
    int GetPicSplitRegionByPoint(int wnd, int splitMode, int x, int y) const;

    // IVS overlays, tracking and crowd maps: the engine's.
    int ShowIvsRule(int wnd, bool on);
    int ShowIvsKind3(int wnd, bool on);
    int ShowIvsObject(int wnd, bool on);
    int ShowIvsAll(int wnd, bool on);
    int TrackRegion(int wnd, int x0, int y0, int x1, int y1);
    int TrackPoint(int wnd, int x, int y);
    int TrackObjectAt(int wnd, int x, int y);
    void ShowCrowdMap(int wnd, bool on);
    int GetCrowdMapWnd();
    void SetCrowdMapWnd(int wnd);

signals:
    void sgnKeyPressed(QKeyEvent* event);
    void sgnOpenVideoNotify(int nWndId, std::string strCameraId, int nDevType);
    void sgnCloseVideoNotify(int wnd, int devType, std::string channelId);
    void sgnDevCfgPress(int x, int y);
    void sgnDevCfgMove(int xStart, int yStart, int xStop, int yStop);
    void sgnDevCfgRelease();
    void sgnDevCfgSelected(int xStart, int yStart, int xStop, int yStop);
    // The control's window was activated or deactivated: crowd maps may show again.
    void sgnCrowdVisible(bool bShow);
    // The full-screen key was pressed.
    void SignalFullScreen();

public slots:
    void OnRefreshVideo(int nWinNum = -1);
    void OnDigitalSign(int wnd);
    void OnShowInstantReplayControl(int wnd, bool show);
    void OnPictureSize(int wnd, int nWidth, int nHeight);
    void onFirstStreamOccur(int result, long session, void* context);
    // Refreshes the buttons of the window from its record; point is a click packed as x << 16 | y.
    void OnCheckSelVideoWindow(long wparam, long lparam);
    // A window dragged onto another: the play records and the live view's registry follow the panes.
    void OnExchangeVideoWindow(long src, long dst);
    // The bar comes over a window that is not free once the pointer rests on it, and goes when it leaves.
    void OnEnterEvent(int wnd);
    void OnLeaveEvent(int wnd);
    void OnTimeOut();
    void OnShortCut();
    // The crowd maps show again when the control's window comes back; false does nothing.
    void OnCrowdVisible(bool show);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The live-view page when it is the parent, else null.
    ILiveViewPage* LiveViewPage() const;
    // -7001, -7910, or 0 with the window (the selected one for -1) and its surface.
    int ResolveWnd(int* wnd, quint64* handle) const;
    void FocusNextFreeWnd(int wnd);
    // The hover set for the record; false when the flags keep the set as it is.
    bool ChooseBtns(const WndPlayInfo_t& record, int wnd, bool validOrEmap, std::vector<int>* ids) const;
    // Instant replay.
    void ConnectInstantReplay();

    QRealPlayFunction* m_engine = nullptr;
    QVideoPlayDlg* m_videoArea = nullptr;
    QPointer<QObject> m_owner;
    QTimer m_refreshTimer;
    bool m_toolBarOnHover = true;
    bool m_intercomBtns = false;
    bool m_accessControlBtns = false;
    QString m_fishStatusPath;
    bool m_closeBtnOnly = false;
    bool m_hideOnLeave = false;
    bool m_embeddedBtns = false;
    QKeySequence m_fullScreenKeySeq;
    QShortcut* m_fullScreenKey = nullptr;
    bool m_playBtnsEnabled = true;
    QSize m_scaleSizes[SplitInfo_t::MaxWindows]; // custom width and height of each window's scale type

    // --- stream information and digital-zoom gestures -------------------------------------------------------
    // The bar's title for the window: stream type, kbit/s and picture size while it plays (kbit/s and size
    // alone in close-button-only mode), or the e-map's title; the device and channel names otherwise. Kept
    // fresh while the bar is shown.
    void ShowWndStreamInfo(int wnd);
    // Gestures on a window in digital-zoom mode: the wheel zooms in or out around the cursor, a rectangle
    // drawn zooms to it (or settles a drag of a zoomed view), a drag moves the zoomed view.
    void OnMouseWheel(int wnd, int delta);
    void OnEZoomRangeSelect(int wnd, int x1, int y1, int x2, int y2);
    void OnEZoomMouseMove(int wnd, int x1, int y1, int x2, int y2);
    bool IsWndEZoom(int wnd) const;
};
