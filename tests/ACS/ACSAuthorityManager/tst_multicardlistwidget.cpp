// The multi-card page and its groups view against a simulated controller: rules reach the controller in
// group order and follow their switch and deletion there; refused downloads and failed stores leave the
// database and the page's rules as they were; the reminder while no user group exists; rows that follow a
// renamed door and leave with their controller or a vanished door.
#include <sqlite3.h>

#include <QPushButton>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/multicarddetailwidget.h"
#include "ACS/ACSAuthorityManager/multicardlistwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/acsuserdatamanager.h"
#include "netsdk/qxnetsdk.h"
#include "qtalclientapp.h"
#include "support/acsreadersite.h"
#include "support/itemcheckclick.h"
#include "support/keptconfig.h"
#include "support/keptmulticardgroups.h"
#include "support/korvanetestenv.h"
#include "support/sqlitenumber.h"

namespace {

// The name picks the simulated device, its door channels and its serial, and it also opens the
// download failure text that switchFollowsOnTheController expects.
const char kOffice[] = "Office Doors";
// The box policy returns one of these for each question: kConfirm lets a deletion go on, kDecline
// leaves the row where it is.
constexpr int kConfirm = 0x400;
constexpr int kDecline = 0x2000;
// The nOpenMethod a door has on the controller while an enabled rule applies to it; the tests
// expect another value once the rule is switched off or deleted.
constexpr int kMultiCardOpening = 12;
// The values are the stored group keys too, so GroupIDs = '2,1' in the queries below means Clerks
// first, then Guards.
enum Group { kGuards = 1, kClerks = 2, kVisitors = 3 };

// One group of a rule: its key, valid count and open type.
struct Part
{
    // 0 stands for an empty slot and ends the rule's list; a key without a stored group, such as
    // 77, is only skipped.
    int group;
    // How many of the group's persons the rule asks for. The groups view shows no more than the
    // group has: 3 asked of two Guards is shown as 2.
    int validCount;
    // 1 is shown as Swipe Card, 2 as Password, 3 as FingerPrint and 5 as Face; 4 has no text of
    // its own and is shown as Swipe Card.
    int openType;
};
using Parts = QList<Part>;

} // namespace

// QFETCH and addColumn need the list known to the meta-type system, and the macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Parts)

class TestMultiCardListWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void groupsViewShowsTheRulesGroups_data();
    void groupsViewShowsTheRulesGroups();
    void reminderCoversThePageWhileNoGroupExists();
    void rulesReachTheControllerInGroupOrder();
    void switchFollowsOnTheController();
    void refusedDownloadsChangeNothing();
    void failedStoresKeepWhatIsStored();
    // Has to stay the last slot: Qt Test runs the slots in the order of declaration, and this one
    // deletes the controller that initTestCase sets up once for the whole run.
    void rowsFollowTheDoorsAndLeaveWithTheController();

private:
    // Persons, groups and rules share this one handle, so the queries of the tests see what
    // Rights() stores.
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    // A failing QVERIFY returns from this helper only: the test is marked as failed, but its
    // caller goes on with the next line. The same holds for AddGroup, StoreRule and SetRefusing.
    void Exec(const QByteArray& sql) { QVERIFY(SqliteExec(Db(), sql)); }
    int Number(const QByteArray& sql) const { return SqliteNumber(Db(), sql); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    MessageBoxAnswerer& Boxes() { return m_site->Env().Boxes(); }
    qint64 Office() const { return m_site->Device(kOffice); }
    // Points into m_serial, so the pointer holds as long as that string is not assigned again;
    // initTestCase sets it once.
    const char* Serial() const { return m_serial.c_str(); }
    std::unique_ptr<MultiCardListWidget> NewPage();
    void AddGroup(uint32_t key, const QString& name, const QList<int>& codes);
    // The rule of a door as the editor hands it over.
    Nexa::AcsMultiCard_t Rule(int door, const Parts& parts) const;
    void StoreRule(int door, const Parts& parts, bool enable = true);
    QPushButton* RowButton(MultiCardListWidget& page, int row, const char* name);
    QStringList ShownTexts();
    // The members of each group the controller keeps for the door, with required count and open type.
    QStringList KeptGroups(int door) const;
    int DoorOpenMethod(int door) const;
    QStringList DoorTexts(MultiCardListWidget& page) const;
    void SetRefusing(bool refusing);

    std::unique_ptr<AcsReaderSite> m_site;
    std::string m_serial;
};

