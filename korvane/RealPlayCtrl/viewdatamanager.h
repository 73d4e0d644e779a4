#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "View/splitinfo.h"

class QDataStream;
class QTreeWidgetItem;
class QViewListCtrl;
class QWidget;

// One window of a saved view: what the window at that place of the grid showed.
struct ViewChnlInfo_t
{
    int nWndIndex = 0;
    int nScaleType = 0;
    int nStreamType = 0; // -2: the window showed an electronic map
    QString strSource;   // channel identifier, or the map position text of an e-map window
};

// A saved view: a named snapshot of a live-view page. Copied by value between the live view, the record
// query and the monitor task plans.
struct ViewItemData
{
    QString strName;
    SplitInfo_t stSplitInfo;
    QList<ViewChnlInfo_t> lstChnls;
};

struct ViewGroup_t
{
    int nGroupId = 0;
    QString strName;
    QList<int> lstViewIds; // display order
};

// The one store of saved views and view groups (ViewItem.dat, ViewGroup.dat in the configuration folder;
// an older View.dat is taken over once). It also creates every view tree and applies each change to the
// items of all open trees, so the trees are edited in place and never refilled. GUI thread only. Each
// change is in the files before the trees show it; one the files do not take is taken back and reported
// to the caller, whose page tells the operator (ShowNotSaved).
class ViewDataManager
{
public:
    // Item data roles and kinds of the view trees.
    enum { RoleId = 256, RoleKind = 257, RoleGroupId = 258 };
    enum { KindGroup = 0, KindView = 1, KindNewGroup = 2, KindDefaultGroup = 3 };
    static constexpr int MaxViewCount = 80;
    static constexpr int NoFreeId = 2147483647;
    // What AddView returns when the files could not be written (nothing added, or, when the view file
    // took the record and could not be given its earlier content again, a view no group lists).
    static constexpr int kNotStored = -2;

    static ViewDataManager* GetInstance();
    // Drops the store without touching the files; the next GetInstance reads them again. For the end of
    // the process and for tests; every tree must have been removed before.
    static void ReleaseInstance();

    // The tree is a child of parent; the caller lays it out and hands it back to RemoveViewListCtrl before
    // parent goes away. Mode: the owner's module index (0 live view, 10 record query, 18 monitor tasks).
    QViewListCtrl* CreateViewListCtrl(QWidget* parent, int mode);
    void RemoveViewListCtrl(QViewListCtrl* tree);

    // Files the view under the group whose shown text is groupName, else under the default group. Names
    // are checked by the callers; a layout that is not a grid of at most 64 cells holding its windows is
    // refused. The new view's id, -1 when refused, kNotStored.
    int AddView(const ViewItemData& view, const QString& groupName);
    // Each change below: false when the files could not be written (nothing changed; for DeleteView, when
    // the group file took the change and could not be given its earlier content again, the view leaves
    // its group and stays in the view file as one no group lists); a change of an unknown group or view
    // changes nothing and is true.
    bool DeleteView(int iGroupId, int iItemId);
    bool RenameView(int iGroupId, int iItemId, const QString& name);
    // Leaves view untouched when no view has the id.
    void GetView(int iItemId, ViewItemData& view) const;
    int GetViewCount() const;
    // -1 when another view has the name, -2 when view iItemId itself has it, 0 when it is free.
    int CheckViewName(const QString& name, int iItemId) const;

    bool AddViewGroup(const QString& name);
    bool RenameViewGroup(int iGroupId, const QString& name);
    bool DeleteViewGroup(int iGroupId);
    // As CheckViewName, over the groups, with the name stripped of spaces at both ends.
    int CheckViewGroupName(const QString& name, int iGroupId) const;
    // Stored names, the default group's included as stored.
    QStringList GetViewGroupNames() const;
    int GetViewGroupIdByName(const QString& name) const;

    bool MoveViewToGroup(int iSrcGroupId, int iDstGroupId, int iItemId);
    bool MoveViewInGroup(int iGroupId, int iItemId, int iTargetItemId);
    bool MoveViewToGroupAfter(int iSrcGroupId, int iItemId, int iDstGroupId, int iTargetItemId);

    // Tells the operator that a change to the views was not saved.
    static void ShowNotSaved(QWidget* parent);

    // A layout the live view can index by: rows and columns within an 8 x 8 grid (at most 64 cells), a
    // window count within 0..64, and every meaningful cell inside the grid.
    static bool IsValidLayout(const SplitInfo_t& split);

    // Paths of the files, in the configuration folder.
    static QString ViewFilePath();
    static QString GroupFilePath();
    static QString LegacyViewFilePath();

private:
    ViewDataManager();

    using ViewList = QList<QPair<int, ViewItemData>>;

    void Load();
    void MergeLegacyViews(const ViewList& legacy);
    bool SaveViews() const;
    bool SaveViewGroups() const;
    // What a change of both files reached.
    enum class Stored {
        Both,
        Neither,   // the lists are as they were (views, groups), and so are the files
        FirstOnly, // the file written first could not be given its earlier content again: it and its list
                   // keep the change, the other file and list do not
    };
    // Writes a change both files take, views first or groups first; when either refuses it, the lists are
    // put back as they were (views, groups) and so is the file written first, each step checked.
    Stored SaveBothOrTakeBack(bool viewsFirst, const ViewList& views, const QList<ViewGroup_t>& groups);

    static bool ReadViews(const QString& path, ViewList& views);
    static bool ReadGroups(const QString& path, QList<ViewGroup_t>& groups);
    // An older installation's View.dat that cannot be read whole is moved aside under a dated name (and the
    // operator told), so that the old content is still there for the operator. ViewItem.dat and ViewGroup.dat
    // are looked after by the configuration backup, which also puts back their last good copies.
    static void KeepAside(const QString& path);

    int NextViewId() const;
    int NextGroupId() const;
    // The trees show the first group of the list as the default group, so a list that has none yet takes
    // it (id 0, in memory; the next group save writes it) before any group the operator names.
    void EnsureDefaultGroup();
    // A group whose id an earlier group of the list has takes a free one (in memory; the next group save
    // writes it).
    void GiveEachGroupItsOwnId();
    int ViewIndex(int id) const;
    int GetViewIdByName(const QString& name) const;
    int GroupIndex(int id) const;

    QTreeWidgetItem* NewViewItem(int viewId, int groupId, const QString& name) const;
    QTreeWidgetItem* NewGroupItem(int groupId, const QString& name, int kind) const;
    static QTreeWidgetItem* TopItemOfGroup(QViewListCtrl* tree, int groupId);
    static int ChildIndexOfView(QTreeWidgetItem* group, int viewId);

    QList<QViewListCtrl*> m_lstTrees;
    ViewList m_lstViews;
    QList<ViewGroup_t> m_lstGroups;
};
