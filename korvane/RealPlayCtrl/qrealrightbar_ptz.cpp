/*
 * Chooses what the PTZ area of the right bar shows for the selected window, the steering pad or
 * the focus panel, and passes channel, rights and commands on to it. UpdatePTZArea is the centre:
 * it reads the window's record, classifies the device, hands over the channel and then enables or
 * disables the controls. m_ptzAreaHeight, m_advanced and m_ptzPadShown carry the state of the area
 * from one call to the next. CreatePtzPad has to run before the helpers have any effect. The
 * Link/Fish switch and the reactions to inserted, deleted and changed e-maps are handled here too.
 */
#include <cstring>

#include <QLabel>
#include <QList>

#include "Emap/qemapview.h"
#include "Emap/qtemapeditdlg.h"
#include "RealPlayCtrl/Ptz/qfocuscontroldlg.h"
#include "RealPlayCtrl/Ptz/qptzdlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/videoopenmanager.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/userright.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "View/Common/windoworder.h"

namespace {

constexpr quint32 kRightPtz = 4;
constexpr quint32 kRightFocus = 256;
constexpr int kStateLive = 1;
constexpr int kStateEmap = 4;

// Kinds whose area is the focus panel, with the pad behind "Open PTZ" for all but 2.
bool IsFocusKind(int kind)
{
    return kind == 2 || kind == 3 || kind == 7 || kind == 8 || kind == 9;
}

} // namespace

// --- Calls into the PTZ pad and the focus panel. Without a pad or panel each does nothing, as the bar's
// operations do. ---

QPtzFunc* QRealRightBar::PadFunc() const
{
    return m_ptzDlg != nullptr ? m_ptzDlg->PtzFunc() : nullptr;
}

void QRealRightBar::CreatePtzPad()
{
    // Pad and panel are created with the bar as parent, so Qt deletes them with it. Both start
    // hidden, and the area methods below show them when a window needs them.
    m_ptzDlg = new QPTZDlg(this);
    m_ptzDlg->hide();
    connect(m_ptzDlg, &QPTZDlg::sgnOnAdvanced, this, &QRealRightBar::OnPtzAdvanced);
    if (QPtzFunc* func = PadFunc())
        connect(func, &QPtzFunc::sgnBtnClick, this, &QRealRightBar::sgnBtnClick);
    connect(m_ptzDlg, &QPTZDlg::SignalSwitchFocus, this, &QRealRightBar::OnSwitchFocus);
    m_focusDlg = new QFocusControlDlg(this);
    m_focusDlg->move(8, 676);
    m_focusDlg->hide();
}

void QRealRightBar::SetPadEmbedded(bool embedded)
{
    if (m_ptzDlg != nullptr)
        m_ptzDlg->SetAdvancedHidden(embedded);
}

void QRealRightBar::PlacePtzPad(const QRect& rect)
{
    if (m_ptzDlg != nullptr)
        m_ptzDlg->setGeometry(rect);
}

void QRealRightBar::SetPtzPadVisible(bool visible)
{
    if (m_ptzDlg != nullptr)
        m_ptzDlg->setVisible(visible);
}

void QRealRightBar::PlaceFocusPanel(const QRect& rect)
{
    if (m_focusDlg != nullptr)
        m_focusDlg->setGeometry(rect);
}

void QRealRightBar::SetFocusPanelShown(bool shown, bool compact)
{
    if (m_focusDlg == nullptr)
        return;
    if (!shown) {
        m_focusDlg->hide();
        return;
    }
    m_focusDlg->show();
    WindowOrder::Instance()->BringForward(m_focusDlg);
    m_focusDlg->RefreshState();
    // Compact hides the panel's zoom part. It is used for the kinds that also have the pad behind
    // the button; kind 2 has no pad and gets the full panel.
    m_focusDlg->SetZoomHidden(compact);
}

void QRealRightBar::SetFocusControlsEnabled(bool enabled)
{
    if (m_focusDlg == nullptr)
        return;
    if (enabled)
        m_focusDlg->EnableControls();
    else
        m_focusDlg->DisableControls();
}

