#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <QDate>
#include <QList>
#include <QModelIndex>
#include <QRect>
#include <QSet>
#include <QString>
#include <QVector>
#include <QPointer>
#include <QWidget>

#include "ACS/ACSMainControl/acsconsolerecords.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "RealPlayCtrl/iplayctrllistener.h"
#include "lxgui/lxtreeviewdata.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/doorcommand.h"
#include "View/splitinfo.h"
#include "meridlogic/imeridlogic.h"
#include "meridlogic/meridlogicrecords.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiopicrec.h"
#include "wkl/dmutex.h"

class ACSEventIntake;
class CustomSplit;
class DeviceDetailedInfo;
class DrawCardInfo;
class DrawUserFaceDataInfo;
class EntranceGuardWidget;
class PixmapButtonEx;
class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRealPlayCtrlWithPageBar;
class QSliceBar;
class QStackedWidget;
class QStandardItemModel;
class QVBoxLayout;
class QAlarmEventPlayer;
class QModelIndex;
class VideoOpenManager;
struct EventPersonData_t;
struct RecordPerson;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXCheckBox;
class LXTableView;
}
namespace MeridComponent {
class GroupTreeCtrl;
class RegionTreeCtrl;
class SplitToolBar;
}
namespace MeridLogic {
struct ChannelRecord;
}
namespace OrbSdk {
class IORBSDKDataQuery;
class ORBSDKCBMessage;
}
namespace MeridModel {
class ACSGroupTreeModel;
class ACSRegionTreeModel;
}

