#include <QtTest>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "netsdk/qxnetsdk.h"
#include "sim/simsite.h"
#include "support/simsitefixture.h"

namespace {
const std::string kSingle = "KVAC0037";
const char* kSingleAddress = "192.168.1.137";
const std::string kFace = "KVAC0034";
const char* kFaceAddress = "192.168.1.134";
const char* kKioskAddress = "192.168.1.128";

int64_t Login(const char* address)
{
    return NetSdk_Login(address, 37777, "admin", "Admin@1234", nullptr);
}

template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::strncpy(field, text, N - 1);
}

std::unique_ptr<NetSdkCardRecord> Card(const char* cardNo, const char* userId, std::initializer_list<int> doors = {0})
{
    auto record = std::make_unique<NetSdkCardRecord>();
    Put(record->szCardNo, cardNo);
    Put(record->szUserID, userId);
    for (int door : doors) {
        record->doors[record->nDoorCount++] = door;
        record->timeSections[record->nTimeSectionCount++] = 255;
    }
    record->validTo[0] = 2037;
    return record;
}

// Inserts a record; its number, or 0 when refused.
int Insert(int64_t handle, int type, void* record, int size)
{
    NetSdkRecordInsert insert;
    insert.stuIn.nRecordType = type;
    insert.stuIn.pRecord = record;
    insert.stuIn.nRecordSize = size;
    return NetSdk_ControlDevice(handle, kNetSdkCtrlRecordInsert, &insert, 3000) ? insert.nRecordNo : 0;
}

int InsertCard(int64_t handle, NetSdkCardRecord* record)
{
    return Insert(handle, kNetSdkRecordCard, record, int(sizeof *record));
}

bool Update(int64_t handle, int type, void* record, int size)
{
    NetSdkRecordDescriptor descriptor;
    descriptor.nRecordType = type;
    descriptor.pRecord = record;
    descriptor.nRecordSize = size;
    return NetSdk_ControlDevice(handle, kNetSdkCtrlRecordUpdate, &descriptor, 3000) != 0;
}

bool Remove(int64_t handle, int type, int32_t recordNo)
{
    NetSdkRecordDescriptor descriptor;
    descriptor.nRecordType = type;
    descriptor.pRecord = &recordNo;
    descriptor.nRecordSize = 4;
    return NetSdk_ControlDevice(handle, kNetSdkCtrlRecordRemove, &descriptor, 3000) != 0;
}

bool Clear(int64_t handle, int type)
{
    NetSdkRecordDescriptor descriptor;
    descriptor.nRecordType = type;
    return NetSdk_ControlDevice(handle, kNetSdkCtrlRecordClear, &descriptor, 3000) != 0;
}

// A search as the download makes it: start, one next, close. The records found (0 or 1), -1 on failure.
template <typename Record, typename Condition>
int FindOne(int64_t handle, int type, Condition* condition, Record* record)
{
    NetSdkFindStartIn in;
    in.nRecordType = type;
    in.pCondition = condition;
    NetSdkFindStartOut out;
    if (!NetSdk_FindRecordStart(handle, &in, &out, 3000))
        return -1;
    NetSdkFindNextIn nextIn;
    nextIn.lFindHandle = out.lFindHandle;
    NetSdkFindNextOut nextOut;
    nextOut.pRecords = record;
    const int found = NetSdk_FindRecordNext(&nextIn, &nextOut, 3000);
    if (!NetSdk_FindRecordClose(out.lFindHandle))
        return -2;
    return found;
}

int FindCard(int64_t handle, const char* cardNo, const char* userId, NetSdkCardRecord* record)
{
    NetSdkCardCondition condition;
    if (cardNo) {
        Put(condition.szCardNo, cardNo);
        condition.nMatchCardNo = 1;
    } else {
        Put(condition.szUserID, userId);
        condition.nMatchUserID = 1;
    }
    return FindOne(handle, kNetSdkRecordCard, &condition, record);
}

Sim::DeviceRecord Controller(const std::string& serial)
{
    Sim::DeviceRecord device;
    Sim::Site::Instance()->FindBySerial(serial, &device);
    return device;
}

std::string ReadConfig(int64_t handle, const char* name, int channel)
{
    std::vector<char> buffer(kNetSdkConfigBufferSize, 0);
    int error = 0;
    if (!NetSdk_GetNewDevConfig(handle, name, channel, buffer.data(), int(buffer.size()), &error, 5000))
        return std::string();
    return std::string(buffer.data());
}

