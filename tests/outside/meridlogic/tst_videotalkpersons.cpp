/*
 * Checks how the talk module keeps organisations, residents and their cards, and how it sends
 * cards to door stations. The store tests run a TalkLogic without devices; their calls answer
 * directly, and the result is read back through the same manager. The card tests run it with four
 * stations: each request returns a handle, CardRecorder keeps the answer that carries it, and the
 * cards held by the simulated station are compared afterwards. A restart is played by letting one
 * TalkLogic go out of scope and building another in the same environment.
 */
#include <algorithm>
#include <mutex>
#include <vector>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "koina/cglobaldatacenter.h"
#include "meridlogic/cvideotalkmanager.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/residentrecords.h"
#include "support/simsitefixture.h"
#include "support/talkmodulelogic.h"
#include "support/testfiles.h"

using MeridLogic::VideoTalkCard_t;
using MeridLogic::VideoTalkOrganization_t;
using MeridLogic::VideoTalkPerson_t;

namespace {

// A station with a reader at its lock that holds a normal and a frozen card, one that refuses card
// requests, one that never answers them, and a management station.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorstation" name="Gate" serial="KVVT9101" address="10.5.0.10" typeCode="10" building="1" unit="1" code="8001">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
    <Door name="Gate Lock"><Reader name="Gate Reader"/></Door>
    <Card no="20000001" personId="2001" room="101"/>
    <Card no="20000002" personId="2002" room="102" status="4"/>
  </Device>
  <Device kind="doorstation" name="Stubborn" serial="KVVT9102" address="10.5.0.20" typeCode="10" cardRequests="refuse">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
  </Device>
  <Device kind="doorstation" name="Silent" serial="KVVT9103" address="10.5.0.30" typeCode="10" cardRequests="never">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
  </Device>
  <Device kind="doorstation" name="Desk" serial="KVMS9104" address="10.5.0.40" typeCode="11" code="7001">
    <User name="admin" password="Admin@1234"/>
  </Device>
</SimSite>
)";

// The site's calls pick a station by serial, while the manager uses device ids; this is the serial
// for index Gate.
const char kGate[] = "KVVT9101";
// Indexes for TalkLogic::Id(), so the order has to match the names in its constructor. The serials
// array in stationsThatCannotTakeACardSayNo() follows the same order.
enum Station { Gate = 0, Stubborn = 1, Silent = 2, Desk = 3 };

// One answer to a card request. The recorder fills it from a brace list, so the order of the
// fields must stay in step with that list.
struct CardAnswer
{
    int eventId = 0;
    int requestId = 0;
    // Starts at -1, so an answer that was not filled in cannot pass for the success value 0.
    int result = -1;
    qint64 deviceId = -1;
    qint64 personId = -1;
};

// Keeps the answers to card requests. A test finds its own answer by the handle, so it does not
// depend on the order in which stations reply.
class CardRecorder : public MeridLogic::IMeridLogicObserver
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        // Counts on the card events having neighbouring ids, with the delete event between add and
        // update. The check has to come before the cast, as other events are of other types.
        if (event->m_module != 5 || event->m_eventId < MeridLogic::EventCardAddedToDevice ||
            event->m_eventId > MeridLogic::EventCardUpdatedOnDevice)
            return 0;
        const auto* card = static_cast<const MeridLogic::VideoTalkCardEvent*>(event);
        // Answers are pushed while the test polls, so writer and readers share this lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.push_back({event->m_eventId, event->m_requestId, event->m_result, card->m_deviceId, card->m_personId});
        return 0;
    }
    // Notices are dropped, so the size of Answers() is the number of requests answered.
    int NotifyEvent(const MeridLogic::LogicEvent*) override { return 0; }

    // Returns a copy, which stays valid while further answers come in.
    std::vector<CardAnswer> Answers() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answers;
    }
    // The answer to that request, when it came.
    bool Find(int requestId, CardAnswer* answer) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const CardAnswer& kept : m_answers) {
            // The first match wins. Without a match the caller's answer is left as it was, so the
            // return value has to be looked at first.
            if (kept.requestId == requestId) {
                *answer = kept;
                return true;
            }
        }
        return false;
    }

private:
    // Mutable because the const readers lock it too.
    mutable std::mutex m_mutex;
    std::vector<CardAnswer> m_answers;
};

MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

// Gives the concrete class and not the interface, because the tests also call
// SetNextPersonStoreIds() and SetPersonStoreRefusing() through it.
MeridLogic::CVideoTalkManager* Talk()
{
    return dynamic_cast<MeridLogic::CVideoTalkManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(5));
}

