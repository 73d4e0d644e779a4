// What the simulated devices keep in the configuration folder across restarts of the client: the state
// file of each device, a dome's presets and cruises, and the walls of a wall controller.
// ctest-memory-sanitize: 21

#include <QtTest>

#include <QDir>
#include <cstring>
#include <QFile>

#include "facetta/damagedstores.h"
#include "netsdk/qxnetsdk.h"
#include "sim/simdevicestate.h"
#include "sim/simintercomhistory.h"
#include "sim/simkeptpersons.h"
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
int InsertCard(int64_t handle, const char* cardNo, const char* userId, const char* password = "")
{
    NetSdkCardRecord card;
    std::strncpy(card.szCardNo, cardNo, sizeof card.szCardNo - 1);
    std::strncpy(card.szUserID, userId, sizeof card.szUserID - 1);
    std::strncpy(card.szPassword, password, sizeof card.szPassword - 1);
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

int64_t LoginDoors()
{
    return NetSdk_Login("192.168.1.120", 37777, "admin", "Admin@1234", nullptr);
}

// Elements nested levels deep (at least one), innermost empty, as the store prints them.
std::string Nested(int levels)
{
    std::string text;
    for (int i = 1; i < levels; ++i)
        text += "<n>";
    text += "<n/>";
    for (int i = 1; i < levels; ++i)
        text += "</n>";
    return text;
}

QFileDevice::Permissions Rights(const QString& path)
{
    const QFileDevice::Permissions all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                         | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                         | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return QFileInfo(path).permissions() & all;
}

const QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

Sim::DeviceRecord DeviceOf(const std::string& serial)
{
    Sim::DeviceRecord device;
    Sim::Site::Instance()->FindBySerial(serial, &device);
    return device;
}

// The card unlocks of the station's past (its fixed history), as "card/room" in time order.
QStringList PastCardUnlocks(int64_t nowMs)
{
    QStringList unlocks;
    for (const Sim::IntercomUnlockRecord& unlock :
         Sim::IntercomHistory::Instance()->Unlocks(kStation, nowMs, nowMs - 10 * 86400000LL, nowMs)) {
        if (unlock.unlockType == 3)
            unlocks << QString::fromStdString(unlock.cardNo + "/" + unlock.room);
    }
    return unlocks;
}

// The controller's state file as the site keeps it, with the records given (the children of <Kept>).
QByteArray KeptState(const QByteArray& records, int nextRecordNo)
{
    return "<DeviceState serial=\"KVAC0006\"><Persons><Kept nextRecordNo=\"" + QByteArray::number(nextRecordNo)
           + "\">" + records + "</Kept></Persons></DeviceState>";
}

// count cards, numbered from first: whole records as the authority download leaves them, or bare ones.
QByteArray Cards(int first, int count, bool whole)
{
    QByteArray cards;
    cards.reserve(count * (whole ? 360 : 48));
    for (int n = first; n < first + count; ++n) {
        const QByteArray number = QByteArray::number(n);
        cards += "<Card no=\"9" + number.rightJustified(7, '0') + "\" personId=\"" + number + "\" recordNo=\""
                 + number + "\"";
        if (whole)
            cards += " person=\"Person " + number + "\" valid=\"true\" type=\"0\" room=\"\" status=\"0\" "
                     "fingerprints=\"0\" fingerprintSize=\"256\" photo=\"false\" face=\"false\" doors=\"0,1\" "
                     "sections=\"255,255\" extended=\"false\" from=\"2024,1,1,0,0,0\" to=\"2037,12,31,23,59,59\" "
                     "useCount=\"0\" firstEnter=\"0\" handicapped=\"0\" identityCard=\"\" antiPassDoors=\"\" "
                     "antiPassResetSecs=\"0\"";
        cards += "/>";
    }
    return cards;
}

// A line of /proc/self/status in kB; -1 when there is none.
qint64 StatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the process's peak of resident memory anew from what it holds now.
bool ResetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

Sim::SimCard ResidentCard(const char* cardNo, const char* personId, const char* room)
{
    Sim::SimCard card;
    card.cardNo = cardNo;
    card.personId = personId;
    card.room = room;
    return card;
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
    void damagedFilesAreSetAsideAndPutBackFromTheLastGoodCopy();
    void deepStateIsRefusedAndSavesStaySmall();
    void filesAndFolderAreTheOwnersAlone();
    void passwordsAreKeptScrambledAndOldClearFilesLoad();
    void recordNumbersNeverOverflowNorComeRound();
    void keptRecordNumbersAreChecked_data();
    void keptRecordNumbersAreChecked();
    void doorStationCardsOutliveARestart();
    void pastUnlocksKeepTheirCardsWhenCardsAreIssued();
    void fullControllerCostsWhatItsFileHolds();
    void statePastWhatAControllerHoldsIsDamage_data();
    void statePastWhatAControllerHoldsIsDamage();
    void clearPasswordsAreScrambledAtStartAndLostOnesTold();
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
    // A section a file holds twice is written once: what is read is what was written last.
    QVERIFY(TestFiles::WriteAll(Sim::DeviceStateStore::FileOf(kDome),
                                "<DeviceState serial=\"KVSD0004\"><Presets><Preset number=\"5\"/></Presets>"
                                "<Presets><Preset number=\"6\"/></Presets></DeviceState>"));
    QVERIFY(Store()->Write(kDome, "Presets", "<Preset number=\"7\"/>"));
    QVERIFY(Store()->Read(kDome, "Presets", &xml));
    QCOMPARE(QString::fromStdString(xml), QStringLiteral("<Preset number=\"7\"/>"));
    // Text after the root is damage, set aside: the next write is read back.
    QVERIFY(TestFiles::WriteAll(Sim::DeviceStateStore::FileOf(kDome),
                                "<DeviceState serial=\"KVSD0004\"><Presets/></DeviceState>\n-nCards><x/>"));
    QVERIFY(Store()->Write(kDome, "Presets", "<Preset number=\"8\"/>"));
    QVERIFY(Store()->Read(kDome, "Presets", &xml));
    QCOMPARE(QString::fromStdString(xml), QStringLiteral("<Preset number=\"8\"/>"));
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

// A file that no longer reads is never written over: it is kept aside as it was, and the device holds what
// its last good copy holds; without a good copy it keeps nothing from then on.
void TestSimDeviceState::damagedFilesAreSetAsideAndPutBackFromTheLastGoodCopy()
{
    KorvaneTestEnv env;
    const QString file = Sim::DeviceStateStore::FileOf(kDome);
    const QString lastGood = Sim::DeviceStateStore::LastGoodOf(kDome);
    const struct
    {
        const char* what;
        QByteArray bytes;
    } damages[] = {
        {"cut short", "<DeviceState><Presets><Preset number=\"1\"/>"},
        {"another root", "<Other><Presets><Preset number=\"1\"/></Presets></Other>"},
        {"not XML", TestFiles::Garbage(512)},
        {"nested too deep", QByteArray("<DeviceState><Presets>") + Nested(40).c_str() + "</Presets></DeviceState>"},
    };
    for (const auto& damage : damages) {
        QVERIFY(QDir(Sim::DeviceStateStore::Folder()).removeRecursively());
        QVERIFY(Store()->Write(kDome, "Presets", "<Preset number=\"7\"/>"));
        QVERIFY2(QFile::exists(lastGood), damage.what);
        QVERIFY(TestFiles::WriteAll(file, damage.bytes));
        std::string xml;
        QVERIFY2(Store()->Read(kDome, "Presets", &xml), damage.what);
        QCOMPARE(QString::fromStdString(xml), QStringLiteral("<Preset number=\"7\"/>"));
        QCOMPARE(TestFiles::KeptAside(file), QList<QByteArray>{damage.bytes});
        QVERIFY2(Store()->Read(kDome, "Presets", nullptr), damage.what);
        QCOMPARE(TestFiles::KeptAside(file).size(), 1);

        // Both damaged: nothing is kept, and what the file held is still there to look at after a change.
        QVERIFY(TestFiles::WriteAll(file, damage.bytes));
        QVERIFY(TestFiles::WriteAll(lastGood, damage.bytes));
        QVERIFY2(!Store()->Read(kDome, "Presets", nullptr), damage.what);
        QCOMPARE(TestFiles::KeptAside(lastGood), QList<QByteArray>{damage.bytes});
        QVERIFY(Store()->Write(kDome, "Cruises", "<Cruise number=\"2\"/>"));
        QVERIFY(!Store()->Read(kDome, "Presets", nullptr));
        QVERIFY(Store()->Read(kDome, "Cruises", nullptr));
        QCOMPARE(TestFiles::KeptAside(file), (QList<QByteArray>{damage.bytes, damage.bytes}));
    }

    // A controller whose file is damaged keeps its downloaded cards.
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    const int64_t handle = LoginDoors();
    QVERIFY(handle > 0);
    QVERIFY(ControlRecords(handle, kNetSdkCtrlRecordClear, nullptr));
    QVERIFY(InsertCard(handle, "55550001", "5001") > 0);
    NetSdk_Logout(handle);
    site.Flush();
    QTRY_VERIFY(Store()->Read(kDoors, "Persons", nullptr));
    QVERIFY(TestFiles::WriteAll(Sim::DeviceStateStore::FileOf(kDoors), "<DeviceState><Persons><Kept"));
    QVERIFY(site.Load(Sim::Site::Instance()->LoadedPath()));
    QCOMPARE(CardNumbers(kDoors), std::vector<std::string>{"55550001"});
}

// However deep what an owner writes nests, the file costs what it holds: a section deeper than a device's
// state ever is, is refused; one within the bound is written without indentation.
void TestSimDeviceState::deepStateIsRefusedAndSavesStaySmall()
{
    KorvaneTestEnv env;
    QVERIFY(Store()->Write(kDome, "Presets", "<Preset number=\"1\"/>"));
    const QByteArray before = TestFiles::ReadAll(Sim::DeviceStateStore::FileOf(kDome));
    QVERIFY(!Store()->Write(kDome, "Deep", Nested(Sim::DeviceStateStore::kMostLevels - 1)));
    QCOMPARE(TestFiles::ReadAll(Sim::DeviceStateStore::FileOf(kDome)), before);

    const std::string deepest = Nested(Sim::DeviceStateStore::kMostLevels - 2);
    std::string many;
    for (int i = 0; i < 200; ++i)
        many += deepest;
    QVERIFY(Store()->Write(kDome, "Deep", many));
    std::string xml;
    QVERIFY(Store()->Read(kDome, "Deep", &xml));
    QCOMPARE(xml.size(), many.size());
    QVERIFY(QFileInfo(Sim::DeviceStateStore::FileOf(kDome)).size() < qint64(many.size()) + 200);
}

void TestSimDeviceState::filesAndFolderAreTheOwnersAlone()
{
    KorvaneTestEnv env;
    // As an earlier version left them: the folder and the file open to everyone.
    const QString folder = Sim::DeviceStateStore::Folder();
    const QString file = Sim::DeviceStateStore::FileOf(kDoors);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(TestFiles::WriteAll(file, "<DeviceState serial=\"KVAC0006\"><Walls/></DeviceState>"));
    QVERIFY(QFile::setPermissions(folder, kOwnerFolder | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                              | QFileDevice::ReadOther | QFileDevice::ExeOther));
    QVERIFY(QFile::setPermissions(file, kOwnerFile | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QVERIFY(Store()->Read(kDoors, "Walls", nullptr));
    QCOMPARE(Rights(file), kOwnerFile);
    QVERIFY(Store()->Write(kDoors, "Walls", "<VideoWall/>"));
    QCOMPARE(Rights(folder), kOwnerFolder);
    QCOMPARE(Rights(file), kOwnerFile);
    QCOMPARE(Rights(Sim::DeviceStateStore::LastGoodOf(kDoors)), kOwnerFile);

    // A fresh installation: the folder is made owner-only.
    KorvaneTestEnv fresh;
    QVERIFY(Store()->Write(kDome, "Presets", ""));
    QCOMPARE(Rights(Sim::DeviceStateStore::Folder()), kOwnerFolder);
    QCOMPARE(Rights(Sim::DeviceStateStore::FileOf(kDome)), kOwnerFile);
}

// Card and door passwords never stand in the file in clear, and come back as they were written; a file of an
// earlier version, with clear passwords, still loads and is scrambled at the next change.
void TestSimDeviceState::passwordsAreKeptScrambledAndOldClearFilesLoad()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    Sim::Site* sim = Sim::Site::Instance();
    int64_t handle = LoginDoors();
    QVERIFY(ControlRecords(handle, kNetSdkCtrlRecordClear, nullptr));
    QVERIFY(InsertCard(handle, "55550001", "5001", "864213") > 0);
    NetSdkPasswordRecord password;
    std::strncpy(password.szUserID, "5001", sizeof password.szUserID - 1);
    std::strncpy(password.szPassword, "97531x", sizeof password.szPassword - 1);
    password.doors[password.nDoorCount++] = 1;
    NetSdkRecordInsert insert;
    insert.stuIn.nRecordType = kNetSdkRecordPassword;
    insert.stuIn.pRecord = &password;
    insert.stuIn.nRecordSize = int(sizeof password);
    QVERIFY(NetSdk_ControlDevice(handle, kNetSdkCtrlRecordInsert, &insert, 3000));
    NetSdk_Logout(handle);
    site.Flush();
    const QString file = Sim::DeviceStateStore::FileOf(kDoors);
    QTRY_VERIFY(TestFiles::ReadAll(file).contains("55550001"));
    for (const QString& path : {file, Sim::DeviceStateStore::LastGoodOf(kDoors)}) {
        const QByteArray bytes = TestFiles::ReadAll(path);
        QVERIFY(!bytes.contains("864213") && !bytes.contains("97531x"));
    }
    QVERIFY(site.Load(sim->LoadedPath()));
    Sim::DeviceRecord device = DeviceOf(kDoors);
    QCOMPARE(device.cards.size(), size_t(1));
    QCOMPARE(device.cards[0].password, std::string("864213"));
    QCOMPARE(device.doorPasswords.size(), size_t(1));
    QCOMPARE(device.doorPasswords[0].password, std::string("97531x"));

    // An earlier version's file.
    QVERIFY(TestFiles::WriteAll(file, "<DeviceState serial=\"KVAC0006\"><Persons><Kept nextRecordNo=\"12\">"
                                      "<Card no=\"66660001\" personId=\"6001\" password=\"2468\" recordNo=\"11\"/>"
                                      "<Password userId=\"6001\" password=\"1357\" recordNo=\"10\" doors=\"1\"/>"
                                      "</Kept></Persons></DeviceState>"));
    QVERIFY(site.Load(sim->LoadedPath()));
    device = DeviceOf(kDoors);
    QCOMPARE(device.cards.size(), size_t(1));
    QCOMPARE(device.cards[0].password, std::string("2468"));
    QCOMPARE(device.doorPasswords[0].password, std::string("1357"));
    handle = LoginDoors();
    QVERIFY(InsertCard(handle, "66660002", "6002") == 12);
    NetSdk_Logout(handle);
    site.Flush();
    QTRY_VERIFY(TestFiles::ReadAll(file).contains("66660002"));
    QVERIFY(!TestFiles::ReadAll(file).contains("2468") && !TestFiles::ReadAll(file).contains("1357"));
}

// A controller that has given its last record number refuses new records, before and after a restart; it
// never gives a number twice.
void TestSimDeviceState::recordNumbersNeverOverflowNorComeRound()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    QVERIFY(TestFiles::WriteAll(Sim::DeviceStateStore::FileOf(kDoors),
                                "<DeviceState serial=\"KVAC0006\"><Persons><Kept nextRecordNo=\"2147483646\">"
                                "<Card no=\"77770001\" personId=\"7001\" recordNo=\"5\"/></Kept></Persons></DeviceState>"));
    QVERIFY(site.Load(Sim::Site::Instance()->LoadedPath()));
    int64_t handle = LoginDoors();
    QCOMPARE(InsertCard(handle, "77770002", "7002"), 2147483646);
    QCOMPARE(InsertCard(handle, "77770003", "7003"), 2147483647);
    QCOMPARE(InsertCard(handle, "77770004", "7004"), 0);
    QCOMPARE(NetSdk_GetLastError(), kNetSdkErrorRecordRefused);
    // A card already held is still written in its place.
    QCOMPARE(InsertCard(handle, "77770002", "7002"), 2147483646);
    NetSdk_Logout(handle);
    site.Flush();
    QTRY_VERIFY(TestFiles::ReadAll(Sim::DeviceStateStore::FileOf(kDoors)).contains("77770003"));

    QVERIFY(site.Load(Sim::Site::Instance()->LoadedPath()));
    QCOMPARE(CardNumbers(kDoors), (std::vector<std::string>{"77770001", "77770002", "77770003"}));
    handle = LoginDoors();
    QCOMPARE(InsertCard(handle, "77770005", "7005"), 0);
    NetSdk_Logout(handle);
}

void TestSimDeviceState::keptRecordNumbersAreChecked_data()
{
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("next");        // the number the next card gets
    QTest::addColumn<QString>("numbers"); // the kept records' numbers after the load, cards then passwords
    // The next number lost or damaged: past every number held.
    QTest::newRow("no next number") << "<Kept><Card no=\"1\" recordNo=\"7\"/><Card no=\"2\" recordNo=\"9\"/></Kept>"
                                    << 10 << "7,9";
    QTest::newRow("next number behind") << "<Kept nextRecordNo=\"3\"><Card no=\"1\" recordNo=\"9\"/>"
                                           "<Password userId=\"4\" recordNo=\"40\"/></Kept>"
                                        << 41 << "9,40";
    QTest::newRow("next number not a number") << "<Kept nextRecordNo=\"99999999999\"><Card no=\"1\" recordNo=\"9\"/></Kept>"
                                              << 10 << "9";
    // A number damaged or held twice: the record takes a new one, past the others.
    QTest::newRow("number held twice") << "<Kept nextRecordNo=\"20\"><Card no=\"1\" recordNo=\"9\"/>"
                                          "<Card no=\"2\" recordNo=\"9\"/></Kept>"
                                       << 21 << "9,20";
    QTest::newRow("number damaged") << "<Kept nextRecordNo=\"20\"><Card no=\"1\" recordNo=\"-4\"/>"
                                       "<Card no=\"2\" recordNo=\"4294967297\"/></Kept>"
                                    << 22 << "20,21";
    QTest::newRow("last number held") << "<Kept><Card no=\"1\" recordNo=\"2147483647\"/></Kept>" << 0 << "2147483647";
}

void TestSimDeviceState::keptRecordNumbersAreChecked()
{
    QFETCH(QString, kept);
    QFETCH(int, next);
    QFETCH(QString, numbers);
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    QVERIFY(TestFiles::WriteAll(Sim::DeviceStateStore::FileOf(kDoors),
                                "<DeviceState serial=\"KVAC0006\"><Persons>" + kept.toUtf8() + "</Persons></DeviceState>"));
    QVERIFY(site.Load(Sim::Site::Instance()->LoadedPath()));
    const Sim::DeviceRecord device = DeviceOf(kDoors);
    QStringList held;
    for (const Sim::SimCard& card : device.cards)
        held << QString::number(card.recordNo);
    for (const Sim::SimDoorPassword& password : device.doorPasswords)
        held << QString::number(password.recordNo);
    QCOMPARE(held.join(QLatin1Char(',')), numbers);
    const int64_t handle = LoginDoors();
    QCOMPARE(InsertCard(handle, "88880001", "8001"), next);
    NetSdk_Logout(handle);
}

// Residents' cards the intercom server downloads to a door station are still there after a restart.
void TestSimDeviceState::doorStationCardsOutliveARestart()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    Sim::Site* sim = Sim::Site::Instance();
    QCOMPARE(sim->ReceiveIntercomCardRequest(kStation, Sim::IntercomCardRequest::Add,
                                             ResidentCard("A1000001", "301", "101")), 0);
    QCOMPARE(sim->ReceiveIntercomCardRequest(kStation, Sim::IntercomCardRequest::Add,
                                             ResidentCard("A1000002", "302", "102")), 0);
    QCOMPARE(sim->ReceiveIntercomCardRequest(kStation, Sim::IntercomCardRequest::Delete,
                                             ResidentCard("", "2001", "")), 0);
    site.Flush();
    QTRY_VERIFY(TestFiles::ReadAll(Sim::DeviceStateStore::FileOf(kStation)).contains("A1000002"));

    QVERIFY(site.Load(sim->LoadedPath()));
    const std::vector<Sim::SimCard> cards = sim->IntercomCards(kStation);
    QCOMPARE(cards.size(), size_t(2));
    QCOMPARE(cards[0].cardNo, std::string("A1000001"));
    QCOMPARE(cards[0].room, std::string("101"));
    QCOMPARE(cards[1].personId, std::string("302"));
    // An update after the restart finds the card it changes.
    Sim::SimCard frozen = ResidentCard("A1000002", "302", "102");
    frozen.status = 4;
    QCOMPARE(sim->ReceiveIntercomCardRequest(kStation, Sim::IntercomCardRequest::Update, frozen), 0);
    QCOMPARE(sim->IntercomCards(kStation)[1].recordNo, cards[1].recordNo);
}

// What the station recorded of its past stays as it was when it is given cards later, also after a restart.
void TestSimDeviceState::pastUnlocksKeepTheirCardsWhenCardsAreIssued()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    Sim::Site* sim = Sim::Site::Instance();
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    const QStringList before = PastCardUnlocks(now);
    QVERIFY(before.size() > 10);
    QVERIFY(before.contains(QStringLiteral("20000001/")));
    QCOMPARE(sim->ReceiveIntercomCardRequest(kStation, Sim::IntercomCardRequest::Add,
                                             ResidentCard("B1000001", "401", "101")), 0);
    QCOMPARE(sim->ReceiveIntercomCardRequest(kStation, Sim::IntercomCardRequest::Add,
                                             ResidentCard("B1000002", "402", "102")), 0);
    QCOMPARE(PastCardUnlocks(now), before);
    site.Flush();
    QTRY_VERIFY(TestFiles::ReadAll(Sim::DeviceStateStore::FileOf(kStation)).contains("B1000002"));
    QVERIFY(site.Load(sim->LoadedPath()));
    QCOMPARE(sim->IntercomCards(kStation).size(), size_t(3));
    QCOMPARE(PastCardUnlocks(now), before);
}

