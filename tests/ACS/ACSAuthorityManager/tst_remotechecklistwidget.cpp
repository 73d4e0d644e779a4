// The remote-check page and its editor against simulated controllers: a rule added through the editor
// reaches its door with its time zone, the editor's refusals, the time zones a door is offered, failed
// downloads and stores that change nothing (slot references included), and rows that follow renamed
// controllers, doors and time zones and leave with a deleted controller.
#include <sqlite3.h>

#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsdevicetree.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/remotecheckeditwidget.h"
#include "ACS/ACSAuthorityManager/remotechecklistwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "netsdk/qxnetsdk.h"
#include "qtalclientapp.h"
#include "support/acsreadersite.h"
#include "support/controllerpick.h"
#include "support/formwidgetrows.h"
#include "support/headerboxclick.h"
#include "support/itemcheckclick.h"
#include "support/keptconfig.h"
#include "support/modaleditorrun.h"
#include "support/korvanetestenv.h"
#include "support/sqlitenumber.h"

namespace {

// Both names are handed to AcsReaderSite at start and used afterwards to look up device ids. A
// test that renames a controller therefore has to fetch the id first.
const char kOffice[] = "Office Doors";
const char kZrn[] = "Zrn Doors";
// The position in this array is the zero-based door index: kDoors[1] is stored with DoorID 1 and
// read back as channel 1 of the controller's AccessControl configuration.
const char* const kDoors[] = {"Main Door", "Office Door", "Store Door", "Server Door"};
// These three ids repeat the rows that init() inserts into ACS_TIME_GROUP, and the two have to be
// changed together. kSpecial is the one with SpecialDayScheduleEnable set, which decides which
// doors are offered it.
constexpr uint32_t kDayShift = 30;
constexpr uint32_t kSpecial = 31;
constexpr uint32_t kNightShift = 32;
// The answer given to each message box while a test runs. It makes a delete question count as
// agreed, so a click on a delete button goes through to the deletion without anyone at the screen.
constexpr int kConfirm = 0x400;

// What a test does inside the editor while it runs modally.
using EditorSteps = std::function<void(RemoteCheckEditWidget&)>;

// Keeps the order of the entries, so the comparisons made with it check the order of the offer as
// well as its content.
QStringList ChoiceTexts(const LXGUI::LXComboBox* choice)
{
    QStringList texts;
    for (int i = 0; i < choice->count(); ++i)
        texts << choice->itemText(i);
    return texts;
}

} // namespace

// One site with two simulated controllers serves the whole run, while init() gives each test empty
// rule tables and the same three time zones. A test stores its starting rules, then creates a
// page, drives it with real clicks, and compares four places: the table model, the rule list, the
// database and the door configuration kept by the controller.
class TestRemoteCheckListWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void theEditorOpensOnItsForm();
    void addedRuleReachesItsDoorAndModifyChangesItsZone();
    void editorRefusals_data();
    void editorRefusals();
    void doorsAreOfferedTheirFamilysZones();
    void failedDownloadsChangeNothing();
    void failedStoreGivesTheSlotsBack();
    void rowsFollowRenamesAndLeaveWithTheController();

