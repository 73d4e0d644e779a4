// Sources of the wall canvas: channels, devices, groups, regions and favourites bound to a window as one
// source or a tour, within the source limit and the decoder's local-input limit; drag and drop onto windows
// and screens; the answers about a window's sources.

#include "VideoWall/videowalloperatewidget.h"

#include <algorithm>
#include <set>
#include <QGraphicsSceneEvent>
#include <QMimeData>
#include <QStandardItem>

#include "VideoWall/favoritemanager.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/wallright.h"
#include "View/Common/channelidfunc.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "qtalclientapp.h"

namespace {

// HandleDragEnter refuses a drag that carries none of these four formats. OnScreenEvent picks the
// payload by the same names, and OnWndBindSource wraps the stored group or region bytes under
// their name again, so the text must stay the same in all three places.
const char* const kGroupFormat = "GroupTree-DragDrop";
const char* const kRegionFormat = "RegionTree-DragDrop";
const char* const kVideoWindowFormat = "VideoWindow-Dragdrop";
const char* const kFavoriteFormat = "Favorite-Dragdrop";
constexpr int kMaxLocalInputs = 6;
constexpr int kItemIdRole = 1057;
// What a type number means depends on the tree. In the group tree 1 is a group, 2 a device and 3 a
// channel; in the region tree 1 is a region and 2 already a channel. The ID under kItemIdRole has
// to be read accordingly.
constexpr int kItemTypeRole = 1058;

// Requests to the wall go through this module, while the member m_pVideoWallManager holds the
// widget's own record of what the windows show. HandleSourceEvent brings that record up to date
// when the answers arrive. The pointer can be null, so test it before use.
MeridLogic::IVideoWallManager* Module()
{
    return TalClientApp().m_pVideoWallManager;
}

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// The items shown below a tree node (the node itself first), from the application's tree model.
std::vector<QStandardItem*> VisibleItems(MeridComponent::DeviceTreeCtrl* tree, QStandardItem* node)
{
    std::vector<QStandardItem*> items;
    // A missing tree or node gives an empty list, so the callers' loops do nothing and
    // FinishTourList shows its text for an empty selection.
    if (tree != nullptr && node != nullptr)
        tree->GetVisibleItem(node, items);
    return items;
}

} // namespace

// --- local inputs and tours -------------------------------------------------------------------------------

bool VideoWallOperateWidget::ChannelIsLocalInput(int64_t iDeviceID, int iChannel) const
{
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::IDevice* device = devices ? devices->GetDevice(iDeviceID) : nullptr;
    if (device == nullptr)
        return false;
    // The answer is copied into a local before the references go back: channel and device are
    // counted objects, released here once each, and must not be touched after Release.
    bool local = false;
    if (MeridLogic::IChannel* channel = device->GetChannel(MeridLogic::ChannelVideo, iChannel)) {
        local = channel->IsLocalInput();
        channel->Release();
    }
    device->Release();
    return local;
}

// Device type 7 is the decoder, called NDC in the prompts. Channel -1 asks about the device as a
// whole and is answered with true without looking at a channel.
bool VideoWallOperateWidget::IsDecoderLocalInput(int64_t iDeviceID, int iChannel)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr || devices->GetDeviceType(iDeviceID) != 7)
        return false;
    if (iChannel == -1)
        return true;
    return ChannelIsLocalInput(iDeviceID, iChannel);
}

// Wider than IsDecoderLocalInput in one way and narrower in another: it also accepts device types
// 8 and 9, but only when the device is the one that drives this wall. A local input of some other
// type 8 device gives false.
bool VideoWallOperateWidget::IsWallLocalInput(int64_t iDeviceID, int iChannel)
{
    if (iDeviceID != m_iDevID)
        return false;
    if (IsDecoderLocalInput(iDeviceID, iChannel))
        return true;
    MeridLogic::IDeviceManager* devices = Devices();
    const int type = devices ? devices->GetDeviceType(iDeviceID) : -1;
    if (type != 8 && type != 9)
        return false;
    return iChannel == -1 || ChannelIsLocalInput(iDeviceID, iChannel);
}

bool VideoWallOperateWidget::WindowShowsLocalInput(const QString& strCompositeID, int iWindowID)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr || m_pVideoWallManager == nullptr)
        return false;
    MeridLogic::VideoWallSource_t source;
    m_pVideoWallManager->GetWindowSource(m_iDevID, strCompositeID, iWindowID, source);
    MeridLogic::LogicDeviceInfo wall;
    // A window's source records an address and not a device ID, so the wall's own device is
    // recognised by comparing that address with its own.
    if (devices->GetDeviceInfo(m_iDevID, wall) != 0 || source.strIP != wall.m_address)
        return false;
    return IsDecoderLocalInput(m_iDevID, source.iChannel);
}

// Counts windows and not distinct inputs, from the recorded sources of all screens: one input
// shown in two windows counts as two.
int VideoWallOperateWidget::CountLocalInputs()
{
    int count = 0;
    for (int screen = 0; screen < GetScreenCount(); ++screen) {
        const QString composite = GetScreenUserData(screen).toString();
        for (int index : GetAllWindowIndexs(screen))
            if (WindowShowsLocalInput(composite, WindowID(screen, index)))
                ++count;
    }
    return count;
}

