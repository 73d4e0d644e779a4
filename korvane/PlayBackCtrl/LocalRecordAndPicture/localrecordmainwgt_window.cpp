// The local record player's window: its events, overlay buttons, context menu, scale types, full screen,
// digital zoom and IVS overlays.
#include <QAction>
#include <QCursor>
#include <QWidgetAction>

#include "Fisheye/qfisheyedisplaymenu.h"
#include "Fisheye/qfisheyeinstallmenu.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecordmainwgt.h"
#include "RealPlayCtrl/cezoommanager.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "System/qsystem.h"
#include "lxgui/lxmenu.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "qtalclientapp.h"

namespace {
const char* const kFishMenuStyle =
    "font-size: 12px;background-image:url(./Skin/theme1/menu/menu-fisheyebtn.png);";

// The 16 x 16 piece at x of a window image.
QIcon WindowIcon(const char* file, int x)
{
    const QPixmap strip(QStringLiteral("./Skin/theme1/real/window/") + QLatin1String(file));
    return strip.isNull() ? QIcon() : QIcon(strip.copy(x, 0, 16, 16));
}

QIcon FisheyeIcon(int x)
{
    const QPixmap strip(QStringLiteral("./Skin/theme1/real/window/fisheye.png"));
    return strip.isNull() ? QIcon() : QIcon(strip.copy(x, 0, 16, 16));
}

bool IsChinese()
{
    return QSystem::GetInstance()->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
}
} // namespace

// --- window events ------------------------------------------------------------------------------------------

int LocalRecordMainWgt::OnClick(int wnd, int, int, void*)
{
    FishClick(wnd);
    return 0;
}

int LocalRecordMainWgt::OnDBClick(int, int, int, void*)
{
    return 0;
}

int LocalRecordMainWgt::OnRClick(int wnd, int, int, void*)
{
    if (m_pContextMenu == nullptr)
        return 0;
    UpdateContextMenu(wnd);
    m_pContextMenu->popup(QCursor::pos());
    return 0;
}

int LocalRecordMainWgt::OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void*)
{
    if (m_pZoomManager == nullptr || xStart == xStop || yStart == yStop)
        return -1;
    if (m_playState.nDigitalZoom == 1)
        m_pZoomManager->ZoomByRect(PlayWnd(), wnd, xStart, yStart, xStop, yStop, 1, true);
    return 0;
}

int LocalRecordMainWgt::OnPlayCtrlCommand(int wnd, int btnType, void*)
{
    switch (btnType) {
    case 6:
        StopPlay();
        return 0;
    case 4:
        if (m_playState.nFishInstallType >= 0) {
            TalClientApp().AddNotification(
                tr("Tips"), tr("The current video is under fisheye de-warp, it fails to enable electronic zoom!"), 1);
            return 0;
        }
        SwitchDigitalZoom(wnd);
        return 0;
    case 1:
        return CaptureSnapshot();
    default:
        return 0;
    }
}

int LocalRecordMainWgt::OnVideoStateChanged(const char*, int)
{
    return 0;
}

int LocalRecordMainWgt::OnTreeItemDropped(void*, void*)
{
    return 0;
}

int LocalRecordMainWgt::OnChangeWndOrder(int, int)
{
    return 0;
}

int LocalRecordMainWgt::OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void*)
{
    if (m_pZoomManager == nullptr)
        return -1;
    m_pVideoPlayDlg->SetLastClickPoint(xStop, yStop);
    m_ptLastMouse = QPoint(xStop, yStop);
    if (m_playState.nDigitalZoom == 1)
        m_pZoomManager->MoveZoomRect(PlayWnd(), xStart, yStart, xStop, yStop);
    FishDrag(wnd, xStart, yStart, xStop, yStop);
    return 0;
}

int LocalRecordMainWgt::OnMousePress(int, int, int, void*)
{
    return 0;
}

int LocalRecordMainWgt::OnMouseRelease(int, void*)
{
    FishRelease();
    return 0;
}

