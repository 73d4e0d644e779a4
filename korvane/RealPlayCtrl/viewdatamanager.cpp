/*
 * Keeps the saved views and the groups that list them, in memory, in two files and in the trees it
 * has created. The first GetInstance call reads the files and takes over the views of an older
 * one. A change is made in the lists, then written, and the trees follow once it is stored; when a
 * write fails, the lists go back to match the files. The view id ties a record to its entry in a
 * group and to its tree items, and the first group in the list is the default group.
 */
#include "RealPlayCtrl/viewdatamanager.h"

#include <memory>

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QSet>
#include <QTreeWidgetItem>
#include <QtDebug>

#include "RealPlayCtrl/qviewlistctrl.h"
#include "View/Common/damagedstorenotes.h"
#include "View/Common/vudevefunc.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagebox.h"
#include "wkl/dprintlog.h"

namespace {

// Holds the one instance. The holder is handed out by reference, so that GetInstance can fill it
// and ReleaseInstance can empty it.
std::unique_ptr<ViewDataManager>& Store()
{
    static std::unique_ptr<ViewDataManager> store;
    return store;
}

QString Tr(const char* text)
{
    return QCoreApplication::translate("ViewDataManager", text);
}

// Translated at each call, so the default group follows the language of the program instead of the
// name in the file.
QString DefaultGroupText()
{
    return Tr("Default Group");
}

QIcon GroupIcon()
{
    return QIcon(QStringLiteral("./Skin/theme1/real/Group.png"));
}

QIcon NewGroupIcon()
{
    return QIcon(QStringLiteral("./Skin/theme1/real/NewGroup.png"));
}

QIcon ViewIcon()
{
    // The image is loaded once and kept, and the icon is the 24 x 24 tile at x 0, y 492. If the
    // image cannot be loaded, the views get an empty icon.
    static const QPixmap tiles(QStringLiteral("./Skin/theme1/vudeve/all.png"));
    return tiles.isNull() ? QIcon() : QIcon(tiles.copy(0, 492, 24, 24));
}

// Load treats the three cases differently: a missing older file needs nothing, a damaged one is
// set aside, one that was read is merged. Missing also stands for a file that cannot be opened.
enum class ReadResult { Missing, Damaged, Read };

// The cells of a layout's grid, or -1 when the grid is no layout at all.
int CellCount(const SplitInfo_t& split)
{
    // Both sides are bounded before they are multiplied, so damaged numbers cannot overflow the
    // product.
    if (split.row < 0 || split.col < 0 || split.row > SplitInfo_t::MaxWindows || split.col > SplitInfo_t::MaxWindows)
        return -1;
    // With a table of 64 cells, 8 x 8 is accepted and 8 x 9 = 72 is refused, although each side
    // alone is in range. A side of 0 gives a layout without cells.
    const int cells = split.row * split.col;
    return cells <= SplitInfo_t::MaxWindows ? cells : -1;
}

// The order and width of the fields are the file format, and ReadView has to follow them step by
// step. Numbers go out as qint32, so the size of a field does not depend on the type in the
// record.
void WriteView(QDataStream& out, int id, const ViewItemData& view)
{
    out << qint32(id) << qint32(view.lstChnls.size());
    for (const ViewChnlInfo_t& chnl : view.lstChnls)
        out << qint32(chnl.nWndIndex) << qint32(chnl.nScaleType) << qint32(chnl.nStreamType) << chnl.strSource;
    out << view.strName;
    const SplitInfo_t& split = view.stSplitInfo;
    out << qint32(split.col) << qint32(split.row) << qint32(split.count);
    // A refused grid is written without cells. The number of cells follows from columns and rows
    // on both sides, not from split.count.
    const int cells = qMax(0, CellCount(split));
    for (int i = 0; i < cells; ++i) {
        const SplitWndInfo_t& cell = split.wnds[i];
        out << cell.enable << qint32(cell.combine) << qint32(cell.x1) << qint32(cell.x2) << qint32(cell.y1)
            << qint32(cell.y2);
    }
}

// False when the record cannot be read whole or its layout is refused; the stream then stops.
bool ReadView(QDataStream& in, int& id, ViewItemData& view)
{
    qint32 viewId = 0;
    qint32 channels = 0;
    in >> viewId >> channels;
    if (in.status() != QDataStream::Ok || channels < 0)
        return false;
    for (qint32 i = 0; i < channels; ++i) {
        qint32 wnd = 0, scale = 0, stream = 0;
        ViewChnlInfo_t chnl;
        in >> wnd >> scale >> stream >> chnl.strSource;
        // Tested after each channel, so a damaged count ends at the end of the data instead of
        // appending empty channels up to that count.
        if (in.status() != QDataStream::Ok)
            return false;
        chnl.nWndIndex = wnd;
        chnl.nScaleType = scale;
        chnl.nStreamType = stream;
        view.lstChnls.append(chnl);
    }
    qint32 col = 0, row = 0, count = 0;
    in >> view.strName >> col >> row >> count;
    // The grid numbers are used below to size the loop, so they must have been read properly
    // first.
    if (in.status() != QDataStream::Ok)
        return false;
    SplitInfo_t& split = view.stSplitInfo;
    split.row = row;
    split.col = col;
    split.count = count;
    // The table holds 64 cells: a record claiming more is damaged, never read past the table.
    const int cells = CellCount(split);
    if (cells < 0)
        return false;
    for (int i = 0; i < cells; ++i) {
        SplitWndInfo_t& cell = split.wnds[i];
        qint32 combine = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        in >> cell.enable >> combine >> x1 >> x2 >> y1 >> y2;
        cell.combine = combine;
        cell.x1 = x1;
        cell.x2 = x2;
        cell.y1 = y1;
        cell.y2 = y2;
    }
    id = viewId;
    // This test also covers the cell loop, which does not look at the stream itself. A record with
    // readable bytes but a cell outside its grid is refused as well.
    return in.status() == QDataStream::Ok && ViewDataManager::IsValidLayout(split);
}

// Gives a view's content as bytes for comparison. The id is fixed at 0, so the same view stored
// under two ids gives equal bytes.
QByteArray ViewBytes(const ViewItemData& view)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    WriteView(out, 0, view);
    return bytes;
}

