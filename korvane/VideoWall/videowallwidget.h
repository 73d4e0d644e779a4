#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "RealPlayCtrl/iplayctrllistener.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "meridlogic/imeridlogic.h"
#include "meridlogic/videowallrecords.h"
#include "lxgui/structscalerect.h"

class QButtonGroup;
class QKeyEvent;
class QModelIndex;
class QEvent;
class QResizeEvent;
class QShowEvent;
class QHideEvent;
class QStandardItemModel;
class PlanManager;
class PTZControlDlg;
class QtMatrxiConfigMainDlg;
class VideoWallManager;
class VideoWallWidgetForm;
class WaitingWidget;
class QModelIndex;
class QTableChniModel;
class PlanMaskWidget;
class TableHeaderBtn;
struct FavoriteChannel_t;

// The video-wall module page: the wall canvas with its screens and windows, the left bar (device tree,
// favourites, PTZ panel, preview), the wall and plan pop-up strips and the window source table. Answers
// of the video-wall logic module arrive on the library's thread and are handed to the GUI thread as the
// page's own queued signals.
class VideoWallWidget : public QWidget, public MeridLogic::IMeridLogicObserver, public IPlayCtrlListener
{
    Q_OBJECT
public:
    explicit VideoWallWidget(QWidget* parent = nullptr);
    ~VideoWallWidget() override;

    VideoWallWidgetForm* Form() const { return m_ui.get(); }
    VideoWallManager* GetVideoWallManager() const { return m_pVideoWallManager; }
    PlanManager* GetPlanManager() const { return m_pPlanManager; }
    int64_t ShownWallDevice() const { return m_nWallDevId; }
    int ShownWallLayout() const { return m_nLayoutId; }
    bool IsCompactMode() const { return m_bCompactMode; }
    bool HasWall(int64_t iDevID, int iLayoutID) const;

    // The main window moved: keep an open thumbnail pop-up over the canvas.
    void OnMainWindowMoved();

    // PTZ of a wall window: the channel a window shows ("<device>$1$0$<channel>", empty when none), the
    // name of a preset the PTZ dialog changed shown in the left bar, and the dialog last opened.
    QString GetWindowChannelId(int64_t iDevID, const QString& strCompositeID, int iWindowID) const;
    void SetPtzPresetName(int index, QString name);
    PTZControlDlg* GetPtzControlDlg() const { return m_pPtzControlDlg; }

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // Keyboard control while the page is the current module (handed over by the main tool bar).
    bool HandleKeyPress(QKeyEvent* event);
    bool HandleKeyRelease(QKeyEvent* event);
    const QList<int>& KeyBuffer() const { return m_listKeyBuffer; }
    bool IsPtzLensMode() const { return m_bPtzLensMode; }
    int LastPtzCommand() const { return m_nLastPtzCmd; }
    int LastPtzSpeed() const { return m_nLastPtzValue; }
    // Plain wall stream type of a live stream type of the preview (2 -> 1, 3 -> 2, else 0).
    static int ToWallStreamType(int iLiveStreamType);
    void OpenPreview(int64_t iDeviceId, int iChannelNo);

    // The local preview window's notifications.
    int OnClick(int iWnd, int iX, int iY, void* pContext) override;
    int OnRClick(int iWnd, int iX, int iY, void* pContext) override;
    int OnPlayCtrlCommand(int iWnd, int iButton, void* pContext) override;
    int OnTreeItemDropped(void* pData, void* pKind) override;

signals:
    void SignalDeleteVideoWall(int iResult, int64_t iDevID, int iLayoutID);
    void SignalEnableVideoWall(int iResult, int64_t iDevID, int iLayoutID, bool bEnable);
    void SignalLoadPlan(int iResult, int64_t iDevID, int iLayoutID);
    void SignalUpdateWindowCycleBtn(bool bEnable, int iResult, int iWindowID, QString strCompositeID);
    void SignalGetSplitCaps(int iResult, int64_t iDevID, QString strCompositeID, std::vector<int> vecSplits);
    void SignalSendTVWallInfo(int iResult, int64_t iDevID, int iLayoutID, bool bEnable);
    void SignalModifyVideoWall(int iResult, int64_t iDevID, MeridLogic::VideoWallSingleWall_t videoWallModified,
                               bool bDeleteSchemes, bool bDeleteSuccess);

public slots:
    void OnShowAllTVWall();
    void OnScreenShow(int64_t iDevID, int iLayoutID, QString strVideoWallName);
    void OnOpenPTZ();
    void OnDealWithUpdateLeftPTZ(int iResult, int64_t iDevID, QString strCompositeID, int iWindowID);

protected slots:
    void OnLeftBarBtnsClicked(bool bChecked);
    void OnShowThumbnailBtnClicked();
    void OnShowWindowListBtnClicked(bool bChecked);
    void OnExtensionBtnChange(bool bExtended);

