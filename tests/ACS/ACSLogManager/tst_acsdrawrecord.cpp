// "Draw Record" on the access-record page against the simulated site: the controllers' card records, log
// lines and alarm records of the last 30 days reach the module's store with their person, card, event and
// direction; a controller that does not answer ends its stages and the run goes on; a failed sub-controller
// synchronisation is reported and restarts its controller. Also the conversions themselves: event codes of
// card records, card numbers and persons, log lines, and device times in the offset of their own moment.
#include <algorithm>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include <QtTest>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSLogManager/accessrecordconverter.h"
#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acsreaderinfo.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simaccesslog.h"
#include "sim/simsite.h"
#include "support/earlierdrawnrows.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"

namespace {

const char kSiteXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Office Doors" serial="OFD-DR-1" address="10.8.3.8" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <AlarmInputs count="3"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/><Reader name="Main Out" entry="false"/></Door>
    <Door name="Back Door"><Reader name="Back In" entry="true"/><Reader name="Back Out" entry="false"/></Door>
    <Card no="AA000001" personId="5001" person="Ada"/>
    <Card no="AA000002" personId="5002" person="Bea" type="4"/>
    <Card no="AA000003" personId="5003" person="Cy" valid="false"/>
    <Card no="AA000004" personId="5004" person="Dan"/>
  </Device>
  <Device kind="doorcontroller" name="Chip Doors" serial="CHP-DR-2" address="10.8.3.9" port="37777" typeCode="12"
          accessClass="firstChip">
    <User name="admin" password="pw"/>
    <AlarmInputs count="3"/>
    <Door name="Chip Door"><Reader name="Chip In" entry="true"/></Door>
    <Door name="Chip Store"><Reader name="Store In" entry="true"/></Door>
    <Card no="AA000001" personId="5001" person="Ada"/>
  </Device>
  <Device kind="doorcontroller" name="Hub Doors" serial="HUB-DR-3" address="10.8.3.10" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <AlarmInputs count="1"/>
    <SubControl number="1" name="Lobby"/>
    <SubControl number="2" name="Annex" online="false"/>
    <Door name="Lobby Door" subControl="1"><Reader name="Lobby In" entry="true"/></Door>
    <Door name="Annex Door" subControl="2"><Reader name="Annex In" entry="true"/></Door>
    <Card no="AA000004" personId="5004" person="Dan"/>
  </Device>
</SimSite>
)";
// These values index kSerials and kNames and are what Id() passes to the site, so all three must
// keep the order of the devices in kSiteXml. The page's combo box is one off from them: index 0
// draws every controller, 1 is Office and 3 is Hub.
enum Controller { Office = 0, Chip = 1, Hub = 2 };
const char* const kSerials[] = {"OFD-DR-1", "CHP-DR-2", "HUB-DR-3"};
const char* const kNames[] = {"Office Doors", "Chip Doors", "Hub Doors"};
// Matched as the beginning of a notification. One such prompt ends the run of each controller
// drawn, so the tests wait for it: three for all controllers, one for a single one.
const char kNoMoreLog[] = "There are no more log";
// This is the whole text, full stop included, because the sub-controller test compares it for
// equality and not as a prefix.
const char kStarted[] = "Start to extract device records of the recent 30 days.";

MeridLogic::IAccessControl* Access()
{
    // The cast gives null unless logic module 6 implements IAccessControl. The module is looked up
    // afresh on each call, so no pointer to it outlives a call.
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

// Gives the moment as wall-clock text in the zone set by initTestCase, cut to whole seconds. The
// store keeps its times in this form, so the result serves both as a query bound and as half of
// the key in StoredRecords().
QString LocalText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString("yyyy-MM-dd hh:mm:ss");
}

// Warnings of a busy dialog started while the last one was still winding down (it would stay hidden).
QAtomicInt g_refusedWaits;
// Filled when drawAllStoresEveryControllersDays installs the counter, and put back there after the
// run.
QtMessageHandler g_previousHandler = nullptr;
void CountRefusedWaits(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // QDialog warns with these words when exec() is called on a dialog that is already executing.
    // The counter is atomic since a message handler can be called from whichever thread logs.
    if (message.contains("Recursive call detected"))
        g_refusedWaits.ref();
    // Passing the message on keeps the test's normal log output while the counter is installed.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Counts how often the watched object is shown. A final look at isVisible() could not tell six
// short appearances from one long one.
struct ShowCounter : QObject
{
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Show ? 1 : 0;
        // False lets the event go on to the dialog; true would swallow it and change what is being
        // watched.
        return false;
    }
};

qint64 NowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Every stored record, by controller name and time.
std::map<std::pair<QString, QString>, MeridLogic::AccessRecord_t> StoredRecords()
{
    // The range asked for, 40 days back to 2 days ahead, is wider than the 30 days drawn. Rows
    // stored with a time somewhat outside the drawn window therefore turn up as well.
    MeridLogic::AccessRecord_t condition;
    condition.strTime = LocalText(NowMs() - 40LL * 24 * 3600 * 1000).toStdString();
    condition.strEndTime = LocalText(NowMs() + 2LL * 24 * 3600 * 1000).toStdString();
    int count = 0;
    std::vector<MeridLogic::AccessRecord_t> records;
    Access()->QueryAccessRecord(condition, &count, -1, &records);
    // Two rows of one controller in the same second share a key and the later one replaces the
    // earlier. Duplicates are thus invisible in this map, which is why the tests on repeated
    // drawing also count rows directly.
    std::map<std::pair<QString, QString>, MeridLogic::AccessRecord_t> byKey;
    for (const MeridLogic::AccessRecord_t& record : records)
        byKey[{QString::fromStdString(record.strDeviceName), QString::fromStdString(record.strTime)}] = record;
    return byKey;
}

} // namespace

