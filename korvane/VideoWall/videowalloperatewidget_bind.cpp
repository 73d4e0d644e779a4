// The canvas operations the page binds and commands through: opening windows by layout or in the next free
// cell, binding channels, devices, groups and favourites into a window, emptying windows, and the answers
// that change the canvas's windows (opened, closed, moved, cleared, a source bound).

#include "VideoWall/videowalloperatewidget.h"

#include <algorithm>
#include <cmath>
#include <QCoreApplication>
#include <QMetaObject>

#include "VideoWall/favoritemanager.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowallwindowinfo.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "qtalclientapp.h"

namespace {

// Turns a canvas window index plus a layout, tree or favourite choice into calls on the wall
// module, and carries the module's answers back to the canvas. Binding narrows step by step:
// group, device and favourite items become channel ids, channel ids become sources with address
// and login, and those go out as one source or as a tour. Requests name a window by the module's
// id, kept as the canvas window's user data, and a screen by its composite id. HandleWindowAnswer
// copies an event's data and queues the change, so canvas and records are altered on the widget's
// own thread.
MeridLogic::IVideoWallManager* WallModule()
{
    return TalClientApp().m_pVideoWallManager;
}

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// Adding a half before the cut rounds to the nearest unit, which holds for fractions of zero and
// above. Without it an edge such as 1/3 + 1/3, a hair below its true value, could land one unit
// short and leave a gap beside its neighbour.
int Units(double fraction)
{
    return int(fraction * Facetta::LXTVWallOperateWnd::kUnits + 0.5);
}

MeridLogic::VideoWallRect_t ToUnits(const LXGUI::StructScaleRect& rect)
{
    MeridLogic::VideoWallRect_t units;
    units.left = Units(rect.dLeft);
    units.top = Units(rect.dTop);
    units.right = Units(rect.dRight);
    units.bottom = Units(rect.dBottom);
    return units;
}

} // namespace

// Builds the source a window needs from a channel id: the channel record names its device, and the
// device record gives address, port and login. Returns false, with the caller's source untouched,
// when a lookup fails or the device is offline, so offline devices are never bound through here.
bool VideoWallOperateWidget::SourceOfChannel(int64_t iChannelId, MeridLogic::VideoWallSource_t& source) const
{
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::ChannelRecord channel;
    MeridLogic::LogicDeviceInfo device;
    // The order matters: the device lookup and the online test both use channel.m_deviceId, which
    // is filled by GetChannel just before.
    if (devices == nullptr || devices->GetChannel(iChannelId, channel) != 0
        || devices->GetDeviceInfo(channel.m_deviceId, device) != 0 || !devices->IsDeviceOnline(channel.m_deviceId))
        return false;
    // Starting from a new source drops whatever the caller's object held in fields that are not
    // set below.
    source = MeridLogic::VideoWallSource_t();
    source.bValid = true;
    source.strIP = device.m_address;
    source.iPort = device.m_port;
    source.strUserName = device.m_userName;
    source.strPassword = device.m_password;
    source.iChannel = channel.m_number;
    source.iStreamType = m_iStreamType;
    source.iStayTime = 10;
    return true;
}

