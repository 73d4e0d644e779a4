// The monitoring page's windows: opening and closing channels, window clicks and buttons, the window menu,
// stream and scale, digital zoom, swaps, full screen and the following of a device's status. Everything
// here runs on the GUI thread.

#include "VideoTalk/videotalkmonitorwidget.h"

#include <mutex>
#include <utility>

#include <QAction>
#include <QKeyEvent>
#include <QPixmap>

#include "ACS/ACSMainControl/videowindowmenu.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "System/qsystem.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagebox.h"
#include "nexa/lumarender.h"

namespace {

enum MenuId : int {
    kMenuCloseVideo = 1,
    kMenuCloseAll = 2,
    kMenuShout = 3,
    kMenuTalk = 4,
    kMenuUnlock = 5,
    kMenuCapture = 6,
    kMenuAudio = 7,
    kMenuRecord = 8,
    kMenuMainStream = 9,
    kMenuAssistStream = 10,
    kMenuOriginalScale = 11,
    kMenuLastScale = 21,
    kMenuFullScreen = 22,
};

constexpr int kContentEmpty = 0;
constexpr int kContentLive = 1;

// A 16 x 16 piece of one of the page's window images.
QIcon MonitorIcon(const char* file, int x)
{
    const QPixmap image(QStringLiteral("./Skin/theme1/VideoTalk/Monitor/") + QLatin1String(file));
    return image.isNull() ? QIcon() : QIcon(image.copy(x, 0, 16, 16));
}

QAction* AddEntry(QMenu* menu, const QString& text, int id, bool enabled, const QIcon& icon = QIcon())
{
    return VideoWindowMenu::AddItem(menu, text, id, enabled, icon);
}

QByteArray DeviceChannelText(int64_t deviceId)
{
    return QByteArray::number(qlonglong(deviceId)) + "$1$0$0";
}

} // namespace

// --- opening and closing ---

void VideoTalkMonitorWidget::OpenVideoInWnd(const QString& channelId, int wnd, bool doorStation)
{
    if (wnd == -1 && m_pRealPlayCtrl->GetSelectedWnd(&wnd, nullptr) != 0)
        return;
    RegisterWndVideo(wnd, channelId, -1);
    const int perPage = m_pRealPlayCtrl->GetWndCount();
    if (perPage < 0 || wnd >= perPage)
        return;
    int streamType = 1;
    // The large first window of the 6 and 8 splits keeps the main stream whatever the count.
    if (perPage >= QSystem::GetInstance()->m_SystemConfig.ExchangeExtraStreamNum &&
        !(wnd == 0 && (perPage == 6 || perPage == 8)))
        streamType = 2;
    CloseWnd(wnd);
    const QByteArray id = channelId.toUtf8();
    if (doorStation)
        m_pRealPlayCtrl->OpenVideoDirect(1, id.constData(), 1, wnd);
    else
        m_pRealPlayCtrl->OpenVideo(1, id.constData(), streamType, wnd, true, false, true, -1, -1);
}

void VideoTalkMonitorWidget::OpenChannelInSelectedWnd(const QString& channelId)
{
    int wnd = -1;
    if (m_pRealPlayCtrl->GetSelectedWnd(&wnd, nullptr) != 0)
        return;
    RegisterWndVideo(wnd, channelId, -1);
    WndPlayInfo_t record;
    if (ReadWnd(wnd, record) && record.bRecording != 0)
        StopLocalRecord(wnd);
    CloseWnd(wnd);
    m_pRealPlayCtrl->OpenVideo(1, channelId.toUtf8().constData(), 1, wnd, true, false, true, -1, -1);
}

void VideoTalkMonitorWidget::CloseWnd(int wnd)
{
    WndPlayInfo_t record;
    if (ReadWnd(wnd, record)) {
        StopLocalRecord(wnd);
        if (record.bTalkOpen != 0) {
            const std::string code = DeviceCodeOf(record);
            if (!code.empty())
                m_bClientStop = true;
            SendStopTalk(code);
        }
        m_pRealPlayCtrl->SwitchTalk(wnd, false, true, false);
        m_pRealPlayCtrl->SwitchAudio(wnd, 0, 0, false);
    }
    m_pRealPlayCtrl->CloseVideo(wnd, true);
    DisableShoutButtons();
}

