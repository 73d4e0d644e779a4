/*
 * Keeps the favourite groups and their entries in two tables, moves them between memory and an XML
 * file, and mirrors them in the rows of each registered tree. A change goes to the table, then the
 * file, then the rows; when the write fails the table change is undone before any row is touched.
 * Groups hold ITEMIDs while the entries sit in their own table, so code that walks a group must
 * expect an id without an entry. Creating a tree loads the tables and turns on writing after
 * changes. The group with the lowest GroupID is shown as the default favourite.
 */
#include "VideoWall/favoritemanager.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QPixmap>
#include <QTreeWidgetItem>
#include <climits>
#include <pugixml.hpp>

#include "VideoWall/favoritetree.h"
#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

const QColor kRowTextColor(221, 221, 221);
const char kTreeFileClose[] = "TreeFileClose.png";

// Looked up at each call instead of being kept in a constant, so the text comes from the
// translator installed at that moment and not from the time when static objects are built.
QString DefaultFavoriteText()
{
    return QObject::tr("Default Favorite");
}

// The first top-level row of the kind (or either kind) whose GroupID is the one given.
QTreeWidgetItem* GroupRowOf(FavoriteTree* tree, int groupId, bool userGroupOnly)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = tree->topLevelItem(i);
        const int kind = row->data(0, FavoriteRoleKind).toInt();
        const bool kindFits = userGroupOnly ? kind == FAVORITE_GROUP : kind != FAVORITE_NEW;
        // The isValid test matters because a missing role reads as 0: the default row built for an
        // empty store carries no GroupID and would otherwise pass for group 0.
        if (kindFits && row->data(0, FavoriteRoleId).isValid() && row->data(0, FavoriteRoleId).toInt() == groupId)
            return row;
    }
    return nullptr;
}

// Every number of the file reads into its field whole: an attribute that is there but overflows (or is no
// number) marks the file damaged, so that it is put back from its backup copy rather than read as zeros.
bool NumbersFit(const pugi::xml_node& node, const std::initializer_list<const char*>& ints,
                const std::initializer_list<const char*>& longs)
{
    // An absent attribute passes, because LoadFavorite gives it a default. One that is present
    // must fit: GroupID="3000000000" lies above INT_MAX (2147483647), so the function returns
    // false.
    for (const char* name : ints) {
        const pugi::xml_attribute value = node.attribute(name);
        if (value && !Facetta::VudeveFun::IsDecimalIn(value.value(), INT_MIN, INT_MAX))
            return false;
    }
    for (const char* name : longs) {
        const pugi::xml_attribute value = node.attribute(name);
        if (value && !Facetta::VudeveFun::IsDecimalIn(value.value(), LLONG_MIN, LLONG_MAX))
            return false;
    }
    return true;
}

// Covers the attributes that LoadFavorite reads as numbers, at the same widths: ChannelID and
// DeviceID as long long, the others as int. A numeric attribute added to the format belongs in
// both places.
bool FavoriteFileIsWhole(const QString& path)
{
    pugi::xml_document document;
    if (!document.load_file(QFile::encodeName(path).constData()))
        return false;
    for (const pugi::xml_node group : document.child("Favorite").children("Group")) {
        if (!NumbersFit(group, {"GroupID"}, {}))
            return false;
        for (const pugi::xml_node entry : group.children("Channel")) {
            if (!NumbersFit(entry, {"ITEMID", "ChannelNum", "ChannelType"}, {"ChannelID", "DeviceID"}))
                return false;
        }
    }
    return true;
}

// The value itself is not used. The initialiser registers the check while static objects are
// built, so the rule is in place before a tree is created and LoadFavorite asks for a usable file
// name.
[[maybe_unused]] const bool s_favoriteRule = Facetta::VudeveFun::SetConfigFileRule(
    QStringLiteral("Favorite.xml"), {{}, QStringLiteral("Favorite"), FavoriteFileIsWhole});

} // namespace

FavoriteManager* FavoriteManager::GetInstance()
{
    // Never destroyed: trees may outlive the end of main's scope during shutdown.
    static FavoriteManager* instance = new FavoriteManager;
    return instance;
}

