#include "meridcomponent/devicetreectrl.h"

#include <QCollator>
#include <functional>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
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

// Leaves out channel nodes (all, by id or by channel type), e-map nodes, hidden devices, devices of black-listed
// types and what the search text does not select; sorts nodes by name or type.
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
    bool hideP2PDevices = false;
    bool checkBoxes = false;
    bool offlineChannelCheck = false;
    std::function<void(const QModelIndex&, Qt::CheckState)> onCheck;
    QSet<int> blackList;
    QSet<int> whiteList;
    QSet<qint64> hiddenDevices;
    QSet<qint64> hiddenChannels;
    QSet<int> channelWhiteList;
    QSet<int> channelBlackList;
    QString search;
    int sortType = -1;
    int topDeviceType = -1;
    MeridLogic::IDeviceManager* manager = nullptr;

    void Refresh() { invalidate(); }

    // Every rule but the search text.
    bool Passes(const QModelIndex& index) const
    {
        const int kind = KindOf(index);
        if (kind == m_kinds.channel && (hideChannels || hiddenChannels.contains(IdOf(index))))
            return false;
        if (kind == m_kinds.channel) {
            const int channelType = index.data(MeridModel::TreeRoleChannelType).toInt();
            if (channelBlackList.contains(channelType) ||
                (!channelWhiteList.isEmpty() && !channelWhiteList.contains(channelType)))
                return false;
            // A decoder's outputs are no sources: only a tree that asks for them lists them.
            // Nor are a door station's indoor monitors, which are residents' rooms.
            if ((channelType == MeridLogic::ChannelVideoOutput || channelType == MeridLogic::ChannelIndoorMonitor) &&
                !channelWhiteList.contains(channelType))
                return false;
        }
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
        if (hideP2PDevices && manager != nullptr) {
            MeridLogic::LogicDeviceInfo info;
            if (manager->GetDeviceInfo(deviceId, info) == 0 && info.m_connectKind == MeridLogic::ConnectByCloudSerial)
                return false;
        }
        // A type on both lists is shown: the white list is the later, more particular choice (a picker made
        // for every kind but one family, then set to that family).
        if (manager != nullptr && !blackList.isEmpty()) {
            const int type = manager->GetDeviceType(deviceId);
            if (blackList.contains(type) && !whiteList.contains(type))
                return false;
        }
        if (!whiteList.isEmpty() && (manager == nullptr || !whiteList.contains(manager->GetDeviceType(deviceId))))
            return false;
        return true;
    }

    bool Matches(const QModelIndex& index) const
    {
        return index.data(Qt::DisplayRole).toString().contains(search, Qt::CaseInsensitive);
    }

    bool MatchesBelow(const QModelIndex& index) const
    {
        const QAbstractItemModel* model = sourceModel();
        for (int row = 0; row < model->rowCount(index); ++row) {
            const QModelIndex child = model->index(row, 0, index);
            if (Passes(child) && (Matches(child) || MatchesBelow(child)))
                return true;
        }
        return false;
    }

    bool Checkable(const QModelIndex& index) const
    {
        const int kind = KindOf(index);
        return kind == m_kinds.container || kind == m_kinds.channel || (m_kinds.device != 0 && kind == m_kinds.device);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::CheckStateRole)
            return QSortFilterProxyModel::data(index, role);
        if (!checkBoxes || !Checkable(index))
            return QVariant();
        const QVariant state = QSortFilterProxyModel::data(index, role);
        return state.isValid() ? state : QVariant(int(Qt::Unchecked));
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = QSortFilterProxyModel::flags(index) & ~Qt::ItemIsUserCheckable;
        if (!checkBoxes || !Checkable(index))
            return flags;
        const QVariant online = index.data(MeridModel::TreeRoleOnline);
        const bool offlineChannel = KindOf(index) == m_kinds.channel && online.isValid() && !online.toBool();
        if (!offlineChannel || offlineChannelCheck)
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }

    // The view's check box edits go to the tree control, which settles the marks around the node.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role == Qt::CheckStateRole && checkBoxes && onCheck) {
            onCheck(index, static_cast<Qt::CheckState>(value.toInt()));
            return true;
        }
        return QSortFilterProxyModel::setData(index, value, role);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        if (!Passes(index))
            return false;
        if (search.isEmpty())
            return true;
        for (QModelIndex node = index; node.isValid(); node = node.parent()) {
            if (Matches(node))
                return true;
        }
        return MatchesBelow(index);
    }

    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const int leftKind = KindOf(left);
        const int rightKind = KindOf(right);
        // Nodes of kinds the tree does not know itself (an access controller's sub-controllers) keep the
        // model's order, as channels do.
        if (!Known(leftKind) || !Known(rightKind))
            return left.row() < right.row();
        if (leftKind == m_kinds.channel || rightKind == m_kinds.channel || leftKind != rightKind) {
            // Channels stay in the device's order; other kinds keep containers, devices, maps apart.
            if (leftKind != rightKind && leftKind != m_kinds.channel && rightKind != m_kinds.channel)
                return Rank(leftKind) < Rank(rightKind);
            return left.row() < right.row();
        }
        if (sortType == 1 && leftKind == m_kinds.device && m_kinds.device != 0) {
            const int leftType = left.data(MeridModel::TreeRoleDeviceType).toInt();
            const int rightType = right.data(MeridModel::TreeRoleDeviceType).toInt();
            if (leftType != rightType && (leftType == topDeviceType || rightType == topDeviceType))
                return leftType == topDeviceType;
            if (leftType != rightType)
                return leftType < rightType;
        }
        const int byName = m_collator.compare(left.data().toString(), right.data().toString());
        return byName != 0 ? byName < 0 : left.row() < right.row();
    }