// Only a decoder for which IsDecoderBound is false can be refused a tour. Other devices, and cases
// where the device or the screen's scale can't be had, give true, so a false here is a definite
// refusal.
bool VideoWallOperateWidget::IsTourSupported(int iScreen)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr || devices->GetDeviceType(m_iDevID) != 7 || devices->IsDecoderBound(m_iDevID))
        return true;
    // The device is fetched just to learn that it exists; its reference is given back at once.
    MeridLogic::IDevice* device = devices->GetDevice(m_iDevID);
    if (device == nullptr)
        return true;
    device->Release();
    LXGUI::StructScaleRect rect;
    if (!GetScreenScale(iScreen, rect))
        return true;
    // The screen's share of the wall is turned back into whole cells. On a wall of 4 columns and 2
    // rows, a screen from 0.25 to 0.75 across and 0 to 0.5 down gives 2 x 1 = 2 cells. Adding 0.5
    // rounds to the nearest number, since the cast alone would turn a product of 0.9999 into 0.
    const int across = static_cast<int>(GetColumnCount() * (rect.dRight - rect.dLeft) + 0.5);
    const int down = static_cast<int>(GetRowCount() * (rect.dBottom - rect.dTop) + 0.5);
    const int cells = across * down;
    if (cells > 1)
        return IsSingleUnitScreen(iScreen);
    // A screen of one cell can tour unless it is in free mode. A result of 0 cells falls through
    // to true.
    if (cells == 1)
        return !IsScreenFreeMode(iScreen);
    return true;
}

// Tells whether a screen of several cells is really one physical unit of the wall: it looks for a
// block that is exactly one unit in size and whose edges, as fractions of the wall, are those of
// the screen.
bool VideoWallOperateWidget::IsSingleUnitScreen(int iScreen)
{
    MeridLogic::IVideoWallManager* module = Module();
    MeridLogic::VideoWallSingleWall_t wall;
    LXGUI::StructScaleRect screen;
    if (module == nullptr || module->GetVideoWallInfo(m_iDevID, m_iLayoutID, wall) != 0
        || !GetScreenScale(iScreen, screen))
        return false;
    // The start values are chosen so that the first block replaces them. With no blocks they stay,
    // columns becomes 0 - 10000 + 1 = -9999, and the check below returns false before anything is
    // divided by it.
    int firstColumn = 10000, firstRow = 10000, lastColumn = 0, lastRow = 0;
    for (const auto& block : wall.vecBlocks) {
        firstColumn = std::min(firstColumn, block.iLeft);
        firstRow = std::min(firstRow, block.iTop);
        lastColumn = std::max(lastColumn, block.iRight);
        lastRow = std::max(lastRow, block.iBottom);
    }
    const int columns = lastColumn - firstColumn + 1;
    const int rows = lastRow - firstRow + 1;
    if (columns <= 0 || rows <= 0)
        return false;
    // A block without a unit size is passed over, as the divisions below would otherwise be by
    // zero.
    for (const auto& block : wall.vecBlocks) {
        if (block.iUnitWidth == 0 || block.iUnitHeight == 0)
            continue;
        // iRight and iBottom are inclusive, hence the + 1. A block from column 2 to 3 with unit
        // width 2 gives (3 - 2 + 1) / 2 = 1 unit across.
        const int across = (block.iRight - block.iLeft + 1) / block.iUnitWidth;
        const int down = (block.iBottom - block.iTop + 1) / block.iUnitHeight;
        if (across != 1 || down != 1)
            continue;
        // Positions become fractions of the wall's extent, the form GetScreenScale uses. With
        // columns 0 to 3 in use, a block at column 2 with unit width 2 runs from 2 / 4 = 0.5 to 4
        // / 4 = 1.0.
        const double left = double(block.iLeft - firstColumn) / columns;
        const double right = double(block.iLeft + block.iUnitWidth - firstColumn) / columns;
        const double top = double(block.iTop - firstRow) / rows;
        const double bottom = double(block.iTop + block.iUnitHeight - firstRow) / rows;
        if (left == screen.dLeft && right == screen.dRight && top == screen.dTop && bottom == screen.dBottom)
            return true;
    }
    return false;
}

// --- building sources -------------------------------------------------------------------------------------

bool VideoWallOperateWidget::BuildSource(int64_t iChannelID, MeridLogic::VideoWallSource_t& source,
                                         int64_t* pDeviceID, int* pNumber, int* pKind)
{
    // The source and the optional outputs are written only after every check has passed, so on
    // false the caller's values are as they were. Null may be passed for an output that isn't
    // wanted.
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::ChannelRecord channel;
    MeridLogic::LogicDeviceInfo device;
    if (devices == nullptr || devices->GetChannel(iChannelID, channel) != 0
        || devices->GetDeviceInfo(channel.m_deviceId, device) != 0)
        return false;
    // A source is a picture: an alarm input or output shares its number with a camera, which the decoder
    // would show in its place.
    if (channel.m_kind != MeridLogic::ChannelVideo)
        return false;
    // Callers such as CollectFavoriteGroupSources reuse one object for several channels, so it is
    // reset first and nothing of the previous channel stays in it.
    source = MeridLogic::VideoWallSource_t();
    source.bValid = true;
    source.strIP = device.m_address;
    source.iPort = device.m_port;
    source.strUserName = device.m_userName;
    source.strPassword = device.m_password;
    source.iReserved = 0;
    source.iChannel = channel.m_number;
    // The stream type comes from the widget's current setting, so the payload methods must set
    // m_iStreamType before a source is built.
    source.iStreamType = m_iStreamType;
    source.iStayTime = 10;
    if (pDeviceID)
        *pDeviceID = channel.m_deviceId;
    if (pNumber)
        *pNumber = channel.m_number;
    if (pKind)
        *pKind = channel.m_kind;
    return true;
}