void VideoTalkMonitorWidget::CloseAllWnd()
{
    if (LXGUI::LXMessageBox::ShowInformation(m_pRealPlayCtrl, QObject::tr("Prompt"),
                                             tr("Are you sure to close all video windows?"),
                                             LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) !=
        LXGUI::LXMessageBox::Ok)
        return;
    for (int wnd = 0; wnd < kWindowCount; ++wnd) {
        WndPlayInfo_t record;
        if (!ReadWnd(wnd, record))
            continue;
        StopLocalRecord(wnd);
        if (record.bTalkOpen != 0) {
            const std::string code = DeviceCodeOf(record);
            if (!code.empty())
                m_bClientStop = true;
            m_pRealPlayCtrl->CloseVideoTalk(wnd);
            SendStopTalk(code);
        }
        if (record.bSoundOpen != 0)
            m_pRealPlayCtrl->SwitchAudio(wnd, 0, 0, false);
        if (record.bTalkOpen != 0)
            m_pRealPlayCtrl->SwitchTalk(wnd, false, true, false);
    }
    m_pRealPlayCtrl->CloseAllVideo();
    DisableShoutButtons();
    ClearWndVideos();
}

// --- IPlayCtrlListener ---

int VideoTalkMonitorWidget::OnClick(int wnd, int, int, void*)
{
    UpdateShoutButtons(wnd);
    WndPlayInfo_t record;
    if (ReadWnd(wnd, record))
        SelectTreeDevice(DeviceIdOf(record.strCameraId));
    return 0;
}

int VideoTalkMonitorWidget::OnDBClick(int, int, int, void*)
{
    return 0;
}

int VideoTalkMonitorWidget::OnRClick(int wnd, int, int, void*)
{
    UpdateShoutButtons(wnd);
    ShowWndMenu();
    return 0;
}

int VideoTalkMonitorWidget::OnRangeSelect(int wnd, int x0, int y0, int x1, int y1, void* context)
{
    if (context == nullptr || m_pRealPlayCtrl == nullptr)
        return -1;
    WndPlayInfo_t record;
    if (!ReadWnd(-1, record) || record.hPlayWnd == 0 || record.bEZoom == 0)
        return 0;
    if (x0 == x1 || y0 == y1)
        return 0;
    if (QRealPlayFunction* engine = m_pRealPlayCtrl->GetRealPlayFunction())
        engine->EZoomByRect(wnd, x0, y0, x1, y1, 1, true);
    return 0;
}

int VideoTalkMonitorWidget::OnPlayCtrlCommand(int wnd, int button, void*)
{
    switch (button) {
    case 0: SwitchLocalRecord(wnd); break;
    case 1: CaptureWnd(wnd); break;
    case 3: SwitchWndAudio(wnd); break;
    case 4: SwitchWndZoom(wnd); break;
    case 6:
        UnregisterWndVideo(wnd);
        CloseWnd(wnd);
        break;
    case 8: SwitchShout(wnd); break;
    case 9: UnlockWnd(wnd); break;
    case 29: SwitchWndTalk(wnd); break;
    default: break;
    }
    return 0;
}

int VideoTalkMonitorWidget::OnVideoStateChanged(const char*, int)
{
    return 0;
}

int VideoTalkMonitorWidget::OnChangeWndOrder(int source, int target)
{
    if (source < 0 || source >= kWindowCount || target < 0 || target >= kWindowCount)
        return -1;
    {
        // The recording goes with the picture it records.
        std::lock_guard<wkl::DMutex> lock(m_recordMutex);
        std::swap(m_recordInfos[source], m_recordInfos[target]);
    }
    OnClick(source, 0, 0, nullptr);
    return 0;
}

int VideoTalkMonitorWidget::OnMouseMove(int wnd, int x0, int y0, int x1, int y1, void*)
{
    if (m_pRealPlayCtrl == nullptr)
        return -1;
    WndPlayInfo_t record;
    if (ReadWnd(-1, record) && record.bEZoom != 0) {
        if (QRealPlayFunction* engine = m_pRealPlayCtrl->GetRealPlayFunction())
            engine->EZoomMove(wnd, x0, y0, x1, y1);
    }
    return 0;
}

int VideoTalkMonitorWidget::OnMousePress(int, int, int, void*)
{
    return 0;
}

