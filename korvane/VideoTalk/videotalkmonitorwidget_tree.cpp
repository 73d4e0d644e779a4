// The monitoring page's tree of device groups with its door stations and video devices: opening video by
// double-click or drop, the context menu with its group requests, and selecting a clicked window's device.
// Everything here runs on the GUI thread.

#include "VideoTalk/videotalkmonitorwidget.h"

#include <memory>
#include <mutex>
#include <vector>

#include <QAction>
#include <QCursor>
#include <QMimeData>
#include <QStandardItem>

#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "System/qsystem.h"
#include "View/Common/addgroup.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"

namespace {

enum NodeKind {
    GroupNode = 1,
    DeviceNode = 2,
    ChannelNode = 3,
};

enum TreeMenuId {
    MenuAddGroup = 23,
    MenuExpandTree = 24,
    MenuDeleteGroup = 25,
    MenuModifyName = 26,
};

constexpr int kDeviceTypeVideo = 1;
constexpr int kDeviceTypeDoorStation = 10;
constexpr int kDefaultGroup = 1;
constexpr int kRightButton = 2;
constexpr int kInformationButton = 16384;
constexpr int kConfirmButtons = 1024 | 8192;
constexpr int kConfirmed = 1024;

qint64 IdOf(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeId).toLongLong();
}

int KindOf(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeKind).toInt();
}

QString DeviceChannelId(qint64 deviceId)
{
    return QStringLiteral("%1$1$0$0").arg(deviceId);
}

QString ChannelId(qint64 deviceId, int channelNo)
{
    return QStringLiteral("%1$1$0$%2").arg(deviceId).arg(channelNo);
}

} // namespace

void VideoTalkMonitorWidget::InitGroupTree()
{
    // Not in the form's layout: it is laid over the placeholder on every resize.
    m_pGroupTree = new MeridComponent::GroupTreeCtrl(this);
    m_pGroupTree->setObjectName(QStringLiteral("GroupTreeCtrl"));
    m_pGroupTree->SetDeviceManager(m_services.deviceManager);
    m_pGroupTree->SetModel(m_services.groupTreeModel);
    m_pGroupTree->SetDragDropMode(3);
    m_pGroupTree->SetSortType(2);
    m_pGroupTree->SetTopDevice(kDeviceTypeDoorStation);
    m_pGroupTree->HideNodeChannel(true);
    m_pGroupTree->HideNodeEmap(true);
    m_pGroupTree->AddDeviceWhiteList(kDeviceTypeDoorStation);
    m_pGroupTree->AddDeviceWhiteList(kDeviceTypeVideo);
    m_pGroupTree->setGeometry(m_pWgtGroupTreeCtrl->geometry());
    m_pGroupTree->show();
    connect(m_pGroupTree, &MeridComponent::GroupTreeCtrl::SignalClicked, this,
            &VideoTalkMonitorWidget::OnDevTreeClicked);
    connect(m_pGroupTree, &MeridComponent::GroupTreeCtrl::SignalDblClicked, this,
            &VideoTalkMonitorWidget::OnDevTreeDblClicked);
}

void VideoTalkMonitorWidget::ApplyDefaultVideoScale(int wnd)
{
    const int scale = QSystem::GetInstance()->m_SystemConfig.DefaultVideoScale;
    if (scale == 0 || scale == 1)
        m_pRealPlayCtrl->SetWndScaleType(wnd, scale, 0, 0);
}

// --- opening video ---

void VideoTalkMonitorWidget::OpenTreeNode(int64_t id, int kind, int& wnd)
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (kind == DeviceNode) {
        if (!devices->IsDeviceOnline(id))
            return;
        const int type = devices->GetDeviceType(id);
        if (type != kDeviceTypeVideo && type != kDeviceTypeDoorStation)
            return;
        OpenVideoInWnd(DeviceChannelId(id), wnd++, type == kDeviceTypeDoorStation);
    } else if (kind == ChannelNode) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(id, channel) != 0 || !devices->IsDeviceOnline(channel.m_deviceId))
            return;
        OpenVideoInWnd(ChannelId(channel.m_deviceId, channel.m_number), wnd++, false);
    }
}