void TestMultiCardListWidget::initTestCase()
{
    // Queued connections look up argument types by their spelled name, so int64_t has to be
    // registered under exactly this spelling.
    qRegisterMetaType<int64_t>("int64_t");
    m_site.reset(new AcsReaderSite({kOffice}));
    // If the site does not come up, Qt Test skips the test slots, so none of them has to check the
    // site again.
    QVERIFY(m_site->Ready());
    m_serial = AlarmSite::Serial(kOffice);
    Rights()->InitDatabase(Db());
    Rights()->SetTaskWaitLimit(30000);
}

void TestMultiCardListWidget::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_site.reset();
}

void TestMultiCardListWidget::init()
{
    // The trigger has to go first: failedStoresKeepWhatIsStored leaves one behind that aborts the
    // deletion of door 1's rule, and with it this clean-up would fail.
    QByteArray sql = "DROP TRIGGER IF EXISTS refuse; DELETE FROM ACS_MULTICARD; DELETE FROM ACS_MULTICARD_USERGROUP; "
                     "DELETE FROM ACS_MULTICARD_USER; DELETE FROM ACM_owner; "
                     "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER) VALUES ";
    // Builds one INSERT for nine persons; code 1 gives (1, '3001', 'Person 1', 'BB000001').
    // KeptGroups shows members by that second value, so codes 3, 4 and 5 come back as
    // 3003,3004,3005.
    for (int code = 1; code <= 9; ++code)
        sql += (code > 1 ? ", (" : "(") + QByteArray::number(code) + ", '300" + QByteArray::number(code)
               + "', 'Person " + QByteArray::number(code) + "', 'BB00000" + QByteArray::number(code) + "')";
    Exec(sql);
    // The tables were changed by plain SQL, so the manager has to read them again; otherwise it
    // could go on with the rules and groups of the previous test.
    Rights()->LoadMultiCards();
    Rights()->LoadMultiCardUserGroups();
    // Several tests expect that no box was shown, or compare the whole list of texts, so the
    // record has to start empty.
    Boxes().Clear();
    // Questions are confirmed by default; a test that declines sets its own policy and has to put
    // this one back before its next deletion.
    Boxes().SetPolicy([](const LXGUI::MessageBoxRequest&) { return kConfirm; });
    // The editor and the user-group manager are driven by their own tests; here they close at once.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog*) { return int(QDialog::Rejected); });
}

void TestMultiCardListWidget::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    Boxes().SetPolicy(nullptr);
    // Runs after a failed test as well. refusedDownloadsChangeNothing ends while the controller
    // still refuses, and the next test needs it reachable.
    SetRefusing(false);
}

// Tests call AddGroup and StoreRule before this where the page is to start with their rules. It is
// shown at once because isVisible() on a child is true only when its parents are visible too.
std::unique_ptr<MultiCardListWidget> TestMultiCardListWidget::NewPage()
{
    std::unique_ptr<MultiCardListWidget> page(new MultiCardListWidget(m_site->Services()));
    page->resize(1100, 600);
    page->show();
    return page;
}

void TestMultiCardListWidget::AddGroup(uint32_t key, const QString& name, const QList<int>& codes)
{
    Nexa::AcsMultiCardOpenDoorUserGroup_t group;
    group.KeyID = key;
    group.UserGroupName = name;
    group.OpenType = 1;
    for (int code : codes) {
        Nexa::AcsMultiCardUserGroupUser_t user;
        user.UserGroupID = key;
        user.UserCodeID = uint32_t(code);
        user.OperatorType = 1;
        group.vecUsers.push_back(user);
    }
    // The count is kept beside the list of persons, so both are set from the same codes and have
    // to agree.
    group.nUserCount = int32_t(codes.size());
    QCOMPARE(Rights()->AddMultiCardUserGroup(group), 0);
}