// QtTest runs the private slots in the order they are declared, and that order matters: the store
// is filled once by drawAllStoresEveryControllersDays and the download test after it compares with
// those rows. The page is new for every test and data row, while site, persons, tree and store
// last for the whole run.
class TestACSDrawRecord : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void deviceTimesUseTheOffsetOfTheirMoment_data();
    void deviceTimesUseTheOffsetOfTheirMoment();
    void aClockAtTheEndOfTimeStaysThere();
    void cardRecordEvents_data();
    void cardRecordEvents();
    void cardNumbersAndPersons_data();
    void cardNumbersAndPersons();
    void logLines_data();
    void logLines();
    void drawAllStoresEveryControllersDays();
    void aDownloadLeavesTheDrawnPastAsItWas();
    void rowsOfTheEarlierVersionAreNotDrawnAgain();
    void anOfflineControllerFailsItsStagesAndTheRunGoesOn();
    void aFailedSubControllerSyncIsReportedAndRestartsTheController();

private:
    ACSServices Services();
    void Draw(int controllerIndex);
    int Notified(const QString& prefix) const;
    qint64 Id(Controller controller) const { return m_site.Id(controller); }

    // Members are destroyed in reverse order, so the page goes first and the site last. That fits
    // the raw pointers handed out by Services(), and cleanupTestCase follows the same order.
    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_tree;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<ACSLogManagerWidget> m_page;
    // Texts of the message boxes raised since init(), in order. Draw() compares the whole list, so
    // a test that draws twice has to clear it in between.
    QStringList m_questions;
    // One line per notification in the form "title: text (kind)", for example "Prompt: Start to
    // extract device records of the recent 30 days. (1)".
    QStringList m_notified;
    // Optional hook that lets a test act in the middle of a run. It gets the bare text, after the
    // line has been added to m_notified.
    std::function<void(const QString&)> m_onNotified;
};

// Builds what all tests share, from the bottom up: simulated site and logic, person store, device
// tree, then the rights with their reader directions. Each later part is given pointers to the
// earlier ones.
void TestACSDrawRecord::initTestCase()
{
    // Device times are checked across a change of daylight saving time.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library take over the new TZ value. It comes before everything else because
    // LocalText() and the expected times all depend on the zone.
    tzset();
    QVERIFY(m_site.StartLogic(kSiteXml,
                              {{kNames[Office], "10.8.3.8"}, {kNames[Chip], "10.8.3.9"}, {kNames[Hub], "10.8.3.10"}},
                              false));
    Access()->SetDeviceManager(LogicSite::Logic());
    // The module keeps its store in this directory; a later test opens AccessControl.db there by
    // path.
    QCOMPARE(Access()->SetDataPath(m_site.Env().ConfigDir().toStdString(), std::string()), 0);

    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    const qint64 department = OfficeDoorSite::AddDepartment(*m_persons, "Staff");
    // Hex has no card and the decimal ID 26, which is 1A in hexadecimal, for the password record
    // that carries an ID in its card field. Eve's card has only six characters and is on none of
    // the controllers, so it can test both short numbers and refused swipes.
    QVector<MeridModel::_PERSON> persons{OfficeDoorSite::Person("5001", "Ada", department, "AA000001"),
                                         OfficeDoorSite::Person("5002", "Bea", department, "AA000002"),
                                         OfficeDoorSite::Person("5003", "Cy", department, "AA000003"),
                                         OfficeDoorSite::Person("5004", "Dan", department, "AA000004"),
                                         OfficeDoorSite::Person("26", "Hex", department, QString()),
                                         OfficeDoorSite::Person("5005", "Eve", department, "123456")};
    // Dan's card is blacklisted in the client only.
    persons[3].cardType = 4;
    QCOMPARE(m_persons->AddPersonInfoToDB(persons), 0);
    // Has to follow the insert, so that what it reads back from the database includes these six
    // persons.
    m_persons->InitPersonIDAndCardNoFromDB();

    m_tree.reset(new MeridModel::ACSTreeModelExpand(LogicSite::Logic(), Access(), nullptr));
    // The two checks pin down what later tests build on: Hub is treated as a controller with
    // sub-controllers, and Chip as a first-chip one, whose log lines are drawn.
    QVERIFY(m_tree->DeviceIsInExpandList(Id(Hub)));
    QVERIFY(m_tree->IsFirstChipBsc(Id(Chip)));
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), m_tree.get(), m_persons.get(), Access()));
    m_rights->InitDatabase(m_persons->GetSqliteHandle());
    // The back door's first reader is its exit reader.
    MeridModel::_AcsReaderInfo reversed;
    reversed.bDirection = false;
    // Door 1 is the back door, since doors count from 0. The expected directions in
    // drawAllStoresEveryControllersDays contain this reversal.
    QCOMPARE(m_rights->AddDoorReader(m_site.ChannelOf(Office, MeridLogic::ChannelDoor, 1), reversed), 0);

    // Answers each message box at once, so no test blocks waiting for a user. The text is kept for
    // Draw() to check, and with the answer 1024 the drawing goes ahead.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_questions << request.text;
        return 1024;
    });
}

