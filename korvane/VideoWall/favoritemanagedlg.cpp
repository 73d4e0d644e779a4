/*
 * Lets the user file cameras and devices from the device tree into favourites, and add or delete
 * favourites and their entries. The store behind FavoriteManager is changed first and the lists
 * follow only when it reports no failure to save, so the rows keep matching what is stored.
 * Clicking a favourite runs onShowChannels, which rebuilds the entry list and records the
 * favourite in m_shownGroupId; filing and deleting entries work on the rows then shown. Check
 * marks are kept by item id in m_checkMarks, so they survive a switch between favourites. The
 * header check box mirrors the rows through SetCheckAllFromRows and sets them through OnCheckAll.
 */
#include "VideoWall/favoritemanagedlg.h"

#include <QBrush>
#include <QDebug>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItem>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "System/qsystem.h"
#include "VideoWall/favoritemanager.h"
#include "VideoWall/favoritetree.h"
#include "VideoWall/qaddfavorite.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"

namespace {

const QColor kRowTextColor(221, 221, 221);

// Makes a one-column list with its header hidden. The object name matters, as style sheet rules
// can select a widget by it.
QTreeWidget* MakeList(QWidget* parent, const char* name, int width, int height)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setFixedSize(width, height);
    list->setFrameShape(QFrame::NoFrame);
    list->setHeaderHidden(true);
    list->headerItem()->setText(0, QStringLiteral("1"));
    return list;
}

QPushButton* MakeSmallButton(QWidget* parent, const char* name)
{
    auto* button = new LXGUI::LXPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(18, 18);
    return button;
}

} // namespace

FavoriteManageDlg::FavoriteManageDlg(QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
{
    // Has to come first: it creates the lists, the buttons and m_wgtGroupTree, which the rest of
    // the constructor fills and connects.
    BuildForm();
    setFixedSize(894, 560);
    SetTitle(tr("Manage Favorite"));

    QFile sheet(QStringLiteral("%1/%2").arg(QSystem::GetInstance()->m_AppDir + QStringLiteral("/Skin/theme1/TV-Matrix"),
                                            QStringLiteral("VideoWall.css")));
    // A style sheet that can't be opened is passed over silently, and the dialog keeps its
    // inherited look.
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));

    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    m_groupModel = new MeridModel::GroupTreeModel(devices, 0, m_wgtGroupTree);
    m_groupTree = new MeridComponent::GroupTreeCtrl(m_wgtGroupTree);
    m_groupTree->SetDeviceManager(devices);
    m_groupTree->SetModel(m_groupModel);
    m_groupTree->SetDragDropMode(1);
    m_groupTree->HideNodeEmap(true);
    m_groupTree->AddDeviceBlackList(10);
    m_groupTree->AddDeviceBlackList(12);
    m_groupTree->EnableCheckBox(true);
    // The layout used here is the one BuildForm gave m_wgtGroupTree; without it layout() would
    // return null.
    m_wgtGroupTree->layout()->addWidget(m_groupTree);

    // Starts with no visible node checked. This runs before SignalChecked is connected below, so
    // OnGroupTreeItemChecked isn't called for these changes.
    std::vector<QStandardItem*> nodes;
    m_groupTree->GetAllVisibleItem(nodes);
    for (QStandardItem* node : nodes)
        m_groupTree->CheckItem(node, false);

    ListFavorites();
    connect(m_wgtFavorite, &QTreeWidget::itemClicked, this, &FavoriteManageDlg::onShowChannels);
    connect(m_btnAddFavorite, &QPushButton::clicked, this, &FavoriteManageDlg::onBtnAddFavorite);
    connect(m_btnDeleteFavorite, &QPushButton::clicked, this, &FavoriteManageDlg::onBtnDeleteFavorite);
    connect(m_btnMoveTo, &QPushButton::clicked, this, &FavoriteManageDlg::OnMoveToFavorite);
    connect(m_btnDeleteChannel, &QPushButton::clicked, this, &FavoriteManageDlg::OnBtnDeleteChannel);
    connect(m_treeWidget, &QTreeWidget::itemChanged, this, &FavoriteManageDlg::OnTreeWidgetItemChanged);
    // Uses clicked, which Qt emits for the user's action and not for setCheckState.
    // SetCheckAllFromRows can therefore update the box without starting OnCheckAll.
    connect(m_checkBox, &QCheckBox::clicked, this, &FavoriteManageDlg::OnCheckAll);
    connect(m_groupTree, &MeridComponent::DeviceTreeCtrl::SignalChecked, this, &FavoriteManageDlg::OnGroupTreeItemChecked);
}

