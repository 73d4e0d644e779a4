/*
 * Shows the favourites as a two-level tree and turns clicks, menu choices and drags into store
 * changes or signals that ask for video. Device news arrives on the logic library's threads, is
 * turned into signals there, and reaches slots on the GUI thread that mostly just record it. A
 * one-second timer then applies the records to the icons, the names and the store. Rows are built
 * and removed by the store, which can happen during a tick or while a dialog runs, so row pointers
 * must not be kept across either. The tree observes the device manager from its constructor to its
 * destructor.
 */
#include "VideoWall/favoritetree.h"

#include <QAction>
#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QQueue>
#include <QTimer>

#include "VideoWall/favoritemanagedlg.h"
#include "VideoWall/favoritemanager.h"
#include "VideoWall/qaddfavorite.h"
#include "VideoWall/qfavoritetreedelegate.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicevents.h"
#include "qtalclientapp.h"

namespace {

// Asked for anew at each use and possibly null, so callers test the result before using it.
MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// The record is to be used only after a true result. True also implies that a device manager
// exists, which the stream menu relies on.
bool FindChannel(int64_t channelId, MeridLogic::ChannelRecord& record)
{
    MeridLogic::IDeviceManager* devices = Devices();
    return devices && devices->GetChannel(channelId, record) == 0;
}

// Accepts null, so the result of itemAt or currentItem can be passed straight in; -1 then stands
// for "no row".
int KindOf(const QTreeWidgetItem* row)
{
    return row ? row->data(0, FavoriteRoleKind).toInt() : -1;
}

// The row must not be null. For an entry of a whole device this is the device's id, not a
// channel's; on a group row the role is missing and the result is 0.
qint64 ChannelIdOf(const QTreeWidgetItem* row)
{
    return row->data(0, FavoriteRoleChannelId).toLongLong();
}

int ChannelTypeOf(const QTreeWidgetItem* row)
{
    return row->data(0, FavoriteRoleChannelType).toInt();
}

} // namespace

FavoriteTree::FavoriteTree(QWidget* parent)
    : QTreeWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FavoriteTree"));
    resize(400, 300);
    setWindowTitle(tr("FavoriteTree"));

    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemClicked, this, &FavoriteTree::OnFavoriteItemClicked);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &FavoriteTree::OnFavoriteMenu);

    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    setAnimated(true);

    setItemDelegate(new QFavoriteTreeDelegate(this));

    // A child of the tree, so it stops and goes with it. Each tree has its own timer and its own
    // pending records.
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->start(1000);
    connect(m_refreshTimer, &QTimer::timeout, this, &FavoriteTree::OnRefreshTimeout);

    // Emitted on the logic library's threads: these connections queue the work to the GUI thread.
    connect(this, &FavoriteTree::signalDeviceOffline, this, &FavoriteTree::OnDeviceStatusChanged);
    connect(this, &FavoriteTree::signalChannelStatusChanged, this, &FavoriteTree::OnChannlStatusChanged);
    connect(this, &FavoriteTree::signalModifyChannel, this, &FavoriteTree::OnModifyChannel);
    connect(this, &FavoriteTree::signalRemoveDevice, this, &FavoriteTree::OnRemoveDev);
    connect(this, &FavoriteTree::signalUpdateDevice, this, &FavoriteTree::OnUpdateDev);

    // A separate widget without a parent that serves as parent for the message boxes, instead of
    // the tree itself.
    m_messageParent.reset(new QWidget);
    m_messageParent->setGeometry(100, 100, 2000, 2000);

    // Registered after the signals are connected: an event that came in before that would be
    // emitted to no slot and lost.
    if (MeridLogic::IDeviceManager* devices = Devices())
        devices->AddObserver(this);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("FavoriteTree.css"), QStringLiteral("theme1/TV-Matrix"));
}

FavoriteTree::~FavoriteTree()
{
    // First the event source is cut off, then the store forgets the tree, so that neither reaches
    // an object being destroyed. The save calls SaveFavorite directly and so writes even if
    // nothing was changed, which is how a lone default favourite gets into the file.
    if (MeridLogic::IDeviceManager* devices = Devices())
        devices->RemoveObserver(this);
    FavoriteManager::GetInstance()->RemoveTree(this);
    FavoriteManager::GetInstance()->SaveFavorite();
}

