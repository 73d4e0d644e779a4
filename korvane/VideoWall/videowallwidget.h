#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include <QList>
#include <QString>
#include <QWidget>

#include "meridlogic/imeridlogic.h"
#include "meridlogic/videowallrecords.h"

class QButtonGroup;
class QEvent;
class QResizeEvent;
class QShowEvent;
class QHideEvent;
class QStandardItemModel;
class PlanManager;
class VideoWallManager;
class VideoWallWidgetForm;
class WaitingWidget;

// The video-wall module page: the wall canvas with its screens and windows, the left bar (device tree,
// favourites, PTZ panel, preview), the wall and plan pop-up strips and the window source table. Answers
// of the video-wall logic module arrive on the library's thread and are handed to the GUI thread as the
// page's own queued signals.
class VideoWallWidget : public QWidget, public MeridLogic::IMeridLogicObserver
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

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalDeleteVideoWall(int iResult, int64_t iDevID, int iLayoutID);
    void SignalEnableVideoWall(int iResult, int64_t iDevID, int iLayoutID, bool bEnable);
    void SignalLoadPlan(int iResult, int64_t iDevID, int iLayoutID);
    void SignalUpdateWindowCycleBtn(bool bEnable, int iResult, int iWindowID, QString strCompositeID);
    void SignalGetSplitCaps(int iResult, int64_t iDevID, QString strCompositeID, std::vector<int> vecSplits);

public slots:
    void OnShowAllTVWall();
    void OnScreenShow(int64_t iDevID, int iLayoutID, QString strVideoWallName);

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
    // Playback of a wall window: switch its work mode, and open the playback dialog once it plays back.
    void OnOpenPlayBack(int64_t iDevID, QString strCompositeID, int iWindowID);
    void OnClosePlayBack(int64_t iDevID, QString strCompositeID, int iWindowID);
    void OnDealWithSetWindowMode(int iResult, int64_t iDevID, QString strCompositeID, int iWindowID);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void InitDeviceTrees();
    void InitConnections();
    void PlaceThumbnailPopup();
    void ShowVideoWall(int64_t iDevID, int iLayoutID, const QString& strName, bool bLoadScene);
    void RefreshCurrentWall(bool bReload);
    void SetCommandButtonsEnabled(bool bEnabled);
    void ClearShownWall();
    void ApplyGridLayout(int iRows, int iColumns);
    // The wall of the selected thumbnail; false when none is selected.
    bool GetCurrentWall(int64_t& iDevID, int& iLayoutID) const;
    // Drops the device's walls from the strip; whether it had any.
    bool RemoveDeviceWalls(int64_t iDevID);
    void InitPlayBackConnections();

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
};
