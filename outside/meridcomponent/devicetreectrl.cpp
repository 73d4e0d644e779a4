#include "meridcomponent/devicetreectrl.h"

#include <QCollator>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/devicetreemodelbase.h"

namespace MeridComponent {

namespace {

int KindOf(const QModelIndex& index)
{
    return index.data(MeridModel::TreeRoleNodeKind).toInt();
}

qint64 IdOf(const QModelIndex& index)
{
    return index.data(MeridModel::TreeRoleNodeId).toLongLong();
}

// Leaves out channel nodes (all or by id), e-map nodes, hidden devices and devices of black-listed types; sorts nodes by
// name or type.
class TreeFilter : public QSortFilterProxyModel
{
public:
    TreeFilter(const DeviceTreeCtrl::NodeKinds& kinds, QObject* parent) : QSortFilterProxyModel(parent), m_kinds(kinds)
    {
        m_collator.setNumericMode(true);
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

    bool hideChannels = false;
    bool hideEmaps = false;
    QSet<int> blackList;
    QSet<qint64> hiddenDevices;
    QSet<qint64> hiddenChannels;
    int sortType = -1;
    MeridLogic::IDeviceManager* manager = nullptr;

    void Refresh() { invalidate(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        const int kind = KindOf(index);
        if (kind == m_kinds.channel && (hideChannels || hiddenChannels.contains(IdOf(index))))
            return false;
        if (kind == m_kinds.emap && hideEmaps)
            return false;
        qint64 deviceId = -1;
        if (m_kinds.device != 0 && kind == m_kinds.device) {
            deviceId = IdOf(index);
        } else if (m_kinds.device == 0 && kind == m_kinds.channel && manager) {
            MeridLogic::ChannelRecord channel;
            if (manager->GetChannel(IdOf(index), channel) == 0)
                deviceId = channel.m_deviceId;
        }
        if (deviceId < 0)
            return true;
        if (hiddenDevices.contains(deviceId))
            return false;
        if (manager != nullptr && !blackList.isEmpty() && blackList.contains(manager->GetDeviceType(deviceId)))
            return false;
        return true;
    }

    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const int leftKind = KindOf(left);
        const int rightKind = KindOf(right);
        if (leftKind == m_kinds.channel || rightKind == m_kinds.channel || leftKind != rightKind) {
            // Channels stay in the device's order; other kinds keep containers, devices, maps apart.
            if (leftKind != rightKind && leftKind != m_kinds.channel && rightKind != m_kinds.channel)
                return Rank(leftKind) < Rank(rightKind);
            return left.row() < right.row();
        }
        if (sortType == 1 && leftKind == m_kinds.device && m_kinds.device != 0) {
            const int leftType = left.data(MeridModel::TreeRoleDeviceType).toInt();
            const int rightType = right.data(MeridModel::TreeRoleDeviceType).toInt();
            if (leftType != rightType)
                return leftType < rightType;
        }
        const int byName = m_collator.compare(left.data().toString(), right.data().toString());
        return byName != 0 ? byName < 0 : left.row() < right.row();
    }

private:
    int Rank(int kind) const
    {
        if (kind == m_kinds.container)
            return 0;
        if (kind == m_kinds.device)
            return 1;
        return kind == m_kinds.emap ? 3 : 2;
    }

    DeviceTreeCtrl::NodeKinds m_kinds;
    QCollator m_collator;
};

} // namespace

// Commits the edited name to the device logic instead of the model: the model shows what the logic
// reports once it has taken the name.
class RenameDelegate : public QStyledItemDelegate
{
public:
    RenameDelegate(DeviceTreeCtrl* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        m_editor = qobject_cast<QLineEdit*>(editor);
        return editor;
    }

    // The text of the editor open now; false when none is.
    bool OpenText(QString* text) const
    {
        if (m_editor.isNull() || !m_editor->isVisible())
            return false;
        *text = m_editor->text();
        return true;
    }