// Builds the form as one grid row: the device tree, the move button, then the two lists side by
// side. It only creates and places widgets; the constructor adds the data and the connections.
void FavoriteManageDlg::BuildForm()
{
    auto* form = new QWidget(GetCentralWidget());
    form->setObjectName(QStringLiteral("FavoriteManageDlg"));
    form->setFixedSize(894, 560);
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* grid = new QGridLayout(form);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    // Only the side and bottom margins are replaced; the top one keeps the style's default.
    const QMargins defaults = grid->contentsMargins();
    grid->setContentsMargins(12, defaults.top(), 12, 0);

    // Column 0: the device tree under its caption.
    auto* treeColumn = new QVBoxLayout;
    treeColumn->setSpacing(1);
    auto* treeName = new QWidget(form);
    treeName->setObjectName(QStringLiteral("wgtGroupTreeName"));
    treeName->setFixedSize(202, 40);
    m_btnGroupTree = new QPushButton(tr("Group Tree"), treeName);
    m_btnGroupTree->setObjectName(QStringLiteral("btnGroupTree"));
    m_btnGroupTree->setGeometry(0, 0, 202, 40);
    m_btnGroupTree->setFocusPolicy(Qt::NoFocus);
    m_wgtGroupTree = new QWidget(form);
    m_wgtGroupTree->setObjectName(QStringLiteral("wgtGroupTree"));
    m_wgtGroupTree->setFixedSize(202, 433);
    auto* treeHolder = new QHBoxLayout(m_wgtGroupTree);
    treeHolder->setContentsMargins(1, 1, 1, 1);
    treeHolder->setSpacing(0);
    treeColumn->addWidget(treeName);
    treeColumn->addWidget(m_wgtGroupTree);
    grid->addLayout(treeColumn, 0, 0);

    // Column 1: ">>".
    auto* moveColumn = new QVBoxLayout;
    moveColumn->setSpacing(6);
    moveColumn->addSpacerItem(new QSpacerItem(20, 120, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_btnMoveTo = new Facetta::LXImpPushButton(QStringLiteral(">>"), form);
    m_btnMoveTo->setObjectName(QStringLiteral("btnMoveTo"));
    m_btnMoveTo->setFixedSize(50, 24);
    moveColumn->addWidget(m_btnMoveTo);
    moveColumn->addSpacerItem(new QSpacerItem(20, 121, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grid->addLayout(moveColumn, 0, 1);

    // Column 2: the favourites, then the entries of the one clicked.
    auto* right = new QHBoxLayout;
    right->setSpacing(0);
    auto* favorites = new QVBoxLayout;
    favorites->setSpacing(2);
    auto* addBar = new QWidget(form);
    addBar->setObjectName(QStringLiteral("widgetAdd"));
    addBar->setFixedSize(202, 40);
    auto* addLayout = new QHBoxLayout(addBar);
    addLayout->setSpacing(6);
    addLayout->setContentsMargins(11, 11, 11, 11);
    m_btnAddFavorite = MakeSmallButton(addBar, "btnAddFavorite");
    m_btnDeleteFavorite = MakeSmallButton(addBar, "btnDeleteFavorite");
    m_btnAddFavorite->setToolTip(tr("Add Favorite"));
    m_btnDeleteFavorite->setToolTip(tr("Delete Favorite"));
    addLayout->addWidget(m_btnAddFavorite);
    addLayout->addWidget(m_btnDeleteFavorite);
    addLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_wgtFavorite = MakeList(form, "wgtFavorite", 202, 433);
    m_wgtFavorite->setSelectionMode(QAbstractItemView::SingleSelection);
    favorites->addWidget(addBar);
    favorites->addWidget(m_wgtFavorite);

    auto* entries = new QVBoxLayout;
    entries->setSpacing(0);
    entries->setContentsMargins(2, 0, 0, 0);
    auto* deleteBar = new QWidget(form);
    deleteBar->setObjectName(QStringLiteral("wgtDelete"));
    deleteBar->setFixedSize(398, 40);
    m_btnDeleteChannel = MakeSmallButton(deleteBar, "btnDeleteChannel");
    m_btnDeleteChannel->move(9, 11);
    m_btnDeleteChannel->setToolTip(tr("Delete Item"));
    auto* checkBar = new QWidget(form);
    checkBar->setObjectName(QStringLiteral("wgtCheck"));
    checkBar->setFixedSize(398, 30);
    m_checkBox = new LXGUI::LXCheckBox(checkBar);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_checkBox->setGeometry(25, 9, 79, 16);
    QFont bold = m_checkBox->font();
    bold.setWeight(75);
    m_checkBox->setFont(bold);
    m_checkBox->setFocusPolicy(Qt::NoFocus);
    m_checkBox->setText(tr("All"));
    m_treeWidget = MakeList(form, "treeWidget", 398, 405);
    m_treeWidget->setAutoScroll(true);
    entries->addWidget(deleteBar);
    entries->addWidget(checkBar);
    entries->addWidget(m_treeWidget);

    right->addLayout(favorites);
    right->addLayout(entries);
    grid->addLayout(right, 0, 2);
    // Expanding spacers in the second grid row take up spare height, so the fixed-size columns
    // aren't pulled apart.
    for (int column : {0, 2, 3})
        grid->addItem(new QSpacerItem(20, 63, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, column);
    AddCentralWidget(form);
}

// Appends one row for each stored favourite without clearing the list first, so it is meant to run
// once, on an empty list. Each row carries its group id, by which the other methods find the
// favourite again.
void FavoriteManageDlg::ListFavorites()
{
    m_groups = FavoriteManager::GetInstance()->GroupMap();
    for (const auto& group : m_groups) {
        auto* row = new QTreeWidgetItem;
        row->setText(0, group.second.GroupName);
        row->setForeground(0, QBrush(kRowTextColor));
        row->setIcon(0, FavoriteManager::IconOf(QStringLiteral("TreeFileClose.png")));
        row->setData(0, FavoriteRoleId, group.first);
        row->setData(0, FavoriteRoleKind, FAVORITE_GROUP);
        m_wgtFavorite->addTopLevelItem(row);
    }
}

// Builds an entry row that belongs to no list yet; the caller hands it over with addTopLevelItem,
// and the list then owns it. The row carries both its item id and its group id, since
// OnBtnDeleteChannel needs the pair to delete the entry from the store.
QTreeWidgetItem* FavoriteManageDlg::MakeChannelRow(int itemId, int groupId, const FavoriteChannel_t& channel,
                                                   bool checked, const QIcon& icon) const
{
    auto* row = new QTreeWidgetItem;
    row->setText(0, QString::fromUtf8(channel.ChannelName));
    row->setForeground(0, QBrush(kRowTextColor));
    row->setData(0, FavoriteRoleId, itemId);
    // Storing a check state is what makes the check box appear. The row is in no tree yet, so no
    // itemChanged is emitted.
    row->setData(0, Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
    row->setData(0, FavoriteRoleChannelId, qint64(channel.ChannelID));
    row->setData(0, FavoriteRoleDeviceId, qint64(channel.DeviceID));
    row->setData(0, FavoriteRoleChannelType, channel.ChannelType);
    row->setData(0, FavoriteRoleGroupId, groupId);
    row->setData(0, FavoriteRoleKind, FAVORITE_CHANNEL);
    row->setIcon(0, icon);
    return row;
}

// Rebuilds the entry list for one favourite from fresh copies of the store's maps. Besides
// answering a click, it is called directly when a favourite has to be shown without one.
void FavoriteManageDlg::onShowChannels(QTreeWidgetItem* row, int)
{
    if (!row)
        return;
    // Silences the list while its rows are replaced, so OnTreeWidgetItemChanged can't run on a
    // half-built list.
    const QSignalBlocker blocker(m_treeWidget);
    m_treeWidget->clear();
    FavoriteManager* store = FavoriteManager::GetInstance();
    m_groups = store->GroupMap();
    m_items = store->ItemMap();
    // The check box covers the rows shown, so it takes the name of their favourite as its caption.
    m_checkBox->setText(row->text(0));
    const int groupId = row->data(0, FavoriteRoleId).toInt();
    // Recorded before the lookup, so it names the favourite asked for even if the store no longer
    // has it and the list stays empty.
    m_shownGroupId = groupId;
    const auto group = m_groups.find(groupId);
    if (group == m_groups.end())
        return;
    qDebug() << group->second.ItemIDs.size();
    for (int itemId : group->second.ItemIDs)
        qDebug() << itemId;
    for (int itemId : group->second.ItemIDs) {
        const auto item = m_items.find(itemId);
        if (item == m_items.end())
            return;
        // Restores the mark the entry had when its favourite was last shown; an id never seen
        // before counts as unchecked.
        const bool checked = m_checkMarks.value(itemId, Qt::Unchecked) == Qt::Checked;
        const QIcon icon = FavoriteManager::IconOfState(store->GetChannelState(item->second, item->second.ChannelType));
        m_treeWidget->addTopLevelItem(MakeChannelRow(itemId, groupId, item->second, checked, icon));
    }
    SetCheckAllFromRows();
}

// Derives the header box from the rows: with five rows, none checked clears it, two give the
// partial state and five check it.
void FavoriteManageDlg::SetCheckAllFromRows()
{
    int checked = 0;
    const int rows = m_treeWidget->topLevelItemCount();
    for (int i = 0; i < rows; ++i) {
        if (m_treeWidget->topLevelItem(i)->checkState(0) == Qt::Checked)
            ++checked;
    }
    // Tested before the comparison with the row count, because in an empty list both are 0 and the
    // box must then be unchecked, not checked.
    if (checked == 0)
        m_checkBox->setCheckState(Qt::Unchecked);
    else if (checked == rows)
        m_checkBox->setCheckState(Qt::Checked);
    else
        m_checkBox->setCheckState(Qt::PartiallyChecked);
}

// Runs after a change to any row and copies the state of all the rows shown into m_checkMarks.
// Marks of other favourites stay untouched, as their item ids aren't in the list.
void FavoriteManageDlg::OnTreeWidgetItemChanged(QTreeWidgetItem*, int)
{
    for (int i = 0; i < m_treeWidget->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_treeWidget->topLevelItem(i);
        m_checkMarks[row->data(0, FavoriteRoleId).toInt()] = row->checkState(0);
    }
    SetCheckAllFromRows();
}

void FavoriteManageDlg::OnCheckAll()
{
    const int rows = m_treeWidget->topLevelItemCount();
    // A click has already changed the box by now, so with no rows to check it is set back.
    if (rows == 0) {
        m_checkBox->setCheckState(Qt::Unchecked);
        return;
    }
    // The partial state counts as checked. Setting a QCheckBox to partial makes it tristate, so a
    // later click on the empty box may land on partial, and that click still means "check all".
    // The state is read once, before the loop: each row changed below emits itemChanged, whose
    // slot rewrites the box, so after the first of three rows it would already read partial.
    const Qt::CheckState state = m_checkBox->checkState() != Qt::Unchecked ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < rows; ++i)
        m_treeWidget->topLevelItem(i)->setCheckState(0, state);
}

// Takes the check mark back from device nodes that can't be used: those offline, those of type 14,
// and any device when there is no device manager. Nodes of other kinds keep their mark.
void FavoriteManageDlg::OnGroupTreeItemChecked(const QModelIndex& index, bool)
{
    QStandardItem* node = m_groupTree->GetItem(index);
    if (!node || node->data(MeridModel::TreeRoleNodeKind).toInt() != 2)
        return;
    const qint64 deviceId = node->data(MeridModel::TreeRoleNodeId).toLongLong();
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (!devices || !devices->IsDeviceOnline(deviceId))
        m_groupTree->CheckItem(node, false);
    if (devices && devices->GetDeviceType(deviceId) == 14)
        m_groupTree->CheckItem(node, false);
}

// Files the checked tree nodes into the selected favourite, one by one. A node that can't be filed
// is passed over and the next is tried; reaching the id limit or a failed save ends the run, and
// what was filed before stays filed.
void FavoriteManageDlg::OnMoveToFavorite()
{
    const QList<QTreeWidgetItem*> selected = m_wgtFavorite->selectedItems();
    if (selected.isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"), tr("Please select one favorite!"),
                                             LXGUI::LXMessageBox::Yes);
        return;
    }
    QTreeWidgetItem* favorite = selected.first();
    const int groupId = favorite->data(0, FavoriteRoleId).toInt();
    const QString groupName = favorite->text(0);
    std::vector<QStandardItem*> nodes;
    m_groupTree->GetAllCheckedItem(nodes);
    if (nodes.empty()) {
        LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"), tr("Please select one or more channels!"),
                                             LXGUI::LXMessageBox::Yes);
        return;
    }
    // The duplicate test and the new rows concern the favourite filed into: show its entries first when the
    // list shows another one (a favourite selected with the keyboard is not listed by itself).
    if (m_shownGroupId != groupId)
        onShowChannels(favorite, 0);

    FavoriteManager* store = FavoriteManager::GetInstance();
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    for (QStandardItem* node : nodes) {
        if (!node || !devices)
            continue;
        const qint64 nodeId = node->data(MeridModel::TreeRoleNodeId).toLongLong();
        const int kind = node->data(MeridModel::TreeRoleNodeKind).toInt();
        FavoriteChannel_t channel;
        // Kind 3 is a channel and is filed with its own number and the id of its device.
        if (kind == 3) {
            MeridLogic::ChannelRecord record;
            if (devices->GetChannel(nodeId, record) != 0)
                continue;  // gone from the device list: nothing to file
            channel.ChannelID = nodeId;
            channel.DeviceID = record.m_deviceId;
            // The name is kept as bytes and read back as UTF-8, both for the row's text and in the
            // duplicate test below.
            channel.ChannelName = QByteArray::fromStdString(record.m_name);
            channel.ChannelNum = record.m_number;
            channel.ChannelType = kFavoriteChannelOfDevice;
        } else if (kind == 2) {
            // A device node is filed as a whole only if its type is 1. Its id then serves as
            // channel id and device id alike, with channel number 0.
            if (devices->GetDeviceType(nodeId) != 1)
                continue;
            MeridLogic::LogicDeviceInfo info;
            if (devices->GetDeviceInfo(nodeId, info) != 0)
                continue;
            channel.ChannelID = nodeId;
            channel.DeviceID = nodeId;
            channel.ChannelName = QByteArray::fromStdString(info.m_name);
            channel.ChannelNum = 0;
            channel.ChannelType = kFavoriteWholeDevice;
        } else {
            continue;
        }
        // Checked for each node, since each stored entry may use up an id. Entries filed earlier
        // in this run are kept.
        if (store->GetNewItemID() > kFavoriteMaxId) {
            LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"), tr("No more channels can be added to favorites!"),
                                                 LXGUI::LXMessageBox::Yes);
            return;
        }
        // The mark is cleared once the node is about to be dealt with, duplicates included. Nodes
        // skipped above keep theirs.
        node->setCheckState(Qt::Unchecked);
        const QString name = QString::fromUtf8(channel.ChannelName);
        bool duplicate = false;
        // Compares names with the rows shown, which is why the target favourite had to be listed
        // first. Rows added in this run count too: of two checked channels with the same name, the
        // second is refused.
        for (int i = 0; i < m_treeWidget->topLevelItemCount() && !duplicate; ++i)
            duplicate = m_treeWidget->topLevelItem(i)->text(0) == name;
        if (duplicate) {
            LXGUI::LXMessageBox::ShowInformation(nullptr, tr("Prompt"), tr("Channel name is already exit!"),
                                                 LXGUI::LXMessageBox::Yes);
            continue;
        }
        const int itemId = store->AddFavoriteChannel(channel, groupName);
        if (itemId == FavoriteManager::kNotStored) {
            // The next ones would not be stored either: one word for all.
            node->setCheckState(Qt::Checked);
            FavoriteManager::ShowNotSaved(this);
            break;
        }
        // Any other negative result means this entry got no id, so it gets no row, but the run
        // goes on.
        if (itemId < 0)
            continue;
        const QSignalBlocker blocker(m_treeWidget);
        // The new row starts unchecked with a fixed icon; the icon for the channel's state comes
        // when onShowChannels next builds the list.
        m_treeWidget->addTopLevelItem(MakeChannelRow(itemId, groupId, channel, false,
                                                     FavoriteManager::IconOf(QStringLiteral("TreeIPC.png"))));
    }
    // New unchecked rows can change the header box: if two of two rows were checked and one is
    // added, it goes from checked to partial.
    SetCheckAllFromRows();
}

// Deletes the checked entries in two passes: first from the store, from the top down and stopping
// at the first failure, then the same number of checked rows from the list. With rows 0, 2 and 4
// checked and a failure at 4, two entries are deleted, rows 0 and 2 go, and row 4 stays checked.
void FavoriteManageDlg::OnBtnDeleteChannel(bool)
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    int found = 0;
    bool notStored = false;
    for (int i = 0; i < m_treeWidget->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_treeWidget->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        if (!store->DeleteFavoriteChannel(row->data(0, FavoriteRoleGroupId).toInt(), row->data(0, FavoriteRoleId).toInt())) {
            // The rows not deleted stay, checked, as the file still holds them.
            notStored = true;
            break;
        }
        ++found;
    }
    // Each round removes the topmost checked row and starts again from the top, because a removal
    // shifts the rows below it. Both passes go in the same order, so the rows removed are those
    // the store has deleted.
    for (int n = 0; n < found; ++n) {
        for (int i = 0; i < m_treeWidget->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = m_treeWidget->topLevelItem(i);
            if (row->checkState(0) == Qt::Checked) {
                // Forgets the mark as well, so that no stale one is left under the id of a deleted
                // entry.
                m_checkMarks.remove(row->data(0, FavoriteRoleId).toInt());
                // takeTopLevelItem hands the row over to the caller, so it has to be deleted here.
                delete m_treeWidget->takeTopLevelItem(i);
                m_treeWidget->viewport()->update();
                break;
            }
        }
    }
    if (notStored) {
        FavoriteManager::ShowNotSaved(this);
        return;
    }
    // All checked rows are gone at this point, so whatever is left is unchecked.
    m_checkBox->setCheckState(Qt::Unchecked);
}

void FavoriteManageDlg::onBtnAddFavorite(bool)
{
    QAddFavorite dialog(this);
    dialog.SetFavoriteStore(FavoriteManager::GetInstance());
    // Connected before exec, which returns only when the dialog has closed; a favourite named in
    // it is added by OnAddFavoriteMgrGroup while it is still open.
    connect(&dialog, &QAddFavorite::NewFavoriteGroup, this, &FavoriteManageDlg::OnAddFavoriteMgrGroup);
    dialog.exec();
}

void FavoriteManageDlg::OnAddFavoriteMgrGroup(const QString& name)
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    const QString trimmed = FavoriteTree::TrimSpace(name);
    // The id is read before the favourite is added, as it is needed both for the limit test and
    // for the new row. Nothing may add another group in between, or the row would carry the wrong
    // id.
    const int groupId = store->GetNewGroupID();
    if (groupId > kFavoriteMaxId) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("No more favorites can be added!"),
                                             LXGUI::LXMessageBox::Yes);
        return;
    }
    if (store->AddFavoriteGroup(trimmed) == FavoriteManager::kNotStored) {
        FavoriteManager::ShowNotSaved(this);
        return;
    }
    auto* row = new QTreeWidgetItem;
    row->setText(0, trimmed);
    row->setForeground(0, QBrush(kRowTextColor));
    row->setIcon(0, FavoriteManager::IconOf(QStringLiteral("TreeFileClose.png")));
    row->setData(0, FavoriteRoleId, groupId);
    row->setData(0, FavoriteRoleKind, FAVORITE_GROUP);
    row->setToolTip(0, trimmed);
    m_wgtFavorite->addTopLevelItem(row);
    // Refreshes the copy, because onBtnDeleteFavorite looks the default favourite up in m_groups
    // and not in the store.
    m_groups = store->GroupMap();
}

