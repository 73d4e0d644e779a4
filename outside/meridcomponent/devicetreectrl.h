#pragma once

#include <QHash>
#include <QPair>
#include <QSet>
#include <QTreeView>
#include <set>
#include <vector>

class QLineEdit;
class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;

namespace MeridLogic {
class IDeviceManager;
}

namespace MeridComponent {

// What the group and region tree controls share: shows a tree model of the model library through a filter
// (channels, e-maps, devices by type or id), sorts by name or type, lists the visible items below a node,
// renames in place and hands the new name to the device logic, and reports clicks with the mouse button.
// With check boxes on, containers, devices and channels carry a check mark; a mark set on a node covers the
// nodes shown below it and settles the marks of the nodes above it (partly checked when their shown nodes
// differ). Nodes left out by the filter keep their marks untouched. The marks live in the model's items
// (Qt::CheckStateRole) and are carried over when the model builds its nodes afresh.
class DeviceTreeCtrl : public QTreeView
{
    Q_OBJECT
public:
    // The node kinds of the tree: its container node (group or region), device (0 when it has none),
    // channel and e-map.
    struct NodeKinds
    {
        int container = 1;
        int device = 2;
        int channel = 3;
        int emap = 4;
    };

    DeviceTreeCtrl(const NodeKinds& kinds, QWidget* parent);

    void SetDeviceManager(MeridLogic::IDeviceManager* manager);
    MeridLogic::IDeviceManager* GetDeviceManager() const { return m_manager; }
    void SetModel(QStandardItemModel* model);
    // QAbstractItemView::DragDropMode (3: drag and drop).
    void SetDragDropMode(int mode);
    // 0 by name, 1 by type: groups or regions first, then devices by type code, then e-maps; each by name.
    // Channels keep the device's order.
    void SetSortType(int sortType);
    int GetSortType() const { return m_sortType; }
    // With sorting by type, devices of this type come before all others.
    void SetTopDevice(int deviceType);
    void HideNodeEmap(bool hide);
    // Devices reached through the cloud service by their serial number.
    void HideNodeP2PDevice(bool hide);
    // Applies the filter again (the devices' states and types may have changed since).
    void FilterResearch();
    void HideNodeChannel(bool hide);
    // The complete set of channel nodes left out, by channel id; it holds for models attached later too.
    void HideNodeChannel(const QSet<qint64>& channelIds);
    void HideNodeChannel(const std::set<int64_t>& channelIds);
    // Devices left out (group tree), or whose channels are left out (region tree): the complete set.
    // Virtual so that a tree that hides devices of its own can merge a caller's set with its own.
    virtual void HideNodeDevice(const QSet<qint64>& deviceIds);
    void AddDeviceBlackList(int deviceType);
    // With a device white list only devices of its types are shown (with their channels); a type on both
    // lists is shown.
    void AddDeviceWhiteList(int deviceType);
    // Channel nodes by channel type (MeridLogic::ChannelKind): with a white list only its types are shown;
    // black-listed types are never shown.
    void AddChannelWhiteList(int channelType);
    void AddChannelBlackList(int channelType);
    // Takes a type off the channel white list. Video outputs and indoor monitors are shown only by trees that
    // white-list them.
    void DelChannelWhiteList(int channelType);
    // The search field above the tree (hidden until shown). A search text keeps the nodes whose name holds
    // it (in any case), the nodes above them and the nodes below them; the empty text shows everything.
    void SetSearchVisible(bool visible);
    bool IsSearchVisible() const;
    void SetSearchText(const QString& text);
    QString GetSearchText() const { return m_searchText; }
    QLineEdit* SearchField() const { return m_searchField; }
    // Makes the item current and visible; null does nothing.
    void SelectItem(QStandardItem* item);
    // Opens the item's branch when the filter shows it; null does nothing.
    void ExpandItem(QStandardItem* item);
    // Opens the item's branch and every branch below it that the filter shows; null does nothing.
    void ExpandAllItem(QStandardItem* item);
    // Closes the item's branch and every branch below it; null does nothing.
    void CollapseAllItem(QStandardItem* item);
    // Greys the item out (or back); a disabled item takes no clicks of the view.
    void EnableItem(QStandardItem* item, bool enable);
    QStandardItem* GetSelectedItem() const;
    // The model item at an index of this view.
    QStandardItem* ItemAt(const QModelIndex& index) const;
    QStandardItem* GetItem(const QModelIndex& index) const { return ItemAt(index); }
    // The item itself and every item below it that the filter lets through, in the order shown.
    void GetVisibleItem(const QModelIndex& index, std::vector<QStandardItem*>& items) const;
    void GetVisibleItem(QStandardItem* item, std::vector<QStandardItem*>& items) const;
    // Check boxes on containers, devices and channels (e-maps never carry one).
    void EnableCheckBox(bool enable);
    bool IsCheckBoxEnabled() const { return m_checkBoxes; }
    // Whether the operator may tick the box of a channel whose device is offline (off by default). A mark
    // set on a container or device still covers such channels, so the owner sees them and can refuse them.
    void SetOfflineChannelCheck(bool enable);
    // Sets the item's mark, carries it to the nodes shown below and settles the nodes above. It does not
    // report through SignalChecked.
    void CheckItem(QStandardItem* item, bool checked);
    // Settles the tree around the mark the item has now (an owner that set it on the item itself): a full
    // mark covers the nodes shown below, and the nodes above follow. checked is the mark the owner set.
    void UpdateSelectedState(QStandardItem* item, bool checked);
    // The node at the index and the nodes shown below it: those with a full mark, resp. those that can carry
    // a mark and have none (or a partial one), in the order shown.
    void GetCheckedItem(const QModelIndex& index, std::vector<QStandardItem*>& items) const;
    void GetUnCheckedItem(const QModelIndex& index, std::vector<QStandardItem*>& items) const;
    // Every shown node with a full check mark, in the order shown.
    void GetAllCheckedItem(std::vector<QStandardItem*>& items) const;
    // Every shown node that can carry a mark and has none (or a partial one), in the order shown.
    void GetAllUnCheckedItem(std::vector<QStandardItem*>& items) const;
    // Every shown node, in the order shown.
    void GetAllVisibleItem(std::vector<QStandardItem*>& items) const;

