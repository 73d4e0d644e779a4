// The video-wall page's side of PTZ on a wall window: the left bar's panel follows the selected window's
// camera with that window's panel state, and the "Ptz Control" dialog opens for the selected window.
#include <vector>

#include "VideoWall/ptzcontroldlg.h"
#include "VideoWall/ptzleftbarwidget.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

// The panel starts disabled and stays so until OnDealWithUpdateLeftPTZ finds a source in the
// selected window. It is given the manager before its signals are connected.
void VideoWallWidget::InitPtz()
{
    PTZLeftBarWidget* panel = m_ui->wgtPTZ;
    panel->SetWidgetEnabled(false, false);
    panel->SetVideoWallManager(m_pVideoWallManager);
    connect(panel, &PTZWidget::SignalExtensionBtnChange, this, &VideoWallWidget::OnExtensionBtnChange);
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    connect(canvas, &VideoWallOperateWidget::SignalOpenPTZ, this, &VideoWallWidget::OnOpenPTZ);
    connect(canvas, &VideoWallOperateWidget::SignalUpdateLeftPTZ, this, &VideoWallWidget::OnDealWithUpdateLeftPTZ);
}

// Gives the first window of the selection as the manager's window number, not the canvas index. On
// false both outputs are left unchanged, so callers must test the result before using them.
bool VideoWallWidget::GetSelectedWindow(QString& strCompositeID, int& iWindowID) const
{
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    const int screen = canvas->GetSelectedScreenIndex();
    const QList<int> windows = canvas->GetSelectedWindowIndexs();
    if (screen < 0 || windows.isEmpty())
        return false;
    strCompositeID = canvas->GetSelectedCompositeID();
    iWindowID = canvas->GetWindowUserData(screen, windows.first()).toInt();
    return true;
}

// Finds the device by the address and port of the window's source and builds the channel id from
// it: device 12 with channel 3 gives "12$1$0$3". The first match in the list wins.
QString VideoWallWidget::GetWindowChannelId(int64_t iDevID, const QString& strCompositeID, int iWindowID) const
{
    MeridLogic::VideoWallSource_t source;
    m_pVideoWallManager->GetWindowSource(iDevID, strCompositeID, iWindowID, source);
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (!source.bValid || devices == nullptr)
        return QString();
    std::vector<MeridLogic::LogicDeviceInfo> list;
    devices->GetDeviceMap(list);
    for (const MeridLogic::LogicDeviceInfo& device : list) {
        if (device.m_address == source.strIP && device.m_port == source.iPort)
            return QStringLiteral("%1$1$0$%2").arg(device.m_id).arg(source.iChannel);
    }
    // Empty also stands for an invalid source and an absent device manager, so callers cannot tell
    // these cases apart. OnOpenPTZ opens no dialog for it.
    return QString();
}

void VideoWallWidget::SetPtzPresetName(int index, QString name)
{
    m_ui->wgtPTZ->SetPresetName(index, name);
}

void VideoWallWidget::OnOpenPTZ()
{
    QString composite;
    int window = 0;
    if (!GetSelectedWindow(composite, window))
        return;
    if (m_pVideoWallManager->GetWindowCycleStatus(m_nWallDevId, composite, window)) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please firstly close cycle video source!"),
                                             LXGUI::LXMessageBox::Yes);
        return;
    }
    const QString channel = GetWindowChannelId(m_nWallDevId, composite, window);
    if (channel.isEmpty())
        return;

    // The dialog outlives exec(), so the one from the previous call is removed here and at most
    // one is kept.
    delete m_pPtzControlDlg;
    m_pPtzControlDlg = new PTZControlDlg(channel.toStdString(), this);
    PTZStateInfo state;
    m_pVideoWallManager->GetWindowPtzState(m_nWallDevId, composite, window, state);
    // The window's stored state goes in before exec(), so the dialog opens with what was last set
    // for this window.
    m_pPtzControlDlg->SetPtzState(state);
    if (m_pPtzControlDlg->exec() != 0)
        return;
    state = m_pPtzControlDlg->GetPtzState();
    // composite and window were read before the dialog ran, so the state is stored for the window
    // the dialog was opened for.
    m_pVideoWallManager->SetWindowPtzState(m_nWallDevId, composite, window, state);
    m_ui->wgtPTZ->SetPtzState(state);
}

// The result code is not used; the panel is filled from what the manager holds now. With no window
// selected it stays as it is.
void VideoWallWidget::OnDealWithUpdateLeftPTZ(int /*iResult*/, int64_t iDevID, QString strCompositeID, int iWindowID)
{
    QString composite;
    int window = 0;
    if (!GetSelectedWindow(composite, window))
        return;
    // Only a report about the selected window of the shown wall moves the panel.
    if (iDevID != m_nWallDevId || strCompositeID != composite || iWindowID != window)
        return;
    PTZLeftBarWidget* panel = m_ui->wgtPTZ;
    panel->SetWindowInfo(iDevID, strCompositeID, iWindowID);
    std::vector<MeridLogic::VideoWallSource_t> sources;
    m_pVideoWallManager->GetWindowTourSources(iDevID, strCompositeID, iWindowID, sources);
    const bool hasSources = !sources.empty();
    const bool cycling = m_pVideoWallManager->GetWindowCycleStatus(m_nWallDevId, strCompositeID, iWindowID);
    // A cycling window shows changing cameras: the panel keeps the camera it had.
    if (hasSources && !cycling) {
        // LoadPresetNames() takes no channel, so the panel must be given its channel first or it
        // would work with the previous one.
        panel->SetChannelId(GetWindowChannelId(m_nWallDevId, strCompositeID, iWindowID).toStdString());
        panel->LoadPresetNames();
    }
    PTZStateInfo state;
    m_pVideoWallManager->GetWindowPtzState(m_nWallDevId, strCompositeID, iWindowID, state);
    panel->SetPtzState(state);
    // A window without sources disables the panel, though its stored state is still shown. One
    // fixed source gives (true, false); three sources being cycled give (true, true), with the
    // channel left as it was.
    panel->SetWidgetEnabled(hasSources, cycling);
}
