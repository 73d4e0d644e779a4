// The Door half of the event linkage page: the doors an event sets always open or always closed, chosen
// in a checkable door tree and listed in the door table, with a choice box per row and a delete button.

#include <QCoreApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QSet>
#include <QShowEvent>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <vector>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSLogManager/acseventvideoeditor.h"
#include "ACS/ACSLogManager/acseventvideoeditorform.h"
#include "ACS/ACSLogManager/eventlinkbtnwidget.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoview.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qstyletableview.h"
#include "lxgui/lxcombobox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsgrouptreemodel.h"
#include "meridmodel/acsreaderinfo.h"

namespace {
constexpr int kKindDevice = 2;
constexpr int kKindChannel = 3;
constexpr int kAccessController = 12;
constexpr int kColNumber = 0;
constexpr int kColControl = 2;
constexpr int kColAction = 3;
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
const char kDeleteStrip[] = "./Skin/theme1/devmanage/delete.png";

qint64 NodeId(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeId).toLongLong();
}

int NodeKind(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeKind).toInt();
}
} // namespace

void ACSEventVideoEditor::CreateDoorTable()
{
    m_doorTable = new QStyleTableView(this);
    m_doorTable->setObjectName(QStringLiteral("doorTableView"));
    m_doorTableModel = new QStandardItemModel(0, 4, this);
    const char* headers[] = {QT_TR_NOOP("No."), QT_TR_NOOP("Link Channel"), QT_TR_NOOP("Control"),
                             QT_TR_NOOP("Action")};
    for (int column = 0; column < 4; ++column) {
        m_doorTableModel->setHeaderData(column, Qt::Horizontal, tr(headers[column]));
        m_doorTableModel->setHeaderData(column, Qt::Horizontal, kCentred, Qt::TextAlignmentRole);
    }
    m_doorTable->setModel(m_doorTableModel);
    m_doorTable->header()->setStretchLastSection(true);
    m_doorTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_doorTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_doorTable->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_doorTable->setAlternatingRowColors(true);
    m_doorTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_doorTable->setRootIsDecorated(false);
    const int widths[] = {80, 260, 200, 100};
    for (int column = 0; column < 4; ++column)
        m_doorTable->setColumnWidth(column, widths[column]);
    connect(m_doorTable, &QAbstractItemView::clicked, this, &ACSEventVideoEditor::OnDoorTableClicked);
    m_doorTable->stackUnder(m_ui->tableView);
}

void ACSEventVideoEditor::CreateDoorTree()
{
    // A tree of the access-control kind: its controllers list their doors.
    m_doorTreeModel = new MeridModel::ACSGroupTreeModel(m_services.deviceManager, 1, this);
    m_doorTree = new MeridComponent::GroupTreeCtrl(m_ui->wndDev);
    m_doorTree->setObjectName(QStringLiteral("doorTree"));
    m_doorTree->SetDeviceManager(m_services.deviceManager);
    m_doorTree->SetModel(m_doorTreeModel);
    m_doorTree->SetDragDropMode(0);
    m_doorTree->EnableCheckBox(true);
    m_doorTree->HideNodeEmap(true);
    m_doorTree->AddDeviceWhiteList(kAccessController);
    // A controller's alarm inputs are no doors to keep open or closed.
    m_doorTree->AddChannelWhiteList(MeridLogic::ChannelDoor);
    connect(m_doorTree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this,
            &ACSEventVideoEditor::OnGroupTreeClick);
    connect(m_doorTree, &MeridComponent::DeviceTreeCtrl::SignalSearchChanged, this,
            &ACSEventVideoEditor::OnSearchChanged);
    m_ui->verticalLayout_2->addWidget(m_doorTree);
    m_doorTree->hide();
}

