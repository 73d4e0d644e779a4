// The first-card page against a simulated controller: the rows with their names, status texts and switches,
// the chosen rule's persons, a rule with two persons reaching its door and cards and following the switch
// and the deletion there, refused downloads and failed stores that change nothing (slot references
// included), and rows that follow renamed controllers, doors and time zones and leave with a deleted
// controller.
#include <sqlite3.h>

#include <QDir>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/firstenterdetailwidget.h"
#include "ACS/ACSAuthorityManager/firstenterlistwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "netsdk/qxnetsdk.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsreadersite.h"
#include "support/cardfirstentermarks.h"
#include "support/formwidgetrows.h"
#include "support/headerboxclick.h"
#include "support/itemcheckclick.h"
#include "support/keptconfig.h"
#include "support/korvanetestenv.h"
#include "support/officedoorsite.h"
#include "support/sqlitenumber.h"

namespace {

// Serves both as the key for looking up the controller and as the expected text of the controller
// column. Once the last test renames the controller, lookups by this name no longer find it.
const char kOffice[] = "Office Doors";
// Indexed by the same door number that Rule() takes, so a rule for door 2 is expected to show
// kDoors[2].
const char* const kDoors[] = {"Main Door", "Office Door", "Store Door", "Server Door"};
// These two keys are repeated as literals in the SQL of init(), which gives them the names Day
// shift and Night shift. Change both places together.
constexpr uint32_t kDayShift = 30;
constexpr uint32_t kNightShift = 32;
// The answer that the policy set in init() gives to every message box, so a question raised by the
// page is confirmed and a deletion goes on without waiting for a user.
constexpr int kConfirm = 0x400;
// Expected for zones 0 and 255 and also for 77, a key with no row in ACS_TIME_GROUP.
const QString kAllDay = QStringLiteral("All Day Timezone");

} // namespace

// Drives the page through its own switches, buttons and commit calls, then compares four places:
// the page's model, its rule list, the SQLite tables and the configuration and cards kept by the
// simulated controller. The site is built once for the whole run, while init() resets the tables,
// the loaded rules and the cards before each test. Helpers that use QVERIFY or QCOMPARE return
// only from themselves on failure; the calling test is marked failed but runs on.
class TestFirstEnterListWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void formIsLaidOutAsDesigned();
    void rowsShowNamesStatusesAndThePersonsOfTheChosenRule();
    void emptyPageTakesAnAddedRule();
    void ruleWithTwoPersonsFollowsSwitchAndDeleteOnTheController();
    void refusedDownloadsChangeNothing();
    void checkedDeleteStopsAtTheFailingRule();
    void headerBoxTicksEveryRuleForDelete();
    void failedStoreLeavesEverySlotCount();
    // Has to stay the last slot, since Qt Test runs slots in the order of declaration. It deletes
    // the controller, and init() restores table rows but not the controller.
    void rowsFollowRenamesAndLeaveWithTheController();

private:
    // The same handle that initTestCase() passes to Rights()->InitDatabase, so triggers created
    // here also hit the statements run for the rules.
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    void Exec(const QByteArray& sql) { QVERIFY(SqliteExec(Db(), sql)); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    MessageBoxAnswerer& Boxes() { return m_site->Env().Boxes(); }
    // Looked up by name at each call, so a test that renames the controller has to keep the id
    // beforehand.
    qint64 Office() const { return m_site->Device(kOffice); }
    qint64 Door(int index) const { return m_site->Channel(kOffice, MeridLogic::ChannelDoor, index); }
    std::unique_ptr<FirstEnterListWidget> NewPage();
    // The defaults give an enabled rule whose status is shown as Normal. The result is only a
    // value; nothing is stored until StoreRule() or a commit takes it.
    Nexa::AcsFirstEnterCard_t Rule(uint32_t key, int door, uint32_t zone, uint32_t status = 2, int enable = 1);
    // A stored rule with its slot reference and persons, as the editor leaves it before its download.
    void StoreRule(const Nexa::AcsFirstEnterCard_t& rule, const QList<uint32_t>& persons = {});
    // Sums the slot references that rules hold on a zone at the controller: two stored rules on
    // the day shift give 2.
    int UseNumber(uint32_t zone);
    int Count(const char* table);
    QStringList RowTexts(FirstEnterListWidget& page, int row);
    QStringList PersonRows(FirstEnterListWidget& page);
    QPushButton* RowButton(FirstEnterListWidget& page, int row, const char* name);
    void Tick(FirstEnterListWidget& page, int row);
    // Maps a person's number to the first-card mark on the card at the controller, for example
    // 3001 to 1 while a rule names that person and to 0 otherwise.
    QMap<QString, int> CardMarks() const { return CardFirstEnterMarks(AlarmSite::Serial(kOffice).c_str()); }
    void SetRefusing(bool refusing);  // false: the controller answers again, online

    std::unique_ptr<AcsReaderSite> m_site;
    // Filled once in initTestCase() and handed to each new page; the person store is set on top of
    // what the site provides.
    ACSServices m_services;
};