bool WriteConfig(int64_t handle, const char* name, int channel, const void* record, uint32_t size)
{
    std::vector<char> buffer(kNetSdkConfigBufferSize, 0);
    if (!CfgSdk_PacketData(name, record, size, buffer.data(), uint32_t(buffer.size())))
        return false;
    int error = 0;
    int restart = -1;
    return NetSdk_SetNewDevConfig(handle, name, channel, buffer.data(), int(buffer.size()), &error, &restart, 5000)
           && restart == 0;
}

std::unique_ptr<NetSdkFaceBlock> Face(const char* userId, const QByteArray& feature)
{
    auto block = std::make_unique<NetSdkFaceBlock>();
    Put(block->szUserID, userId);
    Put(block->stuFace.szName, "Face Person");
    std::memcpy(block->stuFace.features[0], feature.constData(), size_t(feature.size()));
    block->stuFace.featureLengths[0] = feature.size();
    return block;
}

bool OperateFace(int64_t handle, int operation, void* in)
{
    NetSdkSizeBlock out;
    return NetSdk_OperateFaceInfo(handle, operation, in, &out, 6000) != 0;
}
} // namespace

class TestQxNetSdkAuthority : public QObject
{
    Q_OBJECT

private slots:
    void cardRecordsKeepTheirNumbersAndRefuseAHeldCardNumber();
    void fingerprintsTravelOnlyWithTheirVariants();
    void searchesFindTheFirstMatchingRecord();
    void passwordAndHolidayRecords();
    void configurationsRoundTripThroughTheirTexts_data();
    void configurationsRoundTripThroughTheirTexts();
    void configurationsAreKeptPerChannelAndRefuseWhatDoesNotFit();
    void capabilitiesFollowTheControllerClass();
    void facesByPersonWithInjectedErrors();
    void injectedOfflineAndRefusedCards();
    void twoWorkersOnOneFaceController();
    void subMillisecondLatenciesKeepTheControllerBound();
};

void TestQxNetSdkAuthority::cardRecordsKeepTheirNumbersAndRefuseAHeldCardNumber()
{
    SimSiteFixture fixture;
    QVERIFY(fixture.Loaded());
    const int64_t handle = Login(kSingleAddress);
    QVERIFY(handle > 0);

    auto alice = Card("A0000001", "501", {0});
    alice->nExtended = 0;
    alice->nFirstEnter = 1;
    const int aliceNo = InsertCard(handle, alice.get());
    QVERIFY(aliceNo > 0);
    QCOMPARE(alice->nRecordNo, aliceNo);
    auto bruno = Card("A0000002", "502");
    const int brunoNo = InsertCard(handle, bruno.get());
    QVERIFY(brunoNo > aliceNo);

    // By default another person's record with Alice's number takes her record's place.
    auto taker = Card("A0000001", "503");
    QCOMPARE(InsertCard(handle, taker.get()), aliceNo);
    QCOMPARE(Controller(kSingle).cards.at(0).personId, std::string("503"));
    QVERIFY(Update(handle, kNetSdkRecordCard, alice.get(), int(sizeof *alice)));

    // A controller told to refuse held numbers refuses it, and says so.
    Sim::SimAuthorityFaults faults;
    faults.refuseHeldCardNumbers = true;
    QVERIFY(fixture.Site()->SetAuthorityFaults(kSingle, faults));
    auto thief = Card("A0000001", "503");
    QCOMPARE(InsertCard(handle, thief.get()), 0);
    QCOMPARE(NetSdk_GetLastError(), kNetSdkErrorCardNoInUse);
    // Nor may an update move Bruno's record onto Alice's number.
    bruno->nRecordNo = brunoNo;
    Put(bruno->szCardNo, "A0000001");
    QVERIFY(!Update(handle, kNetSdkRecordCard, bruno.get(), int(sizeof *bruno)));
    QCOMPARE(NetSdk_GetLastError(), kNetSdkErrorCardNoInUse);

    // Removing Alice keeps Bruno's number; her next record gets a new one.
    QVERIFY(Remove(handle, kNetSdkRecordCard, aliceNo));
    QVERIFY(!Remove(handle, kNetSdkRecordCard, aliceNo));
    QCOMPARE(NetSdk_GetLastError(), kNetSdkErrorNoRecord);
    auto again = Card("A0000001", "501", {0});
    const int againNo = InsertCard(handle, again.get());
    QVERIFY(againNo > brunoNo);

    // An update by record number changes the kept card in place, doors and validity included.
    auto changed = Card("A0000001", "501", {0});
    changed->nRecordNo = againNo;
    changed->nStatus = 1;
    changed->validTo[0] = 2030;
    changed->nExtended = 1;
    changed->nExtDoorCount = 1;
    changed->extDoors[0] = 0;
    changed->nExtTimeSectionCount = 1;
    changed->extTimeSections[0] = 4;
    QVERIFY(Update(handle, kNetSdkRecordCard, changed.get(), int(sizeof *changed)));
    changed->nRecordNo = 999;
    QVERIFY(!Update(handle, kNetSdkRecordCard, changed.get(), int(sizeof *changed)));

    const Sim::DeviceRecord device = Controller(kSingle);
    QCOMPARE(device.cards.size(), size_t(2));
    const Sim::SimCard& kept = device.cards.back();
    QCOMPARE(kept.recordNo, againNo);
    QVERIFY(!kept.valid);
    QVERIFY(kept.extended);
    QCOMPARE(kept.doors, std::vector<int>{0});
    QCOMPARE(kept.timeSections, std::vector<int>{4});
    QCOMPARE(kept.validTo[0], 2030);

    QVERIFY(Clear(handle, kNetSdkRecordCard));
    QVERIFY(Controller(kSingle).cards.empty());
    NetSdk_Logout(handle);
    // A closed session reaches nothing.
    QVERIFY(!Clear(handle, kNetSdkRecordCard));
    QCOMPARE(NetSdk_GetLastError(), kNetSdkErrorInvalidHandle);
}

