// The device-configuration module's access-control requests against simulated controllers: a door's
// record read and written back, the holidays and time zones a gate-lane controller keeps, and the answers
// a controller that refuses or stays silent gives.

#include <QtTest>

#include <cstring>
#include <mutex>

#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkacsconfig.h"
#include "orbsdk/orbsdkfactory.h"
#include "meridlogic/meridlogic.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/onlinedeviceid.h"
#include "support/simsitefixture.h"
#include "support/siteaccessdevices.h"
#include "support/testdeadline.h"
#include "support/testfiles.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Plain Doors" serial="DCFG-1" address="10.0.3.1" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Front"><Reader name="Front In" entry="true"/></Door>
    <Door name="Back"><Reader name="Back In" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Face Doors" serial="DCFG-2" address="10.0.3.2" port="37777" typeCode="12"
          accessClass="facePhoto">
    <User name="admin" password="pw"/>
    <Door name="Face"><Reader name="Face In" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Pek Doors" serial="DCFG-3" address="10.0.3.3" port="37777" typeCode="12"
          accessClass="pek">
    <User name="admin" password="pw"/>
    <Door name="Pek"><Reader name="Pek In" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Lanes" serial="DCFG-4" address="10.0.3.4" port="37777" typeCode="12"
          accessClass="asg">
    <User name="admin" password="pw"/>
    <Door name="Lane 1"><Reader name="L1 In" entry="true"/></Door>
    <Door name="Lane 2"><Reader name="L2 In" entry="true"/></Door>
  </Device>
</SimSite>
)";

// Ids above 32 bits, as a grown installation gives them.
const int64_t kBaseId = 0x500000000LL;
const char* const kSerials[] = {"DCFG-1", "DCFG-2", "DCFG-3", "DCFG-4"};
enum { kPlain, kFace, kPek, kLanes };

int64_t IdOf(int device)
{
    return kBaseId + device;
}

// One answer as the callback saw it, with a copy of its record.
struct Answer
{
    int kind = 0;
    int result = 0;
    int64_t deviceId = 0;
    int channel = 0;
    int cfgType = 0;
    bool onCallbackThread = false;
    wkl::DRefPtr<OrbSdk::DevConfigEx_Base> record;
};

struct Answers
{
    std::mutex mutex;
    QList<Answer> list;
    QThread* mainThread = nullptr;

    int Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return list.size();
    }
    QList<Answer> Take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(list, QList<Answer>());
    }
};

int OnMessage(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    auto* answers = static_cast<Answers*>(user);
    auto* config = dynamic_cast<OrbSdk::ORBSDKDevConfigMsg*>(message);
    if (!config)
        return 0;
    Answer answer;
    answer.kind = config->nMsgType;
    answer.result = config->nResult;
    answer.deviceId = config->DeviceId();
    answer.channel = config->nChannel;
    answer.cfgType = config->nCfgType;
    answer.onCallbackThread = QThread::currentThread() != answers->mainThread;
    // The message's record lives only as long as the message: a receiver keeps a copy.
    if (config->pConfig)
        answer.record = wkl::DRefPtr<OrbSdk::DevConfigEx_Base>::Attach(config->pConfig->Clone());
    std::lock_guard<std::mutex> lock(answers->mutex);
    answers->list << answer;
    return 0;
}

OrbSdk::ACSDateTime At(int y, int mo, int d, int h, int mi, int s)
{
    OrbSdk::ACSDateTime at;
    at.nYear = y;
    at.nMonth = mo;
    at.nDay = d;
    at.nHour = h;
    at.nMinute = mi;
    at.nSecond = s;
    return at;
}
} // namespace

class TestOrbSdkDoorConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void doorRecordIsReadAndWrittenBackWithItsOtherBytes();
    void doorSupportFollowsTheControllersClass_data();
    void doorSupportFollowsTheControllersClass();
    void refusedSilentAndMalformedRequests();
    void gateLanesKeepHolidaysAndTimeZonesSentToThem();
    void timeZoneDoorListNeverOverflows();
    void logicDeviceIdsReachTheirControllersDoors();

