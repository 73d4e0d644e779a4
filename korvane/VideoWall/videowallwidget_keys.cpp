// The wall worked from the PC keyboard, as from a wall control keyboard: numbers typed on the keypad followed
// by a command key choose screens, windows, walls, plans and channels, apply layouts, enlarge and restore a
// window and run tours; letter keys steer the camera of the selected window. Without a current wall (no
// thumbnail selected, as when every wall is switched off) only the keys that need none act: the key sets,
// the live view, and B, which picks a wall by its number (and switches it on); the others are taken and
// dropped.

#include "VideoWall/videowallwidget.h"

#include <algorithm>
#include <iterator>
#include <map>

#include <QKeyEvent>
#include <QVariant>

#include "DeviceManager/devchlnumdefinedmanager.h"
#include "VideoWall/planthumbnailwidget.h"
#include "VideoWall/ptzbtntype.h"
#include "VideoWall/ptzcontroldlg.h"
#include "VideoWall/ptzleftbarwidget.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallthumbnailwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "VideoWall/wallright.h"
#include "View/Common/waitingwidget.h"
#include "View/MainForm/qcontainmanager.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"

namespace {

MeridLogic::IVideoWallManager* KeyModule()
{
    return TalClientApp().m_pVideoWallManager;
}

MeridLogic::IDeviceManager* KeyDevices()
{
    return TalClientApp().m_pDeviceManager;
}

// Judges by size alone, wherever the window lies. OnKeyCommand uses it to keep an enlarged window
// from overwriting its remembered small rectangle.
bool FillsScreen(const LXGUI::StructScaleRect& rect)
{
    return rect.dRight - rect.dLeft >= 1 && rect.dBottom - rect.dTop >= 1;
}

// The comparison is exact: an edge at 0.999 is not whole. It fits the rectangle KeySpace sends,
// whose edges are plain 0 and 1.
bool IsWholeScreen(const LXGUI::StructScaleRect& rect)
{
    return rect.dLeft == 0 && rect.dTop == 0 && rect.dRight == 1 && rect.dBottom == 1;
}

// One edge away from the border is enough, so the left half (0, 0, 0.5, 1) counts as inside.
bool LiesInsideScreen(const LXGUI::StructScaleRect& rect)
{
    return rect.dBottom < 1 || rect.dRight < 1 || rect.dLeft > 0 || rect.dTop > 0;
}

// A window has sources when its tour list or its current source names one.
bool HasSources(VideoWallManager* manager, int64_t device, const QString& screen, int windowId)
{
    // The tour list is asked first, and the current source only when that list is empty.
    std::vector<MeridLogic::VideoWallSource_t> sources;
    manager->GetWindowTourSources(device, screen, windowId, sources);
    if (!sources.empty())
        return true;
    MeridLogic::VideoWallSource_t current;
    manager->GetWindowSource(device, screen, windowId, current);
    return current.bValid;
}

} // namespace

// Takes the first window when several are selected. On false the four outputs are untouched, so
// callers must not use them then.
bool VideoWallWidget::SelectedWindow(int& iScreen, int& iWindow, QString& strScreen, int& iWindowID) const
{
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    const QList<int> selected = canvas->GetSelectedWindowIndexs();
    if (selected.isEmpty())
        return false;
    iScreen = canvas->GetSelectedScreenIndex();
    iWindow = selected.first();
    strScreen = canvas->GetSelectedCompositeID();
    iWindowID = canvas->GetWindowUserData(iScreen, iWindow).toInt();
    return true;
}

// Joins the digits in the buffer and skips everything else, including the command key, which is
// already at the end. 1, 2, Space gives 12. No digit at all gives -1, which must stay distinct
// from a typed 0, since 0 is a command of its own for H, Up and Down.
int VideoWallWidget::GetTypedNumber() const
{
    int number = 0;
    bool any = false;
    for (int code : m_listKeyBuffer) {
        if (code >= Qt::Key_0 && code <= Qt::Key_9) {
            number = number * 10 + (code - Qt::Key_0);
            any = true;
        }
    }
    return any ? number : -1;
}

// Reads the buffer around V: for 2 V 1 B, V sits at index 1, so the wall is 2 and the plan is 1.
// The last key is the B itself and is left out. Without V the index is -1: the wall stays 0 and
// the digits count as the plan, which KeyWallAndPlan then turns down.
void VideoWallWidget::GetTypedWallAndPlan(int& iWall, int& iPlan) const
{
    iWall = 0;
    iPlan = 0;
    const int v = m_listKeyBuffer.indexOf(Qt::Key_V);
    for (int i = 0; i < v; ++i)
        iWall = iWall * 10 + (m_listKeyBuffer[i] - Qt::Key_0);
    for (int i = v + 1; i < m_listKeyBuffer.size() - 1; ++i)
        iPlan = iPlan * 10 + (m_listKeyBuffer[i] - Qt::Key_0);
}