// A stored list: its count, then the items one after the other. A short or broken file reads as damaged and
// leaves the list empty.
template <typename Item, typename ReadItem>
ReadResult ReadCountedFile(const QString& path, QList<Item>& items, ReadItem readItem)
{
    items.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::Missing;
    QDataStream in(&file);
    quint32 count = 0;
    in >> count;
    // An empty file fails here and counts as damaged. A stored count of 0 is a proper empty list
    // and reads as Read.
    if (in.status() != QDataStream::Ok)
        return ReadResult::Damaged;
    // The count is not used to reserve memory. Items are appended as they are read, so a damaged
    // huge count stops at the first item that is not there.
    for (quint32 i = 0; i < count; ++i) {
        Item item;
        if (!readItem(in, item)) {
            items.clear();
            return ReadResult::Damaged;
        }
        items.append(item);
    }
    return ReadResult::Read;
}

ReadResult ReadViewFile(const QString& path, QList<QPair<int, ViewItemData>>& views)
{
    return ReadCountedFile(path, views, [](QDataStream& in, QPair<int, ViewItemData>& view) {
        return ReadView(in, view.first, view.second);
    });
}

// A group record is its id, the number of its views, its name and then the view ids.
// SaveViewGroups writes the same order.
ReadResult ReadGroupFile(const QString& path, QList<ViewGroup_t>& groups)
{
    return ReadCountedFile(path, groups, [](QDataStream& in, ViewGroup_t& group) {
        qint32 id = 0, n = 0;
        in >> id >> n >> group.strName;
        if (in.status() != QDataStream::Ok || n < 0)
            return false;
        group.nGroupId = id;
        // The stream status belongs to the condition, or a damaged count would keep the loop
        // running long after the data has ended.
        for (qint32 k = 0; k < n && in.status() == QDataStream::Ok; ++k) {
            qint32 viewId = 0;
            in >> viewId;
            // An entry of -1 names no view and is dropped. It still counts towards n, so it has to
            // be read.
            if (viewId != -1)
                group.lstViewIds.append(viewId);
        }
        return in.status() == QDataStream::Ok;
    });
}

// Both files are judged whole when every record reads; the backup copies are judged the same way.
[[maybe_unused]] const bool s_viewRule = Facetta::VudeveFun::SetConfigFileRule(
    QStringLiteral("ViewItem.dat"), {{}, QString(), [](const QString& path) {
                                         QList<QPair<int, ViewItemData>> views;
                                         return ReadViewFile(path, views) == ReadResult::Read;
                                     }});
// Like the variable above, this one exists for the call in its initialiser, which registers the
// rule during static initialisation without anyone having to call it.
[[maybe_unused]] const bool s_groupRule = Facetta::VudeveFun::SetConfigFileRule(
    QStringLiteral("ViewGroup.dat"), {{}, QString(), [](const QString& path) {
                                          QList<ViewGroup_t> groups;
                                          return ReadGroupFile(path, groups) == ReadResult::Read;
                                      }});

// The lowest id from 0 to 79 that no id of the list uses, else NoFreeId.
int LowestFreeId(const QSet<int>& used)
{
    // With the ids 0, 1 and 3 in use the answer is 2, so ids of deleted views are given out again.
    for (int id = 0; id < ViewDataManager::MaxViewCount; ++id) {
        if (!used.contains(id))
            return id;
    }
    return ViewDataManager::NoFreeId;
}

// The lowest id no record of the list uses, without bound: the ids 0 to 79 first, then past them.
int FreeIdPastTheRange(const QSet<int>& used)
{
    // Ends because the set is finite: with 0 to 79 in use it gives 80.
    int id = 0;
    while (used.contains(id))
        ++id;
    return id;
}

} // namespace

