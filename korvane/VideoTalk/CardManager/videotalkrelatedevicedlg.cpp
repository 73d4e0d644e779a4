/*
 * Edits a set of door stations through two views of one state map. A tick in the tree is applied
 * to the node and to what is shown below it, a Delete click in the table to one row; both change
 * m_stateMap and the rows, and a deletion then sets the tree marks again from the map. The caller
 * fills the dialog with SetRelateDeviceInfo and reads the outcome with GetRelateDevices, which
 * looks at the map and not at the table. The table is shown through a proxy, so a view position is
 * mapped back before a row is deleted.
 */
#include "VideoTalk/CardManager/videotalkrelatedevicedlg.h"

#include <algorithm>

#include <QHeaderView>
#include <QMetaType>
#include <QPushButton>
#include <QStandardItem>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "ui_videotalkrelatedevicedlg.h"

namespace {
enum Column { ColNumber = 0, ColName = 1, ColOperation = 2 };
constexpr int kDoorStationType = 10;
constexpr int kDeviceNode = 2;
constexpr int kConfirm = 1024;
constexpr int kRefuse = 8192;
} // namespace

VideoTalkRelateDeviceDlg::VideoTalkRelateDeviceDlg(QWidget* parent, VideoTalkPersonDataManage* store)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
    , m_ui(new Ui::VideoTalkRelateDeviceDlg)
    , m_store(store ? store : VideoTalkPersonDataManage::Instance())
{
    // A queued connection looks up argument types by name, so the int64_t of SignalSaveOK and
    // SignalCancel is registered under that spelling.
    qRegisterMetaType<int64_t>("int64_t");
    m_ui->setupUi(GetCentralWidget());
    setFixedSize(616, 566);
    SetTitle(tr("Relate Device"));
    SetupTree();
    SetupTable();
    connect(m_ui->btnOK, &QPushButton::clicked, this, &VideoTalkRelateDeviceDlg::OnBtnOkClicked);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &VideoTalkRelateDeviceDlg::OnBtnCancelClicked);
    m_visibleItems.clear();
}

VideoTalkRelateDeviceDlg::~VideoTalkRelateDeviceDlg()
{
    // The views go first with the dialog's children; the table model has no parent.
    m_ui->tbvSelectedDevices->setModel(nullptr);
    // As a child of the dialog the proxy would otherwise go only in the base destructor, after its
    // source model.
    delete m_tableProxy;
    m_tableProxy = nullptr;
    delete m_tableModel;
}

void VideoTalkRelateDeviceDlg::SetupTree()
{
    MeridLogic::IDeviceManager* devices = m_store->Services().deviceManager;
    MeridComponent::GroupTreeCtrl* tree = m_ui->tvDevice;
    // Without the device logic there is no tree to choose from.
    if (devices)
        m_treeModel = new MeridModel::GroupTreeModel(devices, 1, this);
    tree->SetDeviceManager(devices);
    if (m_treeModel)
        tree->SetModel(m_treeModel);
    tree->SetDragDropMode(0);
    tree->SetSortType(2);
    tree->SetTopDevice(kDoorStationType);
    tree->HideNodeChannel(true);
    tree->HideNodeEmap(true);
    tree->AddDeviceWhiteList(kDoorStationType);
    connect(tree, &MeridComponent::DeviceTreeCtrl::SignalChecked, this, &VideoTalkRelateDeviceDlg::OnDeviceTreeCheck);
    tree->EnableCheckBox(true);
}

void VideoTalkRelateDeviceDlg::SetupTable()
{
    const QStringList headers{tr("No."), tr("DeviceName"), tr("Operation")};
    m_tableModel = new AcsStandardItemModel(0, headers.size());
    LXGUI::LXTableView* view = m_ui->tbvSelectedDevices;
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setAlternatingRowColors(true);
    view->header()->setStretchLastSection(true);
    m_tableProxy = new QListSortFilterProxyModel(this);
    m_tableProxy->setSourceModel(m_tableModel);
    view->setModel(m_tableProxy);
    for (int column = 0; column < headers.size(); ++column)
        m_tableModel->setHeaderData(column, Qt::Horizontal, headers.at(column), Qt::EditRole);
    // Widths are set after setModel, because the header has no sections to resize before that.
    view->setColumnWidth(ColNumber, 60);
    view->setColumnWidth(ColName, 100);
    view->setColumnWidth(ColOperation, 54);
}