    void OnDeleteVideoWall(int iResult, int64_t iDevID, int iLayoutID);
    void OnDealWithEnableVidewWall(int iResult, int64_t iDevID, int iLayoutID, bool bEnable);
    void OnDealWithGetSplitCaps(int iResult, int64_t iDevID, QString strCompositeID, std::vector<int> vecSplits);
    void OnDealWithUpdateVideoWall(int64_t iDevID);
    void OnDealWithDeviceOffline(int64_t iDevID);
    void OnDealWithDeleteDevice(int iResult, int64_t iDevID);
    void OnDealWithUpdateWallStatus(int iResult, int64_t iDevID,
                                    std::vector<MeridLogic::VideoWallLayoutStatus_t> vecStatus);
    void OnDealWithGetCurScene(int iResult, int64_t iDevID, int iLayoutID,
                               std::vector<MeridLogic::VideoWallScene_t> vecScene);
    void OnScreenSelectedChanged(int iIndex);
    void OnReloadVideoWallBtnClicked();
    void OnSupportMoveBtnClicked();
    void OnDealWithSetSplitMode(int iResult, int64_t iDevID, QString strCompositeID, int iSplitMode);
    void OnLayoutBtnClicked(int iRows);
    // Composing walls: the add button, the answers to adding and modifying a wall.
    void OnAddVideoWallConfigBtnClicked();
    void OnDealWithAddtvThumbnail(int iResult, int64_t iDevID, int iLayoutID, bool bEnable);
    void OnModifyVideoWall(int iResult, int64_t iDevID, MeridLogic::VideoWallSingleWall_t videoWallModified,
                           bool bDeleteSchemes, bool bDeleteSuccess);
    // Playback of a wall window: switch its work mode, and open the playback dialog once it plays back.
    void OnOpenPlayBack(int64_t iDevID, QString strCompositeID, int iWindowID);
    void OnClosePlayBack(int64_t iDevID, QString strCompositeID, int iWindowID);
    void OnDealWithSetWindowMode(int iResult, int64_t iDevID, QString strCompositeID, int iWindowID);

    // Wall, screen and layout commands.
    void OnLayout6BtnClicked();
    void OnLayout8BtnClicked();
    void OnLayoutMxNBtnClicked();
    void OnLayoutDeleteWndClicked();
    void OnClearVideoWallClicked();
    void OnScreenSwitchBtnClicked();
    void OnDealWithDeleteWindow(int iResult, int iWindowID, QString strComsiteID);
    void OnDealWithDBclicked(std::vector<MeridLogic::VideoWallWindow_t> vecWindows);
    void OnMultiSelectBtnCheckChanged(bool bChecked);
    void OnShowWindowNumBtnClicked(bool bChecked);