// Scales a layout, given as fractions from 0 to 1, into the area the selection covers. With
// windows selected across 0.5 to 1.0 and a layout cell from 0 to 0.5, width is 0.5 and the cell
// becomes 0.5 to 0.75. The selected windows' ids go along as the ones to replace; with no
// selection that list is empty and the cells spread over the whole screen.
void VideoWallOperateWidget::ApplySplitLayout(const std::vector<LXGUI::StructScaleRect>& vecRects)
{
    MeridLogic::IVideoWallManager* module = WallModule();
    const int screen = GetSelectedScreenIndex();
    if (module == nullptr || screen < 0 || vecRects.empty())
        return;
    // The area to divide: the selected windows' cover, or the whole screen.
    LXGUI::StructScaleRect area;
    area.dRight = 1.0;
    area.dBottom = 1.0;
    std::vector<int> replaced;
    const QList<int> selected = GetSelectedWindowIndexs();
    if (!selected.isEmpty()) {
        // The area starts inside out, so the first window's edges win each min and max and later
        // ones can only widen it.
        area.dLeft = area.dTop = 1.0;
        area.dRight = area.dBottom = 0.0;
        for (int window : selected) {
            LXGUI::StructScaleRect rect;
            GetWindowScale(screen, window, rect);
            area.dLeft = std::min(area.dLeft, rect.dLeft);
            area.dTop = std::min(area.dTop, rect.dTop);
            area.dRight = std::max(area.dRight, rect.dRight);
            area.dBottom = std::max(area.dBottom, rect.dBottom);
            // The module knows windows by id, not by canvas index, and the id is what the answer
            // later hands back as replaced.
            replaced.push_back(GetWindowUserData(screen, window).toInt());
        }
    }
    const double width = area.dRight - area.dLeft;
    const double height = area.dBottom - area.dTop;
    std::vector<MeridLogic::VideoWallRect_t> rects;
    for (const auto& rect : vecRects) {
        LXGUI::StructScaleRect mapped;
        mapped.dLeft = area.dLeft + rect.dLeft * width;
        mapped.dTop = area.dTop + rect.dTop * height;
        mapped.dRight = area.dLeft + rect.dRight * width;
        mapped.dBottom = area.dTop + rect.dBottom * height;
        // Conversion to units comes after the mapping. Two cells that share a layout fraction get
        // the same mapped edge and so the same unit value, leaving no seam between them.
        rects.push_back(ToUnits(mapped));
    }
    module->OpenWindowsAt(m_iDevID, GetSelectedCompositeID().toStdString(), replaced, rects);
}

// Opens one cell per call, row by row, and returns false once the screen is used up.
// m_iNextCellScreen and m_iNextCell keep the place between calls. For a screen covering half the
// width and all the height of a wall with 4 columns and 2 rows, the grid is 2 by 2; cell 3 is row
// 1, column 1 and opens 0.5 to 1.0 both ways.
bool VideoWallOperateWidget::OpenNextCellWindow(int iScreen)
{
    MeridLogic::IVideoWallManager* module = WallModule();
    LXGUI::StructScaleRect screenRect;
    if (module == nullptr || GetRowCount() <= 0 || GetColumnCount() <= 0 || !GetScreenScale(iScreen, screenRect))
        return false;
    // A different screen starts again at its first cell; the place reached on the former screen is
    // forgotten.
    if (iScreen != m_iNextCellScreen) {
        m_iNextCellScreen = iScreen;
        m_iNextCell = 0;
    }
    // The screen's extent in wall cells.
    const int columns = std::max(1, int(std::lround((screenRect.dRight - screenRect.dLeft) * GetColumnCount())));
    // At least one row and one column are assumed even for a screen smaller than a wall cell,
    // which also keeps the divisions below from dividing by zero.
    const int rows = std::max(1, int(std::lround((screenRect.dBottom - screenRect.dTop) * GetRowCount())));
    // The false return also rewinds, so the next call for the same screen begins again at cell 0.
    if (m_iNextCell >= rows * columns) {
        m_iNextCell = 0;
        m_iNextCellScreen = -1;
        return false;
    }
    const int row = m_iNextCell / columns;
    const int column = m_iNextCell % columns;
    // The place moves on when the request is made, not when the answer comes, so a refused window
    // does not hold the sequence at its cell.
    ++m_iNextCell;
    LXGUI::StructScaleRect cell;
    cell.dLeft = double(column) / columns;
    cell.dTop = double(row) / rows;
    cell.dRight = double(column + 1) / columns;
    cell.dBottom = double(row + 1) / rows;
    module->OpenWindowsAt(m_iDevID, GetScreenUserData(iScreen).toString().toStdString(), {}, {ToUnits(cell)});
    return true;
}

// Device types 8 and 9 count whatever the channel. Type 7 counts when it is this wall's own device
// and the number lies within its video channels: with 4 of them, 0 to 3 pass and 4 does not.
bool VideoWallOperateWidget::IsWallLocalInput(int64_t iDevID, int iChannelNo)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return false;
    const int type = devices->GetDeviceType(iDevID);
    if (type == 8 || type == 9)
        return true;
    return iDevID == m_iDevID && type == 7 && iChannelNo >= 0
        && iChannelNo < devices->GetChannelCount(iDevID, MeridLogic::ChannelVideo);
}