QString FavoriteManager::FilePath()
{
    return GetConfigFilePath(QStringLiteral("Favorite.xml"));
}

QIcon FavoriteManager::IconOf(const QString& imageName)
{
    const QPixmap image(QStringLiteral("./Skin/theme1/TV-Matrix/") + imageName);
    // A missing or unreadable image gives an empty icon, so the row is still built, just without a
    // picture.
    if (image.isNull())
        return QIcon();
    return QIcon(image.copy(0, 0, 16, 16));
}

QIcon FavoriteManager::IconOfState(int state)
{
    // The numbers are the results of GetChannelState. Its 1 (channel offline or unknown) has no
    // case of its own and takes the default branch, as would any other value.
    switch (state) {
    case 0:
        return IconOf(QStringLiteral("TreeIPC.png"));
    case 2:
        return IconOf(QStringLiteral("IPCOnline.png"));
    case 3:
        return IconOf(QStringLiteral("IPCOffline.png"));
    default:
        return IconOf(QStringLiteral("CameraOffline.png"));
    }
}

QTreeWidgetItem* FavoriteManager::MakeGroupRow(int groupId, const QString& name, bool isDefault)
{
    auto* row = new QTreeWidgetItem;
    // For the default favourite the name argument is ignored and the translated text shown, so the
    // row's text can differ from the GroupName in the table. The row is returned without a parent;
    // the caller owns it until it is put into a tree.
    const QString text = isDefault ? DefaultFavoriteText() : name;
    row->setText(0, text);
    row->setForeground(0, QBrush(kRowTextColor));
    row->setIcon(0, IconOf(QLatin1String(kTreeFileClose)));
    row->setData(0, FavoriteRoleId, groupId);
    row->setData(0, FavoriteRoleKind, isDefault ? FAVORITE_DEFAULT : FAVORITE_GROUP);
    row->setToolTip(0, text);
    return row;
}

QTreeWidgetItem* FavoriteManager::MakeEntryRow(int itemId, int groupId, const FavoriteChannel_t& channel,
                                               const QIcon& icon)
{
    auto* row = new QTreeWidgetItem;
    const QString name = QString::fromUtf8(channel.ChannelName);
    row->setText(0, name);
    // FavoriteRoleId has two meanings: the ITEMID on an entry row, the GroupID on a group row. The
    // group an entry belongs to is kept under FavoriteRoleGroupId, so check the kind of a row
    // before comparing its id.
    row->setData(0, FavoriteRoleId, itemId);
    row->setData(0, FavoriteRoleChannelType, channel.ChannelType);
    row->setData(0, FavoriteRoleDeviceId, qint64(channel.DeviceID));
    row->setData(0, FavoriteRoleChannelId, qint64(channel.ChannelID));
    row->setData(0, FavoriteRoleKind, FAVORITE_CHANNEL);
    row->setData(0, FavoriteRoleGroupId, groupId);
    row->setIcon(0, icon);
    row->setToolTip(0, name);
    return row;
}

QTreeWidgetItem* FavoriteManager::MakeNewFavoriteRow()
{
    auto* row = new QTreeWidgetItem;
    row->setText(0, QObject::tr("New Favorite"));
    row->setForeground(0, QBrush(kRowTextColor));
    row->setIcon(0, QIcon(QStringLiteral("./Skin/theme1/real/NewGroup.png")));
    // This row gets a kind but no FavoriteRoleId, and a missing id reads as 0, just like a real
    // GroupID 0. Loops that compare ids must rule out FAVORITE_NEW first, as DeleteFavoriteChannel
    // does.
    row->setData(0, FavoriteRoleKind, FAVORITE_NEW);
    return row;
}