int LocalRecordMainWgt::OnJustMoveMouse(int wnd, int, int, int xStop, int yStop, void* ctx)
{
    if (ctx == nullptr)
        return -1;
    QRect rect;
    if (m_pIvsDraw != nullptr && m_playState.nPort != 0 && m_pVideoPlayDlg->GetWndRect(wnd, rect))
        m_pIvsDraw->SetPictureSize(m_playState.nPort, rect.width(), rect.height());
    FishHover(xStop, yStop);
    return 0;
}

void LocalRecordMainWgt::OnMouseWheel(int wnd, int delta)
{
    if (m_pRender == nullptr || m_playState.nState == LocalPlayState::Stopped)
        return;
    if (m_playState.nDigitalZoom == 1)
        m_pZoomManager->OnMouseWheel(PlayWnd(), wnd, delta > 0, 1, true);
    FishWheel(wnd, delta);
}

void LocalRecordMainWgt::OnEnterEvent(int wnd)
{
    if (m_playState.nState == LocalPlayState::Stopped)
        return;
    m_pVideoPlayDlg->SetBtnsEnabled(true, 0, 0);
    m_pVideoPlayDlg->ShowWndBtns(true, wnd);
    m_pVideoPlayDlg->SetBtnState(4, m_playState.nDigitalZoom == 1);
}

void LocalRecordMainWgt::OnLeaveEvent(int wnd)
{
    m_pVideoPlayDlg->ShowWndBtns(false, wnd);
}

// --- context menu -------------------------------------------------------------------------------------------

void LocalRecordMainWgt::InitContextMenu()
{
    if (m_pContextMenu != nullptr)
        return;
    m_pContextMenu = new LXGUI::LXMenu(this);
    connect(m_pContextMenu, &QMenu::triggered, this, &LocalRecordMainWgt::OnContextMenuClick);
    m_pContextMenu->addAction(tr("Close Video"));
    m_pContextMenu->addSeparator();
    m_pContextMenu->addAction(tr("Capture Picture"));
    m_pContextMenu->addAction(tr("Audio"));

    m_pFishInstallMenu = new QFisheyeInstallMenu(m_pContextMenu);
    m_pFishDisplayMenu = new QFisheyeDisplayMenu(m_pContextMenu);
    m_pFishInstallMenu->setStyleSheet(QLatin1String(kFishMenuStyle));
    m_pFishDisplayMenu->setStyleSheet(QLatin1String(kFishMenuStyle));
    connect(m_pFishInstallMenu, &QFisheyeInstallMenu::sgnInstallMenuClicked, this,
            &LocalRecordMainWgt::OnFishInstallBtnClicked);
    connect(m_pFishDisplayMenu, &QFisheyeDisplayMenu::sgnDisplayMenuClicked, this,
            &LocalRecordMainWgt::OnFishDisplayBtnClicked);

    auto* installMenu = new LXGUI::LXMenu(m_pContextMenu);
    installMenu->setTitle(tr("Fisheye Install"));
    auto* installAction = new QWidgetAction(installMenu);
    installAction->setDefaultWidget(m_pFishInstallMenu);
    installMenu->addAction(installAction);
    m_pFishInstallMenu->show();
    m_pContextMenu->addMenu(installMenu);

    auto* displayMenu = new LXGUI::LXMenu(this);
    displayMenu->setTitle(tr("Fisheye View"));
    m_pFishDisplayMenu->SetInstallType(1);
    m_pFishDisplayMenu->SetButtonsEnabled(true);
    auto* displayAction = new QWidgetAction(displayMenu);
    displayAction->setDefaultWidget(m_pFishDisplayMenu);
    displayMenu->addAction(displayAction);
    m_pContextMenu->addMenu(displayMenu);

    auto* scaleMenu = new LXGUI::LXMenu(this);
    scaleMenu->setTitle(tr("Scale Type"));
    const QString scales[11] = {tr("Original Scale"),
                                tr("Full"),
                                QStringLiteral("1:1"),
                                QStringLiteral("4:3"),
                                QStringLiteral("3:4"),
                                QStringLiteral("5:4"),
                                QStringLiteral("4:5"),
                                QStringLiteral("16:9"),
                                QStringLiteral("9:16"),
                                QStringLiteral("64:9"),
                                QStringLiteral("9:64")};
    for (int value = 0; value < 11; ++value) {
        QAction* action = scaleMenu->addAction(scales[value]);
        action->setCheckable(true);
        action->setData(value);
    }
    m_pContextMenu->addMenu(scaleMenu);

    if (QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule) {
        if (IsChinese()) {
            auto* ivsMenu = new LXGUI::LXMenu(m_pContextMenu);
            ivsMenu->setTitle(tr("Ivs Overlapped"));
            ivsMenu->addAction(tr("Ivs Rule"))->setCheckable(true);
            ivsMenu->addAction(tr("Ivs Obj"))->setCheckable(true);
            m_pContextMenu->addMenu(ivsMenu);
        } else {
            m_pContextMenu->addAction(tr("Ivs Rule"))->setCheckable(true);
        }
    }
    m_pContextMenu->addAction(tr("Full Screen"));
}