// The access-control console: device trees, the door view, up to 64 live-video windows and the list of
// access-control events with its detail panel. Constructed inert; Init registers it with the outside
// components once, and the destructor takes every registration back before the objects its callbacks
// reach go away.
class ACSMainControl : public QWidget,
                       public IPlayCtrlListener,
                       public Nexa::IRealStreamListener,
                       public Nexa::IRecordAccessListen,
                       public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    static constexpr int kWindowCount = 64;

    explicit ACSMainControl(const ACSServices& services, QWidget* parent = nullptr);
    ~ACSMainControl() override;

    void Init();
    bool IsInitialised() const { return m_bInit; }

    // Nexa::IRealStreamListener
    int OnGetStreamResult(int result, long session, void* state) override;
    int OnCloseStreamResult(int result, long session, void* state) override;
    int OnStreamRunState(int runState, long session, void* state) override;
    int OnReGetStreamResult(int result, long oldSession, long newSession, void* state) override;
    int OnFirstStreamOccur(int result, long session, void* state) override;
    int OnStreamNotify(long session, void* state) override;
    int OnStreamTimeOut(long session, void* state) override;
    int OnOpenFailedNotify(int code, long session) override;
    // Nexa::IRecordAccessListen
    int OnRecordNotify(int recordHandle, const Nexa::RecordNotifyInfo_t* info) override;
    int OnRecordFailed(int recordHandle, const Nexa::RecordNotifyInfo_t* info) override;
    // MeridLogic::IMeridLogicObserver
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;
    // The intake whose entries and door reports the console follows: the application's, or its own.
    ACSEventIntake* Intake() const;

    WndRecordInfo_t GetWndRecord(int wnd) const;
    EntranceGuardWidget* GetDoorView() const { return m_doorView; }

    // --- tree context menus and the hand-over of drawn records ---
    // The menus of a controller and of a door (access controllers only: other types get no items).
    void ShowControllerMenu(int64_t deviceId, int deviceType);
    void ShowDoorMenu(int64_t channelId, int deviceType, const QModelIndex& index);
    void ShowEmapMenu(int64_t mapId, const QModelIndex& index);
    // The menu a right click on the node of the index (invalid: an empty place) opens.
    void ShowGroupTreeMenu(const QModelIndex& index);
    void ShowRegionTreeMenu(const QModelIndex& index);
    DrawCardInfo* GetDrawCardInfo() const { return m_pDrawCardInfo; }
    DrawUserFaceDataInfo* GetFaceDataInfo() const { return m_pFaceDataInfo; }
    // The data-query module's callback (the SDK's thread).
    static int FaceDataCallback(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);
    static QString BytesToHexString(const char* bytes, int count);
    static QString BytesToBase64(const char* bytes, int count);
    // Writes a drawn person photo into PersonPic; false when nothing was written.
    static bool SavePersonPhoto(const char* bytes, int size, const QString& personId);
    // --- video windows and local recording ---
    // IPlayCtrlListener
    int OnClick(int wnd, int x, int y, void* context) override;
    int OnDBClick(int wnd, int x, int y, void* context) override;
    int OnRClick(int wnd, int x, int y, void* context) override;
    int OnRangeSelect(int wnd, int x0, int y0, int x1, int y1, void* context) override;
    int OnPlayCtrlCommand(int wnd, int button, void* context) override;
    int OnVideoStateChanged(const char* channelId, int state) override;
    int OnTreeItemDropped(void* data, void* kind) override;
    int OnChangeWndOrder(int wndA, int wndB) override;
    int OnMouseMove(int wnd, int x0, int y0, int x1, int y1, void* context) override;
    int OnMousePress(int wnd, int x, int y, void* context) override;
    int OnMouseRelease(int wnd, void* context) override;
    int OnJustMoveMouse(int wnd, int x0, int y0, int x1, int y1, void* context) override;

    // Window -1 is the selected one. A window past the split's count is registered and opens later.
    void OpenChannelInWindow(const QString& channelId, int wnd);
    void RegisterWindowSource(int wnd, const QByteArray& source, int streamType);
    void UnregisterWindowSource(int wnd);
    void ClearWindowSources();
    void CloseWindowVideo(int wnd);
    void CloseAllWindowVideo();
    void SelectChannelInTrees(const QString& channelId);
    bool UseMainStream(int wnd) const;
    void ShowWindowMenu();
    void ToggleLocalRecord(int wnd);
    void StopLocalRecord(int wnd);
    void CaptureWindow(int wnd);
    QRealPlayCtrlWithPageBar* GetVideoArea() const { return m_realPlayCtrl; }
    VideoOpenManager* GetWindowRegistry() const { return m_pVideoOpenManager; }
    QSliceBar* GetPageBar() const { return m_pSliceBar; }
    CustomSplit* GetSplitPopup() const { return m_pSplitPopup; }
    int GetCurrentWndPage() const { return m_iCurrentWndPage; }
    bool IsFullScreen() const { return m_bFullScreen; }
    const int* GetLikeSplits() const { return m_likeSplits; }
    // The folder a window's recording of the device goes into, below the record path, for the day.
    static QString LocalRecordFolder(const QString& recordPath, const QString& deviceName, const QDate& date,
                                     qint64 deviceId);

signals:
    void SignalRefreshSliceBtn();
    void sgnNotification(QString strTitle, QString strContext, int eType);

public slots:
    void OnNormalSplit(int iSplit);
    void OnCustomSplit(int iIndex);
    void OnCustom();
    void OnEditSplit();
    void OnLikeSplit(int type, int windowCount);
    void OnBtnEZoom(int nWndIndex);
    void OnKeyPressed(QKeyEvent* event);
    void OnFullScreen();
    void OnChangeCurrentWndPage(int iPageIndex);
    void OnRefreshSliceBtn();
    void OnStartRecord(int iWndIndex);
    void OnStopRecord(int iWndIndex);
    void OnNotification(QString strTitle, QString strContext, int eType);
    // --- end of video windows and local recording ---

    // --- console trees ---
    MeridComponent::GroupTreeCtrl* GetGroupTree() const { return m_pGroupTree; }
    MeridComponent::RegionTreeCtrl* GetRegionTree() const { return m_pRegionTree; }
    MeridModel::ACSGroupTreeModel* GetGroupTreeModel() const { return m_pGroupTreeModel; }
    MeridModel::ACSRegionTreeModel* GetRegionTreeModel() const { return m_pRegionTreeModel; }
    bool IsRegionView() const { return m_bRegionView; }
    // The ids last handed to the door view by the trees.
    QList<int64_t> GetDoorViewDevices() const { return m_doorViewDevices; }
    // 0 when the channel is usable as a door here, -1 when not (not found, not listed on its controller's
    // sub-controllers or, with the sub-controller test, on one that is down or none).
    int CheckDoorChannel(int64_t channelId, MeridLogic::ChannelRecord& record, bool subControlTest) const;
    // The access controllers among the nodes shown under the group tree's index, in tree order.
    QVector<int64_t> CollectVisibleControllers(const QModelIndex& index) const;
    // The door channels shown under the group tree's index, in tree order.
    QVector<int64_t> CollectVisibleDoors(const QModelIndex& index) const;
    // The members of a region and of the regions below it, depth first; -1 when the region is not found.
    int CollectRegionMembers(int64_t regionId, QVector<int64_t>& members) const;
    // Window -1 is the selected one.
    void OpenEmapInWindow(int64_t mapId, int wnd);
    void HideDisabledDoors();