private:
    // The same handle is given to Rights() in initTestCase(), so SQL run by a test and SQL run by
    // the code under test see one database, triggers included.
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    // QVERIFY returns from the function it stands in, so a failing statement marks the test as
    // failed but the caller still runs on. The same holds for the other void helpers here.
    void Exec(const QByteArray& sql) { QVERIFY(SqliteExec(Db(), sql)); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    MessageBoxAnswerer& Boxes() { return m_site->Env().Boxes(); }
    QStringList ShownTexts() { return Boxes().ShownTexts(); }
    qint64 Office() const { return m_site->Device(kOffice); }
    // Turns a door index into the id that the door has among all channels. The picker and
    // DoorUniqueID work with this id, while DoorID holds the plain index.
    qint64 Door(const char* device, int index) const { return m_site->Channel(device, MeridLogic::ChannelDoor, index); }
    std::unique_ptr<RemoteCheckListWidget> NewPage();
    // Runs the steps in the editor that the click opens, then cancels it if it is still open.
    void InEditor(QWidget* opener, const EditorSteps& steps);
    static bool PickDoor(RemoteCheckEditWidget& editor, const QString& door);
    static void ChooseZone(RemoteCheckEditWidget& editor, const QString& zone);
    static void Save(RemoteCheckEditWidget& editor);
    void AddThroughEditor(RemoteCheckListWidget& page, const QString& door, const QString& zone);
    QPushButton* RowButton(RemoteCheckListWidget& page, int row, const char* name);
    // A stored rule with its slot reference, as a save leaves it.
    void StoreRule(uint32_t key, int door, uint32_t zone, int enable = 1);
    int UseNumber(uint32_t zone);
    void SetRefusing(bool refusing);  // false: the controller answers again, online
    void Tick(RemoteCheckListWidget& page, int row);

    std::unique_ptr<AcsReaderSite> m_site;
};

void TestRemoteCheckListWidget::initTestCase()
{
    // Qt finds the arguments of queued signals by type name, so the spelling int64_t has to be
    // registered before a signal declared with it can cross threads.
    qRegisterMetaType<int64_t>("int64_t");
    m_site.reset(new AcsReaderSite({kOffice, kZrn}));
    QVERIFY(m_site->Ready());
    // Has to come before the first init(), which loads time zones and rules through Rights().
    Rights()->InitDatabase(Db());
    Rights()->SetTaskWaitLimit(30000);
}

void TestRemoteCheckListWidget::cleanupTestCase()
{
    // Taken away before the site goes, so that no answerer is left in place while the site is torn
    // down.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_site.reset();
}

void TestRemoteCheckListWidget::init()
{
    // The trigger is dropped first because failedStoreGivesTheSlotsBack() ends with one in place,
    // and the next test's updates of a rule would abort on it. The zones that follow are a day
    // shift from 08:00 to 17:30, a night shift from 22:00 to 23:59, and a special zone with no
    // times.
    Exec("DROP TRIGGER IF EXISTS refuse; DELETE FROM ACS_REMOTECHECK; DELETE FROM ACS_DEVICE_TIMEGROUP; "
         "DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME;"
         "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex, SpecialDayScheduleEnable) "
         "VALUES (30, 'Day shift', 0, 0, 0), (31, 'Special check', 0, 0, 1), (32, 'Night shift', 0, 0, 0);"
         "INSERT INTO ACS_TIME (TimeID, TimeZoneID, WeekIndex, Time1_StartHour, Time1_StartMin, Time1_EndHour, "
         "Time1_EndMin) VALUES (1, 30, 1, 8, 0, 17, 30), (2, 32, 1, 22, 0, 23, 59)");
    // The rows above were written behind the back of Rights(). Both lists are loaded again so that
    // it does not go on working with the zones and rules of the previous test.
    Rights()->LoadTimeZones();
    Rights()->LoadRemoteChecks();
    // Emptied for each test, since the checks on LastText() and Shown() would otherwise find a box
    // from the test before.
    Boxes().Clear();
    Boxes().SetPolicy([](const LXGUI::MessageBoxRequest&) { return kConfirm; });
}

void TestRemoteCheckListWidget::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    Boxes().SetPolicy(nullptr);
    // QtTest calls cleanup() after a failed test too, so a test that stopped while the controller
    // was refusing does not hand that state to the next one.
    SetRefusing(false);
}

// Rules meant to be in the table from the start are stored before this call. The page is shown
// because the tests click on its buttons, its header and its rows.
std::unique_ptr<RemoteCheckListWidget> TestRemoteCheckListWidget::NewPage()
{
    std::unique_ptr<RemoteCheckListWidget> page(new RemoteCheckListWidget(m_site->Services()));
    page->resize(1007, 600);
    page->show();
    return page;
}

