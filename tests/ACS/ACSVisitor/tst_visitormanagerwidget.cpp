// The visitor page over a real person store and a simulated controller whose four doors form door group 1:
// the default search range, searches, the edit mode, the person limit, saves and what they send, a store
// that refuses a save, deletions that wait for the controllers, and identity-card read-outs.
#include <sqlite3.h>

#include <memory>
#include <thread>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItem>
#include <QtTest>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/userauthorityeditdoorgroupdlg.h"
#include "ACS/ACSVisitor/addachdevice.h"
#include "ACS/ACSVisitor/addachdeviceform.h"
#include "ACS/ACSVisitor/visitordetailinfowidget.h"
#include "ACS/ACSVisitor/visitormanagerwidget.h"
#include "ACS/ACSVisitor/visitormanagerwidgetform.h"
#include "ACS/ACSVisitor/vistortablelistoperatebtn.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vonoimppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/iuserdatachangelistener.h"
#include "meridmodel/usermodel.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/noticetexts.h"
#include "support/officedoorsite.h"

using MeridModel::_PERSON;

namespace {
using OfficeDoorSite::Cards;
using OfficeDoorSite::kSerial;

// These values are queued with QueueAnswer before the click that raises a question box. The click
// returns only once the box is answered, so an answer queued afterwards would come too late.
constexpr int kOk = 0x400;
constexpr int kCancel = 0x2000;
constexpr int kYes = 0x4000;

// One row of kVisitors, turned into a _PERSON by init(). The visit is given as an age rather than
// a date, so that the searches by range give the same result on whatever day the tests run.
struct Seed
{
    // The person ID as text. Tests address persons by the store's numeric code instead, which
    // init() looks up from this ID with GetPersonCode.
    const char* id;
    const char* name;
    const char* phone;
    const char* certificate;
    const char* card;
    // Counted back from the current date. 0 and 1 fall inside the default range of one month,
    // while 40 is more than the longest month and so falls outside it.
    int visitDaysAgo;
};
// Three visitors, the latest visit first as the page lists them; the last one's certificate number is too
// short to look anybody up by.
const Seed kVisitors[] = {
    {"7001", "Ada Visitor", "13800000001", "110101199001011234", "0000000A", 0},
    {"7002", "Cy Guest", "13700000003", "3303", "0000000C", 1},
    {"7003", "Ben Caller", "13900000002", "220202198502022345", "0000000B", 40},
};

// The identity-card number of the one person who is no visitor.
const char kStaffCertificate[] = "330303197707077777";

// What the store reports to its listeners after each finished person download: code and operator type.
class DownloadLog : public MeridModel::IUserDataChangeListener
{
public:
    // A batch becomes one entry per code, in the order reported and with the shared type, so a
    // test compares batch and single reports in the same way.
    bool OnPersonsChanged(const std::vector<unsigned long>& codes, MeridModel::RightUserOperatorType_e type) override
    {
        for (unsigned long code : codes)
            entries << qMakePair(code, int(type));
        return true;
    }
    bool OnPersonChanged(unsigned long code, MeridModel::RightUserOperatorType_e type) override
    {
        entries << qMakePair(code, int(type));
        return true;
    }
    // Grows until a test clears it. The tests mostly compare the whole list, so an extra, missing
    // or reordered report fails as well as a wrong one.
    QList<QPair<unsigned long, int>> entries;
};

// Searches all levels below root and gives null when no child has both the name and the type.
// Callers use the result unchecked, so a widget renamed in a form has to be renamed in these tests
// too.
template <typename T>
T* Named(QWidget* root, const char* name)
{
    return root->findChild<T*>(QLatin1String(name));
}

} // namespace

// The simulated controller and the logic run for the whole class, while the store, the rights
// manager and the page are built anew for each test by init() and taken down by cleanup(). Most
// tests drive the page by its own widgets and then check four places: the form, the store
// (Stored), the cards on the controller (Cards) and the reports to listeners (m_log).
class TestVisitorManagerWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void defaultRangeIsTheSameDayOfTheMonthBefore_data();
    void defaultRangeIsTheSameDayOfTheMonthBefore();
    void searchesByTextAndVisitTime();
    void searchFindsAnyPartInAnyCase_data();
    void searchFindsAnyPartInAnyCase();
    void editModeAndCancel();
    void manualAddStopsAtThePersonLimit();
    void newVisitorReachesTheDoorsOfItsGroup();
    void firstVisitorOfAnEmptyListIsOnPageOne();
    void savesSendWhatChanged();
    void refusedSaveStoresAndSendsNothing();
    void refusedDoorGroupsAreNotSent();
    void deletionsWaitForTheControllers();
    void deletionTheStoreRefusesIsReported_data();
    void deletionTheStoreRefusesIsReported();
    void changedIdIsStoredWholeOrNotAtAll();
    void identityCardReadOutsOpenTheForm();
    void deviceSettingsAreStoredOrReported();

private:
    int Row(unsigned long code) const;
    VistorTableListOperateBtn* Cell(int row) const;
    QStringList Names() const;
    // Asks the store again on each call, so a test sees what was kept and not the form's copy. For
    // a deleted person the record stays as constructed, and the deletion tests recognise that by
    // personCode 0.
    _PERSON Stored(unsigned long code) const
    {
        _PERSON record;
        m_store->GetPersonByID(static_cast<qint64>(code), record);
        return record;
    }
    // Switches the simulated controller and then waits until the logic has noticed. Without the
    // wait, the next click could still meet the old connection state. A failed check here returns
    // from this helper only, not from the test that called it.
    void SetOnline(bool online)
    {
        QVERIFY(Sim::Site::Instance()->SetOnline(kSerial, online));
        QTRY_COMPARE(LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)), online);
    }
    // The title tells the three states of the form apart: "Visitor Detail Info" for viewing, "Add
    // Visitor" for a new record and "Edit Visitor" for a stored one.
    QString Title() const { return m_page->Form()->labelDetailTitle->text(); }
    VisitorDetailInfoWidget* DetailForm() const { return m_page->Form()->VisitorDetailWidget; }

    LogicSite m_site;
    // The rights manager is given a pointer to the store, and the page is given pointers to both.
    // Declared in this order they are also destroyed in the right one, the page first and the
    // store last.
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<VisitorManagerWidget> m_page;
    // Registered with the store as a plain pointer by init() and taken out again by cleanup()
    // before that store is destroyed.
    DownloadLog m_log;
    QList<unsigned long> m_codes;  // the visitors, in kVisitors order
    unsigned long m_staff = 0;     // a person who is no visitor
};

void TestVisitorManagerWidget::initTestCase()
{
    // Started once for the class. Whatever a test leaves on the controller is therefore still
    // there for the next one, unless init() or cleanup() puts it back.
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
    // The store has to open its database in this environment's folder, because that is where
    // init() removes the file of the previous test.
    m_site.Env().UseAsProgramFolder();
}