void ACSEventVideoEditor::ShowDoorHalf()
{
    if (m_doorTree == nullptr)
        CreateDoorTree();
    m_currentTree = m_doorTree;
    m_ui->btnDoor->setChecked(true);
    m_ui->btnVideo->setChecked(false);
    m_doorTable->setGeometry(m_ui->tableView->geometry());
    m_ui->tableView->stackUnder(m_doorTable);
    m_doorTable->raise();

    ClearDoorTable();
    std::vector<QStandardItem*> checked;
    m_doorTree->GetAllCheckedItem(checked);
    if (checked.empty()) {
        for (const LinkDoor_t& door : m_doorMap) {
            emit SignalLoadLinkDoorInfo(door.strDoorID, door.bAlwaysOpen);
            if (QStandardItem* node = DoorNode(door.strDoorID.toLongLong()))
                m_doorTree->CheckItem(node, true);
        }
        return;
    }
    ListCheckedDoors(true);
}

PixmapButtonEx* ACSEventVideoEditor::MakeDeleteButton()
{
    auto* button = new PixmapButtonEx(nullptr);
    button->setFixedSize(18, 18);
    button->setToolTip(QObject::tr("Delete"));
    const QPixmap strip(QString::fromLatin1(kDeleteStrip), "PNG");
    const auto tile = [&strip](int x) { return strip.isNull() ? QPixmap() : strip.copy(x, 0, 18, 18); };
    button->SetPixmaps(tile(0), tile(18), tile(36), tile(54), QPixmap());
    connect(button, &QPushButton::clicked, this, &ACSEventVideoEditor::OnBtnDelDoorClicked);
    return button;
}

// --- rows ---------------------------------------------------------------------------------------------------

void ACSEventVideoEditor::OnLoadLinkDoorInfo(QString doorId, bool alwaysOpen)
{
    const int row = m_doorTableModel->rowCount();
    m_doorTableModel->insertRow(row);
    auto* number = new QStandardItem(QString::number(row + 1));
    number->setData(doorId, Qt::UserRole);
    MeridLogic::ChannelRecord channel;
    QString name;
    if (m_services.deviceManager != nullptr && m_services.deviceManager->GetChannel(doorId.toLongLong(), channel) == 0)
        name = QString::fromStdString(channel.m_name);
    auto* control = new QStandardItem(alwaysOpen ? tr("Always Open") : tr("Always Close"));
    control->setData(alwaysOpen, Qt::UserRole);
    QStandardItem* cells[] = {number, new QStandardItem(name), control};
    for (int column = kColNumber; column <= kColControl; ++column) {
        cells[column]->setData(kCentred, Qt::TextAlignmentRole);
        m_doorTableModel->setItem(row, column, cells[column]);
    }
    auto* cell = new EventLinkBtnWidget(this);
    cell->SetChildWidget(MakeDeleteButton());
    m_doorTable->setIndexWidget(m_doorTableModel->index(row, kColAction), cell);
    m_doorMap.insert(doorId, LinkDoor_t{doorId, alwaysOpen});
}

