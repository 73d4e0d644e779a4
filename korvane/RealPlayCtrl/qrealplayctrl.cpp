/*
 * Joins a video area, which shows and selects the windows, to an engine, which keeps a play record
 * for each window, and offers both to its owner as one widget. Opening calls turn a window number
 * into a handle, hand the request to the engine and write a failure as text into the window.
 * Signals from the area and the engine come back to slots here, many of which read the window's
 * record into a local copy and set the overlay buttons from it; a change to that copy counts only
 * after SetWndPlayInfo. A timer repeats this each second for the window under a visible bar. On
 * destruction the windows are closed first, then the components detached, then the signals cut.
 */
#include "RealPlayCtrl/qrealplayctrl.h"

#include <QFile>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "RealPlayCtrl/iliveviewpage.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/realplayresults.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/userright.h"
#include "View/Common/vudevefunc.h"
#include "View/MainForm/qtaltoolbar.h"
#include "facetta/vudevefun.h"
#include "os/oswholefile.h"
#include "wkl/dprintlog.h"

namespace {
const int kWholePictureRegion = 1;
// The right check reads the identifier from a buffer of 100 bytes.
const int kRightCheckIdLength = 99;
const int kRefreshMs = 1000;
const int kRefreshAfterMoveMs = 100;
const int kMainStream = 1;
const int kAssistStream = 2;

// Values of nState in the play record. A value not listed here is handled by the default branch of
// OnCheckSelVideoWindow.
const int kStateFree = 0;
const int kStatePlaying = 1;
const int kStateRequesting = 3;
const int kStateEmap = 4;

// Overlay button ids.
const int kBtnRecord = 0;
const int kBtnSound = 3;
const int kBtnEZoom = 4;
const int kBtnInstantReplay = 5;
const int kBtnCancelBinding = 7;
const int kBtnShout = 8;
const int kBtnTalk = 29;
const int kBtnFisheye = 31;
const int kBtnLink = 32;
const int kBtnEmapReturn = 42;

bool IsValidChannel(const std::string& channelId)
{
    qint64 device = -1;
    int channel = -1;
    // An id that parses can still carry a negative device or channel, so both are tested as well.
    return ParseChannelIdString(channelId.c_str(), &device, &channel) == 0 && device >= 0 && channel >= 0;
}

// Windows along one edge of a square layout. Layouts such as 1, 6 or 8 give 0, which the callers
// take as no moving up or down.
int SquareSide(int count)
{
    switch (count) {
    case 4: return 2;
    case 9: return 3;
    case 16: return 4;
    case 25: return 5;
    case 36: return 6;
    case 49: return 7;
    case 64: return 8;
    default: return 0;
    }
}
} // namespace

QRealPlayCtrl::QRealPlayCtrl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RealPlayCtrl"));
    // The control filters its own events, so eventFilter sees its window activation changes.
    installEventFilter(this);
    m_engine = new QRealPlayFunction(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_videoArea = new QVideoPlayDlg(this);
    layout->addWidget(m_videoArea);
    // The engine is created before the area, so the two are joined here, once both exist.
    m_engine->SetVideoPlayDlg(m_videoArea);
    static const int kDefaultBtns[] = {0, 1, 3, 29, 5, 4, 6};
    m_videoArea->SetShowBtns(kDefaultBtns, int(sizeof(kDefaultBtns) / sizeof(kDefaultBtns[0])));

    connect(m_videoArea, &QVideoPlayDlg::sgnRefreshVideo, this, &QRealPlayCtrl::OnRefreshVideo);
    connect(m_videoArea, &QVideoPlayDlg::sgnCheckSelVideoWindow, this, &QRealPlayCtrl::OnCheckSelVideoWindow);
    // Queued: the area tells the exchange from inside the drop, before the panes trade places.
    connect(m_videoArea, &QVideoPlayDlg::sgnExchangeVideoWindow, this, &QRealPlayCtrl::OnExchangeVideoWindow,
            Qt::QueuedConnection);
    connect(m_videoArea, &QVideoPlayDlg::sgnEnterEvent, this, &QRealPlayCtrl::OnEnterEvent);
    connect(m_videoArea, &QVideoPlayDlg::sgnLeaveEvent, this, &QRealPlayCtrl::OnLeaveEvent);
    // Signal to signal: these are passed on to the control's own listeners unchanged.
    connect(m_videoArea, &QVideoPlayDlg::sgnKeyPressed, this, &QRealPlayCtrl::sgnKeyPressed);
    connect(m_videoArea, &QVideoPlayDlg::sgnDevCfgMove, this, &QRealPlayCtrl::sgnDevCfgMove);
    connect(m_videoArea, &QVideoPlayDlg::sgnDevCfgPress, this, &QRealPlayCtrl::sgnDevCfgPress);
    connect(m_videoArea, &QVideoPlayDlg::sgnDevCfgRelease, this, &QRealPlayCtrl::sgnDevCfgRelease);
    connect(m_videoArea, &QVideoPlayDlg::sgnDevCfgSelected, this, &QRealPlayCtrl::sgnDevCfgSelected);
    // Nobody talks through a locked client: at once, before the unlock dialog comes, whoever owns the talk.
    connect(QSystem::GetInstance(), &QSystem::SignalScreenLockChanged, this, [this](bool locked) {
        if (locked)
            m_engine->EndEveryTalk();
    });
    connect(m_engine, &QRealPlayFunction::sgnDigitalSign, this, &QRealPlayCtrl::OnDigitalSign);
    connect(m_engine, &QRealPlayFunction::sgnPictureSize, this, &QRealPlayCtrl::OnPictureSize);
    connect(m_engine, &QRealPlayFunction::sgnOpenVideoNotify, this, &QRealPlayCtrl::sgnOpenVideoNotify);
    connect(m_engine, &QRealPlayFunction::sgnCloseVideoNotify, this, &QRealPlayCtrl::sgnCloseVideoNotify);
    // Queued: the buttons follow the record once the engine's own first-frame handling has updated it.
    connect(m_engine, &QRealPlayFunction::sgnFirstStreamOccur, this, &QRealPlayCtrl::onFirstStreamOccur,
            Qt::QueuedConnection);
    connect(&m_refreshTimer, &QTimer::timeout, this, &QRealPlayCtrl::OnTimeOut);
    // The control listens to its own signal, which eventFilter emits, so an outside emitter or
    // listener can use the same path.
    connect(this, &QRealPlayCtrl::sgnCrowdVisible, this, &QRealPlayCtrl::OnCrowdVisible);

    connect(m_videoArea, &QVideoPlayDlg::sgnOnMouseWheel, this, &QRealPlayCtrl::OnMouseWheel);
    connect(m_videoArea->GetVideoWindow(), &QVideoWindow::sgnRangeSelect, this, &QRealPlayCtrl::OnEZoomRangeSelect);
    connect(m_videoArea->GetVideoWindow(), &QVideoWindow::sgnMouseMove, this, &QRealPlayCtrl::OnEZoomMouseMove);
    ConnectInstantReplay();

    m_fishStatusPath = GetConfigDirectory() + QStringLiteral("/FishStatus.txt");
    m_refreshTimer.start(kRefreshMs);
}