    void SetOpenText(const QString& text) const
    {
        if (!m_editor.isNull())
            m_editor->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line == nullptr)
            return;
        const QString name = line->text().trimmed();
        if (name.isEmpty() || name == index.data().toString())
            return;
        QStandardItem* item = m_tree->ItemAt(index);
        if (item != nullptr && m_tree->CommitRename(KindOf(index), IdOf(index), name))
            item->setText(name);
    }

private:
    DeviceTreeCtrl* m_tree;
    mutable QPointer<QLineEdit> m_editor;
};

DeviceTreeCtrl::DeviceTreeCtrl(const NodeKinds& kinds, QWidget* parent) : QTreeView(parent), m_kinds(kinds)
{
    m_proxy = new TreeFilter(kinds, this);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new RenameDelegate(this));
    QTreeView::setModel(m_proxy);
    // Nodes stay open as the model rebuilds its nodes for new devices and states.
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) { expand(parent); });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &QTreeView::expandAll);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &QTreeView::expandAll);
}

void DeviceTreeCtrl::Refilter()
{
    static_cast<TreeFilter*>(m_proxy)->Refresh();
}

void DeviceTreeCtrl::SetDeviceManager(MeridLogic::IDeviceManager* manager)
{
    m_manager = manager;
    static_cast<TreeFilter*>(m_proxy)->manager = manager;
    Refilter();
}

void DeviceTreeCtrl::SetModel(QStandardItemModel* model)
{
    if (m_source != nullptr)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    m_proxy->setSourceModel(model);
    if (auto* tree = qobject_cast<MeridModel::DeviceTreeModelBase*>(model)) {
        if (m_manager == nullptr)
            SetDeviceManager(tree->GetDeviceManager());
        connect(tree, &QAbstractItemModel::modelAboutToBeReset, this, &DeviceTreeCtrl::RememberCurrent);
        connect(tree, &MeridModel::DeviceTreeModelBase::sgnRefreshed, this, &DeviceTreeCtrl::RestoreCurrent);
    }
    expandAll();
}

void DeviceTreeCtrl::SetDragDropMode(int mode)
{
    setDragDropMode(static_cast<QAbstractItemView::DragDropMode>(mode));
    setDragEnabled(mode == QAbstractItemView::DragOnly || mode == QAbstractItemView::DragDrop);
}

void DeviceTreeCtrl::SetSortType(int sortType)
{
    auto* filter = static_cast<TreeFilter*>(m_proxy);
    m_sortType = sortType == 1 ? 1 : 0;
    filter->sortType = m_sortType;
    filter->invalidate();
    m_proxy->sort(0, Qt::AscendingOrder);
}

void DeviceTreeCtrl::RememberCurrent()
{
    // Before the reset the current node's item still exists.
    const QStandardItem* item = GetSelectedItem();
    m_rememberedKind = item != nullptr ? item->data(MeridModel::TreeRoleNodeKind).toInt() : 0;
    m_rememberedId = item != nullptr ? item->data(MeridModel::TreeRoleNodeId).toLongLong() : -1;
    // A rename in progress outlives the rebuild: its node is edited again with what was typed so far.
    m_editing = item != nullptr && static_cast<RenameDelegate*>(itemDelegate())->OpenText(&m_editedText);
}

void DeviceTreeCtrl::RestoreCurrent()
{
    auto* tree = qobject_cast<MeridModel::DeviceTreeModelBase*>(m_source);
    const bool editing = m_editing;
    m_editing = false;
    if (tree == nullptr || m_rememberedKind == 0 || currentIndex().isValid())
        return;
    QStandardItem* item = tree->GetItem(m_rememberedKind, m_rememberedId);
    SelectItem(item);
    if (editing && item != nullptr && GetSelectedItem() == item) {
        EditItem(currentIndex());
        static_cast<RenameDelegate*>(itemDelegate())->SetOpenText(m_editedText);
    }
}

void DeviceTreeCtrl::HideNodeEmap(bool hide)
{
    static_cast<TreeFilter*>(m_proxy)->hideEmaps = hide;
    Refilter();
}

