// The access-record page over a seeded record store: its lists and their set-up on the first activation,
// the time checks, the search by conditions, the department filter with its pages, the row texts and
// colours, and the texts of the record codes.
#include <memory>
#include <vector>

#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSLogManager/attendancedeptree.h"
#include "ACS/ACSLogManager/clsloglistitemdelegate.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxtreeview.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/departmentclick.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"

namespace {

// Operates the access-record page by the object names of its controls and reads labels, model and
// table view back, over two simulated controllers, a camera and fifteen seeded records. Site,
// persons and records are built once, and each test run gets a new page over them. Because the
// store is shared, a test that adds records has to run after those whose time range would take
// them in. Small helpers turn combo boxes and model rows into string lists, so one comparison
// covers content, order and length. The code texts and the row delegate are checked by direct
// calls.
const char kSiteXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Office Doors" serial="OFD-AC-1" address="10.8.2.8" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/></Door>
    <Door name="Back Door"><Reader name="Back In" entry="true"/></Door>
    <Door name="Store Door"><Reader name="Store In" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Lab Doors" serial="LAB-AC-2" address="10.8.2.9" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Lab Door"><Reader name="Lab In" entry="true"/></Door>
  </Device>
  <Device kind="ipcamera" name="Hall Camera" serial="HALL-C-3" address="10.8.2.10" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Hall"/>
  </Device>
</SimSite>
)";

// A fixed day: the tests that search set their own range, since the page's default range moves
// with today's date.
const QDate kDay(2024, 3, 10);

// The module is looked up by number and cast to the access interface; the cast gives null if the
// module does not implement it.
MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Stops before ColOperation, so the operation column is left out and nine texts come back. In a
// standard item model a row past the end has no valid index and reads as nine empty strings.
QStringList Row(const QAbstractItemModel* model, int row)
{
    QStringList texts;
    for (int column = 0; column < ACSLogManagerWidget::ColOperation; ++column)
        texts << model->index(row, column).data().toString();
    return texts;
}

// The list has one entry per row, so comparing it checks the row count as well as the texts.
QStringList Column(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// Builds the expected column when the rows share one text: Repeat(5, "Back Door") matches exactly
// five such rows.
QStringList Repeat(int times, const QString& text)
{
    QStringList texts;
    for (int i = 0; i < times; ++i)
        texts << text;
    return texts;
}

// Searches the whole widget tree below parent for an object of that name that is a T or derived
// from it, and gives null if there is none.
template <typename T>
T* Child(const QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

} // namespace

class TestACSLogManagerWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void setUpOnceWithItsLists();
    void timeRangeChecks_data();
    void timeRangeChecks();
    void searchShowsRowsByConditions();
    void anUnknownIdOrCardFindsNothing();
    // Has to stay after timeRangeChecks. It adds two records on 11 March, and the accepted 31-day
    // range there, 1 March to 1 April, would count them on top of the 15 it expects.
    void aPersonIdFindsThatPersonOnly();
    void departmentFilterPagesItsOwnRecords();
    void departmentPopupOpensUnderTheCombo();
    void restoreKeepsRowsAndADeviceChangeResets();
    void codeTexts_data();
    void codeTexts();
    void selectedRowKeepsItsColour();
    // Adds records on kDay: last.
    void pagesHoldStillWhileRecordsArrive();

private:
    void SetRange(const QDateTime& start, const QDateTime& end);
    void Query();
    // Asks for the base class, so it also finds the page's own combo box types.
    QComboBox* Box(const char* name) const { return Child<QComboBox>(m_page.get(), name); }
    QString Shown(const char* label) const { return Child<QLabel>(m_page.get(), label)->text(); }

    // Declared before the person store and the page, so it is destroyed after both.
    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<ACSLogManagerWidget> m_page;
    // "title: text" of the message boxes answered since init.
    QStringList m_notices;
    QList<QStringList> m_notified;
    // Department ids, filled in by initTestCase. They must be above 0, because a filter of 0
    // stands for no department.
    qint64 m_front = 0;
    qint64 m_desk = 0;
    qint64 m_back = 0;
};