QRealPlayCtrl::~QRealPlayCtrl()
{
    // No refresh may come in while the windows are being closed.
    m_refreshTimer.stop();
    // Owners close and detach before they delete the control; this covers one that did not.
    CloseAllVideo();
    // Comes after the closing, so the windows are closed while the engine still has its
    // components.
    DetachComponent();
    m_engine->SetVideoPlayDlg(nullptr);
    // The area and the engine go with the widget's children, after this object is no control any more:
    // what they report while going (the area's hide, a last engine signal) must not reach it.
    m_videoArea->disconnect(this);
    m_videoArea->GetVideoWindow()->disconnect(this);
    m_engine->disconnect(this);
}

// --- components -----------------------------------------------------------------------------------------

int QRealPlayCtrl::SetSdkEntity(OrbSdk::IORBSDKEntity* entity)
{
    // A null pointer is refused with -1 and does not reach the engine, here and in the setters
    // below; DetachComponent is the call that takes the components away.
    return entity != nullptr ? m_engine->SetSdkEntity(entity) : -1;
}

int QRealPlayCtrl::SetRealStreamComponent(Nexa::IRealStreamComponent* component)
{
    return component != nullptr ? m_engine->SetRealStreamComponent(component) : -1;
}

int QRealPlayCtrl::SetRenderComponent(Nexa::IRenderComponent* component)
{
    return component != nullptr ? m_engine->SetRenderComponent(component) : -1;
}

int QRealPlayCtrl::SetTalkStreamComponent(Nexa::ITalkStreamComponent* component)
{
    return component != nullptr ? m_engine->SetTalkStreamComponent(component) : -1;
}

int QRealPlayCtrl::SetPlaybackComponent(Nexa::IPlaybackComponent* component)
{
    return component != nullptr ? m_engine->SetPlaybackComponent(component) : -1;
}

int QRealPlayCtrl::SetQueryComponent(Nexa::CQueryComponent* component)
{
    return component != nullptr ? m_engine->SetQueryComponent(component) : -1;
}

int QRealPlayCtrl::SetIvsDrawComponent(Nexa::IIvsDrawComponent* component)
{
    return component != nullptr ? m_engine->SetIvsDrawComponent(component) : -1;
}

int QRealPlayCtrl::DetachComponent()
{
    m_engine->DetachComponent();
    return 0;
}

void QRealPlayCtrl::SetOwner(QObject* owner)
{
    // A null owner is ignored and the former one stays.
    if (owner != nullptr)
        m_owner = owner;
}

int QRealPlayCtrl::SetPlayCtrlListener(IPlayCtrlListener* listener)
{
    // Listeners are kept by the area, because the overlay bar sends its button commands there.
    return listener != nullptr ? m_videoArea->AddPlayCtrlListener(listener) : -1;
}

int QRealPlayCtrl::RemovePlayCtrlListener(IPlayCtrlListener* listener)
{
    m_videoArea->RemovePlayCtrlListener(listener);
    return 0;
}

ILiveViewPage* QRealPlayCtrl::LiveViewPage() const
{
    // Looks at the direct parent alone: with a container widget in between, or no parent, the
    // result is null and the callers skip their page work.
    return dynamic_cast<ILiveViewPage*>(parent());
}

// --- opening and closing --------------------------------------------------------------------------------

int QRealPlayCtrl::ResolveWnd(int* wnd, quint64* handle) const
{
    // On success *wnd is a real window number and *handle is not 0. -1 stands for the selected
    // window and is replaced by its number, so callers must go on with the changed value. Other
    // negative numbers get handle 0 and end as kNoSuchWindow.
    if (m_engine == nullptr || m_videoArea == nullptr)
        return kNoComponent;
    if (*wnd == -1) {
        if (m_videoArea->GetSelectedWnd(wnd, handle) != 0)
            return kNoSuchWindow;
        return 0;
    }
    *handle = *wnd >= 0 ? m_videoArea->GetWndHandle(*wnd) : 0;
    return *handle != 0 ? 0 : kNoSuchWindow;
}

void QRealPlayCtrl::FocusNextFreeWnd(int wnd)
{
    int next = -1;
    // The search starts behind the window just used; when it finds none, the selection stays where
    // it was.
    if (m_engine->FindFreeWnd(wnd + 1, &next) == 0)
        m_videoArea->SetSelectedWnd(next);
}

// Opens a channel after checking the right to view it. Whether the open works, fails or is
// refused, the selection can move on and the window is refreshed, so a caller that opens a row of
// channels fills one window after another past a failure.
int QRealPlayCtrl::OpenVideo(int provider, const char* channelId, int streamType, int wnd, bool focusNext,
                             bool openFlag, bool subscribe, int arg1, int arg2)
{
    quint64 handle = 0;
    const int resolved = ResolveWnd(&wnd, &handle);
    if (resolved != 0)
        return resolved;
    // A null id becomes an empty one for the check. The shortened copy serves the check alone; the
    // engine gets channelId as it came.
    const QByteArray checkedId = QByteArray(channelId != nullptr ? channelId : "").left(kRightCheckIdLength);
    // Stays the answer when the right is missing; the text in the window then gives the reason.
    int result = kNoComponent;
    if (CheckChannelRight(checkedId.constData(), kRightLiveView)) {
        result = m_engine->OpenVideo(provider, channelId, streamType, wnd, handle, openFlag, subscribe, arg1, arg2);
        // Set after every open that passed the right check, failed ones too, so a mark left by an
        // earlier OpenVideoDirect does not stay on the window.
        m_engine->SetWndOpenDirect(wnd, false);
        if (result != 0)
            m_videoArea->SetWndText(wnd, tr("Video open failed!"));
    } else {
        WndPlayInfo_t record;
        // A refused channel must not leave the former picture running under the message, so an
        // occupied window is closed before the text is written.
        if (m_engine->GetWndPlayInfo(wnd, &record) == 0 && record.nState != kStateFree)
            CloseVideo(wnd, false);
        m_videoArea->SetWndText(wnd, tr("Video open failed!") + QLatin1Char(' ') + tr("No power to operate!"));
    }
    if (focusNext)
        FocusNextFreeWnd(wnd);
    OnRefreshVideo(wnd);
    return result;
}