// KeyID is left unset, as for a rule that is not stored yet; ApplyMultiCardEdit gives it one when
// the rule is added. The door's channel id goes along with its number.
Nexa::AcsMultiCard_t TestMultiCardListWidget::Rule(int door, const Parts& parts) const
{
    Nexa::AcsMultiCard_t rule;
    rule.DeviceID = Office();
    rule.DoorID = door;
    rule.DoorUniqueID = uint64_t(m_site->Channel(kOffice, MeridLogic::ChannelDoor, door));
    // Slots beyond the given parts keep their defaults. There is no bound check here, so parts
    // must fit the rule's slots; the tests use three at most.
    for (int i = 0; i < parts.size(); ++i) {
        rule.GroupID[i] = parts[i].group;
        rule.ValidCount[i] = parts[i].validCount;
        rule.OpenType[i] = parts[i].openType;
    }
    return rule;
}

// Stores through the rights manager directly, past the page and its ApplyMultiCardEdit, to set up
// what a page finds when it is built.
void TestMultiCardListWidget::StoreRule(int door, const Parts& parts, bool enable)
{
    Nexa::AcsMultiCard_t rule = Rule(door, parts);
    // The key is the device id and the door number joined by '|', the same form the page gives an
    // added rule.
    rule.KeyID = QStringLiteral("%1|%2").arg(Office()).arg(door);
    rule.Enable = enable;
    // Works from the GroupID slots, so these have to be filled and their groups added before this
    // call, and the call has to come before the rule is stored.
    Rights()->GetMultiCardGroupsOfRule(rule, false);
    QCOMPARE(Rights()->AddMultiCard(rule), 0);
}

// Gives nullptr when the row has no operation cell or the cell has no button of that object name.
QPushButton* TestMultiCardListWidget::RowButton(MultiCardListWidget& page, int row, const char* name)
{
    QWidget* cell = page.OperationCell(row);
    return cell ? cell->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

QStringList TestMultiCardListWidget::ShownTexts()
{
    return Boxes().ShownTexts();
}

// Each group becomes one text, in the controller's order: "2 of 3003,3004,3005 by 2,2,2" means two
// of these three persons, with one open type listed per member. Comparing the list checks order,
// members and types at once.
QStringList TestMultiCardListWidget::KeptGroups(int door) const
{
    QStringList kept;
    for (const KeptMultiCardGroup& group : KeptMultiCardGroups(Serial(), door)) {
        QStringList types;
        for (int type : group.openTypes)
            types << QString::number(type);
        kept << QStringLiteral("%1 of %2 by %3").arg(group.required).arg(group.members.join(',')).arg(types.join(','));
    }
    return kept;
}

// Gives -1 when the configuration cannot be read, so a comparison with kMultiCardOpening fails
// instead of using a field that was not filled.
int TestMultiCardListWidget::DoorOpenMethod(int door) const
{
    DoorCfg_t config;
    return KeptConfig(Serial(), "AccessControl", door, config) ? config.nOpenMethod : -1;
}

// Reads the names in row order, so one comparison covers the number of rows, their order and their
// texts.
QStringList TestMultiCardListWidget::DoorTexts(MultiCardListWidget& page) const
{
    QStringList doors;
    for (int row = 0; row < page.Model()->rowCount(); ++row)
        doors << page.Model()->index(row, MultiCardListWidget::ColDoor).data().toString();
    return doors;
}

void TestMultiCardListWidget::SetRefusing(bool refusing)
{
    QVERIFY(m_site->SetRefusing(kOffice, refusing));
}

void TestMultiCardListWidget::groupsViewShowsTheRulesGroups_data()
{
    // A missing rule needs its own flag, because empty Parts would still make a rule, only one
    // whose slots are unset.
    QTest::addColumn<bool>("noRule");
    QTest::addColumn<Parts>("parts");
    QTest::addColumn<QStringList>("rows");   // name, persons, valid count, open type
    QTest::newRow("no rule") << true << Parts{} << QStringList{};
    // Guards stand in the second slot and are still not shown, because the empty first slot ends
    // the list.
    QTest::newRow("first slot empty") << false << Parts{{0, 1, 1}, {kGuards, 1, 1}} << QStringList{};
    // Guards have two persons, so the 3 is shown as 2; Clerks have five, so the 1 stays.
    QTest::newRow("valid count above the persons, then below")
        << false << Parts{{kGuards, 3, 1}, {kClerks, 1, 2}}
        << QStringList{"Guards|2|2|Swipe Card", "Clerks|5|1|Password"};
    QTest::newRow("open types") << false << Parts{{kVisitors, 1, 3}, {kGuards, 1, 5}, {kClerks, 2, 4}}
                                << QStringList{"Visitors|1|1|FingerPrint", "Guards|2|1|Face", "Clerks|5|2|Swipe Card"};
    // Key 77 is not added by the test. Its slot is passed over and the next one is still shown,
    // unlike after an empty slot.
    QTest::newRow("unknown group left out") << false << Parts{{77, 1, 1}, {kVisitors, 1, 1}}
                                            << QStringList{"Visitors|1|1|Swipe Card"};
}

void TestMultiCardListWidget::groupsViewShowsTheRulesGroups()
{
    QFETCH(bool, noRule);
    QFETCH(Parts, parts);
    QFETCH(QStringList, rows);
    AddGroup(kGuards, "Guards", {1, 2});
    AddGroup(kClerks, "Clerks", {3, 4, 5, 6, 7});
    AddGroup(kVisitors, "Visitors", {8});
    MultiCardDetailWidget view(Rights());
    // Whatever was shown before goes completely.
    const Nexa::AcsMultiCard_t before = Rule(0, {{kClerks, 1, 1}, {kGuards, 1, 1}, {kVisitors, 1, 1}});
    // Three rows are put in first, so any row that outlives the next call shows up in the
    // comparison below.
    view.SetMultiCardInfo(&before, 0);
    QCOMPARE(view.Model()->rowCount(), 3);

    const Nexa::AcsMultiCard_t rule = Rule(1, parts);
    view.SetMultiCardInfo(noRule ? nullptr : &rule, 0);
    QStringList shown;
    for (int row = 0; row < view.Model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < MultiCardDetailWidget::ColCount; ++column)
            cells << view.Model()->index(row, column).data().toString();
        shown << cells.join('|');
    }
    QCOMPARE(shown, rows);
    // Without a rule the view has to forget the previous one as well, not just empty its rows.
    if (noRule)
        QCOMPARE(view.ShownRule().DeviceID, int64_t(0));
}

