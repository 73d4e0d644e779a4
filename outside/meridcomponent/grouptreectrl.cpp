#include "meridcomponent/grouptreectrl.h"

#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/devicetreemodelbase.h"

namespace MeridComponent {

namespace {

// Leaves out channel nodes, e-map nodes and devices of black-listed types.
class TreeFilter : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    bool hideChannels = false;
    bool hideEmaps = false;
    QSet<int> blackList;
    MeridLogic::IDeviceManager* manager = nullptr;

    void Refresh() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        const int kind = index.data(MeridModel::TreeRoleNodeKind).toInt();
        if (kind == 3 && hideChannels)
            return false;
        if (kind == 4 && hideEmaps)
            return false;
        if (kind == 2 && manager != nullptr && !blackList.isEmpty()) {
            MeridLogic::IDevice* device = manager->GetDevice(index.data(MeridModel::TreeRoleNodeId).toLongLong());
            if (device != nullptr) {
                const bool listed = blackList.contains(device->GetDeviceType());
                device->Release();
                if (listed)
                    return false;
            }
        }
        return true;
    }
};

} // namespace

GroupTreeCtrl::GroupTreeCtrl(QWidget* parent) : QTreeView(parent)
{
    m_proxy = new TreeFilter(this);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QTreeView::setModel(m_proxy);
    // Groups stay open as the model rebuilds its nodes for new devices and states.
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) { expand(parent); });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &QTreeView::expandAll);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &QTreeView::expandAll);
}

void GroupTreeCtrl::SetDeviceManager(MeridLogic::IDeviceManager* manager)
{
    static_cast<TreeFilter*>(m_proxy)->manager = manager;
    static_cast<TreeFilter*>(m_proxy)->Refresh();
}

void GroupTreeCtrl::SetModel(QStandardItemModel* model)
{
    if (m_source != nullptr)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    m_proxy->setSourceModel(model);
    if (auto* tree = qobject_cast<MeridModel::DeviceTreeModelBase*>(model)) {
        connect(tree, &QAbstractItemModel::modelAboutToBeReset, this, &GroupTreeCtrl::RememberCurrent);
        connect(tree, &MeridModel::DeviceTreeModelBase::sgnRefreshed, this, &GroupTreeCtrl::RestoreCurrent);
    }
    expandAll();
}

void GroupTreeCtrl::RememberCurrent()
{
    // Before the reset the current node's item still exists.
    const QStandardItem* item = GetSelectedItem();
    m_rememberedKind = item != nullptr ? item->data(MeridModel::TreeRoleNodeKind).toInt() : 0;
    m_rememberedId = item != nullptr ? item->data(MeridModel::TreeRoleNodeId).toLongLong() : -1;
}

void GroupTreeCtrl::RestoreCurrent()
{
    auto* tree = qobject_cast<MeridModel::DeviceTreeModelBase*>(m_source);
    if (tree == nullptr || m_rememberedKind == 0 || currentIndex().isValid())
        return;
    SelectItem(tree->GetItem(m_rememberedKind, m_rememberedId));
}

void GroupTreeCtrl::HideNodeEmap(bool hide)
{
    static_cast<TreeFilter*>(m_proxy)->hideEmaps = hide;
    static_cast<TreeFilter*>(m_proxy)->Refresh();
}

void GroupTreeCtrl::HideNodeChannel(bool hide)
{
    static_cast<TreeFilter*>(m_proxy)->hideChannels = hide;
    static_cast<TreeFilter*>(m_proxy)->Refresh();
}

void GroupTreeCtrl::AddDeviceBlackList(int deviceType)
{
    static_cast<TreeFilter*>(m_proxy)->blackList.insert(deviceType);
    static_cast<TreeFilter*>(m_proxy)->Refresh();
}

void GroupTreeCtrl::SelectItem(QStandardItem* item)
{
    if (item == nullptr || m_source == nullptr)
        return;
    const QModelIndex index = m_proxy->mapFromSource(m_source->indexFromItem(item));
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    scrollTo(index);
}

QStandardItem* GroupTreeCtrl::ItemAt(const QModelIndex& index) const
{
    if (m_source == nullptr || !index.isValid())
        return nullptr;
    return m_source->itemFromIndex(m_proxy->mapToSource(index));
}

QStandardItem* GroupTreeCtrl::GetSelectedItem() const
{
    return ItemAt(currentIndex());
}

void GroupTreeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        emit SignalClicked(index, event->button() == Qt::RightButton ? 2 : 1);
}

} // namespace MeridComponent