    // Starts the in-place editing of a node other than a device. For a node the tree can rename (container,
    // channel, e-map) the name is committed to the device logic when the editor closes with a changed,
    // non-blank text; any other node is reported through SignalOtherNodeEditFinished.
    void EditItem(const QModelIndex& index);

signals:
    void SignalClicked(QModelIndex index, int button);
    void SignalDblClicked(QModelIndex index);
    // The operator changed a node's mark; the marks below and above it are already settled.
    void SignalChecked(const QModelIndex& index, bool checked);
    // The search text changed and the tree shows what it selects.
    void SignalSearchChanged();
    // The editor of a node the tree does not rename itself closed: the text as typed and the node's text.
    void SignalOtherNodeEditFinished(QModelIndex index, QString newText, QString oldText);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Hands a new name to the device logic; false when it refused.
    virtual bool CommitRename(int kind, qint64 id, const QString& name);
    bool RenamesKind(int kind) const;

private:
    friend class RenameDelegate;
    // The tree models build their nodes afresh on every change of the device list or a device's state:
    // the current node is kept by its kind and id across the rebuild.
    void RememberCurrent();
    void RestoreCurrent();
    void CollectVisible(const QModelIndex& index, std::vector<QStandardItem*>& items) const;
    void Refilter();
    // A mark the operator set through the view (check box click or key).
    void OnCheckRequested(const QModelIndex& shown, Qt::CheckState state);
    bool IsCheckable(const QStandardItem* item) const;
    bool IsShown(const QStandardItem* item) const;
    void PassDown(QStandardItem* item, Qt::CheckState state);
    void SettleAncestors(QStandardItem* item);
    // Settles every node from its shown descendants; the state of the node itself, or -1 without marks below.
    int SettleBelow(QStandardItem* item);
    void SettleAll();
    QModelIndex ShownIndex(const QStandardItem* item) const;
    void CollectMarked(const QModelIndex& index, bool checked, std::vector<QStandardItem*>& items) const;
    void PlaceSearchField();

    QHash<QPair<int, qint64>, int> m_rememberedChecks;
    bool m_checkBoxes = false;
    bool m_offlineChannelCheck = false;

    NodeKinds m_kinds;
    MeridLogic::IDeviceManager* m_manager = nullptr;
    QStandardItemModel* m_source = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    int m_sortType = -1;
    int m_rememberedKind = 0;
    qint64 m_rememberedId = -1;
    bool m_editing = false;
    QString m_editedText;
    QLineEdit* m_searchField = nullptr;
    QString m_searchText;
};

} // namespace MeridComponent
