#pragma once

#include <memory>

#include "sim/simsite.h"

class KorvaneTestEnv;
class SimSiteFixture;

// A fresh environment with the default simulated site loaded and the access-control console's logic
// modules started over it (AcsConsoleSite::StartLogic); going out of scope stops them and ends the site.
class AcsConsoleFixture
{
public:
    // With programFolder the environment is the program folder too, so skin images resolve.
    explicit AcsConsoleFixture(bool programFolder = false);
    ~AcsConsoleFixture();
    AcsConsoleFixture(const AcsConsoleFixture&) = delete;
    AcsConsoleFixture& operator=(const AcsConsoleFixture&) = delete;

    // The site loaded and the logic started.
    bool Ready() const { return m_ready; }
    KorvaneTestEnv& Env() const { return *m_env; }
    Sim::Site* Site() const;

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    bool m_started = false;
    bool m_ready = false;
};
