#pragma once

#include <map>
#include <string>

#include <QByteArray>
#include <QObject>
#include <QString>

#include "RealPlayCtrl/wndplayinfo.h"
#include "nexa/fluviarealstream.h"
#include "wkl/dmutex.h"

class CCreatCrowdMap;
class QColor;
class QVideoPlayDlg;

namespace OrbSdk {
class IORBSDKEntity;
class IORBSDKIntelligent;
class ORBSDKCBMessage;
}
namespace Nexa {
class CQueryComponent;
class IIvsDrawComponent;
class IPlaybackComponent;
class IRenderComponent;
class IStreamDataSink;
class ITalkStreamComponent;
struct IvsCrowdGrid;
struct OverlayTextRecord;
struct RenderNotifyEvent;
}

// The live-play engine behind a live-play control: one play record per window of the control's window
// area, under one re-entrant lock. It asks the real-stream component for a channel's stream, binds it to
// the window's render port, and turns the components' reports (which come on their own threads) into
// queued signals whose slots update the windows on the GUI thread.
class QRealPlayFunction : public QObject, public Nexa::IRealStreamListener
{
    Q_OBJECT
public:
    static constexpr int MaxWnd = 64;

    explicit QRealPlayFunction(QObject* parent = nullptr);
    ~QRealPlayFunction() override;

    // --- components ---------------------------------------------------------------------------------------
    // Null gives -7001 (-1 for the SDK entity) and keeps what was attached.
    int SetRealStreamComponent(Nexa::IRealStreamComponent* component);
    int SetTalkStreamComponent(Nexa::ITalkStreamComponent* component);
    int SetPlaybackComponent(Nexa::IPlaybackComponent* component);
    int SetQueryComponent(Nexa::CQueryComponent* component);
    int SetRenderComponent(Nexa::IRenderComponent* component);
    int SetIvsDrawComponent(Nexa::IIvsDrawComponent* component);
    // Takes the entity's intelligent module, whose analysis data of subscribed windows go to their IVS
    // overlays. -1 also when the entity has no intelligent module (the entity is kept all the same).
    int SetSdkEntity(OrbSdk::IORBSDKEntity* entity);
    void SetVideoPlayDlg(QVideoPlayDlg* area);
    // Ends all traffic with the real-stream and render components and forgets them, the window area and the
    // IVS-drawing component. The owner calls it before it deletes the engine.
    int DetachComponent();

    // --- records (each under the record lock) -------------------------------------------------------------
    // -1 for a null record or a window outside 0..63.
    int GetWndPlayInfo(int wnd, WndPlayInfo_t* out);
    int SetWndPlayInfo(int wnd, const WndPlayInfo_t* in);
    // The first record holding the session is copied to out (and takes newSession when replace is true).
    // -1 for null out or when no record holds it; a negative session is held by none.
    int FindWndBySession(int session, int newSession, bool replace, WndPlayInfo_t* out);
    void SetWndPlayInfoBySession(int session, const WndPlayInfo_t* in);
    // Back to idle; the window index, stream arguments, scale type, fisheye install and mode and the e-map
    // view stay.
    static void ClearWndPlayInfo(WndPlayInfo_t& info);
    void RefreshVideo(int wnd);
    void SetWndTemperature(int wnd, float value);
    // The two windows trade records, as their panes traded places; each record then names the window now
    // holding it, and its crowd data are told to that window. -1 for the same window twice or one outside
    // 0..63.
    int ExchangeWndPlayInfo(int wndA, int wndB);

    // --- live video and e-maps in windows -----------------------------------------------------------------
    // 0; -7001 without the render or real-stream component or the window area; -7900 no such window;
    // -7901 an identifier that is too long (at most 29 characters) or does not parse, or no stream;
    // -7903 / -7904 the render component refused the port or the session. A refused open keeps nothing: the
    // stream and port it got are released and the window is left failed (state 2), not requesting.
    int OpenVideo(int provider, const char* cameraId, int streamType, int wnd, quint64 hWnd, bool openFlag,
                  bool subscribe, int extra1, int extra2);
    // 0; -1 no such window; -7001 without the components or the window area.
    int CloseVideo(int wnd, bool clearText);
    int CloseAllVideo();
    // Closes every window of the device (decimal id text). Reason 2 (device offline) keeps the records to
    // be reopened by ReopenVideoByDevID and shows the device name and "Device offline!".
    int CloseVideoByDevID(const char* deviceId, int reason);
    int ReopenVideoByDevID(const char* deviceId);
    int OpenEmap(qint64 mapId, int wnd, quint64 hWnd);
    int OpenEmapWithView(const QString& view, int wnd, quint64 hWnd);
    int CloseEmap(int wnd);
    void EmapReturn(int wnd);
    bool CanEmapReturn(int wnd);
    void SetEmapPartsVisible(bool on);
    // The first idle window from start on (wrapping round); start (n - 1 when start is n) when none is idle.
    // -1 without the window area or while one window is maximised.
    int FindFreeWnd(int start, int* out);
    // The pictures of the fisheye link points for the port's overlay.
    void SetFishLinkImages(int port);