void TestFirstEnterListWidget::initTestCase()
{
    m_site.reset(new AcsReaderSite({kOffice}));
    QVERIFY(m_site->Ready());
    Rights()->InitDatabase(Db());
    Rights()->SetTaskWaitLimit(30000);
    m_services = m_site->Services();
    // The detail view needs this store to turn a person's code into a number, name, card and
    // department.
    m_services.personStore = TalClientApp().m_pACSUserDataManager;
}

void TestFirstEnterListWidget::cleanupTestCase()
{
    m_site.reset();
}

void TestFirstEnterListWidget::init()
{
    // The trigger has to go first: one left by an earlier test refuses deletes, updates or inserts
    // on ACS_FIRSTENTER and would make this very batch or the next StoreRule() fail. The rest
    // empties the tables the tests count and puts in two zones, two departments and two persons,
    // with codes 1 and 2 and numbers 3001 and 3002.
    Exec("DROP TRIGGER IF EXISTS refuse; DELETE FROM ACS_FIRSTENTER; DELETE FROM ACS_FIRSTENTER_USER; "
         "DELETE FROM ACS_DEVICE_TIMEGROUP; DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME; DELETE FROM ACM_owner; "
         "DELETE FROM Department_table; DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; "
         "DELETE FROM ACS_DOOR_GROUP_USER; DELETE FROM ACS_RIGHT_DOWN_EXCEPTION_TASK;"
         "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex, SpecialDayScheduleEnable) "
         "VALUES (30, 'Day shift', 0, 0, 0), (32, 'Night shift', 0, 0, 0);"
         "INSERT INTO ACS_TIME (TimeID, TimeZoneID, WeekIndex, Time1_StartHour, Time1_StartMin, Time1_EndHour, "
         "Time1_EndMin) VALUES (1, 30, 1, 8, 0, 17, 30), (2, 32, 1, 22, 0, 23, 59);"
         "INSERT INTO Department_table (DEPT_ID, DEPT_FULL_NAME) VALUES (1, 'Default Department'), (2, 'Labs');"
         "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID, CARD_NUMBER, START_DATE, END_DATE) VALUES "
         "(1, '3001', 'Ines Berg', 2, 'BB000001', '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
         "(2, '3002', 'Jon Pike', 1, 'BB000002', '2024-01-01 00:00:00', '2034-01-01 00:00:00');");
    // The SQL above goes past the rights object, which works from loaded zones and rules. Without
    // these two loads it would still hold those of the previous test.
    Rights()->LoadTimeZones();
    Rights()->LoadFirstEnters();
    // Cards live on the simulated controller, not in the database, so they need clearing on their
    // own for CardMarks() to start empty.
    QVERIFY(m_site->Site()->ClearCards(AlarmSite::Serial(kOffice)));
    Boxes().Clear();
    // Set anew for each test because cleanup() takes the policy away.
    Boxes().SetPolicy([](const LXGUI::MessageBoxRequest&) { return kConfirm; });
}

void TestFirstEnterListWidget::cleanup()
{
    Boxes().SetPolicy(nullptr);
    // Runs after a failed test too, so a check that fails while the controller is refusing does
    // not leave it refusing for the tests that follow.
    SetRefusing(false);
}

std::unique_ptr<FirstEnterListWidget> TestFirstEnterListWidget::NewPage()
{
    std::unique_ptr<FirstEnterListWidget> page(new FirstEnterListWidget(m_services));
    // Fixed so that a grab and the geometry checks do not depend on a default window size. The
    // page is then shown, because the tests click at positions taken from its laid-out table.
    page->resize(1007, 600);
    page->show();
    return page;
}

Nexa::AcsFirstEnterCard_t TestFirstEnterListWidget::Rule(uint32_t key, int door, uint32_t zone, uint32_t status,
                                                         int enable)
{
    Nexa::AcsFirstEnterCard_t rule;
    rule.KeyID = key;
    rule.DeviceID = Office();
    // The door is given twice: by its number on the controller, and below by the unique id of its
    // channel.
    rule.DoorID = uint32_t(door);
    rule.DoorUniqueID = Door(door);
    rule.TimeZoneID = zone;
    rule.Status = status;
    rule.Enable = enable;
    return rule;
}