void TestQxNetSdkAuthority::fingerprintsTravelOnlyWithTheirVariants()
{
    SimSiteFixture fixture;
    QVERIFY(fixture.Loaded());
    const int64_t handle = Login(kSingleAddress);
    QByteArray data(2 * 256 + 1, 'q');
    auto card = Card("E0000001", "511");
    card->nHasFingerprint = 1;
    card->nFingerprintPacketLen = 256;
    card->nFingerprintPackets = 2;
    card->pFingerprintData = data.data();
    card->nFingerprintDataLen = data.size();

    QVERIFY(InsertCard(handle, card.get()) > 0);
    QCOMPARE(Controller(kSingle).cards.at(0).fingerprints, 0);
    NetSdkRecordDescriptor descriptor;
    descriptor.nRecordType = kNetSdkRecordCard;
    descriptor.pRecord = card.get();
    descriptor.nRecordSize = int(sizeof *card);
    QVERIFY(NetSdk_ControlDevice(handle, kNetSdkCtrlRecordUpdateFingerprint, &descriptor, 16000));
    QCOMPARE(Controller(kSingle).cards.at(0).fingerprints, 2);
    QVERIFY(Update(handle, kNetSdkRecordCard, card.get(), int(sizeof *card)));
    QCOMPARE(Controller(kSingle).cards.at(0).fingerprints, 2);

    // Data shorter than its packets is refused.
    auto other = Card("E0000002", "512");
    *other = *card;
    Put(other->szCardNo, "E0000002");
    other->nFingerprintDataLen = 256;
    NetSdkRecordInsert insert;
    insert.stuIn = descriptor;
    insert.stuIn.pRecord = other.get();
    QVERIFY(!NetSdk_ControlDevice(handle, kNetSdkCtrlRecordInsertFingerprint, &insert, 16000));
    QCOMPARE(NetSdk_GetLastError(), kNetSdkErrorBadBlock);
}

void TestQxNetSdkAuthority::searchesFindTheFirstMatchingRecord()
{
    SimSiteFixture fixture;
    QVERIFY(fixture.Loaded());
    const int64_t handle = Login(kSingleAddress);
    auto one = Card("B0000001", "601");
    auto two = Card("B0000002", "602");
    const int oneNo = InsertCard(handle, one.get());
    QVERIFY(InsertCard(handle, two.get()) > 0);

    auto found = std::make_unique<NetSdkCardRecord>();
    QCOMPARE(FindCard(handle, "B0000001", nullptr, found.get()), 1);
    QCOMPARE(found->nRecordNo, oneNo);
    QCOMPARE(found->nSize, 45576);
    QCOMPARE(found->nInnerSize, 24);
    QCOMPARE(QByteArray(found->szUserID), QByteArray("601"));
    found = std::make_unique<NetSdkCardRecord>();
    QCOMPARE(FindCard(handle, nullptr, "602", found.get()), 1);
    QCOMPARE(QByteArray(found->szCardNo), QByteArray("B0000002"));
    // Nothing matches: nothing found, the search still closes.
    QCOMPARE(FindCard(handle, "B0000009", nullptr, found.get()), 0);
    QCOMPARE(FindCard(handle, nullptr, "699", found.get()), 0);

    // A closed or unknown search gives a negative answer.
    NetSdkFindNextIn in;
    in.lFindHandle = 12345;
    NetSdkFindNextOut out;
    out.pRecords = found.get();
    QVERIFY(NetSdk_FindRecordNext(&in, &out, 3000) < 0);
    QCOMPARE(NetSdk_FindRecordClose(12345), 0);
}