// The limits 32 and 128 appear again in ShowSourceLimitMessage and in its texts, so a change has
// to be made in both. Without a device manager the larger limit applies.
int VideoWallOperateWidget::SourceLimit() const
{
    MeridLogic::IDeviceManager* devices = Devices();
    return devices != nullptr && devices->GetDeviceType(m_iDevID) == 7 ? 32 : 128;
}

// iCount is the number of sources offered and not the number kept. With 40 offered, a decoder gets
// the message about 32, while another device type gets none.
void VideoWallOperateWidget::ShowSourceLimitMessage(int iDeviceType, int iCount)
{
    if (iDeviceType != 7 && iCount > 128)
        ShowPrompt(tr("The Max Number of Video Source is 128!"));
    else if (iDeviceType == 7 && iCount > 32)
        ShowPrompt(tr("Maximum Number of Video Source that NDC window support is 32!"));
}

// Returns 0 to go on, also when the channel was skipped, and -1 to stop. On -1 the user has been
// told already, and the callers return without FinishTourList, so nothing of the list is bound.
int VideoWallOperateWidget::OfferTourChannel(int64_t iChannelID, int iWindowID,
                                             std::vector<MeridLogic::VideoWallSource_t>& list, int& count)
{
    MeridLogic::VideoWallSource_t source;
    int64_t device = -1;
    int number = -1;
    if (!BuildSource(iChannelID, source, &device, &number))
        return 0;
    if (IsDecoderLocalInput(device, number)) {
        // Only the wall's own decoder shows its inputs, and at most six windows at once.
        if (device != m_iDevID)
            return 0;
        // With 5 windows showing inputs, 5 + 1 > 6 is false and the sixth is allowed; with 6 it is
        // refused, unless this window is one of them. Several inputs in one tour share one window,
        // so those already in the list aren't counted.
        if (CountLocalInputs() + 1 > kMaxLocalInputs && !WindowShowsLocalInput(GetSelectedCompositeID(), iWindowID)) {
            ShowPrompt(tr("Local video signal from NDC can not exceed 6!"));
            return -1;
        }
    }
    // Counting goes on past the limit although nothing more is stored, so that FinishTourList can
    // tell that sources were left out: 40 channels on a decoder give a list of 32 and a count of
    // 40.
    if (count < SourceLimit())
        list.push_back(source);
    ++count;
    return 0;
}

// The common end of the tour builders. An empty list just shows the given text and leaves the
// window as it was; the same holds when the screen can't tour and there is more than one source.
void VideoWallOperateWidget::FinishTourList(int iWindowID, const std::vector<MeridLogic::VideoWallSource_t>& list,
                                            int count, const QString& strEmptyText, bool bAlwaysTour)
{
    MeridLogic::IVideoWallManager* module = Module();
    if (module == nullptr)
        return;
    if (list.empty()) {
        ShowPrompt(strEmptyText);
        return;
    }
    if (list.size() > 1 && !IsTourSupported(GetSelectedScreenIndex())) {
        ShowPrompt(tr("The combined screen of this NDC model does not support window tour!"));
        return;
    }
    const std::string composite = GetSelectedCompositeID().toStdString();
    // A single source is bound plainly, without a tour, unless bAlwaysTour is set. A group with
    // one camera therefore becomes a normal source, while a device added through AddDeviceTourList
    // becomes a tour even with one channel.
    if (list.size() == 1 && !bAlwaysTour) {
        module->SetWindowSource(m_iDevID, composite, iWindowID, &list.front());
        return;
    }
    // The list goes first and the tour is switched on after it, so that the tour has its sources
    // when it starts.
    module->SetWindowSourceList(m_iDevID, composite, iWindowID, list);
    module->EnableWindowTour(m_iDevID, composite, iWindowID, true);
    MeridLogic::IDeviceManager* devices = Devices();
    // This comes after the shortened list has been sent: passing the limit is a notice to the user
    // and doesn't stop the binding.
    ShowSourceLimitMessage(devices ? devices->GetDeviceType(m_iDevID) : -1, count);
}

// --- binding ----------------------------------------------------------------------------------------------

void VideoWallOperateWidget::BindChannel(int iWindow, int64_t iChannelID)
{
    if (!MayOperateWall())
        return;
    MeridLogic::IVideoWallManager* module = Module();
    MeridLogic::IDeviceManager* devices = Devices();
    if (module == nullptr || devices == nullptr)
        return;
    MeridLogic::ChannelRecord channel;
    // An unknown channel or an offline device ends the binding without a message. BindGroupPayload
    // tells the user about an offline channel before it gets this far.
    if (devices->GetChannel(iChannelID, channel) != 0 || !devices->IsDeviceOnline(channel.m_deviceId))
        return;
    MeridLogic::VideoWallSource_t source;
    if (!BuildSource(iChannelID, source))
        return;
    // Screen and composite come from the current selection and not from a parameter, so the screen
    // that holds iWindow must be selected before a bind method is called. OnScreenEvent sees to
    // that for drops.
    const int screen = GetSelectedScreenIndex();
    const QString composite = GetSelectedCompositeID();
    const int id = WindowID(screen, iWindow);
    if (IsDecoderLocalInput(channel.m_deviceId, channel.m_number)) {
        if (channel.m_deviceId != m_iDevID) {
            ShowPrompt(tr("Local video signal from NDC can not be binded to other Video Wall which is configured "
                          "by different Device!"));
            return;
        }
        // Replacing a window's own input keeps the number of inputs shown.
        if (CountLocalInputs() + 1 > kMaxLocalInputs && !WindowShowsLocalInput(composite, id)) {
            ShowPrompt(tr("Local video signal from NDC can not exceed 6!"));
            return;
        }
        // The decoder's own input takes stream type 5 whatever m_iStreamType holds. Inputs of
        // device types 8 and 9 aren't caught by this branch; they get 5 through m_iStreamType,
        // which the payload methods set beforehand.
        source.iStreamType = 5;
    } else {
        source.iStreamType = m_iStreamType;
    }
    // This is just the request. The window's record changes in HandleSourceEvent, when the bound
    // event arrives with result 0.
    module->SetWindowSource(m_iDevID, composite.toStdString(), id, &source);
}

