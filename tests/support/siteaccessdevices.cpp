/*
 * Names the simulated access devices that tests aim at and looks up the two logic modules that
 * reach them. The lookups keep nothing; each call asks the library's singleton again.
 */
#include "support/siteaccessdevices.h"

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"

namespace SiteAccessDevices {

// A const at namespace scope is private to its source file by default; the extern declarations in
// the included header are what let other files link to these.
const Device kOffice{"Office Doors", "192.168.1.120", "KVAC0006"};
const Device kLab{"Lab Doors", "192.168.1.121", "KVAC0023"};
const Device kTower{"Tower Doors", "192.168.1.127", "KVAC0031"};
const Device kKiosk{"Kiosk Doors", "192.168.1.128", "KVAC0032"};
const Device kLobby{"Lobby Attendance", "192.168.1.129", "KVAT0033"};
const Device kFacePhoto{"Face Doors", "192.168.1.134", "KVAC0034"};
const Device kFaceData{"Face Data Doors", "192.168.1.135", "KVAC0035"};
const Device kGate{"Gate Lanes", "192.168.1.136", "KVAC0036"};
const Device kSingle{"Single Door", "192.168.1.137", "KVAC0037"};
const Device kPek{"Pek Doors", "192.168.1.138", "KVAC0038"};
const Device kRuf{"Ruf Doors", "192.168.1.139", "KVAC0039"};
const Device kZrn{"Zrn Doors", "192.168.1.141", "KVAC0041"};

MeridLogic::IDeviceManager* Devices()
{
    // The cast gives null when module 1 is not a device manager, so a null result means the lookup
    // failed. Access() does the same with module 6.
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

} // namespace SiteAccessDevices