void TestQxNetSdkAuthority::passwordAndHolidayRecords()
{
    SimSiteFixture fixture;
    QVERIFY(fixture.Loaded());
    const int64_t handle = Login(kSingleAddress);

    NetSdkPasswordRecord password;
    Put(password.szUserID, "701");
    Put(password.szPassword, "4455");
    password.nDoorCount = 1;
    password.nTimeSectionCount = 1;
    password.timeSections[0] = 255;
    const int passwordNo = Insert(handle, kNetSdkRecordPassword, &password, int(sizeof password));
    QVERIFY(passwordNo > 0);
    // One password per person: a second insert for 701 is refused.
    NetSdkPasswordRecord second = password;
    QCOMPARE(Insert(handle, kNetSdkRecordPassword, &second, int(sizeof second)), 0);
    NetSdkTextCondition byUser;
    Put(byUser.szText, "701");
    NetSdkPasswordRecord found;
    QCOMPARE(FindOne(handle, kNetSdkRecordPassword, &byUser, &found), 1);
    QCOMPARE(found.nRecordNo, passwordNo);
    QCOMPARE(found.nSize, 1628);
    Put(password.szPassword, "9999");
    QVERIFY(Update(handle, kNetSdkRecordPassword, &password, int(sizeof password)));
    QCOMPARE(Controller(kSingle).doorPasswords.at(0).password, std::string("9999"));
    QVERIFY(Remove(handle, kNetSdkRecordPassword, passwordNo));
    QVERIFY(Controller(kSingle).doorPasswords.empty());

    HolidayRecord_t holiday;
    holiday.nDoorCount = 1;
    holiday.doors[0] = 1;
    holiday.nEnable = 1;
    holiday.start[0] = 2027;
    Put(holiday.szHolidayNo, "4");
    Put(holiday.szName, "Founders Day");
    const int holidayNo = Insert(handle, kNetSdkRecordHoliday, &holiday, int(sizeof holiday));
    QVERIFY(holidayNo > 0);
    NetSdkTextCondition byNumber;
    Put(byNumber.szText, "4");
    HolidayRecord_t foundHoliday;
    QCOMPARE(FindOne(handle, kNetSdkRecordHoliday, &byNumber, &foundHoliday), 1);
    QCOMPARE(foundHoliday.nRecordNo, holidayNo);
    QCOMPARE(QByteArray(foundHoliday.szHolidayNo), QByteArray("4"));
    holiday.nEnable = 0;
    QVERIFY(Update(handle, kNetSdkRecordHoliday, &holiday, int(sizeof holiday)));
    const Sim::DeviceRecord device = Controller(kSingle);
    QCOMPARE(device.authority.holidays.size(), size_t(1));
    QVERIFY(!device.authority.holidays[0].enable);
    QCOMPARE(device.authority.holidays[0].start[0], 2027);
    QVERIFY(Clear(handle, kNetSdkRecordHoliday));
    QVERIFY(Controller(kSingle).authority.holidays.empty());
}