// Differs from OpenVideo in three ways: it makes no right check of its own, it marks the window as
// opened directly, and it moves the selection on without being asked.
int QRealPlayCtrl::OpenVideoDirect(int provider, const char* channelId, int streamType, int wnd)
{
    quint64 handle = 0;
    const int resolved = ResolveWnd(&wnd, &handle);
    if (resolved != 0)
        return resolved;
    // The fixed values are openFlag false, subscribe true, and -1 for both extra arguments.
    const int result = m_engine->OpenVideo(provider, channelId, streamType, wnd, handle, false, true, -1, -1);
    m_engine->SetWndOpenDirect(wnd, true);
    if (result != 0)
        m_videoArea->SetWndText(wnd, tr("Video open failed!"));
    FocusNextFreeWnd(wnd);
    OnRefreshVideo(wnd);
    return result;
}

// Follows the same steps as OpenVideo, without a right check and without the refresh at the end.
int QRealPlayCtrl::OpenEmap(qint64 mapId, int wnd, bool focusNext)
{
    quint64 handle = 0;
    const int resolved = ResolveWnd(&wnd, &handle);
    if (resolved != 0)
        return resolved;
    const int result = m_engine->OpenEmap(mapId, wnd, handle);
    if (result != 0)
        m_videoArea->SetWndText(wnd, tr("Emap open failed!"));
    if (focusNext)
        FocusNextFreeWnd(wnd);
    return result;
}

int QRealPlayCtrl::OpenEmapWithView(const QString& view, int wnd, bool focusNext)
{
    quint64 handle = 0;
    const int resolved = ResolveWnd(&wnd, &handle);
    if (resolved != 0)
        return resolved;
    const int result = m_engine->OpenEmapWithView(view, wnd, handle);
    if (result != 0)
        m_videoArea->SetWndText(wnd, tr("Emap open failed!"));
    if (focusNext)
        FocusNextFreeWnd(wnd);
    return result;
}

void QRealPlayCtrl::EmapReturn(int wnd)
{
    m_engine->EmapReturn(wnd);
}

// OpenVideo and OnDigitalSign pass false for hideOverlay, so the overlay stays as it is when they
// replace the picture by a message.
int QRealPlayCtrl::CloseVideo(int wnd, bool hideOverlay)
{
    const int result = m_engine->CloseVideo(wnd, true);
    if (hideOverlay)
        m_videoArea->ShowWndBtns(false, -1);
    return result;
}

int QRealPlayCtrl::CloseAllVideo()
{
    return m_engine->CloseAllVideo();
}

int QRealPlayCtrl::CloseVideoByDevID(const char* deviceId, int reason)
{
    // A reason other than 0 leaves the whole work to the engine; the loop below is for reason 0.
    if (reason != 0)
        return m_engine->CloseVideoByDevID(deviceId, reason);
    // The device is gone: its windows become free, with nothing kept to reopen and no text left behind.
    const qint64 device = QByteArray(deviceId != nullptr ? deviceId : "").toLongLong();
    // Runs to MaxWnd and not to the present layout, because a window beyond the layout can still
    // hold a record.
    for (int wnd = 0; wnd < QVideoPlayDlg::MaxWnd; ++wnd) {
        WndPlayInfo_t record;
        // Free windows have nothing to close, and a map belongs to no device.
        if (m_engine->GetWndPlayInfo(wnd, &record) != 0 || record.nState == kStateFree ||
            record.nState == kStateEmap)
            continue;
        qint64 recordDevice = -1;
        int channel = -1;
        if (ParseChannelIdString(record.strCameraId.c_str(), &recordDevice, &channel) != 0 || recordDevice != device)
            continue;
        const int result = m_engine->CloseVideo(wnd, true);
        // Without a component the other windows would fail the same way, so the loop ends. Other
        // results are passed over and the call still returns 0.
        if (result == kNoComponent)
            return result;
    }
    return 0;
}

int QRealPlayCtrl::ReopenVideoByDevID(const char* deviceId)
{
    return m_engine->ReopenVideoByDevID(deviceId);
}

// --- selection and keyboard navigation ------------------------------------------------------------------

int QRealPlayCtrl::SetSelectedWnd(int wnd)
{
    return m_videoArea->SetSelectedWnd(wnd);
}

int QRealPlayCtrl::GetSelectedWnd(int* wnd, quint64* handle) const
{
    return m_videoArea->GetSelectedWnd(wnd, handle);
}

// Wraps at both ends: with four windows, forward from 3 goes to 0 and back from 0 goes to 3.
void QRealPlayCtrl::SelectNextWnd(bool forward)
{
    const int count = m_videoArea->GetWndCount();
    if (count < 2)
        return;
    // If this stays -1, forward picks window 0, and back gives -2, which becomes the last window.
    int selected = -1;
    m_videoArea->GetSelectedWnd(&selected, nullptr);
    int next = forward ? selected + 1 : selected - 1;
    if (next >= count)
        next = 0;
    else if (next < 0)
        next = count - 1;
    m_videoArea->SetSelectedWnd(next);
}

// Stays in the column and wraps over the edge: with nine windows, up from 1 turns row 0 into row 2
// and selects 2 * 3 + 1 = 7. Layouts that are not square are left alone.
void QRealPlayCtrl::SelectWndVertical(bool up)
{
    const int side = SquareSide(m_videoArea->GetWndCount());
    if (side == 0)
        return;
    int selected = -1;
    if (m_videoArea->GetSelectedWnd(&selected, nullptr) != 0)
        return;
    int row = selected / side;
    const int column = selected % side;
    row = up ? (row == 0 ? side - 1 : row - 1) : (row == side - 1 ? 0 : row + 1);
    m_videoArea->SetSelectedWnd(row * side + column);
}

// Directions are 0 up, 1 down, 2 back and 3 forward. Back and forward work in any layout of two or
// more windows, up and down in square ones.
void QRealPlayCtrl::MoveSelection(int direction)
{
    const int count = m_videoArea->GetWndCount();
    if (count <= 1)
        return;
    int before = -1;
    m_videoArea->GetSelectedWnd(&before, nullptr);
    int target = before;
    if (direction == 3 || direction == 2) {
        target = direction == 3 ? target + 1 : target - 1;
        if (target >= count)
            target = 0;
        else if (target < 0)
            target = count - 1;
    }
    const int side = SquareSide(count);
    // Without a selection target is -1, and a row or column worked out from it would mean nothing.
    // With 16 windows, down from 13 goes from row 3 to row 0 and selects 1.
    if (side != 0 && target >= 0 && (direction == 0 || direction == 1)) {
        int row = target / side;
        const int column = target % side;
        row = direction == 0 ? (row == 0 ? side - 1 : row - 1) : (row == side - 1 ? 0 : row + 1);
        target = row * side + column;
    }
    // Up or down in a layout that is not square leaves target unchanged, and the window is not
    // selected a second time.
    if (target != before)
        m_videoArea->SetSelectedWnd(target);
}

