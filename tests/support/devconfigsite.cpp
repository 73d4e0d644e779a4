/*
 * Start builds the environment, the simulated site and the device logic in that order, and Stop
 * takes them down in reverse, since each rests on the ones before it. The two managers are looked
 * up in the logic singleton on each call, so they are there only between Start and Stop.
 */
#include "support/devconfigsite.h"

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "support/korvanetestenv.h"
#include "support/onlinedeviceid.h"
#include "support/simsitefixture.h"

DevConfigSite::DevConfigSite() = default;

DevConfigSite::~DevConfigSite() = default;

MeridLogic::IDeviceManager* DevConfigSite::Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

MeridLogic::IDevConfigManager* DevConfigSite::Config()
{
    return dynamic_cast<MeridLogic::IDevConfigManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(2));
}

bool DevConfigSite::Start(MeridLogic::IMeridLogicObserver* observer)
{
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture);
    if (!m_site->Loaded() || MeridLogic::MeridLogic::Instance()->Init(nullptr, "key") != 0)
        return false;
    Config()->SetDeviceManager(Devices());
    if (Config()->AddObserver(observer) != 0)
        return false;
    // Kept only once AddObserver has succeeded, so Stop after a failed Start does not remove an
    // observer that was never added.
    m_observer = observer;
    return true;
}

qint64 DevConfigSite::Add(const char* name, const char* address)
{
    return AddOnlineLogicDevice(Devices(), name, address);
}

void DevConfigSite::Stop()
{
    if (m_observer != nullptr)
        Config()->RemoveObserver(m_observer);
    m_observer = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_env.reset();
}