// Used for device type 1, a camera. Its video channels are bound one after another to the same
// window, and its alarm channels are left out.
void VideoWallOperateWidget::BindCameraChannels(int iWindow, int64_t iDeviceID)
{
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::LogicDeviceInfo device;
    if (devices == nullptr || devices->GetDeviceInfo(iDeviceID, device) != 0)
        return;
    for (int64_t channelId : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(channelId, channel) == 0 && channel.m_kind == MeridLogic::ChannelVideo)
            BindChannel(iWindow, channel.m_id);
    }
}

// Does not ask for the right to operate the wall itself: BindGroupTreeItem and BindFavoriteItem
// have done so before they call it, and a new caller must do the same.
void VideoWallOperateWidget::AddDeviceTourList(int iWindow, int64_t iDeviceID)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr || !devices->IsDeviceOnline(iDeviceID))
        return;
    MeridModel::GroupTreeModel* model = TalClientApp().m_pGroupTreeModel;
    const int id = WindowID(GetSelectedScreenIndex(), iWindow);
    std::vector<MeridLogic::VideoWallSource_t> list;
    int count = 0;
    // The channels are taken from the tree's visible items and not from the device's own channel
    // list, so what the tree doesn't show isn't added. The 2 passed to GetItem is the tree's type
    // for a device.
    for (QStandardItem* item : VisibleItems(m_pGroupTreeCtrl, model ? model->GetItem(2, iDeviceID) : nullptr)) {
        if (item->data(kItemTypeRole).toInt() != 3)
            continue;
        MeridLogic::ChannelRecord channel;
        // The device being online isn't enough here: a recorder can be online while one of its
        // channels is not, and such a channel is left out of the tour.
        if (devices->GetChannel(item->data(kItemIdRole).toLongLong(), channel) != 0
            || !IsChannelOnline(channel.m_deviceId, static_cast<unsigned>(channel.m_number)))
            continue;
        if (OfferTourChannel(channel.m_id, id, list, count) < 0)
            return;
    }
    FinishTourList(id, list, count, tr("No video channel exist in this device!"), true);
}

// iItemType chooses the path: 3 binds one channel, 2 a device, 1 a whole group, and other values
// do nothing. iDeviceType matters only for a device, where type 1 is bound directly and the rest
// become a tour.
void VideoWallOperateWidget::BindGroupTreeItem(int iWindow, int64_t iItemID, int iItemType, int iDeviceType)
{
    if (!MayOperateWall())
        return;
    if (iItemType == 3) {
        BindChannel(iWindow, iItemID);
        return;
    }
    if (iItemType == 2) {
        if (iDeviceType == 1)
            BindCameraChannels(iWindow, iItemID);
        else
            AddDeviceTourList(iWindow, iItemID);
        return;
    }
    if (iItemType != 1)
        return;
    MeridLogic::IDeviceManager* devices = Devices();
    MeridModel::GroupTreeModel* model = TalClientApp().m_pGroupTreeModel;
    if (devices == nullptr)
        return;
    const int id = WindowID(GetSelectedScreenIndex(), iWindow);
    std::vector<MeridLogic::VideoWallSource_t> list;
    int count = 0;
    // A camera's channel is taken with its device; its own node below must not add it twice.
    std::set<int64_t> taken;
    for (QStandardItem* item : VisibleItems(m_pGroupTreeCtrl, model ? model->GetItem(1, iItemID) : nullptr)) {
        const int type = item->data(kItemTypeRole).toInt();
        const int64_t itemId = item->data(kItemIdRole).toLongLong();
        if (type == 2) {
            MeridLogic::LogicDeviceInfo device;
            // Only online cameras add their channels through the device node. Channels of other
            // devices come in through their own nodes of type 3, so a recorder adds just the
            // channels that the tree shows.
            if (!devices->IsDeviceOnline(itemId) || devices->GetDeviceType(itemId) != 1
                || devices->GetDeviceInfo(itemId, device) != 0)
                continue;
            for (int64_t channelId : device.m_channelIds) {
                MeridLogic::ChannelRecord channel;
                if (devices->GetChannel(channelId, channel) != 0 || channel.m_kind != MeridLogic::ChannelVideo)
                    continue;
                // Marked before it is offered, so a channel that OfferTourChannel skips isn't
                // offered again by its own node. This relies on the device's node coming before
                // its channel nodes in the list.
                taken.insert(channelId);
                if (OfferTourChannel(channelId, id, list, count) < 0)
                    return;
            }
        } else if (type == 3) {
            MeridLogic::ChannelRecord channel;
            if (taken.count(itemId) != 0 || devices->GetChannel(itemId, channel) != 0
                || !devices->IsDeviceOnline(channel.m_deviceId))
                continue;
            if (OfferTourChannel(itemId, id, list, count) < 0)
                return;
        }
    }
    FinishTourList(id, list, count, tr("This NodeGroup is empty!"), false);
}