// Tells whether the selected window is on tour, in which case the camera keys are refused. Silent
// mode is used on key release, so the operator sees the message on the press and not a second
// time. No selection counts as not touring.
bool VideoWallWidget::CheckWindowTouring(bool bSilent)
{
    int screen = 0, window = 0, windowId = 0;
    QString composite;
    if (!SelectedWindow(screen, window, composite, windowId))
        return false;
    const bool touring = m_pVideoWallManager->GetWindowCycleStatus(m_nWallDevId, composite, windowId);
    if (touring && !bSilent)
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please firstly close cycle video source!"),
                                             0x4000);
    return touring;
}

// Nothing typed is logged: the keys that reach the page may be a path, a name or a password typed where the
// operator thought a field had the focus.
bool VideoWallWidget::HandleKeyPress(QKeyEvent* event)
{
    // Backspace takes back the last typed key and is not stored itself. NumLock is kept out as
    // well, so that switching the keypad does not put a key among the typed ones.
    if (event->key() == Qt::Key_Backspace) {
        if (!m_listKeyBuffer.isEmpty())
            m_listKeyBuffer.removeLast();
    } else if (event->key() != Qt::Key_NumLock) {
        m_listKeyBuffer.append(event->key());
    }
    // The key must be in the buffer before this call, since the wall and plan parser expects the
    // command key at its end.
    OnKeyCommand(event);
    return true;
}

