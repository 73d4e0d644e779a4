// What the simulated devices keep in the configuration folder across restarts of the client: the state
// file of each device, a dome's presets and cruises, and the walls of a wall controller.
#include <QtTest>

#include <QDir>
#include <QFile>

#include "sim/simdevicestate.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

namespace {
const std::string kDome = "KVSD0004";
const std::string kController = "KVWC0010";

Sim::DeviceStateStore* Store()
{
    return Sim::DeviceStateStore::Instance();
}
} // namespace

class TestSimDeviceState : public QObject
{
    Q_OBJECT
private slots:
    void sectionsAreKeptApartAndWrittenWhole();
    void damagedOrForeignNamesNeverLoseOrEscape();
    void domeKeepsPresetsAndCruisesUntilReset();
    void controllerWallsOutliveTheSiteFile();
};

void TestSimDeviceState::sectionsAreKeptApartAndWrittenWhole()
{
    KorvaneTestEnv env;
    std::string xml;
    QVERIFY(!Store()->Read(kDome, "Presets", &xml));
    QVERIFY(Store()->Write(kDome, "Presets", "<Preset number=\"1\"/>"));
    QVERIFY(Store()->Write(kDome, "Cruises", "<Cruise number=\"2\"/><Cruise number=\"3\"/>"));
    QVERIFY(Store()->Write(kDome, "Presets", "<Preset number=\"4\"/>"));
    QVERIFY(Store()->Read(kDome, "Presets", &xml));
    QCOMPARE(QString::fromStdString(xml), QStringLiteral("<Preset number=\"4\"/>"));
    QVERIFY(Store()->Read(kDome, "Cruises", &xml));
    QCOMPARE(QString::fromStdString(xml), QStringLiteral("<Cruise number=\"2\"/><Cruise number=\"3\"/>"));
    // An emptied section is kept as empty, not as missing.
    QVERIFY(Store()->Write(kDome, "Cruises", ""));
    QVERIFY(Store()->Read(kDome, "Cruises", &xml));
    QVERIFY(xml.empty());
    QCOMPARE(Sim::DeviceStateStore::FileOf(kDome), env.ConfigDir() + QStringLiteral("/SimSite/KVSD0004.xml"));
    // A text that is no XML is refused and leaves the file as it was.
    const QByteArray before = TestFiles::ReadAll(Sim::DeviceStateStore::FileOf(kDome));
    QVERIFY(!Store()->Write(kDome, "Presets", "<Preset"));
    QCOMPARE(TestFiles::ReadAll(Sim::DeviceStateStore::FileOf(kDome)), before);
}

void TestSimDeviceState::damagedOrForeignNamesNeverLoseOrEscape()
{
    KorvaneTestEnv env;
    // A damaged file reads as nothing kept; the next change starts it anew.
    QDir().mkpath(Sim::DeviceStateStore::Folder());
    TestFiles::WriteAll(Sim::DeviceStateStore::FileOf(kDome), "<DeviceState><Presets>");
    QVERIFY(!Store()->Read(kDome, "Presets", nullptr));
    QVERIFY(Store()->Write(kDome, "Presets", "<Preset number=\"1\"/>"));
    QVERIFY(Store()->Read(kDome, "Presets", nullptr));
    // A serial number never names a file outside the folder.
    const QString file = Sim::DeviceStateStore::FileOf("../../x/y");
    QCOMPARE(QFileInfo(file).absolutePath(), QDir(Sim::DeviceStateStore::Folder()).absolutePath());
    QVERIFY(!Store()->Write("", "Presets", ""));
}

void TestSimDeviceState::domeKeepsPresetsAndCruisesUntilReset()
{
    KorvaneTestEnv env;
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    domes->Reset();
    domes->Move(kDome, 0, 1, 0, 8);
    domes->Stop(kDome, 0);
    Sim::PtzPosition gate;
    QVERIFY(domes->Position(kDome, 0, &gate));
    QVERIFY(domes->SetPreset(kDome, 0, 1, "Gate"));
    QVERIFY(domes->SetPreset(kDome, 1, 7, "Yard"));
    QVERIFY(domes->SetPreset(kDome, 0, 9, "Gone"));
    QVERIFY(domes->DeletePreset(kDome, 0, 9));
    Sim::PtzDomes::Cruise cruise;
    cruise.name = "Round";
    cruise.points = {{1, 5}, {7, 3}};
    QVERIFY(domes->SetCruise(kDome, 0, 2, cruise));

    // What a new client process finds: the dome at rest, its presets and cruises still there.
    domes->DropMemory();
    Sim::PtzPosition rest;
    QVERIFY(!domes->Position(kDome, 0, &rest));
    QCOMPARE(domes->Presets(kDome, 0), (std::map<int, std::string>{{1, "Gate"}}));
    QCOMPARE(domes->Presets(kDome, 1), (std::map<int, std::string>{{7, "Yard"}}));
    Sim::PtzPosition stored;
    QVERIFY(domes->PresetPosition(kDome, 0, 1, &stored));
    QVERIFY(qAbs(stored.pan - gate.pan) < 1e-9 && qAbs(stored.tilt - gate.tilt) < 1e-9);
    const auto cruises = domes->Cruises(kDome, 0);
    QCOMPARE(cruises.size(), size_t(1));
    QCOMPARE(cruises.at(2).name, std::string("Round"));
    QCOMPARE(cruises.at(2).points.size(), size_t(2));
    QCOMPARE(cruises.at(2).points[1].preset, 7);
    QCOMPARE(cruises.at(2).points[1].staySeconds, 3);
    QVERIFY(domes->GotoPreset(kDome, 0, 1));

    // A reset is the dome's factory state: nothing comes back.
    domes->Reset();
    domes->DropMemory();
    QVERIFY(domes->Presets(kDome, 0).empty());
    QVERIFY(domes->Cruises(kDome, 0).empty());
}

void TestSimDeviceState::controllerWallsOutliveTheSiteFile()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    Sim::Site* sim = Sim::Site::Instance();
    QVERIFY(!sim->WallXml(kController).empty());
    // The controller loses its walls (the last one deleted): read again with the site, it still has none.
    QVERIFY(sim->SetWallXml(kController, ""));
    QVERIFY(site.Load(sim->LoadedPath()));
    QVERIFY(sim->WallXml(kController).empty());
    const std::string wall = "<VideoWall name=\"Kept\"/>";
    QVERIFY(sim->SetWallXml(kController, wall));
    QVERIFY(site.Load(sim->LoadedPath()));
    QCOMPARE(QString::fromStdString(sim->WallXml(kController)), QString::fromStdString(wall));
    // Another installation (configuration folder) sees the site's own walls.
    KorvaneTestEnv other;
    QVERIFY(site.Load(sim->LoadedPath()));
    QVERIFY(sim->WallXml(kController) != wall && !sim->WallXml(kController).empty());
}

QTEST_MAIN(TestSimDeviceState)
#include "tst_simdevicestate.moc"