private:
    // Waits for the next answer; an empty one (kind 0) when none came.
    Answer Next()
    {
        if (!QTest::qWaitFor([&] { return m_answers.Count() > 0; }, KorvaneTest::WaitMs(5000)))
            return Answer();
        std::lock_guard<std::mutex> lock(m_answers.mutex);
        return m_answers.list.takeFirst();
    }
    OrbSdk::DevConfigEx_DoorCfg* Door(const Answer& answer)
    {
        return dynamic_cast<OrbSdk::DevConfigEx_DoorCfg*>(answer.record.get());
    }
    // Reads a door's record; the answer.
    Answer Read(int device, int door)
    {
        if (m_config->QueryConfig(IdOf(device), door, OrbSdk::DevConfigEx_Type_DoorCfg) != 0)
            return Answer();
        return Next();
    }
    void SetAnswer(int device, Sim::SimConfigAnswer mode)
    {
        Sim::SimAuthorityFaults faults;
        faults.configAnswer = mode;
        QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kSerials[device], faults));
    }

    QTemporaryDir m_siteDir;
    std::unique_ptr<KorvaneTestEnv> m_env;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    OrbSdk::IORBSDKDevConfig* m_config = nullptr;
    Answers m_answers;
};

void TestOrbSdkDoorConfig::initTestCase()
{
    m_answers.mainThread = QThread::currentThread();
}

void TestOrbSdkDoorConfig::init()
{
    // A fresh site each time: what one test writes to a controller is not the next one's.
    const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    QVERIFY2(Sim::Site::Instance()->LoadFile(path), qPrintable(Sim::Site::Instance()->LastError()));
    m_env.reset(new KorvaneTestEnv);
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    m_config = dynamic_cast<OrbSdk::IORBSDKDevConfig*>(m_entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVCONFIG));
    auto* devices = dynamic_cast<OrbSdk::IORBSDKDevManager*>(m_entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER));
    QVERIFY(m_config && devices);
    for (int device = kPlain; device <= kLanes; ++device) {
        OrbSdk::SdkDevice_Info info;
        info.nDeviceID = IdOf(device);
        info.strAddress = QStringLiteral("10.0.3.%1").arg(device + 1).toStdString();
        info.nPort = 37777;
        info.strUser = "admin";
        info.strPassword = "pw";
        info.strSerialNumber = kSerials[device];
        QCOMPARE(devices->AddDevice(info), 0);
    }
    QCOMPARE(m_config->RegisterCallback(&OnMessage, &m_answers), 0);
}

void TestOrbSdkDoorConfig::cleanup()
{
    m_config->UnregisterCallback(&OnMessage, &m_answers);
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_entity = nullptr;
    m_env.reset();
    m_answers.Take();
}

void TestOrbSdkDoorConfig::doorRecordIsReadAndWrittenBackWithItsOtherBytes()
{
    const Answer read = Read(kPlain, 1);
    QCOMPARE(read.kind, 768);
    QCOMPARE(read.result, 0);
    QCOMPARE(read.deviceId, IdOf(kPlain));
    QCOMPARE(read.channel, 1);
    QCOMPARE(read.cfgType, 2);
    QVERIFY(read.onCallbackThread);
    OrbSdk::DevConfigEx_DoorCfg* record = Door(read);
    QVERIFY(record);
    // A door nobody wrote: normal, no time zones, no interlock.
    QCOMPARE(record->DoorState(), 0);
    QCOMPARE(record->GetInt32(120), 255);
    QCOMPARE(record->GetInt32(124), 255);
    QCOMPARE(record->GetInt32(128), 255);
    QCOMPARE(record->GetInt32(132), 3000);
    QCOMPARE(record->GetInt32(1012), -1);

    // The client writes its fields at their offsets; the bytes it does not know go back as they came.
    record->SetInt32(72, 2);
    record->SetInt32(96, 3);
    record->SetInt32(120, 4);
    record->SetInt32(128, 7);
    record->SetInt32(132, 2000);
    record->SetInt32(176, 45);
    record->SetBool(190, true);
    record->SetBool(1008, true);
    record->SetInt32(1012, 2);
    record->Section(1, 2)[0] = 0x11;   // Monday's third section
    record->Data()[500] = 0x5a;
    record->Data()[1020] = 0xa5;
    QCOMPARE(m_config->SetConfig(IdOf(kPlain), 1, record), 0);
    record->SetInt32(132, 9999);   // after the call: not what was sent
    const Answer written = Next();
    QCOMPARE(written.kind, 769);
    QCOMPARE(written.result, 0);
    QCOMPARE(written.deviceId, IdOf(kPlain));
    QCOMPARE(written.channel, 1);
    QVERIFY(Door(written));
    QCOMPARE(Door(written)->UnlockHoldMs(), 2000);

    Sim::SimDoorConfig kept;
    QVERIFY(Sim::Site::Instance()->DoorConfig(kSerials[kPlain], 1, &kept));
    QCOMPARE(kept.state, 2);
    QCOMPARE(kept.openMethod, 3);
    QCOMPARE(kept.alwaysOpenZone, 4);
    QCOMPARE(kept.holidayZone, 7);
    QCOMPARE(kept.unlockHoldMs, 2000);
    QCOMPARE(kept.closeTimeoutS, 45);
    QVERIFY(kept.timeOutAlarm && !kept.breakInAlarm && kept.lockTongueEnabled);
    QCOMPARE(kept.interlockIndex, 2);
    QCOMPARE(int(kept.sections.at((1 * 4 + 2) * 28)), 0x11);

    const Answer again = Read(kPlain, 1);
    QVERIFY(Door(again));
    QCOMPARE(std::memcmp(Door(again)->Data(), Door(written)->Data(), OrbSdk::DevConfigEx_DoorCfg::kDataSize), 0);
    QCOMPARE(int(Door(again)->Data()[500]), 0x5a);
    // The other door is its own.
    const Answer other = Read(kPlain, 0);
    QVERIFY(Door(other));
    QCOMPARE(Door(other)->UnlockHoldMs(), 3000);
    QCOMPARE(int(Door(other)->Data()[500]), 0);
}