void TestACSLogManagerWidget::initTestCase()
{
    // The order of this list gives the indexes used later: 0 is Office Doors, 1 Lab Doors and 2
    // the camera.
    QVERIFY(m_site.StartLogic(kSiteXml, {{"Office Doors", "10.8.2.8"}, {"Lab Doors", "10.8.2.9"}, {"Hall Camera", "10.8.2.10"}},
                              false));
    Access()->SetDeviceManager(LogicSite::Logic());
    QCOMPARE(Access()->SetDataPath(m_site.Env().ConfigDir().toStdString(), std::string()), 0);

    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_front = OfficeDoorSite::AddDepartment(*m_persons, "Front Office");
    m_back = OfficeDoorSite::AddDepartment(*m_persons, "Back Office");
    MeridModel::_DepartmentnodeInfo desk;
    // The full path from the top department down; level 2 is its length. This places Front Desk
    // below Front Office.
    desk.levelNames = QStringList{"Front Office", "Front Desk"};
    desk.level = 2;
    desk.id = m_persons->GetNewDepID();
    QCOMPARE(m_persons->AddDepartmentInfoToDepDB(desk.id, desk), 0);
    m_desk = desk.id;
    QVERIFY(m_front > 0 && m_back > 0 && m_desk > 0);
    QVector<MeridModel::_PERSON> persons{OfficeDoorSite::Person("5001", "Ada Front", m_front, "AA000001"),
                                         OfficeDoorSite::Person("5002", "Dan Desk", m_desk, "AA000002"),
                                         OfficeDoorSite::Person("5003", "Bea Back", m_back, "AA000003")};
    QCOMPARE(m_persons->AddPersonInfoToDB(persons), 0);
    // Follows the storing of the persons and comes before their codes are asked for.
    m_persons->InitPersonIDAndCardNoFromDB();
    const uint ada = uint(m_persons->GetPersonCode("5001"));
    const uint dan = uint(m_persons->GetPersonCode("5002"));
    const uint bea = uint(m_persons->GetPersonCode("5003"));
    // A code of 0 marks a record without person, as the button opening below uses it, so a real
    // person must not have it.
    QVERIFY(ada && dan && bea);

    // On kDay: Ada 8 openings at the main door, Dan 5 refusals at the back door, Bea an alarm at the lab,
    // and a button opening without person.
    const qint64 mainDoor = m_site.ChannelOf(0, MeridLogic::ChannelDoor, 0);
    const qint64 backDoor = m_site.ChannelOf(0, MeridLogic::ChannelDoor, 1);
    const qint64 labDoor = m_site.ChannelOf(1, MeridLogic::ChannelDoor, 0);
    QVERIFY(mainDoor > 0 && backDoor > 0 && labDoor > 0);
    std::vector<MeridLogic::AccessSaveRec_t> records;
    // Collects one record on kDay at 09:minute. The minute has to stay below 60 for the time to be
    // valid.
    auto add = [&](qint64 channel, int door, uint person, const char* name, const char* card, int event, int minute,
                   int method, int inOut) {
        MeridLogic::AccessSaveRec_t record;
        record.nChannelID = channel;
        record.nDoorNo = door;
        record.nPersonID = int(person);
        record.strPersonName = name;
        record.strCardNo = card;
        record.nEventType = event;
        // Both time fields get the same value, so record time and second time cannot disagree.
        record.strTime = record.strTime2 =
            QDateTime(kDay, QTime(9, minute)).toString("yyyy-MM-dd hh:mm:ss").toStdString();
        record.nOpenMethod = method;
        record.nInOut = inOut;
        records.push_back(record);
    };
    // Ada's times run from 09:00 to 09:07 and Dan's from 09:10 to 09:14. The order of the rows,
    // newest first, can thus be worked out by hand.
    for (int i = 0; i < 8; ++i)
        add(mainDoor, 0, ada, "Ada Front", "AA000001", 109, i, 3, 1);
    for (int i = 0; i < 5; ++i)
        add(backDoor, 1, dan, "Dan Desk", "AA000002", 121, 10 + i, 3, 2);
    // Open method 0 and direction 0 have no text, which gives the row with two empty cells at its
    // end.
    add(labDoor, 0, bea, "Bea Back", "AA000003", 22, 20, 0, 0);
    add(mainDoor, 0, 0, "", "", 111, 30, 7, 2);
    // 8 + 5 + 1 + 1 makes 15 records, which at ten rows a page fill one page and half of a second.
    QCOMPARE(Access()->SaveAccessRecords(&records), 0);

    // Answers each box with the buttons it offers and notes its text. The lambda captures this, so
    // cleanupTestCase takes it out again.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_notices << request.title + ": " + request.text;
        return request.buttons;
    });
}

void TestACSLogManagerWidget::cleanupTestCase()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_persons.reset();
    m_site.StopLogic();
}

// Runs before each test and each data row, so conditions, filter and page number start afresh
// while the records stay.
void TestACSLogManagerWidget::init()
{
    ACSServices services;
    services.deviceManager = LogicSite::Logic();
    services.accessControl = Access();
    services.personStore = m_persons.get();
    services.notify = [this](const QString& title, const QString& text, int kind) {
        m_notified << QStringList{title, text, QString::number(kind)};
    };
    m_page.reset(new ACSLogManagerWidget(services));
    m_page->resize(1200, 800);
    m_page->show();
    // The window has to be shown before mouse clicks and visibility checks mean anything.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->Init();
    QVERIFY(m_page->IsInitialised());
    // Drops whatever the set-up of the page reported, so the tests can compare the whole list.
    m_notices.clear();
}

void TestACSLogManagerWidget::cleanup()
{
    // The page goes while the person store and the logic it points to are still there.
    m_page.reset();
}

void TestACSLogManagerWidget::SetRange(const QDateTime& start, const QDateTime& end)
{
    Child<LXGUI::LXDateTimeCalendar>(m_page.get(), "dateTime")->SetSelDate(start, end);
}

// Goes through the button, so the page's connection and its time check are part of the search.
void TestACSLogManagerWidget::Query()
{
    QTest::mouseClick(Child<QPushButton>(m_page.get(), "m_btnQuery"), Qt::LeftButton);
}