ViewDataManager* ViewDataManager::GetInstance()
{
    std::unique_ptr<ViewDataManager>& store = Store();
    // Creating the instance reads the files, so the first call costs more than later ones and may
    // already change them through the merge.
    if (!store)
        store.reset(new ViewDataManager);
    return store.get();
}

void ViewDataManager::ReleaseInstance()
{
    // Pointers from earlier GetInstance calls are invalid after this. The next call creates a new
    // instance from the files.
    Store().reset();
}

ViewDataManager::ViewDataManager()
{
    Load();
}

QString ViewDataManager::ViewFilePath()
{
    return GetConfigDirectory() + QStringLiteral("/ViewItem.dat");
}

QString ViewDataManager::GroupFilePath()
{
    return GetConfigDirectory() + QStringLiteral("/ViewGroup.dat");
}

QString ViewDataManager::LegacyViewFilePath()
{
    return GetConfigDirectory() + QStringLiteral("/View.dat");
}

bool ViewDataManager::IsValidLayout(const SplitInfo_t& split)
{
    const int cells = CellCount(split);
    // The count of windows is checked apart from the grid and may be anything from 0 to the size
    // of the table.
    if (cells < 0 || split.count < 0 || split.count > SplitInfo_t::MaxWindows)
        return false;
    // A cell that carries a window (and the first cell, always a window) must lie inside the grid: the
    // video area places its windows by them.
    for (int i = 0; i < cells; ++i) {
        const SplitWndInfo_t& cell = split.wnds[i];
        // Cells that carry no window are skipped, so their coordinates may hold anything. The
        // first cell is checked even when its flag is off.
        if (i != 0 && !cell.enable)
            continue;
        // The far edges are exclusive: in a grid of 2 columns a cell from 0 to 2 fills the row and
        // is valid, one that ends at 3 is refused. An empty or reversed span fails too.
        if (cell.x1 < 0 || cell.x1 >= cell.x2 || cell.x2 > split.col || cell.y1 < 0 || cell.y1 >= cell.y2
            || cell.y2 > split.row)
            return false;
    }
    return true;
}

void ViewDataManager::KeepAside(const QString& path)
{
    const QString aside = Facetta::DamagedStores::SetAside(path);
    // When the file cannot be renamed, it stays in place and no note is made, since the text has
    // to name the kept copy. The next start finds the file again.
    if (aside.isEmpty()) {
        qDebug() << "ViewDataManager::KeepAside rename failed" << path;
        return;
    }
    Facetta::DamagedStores::Note(QCoreApplication::translate("ViewDataManager", "The file %1 of an older "
                                                             "installation could not be read. It was kept as %2; "
                                                             "its views were not taken over.")
                                     .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside)));
}

// A damaged file is set aside and its last good copy read in its place, with a note for the operator.
bool ViewDataManager::ReadViews(const QString& path, ViewList& views)
{
    // ReadCountedFile empties the list on failure, so false also means that the list holds no
    // views.
    return ReadViewFile(Facetta::VudeveFun::GetHasBackupConfigFileName(path), views) == ReadResult::Read;
}

bool ViewDataManager::ReadGroups(const QString& path, QList<ViewGroup_t>& groups)
{
    return ReadGroupFile(Facetta::VudeveFun::GetHasBackupConfigFileName(path), groups) == ReadResult::Read;
}

// Reads the present files before the older one is merged, since the merge compares its views with
// the stored ones. The results of both reads are not tested: an unreadable list is empty and the
// program goes on with it.
void ViewDataManager::Load()
{
    ViewList legacy;
    const ReadResult legacyResult = ReadViewFile(LegacyViewFilePath(), legacy);
    ReadViews(ViewFilePath(), m_lstViews);
    ReadGroups(GroupFilePath(), m_lstGroups);
    // Earlier versions gave every group past the 80th one id, 2147483647; the first of them keeps it.
    GiveEachGroupItsOwnId();

    if (legacyResult == ReadResult::Damaged) {
        KeepAside(LegacyViewFilePath());
        // Returns before the removal at the end, so a damaged file is not deleted even when it
        // could not be set aside.
        return;
    }
    if (legacyResult == ReadResult::Missing)
        return;
    // An older file without views needs no merge and no saving and is simply removed.
    if (!legacy.isEmpty()) {
        MergeLegacyViews(legacy);
        // The old file goes only once its views are in the new files.
        if (!SaveViewGroups() || !SaveViews())
            return;
    }
    QFile::remove(LegacyViewFilePath());
}