signals:
    void SignalAddDevResponse(int iResult, int64_t iDevID);
    void SignalDelDevResponse(int iResult, int64_t iDevID);
    void SignalDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void SignalInsertEmap(qlonglong iMapId, qlonglong mission);
    void SignalDelEmap(qlonglong iMapId);
    void SignalModifyEmap(qlonglong iMapId);

public slots:
    void OnChangeTreeModel();
    void OnGroupTreeClick(QModelIndex iIndex, int iMouseButton);
    void OnGroupTreeDblClick(QModelIndex iIndex);
    void OnRegionTreeClick(QModelIndex iIndex, int iMouseButton);
    void OnRegionTreeDblClick(QModelIndex iIndex);
    void OnEditFinished(QModelIndex iIndex, QString strNewText, QString strOldText);
    void OnDealWithAddDevResponse(int iResult, int64_t iDevID);
    void OnDealWithDelDevResponse(int iResult, int64_t iDevID);
    void OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void OnInsertEmap(qlonglong iMapId, qlonglong mission);
    void OnDelEmap(qlonglong iMapId);
    void OnModifyEmap(qlonglong iMapId);
    // --- end of console trees ---

signals:
    void SignalLoadDoorEventInfo(EventListInfo_t info);
    void SignalRefreshDoorEventInfo();
    void SignalSetDoorStateResult(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType);
    void SignalStartRecord(int wnd);
    void SignalStopRecord(int wnd);
    // Event intake: what the alarm hub's events and the logic modules' answers change.
    void SignalOpenStatusChanged(int64_t iUniqueID, bool bOpen);
    void SignalLinkAlwaysOpenOrClose(int64_t iUniqueID, int iNo, int iStatus);
    // --- tree context menus and the hand-over of drawn records ---
    void SignalDrawCardInfomation(QString strUserID, QString strUserName, QString strCard, QString strCardPwd,
                                  int iType, int iNum, QList<QString> listFingerData);
    void SignalDrawCardBatchDevice(int64_t iUniqueID, QString strName);
    void SignalDrawCardEnd();
    void SignalGetFaceDataFinish(const int64_t& iUniqueID, const QString& strUserID, const bool& bOk,
                                 const QString& strFaceData);

public slots:
    void OnShowListOrWindow(int index);
    void OnSetDoorStateResult(int iNo, int64_t iUniqueID, bool bScroll, DoorType_e eType);
    // --- tree context menus and the hand-over of drawn records ---
    void OnDrawCardInfomation(QString strUserID, QString strUserName, QString strCard, QString strCardPwd, int iType,
                              int iNum, QList<QString> listFingerData);
    void OnStopDrawInfo();
    void OnGetFaceDataFinish(const int64_t& iUniqueID, const QString& strUserID, const bool& bOk,
                             const QString& strFaceData);
    void OnNewGroup(QString strName);
    void OnSaveAndNewGroup(qlonglong iUniqueID, QString strName);
    void OnSaveAndNewRegion(qlonglong iUniqueID, QString strName);
    // Door commands
    void OnOpenDoor(int iNo, int64_t iUniqueID);
    void OnCloseDoor(int iNo, int64_t iUniqueID);
    void OnACSClicked(int iNo, int64_t iUniqueID);
    void OnAlwaysOpen();
    void OnAlwaysClose();
    void OnLinkAlwaysOpenOrClose(int64_t iUniqueID, int iNo, int iStatus);
    void OnGetDoorStatus();
    void OnOpenStatusChanged(int64_t iUniqueID, bool bOpen);
    void OnRefreshDoorEnable(int64_t iUniqueID);

