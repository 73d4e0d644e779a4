/*
 * Carries out the window-menu commands. ExecuteCommand turns a number into a method call; the
 * method typically copies the selected window's record, works out the wanted state from it and
 * passes that to the play control, the page or the engine. Continuous captures span two calls:
 * ContinueCapture stores the request id with its folder under the lock, and OnMultiCaptureResult
 * takes the entry out and notifies the user. Init has to come first, since commands return without
 * effect while the pointers they need are null.
 */
#include "RealPlayCtrl/crealplaycommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include "PlayBackCtrl/LocalRecordAndPicture/capturefailure.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"

namespace {

const int kMaxWindows = 64;
const int kPlaybackModule = 10;

QString Tr(const char* text)
{
    // A text with no translation under this context comes back unchanged.
    return QCoreApplication::translate("CRealPlayCommand", text);
}

// The picture context of a window's channel; false when its identifier does not name a device and channel.
// Without a channel name for one channel the context names the device's multi-channel picture when asked to.
bool BuildCaptureSource(const WndPlayInfo_t& record, bool multiChannelName, CaptureSourceInfo_t& source)
{
    qint64 deviceId = -1;
    int channelNo = -1;
    // Both values start at -1, so an identifier that leaves either one unset is refused as well.
    if (ParseChannelIdString(record.strCameraId.c_str(), &deviceId, &channelNo) != 0 || deviceId < 0 ||
        channelNo < 0)
        return false;
    // Device ids are 64-bit: the text carries the whole id.
    source.strDeviceId = std::to_string(deviceId);
    source.strChannelId = record.strCameraId;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::IDevice* device = devices != nullptr ? devices->GetDevice(deviceId) : nullptr;
    // An unknown device is no failure: the source already carries both identifiers, and only the
    // names are left unfilled.
    if (device == nullptr)
        return true;
    source.strDeviceName = device->GetName();
    // Single pictures ask for the multi-channel name and continuous captures do not, so with
    // stream type 0 the two can carry different channel names.
    if (multiChannelName && record.nStreamType == 0) {
        source.strChannelName = "MultiChannel";
    } else if (MeridLogic::IChannel* channel = device->GetChannel(1, channelNo)) {
        source.strChannelName = channel->GetName();
        // The channel and the device obtained above are each released once, after their names have
        // been read.
        channel->Release();
    }
    device->Release();
    return true;
}

int CaptureFormat()
{
    return QSystem::GetInstance()->m_SystemConfig.CaptureFormat;
}

// The main window that holds the widget, for the module container.
QSingleMainDlg* MainWindowOf(QWidget* widget)
{
    // The walk starts at the widget itself and ends with null when no ancestor is a main window.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* window = qobject_cast<QSingleMainDlg*>(w))
            return window;
    }
    return nullptr;
}

} // namespace

void CRealPlayCommand::ExecuteCommand(int command)
{
    // Numbers with a case of their own return from the switch, and only the rest reach the range
    // tests below. Those ranges do not overlap, so their order does not matter, and a number in
    // none of them, such as 41 or 42, does nothing.
    switch (command) {
    case CMD_FULLSCREEN: FullScreen(); return;
    case CMD_CLOSE_VIDEO: CloseVideo(); return;
    case CMD_CLOSE_ALL_VIDEO: CloseAllVideo(); return;
    case CMD_LOCAL_RECORD: SwitchLocalRecord(); return;
    case CMD_REMOTE_TALK: SwitchRemoteTalk(); return;
    case CMD_CAPTURE_PICTURE: CapturePicture(); return;
    case CMD_CONTINUE_CAPTURE: ContinueCapture(); return;
    case CMD_MAIN_STREAM: SwitchToMainStream(); return;
    case CMD_ASSIST_STREAM: SwitchToAssistStream(); return;
    case CMD_ASSIST_STREAM2: SwitchToAssistStream2(); return;
    case CMD_IMAGE_ADJUST: ShowImageAdjust(); return;
    case CMD_AUDIO: SwitchAudio(); return;
    case CMD_TALK: SwitchTalk(); return;
    case CMD_INSTANT_REPLAY: SwitchInstantReplay(); return;
    case CMD_PLAYBACK: OpenPlayback(); return;
    case CMD_IVS_RULE: SwitchIvsRule(); return;
    case CMD_IVS_OBJECT: SwitchIvsObject(); return;
    case CMD_CROWD_MAP: SwitchCrowdMap(); return;
    default: break;
    }
    if (command >= CMD_FISHEYE_INSTALL_FIRST && command <= CMD_FISHEYE_INSTALL_LAST) {
        static const int kInstallTypes[] = {1, 0, 2};
        SetFisheyeInstallType(kInstallTypes[command - CMD_FISHEYE_INSTALL_FIRST]);
    } else if (command >= CMD_SCALE_FIRST && command <= CMD_SCALE_LAST) {
        SetScaleType(command - CMD_SCALE_FIRST);
    } else if (command >= CMD_FISHEYE_MODE_FIRST && command <= CMD_FISHEYE_MODE_LAST) {
        SetFisheyeDisplayMode(command - CMD_FISHEYE_MODE_FIRST);
    } else if (command >= CMD_VIDEO_SPLIT_FIRST && command <= CMD_VIDEO_SPLIT_LAST) {
        SetVideoSplitMode(command - CMD_VIDEO_SPLIT_FIRST);
    }
}

