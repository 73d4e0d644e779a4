// The door services of the authority database against a small site: the reader names a door gets from its
// device, what a stored record keeps, which stored changes announce a door's enable state, the door channels
// by device and door index, and a door's three time groups.
#include <sqlite3.h>

#include <QSignalSpy>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acssqlite3db.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/logicsite.h"

namespace {
// The tests name a device by its place here. Device 0 has four doors with two readers each, device
// 1 two doors with one reader each. Device 2 has doors 0 and 1 on the first sub-controller, doors
// 2 and 3 on the second, one-way one, and door 4 on none.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite schedule="off">
  <Device kind="doorcontroller" name="Office Doors" serial="KVAC0006" address="10.8.0.8" port="37777" typeCode="12"
          typeText="Access Controller" model="KV-ASC1204">
    <User name="admin" password="pw"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/><Reader name="Main Out" entry="false"/></Door>
    <Door name="Office Door"><Reader name="Office In" entry="true"/><Reader name="Office Out" entry="false"/></Door>
    <Door name="Store Door"><Reader name="Store In" entry="true"/><Reader name="Store Out" entry="false"/></Door>
    <Door name="Server Door"><Reader name="Server In" entry="true"/><Reader name="Server Out" entry="false"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Gate Doors" serial="KVAC0031" address="10.8.0.9" port="37777" typeCode="12"
          typeText="Access Controller" model="KV-ASC1102">
    <User name="admin" password="pw"/>
    <Door name="Gate"><Reader name="Gate Reader" entry="true"/></Door>
    <Door name="Yard"><Reader name="Yard Reader" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Lab Doors" serial="KVAC0023" address="10.8.0.10" port="37777" typeCode="12"
          typeText="Access Controller" model="KV-ASC2104">
    <User name="admin" password="pw"/>
    <SubControl number="1" name="East Wing"/>
    <SubControl number="2" name="West Wing" bidirectional="false"/>
    <Door name="Lab Entrance" subControl="1"><Reader name="Lab In" entry="true"/><Reader name="Lab Out" entry="false"/></Door>
    <Door name="Clean Room" subControl="1"><Reader name="Clean In" entry="true"/><Reader name="Clean Out" entry="false"/></Door>
    <Door name="Archive" subControl="2"><Reader name="Archive Reader" entry="true"/></Door>
    <Door name="Loading Bay" subControl="2"><Reader name="Bay Reader" entry="true"/></Door>
    <Door name="Stray"><Reader name="Stray Reader" entry="true"/></Door>
  </Device>
</SimSite>
)";

// Leaves bHoliday as the record type sets it up; the holiday test switches it on by itself.
MeridModel::_AcsReaderInfo Reader(bool direction, bool enable, const QString& first, const QString& second)
{
    MeridModel::_AcsReaderInfo reader;
    reader.bDirection = direction;
    reader.bEnable = enable;
    reader.strFirstReader = first;
    reader.strSecondReader = second;
    return reader;
}
} // namespace

class TestRightManagerDoorReaders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void defaultReaderNames_data();
    void defaultReaderNames();
    void storedRecordKeepsItsNames();
    void holidayFlagKeptAlsoInAnOlderTable();
    void unknownDoorIsNotKnown();
    void enableChangesAreAnnounced();
    void doorChannelsByIndex_data();
    void doorChannelsByIndex();
    void missingDoorChannelLeavesOutputs();
    void doorTimeGroups();
    void doorTimeGroupsWithoutDatabase();

private:
    // Turns a device index and a zero-based door index into the door's channel id, the key under
    // which reader records and time groups are stored.
    qint64 Door(int device, int door) const { return m_site.ChannelOf(device, MeridLogic::ChannelDoor, door); }

    // The order of these members matters: they are destroyed from the last to the first, so
    // m_rights goes before the store and the tree model whose raw pointers it was given.
    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestRightManagerDoorReaders::initTestCase()
{
    // Ids beyond 32 bits, as a grown installation has, so that no door look-up may cut them.
    m_site.StartIdsAt((qint64(1) << 32) + 100);
    // The devices are named in the same order as in kSite, so index 0, 1 or 2 means the same
    // controller in both.
    QVERIFY(m_site.StartLogic(kSite, {{"Office Doors", "10.8.0.8"}, {"Gate Doors", "10.8.0.9"}, {"Lab Doors", "10.8.0.10"}}, false));
    auto* access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    // As the application object wires the modules.
    access->SetDeviceManager(LogicSite::Logic());
    // A signal spy keeps arguments by their registered meta-type, and Qt has to know this typedef
    // by name before enableChangesAreAnnounced can read the door id back.
    qRegisterMetaType<int64_t>("int64_t");
    m_expand.reset(new MeridModel::ACSTreeModelExpand(LogicSite::Logic(), access, nullptr));
}