void VideoWallOperateWidget::BindRegionTreeItem(int iWindow, int64_t iItemID, int iItemType, int iKind)
{
    if (!MayOperateWall())
        return;
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return;
    if (iItemType == 2) {
        MeridLogic::ChannelRecord channel;
        // The accepted kinds all end in BindChannel, where BuildSource refuses anything but a
        // video channel. Kinds other than those listed are ignored.
        switch (iKind) {
        case 1:
            if (devices->GetChannel(iItemID, channel) == 0)
                BindChannel(iWindow, channel.m_id);
            break;
        case 2:
        case 3:
            BindChannel(iWindow, iItemID);
            break;
        case 7:
        case 8:
        case 9:
            if (devices->GetChannel(iItemID, channel) == 0 && channel.m_kind == MeridLogic::ChannelVideo)
                BindChannel(iWindow, iItemID);
            break;
        default:
            break;
        }
        return;
    }
    if (iItemType != 1)
        return;
    MeridModel::RegionTreeModel* model = TalClientApp().m_pRegionTreeModel;
    const int id = WindowID(GetSelectedScreenIndex(), iWindow);
    std::vector<MeridLogic::VideoWallSource_t> list;
    int count = 0;
    for (QStandardItem* item : VisibleItems(m_pRegionTreeCtrl, model ? model->GetItem(1, iItemID) : nullptr)) {
        if (item->data(kItemTypeRole).toInt() != 2)
            continue;
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(item->data(kItemIdRole).toLongLong(), channel) != 0
            || channel.m_kind != MeridLogic::ChannelVideo)
            continue;
        if (OfferTourChannel(channel.m_id, id, list, count) < 0)
            return;
    }
    FinishTourList(id, list, count, tr("This NodeGroup is empty!"), false);
}

// Favourites number their items differently from the trees: type 1 is a channel here, not a group,
// and type 2 is a device. Passing a tree's type on unchanged would bind the wrong thing.
void VideoWallOperateWidget::BindFavoriteItem(int iWindow, int64_t iItemID, int iItemType, int iDeviceType)
{
    if (!MayOperateWall())
        return;
    if (iItemType == 1)
        BindChannel(iWindow, iItemID);
    else if (iItemType == 2 && iDeviceType == 1)
        BindCameraChannels(iWindow, iItemID);
    else if (iItemType == 2)
        AddDeviceTourList(iWindow, iItemID);
}

void VideoWallOperateWidget::CollectFavoriteGroupSources(int iGroupID, int iWindowID,
                                                         std::vector<MeridLogic::VideoWallSource_t>& list, int& count)
{
    // The outputs are emptied before anything can fail, so an unknown group leaves an empty list
    // and the caller shows its text for an empty group. The two maps are filled anew from
    // FavoriteManager on each call, so changes to the favourites since the last call are seen.
    list.clear();
    count = 0;
    m_mapFavoriteGroups.clear();
    m_mapFavoriteItems.clear();
    FavoriteManager* store = FavoriteManager::GetInstance();
    for (const auto& group : store->GroupMap())
        m_mapFavoriteGroups.insert(group.first, group.second);
    for (const auto& item : store->ItemMap())
        m_mapFavoriteItems.insert(item.first, item.second);
    MeridLogic::IDeviceManager* devices = Devices();
    const auto group = m_mapFavoriteGroups.constFind(iGroupID);
    if (devices == nullptr || group == m_mapFavoriteGroups.constEnd())
        return;
    Q_UNUSED(iWindowID);
    const int limit = SourceLimit();
    // The sources follow the order of the group's item IDs. An ID without an entry in the item map
    // is passed over and the rest of the group is still used.
    for (int itemId : group->ItemIDs) {
        const auto item = m_mapFavoriteItems.constFind(itemId);
        if (item == m_mapFavoriteItems.constEnd())
            continue;
        MeridLogic::VideoWallSource_t source;
        if (item->ChannelType == kFavoriteChannelOfDevice) {
            MeridLogic::ChannelRecord channel;
            MeridLogic::LogicDeviceInfo device;
            if (devices->GetChannel(item->ChannelID, channel) != 0 || !devices->IsDeviceOnline(channel.m_deviceId)
                || devices->GetDeviceInfo(channel.m_deviceId, device) != 0)
                continue;
            // An input of a decoder other than the wall's own is dropped without a message, so
            // that the rest of the group can still be bound.
            if (IsDecoderLocalInput(channel.m_deviceId, channel.m_number) && channel.m_deviceId != m_iDevID)
                continue;
            if (!BuildSource(channel.m_id, source))
                continue;
            // Same rule as in OfferTourChannel: storing stops at the limit and counting goes on,
            // so FinishTourList can report the excess.
            if (count < limit)
                list.push_back(source);
            ++count;
        } else if (item->ChannelType == kFavoriteWholeDevice) {
            MeridLogic::LogicDeviceInfo device;
            if (!devices->IsDeviceOnline(item->DeviceID) || devices->GetDeviceInfo(item->DeviceID, device) != 0)
                continue;
            for (int64_t channelId : device.m_channelIds) {
                MeridLogic::ChannelRecord channel;
                if (devices->GetChannel(channelId, channel) != 0 || channel.m_kind != MeridLogic::ChannelVideo
                    || !BuildSource(channelId, source))
                    continue;
                if (count < limit)
                    list.push_back(source);
                ++count;
            }
        }
    }
}

void VideoWallOperateWidget::BindFavoriteGroup(int iWindow, int64_t, int, int iGroupID)
{
    if (!MayOperateWall())
        return;
    const int id = WindowID(GetSelectedScreenIndex(), iWindow);
    std::vector<MeridLogic::VideoWallSource_t> list;
    int count = 0;
    CollectFavoriteGroupSources(iGroupID, id, list, count);
    FinishTourList(id, list, count, tr("This NodeGroup is empty!"), false);
}