void DeviceTreeCtrl::HideNodeChannel(bool hide)
{
    static_cast<TreeFilter*>(m_proxy)->hideChannels = hide;
    Refilter();
}

void DeviceTreeCtrl::HideNodeChannel(const QSet<qint64>& channelIds)
{
    static_cast<TreeFilter*>(m_proxy)->hiddenChannels = channelIds;
    Refilter();
}

void DeviceTreeCtrl::HideNodeDevice(const QSet<qint64>& deviceIds)
{
    static_cast<TreeFilter*>(m_proxy)->hiddenDevices = deviceIds;
    Refilter();
}

void DeviceTreeCtrl::AddDeviceBlackList(int deviceType)
{
    static_cast<TreeFilter*>(m_proxy)->blackList.insert(deviceType);
    Refilter();
}

void DeviceTreeCtrl::SelectItem(QStandardItem* item)
{
    if (item == nullptr || m_source == nullptr)
        return;
    const QModelIndex index = m_proxy->mapFromSource(m_source->indexFromItem(item));
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    scrollTo(index);
}

QStandardItem* DeviceTreeCtrl::ItemAt(const QModelIndex& index) const
{
    if (m_source == nullptr || !index.isValid())
        return nullptr;
    // An index of the source model is taken as it is.
    const QModelIndex source = index.model() == m_proxy ? m_proxy->mapToSource(index) : index;
    return source.model() == m_source ? m_source->itemFromIndex(source) : nullptr;
}

QStandardItem* DeviceTreeCtrl::GetSelectedItem() const
{
    return ItemAt(currentIndex());
}

void DeviceTreeCtrl::CollectVisible(const QModelIndex& index, std::vector<QStandardItem*>& items) const
{
    if (QStandardItem* item = ItemAt(index))
        items.push_back(item);
    for (int row = 0; row < m_proxy->rowCount(index); ++row)
        CollectVisible(m_proxy->index(row, 0, index), items);
}

void DeviceTreeCtrl::GetVisibleItem(const QModelIndex& index, std::vector<QStandardItem*>& items) const
{
    items.clear();
    const QModelIndex shown = index.model() == m_proxy ? index
                                                       : (m_source && index.model() == m_source ? m_proxy->mapFromSource(index)
                                                                                                : QModelIndex());
    if (shown.isValid())
        CollectVisible(shown, items);
}

void DeviceTreeCtrl::GetVisibleItem(QStandardItem* item, std::vector<QStandardItem*>& items) const
{
    items.clear();
    if (item != nullptr && m_source != nullptr && item->model() == m_source)
        GetVisibleItem(m_source->indexFromItem(item), items);
}

void DeviceTreeCtrl::EditItem(const QModelIndex& index)
{
    const QModelIndex shown = index.model() == m_proxy ? index
                                                       : (m_source && index.model() == m_source ? m_proxy->mapFromSource(index)
                                                                                                : QModelIndex());
    QStandardItem* item = ItemAt(shown);
    const int kind = KindOf(shown);
    if (item == nullptr || (kind != m_kinds.container && kind != m_kinds.channel && kind != m_kinds.emap))
        return;
    item->setEditable(true);
    setCurrentIndex(shown);
    edit(shown, QAbstractItemView::AllEditTriggers, nullptr);
}

bool DeviceTreeCtrl::CommitRename(int kind, qint64 id, const QString& name)
{
    if (m_manager == nullptr)
        return false;
    const std::string text = name.toStdString();
    if (kind == m_kinds.channel)
        return m_manager->SetChannelName(id, text) == 0;
    if (kind == m_kinds.emap) {
        MeridLogic::EmapInfo_t map;
        return m_manager->GetEmapInfo(id, map) == 0 && m_manager->SaveEmapInfo(id, text, map.m_mapPath, map.m_picturePath) == 0;
    }
    return false;
}

void DeviceTreeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->pos());
    emit SignalClicked(index, event->button() == Qt::RightButton ? 2 : 1);
}

void DeviceTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && event->button() == Qt::LeftButton)
        emit SignalDblClicked(index);
}

} // namespace MeridComponent