void TestRightManagerDoorReaders::cleanupTestCase()
{
    // The manager goes first because it was built on the store and the tree model, and the logic
    // stops last because the tree model was built on it.
    m_rights.reset();
    m_store.reset();
    m_expand.reset();
    m_site.StopLogic();
}

void TestRightManagerDoorReaders::init()
{
    // The old manager still points to the old store, so it has to go before the next line deletes
    // that store.
    m_rights.reset();
    m_store.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    QVERIFY(m_store->InitDoorReaderInfo());
    // The keys are collected in a map first and the records removed from there. Without this a
    // record left in the database would hide the default names that defaultReaderNames expects.
    QMap<qint64, MeridModel::_AcsReaderInfo> all;
    QVERIFY(m_store->GetAllDoorReaderInfo(all));
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        QVERIFY(m_store->RemoveDoorReader(it.key()));
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), m_expand.get(), m_store.get()));
}

void TestRightManagerDoorReaders::defaultReaderNames_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("door");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Two readers per door count two by two over the device; one reader per door one by one.
    QTest::newRow("two-way door 0") << 0 << 0 << "Reader1" << "Reader2";
    // A two-way door with index d gets the numbers 2d + 1 and 2d + 2, so door 1 has 3 and 4.
    QTest::newRow("two-way door 1") << 0 << 1 << "Reader3" << "Reader4";
    QTest::newRow("one-way door 0") << 1 << 0 << "Reader1" << "";
    // With one reader per door the number is the index plus one, so door 1 has 2, and the second
    // name stays empty.
    QTest::newRow("one-way door 1") << 1 << 1 << "Reader2" << "";
    // On sub-controllers the numbers run over the sub-controllers' doors in order.
    QTest::newRow("two-way sub-controller door 1") << 2 << 1 << "Reader3" << "Reader4";
    // Doors 0 and 1 on the first sub-controller use up 1 to 4, so the first one-way door on the
    // second one goes on with 5 and the next has 6.
    QTest::newRow("one-way sub-controller door 2") << 2 << 2 << "Reader5" << "";
    QTest::newRow("one-way sub-controller door 3") << 2 << 3 << "Reader6" << "";
}

void TestRightManagerDoorReaders::defaultReaderNames()
{
    QFETCH(int, device);
    QFETCH(int, door);
    QFETCH(QString, first);
    QFETCH(QString, second);
    // The record starts with both flags off and old names in place, so the checks below prove that
    // every one of these four values was written.
    MeridModel::_AcsReaderInfo reader = Reader(false, false, QStringLiteral("old"), QStringLiteral("old"));
    // Here 1 means that the door is known and 0 that it isn't, unlike AddDoorReader, which returns
    // 0 on success.
    QCOMPARE(m_rights->GetDoorReaderInfo(quint64(Door(device, door)), reader), 1);
    QVERIFY(reader.bDirection && reader.bEnable);
    QCOMPARE(reader.strFirstReader, first);
    QCOMPARE(reader.strSecondReader, second);
}

void TestRightManagerDoorReaders::storedRecordKeepsItsNames()
{
    // A two-way door without a stored second name gets its default; a one-way door loses a stored one.
    QCOMPARE(m_rights->AddDoorReader(Door(0, 1), Reader(false, true, QStringLiteral("Hall"), QString())), 0);
    // The stored direction flag is the opposite of what the device has for both doors: false on a
    // two-way door above, true on a one-way door here. The second name therefore follows the
    // device's readers and not the stored flag.
    QCOMPARE(m_rights->AddDoorReader(Door(1, 0), Reader(true, true, QStringLiteral("Gate"), QStringLiteral("Back"))), 0);

    MeridModel::_AcsReaderInfo reader;
    QCOMPARE(m_rights->GetDoorReaderInfo(quint64(Door(0, 1)), reader), 1);
    QVERIFY(!reader.bDirection);
    QCOMPARE(reader.strFirstReader, QStringLiteral("Hall"));
    // Door 1 counts two by two, so its missing second name becomes number 2 * 1 + 2 = 4, while the
    // stored first name stays.
    QCOMPARE(reader.strSecondReader, QStringLiteral("Reader4"));

    QCOMPARE(m_rights->GetDoorReaderInfo(quint64(Door(1, 0)), reader), 1);
    QCOMPARE(reader.strFirstReader, QStringLiteral("Gate"));
    // The record object still holds "Reader4" from the door read before, so the empty name shows
    // that the field is cleared and not just left alone.
    QCOMPARE(reader.strSecondReader, QString());
}