void VideoTalkRelateDeviceDlg::SetRelateDeviceInfo(const std::vector<int64_t>& devices, int64_t iCurSelDataID,
                                                   const QString& groupName)
{
    m_iCurSelDataID = iCurSelDataID;
    m_groupName = groupName;
    m_ui->tbvSelectedDevices->setColumnWidth(ColNumber, 60);
    m_ui->tbvSelectedDevices->setColumnWidth(ColName, 100);
    // removeRows leaves the header labels in place, which clear() would drop as well.
    m_tableModel->removeRows(0, m_tableModel->rowCount());
    m_stateMap.clear();
    for (int64_t id : devices) {
        AddDeviceRow(id);
        m_stateMap.insert(id, Kept);
    }
    // The marks are read from the finished map, so this follows the loop; a station left over from
    // the previous organisation loses its mark here.
    RefreshTreeChecks();
    m_ui->lineOstGroupNameReadOnly->setText(groupName);
    m_ui->lineOstGroupNameReadOnly->setVisible(true);
    m_ui->EditWidget->setVisible(true);
    update();
}

void VideoTalkRelateDeviceDlg::GetRelateDevices(std::vector<int64_t>& devices)
{
    devices.clear();
    // QMap iterates in key order, which gives the sorted result: with 3 Kept, 5 Removed and 9
    // Added the list is 3, 9 before the store filters it in place.
    for (auto it = m_stateMap.cbegin(); it != m_stateMap.cend(); ++it) {
        if (it.value() != Removed)
            devices.push_back(it.key());
    }
    m_store->FilterIntercomDevices(devices);
}

int VideoTalkRelateDeviceDlg::StateOf(int64_t deviceId) const
{
    // The explicit default matters: value() without one gives 0 for an unknown device, and 0 is
    // Kept.
    return m_stateMap.value(deviceId, -1);
}

void VideoTalkRelateDeviceDlg::OnBtnOkClicked()
{
    // Emitted before accept(), so a directly connected slot runs while the dialog is still open.
    emit SignalSaveOK(m_iCurSelDataID);
    accept();
}

void VideoTalkRelateDeviceDlg::OnBtnCancelClicked()
{
    emit SignalCancel(m_iCurSelDataID);
    reject();
}

void VideoTalkRelateDeviceDlg::OnDeviceTreeCheck(const QModelIndex& iIndex, bool bCheck)
{
    QStandardItem* item = m_ui->tvDevice->GetItem(iIndex);
    if (!item)
        return;
    // Collected anew for each click, because ApplyCheck skips whatever is not in this list.
    m_visibleItems.clear();
    m_ui->tvDevice->GetVisibleItem(item, m_visibleItems);
    // ApplyCheck looks the node up in m_treeModel, so it gets the item's own index and not the one
    // the signal carried.
    ApplyCheck(item->index(), bCheck);
}

void VideoTalkRelateDeviceDlg::ApplyCheck(const QModelIndex& index, bool check)
{
    QStandardItem* item = m_treeModel ? m_treeModel->itemFromIndex(index) : nullptr;
    // A node the tree does not show is skipped with everything below it.
    if (!item || std::find(m_visibleItems.begin(), m_visibleItems.end(), item) == m_visibleItems.end())
        return;
    const int64_t id = item->data(MeridModel::TreeRoleNodeId).toLongLong();
    const int kind = item->data(MeridModel::TreeRoleNodeKind).toInt();
    const int type = item->data(MeridModel::TreeRoleDeviceType).toInt();
    // A node without a type reads as 0 and passes, so the walk can go on to its children; any
    // other type ends this branch.
    if (type != kDoorStationType && type != 0)
        return;
    // The map remembers where a station came from. A related one goes from Kept to Removed and
    // back to Kept; a new one goes from no entry to Added and back to no entry. Ticking a station
    // that is already Kept or Added changes nothing, so it gets no second row.
    if (kind == kDeviceNode) {
        const int state = StateOf(id);
        if (check) {
            if (state == -1) {
                AddDeviceRow(id);
                m_stateMap.insert(id, Added);
            } else if (state == Removed) {
                AddDeviceRow(id);
                m_stateMap.insert(id, Kept);
            }
        } else if (state == Kept) {
            RemoveDeviceRow(id);
            m_stateMap.insert(id, Removed);
        } else if (state == Added) {
            RemoveDeviceRow(id);
            m_stateMap.remove(id);
        }
    }
    for (int row = 0;; ++row) {
        const QModelIndex child = m_treeModel->index(row, 0, index);
        if (!child.isValid())
            break;
        ApplyCheck(child, check);
    }
}

