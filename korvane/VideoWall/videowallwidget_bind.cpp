// Putting sources on the wall from the page's left bar: device and region tree nodes and favourites bound
// by double click or by a stream choice, into the selected window or into one the canvas opens in the next
// free cell; tree nodes filed into favourite groups; the local preview window and its video dropped on the
// wall; nodes a wall cannot show kept out of the group tree.

#include "VideoWall/videowallwidget.h"

#include <set>

#include <QAction>
#include <QSet>
#include <QCoreApplication>
#include <QCursor>
#include <QStandardItem>
#include <QStyle>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "VideoWall/favoritemanager.h"
#include "VideoWall/favoritetree.h"
#include "VideoWall/favoritetreectrl.h"
#include "VideoWall/favoritetypes.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "VideoWall/wallright.h"
#include "View/Common/channelidfunc.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

// Kind numbers differ between the trees. In the group tree 2 is a device and 3 a channel, while in
// the region tree 2 is a channel, so code that reads kRoleNodeKind has to know which tree the item
// came from.
constexpr int kRoleNodeId = 1057;
constexpr int kRoleNodeKind = 1058;
constexpr int kRoleDeviceType = 1059;

MeridLogic::IDeviceManager* Devs()
{
    return TalClientApp().m_pDeviceManager;
}

// Gives 0 when there is no device manager. That matches none of the device types tested in the
// handlers below, so callers fall through to their default branches.
int TypeOfDevice(int64_t deviceId)
{
    return Devs() ? Devs()->GetDeviceType(deviceId) : 0;
}

// GetChannel reports success as 0. The record may be used only after a true result, and a true
// result also proves that Devs() is not null.
bool FindChannel(int64_t channelId, MeridLogic::ChannelRecord& channel)
{
    return Devs() != nullptr && Devs()->GetChannel(channelId, channel) == 0;
}

// Assist streams of a camera: 0, 1 or 2; -1 when the manager gives no camera for the device.
int AssistStreamCount(int64_t deviceId)
{
    MeridLogic::IDeviceManager* devices = Devs();
    MeridLogic::IDevice* device = devices ? devices->GetDevice(deviceId) : nullptr;
    if (device == nullptr)
        return -1;
    // Stays -1 for a device that is not an IDeviceIPC, so the caller can tell "not a camera" from
    // "a camera with no assist stream".
    int count = -1;
    if (auto* camera = dynamic_cast<MeridLogic::IDeviceIPC*>(device))
        count = camera->GetAssistStreamCount();
    // GetDevice hands out a reference that has to be given back. A return placed between the null
    // check and this line would leak it.
    device->Release();
    return count;
}

// Qt does not re-evaluate style rules that depend on a widget's state or properties until the
// widget is polished again, so the style is removed and reapplied before the repaint is requested.
void Restyle(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

// Translates in the "QObject" context, not this class's own. Stream menu labels and the
// comparisons in StreamOfMenuText must both come through here, because an entry is recognised by
// its translated text.
QString GlobalText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// The wall stream a tree menu's stream entry stands for; -1 for any other entry.
int StreamOfMenuText(const QString& text)
{
    // A stream entry added to a menu needs a matching case in this function. Without one its text
    // gives -1 and choosing it binds nothing.
    if (text == GlobalText("Preview Stream"))
        return 5;
    if (text == GlobalText("Main Stream"))
        return 0;
    // Both labels mean stream 1: menus write "Assist Stream" when a single assist entry is enough
    // and "Assist Stream1" when a second one follows it in the group tree's menu.
    if (text == GlobalText("Assist Stream") || text == GlobalText("Assist Stream1"))
        return 1;
    if (text == GlobalText("Assist Stream2"))
        return 2;
    return -1;
}

FavoriteChannel_t ChannelEntry(qint64 channelId, const MeridLogic::ChannelRecord& channel)
{
    FavoriteChannel_t entry;
    entry.ChannelID = channelId;
    entry.ChannelName = QByteArray::fromStdString(channel.m_name);
    entry.ChannelNum = channel.m_number;
    // In favourites, type 1 is a single channel and type 2 a whole device whose ChannelID holds
    // the device id. These are not the node kinds of the trees.
    entry.ChannelType = 1;
    return entry;
}

} // namespace

