// The interlock page against simulated controllers: "Office Doors" (four doors, its interlock goes out
// through the authority download) and "Tower Doors" (three sub-controllers, its interlocks go straight to
// the controller and are answered one by one). Also the door-group panel of a centralized interlock.
#include <sqlite3.h>

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsdevicetree.h"
#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/centralizegroupselectwidget.h"
#include "ACS/ACSAuthorityManager/centralizemultidoorwidget.h"
#include "ACS/ACSAuthorityManager/multidooreditwidget.h"
#include "ACS/ACSAuthorityManager/multidooreditwidgetform.h"
#include "ACS/ACSAuthorityManager/multidoorlistwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxradiobutton.h"
#include "meridcomponent/grouptreectrl.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "netsdk/qxnetsdk.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsreadersite.h"
#include "support/headerboxclick.h"
#include "support/keptconfig.h"
#include "support/korvanetestenv.h"
#include "support/shownnode.h"
#include "support/sqlitenumber.h"
#include "support/testdeadline.h"

namespace {

// Indexed by the enum below, so the two must keep the same order. The names also serve as lookup
// keys for the simulated site and as the text expected in the device column and in failure
// messages.
const char* const kNames[] = {"Office Doors", "Tower Doors"};
enum { kOffice, kTower };
constexpr int kYes = 0x400;
// These ids match the two ACS_TIME_GROUP rows that init() inserts, 5 for 'Night' and 6 for 'Day'.
// Changing one side alone breaks the expected "zone:uses" strings such as "5:1".
constexpr uint32_t kNight = 5;
constexpr uint32_t kDay = 6;

using Queues = std::vector<std::vector<int32_t>>;

// Reduces a rule to its door indexes so that it can be compared with a literal. Queue order and
// door order both count, while DoorCount and MultiDoorLockID are dropped and have to be checked
// separately.
Queues QueuesOf(const Nexa::AcsMultiDoorLock_t& rule)
{
    Queues queues;
    for (const Nexa::AcsMultiDoorQueue_t& queue : rule.vecDoorQueue)
        queues.push_back(queue.vecDoorIndex);
    return queues;
}

// Looks the controller up afresh and returns a copy of its authority state. A copy taken before a
// save does not follow the controller, so tests call this again after each save they want to see.
Sim::SimAuthority Kept(int device)
{
    Sim::DeviceRecord record;
    AlarmSite::FindSiteDevice(kNames[device], &record);
    return record.authority;
}

// Takes the display text from the page's model, top row first. This is what the operator sees, and
// it can differ from Rules(): after a controller is renamed, the cell changes and the rule does
// not.
QStringList Column(const MultiDoorListWidget& page, int column)
{
    QStringList texts;
    for (int row = 0; row < page.Model()->rowCount(); ++row)
        texts << page.Model()->index(row, column).data().toString();
    return texts;
}

} // namespace

// One simulated site serves the whole class, while init() empties the tables and the Tower
// controller's locks before each test. Tests seed rules either with Store(), which only writes the
// database, or with SaveMultiDoorLock(), which also goes to the controller. They then compare four
// places: the page, the manager, the database and what the controller kept.
class TestMultiDoorListWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void panelTurnsQueuesIntoDoorGroupsAndBack();
    void rowsShowLockKindsAndSwitches();
    void rulesOfVanishedControllersGo();
    void plainInterlockReachesTheController();
    void operatorAddsAndEditsThroughTheEditor();
    void centralInterlockReachesTheController();
    void failedCentralSaveKeepsRuleAndSlots_data();
    void failedCentralSaveKeepsRuleAndSlots();
    void refusedSwitchFlipsBack();
    void secondActionDuringWaitIsRefused();
    void deleteCheckedGoesToControllersFirst();
    // Has to stay the last slot. Qt Test runs slots in the order they are declared, and this one
    // deletes Tower Doors from the shared site, which the other tests need.
    void deletedControllerTakesItsRules();

private:
    // The handle belongs to the application's user data manager, so SQL run here and the rules
    // manager work on the same tables.
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    qint64 Id(int device) const { return m_site->Device(kNames[device]); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    MessageBoxAnswerer& Boxes() { return m_site->Env().Boxes(); }
    std::unique_ptr<MultiDoorListWidget> NewPage();
    Nexa::AcsMultiDoorLock_t Rule(int device, const Queues& queues, uint32_t timeZone = 0, int lockIndex = 0);
    // A rule stored as if an earlier save had sent it, with its time-zone slot taken.
    void Store(const Nexa::AcsMultiDoorLock_t& rule);
    // "zone:uses" of the controller's time-zone slots in use, ascending by zone.
    QStringList Slots(int device) const;
    QStringList StoredNames() const;
    void SetRuleAnswer(int device, Sim::SimConfigAnswer answer);
    // Runs fn on the editor once the page has opened it; false when none opened in time.
    bool WhenEditorOpens(MultiDoorListWidget& page, std::function<void(MultiDoorEditWidget&)> fn);

    std::unique_ptr<AcsReaderSite> m_site;
};