void ACSEventVideoEditor::FlushPendingDoorRows()
{
    // Rows asked for but not added yet would land after the table was read or emptied: a scheme read back
    // in the same turn as it was loaded would lose its doors, and the next scheme would get them.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void ACSEventVideoEditor::ClearDoorTable()
{
    FlushPendingDoorRows();
    CloseControlBox();
    m_doorTableModel->removeRows(0, m_doorTableModel->rowCount());
}

bool ACSEventVideoEditor::DoorTableHolds(const QString& doorId) const
{
    for (int row = 0; row < m_doorTableModel->rowCount(); ++row) {
        if (m_doorTableModel->index(row, kColNumber).data(Qt::UserRole).toString() == doorId)
            return true;
    }
    return false;
}

bool ACSEventVideoEditor::IsDoorItem(const QStandardItem* item) const
{
    return NodeKind(item) == kKindChannel && item->data(MeridModel::TreeRoleDeviceType).toInt() == kAccessController;
}

QStandardItem* ACSEventVideoEditor::DoorNode(qint64 doorId) const
{
    return m_doorTreeModel != nullptr ? m_doorTreeModel->GetItem(kKindChannel, doorId) : nullptr;
}

void ACSEventVideoEditor::ListCheckedDoors(bool useRememberedChoice)
{
    if (m_currentTree == nullptr)
        return;
    std::vector<QStandardItem*> checked;
    m_currentTree->GetAllCheckedItem(checked);
    for (const QStandardItem* item : checked) {
        if (!IsDoorItem(item))
            continue;
        const QString doorId = QString::number(NodeId(item));
        const auto known = m_doorMap.constFind(doorId);
        const bool alwaysOpen = useRememberedChoice && known != m_doorMap.constEnd() ? known->bAlwaysOpen : true;
        emit SignalLoadLinkDoorInfo(doorId, alwaysOpen);
    }
}

// --- the door tree ------------------------------------------------------------------------------------------

void ACSEventVideoEditor::OnGroupTreeClick(const QModelIndex& index, int button)
{
    // Clicks in the device tree bind nothing.
    if (m_doorTree == nullptr || sender() != m_doorTree)
        return;
    QStandardItem* item = index.isValid() ? m_doorTree->GetItem(index) : nullptr;
    if (item == nullptr || button != Qt::LeftButton)
        return;
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    const int kind = NodeKind(item);
    const qint64 id = NodeId(item);
    // The doors of an offline controller keep whether they are listed, whatever was clicked.
    if (devices != nullptr && kind == kKindDevice && !devices->IsDeviceOnline(id)) {
        m_doorTree->CheckItem(item, false);
        MeridLogic::LogicDeviceInfo device;
        if (devices->GetDeviceInfo(id, device) != 0)
            return;
        for (const int64_t channelId : device.m_channelIds) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(channelId, channel) != 0)
                continue;
            if (QStandardItem* node = DoorNode(channelId)) {
                if (DoorTableHolds(QString::number(channelId)))
                    m_doorTree->CheckItem(node, true);
            }
        }
    } else if (devices != nullptr && kind == kKindChannel) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(id, channel) == 0 && !devices->IsDeviceOnline(channel.m_deviceId)) {
            m_doorTree->CheckItem(item, DoorTableHolds(QString::number(id)));
            return;
        }
    }
    ClearDoorTable();
    ListCheckedDoors(true);
}

void ACSEventVideoEditor::OnSearchChanged()
{
    // The marks survive a search, so doors listed already are listed again; they keep their choice, and
    // reading back takes each door once.
    ListCheckedDoors(true);
}

// --- the control choice -------------------------------------------------------------------------------------

void ACSEventVideoEditor::CloseControlBox()
{
    if (!m_openControlCell.isValid()) {
        m_openControlCell = QPersistentModelIndex();
        return;
    }
    const QModelIndex cell = m_openControlCell;
    m_openControlCell = QPersistentModelIndex();
    // The view deletes the box later; until then it must not cover the cell's text.
    if (QWidget* box = m_doorTable->indexWidget(cell))
        box->hide();
    m_doorTable->setIndexWidget(cell, nullptr);
}

void ACSEventVideoEditor::OnDoorTableClicked(const QModelIndex& index)
{
    if (sender() == nullptr)
        return;
    CloseControlBox();
    if (!index.isValid() || index.model() != m_doorTableModel || index.column() != kColControl)
        return;
    m_openControlCell = index;
    auto* box = new LXGUI::LXComboBox(m_doorTable);
    box->addItem(tr("Always Open"));
    box->addItem(tr("Always Close"));
    box->setCurrentIndex(index.data().toString() == tr("Always Open") ? 0 : 1);
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ACSEventVideoEditor::OnCmbDoorControlChanged);
    m_doorTable->setIndexWidget(index, box);
}

void ACSEventVideoEditor::OnCmbDoorControlChanged(int /*index*/)
{
    auto* box = qobject_cast<QComboBox*>(sender());
    if (box == nullptr || !m_openControlCell.isValid())
        return;
    disconnect(box, nullptr, this, nullptr);
    const QModelIndex cell = m_openControlCell;
    const bool alwaysOpen = box->currentText() == tr("Always Open");
    m_doorTableModel->setData(cell, alwaysOpen, Qt::UserRole);
    m_doorTableModel->setData(cell, box->currentText(), Qt::DisplayRole);
    const QString doorId = m_doorTableModel->index(cell.row(), kColNumber).data(Qt::UserRole).toString();
    // The view lets the box go later, not inside its own signal; the cell shows its new text at once.
    box->hide();
    m_doorTable->setIndexWidget(cell, nullptr);
    const auto known = m_doorMap.find(doorId);
    if (known != m_doorMap.end())
        known->bAlwaysOpen = alwaysOpen;
    m_openControlCell = QPersistentModelIndex();
}