// A controller as full as it can be is read, changed and kept at a cost in memory in proportion to its
// file; when it is full it refuses one card more, so that it never keeps what it cannot read again.
void TestSimDeviceState::fullControllerCostsWhatItsFileHolds()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    const int most = int(Sim::kControllerMostCards);
    const QString file = Sim::DeviceStateStore::FileOf(kDoors);
    const qint64 fileSize = [&] {
        const QByteArray state = KeptState(Cards(1, most - 1, true), most);
        return TestFiles::WriteAll(file, state) ? qint64(state.size()) : qint64(0);
    }();
    QVERIFY(fileSize > 0);
    Facetta::DamagedStores::TakeNotes();

    const bool measured = ResetPeakMemory();
    const qint64 beforeKb = StatusKb("VmRSS");
    QVERIFY(site.Load(Sim::Site::Instance()->LoadedPath()));
    const int64_t handle = LoginDoors();
    QCOMPARE(InsertCard(handle, "77770001", "7001"), most);
    QCOMPARE(InsertCard(handle, "77770002", "7002"), 0);
    QCOMPARE(NetSdk_GetLastError(), kNetSdkErrorRecordRefused);
    NetSdk_Logout(handle);
    site.Flush();
    // Kept once the file has grown by the card.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > fileSize, 120000);
    const qint64 grownKb = StatusKb("VmHWM") - beforeKb;
    qInfo("peak grew by %lld MB over a file of %lld MB", grownKb / 1024, fileSize >> 20);

    QVERIFY(TestFiles::ReadAll(file).contains("77770001"));
    QVERIFY(site.Load(Sim::Site::Instance()->LoadedPath()));
    const std::vector<std::string> numbers = CardNumbers(kDoors);
    QCOMPARE(numbers.size(), size_t(most));
    QCOMPARE(numbers.back(), std::string("77770001"));
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
#if defined(__SANITIZE_ADDRESS__)
    Q_UNUSED(measured);
    Q_UNUSED(grownKb);
