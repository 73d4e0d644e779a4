#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include "RealPlayCtrl/picsplitregions.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "nexa/fluviarealstream.h"
#include "nexa/repliocomponents.h"
#include "nexa/voxentalkstream.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include "RealPlayCtrl/fishmodestores.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "nexa/fluviarealstream.h"
#include "nexa/sketraivsdraw.h"
#include "wkl/dmutex.h"

class CEZoomManager;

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
struct FisheyeLinkLocateInfo;
struct FisheyeLinkParam;
struct FisheyeLinkPointSet;
struct FisheyeLinkRegion;
struct IvsCrowdGrid;
struct OverlayTextRecord;
struct RenderNotifyEvent;
}

// The live-play engine behind a live-play control: one play record per window of the control's window
// area, under one re-entrant lock. It asks the real-stream component for a channel's stream, binds it to
// the window's render port, and turns the components' reports (which come on their own threads) into
// queued signals whose slots update the windows on the GUI thread.
class QRealPlayFunction : public QObject,
                          public Nexa::IRealStreamListener,
                          public Nexa::ITalkStreamListener,
                          public Nexa::IQuerySubsscriber,
                          public Nexa::IPlaybackListener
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
    // Marks how the window's video was opened (its record's bOpenDirect); nothing for a window outside 0..63.
    void SetWndOpenDirect(int wnd, bool direct);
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
    // The callback's body: the copy it emits is the receiver's from then on; an unknown receiver drops it.
    static void EmitCrowdDistriMap(void* receiver, const Nexa::IvsCrowdGrid* grid, int wnd);
    // Analysis data of subscribed sessions (the SDK's callback thread): handed to the window's IVS overlay.
    static int IntelligentCallback(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);

    // --- stream type, play mode and stream information; record pass-throughs; digital zoom ---------------
    // Reopens the playing (or failed, or requesting) window's channel with the other stream type. 0, also
    // when the reopen fails (the window shows why); -7001 without the real-stream or render component;
    // -7900 no such window; -7906 the window shows no video (idle or an e-map).
    int SwitchStreamType(int wnd, int streamType, bool openFlag);
    // Play mode of the window's port: 0 quality, 1 smooth. 0; -7001 without render component; -7900 no
    // such window; -7907 the render component refused (the mode stays).
    int SwitchPlayMode(int wnd, int mode);
    // The overlay bar's title for the record's window: detailed, the stream type with kbit/s and picture
    // size (or an e-map's title); else the device and channel names. -1 without record or window area.
    int ShowStreamInfo(const WndPlayInfo_t* info, bool detailed);
    // The title as kbit/s and picture size only. -1 without record or window area, or render component.
    int ShowBitrateInfo(const WndPlayInfo_t* info, bool show);
    // The name of a stream type as the bar's title shows it.
    static QString GetStreamTypeName(int streamType);
    bool IsAnyWndInUse();
    // The render component's answer; -1 without one.
    int SetDisplayRegion(int port, int left, int top, int right, int bottom);
    // The first of the port's six display values: 1 (a picture shown) without a render component.
    int GetDisplayInfo(int port);
    // The fisheye draw mode of window 0's port, kept for the fisheye link to apply again.
    void SetFishLinkControlMode(int mode);
    int GetFishLinkControlMode() const { return m_nFishLinkControlMode; }
    // Digital zoom of the selected window (any other window: -1 or false, as without render component).
    // The record lock is taken before the zoom manager's own lock, never the other way round.
    int EZoomWheel(int wnd, int delta, int region, bool apply);
    // x1 = y1 = x2 = y2 = 1 resets the window to the whole picture.
    int EZoomByRect(int wnd, int x1, int y1, int x2, int y2, int region, bool apply);
    int EZoomMove(int wnd, int x1, int y1, int x2, int y2);
    bool GetEZoomRect(int wnd, QRect& rect, QSize& size, int region);

    // --- two-way talk and window sound ---------------------------------------------------------------------
    // Sound of audio channel 0 or 1 of a playing window (open 1 or 0). The render component's result; -1
    // without the render or talk-stream component or the window area, for a window that does not play, and
    // while a device talk runs. The sound flag and button follow on success when updateOnSuccess is set,
    // always when updateAlways is.
    int SwitchAudio(int wnd, int open, bool updateOnSuccess, int channel, bool updateAlways);
    // Device talk of type 1, or of type 2 when type2 is set. 0 done or a refusal already shown; -1 no
    // talk-stream component or the request failed; -2 the device talks with someone else; -3 no talk port;
    // -4 the talk session could not be bound to it. An open talk is heard once the start result came.
    int SwitchTalk(int wnd, bool open, bool type2);
    // The notification for a result of SwitchTalk.
    void ShowTalkResult(bool open, int result);
    // Video talk with an intercom unit over RTP. 0 started; -1 refused or the RTP start failed (the talk
    // port then stays the window's until CloseVideoTalk); -3 no talk port; -4 the port could not be bound.
    int OpenVideoTalk(int wnd, int localPort, const char* peerIp, int peerPort, bool withSdp);
    int CloseVideoTalk(int wnd);
    // Ends every talk of the windows, device and video talk alike, requested or open.
    void EndEveryTalk();

    // Nexa::ITalkStreamListener (the talk-stream component's thread).
    int OnStartTalkResult(int result, const char* cameraId, long session, int audioType, int bitsPerSample,
                          int samplesPerSecond, int talkType, void* state) override;
    int OnStopTalkResult(int result, const char* cameraId, void* state) override;
    int OnTalkNotify(int code, const char* cameraId, void* state) override;
    int OnTalkStreamTimeOut(int code, const char* cameraId, void* state) override;
    int OnTalkData(const char* cameraId, const char* data, int length, void* state) override;

    // Audio captured on a video talk's port (a render thread): sent to the intercom unit.
    static void TalkAudioCallback(const char* data, int length, void* user);

