#include "ACS/ACSAuthorityManager/centralizetreewidget.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItem>

#include "ACS/ACSAuthorityManager/centralizetreemodel.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/treeproxymodel.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxtreeview.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/acsreaderinfo.h"
#include "meridmodel/acstreemodelexpand.h"

namespace AccessControlUI {

namespace {
constexpr int kRoleId = 1057;
constexpr int kRoleKind = 1058;
constexpr int kRoleNumber = 1059;
constexpr int kRoleOnline = 1060;
constexpr int kRoleMayCheck = 1061;
constexpr int kDeviceTypeController = 12;
constexpr int kChannelKindDoor = 6;

const char* const kIconFiles[8] = {
    "./Skin/theme1/ACS/DeviceTree/MasterControlOnline.png", "./Skin/theme1/ACS/DeviceTree/MasterControlOffline.png",
    "./Skin/theme1/ACS/DeviceTree/SubControlOnline.png",    "./Skin/theme1/ACS/DeviceTree/SubControlOffline.png",
    "./MeridModelRes/Images/TreeIcon/DoorOnline.png",       "./MeridModelRes/Images/TreeIcon/DoorOffline.png",
    "./Skin/theme1/ACS/DeviceTree/ReaderOnline.png",        "./Skin/theme1/ACS/DeviceTree/ReaderOffline.png",
};

int64_t ReaderNumber(const QStringList& readers, int position)
{
    if (position >= readers.size())
        return -1;
    bool ok = false;
    const qlonglong number = readers.at(position).toLongLong(&ok);
    return ok ? number : -1;
}

int64_t IdOf(const QStandardItem* item)
{
    return item->data(kRoleId).toString().toLongLong();
}
} // namespace

CentralizeTreeWidget::CentralizeTreeWidget(QWidget* parent, MeridModel::ACSTreeModelExpand* treeExpand,
                                           RightManagerAnalyse* rightManager)
    : QWidget(parent)
    , m_treeExpand(treeExpand)
    , m_rightManager(rightManager)
{
    m_form.SetupUi(this);
    for (int i = 0; i < 8; ++i)
        m_icons[i] = QIcon(QString::fromLatin1(kIconFiles[i]));
    m_model = new CentralizeTreeModel(this);
    m_proxy = new TreeProxyModel(this);
    m_proxy->SetTreeSourceModel(m_model);

    LXGUI::LXTreeView* view = m_form.treeCentralizeDevice;
    view->setModel(m_proxy);
    view->setDragDropMode(QAbstractItemView::NoDragDrop);
    view->setHeaderHidden(true);
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->header()->setStretchLastSection(false);
    view->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    view->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    view->setAnimated(true);
    view->setFocusPolicy(Qt::NoFocus);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_form.SearchTreeEdit->ClearTextContent();
    connect(m_form.SearchTreeEdit, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this,
            &CentralizeTreeWidget::OnClickTreeSeartch);
    m_subControllerItems.clear();
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("CentralizeTreeWidget.css"), QStringLiteral("theme1/ACS"));
}

CentralizeTreeWidget::~CentralizeTreeWidget()
{
    m_form.treeCentralizeDevice->setModel(nullptr);
    delete m_proxy;
    delete m_model;
}

void CentralizeTreeWidget::SetServices(MeridModel::ACSTreeModelExpand* treeExpand, RightManagerAnalyse* rightManager)
{
    m_treeExpand = treeExpand;
    m_rightManager = rightManager;
}

void CentralizeTreeWidget::SetDevice(MeridLogic::IDeviceManager* devices, int64_t deviceId, bool readerMode)
{
    m_devices = devices;
    m_deviceId = deviceId;
    m_mode = readerMode ? 1 : 0;
    BuildTree();
}

void CentralizeTreeWidget::ConnectItemChanged()
{
    DisconnectItemChanged();
    connect(m_model, &QStandardItemModel::itemChanged, this, &CentralizeTreeWidget::OnDeviceModeItemChanged);
}

void CentralizeTreeWidget::DisconnectItemChanged()
{
    disconnect(m_model, &QStandardItemModel::itemChanged, this, &CentralizeTreeWidget::OnDeviceModeItemChanged);
}