// A bind from a tree's menu keeps the stream the menu chose; a double click binds the main stream, or the
// preview stream of one of the wall device's own local inputs.
void VideoWallWidget::TakeBindStream(bool& bChosenInMenu, bool bChannelNode, qint64 iNodeId)
{
    // The flag serves one bind. The menu handler sets the canvas stream and then the flag, and
    // clearing it here through the reference lets the next double click choose its own stream
    // again.
    if (bChosenInMenu) {
        bChosenInMenu = false;
        return;
    }
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    // Main stream is set first and overridden below only for a local input. This also wipes a
    // stream left on the canvas by an earlier menu choice.
    canvas->SetStreamType(0);
    MeridLogic::ChannelRecord channel;
    // The node kind is tested first because a device id must not be looked up as a channel id.
    if (bChannelNode && FindChannel(iNodeId, channel) && canvas->IsWallLocalInput(channel.m_deviceId, channel.m_number))
        canvas->SetStreamType(5);
}

void VideoWallWidget::AddToFavorite(const FavoriteChannel_t& entry, const QString& strGroupName)
{
    FavoriteTree* tree = m_ui->wgtFavorite->Tree();
    if (tree == nullptr)
        return;
    // Negative results are told to the operator: -2 for a name already in use, -1 for a full list,
    // -3 for a change that was not saved. Other results pass without a message.
    const int result = tree->AddChannelToFavorite(entry, strGroupName);
    if (result == -2)
        ShowPrompt(GlobalText("Channel name is already exit!"));
    else if (result == -1)
        ShowPrompt(tr("Add failed, exceed the maximum number of allowed!"));
    else if (result == -3)
        FavoriteManager::ShowNotSaved(this);
}

int VideoWallWidget::ToWallStreamType(int iLiveStreamType)
{
    // Live streams are numbered one higher than wall streams: live 2 becomes wall assist stream 1
    // and live 3 becomes 2. Any other value falls back to the main stream, 0.
    switch (iLiveStreamType) {
    case 2: return 1;
    case 3: return 2;
    default: return 0;
    }
}

void VideoWallWidget::ShowPrompt(const QString& strText)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), strText, 0x4000);
}

QStringList VideoWallWidget::FavoriteGroupNames() const
{
    FavoriteTree* tree = m_ui->wgtFavorite->Tree();
    return tree ? tree->GetFavoriteNames() : QStringList();
}

// --- Choosing the window --------------------------------------------------------------------------------

void VideoWallWidget::BindIntoChosenWindow(int iScreen, const std::function<void(int)>& bind,
                                           const std::function<void()>& pend)
{
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    // When several windows are selected, only the first in this list receives the source.
    const QList<int> selected = canvas->GetSelectedWindowIndexs();
    MeridLogic::IDeviceManager* devices = Devs();
    // This case returns before the pending flags are touched, since no new window will be opened
    // for the source.
    if (TypeOfDevice(m_nWallDevId) == 7 && devices && !devices->IsDecoderBound(m_nWallDevId)) {
        // A split decoder's tiles exist already: the operator picks one.
        if (selected.isEmpty())
            ShowPrompt(tr("Please Select One Window!"));
        else
            bind(selected.first());
        return;
    }
    if (!selected.isEmpty()) {
        // Records which way the bind went: true when the source goes straight into an existing
        // window, false below when it waits for a new one.
        m_bBindToSelectedWindow = true;
        bind(selected.first());
        return;
    }
    m_bBindToSelectedWindow = false;
    // On this path bind is not called at all. The pending flags and the node members the caller
    // filled in are what describe the source, so they are written before the canvas is asked for a
    // window and are in place even if it arrives during that call.
    m_bDbClickBindPending = true;
    if (pend)
        pend();
    if (!canvas->OpenNextCellWindow(iScreen)) {
        // No window is coming for this source: a window opened later by another command must not get it.
        m_bDbClickBindPending = false;
        // Cleared even for tree binds, which pass no pend callback, so that a failed opening
        // leaves neither flag set.
        m_bFavoriteBindPending = false;
        ShowPrompt(tr("Please Select One Window!"));
    }
}

// --- Group tree ----------------------------------------------------------------------------------------

