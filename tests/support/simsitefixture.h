#pragma once

#include <QString>

#include "sim/simsite.h"

// Loads a simulated site fresh for one test and empties it again afterwards, so tests that share the
// process-wide site do not see each other's changes (devices taken offline, locks, changed addresses).
class SimSiteFixture
{
public:
    // Loads the given site file, or the default copy (the built BackupCfgFiles/SimSite.xml, else the one in
    // the source tree) when path is empty. Loaded() tells whether it worked.
    explicit SimSiteFixture(const QString& path = QString());
    ~SimSiteFixture();

    SimSiteFixture(const SimSiteFixture&) = delete;
    SimSiteFixture& operator=(const SimSiteFixture&) = delete;

    bool Loaded() const { return m_loaded; }
    Sim::Site* Site() const { return Sim::Site::Instance(); }
    // Loads another file (false when refused; the site keeps what it had).
    bool Load(const QString& path);
    // Waits until the site's queued answers and notifications have been delivered.
    void Flush() const;

    static QString DefaultSitePath();

private:
    bool m_loaded = false;
};