// Affects the Office controller alone; the other one keeps answering.
void TestRemoteCheckListWidget::SetRefusing(bool refusing)
{
    QVERIFY(m_site->SetRefusing(kOffice, refusing));
}

void TestRemoteCheckListWidget::InEditor(QWidget* opener, const EditorSteps& steps)
{
    QVERIFY(RunModalEditor<RemoteCheckEditWidget>(opener, steps));
}

// True says that the node was found and clicked, not that the door is now selected. A greyed-out
// door gives true as well and leaves the selection as it was, so a test that cares compares
// GetSelectedId().
bool TestRemoteCheckListWidget::PickDoor(RemoteCheckEditWidget& editor, const QString& door)
{
    return ClickTreeNodeOnce(editor.DoorPicker(), door);
}

void TestRemoteCheckListWidget::ChooseZone(RemoteCheckEditWidget& editor, const QString& zone)
{
    LXGUI::LXComboBox* choice = editor.TimeZoneChoice();
    const int index = choice->findText(zone);
    // A zone that the chosen door is not offered gives a negative index. The check reports it by
    // name instead of passing that index on, which would leave the choice without an entry.
    QVERIFY2(index >= 0, qPrintable(zone));
    choice->setCurrentIndex(index);
}

void TestRemoteCheckListWidget::Save(RemoteCheckEditWidget& editor)
{
    // Clicks the real button, so the editor's own checks run. On a refusal the editor stays open,
    // and InEditor() then cancels it.
    QTest::mouseClick(editor.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
}

void TestRemoteCheckListWidget::AddThroughEditor(RemoteCheckListWidget& page, const QString& door, const QString& zone)
{
    InEditor(page.AddButton(), [&](RemoteCheckEditWidget& editor) {
        // The door comes first: picking one fills the zone choice anew and puts it back on its
        // first entry, so a zone chosen earlier would be lost.
        QVERIFY(PickDoor(editor, door));
        ChooseZone(editor, zone);
        Save(editor);
    });
}

QPushButton* TestRemoteCheckListWidget::RowButton(RemoteCheckListWidget& page, int row, const char* name)
{
    QWidget* cell = page.OperationCell(row);
    // Null when the row has no operation cell or the cell has no button with that object name. The
    // callers pass the result straight to a click, so the row must exist.
    return cell ? cell->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

void TestRemoteCheckListWidget::StoreRule(uint32_t key, int door, uint32_t zone, int enable)
{
    Nexa::AcsRemoteCheck_t rule;
    rule.KeyID = key;
    rule.DeviceID = Office();
    rule.DoorID = door;
    rule.DoorUniqueID = Door(kOffice, door);
    rule.TimeZoneID = zone;
    rule.Enable = enable;
    // The reference is counted before the rule is added, so the starting state has one use for
    // each stored rule: two rules on the day shift give a UseNumber of 2.
    QCOMPARE(Rights()->AddDeviceTimeZoneRef(zone, Office()), 0);
    QCOMPARE(Rights()->AddRemoteCheck(rule), 0);
}

int TestRemoteCheckListWidget::UseNumber(uint32_t zone)
{
    // SUM over no rows is NULL, which COALESCE turns into 0. A zone that never had a slot and one
    // whose uses have all been given back therefore both read as 0.
    return SqliteNumber(Db(), "SELECT COALESCE(SUM(UseNumber), 0) FROM ACS_DEVICE_TIMEGROUP WHERE TimeZoneID = "
                                  + QByteArray::number(zone) + " AND DeviceID = " + QByteArray::number(Office()));
}

void TestRemoteCheckListWidget::Tick(RemoteCheckListWidget& page, int row)
{
    ClickItemCheck(page.Table(), page.Table()->model()->index(row, RemoteCheckListWidget::ColCheck));
    // A click toggles the box, so this also proves that it was not ticked before.
    QCOMPARE(page.Model()->item(row, RemoteCheckListWidget::ColCheck)->checkState(), Qt::Checked);
}

void TestRemoteCheckListWidget::theEditorOpensOnItsForm()
{
    const QVariant none;
    // Each row gives a widget's object name and class, its smallest and largest size, its text and
    // its grid cell. Equal sizes mean a fixed widget: the door label is fixed at 100 wide but free
    // in height, the two choices are fixed at 200 by 24.
    const std::vector<FormWidgetRow> rows = {
        {"lbDoor", "QLabel", "", {100, 0}, {100, QWIDGETSIZE_MAX}, "", "Door:", none, {}, "0,0"},
        {"cmbDoorSelect", "AcsComboBoxTreeCtrl", "", {200, 24}, {200, 24}, "", none, none, {}, "0,1"},
        {"lbDoorGroupTimeZone", "QLabel", "", {100, 22}, {100, 22}, "", "TimeZone:", none, {}, "1,0"},
        {"cmbTimeZoneSelect", "LXGUI::LXComboBox", "", {200, 24}, {200, 24}, "", none, none, {}, "1,1"},
    };
    std::unique_ptr<RemoteCheckListWidget> page = NewPage();
    InEditor(page->AddButton(), [&](RemoteCheckEditWidget& editor) {
        QWidget* central = editor.GetCentralWidget();
        // The helper returns a list of differences as text, so comparing with an empty string
        // makes a failure print what differs.
        QCOMPARE(FormWidgetMismatches(central, rows), QString());
        auto* layout = qobject_cast<QVBoxLayout*>(central->layout());
        QVERIFY(layout);
        QCOMPARE(layout->contentsMargins(), QMargins(18, 18, 18, 10));
        QCOMPARE(layout->spacing(), 10);
        QCOMPARE(layout->itemAt(0)->layout()->spacing(), 10);
        QCOMPARE(editor.size(), QSize(368, 180));
        QCOMPARE(editor.GetTitle(), QString("RemoteCheck Add"));
        QCOMPARE(editor.GetButton(LXGUI::LXCustomDialog::Ok)->text(), QString("Save"));
        QCOMPARE(editor.GetButton(LXGUI::LXCustomDialog::Cancel)->text(), QString("Cancel"));
        // Before a door is chosen every time zone is offered, all day first.
        LXGUI::LXComboBox* choice = editor.TimeZoneChoice();
        QCOMPARE(ChoiceTexts(choice), (QStringList{"All Day Timezone", "Day shift", "Special check", "Night shift"}));
        QCOMPARE(choice->currentIndex(), 0);
        // The entries carry the zone id as their data. All day has 0 here, although a rule saved
        // with it is stored with zone 255.
        QCOMPARE(choice->itemData(0).toUInt(), 0u);
        QCOMPARE(choice->itemData(2).toUInt(), kSpecial);
    });
}

// Follows one rule through its whole life: added, changed and deleted, with the database, the slot
// count and the controller's door checked after each step.
void TestRemoteCheckListWidget::addedRuleReachesItsDoorAndModifyChangesItsZone()
{
    auto page = NewPage();
    QCOMPARE(page->Model()->rowCount(), 0);
    QCOMPARE(page->CurrentRow(), -1);

    AddThroughEditor(*page, kDoors[1], "Day shift");
    // A save that succeeds is silent, so a box at this point would mean a refusal or a failure.
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(page->Model()->rowCount(), 1);
    QStringList texts;
    // Walks the text columns by number, which relies on the device, door and time zone columns
    // standing next to each other in that order.
    for (int column = RemoteCheckListWidget::ColDevice; column <= RemoteCheckListWidget::ColTimeZone; ++column)
        texts << page->Model()->index(0, column).data().toString();
    QCOMPARE(texts, (QStringList{kOffice, kDoors[1], "Day shift"}));
    QVERIFY(page->EnableSwitch(0)->isToggled());
    QCOMPARE(page->CurrentRow(), 0);
    QVERIFY(page->Table()->selectionModel()->isRowSelected(0, QModelIndex()));
    // Stored with its device id whole, its slot taken, and on the controller's door with that slot.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_REMOTECHECK WHERE DoorID = 1 AND TimeZoneID = 30 AND "
                                "Enable = 1 AND OperatorType = 1 AND DeviceID = " + QByteArray::number(Office())),
             1);
    QCOMPARE(UseNumber(kDayShift), 1);
    DoorCfg_t door;
    // Reads what the simulated controller has kept for channel 1, so the check covers what arrived
    // and not merely what was sent.
    QVERIFY(KeptConfig(AlarmSite::Serial(kOffice).c_str(), "AccessControl", 1, door));
    QCOMPARE(door.nRemoteCheckBySchedule, 1);
    // Slots are counted from 1 in the database and from 0 on the controller: a zone in slot 1 has
    // to show up here as schedule 0.
    QCOMPARE(door.nRemoteCheckSchedule, Rights()->GetDeviceTimeZoneSeq(kDayShift, Office()) - 1);
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/remotechecklistwidget.png")));

    // Modify: the door is fixed, the zone becomes all day and gives its slot back.
    InEditor(RowButton(*page, 0, "BtnEdit"), [&](RemoteCheckEditWidget& editor) {
        QCOMPARE(editor.GetTitle(), QStringLiteral("RemoteCheck Edit"));
        QVERIFY(!editor.DoorPicker()->Combo()->isVisible());
        QCOMPARE(editor.TimeZoneChoice()->currentText(), QStringLiteral("Day shift"));
        ChooseZone(editor, "All Day Timezone");
        Save(editor);
    });
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(page->Model()->index(0, RemoteCheckListWidget::ColTimeZone).data().toString(), QStringLiteral("All Day Timezone"));
    QCOMPARE(page->CurrentRow(), 0);
    // All day is stored as zone 255, and OperatorType has gone from 1 for an added rule to 2 for a
    // modified one. The row was updated in place, as the single row at the end of the edit shows.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_REMOTECHECK WHERE TimeZoneID = 255 AND OperatorType = 2"), 1);
    QCOMPARE(UseNumber(kDayShift), 0);
    QVERIFY(KeptConfig(AlarmSite::Serial(kOffice).c_str(), "AccessControl", 1, door));
    // The two flags change places: a rule on a time zone sets the schedule flag, an all-day rule
    // sets the always flag and clears the other, and a deleted rule leaves always at 0.
    QCOMPARE(door.nRemoteCheckAlways, 1);
    QCOMPARE(door.nRemoteCheckBySchedule, 0);

    // Deleted from its row: gone from the controller's door too.
    QTest::mouseClick(RowButton(*page, 0, "BtnDelete"), Qt::LeftButton);
    // The policy has already agreed to this question by the time the click returns, so the row is
    // gone in the next check.
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete this remotecheck?"));
    QCOMPARE(page->Model()->rowCount(), 0);
    QCOMPARE(page->CurrentRow(), -1);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_REMOTECHECK"), 0);
    QVERIFY(KeptConfig(AlarmSite::Serial(kOffice).c_str(), "AccessControl", 1, door));
    QCOMPARE(door.nRemoteCheckAlways, 0);
}