// Releasing a zoom, focus or aperture key sends the stop for the movement its press began. Which
// keys count depends on the key set: the page keys in the normal one, the others in lens mode.
bool VideoWallWidget::HandleKeyRelease(QKeyEvent* event)
{
    const int key = event->key();
    // While a key is held, auto-repeat produces releases too. They are passed over for these keys,
    // so that the movement goes on until the key is really let go.
    if (!event->isAutoRepeat()) {
        if (((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && !m_bPtzLensMode)
            || ((key == Qt::Key_Home || key == Qt::Key_End) && m_bPtzLensMode)) {
            HandlePtzKey(event, true);
            return true;
        }
    }
    if ((key == Qt::Key_Insert || key == Qt::Key_Delete) && m_bPtzLensMode) {
        HandlePtzKey(event, true);
        return true;
    }
    return false;
}

void VideoWallWidget::OnKeyCommand(QKeyEvent* event)
{
    // Camera control goes first because it may empty the buffer, as after a plain digit. The typed
    // number is therefore read only afterwards.
    HandlePtzKey(event, false);
    int64_t device = 0;
    int layout = 0;
    const bool haveWall = GetCurrentWall(device, layout);
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    int screen = 0;
    int windowCount = 0;
    // Without screens both values stay 0, and the loop below has nothing to read.
    if (canvas->GetScreenCount() > 0) {
        screen = canvas->GetSelectedScreenIndex();
        windowCount = canvas->GetWindowCount(screen);
    }
    // On each key press the place of every window smaller than the screen is noted. An enlarged
    // window is skipped, so its entry still holds the rectangle it had before and KeySpace can put
    // it back.
    for (int i = 0; i < windowCount; ++i) {
        LXGUI::StructScaleRect rect;
        canvas->GetWindowScale(screen, i, rect);
        if (!FillsScreen(rect))
            m_mapWndRect[i] = rect;
    }
    const int key = event->key();
    const int typed = GetTypedNumber();
    // Keys that only change the key set or wait for a later answer need no wall.
    switch (key) {
    // Comma selects the normal key set and Period the lens set. The set decides whether Home, End,
    // Insert and Delete act, and whether R goes to a preset or saves it.
    case Qt::Key_Comma:
        m_bPtzLensMode = false;
        m_listKeyBuffer.clear();
        return;
    case Qt::Key_Period:
        m_bPtzLensMode = true;
        m_listKeyBuffer.clear();
        return;
    case Qt::Key_N:
        // Arms CompleteKeyWall, which ignores any wall and plan numbers as long as this flag is
        // off.
        m_bKeyPlanPending = true;
        m_listKeyBuffer.clear();
        return;
    case Qt::Key_M:
        if (QContainManager* frame = QContainManager::Existing())
            frame->OpenModuleByIndex(0, 1, false);
        m_listKeyBuffer.clear();
        return;
    case Qt::Key_B:
        KeyWallAndPlan();
        m_listKeyBuffer.clear();
        return;
    // These keys need a wall and are handled in the second switch. A new command that needs one
    // must be listed here as well, or the default below returns before it is reached.
    case Qt::Key_Space:
    case Qt::Key_G:
    case Qt::Key_H:
    case Qt::Key_J:
    case Qt::Key_K:
    case Qt::Key_Backslash:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Down:
        break;
    default:
        return;   // no command: the key stays typed
    }
    // The buffer is emptied here too, so a number typed without a wall does not join the next one.
    if (!haveWall) {
        m_listKeyBuffer.clear();
        return;
    }
    MeridLogic::IVideoWallManager* module = KeyModule();
    switch (key) {
    case Qt::Key_Space:
        KeySpace(typed);
        break;
    case Qt::Key_G:
        KeyTours(typed);
        break;
    case Qt::Key_H:
        // 0 clears the whole wall, while a number from 1 to the window count selects that window
        // and brings it to the front. Other numbers, and none at all, do nothing.
        if (typed == 0) {
            OnClearVideoWallClicked();
        } else if (typed >= 1 && typed <= windowCount) {
            canvas->SetSelectedWindowIndexs(screen, typed - 1, true);
            LXGUI::StructScaleRect rect;
            canvas->GetWindowScale(screen, typed - 1, rect);
            // The selection comes first and also happens for a disabled window; only raising it
            // depends on bEnable.
            if (rect.bEnable && module != nullptr)
                module->RaiseWindow(m_nWallDevId, canvas->GetSelectedCompositeID().toStdString(),
                                    canvas->GetWindowUserData(screen, typed - 1).toInt());
        }
        break;
    case Qt::Key_J:
    case Qt::Key_K:
        KeyStream(key == Qt::Key_J);
        break;
    case Qt::Key_Backslash:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        KeyChannel(key, typed);
        break;
    case Qt::Key_Left:
        // The typed number is the count of tiles wanted: 9 gives three by three, 6 and 8 the
        // uneven layouts. Counts without a case, such as 5, change nothing.
        switch (typed) {
        case 1: ApplyGridLayout(1, 1); break;
        case 4: ApplyGridLayout(2, 2); break;
        case 9: ApplyGridLayout(3, 3); break;
        case 16: ApplyGridLayout(4, 4); break;
        case 6: OnLayout6BtnClicked(); break;
        case 8: OnLayout8BtnClicked(); break;
        default: break;
        }
        break;
    case Qt::Key_Up:
        // 0 empties the selected screen. An unbound device of type 7 only loses its sources,
        // whereas elsewhere each window is closed by its own request.
        if (typed == 0) {
            MeridLogic::IDeviceManager* devices = KeyDevices();
            if (devices && devices->GetDeviceType(m_nWallDevId) == 7 && !devices->IsDecoderBound(m_nWallDevId)) {
                canvas->ClearScreenSources(screen);
            } else if (module != nullptr) {
                const std::string composite = canvas->GetSelectedCompositeID().toStdString();
                for (int window : canvas->GetAllWindowIndexs(screen))
                    module->CloseWindow(m_nWallDevId, composite, canvas->GetWindowUserData(screen, window).toInt());
            }
        } else if (typed >= 1 && typed <= canvas->GetScreenCount()) {
            // Typed numbers start at 1 and indexes at 0, so 3 selects screen index 2, and the
            // signal carries that same index.
            canvas->SetSelectedScreenIndex(typed - 1);
            emit canvas->SignalWindowSelectedChanged(typed - 1);
        }
        break;
    default:
        break;
    }
    // Reached whether or not the command did anything, so a number is used up by the command that
    // follows it.
    m_listKeyBuffer.clear();
}

// "wall V plan B": the wall by its place in the strip, whether or not a wall is current.
void VideoWallWidget::KeyWallAndPlan()
{
    int wall = 0, plan = 0;
    GetTypedWallAndPlan(wall, plan);
    // Stored before the range check, because CompleteKeyWall reads them when a device's wall
    // arrives later. A typed 0 becomes -1, its mark for no choice.
    m_nKeyThumbIndex = wall - 1;
    m_nKeyPlanIndex = plan - 1;
    VideoWallThumbnailWidget* strip = m_ui->wgtVideoConfig;
    // The plan has no upper limit here; SelectKeyPlan compares it with the number of plans.
    if (wall < 1 || plan < 1 || wall > strip->GetWallCount())
        return;
    // For the wall already selected only the plan changes. Any other wall has to be shown or
    // switched on first.
    if (strip->IsSelectedAt(wall - 1))
        SelectKeyPlan(wall - 1, plan - 1, true);
    else
        SwitchKeyWall(wall - 1, plan - 1);
}

// Toggles a window between its own place and the whole screen. A number from 1 names the window;
// no number, or 0, takes the selected one.
void VideoWallWidget::KeySpace(int iTyped)
{
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    const int screen = canvas->GetSelectedScreenIndex();
    const QList<int> selected = canvas->GetSelectedWindowIndexs();
    // After the wall was cleared the old rectangles no longer match the indexes. All windows of
    // the screen are read anew, including full-size ones, which OnKeyCommand leaves out.
    if (m_bWndRectStale) {
        m_mapWndRect.clear();
        for (int i = 0; i < canvas->GetWindowCount(screen); ++i) {
            LXGUI::StructScaleRect rect;
            canvas->GetWindowScale(screen, i, rect);
            m_mapWndRect[i] = rect;
        }
        m_bWndRectStale = false;
    }
    LXGUI::StructScaleRect full;
    // The screen's own scale is fetched first so that fields other than the edges keep its values;
    // then the edges are set to the whole screen.
    canvas->GetScreenScale(screen, full);
    full.dLeft = 0;
    full.dTop = 0;
    full.dRight = 1;
    full.dBottom = 1;
    if (iTyped >= 1) {
        const int window = iTyped - 1;
        canvas->SetSelectedWindowIndexs(screen, window, true);
        LXGUI::StructScaleRect rect;
        canvas->GetWindowScale(screen, window, rect);
        // A disabled window is selected but neither raised nor resized.
        if (!rect.bEnable)
            return;
        if (MeridLogic::IVideoWallManager* module = KeyModule())
            module->RaiseWindow(m_nWallDevId, canvas->GetSelectedCompositeID().toStdString(),
                                canvas->GetWindowUserData(screen, window).toInt());
        m_nMaxWndIndex = window;
        if (!m_bWndMaximized)
            m_vecSavedWndRect.push_back(rect);
        // The window's present rectangle decides the direction. If window 2 lies at (0, 0, 0.5,
        // 0.5), the first 2 Space enlarges it. On the second it is whole and returns to the
        // rectangle in m_mapWndRect, which was not overwritten in between.
        if (LiesInsideScreen(rect)) {
            canvas->OnOpenWndGeoChanged(screen, window, full);
            m_bWndMaximized = true;
        } else if (IsWholeScreen(rect)) {
            canvas->OnOpenWndGeoChanged(screen, window, m_mapWndRect[window]);
            m_bWndMaximized = false;
        }
        return;
    }
    LXGUI::StructScaleRect rect;
    if (!selected.isEmpty()) {
        m_nMaxWndIndex = selected.first();
        canvas->GetWindowScale(screen, m_nMaxWndIndex, rect);
        if (!rect.bEnable)
            return;
    } else {
        // With nothing selected, the window last enlarged or restored is used again.
        canvas->GetWindowScale(screen, m_nMaxWndIndex, rect);
    }
    // The rectangle put back comes from m_mapWndRect. Here m_vecSavedWndRect only shows that an
    // enlargement took place, and it is emptied so that the next one starts anew.
    if (!m_vecSavedWndRect.empty() && m_bWndMaximized) {
        canvas->OnOpenWndGeoChanged(screen, m_nMaxWndIndex, m_mapWndRect[m_nMaxWndIndex]);
        m_bWndMaximized = false;
        m_vecSavedWndRect.clear();
    } else if (!m_bWndMaximized) {
        m_vecSavedWndRect.push_back(rect);
        canvas->OnOpenWndGeoChanged(screen, m_nMaxWndIndex, full);
        m_bWndMaximized = true;
    }
}

// 1 works on all screens, 2 on the selected screen and 3 on the first selected window. Other
// numbers are ignored.
void VideoWallWidget::KeyTours(int iTyped)
{
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    MeridLogic::IVideoWallManager* module = KeyModule();
    if (module == nullptr)
        return;
    if (iTyped == 1 || iTyped == 2) {
        std::vector<int> screens;
        if (iTyped == 1)
            for (int i = 0; i < canvas->GetScreenCount(); ++i)
                screens.push_back(i);
        else
            screens.push_back(canvas->GetSelectedScreenIndex());
        std::map<QString, std::vector<int>> windows;
        // Turns true as soon as one window with sources is not touring, and it is then the state
        // wanted for all. With A touring and B and C idle, only B and C differ from it and are
        // started. With all three touring it stays false, and all three are stopped.
        bool idle = false;
        for (int screen : screens) {
            // One screen without tour support cancels the whole command. Nothing has been sent by
            // then, since requests go out only after every screen has been looked through.
            if (!canvas->IsTourSupported(screen))
                return;
            const QString composite = canvas->GetScreenUserData(screen).toString();
            std::vector<int> list;
            const QList<int> all = canvas->GetAllWindowIndexs(screen);
            for (int k = 0; k < all.size(); ++k) {
                const int windowId = canvas->GetWindowUserData(screen, k).toInt();
                // An id of -1 stands for no window to address, so there is nothing to start or
                // stop.
                if (windowId == -1)
                    continue;
                if (HasSources(m_pVideoWallManager, m_nWallDevId, composite, windowId)) {
                    if (!m_pVideoWallManager->GetWindowCycleStatus(m_nWallDevId, composite, windowId))
                        idle = true;
                    list.push_back(windowId);
                }
            }
            windows[composite] = list;
        }
        // Any idle window with sources starts the idle ones; when all tour, all stop.
        for (const auto& entry : windows)
            for (int windowId : entry.second)
                if (m_pVideoWallManager->GetWindowCycleStatus(m_nWallDevId, entry.first, windowId) != idle)
                    module->EnableWindowTour(m_nWallDevId, entry.first.toStdString(), windowId, idle);
        return;
    }
    if (iTyped != 3)
        return;
    int screen = 0, window = 0, windowId = 0;
    QString composite;
    // Tour support is checked on the selected screen before the window is looked up, and an id of
    // -1 ends the command here too.
    if (!canvas->IsTourSupported(canvas->GetSelectedScreenIndex())
        || !SelectedWindow(screen, window, composite, windowId) || windowId == -1)
        return;
    // A running tour can be stopped in any case, but one is started only for a window that has
    // sources.
    if (m_pVideoWallManager->GetWindowCycleStatus(m_nWallDevId, composite, windowId))
        module->EnableWindowTour(m_nWallDevId, composite.toStdString(), windowId, false);
    else if (HasSources(m_pVideoWallManager, m_nWallDevId, composite, windowId))
        module->EnableWindowTour(m_nWallDevId, composite.toStdString(), windowId, true);
}

// Sends the window's present source again with another stream: J asks for type 0, K for type 1.
// Address, channel and login stay as they were read.
void VideoWallWidget::KeyStream(bool bMain)
{
    int screen = 0, window = 0, windowId = 0;
    QString composite;
    MeridLogic::IVideoWallManager* module = KeyModule();
    if (module == nullptr || !SelectedWindow(screen, window, composite, windowId))
        return;
    MeridLogic::VideoWallSource_t source;
    m_pVideoWallManager->GetWindowSource(m_nWallDevId, composite, windowId, source);
    // A source with neither address nor user name counts as empty, so there is no stream to
    // switch.
    if (source.strIP.empty() && source.strUserName.empty())
        return;
    // The flag is raised before the request goes out, so that it already stands when the answer
    // comes.
    if (bMain)
        m_bWaitKeyMainStream = true;
    else
        m_bWaitKeyAssistStream = true;
    source.iStreamType = bMain ? 0 : 1;
    source.iStayTime = 10;
    module->SetWindowSource(m_nWallDevId, composite.toStdString(), windowId, &source);
    m_listKeyBuffer.clear();
    // Waiting starts after the request and is limited by this timeout, so a missing answer does
    // not hold the page for good.
    m_pWaitingWidget->SetTimeout(15);
    m_pWaitingWidget->StartWaiting();
}

// Down shows the channel with the typed number, Backslash the one before the current channel and
// Enter or Return the one after it. Each way ends in a channel id, which is resolved to a device
// and a channel and sent as the window's new source.
void VideoWallWidget::KeyChannel(int iKey, int iTyped)
{
    int screen = 0, window = 0, windowId = 0;
    QString composite;
    MeridLogic::IVideoWallManager* module = KeyModule();
    MeridLogic::IDeviceManager* devices = KeyDevices();
    DevChlNumDefinedManager* numbers = TalClientApp().m_pDevChlNumManager;
    if (module == nullptr || devices == nullptr || !SelectedWindow(screen, window, composite, windowId))
        return;
    MeridLogic::VideoWallSource_t current;
    m_pVideoWallManager->GetWindowSource(m_nWallDevId, composite, windowId, current);
    // The new channel keeps the stream type of the one it replaces. Only an empty window filled
    // with Down is given type 0.
    int streamType = current.iStreamType;
    if (iKey == Qt::Key_Down && current.strIP.empty() && current.strUserName.empty())
        streamType = 0;
    // Down with 0 empties the window. It comes before the test of the number manager because no
    // channel number has to be looked up.
    if (iKey == Qt::Key_Down && iTyped == 0) {
        m_ui->pTVWallOperateWnd->ClearWindowSource(screen, window);
        return;
    }
    if (numbers == nullptr)
        return;
    QString channelId;
    if (iKey == Qt::Key_Down) {
        channelId = numbers->GetChannelIdByChlNum(QString::number(iTyped));
    } else {
        // The current channel's own number, found through its device's address and port.
        QString number;
        std::vector<MeridLogic::LogicDeviceInfo> deviceMap;
        devices->GetDeviceMap(deviceMap);
        std::vector<MeridLogic::ChannelRecord> channels;
        devices->GetChannelMap(channels);
        for (const auto& device : deviceMap) {
            // A source carries no device id, so its device is recognized by address and port
            // together.
            if (device.m_address != current.strIP || device.m_port != current.iPort)
                continue;
            for (const auto& channel : channels) {
                if (channel.m_deviceId == device.m_id && channel.m_kind == MeridLogic::ChannelVideo
                    && channel.m_number == current.iChannel) {
                    number = numbers->GetChlNumByChannelId(channel.m_id);
                    break;
                }
            }
            // If the matching device yields no number, the search goes on with the next device of
            // the same address and port.
            if (!number.isEmpty())
                break;
        }
        if (number.isEmpty())
            return;
        // From channel 12, Backslash asks for 11 and Enter for 13.
        const int next = number.toInt() + (iKey == Qt::Key_Backslash ? -1 : 1);
        channelId = numbers->GetChannelIdByChlNum(QString::number(next));
        // When no channel has the neighbouring number, the current one is looked up again. At the
        // end of a numbered run the window thus gets the channel it already shows.
        if (channelId.isEmpty())
            channelId = numbers->GetChannelIdByChlNum(QString::number(number.toInt()));
    }
    if (channelId.isEmpty())
        return;
    // The id is a list of fields parted by dollar signs, with the device id in field 0 and the
    // channel number in field 3: 5$1$0$3 means device 5, channel 3. A missing field reads as 0 and
    // causes no failure.
    const QStringList fields = channelId.split(QLatin1Char('$'));
    const int64_t deviceId = fields.value(0).toLongLong();
    const int channelNo = fields.value(3).toInt();
    MeridLogic::LogicDeviceInfo device;
    if (devices->GetDeviceInfo(deviceId, device) != 0)
        return;
    // Both kind and number must match, because channels of another kind may bear the same number.
    // The first match is sent and ends the search.
    for (int64_t id : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(id, channel) != 0 || channel.m_kind != MeridLogic::ChannelVideo
            || channel.m_number != channelNo)
            continue;
        MeridLogic::VideoWallSource_t source;
        source.bValid = true;
        source.strIP = device.m_address;
        source.iPort = device.m_port;
        source.strUserName = device.m_userName;
        source.strPassword = device.m_password;
        source.iChannel = channel.m_number;
        // The right to operate is asked just before sending, when the channel is known to exist.
        if (!MayOperateWall())
            return;
        source.iStreamType = streamType;
        source.iStayTime = 10;
        module->SetWindowSource(m_nWallDevId, composite.toStdString(), windowId, &source);
        return;
    }
}