void QRealRightBar::SetFocusChannel(int wnd, const char* cameraId)
{
    if (m_focusDlg != nullptr)
        m_focusDlg->SetChannel(wnd, cameraId);
}

void QRealRightBar::PadSetChannel(int wnd, const char* cameraId, bool reset)
{
    QPtzFunc* func = PadFunc();
    if (func == nullptr)
        return;
    // On a reset, 3D positioning and mouse control are switched off while the camera id is still
    // at hand; after that the window's channel is set to empty.
    if (reset) {
        func->SetPosition3DOfWindow(cameraId, wnd, false);
        func->SetWndPtzCtrlOfWindow(cameraId, wnd, false);
        func->SetCurrentChannel(wnd, "");
    } else {
        func->SetCurrentChannel(wnd, cameraId);
    }
}

void QRealRightBar::PadSetEnabled(bool enabled)
{
    if (m_ptzDlg == nullptr)
        return;
    m_ptzDlg->SetControlsEnabled(enabled);
    if (QPtzFunc* func = PadFunc())
        func->SetPanelEnabled(enabled);
}

void QRealRightBar::PadShowPage(const char* cameraId)
{
    if (m_ptzDlg == nullptr)
        return;
    // The answer of SetMenuChannel picks the page: the menu for a channel that it accepts, the PTZ
    // page otherwise. A null id is passed on as an empty one.
    if (m_ptzDlg->SetMenuChannel(cameraId != nullptr ? cameraId : ""))
        m_ptzDlg->OnSwitchToMenu();
    else
        m_ptzDlg->OnSwitchToPtz();
}

void QRealRightBar::PadSetFocusEntries(bool switchFocus, bool laser)
{
    if (m_ptzDlg == nullptr)
        return;
    m_ptzDlg->SetFocusSwitchVisible(switchFocus);
    m_ptzDlg->SetLaserMeasureSupported(laser);
}

void QRealRightBar::ShowPtzFunction(int command, int parameter)
{
    // A key on a window that shows no steerable camera opens nothing and sends nothing.
    if (m_ptzDlg == nullptr || !SelectedWndTakesPtz(command))
        return;
    // The order matters: ShowPtzPad sets m_ptzPadShown, without which UpdatePTZArea stops early
    // for a video window. UpdatePTZArea then gives the pad the right channel before the command
    // goes out.
    ShowPtzPad();
    OnPtzAdvanced(true);
    UpdatePTZArea();
    m_ptzDlg->ExecuteCommand(command, parameter);
}

void QRealRightBar::PtzCommand(int code, bool writeLog)
{
    if (QPtzFunc* func = PadFunc())
        func->PtzCommand(code, false, writeLog);
}

bool QRealRightBar::IsPtzPositioningOn()
{
    QPtzFunc* func = PadFunc();
    // Without a pad the mode counts as off, so callers need no test of their own.
    return func != nullptr && func->IsPosition3DOn();
}

bool QRealRightBar::IsPtzMouseControlOn()
{
    QPtzFunc* func = PadFunc();
    return func != nullptr && func->IsWndPtzCtrlOn();
}

void QRealRightBar::ResetPtzPositioning()
{
    if (QPtzFunc* func = PadFunc())
        func->CancelPosition3D();
}

void QRealRightBar::ResetPtzMouseControl()
{
    if (QPtzFunc* func = PadFunc())
        func->CancelWndPtzCtrl();
}

void QRealRightBar::ClearPtzChannelStates()
{
    if (QPtzFunc* func = PadFunc())
        func->ResetWindowModes();
}

void QRealRightBar::ResetChannelAux(const char* cameraId)
{
    if (QPtzFunc* func = PadFunc())
        func->ResetChannelAux(cameraId);
}

int QRealRightBar::StopChannelPtzAction(const char* cameraId)
{
    QPtzFunc* func = PadFunc();
    // Here -1 means that there was no pad to ask; any other value comes from the pad itself.
    return func != nullptr ? func->StopChannelCruise(cameraId) : -1;
}

void QRealRightBar::MovePtzWndModes(int targetWnd, int sourceWnd)
{
    if (QPtzFunc* func = PadFunc())
        func->MoveWindowModes(targetWnd, sourceWnd);
}

// --- The PTZ area ---

