#include "support/simsitefixture.h"

#include "sim/simdevicestate.h"
#include "sim/simkeptpersons.h"
#include "sim/simptz.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "support/korvanetestenv.h"

namespace {
// The site keeps what its devices are given in the configuration folder. A test that names none would share
// the user's folder with every other test running at the same time, and with the runs before it: such a
// process gets a folder of its own, kept while it runs so that what one fixture saved the next one reads.
void GiveProcessConfigFolder()
{
    if (!qEnvironmentVariableIsEmpty("KORVANE_CONFIG_DIR"))
        return;
    static QTemporaryDir folder;
    if (folder.isValid())
        qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(folder.path()));
}
// The persons downloaded to controllers and the door stations' records of an earlier test of the process
// are forgotten, so that every fixture meets the devices with what the site file gives them; a test that
// reads the site again with the same fixture finds them, as after a restart. True when any was kept.
bool ForgetKeptPersonsAndRecords()
{
    bool forgotten = false;
    Sim::DeviceStateStore* store = Sim::DeviceStateStore::Instance();
    for (const Sim::DeviceRecord& device : Sim::Site::Instance()->Devices()) {
        for (const char* section : {Sim::KeptPersonsSection(), "IntercomRecords"}) {
            std::string kept;
            if (store->Read(device.serialNumber, section, &kept) && !kept.empty()) {
                store->Write(device.serialNumber, section, std::string());
                forgotten = true;
            }
        }
    }
    return forgotten;
}
} // namespace

SimSiteFixture::SimSiteFixture(const QString& path)
{
    GiveProcessConfigFolder();
    // A test sees only the events it raises; one that tests the schedule switches it on itself.
    Sim::SiteSchedule::SetEnabled(false);
    m_loaded = Load(path.isEmpty() ? DefaultSitePath() : path);
    if (m_loaded && ForgetKeptPersonsAndRecords())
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
