/*
 * Brings up the environment, the site and then the console's logic, and takes the logic down while
 * the site it talks to still exists.
 */
#include "support/acsconsolefixture.h"

#include "support/acsconsolesite.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

AcsConsoleFixture::AcsConsoleFixture(bool programFolder) : m_env(new KorvaneTestEnv)
{
    if (programFolder)
        m_env->UseAsProgramFolder();
    m_site.reset(new SimSiteFixture);
    if (!m_site->Loaded())
        return;
    // Set before StartLogic, so a start that failed halfway is stopped as well.
    m_started = true;
    m_ready = AcsConsoleSite::StartLogic(*m_env);
}

AcsConsoleFixture::~AcsConsoleFixture()
{
    if (m_started)
        AcsConsoleSite::StopLogic();
    m_site.reset();
}

Sim::Site* AcsConsoleFixture::Site() const
{
    return m_site->Site();
}