void TestMultiDoorListWidget::initTestCase()
{
    m_site.reset(new AcsReaderSite({kNames[kOffice], kNames[kTower]}));
    QVERIFY(m_site->Ready());
    // The tests depend on this difference. Tower is in the expand list and gets the centralized
    // interlock that is answered rule by rule, Office is not and gets the plain one. Rule()
    // derives LockType from the same split.
    QVERIFY(m_site->Expand()->DeviceIsInExpandList(Id(kTower)));
    QVERIFY(!m_site->Expand()->DeviceIsInExpandList(Id(kOffice)));
    Rights()->InitDatabase(Db());
}

void TestMultiDoorListWidget::cleanupTestCase()
{
    m_site.reset();
}

void TestMultiDoorListWidget::init()
{
    // The trigger is what the "not stored" row of failedCentralSaveKeepsRuleAndSlots leaves
    // behind. If it stayed, later updates of ACS_MULTIDOOR would fail as well. The zone slots in
    // ACS_DEVICE_TIMEGROUP go too, because the tests compare exact use counts.
    QVERIFY(SqliteExec(Db(), "DROP TRIGGER IF EXISTS refuse; DELETE FROM ACS_MULTIDOOR; DELETE FROM ACS_MULTIDOOR_QUEUE;"
                             "DELETE FROM ACS_DEVICE_TIMEGROUP; DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME;"
                             "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType) VALUES "
                             "(5, 'Night', 0), (6, 'Day', 0)"));
    // The SQL above went past the manager, which would otherwise still hold the zones and rules of
    // the previous test. Both loads have to come after it.
    Rights()->LoadTimeZones();
    Rights()->LoadMultiDoors();
    // Locks kept from an earlier test would satisfy the lookups by lock index or spoil the check
    // that nothing was kept. Office needs no such reset, since the tests that read its
    // configuration save a rule there first.
    QVERIFY(m_site->Site()->WriteAccessRule(AlarmSite::Serial(kNames[kTower]), [](Sim::SimAuthority& kept) {
        kept.abLocks.clear();
        return true;
    }));
    // LastText() must come from a box raised in the current test.
    Boxes().Clear();
}

void TestMultiDoorListWidget::cleanup()
{
    // This runs after a failed test as well, so a controller left refusing or silent cannot
    // disturb the next one.
    for (int device : {kOffice, kTower})
        SetRuleAnswer(device, Sim::SimConfigAnswer::Answer);
    Boxes().SetPolicy(nullptr);
}

// The page lists what the manager holds, so tests that seed with Store() call LoadMultiDoors()
// before this. It is shown because the visibility checks on its child widgets, and with them the
// wait for the editor, need a visible parent.
std::unique_ptr<MultiDoorListWidget> TestMultiDoorListWidget::NewPage()
{
    std::unique_ptr<MultiDoorListWidget> page(new MultiDoorListWidget(m_site->Services()));
    page->resize(900, 480);
    page->show();
    return page;
}

// Builds a rule in memory only. The name is made from the new KeyID, which keeps names distinct
// within a test. For {{0, 1}, {3}} the result has DoorQueueCount 2 and queues with DoorCount 2 and
// 1. Enable is left at its default, which the tests later read as 1.
Nexa::AcsMultiDoorLock_t TestMultiDoorListWidget::Rule(int device, const Queues& queues, uint32_t timeZone,
                                                       int lockIndex)
{
    Nexa::AcsMultiDoorLock_t rule;
    rule.KeyID = Rights()->GetNewKeyID(7);
    rule.DeviceID = Id(device);
    rule.strDeviceShowName = QString::fromLatin1(kNames[device]);
    rule.MultiDoorLockName = QStringLiteral("Lock %1").arg(rule.KeyID);
    rule.MultiDoorLockIdx = lockIndex;
    rule.TimeZoneID = timeZone;
    // LockType 1 marks the centralized interlock. Store() relies on it to decide whether a
    // time-zone slot is taken.
    rule.LockType = device == kTower ? 1 : 0;
    // Door numbers are copied as given, and the two kinds count differently. Office rules start at
    // 1, so {1, 2} arrives at the controller as doors 0 and 1. Tower rules start at 0, and {0, 1}
    // arrives unchanged.
    for (const auto& doors : queues) {
        Nexa::AcsMultiDoorQueue_t queue;
        queue.MultiDoorLockID = static_cast<int32_t>(rule.KeyID);
        queue.DoorCount = static_cast<int32_t>(doors.size());
        queue.vecDoorIndex = doors;
        rule.vecDoorQueue.push_back(queue);
    }
    rule.DoorQueueCount = static_cast<int32_t>(queues.size());
    return rule;
}