void TestFirstEnterListWidget::StoreRule(const Nexa::AcsFirstEnterCard_t& rule, const QList<uint32_t>& persons)
{
    // Each stored rule needs its own reference on the zone, otherwise UseNumber() would not match
    // the number of rules and a later delete would give back a reference that was never taken.
    QCOMPARE(Rights()->AddDeviceTimeZoneRef(rule.TimeZoneID, rule.DeviceID), 0);
    QCOMPARE(Rights()->AddFirstEnter(rule), 0);
    std::vector<Nexa::AcsFirstEnterCardUser_t> users;
    for (uint32_t code : persons) {
        // Only the person's code is set; the rule it belongs to is passed separately as the key.
        Nexa::AcsFirstEnterCardUser_t user;
        user.UserID = code;
        users.push_back(user);
    }
    if (!users.empty())
        QCOMPARE(Rights()->AddFirstEnterUsers(rule.KeyID, users), 0);
}

int TestFirstEnterListWidget::UseNumber(uint32_t zone)
{
    // SUM over no rows is NULL, and COALESCE turns that into 0. A zone never used on the
    // controller and one whose references were all given back therefore read the same.
    return SqliteNumber(Db(), "SELECT COALESCE(SUM(UseNumber), 0) FROM ACS_DEVICE_TIMEGROUP WHERE TimeZoneID = "
                                  + QByteArray::number(zone) + " AND DeviceID = " + QByteArray::number(Office()));
}

int TestFirstEnterListWidget::Count(const char* table)
{
    return SqliteNumber(Db(), QByteArray("SELECT COUNT(*) FROM ") + table);
}

QStringList TestFirstEnterListWidget::RowTexts(FirstEnterListWidget& page, int row)
{
    QStringList texts;
    // The order matters to callers: at(2) is the time zone's name and the switch state comes last.
    // The row must have a switch, as its pointer is used unchecked.
    for (int column : {int(FirstEnterListWidget::ColDevice), int(FirstEnterListWidget::ColDoor),
                       int(FirstEnterListWidget::ColTimeZone), int(FirstEnterListWidget::ColStatus)})
        texts << page.Model()->index(row, column).data().toString();
    texts << (page.EnableSwitch(row)->isToggled() ? "on" : "off");
    return texts;
}

QStringList TestFirstEnterListWidget::PersonRows(FirstEnterListWidget& page)
{
    QStringList rows;
    const QAbstractItemModel* model = page.Detail()->Table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        // The visible cells are followed by the person's code from the user role of column 0. With
        // four columns a known person gives 3001|Ines Berg|BB000001|Labs|1, and a code without a
        // person gives four empty cells and the code, ||||99.
        for (int column = 0; column < FirstEnterDetailWidget::ColCount; ++column)
            cells << model->index(row, column).data().toString();
        cells << model->index(row, 0).data(Qt::UserRole).toString();
        rows << cells.join('|');
    }
    return rows;
}

QPushButton* TestFirstEnterListWidget::RowButton(FirstEnterListWidget& page, int row, const char* name)
{
    QWidget* cell = page.OperationCell(row);
    // Gives null when the row has no operation cell or the cell has no button of that object name.
    return cell ? cell->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

void TestFirstEnterListWidget::Tick(FirstEnterListWidget& page, int row)
{
    // The click goes through the view and its own model, while the check below reads the page's
    // model, so it also proves that the click reached the right row.
    ClickItemCheck(page.Table(), page.Table()->model()->index(row, FirstEnterListWidget::ColCheck));
    QCOMPARE(page.Model()->item(row, FirstEnterListWidget::ColCheck)->checkState(), Qt::Checked);
}

void TestFirstEnterListWidget::SetRefusing(bool refusing)
{
    QVERIFY(m_site->SetRefusing(kOffice, refusing));
}

void TestFirstEnterListWidget::formIsLaidOutAsDesigned()
{
    std::unique_ptr<FirstEnterListWidget> page = NewPage();
    // Geometry is only meaningful once the window is up and its layouts have been applied.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    const QVariant none;
    // A default QSize is invalid, -1 by -1, so it cannot be confused with a real limit such as 0
    // by 50.
    const QSize any;
    const int kMax = QWIDGETSIZE_MAX;
    const std::vector<FormWidgetRow> rows = {
        {"widget", "QWidget", "FirstEnterListWidget", {0, 50}, {kMax, 50}, "", none, none},
        {"m_btnAdd", "Facetta::LXImpPushButton", "widget", {70, 24}, {70, 24}, "", "Add", none},
        {"m_btnDel", "Facetta::LXImpPushButton", "widget", {70, 24}, {70, 24}, "", "Delete", none},
        {"m_pFirstEnterTablelist", "LXGUI::LXTableView", "FirstEnterListWidget", any, any, "", none, none},
        {"m_pFirstEnterDetail", "FirstEnterDetailWidget", "FirstEnterListWidget", any, {430, kMax},
         "Expanding/Expanding", none, none},
    };
    // Compared with an empty text instead of a flag, so that a failure prints which widgets
    // differ.
    QCOMPARE(FormWidgetMismatches(page.get(), rows), QString());
    QLayout* outer = page->layout();
    QCOMPARE(outer->objectName(), QString("verticalLayout"));
    QCOMPARE(outer->spacing(), 0);
    // Only the left and top margins are the form's own; right and bottom are the style's.
    QStyle* style = page->style();
    QCOMPARE(outer->contentsMargins(), QMargins(1, 0, style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, page.get()),
                                                style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, page.get())));
    QLayout* bar = page->findChild<QWidget*>("widget")->layout();
    QCOMPARE(bar->spacing(), 10);
    QCOMPARE(bar->contentsMargins(), QMargins(10, 0, 0, 0));
    auto* detail = page->findChild<QWidget*>("m_pFirstEnterDetail");
    // QRect::bottom() is top + height - 1. In a page 600 high with a bottom margin of 9, for
    // example, the detail view has to end at 590.
    QCOMPARE(detail->geometry().bottom(), page->height() - 1 - outer->contentsMargins().bottom());
    // The save below fails if the folder is missing. The next test writes its picture to the same
    // folder without creating it.
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + "/forms-firstenterlist.png"));
}

