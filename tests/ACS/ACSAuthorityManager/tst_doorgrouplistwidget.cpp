// The door-group page over two simulated controllers, "Office Doors" and the centralized "Tower Doors":
// pages and filters, adding and modifying through the editor, deleting, and what the persons' cards open
// on the controllers after each change.
#include <sqlite3.h>

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"
#include "ACS/ACSAuthorityManager/acsrightdownfailure.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupdetailwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupeditwidget.h"
#include "ACS/ACSAuthorityManager/doorgrouplistwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsreadersite.h"
#include "support/doorgrouprows.h"
#include "support/headerboxclick.h"
#include "support/korvanetestenv.h"
#include "support/sqlitenumber.h"
#include "support/treecheckbox.h"

namespace {

// The tests use these names both to reach a controller (serial, device id, going offline) and,
// typed out again, in the expected prompt texts such as "Tower Doors: offline, nothing was written
// to it". Changing a name here means changing those texts too.
const char kOffice[] = "Office Doors";
const char kTower[] = "Tower Doors";
// Passed to TreeCheckBox with a door's channel id to pick the node in the editor's door tree.
constexpr int kKindDoor = 3;
// Must equal the TimeZoneID that init() inserts for 'Office hours'. The second zone, 'Night', has
// no constant and is written as 6 where a test needs it.
constexpr uint32_t kOfficeHours = 4;

// Run before every test, so it empties both tables first and can insert the same keys again.
// OWNER_CODE 1 and 2 are the numbers the tests pass to Users(); card number and OWNER_ID come back
// in what Cards() returns, as in "DGL00001/4001:".
const char kPersons[] =
    "DELETE FROM ACM_owner; DELETE FROM Department_table;"
    "INSERT INTO Department_table (DEPT_ID, DEPT_FULL_NAME) VALUES (1, 'Lab');"
    "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID, CARD_NUMBER, CARD_STATE, IDENTITY_CARD, "
    "START_DATE, END_DATE) VALUES "
    "(1, '4001', 'Ines Berg', 1, 'DGL00001', 0, '', '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
    "(2, '4002', 'Jon Pike', 1, 'DGL00002', 0, '', '2024-01-01 00:00:00', '2034-01-01 00:00:00');";

// "card/person:door@section,..." of every card the controller holds, sorted.
QStringList Cards(const char* name)
{
    Sim::DeviceRecord device;
    Sim::Site::Instance()->FindBySerial(AlarmSite::Serial(name), &device);
    QStringList cards;
    for (const Sim::SimCard& card : device.cards) {
        QStringList doors;
        // Doors and time sections are parallel lists matched by index. A door without a section is
        // written with -1 instead of being dropped: doors {0, 2} with sections {3} give
        // "0@3,2@-1".
        for (size_t i = 0; i < card.doors.size(); ++i)
            doors << QStringLiteral("%1@%2").arg(card.doors[i]).arg(i < card.timeSections.size() ? card.timeSections[i] : -1);
        cards << QString::fromStdString(card.cardNo + "/" + card.personId) + ":" + doors.join(QLatin1Char(','));
    }
    // Only the cards are sorted, so a comparison does not depend on the order the controller keeps
    // them in. The doors within one card stay in the controller's order, and expected strings must
    // follow it.
    cards.sort();
    return cards;
}

// "name|time zone" of the rows in the page's model, top to bottom, e.g. "Gate 1|All Day Timezone".
// It reads what is displayed, so it covers the current page of the table and not the whole store.
QStringList Listed(const DoorGroupListWidget& page)
{
    QStringList rows;
    for (int row = 0; row < page.Model()->rowCount(); ++row)
        rows << page.Model()->index(row, DoorGroupListWidget::ColName).data().toString() + "|"
                    + page.Model()->index(row, DoorGroupListWidget::ColTimeZone).data().toString();
    return rows;
}

using DoorGroupRows::Users;

} // namespace

// One simulated site serves all tests, while init() rewrites the store, the cards and the recorded
// message boxes before each of them. A test therefore starts with no groups, two persons, the
// zones 'Office hours' and 'Night', and both controllers online.
class TestDoorGroupListWidget : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls initTestCase() and cleanupTestCase() once around the whole run, and init() and
    // cleanup() around every test function and every data row, cleanup() also after a failed test.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void emptyPage();
    void pagesAndFilters();
    void addedGroupOpensExactlyItsDoors();
    void editWhileControllerOfflineKeepsItsDoors();
    void downloadWithAControllerOfflineSaysWhich();
    void groupDeletedOnARetryLeavesTheList();
    // Supplies the rows for the function of the same name without "_data"; QtTest pairs them by
    // that suffix and runs the test once per row.
    void refusedSaveKeepsTheEditorOpen_data();
    void refusedSaveKeepsTheEditorOpen();
    void deleteCheckedGroups();
    void deletingTheLastPagesOnlyGroup();
    void headerBoxTicksThePageForDelete();

