#include "AlarmCtrl/AlarmSchemeData/qalarmcopytopopup.h"

#include <QHBoxLayout>
#include <QStandardItem>
#include <QVBoxLayout>

#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"

namespace {
constexpr int kMaxDeviceType = 18;
constexpr int kMaxChannelType = 6;

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

bool IsRecorderType(int type)
{
    return type == 2 || type == 3 || type == 4 || type == 5 || type == 13;
}
} // namespace

struct QAlarmCopyToPopup::Form
{
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* wndDevTree = nullptr;

    void setupUi(QWidget* central)
    {
        if (central->objectName().isEmpty())
            central->setObjectName(QStringLiteral("QAlarmCopyToPopup"));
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

QAlarmCopyToPopup::QAlarmCopyToPopup(int mode, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, CloseButton), m_ui(new Form), m_mode(mode)
{
    m_ui->setupUi(GetCentralWidget());
    setFixedSize(222, 500);
    InitTree();
    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &QAlarmCopyToPopup::OnOk);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QAlarmCopyToPopup::OnCancel);
    PlaceAboveParent();
}

QAlarmCopyToPopup::~QAlarmCopyToPopup()
{
    delete m_ui;
}

void QAlarmCopyToPopup::InitTree()
{
    m_model = new MeridModel::GroupTreeModel(Devices(), 0, m_ui->wndDevTree);
    m_tree = new MeridComponent::GroupTreeCtrl(m_ui->wndDevTree);
    m_tree->SetDeviceManager(Devices());
    m_tree->SetModel(m_model);
    m_tree->SetDragDropMode(0);
    m_tree->HideNodeEmap(true);
    m_tree->EnableCheckBox(true);
    auto blackListDevicesBut = [this](bool (*keep)(int)) {
        for (int type = 0; type <= kMaxDeviceType; ++type) {
            if (!keep(type))
                m_tree->AddDeviceBlackList(type);
        }
    };
    auto blackListChannelsBut = [this](int keep) {
        for (int type = 0; type <= kMaxChannelType; ++type) {
            if (type != keep)
                m_tree->AddChannelBlackList(type);
        }
    };
    switch (m_mode) {
    case 1:
        blackListDevicesBut(IsRecorderType);
        blackListChannelsBut(MeridLogic::ChannelVideo);
        break;
    case 2:
        m_tree->HideNodeChannel(true);
        blackListDevicesBut(IsRecorderType);
        break;
    case 3:
        blackListDevicesBut([](int type) { return type == 1; });
        break;
    case 4:
        blackListDevicesBut([](int type) { return type == 15; });
        break;
    case 5:
        blackListChannelsBut(MeridLogic::ChannelAlarmInput);
        break;
    default:
        break;
    }
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalChecked, this, &QAlarmCopyToPopup::OnGroupTreeChkChanged);
    auto* box = new QHBoxLayout(m_ui->wndDevTree);
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
    box->addWidget(m_tree);
}

void QAlarmCopyToPopup::PlaceAboveParent()
{
    QWidget* anchor = parentWidget();
    if (anchor == nullptr)
        return;
    const QPoint corner = anchor->mapToGlobal(QPoint(anchor->width(), 0));
    move(corner.x() - width(), corner.y() - height() - 10);
}

void QAlarmCopyToPopup::OnGroupTreeChkChanged(const QModelIndex& index, bool checked)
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
    for (const QStandardItem* item : on)
        m_checked.insert(node(item));
    for (const QStandardItem* item : off)
        m_checked.remove(node(item));
}

QString QAlarmCopyToPopup::SourceOf(int kind, qint64 id) const
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return QString();
    const int deviceType = devices->GetDeviceType(id);
    // The node's device: a removed device or channel has none and is skipped.
    qint64 deviceId = -1;
    MeridLogic::ChannelRecord channel;
    const bool channelFound = kind == 3 && devices->GetChannel(id, channel) == 0;
    if (channelFound)
        deviceId = channel.m_deviceId;
    else if (kind == 2)
        deviceId = id;
    if (deviceId < 0 || !devices->IsDeviceOnline(deviceId))
        return QString();
    switch (m_mode) {
    case 1:
        if (channelFound && channel.m_kind == MeridLogic::ChannelVideo)
            return QStringLiteral("%1$1$0$%2").arg(channel.m_deviceId).arg(channel.m_id);
        break;
    case 2:
        if (kind == 2 && IsRecorderType(deviceType))
            return QStringLiteral("%1$1$0$0").arg(id);
        break;
    case 3:
        if (deviceType == 1)
            return QStringLiteral("%1$1$0$0").arg(id);
        break;
    case 4:
        if (deviceType == 15)
            return QStringLiteral("%1$3$0$0").arg(id);
        break;
    case 5:
        if (channelFound && channel.m_kind == MeridLogic::ChannelAlarmInput)
            return QStringLiteral("%1$3$0$%2").arg(channel.m_deviceId).arg(id);
        break;
    default:
        break;
    }
    return QString();
}

void QAlarmCopyToPopup::OnOk()
{
    QList<QString> sources;
    for (const QPair<int, qint64>& node : qAsConst(m_checked)) {
        const QString source = SourceOf(node.first, node.second);
        if (!source.isEmpty())
            sources.append(source);
    }
    if (!sources.isEmpty())
        emit SignalCopyTo(sources);
    close();
}

void QAlarmCopyToPopup::OnCancel()
{
    close();
}