void TestQxNetSdkAuthority::configurationsRoundTripThroughTheirTexts_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("record");

    auto door = std::make_unique<DoorCfg_t>();
    door->nOpenMethod = 12;
    door->nFirstEnterEnable = 1;
    door->nFirstEnterStatus = 3;
    door->nFirstEnterSchedule = 4;
    door->nRemoteCheckAlways = 1;
    door->nRemoteCheckBySchedule = 1;
    door->nRemoteCheckSchedule = 255;
    door->nRemoteCheckScheduleSet = 1;
    QTest::newRow("door") << QByteArray("AccessControl")
                          << QByteArray(reinterpret_cast<const char*>(door.get()), sizeof *door);

    auto lock = std::make_unique<DoorLockCfg_t>();
    lock->bLockPresent = 1;
    lock->nEnable = 1;
    lock->nGroupCount = 2;
    lock->groups[0].nDoorCount = 4;
    for (int i = 0; i < 4; ++i)
        lock->groups[0].doors[i] = i;
    lock->groups[1].nDoorCount = 1;
    lock->groups[1].doors[0] = 3;
    QTest::newRow("interlock") << QByteArray("AccessControlGeneral")
                               << QByteArray(reinterpret_cast<const char*>(lock.get()), sizeof *lock);

    auto groups = std::make_unique<OpenDoorGroupCfg_t>();
    groups->nGroupCount = 2;
    groups->groups[0].nRequired = 2;
    groups->groups[0].nMemberCount = 64;
    for (int m = 0; m < 64; ++m) {
        Put(groups->groups[0].members[m].szIdentity, QByteArray::number(1000 + m).constData());
        groups->groups[0].members[m].nOpenType = 1;
    }
    groups->groups[1].nRequired = 1;
    groups->groups[1].nMemberCount = 1;
    Put(groups->groups[1].members[0].szIdentity, "-1");
    QTest::newRow("multi-card") << QByteArray("OpenDoorGroup")
                                << QByteArray(reinterpret_cast<const char*>(groups.get()), sizeof *groups);

    auto schedule = std::make_unique<TimeScheduleCfg_t>();
    schedule->days[0][0] = AcsTimeSection_t{1, 8, 0, 0, 17, 30, 59};
    schedule->days[6][3] = AcsTimeSection_t{1, 0, 0, 0, 23, 59, 59};
    schedule->nNamePresent = 1;
    Put(schedule->szName, "Office hours");
    QTest::newRow("schedule") << QByteArray("AccessTimeSchedule")
                              << QByteArray(reinterpret_cast<const char*>(schedule.get()), sizeof *schedule);
}

void TestQxNetSdkAuthority::configurationsRoundTripThroughTheirTexts()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, record);
    std::vector<char> text(kNetSdkConfigBufferSize, 0);
    QVERIFY(CfgSdk_PacketData(name.constData(), record.constData(), uint32_t(record.size()), text.data(),
                              uint32_t(text.size())));
    QByteArray parsed(record.size(), '\x5a');
    int parsedSize = 0;
    QVERIFY(CfgSdk_ParseData(name.constData(), text.data(), parsed.data(), uint32_t(parsed.size()), &parsedSize));
    QCOMPARE(parsedSize, record.size());
    QCOMPARE(parsed, record);
    // A record of another size, a buffer too small, or a record too small to parse into: nothing done.
    QVERIFY(!CfgSdk_PacketData(name.constData(), record.constData(), uint32_t(record.size() - 4), text.data(),
                               uint32_t(text.size())));
    QVERIFY(!CfgSdk_PacketData(name.constData(), record.constData(), uint32_t(record.size()), text.data(), 8));
    QVERIFY(!CfgSdk_ParseData(name.constData(), text.data(), parsed.data(), uint32_t(parsed.size() - 4), nullptr));
    QVERIFY(!CfgSdk_ParseData(name.constData(), "{not json", parsed.data(), uint32_t(parsed.size()), nullptr));
}