// Takes things down against the order of their creation: the rights hold pointers to tree and
// persons, and the tree holds one to the logic, which stops last. The answerer goes first because
// it captures this object.
void TestACSDrawRecord::cleanupTestCase()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_rights.reset();
    m_tree.reset();
    m_persons.reset();
    m_site.StopLogic();
}

// Bundles plain pointers to the shared objects and owns none of them, so a page or converter made
// from it must not outlive them. The notify callback writes into this test object.
ACSServices TestACSDrawRecord::Services()
{
    ACSServices services;
    services.deviceManager = LogicSite::Logic();
    services.accessControl = Access();
    services.personStore = m_persons.get();
    services.treeExpand = m_tree.get();
    services.rightManager = m_rights.get();
    services.notify = [this](const QString& title, const QString& text, int kind) {
        m_notified << title + ": " + text + " (" + QString::number(kind) + ")";
        if (m_onNotified)
            m_onNotified(text);
    };
    return services;
}

// Runs before every test function and every data row, so each starts with a page that has no run
// behind it.
void TestACSDrawRecord::init()
{
    m_page.reset(new ACSLogManagerWidget(Services()));
    m_page->resize(1200, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->Init();
    // Cleared only after Init(), so anything the page says while starting up does not count
    // towards a test's expected prompts.
    m_questions.clear();
    m_notified.clear();
    m_onNotified = nullptr;
}

void TestACSDrawRecord::cleanup()
{
    // The hook can hold references to locals of the test that has just returned. It is dropped
    // before the page, so that no late notification can call it.
    m_onNotified = nullptr;
    // Done for every controller and after every test, so one switched off by a test answers again
    // even when that test stopped at a failed check.
    for (const char* serial : kSerials)
        Sim::Site::Instance()->SetOnline(serial, true);
    m_page.reset();
}

// Picks a controller, clicks the button and checks the confirmation. It returns while the drawing
// is still running, so callers wait for the closing prompts themselves.
void TestACSDrawRecord::Draw(int controllerIndex)
{
    auto* controllers = m_page->findChild<QComboBox*>("cmbController");
    QVERIFY(controllers);
    controllers->setCurrentIndex(controllerIndex);
    QTest::mouseClick(m_page->findChild<QPushButton*>("btnDraw"), Qt::LeftButton);
    // Comparing the whole list demands exactly one question, which shows that the page asks once
    // for a run and not once per controller.
    QCOMPARE(m_questions, QStringList{"Are you sure to extract device records of the recent 30 days.?"});
}

// Counts the prompts whose text begins with the prefix. A short prefix gathers more: "Hub Doors-"
// matches a message about either sub-controller, the longer one with "Annex" only that one.
int TestACSDrawRecord::Notified(const QString& prefix) const
{
    int count = 0;
    for (const QString& line : m_notified)
        count += line.startsWith("Prompt: " + prefix) ? 1 : 0;
    return count;
}

// Winter rows are one hour ahead of UTC and summer rows two, so using one fixed offset, such as
// today's, would fail part of them whatever the season the test runs in.
void TestACSDrawRecord::deviceTimesUseTheOffsetOfTheirMoment_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QString>("local");
    QTest::newRow("winter") << QDateTime(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC) << "2024-01-15 13:00:00";
    QTest::newRow("summer") << QDateTime(QDate(2024, 7, 15), QTime(12, 0), Qt::UTC) << "2024-07-15 14:00:00";
    // The clocks change at 01:00 UTC. Half an hour later the offset is already two hours, so 01:30
    // becomes 03:30.
    QTest::newRow("just after the clocks went forward")
        << QDateTime(QDate(2024, 3, 31), QTime(1, 30), Qt::UTC) << "2024-03-31 03:30:00";
    // One second before the change at 01:00 UTC the offset is still two hours, so 00:59:59 becomes
    // 02:59:59.
    QTest::newRow("just before they went back")
        << QDateTime(QDate(2024, 10, 27), QTime(0, 59, 59), Qt::UTC) << "2024-10-27 02:59:59";
}

void TestACSDrawRecord::deviceTimesUseTheOffsetOfTheirMoment()
{
    QFETCH(QDateTime, utc);
    QFETCH(QString, local);
    const qint64 ms = utc.toMSecsSinceEpoch();
    MeridLogic::AccessCardRecEntry card;
    card.nTimeMs = ms;
    qint64 localMs = 0;
    QCOMPARE(AccessRecordConverter::CardRecOf(1, card, &localMs).strTime, local);
    // localMs holds the local wall clock as if it were UTC, hence the reading with Qt::UTC. For
    // the winter row it is 3,600,000 more than ms; reading it as local time would add the offset
    // twice.
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(localMs, Qt::UTC).toString("yyyy-MM-dd hh:mm:ss"), local);
    MeridLogic::AccessLogEntry line;
    line.nTimeMs = ms;
    QCOMPARE(AccessRecordConverter::LogRecOf(1, line).strTime, local);
    // An alarm record's time is read as the local time of its moment straight away.
    MeridLogic::AccessAlarmRecEntry alarm;
    alarm.nTimeMs = ms;
    alarm.nAlarmType = 2;
    AccessLogRec_t record;
    QVERIFY(AccessRecordConverter::AlarmRecOf(1, alarm, &record));
    QCOMPARE(record.strTime, local);
    // An alarm record is turned into the same text form as a log line, with type 2 becoming the
    // word BreakIn and the unset channel and user giving 0 and nothing.
    QCOMPARE(record.strText, QString("AlarmType:BreakIn,Channel:0,USERID:"));
    // Type 7 has no word, so the conversion reports false and there is no record to store.
    alarm.nAlarmType = 7;
    QVERIFY(!AccessRecordConverter::AlarmRecOf(1, alarm, &record));
}

