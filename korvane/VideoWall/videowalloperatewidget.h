#pragma once

#include <cstdint>
#include <vector>
#include <QByteArray>
#include <QMap>
#include <QPointF>
#include <QString>

#include "VideoWall/favoritetypes.h"
#include "facetta/lxtvwalloperatewnd.h"
#include "meridlogic/imeridlogic.h"
#include "meridlogic/videowallrecords.h"

class VideoWallManager;
class QMimeData;

namespace MeridComponent {
class GroupTreeCtrl;
class RegionTreeCtrl;
}

// The wall canvas of the video-wall page: the screens of one wall and their windows, addressed by the
// logic module's identifiers (a screen's composite id and a window's id are kept as the base's user data).
class VideoWallOperateWidget : public Facetta::LXTVWallOperateWnd, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit VideoWallOperateWidget(QWidget* parent = nullptr);
    ~VideoWallOperateWidget() override;

    // Also follows the manager's window-audio answers.
    void SetVideoWallManager(VideoWallManager* manager);
    void SetGroupTreeCtrl(MeridComponent::GroupTreeCtrl* tree) { m_pGroupTreeCtrl = tree; }
    void SetRegionTreeCtrl(MeridComponent::RegionTreeCtrl* tree) { m_pRegionTreeCtrl = tree; }
    VideoWallManager* GetVideoWallManager() const { return m_pVideoWallManager; }
    int64_t GetDeviceID() const { return m_iDevID; }
    int GetLayoutID() const { return m_iLayoutID; }

    // Rebuilds the screens of the wall and the windows of the scenes; an unreadable wall leaves it empty.
    void ShowWallScene(int64_t iDevID, int iLayoutID, const std::vector<MeridLogic::VideoWallScene_t>& vecScene);
    // Brings one screen's windows in line with a list from the module: the first entries continue the
    // replaced windows, the rest are new.
    void ApplyWindowList(const QString& strCompositeID, const std::vector<int>& vecReplaced,
                         const std::vector<MeridLogic::VideoWallWindow_t>& vecWindows, bool bFree);

    QString GetSelectedCompositeID() const;
    int FindScreenIndex(const QString& strCompositeID) const;
    int FindWindowIndex(int iScreen, int iWindowID) const;

    // The text shown in a window: address, channel name and stream, or empty for no source.
    static QString GetSourceText(const MeridLogic::VideoWallSource_t& source);
    static QString GetStreamTypeName(int iStreamType);
    // Wall rectangle of each block within the smallest cell grid covering all blocks.
    static void ComputeWallGrid(const MeridLogic::VideoWallSingleWall_t& wall, int& rows, int& columns,
                                std::vector<LXGUI::StructScaleRect>& rects);

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // --- window operations (videowalloperatewidget_ops.cpp) -----------------------------------------------
    // Opens windows laid out in fractions over the selected windows (one window must sit on whole cells),
    // or over the whole selected screen when none is selected.
    void ApplySplitLayout(const std::vector<LXGUI::StructScaleRect>& vecRects);
    // Opens windows at fractions of the selected screen, replacing none.
    void OpenScreenWindows(const std::vector<LXGUI::StructScaleRect>& vecRects);
    // A window in the next grid cell of the screen; false once every cell has had one.
    bool OpenNextCellWindow(int iScreen);
    // A window in the grid cell under a point given in the screen's pixels.
    void OpenWindowAtDropPoint(int iScreen, const QPointF& point);
    void ClearWindowSource(int iScreen, int iWindow);
    void ClearScreenSources(int iScreen);

    // --- sources (videowalloperatewidget_sources.cpp) -------------------------------------------------
    void SetStreamType(int iType) { m_iStreamType = iType; }
    int GetStreamType() const { return m_iStreamType; }
    void BindChannel(int iWindow, int64_t iChannelID);
    void BindGroupTreeItem(int iWindow, int64_t iItemID, int iItemType, int iDeviceType);
    void BindRegionTreeItem(int iWindow, int64_t iItemID, int iItemType, int iKind);
    void BindFavoriteItem(int iWindow, int64_t iItemID, int iItemType, int iDeviceType);
    void BindFavoriteGroup(int iWindow, int64_t, int, int iGroupID);
    bool IsTourSupported(int iScreen);
    bool IsWallLocalInput(int64_t iDeviceID, int iChannel);
    bool IsDecoderLocalInput(int64_t iDeviceID, int iChannel);
    bool WindowShowsLocalInput(const QString& strCompositeID, int iWindowID);
    int CountLocalInputs();

    // Set when a dropped item starts binding; the page clears it once its source table is refreshed.
    bool bBindStarted = false;