#else
    // The file in memory once, a document of it, the controller's cards and the text of the change, each
    // about what the file holds (some 300 MB for these 36 MB): generous, a copy more of one still passes.
    if (measured && beforeKb > 0) {
        QVERIFY2(grownKb * 1024 < 14 * fileSize,
                 qPrintable(QStringLiteral("%1 MB more for a file of %2 MB").arg(grownKb / 1024).arg(fileSize >> 20)));
    }
#endif
}

void TestSimDeviceState::statePastWhatAControllerHoldsIsDamage_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<bool>("copyToo");   // its last good copy just as damaged
    const int most = int(Sim::kControllerMostCards);
    QTest::newRow("cards") << Cards(1, most + 1, false) << false;
    QByteArray passwords;
    QByteArray faces;
    for (int n = 1; n <= most + 1; ++n) {
        passwords += "<Password userId=\"" + QByteArray::number(n) + "\" recordNo=\"" + QByteArray::number(n) + "\"/>";
        faces += "<Face personId=\"" + QByteArray::number(n) + "\"/>";
    }
    QTest::newRow("door passwords") << passwords << false;
    QTest::newRow("faces") << faces << false;
    QByteArray features = "<Face personId=\"1\">";
    for (size_t n = 0; n <= Sim::kKeptFaceMostFeatures; ++n)
        features += "<Feature>AAAA</Feature>";
    QTest::newRow("features of a face") << features + "</Face>" << false;
    QTest::newRow("cards, the copy too") << Cards(1, most + 1, false) << true;
}

