/*
 * Shows a tree with check boxes for choosing copy targets and sends the ticked ones as strings on
 * OK. CreateTree must run before PlaceTree, which connects the tree and lays it out. From then on
 * OnGroupTreeChkChanged keeps the ticked nodes in m_checked as pairs of kind and id, and OnOk
 * turns them into targets through SourceOf.
 */
#include "AlarmCtrl/AlarmSchemeData/schemecopytopopup.h"

#include <QHBoxLayout>
#include <QStandardItem>
#include <QVBoxLayout>

#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"

namespace {
constexpr int kNodeDevice = 2;
constexpr int kNodeChannel = 3;
} // namespace

SchemeCopyToPopup::SchemeCopyToPopup(const QString& formName, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, CloseButton)
{
    QWidget* central = GetCentralWidget();
    if (central->objectName().isEmpty())
        central->setObjectName(formName);
    central->resize(376, 554);
    central->setWindowTitle(QStringLiteral("Form"));
    auto* verticalLayout = new QVBoxLayout(central);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(10, 10, 10, 10);
    // Stays empty until CreateTree puts the tree into it.
    m_treeHolder = new QWidget(central);
    m_treeHolder->setObjectName(QStringLiteral("wndDevTree"));
    m_treeHolder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout->addWidget(m_treeHolder);

    setFixedSize(222, 500);
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &SchemeCopyToPopup::OnOk);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &SchemeCopyToPopup::OnCancel);
    // Must follow setFixedSize, because the position is computed from the dialog's own width and
    // height.
    PlaceAboveParent();
}

SchemeCopyToPopup::~SchemeCopyToPopup() = default;

MeridComponent::GroupTreeCtrl* SchemeCopyToPopup::CreateTree(MeridLogic::IDeviceManager* devices,
                                                             QStandardItemModel* model)
{
    // The holder is the tree's parent and so deletes it; callers must not delete the returned
    // pointer.
    m_tree = new MeridComponent::GroupTreeCtrl(m_treeHolder);
    m_tree->SetDeviceManager(devices);
    m_tree->SetModel(model);
    m_tree->SetDragDropMode(0);
    m_tree->HideNodeEmap(true);
    m_tree->EnableCheckBox(true);
    return m_tree;
}

void SchemeCopyToPopup::PlaceTree()
{
    // Ticks changed before this connection are not recorded in m_checked.
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalChecked, this, &SchemeCopyToPopup::OnGroupTreeChkChanged);
    auto* box = new QHBoxLayout(m_treeHolder);
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
    box->addWidget(m_tree);
}

void SchemeCopyToPopup::PlaceAboveParent()
{
    QWidget* anchor = parentWidget();
    if (anchor == nullptr)
        return;
    // Lines up the right edges and leaves 10 pixels above the parent. A parent with its top right
    // corner at (800, 600) puts the 222 by 500 dialog at (578, 90).
    const QPoint corner = anchor->mapToGlobal(QPoint(anchor->width(), 0));
    move(corner.x() - width(), corner.y() - (height() + 10));
}

void SchemeCopyToPopup::OnGroupTreeChkChanged(const QModelIndex& index, bool checked)
{
    m_tree->UpdateSelectedState(m_tree->GetSelectedItem(), checked);
    std::vector<QStandardItem*> on;
    // One click can change several nodes, so both the ticked and the unticked items found from the
    // index are merged into m_checked.
    std::vector<QStandardItem*> off;
    m_tree->GetCheckedItem(index, on);
    m_tree->GetUnCheckedItem(index, off);
    auto node = [](const QStandardItem* item) {
        // The kind is part of the key because a device and a channel may share an id: (2, 7) and
        // (3, 7) stay apart.
        return qMakePair(item->data(MeridModel::TreeRoleNodeKind).toInt(),
                         item->data(MeridModel::TreeRoleNodeId).toLongLong());
    };
    for (const QStandardItem* item : on) {
        if (item != nullptr)
            m_checked.insert(node(item));
    }
    for (const QStandardItem* item : off) {
        if (item != nullptr)
            m_checked.remove(node(item));
    }
}

// Returns the id of the online device a node stands for or belongs to, or -1 if there is none.
// Read channel only when channelFound is true. That flag can be true even with a result of -1,
// when the channel exists but its device is offline.
qint64 SchemeCopyToPopup::OnlineDeviceOf(MeridLogic::IDeviceManager* devices, int nodeKind, qint64 nodeId,
                                         bool& channelFound, MeridLogic::ChannelRecord& channel)
{
    qint64 deviceId = -1;
    // The kind is tested first, so a device id is never looked up as a channel. A result of 0 from
    // GetChannel counts as found.
    channelFound = nodeKind == kNodeChannel && devices->GetChannel(nodeId, channel) == 0;
    if (channelFound)
        deviceId = channel.m_deviceId;
    else if (nodeKind == kNodeDevice)
        deviceId = nodeId;
    if (deviceId < 0 || !devices->IsDeviceOnline(deviceId))
        return -1;
    return deviceId;
}

void SchemeCopyToPopup::OnOk()
{
    QList<QString> targets;
    for (const QPair<int, qint64>& node : qAsConst(m_checked)) {
        // Nodes for which SourceOf gives an empty string are left out.
        const QString target = SourceOf(node.first, node.second);
        if (!target.isEmpty())
            targets.append(target);
    }
    // Without a usable target no signal is sent, and the dialog just closes.
    if (!targets.isEmpty())
        emit SignalCopyTo(targets);
    close();
}

// Sends nothing and leaves the ticks in m_checked as they are.
void SchemeCopyToPopup::OnCancel()
{
    close();
}