void VideoWallWidget::OnGroupTreeClick(const QModelIndex& iIndex, int iMouseButton)
{
    // 2 is the value of Qt::RightButton; other buttons get no menu.
    if (iMouseButton != 2)
        return;
    QStandardItem* item = m_ui->wgtGroupTree->GetItem(iIndex);
    if (item == nullptr)
        return;
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    LXGUI::LXMenu menu(this);
    // The submenus live on the stack with menu as their parent, so they must be declared after it.
    // They are then destroyed first and detach themselves; in the reverse order menu would try to
    // delete stack objects.
    LXGUI::LXMenu streamMenu(&menu);
    LXGUI::LXMenu favoriteMenu(&menu);
    streamMenu.setTitle(tr("Stream Type"));
    favoriteMenu.setTitle(tr("AddToFavorite"));
    const QStringList groups = FavoriteGroupNames();
    int deviceType = 2;
    int64_t deviceId = -1;
    const int kind = item->data(kRoleNodeKind).toInt();
    const int64_t nodeId = item->data(kRoleNodeId).toLongLong();
    bool previewStream = false;
    auto addFavorites = [&] {
        menu.addMenu(&favoriteMenu);
        for (const QString& group : groups)
            favoriteMenu.addAction(group);
    };
    if (kind == 2) {
        deviceId = nodeId;
        deviceType = TypeOfDevice(deviceId);
        if (!IsDeviceOnline(deviceId))
            return;
        // Among device nodes only type 1, a camera, can be previewed or filed as a whole. The
        // clicked id is therefore stored just here, where the favourites submenu that needs it
        // exists.
        if (deviceType == 1) {
            connect(menu.addAction(tr("Preview")), &QAction::triggered, this, &VideoWallWidget::OnMenuPreview);
            addFavorites();
            m_nClickedNodeId = deviceId;
        }
        menu.addMenu(&streamMenu);
    } else if (kind == 3) {
        connect(menu.addAction(tr("Preview")), &QAction::triggered, this, &VideoWallWidget::OnMenuPreview);
        addFavorites();
        menu.addMenu(&streamMenu);
        m_nClickedNodeId = nodeId;
        MeridLogic::ChannelRecord channel;
        const bool found = FindChannel(nodeId, channel);
        if (found) {
            deviceId = channel.m_deviceId;
            deviceType = TypeOfDevice(deviceId);
            if (canvas->IsWallLocalInput(deviceId, channel.m_number)) {
                streamMenu.addAction(GlobalText("Preview Stream"));
                // Remembered so that the decoder branch further down does not add "Preview Stream"
                // a second time.
                previewStream = true;
            }
        }
        // Tested before the menu is run, so an unknown or offline channel shows no menu even
        // though entries have been added to it.
        if (!found || !IsChannelOnline(channel.m_deviceId, unsigned(channel.m_number)))
            return;
    } else {
        return;
    }
    MeridLogic::IDeviceManager* devices = Devs();
    // The stream entries follow the device type. A camera with two assist streams gets Main,
    // Stream1 and Stream2; a count of 0 or 1 gives Main and a plain "Assist Stream"; -1 gives Main
    // alone.
    if (deviceType == 1) {
        streamMenu.addAction(GlobalText("Main Stream"));
        const int assists = AssistStreamCount(deviceId);
        if (assists >= 2) {
            streamMenu.addAction(GlobalText("Assist Stream1"));
            streamMenu.addAction(GlobalText("Assist Stream2"));
        } else if (assists >= 0) {
            streamMenu.addAction(GlobalText("Assist Stream"));
        }
    } else if (deviceType == 7 && devices && !devices->IsDecoderBound(deviceId)) {
        if (!previewStream)
            streamMenu.addAction(GlobalText("Preview Stream"));
    } else {
        streamMenu.addAction(GlobalText("Main Stream"));
        streamMenu.addAction(GlobalText("Assist Stream"));
    }
    if (menu.isEmpty())
        return;
    // Runs until the menu closes. "Preview" has already called OnMenuPreview through its signal by
    // then, and as its parent is menu itself it matches neither branch below.
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen == nullptr)
        return;
    const QString text = chosen->text();
    const int stream = StreamOfMenuText(text);
    // Text alone is not enough, because a favourite group may be named like a stream. addAction
    // makes each action a child of its menu, so the parent tells which submenu was used.
    if (stream >= 0 && chosen->parent() == &streamMenu) {
        // Stream and flag must both be set before the double-click handler is called, since
        // TakeBindStream keeps the canvas stream only when it finds the flag set.
        canvas->SetStreamType(stream);
        m_bGroupNodeClicked = true;
        OnGroupTreeDbClick(iIndex);
    } else if (chosen->parent() == &favoriteMenu) {
        OnAddChnlToFavorite(m_nClickedNodeId, kind, text);
    }
}