// --- payloads ---------------------------------------------------------------------------------------------

void VideoWallOperateWidget::StartPayloadBinding(int iWindow)
{
    bBindStarted = true;
    const QString composite = GetSelectedCompositeID();
    const int id = WindowID(GetSelectedScreenIndex(), iWindow);
    // A touring window stops before it takes the dropped item.
    if (m_pVideoWallManager && m_pVideoWallManager->GetWindowCycleStatus(m_iDevID, composite, id))
        if (MeridLogic::IVideoWallManager* module = Module())
            module->EnableWindowTour(m_iDevID, composite.toStdString(), id, false);
}

void VideoWallOperateWidget::BindGroupPayload(int iWindow, const QMimeData* data)
{
    StartPayloadBinding(iWindow);
    MeridModel::GroupTreeModel::tagMimeData node;
    if (data == nullptr || !MeridModel::GroupTreeModel::ParserMimeData(data, node))
        return;
    // The stream type is a member and outlives the drop. Without this reset, a 5 set for a local
    // input would carry over to the next camera that is dropped.
    m_iStreamType = 0;
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::ChannelRecord channel;
    // For a group or device node the ID isn't a channel's, so whatever this lookup finds is
    // meaningless there. The record is read only for kind 3 below.
    if (devices == nullptr || devices->GetChannel(node.id, channel) != 0)
        channel = MeridLogic::ChannelRecord();
    if (node.kind == 3) {
        if (!IsChannelOnline(channel.m_deviceId, static_cast<unsigned>(channel.m_number))) {
            TalClientApp().AddNotification(tr("Prompt"), tr("Cannot bind offline channel."), 1);
            return;
        }
        // Device type 7 isn't tested here, because BindChannel sets stream type 5 for the
        // decoder's inputs by itself.
        if ((node.type == 8 || node.type == 9) && channel.m_deviceId == m_iDevID
            && ChannelIsLocalInput(channel.m_deviceId, channel.m_number))
            m_iStreamType = 5;
    }
    BindGroupTreeItem(iWindow, node.id, node.kind, node.type);
}

void VideoWallOperateWidget::BindRegionPayload(int iWindow, const QMimeData* data)
{
    StartPayloadBinding(iWindow);
    MeridModel::RegionTreeModel::tagMimeData node;
    if (data == nullptr || !MeridModel::RegionTreeModel::ParserMimeData(data, node))
        return;
    m_iStreamType = 0;
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::ChannelRecord channel;
    // Only a channel node (kind 2 in the region tree) can be a local input. A region keeps stream
    // type 0 for its whole tour.
    if (node.kind == 2 && devices != nullptr && devices->GetChannel(node.id, channel) == 0
        && IsWallLocalInput(channel.m_deviceId, channel.m_number))
        m_iStreamType = 5;
    BindRegionTreeItem(iWindow, node.id, node.kind, node.type);
}

// The payload is four comma-separated numbers: group ID, a second number, item ID and item type.
// "3,0,125,1" binds channel 125, and "3,0,-1,-1" binds the whole favourite group 3. Spaces around
// a number are allowed.
void VideoWallOperateWidget::BindFavoritePayload(int iWindow, const QByteArray& payload)
{
    const QList<QByteArray> fields = payload.split(',');
    if (fields.size() != 4)
        return;
    bool ok[4] = {false, false, false, false};
    const int groupId = fields[0].trimmed().toInt(&ok[0]);
    // The second field must be a number for the payload to count as well formed, but its value
    // isn't used.
    fields[1].trimmed().toInt(&ok[1]);
    const qint64 itemId = fields[2].trimmed().toLongLong(&ok[2]);
    const int itemType = fields[3].trimmed().toInt(&ok[3]);
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3])
        return;
    // This comes after the fields have been checked, so a malformed payload doesn't stop a tour
    // that is running in the window.
    StartPayloadBinding(iWindow);
    m_iStreamType = 0;
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return;
    int deviceType = -1;
    MeridLogic::ChannelRecord channel;
    if (itemType == 1 && devices->GetChannel(itemId, channel) == 0) {
        deviceType = devices->GetDeviceType(channel.m_deviceId);
        if ((deviceType == 8 || deviceType == 9) && channel.m_deviceId == m_iDevID
            && ChannelIsLocalInput(channel.m_deviceId, channel.m_number))
            m_iStreamType = 5;
    } else if (itemType == 2) {
        deviceType = devices->GetDeviceType(itemId);
    }
    // A channel that wasn't found still gets here with device type -1, and BindChannel then
    // refuses it. The device type decides something only for item type 2, where 1 means a camera.
    if (itemType == 1 || itemType == 2)
        BindFavoriteItem(iWindow, itemId, itemType, deviceType);
    else if (itemType == -1)
        BindFavoriteGroup(iWindow, itemId, -1, groupId);
}

// --- drag and drop ----------------------------------------------------------------------------------------

bool VideoWallOperateWidget::HandleDragEnter(QEvent* pEvent)
{
    auto* drag = static_cast<QGraphicsSceneDragDropEvent*>(pEvent);
    const QMimeData* data = drag->mimeData();
    for (const char* format : {kGroupFormat, kRegionFormat, kVideoWindowFormat, kFavoriteFormat}) {
        if (data != nullptr && data->hasFormat(QLatin1String(format))) {
            // accept() keeps the action set here, whereas acceptProposedAction() would put back
            // the one the drag's source proposed.
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
            return true;
        }
    }
    drag->ignore();
    return false;
}

