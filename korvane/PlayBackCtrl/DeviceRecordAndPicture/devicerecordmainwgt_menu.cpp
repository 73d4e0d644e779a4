// The record page's window menu, its overlay buttons and the two analysis overlays of a window.

#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QMetaObject>
#include <QPixmap>
#include <QWidgetAction>

#include "Fisheye/qfisheyedisplaymenu.h"
#include "Fisheye/qfisheyeinstallmenu.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "lxgui/lxmenu.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "qtalclientapp.h"

namespace {
// A 16 x 16 piece of a window button strip: x 0 is the normal look, x 32 the switched-on look.
QIcon StripIcon(const char* file, int x)
{
    const QPixmap strip(QStringLiteral("./Skin/theme1/real/window/") + QLatin1String(file));
    return strip.isNull() ? QIcon() : QIcon(strip.copy(x, 0, 16, 16));
}

bool IsChinese()
{
    return QSystem::GetInstance()->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
}

struct ScaleEntry
{
    const char* label;
    bool translated;
};
// Index = scale type.
const ScaleEntry kScaleEntries[] = {{"Original Scale", true}, {"Full", true}, {"1:1", false}, {"4:3", false},
                                    {"3:4", false},          {"5:4", false},  {"4:5", false}, {"16:9", false},
                                    {"9:16", false},         {"64:9", false}, {"9:64", false}};

QString ScaleLabel(const ScaleEntry& entry)
{
    return entry.translated ? QObject::tr(entry.label) : QString::fromLatin1(entry.label);
}
} // namespace

QMenu* DeviceRecordMainWgt::GetContextMenu() const
{
    return m_pContextMenu;
}

void DeviceRecordMainWgt::CreateContextMenu()
{
    if (m_pContextMenu != nullptr)
        return;
    auto* menu = new LXGUI::LXMenu(this);
    m_pContextMenu = menu;
    connect(menu, &QMenu::triggered, this, &DeviceRecordMainWgt::OnContextMenuClick);

    menu->addAction(QObject::tr("Close Video"));
    menu->addAction(QObject::tr("Close All Video"));
    menu->addSeparator();
    menu->addAction(QObject::tr("Capture Picture"));
    menu->addAction(QObject::tr("Audio"));

    m_pFishInstallMenu = new QFisheyeInstallMenu(menu);
    m_pFishDisplayMenu = new QFisheyeDisplayMenu(menu);
    const QString popupStyle =
        QStringLiteral("font-size: 12px;background-image:url(./Skin/theme1/menu/menu-fisheyebtn.png);");
    m_pFishInstallMenu->setStyleSheet(popupStyle);
    m_pFishDisplayMenu->setStyleSheet(popupStyle);
    connect(m_pFishInstallMenu, &QFisheyeInstallMenu::sgnInstallMenuClicked, this,
            &DeviceRecordMainWgt::OnFishInstallBtnClicked);
    connect(m_pFishDisplayMenu, &QFisheyeDisplayMenu::sgnDisplayMenuClicked, this,
            &DeviceRecordMainWgt::OnFishDisplayBtnClicked);

    auto* installMenu = new LXGUI::LXMenu(menu);
    installMenu->setTitle(QObject::tr("Fisheye Install"));
    auto* installAction = new QWidgetAction(installMenu);
    installAction->setDefaultWidget(m_pFishInstallMenu);
    installMenu->addAction(installAction);
    menu->addMenu(installMenu);
    m_pFishInstallMenu->show();

    auto* displayMenu = new LXGUI::LXMenu(menu);
    displayMenu->setTitle(QObject::tr("Fisheye View"));
    m_pFishDisplayMenu->SetInstallType(1);
    m_pFishDisplayMenu->SetButtonsEnabled(true);
    auto* displayAction = new QWidgetAction(displayMenu);
    displayAction->setDefaultWidget(m_pFishDisplayMenu);
    displayMenu->addAction(displayAction);
    m_pFishDisplayMenu->SetInstallType(1);
    m_pFishDisplayMenu->SetButtonsEnabled(true);
    menu->addMenu(displayMenu);
    m_pFishDisplayMenu->show();

    auto* scaleMenu = new LXGUI::LXMenu(menu);
    scaleMenu->setTitle(QObject::tr("Scale Type"));
    for (int type = 0; type < int(sizeof kScaleEntries / sizeof kScaleEntries[0]); ++type) {
        QAction* action = scaleMenu->addAction(ScaleLabel(kScaleEntries[type]));
        action->setCheckable(true);
        action->setData(type);
    }
    menu->addMenu(scaleMenu);

    // The analysis overlays are offered only where the settings show them; the choice holds for this page.
    if (QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule) {
        if (IsChinese()) {
            auto* ivsMenu = new LXGUI::LXMenu(menu);
            ivsMenu->setTitle(QObject::tr("Ivs Overlapped"));
            ivsMenu->addAction(QObject::tr("Ivs Rule"))->setCheckable(true);
            ivsMenu->addAction(QObject::tr("Ivs Obj"))->setCheckable(true);
            menu->addMenu(ivsMenu);
        } else {
            menu->addAction(QObject::tr("Ivs Rule"))->setCheckable(true);
        }
    }
    menu->addAction(QObject::tr("Full Screen"));
}