// The logic over the test's site, the recorder registered; with devices, the four stations added and online.
class TalkLogic : public TalkModuleLogic
{
public:
    // Without devices there is no station to wait for, so the store tests go on without asking
    // Ready().
    TalkLogic(CardRecorder* recorder, bool withDevices)
        : TalkModuleLogic(recorder, "10.5.0.",
                          withDevices ? std::vector<const char*>{"Gate", "Stubborn", "Silent", "Desk"}
                                      : std::vector<const char*>{})
    {
    }
};

// The card numbers the station holds, with each card's person id, room and status ("no:person:room:status").
QStringList HeldCards(const char* serial)
{
    // Reads the site directly, so the tests see what the station really holds and not what the
    // manager believes. The frozen card of the site file reads "20000002:2002:102:4".
    QStringList held;
    for (const Sim::SimCard& card : Sim::Site::Instance()->IntercomCards(serial)) {
        // The three texts go in with a single arg() call, so a percent sign in one of them is not
        // taken for a place to fill.
        held << QStringLiteral("%1:%2:%3:%4")
                    .arg(QString::fromStdString(card.cardNo), QString::fromStdString(card.personId),
                         QString::fromStdString(card.room))
                    .arg(card.status);
    }
    return held;
}

// Whether a swipe at the station's reader opens its lock (closed again before returning).
bool SwipeOpens(const char* serial, const char* cardNo)
{
    Sim::Site* site = Sim::Site::Instance();
    // Closed first, so that an open door afterwards can come from this swipe alone.
    site->SetDoorOpen(serial, 0, false);
    // A swipe that the site turns down counts as not opening.
    if (!site->SwipeCard(serial, 0, 0, cardNo, 60000))
        return false;
    int state = 0;
    bool open = false;
    // The call also fills in a state, but just the open flag counts here.
    site->DoorState(serial, 0, &state, &open);
    // Leaves the door closed, so one swipe does not affect the next check.
    site->SetDoorOpen(serial, 0, false);
    return open;
}

} // namespace

// Qt Test calls init() and cleanup() around each test and each data row. The exact counts in the
// tests depend on that: a row left over from an earlier test would make them wrong.
class TestVideoTalkPersons : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void organisationsFormATreeWithStableIds();
    void organisationWritesThatBreakTheTreeAreRefused_data();
    void organisationWritesThatBreakTheTreeAreRefused();
    void residentsAreKeptByOrganisationAcrossRestarts();
    void aCardIsHeldByOneResidentOnly();
    void idsBeyond32BitsAndRefusalsForTests();
    void idsAtTheTopStillTakeNewOnes();
    void anIdStillNamedIsNotTakenAgain();
    void cardsReachTheStationAndOnlyNormalOnesOpen();
    void stationsThatCannotTakeACardSayNo_data();
    void stationsThatCannotTakeACardSayNo();
    void aStationThatNeverAnswersLeavesNoAnswer();

private:
    // The store file lies in this environment's configuration folder, so a new environment means
    // an empty store. Declared before m_site so that it outlives the site.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    QTemporaryDir m_dir;
};