void VideoWallOperateWidget::OnScreenEvent(int iScreen, QEvent* pEvent)
{
    if (pEvent == nullptr)
        return;
    // Move events are answered like the enter event, by format alone. Whether the user may operate
    // the wall is asked at the drop.
    if (pEvent->type() == QEvent::GraphicsSceneDragEnter || pEvent->type() == QEvent::GraphicsSceneDragMove) {
        HandleDragEnter(pEvent);
        return;
    }
    if (pEvent->type() != QEvent::GraphicsSceneDrop)
        return;
    auto* drop = static_cast<QGraphicsSceneDragDropEvent*>(pEvent);
    const QMimeData* data = drop->mimeData();
    if (data == nullptr)
        return;
    // A refused drop opens no window for a source that never comes.
    if (!MayOperateWall())
        return;
    // The dropped-on screen must become the selected one first, since OnWndBindSource and the bind
    // methods look up window and composite through the selection.
    if (iScreen != GetSelectedScreenIndex())
        SetSelectedScreenIndex(iScreen);
    LXGUI::StructScaleRect screen;
    GetScreenScale(iScreen, screen);
    // The drop position is in scene coordinates; subtracting the screen's top left corner in
    // pixels makes it relative to that screen.
    OpenWindowAtDropPoint(iScreen, drop->scenePos() - WallScaleToPixels(screen).topLeft());
    // The item waits for the window the drop opens (OnWndBindSource).
    if (data->hasFormat(QLatin1String(kGroupFormat))) {
        // The mime data belongs to the drag and doesn't outlive it, so the bytes are copied.
        // Group, region and favourite drops share m_dropData, and the flag set beside it tells
        // which of them it holds.
        m_dropData = data->data(QLatin1String(kGroupFormat));
        m_bGroupDrop = true;
    } else if (data->hasFormat(QLatin1String(kRegionFormat))) {
        m_dropData = data->data(QLatin1String(kRegionFormat));
        m_bRegionDrop = true;
    } else if (data->hasFormat(QLatin1String(kVideoWindowFormat))) {
        // The preview window's number travels as decimal text and is the whole payload, so it is
        // kept as a number and m_dropData isn't used.
        m_iDropPreviewWindow = QString::fromLatin1(data->data(QLatin1String(kVideoWindowFormat))).toInt();
        m_bVideoWindowDrop = true;
    } else if (data->hasFormat(QLatin1String(kFavoriteFormat))) {
        m_dropData = data->data(QLatin1String(kFavoriteFormat));
        m_bFavoriteDrop = true;
    } else {
        return;
    }
    drop->setDropAction(Qt::MoveAction);
    drop->accept();
}

// Finishes a drop once its window exists. Only the first window reported is used. Without a
// waiting drop nothing is bound, and a window that isn't on the selected screen leaves the drop
// waiting.
void VideoWallOperateWidget::OnWndBindSource(std::vector<MeridLogic::VideoWallWindow_t> vecWindow)
{
    if (vecWindow.empty())
        return;
    const int screen = GetSelectedScreenIndex();
    const int index = FindWindowIndex(screen, vecWindow.front().iWindowID);
    if (index < 0)
        return;
    if (m_bGroupDrop || m_bRegionDrop) {
        // Which kind it was is remembered before the flag is cleared, as the code below still
        // needs it. Clearing the flag before binding makes sure that one drop is bound to one
        // window.
        const bool group = m_bGroupDrop;
        (group ? m_bGroupDrop : m_bRegionDrop) = false;
        SetSelectedWindowIndexs(screen, index, true);
        // The payload methods parse a QMimeData, so one is rebuilt around the stored bytes. It
        // lives on the stack and is valid just for the call.
        QMimeData data;
        data.setData(QLatin1String(group ? kGroupFormat : kRegionFormat), m_dropData);
        if (group)
            BindGroupPayload(index, &data);
        else
            BindRegionPayload(index, &data);
    } else if (m_bVideoWindowDrop) {
        m_bVideoWindowDrop = false;
        // A preview window isn't a channel that could be bound here; the signal passes both window
        // numbers on to whoever handles previews.
        emit SignalScreenBindPreview(m_iDropPreviewWindow, index);
    } else if (m_bFavoriteDrop) {
        m_bFavoriteDrop = false;
        SetSelectedWindowIndexs(screen, index, true);
        BindFavoritePayload(index, m_dropData);
    }
}

// The argument is ignored and the selection read afresh. With several windows selected, the first
// one's sources are shown.
void VideoWallOperateWidget::OnWindowSelectedChanged(int)
{
    const int screen = GetSelectedScreenIndex();
    m_iCellScreen = screen;
    const QList<int> selected = GetSelectedWindowIndexs();
    if (selected.isEmpty())
        return;
    const int id = WindowID(screen, selected.front());
    const QString composite = GetSelectedCompositeID();
    // Where tours are possible the wall is asked for the list, and the table is filled later by
    // the reported event in HandleSourceEvent. Otherwise the table is filled at once from the
    // widget's own record.
    if (IsTourSupported(screen)) {
        if (MeridLogic::IVideoWallManager* module = Module())
            module->GetWindowSourceList(m_iDevID, composite.toStdString(), id);
        return;
    }
    std::vector<MeridLogic::VideoWallSource_t> sources;
    if (m_pVideoWallManager)
        m_pVideoWallManager->GetWindowTourSources(m_iDevID, composite, id, sources);
    emit SignalSendDataToTableView(m_iDevID, id, composite, sources);
    emit SignalUpdateLeftPTZ(0, m_iDevID, composite, id);
}