QString FavoriteTree::TrimSpace(const QString& text)
{
    // Only the space character is cut, not tabs, and inner spaces stay. For "  Gate 2 " begin
    // stops at 2 and end at 8, which leaves "Gate 2". A text of spaces alone gives an empty
    // string, as begin meets end.
    int begin = 0;
    int end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QStringList FavoriteTree::GetFavoriteNames() const
{
    QStringList names;
    // The list includes the default favourite, in the order of the GroupIDs, under its stored
    // name.
    FavoriteManager::GetInstance()->GetGroupNames(names);
    return names;
}

int FavoriteTree::AddChannelToFavorite(FavoriteChannel_t channel, const QString& groupName)
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    // Results: 0 added, -1 store full, -2 the favourite already has an entry of that name, -3 file
    // not written. Fullness is tested first, so the store's own -1 does not have to be told apart
    // further down.
    if (store->GetNewItemID() > kFavoriteMaxId)
        return -1;
    // Trimmed before the comparison and stored trimmed, so "Gate" and "Gate " count as the same
    // name.
    const QString name = TrimSpace(QString::fromUtf8(channel.ChannelName));
    if (store->CheckChannelName(name, groupName) == -1)
        return -2;
    channel.ChannelName = name.toUtf8();
    return store->AddFavoriteChannel(channel, groupName) == FavoriteManager::kNotStored ? -3 : 0;
}

QString FavoriteTree::DragPayload(const QTreeWidgetItem* row)
{
    // The payload has four fields: group id, row kind, channel id, channel type. The kind is 1 for
    // an entry, 0 for a favourite and 3 for the default one, with -1 where a field does not apply.
    // Favourite 4 gives "4,0,-1,-1"; channel 57 in favourite 2 gives "2,1,57," and its type. An
    // empty string means the row cannot be dragged.
    switch (KindOf(row)) {
    case FAVORITE_CHANNEL:
        return QStringLiteral("%1,%2,%3,%4")
            .arg(row->data(0, FavoriteRoleGroupId).toInt())
            .arg(1)
            .arg(ChannelIdOf(row))
            .arg(ChannelTypeOf(row));
    case FAVORITE_GROUP:
        return QStringLiteral("%1,0,-1,-1").arg(row->data(0, FavoriteRoleId).toInt());
    case FAVORITE_DEFAULT:
        return QStringLiteral("0,3,-1,-1");
    default:
        return QString();
    }
}

// --- events of the device manager (logic library's threads) ---------------------------------------------

int FavoriteTree::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    HandleEvent(event);
    return 0;
}

int FavoriteTree::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    HandleEvent(event);
    return 0;
}

void FavoriteTree::HandleEvent(const MeridLogic::LogicEvent* event)
{
    // The library tells some news as answers and some as notifications; the event id decides.
    if (!event)
        return;
    // Runs on a library thread, so no widget and no member table may be touched here. The signals
    // carry plain values copied out of the event, which therefore need not outlive this call.
    switch (event->m_eventId) {
    case MeridLogic::EventDeviceDeleted:
        // A result other than 0 means the deletion did not take place, and the entries have to
        // stay.
        if (event->m_result == 0)
            emit signalRemoveDevice(static_cast<const MeridLogic::DeviceDeletedEvent*>(event)->m_deviceId);
        break;
    case MeridLogic::EventDeviceChannelsUpdated:
        if (event->m_result == 0)
            emit signalUpdateDevice(static_cast<const MeridLogic::DeviceChannelsUpdatedEvent*>(event)->m_deviceId);
        break;
    case MeridLogic::EventChannelModified:
        if (event->m_result == 0)
            emit signalModifyChannel(static_cast<const MeridLogic::ChannelModifiedEvent*>(event)->m_channelId);
        break;
    case MeridLogic::EventDeviceOnlineStateChanged: {
        const auto* online = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
        emit signalDeviceOffline(online->m_deviceId, online->m_online);
        break;
    }
    case MeridLogic::EventDeviceInfoChanged:
        emit signalDeviceUpdateFinished(static_cast<const MeridLogic::DeviceInfoChangedEvent*>(event)->m_deviceId, true);
        break;
    case MeridLogic::EventChannelStateChanged:
        // The size is checked before the cast, because a smaller record does not hold the fields
        // read below.
        if (event->m_recordSize >= static_cast<int32_t>(sizeof(MeridLogic::ChannelStatusEvent))) {
            const auto* status = static_cast<const MeridLogic::ChannelStatusEvent*>(event);
            emit signalChannelStatusChanged(status->m_deviceId, status->m_no, status->m_type, status->m_oldStatus,
                                            status->m_newStatus);
        }
        break;
    default:
        break;
    }
}