// Sets up the environment before the site that runs in it; a failed check returns before anything
// is built on a missing file.
void TestVideoTalkPersons::init()
{
    m_env.reset(new KorvaneTestEnv);
    const QString path = m_dir.filePath(QStringLiteral("residents.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    m_site.reset(new SimSiteFixture(path));
    // Shows the site's own message, so an error in kSite is not mistaken for a fault of the
    // module.
    QVERIFY2(m_site->Loaded(), qPrintable(Sim::Site::Instance()->LastError()));
}

// The site goes first, while its environment still exists.
void TestVideoTalkPersons::cleanup()
{
    m_site.reset();
    m_env.reset();
}

// Goes through the life of a small tree: build, list, rename and move, delete. Lists come back in
// the order of the ids, which the indexes below count on.
void TestVideoTalkPersons::organisationsFormATreeWithStableIds()
{
    CardRecorder recorder;
    TalkLogic logic(&recorder, false);
    VideoTalkOrganization_t estate;
    estate.name = "Estate";
    estate.parentId = 0;   // the top level, however the caller says it
    // Adding returns the new id and also writes it into the caller's struct, where the parent 0
    // has become -1, the stored form of the top level.
    const qint64 estateId = Talk()->AddOrganization(&estate);
    QVERIFY(estateId > 0);
    QCOMPARE(qint64(estate.id), estateId);
    QCOMPARE(qint64(estate.parentId), qint64(-1));
    VideoTalkOrganization_t b1;
    b1.name = "B1";
    b1.parentId = estateId;
    // Deliberately not sorted: the devices have to come back in the order given, 7 before 3,
    // whereas the child ids are a sorted set.
    b1.deviceIds = {7, 3};
    const qint64 b1Id = Talk()->AddOrganization(&b1);
    // Copied after b1 was stored, so b2 still carries b1's id. Adding has to ignore that and give
    // out a new one, which the comparison below proves.
    VideoTalkOrganization_t b2 = b1;
    b2.name = "B2";
    const qint64 b2Id = Talk()->AddOrganization(&b2);
    QVERIFY(b1Id > estateId && b2Id > b1Id);

    std::vector<VideoTalkOrganization_t> all;
    // Here -1 asks for all organisations, not just those at the top, so the two blocks are listed
    // along with the estate.
    QCOMPARE(Talk()->GetOrganizations(-1, &all), 0);
    QCOMPARE(int(all.size()), 3);
    QCOMPARE(all[0].childIds, (std::set<int64_t>{b1Id, b2Id}));
    QCOMPARE(all[1].deviceIds, (std::vector<int64_t>{7, 3}));
    std::vector<VideoTalkOrganization_t> under;
    // An id asks for the organisations directly below it and leaves that one out: 2 instead of 3.
    QCOMPARE(Talk()->GetOrganizations(estateId, &under), 0);
    QCOMPARE(int(under.size()), 2);
    QCOMPARE(under[1].name, std::string("B2"));

    // Renamed and moved to the top; its devices replaced.
    b2.name = "Block 2";
    b2.parentId = -1;
    b2.deviceIds.clear();
    // One write moves the block. The estate loses it from its childIds without being updated
    // itself, so the children follow from the parent ids.
    QCOMPARE(Talk()->UpdateOrganization(&b2), 0);
    QCOMPARE(Talk()->GetOrganizations(-1, &all), 0);
    QCOMPARE(all[0].childIds, (std::set<int64_t>{b1Id}));
    QCOMPARE(all[2].name, std::string("Block 2"));
    QCOMPARE(qint64(all[2].parentId), qint64(-1));
    QVERIFY(all[2].deviceIds.empty());

    // A deleted id is never handed out again.
    QCOMPARE(Talk()->DeleteOrganization(b2Id), 0);
    // The second delete finds nothing and says so with -1.
    QCOMPARE(Talk()->DeleteOrganization(b2Id), -1);
    VideoTalkOrganization_t b3;
    b3.name = "B3";
    // The deleted block had the highest id. Counting on from the highest id still stored would
    // give it out again, so the new one has to be greater.
    QVERIFY(Talk()->AddOrganization(&b3) > b2Id);
}

// In each refused row just one thing is wrong, either the parent or the id, so the reason for the
// refusal is clear.
void TestVideoTalkPersons::organisationWritesThatBreakTheTreeAreRefused_data()
{
    QTest::addColumn<int>("write");     // 0 add, 1 update
    QTest::addColumn<int>("parent");    // 0 top, 1 the stored one, 2 none stored, 3 itself
    QTest::addColumn<bool>("known");    // the update's id is stored
    QTest::addColumn<bool>("taken");
    QTest::newRow("add under a stored one") << 0 << 1 << true << true;
    QTest::newRow("add under one not stored") << 0 << 2 << true << false;
    QTest::newRow("update to its own child") << 1 << 3 << true << false;
    QTest::newRow("update under one not stored") << 1 << 2 << true << false;
    // The parent is the top level, which is valid, so the unknown id is the sole reason to refuse.
    QTest::newRow("update of an id not stored") << 1 << 0 << false << false;
    QTest::newRow("update to the top") << 1 << 0 << true << true;
}

void TestVideoTalkPersons::organisationWritesThatBreakTheTreeAreRefused()
{
    QFETCH(int, write);
    QFETCH(int, parent);
    QFETCH(bool, known);
    QFETCH(bool, taken);
    CardRecorder recorder;
    TalkLogic logic(&recorder, false);
    VideoTalkOrganization_t stored;
    stored.name = "Stored";
    QVERIFY(Talk()->AddOrganization(&stored) > 0);
    VideoTalkOrganization_t org;
    org.name = "New";
    // Just one organisation is stored, so 40 and 50 above its id are free: with a stored id of 1,
    // the unknown id is 41 and the unknown parent 51. An add leaves the id at 0.
    org.id = write == 1 ? (known ? stored.id : stored.id + 40) : 0;
    // For parent 3 the organisation is named as its own parent, which would make a loop; that is
    // why the id has to be set first.
    org.parentId = parent == 0 ? -1 : parent == 1 ? stored.id : parent == 2 ? stored.id + 50 : org.id;
    if (write == 0)
        QCOMPARE(Talk()->AddOrganization(&org) > 0, taken);
    else
        QCOMPARE(Talk()->UpdateOrganization(&org) == 0, taken);
    std::vector<VideoTalkOrganization_t> all;
    QCOMPARE(Talk()->GetOrganizations(-1, &all), 0);
    // Two are stored after an accepted add and one otherwise: an update of an unknown id must not
    // create a row.
    QCOMPARE(int(all.size()), write == 0 && taken ? 2 : 1);
    // A refused update has to leave the stored name as it was.
    QCOMPARE(all[0].name, std::string(write == 1 && taken ? "New" : "Stored"));
}

// Writes residents with one logic and reads them with another, so what is found at the end came
// from the file.
void TestVideoTalkPersons::residentsAreKeptByOrganisationAcrossRestarts()
{
    qint64 annId = 0;
    {
        CardRecorder recorder;
        TalkLogic logic(&recorder, false);
        // The room and card number are texts: the zeros in front have to survive. Organisation 5
        // is not stored anywhere, and a resident is accepted all the same.
        VideoTalkPerson_t ann = Resident("Ann Berg", 5, "0101", "00001A2B");
        ann.deviceIds = {12, 4};
        annId = Talk()->AddPerson(&ann);
        QVERIFY(annId > 0);
        QCOMPARE(qint64(ann.id), annId);
        VideoTalkPerson_t bo = Resident("Bo Lind, Jr.", 6, "", "99990000");
        bo.card.cardType = MeridLogic::VideoTalkManagerCard;
        QVERIFY(Talk()->AddPerson(&bo) > annId);
        VideoTalkPerson_t cy = Resident("Cy \"Quote\" Orr", 5, "0102", "");
        QVERIFY(Talk()->AddPerson(&cy) > 0);

        // Card status and room change in the same update, and both are checked after the restart.
        ann.card.cardStatus = MeridLogic::VideoTalkCardFrozen;
        ann.roomCode = "0103";
        QCOMPARE(Talk()->UpdatePerson(&ann), 0);
        QCOMPARE(Talk()->DeletePerson(cy.id), 0);
        QCOMPARE(Talk()->DeletePerson(cy.id), -1);
        // Uses the id of a resident just deleted. An update does not bring the row back; it
        // returns -1.
        VideoTalkPerson_t ghost = Resident("Ghost", 5, "", "");
        ghost.id = cy.id;
        QCOMPARE(Talk()->UpdatePerson(&ghost), -1);
    }
    // Looked for after the first logic is gone and before the second is built, so it is the first
    // one that left the file.
    QVERIFY(QFile::exists(QString::fromStdString(
        Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath() + "/VideoTalk.db")));

    CardRecorder recorder;
    TalkLogic logic(&recorder, false);
    std::vector<VideoTalkPerson_t> persons;
    QCOMPARE(Talk()->GetPersons(-1, &persons), 0);
    // In order of id, without the deleted resident. The comma in the second name has to survive
    // storage.
    QCOMPARE(ResidentNames(persons), (QStringList{"Ann Berg", "Bo Lind, Jr."}));
    const VideoTalkPerson_t& ann = persons[0];
    QCOMPARE(qint64(ann.id), annId);
    QCOMPARE(qint64(ann.organizationId), qint64(5));
    QCOMPARE(ann.roomCode, std::string("0103"));
    QCOMPARE(ann.card.cardNo, std::string("00001A2B"));
    QCOMPARE(ann.card.cardStatus, int32_t(MeridLogic::VideoTalkCardFrozen));
    // Kept in the order given, 12 before 4, not sorted.
    QCOMPARE(ann.deviceIds, (std::vector<int64_t>{12, 4}));
    QCOMPARE(persons[1].card.cardType, int32_t(MeridLogic::VideoTalkManagerCard));
    // The list is replaced and not extended, so the same vector can be passed again.
    QCOMPARE(Talk()->GetPersons(6, &persons), 0);
    QCOMPARE(ResidentNames(persons), QStringList{"Bo Lind, Jr."});
    // An organisation without residents gives 0 and an empty list; -1 is for a call that has
    // nowhere to write, as in the last check.
    QCOMPARE(Talk()->GetPersons(9, &persons), 0);
    QVERIFY(persons.empty());
    QCOMPARE(Talk()->GetPersons(-1, nullptr), -1);
}

// The rule holds on adding and on updating, and it leaves out residents without a card.
void TestVideoTalkPersons::aCardIsHeldByOneResidentOnly()
{
    CardRecorder recorder;
    TalkLogic logic(&recorder, false);
    VideoTalkPerson_t ann = Resident("Ann", 1, "0101", "00001A2B");
    QVERIFY(Talk()->AddPerson(&ann) > 0);
    QVERIFY(Talk()->IsCardUsed("00001A2B"));
    // Upper and lower case count as the same number, so 00001a2b is the card 00001A2B.
    QVERIFY(Talk()->IsCardUsed("00001a2b"));
    QVERIFY(!Talk()->IsCardUsed("00001A2C"));
    // An empty number means no card and does not count as used, even when residents without a card
    // are stored.
    QVERIFY(!Talk()->IsCardUsed(""));

    VideoTalkPerson_t twin = Resident("Twin", 1, "0102", "00001a2b");
    // Differs from the stored number in case alone and is refused. The struct's id is set to -1,
    // so it cannot be taken for a stored resident.
    QVERIFY(Talk()->AddPerson(&twin) <= 0);
    QCOMPARE(qint64(twin.id), qint64(-1));
    twin.card.cardNo = "00001A2C";
    QVERIFY(Talk()->AddPerson(&twin) > 0);
    twin.card.cardNo = "00001A2B";
    // A stored resident cannot take over another's number by an update either.
    QCOMPARE(Talk()->UpdatePerson(&twin), -1);
    // Residents without a card (after a loss) share no number; one keeps its own number on an update.
    VideoTalkPerson_t lost1 = Resident("Lost 1", 1, "0103", "");
    VideoTalkPerson_t lost2 = Resident("Lost 2", 1, "0104", "");
    QVERIFY(Talk()->AddPerson(&lost1) > 0);
    QVERIFY(Talk()->AddPerson(&lost2) > 0);
    ann.name = "Ann Berg";
    // The number is found in use, but by this same resident, which must not block a change of
    // name.
    QCOMPARE(Talk()->UpdatePerson(&ann), 0);
    // The number is free again once its holder left.
    QCOMPARE(Talk()->DeletePerson(ann.id), 0);
    QVERIFY(!Talk()->IsCardUsed("00001A2B"));
}

// Shows that ids are carried as 64 bits all the way, and what a store that refuses writes looks
// like to its callers.
void TestVideoTalkPersons::idsBeyond32BitsAndRefusalsForTests()
{
    CardRecorder recorder;
    TalkLogic logic(&recorder, false);
    // This is 2147483653, just past what 32 signed bits hold, so an id cut short anywhere would
    // come back negative. The cast comes before the shift because an int is too narrow for it.
    const qint64 big = (qint64(1) << 31) + 5;
    // Sets the next id for organisations and for residents; each kind counts for itself, so both
    // first rows get the same number.
    QVERIFY(Talk()->SetNextPersonStoreIds(big));
    VideoTalkOrganization_t org;
    org.name = "High";
    QCOMPARE(qint64(Talk()->AddOrganization(&org)), big);
    VideoTalkPerson_t person = Resident("Far", org.id, "0101", "12345678");
    QCOMPARE(qint64(Talk()->AddPerson(&person)), big);
    std::vector<VideoTalkPerson_t> persons;
    // The id also has to work as a filter at its full width.
    QCOMPARE(Talk()->GetPersons(big, &persons), 0);
    QCOMPARE(int(persons.size()), 1);
    QCOMPARE(qint64(persons[0].organizationId), big);

    // From here on writes fail with a value of 0 or less, or with -1, and nothing may change in
    // the store.
    Talk()->SetPersonStoreRefusing(true);
    VideoTalkPerson_t refused = Resident("Refused", org.id, "0102", "");
    QVERIFY(Talk()->AddPerson(&refused) <= 0);
    QCOMPARE(Talk()->UpdatePerson(&person), -1);
    QCOMPARE(Talk()->DeletePerson(person.id), -1);
    QVERIFY(Talk()->AddOrganization(&org) <= 0);
    QCOMPARE(Talk()->DeleteOrganization(big), -1);
    QCOMPARE(Talk()->GetPersons(-1, &persons), 0);   // reads still answer
    // The refused add left no row behind.
    QCOMPARE(int(persons.size()), 1);
    Talk()->SetPersonStoreRefusing(false);
    // Once writes are allowed again, the same struct can be added and the ids go on above the
    // earlier one.
    QVERIFY(Talk()->AddPerson(&refused) > big);
}

void TestVideoTalkPersons::idsAtTheTopStillTakeNewOnes()
{
    CardRecorder recorder;
    TalkLogic logic(&recorder, false);
    // The next ids are the last 64-bit ones, where the store's own counter stops: the first new rows take
    // them, the next ones the lowest ids left free, and the store goes on taking residents.
    QVERIFY(Talk()->SetNextPersonStoreIds(INT64_MAX));
    VideoTalkOrganization_t top;
    top.name = "Top";
    // The highest id is itself still usable; the change to free low ids starts with the row after
    // it.
    QCOMPARE(qint64(Talk()->AddOrganization(&top)), qint64(INT64_MAX));
    VideoTalkOrganization_t low;
    low.name = "Low";
    const qint64 lowId = Talk()->AddOrganization(&low);
    // The message prints the id that came, as a bare failed comparison would not show it.
    QVERIFY2(lowId > 0 && lowId < INT64_MAX, qPrintable(QString::number(lowId)));
    VideoTalkPerson_t first = Resident("First", top.id, "0101", "");
    VideoTalkPerson_t second = Resident("Second", lowId, "0102", "");
    VideoTalkPerson_t third = Resident("Third", lowId, "0103", "");
    // Residents have their own ids, so the highest one is still free for them although an
    // organisation has it.
    QCOMPARE(qint64(Talk()->AddPerson(&first)), qint64(INT64_MAX));
    const qint64 secondId = Talk()->AddPerson(&second);
    const qint64 thirdId = Talk()->AddPerson(&third);
    // Both come from the free ids at the bottom, and the second row has to be counted as taken
    // before the third one is placed.
    QVERIFY(secondId > 0 && thirdId > 0 && secondId != thirdId && thirdId < INT64_MAX);
    std::vector<VideoTalkPerson_t> persons;
    QCOMPARE(Talk()->GetPersons(-1, &persons), 0);
    QCOMPARE(int(persons.size()), 3);
}

// Shows why a free id is not simply one without a row: something may still point to it.
void TestVideoTalkPersons::anIdStillNamedIsNotTakenAgain()
{
    CardRecorder recorder;
    TalkLogic logic(&recorder, false);
    // Two organizations removed while their resident and sub-organization stay behind, naming them.
    VideoTalkOrganization_t gone;
    gone.name = "Gone";
    const qint64 goneId = Talk()->AddOrganization(&gone);
    VideoTalkOrganization_t parent;
    parent.name = "Parent";
    const qint64 parentId = Talk()->AddOrganization(&parent);
    VideoTalkOrganization_t child;
    child.name = "Child";
    child.parentId = parentId;
    // The chain of comparisons fixes the order gone, parent, child, which the expected id further
    // down is worked out from.
    QVERIFY(goneId > 0 && parentId > goneId && Talk()->AddOrganization(&child) > parentId);
    VideoTalkPerson_t left = Resident("Left", goneId, "0101", "");
    QVERIFY(Talk()->AddPerson(&left) > 0);
    // A delete neither removes nor moves what hangs below the organisation, and it is not refused
    // because of it either.
    QCOMPARE(Talk()->DeleteOrganization(goneId), 0);
    QCOMPARE(Talk()->DeleteOrganization(parentId), 0);

    // At the top of the ids, a new organization takes the lowest id that nothing names.
    QVERIFY(Talk()->SetNextPersonStoreIds(INT64_MAX));
    VideoTalkOrganization_t top;
    top.name = "Top";
    QCOMPARE(qint64(Talk()->AddOrganization(&top)), qint64(INT64_MAX));
    VideoTalkOrganization_t fresh;
    fresh.name = "Fresh";
    const qint64 freshId = Talk()->AddOrganization(&fresh);
    // If the first ids are 1, 2 and 3, then 1 is still named by the resident, 2 by the child and 3
    // is the child itself. That leaves 4, the child's id plus 1.
    QCOMPARE(freshId, child.id + 1);
    std::vector<VideoTalkPerson_t> persons;
    // With id 1 or 2 the new organisation would have inherited the stranded resident or the child.
    QCOMPARE(Talk()->GetPersons(freshId, &persons), 0);
    QVERIFY(persons.empty());
    std::vector<VideoTalkOrganization_t> children;
    QCOMPARE(Talk()->GetOrganizations(freshId, &children), 0);
    QVERIFY(children.empty());
}

// Checks a card request at three points: the answer, the cards the station then holds, and whether
// a swipe opens the lock.
void TestVideoTalkPersons::cardsReachTheStationAndOnlyNormalOnesOpen()
{
    CardRecorder recorder;
    TalkLogic logic(&recorder, true);
    QVERIFY(logic.Ready());
    // The site file's cards: a normal one opens, a frozen one is refused, an unknown one too.
    QVERIFY(SwipeOpens(kGate, "20000001"));
    QVERIFY(!SwipeOpens(kGate, "20000002"));
    QVERIFY(!SwipeOpens(kGate, "30000001"));

    const qint64 gate = logic.Id(Gate);
    VideoTalkCard_t card;
    // The status is not set, and the card arrives with status 0, which is a normal one.
    card.cardNo = "30000001";
    const int add = Talk()->AddCardToDevice(gate, 7, "0101", &card);
    QVERIFY(add > 0);
    CardAnswer answer;
    // A positive handle just says that the request was sent; the station's answer comes later.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.Find(add, &answer), 5000);
    QCOMPARE(answer.eventId, int(MeridLogic::EventCardAddedToDevice));
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.deviceId, gate);
    QCOMPARE(answer.personId, qint64(7));
    // The new card comes after those of the site file, with the room exactly as sent: 0101 keeps
    // its zero.
    QCOMPARE(HeldCards(kGate), (QStringList{"20000001:2001:101:0", "20000002:2002:102:4", "30000001:7:0101:0"}));
    QVERIFY(SwipeOpens(kGate, "30000001"));

    // One request and what must be true after it. The steps build on each other: each one starts
    // with the cards the last one left, so they cannot be reordered or left out singly.
    struct Step
    {
        const char* what;
        int request;       // 0 add, 1 update, 2 delete
        qint64 person;
        const char* cardNo;
        int status;
        int result;
        QStringList held;  // the station's cards afterwards, besides 20000001 and 20000002
        bool opens;        // 30000001 (or the step's card) opens the lock
    };
    const QString old1 = "20000001:2001:101:0";
    const QString old2 = "20000002:2002:102:4";
    // Freezing keeps the card at the station but stops it from opening. An update with an empty
    // number takes the person's card away, and an update for a person without one gives 3 and adds
    // nothing. Adding a number that somebody else holds moves it, so 30000009 goes from person 7
    // to 8. A delete with nothing to delete still gives 0.
    const std::vector<Step> steps = {
        {"freeze", 1, 7, "30000001", 4, 0, {"30000001:7:0101:4"}, false},
        {"unfreeze", 1, 7, "30000001", 0, 0, {"30000001:7:0101:0"}, true},
        {"report loss", 1, 7, "", 0, 0, {}, false},
        {"update of a card not held", 1, 7, "30000009", 0, 3, {}, false},
        {"new card after the loss", 0, 7, "30000009", 0, 0, {"30000009:7:0101:0"}, true},
        {"another's number moves to him", 0, 8, "30000009", 0, 0, {"30000009:8:0101:0"}, true},
        {"delete", 2, 8, "", 0, 0, {}, false},
        {"delete of a card not held", 2, 8, "", 0, 0, {}, false},
    };
    for (const Step& step : steps) {
        VideoTalkCard_t written;
        written.cardNo = step.cardNo;
        written.cardStatus = step.status;
        const int handle = step.request == 0   ? Talk()->AddCardToDevice(gate, step.person, "0101", &written)
                           : step.request == 1 ? Talk()->UpdateCardOnDevice(gate, step.person, "0101", &written)
                                               : Talk()->DeleteCardFromDevice(gate, step.person);
        // Waits for this request's own answer before going on, so two steps cannot overlap at the
        // station.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Find(handle, &answer), 5000);
        const int eventId = step.request == 0   ? MeridLogic::EventCardAddedToDevice
                            : step.request == 1 ? MeridLogic::EventCardUpdatedOnDevice
                                                : MeridLogic::EventCardDeletedFromDevice;
        // The step's name is the message, since all the steps fail on the same line.
        QVERIFY2(answer.eventId == eventId && answer.result == step.result && answer.personId == step.person,
                 step.what);
        // Compares the whole list, so a step that touched one of the two cards from the site file
        // would fail too.
        QVERIFY2(HeldCards(kGate) == QStringList({old1, old2}) + step.held, step.what);
        // A step without a number swipes the card the person had last, 30000001 for person 7 and
        // 30000009 for person 8, to show that it no longer opens.
        const char* swiped = *step.cardNo ? step.cardNo : (step.person == 7 ? "30000001" : "30000009");
        QVERIFY2(SwipeOpens(kGate, swiped) == step.opens, step.what);
    }
}

// The rows cover a refusal by the station, by a device that takes no cards, and by the state of
// the connection; the answer has to be the same in each.
void TestVideoTalkPersons::stationsThatCannotTakeACardSayNo_data()
{
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("how");   // 0 device manager sees it offline, 1 site offline only, 2 unknown id, 3 as it is
    QTest::newRow("refusing station") << int(Stubborn) << 3;
    QTest::newRow("management station") << int(Desk) << 3;
    QTest::newRow("listed offline") << int(Gate) << 0;
    QTest::newRow("offline as the request arrives") << int(Gate) << 1;
    QTest::newRow("device not listed") << int(Gate) << 2;
}

// Sends an add, an update and a delete in one go, expects each to be refused, and expects the
// station's cards to be untouched.
void TestVideoTalkPersons::stationsThatCannotTakeACardSayNo()
{
    QFETCH(int, station);
    QFETCH(int, how);
    CardRecorder recorder;
    TalkLogic logic(&recorder, true);
    QVERIFY(logic.Ready());
    // In the order of the Station enum, so that one index serves both for the serial and for the
    // device id.
    const char* serials[] = {kGate, "KVVT9102", "KVVT9103", "KVMS9104"};
    // Taken before any request, because the stations start with different cards: two at the gate.
    const QStringList before = HeldCards(serials[station]);
    qint64 device = logic.Id(station);
    if (how == 0) {
        QVERIFY(m_site->Site()->SetOnline(serials[station], false));
        // Waits until the manager's side knows, so that the requests meet a device already seen as
        // offline.
        QTRY_VERIFY_WITH_TIMEOUT(!Devices()->IsDeviceOnline(device), 5000);
    } else if (how == 2) {
        // An id that none of the four devices has.
        device = 999;
    }
    VideoTalkCard_t card;
    card.cardNo = "40000001";
    const int add = Talk()->AddCardToDevice(device, 9, "0201", &card);
    // Goes offline after the add was sent and without waiting for the device manager, so the
    // refusal has to happen when the request arrives and not when it is made.
    if (how == 1)
        QVERIFY(m_site->Site()->SetOnline(serials[station], false));
    card.cardStatus = MeridLogic::VideoTalkCardFrozen;
    // Person 2001 does hold a card at the gate, so an update or delete that got through would
    // change the list compared below.
    const int update = Talk()->UpdateCardOnDevice(device, 2001, "101", &card);
    const int remove = Talk()->DeleteCardFromDevice(device, 2001);
    for (const int handle : {add, update, remove}) {
        CardAnswer answer;
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Find(handle, &answer), 5000);
        QCOMPARE(answer.result, int(MeridLogic::VideoTalkCardRefused));
        // The answer names the device that was asked for, even 999, which is not listed.
        QCOMPARE(answer.deviceId, device);
    }
    QCOMPARE(HeldCards(serials[station]), before);
    // A null card is refused as well, without reaching the station.
    if (how == 3) {
        // Sent to the gate, which is online and takes cards, so the null card is the sole reason
        // to refuse.
        const int none = Talk()->AddCardToDevice(logic.Id(Gate), 9, "0201", nullptr);
        CardAnswer answer;
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Find(none, &answer), 5000);
        QCOMPARE(answer.result, int(MeridLogic::VideoTalkCardRefused));
        QCOMPARE(HeldCards(kGate).size(), 2);
    }
}