// --- answers about sources (library thread) ---------------------------------------------------------------

void VideoWallOperateWidget::HandleSourceEvent(const MeridLogic::LogicEvent* event)
{
    using namespace MeridLogic;
    const int result = event->m_result;
    // The cast checks nothing and is made before the event ID is looked at, so every event handed
    // in must be a VideoWallWindowEvent, even one that the default case drops. The signals carry
    // copies and no pointers into the event, so a slot that runs later in another thread doesn't
    // depend on it.
    const auto* window = static_cast<const VideoWallWindowEvent*>(event);
    const int64_t device = window->m_deviceId;
    const QString composite = QString::fromStdString(window->m_compositeId);
    const int id = window->m_windowId;
    switch (event->m_eventId) {
    case EventVideoWallWindowSourceBound: {
        const auto* e = static_cast<const VideoWallSourceEvent*>(event);
        VideoWallSource_t source;
        if (result == 0 && e->m_source) {
            source = *e->m_source;
        } else {
            source.iChannel = 0;
            source.iStayTime = 0;
        }
        emit SignalBindSourceInfo(result, id, composite, source);
        if (result == 0) {
            std::vector<VideoWallSource_t> list;
            // A source that isn't valid leaves the list empty, so the table gets no row for it.
            if (source.bValid)
                list.push_back(source);
            if (m_pVideoWallManager)
                m_pVideoWallManager->SetWindowSource(device, composite, id, source, true);
            emit SignalWndSourceTableView(device, id, composite, list);
        } else {
            // After a refusal the table is sent the recorded sources again, so it doesn't go on
            // showing a binding that wasn't made.
            EmitKeptSources(device, composite, id);
        }
        emit SignalUpdateLeftPTZ(result, device, composite, id);
        break;
    }
    case EventVideoWallWindowSourcesCleared: {
        // The record and the table are emptied only when the wall has confirmed the clearing;
        // after a failure both stay as they are.
        if (result == 0) {
            if (m_pVideoWallManager)
                m_pVideoWallManager->ClearWindowTour(device, composite, id);
            emit SignalSendDataToTableView(device, id, composite, {});
            emit SignalUpdateLeftPTZ(result, device, composite, id);
        }
        // Sent whatever the result, so the listener gets its answer after a failure too. Channel
        // -1 marks the window as having no source.
        VideoWallSource_t empty;
        empty.iChannel = -1;
        empty.iReserved = -1;
        empty.iStreamType = 0;
        empty.iStayTime = 10;
        emit SignalBindSourceInfo(result, id, composite, empty);
        break;
    }
    case EventVideoWallWindowSourcesReported:
    case EventVideoWallWindowTourListSet: {
        const auto* e = static_cast<const VideoWallSourceListEvent*>(event);
        std::vector<VideoWallSource_t> list;
        if (result == 0 && e->m_sources)
            list = *e->m_sources;
        // A refused list or report leaves the window's record as the wall still has it: the wall tours on.
        if (result != 0) {
            if (event->m_eventId == EventVideoWallWindowTourListSet) {
                VideoWallSource_t current;
                if (m_pVideoWallManager)
                    m_pVideoWallManager->GetWindowSource(device, composite, id, current);
                // Told, and the wait for the answer ends with it.
                emit SignalBindSourceInfo(result, id, composite, current);
            }
            EmitKeptSources(device, composite, id);
        } else if (event->m_eventId == EventVideoWallWindowTourListSet) {
            // The signal carries a single source, so the first one of the tour stands for the
            // whole list.
            if (!list.empty())
                emit SignalBindSourceInfo(result, id, composite, list.front());
            if (m_pVideoWallManager)
                m_pVideoWallManager->SetWindowTourSources(device, composite, id, list);
            emit SignalWndSourceTableView(device, id, composite, list);
        } else {
            std::vector<VideoWallSource_t> shown = list;
            if (m_pVideoWallManager) {
                m_pVideoWallManager->SetWindowTourSources(device, composite, id, list);
                // After an empty report the table is filled from what the record gives once the
                // empty list has been stored, and not from the report itself.
                if (shown.empty())
                    m_pVideoWallManager->GetWindowTourSources(device, composite, id, shown);
            }
            emit SignalSendDataToTableView(device, id, composite, shown);
        }
        emit SignalUpdateLeftPTZ(result, device, composite, id);
        break;
    }
    case EventVideoWallWindowTourSourceChanged: {
        const auto* e = static_cast<const VideoWallSourceEvent*>(event);
        VideoWallSource_t source;
        if (result == 0 && e->m_source)
            source = *e->m_source;
        // A step of a running tour passes false as the last argument, where a newly bound source
        // passes true. The table isn't sent a new list, as the tour's sources are the same.
        if (m_pVideoWallManager)
            m_pVideoWallManager->SetWindowSource(device, composite, id, source, false);
        emit SignalTourSourceInfo(result, device, id, composite, source);
        break;
    }
    default:
        break;
    }
}

// Reads the record without changing it and sends it to the table. Used after a refusal, when the
// record still describes what the wall shows; without a manager the table is sent an empty list.
void VideoWallOperateWidget::EmitKeptSources(int64_t iDevID, const QString& strCompositeID, int iWindowID)
{
    std::vector<MeridLogic::VideoWallSource_t> kept;
    if (m_pVideoWallManager)
        m_pVideoWallManager->GetWindowTourSources(iDevID, strCompositeID, iWindowID, kept);
    emit SignalSendDataToTableView(iDevID, iWindowID, strCompositeID, kept);
}
