// The access-record store of the access-control module: records stored from drawings and listed events,
// found again by every search condition and page, and the camera linked to a door.
#include <vector>

#include <QtTest>

#include <sqlite3.h>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "support/korvanetestenv.h"
#include "support/onlinedeviceid.h"
#include "support/simsitefixture.h"

using MeridLogic::AccessRecord_t;
using MeridLogic::AccessSaveRec_t;

namespace {

// Looks the module up again on every call, so no pointer kept here outlives the UnInstance() in
// cleanupTestCase.
MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

// The channel of that kind and number of the device; -1 when there is none.
qint64 ChannelOf(qint64 deviceId, int kind, int number)
{
    // An ID list that stays empty ends in -1 like a list without a match, so callers check the
    // result, not the lookup.
    std::vector<int64_t> ids;
    Devices()->GetDeviceChannels(deviceId, ids);
    for (const int64_t id : ids) {
        MeridLogic::ChannelRecord channel;
        // Both kind and number must match, since numbers repeat between kinds: the lab's door 0
        // and its alarm input 1 are told apart from other channels only by the pair. An ID whose
        // record cannot be read is passed over.
        if (Devices()->GetChannel(id, channel) == 0 && channel.m_kind == kind && channel.m_number == number)
            return id;
    }
    return -1;
}

// The default is the whole of March 2024, both ends included. Times are text of fixed width, year
// first, so their text order is their time order.
AccessRecord_t Range(const char* from = "2024-03-01 00:00:00", const char* to = "2024-03-31 23:59:59")
{
    AccessRecord_t condition;
    condition.strTime = from;
    condition.strEndTime = to;
    return condition;
}

// Leaves nDeviceID unset: the store has to find the controller from the channel, which the
// searches by controller rely on. A name is given only with a person, so person 0 stands for
// nobody.
AccessSaveRec_t Drawn(qint64 channel, int door, int event, const char* time, const char* card = "",
                      int person = 0, int method = 3, int inOut = 1, int cardType = 0)
{
    AccessSaveRec_t record;
    record.nChannelID = channel;
    record.nDoorNo = door;
    record.nEventType = event;
    record.strTime = record.strTime2 = time;
    record.strCardNo = card;
    record.nPersonID = person;
    record.strPersonName = person ? "Alice Moreau" : "";
    record.nOpenMethod = method;
    record.nInOut = inOut;
    record.nCardType = cardType;
    record.strPicFile = "pic.jpg";
    return record;
}

// Keeps the order of the records, so one comparison with a list of codes checks both which records
// were found and how they were sorted.
std::vector<int> EventsOf(const std::vector<AccessRecord_t>& records)
{
    std::vector<int> events;
    for (const AccessRecord_t& record : records)
        events.push_back(record.nEventType);
    return events;
}

} // namespace

// Needed for the condition column and its QFETCH; Qt handles std::vector<int> without a
// declaration of its own.
Q_DECLARE_METATYPE(AccessRecord_t)

class TestAccessRecordSearch : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in this order, and they share one store and one device list. Records
    // added later lie outside March 2024 or in another folder, and the camera joins the list only
    // in the last test, so earlier expectations hold.
    void initTestCase();
    void cleanupTestCase();
    void conditionsFindTheirRecords_data();
    void conditionsFindTheirRecords();
    void storedRecordsCarryTheirNamesAndPicture();
    void pagesAndTheFirstBatch();
    void aStoreOfTheOlderFormIsCompleted();
    void theDoorCameraIsTheLinkedChannel();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    qint64 m_office = -1;
    qint64 m_lab = -1;
};

