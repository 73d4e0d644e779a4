#pragma once

#include <cstdint>
#include <set>
#include <string>

#include <QModelIndex>
#include <QRect>
#include <QString>
#include <QWidget>

#include "RealPlayCtrl/iplayctrllistener.h"
#include "VideoTalk/videotalkmonitorservices.h"
#include "meridlogic/imeridlogic.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiopicrec.h"
#include "wkl/dmutex.h"

class AddGroup;
class CustomSplit;
class QDate;
class QKeyEvent;
class QRealPlayCtrlWithPageBar;
class QSliceBar;
class QToolButton;
class VideoOpenManager;
class Ui_VideoTalkMonitorWidget;
struct WndPlayInfo_t;
namespace LXGUI {
class LXComboBox;
}
namespace MeridComponent {
class GroupTreeCtrl;
class SplitToolBar;
}

// The local recording of one window: a second stream session of the window's channel, bound to the
// record-access component once its first picture arrives.
struct MonitorRecordInfo_t
{
    int iSession = -1;          // stream session opened for the recording; -1 none
    int iRecordHandle = -1;     // the record-access component's recording; -1 none
    std::string strFolder;      // target folder, UTF-8
    std::string strChannelId;   // the window's channel identifier
    int iStreamType = -1;       // 1 main, 2 assist
};