int QRealRightBar::ClassifyPtzDevice(const std::string& cameraId)
{
    // The result steers UpdatePTZArea: -1 for an id that cannot be read, 0 for the pad, 2 for the
    // focus panel alone, 3 and 7 for the panel with the pad behind a button. Kind 1 gets the pad
    // only if the camera also reports PTZ. A device that is not found counts as 0.
    qint64 deviceId = -1;
    int channelNo = -1;
    if (cameraId.empty() || ParseChannelIdString(cameraId.c_str(), &deviceId, &channelNo) != 0)
        return -1;
    // Cleared for the device now being classified, so that the laser entry of the one before is
    // not offered for it.
    m_laserChannel = -1;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::IDevice* device = devices != nullptr ? devices->GetDevice(deviceId) : nullptr;
    if (device == nullptr)
        return 0;
    int kind = 0;
    const int type = devices->GetDeviceType(deviceId);
    if (type == 1) {
        // The tests below run from weak to strong and the last one that holds wins. A camera with
        // focus and PTZ focus goes from 0 to 2 to 3; with fish link as well it ends at 1. One that
        // reports none of these stays at 0.
        const bool focus = device->IsSupportFocus();
        const bool ptz = device->IsSupportPtz();
        const bool ptzFocus = device->IsSupportPtzFocus();
        const bool fishLink = device->IsSupportFishLink();
        if (ptz)
            kind = 0;
        if (focus)
            kind = 2;
        if (ptzFocus)
            kind = 3;
        if (fishLink)
            kind = 1;
    } else if (type == 18) {
        const bool ptz = device->IsSupportPtz();
        const bool focusPtz = device->IsSupportFocusPtz();
        const bool fishLink = device->IsSupportFishLink();
        // The two lenses are asked in different ways: channel 0 by IsSupportFocus, channel 1 by
        // IsSupportPtzFocus. Any other channel has no lens focus.
        const bool lensFocus = channelNo == 0 ? device->IsSupportFocus()
                                              : (channelNo == 1 ? device->IsSupportPtzFocus() : false);
        if (device->IsSupportLaser())
            m_laserChannel = channelNo;
        if (ptz)
            kind = 0;
        // A lens without focus PTZ gives 7. Where focus PTZ is supported the next test makes it 3,
        // with or without a lens, and fish link again overrides both.
        if (lensFocus)
            kind = focusPtz ? 2 : 7;
        if (focusPtz)
            kind = 3;
        if (fishLink)
            kind = 1;
    }
    // Gives back the device taken from GetDevice. There is no return between the two, and a new
    // one must not skip this call.
    device->Release();
    return kind;
}