void TestVisitorManagerWidget::cleanupTestCase()
{
    m_site.StopLogic();
}

// Builds the layers from the bottom up: an empty controller, a new database, the persons, the door
// group, the download of the cards and finally the page. Each step uses what the earlier ones
// made, so the order is fixed.
void TestVisitorManagerWidget::init()
{
    // The controller outlives the tests, so cards of the previous one would spoil the count of
    // three further down.
    QVERIFY(Sim::Site::Instance()->ClearCards(kSerial));
    // By now cleanup() has destroyed the store that had this file open. A missing file is no error
    // here, as the result is not looked at.
    QFile::remove(QDir(m_site.Env().ConfigDir()).filePath(MeridModel::ACSUserDataManager::DatabaseFileName()));
    m_store.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    QVector<_PERSON> persons;
    const QDate today = QDate::currentDate();
    for (const Seed& seed : kVisitors) {
        _PERSON person = OfficeDoorSite::Person(seed.id, seed.name, 0, seed.card);
        person.phone = QLatin1String(seed.phone);
        person.certificateNo = QLatin1String(seed.certificate);
        // This value is what makes a person a visitor for the page. The staff member below does
        // not get it and must not appear in the list.
        person.cardType = 2;
        // Half past nine lies inside the default search range even for a visit today, because that
        // range ends at 23:59:59 of the current day.
        person.visitTime = QDateTime(today.addDays(-seed.visitDaysAgo), QTime(9, 30));
        person.validTo = QDateTime(today.addDays(30), QTime(23, 59, 59));
        persons << person;
    }
    // Stays out of the door group and out of the visitor list. The tests use this person to see
    // that searches, deletions and card read-outs leave others alone.
    _PERSON staff = OfficeDoorSite::Person("5001", "Staff One", 0, "0000000F");
    staff.certificateNo = QLatin1String(kStaffCertificate);
    persons << staff;
    QCOMPARE(m_store->AddPersonInfoToDB(persons), 0);
    m_store->InitPersonIDAndCardNoFromDB();
    // The test object is the same for all tests, so without this the list would grow and at(0)
    // would name a person of an earlier database.
    m_codes.clear();
    for (const Seed& seed : kVisitors)
        m_codes << static_cast<unsigned long>(m_store->GetPersonCode(QLatin1String(seed.id)));
    m_staff = static_cast<unsigned long>(m_store->GetPersonCode(QStringLiteral("5001")));

    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_store.get()));
    m_rights->InitDatabase(m_store->GetSqliteHandle());
    // The group gets the three visitors before the download, because the doors a card opens follow
    // from its holder's group.
    QVERIFY(OfficeDoorSite::AddDoorGroup(m_store->GetSqliteHandle(), m_site.Id(0), m_codes));
    QVERIFY(m_rights->RightDataDownPersons(nullptr, m_codes, MeridModel::RightUserChanged));
    // One card for each of the three visitors. The staff member's card is not among them, since
    // only m_codes was sent.
    QCOMPARE(Cards().size(), 3);
    m_log.entries.clear();
    // Registered after the download above, so that the log holds only what the test itself causes.
    QVERIFY(m_store->AddUserChangeListener(&m_log));

    ACSServices services;
    services.deviceManager = LogicSite::Logic();
    services.rightManager = m_rights.get();
    services.personStore = m_store.get();
    m_page.reset(new VisitorManagerWidget(services));
    m_page->resize(1400, 800);
    // The page is really shown because isVisible() is true only for a widget whose window is
    // shown, and several tests check which buttons are visible.
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->ActivatePage();
    m_page->ReloadVisitors();
    // The recorded boxes and the notice history outlive a single test, and both are compared by
    // their last or their whole content. They start empty here, after the page has finished
    // loading.
    m_site.Env().Boxes().Clear();
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

// QtTest calls this after a failed test too, so it must cope with a test that stopped halfway,
// with a dialog answerer still set or the controller still offline.
void TestVisitorManagerWidget::cleanup()
{
    // The answerer may hold a reference to a local variable of the test, which is gone by now, so
    // it must not be called again.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The page goes first because it works on the rights manager and the store, which are
    // destroyed below.
    m_page.reset();
    // A test that stopped while the controller was offline would otherwise make the download in
    // the next init() fail.
    SetOnline(true);
    m_store->DelUserChangeListener(&m_log);
    m_rights.reset();
    m_store.reset();
}

// Searches by the person code, as row numbers change with every search, save and deletion. The -1
// for a person who is not listed is a result the deletion tests check for.
int TestVisitorManagerWidget::Row(unsigned long code) const
{
    for (int row = 0; row < m_page->VisitorModel()->rowCount(); ++row) {
        if (static_cast<unsigned long>(m_page->VisitorModel()->GetPersonID(row)) == code)
            return row;
    }
    return -1;
}

// The row buttons are widgets the view keeps at the cells of the operate column. The result
// belongs to the view and is null for a row without buttons or for row -1. Tests fetch it anew for
// each use instead of keeping it across a save or a search.
VistorTableListOperateBtn* TestVisitorManagerWidget::Cell(int row) const
{
    LXGUI::LXTableView* view = m_page->Form()->m_pPersonTablelist->GetQtableview();
    return qobject_cast<VistorTableListOperateBtn*>(
        view->indexWidget(view->model()->index(row, VisitorManagerWidget::kOperateColumn)));
}

// Takes the codes from the table and the names from the store. It therefore shows which persons
// are listed and in what order, not what text the cells display.
QStringList TestVisitorManagerWidget::Names() const
{
    QStringList names;
    for (int row = 0; row < m_page->VisitorModel()->rowCount(); ++row)
        names << Stored(static_cast<unsigned long>(m_page->VisitorModel()->GetPersonID(row))).name;
    return names;
}

// The cases cover a day the month before does not have, the step back into the previous year and a
// plain date. 31 May becomes 30 April, 31 March 2024 becomes 29 February, and 15 January 2025
// becomes 15 December 2024.
void TestVisitorManagerWidget::defaultRangeIsTheSameDayOfTheMonthBefore_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("begin");
    QTest::newRow("31 May") << QDate(2024, 5, 31) << QDate(2024, 4, 30);
    QTest::newRow("15 January") << QDate(2025, 1, 15) << QDate(2024, 12, 15);
    QTest::newRow("31 March, leap year") << QDate(2024, 3, 31) << QDate(2024, 2, 29);
    QTest::newRow("10 July") << QDate(2024, 7, 10) << QDate(2024, 6, 10);
}