void TestQxNetSdkAuthority::configurationsAreKeptPerChannelAndRefuseWhatDoesNotFit()
{
    SimSiteFixture fixture;
    QVERIFY(fixture.Loaded());
    const int64_t handle = Login(kKioskAddress);

    // A door never written reads as opened by card with first-card off.
    auto door = std::make_unique<DoorCfg_t>();
    std::string text = ReadConfig(handle, "AccessControl", 3);
    QVERIFY(!text.empty());
    QVERIFY(CfgSdk_ParseData("AccessControl", text.c_str(), door.get(), sizeof *door, nullptr));
    QCOMPARE(door->nOpenMethod, 8);
    QCOMPARE(door->nFirstEnterStatus, 2);

    door->nOpenMethod = 12;
    QVERIFY(WriteConfig(handle, "AccessControl", 3, door.get(), sizeof *door));
    door = std::make_unique<DoorCfg_t>();
    QVERIFY(CfgSdk_ParseData("AccessControl", ReadConfig(handle, "AccessControl", 3).c_str(), door.get(),
                             sizeof *door, nullptr));
    QCOMPARE(door->nOpenMethod, 12);
    QVERIFY(CfgSdk_ParseData("AccessControl", ReadConfig(handle, "AccessControl", 2).c_str(), door.get(),
                             sizeof *door, nullptr));
    QCOMPARE(door->nOpenMethod, 8);

    // Channels the controller does not have, a name it does not know, a text that does not parse.
    QVERIFY(ReadConfig(handle, "AccessControl", 4).empty());
    QVERIFY(!WriteConfig(handle, "AccessControl", 4, door.get(), sizeof *door));
    auto lock = std::make_unique<DoorLockCfg_t>();
    QVERIFY(!WriteConfig(handle, "AccessControlGeneral", 0, lock.get(), sizeof *lock));
    QVERIFY(WriteConfig(handle, "AccessControlGeneral", -1, lock.get(), sizeof *lock));
    QVERIFY(ReadConfig(handle, "NoSuchConfig", 0).empty());
    int error = 0;
    const char bad[] = "{\"Groups\":[[0,1,2,3,4]],\"Enable\":1}";
    QCOMPARE(NetSdk_SetNewDevConfig(handle, "AccessControlGeneral", -1, bad, int(sizeof bad), &error, nullptr, 3000), 0);
    QCOMPARE(uint32_t(error), kNetSdkErrorBadConfig);

    auto schedule = std::make_unique<TimeScheduleCfg_t>();
    QVERIFY(WriteConfig(handle, "AccessTimeSchedule", 254, schedule.get(), sizeof *schedule));
    const Sim::DeviceRecord device = Controller("KVAC0032");
    QCOMPARE(device.authority.configs.at("AccessControl").size(), size_t(1));
    QVERIFY(device.authority.configs.at("AccessTimeSchedule").count(254));

    // Holiday groups and special days are kept as written, by channel; a wrong size is refused.
    auto group = std::make_unique<HolidayGroupCfg_t>();
    group->nEnable = 1;
    group->nHolidayCount = 1;
    QVERIFY(NetSdk_SetDevConfigByType(handle, kNetSdkConfigHolidayGroup, 2, group.get(), int(sizeof *group), 3000, 0,
                                      nullptr));
    SpecialDayScheduleCfg_t special;
    special.nDoorCount = 64;
    QVERIFY(NetSdk_SetDevConfigByType(handle, kNetSdkConfigSpecialDaySchedule, 7, &special, int(sizeof special), 3000,
                                      0, nullptr));
    QVERIFY(!NetSdk_SetDevConfigByType(handle, kNetSdkConfigSpecialDaySchedule, 7, group.get(), int(sizeof *group),
                                       3000, 0, nullptr));
    const Sim::DeviceRecord after = Controller("KVAC0032");
    QCOMPARE(after.authority.holidayGroups.at(2).size(), sizeof(HolidayGroupCfg_t));
    SpecialDayScheduleCfg_t kept;
    std::memcpy(&kept, after.authority.specialDays.at(7).data(), sizeof kept);
    QCOMPARE(kept.nDoorCount, 64);
}

void TestQxNetSdkAuthority::capabilitiesFollowTheControllerClass()
{
    SimSiteFixture fixture;
    QVERIFY(fixture.Loaded());
    struct Case
    {
        const char* address;
        int doors;
        int holidayGroup;
        int photos;
    };
    const Case cases[] = {{kFaceAddress, 2, 1, 1}, {"192.168.1.135", 2, 0, 1}, {kKioskAddress, 4, 0, 0},
                          {kSingleAddress, 1, 0, 0}};
    for (const Case& c : cases) {
        const int64_t handle = Login(c.address);
        QVERIFY2(handle > 0, c.address);
        char reply[1024] = {};
        int error = 0;
        QVERIFY(NetSdk_QueryNewSystemInfo(handle, kAccessControlCaps, -1, reply, int(sizeof reply), &error, 3000));
        AcsCaps_t caps;
        int parsedSize = 0;
        QVERIFY(CfgSdk_ParseData(kAccessControlCaps, reply, &caps, sizeof caps, &parsedSize));
        QCOMPARE(parsedSize, 184);
        QCOMPARE(caps.nDoorCount, c.doors);
        QCOMPARE(caps.nHolidayGroup, c.holidayGroup);
        NetSdkSizeBlock in;
        FaceCaps_t face;
        QVERIFY(NetSdk_GetDevCaps(handle, kNetSdkDevCapsFace, &in, &face, 3000));
        QCOMPARE(face.nPhotoSupport, c.photos);
    }
}