void TestACSDrawRecord::aClockAtTheEndOfTimeStaysThere()
{
    // A first-chip controller's drawing goes on while its records are not older than the window: a record of
    // a clock gone wrong, moved into local time east of UTC, must not come out as the oldest of all.
    MeridLogic::AccessCardRecEntry card;
    // The largest 64-bit value leaves no room for the zone's offset. A plain addition would
    // overflow, typically to a large negative time; the conversion has to stay at the maximum
    // instead.
    card.nTimeMs = std::numeric_limits<qint64>::max();
    qint64 localMs = 0;
    AccessRecordConverter::CardRecOf(1, card, &localMs);
    QCOMPARE(localMs, std::numeric_limits<qint64>::max());
}

// The rows sit on the edges of the mapping. Methods 1 to 13 give the method plus 106, 14 to 27 the
// method plus 133, and 0 and 28 fall back to 105.
void TestACSDrawRecord::cardRecordEvents_data()
{
    QTest::addColumn<bool>("verified");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("cardType");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("event");
    QTest::newRow("method 0") << true << 0 << 0 << 0 << 105;
    QTest::newRow("method 1") << true << 0 << 0 << 1 << 107;
    QTest::newRow("method 13") << true << 0 << 0 << 13 << 119;
    QTest::newRow("method 14") << true << 0 << 0 << 14 << 147;
    QTest::newRow("method 27") << true << 0 << 0 << 27 << 160;
    QTest::newRow("method 28") << true << 0 << 0 << 28 << 105;
    // Card type 4 overrides the open method, so method 3 gives 120 and not 109. In the next row an
    // error in turn overrides the card type.
    QTest::newRow("blacklist card") << true << 0 << 4 << 3 << 120;
    QTest::newRow("refused blacklist card") << true << 16 << 4 << 3 << 121;
    // An unverified record without an error code maps to no event, the same 0 as an error code the
    // mapping does not know.
    QTest::newRow("not verified") << false << 0 << 0 << 3 << 0;
    QTest::newRow("error 18") << true << 18 << 0 << 3 << 121;
    QTest::newRow("error 162") << true << 162 << 0 << 3 << 163;
    QTest::newRow("error 165") << true << 165 << 0 << 3 << 165;
    QTest::newRow("unknown error") << true << 99 << 0 << 3 << 0;
}

void TestACSDrawRecord::cardRecordEvents()
{
    AccessCardRec_t record;
    QFETCH(bool, verified);
    QFETCH(int, error);
    QFETCH(int, cardType);
    QFETCH(int, method);
    record.bVerified = verified;
    record.iErrorCode = error;
    record.iCardType = cardType;
    record.iOpenMethod = method;
    // QTEST compares with the data column of the given name, so the expected event needs no fetch
    // of its own.
    QTEST(AccessRecordConverter::CardRecToEvent(record), "event");
}

void TestACSDrawRecord::cardNumbersAndPersons_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("storedCard");
    QTest::addColumn<QString>("person");
    QTest::addColumn<int>("verification");
    QTest::addColumn<int>("event");
    QTest::newRow("card of a person") << "AA000001" << "" << 3 << "AA000001" << "Ada" << 3 << 109;
    // In this row and the next two the card number is not usable: all zeros, seven characters, or
    // a blank inside. The person is then found by user ID 5001, and her own card number is stored.
    QTest::newRow("eight zeros") << "00000000" << "5001" << 3 << "AA000001" << "Ada" << 3 << 109;
    QTest::newRow("seven characters") << "AB12345" << "5001" << 3 << "AA000001" << "Ada" << 3 << 109;
    QTest::newRow("with a blank") << "AA 00001" << "5001" << 3 << "AA000001" << "Ada" << 3 << 109;
    // With method 2 the card field carries the person's ID in hexadecimal: 1A is 1 * 16 + 10 = 26,
    // which is Hex. Hex holds no card, so none is stored.
    QTest::newRow("password by hexadecimal ID") << "1A" << "" << 2 << "" << "Hex" << 2 << 108;
    // Method 0 is stored as verification 3, yet the event still comes from the original method:
    // 105 and not 109.
    QTest::newRow("open method 0") << "AA000001" << "" << 0 << "AA000001" << "Ada" << 3 << 105;
    // A full-length number is kept although nobody holds it, while the last row's short number
    // without a holder is dropped.
    QTest::newRow("unknown card") << "EE100009" << "" << 3 << "EE100009" << "" << 3 << 109;
    // The record itself has no card type set; the event 120 comes from the type kept with Dan in
    // the person store.
    QTest::newRow("client-side blacklisted person") << "AA000004" << "" << 3 << "AA000004" << "Dan" << 3 << 120;
    // A short card its holder is found by, as the console found her when the swipe came live.
    QTest::newRow("short card of a person") << "123456" << "" << 3 << "123456" << "Eve" << 3 << 109;
    QTest::newRow("short card no one holds") << "123457" << "" << 3 << "" << "" << 3 << 109;
}