void TestOrbSdkDoorConfig::doorSupportFollowsTheControllersClass_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("holiday");
    QTest::newRow("plain controller") << int(kPlain) << true;
    // Face-photo doors take a holiday switch instead; the reduced form has no holiday zone.
    QTest::newRow("face photos") << int(kFace) << false;
    QTest::newRow("reduced form") << int(kPek) << false;
}

void TestOrbSdkDoorConfig::doorSupportFollowsTheControllersClass()
{
    QFETCH(int, device);
    QFETCH(bool, holiday);
    const Answer read = Read(device, 0);
    OrbSdk::DevConfigEx_DoorCfg* record = Door(read);
    QVERIFY(record);
    QVERIFY(record->GetBool(19) && record->GetBool(20));
    QCOMPARE(record->GetBool(21), holiday);
    // What a door can have is the controller's: a record claiming otherwise does not change it.
    record->SetBool(21, !holiday);
    QCOMPARE(m_config->SetConfig(IdOf(device), 0, record), 0);
    QCOMPARE(Next().result, 0);
    QVERIFY(Door(Read(device, 0)));
    QCOMPARE(Door(Read(device, 0))->SupportsHoliday(), holiday);
}

void TestOrbSdkDoorConfig::refusedSilentAndMalformedRequests()
{
    // Refused: an answer with a non-zero result, the door untouched.
    SetAnswer(kPlain, Sim::SimConfigAnswer::Refuse);
    const Answer refused = Read(kPlain, 0);
    QCOMPARE(refused.kind, 768);
    QVERIFY(refused.result != 0);
    QCOMPARE(refused.deviceId, IdOf(kPlain));
    OrbSdk::DevConfigEx_DoorCfg door;
    door.SetUnlockHoldMs(1000);
    QCOMPARE(m_config->SetConfig(IdOf(kPlain), 0, &door), 0);
    const Answer notWritten = Next();
    QCOMPARE(notWritten.kind, 769);
    QVERIFY(notWritten.result != 0);
    Sim::SimDoorConfig kept;
    QVERIFY(Sim::Site::Instance()->DoorConfig(kSerials[kPlain], 0, &kept));
    QCOMPARE(kept.unlockHoldMs, 3000);

    // Silent: no answer at all. Requests are answered in order, so once a later one to another controller
    // is answered, the silent one would have been.
    SetAnswer(kPlain, Sim::SimConfigAnswer::Silent);
    QCOMPARE(m_config->QueryConfig(IdOf(kPlain), 0, 2), 0);
    QCOMPARE(m_config->SetConfig(IdOf(kPlain), 0, &door), 0);
    const Answer later = Read(kFace, 0);
    QCOMPARE(later.deviceId, IdOf(kFace));
    QCOMPARE(m_answers.Count(), 0);
    QVERIFY(Sim::Site::Instance()->DoorConfig(kSerials[kPlain], 0, &kept));
    QCOMPARE(kept.unlockHoldMs, 3000);

    // A door the controller does not have, or a device the module does not hold: refused answers.
    QVERIFY(Read(kFace, 5).result != 0);
    const Answer unknown = Read(kPlain + 40, 0);
    QCOMPARE(unknown.kind, 768);
    QVERIFY(unknown.result != 0);

    // Nothing is sent for another configuration type or a record that is no door's.
    QCOMPARE(m_config->QueryConfig(IdOf(kFace), 0, 3), -1);
    QCOMPARE(m_config->SetConfig(IdOf(kFace), 0, nullptr), -1);
    OrbSdk::DevSetACSHoliday notADoor;
    QCOMPARE(m_config->SetConfig(IdOf(kFace), 0, &notADoor), -1);
    QCOMPARE(m_config->DownloadHoliday(IdOf(kLanes), nullptr), -1);
    QCOMPARE(m_config->DownloadTimeZone(IdOf(kLanes), nullptr), -1);
    // Answered in order behind this one: nothing else came meanwhile.
    QCOMPARE(Read(kFace, 0).deviceId, IdOf(kFace));
    QCOMPARE(m_answers.Count(), 0);
}

