#pragma once

#include <cstddef>
#include <vector>

#include <QtTest>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testdeadline.h"

// One test function's installation for the device manager: fresh configuration and program folders, the
// default simulated site, and the device logic module as the application object's device manager. The
// module is unwired and ended before the site goes, so no device of it outlives the site it talks to.
class DeviceSiteFixture
{
public:
    DeviceSiteFixture() { TalClientApp().m_pDeviceManager = LogicDevices(); }
    ~DeviceSiteFixture()
    {
        TalClientApp().m_pDeviceManager = nullptr;
        MeridLogic::MeridLogic::UnInstance();
    }
    DeviceSiteFixture(const DeviceSiteFixture&) = delete;
    DeviceSiteFixture& operator=(const DeviceSiteFixture&) = delete;

    static MeridLogic::IDeviceManager* LogicDevices()
    {
        return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    }

    KorvaneTestEnv& Env() { return m_env; }
    SimSiteFixture& Site() { return m_site; }

    // How many devices the device logic module lists.
    static size_t Count()
    {
        std::vector<int64_t> ids;
        LogicDevices()->GetAllDevices(ids);
        return ids.size();
    }
    // Adds a device through the device logic module and waits until it is listed; its id, or -1.
    // Port 37777, user "admin"; kind is the connection kind.
    static qint64 Add(const char* name, const char* address, int kind = 0, const char* password = "Admin@1234")
    {
        const size_t before = Count();
        LogicDevices()->AddDevice(1, name, address, 37777, "admin", password, 1, kind);
        if (!QTest::qWaitFor([&] { return Count() > before; }, KorvaneTest::WaitMs(3000)))
            return -1;
        std::vector<MeridLogic::LogicDeviceInfo> devices;
        LogicDevices()->GetDeviceMap(devices);
        return devices.back().m_id;
    }

private:
    KorvaneTestEnv m_env;
    SimSiteFixture m_site;
};