void TestACSDrawRecord::cardNumbersAndPersons()
{
    QFETCH(QString, card);
    QFETCH(QString, user);
    QFETCH(int, method);
    AccessCardRec_t record;
    record.iDeviceID = Id(Office);
    record.strCardNo = card;
    record.strUserID = user;
    record.iOpenMethod = method;
    record.bVerified = true;
    record.strTime = "2024-05-02 08:00:00";
    const MeridLogic::AccessSaveRec_t saved = AccessRecordConverter(Services()).SaveRecOfCard(record);
    QTEST(QString::fromStdString(saved.strCardNo), "storedCard");
    QTEST(QString::fromStdString(saved.strPersonName), "person");
    QTEST(saved.nOpenMethod, "verification");
    QTEST(saved.nEventType, "event");
    // The record names no door, so it is booked on the controller's door 0.
    QCOMPARE(saved.nChannelID, m_site.ChannelOf(Office, MeridLogic::ChannelDoor, 0));
    QCOMPARE(saved.strTime2, std::string("2024-05-02 08:00:00"));
}

// A line is kept only if it has three parts, each with one key and one value, and a known alarm
// word. The word also decides whether the number means a door or an alarm input.
void TestACSDrawRecord::logLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("channelKind");
    QTest::addColumn<int>("channelNo");
    QTest::addColumn<QString>("person");
    const int door = MeridLogic::ChannelDoor;
    const int input = MeridLogic::ChannelAlarmInput;
    QTest::newRow("local alarm") << "AlarmType:AlarmLocal,Channel:2,USERID:" << true << 2 << input << 2 << "";
    QTest::newRow("quoted word") << "AlarmType:\"DoorNotClose\",Channel:1,USERID:" << true << 101 << door << 1 << "";
    // Blanks around the ID are ignored, so " 5001 " still finds Ada.
    QTest::newRow("duress of a person") << "AlarmType:Duress,Channel:0,USERID: 5001 " << true << 104 << door << 0
                                        << "Ada";
    // Only the key USERID leads to a person. Another key keeps the line but leaves the name empty.
    QTest::newRow("user under another key") << "AlarmType:Duress,Channel:0,USER:5001" << true << 104 << door << 0
                                            << "";
    // Channel -1 stands for the controller itself: it is kept as the door number, and the channel
    // ID becomes 0.
    QTest::newRow("the controller itself") << "AlarmType:ChassisIntruded,Channel:-1,USERID:" << true << 22 << -1
                                           << -1 << "";
    QTest::newRow("unknown word") << "AlarmType:TamperCheck,Channel:0,USERID:" << false << 0 << 0 << 0 << "";
    QTest::newRow("channel without colon") << "AlarmType:BreakIn,Channel0,USERID:" << false << 0 << 0 << 0 << "";
    // An empty user after the colon is fine, as in the rows above, but without the colon the whole
    // line is dropped.
    QTest::newRow("bare USERID") << "AlarmType:BreakIn,Channel:0,USERID" << false << 0 << 0 << 0 << "";
    QTest::newRow("two parts") << "Operate:Reboot,Channel:0" << false << 0 << 0 << 0 << "";
    QTest::newRow("word with colon") << "AlarmType:BreakIn:2,Channel:0,USERID:" << false << 0 << 0 << 0 << "";
}

void TestACSDrawRecord::logLines()
{
    QFETCH(QString, text);
    QFETCH(bool, kept);
    AccessLogRec_t line;
    line.iDeviceID = Id(Chip);
    line.strTime = "2024-05-02 09:00:00";
    line.strText = text;
    MeridLogic::AccessSaveRec_t saved;
    QCOMPARE(AccessRecordConverter(Services()).SaveRecOfLog(line, &saved), kept);
    // For a dropped line only the result counts; the contents of saved are not looked at.
    if (!kept)
        return;
    QFETCH(int, channelKind);
    QFETCH(int, channelNo);
    QTEST(saved.nEventType, "event");
    QCOMPARE(saved.nDoorNo, channelNo);
    QCOMPARE(saved.nChannelID, channelKind < 0 ? 0 : m_site.ChannelOf(Chip, channelKind, channelNo));
    QTEST(QString::fromStdString(saved.strPersonName), "person");
    // A log line says nothing of the verification or direction, so both are stored as -1.
    QCOMPARE(saved.nOpenMethod, -1);
    QCOMPARE(saved.nInOut, -1);
    QCOMPARE(saved.strTime, std::string("2024-05-02 09:00:00"));
}