// Silence is passed on as silence: no answer is made up for a station that does not reply, so a
// caller has to set its own limit on waiting.
void TestVideoTalkPersons::aStationThatNeverAnswersLeavesNoAnswer()
{
    CardRecorder recorder;
    TalkLogic logic(&recorder, true);
    QVERIFY(logic.Ready());
    VideoTalkCard_t card;
    card.cardNo = "50000001";
    // The request is taken and gets a handle like any other; just the answer is missing.
    const int silent = Talk()->AddCardToDevice(logic.Id(Silent), 11, "0301", &card);
    // An answer to a later request of the same delay comes after the silent one would have.
    const int later = Talk()->AddCardToDevice(logic.Id(Gate), 11, "0301", &card);
    CardAnswer answer;
    QTRY_VERIFY_WITH_TIMEOUT(recorder.Find(later, &answer), 5000);
    // Checked once the later answer is there, so no fixed waiting time is needed.
    QVERIFY(!recorder.Find(silent, &answer));
    QVERIFY(HeldCards("KVVT9103").isEmpty());

    // Switched to answer, it takes the card.
    QVERIFY(m_site->Site()->SetIntercomCardAnswer("KVVT9103", Sim::IntercomCardAnswer::Answer));
    // A new request, because the first one stays unanswered even after the switch.
    const int again = Talk()->AddCardToDevice(logic.Id(Silent), 11, "0301", &card);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.Find(again, &answer), 5000);
    QCOMPARE(answer.result, 0);
    QCOMPARE(HeldCards("KVVT9103"), QStringList{"50000001:11:0301:0"});
    // Three requests and two answers: those for the gate and for the second try. The first one did
    // not come late either.
    QCOMPARE(int(recorder.Answers().size()), 2);
}

// Provides main(). The moc include has to follow because the Q_OBJECT class is declared in this
// .cpp file.
QTEST_MAIN(TestVideoTalkPersons)
#include "tst_videotalkpersons.moc"