void TestMultiDoorListWidget::Store(const Nexa::AcsMultiDoorLock_t& rule)
{
    // Nothing is sent to the controller, so Kept() shows no lock for a rule stored this way. A
    // failed QCOMPARE returns from this helper only; the test is marked failed but runs on.
    QCOMPARE(Rights()->AddMultiDoor(rule), 0);
    // Plain interlocks take no slot. Two centralized rules in the same zone share one slot with a
    // use count of 2, which Slots() gives as "5:2".
    if (rule.LockType == 1)
        QCOMPARE(Rights()->AddDeviceTimeZoneRef(rule.TimeZoneID, rule.DeviceID), 0);
}

QStringList TestMultiDoorListWidget::Slots(int device) const
{
    // Each row arrives with its columns joined by a slash, so "5/1" becomes "5:1". Zones whose
    // count has fallen to 0 are filtered out, which makes a released slot look the same as one
    // never taken.
    return SqliteRows(Db(), "SELECT TimeZoneID, UseNumber FROM ACS_DEVICE_TIMEGROUP WHERE UseNumber > 0 AND DeviceID = "
                                + QByteArray::number(Id(device)) + " ORDER BY TimeZoneID")
        .replaceInStrings(QStringLiteral("/"), QStringLiteral(":"));
}

QStringList TestMultiDoorListWidget::StoredNames() const
{
    // Reads the table rather than the manager's list, one "name:zone:enable" string per rule, such
    // as "Both pairs:0:1". Ordering by KeyID keeps the result stable between two calls.
    return SqliteRows(Db(), "SELECT MultiDoorLockName || ':' || TimeZoneID || ':' || Enable FROM ACS_MULTIDOOR "
                            "ORDER BY KeyID");
}

void TestMultiDoorListWidget::SetRuleAnswer(int device, Sim::SimConfigAnswer answer)
{
    // Starts from default faults, so setting an answer also clears any other authority fault on
    // that controller.
    Sim::SimAuthorityFaults faults;
    faults.ruleAnswer = answer;
    QVERIFY(m_site->Site()->SetAuthorityFaults(AlarmSite::Serial(kNames[device]), faults));
}

void TestMultiDoorListWidget::panelTurnsQueuesIntoDoorGroupsAndBack()
{
    AccessControlUI::CentralizeMultiDoorWidget panel(nullptr, m_site->Expand(), Rights());
    // Door 9 does not exist on the controller: its group stays, empty.
    Nexa::AcsMultiDoorLock_t rule = Rule(kTower, {{0, 1}, {9}, {3}});
    panel.LoadRule(m_site->Services().deviceManager, &rule);
    AccessControlUI::CentralizeGroupSelectWidget* select = panel.GroupSelect();
    // Groups follow the position of their queue. The queue with the unknown door 9 still counts as
    // the second group, although GetSelectedGroups() below returns only the groups that hold
    // doors.
    QCOMPARE(select->GetGroupCount(), 3);
    std::vector<SmallGroup_t> shown;
    select->GetSelectedGroups(shown);
    QCOMPARE(int(shown.size()), 2);
    QCOMPARE(shown[0].name, QStringLiteral("DoorGroup1"));
    QCOMPARE(shown[0].items.size(), size_t(2));
    QCOMPARE(shown[0].items[0].name, QStringLiteral("Tower Lobby"));
    QCOMPARE(shown[0].items[1].name, QStringLiteral("Tower Stairs"));
    // The id stays 3 although this is the second entry returned. Numbering by position among the
    // filled groups would give 2 and rename the operator's group.
    QCOMPARE(shown[1].id, 3);
    QCOMPARE(shown[1].name, QStringLiteral("DoorGroup3"));
    QCOMPARE(shown[1].items[0].name, QStringLiteral("Annex Door"));

    // Collecting writes the controller of the last load and leaves the empty group out.
    rule.DeviceID = 42;
    panel.CollectDoorGroups(&rule);
    QCOMPARE(rule.DeviceID, Id(kTower));
    QCOMPARE(QueuesOf(rule), (Queues{{0, 1}, {3}}));
    QCOMPARE(rule.vecDoorQueue[0].DoorCount, 2);
    // The collected queues carry the KeyID of the rule passed in, which is what ties them to it.
    QCOMPARE(rule.vecDoorQueue[1].MultiDoorLockID, int32_t(rule.KeyID));

    // A rule without queues shows two empty groups; one with more than 16 shows the first 16.
    Nexa::AcsMultiDoorLock_t none = Rule(kTower, {});
    panel.LoadRule(m_site->Services().deviceManager, &none);
    QCOMPARE(select->GetGroupCount(), 2);
    // Door 9 is unknown, so these groups are all empty. The limit of 16 therefore counts queues,
    // not groups with doors.
    Queues many(18, std::vector<int32_t>{9});
    Nexa::AcsMultiDoorLock_t crowded = Rule(kTower, many);
    panel.LoadRule(m_site->Services().deviceManager, &crowded);
    QCOMPARE(select->GetGroupCount(), 16);
}