void QRealPlayCtrl::ShowSelectedWndBtns(bool show)
{
    int selected = -1;
    m_videoArea->GetSelectedWnd(&selected, nullptr);
    m_videoArea->ShowWndBtns(show, selected);
}

// --- fisheye status file --------------------------------------------------------------------------------

bool QRealPlayCtrl::SaveFishStatus(std::string channelId, int installType, int displayMode)
{
    // Without a page nothing is written and the caller gets false.
    if (LiveViewPage() == nullptr)
        return false;
    // The channel's old line out and its new one in at the end, in one whole write: a disk that fills
    // keeps the old file, never one without the channel. A damaged file is first set aside and its last
    // good copy read, as the page reads it.
    const QByteArray channel = QByteArray::fromStdString(channelId);
    QByteArray text;
    QFile current(Facetta::VudeveFun::GetHasBackupConfigFileName(m_fishStatusPath));
    // A missing file is a good start with no lines. One that exists but cannot be opened makes
    // stored false, so its contents are not replaced by this one line.
    bool stored = !current.exists() || current.open(QIODevice::ReadOnly);
    if (current.isOpen()) {
        const QList<QByteArray> lines = current.readAll().split('\n');
        // After a read error the lines may be incomplete, and writing them back would lose other
        // channels.
        stored = current.error() == QFileDevice::NoError;
        current.close();
        // The text after the last line feed is no complete line.
        for (int i = 0; i + 1 < lines.size(); ++i) {
            // Splitting two complete lines gives three pieces, the last one empty; the loop stops
            // before that one.
            QByteArray line = lines.at(i);
            // Lines that end in carriage return and line feed are written back with the line feed
            // alone.
            if (line.endsWith('\r'))
                line.chop(1);
            // The whole first field is compared, so channel 12 does not remove the line of channel
            // 123.
            if (line.split(',').first() != channel)
                text += line + '\n';
        }
    }
    text += channel + ',' + QByteArray::number(installType) + ',' + QByteArray::number(displayMode) + '\n';
    // WriteWhole is not reached when the old file could not be read.
    stored = stored && Os::WriteWhole(m_fishStatusPath, text);
    if (!stored)
        WKL_ERROR("Save FishStatus.txt failed, channel = %s", channelId.c_str());
    return stored;
}

void QRealPlayCtrl::RemoveFishStatus(std::string channelId)
{
    if (ILiveViewPage* page = LiveViewPage())
        page->RemoveFishStatusEntry(channelId);
}

// --- full-screen hot key --------------------------------------------------------------------------------

void QRealPlayCtrl::InstallShortcut()
{
    // The old shortcut goes first: two shortcuts on one key in the same window are ambiguous to
    // Qt, and neither would emit activated. RemoveShortcut also empties the sequence, so without a
    // main bar no key is installed.
    RemoveShortcut();
    for (QTalToolBar* bar : QTalToolBar::AllBars()) {
        if (bar->IsMainBar()) {
            m_fullScreenKeySeq = bar->GetHotKey(0);
            break;
        }
    }
    if (m_fullScreenKeySeq.isEmpty())
        return;
    m_fullScreenKey = new QShortcut(m_fullScreenKeySeq, this);
    // The key works while the window that holds the control is active, whichever of its widgets
    // has the focus.
    m_fullScreenKey->setContext(Qt::WindowShortcut);
    connect(m_fullScreenKey, &QShortcut::activated, this, &QRealPlayCtrl::OnShortCut);
}

void QRealPlayCtrl::RemoveShortcut()
{
    delete m_fullScreenKey;
    // Set to null so that a second removal, or the one at the start of InstallShortcut, deletes
    // nothing.
    m_fullScreenKey = nullptr;
    m_fullScreenKeySeq = QKeySequence();
}

void QRealPlayCtrl::OnShortCut()
{
    emit SignalFullScreen();
    // The key only leaves full screen: entering it is the page's own command.
    ILiveViewPage* page = LiveViewPage();
    if (page != nullptr && page->IsFullScreen())
        page->OnFullScreen();
}

// --- hover buttons --------------------------------------------------------------------------------------

int QRealPlayCtrl::SetShowBtns(const int* ids, int count)
{
    return m_videoArea->SetShowBtns(ids, count);
}

void QRealPlayCtrl::SetWndToolBarEnable(bool enable)
{
    // This and the mode setters below only store a flag. ChooseBtns reads most of them at the next
    // hover, so a bar already showing keeps its buttons until then.
    m_toolBarOnHover = enable;
}

void QRealPlayCtrl::SetIntercomBtnMode(bool on)
{
    m_intercomBtns = on;
}

void QRealPlayCtrl::SetAccessControlBtnMode(bool on)
{
    m_accessControlBtns = on;
}

void QRealPlayCtrl::SetCloseBtnOnly(bool on)
{
    // Also read by ShowWndStreamInfo, which then shortens the title of a playing window.
    m_closeBtnOnly = on;
}

void QRealPlayCtrl::SetHideOnLeave(bool on)
{
    m_hideOnLeave = on;
}

void QRealPlayCtrl::SetEmbeddedBtnMode(bool on)
{
    m_embeddedBtns = on;
}

bool QRealPlayCtrl::ChooseBtns(const WndPlayInfo_t& record, int wnd, bool validOrEmap,
                               std::vector<int>* ids) const
{
    // The modes have a fixed order: the hover tool bar goes before intercom, and intercom before
    // access control. When none is on, ids is left alone and the result is false, so the bar keeps
    // the list it was given last.
    if (m_toolBarOnHover) {
        // Inside the hover tool bar, stream type 0 of a valid channel or a map comes first, then
        // the embedded mode, then close only, then the full list. In embedded mode window 0 goes
        // without button 4.
        if (validOrEmap && record.nStreamType == 0) {
            *ids = record.nState == kStateEmap ? std::vector<int>{42, 6} : std::vector<int>{4, 6};
        } else if (m_embeddedBtns) {
            *ids = wnd == 0 ? std::vector<int>{0, 1, 3, 29} : std::vector<int>{0, 1, 3, 29, 4};
        } else if (m_closeBtnOnly) {
            *ids = {6};
        } else {
            *ids = {0, 1, 3, 29, 5, 4, 6};
        }
        return true;
    }
    if (m_intercomBtns) {
        *ids = record.bDevType10 ? std::vector<int>{8, 9, 1, 0, 6} : std::vector<int>{0, 1, 3, 29, 4, 6};
        return true;
    }
    if (m_accessControlBtns) {
        *ids = record.nState == kStateEmap ? std::vector<int>{42, 6} : std::vector<int>{0, 1, 3, 29, 4, 6};
        return true;
    }
    return false;
}