void TestRemoteCheckListWidget::editorRefusals_data()
{
    QTest::addColumn<QString>("door");     // empty: none picked
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("full");        // every slot of the controller taken by other zones
    QTest::addColumn<QString>("refusal");  // empty: saved
    QTest::newRow("no door") << "" << "All Day Timezone" << false << "Channel is empty!";
    QTest::newRow("door with a rule") << kDoors[0] << "All Day Timezone" << false << "The remotecheck door has be used!";
    QTest::newRow("no slot left") << kDoors[2] << "Day shift" << true << "The max timezone count of one device is 128!";
    // The counterpart of the row above it: the controller is just as full, but an all-day rule
    // takes no slot and is saved, which leaves two rules.
    QTest::newRow("all day needs no slot") << kDoors[2] << "All Day Timezone" << true << "";
}

void TestRemoteCheckListWidget::editorRefusals()
{
    QFETCH(QString, door);
    QFETCH(QString, zone);
    QFETCH(bool, full);
    QFETCH(QString, refusal);
    // This all-day rule on door 0 is what the second data row collides with. It also explains the
    // counts at the end: 1 after a refusal, 2 after a save.
    StoreRule(Rights()->GetNewKeyID(8), 0, 255);
    // The recursion starts at 1 and stops once i reaches 128, which gives 128 rows: zones 1001 to
    // 1128 in slots 1 to 128. Their ids stay clear of 30 to 32, so the day shift has no slot yet
    // on this controller and would need a new one.
    if (full)
        Exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 128) "
             "INSERT INTO ACS_DEVICE_TIMEGROUP (TimeZoneID, DeviceID, DeviceTimeZoneSEQ, UseNumber, OperatorType) "
             "SELECT 1000 + i, " + QByteArray::number(Office()) + ", i, 1, 1 FROM k");
    auto page = NewPage();
    InEditor(page->AddButton(), [&](RemoteCheckEditWidget& editor) {
        QCOMPARE(editor.GetTitle(), QStringLiteral("RemoteCheck Add"));
        if (door == kDoors[0]) {
            // Greyed out in the picker, so a rule that came meanwhile: the door is chosen all the same.
            editor.DoorPicker()->SetSelectedId(Door(kOffice, 0));
        } else if (!door.isEmpty()) {
            QVERIFY(PickDoor(editor, door));
        }
        ChooseZone(editor, zone);
        Save(editor);
        // A refusal leaves the editor open with its entries.
        QCOMPARE(editor.isVisible(), !refusal.isEmpty());
    });
    // With no box shown since init() cleared them, the last text is empty, which is what the saved
    // row expects as its refusal.
    QCOMPARE(Boxes().LastText(), refusal);
    QCOMPARE(page->Model()->rowCount(), refusal.isEmpty() ? 2 : 1);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_REMOTECHECK"), refusal.isEmpty() ? 2 : 1);
}