// Answers true unless the wall is an unbound device of type 7; there the screen index must exist
// and the screen must be in tiles. A missing device manager also gives true.
bool VideoWallOperateWidget::IsTourSupported(int iScreen)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr || devices->GetDeviceType(m_iDevID) != 7 || devices->IsDecoderBound(m_iDevID))
        return true;
    // A split decoder's screen in free-window mode has no tiles to work on.
    return iScreen >= 0 && iScreen < GetScreenCount() && !IsScreenFreeMode(iScreen);
}

// The window is looked up on the selected screen, so iWindow must be an index of that screen. An
// offline or unknown channel ends here without a message, and the canvas text stays as it was
// until the bound source is reported to HandleWindowAnswer.
void VideoWallOperateWidget::BindChannel(int iWindow, int64_t iChannelId)
{
    MeridLogic::IVideoWallManager* module = WallModule();
    const int screen = GetSelectedScreenIndex();
    MeridLogic::VideoWallSource_t source;
    if (module == nullptr || screen < 0 || iWindow < 0 || !SourceOfChannel(iChannelId, source))
        return;
    module->SetWindowSource(m_iDevID, GetSelectedCompositeID().toStdString(),
                            GetWindowUserData(screen, iWindow).toInt(), &source);
}

// Drops the channels that give no source, then picks the form of binding by what is left. Of five
// channels with two offline, three sources become a tour; with four offline, the one left is bound
// as a plain source. emptyText is an untranslated literal, marked by the callers for translation
// and translated here.
void VideoWallOperateWidget::BindSourceList(int iWindow, const std::vector<int64_t>& vecChannels,
                                            const char* emptyText)
{
    MeridLogic::IVideoWallManager* module = WallModule();
    const int screen = GetSelectedScreenIndex();
    if (module == nullptr || screen < 0 || iWindow < 0)
        return;
    std::vector<MeridLogic::VideoWallSource_t> sources;
    for (int64_t channel : vecChannels) {
        MeridLogic::VideoWallSource_t source;
        if (SourceOfChannel(channel, source))
            sources.push_back(source);
    }
    // This is reached for an empty list and also when channels exist but none of them is online,
    // so the caller's text covers both.
    if (sources.empty()) {
        // The context name has to match the one in the callers' QT_TRANSLATE_NOOP, or the lookup
        // finds no translation and shows the literal.
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), QCoreApplication::translate("VideoWallOperateWidget",
                                                                                             emptyText), 0x4000);
        return;
    }
    const std::string composite = GetSelectedCompositeID().toStdString();
    const int windowId = GetWindowUserData(screen, iWindow).toInt();
    if (sources.size() == 1) {
        module->SetWindowSource(m_iDevID, composite, windowId, &sources.front());
        return;
    }
    // The list goes out before the tour is switched on, so that the tour has its sources when it
    // starts.
    module->SetWindowSourceList(m_iDevID, composite, windowId, sources);
    module->EnableWindowTour(m_iDevID, composite, windowId, true);
}

// What iNodeId identifies depends on iNodeKind: a group for 1, a device for 2, a channel for 3.
// Other kinds do nothing.
void VideoWallOperateWidget::BindGroupTreeItem(int iWindow, int64_t iNodeId, int iNodeKind, int iDeviceType)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return;
    std::vector<int64_t> channels;
    switch (iNodeKind) {
    case 3:
        BindChannel(iWindow, iNodeId);
        return;
    case 2: {
        // A device may list channels of other kinds too, so each record is read and the video ones
        // are kept; a channel whose record cannot be read is left out.
        std::vector<int64_t> all;
        devices->GetDeviceChannels(iNodeId, all);
        for (int64_t id : all) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(id, channel) == 0 && channel.m_kind == MeridLogic::ChannelVideo)
                channels.push_back(id);
        }
        if (iDeviceType == 1) {
            for (int64_t id : channels)
                BindChannel(iWindow, id);
            return;
        }
        BindSourceList(iWindow, channels, QT_TRANSLATE_NOOP("VideoWallOperateWidget",
                                                            "No video channel exist in this device!"));
        return;
    }
    case 1:
        // The group's list is used as returned, without the test for video channels that a
        // device's list gets above.
        devices->GetGroupStreamChannels(iNodeId, channels);
        BindSourceList(iWindow, channels, QT_TRANSLATE_NOOP("VideoWallOperateWidget", "This NodeGroup is empty!"));
        return;
    default:
        return;
    }
}