FavoriteTree* FavoriteManager::CreateFavoriteTree(QWidget* parent)
{
    // The result can be ignored: after a failed load the tables still hold what they had, so a
    // further tree is filled from memory.
    LoadFavorite();
    auto* tree = new FavoriteTree(parent);
    tree->setFocusPolicy(Qt::NoFocus);
    m_trees.append(tree);
    // Set even when nothing could be read. From here on SaveAfterChange writes to the file, and
    // the first change creates or replaces it.
    m_filled = true;

    if (!m_groups.empty()) {
        bool first = true;
        // The map is walked in ascending key order, so the first group is the one with the lowest
        // GroupID. With groups 0, 3 and 7, group 0 becomes the default row and the others become
        // user groups.
        for (const auto& group : m_groups) {
            QTreeWidgetItem* groupRow = MakeGroupRow(group.first, group.second.GroupName, first);
            first = false;
            for (int itemId : group.second.ItemIDs) {
                const auto item = m_items.find(itemId);
                if (item == m_items.end())
                    continue;
                QTreeWidgetItem* entry = MakeEntryRow(itemId, group.first, item->second,
                                                      IconOfState(GetChannelState(item->second, item->second.ChannelType)));
                entry->setForeground(0, QBrush(kRowTextColor));
                groupRow->addChild(entry);
            }
            tree->addTopLevelItem(groupRow);
        }
    } else {
        // No readable file: the default favourite alone. It reaches the file with the first change or
        // when the tree goes; a damaged file is not replaced before that.
        auto* row = new QTreeWidgetItem;
        row->setText(0, DefaultFavoriteText());
        row->setForeground(0, QBrush(kRowTextColor));
        row->setIcon(0, IconOf(QLatin1String(kTreeFileClose)));
        row->setData(0, FavoriteRoleKind, FAVORITE_DEFAULT);
        tree->addTopLevelItem(row);
        // The row above has no FavoriteRoleId, which reads as 0. The group therefore has to be
        // filed under key 0, or AddFavoriteChannel could not get from the row to its group.
        m_groups[0] = FavoriteGroup_t{DefaultFavoriteText(), {}};
    }
    // Must stay the last row: AddFavoriteGroup inserts new groups just before the end.
    tree->addTopLevelItem(MakeNewFavoriteRow());
    return tree;
}

int FavoriteManager::LoadFavorite()
{
    pugi::xml_document document;
    // A damaged file is set aside and its last good copy read; the operator is told (by the panel).
    const QString usable = Facetta::VudeveFun::GetHasBackupConfigFileName(FilePath());
    // A folder in the file's place holds nothing to read; the operator is told of it at start.
    if (!QFileInfo(usable).isFile())
        return -1;
    if (!document.load_file(QFile::encodeName(usable).constData()))
        return -1;
    const pugi::xml_node root = document.child("Favorite");
    if (!root)
        return -1;
    // Cleared only after the root element was found, so each of the earlier returns of -1 leaves
    // the groups as they were.
    m_groups.clear();
    for (pugi::xml_node groupNode = root.first_child(); groupNode; groupNode = groupNode.next_sibling()) {
        if (groupNode.type() != pugi::node_element || std::string(groupNode.name()) != "Group")
            continue;
        FavoriteGroup_t group;
        group.GroupName = QString::fromUtf8(groupNode.attribute("GroupName").as_string());
        // A group without a GroupID is read as group 0. When two groups carry the same id, the
        // later one replaces the earlier one in the table.
        const int groupId = groupNode.attribute("GroupID").as_int(0);
        for (pugi::xml_node entryNode = groupNode.first_child(); entryNode; entryNode = entryNode.next_sibling()) {
            if (entryNode.type() != pugi::node_element || std::string(entryNode.name()) != "Channel")
                continue;
            FavoriteChannel_t channel;
            const int itemId = entryNode.attribute("ITEMID").as_int(0);
            channel.ChannelName = QByteArray(entryNode.attribute("ChannelName").as_string());
            channel.ChannelID = entryNode.attribute("ChannelID").as_llong(0);
            channel.DeviceID = entryNode.attribute("DeviceID").as_llong(0);
            channel.ChannelNum = entryNode.attribute("ChannelNum").as_int(0);
            channel.ChannelType = entryNode.attribute("ChannelType").as_int(0);
            group.ItemIDs.append(itemId);
            // When an ITEMID occurs twice, the later data wins, and the id stays in the list of
            // each group that named it.
            m_items[itemId] = channel;
        }
        m_groups[groupId] = group;
    }
    return 0;
}