private:
    // The application's own SQLite connection, so the rows, deletes and triggers the tests write
    // with plain SQL act on the store the code under test uses.
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    MessageBoxAnswerer& Boxes() { return m_site->Env().Boxes(); }
    qint64 Id(const char* name) const { return m_site->Device(name); }
    // index counts from 0 and is the same number a card shows for the door: Door(kOffice, 2) is
    // the "2" in "0@0,2@0". The id returned here is also what a stored group keeps as
    // DoorUniqueID.
    qint64 Door(const char* name, int index) const { return Rights()->GetDoorChannelId(Id(name), index); }
    DoorGroupDoor_t StoredDoor(const char* name, int index) const { return m_site->StoredDoor(name, index); }
    void StoreGroup(uint32_t id, const QString& name, uint32_t zone, const std::vector<DoorGroupDoor_t>& doors);
    // Returns null when the window never gets exposed, so callers check the pointer before using
    // it.
    std::unique_ptr<DoorGroupListWidget> NewPage();
    // Runs the editor the page opens through drive, which returns after pressing OK or Cancel.
    void WithEditor(const std::function<void(DoorGroupEditWidget&)>& drive);
    // type is one of the Btn values of ACSTableOperateItemWidget.
    void PressRowButton(DoorGroupListWidget& page, int row, int type);
    // The persons chosen as the person selection stores them, and sent.
    void ChoosePersons(DoorGroupListWidget& page, uint32_t groupId, const std::vector<DoorGroupUser_t>& chosen,
                       const std::vector<DoorGroupUser_t>& before);
    int Uses(uint32_t zone, const char* device) const;
    int Slot(uint32_t zone, const char* device) const;
    void SetOffline(const char* name, bool offline);

    // Created in initTestCase() and dropped in cleanupTestCase(); the helpers above all go through
    // it or through Rights(), so none of them may run outside that span.
    std::unique_ptr<AcsReaderSite> m_site;
    ACSServices m_services;
    // Set when the page really opened the editor. Without it, a click that opens nothing would
    // skip all checks inside the drive function unnoticed.
    bool m_editorRan = false;
};

void TestDoorGroupListWidget::initTestCase()
{
    m_site.reset(new AcsReaderSite({kOffice, kTower}));
    // When this fails, QtTest runs none of the test functions, so they need not check the site
    // again.
    QVERIFY(m_site->Ready());
    Rights()->InitDatabase(Db());
    m_services = m_site->Services();
    // The same object that Db() takes its handle from, so the pages are given the person store
    // that kPersons fills.
    m_services.personStore = TalClientApp().m_pACSUserDataManager;
}

void TestDoorGroupListWidget::cleanupTestCase()
{
    // The last cleanup() has already run by now; it still needs the site to bring the controllers
    // back online.
    m_site.reset();
}

void TestDoorGroupListWidget::init()
{
    // The controllers outlive a test, so cards left by the previous one would show up in the next
    // one's Cards().
    for (const char* name : {kOffice, kTower})
        QVERIFY(m_site->Site()->ClearCards(AlarmSite::Serial(name)));
    QVERIFY(SqliteExec(Db(), kPersons));
    // The trigger is dropped here as well because refusedSaveKeepsTheEditorOpen() leaves it behind
    // if it fails before its own DROP, and later tests could then not store their groups. The
    // TimeZoneID values 4 and 6 are relied on by the tests.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; DELETE FROM ACS_DOOR_GROUP_USER;"
                             "DELETE FROM ACS_RIGHT_DOWN_EXCEPTION_TASK; DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME;"
                             "DELETE FROM ACS_DEVICE_TIMEGROUP; DROP TRIGGER IF EXISTS refuse;"
                             "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex, "
                             "SpecialDayScheduleEnable) VALUES (4, 'Office hours', 0, -1, 0), (6, 'Night', 0, -1, 0);"
                             "INSERT INTO ACS_TIME (TimeID, TimeZoneID, WeekIndex, Time1_StartHour, Time1_StartMin, "
                             "Time1_EndHour, Time1_EndMin) VALUES (1, 4, 1, 8, 0, 18, 0), (2, 6, 1, 20, 0, 23, 0);"));
    // The SQL above went past the rights manager, so it has to load zones and groups again before
    // a page is built on it.
    Rights()->LoadTimeZones();
    Rights()->LoadDoorGroups();
    // Cleared last, so that a test can take an empty LastText() to mean that no box was shown
    // since it began.
    Boxes().Clear();
    m_editorRan = false;
}

void TestDoorGroupListWidget::cleanup()
{
    // The installed answerer keeps a copy of the drive function, which may hold references to the
    // finished test's local variables. It must not be called after the test has returned.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // A test that fails between going offline and coming back leaves its controller offline; the
    // next test expects both online.
    for (const char* name : {kOffice, kTower})
        SetOffline(name, false);
}

// A failed check in this or another helper marks the test as failed but returns from the helper
// only; the test itself carries on with its next line.
void TestDoorGroupListWidget::SetOffline(const char* name, bool offline)
{
    QVERIFY(m_site->SetOnline(name, !offline));
}

// Stores a group without the editor and sends nothing to a controller. After the three steps
// Uses() counts the group on the controller of its doors: three groups with one office door apiece
// give 3. The tests call it before NewPage(), so that the page finds the groups when it is built.
void TestDoorGroupListWidget::StoreGroup(uint32_t id, const QString& name, uint32_t zone,
                                         const std::vector<DoorGroupDoor_t>& doors)
{
    QCOMPARE(Rights()->AddDoorGroup(DoorGroupRows::Group(id, name, zone)), 0);
    QCOMPARE(Rights()->AddDoorGroupDoors(id, doors, true), 0);
    Rights()->AddDoorGroupTimeZoneRef(zone, id);
}