// Kind 2 means a channel in this tree, whereas BindGroupTreeItem takes 2 as a device, so the two
// sets of kinds must not be mixed. Nodes with device type 0 are ignored.
void VideoWallOperateWidget::BindRegionTreeItem(int iWindow, int64_t iNodeId, int iNodeKind, int iDeviceType)
{
    if (iNodeKind == 2 && iDeviceType != 0)
        BindChannel(iWindow, iNodeId);
}

// For type 2 the id in iChannelId is really a device's, so it is passed on as a node of kind 2 and
// follows the same path as a device from the group tree.
void VideoWallOperateWidget::BindFavoriteItem(int iWindow, int64_t iChannelId, int iChannelType, int iDeviceType)
{
    if (iChannelType == 1)
        BindChannel(iWindow, iChannelId);
    else if (iChannelType == 2)
        BindGroupTreeItem(iWindow, iChannelId, 2, iDeviceType);
}

// Flattens a favourite group into one channel list and binds it like any other list. Favourite
// devices are expanded into their video channels, and an unknown group id leaves the list empty,
// which ends in the prompt. A channel that is a favourite itself and also belongs to a favourite
// device appears twice.
void VideoWallOperateWidget::BindFavoriteGroup(int iWindow, int64_t, int, int iGroupId)
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    std::vector<int64_t> channels;
    const auto group = store->GroupMap().find(iGroupId);
    if (group != store->GroupMap().end()) {
        for (int item : group->second.ItemIDs) {
            FavoriteChannel_t entry;
            store->GetFavoriteChannel(item, entry);
            if (entry.ChannelType == 1) {
                channels.push_back(entry.ChannelID);
            } else if (entry.ChannelType == 2 && Devices() != nullptr) {
                std::vector<int64_t> all;
                Devices()->GetDeviceChannels(entry.ChannelID, all);
                for (int64_t id : all) {
                    MeridLogic::ChannelRecord channel;
                    if (Devices()->GetChannel(id, channel) == 0 && channel.m_kind == MeridLogic::ChannelVideo)
                        channels.push_back(id);
                }
            }
        }
    }
    BindSourceList(iWindow, channels, QT_TRANSLATE_NOOP("VideoWallOperateWidget", "This NodeGroup is empty!"));
}

// Reads the recorded sources to choose the request. More than one means a tour; a single one, or a
// valid current source without a list, is overwritten with an empty source. A window with nothing
// recorded causes no request.
void VideoWallOperateWidget::ClearWindowSource(int iScreen, int iWindow)
{
    MeridLogic::IVideoWallManager* module = WallModule();
    if (module == nullptr || m_pVideoWallManager == nullptr || iScreen < 0 || iWindow < 0)
        return;
    const QString composite = GetScreenUserData(iScreen).toString();
    const int windowId = GetWindowUserData(iScreen, iWindow).toInt();
    std::vector<MeridLogic::VideoWallSource_t> tour;
    m_pVideoWallManager->GetWindowTourSources(m_iDevID, composite, windowId, tour);
    MeridLogic::VideoWallSource_t current;
    m_pVideoWallManager->GetWindowSource(m_iDevID, composite, windowId, current);
    if (tour.size() > 1) {
        // The tour is stopped before its sources are taken away, so it is not left running over an
        // emptied list.
        module->EnableWindowTour(m_iDevID, composite.toStdString(), windowId, false);
        module->ClearWindowSources(m_iDevID, composite.toStdString(), windowId);
    } else if (!tour.empty() || current.bValid) {
        const MeridLogic::VideoWallSource_t empty;
        module->SetWindowSource(m_iDevID, composite.toStdString(), windowId, &empty);
    }
}

