#pragma once
// A fresh simulated site for each test function: a configuration folder of its own (where the site keeps what
// devices were given), for the tests that use them the platform mode off and the domes at rest, then the site
// read.
#include <memory>

#include <QTemporaryDir>
#include <QtTest>

#include "Entry/ivsglobals.h"
#include "sim/simptz.h"
#include "support/simsitefixture.h"

namespace freshsite {

class FreshSite
{
public:
    // Without resetPlatform the platform mode and the domes are left as they are.
    explicit FreshSite(bool resetPlatform = true) : m_resetPlatform(resetPlatform) {}

    // From init(): fails the test function when the folder or the site is not there.
    void Start()
    {
        m_configDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_configDir->isValid());
        qputenv("KORVANE_CONFIG_DIR", m_configDir->path().toUtf8());
        if (m_resetPlatform) {
            g_bPlatformMode = false;
            Sim::PtzDomes::Instance()->Reset();
        }
        m_site = std::make_unique<SimSiteFixture>();
        QVERIFY(m_site->Loaded());
    }

    SimSiteFixture& Fixture() { return *m_site; }

    // What a new start of the client finds: the site read again, with what its devices keep.
    bool Reload()
    {
        m_site.reset();
        m_site = std::make_unique<SimSiteFixture>();
        return m_site->Loaded();
    }

    // From cleanup(): the site gone, then (with resetDomes, the domes back at rest) its folder.
    void Stop(bool resetDomes = false)
    {
        m_site.reset();
        if (resetDomes)
            Sim::PtzDomes::Instance()->Reset();
        m_configDir.reset();
    }

private:
    bool m_resetPlatform = true;
    std::unique_ptr<QTemporaryDir> m_configDir;
    std::unique_ptr<SimSiteFixture> m_site;
};

} // namespace freshsite