// Draws all three controllers once, then generates the same records again from the simulator and
// compares them with the store one by one. The rows it leaves behind are the starting point of the
// next test.
void TestACSDrawRecord::drawAllStoresEveryControllersDays()
{
    g_previousHandler = qInstallMessageHandler(CountRefusedWaits);
    auto* busy = m_page->findChild<WaitingWidget*>();
    QVERIFY(busy);
    ShowCounter shows;
    busy->installEventFilter(&shows);
    // Taken before the click and used below as both the end of the window and the present moment,
    // so records made during the run are not expected.
    const qint64 before = NowMs();
    // What a controller keeps of the last 30 days, but for the minute that may slip out of it meanwhile.
    const qint64 since = before - 30LL * 24 * 3600 * 1000 + 60000;
    Draw(0);
    QTRY_COMPARE_WITH_TIMEOUT(Notified(kNoMoreLog), 3, 30000);
    QCOMPARE(Notified(kStarted), 3);
    QVERIFY(m_page->GetExtractQueue().isEmpty());
    QCOMPARE(m_page->GetExtractionState().handle, 0);
    QCOMPARE(m_page->GetCurrentController(), Id(Hub));
    qInstallMessageHandler(g_previousHandler);
    QCOMPARE(g_refusedWaits.loadAcquire(), 0);
    // The busy dialog came up for each stage of each controller.
    QCOMPARE(shows.count, 6);
    QVERIFY(!busy->isVisible());

    const auto stored = StoredRecords();
    // Gives null when nothing is stored for that controller and second, so the caller can fail
    // with a message naming the record.
    auto find = [&](Controller controller, qint64 ms) -> const MeridLogic::AccessRecord_t* {
        const auto it = stored.find({QString(kNames[controller]), LocalText(ms)});
        return it == stored.end() ? nullptr : &it->second;
    };
    // Card records: what every controller keeps of the last 30 days, by the person's card or ID.
    const std::map<std::string, QString> holders{
        {"5001", "Ada"}, {"5002", "Bea"}, {"5003", "Cy"}, {"5004", "Dan"}};
    // Counts the blacklist events met, so the check after the loop fails if the simulated records
    // never exercised that branch.
    int blacklisted = 0;
    for (const Controller controller : {Office, Chip, Hub}) {
        Sim::DeviceRecord device;
        QVERIFY(Sim::Site::Instance()->FindBySerial(kSerials[controller], &device));
        const auto entries = Sim::AccessCardRecords(device, before, since, before);
        // Without a lower limit an empty list would pass the loop unnoticed.
        QVERIFY(entries.size() >= 110);
        for (const Sim::AccessCardEntry& entry : entries) {
            const MeridLogic::AccessRecord_t* record = find(controller, entry.timeMs);
            QVERIFY2(record, qPrintable(QString("%1 at %2").arg(kNames[controller], LocalText(entry.timeMs))));
            const QString context = QString("%1 %2 method %3 error %4")
                                        .arg(kNames[controller], LocalText(entry.timeMs))
                                        .arg(entry.openMethod)
                                        .arg(entry.errorCode);
            // Works out the expected person apart from the converter. A password record without a
            // user has its ID in hexadecimal in the card field: 1389 would be 5001, Ada.
            std::string personId = entry.userId;
            if (entry.openMethod == 2 && personId.empty())
                personId = QString::number(QString::fromStdString(entry.cardNo).toULongLong(nullptr, 16)).toStdString();
            const auto holder = holders.find(personId);
            const QString person = holder == holders.end() ? QString() : holder->second;
            QCOMPARE(QString::fromStdString(record->strPersonName), person);
            int event = entry.errorCode == 16 ? 121 : entry.errorCode == 32 ? 132 : entry.errorCode == 17 ? 122 : 0;
            // The mapping restated for methods 1 to 27: 3 gives 109 and 14 gives 147. It applies
            // only without an error, since an error decides the event alone.
            if (entry.errorCode == 0)
                event = entry.openMethod <= 13 ? entry.openMethod + 106 : entry.openMethod + 133;
            // Bea's card is of type 4 on the Office controller, Dan's only in the person store;
            // both must end in the same event.
            if (entry.errorCode == 0 && (person == "Bea" || person == "Dan"))
                event = 120;
            blacklisted += event == 120 ? 1 : 0;
            QVERIFY2(record->nEventType == event, qPrintable(context));
            QCOMPARE(record->nDoorNo, entry.door);
            // Office's doors have an entry and an exit reader; the back door's first reader is its exit.
            const bool odd = entry.reader % 2 != 0;
            // Odd readers are entries and even ones exits, except at Office's back door, where it
            // is the other way round: an odd reader at door 1 compares true with false and gives
            // exit. Chip's doors have entry readers only.
            const bool in = controller == Office ? (odd == (entry.door == 0)) : controller == Chip ? true : odd;
            QVERIFY2(record->nInOut == (in ? 1u : 2u), qPrintable(context));
            // The expected key is built from the controller's serial and the number of the time
            // step the record falls in. A record without a picture must have an empty key.
            QCOMPARE(QString::fromStdString(record->strPicKey),
                     entry.picturePath.empty() ? QString()
                                               : QString("%1_%2.jpg")
                                                     .arg(kSerials[controller])
                                                     .arg(entry.timeMs / 1000 / Sim::AccessCardStepSecs()));
        }
    }
    QVERIFY(blacklisted > 0);

    // Chip Doors' log lines: every line of the alarm form with a known word, the others left out alone.
    Sim::DeviceRecord chip;
    QVERIFY(Sim::Site::Instance()->FindBySerial(kSerials[Chip], &chip));
    int lines = 0;
    for (const Sim::AccessLogLine& line : Sim::AccessLogLines(chip, before, since, before)) {
        const QString text = QString::fromStdString(line.text);
        // The controller's own chassis too is listed under its controller.
        const auto it = stored.find({QString(kNames[Chip]), LocalText(line.timeMs)});
        const bool kept = text.startsWith("AlarmType:") && !text.contains("TamperCheck");
        // Checks both ways: a line of the known form must be stored, and any other must be absent.
        // The lookups below use the iterator only for words that this check has shown to be
        // stored.
        QVERIFY2((it != stored.end()) == kept, qPrintable(text));
        lines += kept ? 1 : 0;
        if (text.contains("AlarmLocal"))
            QCOMPARE(it->second.nEventType, 2);
        if (text.contains("Duress"))
            QCOMPARE(QString::fromStdString(it->second.strPersonName), QString("Ada"));
    }
    QVERIFY(lines >= 60);

    // Hub Doors' alarm records: those with a word, on the door or alarm input they name.
    Sim::DeviceRecord hub;
    QVERIFY(Sim::Site::Instance()->FindBySerial(kSerials[Hub], &hub));
    // Indexed by alarm type; entry 0 is unused. Type 5 gives the alarm input event 2, and type 6
    // the chassis event 22, the same codes as the log words AlarmLocal and ChassisIntruded.
    const int codes[] = {0, 101, 102, 103, 104, 2, 22};
    for (const Sim::AccessAlarmEntry& alarm : Sim::AccessAlarmRecords(hub, before, since, before)) {
        const auto it = stored.find({QString(kNames[Hub]), LocalText(alarm.timeMs)});
        QVERIFY2((it != stored.end()) == (alarm.alarmType <= 6), qPrintable(LocalText(alarm.timeMs)));
        // Types above 6 have no word and are already shown to be absent. Going on would use an end
        // iterator and read past the seven codes.
        if (alarm.alarmType > 6)
            continue;
        QCOMPARE(it->second.nEventType, codes[alarm.alarmType]);
        if (alarm.alarmType == 5)
            QCOMPARE(QString::fromStdString(it->second.strDoorName), QString("Alarm In 1"));
        if (alarm.alarmType == 4)
            QCOMPARE(QString::fromStdString(it->second.strPersonName), QString("Dan"));
    }
}

