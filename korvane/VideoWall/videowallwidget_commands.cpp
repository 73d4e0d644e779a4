// The page's commands on the current wall's screens and windows: fixed and rows-by-columns layouts, deleting
// and clearing windows, selection mode and numbers, the screen switch, the window states asked after a scene
// arrives, and finishing a bind that waited for a newly opened window. Every command needs a current wall
// (a selected thumbnail); without one it does nothing.

#include "VideoWall/videowallwidget.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QStyle>
#include <QToolButton>

#include "VideoWall/openwidgetdialog.h"
#include "VideoWall/qchnlview1.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallscreenswitchdlg.h"
#include "VideoWall/videowallthumbnailwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"

namespace {

// Read from the application object at each call and possibly null, so callers in this file test
// the pointer before they use it.
MeridLogic::IVideoWallManager* Module()
{
    return TalClientApp().m_pVideoWallManager;
}

MeridLogic::IDeviceManager* DeviceManager()
{
    return TalClientApp().m_pDeviceManager;
}

// True for a device of type 7 that is not bound. Without a device manager the answer is false, so
// the device is then handled as one whose windows can be closed.
bool IsSplitDecoderDevice(int64_t deviceId)
{
    MeridLogic::IDeviceManager* devices = DeviceManager();
    return devices && devices->GetDeviceType(deviceId) == 7 && !devices->IsDecoderBound(deviceId);
}

// Unpolish followed by polish makes the style work out the widget's look afresh after a state
// change; update() alone would repaint with what was resolved before.
void RepolishButton(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

// The two rotation buttons go off whatever the argument says. Only saving, the plan button and the
// plan logo follow bEnabled.
void VideoWallWidget::SetPlanButtonsEnabled(bool bEnabled)
{
    VideoWallWidgetForm* ui = m_ui.get();
    ui->pConfigRotationBtn->setEnabled(false);
    ui->pRotationControlBtn->setEnabled(false);
    ui->btnSavePlan->setEnabled(bEnabled);
    ui->btnPlan->setEnabled(bEnabled);
    ui->wgtPlanLogo->setEnabled(bEnabled);
}

void VideoWallWidget::SetLayoutButtonsEnabled(bool bEnabled)
{
    VideoWallWidgetForm* ui = m_ui.get();
    for (QToolButton* button : {ui->pLayout1Btn, ui->pLayout4Btn, ui->pLayout6Btn, ui->pLayout8Btn,
                                ui->pLayout9Btn, ui->pLayout16Btn, ui->pLayoutMxNBtn})
        button->setEnabled(bEnabled);
}

// Each inner list must hold four numbers in the order left, top, right, bottom, as fractions of
// the screen from 0 to 1. They are read by position without a size check, so a new layout has to
// give all four.
void VideoWallWidget::ApplyLayoutRects(const std::vector<std::vector<double>>& vecRects)
{
    int64_t device = 0;
    int layout = 0;
    if (!GetCurrentWall(device, layout))
        return;
    std::vector<LXGUI::StructScaleRect> rects;
    for (const auto& edges : vecRects) {
        LXGUI::StructScaleRect rect;
        rect.dLeft = edges[0];
        rect.dTop = edges[1];
        rect.dRight = edges[2];
        rect.dBottom = edges[3];
        rects.push_back(rect);
    }
    // The whole list goes to the canvas in one call and in the caller's order, with the big tile
    // first in the uneven layouts.
    m_ui->pTVWallOperateWnd->ApplySplitLayout(rects);
}

// One tile of two thirds by two thirds at the top left, two small ones down the right edge and
// three along the bottom. The areas fill the screen exactly: 4/9 for the big tile plus five times
// 1/9.
void VideoWallWidget::OnLayout6BtnClicked()
{
    const double big = 2.0 / 3;
    ApplyLayoutRects({{0, 0, big, big},
                      {big, 0, 1, 1 / 3.0},
                      {big, 1 / 3.0, 1, big},
                      {0, big, 1 / 3.0, 1},
                      {1 / 3.0, big, big, 1},
                      {big, big, 1, 1}});
}

// Same pattern on a grid of quarters: the big tile takes 3/4 by 3/4, three small ones stand at its
// right and four lie below. That is 9/16 plus seven times 1/16, so no gap is left.
void VideoWallWidget::OnLayout8BtnClicked()
{
    const double big = 0.75;
    ApplyLayoutRects({{0, 0, big, big},
                      {big, 0, 1, 1 / 4.0},
                      {big, 1 / 4.0, 1, 2 / 4.0},
                      {big, 2 / 4.0, 1, big},
                      {0, big, 1 / 4.0, 1},
                      {1 / 4.0, big, 2 / 4.0, 1},
                      {2 / 4.0, big, big, 1},
                      {big, big, 1, 1}});
}

// The wall is checked before the dialog opens, so the operator is not asked for numbers that could
// not be applied. Any dialog result other than 1 leaves the layout as it is.
void VideoWallWidget::OnLayoutMxNBtnClicked()
{
    int64_t device = 0;
    int layout = 0;
    if (!GetCurrentWall(device, layout))
        return;
    OpenWidgetDialog dialog(this);
    int rows = 0;
    int columns = 0;
    if (dialog.ExecWindowNumber(rows, columns) == 1)
        ApplyGridLayout(rows, columns);
}

// Works on the selected windows of the selected screen. Split decoders take the first branch and
// return there, so their selection mode stays as it was; other walls get one close request per
// window and then fall back to single selection.
void VideoWallWidget::OnLayoutDeleteWndClicked()
{
    int64_t device = 0;
    int layout = 0;
    MeridLogic::IVideoWallManager* module = Module();
    if (!GetCurrentWall(device, layout) || module == nullptr)
        return;
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    const int screen = canvas->GetSelectedScreenIndex();
    const QList<int> selected = canvas->GetSelectedWindowIndexs();
    if (IsSplitDecoderDevice(device)) {
        // A split decoder's tiles cannot be closed: they only lose their sources.
        for (int window : selected)
            canvas->ClearWindowSource(screen, window);
        return;
    }
    // The module knows windows by composite id and window id, not by canvas index, hence the
    // lookup of the user data for each selected index.
    const std::string composite = canvas->GetSelectedCompositeID().toStdString();
    for (int window : selected)
        module->CloseWindow(m_nWallDevId, composite, canvas->GetWindowUserData(screen, window).toInt());
    // Besides leaving multiple selection, this call sets the delete button again from what is
    // still selected.
    OnMultiSelectBtnCheckChanged(false);
}

// The source table shows one window's sources, so it is emptied only when the deleted window is
// the first selected one. Only the window id is compared, on the selected screen; the other two
// arguments are ignored.
void VideoWallWidget::OnDealWithDeleteWindow(int, int iWindowID, QString)
{
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    const QList<int> selected = canvas->GetSelectedWindowIndexs();
    if (selected.isEmpty())
        return;
    QAbstractItemModel* table = m_ui->m_pCameraSourceView->model();
    if (table != nullptr
        && canvas->GetWindowUserData(canvas->GetSelectedScreenIndex(), selected.first()).toInt() == iWindowID)
        table->removeRows(0, table->rowCount());
}

void VideoWallWidget::OnClearVideoWallClicked()
{
    int64_t device = 0;
    int layout = 0;
    if (!GetCurrentWall(device, layout))
        return;
    m_ui->pTVWallOperateWnd->OnClearAllOpenWindowBtnClicked();
    // The rectangles remembered for enlarging belong to the windows just cleared. With this flag
    // set, the next Space command drops them and reads the canvas again.
    m_bWndRectStale = true;
}

void VideoWallWidget::OnScreenSwitchBtnClicked()
{
    int64_t device = 0;
    int layout = 0;
    if (!GetCurrentWall(device, layout))
        return;
    VideoWallScreenSwitchDlg dialog(m_nWallDevId, m_nLayoutId, this);
    dialog.exec();
}

// Finishes a double click that had to wait for its window. The pending flag makes it act once:
// later window lists pass through without effect until another bind is pending. Only the first
// window of the list counts.
void VideoWallWidget::OnDealWithDBclicked(std::vector<MeridLogic::VideoWallWindow_t> vecWindows)
{
    if (vecWindows.empty() || !m_bDbClickBindPending)
        return;
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    // The new window is found by its id on the selected screen, but a bind meant for the selected
    // window replaces that index when there is a selection.
    int index = canvas->FindWindowIndex(canvas->GetSelectedScreenIndex(), vecWindows.front().iWindowID);
    const QList<int> selected = canvas->GetSelectedWindowIndexs();
    if (m_bBindToSelectedWindow && !selected.isEmpty())
        index = selected.first();
    // Without a pending favorite, the source is the tree node remembered from the group tree or
    // the region tree, whichever mode is on.
    if (!m_bFavoriteBindPending) {
        if (m_bGroupTreeMode)
            canvas->BindGroupTreeItem(index, m_nGroupNodeId, m_nGroupNodeKind, m_nGroupNodeDevType);
        else
            canvas->BindRegionTreeItem(index, m_nRegionNodeId, m_nRegionNodeKind, m_nRegionNodeDevType);
    } else if (m_nFavoriteEntryKind == 1 || m_nFavoriteEntryKind == 2) {
        // Entry kinds 1 and 2 bind a single favorite, and its id travels in the group node fields.
        // A whole favorite group is bound through its own id in the branch below.
        canvas->BindFavoriteItem(index, m_nGroupNodeId, m_nFavoriteEntryKind, m_nGroupNodeDevType);
        m_bFavoriteBindPending = false;
    } else if (m_nFavoriteBindKind == 2) {
        canvas->BindFavoriteGroup(index, 0, 0, m_nFavoriteGroupId);
        m_bFavoriteBindPending = false;
    }
    m_bDbClickBindPending = false;
}

// Mode 2 allows several windows, mode 1 a single one. The button is set here too because the
// method is also called from code, as after deleting windows, and not only by a click.
void VideoWallWidget::OnMultiSelectBtnCheckChanged(bool bChecked)
{
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    canvas->SetWindowSelectionMode(bChecked ? 2 : 1);
    m_ui->pMultiSelectBtn->setChecked(bChecked);
    RepolishButton(m_ui->pMultiSelectBtn);
    // The tip names what the next click switches to.
    m_ui->pMultiSelectBtn->setToolTip(bChecked ? tr("Single Selected") : tr("Multi Selected"));
    // Read after the mode has been switched, so the button reflects the selection as it stands in
    // the new mode.
    m_ui->pDeleteWindowBtn->setEnabled(!canvas->GetSelectedWindowIndexs().isEmpty());
}

void VideoWallWidget::OnShowWindowNumBtnClicked(bool bChecked)
{
    m_ui->pTVWallOperateWnd->SetWindowTitleShow(bChecked);
    m_ui->btnShowNum->setChecked(bChecked);
    RepolishButton(m_ui->btnShowNum);
    m_ui->btnShowNum->setToolTip(bChecked ? tr("Hide Window and Screen Num") : tr("Show Window and Screen Num"));
}

// Sends requests only and uses no return value. For a type 8 device with 2 screens of 4 windows
// this makes 2 audio requests and 8 each for source list, tour status and work mode.
void VideoWallWidget::RequestWindowStates(int64_t iDevID)
{
    MeridLogic::IVideoWallManager* module = Module();
    MeridLogic::IDeviceManager* devices = DeviceManager();
    if (module == nullptr || devices == nullptr)
        return;
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    const int type = devices->GetDeviceType(iDevID);
    const bool split = IsSplitDecoderDevice(iDevID);
    for (int screen = 0; screen < canvas->GetScreenCount(); ++screen) {
        const int count = canvas->GetWindowCount(screen);
        const std::string composite = canvas->GetScreenUserData(screen).toString().toStdString();
        // Audio is asked once per screen, not per window, and is left out for type 7 and for
        // screens without windows.
        if (type != 7 && count > 0)
            module->GetWindowAudioStatus(iDevID, composite);
        // Only an unbound split decoder depends on tour support: its screens without it get no
        // source or tour request. Every other device is asked for all its windows.
        const bool ask = !split || canvas->IsTourSupported(screen);
        for (int window : canvas->GetAllWindowIndexs(screen)) {
            const int windowId = canvas->GetWindowUserData(screen, window).toInt();
            if (ask) {
                module->GetWindowSourceList(iDevID, composite, windowId);
                module->GetWindowTourStatus(iDevID, composite, windowId);
            }
            if (type == 8)
                module->GetWindowWorkMode(iDevID, composite, windowId);
        }
    }
}

// Shows only the layout buttons that the screen's split list permits. With a list of 1 and 4, just
// those two remain visible; a screen without a list shows all eight buttons.
void VideoWallWidget::FollowScreenSplitCaps(int iIndex)
{
    VideoWallWidgetForm* ui = m_ui.get();
    const QString composite = ui->pTVWallOperateWnd->GetScreenUserData(iIndex).toString();
    const auto caps = m_mapSplitCaps.find(composite);
    if (caps == m_mapSplitCaps.end()) {
        for (QToolButton* button : {ui->pLayout1Btn, ui->pLayout4Btn, ui->pLayout6Btn, ui->pLayout8Btn,
                                    ui->pLayout9Btn, ui->pLayout16Btn, ui->pLayoutMxNBtn, ui->pMultiSelectBtn})
            button->setVisible(true);
        return;
    }
    auto takes = [&](int count) {
        return std::find(caps->second.begin(), caps->second.end(), count) != caps->second.end();
    };
    ui->pLayout1Btn->setVisible(takes(1));
    ui->pLayout4Btn->setVisible(takes(4));
    ui->pLayout9Btn->setVisible(takes(9));
    ui->pLayout16Btn->setVisible(takes(16));
    // These layouts and multiple selection vanish as soon as a split list exists, even if it
    // contains 6 or 8.
    for (QToolButton* button : {ui->pLayout6Btn, ui->pLayout8Btn, ui->pLayoutMxNBtn, ui->pMultiSelectBtn})
        button->setVisible(false);
}

// The result says whether a wall chosen by keys is pending, not whether it was shown: a position
// that no longer holds a wall, or a wall of another device, also gives true.
bool VideoWallWidget::CompleteKeyWall(int64_t iDevID)
{
    if (!m_bKeyPlanPending || m_nKeyPlanIndex == -1 || m_nKeyThumbIndex == -1)
        return false;
    VideoWallThumbnailWidget* strip = m_ui->wgtVideoConfig;
    int64_t device = 0;
    int layout = 0;
    if (!strip->GetWallAt(m_nKeyThumbIndex, device, layout))
        return true;
    if (device != iDevID)
        return true;
    const QString name = strip->GetWallNameAt(m_nKeyThumbIndex);
    strip->SelectAt(m_nKeyThumbIndex);
    // Index 0 is the first plan, and only then is the scene loaded together with the wall. Any
    // other index leaves the three key fields set, so the choice still counts as pending after the
    // wall is shown.
    const bool loadScene = m_nKeyPlanIndex == 0;
    ShowVideoWall(device, layout, name, loadScene);
    if (loadScene) {
        m_bKeyPlanPending = false;
        m_nKeyThumbIndex = -1;
        m_nKeyPlanIndex = -1;
    }
    return true;
}