void TestMultiDoorListWidget::rowsShowLockKindsAndSwitches()
{
    struct Case
    {
        Queues queues;
        const char* remark;
        bool on;
    };
    // Stored in this order, with rising KeyIDs, and expected in the same order on the page. The
    // pair 2-3 matches none of the named combinations, so its remark is empty while the switch
    // stays on. A rule without queues is the one whose switch shows off.
    const Case cases[] = {
        {{{1, 2}}, "1-2 Two Door Lock", true},
        {{{3, 4}}, "3-4 Two Door Lock", true},
        {{{1, 2, 3}}, "1-2-3 Three Door Lock", true},
        {{{1, 2, 3, 4}}, "1-2-3-4 Four Door Lock", true},
        {{{1, 2}, {3, 4}, {1, 2}}, "1-2 Two Door Lock;3-4 Two Door Lock", true},  // a third queue never shows
        {{{2, 3}}, "", true},
        {{}, "No Door Lock", false},
    };
    QStringList remarks;
    for (const Case& entry : cases) {
        Store(Rule(kOffice, entry.queues));
        remarks << QLatin1String(entry.remark);
    }
    Rights()->LoadMultiDoors();
    auto page = NewPage();
    QCOMPARE(Column(*page, MultiDoorListWidget::ColRemark), remarks);
    QCOMPARE(Column(*page, MultiDoorListWidget::ColDevice).count(QStringLiteral("Office Doors")), 7);
    for (int row = 0; row < 7; ++row)
        QCOMPARE(page->EnableSwitch(row)->isToggled(), cases[row].on);
    // The first row is selected as soon as the page opens.
    QVERIFY(page->Table()->selectionModel()->isRowSelected(0, QModelIndex()));
    // A renamed controller: only the shown cell follows.
    emit Rights()->SignalDeviceNameChange(Id(kOffice), QStringLiteral("Front Office"));
    QCOMPARE(Column(*page, MultiDoorListWidget::ColDevice).count(QStringLiteral("Front Office")), 7);
    QCOMPARE(page->Rules().at(0).strDeviceShowName, QStringLiteral("Office Doors"));

    // An empty list shows no row, and nothing is selected.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_MULTIDOOR"));
    // The DELETE bypassed the manager, so without this reload the new page would still list the
    // seven rules.
    Rights()->LoadMultiDoors();
    auto empty = NewPage();
    QCOMPARE(empty->Model()->rowCount(), 0);
    QVERIFY(!empty->Table()->selectionModel()->hasSelection());
}

void TestMultiDoorListWidget::rulesOfVanishedControllersGo()
{
    Nexa::AcsMultiDoorLock_t plain = Rule(kOffice, {{1, 2}});
    // The cast comes first because shifting a plain int by 40 bits is undefined. An id above the
    // 32-bit range would also expose any narrowing on the way to the database and back.
    plain.DeviceID = (qint64(1) << 40) + 3;   // no such controller
    Nexa::AcsMultiDoorLock_t central = Rule(kTower, {{0}, {1}}, kNight);
    central.DeviceID = (qint64(1) << 40) + 4;
    Store(plain);
    // Takes a slot for a controller that does not exist, so there is a reference to release along
    // with the rule.
    Store(central);
    Store(Rule(kTower, {{0}, {3}}, kNight));
    Rights()->LoadMultiDoors();
    // Opening the page is what removes the two orphaned rules from the database. The checks below
    // need no further action.
    auto page = NewPage();
    QCOMPARE(page->Model()->rowCount(), 1);
    QCOMPARE(StoredNames().size(), 1);
    // Slots() takes an index into kNames, so the unknown controller has to be counted by its raw
    // id.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DEVICE_TIMEGROUP WHERE UseNumber > 0 AND DeviceID = "
                                    + QByteArray::number(qint64(central.DeviceID))),
             0);
    // The remaining Tower rule uses the same zone as the orphan. Its count must stay 1, which
    // shows that references are released per controller and not per zone.
    QCOMPARE(Slots(kTower), QStringList{"5:1"});
}