// The offer depends on the controller that the door belongs to. Only zone 31 has
// SpecialDayScheduleEnable set: the door of the second controller is offered that one, an Office
// door is offered 30 and 32, and all day is open to both.
void TestRemoteCheckListWidget::doorsAreOfferedTheirFamilysZones()
{
    StoreRule(Rights()->GetNewKeyID(8), 0, 255);
    auto page = NewPage();
    InEditor(page->AddButton(), [&](RemoteCheckEditWidget& editor) {
        LXGUI::LXComboBox* choice = editor.TimeZoneChoice();
        QCOMPARE(ChoiceTexts(choice), (QStringList{"All Day Timezone", "Day shift", "Special check", "Night shift"}));
        // A door with its rule cannot be picked.
        const qint64 before = editor.DoorPicker()->GetSelectedId();
        QVERIFY(PickDoor(editor, kDoors[0]));
        // The click itself succeeded, so the unchanged id and the unchanged count of four entries
        // are what show that the greyed-out door was not taken.
        QCOMPARE(editor.DoorPicker()->GetSelectedId(), before);
        QCOMPARE(choice->count(), 4);

        QVERIFY(PickDoor(editor, QStringLiteral("Zrn Front")));
        QCOMPARE(editor.DoorPicker()->GetSelectedId(), Door(kZrn, 0));
        QCOMPARE(ChoiceTexts(choice), (QStringList{"All Day Timezone", "Special check"}));
        QVERIFY(PickDoor(editor, kDoors[3]));
        QCOMPARE(ChoiceTexts(choice), (QStringList{"All Day Timezone", "Day shift", "Night shift"}));
        // The new list starts on all day again, whatever stood there for the door picked before.
        QCOMPARE(choice->currentIndex(), 0);
    });
}

