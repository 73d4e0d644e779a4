#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <memory>
#include <string>

#include "RealPlayCtrl/wndplayinfo.h"
#include "View/splitinfo.h"

class QShortcut;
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

// The base of every widget that shows live video: a window area of up to 64 windows, each opening a
// channel's live stream through the real-stream component and painting it through the render component.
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

    void SetPlayBtnsEnabled(bool enabled) { m_playBtnsEnabled = enabled; }
    bool IsPlayBtnsEnabled() const { return m_playBtnsEnabled; }
    void SetSplitNum(int count);
    void SetCustomSplit(const SplitInfo_t& split);
    void SetAllWndScaleType(int type);
    int SetWndScaleType(int wnd, int type, int customWidth, int customHeight);

    // Opens the channel's live video in the window (-1: the selected one). 0; -7001 without the play
    // components or the window area, or without the operator's live-view right on the channel; -7910 for a
    // window that does not exist; -7901, -7903, -7904 when the stream, the render port or the binding of
    // the two is refused. Every failure shows "Video open failed!" in the window.
    int OpenVideo(int provider, const char* channelId, int streamType, int wnd, bool focusNext = false,
                  bool openFlag = false, bool flag2 = true, int arg1 = -1, int arg2 = -1);
    // Closes the window's video. 0; -7001 without the play components; -7910 for an unknown window.
    int CloseVideo(int wnd, bool hideOverlay = true);
    int CloseAllVideo();
    // Detaches the stream listener and forgets the stream, render and IVS components: nothing plays after.
    int DetachComponent();

    // A copy of the window's play record. 0; -1 without out record or for an unknown window.
    int GetWndPlayInfo(int wnd, WndPlayInfo_t* out) const;
    // Windows of the device (decimal id text) that were closed because it went offline are opened again.
    int ReopenVideoByDevID(const char* deviceId);
    // Closes the windows showing the device. State 2 keeps them as failed, to be reopened by
    // ReopenVideoByDevID; 0 closes them for good.
    int CloseVideoByDevID(const char* deviceId, int state);

    // The IVS-drawing component's crowd-distribution map operations for a render port: -1 while the
    // attached component offers none.
    int EnableCrowdMapPaint(int port, bool enable);
    int EnableCrowdMapTextPaint(int port, bool enable);
    int SetCrowdMapTextInfo(int port, const QString& text);

    // Hot key 0 of the main window's title bar becomes the video area's full-screen key.
    void InstallShortcut();
    void RemoveShortcut();

    QVideoPlayDlg* GetVideoPlayDlg() const { return m_videoArea; }

signals:
    // The full-screen key was pressed.
    void SignalFullScreen();
    // A window's video state: 0 first frame, 1 open failed, 2 closed.
    void SignalVideoStateChanged(int wnd, int state);

private:
    class StreamListener;

    bool HasPlayLogic() const;
    void ClearRecord(WndPlayInfo_t& record);
    // The window's channel identifier names the device.
    static bool ShowsDevice(const WndPlayInfo_t& record, qint64 deviceId);
    void ReleaseStream(WndPlayInfo_t& record);
    WndPlayInfo_t* RecordOfSession(long session);
    void OnStreamFirstFrame(long session);
    void OnStreamFailed(long session, int code);

    QVideoPlayDlg* m_videoArea = nullptr;
    std::unique_ptr<StreamListener> m_listener;
    WndPlayInfo_t m_records[SplitInfo_t::MaxWindows];
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    Nexa::IRealStreamComponent* m_realStream = nullptr;
    Nexa::IRenderComponent* m_render = nullptr;
    Nexa::ITalkStreamComponent* m_talkStream = nullptr;
    Nexa::IPlaybackComponent* m_playback = nullptr;
    Nexa::CQueryComponent* m_query = nullptr;
    Nexa::IIvsDrawComponent* m_ivsDraw = nullptr;
    QPointer<QObject> m_owner;
    bool m_playBtnsEnabled = true;
    QShortcut* m_fullScreenKey = nullptr;
    QSize m_scaleSizes[SplitInfo_t::MaxWindows]; // custom width and height of each window's scale type
};