// The intercom module's monitoring page: a tree of door stations and video devices on the left, a split
// video area with a page bar on the right, and a bottom bar with shout, unlock, scale, splits and full
// screen. Each window offers shout, talk, sound, unlock, capture and local recording.
class VideoTalkMonitorWidget : public QWidget,
                               public MeridLogic::IMeridLogicObserver,
                               public Nexa::IRealStreamListener,
                               public Nexa::IRecordAccessListen,
                               public IPlayCtrlListener
{
    Q_OBJECT
public:
    static constexpr int kWindowCount = 64;

    explicit VideoTalkMonitorWidget(const VideoTalkMonitorServices& services, QWidget* parent = nullptr);
    ~VideoTalkMonitorWidget() override;

    // MeridLogic::IMeridLogicObserver (the logic modules' threads)
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;
    // Nexa::IRealStreamListener (the sessions' threads)
    int OnGetStreamResult(int result, long session, void* state) override;
    int OnCloseStreamResult(int result, long session, void* state) override;
    int OnStreamRunState(int runState, long session, void* state) override;
    int OnReGetStreamResult(int result, long oldSession, long newSession, void* state) override;
    int OnFirstStreamOccur(int result, long session, void* state) override;
    int OnStreamNotify(long session, void* state) override;
    int OnStreamTimeOut(long session, void* state) override;
    int OnOpenFailedNotify(int code, long session) override;
    // Nexa::IRecordAccessListen (the records' threads)
    int OnRecordNotify(int recordHandle, const Nexa::RecordNotifyInfo_t* info) override;
    int OnRecordFailed(int recordHandle, const Nexa::RecordNotifyInfo_t* info) override;
    // IPlayCtrlListener (GUI thread)
    int OnClick(int wnd, int x, int y, void* context) override;
    int OnDBClick(int wnd, int x, int y, void* context) override;
    int OnRClick(int wnd, int x, int y, void* context) override;
    int OnRangeSelect(int wnd, int x0, int y0, int x1, int y1, void* context) override;
    int OnPlayCtrlCommand(int wnd, int button, void* context) override;
    int OnVideoStateChanged(const char* channelId, int state) override;
    int OnTreeItemDropped(void* data, void* kind) override;
    int OnChangeWndOrder(int source, int target) override;
    int OnMouseMove(int wnd, int x0, int y0, int x1, int y1, void* context) override;
    int OnMousePress(int wnd, int x, int y, void* context) override;
    int OnMouseRelease(int wnd, void* context) override;
    int OnJustMoveMouse(int wnd, int x0, int y0, int x1, int y1, void* context) override;

    // Read-only views for the module frame and tests.
    QRealPlayCtrlWithPageBar* GetVideoArea() const { return m_pRealPlayCtrl; }
    MonitorRecordInfo_t GetRecordInfo(int wnd) const;
    int GetShoutWnd() const { return m_iShoutWnd; }
    bool IsShoutAudioOpen() const { return m_bShoutAudio; }
    int GetCurrentPage() const { return m_iCurrentPage; }
    bool IsVideoFullScreen() const { return m_bFullScreen; }

    // The folder a window's recording goes into: below the record path, named after the device (and the
    // channel for a window that is not a door station's) and the day, ending with "/".
    static QString LocalRecordFolder(const QString& recordPath, const std::string& deviceName,
                                     const std::string& channelName, bool doorStation, const QDate& date);

    // Opens a channel in a window (-1 the selected one); a window past the split's count is registered
    // for a later page. Door stations open without the live-view right check, always on the main stream.
    void OpenVideoInWnd(const QString& channelId, int wnd, bool doorStation);
    // A dropped channel replaces what the selected window shows.
    void OpenChannelInSelectedWnd(const QString& channelId);
    // Closes a window: its recording and talk end first.
    void CloseWnd(int wnd);
    // Asks, then closes every window and empties the registry.
    void CloseAllWnd();

signals:
    void SignalSyncVideoWindow(int64_t iUniqueID, bool bOnline, bool bDelete);
    void SignalShoutResult(QString strPhoneNumber, bool bSuccess);
    void SignalUnlockResult(int64_t iUniqueID, bool bSuccess);
    void SignalNotifyStartShout(int iLocalPort, QString strRemoteIP, int iRemotePort);
    void SignalNotifyStopShout();
    void SignalTipNotify(QString strTitle, QString strContent, int iType);
    void SignalStartRecord(int iWndIndex);
    void SignalStopRecord(int iWndIndex);
    void SignalRefreshSliceBar();

public slots:
    void OnSyncVideoWindow(int64_t iUniqueID, bool bOnline, bool bDelete);
    void OnTipNotify(QString strTitle, QString strContent, int iType);
    void OnScaleChanged(int iScale);
    void OnBtnFullScreen();
    void OnKeyPressed(QKeyEvent* event);

    // --- window actions ---
    void OnShoutResult(QString strPhoneNumber, bool bSuccess);
    void OnUnlockResult(int64_t iUniqueID, bool bSuccess);
    void OnNotifyStartShout(int iLocalPort, QString strRemoteIP, int iRemotePort);
    void OnNotifyStopShout();
    void OnStartRecord(int iWndIndex);
    void OnStopRecord(int iWndIndex);
    void OnCloseAllAudio();
    void OnBtnShout();
    void OnBtnUnlock();
    // --- end of window actions ---

    // --- tree ---
    void OnDevTreeClicked(QModelIndex iIndex, int iMouseButton);
    void OnDevTreeDblClicked(QModelIndex iIndex);
    void OnCreateGroup(long long iParentID, QString strName);
    // --- end of tree ---

    // --- splits and pages ---
    void OnCustom();
    void OnNormalSplit(int iSplit);
    void OnCustomSplit(int iIndex);
    void OnEditSplit();
    void OnLikeSplit(int iIndex, int iLike);
    void OnPageChanged(int iPage);
    void OnRefreshSliceBar();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // --- end of splits and pages ---

private:
    // Set-up steps of the constructor.
    void SetupForm();
    void InitVideoArea();
    void InitConnections();

    // The leading number of a channel identifier: the device id, 64-bit.
    static int64_t DeviceIdOf(const std::string& channelId);
    // Device id and channel number of a channel identifier; false (both -1) when it has no channel field.
    static bool ParseDeviceAndChannel(const std::string& channelId, int64_t& deviceId, int& channelNo);
    // The window's device code for shout and talk requests; empty when it has none.
    std::string DeviceCodeOf(const WndPlayInfo_t& record) const;
    // Sends StopTalk(code) under the request lock and keeps its request id.
    void SendStopTalk(const std::string& code);
    void SendStartTalk(const std::string& code);
    void AddPending(int requestId);
    // Window -1 is the selected one; false when the record cannot be read.
    bool ReadWnd(int wnd, WndPlayInfo_t& record) const;
    void ShowWndMenu();
    void RunWndMenuAction(int id, const WndPlayInfo_t& record);
    void SwitchWndZoom(int wnd);
    void SwitchFullScreen();
    void ReopenDeviceWnd(int wnd, const WndPlayInfo_t& record);
    // The picture size the render component reports for a port (0 x 0 when unknown).
    void RenderPicSize(int port, int& width, int& height) const;
    void Notify(const QString& text);

    // --- window actions ---
    void UpdateShoutButtons(int wnd);
    void DisableShoutButtons();
    void SwitchShout(int wnd);
    void StopWndShout(int wnd);
    // The screen lock began: the shout, and every window's talk and sound, end as the operator's stop would.
    void OnScreenLockChanged(bool locked);
    void SwitchWndTalk(int wnd);
    void SwitchWndAudio(int wnd);
    void UnlockWnd(int wnd);
    void SwitchLocalRecord(int wnd);
    void StartLocalRecord(const WndPlayInfo_t& record);
    void StopLocalRecordByOperator(const WndPlayInfo_t& record);
    void StopLocalRecord(int wnd);
    void CaptureWnd(int wnd);
    // The device's name and, for a channel, the name of its channel of kind 1 with that number.
    void DeviceChannelNames(int64_t deviceId, int channelNo, bool withChannel, std::string& deviceName,
                            std::string& channelName) const;
    // The window's entry, reset to none under the record lock; the caller ends what it held.
    MonitorRecordInfo_t TakeRecordInfo(int wnd);
    void EndRecording(const MonitorRecordInfo_t& info);
    // --- end of window actions ---

    // --- tree ---
protected:
    // The tree is laid over its placeholder after the base behaviour.
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitGroupTree();
    void OpenTreeChildren(const QModelIndex& index, int& wnd);
    void OpenTreeNode(int64_t id, int kind, int& wnd);
    void ApplyDefaultVideoScale(int wnd);
    void SelectTreeDevice(int64_t deviceId);
    void RunTreeMenuAction(int id, int64_t nodeId, const QModelIndex& index);
    MeridComponent::GroupTreeCtrl* m_pGroupTree = nullptr;
    AddGroup* m_pAddGroup = nullptr;
    bool m_bTreeExpanded = false;
    // --- end of tree ---

    // --- splits and pages ---
    void InitStyle();
    void InitBottomBar();
    void InitSliceBar();
    void RegisterWndVideo(int wnd, const QString& channelId, int streamType);
    void UnregisterWndVideo(int wnd);
    void ClearWndVideos();
    bool UseMainStreamOnPage(int index) const;
    // The page bar is a tool window of its own: it is shown only over a shown page with more than one page.
    void ShowSliceBarIfPaged();
    CustomSplit* m_pCustomSplit = nullptr;
    int m_likeSplits[3] = {1, 1, 1};
    int m_iNextLikeSlot = 0;
    QSliceBar* m_pSliceBar = nullptr;
    VideoOpenManager* m_pVideoOpenManager = nullptr;
    int m_iCurrentPage = 0;
    // --- end of splits and pages ---

    VideoTalkMonitorServices m_services;

    // The form and the widgets the page works with (owned through Qt parentage; the form's are its).
    Ui_VideoTalkMonitorWidget* m_pUi = nullptr;
    QWidget* m_pWgtGroupTreeCtrl = nullptr;
    QRealPlayCtrlWithPageBar* m_pRealPlayCtrl = nullptr;
    QWidget* m_pWgtBottomBar = nullptr;
    QToolButton* m_pBtnStartShout = nullptr;
    QToolButton* m_pBtnStopShout = nullptr;
    QToolButton* m_pBtnUnlock = nullptr;
    LXGUI::LXComboBox* m_pCmbScale = nullptr;
    MeridComponent::SplitToolBar* m_pSplitToolBar = nullptr;
    QToolButton* m_pBtnFullScreen = nullptr;

    // Shout state: the page itself asked to end a talk; a shout's audio is open; the window whose shout
    // was started or stopped last (-1 none).
    bool m_bClientStop = false;
    bool m_bShoutAudio = false;
    int m_iShoutWnd = -1;
    // The code whose talk the page asked to end last: its successful answer ends the shout, as the
    // intercom module sends no end notification for a stop it was asked for.
    std::string m_strStoppingCode;

    QRect m_rcBeforeFullScreen;
    bool m_bFullScreen = false;

    // Request ids the page sent to logic modules 1 and 5; an answer is handled only when its id is here.
    wkl::DMutex m_requestMutex;
    std::set<int> m_pendingRequests;

    // Local recordings by window index; the components' threads read and change them too.
    mutable wkl::DMutex m_recordMutex;
    MonitorRecordInfo_t m_recordInfos[kWindowCount];

    // Which registrations the constructor made, so that tear-down takes back exactly those.
    bool m_bStreamListener = false;
    bool m_bRecordListener = false;
    bool m_bDeviceObserver = false;
    bool m_bTalkObserver = false;
};