void TestMultiCardListWidget::reminderCoversThePageWhileNoGroupExists()
{
    auto page = NewPage();
    QCOMPARE(page->Model()->rowCount(), 0);
    QVERIFY(!page->CurrentRule());
    QCOMPARE(page->GroupsView()->Model()->rowCount(), 0);
    QVERIFY(page->Reminder()->isVisible());
    // The reminder has to cover the page from corner to corner, so that nothing below it can be
    // clicked.
    QCOMPARE(page->Reminder()->geometry(), page->rect());
    QVERIFY(!page->UserGroupButton()->isVisible());
    QCOMPARE(page->AddUserGroupButton()->text(), QStringLiteral("UserGroupManager"));
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/multicardlistwidget_reminder.png")));

    // Coming back from the manager with a group made: the page is free again.
    AddGroup(kGuards, "Guards", {1, 2});
    // The dialog answerer closes the manager with Rejected, so the page has to look for groups
    // again whatever the dialog returns.
    QTest::mouseClick(page->AddUserGroupButton(), Qt::LeftButton);
    QVERIFY(!page->Reminder()->isVisible());
    QVERIFY(page->UserGroupButton()->isVisible());
    QVERIFY(Boxes().Shown().isEmpty());
}

void TestMultiCardListWidget::rulesReachTheControllerInGroupOrder()
{
    AddGroup(kGuards, "Guards", {1, 2});
    AddGroup(kClerks, "Clerks", {3, 4, 5});
    StoreRule(0, {{kGuards, 1, 1}});
    auto page = NewPage();
    QCOMPARE(DoorTexts(*page), (QStringList{"Main Door"}));
    QVERIFY(!page->Reminder()->isVisible());

    // Added as the editor hands it over: downloaded, stored, appended behind the stored rules.
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    // The editor was closed at once, yet the page stays in add mode; ApplyMultiCardEdit plays the
    // editor's part next and sets the mode back to OperatorNone once it succeeds.
    QCOMPARE(page->Mode(), int(Nexa::OperatorAdd));
    // Clerks come before Guards, against the order of their keys, so sorting by key on the way to
    // the controller or the database would be noticed.
    const Nexa::AcsMultiCard_t added = Rule(1, {{kClerks, 2, 2}, {kGuards, 1, 5}});
    QCOMPARE(page->ApplyMultiCardEdit(&added, Nexa::OperatorAdd), 0);
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(DoorTexts(*page), (QStringList{"Main Door", "Office Door"}));
    const QString key = QStringLiteral("%1|1").arg(Office());
    QCOMPARE(page->MultiCards().back().KeyID, key);
    // The check cell carries the rule's key in its user role, which ties a row to its rule.
    QCOMPARE(page->Model()->index(1, MultiCardListWidget::ColCheck).data(Qt::UserRole).toString(), key);
    QCOMPARE(page->Mode(), int(Nexa::OperatorNone));
    QCOMPARE(KeptGroups(1), (QStringList{"2 of 3003,3004,3005 by 2,2,2", "1 of 3001,3002 by 5,5"}));
    QCOMPARE(DoorOpenMethod(1), kMultiCardOpening);
    // The three lists are joined by commas in slot order: groups 2,1 with counts 2,1 and open
    // types 2,5. OperatorType 1 marks an added rule; the modification below leaves 2.
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD WHERE GroupIDs = '2,1' AND GroupValidCounts = '2,1' AND "
                    "GroupOpenTypes = '2,5' AND OperatorType = 1 AND KeyID = '" + key.toLatin1() + "'"),
             1);
    // After any change the groups view shows the first rule.
    QCOMPARE(page->CurrentRule(), &page->MultiCards().front());
    QCOMPARE(page->GroupsView()->Model()->index(0, MultiCardDetailWidget::ColName).data().toString(),
             QStringLiteral("Guards"));
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/multicardlistwidget.png")));

    // Modified: the groups change places on the controller too.
    Nexa::AcsMultiCard_t modified = page->MultiCards().back();
    // Groups and counts change places, but the open types stay in their slots. Guards therefore
    // take over type 2 and Clerks type 5, as the next comparison shows.
    modified.GroupID[0] = kGuards;
    modified.GroupID[1] = kClerks;
    modified.ValidCount[0] = 2;
    modified.ValidCount[1] = 3;
    QCOMPARE(page->ApplyMultiCardEdit(&modified, Nexa::OperatorModify), 0);
    QCOMPARE(KeptGroups(1), (QStringList{"2 of 3001,3002 by 2,2", "3 of 3003,3004,3005 by 5,5,5"}));
    QCOMPARE(page->MultiCards().back().GroupID[0], int32_t(kGuards));
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD WHERE GroupIDs = '1,2' AND OperatorType = 2"), 1);

    // Deleted from its row: the controller's door opens by card again.
    QTest::mouseClick(RowButton(*page, 1, "BtnDelete"), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete this multicard?"));
    QCOMPARE(DoorTexts(*page), (QStringList{"Main Door"}));
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD"), 1);
    QVERIFY(DoorOpenMethod(1) != kMultiCardOpening);
    // The controller's list is not empty afterwards: one entry with the member -1 has taken the
    // place of the rule's two groups.
    QCOMPARE(KeptGroups(1), (QStringList{"1 of -1 by 1"}));
}