void QRealRightBar::UpdatePTZArea()
{
    QRealPlayCtrl* ctrl = PlayCtrl();
    WndPlayInfo_t record;
    if (ctrl == nullptr || ctrl->GetSelectedWndPlayInfo(&record) != 0)
        return;
    // In the fish link layout, selecting window 0 leaves the area as it is, so the pad stays with
    // the channel it had before.
    if (m_fishLinkLayout && record.nWndIndex == 0)
        return;
    const bool live = record.nState == kStateLive;
    // Both entries are taken away first; the branches that support them switch them on again, so
    // nothing is left over from the window before.
    PadSetFocusEntries(false, false);

    if (record.nState == kStateEmap && record.pEmapView != nullptr) {
        // The pad steers the camera chosen on the map: the PTZ right is that camera's, not the map's.
        QEmapView* view = record.pEmapView;
        const std::string cameraId = view->GetSelectedCamera();
        // This method runs again and again for the same view, also from the slot itself.
        // Disconnecting first keeps a single connection; otherwise one choice on the map would
        // call the slot several times.
        disconnect(view, &QEmapView::SignalSelectVideoChanged, this, &QRealRightBar::OnEmapVideoChanged);
        connect(view, &QEmapView::SignalSelectVideoChanged, this, &QRealRightBar::OnEmapVideoChanged);
        const int kind = ClassifyPtzDevice(cameraId);
        m_openPtzBtn->hide();
        HideFocusArea();
        // On a map the pad works for kind 0 alone. The focus kinds get it disabled, because the
        // focus panel has just been hidden and is not used for map windows.
        if (kind == 0 && CheckChannelRight(cameraId.c_str(), kRightPtz)) {
            SetPtzEnabled(true);
            PadSetChannel(-1, cameraId.c_str(), false);
        } else {
            SetPtzEnabled(false);
        }
        return;
    }
    // The flag says that the area is in use, not that the pad can be seen: the focus branches
    // below hide the pad but leave the flag set, so the next selection is still handled. Map
    // windows are dealt with before this test.
    if (!m_ptzPadShown)
        return;

    const bool rightPtz = CheckChannelRight(record.strCameraId.c_str(), kRightPtz);
    const bool rightFocus = CheckChannelRight(record.strCameraId.c_str(), kRightFocus);
    const int kind = ClassifyPtzDevice(record.strCameraId);
    // Stored before SetPtzChannel, which reads it to decide whether the focus panel needs the new
    // channel too.
    m_ptzDeviceKind = kind;
    SetPtzChannel(record.nWndIndex, record.strCameraId.c_str(), false);

    if (kind == 2) {
        m_ptzAreaHeight = PtzAreaFocus;
        m_openPtzBtn->hide();
        SetPtzPadVisible(false);
        ShowFocusArea(false);
        // Focus controls need the focus right and a live picture; the PTZ right plays no part in
        // this branch.
        SetFocusControlsEnabled(rightFocus && live);
        return;
    }
    if (IsFocusKind(kind)) {
        m_openPtzBtn->show();
        m_ptzAreaHeight = PtzAreaFocus;
        SetPtzPadVisible(false);
        ShowFocusArea(true);
        PadSetFocusEntries(true, m_laserChannel != -1);
        SetFocusControlsEnabled(rightFocus && live);
        return;
    }
    // Asked separately because fish link hides PTZ in the classification: a camera with both is
    // kind 1, yet it can be steered and gets the pad. An empty window has kind -1 and no support,
    // and so ends in the last branch.
    const bool ptzSupported = CameraDeviceSupportsPtz(record.strCameraId);
    m_openPtzBtn->hide();
    if (kind == 0 || ptzSupported) {
        PadSetFocusEntries(false, m_laserChannel != -1);
        ShowPtzPad();
        HideFocusArea();
        SetPtzEnabled(rightPtz && live);
    } else {
        HideFocusArea();
        SetPtzEnabled(false);
    }
}

bool QRealRightBar::CameraDeviceSupportsPtz(const std::string& cameraId) const
{
    qint64 deviceId = -1;
    int channelNo = -1;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    // Answers for type 1 only. Other devices give false here, which does not mean that they cannot
    // be steered: SelectedWndTakesPtz accepts them before it asks.
    if (devices == nullptr || ParseChannelIdString(cameraId.c_str(), &deviceId, &channelNo) != 0 ||
        devices->GetDeviceType(deviceId) != 1)
        return false;
    MeridLogic::IDevice* device = devices->GetDevice(deviceId);
    if (device == nullptr)
        return false;
    const bool supported = device->IsSupportPtz();
    device->Release();
    return supported;
}

bool QRealRightBar::SelectedWndTakesPtz(int command)
{
    QRealPlayCtrl* ctrl = PlayCtrl();
    WndPlayInfo_t record;
    if (ctrl == nullptr || ctrl->GetSelectedWndPlayInfo(&record) != 0)
        return false;
    // An e-map window steers the camera chosen on its map.
    std::string cameraId = record.strCameraId;
    if (record.nState == kStateEmap && record.pEmapView != nullptr)
        cameraId = record.pEmapView->GetSelectedCamera();
    else if (record.nState != kStateLive)
        return false;
    if (cameraId.empty() || !CheckChannelRight(cameraId.c_str(), kRightPtz))
        return false;
    // A camera reports what it can do; a recorder's channel may be a dome behind it, so it is steered as the
    // pad steers it.
    qint64 deviceId = -1;
    int channelNo = -1;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (devices == nullptr || ParseChannelIdString(cameraId.c_str(), &deviceId, &channelNo) != 0)
        return false;
    if (devices->GetDeviceType(deviceId) != 1)
        return true;
    if (CameraDeviceSupportsPtz(cameraId))
        return true;
    // A motorised lens takes the zoom, focus and aperture commands alone.
    const bool lensCommand = command >= 8 && command <= 13;
    // The device is fetched for commands 8 to 13 alone. Command 10 asks the lens, while command 3
    // leaves the pointer null and is refused just like a device that is not found.
    MeridLogic::IDevice* device = lensCommand ? devices->GetDevice(deviceId) : nullptr;
    if (device == nullptr)
        return false;
    const bool lens = device->IsSupportFocus() || device->IsSupportPtzFocus();
    device->Release();
    return lens;
}