QStandardItem* CentralizeTreeWidget::CreateItem(int64_t id, int kind, const QString& name, unsigned number,
                                                bool online) const
{
    if (id < 0)
        return nullptr;
    auto* item = new QStandardItem(name);
    item->setToolTip(name);
    item->setCheckable(true);
    item->setCheckState(Qt::Unchecked);
    item->setIcon(m_icons[kind * 2 + (online ? 0 : 1)]);
    item->setData(QString::number(id), kRoleId);
    item->setData(name, Qt::DisplayRole);
    item->setData(static_cast<unsigned>(kind), kRoleKind);
    item->setData(online, kRoleOnline);
    item->setData(number, kRoleNumber);
    item->setData(online, kRoleMayCheck);
    item->setCheckable(online);
    // An offline node shows no check box until the group's items are marked.
    if (!online)
        item->setData(QVariant(), Qt::CheckStateRole);
    return item;
}

void CentralizeTreeWidget::BuildTree()
{
    m_subControllerItems.clear();
    if (!m_devices || !m_devices->IsDeviceOnline(m_deviceId))
        return;
    DisconnectItemChanged();

    if (m_devices->GetDeviceType(m_deviceId) == kDeviceTypeController) {
        if (MeridLogic::IDevice* device = m_devices->GetDevice(m_deviceId)) {
            const QString name = QString::fromStdString(device->GetName());
            device->Release();
            m_model->clear();
            m_root = CreateItem(m_deviceId, KindMaster, name, 0, true);
            if (m_root) {
                m_model->appendRow(m_root);
                AddSubControllers();
            }
        }
    }

    LXGUI::LXTreeView* view = m_form.treeCentralizeDevice;
    if (m_proxy->rowCount() > 0) {
        view->expandAll();
        view->setCurrentIndex(m_proxy->index(0, 0));
    }
    ConnectItemChanged();
    m_form.SearchTreeEdit->show();
}

void CentralizeTreeWidget::AddSubControllers()
{
    std::vector<MeridModel::ACSSubControlInfo_t> subControls;
    if (m_treeExpand)
        m_treeExpand->GetSubControlInfo(m_deviceId, subControls);
    if (subControls.empty())
        return;

    // The master's door channels by their number on the master.
    QMap<int, MeridLogic::ChannelRecord> doorChannels;
    std::vector<int64_t> channelIds;
    m_devices->GetDeviceChannels(m_deviceId, channelIds);
    for (const int64_t channelId : channelIds) {
        MeridLogic::ChannelRecord channel;
        if (m_devices->GetChannel(channelId, channel) == 0 && channel.m_kind == kChannelKindDoor)
            doorChannels.insert(channel.m_number, channel);
    }

    for (const MeridModel::ACSSubControlInfo_t& sub : subControls) {
        if (m_subControllerItems.contains(sub.number))
            continue;
        QStandardItem* subItem = CreateItem(sub.number, KindSubController, sub.name,
                                            static_cast<unsigned>(sub.number), sub.online);
        if (!subItem)
            continue;
        m_root->appendRow(subItem);
        m_subControllerItems.insert(sub.number, subItem);

        for (const MeridModel::ACSSubControlDoor_t& door : sub.doors) {
            const auto channel = doorChannels.constFind(door.doorNo);
            if (channel == doorChannels.constEnd())
                continue;
            QStandardItem* doorItem = CreateItem(door.doorNo, KindDoor, QString::fromStdString(channel->m_name),
                                                 static_cast<unsigned>(door.doorNo), sub.online);
            if (!doorItem)
                continue;
            subItem->appendRow(doorItem);

            MeridModel::_AcsReaderInfo reader;
            if (m_rightManager)
                m_rightManager->GetDoorReaderInfo(static_cast<uint64_t>(channel->m_id), reader);
            if (m_mode != 1)
                continue;
            // A door entry without the reader's number gets no node for that reader.
            if (!reader.strFirstReader.isEmpty()) {
                const int64_t number = ReaderNumber(door.readers, 0);
                if (QStandardItem* entry = CreateItem(number, KindReader, reader.strFirstReader,
                                                      static_cast<unsigned>(number), sub.online))
                    doorItem->appendRow(entry);
            }
            if (sub.bidirectional && !reader.strSecondReader.isEmpty()) {
                const int64_t number = ReaderNumber(door.readers, 1);
                if (QStandardItem* exit = CreateItem(number, KindReader, reader.strSecondReader,
                                                     static_cast<unsigned>(number), sub.online))
                    doorItem->appendRow(exit);
            }
        }
    }
}