void QRealPlayCtrl::OnEnterEvent(int wnd)
{
    // A free window has no buttons to offer.
    WndPlayInfo_t record;
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0 || record.nState == kStateFree)
        return;
    // A map has no channel id to parse, so it counts as valid here.
    const bool validOrEmap = record.nState == kStateEmap || IsValidChannel(record.strCameraId);
    std::vector<int> ids;
    if (ChooseBtns(record, wnd, validOrEmap, &ids)) {
        m_videoArea->SetShowBtns(ids.data(), int(ids.size()));
        m_videoArea->show();
    }
    if (m_toolBarOnHover && !validOrEmap) {
        // Nothing of a channel that does not parse can be used but its close (and the unbinding).
        QRealPlayBtns* bar = m_videoArea->GetPlayBtns();
        // Mode 0 keeps the close button, 6, usable while the others are disabled.
        bar->SetAllBtnsEnabled(false, nullptr, 0);
        // The address of the constant serves as a list of one id. EnableBtns skips the button when
        // it is not in the bar's list.
        bar->EnableBtns(true, &kBtnCancelBinding, 1);
        m_engine->ShowStreamInfo(&record, false);
        m_videoArea->ShowWndBtns(true, wnd);
        return;
    }
    // The bar goes to the window first; then its buttons take that window's states, and its title
    // the stream information.
    m_videoArea->ShowWndBtns(true, wnd);
    OnCheckSelVideoWindow(wnd, 0);
    ShowWndStreamInfo(wnd);
}

// Sets the enabling and the look of the bar's buttons from a window's record. Hover, selection,
// the timer and the first stream all come through here, so calling it again must be harmless.
// lparam carries a click position, or 0 when there is none.
void QRealPlayCtrl::OnCheckSelVideoWindow(long wparam, long lparam)
{
    const int wnd = int(wparam);
    WndPlayInfo_t record;
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0 || record.nState == kStateFree)
        return;
    QRealPlayBtns* bar = m_videoArea->GetPlayBtns();
    switch (record.nState) {
    case kStatePlaying:
        // Starts with everything usable and then takes away what the record rules out: recording
        // stops being offered during instant replay.
        bar->SetAllBtnsEnabled(true, nullptr, 0);
        if (record.bInstantReplay != 0)
            bar->EnableBtns(false, &kBtnRecord, 1);
        // A talk holds the audio: the window's sound is not on, whatever was wished.
        if (m_engine->IsTalking() && (record.bSoundOpen != 0 || record.bSound2Open != 0)) {
            if (record.bSoundOpen != 0)
                record.bSoundOpen = 0;
            else
                record.bSound2Open = 0;
            // Written back so that the engine's record agrees with the sound button, which is set
            // from this copy further down.
            m_engine->SetWndPlayInfo(wnd, &record);
        }
        break;
    case kStateRequesting:
        // While the request runs, the last button of the list stays usable; in the default list
        // that is 6, the close button.
        bar->EnableBtnsExcept(false, nullptr, 0);
        bar->EnableBtns(true, &kBtnCancelBinding, 1);
        break;
    case kStateEmap:
        bar->EnableBtnsExcept(false, nullptr, 0);
        // The return button follows CanEmapReturn; in the map list of 42 and 6 the close button is
        // last and stays usable.
        bar->EnableBtns(m_engine->CanEmapReturn(wnd), &kBtnEmapReturn, 1);
        break;
    default:
        bar->SetAllBtnsEnabled(false, nullptr, 0);
        bar->EnableBtns(true, &kBtnCancelBinding, 1);
        break;
    }

    // The looks are set after the enabling above, because EnableBtns puts the buttons it touches
    // into their off set.
    bar->SetBtnState(kBtnSound, record.bSoundOpen == 1);
    bar->SetBtnState(kBtnRecord, record.bRecording == 1);
    bar->SetBtnState(kBtnTalk, record.bTalkOpen == 1);
    // Talk and shout are two buttons for the same flag, so they change together.
    bar->SetBtnState(kBtnShout, record.bTalkOpen == 1);
    bar->SetBtnState(kBtnFisheye, record.bFisheyeOn == 1);
    bar->SetBtnState(kBtnLink, record.nLinkFlagB == 1);
    // The playback right is asked for only while the window plays.
    const bool canReplay =
        record.nState == kStatePlaying && CheckChannelRight(record.strCameraId.c_str(), kRightPlayback);
    bar->EnableBtns(canReplay, &kBtnInstantReplay, 1);
    // Must follow the EnableBtns call above, which would otherwise turn a running replay's button
    // back to the off look.
    bar->SetBtnState(kBtnInstantReplay, record.bInstantReplay == 1);
    if (record.nFishInstall != -1 || record.nSplitKind != 0)
        bar->EnableBtns(false, &kBtnEZoom, 1);
    else
        bar->SetBtnState(kBtnEZoom, record.bEZoom == 1);

    // x is in bits 16 to 31 and y in bits 0 to 15: 0x00640032 is the point 100, 50.
    if (lparam != 0 && record.nState == kStatePlaying && record.bFisheyeOn == 1)
        m_videoArea->SetLastClickPoint(int((lparam >> 16) & 0xFFFF), int(lparam & 0xFFFF));
}

void QRealPlayCtrl::OnTimeOut()
{
    // Nothing is read or drawn while the bar is hidden.
    if (!m_videoArea->GetPlayBtns()->isVisible())
        return;
    WndPlayInfo_t record;
    if (GetBtnsWndPlayInfo(&record) != 0)
        return;
    const int wnd = m_videoArea->GetPlayBtns()->GetWnd();
    OnCheckSelVideoWindow(wnd, 0);
    // The bit rate moves: the title of the window under the bar follows it.
    ShowWndStreamInfo(wnd);
}

void QRealPlayCtrl::OnLeaveEvent(int wnd)
{
    m_videoArea->ShowWndBtns(false, wnd);
    // Hides the whole control, not just the bar, so the owner has to show it again.
    if (m_hideOnLeave)
        hide();
}