void VideoWallOperateWidget::ClearScreenSources(int iScreen)
{
    for (int window : GetAllWindowIndexs(iScreen))
        ClearWindowSource(iScreen, window);
}

// An unbound device of type 7 keeps its windows and has them emptied one at a time. For other
// walls a single request removes all windows of the current layout.
void VideoWallOperateWidget::OnClearAllOpenWindowBtnClicked()
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices != nullptr && devices->GetDeviceType(m_iDevID) == 7 && !devices->IsDecoderBound(m_iDevID)) {
        for (int screen = 0; screen < GetScreenCount(); ++screen)
            ClearScreenSources(screen);
        return;
    }
    if (MeridLogic::IVideoWallManager* module = WallModule())
        module->ClearAllWindows(m_iDevID, m_iLayoutID);
}

void VideoWallOperateWidget::OnOpenWndGeoChanged(int iScreen, int iOpenWindow,
                                                 LXGUI::StructScaleRect struScaleRect)
{
    MeridLogic::IVideoWallManager* module = WallModule();
    // Geometry changes of windows outside the selection are not sent on.
    if (module == nullptr || !GetSelectedWindowIndexs().contains(iOpenWindow))
        return;
    MeridLogic::VideoWallRect_t rect;
    // These edges are cut down to whole units, unlike layout cells, which Units rounds to the
    // nearest.
    rect.left = int(struScaleRect.dLeft * kUnits);
    rect.top = int(struScaleRect.dTop * kUnits);
    rect.right = int(struScaleRect.dRight * kUnits);
    rect.bottom = int(struScaleRect.dBottom * kUnits);
    module->MoveWindow(m_iDevID, GetScreenUserData(iScreen).toString().toStdString(),
                       GetWindowUserData(iScreen, iOpenWindow).toInt(), &rect);
}

// --- Answers that change the windows (library thread: copy, then act on the GUI thread) -------------------

