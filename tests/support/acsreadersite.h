#pragma once

#include <memory>
#include <vector>

#include "ACS/ACSAuthorityManager/doorgrouprecords.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"

class RightManagerAnalyse;
namespace MeridModel {
class ACSTreeModelExpand;
}

// The readers of the simulated site as the access-control pages see them: the named devices logged in, the
// access-control module, the access-control tree model and the authority manager wired as the application
// wires them, and the program folder made current (so pictures and sounds resolve). The alarm hub is
// started by the tests that listen to it (StartHub).
class AcsReaderSite : public AlarmSite
{
public:
    explicit AcsReaderSite(const std::vector<const char*>& deviceNames);
    ~AcsReaderSite();

    bool Ready() const { return m_ready; }
    // Device manager, access control, tree model and authority manager.
    const ACSServices& Services() const { return m_services; }
    MeridLogic::IAccessControl* Access() const { return m_services.accessControl; }
    MeridModel::ACSTreeModelExpand* Expand() const { return m_expand.get(); }
    RightManagerAnalyse* Rights() const { return m_rights.get(); }

    // The named device's door of that index as the door-group store keeps it, with its door channel.
    DoorGroupDoor_t StoredDoor(const char* name, int index) const;
    // Takes the named device on or off line at the site and waits (10 s at most) until the device logic
    // sees it so; false when the site has no such device or the logic did not follow.
    bool SetOnline(const char* name, bool online) const;
    // Refusing: the named device's next authority call takes it off line, and it answers nothing from then
    // on. Not refusing: the fault goes and the device comes back on line (waited for, 10 s at most). False
    // when the site has no such device or the logic did not follow.
    bool SetRefusing(const char* name, bool refusing) const;

private:
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    ACSServices m_services;
    bool m_ready = false;
};