void DeviceRecordMainWgt::UpdateContextMenu(int wnd)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (m_pContextMenu == nullptr || info == nullptr)
        return;
    const int fisheyeKind = m_pRenderComponent != nullptr ? m_pRenderComponent->GetFisheyeType(info->nPort) : 0;
    const bool fisheye = fisheyeKind != 0;
    const bool playing = info->iPlayState != 0;
    bool anyPlaying = false;
    for (const PlayBackCtrl_Wnd_InfoPtr& each : m_vecWndInfo)
        anyPlaying = anyPlaying || each->iPlayState != 0;

    const QString fullScreen = QObject::tr("Full Screen");
    const QString exitFullScreen = QObject::tr("Exit Full Screen");
    const QString closeAll = QObject::tr("Close All Video");
    const QString scaleType = QObject::tr("Scale Type");
    const QString ivsRule = QObject::tr("Ivs Rule");
    const QString ivsObj = QObject::tr("Ivs Obj");

    for (QAction* action : m_pContextMenu->actions()) {
        if (action->isSeparator())
            continue;
        const QString text = action->text();
        if (text == fullScreen || text == exitFullScreen) {
            action->setText(m_bFullScreen ? exitFullScreen : fullScreen);
            continue;
        }
        if (text == closeAll) {
            action->setEnabled(anyPlaying);
            continue;
        }
        if (text == scaleType) {
            int type = 0;
            m_pVideoPlayDlg->GetWndScaleType(wnd, &type);
            if (QMenu* sub = action->menu()) {
                for (QAction* entry : sub->actions())
                    entry->setChecked(entry->data().toInt() == type);
            }
            continue;
        }
        if (text == QObject::tr("Close Video")) {
            action->setIcon(StripIcon("close.png", 0));
        } else if (text == QObject::tr("Capture Picture")) {
            action->setIcon(StripIcon("capture.png", 0));
        } else if (text == QObject::tr("Fisheye Install")) {
            action->setIcon(StripIcon("fisheye.png", info->iFishInstall != -1 ? 32 : 0));
            if (info->iFishInstall == -1) {
                m_pFishDisplayMenu->SetButtonsEnabled(false);
            } else {
                m_pFishDisplayMenu->SetButtonsEnabled(true);
                m_pFishDisplayMenu->SetInstallType(info->iFishInstall);
            }
            m_pFishInstallMenu->SetInstallType(info->iFishInstall);
            action->setVisible(fisheye);
            if (fisheye)
                m_pFishInstallMenu->SetRestricted(fisheyeKind == 3);
        } else if (text == QObject::tr("Fisheye View")) {
            if (info->iFishInstall != -1)
                m_pFishDisplayMenu->SetCurrentMode(info->iFishDisplay);
            action->setVisible(fisheye);
        } else if (text == QObject::tr("Audio")) {
            action->setIcon(info->bSoundOn != 0 ? StripIcon("voice_on.png", 32) : StripIcon("voice_off.png", 0));
        } else if (text == QObject::tr("Ivs Overlapped")) {
            const bool forward = playing && info->bForward != 0;
            action->setVisible(!playing || forward);
            if (QMenu* sub = action->menu()) {
                for (QAction* entry : sub->actions()) {
                    if (entry->text() == ivsRule)
                        entry->setChecked(forward && info->bIvsRule == 1);
                    else if (entry->text() == ivsObj)
                        entry->setChecked(forward && info->bIvsObj == 1);
                }
            }
        } else if (text == ivsRule) {
            const bool forward = playing && info->bForward != 0;
            action->setVisible(!playing || forward);
            action->setChecked(forward && info->bIvsRule == 1);
        }
        action->setEnabled(playing);
    }
}