// A state file holding more than a controller has room for is no file the controller wrote: it is set aside,
// the controller holds what its last good copy holds, and the operator is told.
void TestSimDeviceState::statePastWhatAControllerHoldsIsDamage()
{
    QFETCH(QByteArray, records);
    QFETCH(bool, copyToo);
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    const QString file = Sim::DeviceStateStore::FileOf(kDoors);
    const QString lastGood = Sim::DeviceStateStore::LastGoodOf(kDoors);
    const QByteArray good = KeptState("<Card no=\"55550001\" personId=\"5001\" recordNo=\"1\"/>", 2);
    const QByteArray past = KeptState(records, int(Sim::kControllerMostCards) + 2);
    QVERIFY(TestFiles::WriteAll(file, past));
    QVERIFY(TestFiles::WriteAll(lastGood, copyToo ? past : good));
    Facetta::DamagedStores::TakeNotes();

    QVERIFY(site.Load(Sim::Site::Instance()->LoadedPath()));
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    QCOMPARE(notes.size(), 1);
    QCOMPARE(TestFiles::KeptAside(file), QList<QByteArray>{past});
    if (copyToo) {
        QVERIFY(CardNumbers(kDoors) != std::vector<std::string>{"55550001"});
        QCOMPARE(DeviceOf(kDoors).doorPasswords.size(), size_t(0));
        QCOMPARE(TestFiles::KeptAside(lastGood), QList<QByteArray>{past});
        QVERIFY2(notes[0].contains(file) && notes[0].contains(QStringLiteral("no usable backup")), qPrintable(notes[0]));
        return;
    }
    QCOMPARE(CardNumbers(kDoors), std::vector<std::string>{"55550001"});
    QVERIFY(DeviceOf(kDoors).authority.faces.empty());
    QCOMPARE(TestFiles::ReadAll(lastGood), good);
    QVERIFY2(notes[0].contains(file + QStringLiteral(".damaged-")) && notes[0].contains(lastGood), qPrintable(notes[0]));
    // Read again, the file put back is whole: nothing more is set aside or told.
    QVERIFY(site.Load(Sim::Site::Instance()->LoadedPath()));
    QCOMPARE(CardNumbers(kDoors), std::vector<std::string>{"55550001"});
    QCOMPARE(TestFiles::KeptAside(file).size(), 1);
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
}