void TestMultiDoorListWidget::plainInterlockReachesTheController()
{
    auto page = NewPage();
    Rights()->SetTaskWaitLimit(30000);
    const Nexa::AcsMultiDoorLock_t rule = Rule(kOffice, {{1, 2}, {3, 4}});
    // The second argument is 1 for a new rule and 2 for an edit of an existing one, as the tests
    // use it. The result is 0 on success and -1 on failure.
    QCOMPARE(page->SaveMultiDoorLock(&rule, 1), 0);
    DoorLockCfg_t kept;
    QVERIFY(KeptConfig(AlarmSite::Serial(kNames[kOffice]).c_str(), "AccessControlGeneral", -1, kept));
    QCOMPARE(kept.nEnable, 1);
    QCOMPARE(kept.nGroupCount, 2);
    // The rule's doors 1 to 4 are kept as 0 to 3, so the conversion happens on the way to the
    // controller.
    QCOMPARE(QVector<int>({kept.groups[0].doors[0], kept.groups[0].doors[1], kept.groups[1].doors[0],
                           kept.groups[1].doors[1]}),
             QVector<int>({0, 1, 2, 3}));
    QCOMPARE(StoredNames(), QStringList{rule.MultiDoorLockName + ":0:1"});
    QCOMPARE(Column(*page, MultiDoorListWidget::ColRemark),
             QStringList{"1-2 Two Door Lock;3-4 Two Door Lock"});
    QCOMPARE(page->Mode(), 0);
}

bool TestMultiDoorListWidget::WhenEditorOpens(MultiDoorListWidget& page, std::function<void(MultiDoorEditWidget&)> fn)
{
    // The flag is shared and fn is copied into the timer's lambda, because the timer belongs to
    // the page and can outlive this call when the wait times out.
    auto ran = std::make_shared<bool>(false);
    auto* poll = new QTimer(&page);
    // Runs in whichever event loop is active, including the editor's own modal one. An editor that
    // exists but is not yet visible is left for the next tick.
    connect(poll, &QTimer::timeout, poll, [&page, fn, ran, poll] {
        auto* editor = page.findChild<MultiDoorEditWidget*>();
        if (!editor || !editor->isVisible())
            return;
        // The timer is retired and the flag set before fn runs, because fn clicks OK and can
        // itself process events for some time.
        poll->deleteLater();
        *ran = true;
        fn(*editor);
    });
    poll->start(20);
    return QTest::qWaitFor([ran] { return *ran; }, KorvaneTest::WaitMs(5000));
}