void TestVisitorManagerWidget::defaultRangeIsTheSameDayOfTheMonthBefore()
{
    QFETCH(QDate, today);
    QFETCH(QDate, begin);
    QDateTime from;
    QDateTime to;
    // The day is passed in, which lets the test use fixed dates and stay independent of the clock.
    VisitorManagerWidget::DefaultVisitRange(today, from, to);
    // The range covers whole days at both ends, from the first second of the begin day to the last
    // second of today.
    QCOMPARE(from, QDateTime(begin, QTime(0, 0, 0)));
    QCOMPARE(to, QDateTime(today, QTime(23, 59, 59)));
}

// The steps build on each other: each one starts from the text, the range and the rows the step
// before has left.
void TestVisitorManagerWidget::searchesByTextAndVisitTime()
{
    VisitorManagerWidgetForm& ui = *m_page->Form();
    // Visitors only, the latest visit first, each with its row buttons.
    QCOMPARE(Names(), (QStringList{"Ada Visitor", "Cy Guest", "Ben Caller"}));
    QVERIFY(Cell(0) != nullptr && Cell(2) != nullptr);
    QCOMPARE(Cell(0)->m_pBtnListEdit->toolTip(), QStringLiteral("Modify"));

    // The blanks around the number must be cut off before the search, or nobody would be found.
    ui.lineEditCardNo->setText(QStringLiteral(" 13900000002 "));
    QTest::mouseClick(ui.m_btnQuery, Qt::LeftButton);
    QCOMPARE(Names(), QStringList{"Ben Caller"});
    ui.lineEditCardNo->setText(QStringLiteral("220202198502022345"));
    QTest::mouseClick(ui.m_btnQuery, Qt::LeftButton);
    QCOMPARE(Names(), QStringList{"Ben Caller"});
    // Blanks alone count as no text. All three come back, including Ben with his visit 40 days
    // ago, so no range applies while the high search is closed.
    ui.lineEditCardNo->setText(QStringLiteral("   "));
    QTest::mouseClick(ui.m_btnQuery, Qt::LeftButton);
    QCOMPARE(Names().size(), 3);

    // Opening the high search: default range, empty search text, all visitors.
    ui.lineEditCardNo->setText(QStringLiteral("Ben"));
    // Leaves a text and a list of one row behind, so that opening the high search has something to
    // reset.
    QTest::mouseClick(ui.m_btnQuery, Qt::LeftButton);
    QCOMPARE(Names(), QStringList{"Ben Caller"});
    QTest::mouseClick(ui.btnHighSearch, Qt::LeftButton);
    QVERIFY(m_page->IsHighSearchOpen());
    QVERIFY(ui.visitStartDateTime->isVisible() && ui.timelabel->isVisible());
    QVERIFY(ui.lineEditCardNo->text().isEmpty());
    // Opening shows the default range but does not apply it yet, as Ben is still listed. It takes
    // the query click below to drop him.
    QCOMPARE(Names().size(), 3);
    QDateTime from;
    QDateTime to;
    VisitorManagerWidget::DefaultVisitRange(QDate::currentDate(), from, to);
    QCOMPARE(ui.visitStartDateTime->dateTime(), from);
    QCOMPARE(ui.visitEndDateTime->dateTime(), to);

    // An empty text with the high search open searches by the range alone: Ben visited 40 days ago.
    QTest::mouseClick(ui.m_btnQuery, Qt::LeftButton);
    QCOMPARE(Names(), (QStringList{"Ada Visitor", "Cy Guest"}));

    // A range that does not run forward is refused; the table keeps its rows.
    ui.visitEndDateTime->setDateTime(ui.visitStartDateTime->dateTime());
    QTest::mouseClick(ui.m_btnQuery, Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Begin time can't exceed end time!"));
    QCOMPARE(Names(), (QStringList{"Ada Visitor", "Cy Guest"}));

    // Closing the high search changes nothing in the table.
    QTest::mouseClick(ui.btnHighSearch, Qt::LeftButton);
    QVERIFY(!m_page->IsHighSearchOpen());
    QVERIFY(!ui.visitStartDateTime->isVisible());
    QCOMPARE(Names(), (QStringList{"Ada Visitor", "Cy Guest"}));
}

// The same field is matched against name, phone and certificate number, at the start, in the
// middle or at the end. "ALLE" finds "Ben Caller", and "00003" finds the phone 13700000003 but
// neither of the other two.
void TestVisitorManagerWidget::searchFindsAnyPartInAnyCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("name's start, lower case") << "ada" << QStringList{"Ada Visitor"};
    QTest::newRow("name's middle, upper case") << "ALLE" << QStringList{"Ben Caller"};
    QTest::newRow("end of a phone") << "00003" << QStringList{"Cy Guest"};
    QTest::newRow("middle of a certificate") << "19850202" << QStringList{"Ben Caller"};
    // The staff member's certificate holds it too, but only visitors are listed.
    QTest::newRow("certificate whole, within another") << "3303" << QStringList{"Cy Guest"};
    // In an SQL LIKE pattern a percent sign matches anything, so taken as a pattern it would list
    // all three visitors. No name or number contains one, so the right answer is nobody.
    QTest::newRow("% as typed") << "%" << QStringList{};
    // A search without a match has to empty the table and not keep the rows of the search before.
    QTest::newRow("nobody") << "zz" << QStringList{};
}

void TestVisitorManagerWidget::searchFindsAnyPartInAnyCase()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    VisitorManagerWidgetForm& ui = *m_page->Form();
    ui.lineEditCardNo->setFocus();
    // Typed key by key and not set as text, so that a character the field does not accept shows up
    // in the next check.
    QTest::keyClicks(ui.lineEditCardNo, typed);
    QCOMPARE(ui.lineEditCardNo->text(), typed);
    QTest::mouseClick(ui.m_btnQuery, Qt::LeftButton);
    QCOMPARE(Names(), found);
}