void TestACSLogManagerWidget::setUpOnceWithItsLists()
{
    QComboBox* controllers = Box("cmbController");
    QComboBox* doors = Box("cmbDoor");
    // The camera is no controller.
    QCOMPARE(Items(controllers), (QStringList{"All", "Office Doors", "Lab Doors"}));
    // The doors depend on the controller; with "All" chosen the list stays empty.
    QVERIFY(Items(doors).isEmpty());
    QCOMPARE(Box("cmbVerityType")->count(), 21);
    // Position and code differ: the item at position 5 carries code 11, so a search has to use the
    // item's data and not its index.
    QCOMPARE(Box("cmbVerityType")->itemData(5).toInt(), 11);
    QCOMPARE(Items(Box("cmbCardType")), (QStringList{"All", "Normal Card", "VIP Card", "Visitor Card", "Patrol Card",
                                                     "Blacklist Card", "Intimidate Card"}));
    // "Dep" is the entry that opens the department popup; it is not a department itself.
    QCOMPARE(Items(Box("cmbDepartment")), (QStringList{"All", "Dep"}));
    QVERIFY(m_page->IsAdvancedHidden());
    QVERIFY(!Box("cmbAlarm")->isVisible());
    QVERIFY(Child<QWidget>(m_page.get(), "lineEditCardNo")->isVisible());

    // Another activation neither adds items nor connects twice.
    m_page->Init();
    // Still "All" and the two controllers; a second filling would have made more.
    QCOMPARE(controllers->count(), 3);
    QCOMPARE(Box("cmbAlarm")->count(), 4);
    controllers->setCurrentIndex(1);
    QCOMPARE(Items(doors), (QStringList{"All", "Main Door", "Back Door", "Store Door"}));
    controllers->setCurrentIndex(0);
    QVERIFY(Items(doors).isEmpty());

    QComboBox* events = Box("cmbEvent");
    QVERIFY(Items(events).isEmpty());
    Box("cmbAlarm")->setCurrentIndex(1);
    // The event list follows the chosen class: ten entries for class 1 and 28 for class 3, and
    // none while the class is "All".
    QCOMPARE(events->count(), 10);
    QCOMPARE(events->itemText(events->count() - 1), QString("Resure Normal"));
    Box("cmbAlarm")->setCurrentIndex(3);
    QCOMPARE(events->count(), 28);
    QCOMPARE(events->itemData(1).toInt(), 121);
    Box("cmbAlarm")->setCurrentIndex(0);
    QVERIFY(Items(events).isEmpty());

    // The default range: a month back from today to today's end, as the page's own check accepts it.
    QDateTime start;
    QDateTime end;
    m_page->GetTimeRange(start, end);
    QDateTime expectedStart;
    QDateTime expectedEnd;
    // The expected range comes from the same function the page offers; its results for fixed days
    // are checked below.
    ACSLogManagerWidget::DefaultTimeRange(QDate::currentDate(), expectedStart, expectedEnd);
    QCOMPARE(start, expectedStart);
    QCOMPARE(end, expectedEnd);
    // On whichever day: a month back, or a day less where a month back would be longer than a query may span.
    const struct { QDate today; QDate start; } days[] = {
        {QDate(2026, 12, 15), QDate(2026, 11, 15)}, {QDate(2026, 12, 30), QDate(2026, 11, 30)},
        {QDate(2026, 12, 31), QDate(2026, 12, 1)},  {QDate(2027, 1, 15), QDate(2026, 12, 16)},
        {QDate(2027, 3, 1), QDate(2027, 2, 1)},     {QDate(2027, 3, 31), QDate(2027, 3, 1)},
    };
    // From 31 December a month back is 30 November, and up to 23:59:59 that would be almost 32
    // days, so the start moves to 1 December. From 30 December, 30 November still fits, one second
    // short of 31 days.
    for (const auto& day : days) {
        ACSLogManagerWidget::DefaultTimeRange(day.today, start, end);
        QCOMPARE(end, QDateTime(day.today, QTime(23, 59, 59)));
        QCOMPARE(start, QDateTime(day.start, QTime(0, 0)));
        // The same 31-day limit the search applies, so the default range can be searched without a
        // refusal.
        QVERIFY(start.msecsTo(end) <= 31LL * 24 * 3600 * 1000);
    }

    // The advanced conditions come and go; the table lies over its place (raised while they are hidden).
    QWidget* placeholder = m_page->GetTablePlaceholder();
    QTest::mouseClick(Child<QPushButton>(m_page.get(), "btnHigSearch"), Qt::LeftButton);
    QVERIFY(!m_page->IsAdvancedHidden());
    QVERIFY(Box("cmbAlarm")->isVisible());
    QCOMPARE(m_page->GetTalTableView()->geometry(), placeholder->geometry());
    QTest::mouseClick(Child<QPushButton>(m_page.get(), "btnHigSearch"), Qt::LeftButton);
    QVERIFY(m_page->IsAdvancedHidden());
    QVERIFY(!Box("cmbAlarm")->isVisible());
    m_page->resize(1210, 800);
    // The new geometry may arrive with later events, so the comparison is retried.
    QTRY_COMPARE(m_page->GetTalTableView()->geometry(), placeholder->geometry());
}