    // Binding sources from the trees and the favourites.
    void OnGroupTreeClick(const QModelIndex& iIndex, int iMouseButton);
    void OnGroupTreeDbClick(const QModelIndex& iIndex);
    void OnRegionTreeClick(const QModelIndex& iIndex, int iMouseButton);
    void OnRegionTreeDbClick(const QModelIndex& iIndex);
    void OnMenuPreview(bool bChecked);
    void OnFavoriteMenuPreview(qint64 iChannelId, int iChannelType);
    void OnFavoriteStreamType(qint64 iChannelId, int iChannelType, int iStreamType);
    void OnGroupStreamType(int iGroupId, int iStreamType);
    void OnAddChnlToFavorite(qint64 iNodeId, int iNodeKind, QString strGroupName);
    void OnAddRegionToFavorite(qint64 iNodeId, int iDeviceType, QString strGroupName);
    void OnBindPreviewSource(int iPreviewWindow, int iWallWindow);
    void PreviewDeviceOnline(int64_t iDevID, bool bOnline);
    void DealWithAlarmhostTree();
    void DealWithNDCTree();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void InitDeviceTrees();
    void InitConnections();
    void InitPtz();
    // The selected screen's composite id and the first selected window's id; false when no window is selected.
    bool GetSelectedWindow(QString& strCompositeID, int& iWindowID) const;
    void PlaceThumbnailPopup();
    void ShowVideoWall(int64_t iDevID, int iLayoutID, const QString& strName, bool bLoadScene);
    void RefreshCurrentWall(bool bReload);
    void SetCommandButtonsEnabled(bool bEnabled);
    void ClearShownWall();
    void ApplyGridLayout(int iRows, int iColumns);
    // The wall of the selected thumbnail; false when none is selected.
    bool GetCurrentWall(int64_t& iDevID, int& iLayoutID) const;
    bool HasCurrentWall() const;
    // Drops the device's walls from the strip; whether it had any.
    bool RemoveDeviceWalls(int64_t iDevID);
    void InitPlayBackConnections();
    void TakeBindStream(bool& bChosenInMenu, bool bChannelNode, qint64 iNodeId);
    void AddToFavorite(const FavoriteChannel_t& entry, const QString& strGroupName);

    std::unique_ptr<VideoWallWidgetForm> m_ui;
    bool m_bGroupTreeMode = true;
    std::map<QString, std::vector<int>> m_mapSplitCaps;
    int64_t m_nWallDevId = 0;
    int m_nLayoutId = -1;
    VideoWallManager* m_pVideoWallManager = nullptr;
    PlanManager* m_pPlanManager = nullptr;
    WaitingWidget* m_pWaitingWidget = nullptr;
    QButtonGroup* m_pLayoutGroup = nullptr;
    bool m_bReloadPending = false;
    int64_t m_nReloadDevId = -1;
    bool m_bWndRectStale = true;
    bool m_bCompactMode = false;
    bool m_bTakeSelectedScreen = false;
    bool m_bLayoutSent = false;
    QString m_strLayoutScreenId;
    bool m_bRegistered = false;
    PTZControlDlg* m_pPtzControlDlg = nullptr;


    // --- Window source table, window tours, plans and the plan tour ---
public:
    QTableChniModel* GetSourceModel() const { return m_pSourceModel; }
    PlanMaskWidget* GetPlanMaskWidget() const { return m_pPlanMaskWidget; }
    WaitingWidget* GetWaitingWidget() const { return m_pWaitingWidget; }
    static int ToLiveStreamType(int iStreamType);

public slots:
    void OnWindowSelectedChanged();
    void OnPlanNamesChanged(QString strPlanName);
    void OnSendSendDataToTableView(int64_t iDevID, int iWindowID, QString strCompositeID,
                                   std::vector<MeridLogic::VideoWallSource_t> vecVideoSource);
    void OnWndSourceTableView(int64_t iDevID, int iWindowID, QString strCompositeID,
                              std::vector<MeridLogic::VideoWallSource_t> vecVideoSource);
    void ShowBindDevSourceInfo(int iResult, int iWindowID, QString strCompositeID,
                               MeridLogic::VideoWallSource_t stSource);
    void ShowTourSourceInfo(int iResult, int64_t iDevID, int iWindowID, QString strCompositeID,
                            MeridLogic::VideoWallSource_t stSource);
    void OnCurWndStreamChanged(int iScreen, int iWindow, int iStreamType);

protected slots:
    void OnDeleteChnlClicked(int iRow);
    void OnMoveUpChnl(int iRow);
    void OnMoveDownChnl(int iRow);
    void OnPlayChnl(int iRow);
    void OnTableItemChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void OnUpdateAllStreamTypeBtn();
    void OnUpdateAllSpanTimeBtn();
    void OnUpdateAllStreamType(int iStreamType);
    void OnUpdateAllSpanTime(int iSeconds);
    void OnWindowCycleClicked();
    void OnUpdateWindowCycleBtn(bool bEnable, int iResult, int iWindowID, QString strCompositeID);
    void OnDealWithUpdateWindowCycleStaus(int64_t iDevID, QString strCompositeID, int iWindowID);