void TestQxNetSdkAuthority::facesByPersonWithInjectedErrors()
{
    SimSiteFixture fixture;
    QVERIFY(fixture.Loaded());
    const int64_t handle = Login(kFaceAddress);
    auto card = Card("F0000001", "801");
    QVERIFY(InsertCard(handle, card.get()) > 0);

    auto face = Face("801", QByteArray(2048, 'f'));
    QByteArray photo(4000, 'p');
    face->stuFace.nPhotoCount = 1;
    face->stuFace.photoLengths[0] = photo.size();
    face->stuFace.photos[0] = photo.data();
    QVERIFY(OperateFace(handle, kNetSdkFaceAdd, face.get()));
    QVERIFY(!OperateFace(handle, kNetSdkFaceAdd, face.get()));
    QCOMPARE(NetSdk_GetLastError(), kNetSdkErrorFaceExists);
    Sim::DeviceRecord device = Controller(kFace);
    QCOMPARE(device.authority.faces.at("801").features.at(0).size(), size_t(2048));
    QCOMPARE(device.authority.faces.at("801").photos.at(0).size(), size_t(4000));
    QVERIFY(device.cards.at(0).face && device.cards.at(0).photo);

    // Each injected error fails one attempt, in order; the next goes through.
    Sim::SimAuthorityFaults faults;
    faults.faceErrors["802"] = {kNetSdkErrorFaceNotFound, kNetSdkErrorFaceQuality, kNetSdkErrorFaceStoreFull,
                                kNetSdkErrorFaceExists, kNetSdkErrorFaceTooLarge};
    QVERIFY(fixture.Site()->SetAuthorityFaults(kFace, faults));
    auto other = Face("802", QByteArray(100, 'g'));
    for (uint32_t error = 0x80000404; error <= 0x80000408; ++error) {
        QVERIFY(!OperateFace(handle, error % 2 ? kNetSdkFaceUpdate : kNetSdkFaceAdd, other.get()));
        QCOMPARE(NetSdk_GetLastError(), error);
    }
    QVERIFY(OperateFace(handle, kNetSdkFaceUpdate, other.get()));

    NetSdkFaceRemoveBlock remove;
    Put(remove.szUserID, "801");
    QVERIFY(OperateFace(handle, kNetSdkFaceRemove, &remove));
    QVERIFY(!OperateFace(handle, kNetSdkFaceRemove, &remove));
    device = Controller(kFace);
    QVERIFY(!device.authority.faces.count("801"));
    QVERIFY(!device.cards.at(0).face);
    NetSdkSizeBlock clear;
    QVERIFY(OperateFace(handle, kNetSdkFaceClear, &clear));
    QVERIFY(Controller(kFace).authority.faces.empty());

    // A controller that keeps no faces takes none.
    const int64_t kiosk = Login(kKioskAddress);
    QVERIFY(!OperateFace(kiosk, kNetSdkFaceAdd, other.get()));
}

void TestQxNetSdkAuthority::injectedOfflineAndRefusedCards()
{
    SimSiteFixture fixture;
    QVERIFY(fixture.Loaded());
    const int64_t handle = Login(kSingleAddress);
    Sim::SimAuthorityFaults faults;
    faults.offlineAfterCalls = 2;
    faults.refusedCards["C0000001"] = 1;
    QVERIFY(fixture.Site()->SetAuthorityFaults(kSingle, faults));

    auto refused = Card("C0000001", "901");
    QCOMPARE(InsertCard(handle, refused.get()), 0);
    QCOMPARE(NetSdk_GetLastError(), kNetSdkErrorRecordRefused);
    QVERIFY(InsertCard(handle, refused.get()) > 0);   // the refusal is used up; the second call answers
    auto late = Card("C0000002", "902");
    QCOMPARE(InsertCard(handle, late.get()), 0);       // the third does not: the controller went offline
    QCOMPARE(NetSdk_GetLastError(), kNetSdkErrorInvalidHandle);
    const Sim::DeviceRecord device = Controller(kSingle);
    QVERIFY(!device.online);
    QCOMPARE(device.cards.size(), size_t(1));

    // Every call takes the site's latency.
    QVERIFY(fixture.Site()->SetOnline(kSingle, true));
    fixture.Site()->SetSdkLatencyMs(60);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(Clear(handle, kNetSdkRecordCard));
    QVERIFY(timer.elapsed() >= 60);
    fixture.Site()->SetSdkLatencyMs(0);

    // The site file sets it; a file the site refuses leaves it as it was.
    QTemporaryDir dir;
    const auto write = [&dir](const char* name, const QByteArray& text) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() ? file.fileName() : QString();
    };
    QVERIFY(fixture.Load(write("good.xml", "<SimSite sdkLatencyMs='40'><Device kind='doorcontroller' serial='A' "
                                           "address='10.0.0.1' typeCode='12'><User name='admin' password='x'/>"
                                           "</Device></SimSite>")));
    QCOMPARE(fixture.Site()->SdkLatencyMs(), 40);
    QVERIFY(!fixture.Load(write("bad.xml", "<SimSite sdkLatencyMs='90'><Device kind='toaster' serial='B' "
                                          "address='10.0.0.2' typeCode='1'><User name='a'/></Device></SimSite>")));
    QCOMPARE(fixture.Site()->SdkLatencyMs(), 40);
    fixture.Site()->SetSdkLatencyMs(0);
}