    // Window texts of the stream result and open-failure codes.
    static QString GetStreamResultText(int code, bool flag);
    static QString GetOpenFailedText(int code);

    // --- Nexa::IRealStreamListener (the component's threads) ----------------------------------------------
    int OnGetStreamResult(int result, long session, void* state) override;
    int OnCloseStreamResult(int result, long session, void* state) override;
    int OnStreamRunState(int runState, long session, void* state) override;
    int OnReGetStreamResult(int result, long oldSession, long newSession, void* state) override;
    int OnFirstStreamOccur(int result, long session, void* state) override;
    int OnStreamNotify(long session, void* state) override;
    int OnStreamTimeOut(long session, void* state) override;
    int OnOpenFailedNotify(int code, long session) override;

    // Render component callbacks (render threads).
    static int RenderNotifyCallback(int reserved, const Nexa::RenderNotifyEvent* event, void* user);
    static int DecodeCallback(int port, void* user);
    // Crowd grids of a window's port (IVS-drawing component's thread): a copy goes out as sgnCrowDistriMap.
    static void CrowdDataCallback(const Nexa::IvsCrowdGrid* grid, int wnd, void* user);
    // Analysis data of subscribed sessions (the SDK's callback thread): handed to the window's IVS overlay.
    static int IntelligentCallback(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);

    // --- IVS overlays, analysis data, tracking and crowd maps of a window -------------------------------------
    // Overlay kinds 1 (rules), 3 and 2 (objects) of the window's port. 0; -1 without IVS-drawing component
    // or for a window without record. ShowIvsAll switches all three and answers the last.
    int ShowIvsRule(int wnd, bool on);
    int ShowIvsKind3(int wnd, bool on);
    int ShowIvsObject(int wnd, bool on);
    int ShowIvsAll(int wnd, bool on);
    void SetWndDragEnable(int wnd, bool on);
    // Kept in the record; the overlay is redrawn for the new scale. -1 for a window without record.
    int SetWndScaleType(int wnd, int type);
    // The render's debug option of the port while "OpenDebugLog" is on.
    void ApplyDebugPortOption(int port);
    // Requests to the intelligent module: a rectangle or point in window pixels (sent in 0..8192), or the
    // analysed object under a point. 0 sent; -1 without the module (or the IVS-drawing component for an
    // object), for a window without record or area, an empty rectangle, a point outside or no object there.
    int TrackRegion(int wnd, int x0, int y0, int x1, int y1);
    int TrackPoint(int wnd, int x, int y);
    int TrackObjectAt(int wnd, int x, int y);
    // -1 without IVS-drawing component.
    int InputIntelligentData(int port, const char* data, int length);
    bool IsTalking() const;
    // The owning control re-checks the window's overlay buttons.
    void RefreshOwnerWnd(int wnd);

    // Redraws the window's overlay; nothing without component or outside 0..63.
    void EnableIvsDraw(int wnd, bool flag);
    // Link points of the window's port drawn or not.
    void SetIvsDrawEnable(int wnd, bool flag);
    // Pass-throughs for the tracking dialogs, by render port: what the component answers, -1 without it.
    int GetIvsDrawType(int port);
    int IvsHitTest(int port, int x, int y);
    int SelectIvsObject(int port, int objectId, int slaveIndex, int flag);
    int SetIvsTrackLine(int port, int x, int y);
    int SetIvsTrackPoint(int port, int objectId, int slaveIndex, int flag, int value);
    // A text over the window's picture (temperature reading, call timer): texts switched on, then the record.
    void InputIvsDrawData(int wnd, const Nexa::OverlayTextRecord* record);
    void SetWndFrameColor(int wnd, const QColor& colour);

