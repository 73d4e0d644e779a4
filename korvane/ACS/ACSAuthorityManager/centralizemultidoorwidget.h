#pragma once

#include <cstdint>
#include <vector>

#include <QWidget>

#include "ACS/ACSAuthorityManager/smallgrouprecords.h"

class QVBoxLayout;
class RightManagerAnalyse;
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class ACSTreeModelExpand;
}
namespace Nexa {
struct AcsMultiDoorLock_t;
}

namespace AccessControlUI {

class CentralizeGroupSelectWidget;

// The door groups of an interlock on a centralized controller: shows the rule's door queues as small
// groups of the controller's doors and turns the groups the operator made back into door queues. It stores
// nothing; the interlock editor hands it the rule and takes the queues back on OK.
class CentralizeMultiDoorWidget : public QWidget
{
    Q_OBJECT
public:
    // The services go to the group selector's controller tree; none is owned.
    explicit CentralizeMultiDoorWidget(QWidget* parent = nullptr, MeridModel::ACSTreeModelExpand* treeExpand = nullptr,
                                       RightManagerAnalyse* rightManager = nullptr);

    void SetServices(MeridModel::ACSTreeModelExpand* treeExpand, RightManagerAnalyse* rightManager);
    // Keeps the rule's controller and shows its door queues as door groups.
    void LoadRule(MeridLogic::IDeviceManager* devices, const Nexa::AcsMultiDoorLock_t* rule);
    // Writes the kept controller into the rule and replaces its queues by the groups that have doors.
    void CollectDoorGroups(Nexa::AcsMultiDoorLock_t* rule) const;

    CentralizeGroupSelectWidget* GroupSelect() const { return m_groupSelect; }
    int64_t DeviceId() const { return m_deviceId; }

private:
    void SetupUi();
    // One numbered, captioned group per door queue; a door the controller has no door channel for is left out.
    std::vector<SmallGroup_t> BuildDoorGroups(const Nexa::AcsMultiDoorLock_t& rule) const;

    QVBoxLayout* m_verticalLayout = nullptr;
    CentralizeGroupSelectWidget* m_groupSelect = nullptr;
    MeridLogic::IDeviceManager* m_devices = nullptr;
    int64_t m_deviceId = 0;
};

} // namespace AccessControlUI