// An empty notice stands for a range that is accepted. The rows sit right at the limits: equal
// ends are refused, exactly 31 days pass and one millisecond more is refused.
void TestACSLogManagerWidget::timeRangeChecks_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("notice");
    const QDateTime from(QDate(2024, 3, 1), QTime(10, 0));
    QTest::newRow("equal ends") << from << from << "Prompt: Over time is larger than startting time.";
    QTest::newRow("end before start") << from << from.addSecs(-1) << "Prompt: Over time is larger than startting time.";
    // Runs to 1 April 10:00 and so still covers kDay, which is why the accepted search finds the
    // 15 records again.
    QTest::newRow("31 days") << from << from.addDays(31) << QString();
    QTest::newRow("31 days and 1 ms") << from << from.addDays(31).addMSecs(1)
                                       << "Prompt: The difference between of startting time and over time is less than one month.";
}

void TestACSLogManagerWidget::timeRangeChecks()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QString, notice);
    // A first search in range leaves rows and a count a refusal must not touch.
    SetRange(QDateTime(kDay, QTime(0, 0)), QDateTime(kDay, QTime(23, 59, 59)));
    Query();
    QCOMPARE(Shown("LabQuerySize"), QString("15"));
    SetRange(start, end);
    QDateTime shownStart;
    QDateTime shownEnd;
    m_page->GetTimeRange(shownStart, shownEnd);
    // The calendar must keep milliseconds; if it cut them off, the last data row would be the
    // 31-day case once more.
    QCOMPARE(shownEnd.toMSecsSinceEpoch() - shownStart.toMSecsSinceEpoch(), start.msecsTo(end));
    Query();
    if (notice.isEmpty()) {
        QVERIFY(m_notices.isEmpty());
        QCOMPARE(Shown("LabQuerySize"), QString("15"));
    } else {
        QCOMPARE(m_notices, QStringList{notice});
        // After a refusal the first page of ten rows and the count of 15 from the earlier search
        // are still there.
        QCOMPARE(m_page->GetModel()->rowCount(), 10);
        QCOMPARE(m_page->GetRecordCount(), 15);
    }
}

void TestACSLogManagerWidget::searchShowsRowsByConditions()
{
    SetRange(QDateTime(kDay, QTime(0, 0)), QDateTime(kDay, QTime(23, 59, 59)));
    Query();
    QStandardItemModel* model = m_page->GetModel();
    MeridComponent::TalTableView* view = m_page->GetTalTableView();
    QCOMPARE(Shown("LabQuerySize"), QString("15"));
    // 15 records fill the first page, so the row count equals the page size and five rows are left
    // for page 2.
    QCOMPARE(model->rowCount(), view->GetNumOfOnePage());
    QCOMPARE(view->GetTotalPage(), 2);
    QCOMPARE(m_page->GetLastResult().size(), size_t(15));
    // Newest first: the button opening, Bea's alarm, then Dan's refusals.
    QCOMPARE(Row(model, 0), (QStringList{"2024-03-10 09:30:00", "", "", "", "Office Doors", "Main Door", "Button Open",
                                         "People Open", "Out"}));
    // An alarm with neither open method nor direction leaves the last two cells empty.
    QCOMPARE(Row(model, 1), (QStringList{"2024-03-10 09:20:00", "5003", "Bea Back", "AA000003", "Lab Doors", "Lab Door",
                                         "Chassis Intruded", "", ""}));
    QCOMPARE(Row(model, 2), (QStringList{"2024-03-10 09:14:00", "5002", "Dan Desk", "AA000002", "Office Doors",
                                         "Back Door", "No Grant", "By Card", "Out"}));
    // Reads the colour from column 3. The three rows stand for the three cases: white for an
    // opening, red for an alarm and amber for a refusal.
    const auto colour = [model](int row) { return model->index(row, 3).data(Qt::ForegroundRole).value<QBrush>().color(); };
    QCOMPARE(colour(0), QColor(Qt::white));
    QCOMPARE(colour(1), QColor(Qt::red));
    QCOMPARE(colour(2), QColor(202, 152, 2, 255));
    // Behind the texts the cells carry raw values in the user role: device id in column 0, door
    // number in column 1 and event code in column 6.
    QCOMPARE(model->index(2, 0).data(Qt::UserRole).toLongLong(), m_site.Id(0));
    QCOMPARE(model->index(2, 1).data(Qt::UserRole).toInt(), 1);
    QCOMPARE(model->index(2, 6).data(Qt::UserRole).toInt(), 121);

    // The next page comes from the module, the count stays.
    QTest::mouseClick(view->NextButton(), Qt::LeftButton);
    QTRY_COMPARE(model->rowCount(), 5);
    // Page 1 took the button opening, Bea's alarm, Dan's five and Ada's newest three, which leaves
    // five of Ada's eight.
    QCOMPARE(Column(model, 2), Repeat(5, "Ada Front"));
    QCOMPARE(Shown("LabQuerySize"), QString("15"));

    // Conditions as the operator sets them: a controller and a door, an event class.
    QTest::mouseClick(Child<QPushButton>(m_page.get(), "btnHigSearch"), Qt::LeftButton);
    Box("cmbController")->setCurrentIndex(1);
    // Index 0 is "All" and 1 the main door, so 2 is the back door, where Dan was refused five
    // times.
    Box("cmbDoor")->setCurrentIndex(2);
    Query();
    QCOMPARE(Shown("LabQuerySize"), QString("5"));
    QCOMPARE(Column(model, 5), Repeat(5, "Back Door"));
    Box("cmbDoor")->setCurrentIndex(0);
    Box("cmbAlarm")->setCurrentIndex(2);
    Query();
    // The controller is still set: Ada's eight openings and the button opening are its normal
    // events, while Dan's refusals and the lab alarm drop out.
    QCOMPARE(Shown("LabQuerySize"), QString("9"));
    // Picks the entry by its event code, so the test does not depend on its position in the list.
    Box("cmbEvent")->setCurrentIndex(Box("cmbEvent")->findData(111));
    Query();
    QCOMPARE(Column(model, 6), QStringList{"Button Open"});
    // A person's number searches by that person.
    QTest::mouseClick(Child<QPushButton>(m_page.get(), "btnRestore"), Qt::LeftButton);
    // Restoring resets the conditions, so the day is set again before the next search.
    SetRange(QDateTime(kDay, QTime(0, 0)), QDateTime(kDay, QTime(23, 59, 59)));
    QTest::keyClicks(Child<QLineEdit>(m_page.get(), "lineEditCardNo"), "5002");
    Query();
    QCOMPARE(Shown("LabQuerySize"), QString("5"));
    QCOMPARE(Column(model, 1), Repeat(5, "5002"));
    // Blanks around the card number and lower case make no difference: this finds AA000003.
    Child<QLineEdit>(m_page.get(), "lineEditCardNo")->setText(" aa000003 ");
    Query();
    QCOMPARE(Column(model, 2), QStringList{"Bea Back"});
}