    void OnDealWithLoadPlanNames(int iResult, int64_t iDevID, int iLayoutID);
    void OnDealWithLoadPlan(int iResult, int64_t iDevID, int iLayoutID);
    void OnSavePlanBtnClicked();
    void OnDealWithSavePlan(int iResult, int64_t iDevID, int iLayoutID, QString strName);
    void OnBtnDeletePlan(QString strPlanName);
    void OnDealWithDeletePlan(int iResult, int64_t iDevID, int iLayoutID, QString strName);
    void OnRenamePlan(QString strPlanName, QString strNewPlanName);
    void OnDealWithRenamePlan(int iResult, int64_t iDevID, int iLayoutID, QString strName, QString strNewName);

    void OnEnablePlanTourBtnClicked();
    void OnStopPlanCycle();
    void OnDealWithEnablePlanTour(int iResult, int64_t iDevID, int iLayoutID, bool bEnable);
    void OnDealWithUpdatePlanCycleStatus(int iResult, int64_t iDevID, int iLayoutID, bool bEnable,
                                         QString strPlanName);
    void OnDealWithChangePlanWhileCycle(int64_t iDevID, int iLayoutID, QString strName);
    void OnPlanTourConfigBtnClicked();
    void OnDealWithGetPlanTour(int iResult, int64_t iDevID, int iLayoutID);

private:
    void InitSourceTable();
    void InitPlans();
    // The first selected window: its screen's composite id, screen index and window id.
    bool GetFirstSelectedWindow(QString& strCompositeID, int& iScreen, int& iWindowID) const;
    // Sends the first selected window's list (one source bound, more as a tour; bAsList keeps even one source a
    // tour list) and waits for the answer.
    void SendWindowSources(const std::vector<MeridLogic::VideoWallSource_t>& vecSources, bool bAsList = false);
    void WaitForBindAnswer();
    // Keeps the sources the first selected window of the shown wall reported, without empty entries; the
    // window's index on its screen, or -1 (the copy left as it was) for any other window, wall or a window gone.
    int TakeWindowSources(int64_t iDevID, int iWindowID, const QString& strCompositeID,
                          const std::vector<MeridLogic::VideoWallSource_t>& vecVideoSource);
    bool IsWaitingForBind(bool bTourReport) const;
    // Ends the wait a bind or tour answer was awaited with and shows the window's new source, or failureText.
    void ShowBoundSource(bool bTourReport, int iResult, int iWindowID, const QString& strCompositeID,
                         const MeridLogic::VideoWallSource_t& stSource, const char* failureText);
    void ClearWaitFlags();
    void SetCycleButtonState(bool bTouring);
    void ShowPlanOnButton(const QString& strName);
    void SavePlanFileOfType7(int64_t iDevID);
    bool IsCurrentWall(int64_t iDevID, int iLayoutID) const;
    void RequestPlanTour(bool bEnable);
    void SetRotationState(bool bRunning);