void TestMultiCardListWidget::switchFollowsOnTheController()
{
    AddGroup(kGuards, "Guards", {1, 2});
    StoreRule(2, {{kGuards, 2, 1}});
    auto page = NewPage();
    LXGUI::LXSwitchButton* toggle = page->EnableSwitch(0);
    QVERIFY(toggle->isToggled());

    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!toggle->isToggled());
    QVERIFY(!page->MultiCards().front().Enable);
    QCOMPARE(Number("SELECT Enable FROM ACS_MULTICARD"), 0);
    // Switching off reaches the controller too, while the rule itself stays in the database with
    // Enable set to 0.
    QVERIFY(DoorOpenMethod(2) != kMultiCardOpening);

    // The controller cannot be reached: the switch stays off; only the download reports its failure.
    SetRefusing(true);
    // The download comes before the store, so a refused one has to leave the button, the page's
    // rule and the stored row as they were, all three off.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!toggle->isToggled());
    QVERIFY(!page->MultiCards().front().Enable);
    QCOMPARE(Number("SELECT Enable FROM ACS_MULTICARD"), 0);
    // The whole list is compared, so a second box, such as one about a failed store, would fail
    // the test.
    QCOMPARE(ShownTexts(), (QStringList{"Office Doors:Down Failure;\r\n"}));

    SetRefusing(false);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(toggle->isToggled());
    QCOMPARE(Number("SELECT Enable FROM ACS_MULTICARD"), 1);
    QCOMPARE(DoorOpenMethod(2), kMultiCardOpening);
    // Switching on sends the full rule again, groups included, not just the door's opening method.
    QCOMPARE(KeptGroups(2), (QStringList{"2 of 3001,3002 by 1,1"}));
}