void VideoWallWidget::OnGroupTreeDbClick(const QModelIndex& iIndex)
{
    if (!iIndex.isValid())
        return;
    if (!HasCurrentWall() || !MayOperateWall())
        return;
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    const int screen = canvas->GetSelectedScreenIndex();
    // The node is kept in members rather than locals because a bind that waits for a new window
    // outlasts this call.
    m_nGroupNodeId = iIndex.data(kRoleNodeId).toLongLong();
    m_nGroupNodeKind = iIndex.data(kRoleNodeKind).toInt();
    QStandardItem* item = m_ui->wgtGroupTree->GetItem(iIndex);
    if (item == nullptr)
        return;
    const int kind = item->data(kRoleNodeKind).toInt();
    if (kind == 2) {
        // Checked here as well as in the menu, because a direct double click reaches this handler
        // without passing through OnGroupTreeClick.
        if (!IsDeviceOnline(m_nGroupNodeId)) {
            TalClientApp().AddNotification(tr("Prompt"), tr("Cannot bind offline channel."), 1);
            return;
        }
        m_nGroupNodeDevType = TypeOfDevice(m_nGroupNodeId);
    } else if (kind == 3) {
        MeridLogic::ChannelRecord channel;
        const bool found = FindChannel(m_nGroupNodeId, channel);
        // A channel is bound with the type of the device that owns it, as the node itself names
        // only the channel.
        if (found)
            m_nGroupNodeDevType = TypeOfDevice(channel.m_deviceId);
        if (!found || !IsChannelOnline(channel.m_deviceId, unsigned(channel.m_number))) {
            TalClientApp().AddNotification(tr("Prompt"), tr("Cannot bind offline channel."), 1);
            return;
        }
    }
    TakeBindStream(m_bGroupNodeClicked, m_nGroupNodeKind == 3, m_nGroupNodeId);
    BindIntoChosenWindow(screen, [this, canvas](int window) {
        canvas->BindGroupTreeItem(window, m_nGroupNodeId, m_nGroupNodeKind, m_nGroupNodeDevType);
    }, nullptr);
}

// --- Region tree ---------------------------------------------------------------------------------------

void VideoWallWidget::OnRegionTreeClick(const QModelIndex& iIndex, int iMouseButton)
{
    if (iMouseButton != 2)
        return;
    QStandardItem* item = m_ui->wgtRegionTree->GetItem(iIndex);
    if (item == nullptr)
        return;
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    m_nClickedNodeId = item->data(kRoleNodeId).toLongLong();
    // Region nodes carry their device type in the item, so unlike the group tree's handler this
    // one does not ask the manager for it.
    const int deviceType = item->data(kRoleDeviceType).toInt();
    const int kind = item->data(kRoleNodeKind).toInt();
    const QStringList groups = FavoriteGroupNames();
    LXGUI::LXMenu menu(this);
    LXGUI::LXMenu favoriteMenu(&menu);
    LXGUI::LXMenu streamMenu(&menu);
    favoriteMenu.setTitle(tr("AddToFavorite"));
    streamMenu.setTitle(tr("Stream Type"));
    // Kind 2 is a channel in this tree. Other nodes get the stream submenu but neither preview nor
    // favourites.
    if (kind == 2) {
        connect(menu.addAction(tr("Preview")), &QAction::triggered, this, &VideoWallWidget::OnMenuPreview);
        menu.addMenu(&favoriteMenu);
        for (const QString& group : groups)
            favoriteMenu.addAction(group);
    }
    menu.addMenu(&streamMenu);
    bool twoAssists = false;
    MeridLogic::ChannelRecord channel;
    if (kind == 2 && FindChannel(m_nClickedNodeId, channel)) {
        if (canvas->IsWallLocalInput(channel.m_deviceId, channel.m_number))
            streamMenu.addAction(GlobalText("Preview Stream"));
        // Only a camera is asked for its assist streams. A count of 2 sets the flag and adds
        // "Assist Stream2" below; 0, 1 and the -1 of a failed lookup leave it false.
        if (TypeOfDevice(channel.m_deviceId) == 1)
            twoAssists = AssistStreamCount(channel.m_deviceId) > 1;
    }
    streamMenu.addAction(GlobalText("Main Stream"));
    streamMenu.addAction(GlobalText("Assist Stream"));
    if (kind == 2 && twoAssists)
        streamMenu.addAction(GlobalText("Assist Stream2"));
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen == nullptr)
        return;
    const QString text = chosen->text();
    // Handled before the text is read as a stream, so a group called "Main Stream" is still
    // treated as a group.
    if (chosen->parent() == &favoriteMenu) {
        OnAddRegionToFavorite(m_nClickedNodeId, deviceType, text);
        return;
    }
    const int stream = StreamOfMenuText(text);
    if (chosen->parent() != &streamMenu || stream < 0)
        return;
    canvas->SetStreamType(stream);
    m_bRegionNodeClicked = true;
    OnRegionTreeDbClick(iIndex);
}