    QTableChniModel* m_pSourceModel = nullptr;
    std::vector<MeridLogic::VideoWallSource_t> m_vecWndSources;
    bool m_bWaitDeleteSource = false;
    bool m_bWaitMoveSource = false;
    bool m_bWaitPlaySource = false;
    bool m_bWaitAllStreamType = false;
    bool m_bWaitAllStayTime = false;
    bool m_bWaitWndStream = false;
    bool m_bWaitTableEdit = false;
    bool m_bWaitKeyMainStream = false;
    bool m_bWaitKeyAssistStream = false;
    PlanMaskWidget* m_pPlanMaskWidget = nullptr;
    TableHeaderBtn* m_pStayTimeHeaderBtn = nullptr;
    TableHeaderBtn* m_pStreamHeaderBtn = nullptr;
    QtMatrxiConfigMainDlg* m_pMatrixConfigDlg = nullptr;
    // Emits the add and modify answers of the video-wall module (from the library's thread).
    bool EmitWallComposeAnswer(const MeridLogic::LogicEvent* event);
    void InitWallComposeConnections();

    // --- wall, screen and layout commands ---
    // Plan buttons: save, strip and logo follow bEnabled; the plan-tour buttons wait for the tour's answer.
    void SetPlanButtonsEnabled(bool bEnabled);
    // The seven layout buttons.
    void SetLayoutButtonsEnabled(bool bEnabled);
    void ApplyLayoutRects(const std::vector<std::vector<double>>& vecRects);
    void RequestWindowStates(int64_t iDevID);
    void FollowScreenSplitCaps(int iIndex);
    // Shows the wall a keyboard command waits for; true when the status answer was that one's.
    bool CompleteKeyWall(int64_t iDevID);

    // --- binding ---
    // Binds into the chosen window: the selected one, or one the canvas opens in the next free cell.
    void BindIntoChosenWindow(int iScreen, const std::function<void(int)>& bind, const std::function<void()>& pend);
    void ShowPrompt(const QString& strText);
    void PreviewRegionChannel(int64_t iChannelId);
    QStringList FavoriteGroupNames() const;

    // --- keyboard ---
    void OnKeyCommand(QKeyEvent* event);
    void HandlePtzKey(QKeyEvent* event, bool bRelease);
    bool CheckWindowTouring(bool bSilent);
    int GetTypedNumber() const;
    void GetTypedWallAndPlan(int& iWall, int& iPlan) const;
    void SwitchKeyWall(int iWallIndex, int iPlanIndex);
    void SelectKeyPlan(int iWallIndex, int iPlanIndex, bool bFromKey);
    void KeyWallAndPlan();
    void KeySpace(int iTyped);
    void KeyTours(int iTyped);
    void KeyStream(bool bMain);
    void KeyChannel(int iKey, int iTyped);
    // The selected window of the selected screen: false when none (or no current wall).
    bool SelectedWindow(int& iScreen, int& iWindow, QString& strScreen, int& iWindowID) const;

    bool m_bDbClickBindPending = false;
    bool m_bBindToSelectedWindow = false;
    int64_t m_nGroupNodeId = -1;
    int m_nGroupNodeDevType = 0;
    int m_nGroupNodeKind = 0;
    bool m_bGroupNodeClicked = false;
    bool m_bRegionNodeClicked = false;
    int64_t m_nRegionNodeId = -1;
    int m_nRegionNodeDevType = 0;
    int m_nRegionNodeKind = 0;
    bool m_bFavoriteBindPending = false;
    int m_nFavoriteBindKind = 0;
    int m_nFavoriteEntryKind = 0;
    int m_nFavoriteGroupId = -1;
    int64_t m_nClickedNodeId = -1;
    WndPlayInfo_t m_previewWndInfo;

    QList<int> m_listKeyBuffer;
    bool m_bKeyPlanPending = false;
    int m_nKeyThumbIndex = -1;
    int m_nKeyPlanIndex = -1;
    int m_nLastPtzValue = 0;
    int m_nLastPtzCmd = -1;
    int m_nPtzCmd = -1;
    bool m_bPtzCmdActive = false;
    bool m_bPtzLensMode = false;
    std::vector<LXGUI::StructScaleRect> m_vecSavedWndRect;
    std::map<int, LXGUI::StructScaleRect> m_mapWndRect;
    int m_nMaxWndIndex = -1;
    bool m_bWndMaximized = false;
};