private:
    bool Known(int kind) const
    {
        return kind == m_kinds.container || (m_kinds.device != 0 && kind == m_kinds.device) ||
               kind == m_kinds.channel || kind == m_kinds.emap;
    }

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
        if (!m_tree->RenamesKind(KindOf(index))) {
            // The owner renames these nodes itself, from the text as typed.
            emit m_tree->SignalOtherNodeEditFinished(index, line->text(), index.data().toString());
            return;
        }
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
    auto* filter = new TreeFilter(kinds, this);
    filter->onCheck = [this](const QModelIndex& shown, Qt::CheckState state) { OnCheckRequested(shown, state); };
    m_proxy = filter;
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
    // What is shown below a node decides its mark.
    if (m_checkBoxes)
        SettleAll();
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

bool DeviceTreeCtrl::RenamesKind(int kind) const
{
    return kind == m_kinds.container || kind == m_kinds.channel || kind == m_kinds.emap;
}

void DeviceTreeCtrl::SetTopDevice(int deviceType)
{
    auto* filter = static_cast<TreeFilter*>(m_proxy);
    filter->topDeviceType = deviceType;
    filter->invalidate();
    m_proxy->sort(0, Qt::AscendingOrder);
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
    // The marks of every node, shown or not, by kind and id.
    m_rememberedChecks.clear();
    if (m_checkBoxes && m_source != nullptr) {
        std::vector<QStandardItem*> pending;
        for (int row = 0; row < m_source->rowCount(); ++row)
            pending.push_back(m_source->item(row));
        while (!pending.empty()) {
            QStandardItem* node = pending.back();
            pending.pop_back();
            if (node->checkState() != Qt::Unchecked)
                m_rememberedChecks.insert(qMakePair(node->data(MeridModel::TreeRoleNodeKind).toInt(),
                                                    node->data(MeridModel::TreeRoleNodeId).toLongLong()),
                                          node->checkState());
            for (int row = 0; row < node->rowCount(); ++row)
                pending.push_back(node->child(row));
        }
    }
    // A rename in progress outlives the rebuild: its node is edited again with what was typed so far.
    m_editing = item != nullptr && static_cast<RenameDelegate*>(itemDelegate())->OpenText(&m_editedText);
}