// Walks through the states of the form: viewing, adding, cancelling with and without consent, and
// the two further ways into editing.
void TestVisitorManagerWidget::editModeAndCancel()
{
    VisitorManagerWidgetForm& ui = *m_page->Form();
    LXGUI::LXTableView* view = ui.m_pPersonTablelist->GetQtableview();
    // Viewing a row: read-only, Edit offered.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(Row(m_codes.at(2)), 2)).center());
    QCOMPARE(m_page->CurrentRecord().personCode, qint64(m_codes.at(2)));
    QCOMPARE(Title(), QStringLiteral("Visitor Detail Info"));
    QVERIFY(ui.btnEdit->isVisible() && !ui.btnOK->isVisible());

    QTest::mouseClick(ui.m_btnManaualSendCard, Qt::LeftButton);
    QCOMPARE(Title(), QStringLiteral("Add Visitor"));
    QVERIFY(m_page->IsEditing());
    // The table and the buttons that would start something else are locked while a form is being
    // edited, so the edit cannot lose its record.
    QVERIFY(!view->isEnabled() && !ui.m_btnManaualSendCard->isEnabled() && !ui.m_btnDelete->isEnabled()
            && !ui.btnASHDeviceSet->isEnabled());
    QVERIFY(ui.btnOK->isVisible() && ui.btnCancel->isVisible() && !ui.btnEdit->isVisible());
    // A row click while editing changes nothing.
    m_page->OnTableViewSelect(view->model()->index(Row(m_codes.at(0)), 1));
    // Code 0 means a record that is not stored yet. Had the row click been accepted, Ada's code
    // would stand here.
    QCOMPARE(m_page->CurrentRecord().personCode, qint64(0));

    // Cancel, not confirmed: still editing.
    m_site.Env().Boxes().QueueAnswer(kCancel);
    QTest::mouseClick(ui.btnCancel, Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Are you sure to cancel?"));
    QVERIFY(m_page->IsEditing());
    // Confirmed: the table's current row is shown again, read-only.
    m_site.Env().Boxes().QueueAnswer(kOk);
    QTest::mouseClick(ui.btnCancel, Qt::LeftButton);
    QVERIFY(!m_page->IsEditing());
    QCOMPARE(Title(), QStringLiteral("Visitor Detail Info"));
    // Adding did not move the table's current row, so cancelling leads back to Ben, who was viewed
    // before.
    QCOMPARE(m_page->CurrentRecord().personCode, qint64(m_codes.at(2)));
    QVERIFY(view->isEnabled());

    // A double click and the panel's Edit button both edit the row's visitor.
    m_page->OnRowDoubleClicked(Row(m_codes.at(1)));
    QCOMPARE(Title(), QStringLiteral("Edit Visitor"));
    QCOMPARE(m_page->CurrentRecord().personCode, qint64(m_codes.at(1)));
    m_site.Env().Boxes().QueueAnswer(kOk);
    QTest::mouseClick(ui.btnCancel, Qt::LeftButton);
    // Cancelling shows Cy and no longer Ben, so the double click must have moved the table's
    // current row as well.
    QCOMPARE(m_page->CurrentRecord().personCode, qint64(m_codes.at(1)));
    QTest::mouseClick(ui.btnEdit, Qt::LeftButton);
    QCOMPARE(Title(), QStringLiteral("Edit Visitor"));
}

// Fills the store to one below the limit, where adding is still allowed, and then to the limit,
// where it is not.
void TestVisitorManagerWidget::manualAddStopsAtThePersonLimit()
{
    QVector<_PERSON> fill;
    const int held = m_store->GetAllPersonCount();
    // Starts at the number of persons already held, so the total ends at kMaxPersons - 1. With 4
    // held and a limit of 20000 that makes 19995 fillers and 19999 persons.
    for (int number = held; number < VisitorManagerWidget::kMaxPersons - 1; ++number) {
        _PERSON person;
        // These IDs start at 100004, well away from the seeded four-digit ones, and end far below
        // the 999999 used for the last person.
        person.personId = QString::number(100000 + number);
        person.name = QStringLiteral("Filler %1").arg(number);
        fill << person;
    }
    QCOMPARE(m_store->AddPersonInfoToDB(fill), 0);
    QCOMPARE(m_store->GetAllPersonCount(), VisitorManagerWidget::kMaxPersons - 1);
    QTest::mouseClick(m_page->Form()->m_btnManaualSendCard, Qt::LeftButton);
    QCOMPARE(Title(), QStringLiteral("Add Visitor"));
    m_site.Env().Boxes().QueueAnswer(kOk);
    QTest::mouseClick(m_page->Form()->btnCancel, Qt::LeftButton);

    _PERSON last;
    last.personId = QStringLiteral("999999");
    last.name = QStringLiteral("Last One");
    // This person is no visitor, and neither are the fillers, yet they all count: the limit is on
    // persons in the store, not on rows of the page.
    QCOMPARE(m_store->AddPersonInfoToDB(QVector<_PERSON>{last}), 0);
    QTest::mouseClick(m_page->Form()->m_btnManaualSendCard, Qt::LeftButton);
    // The refusal comes as a notice and not as a message box, and the form does not enter the edit
    // mode.
    QCOMPARE(NoticeTexts().value(NoticeTexts().size() - 1), QStringLiteral("The max count of persons is 20000."));
    QVERIFY(!m_page->IsEditing());
}

// Follows a new visitor the whole way, from the form through the store and the download to a door
// that opens for the card.
void TestVisitorManagerWidget::newVisitorReachesTheDoorsOfItsGroup()
{
    VisitorManagerWidgetForm& ui = *m_page->Form();
    QTest::mouseClick(ui.m_btnManaualSendCard, Qt::LeftButton);
    Named<QLineEdit>(DetailForm(), "EditPersonName")->setText(QStringLiteral("Dee New"));
    Named<QLineEdit>(DetailForm(), "lineEditCetificateNO")->setText(QStringLiteral("440404199904044567"));
    // The first door group is the new visitor's by default.
    QCOMPARE(Named<QLineEdit>(DetailForm(), "lineEditDoorGroup")->text(), QStringLiteral("Office;"));
    QTest::mouseClick(ui.btnOK, Qt::LeftButton);
    QVERIFY(!m_page->IsEditing());

    // No ID was typed. The form is expected to give 7004, the number after 7003, the highest one
    // stored by init(), and a card number of its own.
    const qint64 code = m_store->GetPersonCode(QStringLiteral("7004"));
    QVERIFY(code > 0);
    const _PERSON stored = Stored(static_cast<unsigned long>(code));
    QCOMPARE(stored.cardType, 2);
    QCOMPARE(stored.cardNo, QStringLiteral("00000001"));
    // The new visitor is listed straight after the save, without a reload by the test.
    QVERIFY(Row(static_cast<unsigned long>(code)) >= 0);
    QCOMPARE(m_log.entries.last(), qMakePair(static_cast<unsigned long>(code), 8));
    // The controller lets the card through the group's doors.
    QCOMPARE(OfficeDoorSite::CardDoors(QStringLiteral("00000001")), QStringLiteral("0,1,2,3"));
    // The card table alone would not show that the card works, so it is swiped at a door and that
    // door has to open.
    QVERIFY(Sim::Site::Instance()->SwipeCard(kSerial, 2, 0, "00000001", 5000));
    QVERIFY(OfficeDoorSite::Controller().doors.at(2).open);
}

void TestVisitorManagerWidget::firstVisitorOfAnEmptyListIsOnPageOne()
{
    QList<qint64> visitors;
    for (unsigned long code : m_codes)
        visitors << qint64(code);
    // Deleted directly in the store, behind the page's back, so the table shows it only after the
    // reload below.
    QCOMPARE(m_store->DeletePersonInfoInDB(visitors), 0);
    m_page->ReloadVisitors();
    MeridComponent::TalTableView* pager = m_page->Form()->m_pPersonTablelist;
    // With no rows there is no page either, and the current page is 0. This is the state in which
    // the first save has to move the pager on.
    QCOMPARE(pager->GetCurPage(), 0);

    VisitorManagerWidgetForm& ui = *m_page->Form();
    QTest::mouseClick(ui.m_btnManaualSendCard, Qt::LeftButton);
    Named<QLineEdit>(DetailForm(), "EditPersonName")->setText(QStringLiteral("Dee New"));
    Named<QLineEdit>(DetailForm(), "lineEditCetificateNO")->setText(QStringLiteral("440404199904044567"));
    QTest::mouseClick(ui.btnOK, Qt::LeftButton);
    QVERIFY(!m_page->IsEditing());
    // The new row is shown on the page the pager names: "1/1", not "0/1".
    QCOMPARE(pager->GetCurPage(), 1);
}

// A save is reported differently depending on what was changed: type 8 when only the phone
// differs, type 2 when the validity does.
void TestVisitorManagerWidget::savesSendWhatChanged()
{
    VisitorManagerWidgetForm& ui = *m_page->Form();
    const unsigned long ada = m_codes.at(0);
    // Only the phone: stored, and the download says nothing reached the controllers.
    QTest::mouseClick(Cell(Row(ada))->m_pBtnListEdit, Qt::LeftButton);
    QCOMPARE(Title(), QStringLiteral("Edit Visitor"));
    Named<QLineEdit>(DetailForm(), "lineEditPhone")->setText(QStringLiteral("13811112222"));
    QTest::mouseClick(ui.btnOK, Qt::LeftButton);
    QVERIFY(!m_page->IsEditing());
    QCOMPARE(Stored(ada).phone, QStringLiteral("13811112222"));
    // The whole list is compared, so one save must lead to exactly one report.
    QCOMPARE(m_log.entries, (QList<QPair<unsigned long, int>>{{ada, 8}}));

    // The validity reaches the controllers: sent as a changed person.
    m_log.entries.clear();
    QTest::mouseClick(Cell(Row(ada))->m_pBtnListEdit, Qt::LeftButton);
    // Differs from the end 30 days ahead that init() stored, so the save really has a change to
    // send.
    const QDateTime until(QDate::currentDate().addDays(3), QTime(18, 0));
    Named<LXGUI::LXDateTimeEdit>(DetailForm(), "dateTimeEndTm")->setDateTime(until);
    QTest::mouseClick(ui.btnOK, Qt::LeftButton);
    QCOMPARE(Stored(ada).validTo, until);
    QCOMPARE(m_log.entries, (QList<QPair<unsigned long, int>>{{ada, 2}}));
}

void TestVisitorManagerWidget::refusedSaveStoresAndSendsNothing()
{
    VisitorManagerWidgetForm& ui = *m_page->Form();
    char* error = nullptr;
    // The triggers make the store's own statements fail with an SQL error. A TEMP trigger belongs
    // to the connection that made it, so it has to be created on the store's handle, and it
    // disappears with that connection before the next test.
    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(),
                          "CREATE TEMP TRIGGER refuse_update BEFORE UPDATE ON ACM_owner BEGIN "
                          "SELECT RAISE(ABORT, 'refused'); END;"
                          "CREATE TEMP TRIGGER refuse_insert BEFORE INSERT ON ACM_owner BEGIN "
                          "SELECT RAISE(ABORT, 'refused'); END;",
                          nullptr, nullptr, &error),
             SQLITE_OK);
    const unsigned long ben = m_codes.at(2);
    QTest::mouseClick(Cell(Row(ben))->m_pBtnListEdit, Qt::LeftButton);
    Named<QLineEdit>(DetailForm(), "lineEditPhone")->setText(QStringLiteral("13000000000"));
    QTest::mouseClick(ui.btnOK, Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Update failure"));
    // After a refused save the form stays open with what was typed, so the operator can try again.
    QVERIFY(m_page->IsEditing());
    QCOMPARE(Stored(ben).phone, QStringLiteral("13900000002"));
    QVERIFY(m_log.entries.isEmpty());

    // A new visitor the store refuses: no membership of the code it would have had, nothing sent.
    m_site.Env().Boxes().QueueAnswer(kOk);
    QTest::mouseClick(ui.btnCancel, Qt::LeftButton);
    QTest::mouseClick(ui.m_btnManaualSendCard, Qt::LeftButton);
    Named<QLineEdit>(DetailForm(), "EditPersonName")->setText(QStringLiteral("Eve Refused"));
    Named<QLineEdit>(DetailForm(), "lineEditCetificateNO")->setText(QStringLiteral("550505199505055678"));
    // Read before the click, because this is the code the new person would have been given. A
    // membership written ahead of the person would be found under it.
    const qint64 nextCode = m_store->GetTableAutoIncrementID(0);
    QTest::mouseClick(ui.btnOK, Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().LastText(),
             QStringLiteral("Add failure: the visitor could not be written to the person store. Nothing was sent "
                            "to the controllers."));
    QVERIFY(m_page->IsEditing());
    QCOMPARE(Title(), QStringLiteral("Add Visitor"));
    std::vector<Nexa::AcsDoorGroupTimeZone_t> groups;
    // The memberships are loaded for this code first and fetched into groups by the next call.
    m_rights->LoadUserDoorGroups(static_cast<uint32_t>(nextCode));
    m_rights->GetUserDoorGroups(static_cast<uint32_t>(nextCode), groups, false);
    QVERIFY(groups.empty());
    QVERIFY(m_log.entries.isEmpty());
    // Still the three cards from init(), so the refused visitor did not reach the controller
    // either.
    QCOMPARE(Cards().size(), 3);
}

