#include "ACS/ACSLogManager/acseventcopytopopup.h"

#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsgrouptreemodel.h"

namespace {
constexpr int kControllerType = 12;
constexpr int kMaxDeviceType = 18;
constexpr int kMaxChannelKind = 6;
} // namespace

ACSEventCopyToPopup::ACSEventCopyToPopup(const ACSServices& services, int copyType, QWidget* parent)
    : SchemeCopyToPopup(QStringLiteral("ACSEventCopyToPopup"), parent), m_services(services), m_copyType(copyType)
{
    setAttribute(Qt::WA_DeleteOnClose);
    InitTree();
}

ACSEventCopyToPopup::~ACSEventCopyToPopup() = default;

void ACSEventCopyToPopup::InitTree()
{
    m_model = new MeridModel::ACSGroupTreeModel(m_services.deviceManager, 1, TreeHolder());
    m_model->SetExpandInterface(m_services.treeExpand);
    MeridComponent::GroupTreeCtrl* tree = CreateTree(m_services.deviceManager, m_model);
    tree->setObjectName(QStringLiteral("treeDevice"));
    tree->AddDeviceWhiteList(kControllerType);
    const int keptKind = m_copyType == 1 ? MeridLogic::ChannelDoor : MeridLogic::ChannelAlarmInput;
    if (m_copyType == 1) {
        for (int type = 0; type <= kMaxDeviceType; ++type) {
            if (type != kControllerType)
                tree->AddDeviceBlackList(type);
        }
    }
    for (int kind = 0; kind <= kMaxChannelKind; ++kind) {
        if (kind != keptKind)
            tree->AddChannelBlackList(kind);
    }
    PlaceTree();
}

QString ACSEventCopyToPopup::SourceOf(int nodeKind, qint64 nodeId) const
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (devices == nullptr)
        return QString();
    bool channelFound = false;
    MeridLogic::ChannelRecord channel;
    if (OnlineDeviceOf(devices, nodeKind, nodeId, channelFound, channel) < 0 || !channelFound)
        return QString();
    if (m_copyType == 1 && channel.m_kind == MeridLogic::ChannelDoor)
        return QStringLiteral("%1$1$0$%2").arg(channel.m_deviceId).arg(channel.m_id);
    if (m_copyType == 2 && channel.m_kind == MeridLogic::ChannelAlarmInput)
        return QStringLiteral("%1$3$1$%2").arg(channel.m_deviceId).arg(nodeId);
    return QString();
}
