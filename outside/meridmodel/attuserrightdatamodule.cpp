/*
 * Keeps the three pointers only when all are given; a refused call returns before assigning, so
 * what an earlier Init set stays.
 */
#include "meridmodel/attuserrightdatamodule.h"

namespace MeridModel {

int ATTUserRightDataModule::Init(MeridLogic::IDeviceManager* deviceManager, MeridLogic::IAccessControl* accessControl,
                                 ACSUserDataManager* userData)
{
    if (!deviceManager || !accessControl || !userData)
        return -1;
    m_deviceManager = deviceManager;
    m_accessControl = accessControl;
    m_userData = userData;
    return 0;
}

} // namespace MeridModel