void TestFirstEnterListWidget::rowsShowNamesStatusesAndThePersonsOfTheChosenRule()
{
    // The rules take key to key + 4, one above the other, and are expected as rows in that order.
    const uint32_t key = Rights()->GetNewKeyID(4);
    // The four rules cover the status texts and the zones: status 1 is KeepOpen, 2 is Normal, 0
    // and 3 are Unknown; zones 255, 0 and 77 read as all day, and only the day shift has a name of
    // its own. Person 99 is not in the person store.
    StoreRule(Rule(key, 0, 255, 1), {1, 2, 99});
    StoreRule(Rule(key + 1, 1, 0, 2, 0));
    StoreRule(Rule(key + 2, 2, kDayShift, 0));
    StoreRule(Rule(key + 3, 3, 77, 3));
    // A controller the device manager no longer knows: its rule goes at the first rebuild.
    Nexa::AcsFirstEnterCard_t gone = Rule(key + 4, 0, 255);
    // Only the controller id is changed; the door's unique id still belongs to the office. The
    // rule must therefore be dropped because of its controller, not its door.
    gone.DeviceID = 987654;
    QCOMPARE(Rights()->AddFirstEnter(gone), 0);
    // A person marked deleted but not yet removed is still shown.
    Exec("UPDATE ACS_FIRSTENTER_USER SET OperatorType = 3 WHERE UserID = 2");

    auto page = NewPage();
    QCOMPARE(page->Model()->rowCount(), 4);
    QCOMPARE(RowTexts(*page, 0), (QStringList{kOffice, kDoors[0], kAllDay, "KeepOpen", "on"}));
    QCOMPARE(RowTexts(*page, 1), (QStringList{kOffice, kDoors[1], kAllDay, "Normal", "off"}));
    QCOMPARE(RowTexts(*page, 2), (QStringList{kOffice, kDoors[2], "Day shift", "Unknown", "on"}));
    QCOMPARE(RowTexts(*page, 3), (QStringList{kOffice, kDoors[3], kAllDay, "Unknown", "on"}));
    QCOMPARE(page->Model()->index(0, FirstEnterListWidget::ColDevice).data(Qt::UserRole).toString(),
             QString::number(Office()));
    QCOMPARE(page->FirstEnters().size(), size_t(4));
    // The rule has to leave the database as well as the page's list.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_FIRSTENTER WHERE DeviceID = 987654"), 0);

    // The first rule is chosen and its persons shown; one missing from the person store keeps its code.
    QCOMPARE(page->CurrentRow(), 0);
    QVERIFY(page->Table()->selectionModel()->isRowSelected(0, QModelIndex()));
    QCOMPARE(page->Detail()->Model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("DeptName"));
    QCOMPARE(PersonRows(*page), (QStringList{"3001|Ines Berg|BB000001|Labs|1", "3002|Jon Pike|BB000002|Default Department|2",
                                             "||||99"}));
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/firstenterlistwidget.png")));

    // Another row chosen: its persons (none); the cards shown as the person store shows cards.
    const QRect second = page->Table()->visualRect(page->Table()->model()->index(1, FirstEnterListWidget::ColDoor));
    QTest::mouseClick(page->Table()->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(page->CurrentRow(), 1);
    QCOMPARE(page->Detail()->ShownRule().KeyID, key + 1);
    QVERIFY(PersonRows(*page).isEmpty());
    // The setting belongs to the shared person store, so it has to be put back for later tests. It
    // is put back before the comparison, which would leave the function on failure.
    TalClientApp().m_pACSUserDataManager->SetCardShowType(1);
    // Fills the detail view again while the other card form is set. The text is made at that
    // moment and stays in the model after the setting is reversed.
    page->SetFirstEnterData(0);
    TalClientApp().m_pACSUserDataManager->SetCardShowType(0);
    // BB000001 read as a hexadecimal number: 187 * 16777216 + 1 = 3137339393.
    QCOMPARE(page->Detail()->Model()->index(0, FirstEnterDetailWidget::ColCardNo).data().toString(),
             QStringLiteral("3137339393"));

    // No rule: the view forgets it.
    page->Detail()->SetFirstEnterInfo(nullptr, Nexa::OperatorNone);
    QCOMPARE(page->Detail()->Model()->rowCount(), 0);
    QCOMPARE(page->Detail()->ShownRule().KeyID, 0u);
}

void TestFirstEnterListWidget::emptyPageTakesAnAddedRule()
{
    auto page = NewPage();
    QCOMPARE(page->Model()->rowCount(), 0);
    // An empty list has no current row, which is shown as -1, not 0.
    QCOMPARE(page->CurrentRow(), -1);
    QCOMPARE(page->Detail()->Model()->rowCount(), 0);

    // An Add cancelled leaves the page as it was.
    page->CancelFirstEnterEdit();
    QCOMPARE(page->Model()->rowCount(), 0);

    // The editor's OK for a new rule: stored with its slot, shown as row 0 and chosen.
    Nexa::AcsFirstEnterCard_t rule = Rule(Rights()->GetNewKeyID(4), 2, kDayShift, 1);
    QCOMPARE(page->CommitFirstEnter(&rule, Nexa::OperatorAdd), 0);
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(page->Model()->rowCount(), 1);
    QCOMPARE(RowTexts(*page, 0), (QStringList{kOffice, kDoors[2], "Day shift", "KeepOpen", "on"}));
    QCOMPARE(page->CurrentRow(), 0);
    // The pending operation has to be cleared by a commit that succeeds.
    QCOMPARE(page->Operation(), int(Nexa::OperatorNone));
    QVERIFY(page->Table()->selectionModel()->isRowSelected(0, QModelIndex()));
    QCOMPARE(page->Detail()->ShownRule().KeyID, rule.KeyID);
    QCOMPARE(UseNumber(kDayShift), 1);
    // Reads the table directly, so the row on the page cannot hide a rule that was never stored.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_FIRSTENTER WHERE DoorID = 2 AND Status = 1 AND DeviceID = "
                                    + QByteArray::number(Office())),
             1);

    // The editor's OK for a change of zone: the old slot given back, the new one taken.
    rule.TimeZoneID = kNightShift;
    // The key is unchanged, so this changes the stored rule and adds none. The counts move from 1
    // and 0 to 0 and 1.
    QCOMPARE(page->CommitFirstEnter(&rule, Nexa::OperatorModify), 0);
    QCOMPARE(RowTexts(*page, 0).at(2), QStringLiteral("Night shift"));
    QCOMPARE(UseNumber(kDayShift), 0);
    QCOMPARE(UseNumber(kNightShift), 1);
}