// Adds the older views to the default group without overwriting a stored one. It changes both
// lists in memory and leaves the saving to Load.
void ViewDataManager::MergeLegacyViews(const ViewList& legacy)
{
    // The loop below writes to m_lstGroups[0], which must exist.
    EnsureDefaultGroup();
    QSet<int> used;
    for (const auto& view : m_lstViews)
        used.insert(view.first);
    for (const auto& entry : legacy) {
        ViewItemData view = entry.second;
        // The -1 as id means that no stored view is exempt, so any equal name counts as taken.
        const int sameName = CheckViewName(view.strName, -1);
        if (sameName == -1) {
            // Taken over before (the old file could not be removed then): the stored copy stays.
            const int stored = ViewIndex(GetViewIdByName(view.strName));
            if (stored >= 0 && ViewBytes(m_lstViews.at(stored).second) == ViewBytes(view))
                continue;
            QString name;
            // The empty name makes the first pass run. For a taken name "Hall" it tries "Hall-1",
            // then "Hall-2", until one is free. Names taken over earlier in this loop count too,
            // because they are already in m_lstViews.
            for (int n = 1; name.isEmpty() || CheckViewName(name, -1) == -1; ++n)
                name = QStringLiteral("%1-%2").arg(view.strName).arg(n);
            view.strName = name;
        }
        // A view keeps its older id as long as the id is not negative and not in use.
        int id = entry.first;
        // More views than ids: none of them is lost, the extra ones take ids past the range.
        if (id < 0 || used.contains(id))
            id = FreeIdPastTheRange(used);
        // Recorded at once, so that a later view of the same file cannot take this id as well.
        used.insert(id);
        m_lstViews.append(qMakePair(id, view));
        m_lstGroups[0].lstViewIds.append(id);
    }
}

int ViewDataManager::GetViewIdByName(const QString& name) const
{
    for (const auto& view : m_lstViews) {
        if (view.second.strName == name)
            return view.first;
    }
    return -1;
}

// Builds the whole content in memory and hands it over in one call. The leading count and the
// records are what ReadViewFile expects.
bool ViewDataManager::SaveViews() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(m_lstViews.size());
    for (const auto& view : m_lstViews)
        WriteView(out, view.first, view.second);
    return WriteFileWhole(ViewFilePath(), bytes);
}

// Unlike a view's record, the count of ids comes before the name here and the ids after it, as
// ReadGroupFile reads them.
bool ViewDataManager::SaveViewGroups() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(m_lstGroups.size());
    for (const ViewGroup_t& group : m_lstGroups) {
        out << qint32(group.nGroupId) << qint32(group.lstViewIds.size()) << group.strName;
        for (int id : group.lstViewIds)
            out << qint32(id);
    }
    return WriteFileWhole(GroupFilePath(), bytes);
}

// Expects the change to be in the lists already and the earlier lists in views and groups.
// viewsFirst chooses which file is written first. The answer tells whether both files, none or
// just the first hold the change, and the lists match the files in each case.
ViewDataManager::Stored ViewDataManager::SaveBothOrTakeBack(bool viewsFirst, const ViewList& views,
                                                            const QList<ViewGroup_t>& groups)
{
    // Saves whatever the list holds at that moment. The first call writes the change, and a second
    // call after the lists were put back writes the earlier content.
    auto saveFirst = [this, viewsFirst] { return viewsFirst ? SaveViews() : SaveViewGroups(); };
    const bool firstSaved = saveFirst();
    // The second file is tried only after the first was written, so a failure of the first leaves
    // nothing to take back on disk.
    if (firstSaved && (viewsFirst ? SaveViewGroups() : SaveViews()))
        return Stored::Both;
    // Kept for the case that the first file cannot be written back. With viewsFirst, m_lstViews
    // then returns to the changed list while m_lstGroups stays at the earlier one.
    const ViewList changedViews = m_lstViews;
    const QList<ViewGroup_t> changedGroups = m_lstGroups;
    m_lstViews = views;
    m_lstGroups = groups;
    // The file that took the change before the other refused it gets its earlier content again; when it
    // refuses that too, it keeps the change, and so does its list, so the lists stay what the files hold.
    if (!firstSaved || saveFirst())
        return Stored::Neither;
    if (viewsFirst)
        m_lstViews = changedViews;
    else
        m_lstGroups = changedGroups;
    WKL_ERROR("A view change reached %s only: the other view file could not be written",
              QFile::encodeName(viewsFirst ? ViewFilePath() : GroupFilePath()).constData());
    return Stored::FirstOnly;
}

// The storing methods report a failure by their return value and do not show this message
// themselves.
void ViewDataManager::ShowNotSaved(QWidget* parent)
{
    LXGUI::LXMessageBox::ShowInformation(
        parent, Tr("Prompt"),
        Tr("The views are not saved: the view files in %1 could not be written. Check that the folder can be "
           "written, then try again.")
            .arg(QDir::toNativeSeparators(GetConfigDirectory())),
        LXGUI::LXMessageBox::Yes);
}

// Just ids from 0 to 79 are given out here, and NoFreeId when they are all in use. Ids past the
// range, which the merge can create, do not take up a place in it.
int ViewDataManager::NextViewId() const
{
    QSet<int> used;
    for (const auto& view : m_lstViews)
        used.insert(view.first);
    return LowestFreeId(used);
}

int ViewDataManager::NextGroupId() const
{
    QSet<int> used;
    for (const ViewGroup_t& group : m_lstGroups)
        used.insert(group.nGroupId);
    // Groups are not bounded in number: each one past the 80th still takes an id no other group has.
    return FreeIdPastTheRange(used);
}