// Builds the environment and the site before the modules start, then fills the store that the
// later tests read: seven drawn records in one batch and one listed event.
void TestAccessRecordSearch::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    MeridLogic::MeridLogic::Instance()->Init(nullptr, "key");
    Access()->SetDeviceManager(Devices());
    {
        // Without a data folder there is no store.
        std::vector<AccessSaveRec_t> none;
        QCOMPARE(Access()->SaveAccessRecords(&none), -1);
        // Starts at 5 so that the 0 below proves the failed query reset the count itself.
        int count = 5;
        std::vector<AccessRecord_t> found;
        QCOMPARE(Access()->QueryAccessRecord(Range(), &count, 0, &found), -1);
        QCOMPARE(count, 0);
    }
    // Only from here on is there a store; the checks above need the module without a folder.
    QCOMPARE(Access()->SetDataPath(m_env->ConfigDir().toStdString(), std::string()), 0);
    m_office = AddOnlineLogicDevice(Devices(), "Office Doors", "192.168.1.120");
    m_lab = AddOnlineLogicDevice(Devices(), "Lab Doors", "192.168.1.121");
    QVERIFY(m_office >= 0 && m_lab >= 0);
    // Doors count from 0: door 0 is the main door, door 1 the one named "Office Door". ChannelOf
    // gives -1 for a missing channel, and 0 means no channel in a record, hence the check for more
    // than 0.
    const qint64 mainDoor = ChannelOf(m_office, MeridLogic::ChannelDoor, 0);
    const qint64 officeDoor = ChannelOf(m_office, MeridLogic::ChannelDoor, 1);
    const qint64 labDoor = ChannelOf(m_lab, MeridLogic::ChannelDoor, 0);
    const qint64 labInput = ChannelOf(m_lab, MeridLogic::ChannelAlarmInput, 1);
    QVERIFY(mainDoor > 0 && officeDoor > 0 && labDoor > 0 && labInput > 0);

    // The first and the sixth record lie exactly on the two ends of Range(), the seventh one
    // second past it. March therefore holds six of these and the listed event, seven in all.
    std::vector<AccessSaveRec_t> drawn = {
        Drawn(mainDoor, 0, 109, "2024-03-01 00:00:00", "1A2B3C4D", 7, 3, 1, 0),
        Drawn(mainDoor, 0, 121, "2024-03-02 08:00:00", "10000002", 0, 3, 2, 0),
        Drawn(officeDoor, 1, 120, "2024-03-03 09:00:00", "10000099", 9, 8, 1, 4),
        Drawn(labDoor, 0, 10005, "2024-03-04 10:00:00"),
        Drawn(labInput, 1, 2, "2024-03-05 11:00:00", "", 0, -1, -1, 0),
        Drawn(mainDoor, 0, 109, "2024-03-31 23:59:59", "10000001", 7, 15, 2, 0),
        Drawn(mainDoor, 0, 109, "2024-04-01 00:00:00", "10000001", 7, 3, 1, 0),
    };
    // Quotes and SQL in a name must be kept as plain text; pasted into a statement, the apostrophe
    // would end the string early.
    drawn[2].strPersonName = "O'Brien \"Ann\"; DROP TABLE access_record";
    QCOMPARE(Access()->SaveAccessRecords(&drawn), 0);
    // An empty batch is a success that stores nothing, while a null one is an error.
    std::vector<AccessSaveRec_t> none;
    QCOMPARE(Access()->SaveAccessRecords(&none), 0);
    QCOMPARE(Access()->SaveAccessRecords(nullptr), -1);

    // A listed event of the console lands in the same store.
    MeridLogic::AccessEventRecord_t listed;
    listed.nChannelID = officeDoor;
    listed.nDeviceID = m_office;
    listed.nDoorNo = 1;
    listed.strCardNo = "10000003";
    // The source ID comes back from a search as strPicKey and the receive time as strPicTime,
    // where a drawn record gives its picture file as the key.
    listed.strSourceID = "source-1";
    listed.bHasRecord = true;
    listed.nEventType = 10001;
    listed.strEventTime = "2024-03-06 12:00:00";
    listed.strReceiveTime = "2024-03-06 12:00:01";
    listed.nOpenMethod = 3;
    listed.nDirection = 2;
    QCOMPARE(Access()->SaveAccessRecord(listed, false), 0);
}

// The modules go first, while the site and the environment they run on still exist; those two then
// go in the reverse order of their making.
void TestAccessRecordSearch::cleanupTestCase()
{
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_env.reset();
}