void QRealPlayCtrl::UpdateBtnState(int wnd, int flags)
{
    WndPlayInfo_t record;
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0)
        return;
    // Bit 0 is the value and 0x10 picks the field: 0x11 and 0x10 set bEZoom to 1 and 0, while 1
    // and 0 set bRecording.
    const int value = flags & 1;
    QRealPlayBtns* bar = m_videoArea->GetPlayBtns();
    if (flags & 0x10) {
        record.bEZoom = value;
        bar->SetBtnState(kBtnEZoom, value != 0);
    } else {
        record.bRecording = value;
        bar->SetBtnState(kBtnRecord, value != 0);
    }
    if (m_engine->SetWndPlayInfo(wnd, &record) == 0)
        bar->SetBtnState(kBtnRecord, flags == 1);
}

bool QRealPlayCtrl::IsAltF4Message(const QKeyEvent* event, long* /*result*/)
{
    // Alt may come with other modifiers: Alt+Shift+F4 counts too.
    return event != nullptr && event->type() == QEvent::KeyPress && event->key() == Qt::Key_F4 &&
           (event->modifiers() & Qt::AltModifier);
}

// --- window and engine events ---------------------------------------------------------------------------

void QRealPlayCtrl::OnRefreshVideo(int nWinNum)
{
    m_engine->RefreshVideo(nWinNum);
}

void QRealPlayCtrl::onFirstStreamOccur(int /*result*/, long session, void* /*context*/)
{
    // The signal names a session and no window, so the windows of the present layout are searched
    // for the record that holds it. The first match ends the search.
    SplitInfo_t split;
    if (session < 0 || GetSplitInfo(&split) != 0)
        return;
    for (int wnd = 0; wnd < split.count && wnd < QVideoPlayDlg::MaxWnd; ++wnd) {
        WndPlayInfo_t record;
        if (m_engine->GetWndPlayInfo(wnd, &record) == 0 && record.nSessionId == session) {
            OnCheckSelVideoWindow(wnd, 0);
            return;
        }
    }
}

void QRealPlayCtrl::OnPictureSize(int wnd, int nWidth, int nHeight)
{
    WndPlayInfo_t record;
    // Scale type 0 is the one that takes its proportion from the stream's own picture size. The
    // size goes straight to the area, and the one kept in m_scaleSizes is not changed.
    if (m_engine->GetWndPlayInfo(wnd, &record) == 0 && record.nState == kStatePlaying && record.nScaleType == 0)
        m_videoArea->SetWndScaleType(wnd, 0, nWidth, nHeight);
}

void QRealPlayCtrl::OnDigitalSign(int wnd)
{
    WndPlayInfo_t record;
    // The record itself is not used; a window the engine does not know gets no close and no text.
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0)
        return;
    CloseVideo(wnd, false);
    // Written after the close, so nothing the close does to the window can replace it.
    m_videoArea->SetWndText(wnd, tr("Video decode failed!"));
}

void QRealPlayCtrl::OnExchangeVideoWindow(long src, long dst)
{
    // The page swaps its own notes only after the engine has swapped the records; stopping here on
    // failure keeps the two in step.
    if (m_engine->ExchangeWndPlayInfo(int(src), int(dst)) != 0)
        return;
    ILiveViewPage* page = LiveViewPage();
    if (page == nullptr)
        return;
    page->SwapOpenVideoInfo(int(src), int(dst));
    // In the 6- and 8-window layouts window 0 is the big one: it plays the main stream, the others the
    // assist stream.
    const int count = m_videoArea->GetWndCount();
    // The change of streams is made only while the configured default stream type is 0.
    if ((count != 6 && count != 8) || QSystem::GetInstance()->m_SystemConfig.DefaultStreamType != 0)
        return;
    // The window that traded with window 0: an exchange of 3 and 0 gives 3 in either direction,
    // one of 2 and 4 gives -1 and changes no stream.
    const int other = src == 0 ? int(dst) : (dst == 0 ? int(src) : -1);
    if (other < 0)
        return;
    // The records have already changed places, so other now holds what window 0 showed before.
    m_engine->SwitchStreamType(other, kAssistStream, false);
    m_engine->SwitchStreamType(0, kMainStream, false);
}

void QRealPlayCtrl::OnCrowdVisible(bool show)
{
    // Brings the widgets back only when some window has the crowd map; a call with false changes
    // nothing.
    if (show && m_engine->GetCrowdMapWindow() >= 0)
        m_engine->ShowCrowdWidgets(true);
}

// Gaining and losing activation both ask for the crowd widgets to be shown. The event is not
// consumed and goes on to its normal handling.
bool QRealPlayCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate))
        emit sgnCrowdVisible(true);
    return QWidget::eventFilter(watched, event);
}

void QRealPlayCtrl::keyPressEvent(QKeyEvent* event)
{
    // The base handler is not called, so the key does not travel on to the parent unless a slot
    // ignores the event. The event lives only during this call, so a queued listener could not use
    // it.
    emit sgnKeyPressed(event);
}

void QRealPlayCtrl::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The refresh waits 100 ms after the move. The timer is bound to this object, so it does not
    // fire after the control is gone.
    QTimer::singleShot(kRefreshAfterMoveMs, this, [this] { OnRefreshVideo(); });
}

// --- pass-through ---------------------------------------------------------------------------------------

void QRealPlayCtrl::SetPlayBtnsEnabled(bool enabled)
{
    // Kept here and in the bar; the bar's own flag is the one that stops it from showing and
    // hiding itself.
    m_playBtnsEnabled = enabled;
    m_videoArea->GetPlayBtns()->SetBarEnabled(enabled);
}

int QRealPlayCtrl::SetWndMouseMode(int wnd, bool enable, bool continuous)
{
    return m_videoArea->SetWndMouseMode(wnd, enable, continuous);
}

int QRealPlayCtrl::SetWndOrderChangeEnable(bool enable)
{
    return m_videoArea->SetWndOrderChangeEnable(enable);
}

int QRealPlayCtrl::SetSplitNum(int count)
{
    return m_videoArea->SetSplitNum(count);
}

int QRealPlayCtrl::SetCustomSplit(const SplitInfo_t& split)
{
    m_videoArea->SetCustomSplit(&split);
    return 0;
}

int QRealPlayCtrl::GetSplitInfo(SplitInfo_t* out) const
{
    return m_videoArea->GetSplitInfo(out);
}

int QRealPlayCtrl::GetWndCount() const
{
    return m_videoArea->GetWndCount();
}