signals:
    void SignalSetSplitMode(int iResult, int64_t iDevID, QString strCompositeID, int iSplitMode);
    void SignalOpenWindow(int iResult, int64_t iDevID, QString strCompositeID, std::vector<int> vecOriWindow,
                          std::vector<MeridLogic::VideoWallWindow_t> vecWindow);
    void SignalWndBindSource(std::vector<MeridLogic::VideoWallWindow_t> vecWindow);
    void SignalDBclickBind(std::vector<MeridLogic::VideoWallWindow_t> vecWindow);
    void SignalBindSourceInfo(int iResult, int iWindowID, QString strCompositeID, MeridLogic::VideoWallSource_t stSource);
    void SignalTourSourceInfo(int iResult, int64_t iDevID, int iWindowID, QString strCompositeID,
                              MeridLogic::VideoWallSource_t stSource);
    void SignalCloseWindow(int iResult, int iWindowID, QString strCompositeID);
    void SignalMoveWindow(int iResult, int iWindowID, QString strCompositeID, MeridLogic::VideoWallRect_t stRect);
    void SignalClearWindows(int iResult, int64_t iDevID);
    void SignalOpenPTZ();
    void SignalSetWindowTopOrBottom(int iResult, int64_t iDevID, QString strCompositeID,
                                    std::vector<MeridLogic::VideoWallZOrder_t> stuWindowOrder);
    void SignalSetWindowBottom(int iResult, int64_t iDevID, QString strCompositeID,
                               std::vector<MeridLogic::VideoWallZOrder_t> stuWindowOrder);
    void SignalUpdateLeftPTZ(int iResult, int64_t iDevID, QString strCompositeID, int iWindowID);
    void SignalSendDataToTableView(int64_t iDevID, int iWindowID, QString strCompositeID,
                                   std::vector<MeridLogic::VideoWallSource_t> vecVideoSource);
    void SignalWndSourceTableView(int64_t iDevID, int iWindowID, QString strCompositeID,
                                  std::vector<MeridLogic::VideoWallSource_t> vecVideoSource);
    void SignalOpenPlayBack(int64_t iDevID, QString strCompositeID, int iWindowID);
    void SignalChangeCurwndStream(int iScreen, int iWindow, int iStreamType);
    void SignalClosePlayBack(int64_t iDevID, QString strCompositeID, int iWindowID);
    void SignalMultiSelectChanged(bool bMulti);
    void SignalBindPreview(int iPreviewWindow, int iWindow);
    void SignalScreenBindPreview(int iPreviewWindow, int iWindow);

public slots:
    void OnClearAllOpenWindowBtnClicked();
    void OnOpenWndGeoChanged(int iScreen, int iOpenWindow, LXGUI::StructScaleRect struScaleRect);
    void OnScreenEvent(int iScreen, QEvent* pEvent);
    void OnOpenWndEvent(int iScreen, int iWindow, QEvent* pEvent);
    void OnDealWithSetSplitMode(int iResult, int64_t iDevID, QString strCompositeID, int iSplitMode);
    void OnDealWithOpenWindowOperate(int iResult, int64_t iDevID, QString strCompositeID,
                                     std::vector<int> vecOriWindow, std::vector<MeridLogic::VideoWallWindow_t> vecWindow);
    void OnWindowSelectedChanged(int iScreen);
    void OnDrawAreaOpenWindow(int iScreen, LXGUI::StructScaleRect struScaleRect);
    void CloseWnd(int iResult, int iWindowID, QString strCompositeID);
    void OnMoveWindow(int iResult, int iWindowID, QString strCompositeID, MeridLogic::VideoWallRect_t stRect);
    void OnClearWindows(int iResult, int64_t iDevID);
    void OnCloseWindow(int iScreen, int iWindow);
    void OnDealWithSetWindowTopOrBottom(int iResult, int64_t iDevID, QString strCompositeID,
                                        std::vector<MeridLogic::VideoWallZOrder_t> vecWindowOrder);
    void OnDealWithSetWindowBottom(int iResult, int64_t iDevID, QString strCompositeID,
                                   std::vector<MeridLogic::VideoWallZOrder_t> vecWindowOrder);
    void OnWndBindSource(std::vector<MeridLogic::VideoWallWindow_t> vecWindow);
    void OnDealWithUpdateWindowAudioStatus(int iResult, int64_t iDevID, QString strCompositeID);
    void OnWindowVolumeBtnClicked(int iScreen, int iWindow);
    void OnDealWithEnableWindowAudioStatus(int iResult, int64_t iDevID, QString strCompositeID, int iWindowID,
                                           bool bEnable);