// Makes sure that a first group exists. The rest of the code knows the default group by its
// position in the list, not by its id or name, so this has to run before another group is
// appended.
void ViewDataManager::EnsureDefaultGroup()
{
    if (!m_lstGroups.isEmpty())
        return;
    ViewGroup_t group;
    group.nGroupId = 0;
    group.strName = DefaultGroupText();
    m_lstGroups.append(group);
}

void ViewDataManager::GiveEachGroupItsOwnId()
{
    // All ids are collected before any is changed. For the groups 0, 5, 5, 1 the second 5 becomes
    // 2. If just the groups passed so far were known, it would become 1 and clash with the last
    // one.
    QSet<int> used;
    for (const ViewGroup_t& group : qAsConst(m_lstGroups))
        used.insert(group.nGroupId);
    QSet<int> taken;
    for (ViewGroup_t& group : m_lstGroups) {
        // The first group with an id keeps it, and later ones with the same id get a new one.
        if (taken.contains(group.nGroupId)) {
            group.nGroupId = FreeIdPastTheRange(used);
            used.insert(group.nGroupId);
        }
        taken.insert(group.nGroupId);
    }
}

// Ids are not positions: they have gaps after a deletion and are used again. The index is valid
// until the list changes, and -1 means that no view has the id.
int ViewDataManager::ViewIndex(int id) const
{
    for (int i = 0; i < m_lstViews.size(); ++i) {
        if (m_lstViews.at(i).first == id)
            return i;
    }
    return -1;
}

int ViewDataManager::GroupIndex(int id) const
{
    for (int i = 0; i < m_lstGroups.size(); ++i) {
        if (m_lstGroups.at(i).nGroupId == id)
            return i;
    }
    return -1;
}

// The item has no parent yet, and the group item it is added to takes ownership. It stores its
// group's id, so a view that changes groups needs a new value there.
QTreeWidgetItem* ViewDataManager::NewViewItem(int viewId, int groupId, const QString& name) const
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, name);
    item->setToolTip(0, name);
    item->setData(0, RoleId, viewId);
    item->setData(0, RoleKind, int(KindView));
    item->setData(0, RoleGroupId, groupId);
    item->setIcon(0, ViewIcon());
    return item;
}

// The kind matters later: renaming and deleting a group look for KindGroup items and so pass over
// the item of the default group.
QTreeWidgetItem* ViewDataManager::NewGroupItem(int groupId, const QString& name, int kind) const
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, name);
    item->setToolTip(0, name);
    item->setData(0, RoleId, groupId);
    item->setData(0, RoleKind, kind);
    item->setIcon(0, GroupIcon());
    return item;
}

QTreeWidgetItem* ViewDataManager::TopItemOfGroup(QViewListCtrl* tree, int groupId)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        // The New Group entry has no id, and its missing value reads as 0. Without the test on the
        // kind it would be taken for the group with id 0.
        if (item->data(0, RoleKind).toInt() != KindNewGroup && item->data(0, RoleId).toInt() == groupId)
            return item;
    }
    return nullptr;
}

int ViewDataManager::ChildIndexOfView(QTreeWidgetItem* group, int viewId)
{
    // A null group is allowed and gives -1, so callers can pass the result of TopItemOfGroup
    // without a test of their own.
    for (int i = 0; group != nullptr && i < group->childCount(); ++i) {
        if (group->child(i)->data(0, RoleId).toInt() == viewId)
            return i;
    }
    return -1;
}

QViewListCtrl* ViewDataManager::CreateViewListCtrl(QWidget* parent, int mode)
{
    auto* tree = new QViewListCtrl(parent, mode);
    tree->setFocusPolicy(Qt::NoFocus);
    // Registered so that later changes reach this tree. It has to leave through
    // RemoveViewListCtrl, because the loops over m_lstTrees use the pointer without a test.
    m_lstTrees.append(tree);

    EnsureDefaultGroup();
    for (int g = 0; g < m_lstGroups.size(); ++g) {
        const ViewGroup_t& group = m_lstGroups.at(g);
        // The first group is shown under the translated text, whatever name its record holds.
        QTreeWidgetItem* item = g == 0 ? NewGroupItem(group.nGroupId, DefaultGroupText(), KindDefaultGroup)
                                       : NewGroupItem(group.nGroupId, group.strName, KindGroup);
        tree->addTopLevelItem(item);
        for (int id : group.lstViewIds) {
            const int index = ViewIndex(id);
            // An id without a view record is passed over, so a tree can show fewer rows than the
            // group lists ids.
            if (index >= 0)
                item->addChild(NewViewItem(id, group.nGroupId, m_lstViews.at(index).second.strName));
        }
    }
    // A tree created with mode 10 gets no entry for adding a group.
    if (mode != 10) {
        auto* entry = new QTreeWidgetItem;
        entry->setText(0, Tr("New Group"));
        entry->setData(0, RoleKind, int(KindNewGroup));
        entry->setIcon(0, NewGroupIcon());
        tree->addTopLevelItem(entry);
    }
    // The first tree of a page is where the operator learns of a view file the store set aside.
    ShowDamagedStoreNotes(parent);
    return tree;
}