// --- queued on the GUI thread: recorded here, applied by the tick ----------------------------------------

void FavoriteTree::OnDeviceStatusChanged(qint64 deviceId, bool online)
{
    // A later state overwrites an earlier one: online followed by offline within one tick leaves
    // offline.
    m_pendingDeviceStates[deviceId] = online;
}

void FavoriteTree::OnDeviceUpdateFinished(qint64, bool)
{
}

void FavoriteTree::OnChannlStatusChanged(qint64 uniqueId, int no, int type, int oldStatus, int newStatus)
{
    // The id is that of the device; the channel is told by its number. The order of arrival is
    // kept, as the tick looks for the latest status from the end of the list.
    m_pendingChannelStatuses[uniqueId].append(ChannelStatus{no, type, oldStatus, newStatus});
}

void FavoriteTree::OnModifyChannel(qint64 channelId)
{
    MeridLogic::ChannelRecord record;
    if (!FindChannel(channelId, record))
        return;
    // Only a name already cached is replaced; the next tick carries it to the rows and the file.
    // For a channel not cached there is nothing to do, since the tick reads its current name when
    // it caches it.
    const auto cached = m_channelNames.find(channelId);
    if (cached == m_channelNames.end())
        return;
    cached->second = QString::fromStdString(record.m_name);
}

void FavoriteTree::OnRemoveDev(qint64 deviceId)
{
    // Recorded only. The tick removes the entries, which changes the store and every tree.
    m_removedDevices.append(deviceId);
}

void FavoriteTree::OnUpdateDev(qint64 deviceId)
{
    // One mention per device is enough, because the tick reads all of its channels anyway.
    if (deviceId > 0 && !m_updatedDevices.contains(deviceId))
        m_updatedDevices.append(deviceId);
}

QList<QTreeWidgetItem*> FavoriteTree::EntryRows() const
{
    // A snapshot of pointers that is valid until a row is deleted. Do not hold it across
    // DeleteFavoriteChannel or DeleteFavoriteGroup.
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = topLevelItem(i);
        for (int c = 0; c < group->childCount(); ++c)
            rows.append(group->child(c));
    }
    return rows;
}

void FavoriteTree::SetOnlineIcons(int64_t id, bool online)
{
    // Goes through all favourites, as the same channel or device may be filed in several. The
    // row's type picks the picture: a device symbol for a whole device, a camera for a channel.
    for (QTreeWidgetItem* row : EntryRows()) {
        if (ChannelIdOf(row) != id)
            continue;
        const int type = ChannelTypeOf(row);
        if (type == kFavoriteWholeDevice)
            row->setIcon(0, FavoriteManager::IconOf(online ? QStringLiteral("IPCOnline.png") : QStringLiteral("IPCOffline.png")));
        else if (type == kFavoriteChannelOfDevice)
            row->setIcon(0, FavoriteManager::IconOf(online ? QStringLiteral("TreeIPC.png") : QStringLiteral("CameraOffline.png")));
    }
}

void FavoriteTree::ApplyStatus(int64_t id, int status)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = topLevelItem(i);
        for (int c = 0; c < group->childCount(); ++c) {
            QTreeWidgetItem* row = group->child(c);
            if (ChannelIdOf(row) != id)
                continue;
            const int type = ChannelTypeOf(row);
            if (type == kFavoriteWholeDevice) {
                // Status 2 shows the monitor picture and 1 the online one. Any other status leaves
                // the icon alone; going offline is shown through SetOnlineIcons.
                if (status == 2)
                    row->setIcon(0, FavoriteManager::IconOf(QStringLiteral("IPCMonitor.png")));
                else if (status == 1)
                    row->setIcon(0, FavoriteManager::IconOf(QStringLiteral("IPCOnline.png")));
            } else if (type == kFavoriteChannelOfDevice) {
                if (status == 2)
                    row->setIcon(0, FavoriteManager::IconOf(QStringLiteral("CameraMonitor.png")));
                else if (status == 1)
                    row->setIcon(0, FavoriteManager::IconOf(QStringLiteral("CameraOnline.png")));
                // Ends the search in this favourite; the outer loop goes on with the next one.
                break;
            }
        }
    }
}