void CRealPlayCommand::FullScreen()
{
    if (m_page != nullptr)
        m_page->OnFullScreen();
}

void CRealPlayCommand::CloseVideo()
{
    WndPlayInfo_t record;
    // The page is optional here: without it the video still closes, and only the recording,
    // mouse-mode and right-bar steps drop out.
    if (m_playCtrl == nullptr || m_playCtrl->GetSelectedWndPlayInfo(&record) != 0)
        return;
    const int wnd = record.nWndIndex;
    if (m_page != nullptr) {
        // The recording ends while its video is still open. The index was copied from the record,
        // so it still serves for the right bar after the close.
        m_page->StopLocalRecord(wnd);
        m_page->StopPtzMouseModes();
    }
    m_playCtrl->CloseVideo(wnd, true);
    if (m_page != nullptr && m_page->GetRightBar() != nullptr)
        m_page->GetRightBar()->RemoveOpenVideoInfo(wnd);
}

void CRealPlayCommand::CloseAllVideo()
{
    if (m_playCtrl == nullptr)
        return;
    const int answer = LXGUI::LXMessageBox::ShowInformation(m_playCtrl, Tr("Prompt"),
                                                            Tr("Are you sure to close all video windows?"),
                                                            LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    // Any answer but Ok, closing the box included, leaves all windows as they are.
    if (answer != LXGUI::LXMessageBox::Ok)
        return;
    // Every index is visited without asking whether it plays, so all recordings are told to stop
    // before CloseAllVideo takes their video away.
    for (int wnd = 0; wnd < kMaxWindows; ++wnd) {
        if (m_page != nullptr)
            m_page->StopLocalRecord(wnd);
        m_playCtrl->SetWndFishMode(wnd, 15);
    }
    if (m_page != nullptr)
        m_page->ResetPtzStateAndPageMode();
    m_playCtrl->CloseAllVideo();
    if (m_page != nullptr) {
        if (m_page->GetRightBar() != nullptr)
            m_page->GetRightBar()->ClearOpenVideoInfo();
        m_page->SetSliceBarPage(0);
    }
}

void CRealPlayCommand::SwitchLocalRecord()
{
    WndPlayInfo_t record;
    if (m_playCtrl == nullptr || m_page == nullptr || m_playCtrl->GetSelectedWndPlayInfo(&record) != 0)
        return;
    // A window in any other state is left alone. No target state is worked out here; the page gets
    // only the index.
    if (record.nState == 1)
        m_page->ToggleLocalRecord(record.nWndIndex);
}

void CRealPlayCommand::SwitchRemoteTalk()
{
    if (m_playCtrl == nullptr)
        return;
    WndPlayInfo_t record;
    m_playCtrl->GetSelectedWndPlayInfo(&record);
    // Remote talk reads bTalk2Open and passes true as the last argument, whereas SwitchTalk reads
    // bTalkOpen and passes false. The flag and the argument must stay paired, or one kind of talk
    // would be switched by the state of the other.
    m_playCtrl->SwitchTalk(record.nWndIndex, record.bTalk2Open == 0, true, true);
}

void CRealPlayCommand::SwitchTalk()
{
    if (m_playCtrl == nullptr)
        return;
    WndPlayInfo_t record;
    m_playCtrl->GetSelectedWndPlayInfo(&record);
    m_playCtrl->SwitchTalk(record.nWndIndex, record.bTalkOpen == 0, true, false);
}

void CRealPlayCommand::SwitchAudio()
{
    WndPlayInfo_t record;
    if (m_playCtrl == nullptr || m_playCtrl->GetSelectedWndPlayInfo(&record) != 0)
        return;
    // An open sound (1) asks for 0 and a closed one (0) asks for 1, and only for a window in state
    // 1.
    if (record.nState == 1)
        m_playCtrl->SwitchAudio(record.nWndIndex, record.bSoundOpen == 0 ? 1 : 0, 0, false);
}

void CRealPlayCommand::SwitchInstantReplay()
{
    if (m_playCtrl == nullptr)
        return;
    WndPlayInfo_t record;
    m_playCtrl->GetSelectedWndPlayInfo(&record);
    // The command remembers nothing itself. It asks for the opposite of the record's flag, so a
    // repeated command alternates only as far as the record follows the change.
    m_playCtrl->SwitchInstantReplay(record.nWndIndex, record.bInstantReplay == 0);
}

// Leaves digital zoom the way the zoom button does: the record says zoom is on, so the switch turns it off.
static void LeaveDigitalZoom(QRealPlayCtrl* playCtrl, QRealMonitorDlg* page, int wnd, WndPlayInfo_t record)
{
    // The record is passed by value, so the forced flag does not reach the caller's copy. The
    // whole record is written back, not one field, so this belongs before the caller's other
    // changes to the window; later it would carry older values.
    record.bEZoom = 1;
    playCtrl->SetWndPlayInfo(wnd, record);
    page->SwitchDigitalZoom(wnd);
}

static void SwitchStream(QRealPlayCtrl* playCtrl, QRealMonitorDlg* page, int streamType)
{
    if (playCtrl == nullptr || page == nullptr)
        return;
    WndPlayInfo_t record;
    playCtrl->GetSelectedWndPlayInfo(&record);
    if (record.nState != 1)
        return;
    const int wnd = record.nWndIndex;
    // The order matters: zoom is left and the recording stopped while the old stream still runs,
    // and only then is the stream switched. The right bar comes last, with the same window and
    // camera under the new stream type.
    LeaveDigitalZoom(playCtrl, page, wnd, record);
    page->StopLocalRecord(wnd);
    playCtrl->SwitchStreamType(wnd, streamType, true);
    if (page->GetRightBar() != nullptr)
        page->GetRightBar()->AddOpenVideoInfo(wnd, record.strCameraId, streamType);
}

void CRealPlayCommand::SwitchToMainStream()
{
    // Menu numbers 9, 10 and 11 end up as stream types 1, 2 and 3 through this method and the two
    // after it.
    SwitchStream(m_playCtrl, m_page, 1);
}

void CRealPlayCommand::SwitchToAssistStream()
{
    SwitchStream(m_playCtrl, m_page, 2);
}

void CRealPlayCommand::SwitchToAssistStream2()
{
    SwitchStream(m_playCtrl, m_page, 3);
}

void CRealPlayCommand::CapturePicture()
{
    if (m_picAccessCtrl == nullptr)
        return;
    // The Dialog flag keeps the snapshot control a window of its own although it gets a parent. Qt
    // hides a widget whose parent is set this way.
    if (m_playCtrl != nullptr)
        m_picAccessCtrl->setParent(m_playCtrl, Qt::Dialog | Qt::FramelessWindowHint);
    WndPlayInfo_t record;
    if (m_playCtrl == nullptr)
        return;
    // m_targetWnd is not cleared here, so a window set with SetTargetWnd stays the target of later
    // single pictures until -1 is set again.
    const int found = m_targetWnd == -1 ? m_playCtrl->GetSelectedWndPlayInfo(&record)
                                        : m_playCtrl->GetWndPlayInfo(m_targetWnd, &record);
    if (found != 0)
        return;
    CaptureSourceInfo_t source;
    if (!BuildCaptureSource(record, true, source))
        return;
    // A dewarped or split window is taken as it is shown, not as the camera sends it.
    const bool fisheyePicture = record.nFishMode >= 0 || record.nSplitKind != 0;
    // Display mode 0 already counts as dewarped; the plain picture needs a negative mode and split
    // kind 0.
    m_picAccessCtrl->CapturePicture(source, record.nPlayPort, CaptureFormat(), record.nStreamType, false,
                                    QDateTime(), fisheyePicture);
}

void CRealPlayCommand::ContinueCapture()
{
    WndPlayInfo_t record;
    if (m_picAccessCtrl == nullptr || m_playCtrl == nullptr || m_playCtrl->GetSelectedWndPlayInfo(&record) != 0 ||
        record.nState != 1)
        return;
    CaptureSourceInfo_t source;
    if (!BuildCaptureSource(record, false, source))
        return;
    // The folder is noted at the time of the request, so a failure notice names this one even if
    // the setting changes before the result arrives.
    const QString folder = QPicAccessCtrl::CaptureFolder();
    const int requestId = m_picAccessCtrl->ContinueCapture(source, record.nPlayPort, CaptureFormat(),
                                                           record.nStreamType);
    // A negative id means no capture was started, so there is no result to wait for.
    if (requestId < 0)
        return;
    // The entry must be in place before the result is handed on, because OnMultiCaptureResult
    // turns away an id it does not find. The lock is not held during the capture call itself.
    wkl::DAutoLock lock(m_lock);
    m_pendingCaptures.insert(requestId, folder);
}

void CRealPlayCommand::ShowImageAdjust()
{
    if (m_colorAdjustCtrl == nullptr)
        return;
    // Centres the control over its parent in screen coordinates: a parent at x = 200 and 1000 wide
    // with a control 400 wide gives 200 + 300 = 500. A control larger than its parent gets a
    // negative offset and sticks out equally on both sides.
    if (QWidget* parent = m_colorAdjustCtrl->parentWidget()) {
        const QPoint origin = parent->mapToGlobal(QPoint(0, 0));
        m_colorAdjustCtrl->move(origin + QPoint((parent->width() - m_colorAdjustCtrl->width()) / 2,
                                                (parent->height() - m_colorAdjustCtrl->height()) / 2));
    }
    m_colorAdjustCtrl->show();
}

void CRealPlayCommand::OpenPlayback()
{
    if (m_playCtrl == nullptr || m_page == nullptr)
        return;
    WndPlayInfo_t record;
    m_playCtrl->GetSelectedWndPlayInfo(&record);
    QWidget* module = nullptr;
    QContainManager::GetInstance()->ActivateOrOpenModule(MainWindowOf(m_page), kPlaybackModule, &module, QString(),
                                                         false);
    // The playback page takes the channel identifier as text and answers with a 64-bit result; it reads both
    // during this synchronous call.
    qint64 unused = -1;
    // Both pointers lead to locals of this method, so the event must not be queued: they would
    // dangle once the method returned.
    SendUIEvent<UIEVENT_PLAY_CHANNEL>(module, record.strCameraId.c_str(), &unused);
}

void CRealPlayCommand::PlaybackByView(int groupId, int itemId)
{
    if (m_page == nullptr)
        return;
    QWidget* module = nullptr;
    QContainManager::GetInstance()->ActivateOrOpenModule(MainWindowOf(m_page), kPlaybackModule, &module, QString(),
                                                         false);
    // The playback page reads the group from the low half of a 64-bit cell and writes its result over the whole
    // cell, so the group travels in one.
    const qint32 viewId = itemId;
    // The step through quint32 keeps the upper half zero. Group -1 becomes 0x00000000FFFFFFFF,
    // whose low half still reads as -1; a direct cast would fill the upper half with ones.
    qint64 groupAndResult = qint64(quint32(groupId));
    SendUIEvent<UIEVENT_PLAY_SAVED_VIEW>(module, &viewId, &groupAndResult);
}

void CRealPlayCommand::SwitchIvsRule()
{
    if (m_playCtrl == nullptr)
        return;
    WndPlayInfo_t record;
    m_playCtrl->GetSelectedWndPlayInfo(&record);
    const int wnd = record.nWndIndex;
    // Each overlay is flipped from its own flag in the copy taken above, so what one call changes
    // does not influence the next.
    m_playCtrl->ShowIvsRule(wnd, !record.bIvsRule);
    // Languages other than Chinese offer one entry for every overlay kind.
    if (QSystem::GetInstance()->m_SettingsInfo.LanguageCode != QLatin1String("zh_cn")) {
        m_playCtrl->ShowIvsKind3(wnd, !record.bIvsKind3);
        m_playCtrl->ShowIvsObject(wnd, !record.bIvsObject);
    }
}

void CRealPlayCommand::SwitchIvsObject()
{
    if (m_playCtrl == nullptr)
        return;
    WndPlayInfo_t record;
    m_playCtrl->GetSelectedWndPlayInfo(&record);
    // Flips the object overlay alone; with the language zh_cn, SwitchIvsRule does not touch it.
    m_playCtrl->ShowIvsObject(record.nWndIndex, !record.bIvsObject);
}

void CRealPlayCommand::SwitchCrowdMap()
{
    WndPlayInfo_t record;
    if (m_playCtrl == nullptr || m_playCtrl->GetSelectedWndPlayInfo(&record) != 0)
        return;
    m_playCtrl->ShowCrowdMap(record.nWndIndex, !record.bCrowdMap);
}

void CRealPlayCommand::SetScaleType(int scaleType)
{
    WndPlayInfo_t record;
    if (m_playCtrl == nullptr || m_page == nullptr || m_playCtrl->GetSelectedWndPlayInfo(&record) != 0)
        return;
    // A non-zero type goes on without a size. Only type 0 is sent with the picture's width and
    // height.
    if (scaleType != 0) {
        m_playCtrl->SetWndScaleType(record.nWndIndex, scaleType, 0, 0);
        return;
    }
    // The record's size is the starting value and stays in use when there is no render component
    // to ask.
    int width = record.nPicWidth;
    int height = record.nPicHeight;
    if (Nexa::IRenderComponent* render = TalClientApp().m_pRenderComponent)
        render->GetPictureSize(record.nPlayPort, &width, &height);
    m_playCtrl->SetWndScaleType(record.nWndIndex, 0, width, height);
}

void CRealPlayCommand::SetVideoSplitMode(int mode)
{
    WndPlayInfo_t record;
    if (m_playCtrl == nullptr || m_playCtrl->GetSelectedWndPlayInfo(&record) != 0)
        return;
    // A recording keeps the picture it started with.
    if (record.bRecording != 0)
        return;
    // Mode 0 turns the window's zoom flag off and modes 1 and 2 turn it on, before the engine
    // changes the split.
    m_playCtrl->SetWndEZoom(record.nWndIndex, mode != 0);
    if (QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction())
        engine->SetWndPicSplit(record.nWndIndex, mode);
}

// Works as a switch for each install type: choosing the type already in use closes the fisheye
// view, and another type restarts it. With type 1 in use, command 27 closes the view, while
// command 28 reopens it with type 0. A split window is refused.
void CRealPlayCommand::SetFisheyeInstallType(int installType)
{
    WndPlayInfo_t record;
    if (m_playCtrl == nullptr || m_playCtrl->GetSelectedWndPlayInfo(&record) != 0 || record.nSplitKind != 0)
        return;
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    if (engine == nullptr)
        return;
    const int wnd = record.nWndIndex;
    const int port = record.nPlayPort;
    // Comes first because it writes the copied record back; the fisheye settings made below would
    // otherwise be followed by older values.
    if (m_page != nullptr)
        LeaveDigitalZoom(m_playCtrl, m_page, wnd, record);
    m_playCtrl->SetWndEZoom(wnd, true);
    if (record.nFishInstall == installType) {
        engine->StopFisheye(port);
        // -1 is the value the other methods here read as no install type and no dewarping.
        engine->SetWndFishParam(wnd, -1, -1, true);
        if (m_page != nullptr)
            m_page->UpdateRightBarPTZArea();
        m_playCtrl->SetWndFishMode(wnd, 0);
        // The saved status goes by camera and not by window, so it has to be removed separately
        // from the window's own settings.
        m_playCtrl->RemoveFishStatus(record.strCameraId);
        m_playCtrl->SetWndEZoom(wnd, false);
        // Without a render component the size stays 0 by 0 and is passed on like that.
        int width = 0;
        int height = 0;
        if (Nexa::IRenderComponent* render = TalClientApp().m_pRenderComponent)
            render->GetPictureSize(port, &width, &height);
        m_playCtrl->SetWndScaleType(wnd, 0, width, height);
        // Brings back the overlays that opening a fisheye view hides at the end of this method.
        m_playCtrl->ShowIvsAll(wnd, true);
        return;
    }
    // The running view is stopped by port before the new one is opened by window index. A new
    // install type starts in display mode 0, whatever mode was in use before.
    engine->StopFisheye(port);
    engine->OpenFisheye(wnd, installType, 0);
    if (m_page != nullptr)
        m_page->UpdateRightBarPTZArea();
    m_playCtrl->SetWndFishMode(wnd, 0);
    m_playCtrl->SetWndFisheye(wnd, true, installType, 0);
    engine->SetWndFishParam(wnd, installType, 0, false);
    m_playCtrl->SaveFishStatus(record.strCameraId, installType, 0);
    engine->EnableIvsDraw(wnd, false);
    m_playCtrl->ShowIvsAll(wnd, false);
}

void CRealPlayCommand::SetFisheyeDisplayMode(int displayMode)
{
    WndPlayInfo_t record;
    if (m_playCtrl == nullptr || m_playCtrl->GetSelectedWndPlayInfo(&record) != 0 || record.nSplitKind != 0)
        return;
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    // Unlike the install type, choosing the current display mode again changes nothing; it does
    // not close the view.
    if (engine == nullptr || displayMode == record.nFishMode)
        return;
    const int wnd = record.nWndIndex;
    // A display mode may be chosen before any install type. The view is then opened, and its
    // status saved, with install type 0.
    const int installType = record.nFishInstall == -1 ? 0 : record.nFishInstall;
    if (m_page != nullptr)
        m_page->UpdateRightBarPTZArea();
    m_playCtrl->SetWndFishMode(wnd, displayMode);
    m_playCtrl->SetWndFisheye(wnd, true, installType, displayMode);
    engine->SetWndFishParam(wnd, record.nFishInstall, displayMode, false);
    m_playCtrl->SaveFishStatus(record.strCameraId, installType, displayMode);
    engine->EnableIvsDraw(wnd, false);
    engine->OpenFisheye(wnd, installType, displayMode);
    m_playCtrl->SetWndScaleType(wnd, 0, 0, 0);
    // Display mode 0 turns the zoom flag off and every other mode turns it on: command 45 is mode
    // 2 and gives true.
    m_playCtrl->SetWndEZoom(wnd, displayMode != 0);
}

int CRealPlayCommand::OnCaptureResult(int /*requestId*/, const Nexa::PicCaptureResult_t* /*result*/)
{
    // Single-picture results need no work here, because only continuous captures are entered in
    // m_pendingCaptures.
    return 0;
}

int CRealPlayCommand::OnMultiCaptureResult(int requestId, int failed, const std::vector<Nexa::PicCaptureInfo_t>& pictures)
{
    // Declared outside the block so that the folder outlives the lock: the notifications below run
    // without holding it.
    QString folder;
    {
        wkl::DAutoLock lock(m_lock);
        const auto pending = m_pendingCaptures.find(requestId);
        // Another page's capture.
        if (pending == m_pendingCaptures.end())
            return -1;
        // The folder is copied before the erase, which ends the iterator's validity. With the
        // entry gone, a second report for the same id is answered with -1.
        folder = pending.value();
        m_pendingCaptures.erase(pending);
    }
    QTalClientApp& app = TalClientApp();
    // A failure gives one notice for the whole capture, and the picture list is not looked at.
    if (failed != 0) {
        // The capture stores nothing only when its folder took no picture.
        app.AddNotification(Tr("Prompt"), CaptureFailure::DiskRefusedText(CaptureFailure::Kind::Continuous, folder),
                            1);
        return 0;
    }
    // Each picture gets its own notice; an empty list gives none and still counts as handled.
    for (const Nexa::PicCaptureInfo_t& picture : pictures) {
        // The length is limited to the array's size, so a name that fills its array without a
        // closing zero is not read past the end. Folder D:/pic and file a.jpg join to
        // D:/pic/a.jpg, shown with backslashes on Windows.
        const QString path = QString::fromUtf8(picture.szFolder, int(qstrnlen(picture.szFolder, sizeof(picture.szFolder)))) +
                             QLatin1Char('/') +
                             QString::fromUtf8(picture.szFileName,
                                               int(qstrnlen(picture.szFileName, sizeof(picture.szFileName))));
        app.AddNotification(Tr("Continue Capture Successed!"), QDir::toNativeSeparators(path), 2);
    }
    return 0;
}

int CRealPlayCommand::OnPictureNotify(int /*requestId*/, int /*kind*/)
{
    return 0;
}