    // Crowd-distribution maps: at most one window shows one.
    int EnableCrowdMapPaint(int port, bool on);
    int EnableCrowdMapTextPaint(int port, bool on);
    // The text centred in window 0.
    int SetCrowdMapTextInfo(int port, const QString& text);
    // Whether the port's stream has a crowd map to show.
    bool GetIvsDrawState(int port);
    bool CanShowCrowdMap(int wnd);
    bool IsCrowdMapShown(int wnd);
    void SetCrowdMapVisible(int wnd, bool on);
    void ShowCrowdWidgets(bool show);
    void RefreshCrowdWidgets();
    // A crowd window closed for a reopen gets its crowd map back at its next first frame.
    void RememberCrowdWindow(int wnd);
    void ForgetCrowdWindow(int wnd);
    int GetCrowdMapWindow();
    CCreatCrowdMap* GetCrowdMapWorker() const { return m_pCrowdMap; }

signals:
    void sgnGetStreamResult(int result, long session, void* state);
    void sgnCloseStreamResult(int result, long session, void* state);
    void sgnStreamRunState(int runState, long session, void* state);
    void sgnReGetStreamResult(int result, long oldSession, long newSession, void* state);
    void sgnFirstStreamOccur(int result, long session, void* state);
    void sgnStreamNotify(long session, void* state);
    void sgnStreamTimeOut(long session, void* state);
    void sgnMsg(QString text);
    void sgnCloseFishWndBindStream();
    void SignalOpenFailedNotify(int iResult, long lSession);
    void sgnInstantReplayOver(int nWndId);
    void sgnDigitalSign(int wnd);
    void sgnPictureSize(int nWndId, int nWidth, int nHeight);
    void sgnOpenVideoNotify(int wnd, std::string channel, int devType);
    void sgnCloseVideoNotify(int wnd, int devType, std::string channel);
    void SignalFisheyeStreamOccur(int port);
    void SignalDataOver(int iPort);
    void SignalDigitalSign(int iPort, int frameId, int bSuccess);
    void SignalEncChanged(int iPort, int iWidth, int iHeight);
    // A crowd-density grid of the window (width x height bytes, row after row).
    void sgnCrowDistriMap(int nWndId, int iWidth, int iHeight, QByteArray grid);

private slots:
    void GetStreamResult(int result, long session, void* state);
    void StreamRunState(int runState, long session, void* state);
    void ReGetStreamResult(int result, long oldSession, long newSession, void* state);
    void FirstStreamOccur(int result, long session, void* state);
    void StreamNotify(long session, void* state);
    void StreamTimeOut(long session, void* state);
    void OnMsg(QString text);
    void OnDealOpenFailedNotify(int iResult, long lSession);
    void OnDataOver(int iPort);
    void OnEncChanged(int iPort, int iWidth, int iHeight);
    void OnDigitalSign(int iPort, int frameId, int bSuccess);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    using Lock = std::lock_guard<wkl::DMutex>;

    // The record of a window, or null; call with the lock held.
    WndPlayInfo_t* Record(int wnd);
    // The text of the window: "Video requesting..." or another first text, replaced by the failure text
    // of every remembered failure of the same channel and stream type.
    QString TextWithOpenFailures(const QString& first, const std::string& channel, int streamType) const;
    // Gives back what a refused open got and leaves the window failed.
    void ReleaseRefusedOpen(int wnd, int session, int port);
    // A stream the component refused is closed with its port; the copy holds neither afterwards.
    void ReleaseFailedStream(WndPlayInfo_t& info);
    // The overlay of a freshly bound port, by the device type; call with the lock held.
    void BindIvsDraw(int wnd, int port, quint64 hWnd, int devType, bool subscribe, const std::string& channel,
                     int session);
    // The port's overlay and the session's analysis data end with the stream.
    void CloseIvsDraw(int port, const std::string& channel, int session);
    // The parts of a close every variant shares, outside the record (the window's copy).
    void ReleaseWindowVideo(const WndPlayInfo_t& copy);
    // After the window's video was taken away: pointer mode off, the listeners told of the closed channel
    // (when given), the surface painting again, the custom scale re-applied (when asked).
    void ResetWndView(int wnd, const std::string* closedChannel, bool reapplyScale);
    int OpenEmapView(int wnd, quint64 hWnd, qint64 mapId, const QString* view);

    QVideoPlayDlg* m_pVideoPlayDlg = nullptr;
    Nexa::IRealStreamComponent* m_pRealStream = nullptr;
    Nexa::ITalkStreamComponent* m_pTalkStream = nullptr;
    Nexa::IPlaybackComponent* m_pPlayback = nullptr;
    Nexa::CQueryComponent* m_pQuery = nullptr;
    Nexa::IRenderComponent* m_pRender = nullptr;
    Nexa::IIvsDrawComponent* m_pIvsDraw = nullptr;
    std::map<int, WndPlayInfo_t*> m_mapWndPlayInfo;
    std::map<int, WndPlayInfo_t> m_mapOpenFailed;   // GUI thread only
    wkl::DMutex m_mutexPlayInfo;
    Nexa::IStreamDataSink* m_pRenderSink = nullptr;
    int m_nTimerId = 0;
    int m_nLastFirstFrameWnd = 0;
    OrbSdk::IORBSDKEntity* m_pSdkEntity = nullptr;
    OrbSdk::IORBSDKIntelligent* m_pIntelligent = nullptr;

    // --- IVS overlays and crowd maps ------------------------------------------------------------------------
    int m_nCrowdRestoreWnd = -1;
    CCreatCrowdMap* m_pCrowdMap = nullptr;   // owned
    // The port of a window with a record, or -1; the overlay switches of the window's record set by set.
    int IvsSwitch(int wnd, int kind, bool on, bool WndPlayInfo_t::*flag);
    // Width and height of the window's play surface, false for none or an empty one.
    bool SurfaceSize(int wnd, int* width, int* height) const;

private slots:
    void OnCrowdDistriMap(int nWndId, int iWidth, int iHeight, QByteArray grid);
    void OnCrowdPixmap(int iIndex, unsigned char* pBuf, int iWidth, int iHeight);
};