bool FavoriteManager::SaveFavorite()
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF_8";
    pugi::xml_node root = document.append_child("Favorite");
    root.append_attribute("version") = "1.0";
    for (const auto& group : m_groups) {
        pugi::xml_node groupNode = root.append_child("Group");
        groupNode.append_attribute("GroupName") = group.second.GroupName.toUtf8().constData();
        groupNode.append_attribute("GroupID") = group.first;
        for (int itemId : group.second.ItemIDs) {
            // An id without an entry is left out, so it is gone from its group after the next
            // load.
            const auto item = m_items.find(itemId);
            if (item == m_items.end())
                continue;
            const FavoriteChannel_t& channel = item->second;
            pugi::xml_node entryNode = groupNode.append_child("Channel");
            entryNode.append_attribute("ITEMID") = itemId;
            entryNode.append_attribute("ChannelName") = channel.ChannelName.constData();
            entryNode.append_attribute("ChannelID") = static_cast<long long>(channel.ChannelID);
            entryNode.append_attribute("DeviceID") = static_cast<long long>(channel.DeviceID);
            entryNode.append_attribute("ChannelNum") = channel.ChannelNum;
            entryNode.append_attribute("ChannelType") = channel.ChannelType;
        }
    }
    return SaveXmlWhole(document, FilePath());
}

bool FavoriteManager::SaveAfterChange()
{
    // Until a tree has been created this reports success without writing, so callers keep their
    // change in memory and do not roll it back.
    return !m_filled || SaveFavorite();
}

void FavoriteManager::ShowNotSaved(QWidget* parent)
{
    LXGUI::LXMessageBox::ShowInformation(
        parent, QCoreApplication::translate("FavoriteManager", "Prompt"),
        QCoreApplication::translate("FavoriteManager",
                                    "The favorites are not saved: the file %1 could not be written. Check that "
                                    "the configuration folder can be written, then try again.")
            .arg(QDir::toNativeSeparators(FilePath())),
        LXGUI::LXMessageBox::Yes);
}

int FavoriteManager::NewId(bool group) const
{
    // Both maps are ordered: the first gap in the keys from 0 is the smallest free identifier.
    int candidate = 0;
    // Example with keys 0, 1 and 3: the candidate goes 0, 1, 2, then key 3 differs from 2 and the
    // loop stops, so 2 is returned. Negative keys are below the candidate and are passed over.
    if (group) {
        for (const auto& entry : m_groups) {
            if (entry.first < candidate)
                continue;
            if (entry.first != candidate)
                break;
            ++candidate;
        }
    } else {
        for (const auto& entry : m_items) {
            if (entry.first < candidate)
                continue;
            if (entry.first != candidate)
                break;
            ++candidate;
        }
    }
    // The candidate exceeds the limit only when every id from 0 up to it is taken. Callers test
    // for a result above kFavoriteMaxId and must do so before using it as a key.
    return candidate > kFavoriteMaxId ? INT_MAX : candidate;
}

int FavoriteManager::GetNewGroupID() const
{
    return NewId(true);
}

int FavoriteManager::GetNewItemID() const
{
    return NewId(false);
}

// Each change goes to the file before the trees show it; a change the file does not take is taken back, so
// that the trees never show what a restart would not.
int FavoriteManager::AddFavoriteGroup(const QString& name)
{
    const int groupId = GetNewGroupID();
    if (groupId > kFavoriteMaxId)
        return -1;  // full: never replace the group that holds the last identifier
    m_groups[groupId] = FavoriteGroup_t{name, {}};
    if (!SaveAfterChange()) {
        m_groups.erase(groupId);
        return kNotStored;
    }
    for (FavoriteTree* tree : qAsConst(m_trees)) {
        QTreeWidgetItem* row = MakeGroupRow(groupId, name, false);
        // The last row is "New Favorite", so count - 1 places the group right before it: with
        // three rows the new one goes to index 2. qMax turns the -1 of an empty tree into 0.
        tree->insertTopLevelItem(qMax(0, tree->topLevelItemCount() - 1), row);
    }
    return groupId;
}