void FavoriteTree::OnRefreshTimeout()
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    MeridLogic::IDeviceManager* devices = Devices();

    // 1. Device states.
    for (const auto& pending : m_pendingDeviceStates) {
        for (const auto& item : store->ItemMap()) {
            const FavoriteChannel_t& entry = item.second;
            // For an entry of a whole device ChannelID is the device id, so it is compared with
            // the pending device directly.
            if (entry.ChannelType == kFavoriteWholeDevice && entry.ChannelID == pending.first) {
                SetOnlineIcons(entry.ChannelID, pending.second);
                break;
            }
            if (entry.ChannelType == kFavoriteChannelOfDevice) {
                MeridLogic::ChannelRecord record;
                // The device is taken from the manager's current record of the channel, not from
                // the DeviceID stored with the entry.
                if (FindChannel(entry.ChannelID, record) && record.m_deviceId == pending.first)
                    SetOnlineIcons(entry.ChannelID, pending.second);
            }
        }
    }

    // 2. Names of channel entries, as the device manager now names the channels.
    for (const auto& item : store->ItemMap()) {
        const FavoriteChannel_t& entry = item.second;
        // A channel already cached is not read again. Later renames reach the cache through
        // OnModifyChannel.
        if (entry.ChannelType != kFavoriteChannelOfDevice || m_channelNames.count(entry.ChannelID))
            continue;
        MeridLogic::ChannelRecord record;
        if (!FindChannel(entry.ChannelID, record))
            continue;
        // The channel of a single-channel device goes by the device's name.
        if (devices && devices->GetDeviceType(record.m_deviceId) == 1 && record.m_kind == MeridLogic::ChannelVideo)
            continue;
        m_channelNames[entry.ChannelID] = QString::fromStdString(record.m_name);
    }
    for (const auto& cached : m_channelNames) {
        QList<int> itemIds;
        // The ids are collected because several entries can share a channel: if entries 3 and 8
        // both refer to channel 57, both get its name.
        for (const auto& item : store->ItemMap()) {
            if (item.second.ChannelID == cached.first)
                itemIds.append(item.first);
        }
        if (itemIds.isEmpty())
            continue;
        // The text is set only where it differs, so a quiet tick causes no item changes or
        // repainting.
        for (QTreeWidgetItem* row : EntryRows()) {
            if (ChannelIdOf(row) == cached.first && row->text(0) != cached.second)
                row->setText(0, cached.second);
        }
        // Cheap when the name is unchanged, as the store then returns without writing. After a
        // failed write the stored name still differs from the cached one, so the next tick tries
        // again.
        for (int itemId : qAsConst(itemIds))
            store->SetChannelName(itemId, cached.second.toUtf8());
    }

    // 3. Channel statuses. Only the latest status of a second counts: a device that went online and
    // offline again within one tick must not be shown online by its earlier status.
    for (const auto& pending : m_pendingChannelStatuses) {
        for (const auto& item : store->ItemMap()) {
            const FavoriteChannel_t& entry = item.second;
            if (entry.ChannelType == kFavoriteWholeDevice && entry.ChannelID == pending.first) {
                if (!pending.second.isEmpty())
                    ApplyStatus(entry.ChannelID, pending.second.last().iNewStatus);
                break;
            }
            if (entry.ChannelType == kFavoriteChannelOfDevice) {
                MeridLogic::ChannelRecord record;
                if (!FindChannel(entry.ChannelID, record) || record.m_deviceId != pending.first)
                    continue;
                // Searched from the end, so the first hit is the latest status of this channel.
                // With (no 1, status 1), (no 2, status 2), (no 1, status 2) pending, channel
                // number 1 gets status 2.
                for (auto status = pending.second.crbegin(); status != pending.second.crend(); ++status) {
                    if (status->iNo == entry.ChannelNum) {
                        ApplyStatus(entry.ChannelID, status->iNewStatus);
                        break;
                    }
                }
            }
        }
    }

    // 4. Entries of deleted devices leave every favourite.
    if (!m_removedDevices.isEmpty()) {
        // Collected first and deleted afterwards, because DeleteFavoriteChannel erases from the
        // very tables this loop walks. The stored DeviceID is compared, so no lookup of a deleted
        // device is needed.
        QList<QPair<int, int>> doomed;
        for (const auto& group : store->GroupMap()) {
            for (int itemId : group.second.ItemIDs) {
                const auto item = store->ItemMap().find(itemId);
                if (item == store->ItemMap().end())
                    continue;
                const int type = item->second.ChannelType;
                if ((type == kFavoriteChannelOfDevice || type == kFavoriteWholeDevice)
                    && m_removedDevices.contains(item->second.DeviceID))
                    doomed.append(qMakePair(group.first, itemId));
            }
        }
        for (const auto& entry : qAsConst(doomed))
            store->DeleteFavoriteChannel(entry.first, entry.second);
    }

    // 5. Names of entries of devices whose channels were read again.
    if (!m_updatedDevices.isEmpty() && devices) {
        QList<QPair<int, QByteArray>> renamed;
        for (const auto& item : store->ItemMap()) {
            const FavoriteChannel_t& entry = item.second;
            if (!m_updatedDevices.contains(entry.DeviceID))
                continue;
            // A device the manager cannot describe is passed over and its entries keep their
            // names. Otherwise its channels are searched for the video channel whose id the entry
            // carries.
            MeridLogic::LogicDeviceInfo info;
            if (devices->GetDeviceInfo(entry.DeviceID, info) == -1)
                continue;
            for (int64_t channelId : info.m_channelIds) {
                MeridLogic::ChannelRecord record;
                if (devices->GetChannel(channelId, record) != 0 || record.m_kind != MeridLogic::ChannelVideo
                    || record.m_id != entry.ChannelID)
                    continue;
                const QString name = QString::fromStdString(record.m_name);
                renamed.append(qMakePair(item.first, name.toUtf8()));
                for (int i = 0; i < topLevelItemCount(); ++i) {
                    QTreeWidgetItem* group = topLevelItem(i);
                    for (int c = 0; c < group->childCount(); ++c) {
                        if (ChannelIdOf(group->child(c)) == entry.ChannelID) {
                            if (group->child(c)->text(0) != name)
                                group->child(c)->setText(0, name);
                            // One row for each favourite is updated here, and the loop moves on to
                            // the next favourite.
                            break;
                        }
                    }
                }
                break;
            }
        }
        for (const auto& entry : qAsConst(renamed))
            store->SetChannelName(entry.first, entry.second);
    }

    // Cleared after use. The slots that fill these tables run on this same thread, so no record
    // can slip in between applying and clearing.
    m_pendingDeviceStates.clear();
    m_pendingChannelStatuses.clear();
}