void TestACSDrawRecord::aDownloadLeavesTheDrawnPastAsItWas()
{
    // The store holds the last drawing of every controller's 30 days (the test before).
    const auto before = StoredRecords();
    // Guards the comparison below, which would prove nothing on an empty or nearly empty store. It
    // also makes this test depend on the full drawing before it.
    QVERIFY(before.size() > 300);
    // An authority download gives Office Doors other cards in place of its own.
    Sim::DeviceRecord office;
    QVERIFY(Sim::Site::Instance()->FindBySerial(kSerials[Office], &office));
    // Kept so the controller can get its own cards back at the end; the next tests draw from it
    // again.
    const std::vector<Sim::SimCard> own = office.cards.All();
    QVERIFY(Sim::Site::Instance()->ClearCards(kSerials[Office]));
    for (const char* card : {"BB000001", "BB000002", "BB000003"}) {
        Sim::SimCard given;
        given.cardNo = card;
        // All three new cards belong to Ada. If past records were worked out from the cards now on
        // the controller, card numbers and names in the store would change.
        given.personId = "5001";
        QVERIFY(Sim::Site::Instance()->InsertCard(kSerials[Office], given) > 0);
    }
    Draw(1);
    QTRY_COMPARE_WITH_TIMEOUT(Notified(kNoMoreLog), 1, 30000);
    // What the controller recorded is what it recorded before: nothing new, nothing changed.
    const auto after = StoredRecords();
    QCOMPARE(after.size(), before.size());
    MeridLogic::AccessRecord_t condition;
    condition.strTime = LocalText(NowMs() - 40LL * 24 * 3600 * 1000).toStdString();
    condition.strEndTime = LocalText(NowMs() + 2LL * 24 * 3600 * 1000).toStdString();
    condition.strDeviceName = kNames[Office];
    int held = 0;
    // Asks for the number of rows alone. StoredRecords() would fold a row stored twice into one,
    // so only this count shows that nothing was added again.
    Access()->QueryAccessRecord(condition, &held, 0, nullptr);
    int kept = 0;
    for (const auto& record : before)
        kept += record.first.first == kNames[Office] ? 1 : 0;
    QCOMPARE(held, kept);
    for (const auto& record : after) {
        const auto was = before.find(record.first);
        QVERIFY(was != before.end());
        QCOMPARE(record.second.strCardNo, was->second.strCardNo);
        QCOMPARE(record.second.strPersonName, was->second.strPersonName);
    }

    QVERIFY(Sim::Site::Instance()->ClearCards(kSerials[Office]));
    for (const Sim::SimCard& card : own)
        QVERIFY(Sim::Site::Instance()->InsertCard(kSerials[Office], card) > 0);
}