void QRealRightBar::SetPtzChannel(int wnd, const char* cameraId, bool reset)
{
    // strncmp must not be given a null pointer, so a missing id is turned into an empty one first.
    if (cameraId == nullptr)
        cameraId = "";
    // Nothing is sent again for the same window and camera. The comparison stops at the length the
    // buffer can hold, since a longer id was stored cut off and would otherwise look new on each
    // call.
    if (wnd == m_ptzWnd && std::strncmp(cameraId, m_ptzCameraId, sizeof(m_ptzCameraId) - 1) == 0)
        return;
    m_ptzWnd = wnd;
    qstrncpy(m_ptzCameraId, cameraId, sizeof(m_ptzCameraId));
    if (IsFocusKind(m_ptzDeviceKind) && m_focusDlg != nullptr)
        SetFocusChannel(wnd, m_ptzCameraId);
    if (m_ptzDlg != nullptr)
        PadSetChannel(wnd, m_ptzCameraId, reset);
}

void QRealRightBar::SetPtzEnabled(bool enabled)
{
    m_ptzEnabled = enabled;
    // The panel follows the PTZ state for kind 2 alone. For the other focus kinds it has its own
    // right, so enabling the pad must not touch it.
    if (m_ptzDeviceKind == 2 && m_focusDlg != nullptr)
        SetFocusControlsEnabled(enabled);
    if (m_ptzDlg != nullptr)
        PadSetEnabled(enabled);
}

void QRealRightBar::ShowPtzPad()
{
    if (m_ptzDlg == nullptr)
        return;
    // The height follows the mode the pad was left in, so a pad that was advanced when hidden gets
    // the advanced height back. It has to be set before PlacePtzPadInArea uses it.
    m_ptzAreaHeight = m_advanced ? PtzAreaAdvanced : PtzAreaNormal;
    WndPlayInfo_t record;
    if (QRealPlayCtrl* ctrl = PlayCtrl())
        ctrl->GetSelectedWndPlayInfo(&record);
    PadShowPage(record.strCameraId.c_str());
    PlacePtzPadInArea();
    SetPtzPadVisible(true);
    m_ptzPadShown = true;
}

// The pad takes the area's height whenever that changes (the focus panel swapped for the pad, the advanced
// toggle), not only when the bar is resized; otherwise the advanced functions stay cut off.
void QRealRightBar::PlacePtzPadInArea()
{
    // The area ends at the bottom edge of the bar and the pad is 10 pixels lower in height. In a
    // bar 1000 pixels high with an area of 300, the pad starts at 999 - 300 + 1 = 700 and is 290
    // high.
    if (m_currentTab != -1 && m_ptzAreaHeight > 0)
        PlacePtzPad(QRect(7, rect().bottom() - m_ptzAreaHeight + 1, TabWidth, m_ptzAreaHeight - 10));
}

void QRealRightBar::HidePtzPad()
{
    if (m_ptzDlg == nullptr)
        return;
    // More than hiding: with the flag cleared, UpdatePTZArea skips video windows until ShowPtzPad
    // is called again, and the height of 0 keeps PlacePtzPadInArea from moving the pad.
    SetPtzPadVisible(false);
    m_ptzPadShown = false;
    m_ptzAreaHeight = 0;
}

void QRealRightBar::ShowFocusArea(bool compact)
{
    if (m_focusDlg == nullptr)
        return;
    // Callers set m_ptzAreaHeight to the focus height before they call this, so the new height is
    // in place when ShowTab runs.
    SetFocusPanelShown(true, compact);
    ShowTab(m_currentTab);
}