void DeviceRecordMainWgt::OnContextMenuClick(QAction* action)
{
    const int wnd = SelectedWnd();
    if (action != nullptr && WndInfo(wnd) != nullptr) {
        const QString text = action->text();
        if (text == QObject::tr("Close Video")) {
            OnPlayBackCtrlBtnStopClick(false);
        } else if (text == QObject::tr("Close All Video")) {
            StopAllPlayback(false);
        } else if (text == QObject::tr("Capture Picture")) {
            OnPlayCtrlCommand(wnd, 1, this);
        } else if (text == QObject::tr("Audio")) {
            ToggleWndSound();
            UpdateContextMenu(wnd);
        } else if (text == QObject::tr("Full Screen")) {
            SetFullScreen(true);
            action->setText(QObject::tr("Exit Full Screen"));
        } else if (text == QObject::tr("Exit Full Screen")) {
            SetFullScreen(false);
            action->setText(QObject::tr("Full Screen"));
        } else if (text == QObject::tr("Ivs Rule")) {
            SetWndIvsRule(wnd, action->isChecked());
            if (!IsChinese())
                SetWndIvsObj(wnd, action->isChecked());
        } else if (text == QObject::tr("Ivs Obj")) {
            SetWndIvsObj(wnd, action->isChecked());
        } else {
            for (const ScaleEntry& entry : kScaleEntries) {
                if (text == ScaleLabel(entry)) {
                    SetWndScaleMode(wnd, action->data().toInt());
                    break;
                }
            }
        }
    }
    m_pVideoPlayDlg->setFocus();
}

// --- overlay buttons ------------------------------------------------------------------------------------------

int DeviceRecordMainWgt::OnPlayCtrlCommand(int wnd, int btnType, void* /*ctx*/)
{
    if (m_pVideoPlayDlg == nullptr)
        return -1;
    if (wnd == -1) {
        wnd = SelectedWnd();
        if (wnd < 0)
            return -1;
    }
    if (btnType == 6) {
        OnPlayBackCtrlBtnStopClick(false);
        return 0;
    }
    if (btnType == 4) {
        const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
        if (info != nullptr && info->iFishInstall < 0) {
            SwitchEZoom(wnd);
        } else if (info != nullptr) {
            TalClientApp().AddNotification(
                QObject::tr("Tips"),
                tr("The current video is under fisheye de-warp, it fails to enable electronic zoom!"), 1);
        }
    }
    DoPlayCtrlCommand(wnd, btnType);
    return 0;
}

void DeviceRecordMainWgt::DoPlayCtrlCommand(int wnd, int button)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr || m_vecWndInfo.size() < size_t(kWndCount) || m_pRenderComponent == nullptr)
        return;
    switch (button) {
    case 1: {
        auto* snapshot = qobject_cast<QPicAccessCtrl*>(m_pPicAccessCtrl);
        if (snapshot == nullptr)
            return;
        snapshot->setParent(m_pVideoPlayDlg, Qt::FramelessWindowHint | Qt::Dialog);
        qint64 deviceId = 0;
        int channelNo = -1;
        if (ParseChannelIdString(info->strCameraID.c_str(), &deviceId, &channelNo) != 0)
            return;
        std::string deviceName;
        std::string channelName;
        if (GetDeviceChannelNames(info->strCameraID, deviceName, channelName) != 0)
            return;
        CaptureSourceInfo_t source;
        source.strDeviceId = std::to_string(deviceId);
        source.strDeviceName = deviceName;
        source.strChannelId = info->strCameraID;
        source.strChannelName = channelName;
        snapshot->CapturePicture(source, info->nPort, QSystem::GetInstance()->m_SystemConfig.CaptureFormat,
                                 info->iStreamType == 1 ? 1 : 2, true,
                                 QDateTime::fromSecsSinceEpoch(qint64(info->tPlayedTime)), info->iFishInstall >= 0);
        return;
    }
    case 10:
        // The toolbar's play/pause and frame-ahead slots act on the selected window.
        QMetaObject::invokeMethod(this, "OnPlayOrPauseVideo", Qt::DirectConnection);
        return;
    case 14:
        QMetaObject::invokeMethod(this, "OnOneFrameAhead", Qt::DirectConnection);
        return;
    case 18:
        PopupDownLoadListDlg();
        return;
    default:
        return;
    }
}

// --- analysis overlays ----------------------------------------------------------------------------------------

void DeviceRecordMainWgt::SetWndIvsRule(int wnd, bool on)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr || m_pIvsDrawComponent == nullptr || info->iPlayState == 0)
        return;
    info->bIvsRule = on ? 1 : 0;
    m_pIvsDrawComponent->EnableDraw(info->nPort, 1, on);
}

void DeviceRecordMainWgt::SetWndIvsObj(int wnd, bool on)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr || m_pIvsDrawComponent == nullptr || info->iPlayState == 0)
        return;
    info->bIvsObj = on ? 1 : 0;
    m_pIvsDrawComponent->EnableDraw(info->nPort, 2, on);
}

void DeviceRecordMainWgt::SetWndIvsOverlay(int wnd, bool on)
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr)
        return;
    const int want = on ? 1 : 0;
    if (info->bIvsRule != want)
        SetWndIvsRule(wnd, on);
    if (info->bIvsObj != want)
        SetWndIvsObj(wnd, on);
}