void TestMultiCardListWidget::refusedDownloadsChangeNothing()
{
    AddGroup(kGuards, "Guards", {1, 2});
    AddGroup(kClerks, "Clerks", {3});
    StoreRule(0, {{kGuards, 1, 1}});
    StoreRule(1, {{kClerks, 1, 1}});
    auto page = NewPage();

    // With nothing ticked, or a question declined, nothing happens.
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    // With no row ticked the page shows this notice in place of the question.
    QCOMPARE(Boxes().LastText(), QStringLiteral("Be true select one multicard"));
    Boxes().SetPolicy([](const LXGUI::MessageBoxRequest&) { return kDecline; });
    QTest::mouseClick(RowButton(*page, 0, "BtnDelete"), Qt::LeftButton);
    QCOMPARE(page->Model()->rowCount(), 2);
    // Without this the later deletions would be declined at the question and not get as far as the
    // refusing controller.
    Boxes().SetPolicy([](const LXGUI::MessageBoxRequest&) { return kConfirm; });

    SetRefusing(true);
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    Nexa::AcsMultiCard_t added = Rule(2, {{kGuards, 1, 1}});
    // -1 tells the editor's side that the rule was not taken; neither the list nor the current
    // rule may have changed.
    QCOMPARE(page->ApplyMultiCardEdit(&added, Nexa::OperatorAdd), -1);
    QCOMPARE(page->MultiCards().size(), size_t(2));
    QCOMPARE(page->CurrentRule(), &page->MultiCards().front());

    // A refused modification leaves the page's rule as stored, not as edited.
    Nexa::AcsMultiCard_t modified = page->MultiCards().front();
    modified.GroupID[0] = kClerks;
    QCOMPARE(page->ApplyMultiCardEdit(&modified, Nexa::OperatorModify), -1);
    QCOMPARE(page->MultiCards().front().GroupID[0], int32_t(kGuards));
    // Door 0 keeps '1' and door 1 has '2', so a count of 1 means the edited GroupID was not
    // written.
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD WHERE GroupIDs = '1'"), 1);

    // Deleting one or the ticked ones deletes nothing; the ticks go, and no rule is left marked deleted.
    QTest::mouseClick(RowButton(*page, 1, "BtnDelete"), Qt::LeftButton);
    ClickItemCheck(page->Table(), page->Table()->model()->index(0, MultiCardListWidget::ColCheck));
    ClickItemCheck(page->Table(), page->Table()->model()->index(1, MultiCardListWidget::ColCheck));
    // Makes sure both ticks took; otherwise the check below that no tick is left would pass on
    // rows that were not ticked at all.
    QCOMPARE(page->Model()->CheckedRows(MultiCardListWidget::ColCheck), (QList<int>{0, 1}));
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QVERIFY(ShownTexts().contains(QStringLiteral("Are you sure to delete the selected multicard?")));
    QCOMPARE(page->Model()->rowCount(), 2);
    QVERIFY(page->Model()->CheckedRows(MultiCardListWidget::ColCheck).isEmpty());
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD"), 2);
    for (const Nexa::AcsMultiCard_t& rule : page->MultiCards())
        QVERIFY(rule.OperatorType != Nexa::OperatorDelete);
    // A refused download ends the work before the store is tried, so the store's own failure text
    // must not appear.
    QVERIFY(!ShownTexts().contains(QStringLiteral("MultiCard save failure!")));
}