void ViewDataManager::RemoveViewListCtrl(QViewListCtrl* tree)
{
    // Taken off the list before it is deleted, so no later update reaches it. A tree that is not
    // on the list is left alone and not deleted.
    if (!m_lstTrees.removeOne(tree))
        return;
    delete tree;
}

// Returns the new view's id, -1 for a refused layout or kNotStored when the two files did not both
// take the change. The name is not checked for duplicates here; CheckViewName answers that.
int ViewDataManager::AddView(const ViewItemData& view, const QString& groupName)
{
    if (!IsValidLayout(view.stSplitInfo)) {
        qDebug() << "ViewDataManager::AddView invalid param";
        return -1;
    }
    EnsureDefaultGroup();
    // The group is found by the text the trees show: the default group under its translated name, and a
    // name that matches no group files the view under the default group.
    int target = 0;
    for (int g = 0; g < m_lstGroups.size(); ++g) {
        const QString shown = g == 0 ? DefaultGroupText() : m_lstGroups.at(g).strName;
        if (shown == groupName) {
            target = g;
            break;
        }
    }
    const int groupId = m_lstGroups.at(target).nGroupId;
    const int id = NextViewId();
    // Both lists are copied before the change, as SaveBothOrTakeBack needs them to go back.
    const ViewList views = m_lstViews;
    const QList<ViewGroup_t> groups = m_lstGroups;
    m_lstViews.append(qMakePair(id, view));
    m_lstGroups[target].lstViewIds.append(id);
    // The view's record first: a group never lists a view the file does not hold. When only the record
    // reached its file, the view is one no group lists, as a restart reads it: no tree shows it.
    if (SaveBothOrTakeBack(true, views, groups) != Stored::Both)
        return kNotStored;
    // The trees are touched after both files hold the view, so a failed call leaves no item to
    // remove.
    for (QViewListCtrl* tree : qAsConst(m_lstTrees)) {
        if (QTreeWidgetItem* group = TopItemOfGroup(tree, groupId))
            group->addChild(NewViewItem(id, groupId, view.strName));
    }
    return id;
}

bool ViewDataManager::DeleteView(int iGroupId, int iItemId)
{
    Stored stored = Stored::Both;
    const int index = ViewIndex(iItemId);
    // A view that is not in the list needs no saving, yet its items are still taken out of the
    // trees below and the call succeeds.
    if (index >= 0) {
        const ViewList views = m_lstViews;
        const QList<ViewGroup_t> groups = m_lstGroups;
        m_lstViews.removeAt(index);
        // The group may be unknown. Then just the record is removed from the lists.
        const int g = GroupIndex(iGroupId);
        if (g >= 0)
            m_lstGroups[g].lstViewIds.removeOne(iItemId);
        // Out of its group first: a group never lists a view the file does not hold. When only the group
        // file took the change, the view is one no group lists, as a restart reads it: it leaves the trees.
        stored = SaveBothOrTakeBack(false, views, groups);
        // Nothing reached the files, so the trees keep showing the view.
        if (stored == Stored::Neither)
            return false;
    }
    for (QViewListCtrl* tree : qAsConst(m_lstTrees)) {
        QTreeWidgetItem* group = TopItemOfGroup(tree, iGroupId);
        const int child = ChildIndexOfView(group, iItemId);
        if (child >= 0)
            tree->KeepDetached(group->takeChild(child));
    }
    // When only the group file took the change, the answer is false although the item has left the
    // trees.
    return stored == Stored::Both;
}

bool ViewDataManager::RenameView(int iGroupId, int iItemId, const QString& name)
{
    const int index = ViewIndex(iItemId);
    // An unknown view counts as success, because there is nothing to store or to show.
    if (index < 0)
        return true;
    const QString before = m_lstViews.at(index).second.strName;
    m_lstViews[index].second.strName = name;
    // The view file is enough, since groups refer to views by id and not by name.
    if (!SaveViews()) {
        m_lstViews[index].second.strName = before;
        return false;
    }
    for (QViewListCtrl* tree : qAsConst(m_lstTrees)) {
        QTreeWidgetItem* group = TopItemOfGroup(tree, iGroupId);
        const int child = ChildIndexOfView(group, iItemId);
        if (child >= 0) {
            group->child(child)->setText(0, name);
            group->child(child)->setToolTip(0, name);
        }
    }
    return true;
}

// For an unknown id the caller's record stays as it was, without any sign of failure.
void ViewDataManager::GetView(int iItemId, ViewItemData& view) const
{
    const int index = ViewIndex(iItemId);
    if (index >= 0)
        view = m_lstViews.at(index).second;
}

int ViewDataManager::GetViewCount() const
{
    return m_lstViews.size();
}