void LocalRecordMainWgt::UpdateContextMenu(int wnd)
{
    if (m_pContextMenu == nullptr)
        return;
    const int fisheyeType =
        m_pRender != nullptr && m_playState.nPort != 0 ? m_pRender->GetFisheyeType(m_playState.nPort) : 0;
    const bool fisheye = fisheyeType != 0;
    const bool open = m_playState.nState != LocalPlayState::Stopped;
    const bool dewarped = m_playState.nFishInstallType != -1;
    for (QAction* action : m_pContextMenu->actions()) {
        const QString text = action->text();
        if (text == tr("Full Screen") && IsVideoFullScreen())
            action->setText(tr("Exit Full Screen"));
        else if (text == tr("Exit Full Screen") && !IsVideoFullScreen())
            action->setText(tr("Full Screen"));
        else if (text == tr("Close Video"))
            action->setIcon(WindowIcon("close.png", 0));
        else if (text == tr("Capture Picture"))
            action->setIcon(WindowIcon("capture.png", 0));
        else if (text == tr("Fisheye Install")) {
            action->setIcon(FisheyeIcon(dewarped ? 32 : 0));
            m_pFishDisplayMenu->SetButtonsEnabled(dewarped);
            if (dewarped)
                m_pFishDisplayMenu->SetInstallType(m_playState.nFishInstallType);
            m_pFishInstallMenu->SetInstallType(m_playState.nFishInstallType);
            action->setVisible(fisheye);
            if (fisheye)
                m_pFishInstallMenu->SetRestricted(fisheyeType == 3);
        } else if (text == tr("Fisheye View")) {
            if (dewarped)
                m_pFishDisplayMenu->SetCurrentMode(m_playState.nFishDisplayMode);
            action->setVisible(fisheye);
        } else if (text == tr("Audio")) {
            action->setIcon(m_playState.bSoundOff ? WindowIcon("voice_off.png", 0) : WindowIcon("voice_on.png", 32));
        } else if (text == tr("Ivs Overlapped")) {
            action->setVisible(!open || m_bForward);
            action->setEnabled(open && m_bForward);
            for (QAction* item : action->menu()->actions()) {
                const bool shown = item->text() == tr("Ivs Rule") ? m_playState.nIvsRuleShow : m_playState.nIvsObjShow;
                item->setChecked(open && m_bForward && shown);
            }
        } else if (text == tr("Ivs Rule")) {
            action->setVisible(!open || m_bForward);
            action->setChecked(open && m_bForward && m_playState.nIvsRuleShow);
        }
        const QString now = action->text();
        const bool always = now == tr("Full Screen") || now == tr("Exit Full Screen") || now == tr("Scale Type");
        if (!always && !action->isSeparator())
            action->setEnabled(open);
        if (now == tr("Scale Type")) {
            int type = 1;
            m_pVideoPlayDlg->GetWndScaleType(wnd, &type);
            for (QAction* item : action->menu()->actions())
                item->setChecked(item->data().toInt() == type);
        }
    }
}