signals:
    void sgnStartTalkResult(int result, QString camid, long session, int audioType, int bitsPerSample,
                            int samplesPerSecond, int talkType, void* state);
    void sgnStopTalkResult(int result, QString camid, void* state);
    void sgnTalkStreamTimeOut(int code, QString camid, void* state);

public slots:
    // The sound follows the selected window; each window keeps its wish for when it is selected again.
    void OnScreenFocusChange(int oldWnd, int newWnd);
    // 0 when a window talking on the channel was found, else -1.
    long OnStartTalkResultNotify(int result, QString camid, long session, int audioType, int bitsPerSample,
                                 int samplesPerSecond, int talkType, void* state);
    long OnStopTalkResultNotify(int result, QString camid, void* state);
    long OnTalkStreamTimeOutNotify(int code, QString camid, void* state);

    // --- instant replay -------------------------------------------------------------------------------------
    // Seconds since 1970 of the picture the window shows; -7001 without the render component, -7900 no such
    // window, -1 while the window plays nothing or the render component knows no time.
    qint64 GetPlayedTime(int wnd);
    // Asks the window's recordings of the span; the answer turns the window to replay (or tells the operator
    // there is none). One query at a time.
    void QueryInstantReplay(int wnd, const std::string& channel, qint64 begin, qint64 end);
    // The live stream and port of the window go (the record keeps neither). 0; -7001; -7900.
    int StopLiveForReplay(int wnd);
    // Plays the window's recordings of the span in its surface. 0; -7001; -7900 (also for an identifier
    // that does not parse); -7901 the playback component refused; -7903 / -7904 the render component
    // refused the port or the session. A refusal keeps nothing.
    int StartInstantReplay(int wnd, qint64 begin, qint64 end);
    // The replay's session and port go (the record keeps neither); clearSound also forgets the sound wishes.
    int StopInstantReplay(int wnd, bool clearSound);
    // The window's channel live again in its surface. 0; -7001; -7900; -7901 no stream; -7903; -7904.
    int ReturnToLive(int wnd);
    void ResumeInstantReplay(int wnd);
    void PauseInstantReplay(int wnd);

    // Nexa::IQuerySubsscriber (the query component's thread).
    int OnSmartSearchResult(int queryId, int count, const void* regions) override;
    int OnQueryRecordResult(Nexa::QueryRecFileSet* set, int code, int timeOut) override;
    int OnQueryRecordDate(const char* cameraId, const char* days, int year, int month) override;
    int OnQueryProgress(void* progress) override;
    int OnDownloadPicture(int number, int success) override;
    // Nexa::IPlaybackListener (the playback component's threads).
    int OnStreamRunState(int result, int command, int originSession, int currentSession, void* target) override;
    int OnFilePlayOver(int64_t session, int playbackId, void* target) override;
    int OnPlaybackNotify(int kind, int64_t session, void* target) override;
    int OnPlaybackFailed(int code, int command, int playbackId, int64_t session, void* target) override;

    // --- picture split ("1+3", "1+5") of a window and its regions in SplitInfo.xml ------------------------
    // Type 0 switches the window's split off, 1 and 2 on; the channel's regions (or defaults) go to the
    // render component and the file.
    void SetWndPicSplit(int wnd, int type);
    // 1 or 2 when that type was last switched on for the channel, else 0.
    int GetPicSplitStatus(const std::string& channel) const;
    bool LoadSplitInfo();
    bool SaveSplitInfo();
    // The region under a point of the window's overview cell (window pixels); -1 for none, 0 also when the
    // channel holds no regions of the type.
    int GetPicSplitRegionAt(int wnd, int type, int x, int y);
    // The region as it is at the press, which every move of the drag starts from.
    bool BeginPicSplitDrag(int wnd, int type, int region);
    // Mode 0 drag in the overview, 1 drag in the region's cell (dx, dy window pixels since the press),
    // 2 zoom in, 3 zoom out (step steps). The change is handed on, written and drawn; false when it would
    // put a region outside the picture (nothing changes then).
    bool AdjustPicSplitRegion(int wnd, int type, int region, int mode, int step, int dx, int dy);
    // The region frames over the overview, the selected region's cell and the cell borders.
    bool DrawPicSplitRegions(int wnd, int type, int selected, bool refresh);
    const PicSplitStore& GetPicSplitStore() const { return m_picSplits; }

    // --- fisheye dewarping, region outlines and link points --------------------------------------------------
    int StartFisheye(int port);
    int StopFisheye(int port);
    // Switches the window's render port into the display mode with the region parameters last stored for
    // the channel (the mode files are read again first), and clears the window's outlines.
    void OpenFisheye(int wnd, int installType, int displayMode);
    void SetWndFishParam(int wnd, int installType, int displayMode, bool clear);
    void SetWndFisheyeOn(int wnd, bool on);
    // For a playing window only: 0; -1 otherwise.
    int SetWndFisheye(int wnd, bool on);
    // Asks the render component for one dewarped region's parameters and outline: stores the parameters,
    // may take a new split ratio, and draws the outlines once the refresh sequence reaches count.
    int RefreshFishPointLine(int wnd, int installType, int displayMode, int subWnd, int* p, int* q, int* r,
                             int* s, int index, int count);
    void SetFishPointLine(int wnd, int displayMode, float ratio);
    // A region operation (wheel, drag, release) on the render port; the mode files are written after it.
    void OperateFishRegion(int port, int code, int subWnd, int displayMode, int value);
    bool SaveFisheyeModeInfo();
    bool WriteFisheyeModeInfo(int installType);
    bool ReadFisheyeModeInfo(int installType);
    // The render component's fisheye linkage of a port, passed on unchanged; kNoComponent without one.
    int SetFishLinkParam(int port, const Nexa::FisheyeLinkParam* param);
    int StopFishLink(int port);
    int SetFishLinkRegion(int port, int mode, const Nexa::FisheyeLinkPointSet* points, Nexa::FisheyeLinkRegion* out);
    int GetFishLinkPoint(int port, int index, const Nexa::FisheyeLinkLocateInfo* locate, int32_t* x, int32_t* y,
                         int32_t* z);
    static int GetFishSubWnd(int displayMode, int index);
    static int GetFishRegionIndex(int subWnd);
    static int GetFishRegionKind(int displayMode, int index);
    void SetFishSelWnd(int subWnd) { m_nFishSelWnd = subWnd; }
    void SetFishHitRegion(int index) { m_nFishHitRegion = index; }
    void SetFishOperateRegion(int index) { m_nFishOperateRegion = index; }
    void SetFishMousePoint(const QPoint& p) { m_ptFishMouse = p; }
    void SetFishLastPoint(const QPoint& p) { m_ptFishLast = p; }
    // points: 160 pairs (x, y) in 0..8191 of the fisheye picture.
    void DrawFishPointLine(int wnd, int displayMode, int subWnd, const int16_t* points, int index, int count,
                           int centreX, int centreY);
    void ClearFishPointLine(int wnd);
    bool FishHitTest(int wnd, int installType, int displayMode, int x, int y, int* region, int width, int height,
                     bool useTable);
    QPoint NormalizeFishPoint(int displayMode, int region);
    void SetFishPicSplitRect(const QRect& rect) { m_rcFishPicSplit = rect; }
    void SetFishLinkPoint(int wnd, int index, int x, int y, bool select);
    int SetFishLinkTarget(int target, int x, int y, int wnd);
    QPoint TranslateFishLinkPoint(int wnd, int displayMode, int subWnd, int x, int y);
    int GetFisheyeType(int wnd);
    // The link points of a channel (three, in id order); empty when none were placed.
    std::vector<Nexa::FishLinkPoint> GetFishLinkPoints(const std::string& cameraId) const;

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
    // A device talk is asked for or runs somewhere in the application.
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

    // Live view's stream notifications: the window whose first picture came last (GUI thread).
    int GetLastFirstFrameWnd() const { return m_nLastFirstFrameWnd; }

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
    // Instant replay.
    void sgnQueryInfoNotify(int nWndId);
    void sgnPlaybackFailed(int wnd);
    void SignalRtspCtrl(int iPort, bool bPause);
    // A playback session failed (from the component's thread; handled on the GUI thread).
    void sgnPlaybackFailedReport(int code, qint64 session);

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
    // Instant replay.
    void OnQueryInfoNotify(int nWndId);
    void OnRtspCtrl(int iPort, bool bPause);
    void OnPlaybackFailedReport(int code, qint64 session);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    using Lock = std::lock_guard<wkl::DMutex>;

    // The play surface behind a window handle: handles are the surface widgets themselves.
    static QWidget* SurfaceOf(quint64 handle);

    // The record of a window, or null; call with the lock held.
    WndPlayInfo_t* Record(int wnd);
    // The camera and play port of a window that has a record, read under the lock; false without one.
    bool CameraAndPort(int wnd, std::string* cameraId, int* port);
    // The record of the window playing on the render port, or null; call with the lock held.
    WndPlayInfo_t* RecordOnPort(int port);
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

    // --- two-way talk and window sound ---------------------------------------------------------------------
    void ConnectTalkSignals();
    void DetachTalkListener();
    // A window's talk, requested or open, ends with its video; call with the lock held.
    void CloseWndTalk(int wnd, const WndPlayInfo_t& copy);
    // The first window talking on the channel (its talk port set); call with the lock held.
    WndPlayInfo_t* FindTalkingWnd(const QString& camid);

    QVideoPlayDlg* m_pVideoPlayDlg = nullptr;
    Nexa::IRealStreamComponent* m_pRealStream = nullptr;
    Nexa::ITalkStreamComponent* m_pTalkStream = nullptr;
    Nexa::IPlaybackComponent* m_pPlayback = nullptr;
    Nexa::CQueryComponent* m_pQuery = nullptr;
    Nexa::IRenderComponent* m_pRender = nullptr;
    Nexa::IIvsDrawComponent* m_pIvsDraw = nullptr;
    std::map<int, WndPlayInfo_t*> m_mapWndPlayInfo;
    // The window whose talk port carries the video talk over RTP (there is one RTP session); -1 none.
    int m_nVideoTalkWnd = -1;
    std::map<int, WndPlayInfo_t> m_mapOpenFailed;   // GUI thread only
    wkl::DMutex m_mutexPlayInfo;
    Nexa::IStreamDataSink* m_pRenderSink = nullptr;
    int m_nTimerId = 0;
    int m_nLastFirstFrameWnd = 0;
    OrbSdk::IORBSDKEntity* m_pSdkEntity = nullptr;
    OrbSdk::IORBSDKIntelligent* m_pIntelligent = nullptr;

    // --- stream information and digital zoom ---------------------------------------------------------------
    // The picture size and bit rate of the port; what the render component leaves out counts as 0.
    void ReadStreamFacts(int port, int* width, int* height, int* kbps);
    // The zoom state of a window starts fresh with its port's first frame and goes with its video.
    void AddEZoomPort(quint64 hWnd, int port);
    void RemoveEZoomPort(quint64 hWnd);
    void ResetReplayZoom(int wnd, quint64 hWnd);
    std::unique_ptr<CEZoomManager> m_pEZoomManager;
    int m_nFishLinkControlMode = 1;

    // Instant replay.
    void ConnectInstantReplay();
    int m_nQueryWnd = -1;                                   // window of the outstanding record query
    Nexa::IPlaybackComponent* m_pPlaybackListened = nullptr; // the playback component that reports to us

    // Picture split (GUI thread only).
    struct PicSplitWnd
    {
        int port = 0;
        quint64 hWnd = 0;
        std::string channel;
        int W = 0;
        int H = 0;
        int w = 0;
        int h = 0;
    };
    // The window's port, channel, picture size and window size; false outside 0..63 or without a record.
    bool GetPicSplitWnd(int wnd, PicSplitWnd* out);
    // Hands the first regions of the type to the render component.
    void SendPicSplitRegions(int port, int type, const PicSplitRegionMap& regions);
    PicSplitStore m_picSplits;
    PicSplitRegion m_picSplitDragStart;

    // --- fisheye dewarping, region outlines and link points --------------------------------------------------
    // Pane width and height and the split ratio of the window's display mode.
    bool FishWndGeometry(int wnd, int displayMode, int* width, int* height, float* ratio) const;
    int FishPort(int wnd);
    FishModeStores m_fishModeStores;
    int m_nFishSelWnd = 0;
    int m_nFishHitRegion = 0;
    int m_nFishOperateRegion = 0;
    QPoint m_ptFishMouse;
    QPoint m_ptFishLast;
    std::vector<Nexa::FishOutlineShape> m_vecFishPending;
    std::vector<Nexa::FishOutlineShape> m_vecFishDrawn;
    int16_t m_fishOutlineTable[4][320] = {};
    QRect m_rcFishPicSplit;
    std::map<std::string, std::vector<Nexa::FishLinkPoint>> m_mapFishLinkPoints;

    // --- IVS overlays and crowd maps ------------------------------------------------------------------------
    int m_nCrowdRestoreWnd = -1;
    CCreatCrowdMap* m_pCrowdMap = nullptr;   // owned
    QObject* m_pCrowdInbox = nullptr;        // child; the crowd worker's pictures arrive here
    // The port of a window with a record, or -1; the overlay switches of the window's record set by set.
    int IvsSwitch(int wnd, int kind, bool on, bool WndPlayInfo_t::*flag);
    // A point of the window's play surface in the component's coordinates of the scale; false for no surface,
    // an empty one or a point off it.
    bool SurfacePoint(int wnd, int x, int y, int scale, int* px, int* py) const;

private slots:
    void OnCrowdDistriMap(int nWndId, int iWidth, int iHeight, QByteArray grid);
    void OnCrowdPixmap(int iIndex, unsigned char* pBuf, int iWidth, int iHeight);
};