std::unique_ptr<DoorGroupListWidget> TestDoorGroupListWidget::NewPage()
{
    // No parent widget: the returned pointer is the sole owner, and the page goes away when the
    // test function ends.
    std::unique_ptr<DoorGroupListWidget> page(new DoorGroupListWidget(m_services));
    // The window gets a fixed size and is really shown because the tests click at positions taken
    // from its layout.
    page->resize(1200, 700);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

void TestDoorGroupListWidget::WithEditor(const std::function<void(DoorGroupEditWidget&)>& drive)
{
    // This only installs the answerer; drive runs later, inside the click on Add or on a row's
    // Edit button. A dialog of another type, or an editor that never appears, is answered with
    // Rejected and leaves m_editorRan false. Otherwise the page gets the result that OK or Cancel
    // set on the editor.
    LXGUI::LXModalHook::SetDialogAnswerer([this, drive](QDialog* dialog) {
        auto* editor = qobject_cast<DoorGroupEditWidget*>(dialog);
        if (!editor || !QTest::qWaitForWindowExposed(editor))
            return int(QDialog::Rejected);
        // Set before drive runs, so a failed check inside drive, which returns from the lambda
        // alone, is not mistaken for an editor that never opened.
        m_editorRan = true;
        drive(*editor);
        return editor->result();
    });
}

void TestDoorGroupListWidget::PressRowButton(DoorGroupListWidget& page, int row, int type)
{
    // The cast gives null when the row has no operation cell, which the check below turns into a
    // failed test instead of a crash.
    auto* cell = qobject_cast<ACSTableOperateItemWidget*>(page.OperationCell(row));
    QVERIFY(cell);
    QPushButton* button = cell->GetOperateButton(type);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestDoorGroupListWidget::ChoosePersons(DoorGroupListWidget& page, uint32_t groupId,
                                            const std::vector<DoorGroupUser_t>& chosen,
                                            const std::vector<DoorGroupUser_t>& before)
{
    // The difference between before and chosen decides who loses the doors: {1} after {1, 2} takes
    // them from person 2's card. The choice is saved first because the download that follows gets
    // only the group, not the persons.
    QVERIFY(Rights()->SaveDoorGroupUsers(groupId, chosen, before));
    // The group is looked up among those on the page's current page, so the page must be showing
    // it when this is called.
    DoorGroup_t group;
    for (const DoorGroup_t& listed : page.PageGroups())
        if (listed.DoorGroupID == groupId)
            group = listed;
    QVERIFY(Rights()->RightDataDownDoorGroup(&page, group, false));
    // Done last, so that the detail's person list is read after the change; the tests check its
    // "Person List(2)" title straight afterwards.
    page.RefreshCurrentDoorGroup();
}

int TestDoorGroupListWidget::Uses(uint32_t zone, const char* device) const
{
    // SUM over no rows is NULL in SQL; IFNULL turns that into 0, so a zone that was never used on
    // the controller and one that was fully released compare alike.
    return SqliteNumber(Db(), QStringLiteral("SELECT IFNULL(SUM(UseNumber), 0) FROM ACS_DEVICE_TIMEGROUP WHERE "
                                             "TimeZoneID = %1 AND DeviceID = %2")
                                  .arg(zone)
                                  .arg(Id(device))
                                  .toUtf8());
}

int TestDoorGroupListWidget::Slot(uint32_t zone, const char* device) const
{
    // The section on a card is one lower than this number, which is why the expected strings use
    // Slot() - 1: slot 1 appears as "0@0".
    return Rights()->GetDeviceTimeZoneSeq(zone, Id(device));
}

void TestDoorGroupListWidget::emptyPage()
{
    auto page = NewPage();
    QVERIFY(page);
    QCOMPARE(page->Model()->rowCount(), 0);
    // An empty list has no pages at all, not one empty page, and its current row is -1.
    QCOMPARE(page->PagedTable()->GetTotalPage(), 0);
    QCOMPARE(page->Operation(), 0);
    QCOMPARE(page->CurrentRow(), -1);
    QCOMPARE(page->Detail()->DoorsTitle()->text(), QStringLiteral("DoorGroup(0)"));
    LXGUI::LXComboBox* zones = page->TimeZoneFilterBox();
    // "All", "All Day Timezone" and the two zones from init(). The filter tests rely on this
    // order: row 1 is all day, row 2 is office hours.
    QCOMPARE(zones->count(), 4);
    QCOMPARE(zones->itemText(0), QStringLiteral("All"));
    QCOMPARE(zones->itemText(1), QStringLiteral("All Day Timezone"));
    QCOMPARE(zones->itemText(2), QStringLiteral("Office hours"));

    // Delete with nothing ticked.
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    // The complaint comes instead of the confirmation, whose text is different.
    QCOMPARE(Boxes().LastText(), QStringLiteral("Be true select one DoorGroup"));
    QVERIFY(page->FailureBadge()->isHidden());
}

void TestDoorGroupListWidget::pagesAndFilters()
{
    // Twelve groups: 1 to 12, all day (0 or 255) but every third in office hours.
    for (uint32_t id = 1; id <= 12; ++id)
        StoreGroup(id, (id % 2 ? QStringLiteral("Gate %1") : QStringLiteral("gate %1")).arg(id),
                   id % 3 == 0 ? kOfficeHours : (id % 2 ? 0 : 255), {StoredDoor(kOffice, int(id % 4))});
    auto page = NewPage();
    QVERIFY(page);
    QCOMPARE(page->PagedTable()->GetNumOfOnePage(), 10);
    QCOMPARE(page->PagedTable()->GetTotalPage(), 2);
    QCOMPARE(page->Model()->rowCount(), 10);
    // After loading, the last row of the page is the current one: row 9 of ten, which is group 10.
    QCOMPARE(page->CurrentRow(), 9);
    QCOMPARE(page->Detail()->ShownGroup().DoorGroupID, 10u);
    QCOMPARE(Listed(*page).mid(0, 3), (QStringList{"Gate 1|All Day Timezone", "gate 2|All Day Timezone",
                                                   "Gate 3|Office hours"}));

    // Pages count from 1. The second one holds the remaining groups 11 and 12, and again its last
    // row becomes current.
    page->OnPage(2);
    QCOMPARE(Listed(*page), (QStringList{"Gate 11|All Day Timezone", "gate 12|Office hours"}));
    QCOMPARE(page->Detail()->ShownGroup().DoorGroupID, 12u);
    // A click shows the clicked row's group.
    const QRect first = page->Table()->visualRect(page->Table()->model()->index(0, DoorGroupListWidget::ColName));
    // visualRect() answers in viewport coordinates, so the click has to go to the viewport and not
    // to the table widget, whose origin lies above the header.
    QTest::mouseClick(page->Table()->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(page->CurrentRow(), 0);
    QCOMPARE(page->Detail()->ShownGroup().DoorGroupID, 11u);

    struct Query
    {
        QString name;
        // Row in the time zone box: 0 for all, 1 for all day, 2 for office hours.
        int zoneRow;
        QStringList first;   // the first names shown
        int rows;
        int pages;
    };
    // Worked out from the twelve groups: "Gate" fits the six odd ids; all day leaves 12 - 4 = 8;
    // office hours leaves 4. "gate 1" fits gate 10 and gate 12, and of these only 12 is in office
    // hours. The last query matches nothing and expects zero pages.
    const Query queries[] = {
        {QStringLiteral("  Gate "), 0, {"Gate 1", "Gate 3"}, 6, 1},          // trimmed, case-sensitive
        {QString(), 1, {"Gate 1", "gate 2", "gate 4"}, 8, 1},                 // 0 and 255
        {QString(), 2, {"Gate 3", "gate 6"}, 4, 1},
        {QStringLiteral("gate 1"), 2, {"gate 12"}, 1, 1},
        {QStringLiteral("none"), 0, {}, 0, 0},
    };
    for (const Query& query : queries) {
        page->NameFilterEdit()->setText(query.name);
        page->TimeZoneFilterBox()->setCurrentIndex(query.zoneRow);
        QTest::mouseClick(page->QueryButton(), Qt::LeftButton);
        QCOMPARE(page->Model()->rowCount(), query.rows);
        QCOMPARE(page->PagedTable()->GetTotalPage(), query.pages);
        // The last row is current after a query as well; with no match this gives -1, the value of
        // an empty page.
        QCOMPARE(page->CurrentRow(), query.rows - 1);
        for (int row = 0; row < query.first.size(); ++row)
            QCOMPARE(page->Model()->index(row, DoorGroupListWidget::ColName).data().toString(), query.first.at(row));
    }
    // Fewer matches than a page: every page number shows the first page.
    page->NameFilterEdit()->clear();
    // Row 2 leaves groups 3, 6, 9 and 12, four rows on a single page, so the page number 3 asked
    // for below does not exist.
    page->TimeZoneFilterBox()->setCurrentIndex(2);
    QTest::mouseClick(page->QueryButton(), Qt::LeftButton);
    page->OnPage(3);
    QCOMPARE(page->Model()->rowCount(), 4);
    QCOMPARE(page->Model()->index(0, DoorGroupListWidget::ColName).data().toString(), QStringLiteral("Gate 3"));

    // A time zone saved under a new name renames every row that shows it; the box is rebuilt with it.
    TimeZone_t renamed = *Rights()->FindTimeZone(kOfficeHours);
    // renamed is a copy, so the manager's own zone keeps its old name until SaveTimeZone() is
    // called.
    renamed.TimeZoneName = QStringLiteral("Day shift");
    QCOMPARE(Rights()->SaveTimeZone(renamed), 0);
    // No query is pressed after the save: the page has to follow the change by itself.
    QCOMPARE(page->Model()->rowCount(), 4);
    for (int row = 0; row < 4; ++row)
        QCOMPARE(page->Model()->index(row, DoorGroupListWidget::ColTimeZone).data().toString(),
                 QStringLiteral("Day shift"));
    // Rebuilding the box puts it back to "All", yet the four office-hours rows stay listed; the
    // list is not queried again with the reset box.
    QCOMPARE(page->TimeZoneFilterBox()->currentIndex(), 0);
    QCOMPARE(page->TimeZoneFilterBox()->itemText(2), QStringLiteral("Day shift"));
}

void TestDoorGroupListWidget::addedGroupOpensExactlyItsDoors()
{
    auto page = NewPage();
    QVERIFY(page);
    // A filter that matches nothing is left in force on purpose. Had the page kept it after
    // adding, the new group would be stored but not listed.
    page->NameFilterEdit()->setText(QStringLiteral("left over"));
    QTest::mouseClick(page->QueryButton(), Qt::LeftButton);
    WithEditor([this](DoorGroupEditWidget& editor) {
        QCOMPARE(editor.GetTitle(), QStringLiteral("Add DoorGroup"));
        // The name the editor proposes while the store holds no group.
        QCOMPARE(editor.NameEdit()->text(), QStringLiteral("DoorGroup1"));
        editor.TimeZoneBox()->setCurrentIndex(editor.TimeZoneBox()->findText(QStringLiteral("Office hours")));
        // Two doors on one controller and one on the other, so that per-door and per-controller
        // counting can be told apart below.
        for (qint64 door : {Door(kOffice, 0), Door(kOffice, 2), Door(kTower, 0)})
            QVERIFY(TreeCheckBox::Click(editor.DoorTree(), kKindDoor, door));
        QTest::mouseClick(editor.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    QVERIFY(m_editorRan);
    // A successful save shows no message box.
    QCOMPARE(Boxes().LastText(), QString());

    // Stored, listed with the filters reset, current, detailed; a slot taken on each controller.
    QCOMPARE(page->NameFilter(), QString());
    QCOMPARE(page->NameFilterEdit()->text(), QString());
    QCOMPARE(Listed(*page), QStringList{"DoorGroup1|Office hours"});
    QCOMPARE(page->CurrentRow(), 0);
    QCOMPARE(page->PagedTable()->GetCurPage(), 1);
    QCOMPARE(page->Detail()->DoorsTitle()->text(), QStringLiteral("DoorGroup(3)"));
    // The store chose the id, so it is read back from the page.
    const uint32_t id = page->PageGroups().front().DoorGroupID;
    // One use although two office doors were ticked: a slot is counted per group and controller,
    // not per door.
    QCOMPARE(Uses(kOfficeHours, kOffice), 1);
    QCOMPARE(Uses(kOfficeHours, kTower), 1);
    // A new group has nobody to send.
    QCOMPARE(Cards(kOffice), QStringList());

    ChoosePersons(*page, id, Users({1, 2}), {});
    // A single arg() call replaces both %1, so slot 1 gives "0@0,2@0". Both persons' cards must
    // carry exactly these doors; door 1 was not ticked and would show here if it had been opened.
    const QString office = QStringLiteral("0@%1,2@%1").arg(Slot(kOfficeHours, kOffice) - 1);
    const QString tower = QStringLiteral("0@%1").arg(Slot(kOfficeHours, kTower) - 1);
    QCOMPARE(Cards(kOffice), (QStringList{"DGL00001/4001:" + office, "DGL00002/4002:" + office}));
    QCOMPARE(Cards(kTower), (QStringList{"DGL00001/4001:" + tower, "DGL00002/4002:" + tower}));
    QCOMPARE(page->Detail()->UsersTitle()->text(), QStringLiteral("Person List(2)"));

    // One person leaves: only that card loses the doors.
    ChoosePersons(*page, id, Users({1}), Users({1, 2}));
    QCOMPARE(Cards(kOffice), QStringList{"DGL00001/4001:" + office});
    QCOMPARE(Cards(kTower), QStringList{"DGL00001/4001:" + tower});

    // The row's Delete button, confirmed: the doors go back, the slot is released, the list is empty.
    Boxes().Clear();
    // No answer is queued, so the confirmation box gets the answerer's default, which lets the
    // delete go ahead.
    PressRowButton(*page, 0, ACSTableOperateItemWidget::BtnDelete);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete this DoorGroup?"));
    QCOMPARE(Cards(kOffice), QStringList());
    QCOMPARE(Cards(kTower), QStringList());
    QCOMPARE(Uses(kOfficeHours, kOffice), 0);
    QCOMPARE(page->Model()->rowCount(), 0);
    // CurrentPage() falls to 0 once nothing is left to list.
    QCOMPARE(page->CurrentPage(), 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP"), 0);
}

void TestDoorGroupListWidget::editWhileControllerOfflineKeepsItsDoors()
{
    StoreGroup(7, QStringLiteral("Lobbies"), kOfficeHours, {StoredDoor(kOffice, 0), StoredDoor(kTower, 1)});
    auto page = NewPage();
    QVERIFY(page);
    // The persons are sent while both controllers are online, so the tower already holds a card
    // for its door before it goes away.
    ChoosePersons(*page, 7, Users({1}), {});
    const QString tower = QStringLiteral("1@%1").arg(Slot(kOfficeHours, kTower) - 1);
    QCOMPARE(Cards(kTower), QStringList{"DGL00001/4001:" + tower});

    SetOffline(kTower, true);
    WithEditor([this](DoorGroupEditWidget& editor) {
        QCOMPARE(editor.GetTitle(), QStringLiteral("Edit DoorGroup"));
        // The offline controller's door is missing from the tree, so the operator can neither see
        // nor untick it. The save must not take its absence for an unticked door.
        QVERIFY(!TreeCheckBox::Shown(editor.DoorTree(), kKindDoor, Door(kTower, 1)).isValid());
        QVERIFY(TreeCheckBox::Click(editor.DoorTree(), kKindDoor, Door(kOffice, 3)));
        QTest::mouseClick(editor.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    });
    PressRowButton(*page, 0, ACSTableOperateItemWidget::BtnEdit);
    QVERIFY(m_editorRan);

    // Compared as a set because the order in which the doors come back does not matter here.
    std::vector<DoorGroupDoor_t> stored;
    Rights()->QueryDoorGroupDoors(7, stored);
    QSet<qint64> doors;
    for (const DoorGroupDoor_t& door : stored)
        doors.insert(qint64(door.DoorUniqueID));
    // Door 0 from before, the newly ticked door 3, and the tower door the editor could not show.
    QCOMPARE(doors, (QSet<qint64>{Door(kOffice, 0), Door(kOffice, 3), Door(kTower, 1)}));
    const QString office = QStringLiteral("0@%1,3@%1").arg(Slot(kOfficeHours, kOffice) - 1);
    // The edit itself sends the changed doors to the controller that is online; the test does not
    // start a download.
    QCOMPARE(Cards(kOffice), QStringList{"DGL00001/4001:" + office});
    // Still one use after a second office door was added, and the tower's use is kept while it is
    // offline.
    QCOMPARE(Uses(kOfficeHours, kOffice), 1);
    QCOMPARE(Uses(kOfficeHours, kTower), 1);
    QCOMPARE(page->Detail()->DoorsTitle()->text(), QStringLiteral("DoorGroup(3)"));
    // Back to 0, the value of a page on which nothing was started.
    QCOMPARE(page->Operation(), 0);
}

// Two controllers hold the group's doors and one is away: the persons go to the other, the group lists
// them, and both the closing prompt and the failure list say which controller missed them and which has them.
void TestDoorGroupListWidget::downloadWithAControllerOfflineSaysWhich()
{
    StoreGroup(9, QStringLiteral("Both towers"), kOfficeHours, {StoredDoor(kOffice, 0), StoredDoor(kTower, 1)});
    auto page = NewPage();
    QVERIFY(page);
    SetOffline(kTower, true);
    // ChoosePersons() is not used here because it requires the download to succeed, while this one
    // must report failure.
    QVERIFY(Rights()->SaveDoorGroupUsers(9, Users({1, 2}), {}));
    // False means that at least one controller was missed, not that nothing was written: the
    // office controller holds both cards afterwards.
    QVERIFY(!Rights()->RightDataDownDoorGroup(page.get(), page->PageGroups().front(), false));
    page->RefreshCurrentDoorGroup();
    QCOMPARE(Cards(kOffice).size(), 2);
    // The prompt puts a line break after every controller; the failure list below joins the same
    // sentences into one line behind "Update failure: ".
    QCOMPARE(Boxes().LastText(), QStringLiteral("Tower Doors: offline, nothing was written to it;\r\n"
                                                "Written to: Office Doors;\r\n"));
    QCOMPARE(page->Detail()->UsersTitle()->text(), QStringLiteral("Person List(2)"));

    AcsRightDownFailure failures(nullptr, Rights());
    failures.SetObjectType(RightDownTask_t::ObjectDoorGroup);
    failures.Refresh();
    // One row for the group, although two persons were not delivered.
    QCOMPARE(failures.Model()->rowCount(), 1);
    QCOMPARE(failures.Model()->index(0, AcsRightDownFailure::ColDescription).data().toString(),
             QStringLiteral("Update failure: Tower Doors: offline, nothing was written to it; Written to: Office Doors"));

    // Back online, the retry sends the group's persons to the controller that missed them.
    SetOffline(kTower, false);
    QVERIFY(Rights()->RetryDownFailuresOfKind(RightDownTask_t::ObjectDoorGroup, false));
    // QTRY_COMPARE keeps the event loop running until the value fits or its timeout ends, so the
    // cards may arrive after the retry call has returned.
    QTRY_COMPARE(Cards(kTower).size(), 2);
    QCOMPARE(Rights()->CountDownFailures(RightDownTask_t::ObjectDoorGroup), 0);
}

// A delete whose download misses a controller keeps the group listed for the retry; once the retry has
// taken it off that controller, the group is gone from the store and from the page.
void TestDoorGroupListWidget::groupDeletedOnARetryLeavesTheList()
{
    StoreGroup(5, QStringLiteral("Roof"), kOfficeHours, {StoredDoor(kOffice, 0), StoredDoor(kTower, 1)});
    // A second group that is not deleted shows that the retry takes away the right row and leaves
    // the other one.
    StoreGroup(6, QStringLiteral("Cellar"), kOfficeHours, {StoredDoor(kOffice, 3)});
    auto page = NewPage();
    QVERIFY(page);
    // Puts a card on the tower, so that the delete has something to remove from the controller
    // that will be missed.
    ChoosePersons(*page, 5, Users({1}), {});
    QCOMPARE(Cards(kTower).size(), 1);

    SetOffline(kTower, true);
    // Row 0 is "Roof", as the first Listed() check below confirms.
    PressRowButton(*page, 0, ACSTableOperateItemWidget::BtnDelete);
    QCOMPARE(Rights()->CountDownFailures(RightDownTask_t::ObjectDoorGroup), 1);
    QCOMPARE(Listed(*page), (QStringList{"Roof|Office hours", "Cellar|Office hours"}));

    SetOffline(kTower, false);
    QVERIFY(Rights()->RetryDownFailuresOfKind(RightDownTask_t::ObjectDoorGroup, false));
    QTRY_COMPARE(Cards(kTower), QStringList());
    QCOMPARE(Rights()->CountDownFailures(RightDownTask_t::ObjectDoorGroup), 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP WHERE DoorGroupID = 5"), 0);
    // Nobody touches the page after the retry: the row has to disappear without a query or a
    // refresh by the test.
    QTRY_COMPARE(Listed(*page), QStringList{"Cellar|Office hours"});
    QCOMPARE(Rights()->CountDoorGroups(QString(), 0), 1);
}

void TestDoorGroupListWidget::refusedSaveKeepsTheEditorOpen_data()
{
    QTest::addColumn<bool>("adding");
    // The event part of an SQLite trigger, inserted as it stands after "CREATE TRIGGER refuse
    // BEFORE ".
    QTest::addColumn<QByteArray>("refused");
    // A new group whose doors the store refuses after taking the group row; a changed group whose row it
    // refuses after its old time zone's slots were released.
    QTest::newRow("add, doors refused") << true << QByteArray("INSERT ON ACS_DOOR_GROUP_DOOR");
    QTest::newRow("modify, group refused") << false << QByteArray("UPDATE ON ACS_DOOR_GROUP");
}

void TestDoorGroupListWidget::refusedSaveKeepsTheEditorOpen()
{
    QFETCH(bool, adding);
    QFETCH(QByteArray, refused);
    if (!adding)
        StoreGroup(8, QStringLiteral("Night watch"), kOfficeHours, {StoredDoor(kOffice, 1)});
    auto page = NewPage();
    QVERIFY(page);
    const QStringList listed = Listed(*page);
    // Created only now, because StoreGroup() above inserts door rows itself and must not be
    // refused. RAISE(ABORT) undoes just the statement that fired the trigger; whatever the save
    // wrote before it stays unless the save rolls it back, and that is what the counts taken in
    // the editor show.
    QVERIFY(SqliteExec(Db(), "CREATE TRIGGER refuse BEFORE " + refused + " BEGIN SELECT RAISE(ABORT, 'no'); END;"));

    const QString name = adding ? QStringLiteral("Lobby") : QStringLiteral("Night shift");
    const qint64 ticked = Door(kOffice, 2);
    // The lambda only records and the checks follow after the editor has closed, since a failed
    // check inside would leave the lambda before the second OK. The starting values are ones that
    // fail the checks if nothing gets recorded.
    bool keptOpen = false;
    QStringList keptInput;
    QStringList listedMeanwhile;
    int zoneUses = -1;
    int storedGroups = -1;
    bool closedOnceStored = false;
    // Capturing by reference works because the editor runs inside the click further down, while
    // these variables still exist.
    WithEditor([&](DoorGroupEditWidget& editor) {
        // The proposed or stored name is removed first; the typed keys would otherwise be added to
        // it.
        editor.NameEdit()->clear();
        QTest::keyClicks(editor.NameEdit(), name);
        editor.TimeZoneBox()->setCurrentIndex(editor.TimeZoneBox()->findText(QStringLiteral("Night")));
        QVERIFY(TreeCheckBox::Click(editor.DoorTree(), kKindDoor, ticked));
        QTest::mouseClick(editor.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);

        // Refused: said why, and everything the operator gave is still there to try again.
        keptOpen = editor.isVisible();
        keptInput << editor.NameEdit()->text() << editor.TimeZoneBox()->currentText()
                  << QString::number(TreeCheckBox::Shown(editor.DoorTree(), kKindDoor, ticked)
                                         .data(Qt::CheckStateRole)
                                         .toInt());
        listedMeanwhile = Listed(*page);
        // Two counts packed into one number: tens for office hours, units for Night. 10 means one
        // use of office hours and none of Night, 1 would mean that the refused save had already
        // moved the slot.
        zoneUses = Uses(kOfficeHours, kOffice) * 10 + Uses(6, kOffice);
        storedGroups = SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP");

        // The store takes it again: the same OK stores it and closes the editor.
        QVERIFY(SqliteExec(Db(), "DROP TRIGGER refuse;"));
        // Same dialog, same input: nothing is entered again between the two presses.
        QTest::mouseClick(editor.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        closedOnceStored = !editor.isVisible();
    });
    if (adding)
        QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    else
        PressRowButton(*page, 0, ACSTableOperateItemWidget::BtnEdit);
    QVERIFY(m_editorRan);

    QVERIFY(keptOpen);
    // One box for two presses of OK: the refusal is reported once, and the successful save says
    // nothing.
    QCOMPARE(Boxes().Shown().size(), 1);
    QCOMPARE(Boxes().Shown().first().text, QStringLiteral("DoorGroup save failure!\nThe access-control store refused "
                                                          "the change: nothing of it is saved."));
    QCOMPARE(keptInput, (QStringList{name, QStringLiteral("Night"), QString::number(Qt::Checked)}));
    QCOMPARE(listedMeanwhile, listed);
    // Nothing of the refused save is kept: no group row, and the slots are those of the stored groups.
    QCOMPARE(storedGroups, adding ? 0 : 1);
    // When modifying, the stored group still counts in office hours, so its released slot must
    // have been taken back. When adding, neither zone may be in use.
    QCOMPARE(zoneUses, adding ? 0 : 10);

    QVERIFY(closedOnceStored);
    QCOMPARE(Listed(*page), QStringList{name + "|Night"});
    // Zero in both cases: the new group never used office hours, and the changed one has moved to
    // Night.
    QCOMPARE(Uses(kOfficeHours, kOffice), 0);
    QCOMPARE(Uses(6, kOffice), 1);
    std::vector<DoorGroupDoor_t> doors;
    Rights()->QueryDoorGroupDoors(page->PageGroups().front().DoorGroupID, doors);
    QSet<qint64> stored;
    for (const DoorGroupDoor_t& door : doors)
        stored.insert(qint64(door.DoorUniqueID));
    // Modifying keeps the group's own door 1 and adds the ticked door 2; the new group has only
    // the ticked one.
    QCOMPARE(stored, adding ? QSet<qint64>{ticked} : (QSet<qint64>{Door(kOffice, 1), ticked}));
}

void TestDoorGroupListWidget::deleteCheckedGroups()
{
    for (uint32_t id = 1; id <= 3; ++id)
        StoreGroup(id, QStringLiteral("Wing %1").arg(id), kOfficeHours, {StoredDoor(kOffice, int(id))});
    // Groups that share a zone on one controller add up, so deleting two of the three must bring
    // the count down to 1.
    QCOMPARE(Uses(kOfficeHours, kOffice), 3);
    auto page = NewPage();
    QVERIFY(page);
    for (int row : {0, 2})
        page->Model()->item(row, DoorGroupListWidget::ColCheck)->setCheckState(Qt::Checked);
    // Used up by the next box only. The second press of Delete has no queued answer and gets the
    // default, which confirms.
    Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete the selected DoorGroup?"));
    QCOMPARE(page->Model()->rowCount(), 3);

    // The rows are not ticked again: cancelling has to leave the ticks on rows 0 and 2 as they
    // were.
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Listed(*page), QStringList{"Wing 2|Office hours"});
    QCOMPARE(page->CurrentRow(), 0);
    QCOMPARE(page->Detail()->ShownGroup().DoorGroupID, 2u);
    QCOMPARE(Uses(kOfficeHours, kOffice), 1);
}

void TestDoorGroupListWidget::deletingTheLastPagesOnlyGroup()
{
    // Eleven groups at ten to a page leave exactly one on the second page.
    for (uint32_t id = 1; id <= 11; ++id)
        StoreGroup(id, QStringLiteral("Floor %1").arg(id), 0, {StoredDoor(kOffice, int(id % 4))});
    auto page = NewPage();
    QVERIFY(page);
    page->OnPage(2);
    QCOMPARE(Listed(*page), QStringList{"Floor 11|All Day Timezone"});
    PressRowButton(*page, 0, ACSTableOperateItemWidget::BtnDelete);
    // Page 2 no longer exists after the delete, so the page has to step back to 1 instead of
    // showing an empty list.
    QCOMPARE(page->CurrentPage(), 1);
    QCOMPARE(page->PagedTable()->GetTotalPage(), 1);
    QCOMPARE(page->PagedTable()->GetCurPage(), 1);
    QCOMPARE(page->Model()->rowCount(), 10);
    // The page stepped back to follows the usual rule: its last row, group 10, is current and
    // shown in the detail.
    QCOMPARE(page->CurrentRow(), 9);
    QCOMPARE(page->Detail()->ShownGroup().DoorGroupID, 10u);
}

void TestDoorGroupListWidget::headerBoxTicksThePageForDelete()
{
    for (uint32_t id = 1; id <= 3; ++id)
        StoreGroup(id, QStringLiteral("Hall %1").arg(id), kOfficeHours, {StoredDoor(kOffice, int(id))});
    auto page = NewPage();
    QVERIFY(page);
    // The select-all box the paged table's header draws in column 0.
    const auto ticked = [&page] {
        // Counted from the model anew at every call, so the same lambda serves before and after a
        // click.
        return page->Model()->CheckedRows(DoorGroupListWidget::ColCheck).size();
    };
    // The header box toggles: the first click ticks all three rows, the second clears them, and
    // the third, before Delete, ticks them again.
    QVERIFY(ClickHeaderBox(page->Table()));
    QCOMPARE(ticked(), 3);
    QVERIFY(ClickHeaderBox(page->Table()));
    QCOMPARE(ticked(), 0);

    QVERIFY(ClickHeaderBox(page->Table()));
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete the selected DoorGroup?"));
    QCOMPARE(page->Model()->rowCount(), 0);
    // Rows with OperatorType 3 are left out of the count, so this holds whether a deleted group's
    // row is gone or still there with that value.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP WHERE OperatorType <> 3"), 0);
    QCOMPARE(Uses(kOfficeHours, kOffice), 0);
}

// Generates main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDoorGroupListWidget)
#include "tst_doorgrouplistwidget.moc"
