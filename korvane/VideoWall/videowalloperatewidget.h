#pragma once

#include <cstdint>
#include <vector>
#include <QString>

#include "facetta/lxtvwalloperatewnd.h"
#include "meridlogic/imeridlogic.h"
#include "meridlogic/videowallrecords.h"

class VideoWallManager;

// The wall canvas of the video-wall page: the screens of one wall and their windows, addressed by the
// logic module's identifiers (a screen's composite id and a window's id are kept as the base's user data).
class VideoWallOperateWidget : public Facetta::LXTVWallOperateWnd, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit VideoWallOperateWidget(QWidget* parent = nullptr);
    ~VideoWallOperateWidget() override;

    void SetVideoWallManager(VideoWallManager* manager) { m_pVideoWallManager = manager; }
    VideoWallManager* GetVideoWallManager() const { return m_pVideoWallManager; }
    int64_t GetDeviceID() const { return m_iDevID; }
    int GetLayoutID() const { return m_iLayoutID; }

    // Rebuilds the screens of the wall and the windows of the scenes; an unreadable wall leaves it empty.
    void LoadScene(int64_t iDevID, int iLayoutID, const std::vector<MeridLogic::VideoWallScene_t>& vecScene);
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

signals:
    void SignalSetSplitMode(int iResult, int64_t iDevID, QString strCompositeID, int iSplitMode);
    void SignalDBclickBind(std::vector<MeridLogic::VideoWallWindow_t> vecWindows);
    void SignalCloseWindow(int iResult, int iWindowID, QString strCompositeID);
    void SignalMultiSelectChanged(bool bMulti);
    void SignalBindPreview(int iPreviewWindow, int iWallWindow);
    void SignalScreenBindPreview(int iPreviewWindow, int iWallWindow);

private slots:
    void OnSetSplitMode(int iResult, int64_t iDevID, QString strCompositeID, int iSplitMode);

public:
    // --- what the page binds and commands through the canvas (videowalloperatewidget_bind.cpp) ---
    // Opens windows for the rectangles (fractions of the selected windows' area, or of the whole screen).
    void ApplySplitLayout(const std::vector<LXGUI::StructScaleRect>& vecRects);
    // A window in the next grid cell of the screen; false once every cell has had one.
    bool OpenNextCellWindow(int iScreen);
    void SetStreamType(int iType) { m_iStreamType = iType; }
    int GetStreamType() const { return m_iStreamType; }
    bool IsWallLocalInput(int64_t iDeviceID, int iChannel);
    bool IsTourSupported(int iScreen);
    void BindChannel(int iWindow, int64_t iChannelID);
    void BindGroupTreeItem(int iWindow, int64_t iItemID, int iItemType, int iDeviceType);
    void BindRegionTreeItem(int iWindow, int64_t iItemID, int iItemType, int iKind);
    void BindFavoriteItem(int iWindow, int64_t iItemID, int iItemType, int iDeviceType);
    void BindFavoriteGroup(int iWindow, int64_t, int, int iGroupID);
    void ClearWindowSource(int iScreen, int iWindow);
    void ClearScreenSources(int iScreen);

public slots:
    void OnClearAllOpenWindowBtnClicked();
    void OnOpenWndGeoChanged(int iScreen, int iOpenWindow, LXGUI::StructScaleRect struScaleRect);

private:
    bool m_bRegistered = false;
    VideoWallManager* m_pVideoWallManager = nullptr;
    int64_t m_iDevID = 0;
    int m_iLayoutID = -1;

    // --- binding state ---
    void HandleWindowAnswer(const MeridLogic::LogicEvent* event);
    void BindSourceList(int iWindow, const std::vector<int64_t>& vecChannels, const char* emptyText);
    bool SourceOfChannel(int64_t iChannelId, MeridLogic::VideoWallSource_t& source) const;
    int m_iStreamType = 0;
    int m_iNextCellScreen = -1;
    int m_iNextCell = 0;
};