void QRealPlayCtrl::SetAllWndScaleType(int type)
{
    // Gives the windows the new type together with the size last stored for each, including those
    // beyond the present layout.
    for (int i = 0; i < QVideoPlayDlg::MaxWnd; ++i)
        SetWndScaleType(i, type, m_scaleSizes[i].width(), m_scaleSizes[i].height());
}

int QRealPlayCtrl::SetWndScaleType(int wnd, int type, int customWidth, int customHeight)
{
    WndPlayInfo_t record;
    // Must stand before the store below, because wnd is the index into m_scaleSizes.
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0)
        return kNoSuchWindow;
    m_scaleSizes[wnd] = QSize(customWidth, customHeight);
    // Panes beyond the layout keep the type for when the layout grows.
    m_videoArea->SetWndScaleType(wnd, type, customWidth, customHeight);
    // The engine keeps the type and redraws the analysis overlay on the pane's new picture area.
    m_engine->SetWndScaleType(wnd, type);
    // A new proportion must not lose the dewarping of the selected fisheye window.
    int selected = -1;
    // The fisheye mode is applied again when the changed window is the selected one and its
    // fisheye view is on; for other windows this step is skipped.
    WndPlayInfo_t selectedRecord;
    if (m_videoArea->GetSelectedWnd(&selected, nullptr) == 0 && selected == wnd &&
        m_engine->GetWndPlayInfo(selected, &selectedRecord) == 0 && selectedRecord.bFisheyeOn != 0)
        m_videoArea->SetWndFishMode(wnd, selectedRecord.nFishMode);
    return 0;
}

int QRealPlayCtrl::GetWndScaleType(int wnd, int* type) const
{
    return m_videoArea->GetWndScaleType(wnd, type);
}

int QRealPlayCtrl::GetSelectedWndScaleType(int* type) const
{
    int selected = -1;
    if (m_videoArea->GetSelectedWnd(&selected, nullptr) != 0)
        return -1;
    return m_videoArea->GetWndScaleType(selected, type);
}

int QRealPlayCtrl::SelectWndByPoint(int x, int y)
{
    return m_videoArea->SelectWndByPoint(x, y);
}

int QRealPlayCtrl::RestoreSplitView(bool split)
{
    return m_videoArea->RestoreSplitView(split);
}

int QRealPlayCtrl::ToggleWndMaximize(int wnd)
{
    return m_videoArea->ToggleWndMaximize(wnd);
}

int QRealPlayCtrl::SetAllWndDragEnable(bool enable)
{
    // Covers the windows of the present layout; windows that a larger layout adds later are not
    // touched by this call.
    const int count = m_videoArea->GetWndCount();
    for (int wnd = 0; wnd < count; ++wnd)
        m_videoArea->SetWndDragEnable(wnd, enable);
    return 0;
}

int QRealPlayCtrl::SetLastClickPoint(int x, int y)
{
    m_videoArea->SetLastClickPoint(x, y);
    return 0;
}

int QRealPlayCtrl::SetWndZoomed(int wnd, bool zoomed)
{
    return m_videoArea->SetWndZoomed(wnd, zoomed);
}

int QRealPlayCtrl::SetWndFishMode(int wnd, int mode)
{
    return m_videoArea->SetWndFishMode(wnd, mode);
}

int QRealPlayCtrl::SetWndLinkMode(int wnd, bool enable, bool refresh)
{
    m_videoArea->GetVideoWindow()->SetWndLinkMode(wnd, enable, refresh);
    return 0;
}

int QRealPlayCtrl::GetFishRegionByPoint(int mode, int wnd, int x, int y)
{
    return m_videoArea->GetFishRegionByPoint(mode, wnd, x, y);
}

int QRealPlayCtrl::MapPointToFishRegion(int wnd, int mode, int region, int x0, int y0, int x1, int y1, int* speed,
                                        bool flag)
{
    return m_videoArea->MapPointToFishRegion(wnd, mode, region, x0, y0, x1, y1, speed, flag);
}

int QRealPlayCtrl::SetWndEZoom(int wnd, bool on)
{
    // The crowd widgets go away while a window is zoomed and come back when its zoom ends.
    m_engine->ShowCrowdWidgets(!on);
    return m_videoArea->SetWndEZoom(wnd, on);
}

int QRealPlayCtrl::SetWndFisheye(int wnd, bool on, int /*installType*/, int /*displayMode*/)
{
    WndPlayInfo_t record;
    if (wnd < 0 || wnd >= QVideoPlayDlg::MaxWnd || m_engine->GetWndPlayInfo(wnd, &record) != 0)
        return -1;
    return m_engine->SetWndFisheye(wnd, on);
}

int QRealPlayCtrl::SwitchStreamType(int wnd, int type, bool flag)
{
    if (m_engine == nullptr)
        return -1;
    if (m_engine->SwitchStreamType(wnd, type, flag) != 0)
        return 0;
    // After a successful switch the page's note of the open channel gets the new stream type. A
    // window without a noted channel is left out.
    ILiveViewPage* page = LiveViewPage();
    std::string channelId;
    if (page != nullptr && page->GetOpenVideoInfo(wnd, channelId) == 0 && !channelId.empty())
        page->AddOpenVideoInfo(wnd, channelId, type);
    return 0;
}

int QRealPlayCtrl::SwitchPlayMode(int mode)
{
    int selected = -1;
    if (m_videoArea->GetSelectedWnd(&selected, nullptr) != 0 || selected < 0)
        return -1;
    // The mode goes to the selected window; without one the call ends above with -1.
    return m_engine->SwitchPlayMode(selected, mode);
}

int QRealPlayCtrl::SetSelectedDisplayRegion(int left, int top, int right, int bottom)
{
    WndPlayInfo_t record;
    if (GetSelectedWndPlayInfo(&record) != 0)
        return -1;
    // The region is set by the record's play port, not by the window number.
    return m_engine->SetDisplayRegion(record.nPlayPort, left, top, right, bottom);
}

int QRealPlayCtrl::GetWndPlayInfo(int wnd, WndPlayInfo_t* out) const
{
    return m_engine->GetWndPlayInfo(wnd, out);
}

int QRealPlayCtrl::GetSelectedWndPlayInfo(WndPlayInfo_t* out) const
{
    int selected = -1;
    if (m_videoArea->GetSelectedWnd(&selected, nullptr) != 0)
        return -1;
    return m_engine->GetWndPlayInfo(selected, out);
}

int QRealPlayCtrl::GetBtnsWndPlayInfo(WndPlayInfo_t* out) const
{
    // The window under the bar follows the mouse and need not be the selected one.
    return m_engine->GetWndPlayInfo(m_videoArea->GetPlayBtns()->GetWnd(), out);
}