void CentralizeTreeWidget::SetGroupItems(const QList<int64_t>& own, const QList<int64_t>& taken)
{
    DisconnectItemChanged();
    m_ownIds = own;
    m_takenIds = taken;

    m_model->SetCheckGuard(false);
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_model->item(row)->setCheckState(Qt::Unchecked);

    // Each node before its children, rows in model order.
    QList<QStandardItem*> pending;
    for (int row = m_model->rowCount() - 1; row >= 0; --row)
        pending.append(m_model->item(row));
    while (!pending.isEmpty()) {
        QStandardItem* item = pending.takeLast();
        for (int row = item->rowCount() - 1; row >= 0; --row)
            pending.append(item->child(row));
        if (item->data(kRoleKind).toInt() != ModeKind())
            continue;
        const int64_t id = IdOf(item);
        const bool online = item->data(kRoleOnline).toBool();
        item->setData(online && !m_takenIds.contains(id), kRoleMayCheck);
        if (m_ownIds.contains(id)) {
            item->setCheckable(true);
            item->setCheckState(Qt::Checked);
        } else if (!m_takenIds.contains(id)) {
            item->setCheckable(true);
            item->setCheckState(Qt::Unchecked);
        } else {
            item->setCheckState(Qt::Unchecked);
            item->setCheckable(false);
        }
    }

    m_model->SetCheckGuard(true);
    ConnectItemChanged();
}

void CentralizeTreeWidget::OnDeviceModeItemChanged(QStandardItem* item)
{
    if (!item || item->column() != 0)
        return;
    const int64_t id = IdOf(item);
    const int kind = item->data(kRoleKind).toInt();
    const QString text = item->text();
    if (kind != ModeKind())
        return;

    if (item->checkState() == Qt::Checked) {
        if (m_takenIds.contains(id)) {
            item->setCheckState(Qt::Unchecked);
            return;
        }
        if (m_ownIds.contains(id))
            return;
        if (m_ownIds.size() >= kMaxCheckedItems) {
            LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(
                tr("The checked amount shall not be more than 16!"));
            item->setCheckState(Qt::Unchecked);
            return;
        }
        m_ownIds.append(id);
        emit SignalCheckItem(id, text, true);
        return;
    }
    if (m_ownIds.contains(id)) {
        m_ownIds.removeAll(id);
        emit SignalCheckItem(id, text, false);
    }
}

QStandardItem* CentralizeTreeWidget::FindItem(int64_t id) const
{
    QList<QStandardItem*> pending;
    for (int row = m_model->rowCount() - 1; row >= 0; --row)
        pending.append(m_model->item(row));
    while (!pending.isEmpty()) {
        QStandardItem* item = pending.takeLast();
        if (IdOf(item) == id && item->data(kRoleKind).toInt() == ModeKind())
            return item;
        for (int row = item->rowCount() - 1; row >= 0; --row)
            pending.append(item->child(row));
    }
    return nullptr;
}

void CentralizeTreeWidget::LocateItem(int64_t id)
{
    QStandardItem* item = FindItem(id);
    if (!item)
        return;
    LXGUI::LXTreeView* view = m_form.treeCentralizeDevice;
    const QModelIndex index = m_proxy->mapFromSource(item->index());
    view->setCurrentIndex(index);
    for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent())
        view->expand(ancestor);
    QStandardItem* reference = item->parent() ? item->parent() : item;
    QScrollBar* horizontal = view->horizontalScrollBar();
    const int position = horizontal->sliderPosition();
    const int x = view->visualRect(m_proxy->mapFromSource(reference->index())).x();
    view->scrollTo(index, QAbstractItemView::EnsureVisible);
    horizontal->setSliderPosition(position + x - 20);
}

void CentralizeTreeWidget::SetItemChecked(int64_t id, bool checked)
{
    if (QStandardItem* item = FindItem(id))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CentralizeTreeWidget::OnClickTreeSeartch(QString& keyword)
{
    keyword = keyword.trimmed();
    if (keyword.isEmpty()) {
        OnClickClearTreeSeartchBtn();
        return;
    }
    m_proxy->SetFilterKeyword(QString());
    m_proxy->SetFilterKeyword(keyword);
}

void CentralizeTreeWidget::OnClickClearTreeSeartchBtn()
{
    m_proxy->SetFilterKeyword(QString());
    LXGUI::LXTreeView* view = m_form.treeCentralizeDevice;
    if (view->rootIndex().isValid())
        view->setCurrentIndex(view->rootIndex());
}

} // namespace AccessControlUI