void VideoWallWidget::SwitchKeyWall(int iWallIndex, int iPlanIndex)
{
    VideoWallThumbnailWidget* strip = m_ui->wgtVideoConfig;
    int64_t device = 0;
    int layout = 0;
    if (!strip->GetWallAt(iWallIndex, device, layout))
        return;
    // A wall that is off is only asked to switch on. The indexes stored by KeyWallAndPlan remain,
    // so CompleteKeyWall can show it later if N has armed it.
    if (!strip->IsWallEnabledAt(iWallIndex)) {
        if (MeridLogic::IVideoWallManager* module = KeyModule())
            module->EnableVideoWall(device, layout, true);
        return;
    }
    const bool loadScene = iPlanIndex == 0;
    strip->SelectAt(iWallIndex);
    ShowVideoWall(device, layout, strip->GetWallNameAt(iWallIndex), loadScene);
    // The first plan comes with the wall, which settles the key choice. For a later plan the
    // fields stay set after the wall is shown.
    if (loadScene) {
        m_bKeyPlanPending = false;
        m_nKeyThumbIndex = -1;
        m_nKeyPlanIndex = -1;
    }
}

void VideoWallWidget::SelectKeyPlan(int iWallIndex, int iPlanIndex, bool bFromKey)
{
    VideoWallThumbnailWidget* strip = m_ui->wgtVideoConfig;
    PlanThumbnailWidget* plans = m_ui->wgtPlan;
    if (plans == nullptr)
        return;
    // From the keyboard a plan that does not exist is ignored: with 2 plans, a typed 3 is index 2
    // and returns. From elsewhere the current scene is requested and the first plan taken instead.
    if (iPlanIndex >= strip->GetPlanCountAt(iWallIndex)) {
        if (bFromKey)
            return;
        int64_t device = 0;
        int layout = 0;
        if (strip->GetWallAt(iWallIndex, device, layout))
            if (MeridLogic::IVideoWallManager* module = KeyModule())
                module->GetCurrentScene(device, layout);
        iPlanIndex = 0;
    }
    // The thumbnails are counted separately from the strip's plans, so the index is checked again
    // here. A plan already selected is not loaded a second time.
    if (iPlanIndex >= plans->PlanItemCount() || plans->IsPlanSelectedAt(iPlanIndex))
        return;
    const QString name = plans->PlanNameAt(iPlanIndex);
    plans->SelectPlanAt(iPlanIndex);
    // Shows the name and loads the plan (not "Empty"), as a click on the plan thumbnail does.
    emit plans->SignalSelectPlan(name);
    m_bKeyPlanPending = false;
    m_nKeyThumbIndex = -1;
    m_nKeyPlanIndex = -1;
}

