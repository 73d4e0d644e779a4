// What the simulated devices keep in the configuration folder across restarts of the client: the state
// file of each device, a dome's presets and cruises, and the walls of a wall controller.
#include <QtTest>

#include <QDir>
#include <cstring>
#include <QFile>

#include "netsdk/qxnetsdk.h"
#include "sim/simdevicestate.h"
#include "sim/simintercomhistory.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

namespace {
const std::string kDome = "KVSD0004";
const std::string kController = "KVWC0010";
const std::string kDoors = "KVAC0006";
const std::string kStation = "KVVT0007";

// A card record of the authority download, as the client writes it through the device SDK.
int InsertCard(int64_t handle, const char* cardNo, const char* userId)
{
    NetSdkCardRecord card;
    std::strncpy(card.szCardNo, cardNo, sizeof card.szCardNo - 1);
    std::strncpy(card.szUserID, userId, sizeof card.szUserID - 1);
    card.doors[card.nDoorCount++] = 1;
    card.timeSections[card.nTimeSectionCount++] = 255;
    card.validTo[0] = 2037;
    NetSdkRecordInsert insert;
    insert.stuIn.nRecordType = kNetSdkRecordCard;
    insert.stuIn.pRecord = &card;
    insert.stuIn.nRecordSize = int(sizeof card);
    return NetSdk_ControlDevice(handle, kNetSdkCtrlRecordInsert, &insert, 3000) ? insert.nRecordNo : 0;
}

bool ControlRecords(int64_t handle, int control, int32_t* recordNo)
{
    NetSdkRecordDescriptor descriptor;
    descriptor.nRecordType = kNetSdkRecordCard;
    descriptor.pRecord = recordNo;
    descriptor.nRecordSize = recordNo ? 4 : 0;
    return NetSdk_ControlDevice(handle, control, &descriptor, 3000) != 0;
}

std::vector<std::string> CardNumbers(const std::string& serial)
{
    Sim::DeviceRecord device;
    std::vector<std::string> numbers;
    if (Sim::Site::Instance()->FindBySerial(serial, &device)) {
        for (const Sim::SimCard& card : device.cards)
            numbers.push_back(card.cardNo);
    }
    return numbers;
}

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
    void controllerPersonsOutliveTheSiteFile();
    void doorStationRecordsOutliveTheSiteFile();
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

// A controller synced by the client still holds its persons after a restart: the site read again finds the
// downloaded cards (and not the ones the download cleared), so a later removal finds its record.
void TestSimDeviceState::controllerPersonsOutliveTheSiteFile()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    Sim::Site* sim = Sim::Site::Instance();
    const int64_t handle = NetSdk_Login("192.168.1.120", 37777, "admin", "Admin@1234", nullptr);
    QVERIFY(handle > 0);
    QVERIFY(ControlRecords(handle, kNetSdkCtrlRecordClear, nullptr));
    const int first = InsertCard(handle, "55550001", "5001");
    const int second = InsertCard(handle, "55550002", "5002");
    QVERIFY(first > 0 && second > first);
    NetSdk_Logout(handle);
    site.Flush();

    QVERIFY(site.Load(sim->LoadedPath()));
    QCOMPARE(CardNumbers(kDoors), (std::vector<std::string>{"55550001", "55550002"}));
    Sim::DeviceRecord device;
    QVERIFY(sim->FindBySerial(kDoors, &device));
    QCOMPARE(device.cards[0].personId, std::string("5001"));
    QCOMPARE(device.cards[0].recordNo, first);
    QCOMPARE(device.cards[0].doors, std::vector<int>{1});
    QCOMPARE(device.cards[0].validTo[0], 2037);
    // Another controller of the site was never given anything: it keeps the site file's cards.
    QVERIFY(!CardNumbers("KVAC0023").empty());

    // The card reported lost is taken off by its record number; a card added later gets a number of its own.
    const int64_t again = NetSdk_Login("192.168.1.120", 37777, "admin", "Admin@1234", nullptr);
    int32_t lost = first;
    QVERIFY(ControlRecords(again, kNetSdkCtrlRecordRemove, &lost));
    QVERIFY(InsertCard(again, "55550003", "5003") > second);
    NetSdk_Logout(again);
    site.Flush();
    QVERIFY(site.Load(sim->LoadedPath()));
    QCOMPARE(CardNumbers(kDoors), (std::vector<std::string>{"55550002", "55550003"}));

    // Another installation (configuration folder) meets the controllers as the site file has them.
    KorvaneTestEnv other;
    QVERIFY(site.Load(sim->LoadedPath()));
    QCOMPARE(CardNumbers(kDoors).size(), size_t(5));
}

// The station's records of this client's calls, alarms and unlocks are found again after a restart.
void TestSimDeviceState::doorStationRecordsOutliveTheSiteFile()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    Sim::Site* sim = Sim::Site::Instance();
    Sim::IntercomHistory* history = Sim::IntercomHistory::Instance();
    // Between two slots of the fixed history, so that only this run's records lie in the span.
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    const int64_t start = now - now % (Sim::IntercomUnlockStepSecs() * 1000) + 100;
    history->CallStarted(kStation, 101, true, start);
    history->CallTaken(kStation, 101, start + 2000);
    history->CallEnded(kStation, 101, start + 12000);
    history->RemoteUnlock(kStation, true, start + 13000);
    history->CallStarted(kStation, 102, true, start + 14000);   // still ringing at the restart: not kept
    Sim::SiteAlarm smoke;
    smoke.type = 4;
    smoke.channel = 102;
    QVERIFY(sim->RaiseAlarm(kStation, smoke));
    site.Flush();

    QVERIFY(site.Load(sim->LoadedPath()));
    const int64_t to = start + 60000;
    const auto calls = history->Calls(kStation, to, start, to);
    QCOMPARE(calls.size(), size_t(1));
    QCOMPARE(calls[0].room, 101);
    QCOMPARE(calls[0].startMs, start);
    QVERIFY(calls[0].received && calls[0].callIn);
    QCOMPARE(calls[0].durationSecs, 12);
    const auto unlocks = history->Unlocks(kStation, to, start, to);
    QCOMPARE(unlocks.size(), size_t(1));
    QCOMPARE(unlocks[0].unlockType, 1);
    QVERIFY(unlocks[0].success);
    const auto alarms = history->Alarms(kStation, QDateTime::currentMSecsSinceEpoch() + 1000, now - 1000,
                                        QDateTime::currentMSecsSinceEpoch() + 1000);
    QVERIFY(std::any_of(alarms.begin(), alarms.end(), [](const Sim::IntercomAlarmRecord& alarm) {
        return alarm.room == 102 && alarm.alarmType == Sim::IntercomAlarmRecordType(4, 102);
    }));
}

QTEST_MAIN(TestSimDeviceState)
#include "tst_simdevicestate.moc"