void TestOrbSdkDoorConfig::gateLanesKeepHolidaysAndTimeZonesSentToThem()
{
    auto* holiday = new OrbSdk::DevSetACSHoliday;
    holiday->nHolidayIndex = 2;
    holiday->nEnable = 1;
    holiday->strName = "May Days";
    holiday->nPeriodCount = 1;
    holiday->stuPeriods[0].strName = "May Days";
    holiday->stuPeriods[0].stuStart = At(2026, 5, 1, 0, 0, 0);
    holiday->stuPeriods[0].stuEnd = At(2026, 5, 3, 23, 59, 59);
    QCOMPARE(m_config->DownloadHoliday(IdOf(kLanes), holiday), 0);
    holiday->Release();   // the caller gives its object up at once
    Answer answer = Next();
    QCOMPARE(answer.kind, 771);
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.deviceId, IdOf(kLanes));
    auto* sentHoliday = dynamic_cast<OrbSdk::DevSetACSHoliday*>(answer.record.get());
    QVERIFY(sentHoliday);
    QCOMPARE(sentHoliday->nHolidayIndex, 2);
    QCOMPARE(sentHoliday->strName, std::string("May Days"));

    OrbSdk::DevSetACSTimeZone zone;
    zone.nTimeZoneID = 9;
    zone.strName = "Day Shift";
    zone.nEnable = 1;
    zone.nHolidayIndex = 2;
    zone.nSectionMode = 1;
    zone.stuSections[0] = {1, 8, 0, 0, 18, 0, 0};
    zone.stuSections[1] = {0, 19, 0, 0, 20, 0, 0};
    QVERIFY(zone.AppendDoor(0) && zone.AppendDoor(1));
    QCOMPARE(m_config->DownloadTimeZone(IdOf(kLanes), &zone), 0);
    answer = Next();
    QCOMPARE(answer.kind, 770);
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.deviceId, IdOf(kLanes));
    auto* sentZone = dynamic_cast<OrbSdk::DevSetACSTimeZone*>(answer.record.get());
    QVERIFY(sentZone);
    QCOMPARE(sentZone->nTimeZoneID, 9);
    QCOMPARE(sentZone->nEnable, 1);
    QCOMPARE(sentZone->nDoorCount, 2);

    Sim::DeviceRecord lanes;
    QVERIFY(Sim::Site::Instance()->FindBySerial(kSerials[kLanes], &lanes));
    QCOMPARE(lanes.authority.asgHolidays.size(), size_t(1));
    const Sim::SimAsgHoliday& keptHoliday = lanes.authority.asgHolidays.at(2);
    QCOMPARE(keptHoliday.name, std::string("May Days"));
    QCOMPARE(keptHoliday.start, std::string("2026-05-01 00:00:00"));
    QCOMPARE(keptHoliday.end, std::string("2026-05-03 23:59:59"));
    const Sim::SimAsgTimeZone& keptZone = lanes.authority.asgTimeZones.at(9);
    QCOMPARE(keptZone.name, std::string("Day Shift"));
    QCOMPARE(keptZone.holidayIndex, 2);
    QCOMPARE(keptZone.sections.size(), size_t(1));
    QCOMPARE(keptZone.sections.at(0)[0], 8);
    QCOMPARE(keptZone.sections.at(0)[3], 18);
    QCOMPARE(keptZone.doors, (std::vector<int32_t>{0, 1}));

    // Sent again not enabled, each leaves the controller.
    zone.nEnable = 0;
    QCOMPARE(m_config->DownloadTimeZone(IdOf(kLanes), &zone), 0);
    answer = Next();
    QCOMPARE(answer.result, 0);
    QCOMPARE(dynamic_cast<OrbSdk::DevSetACSTimeZone*>(answer.record.get())->nEnable, 0);
    OrbSdk::DevSetACSHoliday dropped;
    dropped.nHolidayIndex = 2;
    QCOMPARE(m_config->DownloadHoliday(IdOf(kLanes), &dropped), 0);
    QCOMPARE(Next().result, 0);
    QVERIFY(Sim::Site::Instance()->FindBySerial(kSerials[kLanes], &lanes));
    QVERIFY(lanes.authority.asgHolidays.empty() && lanes.authority.asgTimeZones.empty());

    // A controller of another class refuses them and keeps nothing.
    zone.nEnable = 1;
    QCOMPARE(m_config->DownloadTimeZone(IdOf(kPlain), &zone), 0);
    answer = Next();
    QCOMPARE(answer.kind, 770);
    QVERIFY(answer.result != 0);
    Sim::DeviceRecord plain;
    QVERIFY(Sim::Site::Instance()->FindBySerial(kSerials[kPlain], &plain));
    QVERIFY(plain.authority.asgTimeZones.empty());
}

