#pragma once

namespace MeridLogic {
class IDeviceManager;
class IAccessControl;
}

namespace MeridModel {

class ACSUserDataManager;

// Attendance rights of the person store: works on the device list, the access-control module and the
// persons of the store it is given.
class ATTUserRightDataModule
{
public:
    // 0; -1 when any of the three is missing.
    int Init(MeridLogic::IDeviceManager* deviceManager, MeridLogic::IAccessControl* accessControl,
             ACSUserDataManager* userData);
    bool IsInitialised() const { return m_deviceManager && m_accessControl && m_userData; }
    MeridLogic::IDeviceManager* GetDeviceManager() const { return m_deviceManager; }
    MeridLogic::IAccessControl* GetAccessControl() const { return m_accessControl; }
    ACSUserDataManager* GetUserData() const { return m_userData; }

private:
    MeridLogic::IDeviceManager* m_deviceManager = nullptr;
    MeridLogic::IAccessControl* m_accessControl = nullptr;
    ACSUserDataManager* m_userData = nullptr;
};

} // namespace MeridModel