bool FavoriteManager::DeleteFavoriteGroup(int groupId)
{
    const auto group = m_groups.find(groupId);
    if (group == m_groups.end())
        return true;
    // A copy, not a reference, because the erase destroys the element and the undo needs its name
    // and its list of entries.
    const FavoriteGroup_t kept = group->second;
    m_groups.erase(group);
    if (!SaveAfterChange()) {
        m_groups[groupId] = kept;
        return false;
    }
    // Deleting a top-level row takes it out of its tree and destroys the entry rows below it. A
    // tree without such a row yields a null pointer, which delete accepts.
    for (FavoriteTree* tree : qAsConst(m_trees))
        delete GroupRowOf(tree, groupId, true);
    return true;
}

bool FavoriteManager::RenameFavoriteGroup(int groupId, const QString& name)
{
    // Whether the name is already taken is not tested here; CheckGroupName answers that. An
    // unknown GroupID counts as success and nothing is written.
    const auto group = m_groups.find(groupId);
    if (group == m_groups.end())
        return true;
    const QString before = group->second.GroupName;
    group->second.GroupName = name;
    if (!SaveAfterChange()) {
        group->second.GroupName = before;
        return false;
    }
    for (FavoriteTree* tree : qAsConst(m_trees)) {
        if (QTreeWidgetItem* row = GroupRowOf(tree, groupId, true)) {
            row->setData(0, Qt::EditRole, name);
            row->setToolTip(0, name);
        }
    }
    return true;
}

int FavoriteManager::AddFavoriteChannel(FavoriteChannel_t channel, const QString& groupName)
{
    const int itemId = GetNewItemID();
    if (itemId > kFavoriteMaxId)
        return -1;  // full: never replace the entry that holds the last identifier
    int groupId = -1;
    QList<QTreeWidgetItem*> targets;
    for (FavoriteTree* tree : qAsConst(m_trees)) {
        QTreeWidgetItem* target = nullptr;
        // The default row is picked first as a fallback; the second loop replaces it when a row
        // shows the wanted name.
        for (int i = 0; i < tree->topLevelItemCount() && !target; ++i) {
            QTreeWidgetItem* row = tree->topLevelItem(i);
            if (row->data(0, FavoriteRoleKind).toInt() == FAVORITE_DEFAULT)
                target = row;
        }
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = tree->topLevelItem(i);
            const int kind = row->data(0, FavoriteRoleKind).toInt();
            // The visible text is compared, not the stored GroupName. The kind test keeps out the
            // "New Favorite" row, whose label could equal a favourite's name.
            if ((kind == FAVORITE_GROUP || kind == FAVORITE_DEFAULT) && row->text(0) == groupName) {
                target = row;
                break;
            }
        }
        if (!target)
            continue;
        groupId = target->data(0, FavoriteRoleId).toInt();
        targets.append(target);
    }
    if (m_trees.isEmpty() && !m_groups.empty()) {
        // No tree to find the group through: the stored names decide, else the default favourite, so that
        // the entry never belongs to no group.
        groupId = m_groups.begin()->first;
        for (const auto& group : m_groups) {
            if (group.second.GroupName == groupName) {
                groupId = group.first;
                break;
            }
        }
    }
    m_items[itemId] = channel;
    // This iterator stays valid through the save, as map iterators survive changes to other
    // elements, so the undo below can use it again.
    const auto group = m_groups.find(groupId);
    if (group != m_groups.end())
        group->second.ItemIDs.append(itemId);
    if (!SaveAfterChange()) {
        m_items.erase(itemId);
        if (group != m_groups.end())
            group->second.ItemIDs.removeOne(itemId);
        return kNotStored;
    }
    for (QTreeWidgetItem* target : qAsConst(targets)) {
        const int rowGroupId = target->data(0, FavoriteRoleId).toInt();
        target->addChild(MakeEntryRow(itemId, rowGroupId, channel, IconOfState(GetChannelState(channel, channel.ChannelType))));
    }
    return itemId;
}