void TestOrbSdkDoorConfig::timeZoneDoorListNeverOverflows()
{
    OrbSdk::DevSetACSTimeZone zone;
    for (int door = 0; door < OrbSdk::DevSetACSTimeZone::kMaxDoors; ++door)
        QVERIFY(zone.AppendDoor(door));
    QVERIFY(!zone.AppendDoor(99));
    QCOMPARE(zone.nDoorCount, int(OrbSdk::DevSetACSTimeZone::kMaxDoors));
    // A count beyond the list is read no further than the list holds.
    zone.nTimeZoneID = 4;
    zone.nEnable = 1;
    zone.nDoorCount = 1000;
    QCOMPARE(m_config->DownloadTimeZone(IdOf(kLanes), &zone), 0);
    QCOMPARE(Next().result, 0);
    Sim::DeviceRecord lanes;
    QVERIFY(Sim::Site::Instance()->FindBySerial(kSerials[kLanes], &lanes));
    QCOMPARE(lanes.authority.asgTimeZones.at(4).doors.size(), size_t(OrbSdk::DevSetACSTimeZone::kMaxDoors));
}

void TestOrbSdkDoorConfig::logicDeviceIdsReachTheirControllersDoors()
{
    // The installation's own site, its controllers added through the device logic, which tells the SDK the
    // ids the pages know them by.
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_entity, "key"), 0);
    const qint64 pek = AddOnlineLogicDevice(SiteAccessDevices::Devices(), SiteAccessDevices::kPek.name,
                                            SiteAccessDevices::kPek.address);
    const qint64 office = AddOnlineLogicDevice(SiteAccessDevices::Devices(), SiteAccessDevices::kOffice.name,
                                               SiteAccessDevices::kOffice.address);
    QVERIFY(pek > 0 && office > 0);

    QCOMPARE(m_config->QueryConfig(pek, 1, 2), 0);
    const Answer pekDoor = Next();
    QCOMPARE(m_config->QueryConfig(office, 3, 2), 0);
    const Answer officeDoor = Next();
    MeridLogic::MeridLogic::UnInstance();
    QCOMPARE(pekDoor.result, 0);
    QCOMPARE(pekDoor.deviceId, pek);
    QVERIFY(Door(pekDoor) && !Door(pekDoor)->SupportsHoliday());
    QCOMPARE(officeDoor.result, 0);
    QCOMPARE(officeDoor.deviceId, office);
    QVERIFY(Door(officeDoor) && Door(officeDoor)->SupportsHoliday());
}

QTEST_MAIN(TestOrbSdkDoorConfig)
#include "tst_orbsdkdoorconfig.moc"