private:
    // Answers about one window's sources (library thread).
    void HandleSourceEvent(const MeridLogic::LogicEvent* event);
    // The window's list as the client's record keeps it, for the page to show again after a refusal.
    void EmitKeptSources(int64_t iDevID, const QString& strCompositeID, int iWindowID);
    void ShowWindowMenu(int iScreen, int iWindow);
    void SnapToScreenCells(LXGUI::StructScaleRect& rect) const;
    // Shows a window where the module put it: no move request follows.
    void PlaceWindowAsReported(int iScreen, int iWindow, const LXGUI::StructScaleRect& rect);
    bool IsUnboundDecoder(int64_t iDeviceID) const;
    bool IsAudiolessController(int64_t iDeviceID) const;
    bool IsSingleUnitScreen(int iScreen);
    // Whether the device's video channel reports a local input (decoder and controller inputs).
    bool ChannelIsLocalInput(int64_t iDeviceID, int iChannel) const;
    int WindowID(int iScreen, int iWindow) const;
    void Notify(const QString& text);
    void ShowPrompt(const QString& text);
    // Builds a source of a video channel with its device's login; false when the channel is no video channel or
    // it or its device is unknown.
    bool BuildSource(int64_t iChannelID, MeridLogic::VideoWallSource_t& source, int64_t* pDeviceID = nullptr,
                     int* pNumber = nullptr, int* pKind = nullptr);
    // One channel offered to a tour list: 0 go on, -1 stop the whole operation.
    int OfferTourChannel(int64_t iChannelID, int iWindowID, std::vector<MeridLogic::VideoWallSource_t>& list,
                         int& count);
    // Ends a tour list: binds one source (unless bAlwaysTour) or sends the tour with its limit message.
    void FinishTourList(int iWindowID, const std::vector<MeridLogic::VideoWallSource_t>& list, int count,
                        const QString& strEmptyText, bool bAlwaysTour);
    void AddDeviceTourList(int iWindow, int64_t iDeviceID);
    void BindCameraChannels(int iWindow, int64_t iDeviceID);
    void CollectFavoriteGroupSources(int iGroupID, int iWindowID, std::vector<MeridLogic::VideoWallSource_t>& list,
                                     int& count);
    void ShowSourceLimitMessage(int iDeviceType, int iCount);
    int SourceLimit() const;
    void StartPayloadBinding(int iWindow);
    void BindGroupPayload(int iWindow, const QMimeData* data);
    void BindRegionPayload(int iWindow, const QMimeData* data);
    void BindFavoritePayload(int iWindow, const QByteArray& payload);
    bool HandleDragEnter(QEvent* pEvent);

    bool m_bRegistered = false;
    VideoWallManager* m_pVideoWallManager = nullptr;
    int64_t m_iDevID = 0;
    int m_iLayoutID = -1;
    int m_iStreamType = 0;
    MeridComponent::GroupTreeCtrl* m_pGroupTreeCtrl = nullptr;
    MeridComponent::RegionTreeCtrl* m_pRegionTreeCtrl = nullptr;
    bool m_bGroupDrop = false;
    bool m_bRegionDrop = false;
    bool m_bVideoWindowDrop = false;
    bool m_bFavoriteDrop = false;
    QByteArray m_dropData;
    int m_iCellColumn = 0;
    int m_iCellRow = 0;
    int m_iCellOpened = 0;
    int m_iCellScreen = 0;
    int m_iDropPreviewWindow = -1;
    QMap<int, FavoriteGroup_t> m_mapFavoriteGroups;
    QMap<int, FavoriteChannel_t> m_mapFavoriteItems;
};
