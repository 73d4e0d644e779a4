#include "support/simsitefixture.h"

#include "sim/simptz.h"

#include <QFileInfo>

#include "support/korvanetestenv.h"

SimSiteFixture::SimSiteFixture(const QString& path)
{
    // A test sees only the events it raises; one that tests the schedule switches it on itself.
    Sim::SiteSchedule::SetEnabled(false);
    m_loaded = Load(path.isEmpty() ? DefaultSitePath() : path);
}

SimSiteFixture::~SimSiteFixture()
{
    Sim::Site::Instance()->Reset();
    Sim::Site::Instance()->Flush();
    Sim::PtzDomes::Instance()->Reset();
}

bool SimSiteFixture::Load(const QString& path)
{
    const bool loaded = Sim::Site::Instance()->LoadFile(path);
    Sim::Site::Instance()->Flush();
    return loaded;
}

void SimSiteFixture::Flush() const
{
    Sim::Site::Instance()->Flush();
}

QString SimSiteFixture::DefaultSitePath()
{
    const QString built = KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/BackupCfgFiles/SimSite.xml");
    if (QFileInfo::exists(built))
        return built;
    const QByteArray source = qgetenv("KORVANE_SOURCE_DIR");
    return QString::fromLocal8Bit(source) + QStringLiteral("/resources/BackupCfgFiles/SimSite.xml");
}