void VideoWallWidget::OnRegionTreeDbClick(const QModelIndex& iIndex)
{
    if (!iIndex.isValid())
        return;
    if (!HasCurrentWall() || !MayOperateWall())
        return;
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    const int screen = canvas->GetSelectedScreenIndex();
    m_nRegionNodeId = iIndex.data(kRoleNodeId).toLongLong();
    m_nRegionNodeKind = iIndex.data(kRoleNodeKind).toInt();
    m_nRegionNodeDevType = iIndex.data(kRoleDeviceType).toInt();
    // The channel test uses 2 here where the group tree uses 3. With the wrong number, local
    // inputs would be bound with the main stream on a double click.
    TakeBindStream(m_bRegionNodeClicked, m_nRegionNodeKind == 2, m_nRegionNodeId);
    BindIntoChosenWindow(screen, [this, canvas](int window) {
        canvas->BindRegionTreeItem(window, m_nRegionNodeId, m_nRegionNodeKind, m_nRegionNodeDevType);
    }, nullptr);
}

// --- Favourites ----------------------------------------------------------------------------------------

void VideoWallWidget::OnFavoriteStreamType(qint64 iChannelId, int iChannelType, int iStreamType)
{
    if (!HasCurrentWall() || !MayOperateWall())
        return;
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    // The favourites menu delivers the stream with the call, so it goes straight to the canvas and
    // TakeBindStream is not involved.
    canvas->SetStreamType(iStreamType);
    // 1 marks a bind of a single favourite entry, 2 in OnGroupStreamType a bind of a whole
    // favourite group.
    m_nFavoriteBindKind = 1;
    const int screen = canvas->GetSelectedScreenIndex();
    // Shares the group tree's members, but the kind stored here is a favourite type: 1 for a
    // channel, 2 for a device.
    m_nGroupNodeId = iChannelId;
    m_nGroupNodeKind = iChannelType;
    if (iChannelType == 2) {
        m_nGroupNodeDevType = TypeOfDevice(iChannelId);
    } else if (iChannelType == 1) {
        MeridLogic::ChannelRecord channel;
        if (FindChannel(iChannelId, channel))
            m_nGroupNodeDevType = TypeOfDevice(channel.m_deviceId);
    }
    BindIntoChosenWindow(screen, [=](int window) {
        canvas->BindFavoriteItem(window, iChannelId, iChannelType, m_nGroupNodeDevType);
    }, [this, iChannelType] {
        // Runs only when no window is selected, just before one is requested. It marks the waiting
        // source as a favourite and keeps its entry type.
        m_nFavoriteEntryKind = iChannelType;
        m_bFavoriteBindPending = true;
    });
}

void VideoWallWidget::OnGroupStreamType(int iGroupId, int iStreamType)
{
    if (!HasCurrentWall() || !MayOperateWall())
        return;
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    m_nFavoriteBindKind = 2;
    m_nFavoriteGroupId = iGroupId;
    canvas->SetStreamType(iStreamType);
    const int screen = canvas->GetSelectedScreenIndex();
    BindIntoChosenWindow(screen, [=](int window) { canvas->BindFavoriteGroup(window, 0, 0, iGroupId); },
                         [this, iGroupId] {
                             // A group is no single entry: the pending bind takes the group, not an entry
                             // kind left from an earlier favourite bind.
                             m_nFavoriteEntryKind = 0;
                             m_bFavoriteBindPending = true;
                             m_nFavoriteGroupId = iGroupId;
                         });
}