// --- deleting -----------------------------------------------------------------------------------------------

void ACSEventVideoEditor::OnBtnDelDoorClicked()
{
    auto* button = qobject_cast<QWidget*>(sender());
    QWidget* cell = button != nullptr ? button->parentWidget() : nullptr;
    if (cell == nullptr)
        return;
    const QModelIndex index = m_doorTable->indexAt(cell->geometry().center());
    if (!index.isValid())
        return;
    const QString doorId = m_doorTableModel->index(index.row(), kColNumber).data(Qt::UserRole).toString();
    if (m_currentTree != nullptr) {
        if (QStandardItem* node = DoorNode(doorId.toLongLong()))
            m_currentTree->CheckItem(node, false);
    }
    if (m_openControlCell.isValid() && m_openControlCell.row() == index.row())
        CloseControlBox();
    // The view lets the row's cell widget (and the button) go later, not inside the button's signal.
    m_doorTableModel->removeRow(index.row());
}

// --- the editor's side --------------------------------------------------------------------------------------

void ACSEventVideoEditor::SetLinkDoorInfo(const QList<LinkDoor_t>& doors)
{
    // Rows still on their way belong to the scheme shown before; they must not reach this one's door map.
    FlushPendingDoorRows();
    m_doorMap.clear();
    if (m_doorTree != nullptr) {
        std::vector<QStandardItem*> checked;
        m_doorTree->GetAllCheckedItem(checked);
        for (QStandardItem* item : checked)
            m_doorTree->CheckItem(item, false);
    }
    for (const LinkDoor_t& door : doors)
        m_doorMap.insert(door.strDoorID, door);
    ClearDoorTable();
    for (const LinkDoor_t& door : m_doorMap)
        emit SignalLoadLinkDoorInfo(door.strDoorID, door.bAlwaysOpen);
    OnBtnGroupClicked(0);
}

int ACSEventVideoEditor::GetLinkDoorInfo(QList<LinkDoor_t>& doors)
{
    FlushPendingDoorRows();
    doors.clear();
    m_doorMap.clear();
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    for (int row = 0; row < m_doorTableModel->rowCount(); ++row) {
        const QString doorId = m_doorTableModel->index(row, kColNumber).data(Qt::UserRole).toString();
        MeridLogic::ChannelRecord channel;
        if (devices == nullptr || devices->GetChannel(doorId.toLongLong(), channel) != 0 ||
            channel.m_kind != MeridLogic::ChannelDoor)
            continue;
        const bool alwaysOpen = m_doorTableModel->index(row, kColControl).data(Qt::UserRole).toBool();
        m_doorMap.insert(doorId, LinkDoor_t{doorId, alwaysOpen});
    }
    for (const LinkDoor_t& door : m_doorMap)
        doors.append(door);
    return 0;
}

// --- hidden doors -------------------------------------------------------------------------------------------

void ACSEventVideoEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_services.deviceManager == nullptr || m_services.rightManager == nullptr || m_currentTree == nullptr)
        return;
    std::vector<MeridLogic::ChannelRecord> channels;
    m_services.deviceManager->GetChannelMap(channels);
    QSet<qint64> hidden;
    for (const MeridLogic::ChannelRecord& channel : channels) {
        if (channel.m_kind != MeridLogic::ChannelDoor)
            continue;
        MeridModel::_AcsReaderInfo reader;
        if (m_services.rightManager->GetDoorReaderInfo(static_cast<uint64_t>(channel.m_id), reader) != 0 &&
            !reader.bEnable)
            hidden.insert(channel.m_id);
    }
    m_currentTree->HideNodeChannel(hidden);
}