void TestACSDrawRecord::rowsOfTheEarlierVersionAreNotDrawnAgain()
{
    // Eve's short card, refused at the office, is among what the controller recorded.
    QVERIFY(Sim::Site::Instance()->SwipeCard(kSerials[Office], 0, 0, "123456"));
    Draw(0);
    QTRY_COMPARE_WITH_TIMEOUT(Notified(kNoMoreLog), 3, 30000);
    const auto drawn = StoredRecords();
    const QString store = m_site.Env().ConfigDir() + "/AccessControl.db";
    // Counted in the database file itself, because the map from StoredRecords() hides duplicates.
    // The same number is expected after the second drawing.
    const int rows = EarlierDrawnRows::Count(store);
    QVERIFY(rows > 300);
    auto eve = std::find_if(drawn.begin(), drawn.end(), [](const auto& record) {
        return record.second.strCardNo == "123456";
    });
    QVERIFY(eve != drawn.end());
    QCOMPARE(QString::fromStdString(eve->second.strPersonName), QString("Eve"));

    // The store as the earlier version left it: the chassis and local alarms of every controller without it,
    // Eve's swipe without card and person.
    QVERIFY(EarlierDrawnRows::Rewrite(store) > 20);
    const auto earlier = StoredRecords();
    // Rows of no controller name sort first.
    QVERIFY(earlier.begin()->first.first.isEmpty());
    // The rewritten swipe is still found under its old key: it kept its controller and time and
    // lost only card and person.
    QCOMPARE(earlier.at(eve->first).strCardNo, std::string());
    // The second drawing asks and reports again. Without clearing, Draw() would see two questions
    // and the wait would be met at once by the prompts of the first run.
    m_questions.clear();
    m_notified.clear();
    Draw(0);
    QTRY_COMPARE_WITH_TIMEOUT(Notified(kNoMoreLog), 3, 30000);
    // An unchanged count means the incomplete rows were recognised and filled in, not stored a
    // second time beside the old ones.
    QCOMPARE(EarlierDrawnRows::Count(store), rows);
    // Each earlier row is the drawn one again: its controller, card and person.
    const auto again = StoredRecords();
    QCOMPARE(again.size(), drawn.size());
    for (const auto& record : drawn) {
        const auto now = again.find(record.first);
        QVERIFY2(now != again.end(), qPrintable(record.first.first + " " + record.first.second));
        QCOMPARE(now->second.strCardNo, record.second.strCardNo);
        QCOMPARE(now->second.strPersonName, record.second.strPersonName);
        QCOMPARE(now->second.nDeviceID, record.second.nDeviceID);
    }
}

void TestACSDrawRecord::anOfflineControllerFailsItsStagesAndTheRunGoesOn()
{
    QVERIFY(Sim::Site::Instance()->SetOnline(kSerials[Office], false));
    Draw(0);
    // Only the two controllers that answer reach the closing prompt, so waiting for three would
    // run into the time limit.
    QTRY_COMPARE_WITH_TIMEOUT(Notified(kNoMoreLog), 2, 30000);
    // Office Doors answers its first stage with a failure, then its alarm stage. The start prompt comes with
    // the module's answer and the failure with its notification, on two threads: either may be first.
    QVERIFY(m_notified.contains(QString("Prompt: %1 (1)").arg(kStarted)));
    QCOMPARE(Notified("Draw log failed 0."), 1);
    int failed = -1;
    int done = -1;
    for (int i = 0; i < m_notified.size(); ++i) {
        // Each index keeps the first match and ignores later ones; -1 means not seen yet.
        failed = failed < 0 && m_notified[i].startsWith("Prompt: Draw log failed") ? i : failed;
        done = done < 0 && m_notified[i].startsWith(QString("Prompt: ") + kNoMoreLog) ? i : done;
    }
    // The first failure comes before the first closing prompt, which shows that the run went on
    // after it.
    QVERIFY(failed >= 0 && failed < done);
    QCOMPARE(m_page->GetCurrentController(), Id(Hub));
}

void TestACSDrawRecord::aFailedSubControllerSyncIsReportedAndRestartsTheController()
{
    bool synced = false;
    m_onNotified = [&](const QString& text) {
        // The start prompt comes a second time once the synchronisation has finished. Without the
        // flag each start would set off another synchronisation and the run would not end.
        if (text == kStarted && !synced) {
            synced = true;
            QVERIFY(m_tree->SyncSubControlRecord(Id(Hub)));
        }
    };
    // Office has no sub-controllers, so there is nothing to synchronise and the call says so.
    QVERIFY(!m_tree->SyncSubControlRecord(Id(Office)));
    // Index 3 is Hub alone, which leaves its prompts as the only ones to count.
    Draw(3);
    QTRY_COMPARE_WITH_TIMEOUT(Notified(kNoMoreLog), 1, 30000);
    QVERIFY(synced);
    // Annex does not answer; Lobby's synchronisation says nothing; the finished one starts Hub again.
    QCOMPARE(Notified("Hub Doors-Annex sync offline log failed."), 1);
    QCOMPARE(Notified("Hub Doors-"), 1);
    QCOMPARE(Notified(kStarted), 2);
    // The run is over: a later synchronisation no longer reaches the page.
    m_notified.clear();
    QSignalSpy finished(m_tree.get(), &MeridModel::ACSTreeModelExpand::SignalSyncSubOfflineLogFinshed);
    QVERIFY(m_tree->SyncSubControlRecord(Id(Hub)));
    // Waits until the synchronisation has really ended; checking for silence earlier would pass
    // too soon.
    QTRY_COMPARE(finished.count(), 1);
    // Delivers what is still queued, so a message on its way to the page would be counted by the
    // check below.
    QCoreApplication::processEvents();
    QCOMPARE(Notified("Hub Doors-"), 0);
}

// Creates the application object the widgets need and then runs the private slots of the class.
QTEST_MAIN(TestACSDrawRecord)
#include "tst_acsdrawrecord.moc"