void TestAccessRecordSearch::conditionsFindTheirRecords_data()
{
    QTest::addColumn<AccessRecord_t>("condition");
    QTest::addColumn<std::vector<int>>("events");  // newest first

    // Newest first: 109 of the 31st, 10001 of the 6th, 2, 10005, 120, 121, and 109 of the 1st.
    // Event 109 of April 1 stays out.
    QTest::newRow("range, ends included") << Range() << std::vector<int>{109, 10001, 2, 10005, 120, 121, 109};
    QTest::newRow("one second") << Range("2024-03-31 23:59:59", "2024-04-01 00:00:00") << std::vector<int>{109, 109};
    AccessRecord_t c = Range();
    // Neither lab record was saved with a controller ID, so both are found only if the controller
    // was taken from their channels.
    c.strDeviceName = "Lab Doors";
    QTest::newRow("controller") << c << std::vector<int>{2, 10005};
    c = Range();
    c.strDoorName = "Office Door";
    QTest::newRow("door") << c << std::vector<int>{10001, 120};
    // Added to the door name still set: conditions must hold together, and the lab has no "Office
    // Door", so nothing is left.
    c.strDeviceName = "Lab Doors";
    QTest::newRow("door of another controller") << c << std::vector<int>{};
    c = Range();
    c.nPersonID = 7;
    QTest::newRow("person") << c << std::vector<int>{109, 109};
    // Card 10000002 is on event 121, which has no person. Were both conditions required, nothing
    // would be found; were either enough, 121 would join. With a person given, the card does not
    // count.
    c.strCardNo = "10000002";
    // The page gives a typed person ID as a card too: another's card of that text is not the person's.
    QTest::newRow("person, not a card of the same text") << c << std::vector<int>{109, 109};
    c = Range();
    c.strCardNo = "1a2b3c4d";
    QTest::newRow("card in any case") << c << std::vector<int>{109};
    c.strCardNo = "NO THIS USER";
    QTest::newRow("no such card") << c << std::vector<int>{};
    c = Range();
    c.strPersonName = "DROP TABLE";
    QTest::newRow("part of a name, as text") << c << std::vector<int>{120};
    c = Range();
    // The three classes share out the seven March records without overlap: two alarms, three
    // normal, two abnormal.
    c.nEventClass = 1;
    QTest::newRow("alarms") << c << std::vector<int>{2, 120};
    c.nEventClass = 2;
    QTest::newRow("normal") << c << std::vector<int>{109, 10005, 109};
    c.nEventClass = 3;
    QTest::newRow("abnormal") << c << std::vector<int>{10001, 121};
    // The class is still 3, which holds no 109, so the two hits show that an event type overrides
    // the class.
    c.nEventType = 109;
    QTest::newRow("event over class") << c << std::vector<int>{109, 109};
    c = Range();
    // Direction 2 is on 121, the listed 10001 and the later 109; the alarm input's -1 matches no
    // direction asked for.
    c.nInOut = 2;
    QTest::newRow("out") << c << std::vector<int>{109, 10001, 121};
    c = Range();
    c.nOpenMethod = 8;
    QTest::newRow("verification") << c << std::vector<int>{120};
    c = Range();
    c.nCardType = 4;
    QTest::newRow("card type") << c << std::vector<int>{120};
}

void TestAccessRecordSearch::conditionsFindTheirRecords()
{
    QFETCH(AccessRecord_t, condition);
    QFETCH(std::vector<int>, events);
    int count = -1;
    std::vector<AccessRecord_t> found;
    QCOMPARE(Access()->QueryAccessRecord(condition, &count, 0, &found), 0);
    QCOMPARE(count, int(events.size()));
    QCOMPARE(EventsOf(found), events);
    // The same search in the other query mode, with -1 for all records instead of 0 for the first
    // batch, must give the same list. The vector still holds the first result, so the call has to
    // replace it, not append.
    condition.nQueryMode = 1;
    QCOMPARE(Access()->QueryAccessRecord(condition, &count, -1, &found), 0);
    QCOMPARE(EventsOf(found), events);
}

void TestAccessRecordSearch::storedRecordsCarryTheirNamesAndPicture()
{
    AccessRecord_t condition = Range();
    int count = 0;
    std::vector<AccessRecord_t> found;
    QCOMPARE(Access()->QueryAccessRecord(condition, &count, 0, &found), 0);
    // The checks below go by place in the newest-first list: 1 is the listed event, 2 the alarm
    // input, 4 the record with the quoted name.
    QVERIFY(found.size() >= 7);
    const AccessRecord_t& listed = found[1];  // 10001 of the console
    QCOMPARE(listed.nEventType, 10001);
    QCOMPARE(listed.nDeviceID, m_office);
    // The event was saved without names; they come from its device and channel.
    QCOMPARE(listed.strDeviceName, std::string("Office Doors"));
    QCOMPARE(listed.strDoorName, std::string("Office Door"));
    QVERIFY(listed.bHasRecord);
    QCOMPARE(listed.strPicKey, std::string("source-1"));
    QCOMPARE(listed.strPicTime, std::string("2024-03-06 12:00:01"));
    QCOMPARE(listed.nInOut, 2u);

    const AccessRecord_t& input = found[2];  // an alarm input's log line: the controller from the channel
    QCOMPARE(input.nDeviceID, m_lab);
    QCOMPARE(input.nDoorNo, 1);
    QCOMPARE(input.strDeviceName, std::string("Lab Doors"));
    QVERIFY(!input.strDoorName.empty());
    QCOMPARE(input.strPicKey, std::string("pic.jpg"));
    QVERIFY(!input.bHasRecord);

    const AccessRecord_t& blacklisted = found[4];
    QCOMPARE(blacklisted.nPersonID, 9u);
    QCOMPARE(blacklisted.strPersonName, std::string("O'Brien \"Ann\"; DROP TABLE access_record"));
    QCOMPARE(blacklisted.strCardNo, std::string("10000099"));
    QCOMPARE(blacklisted.nOpenMethod, 8u);
}