void LocalRecordMainWgt::OnContextMenuClick(QAction* action)
{
    if (action == nullptr)
        return;
    const QString text = action->text();
    if (text == tr("Close Video")) {
        StopPlay();
    } else if (text == tr("Capture Picture")) {
        CaptureSnapshot();
    } else if (text == tr("Audio")) {
        ToggleSound();
        UpdateContextMenu(0);
    } else if (text == tr("Full Screen")) {
        SetVideoFullScreen(true);
        action->setText(tr("Exit Full Screen"));
    } else if (text == tr("Exit Full Screen")) {
        SetVideoFullScreen(false);
        action->setText(tr("Full Screen"));
    } else if (text == tr("Ivs Rule")) {
        SetIvsRuleShow(0, action->isChecked());
        if (!IsChinese())
            SetIvsObjShow(0, action->isChecked());
    } else if (text == tr("Ivs Obj")) {
        SetIvsObjShow(0, action->isChecked());
    } else if (action->isCheckable() && action->parent() != m_pContextMenu && action->data().isValid()) {
        ApplyScaleType(0, action->data().toInt());
    }
    m_pVideoPlayDlg->setFocus();
}

// --- scale, full screen, zoom, overlays ---------------------------------------------------------------------

void LocalRecordMainWgt::ResetScaleType(int mode)
{
    m_pVideoPlayDlg->SetWndScaleType(0, mode == 1 ? 9 : m_nScaleType, m_nPicWidth, m_nPicHeight);
}

void LocalRecordMainWgt::ApplyScaleType(int wnd, int type)
{
    int width = 0;
    int height = 0;
    if (m_pRender != nullptr)
        m_pRender->GetPictureSize(m_playState.nPort, &width, &height);
    if (type == 0)
        m_pVideoPlayDlg->SetWndScaleType(wnd, 0, width, height);
    else
        m_pVideoPlayDlg->SetWndScaleType(wnd, type, m_nPicWidth, m_nPicHeight);
}

bool LocalRecordMainWgt::IsVideoFullScreen() const
{
    return m_pVideoPlayDlg->isFullScreen();
}

void LocalRecordMainWgt::SetVideoFullScreen(bool on)
{
    if (IsVideoFullScreen() == on)
        return;
    if (on) {
        m_rcSaved = m_pVideoPlayDlg->geometry();
        m_pVideoPlayDlg->setWindowFlags(Qt::Window);
        m_pVideoPlayDlg->showFullScreen();
    } else {
        m_pVideoPlayDlg->setWindowFlags(Qt::SubWindow);
        m_pVideoPlayDlg->move(m_rcSaved.topLeft());
        m_pVideoPlayDlg->resize(m_rcSaved.size());
        m_pVideoPlayDlg->showNormal();
    }
    if (m_playState.nState != LocalPlayState::Stopped)
        ClearFishOutlines();
}

void LocalRecordMainWgt::OnFullScreen()
{
    SetVideoFullScreen(true);
}

void LocalRecordMainWgt::SwitchDigitalZoom(int wnd)
{
    if (m_pZoomManager == nullptr)
        return;
    const bool wasOn = m_playState.nDigitalZoom != 0;
    SetIvsRuleShow(wnd, wasOn);
    SetIvsObjShow(wnd, wasOn);
    if (wasOn) {
        m_playState.nDigitalZoom = 0;
        m_pZoomManager->ZoomByRect(PlayWnd(), wnd, 1, 1, 1, 1, 1, true);
    } else {
        m_playState.nDigitalZoom = 1;
    }
    const bool on = m_playState.nDigitalZoom == 1;
    m_pVideoPlayDlg->SetBtnState(4, on);
    m_pVideoPlayDlg->SetWndEZoom(wnd, on);
    m_pVideoPlayDlg->SetWndZoomed(wnd, on);
    if (m_pIvsDraw != nullptr) {
        for (int kind = 1; kind <= 3; ++kind)
            m_pIvsDraw->EnableDraw(m_playState.nPort, kind, !on);
    }
}

void LocalRecordMainWgt::SetIvsRuleShow(int, bool show)
{
    if (m_pIvsDraw == nullptr || m_playState.nState == LocalPlayState::Stopped)
        return;
    m_playState.nIvsRuleShow = show ? 1 : 0;
    m_pIvsDraw->EnableDraw(m_playState.nPort, 1, show);
}

void LocalRecordMainWgt::SetIvsObjShow(int, bool show)
{
    if (m_pIvsDraw == nullptr || m_playState.nState == LocalPlayState::Stopped)
        return;
    m_playState.nIvsObjShow = show ? 1 : 0;
    m_pIvsDraw->EnableDraw(m_playState.nPort, 2, show);
}