void TestQxNetSdkAuthority::twoWorkersOnOneFaceController()
{
    SimSiteFixture fixture;
    QVERIFY(fixture.Loaded());
    fixture.Site()->SetSdkLatencyMs(1);
    const int64_t first = Login(kFaceAddress);
    const int64_t second = Login(kFaceAddress);
    std::atomic<int> failures{0};
    auto work = [&failures](int64_t handle, int from) {
        for (int i = from; i < from + 100; ++i) {
            const QByteArray id = QByteArray::number(i);
            auto card = Card(QByteArray("D").append(id).constData(), id.constData());
            auto face = Face(id.constData(), QByteArray(64, 'x'));
            if (InsertCard(handle, card.get()) <= 0 || !OperateFace(handle, kNetSdkFaceAdd, face.get()))
                ++failures;
            // Another worker's failure never shows as this thread's last error.
            if (NetSdk_GetLastError() != 0)
                ++failures;
        }
    };
    std::thread a(work, first, 1000);
    std::thread b(work, second, 2000);
    a.join();
    b.join();
    fixture.Site()->SetSdkLatencyMs(0);
    QCOMPARE(failures.load(), 0);
    const Sim::DeviceRecord device = Controller(kFace);
    QCOMPARE(device.cards.size(), size_t(200));
    QCOMPARE(device.authority.faces.size(), size_t(200));
    std::set<int> numbers;
    for (const Sim::SimCard& card : device.cards)
        numbers.insert(card.recordNo);
    QCOMPARE(numbers.size(), size_t(200));
}

void TestQxNetSdkAuthority::subMillisecondLatenciesKeepTheControllerBound()
{
    // Two callers on one controller at 0.2 ms a call: it answers one call at a time, so their 100 calls keep
    // it busy 20 ms, and however seldom they sleep, neither is done more than a millisecond before that.
    SimSiteFixture fixture;
    QVERIFY(fixture.Loaded());
    fixture.Site()->SetSdkLatencyUs(200);
    fixture.Site()->ResetControllerBusy();
    const int64_t first = Login(kFaceAddress);
    const int64_t second = Login(kFaceAddress);
    std::atomic<int> failures{0};
    auto work = [&failures](int64_t handle, int from) {
        for (int i = from; i < from + 50; ++i) {
            const QByteArray id = QByteArray::number(i);
            auto card = Card(QByteArray("L").append(id).constData(), id.constData());
            if (InsertCard(handle, card.get()) <= 0)
                ++failures;
        }
    };
    QElapsedTimer timer;
    timer.start();
    std::thread a(work, first, 3000);
    std::thread b(work, second, 4000);
    a.join();
    b.join();
    const qint64 elapsedUs = timer.nsecsElapsed() / 1000;
    QCOMPARE(failures.load(), 0);
    const Sim::Site::ControllerBusy busy = fixture.Site()->ControllerBusyOf(kFace);
    QCOMPARE(busy.calls, int64_t(100));
    QVERIFY(busy.busyNs >= int64_t(100) * 200000);
    QVERIFY2(elapsedUs >= 100 * 200 - 1000, qPrintable(QString::number(elapsedUs)));

    // A latency of a millisecond or more is paid by every call.
    fixture.Site()->SetSdkLatencyMs(2);
    timer.restart();
    auto one = Card("L1", "1");
    QVERIFY(InsertCard(first, one.get()) > 0);
    QVERIFY(timer.nsecsElapsed() >= 2000000);
    fixture.Site()->SetSdkLatencyMs(0);

    // Another site with another controller at the same address: the calls reach the new one.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("other.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("<SimSite><Device kind='doorcontroller' serial='KVAC0999' address='") + kFaceAddress
               + "' port='37777' typeCode='12'><User name='admin' password='Admin@1234'/><Door name='Gate'/>"
                 "</Device></SimSite>");
    file.close();
    QVERIFY(fixture.Load(file.fileName()));
    const int64_t again = Login(kFaceAddress);
    auto other = Card("L2", "2");
    QVERIFY(InsertCard(again, other.get()) > 0);
    QCOMPARE(Controller("KVAC0999").cards.size(), size_t(1));
}

QTEST_MAIN(TestQxNetSdkAuthority)
#include "tst_qxnetsdk_authority.moc"