public:
    // Event intake (the intake's lookups). The name of a door (iNo >= 0; an alarm input with alarmInput) or of the device (iNo -1):
    // "device/door", with the door's channel id. 0.
    int GetNameByUniqueID(int iNo, int64_t iUniqueID, int64_t& channelId, QString& name, bool alarmInput) const;
    // Text, class and person flag of an event code (class 1 and the person flag as given for a code the
    // table does not know). 0.
    int GetEventInfoByType(int eventType, QString& text, int& eventClass, bool& personEvent) const;
    // The computer's offset from UTC, in seconds east, at that moment (daylight saving included).
    static int GetTimeZoneOffset(qint64 atSecsSinceEpoch);

    // Console state the logic modules' observer reads on their threads; the GUI thread changes it only
    // through these, under a lock (the door command origin and the tree name are the intake's).
    int GetDoorCommandOrigin() const;
    void SetDoorCommandOrigin(int origin);
    QString GetLastTreeName() const;
    void SetLastTreeName(const QString& name);
    void SetStopMonitorDevices(const std::vector<int64_t>& deviceIds);
    bool IsStopMonitor(int64_t deviceId) const;
    bool IsDrawCard() const;
    void SetDrawCard(bool drawing);
    bool IsFaceData() const;
    void SetFaceData(bool drawing);
    void PushFaceQueue(const QString& personId);
    std::vector<QString> TakeFaceQueue();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Door commands: the doors' states are asked for again each time the console is shown.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupForm();
    void SetupLeftColumn(QHBoxLayout* columns);
    // The text of a global door command, also its tool tip: the command says what it does to every door.
    static void SetAlwaysButtonText(QPushButton* button, const QString& text);
    void SetupRightColumn(QHBoxLayout* columns);
    void SetupEventList(QVBoxLayout* column);
    void InitUI();
    void InitVideoArea();
    void InitEventTable();
    void InitLocalRecord();
    void InitButtons();
    void StopWndRecord(int wnd);
    // Door commands
    void InitDoorConnections();
    void CollectAllDoors(std::vector<MeridLogic::ChannelRecord>& doors);
    void CollectControllers(std::vector<int64_t>& controllers);
    DoorCommand::Services DoorCommandServices() const;
    // A DoorCommand::Action on the doors among channels, asking nothing (the trees, the door cells).
    void RunDoorCommand(int action, const std::vector<MeridLogic::ChannelRecord>& channels, const QString& origin);
    // Click Always Open and Click Always Close: the doors the tree shows at the click, the question, and the
    // doors shown again after it; true when the command went out.
    // Asks, and runs then when the command went out.
    void AskAlwaysState(int action, const QString& question, std::function<void()> then);
    // The console's state once every door was set kept open (or back), kept closed (or back).
    void AlwaysOpenSet();
    void AlwaysCloseSet();
    void ListAllDoorsEntry(int eventType, const QString& sourceName, const QString& text);
    bool IsDoorOpen(int64_t channelId);
    // Event intake (acsmaincontrol_intake.cpp).
    void InitIntakeConnections();
    // The console leaves the access-control module and the device manager; after it returns no logic
    // event reaches the console.
    void LeaveLogicModules();
    // The intake goes (its destructor, GUI thread): the console leaves the logic modules first, whose
    // threads read the intake through it, and then lets go of it.
    void OnIntakeClosing();
    DoorType_e OpenCode(int64_t deviceId) const;
    DoorType_e ClosedCode(int64_t deviceId) const;
    int64_t FindDoorChannel(int64_t deviceId, int doorNo) const;
    void LoadDoorEvent(int64_t deviceId, int doorNo, int eventType, const QString& text, int eventClass);
    void OnDoorAnswer(const MeridLogic::LogicEvent* event);
    void OnDeviceInfoChanged(int64_t deviceId);
    bool IsAccessController(int64_t deviceId) const;

    // Event list and detail panel