void VideoTalkMonitorWidget::OpenTreeChildren(const QModelIndex& index, int& wnd)
{
    // The nodes shown below, in the order shown; those that cannot open take no window.
    std::vector<QStandardItem*> items;
    m_pGroupTree->GetVisibleItem(index, items);
    for (const QStandardItem* item : items)
        OpenTreeNode(IdOf(item), KindOf(item), wnd);
}

void VideoTalkMonitorWidget::OnDevTreeDblClicked(QModelIndex iIndex)
{
    int wnd = -1;
    if (m_services.deviceManager == nullptr || m_pRealPlayCtrl->GetSelectedWnd(&wnd, nullptr) != 0 || wnd < 0)
        return;
    ApplyDefaultVideoScale(wnd);
    const QStandardItem* item = m_pGroupTree->GetItem(iIndex);
    if (item == nullptr)
        return;
    if (KindOf(item) == GroupNode)
        OpenTreeChildren(iIndex, wnd);
    else
        OpenTreeNode(IdOf(item), KindOf(item), wnd);
}

int VideoTalkMonitorWidget::OnTreeItemDropped(void* data, void* /*kind*/)
{
    int wnd = -1;
    if (m_pRealPlayCtrl->GetSelectedWnd(&wnd, nullptr) != 0 || wnd < 0)
        return -1;
    ApplyDefaultVideoScale(wnd);
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    MeridModel::GroupTreeModel* model = m_services.groupTreeModel;
    MeridModel::GroupTreeModel::tagMimeData node;
    if (data == nullptr || devices == nullptr)
        return 0;
    QMimeData mime;
    mime.setData(MeridModel::GroupTreeModel::MimeType(), *static_cast<const QByteArray*>(data));
    if (!MeridModel::GroupTreeModel::ParserMimeData(&mime, node))
        return 0;
    switch (node.kind) {
    case GroupNode:
        if (model != nullptr) {
            if (QStandardItem* group = model->GetItem(GroupNode, node.id))
                OpenTreeChildren(group->index(), wnd);
        }
        break;
    case DeviceNode: {
        if (!devices->IsDeviceOnline(node.id))
            break;
        if (devices->GetDeviceType(node.id) == kDeviceTypeVideo) {
            OpenVideoInWnd(DeviceChannelId(node.id), wnd, false);
            break;
        }
        if (node.type == kDeviceTypeDoorStation)
            OpenVideoInWnd(DeviceChannelId(node.id), wnd++, true);
        std::vector<QStandardItem*> items;
        if (QStandardItem* device = model != nullptr ? model->GetItem(DeviceNode, node.id) : nullptr)
            m_pGroupTree->GetVisibleItem(device, items);
        for (const QStandardItem* item : items) {
            if (KindOf(item) == ChannelNode)
                OpenTreeNode(IdOf(item), ChannelNode, wnd);
        }
        break;
    }
    case ChannelNode: {
        // The operator chose this very channel: it replaces the selected window's picture unchecked.
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(node.id, channel) == 0)
            OpenChannelInSelectedWnd(ChannelId(channel.m_deviceId, channel.m_number));
        break;
    }
    default:
        break;
    }
    return 0;
}

// --- the context menu and its group requests ---

void VideoTalkMonitorWidget::OnDevTreeClicked(QModelIndex iIndex, int iMouseButton)
{
    if (iMouseButton != kRightButton)
        return;
    const QStandardItem* item = iIndex.isValid() ? m_pGroupTree->GetItem(iIndex) : nullptr;
    const qint64 nodeId = item != nullptr ? IdOf(item) : -1;
    const auto menu = std::make_unique<LXGUI::LXMenu>(this);
    const auto add = [&](const QString& text, int id, bool enabled = true) {
        QAction* action = menu->addAction(text);
        action->setData(id);
        action->setEnabled(enabled);
    };
    if (item == nullptr) {
        add(tr("Add Group"), MenuAddGroup);
        add(m_bTreeExpanded ? tr("Contract group tree") : tr("Expand group tree"), MenuExpandTree);
    } else if (KindOf(item) == GroupNode) {
        add(tr("Add Group"), MenuAddGroup);
        add(tr("Del Group"), MenuDeleteGroup, nodeId != kDefaultGroup);
        add(tr("Modify Name"), MenuModifyName);
    } else if (KindOf(item) == DeviceNode) {
        add(tr("Modify Name"), MenuModifyName);
    }
    if (menu->isEmpty())
        return;
    const QAction* chosen = menu->exec(QCursor::pos());
    if (chosen != nullptr)
        RunTreeMenuAction(chosen->data().toInt(), nodeId, iIndex);
}