// Here the person table accepts writes and only the table of group members refuses them. The save
// therefore stops between its two halves, with the person stored and the groups not.
void TestVisitorManagerWidget::refusedDoorGroupsAreNotSent()
{
    const QString refused = QStringLiteral("The door groups could not be saved, so the visitor is not sent to the "
                                           "controllers. Save again to send it.");
    // Inserts and updates are blocked together, so a save fails whether it adds a membership or
    // changes an existing row. Calls have to alternate between on and off, because SQLite reports
    // an error for a trigger that already exists or is not there.
    const auto refuseGroups = [this](bool on) {
        const char* sql = on ? "CREATE TEMP TRIGGER refuse_add BEFORE INSERT ON ACS_DOOR_GROUP_USER BEGIN "
                               "SELECT RAISE(ABORT, 'refused'); END;"
                               "CREATE TEMP TRIGGER refuse_mark BEFORE UPDATE ON ACS_DOOR_GROUP_USER BEGIN "
                               "SELECT RAISE(ABORT, 'refused'); END;"
                             : "DROP TRIGGER refuse_add; DROP TRIGGER refuse_mark;";
        QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    };
    VisitorManagerWidgetForm& ui = *m_page->Form();
    QLineEdit* groupNames = Named<QLineEdit>(DetailForm(), "lineEditDoorGroup");

    // A new visitor: stored, but neither shown as saved nor sent; the chosen group stays in the form.
    refuseGroups(true);
    // Counted before the first attempt, so that the check after the second one can tell one new
    // person from two.
    const int persons = m_store->GetAllPersonCount();
    QTest::mouseClick(ui.m_btnManaualSendCard, Qt::LeftButton);
    Named<QLineEdit>(DetailForm(), "EditPersonName")->setText(QStringLiteral("Dee New"));
    Named<QLineEdit>(DetailForm(), "lineEditCetificateNO")->setText(QStringLiteral("440404199904044567"));
    QTest::mouseClick(ui.btnOK, Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().LastText(), refused);
    QVERIFY(m_page->IsEditing());
    QVERIFY(m_log.entries.isEmpty());
    QCOMPARE(Cards().size(), 3);
    const unsigned long dee = static_cast<unsigned long>(m_store->GetPersonCode(QStringLiteral("7004")));
    QVERIFY(dee > 0);
    // The form has changed from adding to editing because the person now exists. That is what
    // makes the next click on OK save the same visitor again.
    QCOMPARE(Title(), QStringLiteral("Edit Visitor"));
    QCOMPARE(groupNames->text(), QStringLiteral("Office;"));
    // Saved again once the store takes the groups: the same visitor, not a second one, reaches the doors.
    refuseGroups(false);
    QTest::mouseClick(ui.btnOK, Qt::LeftButton);
    QVERIFY(!m_page->IsEditing());
    QCOMPARE(m_store->GetAllPersonCount(), persons + 1);
    // One report for the two clicks on OK: the first attempt sent nothing, the second sent the
    // visitor once.
    QCOMPARE(m_log.entries, (QList<QPair<unsigned long, int>>{{dee, 8}}));
    QCOMPARE(OfficeDoorSite::CardDoors(Stored(dee).cardNo), QStringLiteral("0,1,2,3"));

    // A stored visitor taken out of the group: the controller keeps the doors the store still gives her.
    m_log.entries.clear();
    refuseGroups(true);
    const unsigned long ada = m_codes.at(0);
    QTest::mouseClick(Cell(Row(ada))->m_pBtnListEdit, Qt::LeftButton);
    // Pressing the mouse on the field opens the door group dialog, and the call returns while the
    // dialog is open, so the test can work on it below.
    QTest::mousePress(groupNames, Qt::LeftButton);
    UserAuthorityEditDoorGroupDlg* dialog = DetailForm()->DoorGroupDialog();
    QVERIFY(dialog);
    // Ada has been a member since init(), so the first group has to come up checked before it is
    // taken away.
    QCOMPARE(dialog->Model()->item(0, 0)->checkState(), Qt::Checked);
    dialog->Model()->item(0, 0)->setCheckState(Qt::Unchecked);
    dialog->OnClickOKBtn();
    QCOMPARE(groupNames->text(), QString());
    QTest::mouseClick(ui.btnOK, Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().LastText(), refused);
    QVERIFY(m_page->IsEditing());
    QVERIFY(m_log.entries.isEmpty());
    // The form keeps the emptied choice, although the store still holds the old membership, so
    // that saving again would carry it out.
    QCOMPARE(groupNames->text(), QString());
    QCOMPARE(OfficeDoorSite::CardDoors(QStringLiteral("0000000A")), QStringLiteral("0,1,2,3"));
}