bool FavoriteManager::DeleteFavoriteChannel(int groupId, int itemId)
{
    const auto item = m_items.find(itemId);
    if (item != m_items.end()) {
        const FavoriteChannel_t kept = item->second;
        m_items.erase(item);
        const auto group = m_groups.find(groupId);
        int at = -1;
        if (group != m_groups.end()) {
            // The position is remembered so that a failed save puts the id back in the same place
            // and the order of the entries does not change.
            at = group->second.ItemIDs.indexOf(itemId);
            if (at >= 0)
                group->second.ItemIDs.removeAt(at);
        }
        if (!SaveAfterChange()) {
            m_items[itemId] = kept;
            if (at >= 0)
                group->second.ItemIDs.insert(at, itemId);
            return false;
        }
    }
    // Reached also when the ITEMID is not in the table, so a leftover row still disappears. The
    // rows are destroyed here: callers must not use a row pointer to the entry afterwards.
    for (FavoriteTree* tree : qAsConst(m_trees)) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = tree->topLevelItem(i);
            if (row->data(0, FavoriteRoleKind).toInt() == FAVORITE_NEW || row->data(0, FavoriteRoleId).toInt() != groupId)
                continue;
            for (int c = 0; c < row->childCount(); ++c) {
                if (row->child(c)->data(0, FavoriteRoleId).toInt() == itemId) {
                    delete row->takeChild(c);
                    break;
                }
            }
        }
    }
    return true;
}

int FavoriteManager::GetChannelState(const FavoriteChannel_t& channel, int type) const
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    // The type decides what ChannelID means. For a channel it is looked up to find the device
    // whose state counts; for a whole device it is the device's own id. Without a device manager
    // the results are 1 and 3.
    if (type == kFavoriteChannelOfDevice) {
        MeridLogic::ChannelRecord record;
        if (devices && devices->GetChannel(channel.ChannelID, record) == 0 && devices->IsDeviceOnline(record.m_deviceId))
            return 0;
        return 1;
    }
    if (type == kFavoriteWholeDevice)
        return devices && devices->IsDeviceOnline(channel.ChannelID) ? 2 : 3;
    return 1;
}

int FavoriteManager::CheckGroupName(const QString& name, int groupId) const
{
    // With group 3 named "Lobby", the name " Lobby " gives -2 for groupId 3, and -1 for groupId 5
    // or -1. Only the argument is trimmed; stored names are compared as they are, with case.
    const QString trimmed = FavoriteTree::TrimSpace(name);
    for (const auto& group : m_groups) {
        if (group.second.GroupName != trimmed)
            continue;
        if (groupId == -1)
            return -1;
        return group.first == groupId ? -2 : -1;
    }
    return 0;
}

void FavoriteManager::GetFavoriteChannel(int itemId, FavoriteChannel_t& channel) const
{
    // An unknown ITEMID leaves the caller's structure untouched, so it should be initialised
    // before the call.
    const auto item = m_items.find(itemId);
    if (item != m_items.end())
        channel = item->second;
}

void FavoriteManager::GetGroupNames(QStringList& names) const
{
    names.clear();
    for (const auto& group : m_groups)
        names.append(group.second.GroupName);
}

int FavoriteManager::CheckChannelName(const QString& channelName, const QString& groupName) const
{
    // The same entry name may occur in several favourites: with "Gate" filed in "Lobby", asking
    // for "Gate" in "Yard" gives 0. Names are compared untrimmed, so the caller trims first.
    for (const auto& item : m_items) {
        if (QString::fromUtf8(item.second.ChannelName) != channelName)
            continue;
        for (const auto& group : m_groups) {
            if (group.second.ItemIDs.contains(item.first) && group.second.GroupName == groupName)
                return -1;
        }
    }
    return 0;
}

bool FavoriteManager::SetChannelName(int itemId, const QByteArray& utf8Name)
{
    const auto item = m_items.find(itemId);
    // An unchanged name returns before the save. The trees call this on every tick for the names
    // they hold, so without the test the file would be written each second.
    if (item == m_items.end() || item->second.ChannelName == utf8Name)
        return true;
    const QByteArray before = item->second.ChannelName;
    item->second.ChannelName = utf8Name;
    if (SaveAfterChange())
        return true;
    // The next refresh tries again.
    item->second.ChannelName = before;
    return false;
}

void FavoriteManager::RemoveTree(FavoriteTree* tree)
{
    // Has to happen before the tree is gone, since later changes go through every pointer in this
    // list.
    m_trees.removeAll(tree);
}

void FavoriteManager::ClearForTest()
{
    m_groups.clear();
    m_items.clear();
    // With the flag down, changes stay in memory until a tree is created again.
    m_filled = false;
}