int VideoTalkMonitorWidget::OnMouseRelease(int, void*)
{
    return 0;
}

int VideoTalkMonitorWidget::OnJustMoveMouse(int, int, int, int, int, void*)
{
    return 0;
}

// --- the window menu ---

void VideoTalkMonitorWidget::ShowWndMenu()
{
    WndPlayInfo_t record;
    if (!ReadWnd(-1, record))
        return;
    const bool live = record.nState == kContentLive;
    const bool talking = record.bTalkOpen != 0;

    auto* menu = new LXGUI::LXMenu(this);
    AddEntry(menu, tr("Close Video"), kMenuCloseVideo, record.nState != kContentEmpty, MonitorIcon("Close.png", 0));
    AddEntry(menu, tr("Close All Video"), kMenuCloseAll, m_pRealPlayCtrl->HasOpenedVideo());
    menu->addSeparator();
    if (record.bDevType10) {
        AddEntry(menu, talking ? tr("Stop Shout") : tr("Start Shout"), kMenuShout, live,
                 MonitorIcon("Shout.png", talking ? 64 : 0));
        AddEntry(menu, tr("Unlock"), kMenuUnlock, live, MonitorIcon("Unlock.png", 0));
    } else {
        AddEntry(menu, talking ? tr("Stop Talk") : tr("Start Talk"), kMenuTalk, live,
                 MonitorIcon("Talk.png", talking ? 64 : 0));
    }
    AddEntry(menu, tr("Capture"), kMenuCapture, live, MonitorIcon("Capture.png", 0));
    const bool sound = record.bSoundOpen != 0;
    AddEntry(menu, sound ? tr("Stop Audio") : tr("Start Audio"), kMenuAudio, live,
             sound ? MonitorIcon("VoiceOn.png", 32) : MonitorIcon("VoiceOff.png", 0));
    const bool recording = record.bRecording != 0;
    AddEntry(menu, recording ? tr("Stop Record") : tr("Start Record"), kMenuRecord, live,
             MonitorIcon("Record.png", recording ? 64 : 0));
    menu->addSeparator();

    int scale = -1;
    m_pRealPlayCtrl->GetSelectedWndScaleType(&scale);
    VideoWindowMenu::AddStreamAndScaleMenus(menu, record.nStreamType, live, scale,
                                            {kMenuMainStream, kMenuAssistStream, kMenuOriginalScale});
    menu->addSeparator();
    AddEntry(menu, m_bFullScreen ? tr("Exit Full Screen") : tr("Full Screen"), kMenuFullScreen, true);

    const int id = VideoWindowMenu::Exec(menu);
    if (id != 0)
        RunWndMenuAction(id, record);
}

void VideoTalkMonitorWidget::RunWndMenuAction(int id, const WndPlayInfo_t& record)
{
    const int wnd = record.nWndIndex;
    switch (id) {
    case kMenuCloseVideo:
        UnregisterWndVideo(wnd);
        CloseWnd(wnd);
        break;
    case kMenuCloseAll: CloseAllWnd(); break;
    case kMenuShout: SwitchShout(wnd); break;
    case kMenuTalk: SwitchWndTalk(wnd); break;
    case kMenuUnlock: UnlockWnd(wnd); break;
    case kMenuCapture: CaptureWnd(wnd); break;
    case kMenuAudio: SwitchWndAudio(wnd); break;
    case kMenuRecord: SwitchLocalRecord(wnd); break;
    case kMenuMainStream:
    case kMenuAssistStream:
        StopWndShout(wnd);
        m_pRealPlayCtrl->SwitchStreamType(wnd, id == kMenuMainStream ? 1 : 2, true);
        break;
    case kMenuOriginalScale: {
        int width = 0;
        int height = 0;
        RenderPicSize(record.nPlayPort, width, height);
        m_pRealPlayCtrl->SetWndScaleType(wnd, 0, width, height);
        break;
    }
    case kMenuFullScreen: SwitchFullScreen(); break;
    default:
        if (id > kMenuOriginalScale && id <= kMenuLastScale)
            m_pRealPlayCtrl->SetWndScaleType(wnd, id - kMenuOriginalScale, 0, 0);
        break;
    }
}