// A visitor may leave the store only after the controllers have dropped the card. Otherwise a card
// could go on opening doors for a person nobody can find any more.
void TestVisitorManagerWidget::deletionsWaitForTheControllers()
{
    const unsigned long ada = m_codes.at(0);
    const unsigned long cy = m_codes.at(1);
    const unsigned long ben = m_codes.at(2);
    // The controller cannot be reached: nothing is deleted, not in the store, not in the table.
    SetOnline(false);
    m_site.Env().Boxes().QueueAnswer(kYes);
    QTest::mouseClick(Cell(Row(cy))->m_pBtnListDelete, Qt::LeftButton);
    QVERIFY(m_site.Env().Boxes().Shown().size() >= 1);
    // The first box is checked and not the last, because further boxes may follow the question
    // when the controller cannot be reached.
    QCOMPARE(m_site.Env().Boxes().Shown().first().text, QStringLiteral("Are you sure to delete?"));
    QCOMPARE(Stored(cy).personCode, qint64(cy));
    QVERIFY(Row(cy) >= 0);

    SetOnline(true);
    m_site.Env().Boxes().QueueAnswer(kYes);
    QTest::mouseClick(Cell(Row(cy))->m_pBtnListDelete, Qt::LeftButton);
    QCOMPARE(Stored(cy).personCode, qint64(0));
    QCOMPARE(Row(cy), -1);
    // Cy's card is gone from the controller, and the cards of the other two are untouched.
    QCOMPARE(Cards(), (QStringList{"0000000A/7001/1", "0000000B/7003/1"}));

    // Nothing checked: said, nothing sent.
    m_page->OnClickDelete();
    QCOMPARE(NoticeTexts().value(NoticeTexts().size() - 1), QStringLiteral("Select a person to delete."));

    // The checked ones, after a refused and a failed attempt.
    m_page->VisitorModel()->item(Row(ada), 0)->setCheckState(Qt::Checked);
    m_page->VisitorModel()->item(Row(ben), 0)->setCheckState(Qt::Checked);
    // An answer other than kYes, so both rows have to stay.
    m_site.Env().Boxes().QueueAnswer(0x10000);
    m_page->OnClickDelete();
    QCOMPARE(Names().size(), 2);
    SetOnline(false);
    m_site.Env().Boxes().QueueAnswer(kYes);
    m_page->OnClickDelete();
    QCOMPARE(Names().size(), 2);
    QCOMPARE(Stored(ada).personCode, qint64(ada));
    SetOnline(true);
    m_site.Env().Boxes().QueueAnswer(kYes);
    // The marks were not set again, so this attempt deletes the same two visitors as the failed
    // one would have.
    m_page->OnClickDelete();
    QCOMPARE(Names().size(), 0);
    QCOMPARE(Stored(ada).personCode, qint64(0));
    QCOMPARE(Stored(ben).personCode, qint64(0));
    QVERIFY(Cards().isEmpty());
    QCOMPARE(Stored(m_staff).name, QStringLiteral("Staff One"));
}