void TestACSLogManagerWidget::anUnknownIdOrCardFindsNothing()
{
    SetRange(QDateTime(kDay, QTime(0, 0)), QDateTime(kDay, QTime(23, 59, 59)));
    Query();
    // Rows have to be there first, or the empty table at the end would prove nothing.
    QVERIFY(m_page->GetModel()->rowCount() > 0);
    Child<QLineEdit>(m_page.get(), "lineEditCardNo")->setText("ZZ999999");
    AccessRecord_t condition;
    m_page->GetQueryCondition(condition);
    // Searched as a card: no record carries it.
    QCOMPARE(condition.strCardNo, std::string("ZZ999999"));
    // 0 means no person condition, so the text went into the card field alone.
    QCOMPARE(condition.nPersonID, 0u);
    Query();
    QCOMPARE(m_page->GetModel()->rowCount(), 0);
    QCOMPARE(Shown("LabQuerySize"), QString("0"));
    // An empty result has zero pages, not one empty page.
    QCOMPARE(m_page->GetTalTableView()->GetTotalPage(), 0);
}

void TestACSLogManagerWidget::aPersonIdFindsThatPersonOnly()
{
    // A day of its own: Dan passes once, and a stranger whose card reads as Dan's person ID once padded is
    // refused.
    const QDate day = kDay.addDays(1);
    // The main door serves both records, so they differ in person, card, event and time but not in
    // place.
    const qint64 mainDoor = m_site.ChannelOf(0, MeridLogic::ChannelDoor, 0);
    std::vector<MeridLogic::AccessSaveRec_t> records(2);
    for (MeridLogic::AccessSaveRec_t& record : records) {
        record.nChannelID = mainDoor;
        record.nOpenMethod = 3;
        record.nInOut = 1;
    }
    records[0].nPersonID = int(m_persons->GetPersonCode("5002"));
    records[0].strPersonName = "Dan Desk";
    records[0].strCardNo = "AA000002";
    records[0].nEventType = 109;
    records[0].strTime = records[0].strTime2 = QDateTime(day, QTime(8, 0)).toString("yyyy-MM-dd hh:mm:ss").toStdString();
    records[1].strCardNo = m_persons->GetActualCardNumber("5002").toUpper().toStdString();
    // A refusal without person: its number and name stay at their defaults.
    records[1].nEventType = 122;
    records[1].strTime = records[1].strTime2 = QDateTime(day, QTime(8, 5)).toString("yyyy-MM-dd hh:mm:ss").toStdString();
    // The test depends on "5002" being padded to eight digits, so this is checked before the
    // records are stored.
    QCOMPARE(records[1].strCardNo, std::string("00005002"));
    QCOMPARE(Access()->SaveAccessRecords(&records), 0);

    SetRange(QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)));
    QTest::keyClicks(Child<QLineEdit>(m_page.get(), "lineEditCardNo"), "5002");
    Query();
    // Had the number also been searched as a padded card, the stranger's 08:05 record would be
    // listed as well.
    QCOMPARE(Column(m_page->GetModel(), 2), QStringList{"Dan Desk"});
    QCOMPARE(Shown("LabQuerySize"), QString("1"));
    // The stranger's card is still found when it is typed as the card it is.
    Child<QLineEdit>(m_page.get(), "lineEditCardNo")->setText("00005002");
    Query();
    QCOMPARE(m_page->GetModel()->rowCount(), 1);
    QCOMPARE(QString::fromStdString(m_page->GetLastResult().front().strCardNo), QString("00005002"));
}