// --- operator actions -------------------------------------------------------------------------------------

void FavoriteTree::OpenManageDialog()
{
    FavoriteManageDlg dialog(this);
    dialog.exec();
}

void FavoriteTree::OnFavoriteMenu(const QPoint& position)
{
    QTreeWidgetItem* row = itemAt(position);
    const int kind = KindOf(row);
    if (row && kind == FAVORITE_NEW)
        return;

    // The menu is built for the kind of row under the cursor, or for the empty area. Actions that
    // are not offered stay null, and as chosen is tested for null first, they cannot match it
    // later.
    std::unique_ptr<LXGUI::LXMenu> menu(new LXGUI::LXMenu(!row || kind == FAVORITE_DEFAULT ? this : nullptr));
    QAction* manage = nullptr;
    QAction* rename = nullptr;
    QAction* removeGroup = nullptr;
    QAction* removeItem = nullptr;
    QAction* preview = nullptr;
    QAction* mainStream = nullptr;
    QAction* assist1 = nullptr;
    QAction* assist2 = nullptr;
    QAction* previewStream = nullptr;

    // Captures by reference, so it sets the action pointers declared above. Pass true only for an
    // entry row: its type then decides whether a third stream is offered. Devices() needs no null
    // test there, as FindChannel has just succeeded.
    auto addStreamMenu = [&](bool entry) {
        auto* streams = new LXGUI::LXMenu(menu.get());
        streams->setTitle(tr("Stream Type"));
        mainStream = streams->addAction(QObject::tr("Main Stream"));
        assist1 = streams->addAction(QObject::tr("Assist Stream1"));
        if (entry) {
            const int type = ChannelTypeOf(row);
            MeridLogic::ChannelRecord record;
            if (type == kFavoriteWholeDevice)
                assist2 = streams->addAction(QObject::tr("Assist Stream2"));
            else if (type == kFavoriteChannelOfDevice && FindChannel(ChannelIdOf(row), record)
                     && Devices()->GetDeviceType(record.m_deviceId) == 8)
                previewStream = streams->addAction(QObject::tr("Preview Stream"));
        }
        menu->addMenu(streams);
    };

    if (!row) {
        manage = menu->addAction(tr("Manage Favorite"));
    } else if (kind == FAVORITE_DEFAULT) {
        addStreamMenu(false);
        manage = menu->addAction(tr("Manage Favorite"));
    } else if (kind == FAVORITE_GROUP) {
        rename = menu->addAction(tr("Change Favorite Name"));
        removeGroup = menu->addAction(tr("Delete Favorite"));
        addStreamMenu(false);
        manage = menu->addAction(tr("Manage Favorite"));
    } else if (kind == FAVORITE_CHANNEL) {
        removeItem = menu->addAction(tr("Delete Item"));
        preview = menu->addAction(tr("Preview"));
        addStreamMenu(true);
    } else {
        return;
    }

    // The row may go while the menu runs (the tick removes entries of deleted devices): keep what it says.
    const int rowId = row ? row->data(0, FavoriteRoleId).toInt() : -1;
    const int rowGroupId = row ? row->data(0, FavoriteRoleGroupId).toInt() : -1;
    const qint64 channelId = row ? ChannelIdOf(row) : -1;
    const int type = row ? ChannelTypeOf(row) : 0;
    // Events are processed while the menu is open, so row must not be used after this line; the
    // values copied above stand in for it.
    QAction* chosen = menu->exec(QCursor::pos());
    // Destroys the actions along with the menu. From here chosen and the other action pointers are
    // only compared, never followed.
    menu.reset();
    if (!chosen)
        return;
    if (chosen == manage) {
        OpenManageDialog();
        return;
    }
    if (kind == FAVORITE_CHANNEL) {
        if (chosen == removeItem) {
            // The deletion runs only after Ok, thanks to the short circuit, and the notice appears
            // only if that deletion failed to reach the file.
            if (LXGUI::LXMessageBox::ShowInformation(m_messageParent.get(), tr("Prompt"),
                                                     tr("Are you sure to delete this channel?"),
                                                     LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel)
                    == LXGUI::LXMessageBox::Ok
                && !FavoriteManager::GetInstance()->DeleteFavoriteChannel(rowGroupId, rowId))
                FavoriteManager::ShowNotSaved(m_messageParent.get());
        } else if (chosen == preview) {
            emit signalPreview(channelId, type);
        } else if (chosen == mainStream || chosen == previewStream) {
            emit signalMainStreamVideo(channelId, type);
        } else if (chosen == assist1) {
            emit signalAssitStreamVideo(channelId, type);
        } else if (chosen == assist2) {
            emit signalAssitStream2Video(channelId, type);
        }
        return;
    }
    // The default favourite goes by id 0 in the signals, whatever its row holds. The second
    // argument of the group signal is 0 for the main stream and 1 for the first assist stream.
    const int groupId = kind == FAVORITE_DEFAULT ? 0 : rowId;
    if (chosen == mainStream) {
        emit signalGroupTreeStreamVideo(groupId, 0);
    } else if (chosen == assist1) {
        emit signalGroupTreeStreamVideo(groupId, 1);
    } else if (chosen == rename) {
        // The row is searched again by its id, because the one that was clicked may be gone by
        // now. If none is found, nothing happens.
        for (int i = 0; i < topLevelItemCount(); ++i) {
            QTreeWidgetItem* group = topLevelItem(i);
            if (KindOf(group) == FAVORITE_GROUP && group->data(0, FavoriteRoleId).toInt() == groupId) {
                // Rows are created without this flag, and editItem opens no editor on an item that
                // lacks it.
                group->setFlags(group->flags() | Qt::ItemIsEditable);
                editItem(group, 0);
                break;
            }
        }
    } else if (chosen == removeGroup) {
        if (LXGUI::LXMessageBox::ShowInformation(m_messageParent.get(), tr("Prompt"),
                                                 tr("Are you sure to delete this favorite?"),
                                                 LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel)
                == LXGUI::LXMessageBox::Ok
            && !FavoriteManager::GetInstance()->DeleteFavoriteGroup(groupId))
            FavoriteManager::ShowNotSaved(m_messageParent.get());
    }
}

void FavoriteTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // No expanding or collapsing here: a double click shows the row on the wall.
    QTreeWidgetItem* row = itemAt(event->pos());
    switch (KindOf(row)) {
    case FAVORITE_CHANNEL:
        emit signalMainStreamVideo(ChannelIdOf(row), ChannelTypeOf(row));
        break;
    case FAVORITE_GROUP:
        emit signalGroupTreeStreamVideo(row->data(0, FavoriteRoleId).toInt(), 0);
        break;
    case FAVORITE_DEFAULT:
        emit signalGroupTreeStreamVideo(0, 0);
        break;
    default:
        break;
    }
}

void FavoriteTree::OnFavoriteItemClicked(QTreeWidgetItem* row, int)
{
    // Any other row needs no action on a single click.
    if (KindOf(row) != FAVORITE_NEW)
        return;
    QAddFavorite dialog(this);
    dialog.SetFavoriteStore(FavoriteManager::GetInstance());
    // Connected before exec, since the dialog emits while it runs. It lives on the stack, and the
    // connection ends with it.
    connect(&dialog, &QAddFavorite::NewFavoriteGroup, this, &FavoriteTree::OnNewFavoriteGroup);
    dialog.exec();
}

void FavoriteTree::OnNewFavoriteGroup(const QString& name)
{
    const int added = FavoriteManager::GetInstance()->AddFavoriteGroup(TrimSpace(name));
    // kNotStored has to be tested first: it is negative too and would otherwise be reported as a
    // full store.
    if (added == FavoriteManager::kNotStored)
        FavoriteManager::ShowNotSaved(m_messageParent.get());
    else if (added < 0)
        LXGUI::LXMessageBox::ShowInformation(m_messageParent.get(), tr("Prompt"),
                                             tr("No more favorites can be added!"), LXGUI::LXMessageBox::Yes);
}