void TestAccessRecordSearch::pagesAndTheFirstBatch()
{
    AccessRecord_t condition = Range();
    condition.nQueryMode = 1;
    std::vector<AccessRecord_t> page;
    // Page size first, then the page number counted from 1. Seven records in threes make pages of
    // 3, 3 and 1; page 4 is a success that empties the vector, and a size of 0 is an error.
    QCOMPARE(Access()->QueryAccessRecordPage(3, 2, condition, &page), 0);
    QCOMPARE(EventsOf(page), (std::vector<int>{10005, 120, 121}));
    QCOMPARE(Access()->QueryAccessRecordPage(3, 3, condition, &page), 0);
    QCOMPARE(EventsOf(page), (std::vector<int>{109}));
    QCOMPARE(Access()->QueryAccessRecordPage(3, 4, condition, &page), 0);
    QVERIFY(page.empty());
    QCOMPARE(Access()->QueryAccessRecordPage(0, 1, condition, &page), -1);

    // A search hands over its first batch at once and every record on asking for all.
    const qint64 mainDoor = ChannelOf(m_office, MeridLogic::ChannelDoor, 0);
    // One record more than the first batch holds, so the two ways of asking differ by exactly one.
    // All are alike, yet each must become a row of its own. The year 2023 keeps them out of the
    // March searches.
    std::vector<AccessSaveRec_t> many(size_t(MeridLogic::IAccessControl::kFirstQueryRecords) + 1,
                                      Drawn(mainDoor, 0, 111, "2023-06-01 10:00:00"));
    QCOMPARE(Access()->SaveAccessRecords(&many), 0);
    condition = Range("2023-06-01 00:00:00", "2023-06-02 00:00:00");
    int count = 0;
    std::vector<AccessRecord_t> found;
    QCOMPARE(Access()->QueryAccessRecord(condition, &count, 0, &found), 0);
    // The count tells the full total even when the batch handed over is shorter.
    QCOMPARE(count, int(many.size()));
    QCOMPARE(found.size(), size_t(MeridLogic::IAccessControl::kFirstQueryRecords));
    QCOMPARE(Access()->QueryAccessRecord(condition, &count, -1, &found), 0);
    QCOMPARE(found.size(), many.size());
}