void QRealRightBar::HideFocusArea()
{
    if (m_focusDlg == nullptr)
        return;
    SetFocusPanelShown(false, false);
    m_openPtzBtn->hide();
    ShowTab(m_currentTab);
}

void QRealRightBar::OnEmapVideoChanged(std::string /*strCameraID*/)
{
    // Views stay connected after another window is selected. A choice on a map that is not in the
    // selected window is dropped here, so it cannot take over the area.
    auto* view = qobject_cast<QEmapView*>(sender());
    QRealPlayCtrl* ctrl = PlayCtrl();
    WndPlayInfo_t record;
    if (view == nullptr || ctrl == nullptr || ctrl->GetSelectedWndPlayInfo(&record) != 0 || record.pEmapView != view)
        return;
    UpdatePTZArea();
}

void QRealRightBar::OnPtzAdvanced(bool bAdvanced)
{
    // Height and mode change together, before ShowTab and the placing of the pad. ShowPtzPad reads
    // m_advanced later to find the same height again.
    m_ptzAreaHeight = bAdvanced ? PtzAreaAdvanced : PtzAreaNormal;
    m_advanced = bAdvanced;
    ShowTab(m_currentTab);
    PlacePtzPadInArea();
}

void QRealRightBar::OnSwapFocusPTZ()
{
    SetFocusPanelShown(false, false);
    m_openPtzBtn->hide();
    // The pad leaves its advanced mode too, so that its toggle agrees with the area's height; it reports
    // the change back through sgnOnAdvanced.
    if (m_ptzDlg != nullptr && m_ptzDlg->IsAdvancedMode())
        m_ptzDlg->OnNormal();
    // Called directly as well, since a pad that is already in normal mode is not asked to change
    // and reports nothing. If it did report, this call just repeats the same values.
    OnPtzAdvanced(false);
    QRealPlayCtrl* ctrl = PlayCtrl();
    WndPlayInfo_t record;
    if (ctrl == nullptr || ctrl->GetSelectedWndPlayInfo(&record) != 0)
        return;
    // The channel comes before the enabling, so the controls are not switched on for the camera
    // chosen before. The pad is shown even if it stays disabled.
    SetPtzChannel(record.nWndIndex, record.strCameraId.c_str(), false);
    SetPtzEnabled(record.nState == kStateLive && CheckChannelRight(record.strCameraId.c_str(), kRightPtz));
    ShowPtzPad();
}

void QRealRightBar::OnSwitchFocus()
{
    SetFocusPanelShown(true, true);
    m_openPtzBtn->show();
    QRealPlayCtrl* ctrl = PlayCtrl();
    WndPlayInfo_t record;
    if (ctrl == nullptr || ctrl->GetSelectedWndPlayInfo(&record) != 0)
        return;
    SetPtzChannel(record.nWndIndex, record.strCameraId.c_str(), false);
    // The focus height must be set before ShowFocusArea lays out the tab again. m_ptzPadShown is
    // left as it is, so UpdatePTZArea goes on following the selection.
    m_ptzAreaHeight = PtzAreaFocus;
    SetPtzPadVisible(false);
    ShowFocusArea(true);
    SetFocusControlsEnabled(record.nState == kStateLive && CheckChannelRight(record.strCameraId.c_str(), kRightFocus));
}

// --- The Link/Fish switch ---

void QRealRightBar::SetFishLinkSwitchPictures(bool on)
{
    // On takes the "slider_" pictures and off the "slider_check_" ones: hovering over the switch
    // while it is off shows slider_check_hover.png.
    const QString prefix = on ? QStringLiteral("./Skin/theme1/real/slider_") : QStringLiteral("./Skin/theme1/real/slider_check_");
    m_fishLinkSwitch->SetPixmapFiles(prefix + QStringLiteral("normal.png"), prefix + QStringLiteral("hover.png"),
                                     prefix + QStringLiteral("press.png"), prefix + QStringLiteral("dis.png"),
                                     QString());
}