// Adds no row when there is no device manager, when GetDeviceInfo returns anything but 0, or when
// the name is empty. The state map is left to the callers.
void VideoTalkRelateDeviceDlg::AddDeviceRow(int64_t id)
{
    QString name;
    if (MeridLogic::IDeviceManager* devices = m_store->Services().deviceManager) {
        MeridLogic::TabDevice_t info;
        if (devices->GetDeviceInfo(id, info) == 0)
            name = QString::fromUtf8(info.m_name.c_str());
    }
    if (name.isEmpty())
        return;
    const int row = m_tableModel->rowCount();
    auto* number = new QStandardItem(QString::number(row + 1));
    number->setCheckable(false);
    auto* nameItem = new QStandardItem(name);
    // The identifier is kept as text in the name cell; RemoveDeviceRow and
    // OnTableItemDeleteClicked parse it back from there, so the three must change together.
    nameItem->setData(QString::number(id), Qt::UserRole);
    m_tableModel->appendRow({number, nameItem, new QStandardItem});

    auto* cell = new ACSTableOperateItemWidget(this);
    cell->AddOperateButton(ACSTableOperateItemWidget::BtnDelete);
    if (QPushButton* remove = cell->GetOperateButton(ACSTableOperateItemWidget::BtnDelete))
        connect(remove, &QPushButton::clicked, this, &VideoTalkRelateDeviceDlg::OnTableItemDeleteClicked);
    m_ui->tbvSelectedDevices->setIndexWidget(m_tableProxy->index(row, ColOperation), cell);
}

void VideoTalkRelateDeviceDlg::RemoveDeviceRow(int64_t id)
{
    for (int row = 0; row < m_tableModel->rowCount(); ++row) {
        const QStandardItem* nameItem = m_tableModel->item(row, ColName);
        if (nameItem && nameItem->data(Qt::UserRole).toString().toLongLong() == id) {
            m_tableModel->removeRow(row);
            return;
        }
    }
}

void VideoTalkRelateDeviceDlg::RefreshTreeChecks()
{
    if (!m_treeModel)
        return;
    for (int row = 0;; ++row) {
        QStandardItem* top = m_treeModel->item(row, 0);
        if (!top)
            break;
        RefreshTreeChecksBelow(top);
    }
}

void VideoTalkRelateDeviceDlg::RefreshTreeChecksBelow(QStandardItem* item)
{
    if (item->data(MeridModel::TreeRoleNodeKind).toInt() == kDeviceNode) {
        // Removed and -1 both clear the mark, so an earlier tick does not linger.
        const int state = StateOf(item->data(MeridModel::TreeRoleNodeId).toLongLong());
        // Through the tree, so that the groups above show the mark of their stations.
        m_ui->tvDevice->CheckItem(item, state == Kept || state == Added);
    }
    for (int row = 0; row < item->rowCount(); ++row) {
        if (QStandardItem* child = item->child(row, 0))
            RefreshTreeChecksBelow(child);
    }
}

void VideoTalkRelateDeviceDlg::OnTableItemDeleteClicked()
{
    // One slot serves the Delete button of every row; the button's parent is taken as the cell
    // widget that marks the row.
    auto* button = qobject_cast<QWidget*>(sender());
    QWidget* cell = button ? button->parentWidget() : nullptr;
    if (!cell)
        return;
    if (LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"), tr("Are you sure to delete the device?"),
                                             kConfirm | kRefuse) != kConfirm)
        return;
    // Rows shift as others are deleted, so the row is found by position at this moment. An index
    // widget is a child of the viewport, and its geometry is therefore in the coordinates indexAt
    // expects.
    const QModelIndex at = m_ui->tbvSelectedDevices->indexAt(cell->geometry().topLeft());
    if (!at.isValid())
        return;
    const int row = m_tableProxy->mapToSource(at).row();
    const QStandardItem* nameItem = m_tableModel->item(row, ColName);
    const int64_t id = nameItem ? nameItem->data(Qt::UserRole).toString().toLongLong() : 0;
    // The same transitions as unticking in the tree. The identifier has been read before
    // removeRow, which deletes the row's items.
    const int state = StateOf(id);
    if (state == Kept)
        m_stateMap.insert(id, Removed);
    else if (state == Added)
        m_stateMap.remove(id);
    m_tableModel->removeRow(row);
    RefreshTreeChecks();
}