void FavoriteManageDlg::onBtnDeleteFavorite(bool)
{
    const QList<QTreeWidgetItem*> selected = m_wgtFavorite->selectedItems();
    if (selected.isEmpty())
        return;
    const int groupId = selected.first()->data(0, FavoriteRoleId).toInt();
    const auto group = m_groups.find(0);
    // The default favourite is kept, without a message. Both conditions must hold: id 0 and the
    // name in the current translation.
    if (groupId == 0 && group != m_groups.end() && group->second.GroupName == QObject::tr("Default Favorite"))
        return;
    if (LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), QObject::tr("Are you sure to delete this favorite?"),
                                             LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel)
        != LXGUI::LXMessageBox::Ok)
        return;
    // The row is removed only after the store has deleted the group; on failure the list stays as
    // it was.
    if (!FavoriteManager::GetInstance()->DeleteFavoriteGroup(groupId)) {
        FavoriteManager::ShowNotSaved(this);
        return;
    }
    int removedAt = -1;
    for (int i = 0; i < m_wgtFavorite->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_wgtFavorite->topLevelItem(i);
        if (row->data(0, FavoriteRoleKind).toInt() == FAVORITE_GROUP && row->data(0, FavoriteRoleId).toInt() == groupId) {
            removedAt = i;
            delete m_wgtFavorite->takeTopLevelItem(i);
            break;
        }
    }
    // The next row takes the selection, or the previous one when the last row went.
    const int count = m_wgtFavorite->topLevelItemCount();
    // With no favourite left to show, the entry list is emptied too. The id -1 marks that no
    // favourite is shown, so OnMoveToFavorite lists its target before filing into it.
    if (removedAt < 0 || count == 0) {
        const QSignalBlocker blocker(m_treeWidget);
        m_treeWidget->clear();
        m_shownGroupId = -1;
        m_checkBox->setCheckState(Qt::Unchecked);
        return;
    }
    // After the removal the same index holds the following row. With four rows, deleting index 1
    // selects the old row 2, while deleting index 3 leaves three rows and gives index 2.
    QTreeWidgetItem* next = m_wgtFavorite->topLevelItem(qMin(removedAt, count - 1));
    m_wgtFavorite->setCurrentItem(next);
    next->setSelected(true);
    // Selecting a row in code doesn't emit itemClicked, so the entries are listed by a direct
    // call. It also refreshes m_groups, which still held the deleted favourite.
    onShowChannels(next, 0);
}