void VideoWallWidget::OnAddChnlToFavorite(qint64 iNodeId, int iNodeKind, QString strGroupName)
{
    FavoriteChannel_t entry;
    MeridLogic::IDeviceManager* devices = Devs();
    if (iNodeKind == 3) {
        MeridLogic::ChannelRecord channel;
        if (FindChannel(iNodeId, channel)) {
            entry = ChannelEntry(iNodeId, channel);
            // ChannelEntry fills only what the channel record describes directly; the owning
            // device is added here.
            entry.DeviceID = channel.m_deviceId;
        }
    } else if (iNodeKind == 2 && devices != nullptr) {
        MeridLogic::LogicDeviceInfo device;
        if (devices->GetDeviceInfo(iNodeId, device) == 0) {
            // A whole device is filed under its own id in both fields, with channel number 0.
            // ChannelType 2 is what later makes bind and preview treat ChannelID as a device id.
            entry.ChannelID = iNodeId;
            entry.DeviceID = iNodeId;
            entry.ChannelName = QByteArray::fromStdString(device.m_name);
            entry.ChannelNum = 0;
            entry.ChannelType = 2;
        }
    }
    AddToFavorite(entry, strGroupName);
}

void VideoWallWidget::OnAddRegionToFavorite(qint64 iNodeId, int iDeviceType, QString strGroupName)
{
    FavoriteChannel_t entry;
    MeridLogic::ChannelRecord channel;
    if (iDeviceType == 1) {
        // A camera's channel stands for the whole camera.
        if (FindChannel(iNodeId, channel)) {
            // The favourite holds the device id, not the id of the node that was clicked, so
            // OnFavoriteMenuPreview later opens it as a device. Devs() needs no check here because
            // FindChannel has just succeeded through it.
            entry.ChannelID = channel.m_deviceId;
            MeridLogic::LogicDeviceInfo device;
            if (Devs()->GetDeviceInfo(channel.m_deviceId, device) == 0)
                entry.ChannelName = QByteArray::fromStdString(device.m_name);
            entry.ChannelNum = 0;
            entry.ChannelType = 2;
        }
    } else if (iDeviceType != 0) {
        if (FindChannel(iNodeId, channel))
            entry = ChannelEntry(iNodeId, channel);
    } else {
        // A node without a device type names nothing to file.
        return;
    }
    AddToFavorite(entry, strGroupName);
}

// --- Preview -------------------------------------------------------------------------------------------

void VideoWallWidget::OpenPreview(int64_t iDeviceId, int iChannelNo)
{
    QRealPlayCtrl* preview = m_ui->wgtPreview;
    // Whatever was playing is closed first, so the new video has window 0 to itself and the scale
    // set below applies to it.
    preview->CloseAllVideo();
    // Builds the camera id as device, 1, 0 and channel joined by dollar signs: device 12 with
    // channel 3 gives 12$1$0$3. OnBindPreviewSource reads fields 0 and 3 back, so the layout must
    // change in both places. The named byte array keeps constData valid during OpenVideo.
    const QByteArray channelId = QStringLiteral("%1$1$0$%2").arg(iDeviceId).arg(iChannelNo).toUtf8();
    preview->OpenVideo(1, channelId.constData(), 2, 0, false, false, true, -1, -1);
    WndPlayInfo_t info;
    // The picture size is read after opening and passed back as the scaling ratio for window 0.
    preview->GetWndPlayInfo(0, &info);
    preview->SetWndScaleType(0, 1, info.nPicWidth, info.nPicHeight);
}

void VideoWallWidget::PreviewRegionChannel(int64_t iChannelId)
{
    MeridLogic::ChannelRecord channel;
    if (!FindChannel(iChannelId, channel))
        return;
    // Chooses how to open a channel by its device's type. A camera is opened as a whole with
    // channel 0, types 2 and 3 by channel number, and types 7 to 9 only when the channel carries
    // video. Other types, including 0 for no manager, open nothing.
    switch (TypeOfDevice(channel.m_deviceId)) {
    case 1:
        OpenPreview(channel.m_deviceId, 0);
        break;
    case 2:
    case 3:
        OpenPreview(channel.m_deviceId, channel.m_number);
        break;
    case 7:
    case 8:
    case 9:
        if (channel.m_kind == MeridLogic::ChannelVideo)
            OpenPreview(channel.m_deviceId, channel.m_number);
        break;
    default:
        break;
    }
}

