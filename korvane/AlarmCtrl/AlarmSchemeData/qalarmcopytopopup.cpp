/*
 * Builds the device tree of the copy dialog and turns its checked nodes into alarm source
 * identifiers. The mode given to the constructor steers both halves: InitTree hides the device and
 * channel types the mode has no use for, and SourceOf tests each node against the same mode again
 * before it composes a string. A mode added or changed in one switch therefore needs the same
 * change in the other.
 */
#include "AlarmCtrl/AlarmSchemeData/qalarmcopytopopup.h"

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

QAlarmCopyToPopup::QAlarmCopyToPopup(int mode, QWidget* parent)
    : SchemeCopyToPopup(QStringLiteral("QAlarmCopyToPopup"), parent), m_mode(mode)
{
    InitTree();
}

QAlarmCopyToPopup::~QAlarmCopyToPopup() = default;

void QAlarmCopyToPopup::InitTree()
{
    m_model = new MeridModel::GroupTreeModel(Devices(), 0, TreeHolder());
    MeridComponent::GroupTreeCtrl* tree = CreateTree(Devices(), m_model);
    // Hiding works by exclusion: each type from 0 to kMaxDeviceType that keep refuses is
    // blacklisted, so a type above that bound would stay visible in every mode.
    auto blackListDevicesBut = [tree](bool (*keep)(int)) {
        for (int type = 0; type <= kMaxDeviceType; ++type) {
            if (!keep(type))
                tree->AddDeviceBlackList(type);
        }
    };
    auto blackListChannelsBut = [tree](int keep) {
        for (int type = 0; type <= kMaxChannelType; ++type) {
            if (type != keep)
                tree->AddChannelBlackList(type);
        }
    };
    switch (m_mode) {
    case 1:
        blackListDevicesBut(IsRecorderType);
        blackListChannelsBut(MeridLogic::ChannelVideo);
        break;
    case 2:
        // Recorders are picked as a whole here, and SourceOf accepts only nodes of kind 2 in this
        // mode.
        tree->HideNodeChannel(true);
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
    PlaceTree();
}

QString QAlarmCopyToPopup::SourceOf(int kind, qint64 id) const
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return QString();
    const int deviceType = devices->GetDeviceType(id);
    bool channelFound = false;
    MeridLogic::ChannelRecord channel;
    // A negative result ends the work before any mode is looked at, so such a node adds no source.
    if (OnlineDeviceOf(devices, kind, id, channelFound, channel) < 0)
        return QString();
    switch (m_mode) {
    case 1:
        // Video channel 34 of device 12 becomes "12$1$0$34"; the whole-device modes put 0 in the
        // last place.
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