// --- PTZ of the selected window ------------------------------------------------------------------------

void VideoWallWidget::HandlePtzKey(QKeyEvent* event, bool bRelease)
{
    int screen = 0, window = 0, windowId = 0;
    QString composite;
    int64_t device = 0;
    int layout = 0;
    // Camera commands need a current wall, a selected window and a source in it. Failing one of
    // these, the key only clears the buffer where it would have done so anyway.
    const bool target = GetCurrentWall(device, layout) && SelectedWindow(screen, window, composite, windowId)
        && HasSources(m_pVideoWallManager, m_nWallDevId, composite, windowId);
    // Set again only by a key that moves something. Keys such as R or T leave it off, and the
    // sending part at the end is skipped.
    m_bPtzCmdActive = false;
    int speed = 0;
    const int key = event->key();
    // Digits of the top row come without a modifier and set the speed, while keypad digits carry
    // the keypad modifier and stay in the buffer as typed numbers. A speed digit does not change
    // m_nPtzCmd, so it applies to the last command chosen.
    if (event->modifiers() == Qt::NoModifier && key >= Qt::Key_0 && key <= Qt::Key_9) {
        if (target) {
            speed = key - Qt::Key_0;
            m_bPtzCmdActive = true;
        }
        m_listKeyBuffer.clear();
    }
    PTZWidget* panel = m_ui->wgtPTZ;
    // The place in this list is the command code, from 0 for W to 7 for F, so reordering it would
    // send the camera another way.
    static const int kDirections[] = {Qt::Key_W, Qt::Key_S, Qt::Key_A, Qt::Key_D,
                                      Qt::Key_Q, Qt::Key_Z, Qt::Key_E, Qt::Key_F};
    static const int kPtzKeys[] = {Qt::Key_W, Qt::Key_S, Qt::Key_A, Qt::Key_D, Qt::Key_Q, Qt::Key_Z, Qt::Key_E,
                                   Qt::Key_F, Qt::Key_BracketLeft, Qt::Key_BracketRight, Qt::Key_PageUp,
                                   Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Insert, Qt::Key_Delete,
                                   Qt::Key_Y, Qt::Key_T, Qt::Key_I, Qt::Key_R};
    if (std::find(std::begin(kPtzKeys), std::end(kPtzKeys), key) != std::end(kPtzKeys)) {
        // The tour check stands first, so that its message appears even though the keys are
        // refused. A release passes true and stays silent.
        if (CheckWindowTouring(bRelease) || !target) {
            m_listKeyBuffer.clear();
            return;
        }
        const int typed = GetTypedNumber();
        bool keepBuffer = false;
        const int* direction = std::find(std::begin(kDirections), std::end(kDirections), key);
        if (direction != std::end(kDirections)) {
            m_nPtzCmd = int(direction - std::begin(kDirections));
            // A direction key chooses the movement and at the same time stops it, as -1 leads to
            // the stop below. The digit that follows starts it: W then 5 sends command 0 with
            // speed 5, and a 0 halts it.
            speed = -1;
            m_bPtzCmdActive = true;
            keepBuffer = key == Qt::Key_A;
        } else {
            switch (key) {
            case Qt::Key_BracketLeft:
            case Qt::Key_BracketRight:
                // The brackets zoom only in the normal key set; the page keys below zoom without
                // asking for the set.
                if (!m_bPtzLensMode) {
                    m_nPtzCmd = key == Qt::Key_BracketLeft ? VideoWall::PTZ_BTN_ZOOM_DEC : VideoWall::PTZ_BTN_ZOOM_INC;
                    speed = 1;
                    m_bPtzCmdActive = true;
                }
                break;
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                m_nPtzCmd = key == Qt::Key_PageUp ? VideoWall::PTZ_BTN_ZOOM_DEC : VideoWall::PTZ_BTN_ZOOM_INC;
                speed = 1;
                m_bPtzCmdActive = true;
                break;
            case Qt::Key_Home:
            case Qt::Key_End:
                if (m_bPtzLensMode) {
                    m_nPtzCmd = key == Qt::Key_Home ? VideoWall::PTZ_BTN_FOCUS_DEC : VideoWall::PTZ_BTN_FOCUS_INC;
                    speed = 1;
                    m_bPtzCmdActive = true;
                }
                break;
            case Qt::Key_Insert:
            case Qt::Key_Delete:
                if (m_bPtzLensMode) {
                    m_nPtzCmd = key == Qt::Key_Insert ? VideoWall::PTZ_BTN_APERTURE_DEC
                                                      : VideoWall::PTZ_BTN_APERTURE_INC;
                    speed = 1;
                    m_bPtzCmdActive = true;
                }
                break;
            case Qt::Key_Y:
                if (panel) {
                    panel->SetSelectionIndex(1);
                    panel->SwitchAutoRotate();
                }
                break;
            case Qt::Key_T:
                if (panel) {
                    panel->SetSelectionIndex(2);
                    // The number only switches the scan: 1 to 8 starts it, anything else, or no
                    // number, stops it.
                    panel->SetScanRunning(typed >= 1 && typed <= 8);
                }
                break;
            case Qt::Key_I:
                if (panel) {
                    panel->SetSelectionIndex(3);
                    // Here the number also picks the pattern, as index 0 to 4. Without a number
                    // from 1 to 5 the running pattern is stopped.
                    if (typed >= 1 && typed <= 5) {
                        panel->SetPatternIndex(typed - 1);
                        panel->SetPatternRunning(true);
                    } else {
                        panel->SetPatternRunning(false);
                    }
                }
                break;
            case Qt::Key_R:
                if (panel) {
                    panel->SetSelectionIndex(0);
                    // Presets are typed from 1 and indexed from 0, so 16 R means index 15. Lens
                    // mode saves the present position there, the normal set moves the camera to
                    // it.
                    if (typed >= 1 && typed <= 128) {
                        if (m_bPtzLensMode)
                            panel->SavePresetAt(typed - 1);
                        else
                            panel->LocatePresetAt(typed - 1);
                    }
                }
                break;
            default:
                break;
            }
        }
        if (!keepBuffer)
            m_listKeyBuffer.clear();
    }
    if (!m_bPtzCmdActive || !target)
        return;
    // Speed 0, a freshly chosen direction and a released key all end the movement.
    if (speed == 0 || speed == -1 || bRelease) {
        // The panel's stop: only codes of continuous moves stop anything.
        if (panel && ((m_nPtzCmd >= 0 && m_nPtzCmd <= 7) || (m_nPtzCmd >= 10 && m_nPtzCmd <= 15)))
            emit panel->SignalStopPTZ(VideoWall::PTZBtnType_e(m_nPtzCmd));
        m_nLastPtzCmd = m_nPtzCmd;
        // Recording 0 makes the next speed differ from the last one, so the same movement can be
        // started again after a stop.
        m_nLastPtzValue = 0;
    } else if (m_nPtzCmd != m_nLastPtzCmd || speed != m_nLastPtzValue) {
        // Reached only when the command or the speed has changed. A held key repeats its press
        // with both unchanged, so the camera is told once and not at every repeat.
        if (panel) {
            if (m_nPtzCmd >= 0)
                emit panel->SignalPTZEvent(VideoWall::PTZBtnType_e(m_nPtzCmd), QVariant(speed));
            panel->SetStepValue(speed);
        }
        // The separate control dialog, when there is one, shows the same step as the panel.
        if (m_pPtzControlDlg)
            m_pPtzControlDlg->SetStepValue(speed);
        m_nLastPtzCmd = m_nPtzCmd;
        m_nLastPtzValue = speed;
    }
    m_bPtzCmdActive = false;
}
