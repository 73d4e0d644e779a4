#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

#include "RealPlayCtrl/wndplayinfo.h"
#include "View/splitinfo.h"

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

// The base of every widget that shows live video: a window area of up to 64 windows and the live-play engine
// that opens channels' live streams into them. The engine holds the play records and the outside components.
class QRealPlayCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit QRealPlayCtrl(QWidget* parent = nullptr);
    ~QRealPlayCtrl() override;

    int SetSdkEntity(OrbSdk::IORBSDKEntity* entity);
    int SetRealStreamComponent(Nexa::IRealStreamComponent* component);
    int SetRenderComponent(Nexa::IRenderComponent* component);
    int SetTalkStreamComponent(Nexa::ITalkStreamComponent* component);
    int SetPlaybackComponent(Nexa::IPlaybackComponent* component);
    int SetQueryComponent(Nexa::CQueryComponent* component);
    int SetIvsDrawComponent(Nexa::IIvsDrawComponent* component);
    // A null owner is ignored.
    void SetOwner(QObject* owner);
    QObject* GetOwner() const { return m_owner; }

    // The overlay button bar over the hovered window.
    void SetPlayBtnsEnabled(bool enabled);
    bool IsPlayBtnsEnabled() const { return m_playBtnsEnabled; }
    void SetSplitNum(int count);
    void SetCustomSplit(const SplitInfo_t& split);
    void SetAllWndScaleType(int type);
    int SetWndScaleType(int wnd, int type, int customWidth, int customHeight);

    // Opens the channel's live video in the window (-1: the selected one). 0; -7001 without the play
    // components or the window area, or without the operator's live-view right on the channel; -7910 for a
    // window that does not exist or none selected; else the engine's refusal. Every failure shows "Video open
    // failed!" in the window. focusNext moves the selection to the next free window.
    int OpenVideo(int provider, const char* channelId, int streamType, int wnd, bool focusNext = false,
                  bool openFlag = false, bool subscribe = true, int arg1 = -1, int arg2 = -1);
    // Closes the window's video and clears its text; hideOverlay also takes the overlay bar away. 0; -1 for
    // an unknown window; -7001 without the play components.
    int CloseVideo(int wnd, bool hideOverlay = true);
    int CloseAllVideo();
    // Makes the engine leave the stream and render components: nothing plays after.
    int DetachComponent();

    // A copy of the window's play record. 0; -1 without out record or for an unknown window.
    int GetWndPlayInfo(int wnd, WndPlayInfo_t* out) const;
    // Windows of the device (decimal id text) that were closed because it went offline are opened again.
    int ReopenVideoByDevID(const char* deviceId);
    // Closes the windows showing the device. Reason 2 (offline) keeps them failed, to be reopened by
    // ReopenVideoByDevID; any other reason shows "Device exception!".
    int CloseVideoByDevID(const char* deviceId, int reason);

    // The IVS-drawing component's crowd-distribution map operations for a render port: -1 while the
    // attached component offers none.
    int EnableCrowdMapPaint(int port, bool enable);
    int EnableCrowdMapTextPaint(int port, bool enable);
    int SetCrowdMapTextInfo(int port, const QString& text);

    // Hot key 0 of the main window's title bar becomes the video area's full-screen key.
    void InstallShortcut();
    void RemoveShortcut();

    QVideoPlayDlg* GetVideoPlayDlg() const { return m_videoArea; }
    QRealPlayFunction* GetRealPlayFunction() const { return m_engine; }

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
    void OnShowInstantReplayControl(int wnd, bool show);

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
    // The full-screen key was pressed.
    void SignalFullScreen();

private:
    // The bar comes over a window that is not free once the pointer rests on it, and goes when it leaves.
    void OnEnterEvent(int wnd);
    void OnLeaveEvent(int wnd);
    // A window dragged onto another: the play records follow the panes.
    void OnExchangeVideoWindow(long src, long dst);
    // Instant replay.
    void ConnectInstantReplay();

    QRealPlayFunction* m_engine = nullptr;
    QVideoPlayDlg* m_videoArea = nullptr;
    QPointer<QObject> m_owner;
    bool m_playBtnsEnabled = true;
    QShortcut* m_fullScreenKey = nullptr;
    QSize m_scaleSizes[SplitInfo_t::MaxWindows]; // custom width and height of each window's scale type

    // --- stream information and digital-zoom gestures -------------------------------------------------------
    // The bar's title for the window: stream type, kbit/s and picture size while it plays (or the e-map's
    // title); the device and channel names otherwise. Kept fresh while the bar is shown.
    void ShowWndStreamInfo(int wnd);
    void OnBarTitleTimer();
    // Gestures on a window in digital-zoom mode: the wheel zooms in or out around the cursor, a rectangle
    // drawn zooms to it (or settles a drag of a zoomed view), a drag moves the zoomed view.
    void OnMouseWheel(int wnd, int delta);
    void OnEZoomRangeSelect(int wnd, int x1, int y1, int x2, int y2);
    void OnEZoomMouseMove(int wnd, int x1, int y1, int x2, int y2);
    bool IsWndEZoom(int wnd) const;
    QTimer* m_pBarTitleTimer = nullptr;
};
