#include "ACS/ACSLogManager/acseventcopytopopup.h"

#include <QHBoxLayout>
#include <QStandardItem>
#include <QVBoxLayout>

#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsgrouptreemodel.h"

namespace {
constexpr int kControllerType = 12;
constexpr int kMaxDeviceType = 18;
constexpr int kMaxChannelKind = 6;
constexpr int kNodeDevice = 2;
constexpr int kNodeChannel = 3;
} // namespace

struct ACSEventCopyToPopup::Form
{
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* wndDevTree = nullptr;

    void setupUi(QWidget* central)
    {
        if (central->objectName().isEmpty())
            central->setObjectName(QStringLiteral("ACSEventCopyToPopup"));
        central->resize(376, 554);
        central->setWindowTitle(QStringLiteral("Form"));
        verticalLayout = new QVBoxLayout(central);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(10);
        verticalLayout->setContentsMargins(10, 10, 10, 10);
        wndDevTree = new QWidget(central);
        wndDevTree->setObjectName(QStringLiteral("wndDevTree"));
        wndDevTree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        verticalLayout->addWidget(wndDevTree);
    }
};

ACSEventCopyToPopup::ACSEventCopyToPopup(const ACSServices& services, int copyType, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, CloseButton), m_ui(new Form), m_services(services),
      m_copyType(copyType)
{
    m_ui->setupUi(GetCentralWidget());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(222, 500);
    InitTree();
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &ACSEventCopyToPopup::OnOk);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &ACSEventCopyToPopup::OnCancel);
    PlaceAboveParent();
}

ACSEventCopyToPopup::~ACSEventCopyToPopup()
{
    delete m_ui;
}

void ACSEventCopyToPopup::InitTree()
{
    m_model = new MeridModel::ACSGroupTreeModel(m_services.deviceManager, 1, m_ui->wndDevTree);
    m_model->SetExpandInterface(m_services.treeExpand);
    m_tree = new MeridComponent::GroupTreeCtrl(m_ui->wndDevTree);
    m_tree->setObjectName(QStringLiteral("treeDevice"));
    m_tree->SetDeviceManager(m_services.deviceManager);
    m_tree->SetModel(m_model);
    m_tree->SetDragDropMode(0);
    m_tree->HideNodeEmap(true);
    m_tree->EnableCheckBox(true);
    m_tree->AddDeviceWhiteList(kControllerType);
    const int keptKind = m_copyType == 1 ? MeridLogic::ChannelDoor : MeridLogic::ChannelAlarmInput;
    if (m_copyType == 1) {
        for (int type = 0; type <= kMaxDeviceType; ++type) {
            if (type != kControllerType)
                m_tree->AddDeviceBlackList(type);
        }
    }
    for (int kind = 0; kind <= kMaxChannelKind; ++kind) {
        if (kind != keptKind)
            m_tree->AddChannelBlackList(kind);
    }
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalChecked, this, &ACSEventCopyToPopup::OnGroupTreeChkChanged);
    auto* box = new QHBoxLayout(m_ui->wndDevTree);
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
    box->addWidget(m_tree);
}

void ACSEventCopyToPopup::PlaceAboveParent()
{
    QWidget* anchor = parentWidget();
    if (anchor == nullptr)
        return;
    const QPoint corner = anchor->mapToGlobal(QPoint(anchor->width(), 0));
    move(corner.x() - width(), corner.y() - (height() + 10));
}

void ACSEventCopyToPopup::OnGroupTreeChkChanged(const QModelIndex& index, bool checked)
{
    m_tree->UpdateSelectedState(m_tree->GetSelectedItem(), checked);
    std::vector<QStandardItem*> on;
    std::vector<QStandardItem*> off;
    m_tree->GetCheckedItem(index, on);
    m_tree->GetUnCheckedItem(index, off);
    auto node = [](const QStandardItem* item) {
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

QString ACSEventCopyToPopup::TargetOf(int nodeKind, qint64 nodeId) const
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (devices == nullptr)
        return QString();
    MeridLogic::ChannelRecord channel;
    qint64 deviceId = -1;
    if (nodeKind == kNodeChannel) {
        if (devices->GetChannel(nodeId, channel) == 0)
            deviceId = channel.m_deviceId;
    } else if (nodeKind == kNodeDevice) {
        deviceId = nodeId;
    }
    if (deviceId < 0 || !devices->IsDeviceOnline(deviceId))
        return QString();
    if (m_copyType == 1) {
        if (nodeKind == kNodeChannel && devices->GetChannel(nodeId, channel) == 0 &&
            channel.m_kind == MeridLogic::ChannelDoor)
            return QStringLiteral("%1$1$0$%2").arg(channel.m_deviceId).arg(channel.m_id);
    } else if (m_copyType == 2) {
        if (devices->GetChannel(nodeId, channel) == 0 && channel.m_kind == MeridLogic::ChannelAlarmInput)
            return QStringLiteral("%1$3$1$%2").arg(channel.m_deviceId).arg(nodeId);
    }
    return QString();
}

void ACSEventCopyToPopup::OnOk()
{
    QList<QString> targets;
    for (const QPair<int, qint64>& node : qAsConst(m_checked)) {
        const QString target = TargetOf(node.first, node.second);
        if (!target.isEmpty())
            targets.append(target);
    }
    if (!targets.isEmpty())
        emit SignalCopyTo(targets);
    close();
}

void ACSEventCopyToPopup::OnCancel()
{
    close();
}
