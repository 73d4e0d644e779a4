#pragma once

#include <memory>

#include <QtGlobal>

class KorvaneTestEnv;
class SimSiteFixture;
namespace MeridLogic {
class IDevConfigManager;
class IDeviceManager;
class IMeridLogicObserver;
} // namespace MeridLogic

// The device logic over the default simulated site with the device configuration module wired to the
// device manager and one observer listening to it: what a test of the module's requests needs around it.
class DevConfigSite
{
public:
    DevConfigSite();
    ~DevConfigSite();
    DevConfigSite(const DevConfigSite&) = delete;
    DevConfigSite& operator=(const DevConfigSite&) = delete;

    static MeridLogic::IDeviceManager* Devices();
    static MeridLogic::IDevConfigManager* Config();

    // A fresh test environment and site, the logic started, the observer added. False when a step failed.
    bool Start(MeridLogic::IMeridLogicObserver* observer);
    // Adds the site's device at that address and waits until it is online: its id, -1 when it did not come.
    qint64 Add(const char* name, const char* address);
    KorvaneTestEnv& Env() { return *m_env; }
    SimSiteFixture& Site() { return *m_site; }
    // Removes the observer, ends the logic, then the site and the environment.
    void Stop();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    MeridLogic::IMeridLogicObserver* m_observer = nullptr;
};