// Answers 0 for a free name, -2 when the name belongs to the view iItemId itself and -1 when
// another view has it. With -1 as iItemId any match gives -1. Names are compared exactly,
// including upper and lower case.
int ViewDataManager::CheckViewName(const QString& name, int iItemId) const
{
    for (const auto& view : m_lstViews) {
        if (view.second.strName != name)
            continue;
        return iItemId != -1 && view.first == iItemId ? -2 : -1;
    }
    return 0;
}

bool ViewDataManager::AddViewGroup(const QString& name)
{
    // Without this, a group added to an empty list would become the first one and be treated as
    // the default group.
    EnsureDefaultGroup();
    ViewGroup_t group;
    group.nGroupId = NextGroupId();
    group.strName = name;
    m_lstGroups.append(group);
    if (!SaveViewGroups()) {
        // The new group was appended last, so removing the last entry restores the list.
        m_lstGroups.removeLast();
        return false;
    }
    for (QViewListCtrl* tree : qAsConst(m_lstTrees)) {
        const int last = tree->topLevelItemCount() - 1;
        tree->insertTopLevelItem(qMax(0, last), NewGroupItem(group.nGroupId, name, KindGroup));
    }
    return true;
}

bool ViewDataManager::RenameViewGroup(int iGroupId, const QString& name)
{
    const int g = GroupIndex(iGroupId);
    if (g < 0)
        return true;
    const QString before = m_lstGroups.at(g).strName;
    m_lstGroups[g].strName = name;
    if (!SaveViewGroups()) {
        m_lstGroups[g].strName = before;
        return false;
    }
    for (QViewListCtrl* tree : qAsConst(m_lstTrees)) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree->topLevelItem(i);
            // Only ordinary groups match, so the default group keeps its translated text in the
            // trees even if its record is renamed.
            if (item->data(0, RoleKind).toInt() == KindGroup && item->data(0, RoleId).toInt() == iGroupId) {
                item->setText(0, name);
                item->setToolTip(0, name);
                break;
            }
        }
    }
    return true;
}

// Removes the group's record and its items. The views it listed stay in m_lstViews and in the view
// file.
bool ViewDataManager::DeleteViewGroup(int iGroupId)
{
    const int g = GroupIndex(iGroupId);
    if (g < 0)
        return true;
    const ViewGroup_t kept = m_lstGroups.at(g);
    m_lstGroups.removeAt(g);
    if (!SaveViewGroups()) {
        // Put back at its old index, because the order of the list is the order in the trees and
        // the first place means the default group.
        m_lstGroups.insert(g, kept);
        return false;
    }
    for (QViewListCtrl* tree : qAsConst(m_lstTrees)) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree->topLevelItem(i);
            if (item->data(0, RoleKind).toInt() == KindGroup && item->data(0, RoleId).toInt() == iGroupId) {
                // Called while the item still exists. takeTopLevelItem then gives up ownership, so
                // the item has to be deleted here, and its child items go with it.
                tree->ForgetItem(item);
                delete tree->takeTopLevelItem(i);
                break;
            }
        }
    }
    return true;
}

int ViewDataManager::CheckViewGroupName(const QString& name, int iGroupId) const
{
    // Just the new name is trimmed, and the stored names are compared as they are. The answers
    // mean the same as those of CheckViewName.
    const QString trimmed = QViewListCtrl::TrimSpaces(name);
    for (const ViewGroup_t& group : m_lstGroups) {
        if (group.strName != trimmed)
            continue;
        return iGroupId != -1 && group.nGroupId == iGroupId ? -2 : -1;
    }
    return 0;
}

QStringList ViewDataManager::GetViewGroupNames() const
{
    QStringList names;
    for (const ViewGroup_t& group : m_lstGroups)
        names.append(group.strName);
    return names;
}

int ViewDataManager::GetViewGroupIdByName(const QString& name) const
{
    for (const ViewGroup_t& group : m_lstGroups) {
        if (group.strName == name)
            return group.nGroupId;
    }
    return -1;
}

bool ViewDataManager::MoveViewToGroup(int iSrcGroupId, int iDstGroupId, int iItemId)
{
    const int src = GroupIndex(iSrcGroupId);
    const int dst = GroupIndex(iDstGroupId);
    // When a group is unknown or the source does not list the view, nothing changes and the call
    // counts as a success.
    if (src < 0 || dst < 0 || !m_lstGroups.at(src).lstViewIds.contains(iItemId))
        return true;
    // Two groups change together, so the whole list is kept for going back.
    const QList<ViewGroup_t> groups = m_lstGroups;
    m_lstGroups[src].lstViewIds.removeOne(iItemId);
    // The view goes to the end of the target group. If both ids name the same group, it moves to
    // the end of that one.
    m_lstGroups[dst].lstViewIds.append(iItemId);
    if (!SaveViewGroups()) {
        m_lstGroups = groups;
        return false;
    }
    for (QViewListCtrl* tree : qAsConst(m_lstTrees)) {
        QTreeWidgetItem* from = TopItemOfGroup(tree, iSrcGroupId);
        QTreeWidgetItem* to = TopItemOfGroup(tree, iDstGroupId);
        const int child = ChildIndexOfView(from, iItemId);
        // A tree that lacks the item or the target group is left as it is, and the others are
        // still updated.
        if (child < 0 || to == nullptr)
            continue;
        QTreeWidgetItem* old = from->child(child);
        // A new item is made because the group id is part of its data. Text and tooltip are read
        // from the old one before it is detached.
        QTreeWidgetItem* moved = NewViewItem(iItemId, iDstGroupId, old->text(0));
        moved->setToolTip(0, old->toolTip(0));
        // The old item is handed to the tree's KeepDetached instead of being deleted here.
        tree->KeepDetached(from->takeChild(child));
        to->addChild(moved);
        tree->setCurrentItem(nullptr);
    }
    return true;
}