public slots:
    // An entry of the console's own: listed and stored.
    void OnLoadDoorEventInfo(EventListInfo_t info);
    // An entry the intake took (and stored): listed.
    void OnIntakeEventInfo(EventListInfo_t info);
    void OnRefreshDoorEventInfo();
    void OnStateChanged(int state);
    void OnClearAllEventInfo();
    void OnLockEventInfo();
    void OnShowEventList();
    void OnTableItemClick(const QModelIndex& index);
    void OnOperateBtnClicked(const QModelIndex& index, LXGUI::struTreeViewData::LXItemDataRole role);
    // A remote-verification request ran out unanswered: its door and its event time, as the list shows them.
    void OnRemoteIgnore(QString strDoorName, QString strEventTime);
    void OnLinkAlarmRecord(int iRow);

public:
    const std::vector<EventListInfo_t>& GetEventList() const { return m_vecEventList; }
    QAlarmEventPlayer* GetAlarmPlayer() const { return m_pAlarmPlayer; }

private:
    void InitEventListConnections();
    void AddEventRow(const EventListInfo_t& info);
    bool IsEventClassShown(int iClass) const;
    // Lists an entry unless its controller's real-time monitoring is stopped; false when it was dropped.
    bool ListEvent(EventListInfo_t& info);
    void ClearDetailTexts();
    void ElideLabelText(QLabel* label);
    void ShowDetailPictures(const QString& photoPath, const QString& eventPicturePath);
    // The person is the one the event named when it was taken.
    EventPersonData_t FillEventPersonInfo(int64_t iDeviceID, int iEventType, const QString& strDoorText,
                                          const QString& strTimeText, const QString& strCardNo,
                                          const RecordPerson& person) const;
    void SetLockPixmaps(const QString& file);

    QLabel* m_lblID = nullptr;
    QLabel* m_lblName = nullptr;
    QLabel* m_lblDepartment = nullptr;
    QLabel* m_lblTel = nullptr;
    QLabel* m_lblIDText = nullptr;
    QLabel* m_lblNameText = nullptr;
    QLabel* m_lblDepartmentText = nullptr;
    QLabel* m_lblTelText = nullptr;
    QAlarmEventPlayer* m_pAlarmPlayer = nullptr;   // made on first use, without parent; deleted with the page
    // End of event list and detail panel

    // --- tree context menus and the hand-over of drawn records ---
    void InitMenuConnections();
    void ReleaseMenuConnections();
    void LoadStoppedMonitors();
    void ToggleRealTimeMonitor(int64_t deviceId);
    void StartDrawFaceData(int64_t deviceId);
    void SyncDeviceData(int64_t deviceId);
    void ShowAllDoors(int64_t deviceId);
    void ConfirmRebootDevice(int64_t deviceId);
    void ShowDeviceDetail(int64_t deviceId);
    bool SupportsFaceData(int64_t deviceId) const;
    bool IsDoorOpen(int64_t deviceId, int channelNumber) const;
    int NotifyDrawCardBatch(const MeridLogic::LogicEvent* event);
    void OnDrawCardBatchDevice(int64_t iUniqueID, QString strName);
    void OnDrawCardEnd();
    bool Confirm(const QString& text);
    bool IsNodeOperable(int64_t channelId) const;
    int CollectGroupDevices(int64_t groupId, QVector<int64_t>& devices) const;
    void ShowTreeBlankMenu(bool regionTree);
    void ShowGroupMenu(int64_t nodeId, const QVector<int64_t>& ids, const QModelIndex& index, bool groupTree);
    void ShowSubControlMenu(int64_t controllerId, int deviceType, const QModelIndex& index);
    void NewGroup(int64_t parentId);
    void NewRegion(int64_t parentId);
    void NewTreeNode(int64_t parentId, bool region);
    void NewEmap(int64_t nodeId, bool group);
    void ConfirmDeleteGroup(int64_t groupId);
    void ConfirmDeleteRegion(int64_t regionId);
    void ConfirmDeleteNode(int64_t nodeId, bool group);
    // A controller's doors that the door commands may address (none while it is unknown).
    std::vector<MeridLogic::ChannelRecord> CollectDeviceDoors(int64_t deviceId) const;
    void OpenGroupDoors(const QVector<int64_t>& devices);
    void CloseGroupDoors(const QVector<int64_t>& devices);
    void CommandGroupDoors(const QVector<int64_t>& devices, bool open);
    // The doors a group tree's devices or a region tree's channels hold now.
    std::vector<MeridLogic::ChannelRecord> GroupDoorsOf(const QVector<int64_t>& devices) const;
    std::vector<MeridLogic::ChannelRecord> RegionDoorsOf(const QVector<int64_t>& channels) const;
    void OpenRegionDoors(const QVector<int64_t>& channels);
    void CloseRegionDoors(const QVector<int64_t>& channels);
    void CommandRegionDoors(const QVector<int64_t>& channels, bool open);
    void EditVisibleTreeItem(const QModelIndex& index);
    // --- video windows and local recording ---
    void InitVideoConnections();
    // The window's recording state, left at none; the caller ends what it held outside the lock.
    WndRecordInfo_t TakeWndRecord(int wnd);
    void EndRecording(const WndRecordInfo_t& record);
    // A recording session the device refused before its first picture: closed from its own report, the
    // window back at none, the operator told. Call with the window-record lock held.
    void AbandonRefusedRecordSession(long session);
    void OpenInWindow(const QByteArray& channelId, int streamType, int wnd);
    int OpenDroppedNode(int treeKind, qint64 id, int kind, int deviceType, int& target);
    void OpenDroppedChannel(qint64 channelId, int& target);
    void OpenDroppedEmap(qint64 mapId, int& target);
    void RunWindowMenuAction(int action, const WndPlayInfo_t& record);
    void ApplySplit(const SplitInfo_t& split);
    // --- end of video windows and local recording ---

    // --- console trees ---
    void InitTrees();
    void InitTreeConnections();
    // The device-manager events the trees follow, handed to the GUI thread; true when the event was one.
    bool EmitTreeEvent(const MeridLogic::LogicEvent* event);
    void ShowDoorViewDevices(const QList<int64_t>& ids, bool bDevice);
    void SetControllerDoorsState(int64_t deviceId, DoorType_e code);
    // Opens what the nodes shown under the index hold into the windows from wnd on.
    void OpenVisibleNodes(const QModelIndex& index, bool groupTree, int wnd);
    void ApplyDefaultVideoScale(int wnd);
    void CloseDeviceWindows(int64_t deviceId);
    MeridComponent::GroupTreeCtrl* m_pGroupTree = nullptr;
    MeridModel::ACSGroupTreeModel* m_pGroupTreeModel = nullptr;
    MeridComponent::RegionTreeCtrl* m_pRegionTree = nullptr;
    MeridModel::ACSRegionTreeModel* m_pRegionTreeModel = nullptr;
    // --- end of console trees ---

    ACSServices m_services;

    // Form widgets (owned through Qt parentage).
    QWidget* m_widgetTreeChange = nullptr;
    QLabel* m_lblTree = nullptr;
    PixmapButtonEx* m_btnTreeChange = nullptr;
    QWidget* m_wgtDevTreeCtrl = nullptr;
    QWidget* m_widgetText = nullptr;
    QLabel* m_lblGlobalControl = nullptr;
    QWidget* m_widgetBtn = nullptr;
    Facetta::LXImpPushButton* m_btnAlwaysOpen = nullptr;
    Facetta::LXImpPushButton* m_btnAlwaysClose = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;
    EntranceGuardWidget* m_doorView = nullptr;
    QRealPlayCtrlWithPageBar* m_realPlayCtrl = nullptr;
    QPushButton* m_btnList = nullptr;
    QPushButton* m_btnWindow = nullptr;
    MeridComponent::SplitToolBar* m_wgtSplitBar = nullptr;
    PixmapButtonEx* m_btnShow = nullptr;
    QWidget* m_wgtEventList = nullptr;
    LXGUI::LXCheckBox* m_checkBoxAll = nullptr;
    LXGUI::LXCheckBox* m_checkBoxAlarm = nullptr;
    LXGUI::LXCheckBox* m_checkBoxAbnormal = nullptr;
    LXGUI::LXCheckBox* m_checkBoxNormal = nullptr;
    PixmapButtonEx* m_btnLockInfo = nullptr;
    PixmapButtonEx* m_btnDelete = nullptr;
    LXGUI::LXTableView* m_tableEventInfoList = nullptr;
    QWidget* m_infoWidget = nullptr;
    QLabel* m_picDeviceEventIcon = nullptr;
    QLabel* m_picFaceIcon = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;

    QStandardItemModel* m_pEventModel = nullptr;
    std::vector<EventListInfo_t> m_vecEventList;
    // The requests (door and event time) whose failure is listed: one row each, however often told.
    QSet<QString> m_failedRequests;
    std::vector<EventListInfo_t> m_vecFilterBuffer;
    bool m_bRegionView = false;
    bool m_bLock = false;
    // The name an add-group dialog reported, read when the dialog closes (GUI thread only).
    QString m_strNewName;
    std::vector<int64_t> m_vecStopMonitor;
    std::vector<int64_t> m_vecOpenDoors;
    bool m_bAlwaysOpen = false;
    bool m_bAlwaysClose = false;
    CustomSplit* m_pSplitPopup = nullptr;
    int64_t m_iEmapRequest = -1;
    mutable wkl::DMutex m_wndRecordMutex;
    wkl::DMutex m_openDoorMutex;
    WndRecordInfo_t m_wndRecords[kWindowCount];
    QPicAccessCtrl* m_pPicAccessCtrl = nullptr;
    Nexa::IRecordAccessComponent* m_pRecordAccess = nullptr;
    QRect m_rcNormal;
    bool m_bFullScreen = false;
    int m_likeSplits[3] = {1, 1, 1};
    int m_nextLikeSlot = 0;
    bool m_bDrawCard = false;
    QList<int64_t> m_doorViewDevices;
    int m_iCardCount = 0;
    int m_iEventSerial = 0;
    int m_iCurrentWndPage = 0;
    VideoOpenManager* m_pVideoOpenManager = nullptr;
    QSliceBar* m_pSliceBar = nullptr;
    bool m_bInit = false;
    std::vector<QString> m_vecFaceQueue;
    bool m_bFaceData = false;
    // Which registrations Init made, so that tear-down takes back exactly those.
    bool m_bStreamListener = false;
    bool m_bRecordListener = false;
    bool m_bPlayListener = false;
    bool m_bAccessObserver = false;
    bool m_bDeviceObserver = false;

    // Guards the stopped-monitoring list, the extraction flags and the face queue against the observer's
    // threads.
    mutable wkl::DMutex m_consoleStateMutex;
    // The intake the console follows; m_ownIntake when the application gave none. The application's intake
    // may go before a console its module window still holds (a session ended by a signal): the console
    // then hears no logic event any more, drops what was already queued to it, and its lookups find
    // nothing. Written on the GUI thread only while no logic thread reaches the console.
    QPointer<ACSEventIntake> m_intake;
    std::unique_ptr<ACSEventIntake> m_ownIntake;

    // --- tree context menus and the hand-over of drawn records ---
    DrawCardInfo* m_pDrawCardInfo = nullptr;
    DrawUserFaceDataInfo* m_pFaceDataInfo = nullptr;
    DeviceDetailedInfo* m_pDeviceDetail = nullptr;
    OrbSdk::IORBSDKDataQuery* m_pDataQuery = nullptr;
};