// The button in a row and the button for the checked rows have to report the same failure in the
// same way.
void TestVisitorManagerWidget::deletionTheStoreRefusesIsReported_data()
{
    QTest::addColumn<bool>("byRowButton");
    QTest::newRow("row button") << true;
    QTest::newRow("checked rows") << false;
}

void TestVisitorManagerWidget::deletionTheStoreRefusesIsReported()
{
    QFETCH(bool, byRowButton);
    const unsigned long cy = m_codes.at(1);
    char* error = nullptr;
    // Blocks only deletions from the person table. The controller is online, so its part of the
    // work succeeds and the store is the one to refuse.
    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(),
                          "CREATE TEMP TRIGGER refuse_delete BEFORE DELETE ON ACM_owner BEGIN "
                          "SELECT RAISE(ABORT, 'refused'); END;",
                          nullptr, nullptr, &error),
             SQLITE_OK);
    m_site.Env().Boxes().QueueAnswer(kYes);
    if (byRowButton) {
        QTest::mouseClick(Cell(Row(cy))->m_pBtnListDelete, Qt::LeftButton);
    } else {
        m_page->VisitorModel()->item(Row(cy), 0)->setCheckState(Qt::Checked);
        QTest::mouseClick(m_page->Form()->m_btnDelete, Qt::LeftButton);
    }
    // The controllers let the visitor go, the store kept them: said, and the visitor is still listed.
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Delete failure"));
    QCOMPARE(Stored(cy).personCode, qint64(cy));
    QVERIFY(Row(cy) >= 0);
    // The row must keep its buttons too, or the operator could not try the deletion again from
    // there.
    QVERIFY(Cell(Row(cy)));
}

// Changing an ID takes two steps in two places: the controller drops the old one, then the store
// takes the new one. The test lets the first step fail, then the second, then neither, and goes on
// with the same open form throughout.
void TestVisitorManagerWidget::changedIdIsStoredWholeOrNotAtAll()
{
    VisitorManagerWidgetForm& ui = *m_page->Form();
    // An ID that is no number: the form gives the visitor a new one at the save.
    const unsigned long ben = m_codes.at(2);
    char* error = nullptr;
    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(),
                          QByteArray("UPDATE ACM_owner SET OWNER_ID = 'B-7003' WHERE OWNER_CODE = ")
                              .append(QByteArray::number(qulonglong(ben)))
                              .constData(),
                          nullptr, nullptr, &error),
             SQLITE_OK);
    // The ID was changed by SQL alone, so the controller still holds the visitor under 7003. This
    // download brings it in line before the test begins.
    QVERIFY(m_rights->RightDataDownPerson(nullptr, ben, MeridModel::RightUserChanged));
    QVERIFY(Cards().contains(QStringLiteral("0000000B/B-7003/1")));
    m_log.entries.clear();

    // The controller cannot drop the old ID; it is back before the save would send anything else: nothing
    // is stored and the edit stays.
    SetOnline(false);
    QTest::mouseClick(Cell(Row(ben))->m_pBtnListEdit, Qt::LeftButton);
    Named<QLineEdit>(DetailForm(), "lineEditPhone")->setText(QStringLiteral("13000000000"));
    bool back = false;
    // The policy runs whenever the page raises a box. At the first one it brings the controller
    // back, so the save continues with a controller that could take data again. That would reveal
    // a save that goes on after the old ID could not be dropped.
    m_site.Env().Boxes().SetPolicy([this, &back](const LXGUI::MessageBoxRequest& request) {
        if (!Sim::Site::Instance()->IsOnline(kSerial)) {
            Sim::Site::Instance()->SetOnline(kSerial, true);
            // The simulated controller is online at once, but the logic needs time to notice, so
            // the box is answered only after that or when the wait runs out.
            back = QTest::qWaitFor([this] { return LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)); }, KorvaneTest::WaitMs(10000));
        }
        // Boxes differ in their buttons, so the answer is Ok where the box has one and Yes
        // otherwise.
        return request.buttons & LXGUI::LXMessageBox::Ok ? int(LXGUI::LXMessageBox::Ok)
                                                          : int(LXGUI::LXMessageBox::Yes);
    });
    QTest::mouseClick(ui.btnOK, Qt::LeftButton);
    // True only if a box appeared while the controller was offline and the logic then saw it
    // return. Without this, the checks below would say nothing about that case.
    QVERIFY(back);
    QCOMPARE(m_site.Env().Boxes().LastText(),
             QStringLiteral("The visitor is not saved: the controllers could not take the new ID."));
    QVERIFY(m_page->IsEditing());
    QCOMPARE(Named<QLineEdit>(DetailForm(), "lineEditPhone")->text(), QStringLiteral("13000000000"));
    QCOMPARE(Stored(ben).personId, QStringLiteral("B-7003"));
    QCOMPARE(Stored(ben).phone, QStringLiteral("13900000002"));
    QVERIFY(m_log.entries.isEmpty());
    // The policy refers to the local variable back, so it must be removed before this function
    // ends.
    m_site.Env().Boxes().SetPolicy(nullptr);
    QTRY_VERIFY(LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)));

    // The controller drops the old ID, the store refuses the new one: the controller gets the visitor back.
    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(),
                          "CREATE TEMP TRIGGER refuse_id BEFORE UPDATE OF OWNER_ID ON ACM_owner "
                          "WHEN NEW.OWNER_ID <> OLD.OWNER_ID BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                          nullptr, nullptr, &error),
             SQLITE_OK);
    QTest::mouseClick(ui.btnOK, Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Update failure"));
    QVERIFY(m_page->IsEditing());
    QCOMPARE(Stored(ben).personId, QStringLiteral("B-7003"));
    QCOMPARE(Stored(ben).cardState, 0);
    QVERIFY(Cards().contains(QStringLiteral("0000000B/B-7003/1")));
    // The log shows both steps in order: type 4 when the old ID is dropped, then type 2 when the
    // visitor is sent again under that same ID.
    QCOMPARE(m_log.entries, (QList<QPair<unsigned long, int>>{{ben, 4}, {ben, 2}}));

    // Taken whole: the new ID in the store and on the controller, and the other edits with it.
    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(), "DROP TRIGGER refuse_id", nullptr, nullptr, &error), SQLITE_OK);
    m_log.entries.clear();
    QTest::mouseClick(ui.btnOK, Qt::LeftButton);
    QVERIFY(!m_page->IsEditing());
    const _PERSON saved = Stored(ben);
    QVERIFY(saved.personId != QStringLiteral("B-7003"));
    QCOMPARE(saved.phone, QStringLiteral("13000000000"));
    QCOMPARE(saved.cardState, 0);
    // Exactly one entry for this card, so the old ID has not stayed on the controller beside the
    // new one.
    QCOMPARE(Cards().filter(QStringLiteral("0000000B/")), QStringList{"0000000B/" + saved.personId + "/1"});
    // The same two reports as in the refused case above, so the log alone does not tell success
    // from failure. The ID in the store and on the card does.
    QCOMPARE(m_log.entries, (QList<QPair<unsigned long, int>>{{ben, 4}, {ben, 2}}));
}