// Runs every change once against a refusing controller, where nothing may move, and then repeats
// switching and deleting once it answers, to show that the failed attempts left nothing behind
// that blocks them.
void TestRemoteCheckListWidget::failedDownloadsChangeNothing()
{
    const uint32_t key = Rights()->GetNewKeyID(8);
    StoreRule(key, 0, kDayShift);
    // One new key serves both rules by adding 1, which keeps them distinct. Both use the day
    // shift, so its use count starts at 2.
    StoreRule(key + 1, 1, kDayShift);
    auto page = NewPage();
    QCOMPARE(page->Model()->rowCount(), 2);
    // Switched on only after the rules are stored and the page is filled, so the refusal meets the
    // user's actions and not the preparation.
    SetRefusing(true);

    // Switching off: the switch comes back on, the stored rule stays enabled.
    LXGUI::LXSwitchButton* toggle = page->EnableSwitch(0);
    QTest::mouseClick(toggle, Qt::LeftButton);
    // The click flips the switch off and the failed download flips it on again before the click
    // returns, so no waiting is needed.
    QVERIFY(toggle->isToggled());
    QCOMPARE(page->RemoteChecks().front().Enable, 1);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_REMOTECHECK WHERE Enable = 1"), 2);

    // A modification keeps the old zone and its reference, and takes none for the new one.
    InEditor(RowButton(*page, 0, "BtnEdit"), [&](RemoteCheckEditWidget& editor) {
        ChooseZone(editor, "Night shift");
        Save(editor);
    });
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_REMOTECHECK WHERE TimeZoneID = 30"), 2);
    // Still 2 for the old zone and 0 for the new one: a download that fails must leave the balance
    // of slots as it was, or slots would run out with no rule using them.
    QCOMPARE(UseNumber(kDayShift), 2);
    QCOMPARE(UseNumber(kNightShift), 0);

    // Deleting one or the ticked ones deletes nothing; the ticks go.
    QTest::mouseClick(RowButton(*page, 1, "BtnDelete"), Qt::LeftButton);
    Tick(*page, 0);
    Tick(*page, 1);
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QVERIFY(ShownTexts().contains(QStringLiteral("Are you sure to delete the selected remotecheck?")));
    QCOMPARE(page->Model()->rowCount(), 2);
    QVERIFY(page->Model()->CheckedRows(RemoteCheckListWidget::ColCheck).isEmpty());
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_REMOTECHECK"), 2);
    QCOMPARE(UseNumber(kDayShift), 2);

    // Once the controller answers, the same actions go through.
    SetRefusing(false);
    QTest::mouseClick(page->EnableSwitch(0), Qt::LeftButton);
    QVERIFY(!page->EnableSwitch(0)->isToggled());
    QCOMPARE(page->RemoteChecks().front().Enable, 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT Enable FROM ACS_REMOTECHECK WHERE KeyID = " + QByteArray::number(key)), 0);
    // Cleared so that the text checked next can only come from this click. The failed deletion has
    // taken the ticks away, so the button finds nothing selected and asks for a selection.
    Boxes().Clear();
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Be true select one remotecheck"));
    // Both ticked with the header's select-all box.
    QVERIFY(ClickHeaderBox(page->Table()));
    QCOMPARE(page->Model()->CheckedRows(RemoteCheckListWidget::ColCheck), (QList<int>{0, 1}));
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(page->Model()->rowCount(), 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_REMOTECHECK"), 0);
    // Each of the two deleted rules gives back its own use, from 2 down to 0.
    QCOMPARE(UseNumber(kDayShift), 0);
}

void TestRemoteCheckListWidget::failedStoreGivesTheSlotsBack()
{
    StoreRule(Rights()->GetNewKeyID(8), 0, kDayShift);
    auto page = NewPage();
    // Created after StoreRule(), whose own insert it would stop. RAISE(ABORT) makes the statement
    // fail while the controller goes on accepting downloads, so only the store fails.
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON ACS_REMOTECHECK BEGIN SELECT RAISE(ABORT, 'refused'); END");
    AddThroughEditor(*page, kDoors[2], "Night shift");
    QCOMPARE(Boxes().LastText(), QStringLiteral("RemoteCheck save failure!"));
    QCOMPARE(page->Model()->rowCount(), 1);
    QCOMPARE(UseNumber(kNightShift), 0);

    // Swaps the refusal from inserts to updates, because the edit that follows changes an existing
    // row. Both triggers carry one name, so the single DROP in init() clears whichever is left.
    Exec("DROP TRIGGER refuse; CREATE TRIGGER refuse BEFORE UPDATE ON ACS_REMOTECHECK BEGIN "
         "SELECT RAISE(ABORT, 'refused'); END");
    Boxes().Clear();
    InEditor(RowButton(*page, 0, "BtnEdit"), [&](RemoteCheckEditWidget& editor) {
        ChooseZone(editor, "Night shift");
        Save(editor);
    });
    QCOMPARE(Boxes().LastText(), QStringLiteral("RemoteCheck save failure!"));
    QCOMPARE(page->Model()->index(0, RemoteCheckListWidget::ColTimeZone).data().toString(), QStringLiteral("Day shift"));
    QCOMPARE(page->RemoteChecks().front().TimeZoneID, kDayShift);
    // A failed edit has to undo the use taken for the new zone and keep the old one: day shift
    // stays at 1, night shift returns to 0.
    QCOMPARE(UseNumber(kDayShift), 1);
    QCOMPARE(UseNumber(kNightShift), 0);
}

// Stands last among the tests because it renames and then deletes the Office controller, which the
// others look up by name.
void TestRemoteCheckListWidget::rowsFollowRenamesAndLeaveWithTheController()
{
    StoreRule(Rights()->GetNewKeyID(8), 2, kDayShift);
    auto page = NewPage();
    QCOMPARE(page->Model()->index(0, RemoteCheckListWidget::ColDoor).data().toString(), QString(kDoors[2]));

    QCOMPARE(AlarmSite::Logic()->SetDeviceParam(Door(kOffice, 2), "Stock Room"), 0);
    // The new name comes to the row by way of signals, so the check is repeated while events are
    // processed instead of being made once.
    QTRY_COMPARE(page->Model()->index(0, RemoteCheckListWidget::ColDoor).data().toString(), QStringLiteral("Stock Room"));
    // A renamed controller: the device manager's answer reaches the row through the authority database.
    // The site finds its controllers by name: keep the id before the name changes.
    const qint64 office = Office();
    MeridLogic::LogicDeviceInfo info;
    // ModifyDevice() takes the full set of connection data. The current values are read first and
    // passed back, so that the name is the only thing that changes.
    QCOMPARE(AlarmSite::Logic()->GetDeviceInfo(office, info), 0);
    QCOMPARE(AlarmSite::Logic()->ModifyDevice(office, "Front Office", info.m_address, uint32_t(info.m_port),
                                               info.m_userName, info.m_password, info.m_protocol,
                                               info.m_connectKind),
             0);
    QTRY_COMPARE(page->Model()->index(0, RemoteCheckListWidget::ColDevice).data().toString(),
                 QStringLiteral("Front Office"));
    // Works on a copy, so the zone held by Rights() keeps its old name until SaveTimeZone() is
    // called with the new one.
    TimeZone_t zone = *Rights()->FindTimeZone(kDayShift);
    zone.TimeZoneName = QStringLiteral("Early shift");
    QCOMPARE(Rights()->SaveTimeZone(zone), 0);
    // Compared once without waiting, unlike the two renames above: the row must have its new text
    // by the time SaveTimeZone() returns.
    QCOMPARE(page->Model()->index(0, RemoteCheckListWidget::ColTimeZone).data().toString(), QStringLiteral("Early shift"));

    // The controller goes, and its rule with it, from the table and from the database.
    QCOMPARE(AlarmSite::Logic()->DeleteDevice(office), 0);
    QTRY_COMPARE(page->Model()->rowCount(), 0);
    QVERIFY(page->RemoteChecks().empty());
    // Checked right after the row has gone, so the stored rule has to be deleted no later than its
    // row disappears.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_REMOTECHECK"), 0);
}

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestRemoteCheckListWidget)
#include "tst_remotechecklistwidget.moc"