void TestRightManagerDoorReaders::holidayFlagKeptAlsoInAnOlderTable()
{
    // A store written before doors had the holiday flag: its table gains the column, its rows read as off.
    sqlite3* db = m_store->GetSqliteHandle();
    // Rebuilds the table with five columns and no holiday flag, and puts in one row that has to
    // survive the upgrade.
    QCOMPARE(sqlite3_exec(db,
                          "DROP TABLE ACS_DOOR_READER; CREATE TABLE ACS_DOOR_READER (DoorID INTEGER PRIMARY KEY, "
                          "Direction INTEGER, Enable INTEGER, FirstReader TEXT, SecondReader TEXT);"
                          "INSERT INTO ACS_DOOR_READER VALUES (7, 1, 1, 'Old', '')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    QVERIFY(m_store->InitDoorReaderInfo());
    MeridModel::_AcsReaderInfo reader;
    // Door 7 is no channel of the site, whose ids start beyond 32 bits, so the row is read from
    // the store and not through the manager.
    QVERIFY(m_store->GetDoorReaderByDoorID(7, reader));
    QCOMPARE(reader.strFirstReader, QStringLiteral("Old"));
    QVERIFY(!reader.bHoliday);

    MeridModel::_AcsReaderInfo holiday = Reader(true, true, QStringLiteral("Gate"), QString());
    holiday.bHoliday = true;
    // Writing a record with the flag after the upgrade shows that the added column is used for
    // saving as well as for reading.
    QCOMPARE(m_rights->AddDoorReader(Door(1, 1), holiday), 0);
    QCOMPARE(m_rights->GetDoorReaderInfo(quint64(Door(1, 1)), reader), 1);
    QVERIFY(reader.bHoliday);
    // Asking again changes nothing.
    QVERIFY(m_store->InitDoorReaderInfo());
    // A repeated set-up that built the table anew or reset the column would lose the flag saved
    // above.
    QVERIFY(m_store->GetDoorReaderByDoorID(Door(1, 1), reader));
    QVERIFY(reader.bHoliday);
}

void TestRightManagerDoorReaders::unknownDoorIsNotKnown()
{
    MeridModel::_AcsReaderInfo reader = Reader(false, false, QStringLiteral("kept"), QString());
    // An unknown door gives 0 and keeps the caller's names, yet both flags come back as true. A
    // caller that ignores the result would therefore see an enabled door.
    QCOMPARE(m_rights->GetDoorReaderInfo(987654321ULL, reader), 0);
    QVERIFY(reader.bDirection && reader.bEnable);
    QCOMPARE(reader.strFirstReader, QStringLiteral("kept"));

    // A door no sub-controller of its controller has is not known either.
    reader = Reader(false, false, QStringLiteral("kept"), QString());
    // Door 4 of device 2 is the stray one. It does have a channel, which doorChannelsByIndex
    // finds, but its reader numbers would come from a sub-controller and it belongs to none.
    QCOMPARE(m_rights->GetDoorReaderInfo(quint64(Door(2, 4)), reader), 0);
    QVERIFY(reader.bDirection && reader.bEnable);
    QCOMPARE(reader.strFirstReader, QStringLiteral("kept"));

    // Without a person store nothing is stored.
    RightManagerAnalyse bare;
    // A manager built without a store reports -1, so the caller can tell that the record was not
    // kept.
    QCOMPARE(bare.AddDoorReader(Door(0, 0), Reader(true, false, QString(), QString())), -1);
}

void TestRightManagerDoorReaders::enableChangesAreAnnounced()
{
    // The door has no stored record at this point, since init removed them, and such a door reads
    // as enabled.
    const qint64 door = Door(0, 2);
    QSignalSpy refreshed(m_rights.get(), &RightManagerAnalyse::SignalRefreshMainControl);

    QCOMPARE(m_rights->AddDoorReader(door, Reader(false, true, QStringLiteral("A"), QString())), 0);
    QCOMPARE(refreshed.count(), 0);   // still in use: nothing to redraw

    // The enable flag goes from true to false here, which is the change that has to be announced;
    // the direction changes as well but adds no second signal.
    QCOMPARE(m_rights->AddDoorReader(door, Reader(true, false, QStringLiteral("A"), QString())), 0);
    QCOMPARE(refreshed.count(), 1);
    // The signal carries the channel id. Ids in this site don't fit 32 bits, so an id cut on its
    // way would not match.
    QCOMPARE(refreshed.last().at(0).value<int64_t>(), int64_t(door));
    MeridModel::_AcsReaderInfo reader;
    QCOMPARE(m_rights->GetDoorReaderInfo(quint64(door), reader), 1);
    QVERIFY(!reader.bEnable);

    // Taking the door back into use is announced too, or the console would keep it hidden.
    QCOMPARE(m_rights->AddDoorReader(door, Reader(true, true, QStringLiteral("A"), QString())), 0);
    // The count goes from 1 to 2, one signal for each change of the enable state.
    QCOMPARE(refreshed.count(), 2);
    QCOMPARE(m_rights->GetDoorReaderInfo(quint64(door), reader), 1);
    QVERIFY(reader.bEnable);
}

void TestRightManagerDoorReaders::doorChannelsByIndex_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("door");
    QTest::addColumn<QString>("name");
    QTest::newRow("first door") << 0 << 0 << "Main Door";
    QTest::newRow("last door") << 0 << 3 << "Server Door";
    QTest::newRow("second device") << 1 << 1 << "Yard";
    // A door without a sub-controller has no default reader names, but its channel is still found
    // by device and index.
    QTest::newRow("door off the sub-controllers") << 2 << 4 << "Stray";
}

void TestRightManagerDoorReaders::doorChannelsByIndex()
{
    QFETCH(int, device);
    QFETCH(int, door);
    QFETCH(QString, name);
    const qint64 channel = Door(device, door);
    const int64_t deviceId = m_site.Id(device);
    // Guards the test itself: with smaller ids the comparisons below would pass even if a look-up
    // cut the id to 32 bits.
    QVERIFY(channel > 0xFFFFFFFFLL);
    QCOMPARE(m_rights->GetDoorChannelId(deviceId, door), int64_t(channel));

    // The value -7 is neither a channel id nor the -1 of a failed look-up, so it shows whether an
    // output was written.
    int64_t found = -7;
    QCOMPARE(QString::fromStdString(m_rights->GetDoorChannelName(deviceId, door, found)), name);
    QCOMPARE(found, int64_t(channel));

    int64_t ofDevice = -7;
    int index = -7;
    // The way back: from the channel alone to the device and index that led to it above.
    m_rights->GetDoorOfChannel(channel, ofDevice, index);
    QCOMPARE(ofDevice, deviceId);
    QCOMPARE(index, door);
}

void TestRightManagerDoorReaders::missingDoorChannelLeavesOutputs()
{
    const int64_t gate = m_site.Id(1);
    // The gate device has doors 0 and 1, so index 2 is the first one missing.
    QCOMPARE(m_rights->GetDoorChannelId(gate, 2), int64_t(-1));
    QCOMPARE(m_rights->GetDoorChannelId(987654321, 0), int64_t(-1));
    int64_t found = -7;
    QCOMPARE(m_rights->GetDoorChannelName(gate, 2, found), std::string());
    // GetDoorChannelId reports a missing door as -1, but the look-up by name returns an empty
    // string and leaves the output alone. A caller has to set it beforehand.
    QCOMPARE(found, int64_t(-7));

    // Neither an unknown channel nor a channel of another kind is a door.
    std::vector<int64_t> channels;
    QCOMPARE(LogicSite::Logic()->GetDeviceChannels(gate, channels), 0);
    // Adds an id that no channel has, so the loop covers it together with the real channels that
    // aren't doors.
    channels.push_back(987654321);
    for (const int64_t channelId : channels) {
        MeridLogic::ChannelRecord record;
        // Real doors are skipped. For the unknown id GetChannel fails, the condition is false and
        // the checks below run.
        if (LogicSite::Logic()->GetChannel(channelId, record) == 0 && record.m_kind == MeridLogic::ChannelDoor)
            continue;
        int64_t ofDevice = -7;
        int index = -7;
        m_rights->GetDoorOfChannel(channelId, ofDevice, index);
        // GetDoorOfChannel returns nothing, so untouched outputs are the caller's sign that the
        // channel is no door.
        QCOMPARE(ofDevice, int64_t(-7));
        QCOMPARE(index, -7);
    }
}

void TestRightManagerDoorReaders::doorTimeGroups()
{
    // The time group table has to stand in the store's database from here on, as the statements
    // below reach it through the store's own handle.
    m_rights->InitDatabase(nullptr);
    ACSSQLite3DB db;
    db.Attach(m_store->GetSqliteHandle());
    QCOMPARE(db.ExecuteText("DELETE FROM ACS_DOOR_SET_TIMEGROUP"), 0);
    // Counts rows past the manager, because GetDoorTimeGroups gives three zeros both for a missing
    // row and for a row of zeros.
    const auto rowsOf = [&db](int64_t door) {
        ACSSQLite3Statement count = db.Prepare("SELECT count(*) FROM ACS_DOOR_SET_TIMEGROUP WHERE DoorUniqueID = ?");
        count.BindInt64(1, door);
        return count.Query().IntAt(0);
    };
    // The outputs start at 99, so a zero in the result was really written. The unsigned and the
    // two signed values are widened to one type to fit one list.
    const auto groupsOf = [this](int64_t door) {
        unsigned holiday = 99;
        int open = 99;
        int close = 99;
        m_rights->GetDoorTimeGroups(door, holiday, open, close);
        return QList<long long>{holiday, open, close};
    };

    // A channel id beyond 32 bits keeps its own row beside the door its low half would name.
    const int64_t wide = (int64_t(1) << 32) + 2;
    // The low 32 bits of this id are 2, the very id used in the next line. A key cut to 32 bits
    // would make both calls write the same row.
    QCOMPARE(m_rights->SetDoorTimeGroups(wide, 5, 6, 7), 0);
    QCOMPARE(m_rights->SetDoorTimeGroups(2, 8, 0, 0), 0);
    QCOMPARE(groupsOf(wide), (QList<long long>{5, 6, 7}));
    QCOMPARE(groupsOf(2), (QList<long long>{8, 0, 0}));

    // A change updates the door's one row.
    QCOMPARE(m_rights->SetDoorTimeGroups(wide, 0, 3, 0), 0);
    // Still one row after two calls for the same door: the second call replaced the values and
    // added nothing.
    QCOMPARE(rowsOf(wide), 1);
    QCOMPARE(groupsOf(wide), (QList<long long>{0, 3, 0}));

    // All three cleared removes the row; the other door keeps its own.
    QCOMPARE(m_rights->SetDoorTimeGroups(wide, 0, 0, 0), 0);
    QCOMPARE(rowsOf(wide), 0);
    QCOMPARE(groupsOf(wide), (QList<long long>{0, 0, 0}));
    QCOMPARE(groupsOf(2), (QList<long long>{8, 0, 0}));
    // Clearing a door that has no row any more counts as success.
    QCOMPARE(m_rights->SetDoorTimeGroups(wide, 0, 0, 0), 0);

    // A row from an older schema without the always-closed column reads that one as 0.
    QCOMPARE(db.ExecuteText("INSERT INTO ACS_DOOR_SET_TIMEGROUP (DoorUniqueID, HolidayTimeGroup, "
                            "AlwaysOpenTimeGroup, AlwayCloseTimeGroup) VALUES (11, 4, NULL, NULL)"),
             0);
    // The two NULL columns read as 0, which is also the value of a group that isn't set.
    QCOMPARE(groupsOf(11), (QList<long long>{4, 0, 0}));
}

void TestRightManagerDoorReaders::doorTimeGroupsWithoutDatabase()
{
    RightManagerAnalyse bare;
    QCOMPARE(bare.SetDoorTimeGroups(2, 5, 6, 7), -1);
    // Clearing fails as well when there is no database, although clearing a door that merely has
    // no row succeeds.
    QCOMPARE(bare.SetDoorTimeGroups(2, 0, 0, 0), -1);
    unsigned holiday = 99;
    int open = 99;
    int close = 99;
    bare.GetDoorTimeGroups(2, holiday, open, close);
    // Without a database the outputs are set to 0 and not left at 99, so the caller needs no start
    // values here.
    QCOMPARE(holiday, 0u);
    QCOMPARE(open, 0);
    QCOMPARE(close, 0);
}

QTEST_GUILESS_MAIN(TestRightManagerDoorReaders)
#include "tst_rightmanageranalyse_doorreaders.moc"