int QRealPlayCtrl::SetWndPlayInfo(int wnd, WndPlayInfo_t record)
{
    // The record goes over as a whole, so a caller reads it first, changes its fields and hands it
    // back.
    return m_engine->SetWndPlayInfo(wnd, &record);
}

bool QRealPlayCtrl::HasOpenedVideo() const
{
    for (int wnd = 0; wnd < QVideoPlayDlg::MaxWnd; ++wnd) {
        WndPlayInfo_t record;
        // Any state but free counts, so a running request or a map is an opened video too.
        if (m_engine->GetWndPlayInfo(wnd, &record) == 0 && record.nState != kStateFree)
            return true;
    }
    return false;
}

void QRealPlayCtrl::SetEmapPartsVisible(bool visible)
{
    m_engine->SetEmapPartsVisible(visible);
}

int QRealPlayCtrl::EnableCrowdMapPaint(int port, bool enable)
{
    // The crowd-map paint and text calls go by play port, while the analysis calls below go by
    // window number.
    return m_engine->EnableCrowdMapPaint(port, enable);
}

int QRealPlayCtrl::EnableCrowdMapTextPaint(int port, bool enable)
{
    return m_engine->EnableCrowdMapTextPaint(port, enable);
}

int QRealPlayCtrl::SetCrowdMapTextInfo(int port, const QString& text)
{
    return m_engine->SetCrowdMapTextInfo(port, text);
}

int QRealPlayCtrl::ShowIvsRule(int wnd, bool on)
{
    return m_engine->ShowIvsRule(wnd, on);
}

int QRealPlayCtrl::ShowIvsKind3(int wnd, bool on)
{
    return m_engine->ShowIvsKind3(wnd, on);
}

int QRealPlayCtrl::ShowIvsObject(int wnd, bool on)
{
    return m_engine->ShowIvsObject(wnd, on);
}

int QRealPlayCtrl::ShowIvsAll(int wnd, bool on)
{
    return m_engine->ShowIvsAll(wnd, on);
}

int QRealPlayCtrl::TrackRegion(int wnd, int x0, int y0, int x1, int y1)
{
    // Whether the module took it is not the caller's concern.
    m_engine->TrackRegion(wnd, x0, y0, x1, y1);
    return 0;
}

int QRealPlayCtrl::TrackPoint(int wnd, int x, int y)
{
    // Unlike TrackRegion, this call and the next return the engine's answer.
    return m_engine->TrackPoint(wnd, x, y);
}

int QRealPlayCtrl::TrackObjectAt(int wnd, int x, int y)
{
    return m_engine->TrackObjectAt(wnd, x, y);
}

void QRealPlayCtrl::ShowCrowdMap(int wnd, bool on)
{
    m_engine->SetCrowdMapVisible(wnd, on);
}

int QRealPlayCtrl::GetCrowdMapWnd()
{
    // A negative number means that no window has the crowd map, as OnCrowdVisible tests it.
    return m_engine->GetCrowdMapWindow();
}

void QRealPlayCtrl::SetCrowdMapWnd(int wnd)
{
    m_engine->RememberCrowdWindow(wnd);
}

// --- stream information and digital-zoom gestures -------------------------------------------------------------

void QRealPlayCtrl::ShowWndStreamInfo(int wnd)
{
    // Writes the window's title line from its record. The flag handed to ShowStreamInfo is true
    // for a playing window or a map and false for other states.
    WndPlayInfo_t record;
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0)
        return;
    // A player with nothing but a close button has no room for the stream type: its title is the rate and
    // size alone.
    if (m_closeBtnOnly && record.nState == kStatePlaying)
        m_engine->ShowBitrateInfo(&record, true);
    else
        m_engine->ShowStreamInfo(&record, record.nState == kStatePlaying || record.nState == kStateEmap);
}

bool QRealPlayCtrl::IsWndEZoom(int wnd) const
{
    WndPlayInfo_t record;
    return m_engine->GetWndPlayInfo(wnd, &record) == 0 && record.bEZoom == 1;
}

// The wheel zooms only while the window's digital zoom is on, and acts on the whole picture
// region.
void QRealPlayCtrl::OnMouseWheel(int wnd, int delta)
{
    if (IsWndEZoom(wnd))
        m_engine->EZoomWheel(wnd, delta, kWholePictureRegion, true);
}

// A drag from 10, 10 to 10, 50 has no width and is dropped like a plain click.
void QRealPlayCtrl::OnEZoomRangeSelect(int wnd, int x1, int y1, int x2, int y2)
{
    // A click is no rectangle; a rectangle of another pointer mode (its id carries a flag) is not a zoom.
    if (x1 == x2 || y1 == y2 || !IsWndEZoom(wnd))
        return;
    m_engine->EZoomByRect(wnd, x1, y1, x2, y2, kWholePictureRegion, true);
}

void QRealPlayCtrl::OnEZoomMouseMove(int wnd, int x1, int y1, int x2, int y2)
{
    if (IsWndEZoom(wnd))
        m_engine->EZoomMove(wnd, x1, y1, x2, y2);
}

int QRealPlayCtrl::SwitchAudio(int wnd, int on, int channel, bool force)
{
    return m_engine->SwitchAudio(wnd, on, true, channel, force);
}

int QRealPlayCtrl::SwitchTalk(int wnd, bool on, bool showPrompt, bool type2)
{
    WndPlayInfo_t record;
    // Read only to learn whether the engine knows the window; the record is not used further. The
    // two video-talk calls below test in the same way.
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0)
        return -1;
    const int result = m_engine->SwitchTalk(wnd, on, type2);
    // The prompt gets the result as well, so it is shown for a failed switch and for a successful
    // one.
    if (showPrompt)
        m_engine->ShowTalkResult(on, result);
    return result;
}

int QRealPlayCtrl::OpenVideoTalk(int wnd, int localPort, const char* remoteIp, int remotePort, bool withSdp)
{
    WndPlayInfo_t record;
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0)
        return -1;
    return m_engine->OpenVideoTalk(wnd, localPort, remoteIp, remotePort, withSdp);
}

int QRealPlayCtrl::CloseVideoTalk(int wnd)
{
    WndPlayInfo_t record;
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0)
        return -1;
    return m_engine->CloseVideoTalk(wnd);
}

// --- picture split -------------------------------------------------------------------------------------------

int QRealPlayCtrl::GetPicSplitRegionByPoint(int wnd, int splitMode, int x, int y) const
{
    return m_videoArea != nullptr ? m_videoArea->GetPicSplitRegionByPoint(wnd, splitMode, x, y) : -1;
}