void TestMultiCardListWidget::failedStoresKeepWhatIsStored()
{
    AddGroup(kGuards, "Guards", {1, 2});
    for (int door = 0; door < 3; ++door)
        StoreRule(door, {{kGuards, 1, 1}});
    auto page = NewPage();

    // The trigger aborts the INSERT while the controller still accepts downloads, which tells a
    // failed store from a refused download.
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON ACS_MULTICARD BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    Nexa::AcsMultiCard_t added = Rule(3, {{kGuards, 2, 1}});
    QCOMPARE(page->ApplyMultiCardEdit(&added, Nexa::OperatorAdd), -1);
    QCOMPARE(Boxes().LastText(), QStringLiteral("MultiCard save failure!"));
    // After a failure the page stays in add mode, so the same rule can be applied again.
    QCOMPARE(page->Mode(), int(Nexa::OperatorAdd));
    QCOMPARE(page->Model()->rowCount(), 3);
    QCOMPARE(page->MultiCards().size(), size_t(3));

    // The store refuses the middle one: the last is deleted, the first is not tried.
    Exec("DROP TRIGGER refuse; CREATE TRIGGER refuse BEFORE DELETE ON ACS_MULTICARD WHEN OLD.DoorID = 1 BEGIN "
         "SELECT RAISE(ABORT, 'refused'); END");
    Boxes().Clear();
    for (int row = 0; row < 3; ++row)
        ClickItemCheck(page->Table(), page->Table()->model()->index(row, MultiCardListWidget::ColCheck));
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Delete MultiCard Failed."));
    // The ticked rows are worked off from the bottom: door 2 goes, door 1 is refused, door 0
    // stays. From the top, Main Door would be the missing one.
    QCOMPARE(DoorTexts(*page), (QStringList{"Main Door", "Office Door"}));
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD"), 2);
}

void TestMultiCardListWidget::rowsFollowTheDoorsAndLeaveWithTheController()
{
    AddGroup(kGuards, "Guards", {1, 2});
    StoreRule(3, {{kGuards, 1, 1}});
    StoreRule(9, {{kGuards, 1, 1}});   // the controller has no such door
    auto page = NewPage();
    QCOMPARE(DoorTexts(*page), (QStringList{"Server Door"}));
    // Building the page removes the rule of door 9 from the database as well, instead of only
    // leaving out its row.
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD"), 1);

    const qint64 door = m_site->Channel(kOffice, MeridLogic::ChannelDoor, 3);
    QCOMPARE(AlarmSite::Logic()->SetDeviceParam(door, "Cellar"), 0);
    // The new name arrives through the event loop, so the comparison is repeated until it holds or
    // times out.
    QTRY_COMPARE(DoorTexts(*page), (QStringList{"Cellar"}));

    // A deletion the device manager reports as failed takes nothing along.
    MeridLogic::DeviceDeletedEvent failed;
    failed.m_eventId = MeridLogic::EventDeviceDeleted;
    failed.m_result = 1;
    failed.m_deviceId = Office();
    // The event is handed to the page directly and carries a non-zero result. Running the event
    // loop afterwards gives any queued removal the chance to show before the rows are counted.
    page->ResponseEvent(&failed);
    QCoreApplication::processEvents();
    QCOMPARE(page->Model()->rowCount(), 1);

    QCOMPARE(AlarmSite::Logic()->DeleteDevice(Office()), 0);
    QTRY_COMPARE(page->Model()->rowCount(), 0);
    QVERIFY(page->MultiCards().empty());
    QVERIFY(!page->CurrentRule());
    // With the controller its rules leave the database too, not only the page.
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD"), 0);
}

// The class with Q_OBJECT lives in a source file, so the moc output has to be included below it;
// without that its meta-object is missing at link time.
QTEST_MAIN(TestMultiCardListWidget)
#include "tst_multicardlistwidget.moc"