void TestFirstEnterListWidget::ruleWithTwoPersonsFollowsSwitchAndDeleteOnTheController()
{
    QVERIFY(OfficeDoorSite::AddDoorGroup(Db(), Office(), {1, 2}));
    auto page = NewPage();
    // init() has cleared the controller's cards, and a mark can only be read from a card that is
    // there. The persons are downloaded first, and both cards start at 0.
    QVERIFY(Rights()->RightDataDownPersons(page.get(), std::vector<unsigned long>{1, 2}, MeridModel::RightUserChanged));
    QCOMPARE(CardMarks(), (QMap<QString, int>{{"3001", 0}, {"3002", 0}}));

    // The editor's order: the page stores the rule, then the persons are stored and the rule downloaded.
    Nexa::AcsFirstEnterCard_t rule = Rule(Rights()->GetNewKeyID(4), 1, kDayShift, 1);
    QCOMPARE(page->CommitFirstEnter(&rule, Nexa::OperatorAdd), 0);
    std::vector<Nexa::AcsFirstEnterCardUser_t> users(2);
    users[0].UserID = 1;
    users[1].UserID = 2;
    // The expected result here is 1, whereas AddFirstEnterUsers and CommitFirstEnter are expected
    // to return 0.
    QCOMPARE(Rights()->SaveFirstEnterUsers(rule.KeyID, users, {}), 1);
    // Has to follow the saving of the persons, because this download is what sets the marks on
    // their cards as well as the door's settings.
    QVERIFY(Rights()->UpdateFirstEnterFlags(page.get(), rule));
    // The persons were stored through the rights object after the page's commit, so the page has
    // to be told to read them.
    page->RefreshFirstEnterData();
    QCOMPARE(page->Detail()->Model()->rowCount(), 2);
    DoorCfg_t door;
    QVERIFY(KeptConfig(AlarmSite::Serial(kOffice).c_str(), "AccessControl", 1, door));
    QCOMPARE(door.nFirstEnterEnable, 1);
    QCOMPARE(door.nFirstEnterStatus, 1);
    // The door's schedule is one lower than the zone's sequence on the controller: sequence 3
    // would be expected as schedule 2.
    QCOMPARE(door.nFirstEnterSchedule, Rights()->GetDeviceTimeZoneSeq(kDayShift, Office()) - 1);
    QCOMPARE(CardMarks(), (QMap<QString, int>{{"3001", 1}, {"3002", 1}}));

    // Switched off: the controller's door first, then the database and the page's list.
    QTest::mouseClick(page->EnableSwitch(0), Qt::LeftButton);
    QVERIFY(!page->EnableSwitch(0)->isToggled());
    QVERIFY(KeptConfig(AlarmSite::Serial(kOffice).c_str(), "AccessControl", 1, door));
    QCOMPARE(door.nFirstEnterEnable, 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT Enable FROM ACS_FIRSTENTER WHERE KeyID = " + QByteArray::number(rule.KeyID)), 0);
    QCOMPARE(page->FirstEnters().front().Enable, 0);
    // Switched on again before the delete. Otherwise the door would already be disabled and the
    // check after the delete would prove nothing.
    QTest::mouseClick(page->EnableSwitch(0), Qt::LeftButton);
    QVERIFY(KeptConfig(AlarmSite::Serial(kOffice).c_str(), "AccessControl", 1, door));
    QCOMPARE(door.nFirstEnterEnable, 1);

    // Deleted from its row after the question: gone from the door, the cards and the database.
    QTest::mouseClick(RowButton(*page, 0, "BtnDelete"), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete this FirstEnter?"));
    QCOMPARE(page->Model()->rowCount(), 0);
    QCOMPARE(page->CurrentRow(), -1);
    QCOMPARE(page->Detail()->Model()->rowCount(), 0);
    QVERIFY(KeptConfig(AlarmSite::Serial(kOffice).c_str(), "AccessControl", 1, door));
    QCOMPARE(door.nFirstEnterEnable, 0);
    // The cards stay on the controller; only their marks go back to 0.
    QCOMPARE(CardMarks(), (QMap<QString, int>{{"3001", 0}, {"3002", 0}}));
    QCOMPARE(Count("ACS_FIRSTENTER"), 0);
    QCOMPARE(Count("ACS_FIRSTENTER_USER"), 0);
    QCOMPARE(UseNumber(kDayShift), 0);
}

void TestFirstEnterListWidget::refusedDownloadsChangeNothing()
{
    const uint32_t key = Rights()->GetNewKeyID(4);
    // Both rules share one zone, so the references start at 2 and a reference given back too early
    // would show as 1.
    StoreRule(Rule(key, 0, kDayShift), {1});
    StoreRule(Rule(key + 1, 1, kDayShift));
    auto page = NewPage();
    // Set only after the rules are stored and the page is built, so the refusal meets nothing but
    // the two actions below.
    SetRefusing(true);

    // Switching off: the switch comes back on, the stored rule stays enabled.
    LXGUI::LXSwitchButton* toggle = page->EnableSwitch(0);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(toggle->isToggled());
    // The page's list and the table are checked separately, as either could have been changed
    // ahead of the refused download.
    QCOMPARE(page->FirstEnters().front().Enable, 1);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_FIRSTENTER WHERE Enable = 1"), 2);

    // Deleting: the page adds no notice of its own to the download's; the rule stays with its row and its
    // claim on the zone's slot.
    Boxes().Clear();
    // The boxes were cleared just before, so the first text recorded is the question and not a
    // notice from the switch.
    QTest::mouseClick(RowButton(*page, 0, "BtnDelete"), Qt::LeftButton);
    const QStringList shown = Boxes().ShownTexts();
    QCOMPARE(shown.first(), QStringLiteral("Are you sure to delete this FirstEnter?"));
    QVERIFY(!shown.contains(QStringLiteral("Failed to Delete")));
    QCOMPARE(page->Model()->rowCount(), 2);
    QCOMPARE(page->FirstEnters().size(), size_t(2));
    QCOMPARE(Count("ACS_FIRSTENTER"), 2);
    QCOMPARE(UseNumber(kDayShift), 2);
}

void TestFirstEnterListWidget::checkedDeleteStopsAtTheFailingRule()
{
    const uint32_t key = Rights()->GetNewKeyID(4);
    for (int door = 0; door < 3; ++door)
        StoreRule(Rule(key + uint32_t(door), door, kDayShift));
    auto page = NewPage();
    // With no row ticked, Delete must answer with a notice and remove nothing.
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Be true select one FirstEnter"));

    // Fails the delete of the middle rule alone. RAISE(ABORT) undoes that statement, so the rule
    // stays while a delete finished earlier keeps its effect.
    Exec("CREATE TRIGGER refuse BEFORE DELETE ON ACS_FIRSTENTER WHEN OLD.KeyID = " + QByteArray::number(key + 1)
         + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    for (int row = 0; row < 3; ++row)
        Tick(*page, row);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Failed to Delete"));
    // The lowest went; the walk stopped at the middle one, which keeps its slot reference, and the top stays.
    QCOMPARE(page->Model()->rowCount(), 2);
    // The remaining keys, as offsets from key, are joined in key order and read as a number.
    // Offsets 0 and 1 join to 01, which reads as 1; offsets 1 and 2 would read as 12. So this
    // expects the rules at key and key + 1 to be left and the one at key + 2 to be gone.
    QCOMPARE(SqliteNumber(Db(), "SELECT group_concat(KeyID - " + QByteArray::number(key) + ", '') FROM "
                                    "(SELECT KeyID FROM ACS_FIRSTENTER ORDER BY KeyID)"),
             1);
    // Three references less the one of the deleted rule. The refused delete must not give its own
    // back.
    QCOMPARE(UseNumber(kDayShift), 2);
    QCOMPARE(page->CurrentRow(), 0);
}

void TestFirstEnterListWidget::headerBoxTicksEveryRuleForDelete()
{
    const uint32_t key = Rights()->GetNewKeyID(4);
    for (int door = 0; door < 3; ++door)
        StoreRule(Rule(key + uint32_t(door), door, kDayShift));
    auto page = NewPage();
    // Reads the tick from the model's header data, not from the painted header, at the moment of
    // each call.
    const auto boxState = [&] {
        return page->Model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt();
    };

    // The box ticks every row and, clicked again, unticks them.
    QVERIFY(ClickHeaderBox(page->Table()));
    QCOMPARE(page->Model()->CheckedRows(FirstEnterListWidget::ColCheck), (QList<int>{0, 1, 2}));
    QCOMPARE(boxState(), int(Qt::Checked));
    QVERIFY(ClickHeaderBox(page->Table()));
    QVERIFY(page->Model()->CheckedRows(FirstEnterListWidget::ColCheck).isEmpty());

    // Ticked by the box, Delete takes every rule; the rebuilt list shows the box unticked.
    QVERIFY(ClickHeaderBox(page->Table()));
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    // The question for ticked rules is worded differently from the one a row's own Delete button
    // asks.
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete the selected FirstEnter?"));
    QCOMPARE(page->Model()->rowCount(), 0);
    QCOMPARE(Count("ACS_FIRSTENTER"), 0);
    QCOMPARE(boxState(), int(Qt::Unchecked));
}

void TestFirstEnterListWidget::failedStoreLeavesEverySlotCount()
{
    const uint32_t key = Rights()->GetNewKeyID(4);
    StoreRule(Rule(key, 0, kDayShift));
    auto page = NewPage();

    // Refuses every change of a stored rule but leaves the slot table writable, so only the page's
    // own handling keeps the counts right.
    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON ACS_FIRSTENTER BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // A copy, so the page's list still holds the day shift when the commit fails and can be
    // checked against it.
    Nexa::AcsFirstEnterCard_t changed = page->FirstEnters().front();
    changed.TimeZoneID = kNightShift;
    QVERIFY(page->CommitFirstEnter(&changed, Nexa::OperatorModify) != 0);
    QCOMPARE(Boxes().LastText(), QStringLiteral("FirstEnter save failure!"));
    QCOMPARE(RowTexts(*page, 0).at(2), QStringLiteral("Day shift"));
    QCOMPARE(page->FirstEnters().front().TimeZoneID, kDayShift);
    // A failed change must neither release the old zone nor keep a claim on the new one: 1 and 0,
    // as before.
    QCOMPARE(UseNumber(kDayShift), 1);
    QCOMPARE(UseNumber(kNightShift), 0);

    // The old trigger is dropped first because the new one has the same name, and SQLite refuses
    // to create a trigger whose name is taken.
    Exec("DROP TRIGGER refuse; CREATE TRIGGER refuse BEFORE INSERT ON ACS_FIRSTENTER BEGIN "
         "SELECT RAISE(ABORT, 'refused'); END");
    Boxes().Clear();
    Nexa::AcsFirstEnterCard_t added = Rule(key + 1, 1, kNightShift);
    QVERIFY(page->CommitFirstEnter(&added, Nexa::OperatorAdd) != 0);
    QCOMPARE(Boxes().LastText(), QStringLiteral("FirstEnter save failure!"));
    QCOMPARE(page->Model()->rowCount(), 1);
    // The added rule was to use the night shift, so a reference taken before the refused insert
    // and not returned would show here as 1.
    QCOMPARE(UseNumber(kNightShift), 0);
    QCOMPARE(UseNumber(kDayShift), 1);
}

void TestFirstEnterListWidget::rowsFollowRenamesAndLeaveWithTheController()
{
    const uint32_t key = Rights()->GetNewKeyID(4);
    StoreRule(Rule(key, 1, kDayShift));
    StoreRule(Rule(key + 1, 2, kDayShift));
    auto page = NewPage();

    // Only the second rule is on this door. The new name reaches the page by way of the event
    // loop, so the check retries, and the first row is then checked to have kept its own door's
    // name.
    QCOMPARE(AlarmSite::Logic()->SetDeviceParam(Door(2), "Stock Room"), 0);
    QTRY_COMPARE(page->Model()->index(1, FirstEnterListWidget::ColDoor).data().toString(), QStringLiteral("Stock Room"));
    QCOMPARE(page->Model()->index(0, FirstEnterListWidget::ColDoor).data().toString(), QString(kDoors[1]));
    // A renamed controller: every row of it. The controller is found by its old name no more.
    const qint64 office = Office();
    MeridLogic::LogicDeviceInfo info;
    // ModifyDevice takes the full set of connection settings, so the present ones are read first
    // and passed back with only the name changed.
    QCOMPARE(AlarmSite::Logic()->GetDeviceInfo(office, info), 0);
    QCOMPARE(AlarmSite::Logic()->ModifyDevice(office, "Front Office", info.m_address, uint32_t(info.m_port),
                                               info.m_userName, info.m_password, info.m_protocol,
                                               info.m_connectKind),
             0);
    QTRY_COMPARE(page->Model()->index(1, FirstEnterListWidget::ColDevice).data().toString(),
                 QStringLiteral("Front Office"));
    QCOMPARE(page->Model()->index(0, FirstEnterListWidget::ColDevice).data().toString(), QStringLiteral("Front Office"));
    // Both rules of the zone show its new name.
    TimeZone_t zone = *Rights()->FindTimeZone(kDayShift);
    zone.TimeZoneName = QStringLiteral("Early shift");
    QCOMPARE(Rights()->SaveTimeZone(zone), 0);
    // Compared without retrying: the rows have to show the new name by the time SaveTimeZone
    // returns, unlike the controller and door names above.
    QCOMPARE(page->Model()->index(0, FirstEnterListWidget::ColTimeZone).data().toString(), QStringLiteral("Early shift"));
    QCOMPARE(page->Model()->index(1, FirstEnterListWidget::ColTimeZone).data().toString(), QStringLiteral("Early shift"));

    // The controller goes, and its rules with it, from the table and the database, without a question.
    Boxes().Clear();
    // Called on the device manager, not on the page, so the page has to notice the loss by itself.
    // Its rows are awaited before the list, the current row and the table are checked.
    QCOMPARE(AlarmSite::Logic()->DeleteDevice(office), 0);
    QTRY_COMPARE(page->Model()->rowCount(), 0);
    QVERIFY(page->FirstEnters().empty());
    QCOMPARE(page->CurrentRow(), -1);
    QCOMPARE(Count("ACS_FIRSTENTER"), 0);
    QVERIFY(Boxes().Shown().isEmpty());
}

// Supplies a main() with a widget application, which the page needs. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFirstEnterListWidget)
#include "tst_firstenterlistwidget.moc"
