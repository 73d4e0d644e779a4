#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFrame>
#include <QList>
#include <QModelIndex>
#include <QString>

#include "View/splitinfo.h"
#include "meridlogic/imeridlogic.h"

class PixmapButtonEx;
class QAction;
class QFocusControlDlg;
class QLabel;
class QMenu;
class QPTZDlg;
class QPtzFunc;
class QPushButton;
class QRealMonitorDlg;
class QRealPlayCtrl;
class QStandardItem;
class QTreeWidgetItem;
class QViewListCtrl;
class VideoOpenManager;
struct IvsLaunchParam;

namespace MeridComponent {
class DeviceTreeCtrl;
class GroupTreeCtrl;
class RegionTreeCtrl;
}

// The side panel of the live-view page (the page puts it at its left edge): an accordion of the device tree
// (group or region tree), the saved views and the PTZ area. It keeps the page's open-video registry, opens
// channels, views and e-maps into the page's video area and hosts the PTZ pad and the focus panel for the
// selected window. Its parent is the page. GUI thread only, except the logic observer operations, which only
// emit queued signals.
class QRealRightBar : public QFrame, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    static constexpr int TabWidth = 197;
    static constexpr int TabHeight = 40;
    static constexpr int PtzAreaNormal = 285;
    static constexpr int PtzAreaAdvanced = 370;
    static constexpr int PtzAreaFocus = 212;

    explicit QRealRightBar(QWidget* parent = nullptr);
    ~QRealRightBar() override;

    // --- Structure and tabs ---
    // Hidden tabs show the PTZ area alone (pages embedded in the fisheye-link and master-slave windows).
    void SetTabsHidden(bool hidden);
    void SetFishLinkLayout(bool on);
    // The texts of the two labels beside the link switch (the embedding window's names for its states).
    void SetLinkSwitchTexts(const QString& linkText, const QString& fishText);
    QString GetLinkSwitchText(int label) const;
    bool IsFishLinkLayout() const { return m_fishLinkLayout; }
    int GetCurrentTab() const { return m_currentTab; }
    bool IsGroupTreeMode() const { return m_groupTreeMode; }
    void ShowTab(int index);
    void SetMenuDeviceId(int64_t deviceId) { m_menuDeviceId = deviceId; }
    int64_t GetMenuDeviceId() const { return m_menuDeviceId; }
    // The visible items below a node of the group tree (groupTree) or of the region tree.
    void GetVisibleTreeItems(QStandardItem* node, bool groupTree, std::vector<QStandardItem*>& items);
    VideoOpenManager* GetVideoOpenManager() const { return m_videoOpenManager; }
    // The right-filtered trees of the bar, reached through the tree controls they derive from.
    MeridComponent::GroupTreeCtrl* GetGroupTree() const { return m_groupTree; }
    MeridComponent::RegionTreeCtrl* GetRegionTree() const { return m_regionTree; }
    QViewListCtrl* GetViewList() const { return m_viewList; }

    // Device logic events: e-maps added, deleted, changed; device status and information.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // --- PTZ services of the page and the embedding dialogs ---
    const char* GetPtzCameraId() const { return m_ptzCameraId; }
    // The pad and the focus panel of the PTZ area; the page steers through the pad's command object.
    QPTZDlg* GetPtzDlg() const { return m_ptzDlg; }
    QFocusControlDlg* GetFocusDlg() const { return m_focusDlg; }
    void ShowPtzFunction(int command, int parameter);
    void PtzCommand(int code, bool writeLog);
    bool IsPtzPositioningOn();
    bool IsPtzMouseControlOn();
    void ResetPtzPositioning();
    void ResetPtzMouseControl();
    void ClearPtzChannelStates();
    void ResetChannelAux(const char* cameraId);
    int StopChannelPtzAction(const char* cameraId);
    void MovePtzWndModes(int targetWnd, int sourceWnd);

    // --- Opening channels from trees and views ---
    // Window arguments are windows of the shown page; the registry is kept by window + page x windows per page.
    int OpenVideoInWnd(const char* cameraId, int streamType, int wnd, bool multiPreview = false,
                       int previewSplit = -1, int previewIndex = -1);
    int OpenEmapInWnd(int64_t mapId, int wnd);
    int GetChannelIDByUniqueID(int64_t channelNodeId);
    bool UseMainStream(int wnd);
    int GetSelectedWndIndex();
    int GetWndCountPerPage();
    int GetOpenVideoInfo(int wnd, std::string& cameraId);
    int AddOpenVideoInfo(int wnd, std::string cameraId, int streamType);
    int RemoveOpenVideoInfo(int wnd);
    int ClearOpenVideoInfo();
    int SwapOpenVideoInfo(int wndA, int wndB);
    bool IsAllWndOpenedVideo(int wnd);
    int GetNextFreeWndIndex();
    void ChangeCurrentWndPage(int page);
    int GetCurrentPage() const { return m_currentPage; }
    void SelectChannelNode(const std::string& channelId);
    // One window of a saved view, as the view tree hands it over.
    struct ViewWindow
    {
        int wnd = -1;
        int scaleType = 0;
        int streamType = -1;  // -2 e-map (source is its view position text)
        QByteArray source;
    };
    // Applies a saved view's layout and opens its windows in place of what the page shows.
    void OpenViewWindows(const SplitInfo_t& split, const QList<ViewWindow>& windows);
    // Hands a view to the playback page, or tells the operator it has too many windows.
    void PlayBackView(int iGroupId, int iItemId, int windowCount);

    // --- PTZ area, fish-link switch and e-map entries ---
    void SetPtzChannel(int wnd, const char* cameraId, bool reset);
    void SetPtzEnabled(bool enabled);
    void ShowPtzPad();
    void HidePtzPad();
    void ShowFocusArea(bool compact);
    void HideFocusArea();
    int ClassifyPtzDevice(const std::string& cameraId);
    // The selected window shows live video of a channel the operator may steer and whose camera can carry out
    // the pad's command (a motorised lens without PTZ only zooms, focuses and sets its aperture).
    bool SelectedWndTakesPtz(int command);
    bool GetFishLinkMode() const { return m_fishLinkMode; }
    PixmapButtonEx* GetFishLinkSwitch() const { return m_fishLinkSwitch; }
    bool IsPtzEnabled() const { return m_ptzEnabled; }
    int GetPtzAreaHeight() const { return m_ptzAreaHeight; }
    int GetLaserChannel() const { return m_laserChannel; }
    void SetPendingEmapRequest(int64_t requestId) { m_pendingEmapRequest = requestId; }

    // --- Shown channels (ShowChannl.xml) ---
    int LoadShowChannelModes();
    bool SaveShowChannelModes();
    void ResetShowChannelMode(int64_t deviceId);
    void HideAlarmControllers();

    // --- Right-bar commands, fisheye-link and master-slave windows ---
    void DealDeviceCommand(qint64 deviceId, int code, const std::vector<std::string>& channels);
    void DealChannelCommand(const char* channelId, int code);
    QWidget* GetFishLinkWnd() const { return m_fishLinkWnd; }
    QWidget* GetMasterSlaveWnd() const { return m_masterSlaveWnd; }