void QRealRightBar::OnSwapFishLinkMode()
{
    m_fishLinkMode = !m_fishLinkMode;
    SetFishLinkSwitchPictures(m_fishLinkMode);
    m_fishLinkSwitch->update();
    // The page keeps the mode (it decides whether a drag steers the dewarped view) and tells its dialog.
    if (QRealMonitorDlg* page = Page())
        page->SetFishLinkCtrlMode(m_fishLinkMode ? 1 : 0);
}

void QRealRightBar::SetFishLinkModeAndUpdateBtn(bool bOn)
{
    // Brings the switch in line with a mode set elsewhere. Unlike OnSwapFishLinkMode it does not
    // tell the page, so the caller must already have done what the mode needs.
    SetFishLinkSwitchPictures(bOn);
    m_fishLinkMode = bOn;
}

void QRealRightBar::OnCloseFishLinkWnd()
{
    if (m_fishLinkWnd == nullptr)
        return;
    // The window is deleted at once and the pointer cleared, so a second call returns at the test
    // above and code that checks the pointer sees that the window is gone.
    m_fishLinkWnd->hide();
    delete m_fishLinkWnd;
    m_fishLinkWnd = nullptr;
}

void QRealRightBar::OnCloseMasterSlaveTrackWnd()
{
    if (m_masterSlaveWnd == nullptr)
        return;
    m_masterSlaveWnd->hide();
    delete m_masterSlaveWnd;
    m_masterSlaveWnd = nullptr;
}

// --- E-map entries ---

void QRealRightBar::onInsertEmap(qlonglong iMapId, qlonglong mission)
{
    if (QRealMonitorDlg* page = Page())
        page->SetSliceBarVisible(false);
    // A mission of -1 opens the editor in any case; another one must match the pending request.
    // With 7 pending, mission 7 opens it and clears the request, so a second 7 is ignored.
    if (mission != -1 && mission != m_pendingEmapRequest)
        return;
    if (mission != -1)
        m_pendingEmapRequest = -1;
    ShowEmapEditor(iMapId);
}

// show() does not wait, so the caller goes on while the editor is open. The bar keeps no pointer
// to it.
void QRealRightBar::ShowEmapEditor(int64_t mapId)
{
    (new QtEmapEditDLG(mapId, parentWidget()))->show();
}

void QRealRightBar::onDelEmap(qlonglong iMapId)
{
    // The list holds registry indexes, which may lie on any page. With 4 windows per page on page
    // 1, index 6 is window 6 - 4 = 2 and is closed; index 9 belongs to page 2 and just loses its
    // entry.
    QList<int> wnds;
    m_videoOpenManager->GetEmapWndIndexes(iMapId, wnds);
    QRealPlayCtrl* ctrl = PlayCtrl();
    const int perPage = GetWndCountPerPage();
    for (int index : wnds) {
        // Goes to the manager directly, because the bar's own RemoveOpenVideoInfo would add the
        // page offset to an index that already contains it.
        m_videoOpenManager->RemoveOpenVideoInfo(index);
        if (ctrl != nullptr && perPage > 0 && index / perPage == m_currentPage)
            ctrl->CloseVideo(index - m_currentPage * perPage, true);
    }
}

void QRealRightBar::onModifyEmap(qlonglong iMapId)
{
    QRealPlayCtrl* ctrl = PlayCtrl();
    // A count of 0 or less must end here, as the loop divides by it.
    const int perPage = GetWndCountPerPage();
    if (ctrl == nullptr || perPage <= 0)
        return;
    QList<int> wnds;
    m_videoOpenManager->GetEmapWndIndexes(iMapId, wnds);
    for (int index : wnds) {
        // Maps on other pages need nothing now: ChangeCurrentWndPage opens them anew when their
        // page is shown.
        if (index / perPage != m_currentPage)
            continue;
        WndPlayInfo_t record;
        // The registry entry alone does not prove that the window shows a map at this moment, so
        // its state and view are checked. The view is then given its own position again, which
        // keeps the part of the map the user was looking at.
        if (ctrl->GetWndPlayInfo(index - m_currentPage * perPage, &record) == 0 && record.nState == kStateEmap &&
            record.pEmapView != nullptr)
            record.pEmapView->SetViewPosition(record.pEmapView->GetViewPosition());
    }
}
