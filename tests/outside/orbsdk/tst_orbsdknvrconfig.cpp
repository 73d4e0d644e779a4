// The local NVR's extended records as their constructors leave them: the record type and the value 2 at
// their fixed places in the base, each record's own starting values, and the freeing of what they own.

#include <QtTest>

#include <cstring>
#include <functional>

#include "orbsdk/orbsdknvrconfig.h"

namespace {
// The device id needs more than 32 bits: cut to 32 it would read 7, so the later comparison
// notices any narrowing on the way into the record.
OrbSdk::DevLogin_Info Login()
{
    OrbSdk::DevLogin_Info login;
    login.nDeviceID = 0x100000007LL;
    login.strAddress = "127.0.0.1";
    login.nPort = 37777;
    login.strUser = "admin";
    login.strPassword = "pelko";
    return login;
}

// Reads four bytes at a fixed distance from the record's start, which checks the layout itself and
// not just the member names.
int32_t Int32At(const void* record, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
    return value;
}

// Each record is built on the heap, as the pages build theirs, and handed back to be freed its own way.
using Build = std::function<OrbSdk::DevConfigEx_Base*(const OrbSdk::DevLogin_Info&)>;
} // namespace

// Lets a Build travel in the test table, whose cells are held as QVariant. It has to stand at
// global scope, after the alias is declared.
Q_DECLARE_METATYPE(Build)

class TestOrbSdkNvrConfig : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with the test of the same name without _data: it fills the table, and the
    // test then runs once per row.
    void constructorsWriteTypeAndValue_data();
    void constructorsWriteTypeAndValue();
    void ownStartingValues();
    void normalSettingsFreeTheirTextArrays();
};

void TestOrbSdkNvrConfig::constructorsWriteTypeAndValue_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<int>("type");
    // The cells are streamed in the order of the columns above, build before type, although the
    // lambda takes them the other way round.
    auto row = [](const char* name, int type, Build build) { QTest::newRow(name) << build << type; };
    using namespace OrbSdk;
    row("record plan", 51, [](const DevLogin_Info& l) { return new DevConfigEx_RecordPlan(l, true); });
    row("record control", 53, [](const DevLogin_Info& l) { return new DevConfigEx_RecordControl(l, true); });
    row("record delay", 54, [](const DevLogin_Info& l) { return new DevConfigEx_RecordDelay(l, true); });
    row("normal settings", 58, [](const DevLogin_Info& l) { return new DevConfigEx_SettingNormal(l, true); });
    row("remote setting", 63, [](const DevLogin_Info& l) { return new DevConfigEx_RemoteSetting(l, true); });
    row("disk state", 64, [](const DevLogin_Info& l) { return new DevConfigEx_VAULTORHardDiskState(l, true); });
    row("power off", 65, [](const DevLogin_Info& l) { return new DevConfigEx_VAULTORPowerOff(l, true); });
}

void TestOrbSdkNvrConfig::constructorsWriteTypeAndValue()
{
    QFETCH(Build, build);
    QFETCH(int, type);
    OrbSdk::DevLogin_Info login = Login();
    OrbSdk::DevConfigEx_Base* record = build(login);
    QCOMPARE(record->GetType(), type);
    // The type is checked twice, through the method and at byte 28, so the two cannot drift apart.
    QCOMPARE(Int32At(record, 28), type);
    QCOMPARE(Int32At(record, 80), 2);
    QCOMPARE(record->nErrorCode, 0);
    QVERIFY(record->bFlag);
    // The record works on its own copy of the login.
    login.strPassword = "changed";
    login.nPort = 1;
    QCOMPARE(record->stuLogin.strPassword.str(), std::string("pelko"));
    QCOMPARE(record->stuLogin.nPort, 37777);
    QCOMPARE(record->stuLogin.nDeviceID, 0x100000007LL);
    // Release destroys the record, so the pointer must not be used after it.
    record->Release();
}

void TestOrbSdkNvrConfig::ownStartingValues()
{
    using namespace OrbSdk;
    DevConfigEx_RecordControl control(Login(), true);
    QCOMPARE(Int32At(&control, 200), 0); // channel
    QCOMPARE(Int32At(&control, 208), 0);
    for (size_t offset : {216, 220, 224, 228})
        QCOMPARE(Int32At(&control, offset), -1);

    auto* remote = new DevConfigEx_RemoteSetting(Login(), true);
    QCOMPARE(Int32At(remote, 200), 0);
    // The last entry shows that the starting values reach the end of the array, not just its first
    // places.
    const RemoteChannelInfo_t& last = remote->stuChannels[DevConfigEx_RemoteSetting::kMaxEntries - 1];
    QVERIFY(last.strAddress.empty() && last.strUser.empty() && last.strName.empty());
    QCOMPARE(last.nPort, 37777);
    remote->stuChannels[3].strName = "Gate camera";
    // Copied between the two writes, so the copy must keep the first name after the record's entry
    // has been renamed.
    RemoteChannelInfo_t copy = remote->stuChannels[3];
    remote->stuChannels[3].strName = "Lobby";
    QCOMPARE(copy.strName.str(), std::string("Gate camera"));
    remote->Release();

    DevConfigEx_VAULTORPowerOff powerOff(Login(), true);
    QCOMPARE(Int32At(&powerOff, 200), 0);
    DevConfigEx_RecordPlan plan(Login(), true);
    // The second index steps by 32 bytes and the first by 192, which makes six sections to each
    // first index. Section (6, 5) therefore starts at 208 + 1152 + 160 = 1520.
    plan.Section(6, 5).byKinds[0] = 1;
    QCOMPARE(reinterpret_cast<const char*>(&plan.Section(6, 5)) - reinterpret_cast<const char*>(&plan),
             std::ptrdiff_t(208 + 192 * 6 + 32 * 5));
}

void TestOrbSdkNvrConfig::normalSettingsFreeTheirTextArrays()
{
    using namespace OrbSdk;
    {
        // Never filled: freeing leaves the null arrays alone.
        DevConfigEx_SettingNormal normal(Login(), true);
        normal.UnInit();
        QVERIFY(normal.pTexts == nullptr && normal.pTexts2 == nullptr);
        QCOMPARE(normal.nTextCount, 0u);
    }
    auto* normal = new DevConfigEx_SettingNormal(Login(), true);
    // The record takes over arrays made with new[], and each count has to match the length of its
    // array.
    normal->pTexts = new wkl::DStr[2]{"D:", "E:"};
    normal->nTextCount = 2;
    normal->pTexts2 = new wkl::DStr[1]{"a text long enough to sit on the heap of its own"};
    normal->nTextCount2 = 1;
    // Frees both arrays, then clears the pointers and counts, so the record can be filled again or
    // destroyed without freeing anything twice.
    normal->UnInit();
    QVERIFY(normal->pTexts == nullptr && normal->pTexts2 == nullptr);
    QCOMPARE(normal->nTextCount + normal->nTextCount2, 0u);
    // Filled again with the first array only, so the destructor meets one array to free and one
    // null pointer.
    normal->pTexts = new wkl::DStr[1]{"F:"};
    normal->nTextCount = 1;
    normal->Release(); // the destructor frees what is left
}

QTEST_MAIN(TestOrbSdkNvrConfig)
#include "tst_orbsdknvrconfig.moc"
