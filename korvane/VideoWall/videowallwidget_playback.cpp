/*
 * Switches a wall window between live picture and playback, and opens a modal dialog for a window
 * that has reached playback. The canvas signals start a request, which goes to the logic module
 * and changes nothing on the page. The answer comes back through m_pVideoWallManager to one
 * handler for both directions, which reads the window's mode to tell them apart. Requests are
 * limited to the device in m_nWallDevId, while the answer is taken for whichever device it names.
 */
#include "VideoWall/videowallwidget.h"

#include <string>
#include <QList>

#include "VideoWall/playbackcontroldlg.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"

// Playback on a wall window: the page asks the logic module to switch the window to playback and, once the
// module's answer says it plays back, runs the playback dialog for it.

namespace {
constexpr int kLiveMode = 1;
constexpr int kPlayBackMode = 2;
} // namespace

// Needs m_ui and m_pVideoWallManager to be set. A second call would double the connections and so
// open two dialogs for one answer.
void VideoWallWidget::InitPlayBackConnections()
{
    connect(m_ui->pTVWallOperateWnd, &VideoWallOperateWidget::SignalOpenPlayBack, this,
            &VideoWallWidget::OnOpenPlayBack);
    connect(m_ui->pTVWallOperateWnd, &VideoWallOperateWidget::SignalClosePlayBack, this,
            &VideoWallWidget::OnClosePlayBack);
    connect(m_pVideoWallManager, &VideoWallManager::SignalSetWindowWorkMode, this,
            &VideoWallWidget::OnDealWithSetWindowMode);
}

void VideoWallWidget::OnOpenPlayBack(int64_t iDevID, QString strCompositeID, int iWindowID)
{
    (void)iWindowID;  // the first selected window is the one asked for
    if (iDevID != m_nWallDevId)
        return;
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    const int screen = canvas->GetSelectedScreenIndex();
    const QList<int> windows = canvas->GetSelectedWindowIndexs();
    if (screen < 0 || windows.isEmpty())
        return;
    const QString selectedScreen = canvas->GetSelectedCompositeID();
    // The canvas selects by index, while the manager and the module know a window by the number
    // kept in its user data. With index 2 holding 17, the request is for window 17.
    const int window = canvas->GetWindowUserData(screen, windows.first()).toInt();
    // A touring window shows changing cameras: there is no one recording to play.
    if (m_pVideoWallManager->GetWindowCycleStatus(m_nWallDevId, selectedScreen, window)) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please firstly close cycle video source!"),
                                             0x4000);
        return;
    }
    TalClientApp().m_pVideoWallManager->SetWindowWorkMode(iDevID, strCompositeID.toUtf8().toStdString(), window,
                                                          kPlayBackMode);
}

// Works on the window named by the signal and not on the selection, so a window can go back to
// live while another one is selected.
void VideoWallWidget::OnClosePlayBack(int64_t iDevID, QString strCompositeID, int iWindowID)
{
    if (iDevID != m_nWallDevId)
        return;
    TalClientApp().m_pVideoWallManager->SetWindowWorkMode(iDevID, strCompositeID.toUtf8().toStdString(), iWindowID,
                                                          kLiveMode);
}

void VideoWallWidget::OnDealWithSetWindowMode(int iResult, int64_t iDevID, QString strCompositeID, int iWindowID)
{
    if (iResult == 1) {
        TalClientApp().AddNotification(QString(), tr("Failed to set window work mode!"), 1);
        return;
    }
    // The answer to a close request also arrives here. Its window is no longer in playback mode,
    // so the handler ends without a dialog.
    if (m_pVideoWallManager->GetWindowWorkMode(iDevID, strCompositeID, iWindowID) != kPlayBackMode)
        return;
    MeridLogic::VideoWallSource_t source;
    m_pVideoWallManager->GetWindowSource(iDevID, strCompositeID, iWindowID, source);
    PlayBackControlDlg dialog(iDevID, strCompositeID, iWindowID, this);
    // The source has to be set before exec(), which does not return until the dialog is closed.
    dialog.SetVideoWallSource(source);
    dialog.exec();
}