void TestAccessRecordSearch::aStoreOfTheOlderFormIsCompleted()
{
    // A store written before the search kept no names or picture files; its records are still found.
    QTemporaryDir dir;
    // The name has to be the one the module opens in its data folder, or it would start a new
    // store beside this one.
    const QByteArray path = dir.filePath(QStringLiteral("AccessControl.db")).toUtf8();
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(path.constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db,
                          "CREATE TABLE access_record (ID INTEGER PRIMARY KEY AUTOINCREMENT, CHANNEL_ID INTEGER, "
                          "DEVICE_ID INTEGER, DOOR_NO INTEGER, PERSON_ID INTEGER, CARD_NO TEXT, SOURCE_ID TEXT, "
                          "HAS_RECORD INTEGER, EVENT_TYPE INTEGER, EVENT_TIME TEXT, RECEIVE_TIME TEXT, "
                          "PERSON_NAME TEXT, OPEN_METHOD INTEGER, DIRECTION INTEGER, CARD_TYPE INTEGER, "
                          "CONSOLE_ENTRY INTEGER);"
                          "INSERT INTO access_record (EVENT_TYPE, EVENT_TIME, CARD_NO, PERSON_ID, PERSON_NAME) "
                          "VALUES (109, '2024-03-10 10:00:00', '10000001', 7, 'Alice Moreau');",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(db);
    // Kept so that the module can return to the shared store at the end.
    const std::string kept = Access()->GetDataPath();
    QCOMPARE(Access()->SetDataPath(dir.path().toStdString(), std::string()), 0);
    int count = 0;
    std::vector<AccessRecord_t> found;
    QCOMPARE(Access()->QueryAccessRecord(Range(), &count, 0, &found), 0);
    QCOMPARE(EventsOf(found), (std::vector<int>{109}));
    // Channel 0 leads to no controller, so the device stays 0. Saving also proves that the old
    // table now takes the newer columns.
    std::vector<AccessSaveRec_t> more{Drawn(0, 2, 121, "2024-03-11 10:00:00")};
    QCOMPARE(Access()->SaveAccessRecords(&more), 0);
    QCOMPARE(Access()->QueryAccessRecord(Range(), &count, 0, &found), 0);
    QCOMPARE(EventsOf(found), (std::vector<int>{121, 109}));
    QCOMPARE(found[0].nDeviceID, qint64(0));
    // Its person's row kept no number: it learns the number later records of the person's code kept, and
    // whether every record of the code names one person.
    QVERIFY(!found[1].bPersonNumberKept);
    QVERIFY(found[1].bCodeOnePerson);
    QCOMPARE(found[1].strPersonNumber, std::string());
    // Replaces the list, so only this record is saved and 121 is not stored again. Each newer
    // record moves the old row one place down: found[1], then [2], then [3].
    more = {Drawn(0, 2, 109, "2024-03-12 10:00:00", "10000001", 7)};
    more[0].strPersonNumber = "7001";
    QCOMPARE(Access()->SaveAccessRecords(&more), 0);
    QCOMPARE(Access()->QueryAccessRecord(Range(), &count, 0, &found), 0);
    QCOMPARE(EventsOf(found), (std::vector<int>{109, 121, 109}));
    QVERIFY(found[0].bPersonNumberKept);
    QCOMPARE(found[0].strPersonNumber, std::string("7001"));
    // The number 7001 is borrowed from the newer record of code 7; the flag still says that the
    // row kept none itself.
    QVERIFY(!found[2].bPersonNumberKept && found[2].bCodeOnePerson);
    QCOMPARE(found[2].strPersonNumber, std::string("7001"));
    // The code given to another person since: the earlier row is no longer told whose it is.
    more = {Drawn(0, 2, 109, "2024-03-13 10:00:00", "10000001", 7)};
    more[0].strPersonName = "Hana First";
    more[0].strPersonNumber = "8001";
    QCOMPARE(Access()->SaveAccessRecords(&more), 0);
    QCOMPARE(Access()->QueryAccessRecord(Range(), &count, 0, &found), 0);
    QCOMPARE(found.size(), size_t(4));
    // Code 7 now names both Alice Moreau and Hana First, so the old row can no longer be tied to
    // one number.
    QVERIFY(!found[3].bPersonNumberKept && !found[3].bCodeOnePerson);
    // Moves the module off the temporary folder before QTemporaryDir deletes it on return.
    QCOMPARE(Access()->SetDataPath(kept, std::string()), 0);
}

void TestAccessRecordSearch::theDoorCameraIsTheLinkedChannel()
{
    // Starts filled, so the empty text after the failed call proves that the call cleared it.
    std::string channel = "x";
    // The main door's camera is not in the device list yet.
    QCOMPARE(Access()->GetEventLinkChannel(m_office, 0, "2024-03-01 10:00:00", 109, channel), -1);
    QVERIFY(channel.empty());
    const qint64 camera = AddOnlineLogicDevice(Devices(), "Entrance Bullet", "192.168.1.64");
    QVERIFY(camera >= 0);
    QCOMPARE(Access()->GetEventLinkChannel(m_office, 0, "2024-03-01 10:00:00", 109, channel), 0);
    // The link is the camera's device ID followed by fixed parts: a camera with ID 5 would give
    // "5$1$0$0".
    QCOMPARE(QByteArray(channel.c_str()), QByteArray::number(camera) + "$1$0$0");
    // The camera is in the list by now, so these fail for the door or controller asked for, not
    // for want of the device.
    QCOMPARE(Access()->GetEventLinkChannel(m_office, 1, "", 109, channel), -1);
    QCOMPARE(Access()->GetEventLinkChannel(m_office, 9, "", 109, channel), -1);
    QCOMPARE(Access()->GetEventLinkChannel(424242, 0, "", 109, channel), -1);
}

QTEST_MAIN(TestAccessRecordSearch)
#include "tst_accessrecordsearch.moc"