// Follows the filter from the popup to the pages: choosing a department sets the filter, and the
// page then sorts out the found records itself and pages what remains.
void TestACSLogManagerWidget::departmentFilterPagesItsOwnRecords()
{
    SetRange(QDateTime(kDay, QTime(0, 0)), QDateTime(kDay, QTime(23, 59, 59)));
    QTest::mouseClick(Child<QPushButton>(m_page.get(), "btnHigSearch"), Qt::LeftButton);
    QComboBox* departments = Box("cmbDepartment");
    departments->setCurrentIndex(1);
    // Setting the index from code does not send activated, which Qt sends for a choice made by the
    // user, so the test sends it itself.
    emit departments->activated(1);
    AttendanceDepTree* popup = m_page->GetDepTree();
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(ClickDepartment(popup->GetTree()->TreeView(), "Front Office"));
    // A click on a department closes the popup.
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(m_page->GetDepartmentFilter(), uint(m_front));
    // The combo now shows the chosen department in place of "Dep".
    QCOMPARE(departments->currentText(), m_persons->ChangeDepStuToString(m_persons->GetDepartmentByDepID(m_front)));

    // Front Office with Front Desk below it: Ada's and Dan's 13 records, none without person, none of Bea.
    Query();
    QStandardItemModel* model = m_page->GetModel();
    MeridComponent::TalTableView* view = m_page->GetTalTableView();
    QCOMPARE(Shown("LabQuerySize"), QString("13"));
    QCOMPARE(view->GetTotalPage(), 2);
    // The module's result still holds all 15 records; the department filter works on top of it and
    // does not shorten it.
    QCOMPARE(m_page->GetLastResult().size(), size_t(15));
    // The thirteen rows begin with Dan's five. Ada's newest five fill page 1, and her other three
    // make page 2.
    QCOMPARE(Column(model, 2).mid(0, 5), Repeat(5, "Dan Desk"));
    QTest::mouseClick(view->NextButton(), Qt::LeftButton);
    QTRY_COMPARE(model->rowCount(), 3);
    QCOMPARE(Column(model, 2), Repeat(3, "Ada Front"));

    // A new page size goes back to page 1 and counts the pages again.
    view->PerPageBox()->setCurrentIndex(view->PerPageBox()->findText("20"));
    QTRY_COMPARE(model->rowCount(), 13);
    QCOMPARE(view->GetCurPage(), 1);
    QCOMPARE(view->GetTotalPage(), 1);

    // "All" drops the filter.
    departments->setCurrentIndex(0);
    emit departments->activated(0);
    // 0 is the value for no filter, and the following search counts the two other records again.
    QCOMPARE(m_page->GetDepartmentFilter(), 0u);
    QCOMPARE(departments->currentText(), QString("All"));
    Query();
    QCOMPARE(Shown("LabQuerySize"), QString("15"));
}

void TestACSLogManagerWidget::departmentPopupOpensUnderTheCombo()
{
    QTest::mouseClick(Child<QPushButton>(m_page.get(), "btnHigSearch"), Qt::LeftButton);
    // The combo settles where the shown conditions put it before the operator reaches it.
    m_page->layout()->activate();
    QComboBox* departments = Box("cmbDepartment");
    departments->setCurrentIndex(1);
    emit departments->activated(1);
    AttendanceDepTree* popup = m_page->GetDepTree();
    QTRY_VERIFY(popup->isVisible());
    // The popup is as wide as the combo and has a fixed height of 200.
    QCOMPARE(popup->size(), QSize(departments->width(), 200));
    // Within the frame the test platform gives a window.
    const QPoint below = departments->mapToGlobal(QPoint(0, departments->height()));
    QVERIFY2((popup->pos() - below).manhattanLength() <= 4, qPrintable(QString("%1,%2").arg(popup->x()).arg(popup->y())));
    QVERIFY(!popup->GetTree()->SearchBar()->isVisible());
    // Hiding it stands for closing it without a choice.
    popup->hide();
    // Closed without a click: no filter. A department added meanwhile shows at the next opening.
    QCOMPARE(m_page->GetDepartmentFilter(), 0u);
    const qint64 added = OfficeDoorSite::AddDepartment(*m_persons, "Night Shift");
    QVERIFY(added > 0);
    // The combo already stands on index 1; sending activated again shows that choosing the same
    // entry reopens the popup with a fresh list.
    emit departments->activated(1);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(ClickDepartment(popup->GetTree()->TreeView(), "Night Shift"));
    QCOMPARE(m_page->GetDepartmentFilter(), uint(added));
}