void VideoWallOperateWidget::HandleWindowAnswer(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr)
        return;
    switch (event->m_eventId) {
    case MeridLogic::EventVideoWallWindowsOpened: {
        const auto* e = static_cast<const MeridLogic::VideoWallWindowsOpenedEvent*>(event);
        const int result = e->m_result;
        const int64_t device = e->m_deviceId;
        const QString composite = QString::fromStdString(e->m_compositeId);
        // The lists are reached through pointers in the event, so their contents are copied now.
        // The queued code runs after this call has returned, when the event may be gone.
        const std::vector<int> replaced = *e->m_replaced;
        const std::vector<MeridLogic::VideoWallWindow_t> windows = *e->m_windows;
        // Passing this as the context makes Qt drop the call if the widget is destroyed first. The
        // members are read when the code runs, so an answer for a wall the user has left by then
        // is discarded by the device test.
        QMetaObject::invokeMethod(this, [=] {
            if (device != m_iDevID)
                return;
            if (result != 0) {
                TalClientApp().AddNotification(QString(), tr("Failed to open window!"), 1);
                return;
            }
            const int screen = FindScreenIndex(composite);
            if (screen < 0)
                return;
            // Replaced windows leave the records and the canvas before the new ones are added, so
            // both never show at the same place. The record goes even when the canvas has no such
            // window.
            for (int id : replaced) {
                const int index = FindWindowIndex(screen, id);
                if (m_pVideoWallManager)
                    m_pVideoWallManager->RemoveWindowInfo(device, composite, id);
                if (index >= 0)
                    DeleteWindow(screen, index);
            }
            ApplyWindowList(composite, {}, windows, IsScreenFreeMode(screen));
            if (m_pVideoWallManager) {
                for (const auto& window : windows) {
                    VideoWallWindowInfo info;
                    info.iDevID = device;
                    info.strCompositeID = composite;
                    info.iWindowID = window.iWindowID;
                    m_pVideoWallManager->AddWindowInfo(info);
                }
            }
            // Sent last, when the new windows are on the canvas and in the records, so a receiver
            // can bind to them at once.
            emit SignalDBclickBind(windows);
        }, Qt::QueuedConnection);
        break;
    }
    case MeridLogic::EventVideoWallWindowClosed: {
        const auto* e = static_cast<const MeridLogic::VideoWallWindowEvent*>(event);
        const int result = e->m_result;
        const int64_t device = e->m_deviceId;
        const QString composite = QString::fromStdString(e->m_compositeId);
        const int windowId = e->m_windowId;
        QMetaObject::invokeMethod(this, [=] {
            if (device != m_iDevID)
                return;
            if (result == 0) {
                if (m_pVideoWallManager)
                    m_pVideoWallManager->RemoveWindowInfo(device, composite, windowId);
                const int screen = FindScreenIndex(composite);
                const int index = screen < 0 ? -1 : FindWindowIndex(screen, windowId);
                if (index >= 0)
                    DeleteWindow(screen, index);
            }
            // The signal goes out for a failed close as well, with its result, while record and
            // canvas window are removed on success alone.
            emit SignalCloseWindow(result, windowId, composite);
        }, Qt::QueuedConnection);
        break;
    }
    case MeridLogic::EventVideoWallWindowsCleared: {
        const auto* e = static_cast<const MeridLogic::VideoWallLayoutEvent*>(event);
        const int result = e->m_result;
        const int64_t device = e->m_deviceId;
        const int layout = e->m_layoutId;
        QMetaObject::invokeMethod(this, [=] {
            // The layout is compared too: clearing another layout of the same device must not
            // empty the one on display.
            if (result != 0 || device != m_iDevID || layout != m_iLayoutID)
                return;
            if (m_pVideoWallManager)
                m_pVideoWallManager->RemoveDeviceWindowInfos(device, layout);
            DeleteAllWindows();
            emit SignalMultiSelectChanged(false);
        }, Qt::QueuedConnection);
        break;
    }
    case MeridLogic::EventVideoWallWindowMoved: {
        const auto* e = static_cast<const MeridLogic::VideoWallWindowMovedEvent*>(event);
        const int64_t device = e->m_deviceId;
        const QString composite = QString::fromStdString(e->m_compositeId);
        const int windowId = e->m_windowId;
        const MeridLogic::VideoWallRect_t rect = *e->m_rect;
        QMetaObject::invokeMethod(this, [=] {
            const int screen = device == m_iDevID ? FindScreenIndex(composite) : -1;
            const int index = screen < 0 ? -1 : FindWindowIndex(screen, windowId);
            if (index < 0)
                return;
            LXGUI::StructScaleRect scale;
            // The present scale is read first so that fields other than the four edges, such as
            // bEnable, survive the update.
            GetWindowScale(screen, index, scale);
            scale.dLeft = UnitsToScale(rect.left);
            scale.dTop = UnitsToScale(rect.top);
            scale.dRight = UnitsToScale(rect.right);
            scale.dBottom = UnitsToScale(rect.bottom);
            SetWindowScale(screen, index, scale);
        }, Qt::QueuedConnection);
        break;
    }
    case MeridLogic::EventVideoWallWindowSourceBound: {
        const auto* e = static_cast<const MeridLogic::VideoWallSourceEvent*>(event);
        if (e->m_result != 0)
            break;
        const int64_t device = e->m_deviceId;
        const QString composite = QString::fromStdString(e->m_compositeId);
        const int windowId = e->m_windowId;
        const MeridLogic::VideoWallSource_t source = *e->m_source;
        QMetaObject::invokeMethod(this, [=] {
            if (device != m_iDevID)
                return;
            // The record is updated even if the window is not on the canvas; the text is set
            // afterwards if it is.
            if (m_pVideoWallManager)
                m_pVideoWallManager->SetWindowSource(device, composite, windowId, source, true);
            const int screen = FindScreenIndex(composite);
            const int index = screen < 0 ? -1 : FindWindowIndex(screen, windowId);
            if (index >= 0)
                SetWindowContentText(screen, index, GetSourceText(source));
        }, Qt::QueuedConnection);
        break;
    }
    default:
        break;
    }
}