void VideoTalkMonitorWidget::RunTreeMenuAction(int id, int64_t nodeId, const QModelIndex& index)
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    switch (id) {
    case MenuAddGroup:
        if (m_pAddGroup == nullptr) {
            m_pAddGroup = new AddGroup(this, 0);
            AddGroup* dialog = m_pAddGroup;
            connect(dialog, &Facetta::VoAddGroup::SignalNewName, this,
                    [this, dialog](QString name) { OnCreateGroup(dialog->GetParentGroupID(), name); });
            connect(dialog, &Facetta::VoAddGroup::SignalSaveAndNew, this, &VideoTalkMonitorWidget::OnCreateGroup);
        }
        m_pAddGroup->SetParentGroupID(nodeId);
        m_pAddGroup->exec();
        break;
    case MenuExpandTree: {
        m_bTreeExpanded = !m_bTreeExpanded;
        std::vector<MeridLogic::OrganizationNode> groups;
        if (devices == nullptr || m_services.groupTreeModel == nullptr || devices->GetOrganizationTree(groups) != 0)
            break;
        for (const MeridLogic::OrganizationNode& group : groups) {
            QStandardItem* item = m_services.groupTreeModel->GetItem(GroupNode, group.m_id);
            if (m_bTreeExpanded)
                m_pGroupTree->ExpandAllItem(item);
            else
                m_pGroupTree->CollapseAllItem(item);
        }
        break;
    }
    case MenuDeleteGroup: {
        MeridLogic::NodeChildren_t children;
        if (devices == nullptr || devices->GetGroupChildCount(nodeId, children) != 0)
            break;
        if (!children.m_childIds.empty() || !children.m_memberIds.empty() || !children.m_emapIds.empty()) {
            LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"),
                                                 tr("Can't delete this group, please empty it first!"),
                                                 kInformationButton);
            break;
        }
        if (LXGUI::LXMessageBox::ShowInformation(m_pRealPlayCtrl, QObject::tr("Prompt"),
                                                 tr("Are you delete this group?"), kConfirmButtons) != kConfirmed)
            break;
        int result = 0;
        {
            std::lock_guard<wkl::DMutex> lock(m_requestMutex);
            result = devices->DeleteGroup(nodeId);
        }
        // The device logic answers at once: a refusal is the failed answer.
        if (result != 0)
            emit SignalTipNotify(QObject::tr("Prompt"), tr("Delete group failed!"), 1);
        break;
    }
    case MenuModifyName:
        m_pGroupTree->EditItem(index);
        break;
    default:
        break;
    }
}

void VideoTalkMonitorWidget::OnCreateGroup(long long iParentID, QString strName)
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (devices == nullptr)
        return;
    int64_t created = -1;
    {
        std::lock_guard<wkl::DMutex> lock(m_requestMutex);
        created = devices->AddGroup(iParentID, strName.toUtf8().toStdString());
    }
    // Success shows nothing: the tree follows the model.
    if (created < 0)
        emit SignalTipNotify(QObject::tr("Prompt"), tr("Add group failed!"), 1);
}

void VideoTalkMonitorWidget::SelectTreeDevice(int64_t deviceId)
{
    if (m_pGroupTree == nullptr || m_services.deviceManager == nullptr || m_services.groupTreeModel == nullptr)
        return;
    const int type = m_services.deviceManager->GetDeviceType(deviceId);
    if (type == kDeviceTypeDoorStation || type == kDeviceTypeVideo)
        m_pGroupTree->SelectItem(m_services.groupTreeModel->GetItem(DeviceNode, deviceId));
}