void TestMultiDoorListWidget::operatorAddsAndEditsThroughTheEditor()
{
    auto page = NewPage();
    Rights()->SetTaskWaitLimit(30000);
    // A failed QVERIFY inside a lambda leaves only that lambda. This flag is how the test learns
    // that the steps in the editor were reached and passed.
    bool picked = false;
    // Add opens the editor modally: the operator picks the controller, the combined kind and a name.
    QTimer::singleShot(0, page.get(), [&] {
        // Queued ahead of the click on Add, because that click does not return until the modal
        // editor closes. Code placed after it would be too late to operate the editor.
        WhenEditorOpens(*page, [&](MultiDoorEditWidget& editor) {
            AcsComboBoxTreeCtrl* picker = editor.Form().cmbDoorSelect;
            QTest::mousePress(picker->Combo()->lineEdit(), Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([&] { return picker->Popup()->isVisible(); }));
            MeridComponent::GroupTreeCtrl* tree = picker->Popup()->GetTreeCtrl();
            const QModelIndex node = WaitForShownNode(tree->model(), QStringLiteral("Office Doors"));
            QVERIFY(node.isValid());
            // visualRect() of an item scrolled out of view lies outside the viewport, and a click
            // at its centre would miss the node.
            tree->scrollTo(node);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
            QCOMPARE(editor.CurrentDevice(), Id(kOffice));
            QTest::mouseClick(editor.Form().rdb12And34Lock, Qt::LeftButton);
            QTest::keyClicks(editor.Form().EditName, QStringLiteral("Both pairs"));
            // Set before the click on OK, since that click saves the rule and ends the dialog.
            picked = true;
            QTest::mouseClick(editor.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        });
    });
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    QVERIFY(picked);
    QCOMPARE(Column(*page, MultiDoorListWidget::ColName), QStringList{"Both pairs"});
    QCOMPARE(Column(*page, MultiDoorListWidget::ColRemark), QStringList{"1-2 Two Door Lock;3-4 Two Door Lock"});
    DoorLockCfg_t kept;
    QVERIFY(KeptConfig(AlarmSite::Serial(kNames[kOffice]).c_str(), "AccessControlGeneral", -1, kept));
    QCOMPARE(kept.nGroupCount, 2);
    QCOMPARE(QVector<int>({kept.groups[0].doors[0], kept.groups[0].doors[1], kept.groups[1].doors[0],
                           kept.groups[1].doors[1]}),
             QVector<int>({0, 1, 2, 3}));

    // The row's Modify button opens the stored rule; a new kind replaces the old one.
    QTimer::singleShot(0, page.get(), [&] {
        WhenEditorOpens(*page, [&](MultiDoorEditWidget& editor) {
            // The editor worked out the kind from the stored queues {1, 2} and {3, 4}; nothing in
            // this test set the button for the second opening.
            QVERIFY(editor.Form().rdb12And34Lock->isChecked());
            QTest::mouseClick(editor.Form().rdb1234Lock, Qt::LeftButton);
            QTest::mouseClick(editor.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        });
    });
    auto* cell = static_cast<ACSTableOperateItemWidget*>(page->OperationCell(0));
    QTest::mouseClick(cell->GetOperateButton(ACSTableOperateItemWidget::BtnEdit), Qt::LeftButton);
    QCOMPARE(Column(*page, MultiDoorListWidget::ColRemark), QStringList{"1-2-3-4 Four Door Lock"});
    QVERIFY(KeptConfig(AlarmSite::Serial(kNames[kOffice]).c_str(), "AccessControlGeneral", -1, kept));
    // Four doors in one queue make a single group. The count drops from 2 to 1, so the second pair
    // of the old rule no longer applies.
    QCOMPARE(kept.nGroupCount, 1);
    QCOMPARE(StoredNames(), QStringList{"Both pairs:0:1"});
    QCOMPARE(page->Mode(), 0);
}

void TestMultiDoorListWidget::centralInterlockReachesTheController()
{
    auto page = NewPage();
    Rights()->SetTaskWaitLimit(30000);
    // Lock index 1 instead of the default 0, so the lookups below prove that the controller files
    // the lock under the rule's own index.
    Nexa::AcsMultiDoorLock_t rule = Rule(kTower, {{0, 1}, {3}}, kNight, 1);
    QCOMPARE(page->SaveMultiDoorLock(&rule, 1), 0);
    Sim::SimAuthority kept = Kept(kTower);
    QCOMPARE(kept.abLocks.at(1).doorGroups, (Queues{{0, 1}, {3}}));
    // The controller counts zones from 0 and the manager counts slots from 1. Night holds slot 1
    // and is therefore sent as index 0.
    QCOMPARE(kept.abLocks.at(1).timeZoneIndex, 0);   // slot 1
    QVERIFY(kept.abLocks.at(1).enable);
    QCOMPARE(Slots(kTower), QStringList{"5:1"});
    QCOMPARE(Rights()->GetDeviceTimeZoneSeq(kNight, Id(kTower)), 1);

    // Edited to the day zone: the reference moves, and the controller gets the zone's slot.
    rule.TimeZoneID = kDay;
    QCOMPARE(page->SaveMultiDoorLock(&rule, 2), 0);
    // Night's use count fell to 0 and disappears from the list, while day appears with one use.
    QCOMPARE(Slots(kTower), QStringList{"6:1"});
    QCOMPARE(StoredNames(), QStringList{rule.MultiDoorLockName + ":6:1"});
    // The expected index is asked from the manager, so the test does not depend on whether day
    // reuses night's slot or gets the next one.
    QCOMPARE(Kept(kTower).abLocks.at(1).timeZoneIndex, Rights()->GetDeviceTimeZoneSeq(kDay, Id(kTower)) - 1);
    QCOMPARE(page->Rules().at(0).TimeZoneID, kDay);
}

void TestMultiDoorListWidget::failedCentralSaveKeepsRuleAndSlots_data()
{
    // Fault 0 makes the controller refuse, 1 makes it stay silent, and 2 makes the database reject
    // the update while the controller answers normally. A refusal and a silence give the operator
    // the same message.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << 0 << "Tower Doors:Down Failure";
    QTest::newRow("silent") << 1 << "Tower Doors:Down Failure";
    QTest::newRow("not stored") << 2 << "MultiDoorLock save failure!";
}

void TestMultiDoorListWidget::failedCentralSaveKeepsRuleAndSlots()
{
    QFETCH(int, fault);
    QFETCH(QString, message);
    const Nexa::AcsMultiDoorLock_t stored = Rule(kTower, {{0}, {1}}, kNight);
    Store(stored);
    Rights()->LoadMultiDoors();
    auto page = NewPage();
    // Bounds the wait for an answer, so that the silent case ends by giving up.
    page->AnswerWait().SetLimit(10, 50);
    // The trigger acts on UPDATE only and is created after Store(), so the stored rule goes in
    // untouched and just the edit fails.
    if (fault == 0)
        SetRuleAnswer(kTower, Sim::SimConfigAnswer::Refuse);
    else if (fault == 1)
        SetRuleAnswer(kTower, Sim::SimConfigAnswer::Silent);
    else
        QVERIFY(SqliteExec(Db(), "CREATE TRIGGER refuse BEFORE UPDATE ON ACS_MULTIDOOR BEGIN SELECT RAISE(FAIL, 'no'); END"));
    const QStringList storedBefore = StoredNames();

    Nexa::AcsMultiDoorLock_t edited = stored;
    edited.TimeZoneID = kDay;
    edited.MultiDoorLockName = QStringLiteral("Renamed");
    QCOMPARE(page->SaveMultiDoorLock(&edited, 2), -1);
    QCOMPARE(Boxes().LastText(), message);
    // The new name and the new zone were both rejected. The database, the page's rule and the
    // shown cell must agree on the old values.
    QCOMPARE(StoredNames(), storedBefore);
    QCOMPARE(page->Rules().at(0).MultiDoorLockName, stored.MultiDoorLockName);
    QCOMPARE(Column(*page, MultiDoorListWidget::ColName), QStringList{stored.MultiDoorLockName});
    // The day zone's reference went back; the night zone kept its reference and its slot.
    QCOMPARE(Slots(kTower), QStringList{"5:1"});
    QCOMPARE(Rights()->GetDeviceTimeZoneSeq(kNight, Id(kTower)), 1);
    // Reloading makes the manager read the database again, so the zone checked here is the stored
    // one and not a value left over in memory.
    Rights()->LoadMultiDoors();
    std::vector<Nexa::AcsMultiDoorLock_t> cached;
    Rights()->GetMultiDoors(cached);
    QCOMPARE(cached.at(0).TimeZoneID, kNight);
}

void TestMultiDoorListWidget::refusedSwitchFlipsBack()
{
    Store(Rule(kTower, {{0}, {1}}, kNight));
    Rights()->LoadMultiDoors();
    auto page = NewPage();
    page->AnswerWait().SetLimit(40, 50);
    SetRuleAnswer(kTower, Sim::SimConfigAnswer::Refuse);
    LXGUI::LXSwitchButton* button = page->EnableSwitch(0);
    QVERIFY(button->isToggled());
    QTest::mouseClick(button, Qt::LeftButton);
    // The click first flips the switch, then the handler waits for the controller and flips it
    // back. This can be checked at once because the wait ends before mouseClick() returns.
    QVERIFY(button->isToggled());
    QCOMPARE(page->Rules().at(0).Enable, 1);
    QVERIFY(StoredNames().at(0).endsWith(QLatin1String(":1")));
    QCOMPARE(Boxes().LastText(), QStringLiteral("Tower Doors:Down Failure"));

    SetRuleAnswer(kTower, Sim::SimConfigAnswer::Answer);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->isToggled());
    QCOMPARE(page->Rules().at(0).Enable, 0);
    QVERIFY(StoredNames().at(0).endsWith(QLatin1String(":0")));
    // The rule was only stored and never sent, so lock 0 exists on the controller solely because
    // of this second, accepted switch. at(0) would throw otherwise.
    QVERIFY(!Kept(kTower).abLocks.at(0).enable);
}

void TestMultiDoorListWidget::secondActionDuringWaitIsRefused()
{
    Store(Rule(kTower, {{0}, {1}}, kNight, 0));
    Store(Rule(kTower, {{0}, {3}}, kNight, 1));
    Rights()->LoadMultiDoors();
    auto page = NewPage();
    page->AnswerWait().SetLimit(20, 50);
    SetRuleAnswer(kTower, Sim::SimConfigAnswer::Silent);
    // While the first switch waits for its answer, the operator flips the second and saves a rule.
    bool tried = false;
    // Starts at the success value, so the -1 expected later can only come from the refused save.
    int secondSave = 0;
    // The click further down blocks until the wait ends, so the second action has to come from a
    // timer that fires during it. The IsBusy() check fails the test if the timing no longer fits
    // the limit set above.
    QTimer::singleShot(200, page.get(), [&] {
        QVERIFY(page->AnswerWait().IsBusy());
        QTest::mouseClick(page->EnableSwitch(1), Qt::LeftButton);
        // Uses the day zone on purpose. Had the refused save taken a reference, Slots() would show
        // a "6:1" entry beside "5:2".
        const Nexa::AcsMultiDoorLock_t other = Rule(kTower, {{1}, {3}}, kDay, 2);
        secondSave = page->SaveMultiDoorLock(&other, 1);
        tried = true;
    });
    QTest::mouseClick(page->EnableSwitch(0), Qt::LeftButton);
    QVERIFY(tried);
    QCOMPARE(secondSave, -1);
    // Neither switch changed, nothing was stored, and only the first was ever sent.
    QVERIFY(page->EnableSwitch(0)->isToggled());
    QVERIFY(page->EnableSwitch(1)->isToggled());
    QCOMPARE(StoredNames().size(), 2);
    QCOMPARE(Slots(kTower), QStringList{"5:2"});
    QVERIFY(Kept(kTower).abLocks.empty());
}

void TestMultiDoorListWidget::deleteCheckedGoesToControllersFirst()
{
    Rights()->SetTaskWaitLimit(30000);
    auto page = NewPage();
    // Both rules are saved through the page rather than stored, so the controllers really hold
    // them and the end of the test can see them switched off there.
    const Nexa::AcsMultiDoorLock_t plain = Rule(kOffice, {{1, 2}});
    QCOMPARE(page->SaveMultiDoorLock(&plain, 1), 0);
    const Nexa::AcsMultiDoorLock_t central = Rule(kTower, {{0}, {1}}, kNight);
    QCOMPARE(page->SaveMultiDoorLock(&central, 1), 0);
    QCOMPARE(page->Model()->rowCount(), 2);
    // The header's box ticks every row.
    auto* header = qobject_cast<LXGUI::LXHeaderView*>(page->Table()->header());
    QVERIFY(header);
    const auto clickBox = [&page] { QVERIFY(ClickHeaderBox(page->Table())); };
    clickBox();
    QCOMPARE(page->Model()->CheckedRows(MultiDoorListWidget::ColCheck), (QList<int>{0, 1}));
    QCOMPARE(header->CheckBoxState(), Qt::Checked);

    // A refusal of the centralized controller deletes nothing; the rows shown again come unticked, and so
    // does the box, whose next click ticks them all.
    SetRuleAnswer(kTower, Sim::SimConfigAnswer::Refuse);
    // Confirms the question that Delete asks. The policy stays in force for the second deletion
    // and is removed in cleanup().
    Boxes().SetPolicy([](const LXGUI::MessageBoxRequest&) { return kYes; });
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Down device data failure"));
    // The Office rule stays too, although its own controller refused nothing. One refusal keeps
    // the whole selection.
    QCOMPARE(page->Model()->rowCount(), 2);
    QCOMPARE(StoredNames().size(), 2);
    QVERIFY(page->Model()->CheckedRows(MultiDoorListWidget::ColCheck).isEmpty());
    QCOMPARE(header->CheckBoxState(), Qt::Unchecked);

    SetRuleAnswer(kTower, Sim::SimConfigAnswer::Answer);
    clickBox();
    QCOMPARE(page->Model()->CheckedRows(MultiDoorListWidget::ColCheck), (QList<int>{0, 1}));
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(page->Model()->rowCount(), 0);
    QVERIFY(StoredNames().isEmpty());
    QVERIFY(Slots(kTower).isEmpty());
    DoorLockCfg_t kept;
    QVERIFY(KeptConfig(AlarmSite::Serial(kNames[kOffice]).c_str(), "AccessControlGeneral", -1, kept));
    // After the deletion both controllers still have an entry for the interlock, but with its
    // enable flag off. The check is for a disabled lock, not for a missing one.
    QCOMPARE(kept.nEnable, 0);
    QVERIFY(!Kept(kTower).abLocks.at(0).enable);

    // With nothing ticked the page says so.
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Be true select one MultiDoorLock"));
}

void TestMultiDoorListWidget::deletedControllerTakesItsRules()
{
    Store(Rule(kOffice, {{1, 2}}));
    Store(Rule(kTower, {{0}, {1}}, kNight));
    Store(Rule(kTower, {{0}, {3}}, kNight, 1));
    Rights()->LoadMultiDoors();
    auto page = NewPage();
    QCOMPARE(page->Model()->rowCount(), 3);
    QCOMPARE(m_site->Services().deviceManager->DeleteDevice(Id(kTower)), 0);
    // The page drops the rows in response to the deletion, possibly after DeleteDevice() has
    // returned, so the row count is polled.
    QTRY_COMPARE(page->Model()->rowCount(), 1);
    QCOMPARE(Column(*page, MultiDoorListWidget::ColDevice), QStringList{"Office Doors"});
    QCOMPARE(StoredNames().size(), 1);
    // Summed over all controllers. The two Tower rules had two uses of the night zone between
    // them, and the Office rule never took one, so nothing may remain.
    QCOMPARE(SqliteNumber(Db(), "SELECT SUM(UseNumber) FROM ACS_DEVICE_TIMEGROUP"), 0);
}

// Supplies main() with a Qt application. The moc output is included below it because the Q_OBJECT
// class is defined in this source and not in a header.
QTEST_MAIN(TestMultiDoorListWidget)
#include "tst_multidoorlistwidget.moc"