signals:
    void sgnBtnClick(int nIndex, int nBtnType);
    void NewGroup(QString name);
    void sgnCreateMultiplayChannel(QString channelId);
    void sgnRefreshSliceBtn();
    void SignalInsertEmap(qlonglong iMapId, qlonglong missionID);
    void SignalDelEmap(qlonglong iMapId);
    void SignalModifyEmap(qlonglong iMapId);
    void SignalStreamChanged();
    void SignalDealAlarmhostTree();

public slots:
    void UpdatePTZArea();
    void OnEmapVideoChanged(std::string strCameraID);
    void OnViewItemDBClick(QTreeWidgetItem* item, int column);
    void OnPlayBackByView(int iGroupId, int iItemId);
    void OnBtnConditionClicked();
    void OnAddViewItemAction();
    void OnPtzAdvanced(bool bAdvanced);
    void onInsertEmap(qlonglong iMapId, qlonglong mission);
    void onDelEmap(qlonglong iMapId);
    void onModifyEmap(qlonglong iMapId);
    void OnSwapFocusPTZ();
    void OnSwapFishLinkMode();
    void SetFishLinkModeAndUpdateBtn(bool bOn);
    void OnCloseFishLinkWnd();
    void OnCloseMasterSlaveTrackWnd();
    void OnGroupTreeClick(QModelIndex iIndex, int iMouseButton);
    void OnGroupTreeDblClick(QModelIndex iIndex);
    void OnRegionTreeClick(QModelIndex iIndex, int iMouseButton);
    void OnRegionTreeDblClick(QModelIndex iIndex);
    void OnNewGroup(QString strName);
    void OnSaveAndNewGroup(qlonglong iUniqueID, QString strName);
    void OnNewRegion(QString strName);
    void OnSaveAndNewRegion(qlonglong iUniqueID, QString strName);
    void OnSwitchTreeMode();
    int GetPropertyStreamType();
    void OnStopRocker();
    void OnDealAlarmhostTree();
    void OnSwitchFocus();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The page and its video area when the parent is a live-view page, else null.
    QRealMonitorDlg* Page() const;
    QRealPlayCtrl* PlayCtrl() const;
    void SetupForm();
    QWidget* CurrentTree() const;

    // --- The view tab ---
    void CreateViewList();
    void ReleaseViewList();
    void PlaceViewList(const QRect& rect, bool shown);
    void ShowSaveViewDialog();

    // --- Opening channels from trees and views ---
    // Registry index of a window of the shown page; -1 for no window.
    int RegistryIndex(int wnd);
    // A window beyond the page while the registry reaches beyond it: the entry waits for its page.
    bool BelongsToLaterPage(int wnd);
    // A stream type of -1 (chosen at opening) as the settings and the window choose it.
    int ResolveStreamType(int streamType, int wnd);
    void StopWndLocalRecord(int wnd);
    void OpenChannelAt(int& wnd, const std::string& cameraId);
    void OpenEmapAt(int& wnd, int64_t mapId);

    // --- PTZ area: the calls into the PTZ pad and the focus panel ---
    // The pad's command object; null without a pad.
    QPtzFunc* PadFunc() const;
    // An IP camera (device type 1) whose device says it has PTZ.
    bool CameraDeviceSupportsPtz(const std::string& cameraId) const;
    void CreatePtzPad();
    void SetPadEmbedded(bool embedded);
    void PlacePtzPad(const QRect& rect);
    void PlacePtzPadInArea();
    void SetPtzPadVisible(bool visible);
    void PlaceFocusPanel(const QRect& rect);
    void SetFocusPanelShown(bool shown, bool compact);
    void SetFocusControlsEnabled(bool enabled);
    void SetFocusChannel(int wnd, const char* cameraId);
    void PadSetChannel(int wnd, const char* cameraId, bool reset);
    void PadSetEnabled(bool enabled);
    void PadShowPage(const char* cameraId);
    void PadSetFocusEntries(bool switchFocus, bool laser);
    void SetFishLinkSwitchPictures(bool on);
    void ShowEmapEditor(int64_t mapId);

    // --- IVS rule-settings launch ---
    void OpenIvsChannelConfig(const IvsLaunchParam& param);

    // --- Group and region management ---
    void ShowTreeBlankMenu(bool groupTree);
    // A click on a tree: true with the node's id and kind for a right click on a node; a right click on no
    // node shows the blank-area menu.
    bool RightClickedNode(MeridComponent::DeviceTreeCtrl* tree, const QModelIndex& index, int button, bool groupTree,
                          int64_t& nodeId, int& kind);
    void DealTreeBlankCommand(int command);
    void ShowNewGroupDialog(int64_t parentGroupId);
    void ShowNewRegionDialog(int64_t parentRegionId);
    void RenameGroup(const QModelIndex& index);
    void RenameRegion(const QModelIndex& index);
    void DeleteGroup(int64_t groupId);
    void DeleteRegion(int64_t regionId);
    void BuildAlarmOutMenu(QAction* alarmOutAction, QMenu* menu, int64_t deviceId, QList<QAction*>& actions);
    void ToggleAlarmOut(int64_t outputChannelId, bool on);
    // The checkable entry of one alarm output (its name, state and icon) added to the menu; null when the
    // channel is no alarm output or its device or output object is missing.
    QAction* AddAlarmOutEntry(QMenu* menu, int64_t channelId);
    void NewMap(int64_t groupOrRegionId, bool groupTree);
    void EditMap(int64_t mapId);
    void RenameMap(const QModelIndex& index, bool groupTree);
    void DeleteMap(int64_t mapId);
    // Whether the operator may delete the map; a refusal is shown and logged.
    bool MayDeleteMap(int64_t mapId);
    // The map's name in the register, its id when the register does not know it.
    QString MapName(int64_t mapId);
    // Its test drives these operations as the tree menus do.
    friend class TestRightBarGroups;

    // --- Group-tree and region-tree context menus ---
    void ShowContainerMenu(const QModelIndex& index, int64_t nodeId, bool groupTree);
    void OpenContainerStreams(const QModelIndex& index, int wnd, int streamType, bool groupTree);
    void ShowDeviceMenu(const QModelIndex& index, int64_t deviceId);
    void ShowGroupChannelMenu(const QModelIndex& index, int64_t channelNodeId);
    void ShowRegionChannelMenu(const QModelIndex& index, int64_t channelNodeId);
    // A channel node that is no video channel: an alarm output offers its switch, anything else no menu.
    // True when the node was such a channel.
    bool ShowNonVideoChannelMenu(int64_t channelNodeId);
    void ShowEmapMenu(const QModelIndex& index, int64_t mapId, bool groupTree);

    // --- Right-bar commands, fisheye-link and master-slave windows ---
    void OpenDeviceConfigModule(int64_t deviceId);
    void OpenStreams(const std::vector<std::string>& channels, int wnd, int streamType);
    // The linkage windows and dialogs of the fisheye-link and master-slave stores (qrealrightbar_linkwnds.cpp).
    bool IsChannelFishLinked(const std::string& channelId);
    bool HasMasterSlaveConfig(const std::string& channelId);
    void OpenFishLinkWnd(const std::string& channelId);
    void ShowFishLinkConfigDlg(const std::string& channelId);
    void ShowMasterSlaveConfigDlg(int64_t deviceId, const std::string& channelId);
    void OpenMasterSlaveTrackWnd(int64_t deviceId, const std::string& channelId);
    // Deletes the linkage windows while the bar is still whole (their pages' stream reports reach this bar).
    void ReleaseLinkWindows();

    QPTZDlg* m_ptzDlg = nullptr;
    VideoOpenManager* m_videoOpenManager = nullptr;
    int64_t m_pendingEmapRequest = -1;
    int m_ptzWnd = -1;
    char m_ptzCameraId[50] = {};
    bool m_ptzEnabled = false;
    int m_ptzDeviceKind = -1;
    int m_currentPage = 0;
    bool m_fishLinkLayout = false;
    bool m_fishLinkMode = true;
    QString m_newGroupName;
    QString m_newRegionName;
    bool m_groupTreeMode = true;
    int64_t m_menuDeviceId = 0;
    MeridComponent::GroupTreeCtrl* m_groupTree = nullptr;
    MeridComponent::RegionTreeCtrl* m_regionTree = nullptr;
    QPushButton* m_tabBtns[3] = {};
    QViewListCtrl* m_viewList = nullptr;
    PixmapButtonEx* m_openPtzBtn = nullptr;
    PixmapButtonEx* m_fishLinkSwitch = nullptr;
    QLabel* m_linkLabel = nullptr;
    QLabel* m_fishLabel = nullptr;
    QFocusControlDlg* m_focusDlg = nullptr;
    QWidget* m_fishLinkWnd = nullptr;
    QWidget* m_masterSlaveWnd = nullptr;
    int m_ptzAreaHeight = 0;
    int m_currentTab = 0;
    bool m_advanced = false;
    bool m_ptzPadShown = false;
    int m_laserChannel = -1;
};