void FavoriteTree::startDrag(Qt::DropActions)
{
    QTreeWidgetItem* row = currentItem();
    const QString payload = DragPayload(row);
    // Covers both no current row and the "New Favorite" row, so row is not null below.
    if (payload.isEmpty())
        return;
    auto* data = new QMimeData;
    // Latin-1 is enough, as the payload holds only digits, commas and minus signs.
    data->setData(QStringLiteral("Favorite-Dragdrop"), payload.toLatin1());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);

    const QString text = row->text(0);
    // The icon takes 16 pixels and one is left as a gap, so the text starts at x = 17: a text 60
    // pixels wide gives a picture of 77 x 16.
    QPixmap picture(fontMetrics().horizontalAdvance(text) + 17, 16);
    picture.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is handed to the drag.
        QPainter painter(&picture);
        painter.drawPixmap(QRect(0, 0, 16, 16), row->icon(0).pixmap(16, 16));
        painter.setFont(font());
        painter.setPen(Qt::black);
        painter.drawText(17, 14, text);
    }
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(10, 11));
    // Although the action is a move, no row is removed afterwards; the favourite stays as it is.
    drag->exec(Qt::MoveAction);
}

void FavoriteTree::OnBtnSearch(QString& text)
{
    if (text.isEmpty()) {
        OnBtnClear();
        return;
    }
    // Rows hidden by the previous search must come back first, because a favourite that matches by
    // its own name is skipped below and has to show all its entries.
    OnBtnClear();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = topLevelItem(i);
        // The comparison heeds case. Searching for "Gate" keeps a favourite "Gates" whole; in a
        // favourite "Lobby" it leaves only entries containing "Gate" and hides the favourite when
        // there are none.
        if (top->text(0).contains(text, Qt::CaseSensitive))
            continue;
        bool matched = false;
        QQueue<QTreeWidgetItem*> queue;
        for (int c = 0; c < top->childCount(); ++c)
            queue.enqueue(top->child(c));
        while (!queue.isEmpty()) {
            QTreeWidgetItem* row = queue.dequeue();
            const bool shown = row->text(0).contains(text, Qt::CaseSensitive);
            row->setHidden(!shown);
            if (shown) {
                matched = true;
                if (row->parent())
                    row->parent()->setHidden(false);
            }
            for (int c = 0; c < row->childCount(); ++c)
                queue.enqueue(row->child(c));
        }
        // Decides last whether the top row shows. The "New Favorite" row has no children, so it is
        // hidden unless its own text matches.
        top->setHidden(!matched);
    }
    expandAll();
}

void FavoriteTree::OnBtnClear()
{
    // Two levels are enough, since entries are added directly below the favourites. Expanded rows
    // stay expanded.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = topLevelItem(i);
        top->setHidden(false);
        for (int c = 0; c < top->childCount(); ++c)
            top->child(c)->setHidden(false);
    }
}