bool ViewDataManager::MoveViewInGroup(int iGroupId, int iItemId, int iTargetItemId)
{
    const int g = GroupIndex(iGroupId);
    if (g < 0)
        return true;
    QList<int> order = m_lstGroups.at(g).lstViewIds;
    const int i = order.indexOf(iItemId);
    const int j = order.indexOf(iTargetItemId);
    // Both views must be in this group. Otherwise the order stays and the call counts as a
    // success.
    if (i < 0 || j < 0)
        return true;
    // The moved view takes the target's place: moved down it lands after the target, moved up before it.
    order.removeAt(i);
    // The target is looked up again, since removing the view may have shifted it by one.
    const int target = order.indexOf(iTargetItemId);
    // In 1, 2, 3, 4, moving 1 onto 3 leaves 2, 3, 4 with the target at 1, and inserting at 2 gives
    // 2, 3, 1, 4. Moving 4 onto 2 inserts at 1 and gives 1, 4, 2, 3.
    order.insert(i < j ? target + 1 : target, iItemId);
    const int newPos = order.indexOf(iItemId);
    const QList<int> before = m_lstGroups.at(g).lstViewIds;
    m_lstGroups[g].lstViewIds = order;
    if (!SaveViewGroups()) {
        m_lstGroups[g].lstViewIds = before;
        return false;
    }
    for (QViewListCtrl* tree : qAsConst(m_lstTrees)) {
        QTreeWidgetItem* group = TopItemOfGroup(tree, iGroupId);
        const int child = ChildIndexOfView(group, iItemId);
        if (child < 0)
            continue;
        QTreeWidgetItem* old = group->child(child);
        QTreeWidgetItem* moved = NewViewItem(iItemId, iGroupId, old->text(0));
        moved->setToolTip(0, old->toolTip(0));
        tree->KeepDetached(group->takeChild(child));
        // Limited to the number of rows, because ids without a view record have no row and the
        // position in the list can lie past the last one.
        group->insertChild(qMin(newPos, group->childCount()), moved);
        tree->setCurrentItem(nullptr);
    }
    return true;
}

bool ViewDataManager::MoveViewToGroupAfter(int iSrcGroupId, int iItemId, int iDstGroupId, int iTargetItemId)
{
    const int src = GroupIndex(iSrcGroupId);
    const int dst = GroupIndex(iDstGroupId);
    // The target must be listed in the destination group, since its position decides where the
    // view goes.
    if (src < 0 || dst < 0 || !m_lstGroups.at(src).lstViewIds.contains(iItemId)
        || !m_lstGroups.at(dst).lstViewIds.contains(iTargetItemId))
        return true;
    const QList<ViewGroup_t> groups = m_lstGroups;
    m_lstGroups[src].lstViewIds.removeOne(iItemId);
    // Taken after the copy of the list above, so that the insertion below changes m_lstGroups
    // alone and the copy can still undo it.
    QList<int>& to = m_lstGroups[dst].lstViewIds;
    // With 7, 8, 9 and target 8 the view goes to index 2, behind 8. The position is found after
    // the removal, so it also fits when both groups are the same: in 5, 6, 7, moving 5 after 7
    // gives 6, 7, 5.
    const int newPos = to.indexOf(iTargetItemId) + 1;
    to.insert(newPos, iItemId);
    if (!SaveViewGroups()) {
        m_lstGroups = groups;
        return false;
    }
    for (QViewListCtrl* tree : qAsConst(m_lstTrees)) {
        QTreeWidgetItem* fromItem = TopItemOfGroup(tree, iSrcGroupId);
        QTreeWidgetItem* toItem = TopItemOfGroup(tree, iDstGroupId);
        const int child = ChildIndexOfView(fromItem, iItemId);
        if (child < 0 || toItem == nullptr)
            continue;
        QTreeWidgetItem* old = fromItem->child(child);
        QTreeWidgetItem* moved = NewViewItem(iItemId, iDstGroupId, old->text(0));
        moved->setToolTip(0, old->toolTip(0));
        tree->KeepDetached(fromItem->takeChild(child));
        // The position counts ids, not rows, so it is limited here as in MoveViewInGroup.
        toItem->insertChild(qMin(newPos, toItem->childCount()), moved);
        tree->setCurrentItem(nullptr);
    }
    return true;
}