void DeviceTreeCtrl::RestoreCurrent()
{
    auto* tree = qobject_cast<MeridModel::DeviceTreeModelBase*>(m_source);
    const bool editing = m_editing;
    m_editing = false;
    if (tree != nullptr && !m_rememberedChecks.isEmpty()) {
        for (auto it = m_rememberedChecks.cbegin(); it != m_rememberedChecks.cend(); ++it) {
            if (QStandardItem* node = tree->GetItem(it.key().first, it.key().second))
                node->setCheckState(static_cast<Qt::CheckState>(it.value()));
        }
        m_rememberedChecks.clear();
        // Channels may have come or gone below a marked node.
        SettleAll();
    }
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

void DeviceTreeCtrl::HideNodeP2PDevice(bool hide)
{
    static_cast<TreeFilter*>(m_proxy)->hideP2PDevices = hide;
    Refilter();
}

void DeviceTreeCtrl::FilterResearch()
{
    Refilter();
    expandAll();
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

void DeviceTreeCtrl::HideNodeChannel(const std::set<int64_t>& channelIds)
{
    QSet<qint64> ids;
    for (const int64_t id : channelIds)
        ids.insert(id);
    HideNodeChannel(ids);
}

void DeviceTreeCtrl::AddDeviceBlackList(int deviceType)
{
    static_cast<TreeFilter*>(m_proxy)->blackList.insert(deviceType);
    Refilter();
}

void DeviceTreeCtrl::AddDeviceWhiteList(int deviceType)
{
    static_cast<TreeFilter*>(m_proxy)->whiteList.insert(deviceType);
    Refilter();
}

void DeviceTreeCtrl::DelChannelWhiteList(int channelType)
{
    static_cast<TreeFilter*>(m_proxy)->channelWhiteList.remove(channelType);
    Refilter();
}

void DeviceTreeCtrl::AddChannelWhiteList(int channelType)
{
    static_cast<TreeFilter*>(m_proxy)->channelWhiteList.insert(channelType);
    Refilter();
}

void DeviceTreeCtrl::AddChannelBlackList(int channelType)
{
    static_cast<TreeFilter*>(m_proxy)->channelBlackList.insert(channelType);
    Refilter();
}

void DeviceTreeCtrl::SetSearchVisible(bool visible)
{
    if (m_searchField == nullptr) {
        if (!visible)
            return;
        m_searchField = new QLineEdit(this);
        m_searchField->setObjectName(QStringLiteral("edtTreeSearch"));
        m_searchField->setPlaceholderText(tr("Search"));
        m_searchField->setClearButtonEnabled(true);
        m_searchField->setText(m_searchText);
        connect(m_searchField, &QLineEdit::textChanged, this, &DeviceTreeCtrl::SetSearchText);
    }
    m_searchField->setVisible(visible);
    PlaceSearchField();
}

bool DeviceTreeCtrl::IsSearchVisible() const
{
    return m_searchField != nullptr && !m_searchField->isHidden();
}

void DeviceTreeCtrl::SetSearchText(const QString& text)
{
    const QString search = text.trimmed();
    if (m_searchField != nullptr && m_searchField->text() != text)
        m_searchField->setText(text);
    if (search == m_searchText)
        return;
    m_searchText = search;
    static_cast<TreeFilter*>(m_proxy)->search = search;
    Refilter();
    expandAll();
    emit SignalSearchChanged();
}

void DeviceTreeCtrl::PlaceSearchField()
{
    const bool shown = IsSearchVisible();
    const int height = shown ? m_searchField->sizeHint().height() : 0;
    setViewportMargins(0, height, 0, 0);
    if (shown) {
        const QRect inside = contentsRect();
        m_searchField->setGeometry(inside.left(), inside.top(), inside.width(), height);
    }
}

void DeviceTreeCtrl::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    PlaceSearchField();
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

void DeviceTreeCtrl::ExpandItem(QStandardItem* item)
{
    const QModelIndex index = ShownIndex(item);
    if (index.isValid())
        expand(index);
}

void DeviceTreeCtrl::ExpandAllItem(QStandardItem* item)
{
    const QModelIndex index = ShownIndex(item);
    if (index.isValid())
        expandRecursively(index);
}

void DeviceTreeCtrl::CollapseAllItem(QStandardItem* item)
{
    const QModelIndex index = ShownIndex(item);
    if (!index.isValid())
        return;
    // Every branch below closes too, so that none shows open again when the item alone is expanded.
    std::vector<QModelIndex> pending{index};
    while (!pending.empty()) {
        const QModelIndex branch = pending.back();
        pending.pop_back();
        collapse(branch);
        for (int row = 0; row < m_proxy->rowCount(branch); ++row)
            pending.push_back(m_proxy->index(row, 0, branch));
    }
}

void DeviceTreeCtrl::EnableItem(QStandardItem* item, bool enable)
{
    if (item != nullptr && item->isEnabled() != enable)
        item->setEnabled(enable);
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
    // A device node is renamed on the device page; nodes of other kinds go to the owner when edited.
    if (item == nullptr || (m_kinds.device != 0 && kind == m_kinds.device))
        return;
    item->setEditable(true);
    setCurrentIndex(shown);
    edit(shown, QAbstractItemView::AllEditTriggers, nullptr);
}

void DeviceTreeCtrl::EnableCheckBox(bool enable)
{
    m_checkBoxes = enable;
    static_cast<TreeFilter*>(m_proxy)->checkBoxes = enable;
    Refilter();
}

void DeviceTreeCtrl::SetOfflineChannelCheck(bool enable)
{
    m_offlineChannelCheck = enable;
    static_cast<TreeFilter*>(m_proxy)->offlineChannelCheck = enable;
    viewport()->update();
}

bool DeviceTreeCtrl::IsCheckable(const QStandardItem* item) const
{
    const int kind = item->data(MeridModel::TreeRoleNodeKind).toInt();
    return kind == m_kinds.container || kind == m_kinds.channel || (m_kinds.device != 0 && kind == m_kinds.device);
}

QModelIndex DeviceTreeCtrl::ShownIndex(const QStandardItem* item) const
{
    if (item == nullptr || m_source == nullptr || item->model() != m_source)
        return QModelIndex();
    return m_proxy->mapFromSource(m_source->indexFromItem(item));
}

bool DeviceTreeCtrl::IsShown(const QStandardItem* item) const
{
    return ShownIndex(item).isValid();
}

void DeviceTreeCtrl::PassDown(QStandardItem* item, Qt::CheckState state)
{
    std::vector<QStandardItem*> below;
    GetVisibleItem(item, below);
    for (QStandardItem* node : below) {
        if (node != item && IsCheckable(node) && node->checkState() != state)
            node->setCheckState(state);
    }
}

namespace {

// The mark the shown, markable children give their parent; -1 when it has none.
int Aggregate(const QStandardItem* parent, const std::function<bool(const QStandardItem*)>& counts)
{
    int checked = 0;
    int unchecked = 0;
    int total = 0;
    for (int row = 0; row < parent->rowCount(); ++row) {
        const QStandardItem* child = parent->child(row);
        if (child == nullptr || !counts(child))
            continue;
        ++total;
        if (child->checkState() == Qt::Checked)
            ++checked;
        else if (child->checkState() == Qt::Unchecked)
            ++unchecked;
    }
    if (total == 0)
        return -1;
    if (checked == total)
        return Qt::Checked;
    return unchecked == total ? Qt::Unchecked : Qt::PartiallyChecked;
}

} // namespace

void DeviceTreeCtrl::SettleAncestors(QStandardItem* item)
{
    const auto counts = [this](const QStandardItem* node) { return IsCheckable(node) && IsShown(node); };
    for (QStandardItem* parent = item->parent(); parent != nullptr; parent = parent->parent()) {
        const int state = Aggregate(parent, counts);
        if (state >= 0 && IsCheckable(parent) && parent->checkState() != state)
            parent->setCheckState(static_cast<Qt::CheckState>(state));
    }
}

int DeviceTreeCtrl::SettleBelow(QStandardItem* item)
{
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem* child = item->child(row);
        if (child != nullptr && IsShown(child))
            SettleBelow(child);
    }
    const int state = Aggregate(item, [this](const QStandardItem* node) { return IsCheckable(node) && IsShown(node); });
    if (state >= 0 && IsCheckable(item) && item->checkState() != state)
        item->setCheckState(static_cast<Qt::CheckState>(state));
    return state;
}

void DeviceTreeCtrl::SettleAll()
{
    if (m_source == nullptr)
        return;
    for (int row = 0; row < m_source->rowCount(); ++row) {
        QStandardItem* top = m_source->item(row);
        if (top != nullptr && IsShown(top))
            SettleBelow(top);
    }
}

void DeviceTreeCtrl::OnCheckRequested(const QModelIndex& shown, Qt::CheckState state)
{
    QStandardItem* item = ItemAt(shown);
    if (item == nullptr || !IsCheckable(item))
        return;
    item->setCheckState(state);
    if (state != Qt::PartiallyChecked)
        PassDown(item, state);
    SettleAncestors(item);
    emit SignalChecked(ShownIndex(item), state == Qt::Checked);
}

void DeviceTreeCtrl::CheckItem(QStandardItem* item, bool checked)
{
    if (item == nullptr || m_source == nullptr || item->model() != m_source)
        return;
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    item->setCheckState(state);
    PassDown(item, state);
    SettleAncestors(item);
}

void DeviceTreeCtrl::UpdateSelectedState(QStandardItem* item, bool /*checked*/)
{
    // The marks live in the items: the owner has set this one already.
    if (item == nullptr || m_source == nullptr || item->model() != m_source)
        return;
    if (item->checkState() != Qt::PartiallyChecked)
        PassDown(item, item->checkState());
    SettleAncestors(item);
}

void DeviceTreeCtrl::GetAllVisibleItem(std::vector<QStandardItem*>& items) const
{
    items.clear();
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        CollectVisible(m_proxy->index(row, 0), items);
}

void DeviceTreeCtrl::CollectMarked(const QModelIndex& index, bool checked, std::vector<QStandardItem*>& items) const
{
    std::vector<QStandardItem*> shown;
    GetVisibleItem(index, shown);
    items.clear();
    for (QStandardItem* item : shown) {
        if (IsCheckable(item) && (item->checkState() == Qt::Checked) == checked)
            items.push_back(item);
    }
}

void DeviceTreeCtrl::GetCheckedItem(const QModelIndex& index, std::vector<QStandardItem*>& items) const
{
    CollectMarked(index, true, items);
}

void DeviceTreeCtrl::GetUnCheckedItem(const QModelIndex& index, std::vector<QStandardItem*>& items) const
{
    CollectMarked(index, false, items);
}

void DeviceTreeCtrl::GetAllCheckedItem(std::vector<QStandardItem*>& items) const
{
    std::vector<QStandardItem*> shown;
    GetAllVisibleItem(shown);
    items.clear();
    for (QStandardItem* item : shown) {
        if (IsCheckable(item) && item->checkState() == Qt::Checked)
            items.push_back(item);
    }
}

void DeviceTreeCtrl::GetAllUnCheckedItem(std::vector<QStandardItem*>& items) const
{
    std::vector<QStandardItem*> shown;
    GetAllVisibleItem(shown);
    items.clear();
    for (QStandardItem* item : shown) {
        if (IsCheckable(item) && item->checkState() != Qt::Checked)
            items.push_back(item);
    }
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
