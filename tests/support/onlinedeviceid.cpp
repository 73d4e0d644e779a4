/*
 * Finds devices by name in the manager's list and polls that lookup to wait for a newly added one.
 */
#include "support/onlinedeviceid.h"

#include <vector>

#include <QtTest>

#include "meridlogic/idevicemanager.h"

qint64 OnlineDeviceId(MeridLogic::IDeviceManager* devices, const char* name)
{
    if (devices == nullptr)
        return -1;
    std::vector<MeridLogic::LogicDeviceInfo> all;
    devices->GetDeviceMap(all);
    for (const auto& device : all) {
        // An offline device of that name does not end the search, so a later online one still
        // matches.
        if (device.m_name == name && devices->IsDeviceOnline(device.m_id))
            return device.m_id;
    }
    return -1;
}

qint64 AddOnlineLogicDevice(MeridLogic::IDeviceManager* devices, const char* name, const char* address)
{
    if (devices == nullptr)
        return -1;
    devices->AddDevice(1, name, address, 37777, "admin", "Admin@1234", 1, 0);
    qint64 id = -1;
    // The lookup goes by name, and an id of 0 counts as found.
    const bool online = QTest::qWaitFor([&] { return (id = OnlineDeviceId(devices, name)) >= 0; },
                                        KorvaneTest::WaitMs(5000));
    return online ? id : -1;
}