void VideoTalkMonitorWidget::RenderPicSize(int port, int& width, int& height) const
{
    width = 0;
    height = 0;
    if (m_services.render == nullptr || m_services.render->GetPictureSize(port, &width, &height) != 0) {
        width = 0;
        height = 0;
    }
}

// --- scale, zoom, full screen ---

void VideoTalkMonitorWidget::OnScaleChanged(int iScale)
{
    const int type = m_pCmbScale != nullptr ? m_pCmbScale->itemData(iScale).toInt() : iScale;
    for (int wnd = 0; wnd < kWindowCount; ++wnd) {
        WndPlayInfo_t record;
        if (!ReadWnd(wnd, record))
            continue;
        int width = record.nPicWidth;
        int height = record.nPicHeight;
        if (type == 0)
            RenderPicSize(record.nPlayPort, width, height);
        m_pRealPlayCtrl->SetWndScaleType(wnd, type, width, height);
    }
}

void VideoTalkMonitorWidget::SwitchWndZoom(int wnd)
{
    WndPlayInfo_t record;
    if (!ReadWnd(-1, record))
        return;
    const bool on = record.bEZoom != 0;
    if (on) {
        // Fisheye and tracking windows zoom through their own link.
        if (record.bFisheyeOn == 0 && !record.bTrackObject) {
            if (QRealPlayFunction* engine = m_pRealPlayCtrl->GetRealPlayFunction())
                engine->EZoomByRect(wnd, 1, 1, 1, 1, 0, true);
        }
    } else {
        wnd = record.nWndIndex;
        record.bMousePtz = 0;
        record.nLastPtzSpeed = 0;
        record.nLastPtzDirection = 3;
        m_pRealPlayCtrl->SetWndPlayInfo(wnd, record);
    }
    m_pRealPlayCtrl->SetWndEZoom(wnd, !on);
    m_pRealPlayCtrl->SetWndZoomed(wnd, !on);
    m_pRealPlayCtrl->ShowIvsAll(wnd, on);
    m_pRealPlayCtrl->UpdateBtnState(wnd, 16 + (on ? 0 : 1));
}

void VideoTalkMonitorWidget::OnBtnFullScreen()
{
    SwitchFullScreen();
}

void VideoTalkMonitorWidget::SwitchFullScreen()
{
    QRealPlayCtrlWithPageBar* area = m_pRealPlayCtrl;
    if (m_bFullScreen) {
        m_bFullScreen = false;
        area->setWindowFlags(Qt::SubWindow);
        area->move(m_rcBeforeFullScreen.topLeft());
        area->resize(m_rcBeforeFullScreen.size());
        area->RemoveShortcut();
        area->showNormal();
        return;
    }
    m_bFullScreen = true;
    m_rcBeforeFullScreen = area->geometry();
    area->setWindowFlags(Qt::Window);
    area->showFullScreen();
    area->InstallShortcut();
}

void VideoTalkMonitorWidget::OnKeyPressed(QKeyEvent* event)
{
    if (event != nullptr && event->key() == Qt::Key_Escape && m_bFullScreen)
        SwitchFullScreen();
}

// --- a device's status ---

void VideoTalkMonitorWidget::OnSyncVideoWindow(int64_t iUniqueID, bool bOnline, bool bDelete)
{
    for (int wnd = 0; wnd < kWindowCount; ++wnd) {
        WndPlayInfo_t record;
        if (!ReadWnd(wnd, record) || DeviceIdOf(record.strCameraId) != iUniqueID)
            continue;
        if (bOnline) {
            ReopenDeviceWnd(wnd, record);
        } else {
            StopLocalRecord(wnd);
            StopWndShout(wnd);
        }
    }
    if (!bOnline)
        m_pRealPlayCtrl->CloseVideoByDevID(QByteArray::number(qlonglong(iUniqueID)).constData(), bDelete ? 0 : 2);
}

void VideoTalkMonitorWidget::ReopenDeviceWnd(int wnd, const WndPlayInfo_t& record)
{
    const QByteArray id = DeviceChannelText(DeviceIdOf(record.strCameraId));
    if (record.bDevType10)
        m_pRealPlayCtrl->OpenVideoDirect(1, id.constData(), record.nStreamType, wnd);
    else
        m_pRealPlayCtrl->OpenVideo(1, id.constData(), record.nStreamType, wnd, true, false, true, -1, -1);
}