// Read-outs decide by the certificate number which form opens: a new visitor, a known one, or none
// at all when the number belongs to somebody who is no visitor.
void TestVisitorManagerWidget::identityCardReadOutsOpenTheForm()
{
    const auto readOut = [this](int kind, const QString& certificate) {
        Cardix::PersonIDEvent_t event;
        event.kind = kind;
        event.name = QStringLiteral("Read Out");
        event.certificateNumber = certificate;
        event.address = QStringLiteral("1 Card Street");
        event.birthday = QDate(1990, 1, 1);
        event.sex = 1;
        // From a thread of its own, as the reader library calls.
        std::thread reader([this, event] { m_page->OnPersonIDEvent(event); });
        // The join only ensures that the call has returned. The form changes later, in the event
        // loop of the main thread, which is why the checks after a read-out wait with the QTRY
        // macros.
        reader.join();
    };
    // A new certificate number: a new visitor, filled from the read-out.
    readOut(1, QStringLiteral("660606198806066789"));
    QTRY_COMPARE(Title(), QStringLiteral("Add Visitor"));
    QVERIFY(NoticeTexts().contains(QStringLiteral("receive visitor request.")));
    QCOMPARE(m_page->CurrentRecord().personCode, qint64(0));
    QCOMPARE(Named<QLineEdit>(DetailForm(), "EditPersonName")->text(), QStringLiteral("Read Out"));
    QCOMPARE(m_page->CurrentRecord().mailingAddress, QStringLiteral("1 Card Street"));
    QVERIFY(m_page->IsEditing());

    // A returning visitor, read while editing: the form is replaced, valid for today.
    readOut(1, QStringLiteral("220202198502022345"));
    QTRY_COMPARE(Title(), QStringLiteral("Edit Visitor"));
    QCOMPARE(m_page->CurrentRecord().personCode, qint64(m_codes.at(2)));
    const QDate today = QDate::currentDate();
    // Today from midnight to 23:59:59 replaces the stored validity, which ran for another 30 days.
    QCOMPARE(Named<LXGUI::LXDateTimeEdit>(DetailForm(), "dateTimeStartTm")->dateTime(), QDateTime(today, QTime(0, 0)));
    QCOMPARE(Named<LXGUI::LXDateTimeEdit>(DetailForm(), "dateTimeEndTm")->dateTime(),
             QDateTime(today, QTime(23, 59, 59)));
    // The name comes from the card and not from the store, where this visitor is still called Ben
    // Caller.
    QCOMPARE(Named<QLineEdit>(DetailForm(), "EditPersonName")->text(), QStringLiteral("Read Out"));

    // A person who is no visitor is refused aloud: the form keeps the visitor, the person stays as stored.
    readOut(1, QLatin1String(kStaffCertificate));
    QTRY_COMPARE(m_site.Env().Boxes().LastText(),
                 QStringLiteral("The identity card belongs to a person who is not a visitor."));
    QCOMPARE(Title(), QStringLiteral("Edit Visitor"));
    QCOMPARE(m_page->CurrentRecord().personCode, qint64(m_codes.at(2)));
    // Saving now must write the visitor in the form. The next two checks make sure that nothing of
    // the refused read-out went to the staff member.
    QTest::mouseClick(m_page->Form()->btnOK, Qt::LeftButton);
    QCOMPARE(Stored(m_staff).cardType, 0);
    QCOMPARE(Stored(m_staff).name, QStringLiteral("Staff One"));

    // Four characters look nobody up, though a visitor holds that number.
    readOut(1, QStringLiteral("3303"));
    QTRY_COMPARE(Title(), QStringLiteral("Add Visitor"));

    // The read-outs above have left notices, and the check below compares the whole history.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    // Kinds 2 and 3 each leave one notice about the device, and kind 7 leaves none. They carry no
    // certificate number and open no form.
    readOut(2, QString());
    readOut(3, QString());
    readOut(7, QString());
    QTRY_COMPARE(NoticeTexts(), (QStringList{"ACH Device Online", "ACH Device offline"}));
}

QTEST_MAIN(TestVisitorManagerWidget)
void TestVisitorManagerWidget::deviceSettingsAreStoredOrReported()
{
    // The answerer below holds this by reference and types whatever it contains when the dialog
    // opens, so it has to be set before each click on the settings button.
    QString address;
    // Answers the dialog the button opens. It fills in the form and presses OK, and the page gets
    // the resulting code; any other dialog is rejected.
    LXGUI::LXModalHook::SetDialogAnswerer([&address](QDialog* dialog) {
        auto* settings = qobject_cast<AddACHDevice*>(dialog);
        if (!settings)
            return int(QDialog::Rejected);
        AddACHDeviceForm* form = settings->Form();
        form->editTxtIP->setText(address);
        form->editDevPort->setText(QStringLiteral("8000"));
        form->editUserName->setText(QStringLiteral("guard"));
        form->editPassWord->setText(QStringLiteral("pw1"));
        // Clicks the dialog's real OK button instead of returning Accepted, so that the dialog
        // does its own work for OK.
        QTest::mouseClick(settings->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        return settings->result();
    });
    // Reads the settings back from the store as one list, so that a single comparison covers all
    // four values.
    const auto stored = [this] {
        int port = 0;
        QString ip;
        QString user;
        QString password;
        m_store->GetAchConnectInfo(port, ip, user, password);
        return QStringList{QString::number(port), ip, user, password};
    };

    address = QStringLiteral("10.1.2.3");
    QTest::mouseClick(m_page->Form()->btnASHDeviceSet, Qt::LeftButton);
    QCOMPARE(stored(), (QStringList{"8000", "10.1.2.3", "guard", "pw1"}));
    // A successful save says nothing, so any box here would be an error.
    QVERIFY(m_site.Env().Boxes().Shown().isEmpty());

    // A store that cannot take them: the operator is told, and the stored settings stay as they were.
    char* error = nullptr;
    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(),
                          "CREATE TEMP TRIGGER refuse_config BEFORE INSERT ON ACS_PERSON_CONFIG BEGIN "
                          "SELECT RAISE(ABORT, 'refused'); END;",
                          nullptr, nullptr, &error),
             SQLITE_OK);
    address = QStringLiteral("10.1.2.4");
    QTest::mouseClick(m_page->Form()->btnASHDeviceSet, Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("ACH Device set save failure!"));
    QCOMPARE(stored(), (QStringList{"8000", "10.1.2.3", "guard", "pw1"}));
}

#include "tst_visitormanagerwidget.moc"