void VideoWallWidget::OnMenuPreview(bool)
{
    m_ui->wgtPreview->show();
    m_ui->btnPreview->setChecked(true);
    Restyle(m_ui->btnPreview);
    // The source is the node selected in whichever tree is showing, not m_nClickedNodeId, so the
    // mode flag must agree with the visible tree.
    if (m_bGroupTreeMode) {
        QStandardItem* item = m_ui->wgtGroupTree->GetSelectedItem();
        if (item == nullptr)
            return;
        const int kind = item->data(kRoleNodeKind).toInt();
        const int64_t id = item->data(kRoleNodeId).toLongLong();
        if (kind == 2) {
            OpenPreview(id, 0);
        } else if (kind == 3) {
            MeridLogic::ChannelRecord channel;
            if (FindChannel(id, channel))
                OpenPreview(channel.m_deviceId, channel.m_number);
            else
                OpenPreview(0, 0);
        }
        return;
    }
    QStandardItem* item = m_ui->wgtRegionTree->GetSelectedItem();
    if (item != nullptr)
        PreviewRegionChannel(item->data(kRoleNodeId).toLongLong());
}

void VideoWallWidget::OnFavoriteMenuPreview(qint64 iChannelId, int iChannelType)
{
    m_ui->wgtPreview->show();
    m_ui->btnPreview->setChecked(true);
    Restyle(m_ui->btnPreview);
    if (iChannelType == 1) {
        MeridLogic::ChannelRecord channel;
        if (FindChannel(iChannelId, channel))
            OpenPreview(channel.m_deviceId, channel.m_number);
    } else if (iChannelType == 2) {
        // For a device entry the id is already the device id, so no channel lookup is made and
        // channel 0 is opened.
        OpenPreview(iChannelId, 0);
    }
}

void VideoWallWidget::PreviewDeviceOnline(int64_t iDevID, bool bOnline)
{
    // The preview control finds its windows by the device id in decimal text, the same form that
    // OpenPreview puts first in the camera id.
    const QByteArray device = QByteArray::number(qlonglong(iDevID));
    if (bOnline)
        m_ui->wgtPreview->ReopenVideoByDevID(device.constData());
    else
        m_ui->wgtPreview->CloseVideoByDevID(device.constData(), 2);
}

int VideoWallWidget::OnClick(int iWnd, int, int, void*)
{
    m_ui->wgtPreview->GetWndPlayInfo(iWnd, &m_previewWndInfo);
    return 0;
}

int VideoWallWidget::OnRClick(int iWnd, int, int, void*)
{
    LXGUI::LXMenu menu(this);
    QAction* close = menu.addAction(tr("Close Preview"));
    // exec returns null when the menu is dismissed, which cannot equal the added action, so the
    // video then stays open.
    if (menu.exec(QCursor::pos()) == close)
        m_ui->wgtPreview->CloseVideo(iWnd, true);
    return 0;
}

int VideoWallWidget::OnPlayCtrlCommand(int iWnd, int iButton, void*)
{
    // 6: the window's close button.
    if (iButton == 6)
        m_ui->wgtPreview->CloseVideo(iWnd, true);
    return 0;
}

int VideoWallWidget::OnTreeItemDropped(void*, void*)
{
    // The tree's selected node is what was dragged.
    if (m_bGroupTreeMode) {
        QStandardItem* item = m_ui->wgtGroupTree->GetSelectedItem();
        if (item == nullptr)
            return 0;
        const int kind = item->data(kRoleNodeKind).toInt();
        const int64_t id = item->data(kRoleNodeId).toLongLong();
        MeridLogic::ChannelRecord channel;
        // A dropped device node opens only if it is a camera; a recorder or decoder has to be
        // dropped by one of its channels.
        if (kind == 2 && item->data(kRoleDeviceType).toInt() == 1)
            OpenPreview(id, 0);
        else if (kind == 3 && FindChannel(id, channel))
            OpenPreview(channel.m_deviceId, channel.m_number);
        return 0;
    }
    if (QStandardItem* item = m_ui->wgtRegionTree->GetSelectedItem())
        PreviewRegionChannel(item->data(kRoleNodeId).toLongLong());
    return 0;
}

