// The context menu of the console's video windows and what its items do.

#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/videowindowmenu.h"

#include <QAction>
#include <QPixmap>

#include "Emap/qemapview.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagebox.h"
#include "nexa/lumarender.h"

namespace {

enum MenuAction : int {
    kCloseVideo = 1,
    kCloseAll = 2,
    kCapture = 3,
    kAudio = 4,
    kRecord = 5,
    kTalk = 6,
    kMainStream = 7,
    kAssistStream = 8,
    kOriginalScale = 9,
    kLastScale = 19,
    kFullScreen = 20,
};

// A 16 x 16 piece of a window image of the skin.
QIcon WindowIcon(const char* file, int x)
{
    const QPixmap image(QStringLiteral("./Skin/theme1/real/window/") + QLatin1String(file));
    return image.isNull() ? QIcon() : QIcon(image.copy(x, 0, 16, 16));
}

QAction* AddItem(QMenu* menu, const QString& text, int action, bool enabled, const QIcon& icon = QIcon())
{
    return VideoWindowMenu::AddItem(menu, text, action, enabled, icon);
}

void AddEmapItems(QMenu* menu, QEmapView* view)
{
    if (view == nullptr)
        return;
    if (view->IsTaskViewOpened())
        QObject::connect(menu->addAction(QObject::tr("Close All Channels")), &QAction::triggered, view,
                         &QEmapView::onCloseTaskView);
    else
        QObject::connect(menu->addAction(QObject::tr("Open All Channels")), &QAction::triggered, view,
                         &QEmapView::onOpenTaskView);
    if (!view->IsTvWallOpened())
        QObject::connect(menu->addAction(QObject::tr("TV Wall")), &QAction::triggered, view, &QEmapView::onOpenTvWall);
    bool canOpen = false;
    bool canClose = false;
    view->CheckDoorItems(&canOpen, &canClose);
    if (canOpen)
        QObject::connect(menu->addAction(ACSMainControl::tr("Open All Door")), &QAction::triggered, view,
                         &QEmapView::onOpenAllDoor);
    if (canClose)
        QObject::connect(menu->addAction(ACSMainControl::tr("Close All Door")), &QAction::triggered, view,
                         &QEmapView::onCloseAllDoor);
}

} // namespace

void ACSMainControl::ShowWindowMenu()
{
    WndPlayInfo_t record;
    if (m_realPlayCtrl->GetSelectedWndPlayInfo(&record) != 0)
        return;
    const bool playing = record.nState == 1;
    const bool emap = record.nState == 4;

    auto* menu = new LXGUI::LXMenu(this);
    AddItem(menu, tr("Close Video"), kCloseVideo, record.nState != 0, WindowIcon("close.png", 0));
    AddItem(menu, tr("Close All Video"), kCloseAll, m_realPlayCtrl->HasOpenedVideo());
    menu->addSeparator();
    if (emap) {
        AddEmapItems(menu, record.pEmapView);
    } else {
        AddItem(menu, tr("Capture"), kCapture, playing, WindowIcon("capture.png", 0));
        const bool sound = record.bSoundOpen != 0;
        AddItem(menu, sound ? tr("Stop Audio") : tr("Start Audio"), kAudio, playing,
                sound ? WindowIcon("voice_on.png", 32) : WindowIcon("voice_off.png", 0));
        const bool recording = record.bRecording != 0;
        AddItem(menu, recording ? tr("Stop Record") : tr("Start Record"), kRecord, playing,
                WindowIcon("record.png", recording ? 64 : 0));
        const bool talking = record.bTalkOpen != 0;
        AddItem(menu, talking ? QObject::tr("Stop Talk") : QObject::tr("Start Talk"), kTalk, playing,
                WindowIcon("talk.png", talking ? 64 : 0));
        menu->addSeparator();

        int scale = -1;
        m_realPlayCtrl->GetSelectedWndScaleType(&scale);
        VideoWindowMenu::AddStreamAndScaleMenus(menu, record.nStreamType, playing, scale,
                                                {kMainStream, kAssistStream, kOriginalScale});
    }
    menu->addSeparator();
    AddItem(menu, m_bFullScreen ? tr("Exit Full Screen") : tr("Full Screen"), kFullScreen, true);

    const int action = VideoWindowMenu::Exec(menu);
    if (action != 0)
        RunWindowMenuAction(action, record);
}

void ACSMainControl::RunWindowMenuAction(int action, const WndPlayInfo_t& record)
{
    const int wnd = record.nWndIndex;
    switch (action) {
    case kCloseVideo: CloseWindowVideo(wnd); break;
    case kCloseAll: CloseAllWindowVideo(); break;
    case kCapture: CaptureWindow(wnd); break;
    case kRecord: ToggleLocalRecord(wnd); break;
    case kTalk: m_realPlayCtrl->SwitchTalk(wnd, record.bTalkOpen == 0, true, false); break;
    case kFullScreen: OnFullScreen(); break;
    case kAudio: {
        WndPlayInfo_t current;
        if (m_realPlayCtrl->GetSelectedWndPlayInfo(&current) == 0)
            m_realPlayCtrl->SwitchAudio(wnd, current.bSoundOpen == 0, 0, false);
        break;
    }
    case kMainStream:
    case kAssistStream:
        // The recording runs on a stream session of its own type: it ends with the window's stream.
        StopLocalRecord(wnd);
        m_realPlayCtrl->SwitchStreamType(wnd, action == kMainStream ? 1 : 2, true);
        break;
    case kOriginalScale: {
        int width = record.nPicWidth;
        int height = record.nPicHeight;
        if (m_services.render != nullptr)
            m_services.render->GetStreamStatistics(record.nPlayPort, &width, &height);
        m_realPlayCtrl->SetWndScaleType(wnd, 0, width, height);
        break;
    }
    default:
        if (action > kOriginalScale && action <= kLastScale)
            m_realPlayCtrl->SetWndScaleType(wnd, action - kOriginalScale, 0, 0);
        break;
    }
}

void ACSMainControl::CloseAllWindowVideo()
{
    if (LXGUI::LXMessageBox::ShowInformation(m_realPlayCtrl, QObject::tr("Prompt"),
                                             tr("Are you sure to close all video windows?"),
                                             LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) !=
        LXGUI::LXMessageBox::Ok)
        return;
    for (int wnd = 0; wnd < kWindowCount; ++wnd) {
        WndPlayInfo_t record;
        if (m_realPlayCtrl->GetWndPlayInfo(wnd, &record) == 0)
            StopLocalRecord(wnd);
    }
    m_realPlayCtrl->CloseAllVideo();
    m_iCurrentWndPage = 0;
    ClearWindowSources();
}