// Sets the two resets apart: the button clears conditions, filter and count but leaves rows and
// pages, while a changed device rebuilds the controller list and drops the filter.
void TestACSLogManagerWidget::restoreKeepsRowsAndADeviceChangeResets()
{
    SetRange(QDateTime(kDay, QTime(0, 0)), QDateTime(kDay, QTime(23, 59, 59)));
    Query();
    Box("cmbController")->setCurrentIndex(2);
    Child<QLineEdit>(m_page.get(), "lineEditPersonName")->setText("Ada");
    // Sets the filter directly, without going through the popup.
    m_page->OnClickDepTreeItem(ulong(m_back));
    QTest::mouseClick(Child<QPushButton>(m_page.get(), "btnRestore"), Qt::LeftButton);
    // The label is blank and not "0", since no search has been made with the restored conditions.
    QCOMPARE(Shown("LabQuerySize"), QString());
    QCOMPARE(m_page->GetModel()->rowCount(), 10);
    QCOMPARE(m_page->GetTalTableView()->GetTotalPage(), 2);
    QCOMPARE(Box("cmbController")->currentIndex(), 0);
    QVERIFY(Child<QLineEdit>(m_page.get(), "lineEditPersonName")->text().isEmpty());
    QCOMPARE(m_page->GetDepartmentFilter(), 0u);

    // A renamed controller reaches the list through the device manager's answer.
    m_page->OnClickDepTreeItem(ulong(m_back));
    MeridLogic::TabDevice_t info;
    // ModifyDevice takes the full set of connection values, so the current ones are read first and
    // just the name is changed.
    QCOMPARE(LogicSite::Logic()->GetDeviceInfo(m_site.Id(1), info), 0);
    const auto rename = [&info](const char* name) {
        return LogicSite::Logic()->ModifyDevice(info.m_id, name, info.m_address, uint32_t(info.m_port),
                                                info.m_userName, info.m_password, info.m_protocol,
                                                info.m_connectKind);
    };
    QCOMPARE(rename("Lab Wing"), 0);
    // The rename is answered later through events, so the list is polled until it shows the new
    // name.
    QTRY_COMPARE(Items(Box("cmbController")), (QStringList{"All", "Office Doors", "Lab Wing"}));
    QCOMPARE(m_page->GetDepartmentFilter(), 0u);
    // The site is shared, so the controller gets back the name that other tests expect.
    QCOMPARE(rename("Lab Doors"), 0);
    QTRY_COMPARE(Items(Box("cmbController")), (QStringList{"All", "Office Doors", "Lab Doors"}));
}

// Each row gives a code, its text and its kind. Kind 0 covers alarms and unknown codes, 1 the
// openings and closings, and 2 refusals and failures, but also "All".
void TestACSLogManagerWidget::codeTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::newRow("card open") << 109 << "Card Open" << 1;
    QTest::newRow("no grant") << 121 << "No Grant" << 2;
    QTest::newRow("chassis") << 22 << "Chassis Intruded" << 0;
    QTest::newRow("door open") << 105 << "Door Open" << 1;
    QTest::newRow("remote close") << 10005 << "Remote Close" << 1;
    // The blank at the end belongs to the text and is compared with it.
    QTest::newRow("close all, trailing blank") << 10004 << "Manage Close All Doors " << 1;
    QTest::newRow("close failed") << 10001 << "Close Door Failed" << 2;
    QTest::newRow("always open in the table") << 20001 << "Manage NO of All Doors" << 0;
    QTest::newRow("four factors") << 160 << "Card + FingerPrint + Face + Password" << 1;
    QTest::newRow("three factors") << 159 << "Card + FingerPrint + Face" << 1;
    QTest::newRow("offline") << 10000 << "Device Offline" << 2;
    // A code without text gives an empty string and kind 0, the same kind as an alarm.
    QTest::newRow("unknown") << 12345 << "" << 0;
    QTest::newRow("all") << 0 << "All" << 2;
}

void TestACSLogManagerWidget::codeTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, kind);
    // -1 is none of the kinds, so a call that left the value unset would fail the check.
    int shownKind = -1;
    QCOMPARE(ACSLogManagerWidget::GetEventText(code, shownKind), text);
    QCOMPARE(shownKind, kind);
    // One code can have two names: the table shows "Manage NO of All Doors" where the event name
    // is "Click Always Open".
    if (code == 20001)
        QCOMPARE(ACSLogManagerWidget::GetAlarmEventName(code), QString("Click Always Open"));
    // Texts with no kind of their own.
    QCOMPARE(ACSLogManagerWidget::GetVerifyTypeText(0), QString());
    QCOMPARE(ACSLogManagerWidget::GetVerifyTypeText(12), QString());
    QCOMPARE(ACSLogManagerWidget::GetVerifyTypeText(5), QString());
    QCOMPARE(ACSLogManagerWidget::GetVerifyTypeText(27), QString("Card + FingerPrint + Face + Password"));
    // Code 12 has no text as a verify type but does have one as an open method, so the two lookups
    // cannot stand in for each other.
    QCOMPARE(ACSLogManagerWidget::GetOpenMethodName(12), QString("By Pwd,Card and Fingerprint"));
    QCOMPARE(ACSLogManagerWidget::GetInOutText(0), QString());
    QCOMPARE(ACSLogManagerWidget::GetInOutText(3), QString());
    QCOMPARE(ACSLogManagerWidget::GetInOutText(2), QString("Out"));
    QCOMPARE(ACSLogManagerWidget::AlarmTypeToEvent("ReaderChassisIntrudedEnd"), 22);
    // The lower-case name gets 100, the same as the empty name.
    QCOMPARE(ACSLogManagerWidget::AlarmTypeToEvent("chassisintruded"), 100);
    QCOMPARE(ACSLogManagerWidget::AlarmTypeToEvent(""), 100);
    QCOMPARE(ACSLogManagerWidget::AlarmTypeToEvent("AlarmLocal"), 2);
}

