/*
 * Converts between the door queues of an interlock rule and the small groups shown in the embedded
 * selector. LoadRule remembers the controller and device manager, sets the selector to doors and
 * fills it with the result of BuildDoorGroups. CollectDoorGroups goes the other way and rebuilds
 * the queues from the selector's current groups. The door number serves as the item id in both
 * directions, which ties the two conversions together.
 */
#include "ACS/ACSAuthorityManager/centralizemultidoorwidget.h"

#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/centralizegroupselectwidget.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"

namespace AccessControlUI {

namespace {
constexpr int kDoorGroups = 0;
}

CentralizeMultiDoorWidget::CentralizeMultiDoorWidget(QWidget* parent, MeridModel::ACSTreeModelExpand* treeExpand,
                                                     RightManagerAnalyse* rightManager)
    : QWidget(parent)
{
    // Has to come first: it creates m_groupSelect, which the next line and the other methods use
    // without a null check.
    SetupUi();
    m_groupSelect->SetServices(treeExpand, rightManager);
}

void CentralizeMultiDoorWidget::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CentralizeMultiDoorWidget"));
    resize(415, 361);
    setWindowTitle(QStringLiteral("CentralizeMultiDoorWidget"));
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(6);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_groupSelect = new CentralizeGroupSelectWidget(this);
    m_groupSelect->setObjectName(QStringLiteral("GroupSelectWidget"));
    m_groupSelect->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_groupSelect->setMinimumSize(200, 100);
    m_verticalLayout->addWidget(m_groupSelect);
}

void CentralizeMultiDoorWidget::SetServices(MeridModel::ACSTreeModelExpand* treeExpand,
                                            RightManagerAnalyse* rightManager)
{
    m_groupSelect->SetServices(treeExpand, rightManager);
}

// A null rule leaves the controller and the groups shown as they were.
void CentralizeMultiDoorWidget::LoadRule(MeridLogic::IDeviceManager* devices, const Nexa::AcsMultiDoorLock_t* rule)
{
    if (!rule)
        return;
    // The controller id and the device manager are stored before BuildDoorGroups runs, because it
    // reads both members.
    m_deviceId = rule->DeviceID;
    m_devices = devices;
    m_groupSelect->SetGroupType(devices, m_deviceId, kDoorGroups);
    m_groupSelect->SetGroups(BuildDoorGroups(*rule));
}

// Looks up each door number of a queue among the controller's channels to get its name. For
// example, a queue with doors 1 and 3 on a controller whose door channels are 1 and 2 gives one
// group holding only door 1.
std::vector<SmallGroup_t> CentralizeMultiDoorWidget::BuildDoorGroups(const Nexa::AcsMultiDoorLock_t& rule) const
{
    std::vector<int64_t> channelIds;
    // Without a device manager the id list stays empty, so the inner loop below never runs and
    // never uses the null pointer.
    if (m_devices)
        m_devices->GetDeviceChannels(m_deviceId, channelIds);
    std::vector<SmallGroup_t> groups;
    int number = 0;
    for (const Nexa::AcsMultiDoorQueue_t& queue : rule.vecDoorQueue) {
        SmallGroup_t group;
        group.id = ++number;
        group.name = QStringLiteral("%1%2").arg(tr("DoorGroup")).arg(number);
        for (const int32_t door : queue.vecDoorIndex) {
            for (const int64_t channelId : channelIds) {
                MeridLogic::ChannelRecord channel;
                // GetChannel returns 0 on success. The kind is tested as well as the number, so a
                // channel of another kind with the same number is not taken for the door.
                if (m_devices->GetChannel(channelId, channel) != 0 || channel.m_number != door
                    || channel.m_kind != MeridLogic::ChannelDoor)
                    continue;
                SmallGroupItem_t item;
                // The id is the door number, not the channel id, since CollectDoorGroups writes it
                // back as a door index.
                item.id = door;
                item.type = 0;
                item.name = QString::fromUtf8(channel.m_name.c_str());
                group.items.push_back(item);
                break;
            }
        }
        // A queue without a matching door still adds an empty group, so group numbers stay in step
        // with the queues.
        groups.push_back(group);
    }
    return groups;
}

void CentralizeMultiDoorWidget::CollectDoorGroups(Nexa::AcsMultiDoorLock_t* rule) const
{
    if (!rule)
        return;
    rule->DeviceID = m_deviceId;
    std::vector<SmallGroup_t> groups;
    m_groupSelect->GetSelectedGroups(groups);
    rule->vecDoorQueue.clear();
    for (const SmallGroup_t& group : groups) {
        Nexa::AcsMultiDoorQueue_t queue;
        queue.MultiDoorLockID = static_cast<int32_t>(rule->KeyID);
        // The count comes from the same items that are copied below: doors 1 and 3 give a
        // DoorCount of 2 and the indexes 1, 3.
        queue.DoorCount = static_cast<int32_t>(group.items.size());
        for (const SmallGroupItem_t& item : group.items)
            queue.vecDoorIndex.push_back(static_cast<int32_t>(item.id));
        rule->vecDoorQueue.push_back(queue);
    }
}

} // namespace AccessControlUI