void VideoWallWidget::OnBindPreviewSource(int iPreviewWindow, int iWallWindow)
{
    if (!MayOperateWall())
        return;
    // Reset before the query so that a camera id from an earlier window cannot pass the empty test
    // below if the control fills nothing in.
    m_previewWndInfo = WndPlayInfo_t();
    m_ui->wgtPreview->GetWndPlayInfo(iPreviewWindow, &m_previewWndInfo);
    const WndPlayInfo_t& info = m_previewWndInfo;
    if (info.strCameraId.empty()) {
        ShowPrompt(tr("Please bind a video source!"));
        return;
    }
    const QStringList fields = QString::fromStdString(info.strCameraId).split(QLatin1Char('$'));
    // value() returns an empty string for a missing field, which converts to 0, so a short id
    // cannot read past the list. For 12$1$0$3 this gives device 12 and channel 3.
    const int64_t deviceId = fields.value(0).toLongLong();
    const int channelNo = fields.value(3).toInt();
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    // Set before any BindChannel call, because the canvas holds the stream and BindChannel is
    // given only a window and a channel.
    canvas->SetStreamType(ToWallStreamType(info.nStreamType));
    MeridLogic::IDeviceManager* devices = Devs();
    MeridLogic::LogicDeviceInfo device;
    if (devices == nullptr || devices->GetDeviceInfo(deviceId, device) != 0)
        return;
    for (int64_t id : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(id, channel) != 0)
            continue;
        // A camera's channel is matched by kind alone, since whole-camera previews are opened with
        // channel 0, which need not be the number of any channel. Other devices must match the
        // number too, and the search stops at the first hit.
        if (info.nDevType == 1) {
            if (channel.m_kind == MeridLogic::ChannelVideo)
                canvas->BindChannel(iWallWindow, id);
        } else if (channel.m_kind == MeridLogic::ChannelVideo && channel.m_number == channelNo) {
            canvas->BindChannel(iWallWindow, id);
            break;
        }
    }
}

// --- Nodes a wall cannot show --------------------------------------------------------------------------

void VideoWallWidget::DealWithAlarmhostTree()
{
    // Models of alarm controllers: they carry no video a wall could show.
    static const char* const kAlarmModels[] = {"KAH-4100", "KAH-4200", "KAH-8100", "KAH-8200"};
    MeridLogic::IDeviceManager* devices = Devs();
    if (devices == nullptr)
        return;
    std::vector<int64_t> all;
    devices->GetAllDevices(all);
    QSet<qint64> hidden;
    for (int64_t id : all) {
        MeridLogic::IDevice* device = devices->GetDevice(id);
        if (device == nullptr)
            continue;
        // Models are compared by exact, case-sensitive name, so another model has to be added to
        // the table with the spelling the device reports.
        const std::string model = device->GetDeviceTypeName();
        for (const char* name : kAlarmModels)
            if (model == name)
                hidden.insert(id);
        // Needed for each device that GetDevice returned; the null case above skips it because
        // nothing was handed out.
        device->Release();
    }
    // Called once with the complete set, even when it is empty.
    m_ui->wgtGroupTree->HideNodeDevice(hidden);
}

void VideoWallWidget::DealWithNDCTree()
{
    MeridLogic::IDeviceManager* devices = Devs();
    if (devices == nullptr)
        return;
    std::vector<int64_t> all;
    devices->GetAllDevices(all);
    std::vector<int64_t> channels;
    std::set<int64_t> hidden;
    for (int64_t id : all) {
        // Only devices of type 7 are searched, so an unnamed channel of any other device stays in
        // the tree.
        if (devices->GetDeviceType(id) != 7)
            continue;
        devices->GetDeviceChannels(id, channels);
        for (int64_t channelId : channels) {
            MeridLogic::ChannelRecord channel;
            // A channel is hidden when its record was read and its name is empty. If the lookup
            // fails the channel stays visible, as nothing is known about its name.
            if (devices->GetChannel(channelId, channel) == 0 && channel.m_name.empty())
                hidden.insert(channelId);
        }
    }
    m_ui->wgtGroupTree->HideNodeChannel(hidden);
}