// Works on a small model of its own with two coloured cells, red and amber, and asks the delegate
// for the option it would paint with.
void TestACSLogManagerWidget::selectedRowKeepsItsColour()
{
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 0), QBrush(Qt::red), Qt::ForegroundRole);
    model.setData(model.index(0, 1), QBrush(QColor(202, 152, 2)), Qt::ForegroundRole);
    clsLogListItemDelegate delegate;
    QStyleOptionViewItem option;
    option.state = QStyle::State_Selected | QStyle::State_HasFocus;
    for (int column = 0; column < 2; ++column) {
        const QStyleOptionViewItem painted = delegate.PaintOption(option, model.index(0, column));
        // The focus state is taken out while the selection stays, so a selected row is marked by
        // its background alone.
        QVERIFY(!(painted.state & QStyle::State_HasFocus));
        QVERIFY(painted.state & QStyle::State_Selected);
        QCOMPARE(painted.palette.color(QPalette::Highlight), QColor(35, 38, 42));
        // Selected text normally takes the palette's highlight colour; here it must equal the
        // cell's own foreground, so an alarm stays red when it is selected.
        QCOMPARE(painted.palette.color(QPalette::HighlightedText),
                 model.index(0, column).data(Qt::ForegroundRole).value<QBrush>().color());
    }
}


// Must run last, since its three records stay on kDay and would raise the 15 that other tests
// count there.
void TestACSLogManagerWidget::pagesHoldStillWhileRecordsArrive()
{
    SetRange(QDateTime(kDay, QTime(0, 0)), QDateTime(kDay, QTime(23, 59, 59)));
    Query();
    QStandardItemModel* model = m_page->GetModel();
    MeridComponent::TalTableView* view = m_page->GetTalTableView();
    QCOMPARE(Shown("LabQuerySize"), QString("15"));
    const QStringList firstPage = Column(model, 0);
    QCOMPARE(firstPage.size(), 10);

    // Three openings newer than every row arrive, one of them listed live, between the two pages.
    std::vector<MeridLogic::AccessSaveRec_t> drawn;
    // Two of the records go through the batch call and the third through the live call below, so
    // both ways into the store are covered.
    for (int minute : {40, 41}) {
        MeridLogic::AccessSaveRec_t record;
        record.nChannelID = m_site.ChannelOf(0, MeridLogic::ChannelDoor, 0);
        record.strCardNo = "AA000001";
        record.nEventType = 109;
        record.strTime = record.strTime2 = QDateTime(kDay, QTime(9, minute)).toString("yyyy-MM-dd hh:mm:ss").toStdString();
        drawn.push_back(record);
    }
    QCOMPARE(Access()->SaveAccessRecords(&drawn), 0);
    MeridLogic::AccessEventRecord_t live;
    live.nChannelID = m_site.ChannelOf(0, MeridLogic::ChannelDoor, 0);
    live.nDeviceID = m_site.Id(0);
    live.nEventType = 109;
    live.strEventTime = QDateTime(kDay, QTime(9, 42)).toString("yyyy-MM-dd hh:mm:ss").toStdString();
    QCOMPARE(Access()->SaveAccessRecord(live, false), 0);

    // Page 2 goes on where page 1 ended, and the count stays that of the search.
    QTest::mouseClick(view->NextButton(), Qt::LeftButton);
    QTRY_COMPARE(view->GetCurPage(), 2);
    QStringList expected;
    // Page 2 must be 09:04 down to 09:00. Were it simply cut from a list with the three new rows
    // on top, it would start at 09:07 and repeat the last three rows of page 1.
    for (int minute = 4; minute >= 0; --minute)
        expected << QDateTime(kDay, QTime(9, minute)).toString("yyyy-MM-dd hh:mm:ss");
    QCOMPARE(Column(model, 0), expected);
    QCOMPARE(Shown("LabQuerySize"), QString("15"));
    QCOMPARE(view->GetTotalPage(), 2);
    // Back on page 1: the same rows.
    QTest::mouseClick(view->PrevButton(), Qt::LeftButton);
    QTRY_COMPARE(view->GetCurPage(), 1);
    // Going back must not let the new records in either.
    QCOMPARE(Column(model, 0), firstPage);

    // A new search finds them.
    Query();
    // 15 and the three new ones; the live record of 09:42 is the newest and comes first.
    QCOMPARE(Shown("LabQuerySize"), QString("18"));
    QCOMPARE(Column(model, 0).first(), QDateTime(kDay, QTime(9, 42)).toString("yyyy-MM-dd hh:mm:ss"));
}

QTEST_MAIN(TestACSLogManagerWidget)
#include "tst_acslogmanagerwidget.moc"