// A file an earlier version kept with its passwords in clear is written again scrambled, owner-only, as soon as
// the site reads it, its copy too; a scrambled password that no longer decodes is told, and its card is kept
// without it.
void TestSimDeviceState::clearPasswordsAreScrambledAtStartAndLostOnesTold()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    const QString file = Sim::DeviceStateStore::FileOf(kDoors);
    const QString lastGood = Sim::DeviceStateStore::LastGoodOf(kDoors);
    const QByteArray older = KeptState("<Card no=\"66660001\" personId=\"6001\" password=\"2468\" recordNo=\"11\"/>"
                                       "<Password userId=\"6001\" password=\"1357\" recordNo=\"10\" doors=\"1\"/>",
                                       12);
    const QFileDevice::Permissions open = kOwnerFile | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const QString& path : {file, lastGood}) {
        QVERIFY(TestFiles::WriteAll(path, older));
        QVERIFY(QFile::setPermissions(path, open));
    }
    Facetta::DamagedStores::TakeNotes();
    QVERIFY(site.Load(Sim::Site::Instance()->LoadedPath()));
    for (const QString& path : {file, lastGood}) {
        const QByteArray bytes = TestFiles::ReadAll(path);
        QVERIFY2(bytes.contains("66660001") && bytes.contains("scrambledPassword"), qPrintable(path));
        QVERIFY2(!bytes.contains("2468") && !bytes.contains("1357"), qPrintable(path));
        QCOMPARE(Rights(path), kOwnerFile);
    }
    Sim::DeviceRecord device = DeviceOf(kDoors);
    QCOMPARE(device.cards.size(), size_t(1));
    QCOMPARE(device.cards[0].password, std::string("2468"));
    QCOMPARE(device.doorPasswords[0].password, std::string("1357"));
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());

    // Scrambled passwords the scramble never wrote.
    QVERIFY(TestFiles::WriteAll(file, KeptState("<Card no=\"66660002\" personId=\"6002\" scrambledPassword=\"%%x\" "
                                                "recordNo=\"3\"/><Password userId=\"6002\" "
                                                "scrambledPassword=\"QUJD\" recordNo=\"4\"/>",
                                                5)));
    QVERIFY(site.Load(Sim::Site::Instance()->LoadedPath()));
    device = DeviceOf(kDoors);
    QCOMPARE(device.cards.size(), size_t(1));
    QCOMPARE(device.cards[0].cardNo, std::string("66660002"));
    QCOMPARE(device.cards[0].password, std::string());
    QCOMPARE(device.doorPasswords.size(), size_t(1));
    QCOMPARE(device.doorPasswords[0].password, std::string());
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes[0].contains(QStringLiteral("KVAC0006")) && notes[0].contains(file),
             qPrintable(notes[0]));
}

QTEST_MAIN(TestSimDeviceState)
#include "tst_simdevicestate.moc"
