// The "UserGroup Manager" window against a simulated controller: groups listed and searched, added through
// the editor under the first free default name, a modified group's rule downloaded again, deletions of
// groups a rule uses refused, and stores that fail leaving window and database as they were.
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/multicardusergroupeditwidget.h"
#include "ACS/ACSAuthorityManager/multicardusergrouplistwidget.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsearchedit.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "support/acsreadersite.h"
#include "support/clearbuttonsatrest.h"
#include "support/headerboxclick.h"
#include "support/itemcheckclick.h"
#include "support/keptdoorgroups.h"
#include "support/modaleditorrun.h"
#include "support/namedchild.h"
#include "support/sqlitenumber.h"

namespace {

// Drives the real list window and its modal editor with mouse and key events, then compares what
// the window shows with the message boxes, the SQLite tables and the groups kept by the
// controller. One simulated site serves the whole run, while init empties the multi-card tables
// and builds a fresh page before each test. A test stores its groups first, then a rule that
// refers to them if it needs one, and then calls Open. Open also sets m_list, which the row,
// person, button and search helpers read, so none of them works before it.
const char kOffice[] = "Office Doors";
constexpr int kRuleDoor = 2;
// The answer with which the tests let a deletion go ahead. The declined case returns a different
// value from its policy.
constexpr int kConfirm = 0x400;

using EditorSteps = std::function<void(MultiCardUserGroupEditWidget&)>;

// Builds a group in memory only; Store writes it. Group(1, "Group1", {1, 2}) yields two member
// entries, both with UserGroupID 1, and a user count of 2. The codes are OWNER_CODE values, not
// the person numbers shown in the window.
Nexa::AcsMultiCardOpenDoorUserGroup_t Group(uint32_t keyId, const QString& name, const QList<uint32_t>& codes)
{
    Nexa::AcsMultiCardOpenDoorUserGroup_t group;
    group.KeyID = keyId;
    group.UserGroupName = name;
    group.OpenType = 1;
    for (uint32_t code : codes) {
        Nexa::AcsMultiCardUserGroupUser_t user;
        user.UserGroupID = keyId;
        user.UserCodeID = code;
        // Group itself stays without an operator type here. The tests find 1 stored for an added
        // group and 2 after a modify.
        user.OperatorType = 1;
        group.vecUsers.push_back(user);
    }
    // Set by hand, so it has to stay equal to the number of entries pushed above.
    group.nUserCount = codes.size();
    return group;
}

} // namespace

// Qt Test runs the test slots in the order declared here, with init and cleanup around each one
// and the two TestCase slots around the whole run.
class TestMultiCardUserGroupListWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void groupsAreListedAndSearched();
    void addedGroupTakesTheFreeNameAndComesLast();
    void modifiedGroupGoesOutWithItsRule();
    void usedGroupsAreNotDeleted();
    void headerBoxTicksEveryGroupForDelete();
    void failedStoresChangeNothing();

private:
    // The same handle is given to Rights in initTestCase, so raw SQL, triggers and counts in the
    // tests act on the database that Rights writes to.
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    // A failed check inside a helper records the failure but returns from the helper alone; the
    // calling test goes on to its next line.
    void Exec(const QByteArray& sql) { QVERIFY(SqliteExec(Db(), sql)); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    MessageBoxAnswerer& Boxes() { return m_site->Env().Boxes(); }
    // Texts add up in the order shown until Boxes().Clear(), so a test clears them before a step
    // whose boxes it wants to compare exactly.
    QStringList ShownTexts() { return Boxes().ShownTexts(); }
    void Store(const Nexa::AcsMultiCardOpenDoorUserGroup_t& group);
    // Groups 1 and 2 in that order on the office controller's door, downloaded and stored as the page does.
    void StoreRule(const QList<int32_t>& groupIds);
    // One inner list of person numbers per group, in the order of the rule's groups: {{"3001",
    // "3002"}, {"3003"}} for a rule over groups 1 and 2. It shows what the controller holds, apart
    // from the database.
    QList<QStringList> Kept() const { return KeptOpenDoorGroups(AlarmSite::Serial(kOffice).c_str(), kRuleDoor); }
    std::unique_ptr<MultiCardUserGroupListWidget> Open();
    // The names and counts of the rows, "name:count".
    QStringList Rows() const;
    QStringList PersonNumbers() const;
    QPushButton* RowButton(int row, int type) const;
    void Search(const QString& text);
    // Runs the steps in the editor that the click opens, then cancels it if it is still open.
    void InEditor(QWidget* opener, const EditorSteps& steps);
    // The number must leave exactly one candidate in the editor's list, since the first row is the
    // one ticked.
    static void TakeIn(MultiCardUserGroupEditWidget& editor, const QString& number);
    static void Save(MultiCardUserGroupEditWidget& editor)
    {
        QTest::mouseClick(editor.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    }

    std::unique_ptr<AcsReaderSite> m_site;
    // Parent of the windows under test. A test's own list pointer goes at the end of the test
    // function, before cleanup deletes the page, so the list is not deleted twice.
    std::unique_ptr<QWidget> m_page;
    // Not owned: it points into the unique_ptr that Open returned and is valid only as long as the
    // test holds that.
    MultiCardUserGroupListWidget* m_list = nullptr;
};

void TestMultiCardUserGroupListWidget::initTestCase()
{
    // Makes the name int64_t known to Qt's meta-type system, which queued signals need for
    // parameters spelled that way.
    qRegisterMetaType<int64_t>("int64_t");
    m_site.reset(new AcsReaderSite({kOffice}));
    QVERIFY(m_site->Ready());
    Rights()->InitDatabase(Db());
    Rights()->SetTaskWaitLimit(30000);
    // Nine persons whose code, number, name and card follow from one digit: code 3 gives number
    // 3003, "Person 3" and card BB000003. Tests rely on this to go from a group's codes to the
    // numbers on screen.
    QByteArray persons = "DELETE FROM ACM_owner; INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER) VALUES ";
    // Stopping at 9 keeps the code to one digit, and so the person numbers to four. The first row
    // gets no comma before it.
    for (int code = 1; code <= 9; ++code)
        persons += QStringLiteral("%1(%2, '300%2', 'Person %2', 'BB00000%2')").arg(code > 1 ? ", " : "").arg(code).toUtf8();
    Exec(persons);
}

void TestMultiCardUserGroupListWidget::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The page goes before the site, because windows on it are built with the site's services.
    m_page.reset();
    m_site.reset();
}

void TestMultiCardUserGroupListWidget::init()
{
    // The trigger comes from failedStoresChangeNothing; left in place it would refuse the member
    // inserts of whichever test runs next on this database.
    Exec("DROP TRIGGER IF EXISTS refuse; DELETE FROM ACS_MULTICARD; DELETE FROM ACS_MULTICARD_USERGROUP; "
         "DELETE FROM ACS_MULTICARD_USER");
    // The deletes above go straight to SQLite and past Rights, so rules and groups are loaded
    // again to match the emptied tables.
    Rights()->LoadMultiCards();
    Rights()->LoadMultiCardUserGroups();
    m_page.reset(new QWidget);
    m_page->resize(1000, 700);
    // Shown before a test calls Open, which waits for the list to be exposed.
    m_page->show();
    Boxes().Clear();
    // By default every question is confirmed; a test that wants a refusal sets its own policy and
    // puts this one back.
    Boxes().SetPolicy([](const LXGUI::MessageBoxRequest&) { return kConfirm; });
}

void TestMultiCardUserGroupListWidget::cleanup()
{
    // The answerer is set on the hook class, not on an object of this test, so it is cleared even
    // when a test ended early.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    Boxes().SetPolicy(nullptr);
    // The list it pointed to was destroyed when the test function returned.
    m_list = nullptr;
    m_page.reset();
}

void TestMultiCardUserGroupListWidget::Store(const Nexa::AcsMultiCardOpenDoorUserGroup_t& group)
{
    // The call works on a local copy, so the caller's const group is out of its reach. A result of
    // 0 means stored.
    Nexa::AcsMultiCardOpenDoorUserGroup_t stored = group;
    QCOMPARE(Rights()->AddMultiCardUserGroup(stored), 0);
}

void TestMultiCardUserGroupListWidget::StoreRule(const QList<int32_t>& groupIds)
{
    const int64_t device = m_site->Device(kOffice);
    Nexa::AcsMultiCard_t rule;
    // The key joins device and door: device 5 would give "5|2". One door therefore has one key,
    // however many groups its rule names.
    rule.KeyID = QStringLiteral("%1|%2").arg(device).arg(kRuleDoor);
    rule.DeviceID = device;
    rule.DoorID = kRuleDoor;
    rule.DoorUniqueID = uint64_t(Rights()->GetDoorChannelId(device, kRuleDoor));
    rule.OperatorType = 1;
    // The position in groupIds becomes the position in the rule, and Kept reports the groups in
    // that same order. Each group gets a valid count of 1.
    for (int i = 0; i < groupIds.size(); ++i) {
        rule.GroupID[i] = groupIds[i];
        rule.ValidCount[i] = 1;
    }
    // The groups must already be stored, since the rule carries only their ids at this point. Each
    // check returns on failure, so a rule that did not reach the controller is not written to the
    // database.
    QCOMPARE(Rights()->GetMultiCardGroupsOfRule(rule, false), 0);
    QVERIFY(Rights()->RightDataDownRule(m_page.get(), &rule, RightDownTask_t::TypeMultiCard, -1));
    QCOMPARE(Rights()->AddMultiCard(rule), 0);
}

// Returns null if the window is not exposed in time, which is why each caller verifies the result.
// m_list is set only on success, and a second call moves it to the newer window.
std::unique_ptr<MultiCardUserGroupListWidget> TestMultiCardUserGroupListWidget::Open()
{
    ACSServices services = m_site->Services();
    // The persons come from the application's own user manager, whose database initTestCase
    // filled.
    services.personStore = TalClientApp().m_pACSUserDataManager;
    std::unique_ptr<MultiCardUserGroupListWidget> list(new MultiCardUserGroupListWidget(services, m_page.get()));
    list->show();
    if (!QTest::qWaitForWindowExposed(list.get()))
        return nullptr;
    m_list = list.get();
    return list;
}

// Reads the model rather than the painted table, in model order: column 1 is the name and column 2
// the count, as in "Guards:1".
QStringList TestMultiCardUserGroupListWidget::Rows() const
{
    QStringList rows;
    const AcsStandardItemModel* model = m_list->Model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 1).data().toString() + QLatin1Char(':') + model->index(row, 2).data().toString();
    return rows;
}

// Person numbers of the group that is current in the list, from column 0 of the person table's
// model.
QStringList TestMultiCardUserGroupListWidget::PersonNumbers() const
{
    QStringList numbers;
    const AcsStandardItemModel* model = m_list->PersonModel();
    for (int row = 0; row < model->rowCount(); ++row)
        numbers << model->index(row, 0).data().toString();
    return numbers;
}

// Gives null when the row's operation cell is not of the expected type, as qobject_cast also
// passes null through. InEditor verifies its opener for this reason.
QPushButton* TestMultiCardUserGroupListWidget::RowButton(int row, int type) const
{
    auto* cell = qobject_cast<ACSTableOperateItemWidget*>(m_list->OperationCell(row));
    return cell ? cell->GetOperateButton(type) : nullptr;
}

// Return is sent after the text is set, and the wait lets the clear button's animation finish
// before the next step.
void TestMultiCardUserGroupListWidget::Search(const QString& text)
{
    m_list->SearchBox()->setText(text);
    QTest::keyClick(m_list->SearchBox(), Qt::Key_Return);
    QVERIFY(WaitForClearButtonsAtRest(m_list));
}

// Returns only after the editor is closed, so a test can check the list right away. A failed check
// inside the steps leaves just the steps, not the test.
void TestMultiCardUserGroupListWidget::InEditor(QWidget* opener, const EditorSteps& steps)
{
    QVERIFY(opener);
    QVERIFY(RunModalEditor<MultiCardUserGroupEditWidget>(opener, steps));
}

void TestMultiCardUserGroupListWidget::TakeIn(MultiCardUserGroupEditWidget& editor, const QString& number)
{
    auto* box = Child<LXGUI::LXSearchEdit>(editor.UserSelect(), "m_pSearchListBar");
    box->setText(number);
    QTest::keyClick(box, Qt::Key_Return);
    // The editor goes when the steps end: its clear button's fade must not be left running.
    QVERIFY(WaitForClearButtonsAtRest(editor.UserSelect()));
    auto* candidates = Child<QTreeView>(editor.UserSelect(), "tbvUnSelectedUsers");
    // Guards the click below: with two matches the first row might be another person, with none
    // there is no row to tick.
    QCOMPARE(candidates->model()->rowCount(), 1);
    ClickItemCheck(candidates, candidates->model()->index(0, 0));
}

void TestMultiCardUserGroupListWidget::groupsAreListedAndSearched()
{
    // Nothing stored: empty tables, no current row.
    {
        // This window is closed at the end of the block, before groups are stored, and a new one
        // is opened to show them.
        auto list = Open();
        QVERIFY(list);
        QCOMPARE(list->GetTitle(), QStringLiteral("UserGroup Manager"));
        QCOMPARE(list->Model()->rowCount(), 0);
        QCOMPARE(list->CurrentRow(), -1);
        QCOMPARE(list->PersonModel()->rowCount(), 0);
    }

    Store(Group(1, QStringLiteral("Group1"), {1, 2}));
    Store(Group(2, QStringLiteral("Guards"), {3}));
    Store(Group(3, QStringLiteral("group7"), {4, 5, 6}));
    auto list = Open();
    QVERIFY(list);
    QCOMPARE(Rows(), (QStringList{"Group1:2", "Guards:1", "group7:3"}));
    QCOMPARE(list->CurrentRow(), 0);
    QCOMPARE(PersonNumbers(), (QStringList{"3001", "3002"}));
    QCOMPARE(list->PersonModel()->index(0, 1).data().toString(), QStringLiteral("Person 1"));
    // The user role carries the person's code, 1, while the cell's text is the number, 3001.
    QCOMPARE(list->PersonModel()->index(0, 0).data(Qt::UserRole).toULongLong(), 1ULL);
    QVERIFY(list->Table()->selectionModel()->isRowSelected(0, QModelIndex()));

    // A click on a row shows its persons.
    QTest::mouseClick(list->Table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->Table()->visualRect(list->Table()->model()->index(2, 1)).center());
    QCOMPARE(list->CurrentRow(), 2);
    QCOMPARE(PersonNumbers(), (QStringList{"3004", "3005", "3006"}));

    // The cases run one after another in the same window, so each also shows that the previous
    // search no longer counts. " roup " finds a match inside the name, and "Guards" has none.
    const struct {
        const char* text;
        QStringList rows;
    } searches[] = {
        {"Group", {"Group1:2"}},            // case-sensitive
        {"  roup ", {"Group1:2", "group7:3"}}, // trimmed first
        {"nothing", {}},
        {"   ", {"Group1:2", "Guards:1", "group7:3"}},
    };
    for (const auto& search : searches) {
        Search(QString::fromLatin1(search.text));
        QCOMPARE(Rows(), search.rows);
        // A search moves the current row to the first hit, or to -1 when there is none.
        QCOMPARE(list->CurrentRow(), search.rows.isEmpty() ? -1 : 0);
    }
    // The last case was blanks only, which trimming turns into an empty search.
    QCOMPARE(list->SearchText(), QString());
}

void TestMultiCardUserGroupListWidget::addedGroupTakesTheFreeNameAndComesLast()
{
    Store(Group(1, QStringLiteral("MultiCardUserGroup1"), {1}));
    Store(Group(3, QStringLiteral("MultiCardUserGroup3"), {2}));
    auto list = Open();
    QVERIFY(list);
    // Hides group 1, so the default name checked next must come from all stored groups. Judged by
    // the visible row alone, the first free number would be 1 instead of 2.
    Search(QStringLiteral("3"));
    QCOMPARE(Rows(), QStringList{"MultiCardUserGroup3:1"});

    // A cancelled add changes nothing.
    InEditor(list->AddButton(), [](MultiCardUserGroupEditWidget& editor) {
        QCOMPARE(editor.NameEdit()->text(), QStringLiteral("MultiCardUserGroup2"));
    });
    QCOMPARE(Rows(), QStringList{"MultiCardUserGroup3:1"});
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_MULTICARD_USERGROUP"), 2);

    // The new group comes last, current and shown, whatever the search in force.
    InEditor(list->AddButton(), [](MultiCardUserGroupEditWidget& editor) {
        QCOMPARE(editor.GetTitle(), QStringLiteral("UserGroup Add"));
        TakeIn(editor, QStringLiteral("3005"));
        TakeIn(editor, QStringLiteral("3007"));
        Save(editor);
    });
    // The new row appears although "MultiCardUserGroup2" does not contain the "3" searched for.
    QCOMPARE(Rows(), (QStringList{"MultiCardUserGroup3:1", "MultiCardUserGroup2:2"}));
    QCOMPARE(list->CurrentRow(), 1);
    QCOMPARE(list->Operation(), int(Nexa::OperatorNone));
    QCOMPARE(PersonNumbers(), (QStringList{"3005", "3007"}));
    // The join gives one row per stored member, so 2 means that both codes, 5 for 3005 and 7 for
    // 3007, hang on the new group's key.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_MULTICARD_USERGROUP G JOIN ACS_MULTICARD_USER U ON "
                                "U.UserGroupID = G.KeyID WHERE G.UserGroupName = 'MultiCardUserGroup2' AND "
                                "G.OpenType = 1 AND G.OperatorType = 1 AND U.UserCodeID IN (5, 7)"),
             2);
}

void TestMultiCardUserGroupListWidget::modifiedGroupGoesOutWithItsRule()
{
    Store(Group(1, QStringLiteral("Guards"), {1, 2}));
    Store(Group(2, QStringLiteral("Clerks"), {3}));
    StoreRule({1, 2});
    // The starting state on the controller, so that the later comparison proves a new download.
    QCOMPARE(Kept(), (QList<QStringList>{{"3001", "3002"}, {"3003"}}));
    auto list = Open();
    QVERIFY(list);

    // A cancelled modify shows the group's persons again and sends nothing.
    InEditor(RowButton(0, ACSTableOperateItemWidget::BtnEdit), [](MultiCardUserGroupEditWidget& editor) {
        QCOMPARE(editor.GetTitle(), QStringLiteral("UserGroup Edit"));
        QCOMPARE(editor.SelectedModel()->rowCount(), 2);
    });
    QCOMPARE(list->Operation(), int(Nexa::OperatorNone));
    QCOMPARE(PersonNumbers(), (QStringList{"3001", "3002"}));

    InEditor(RowButton(0, ACSTableOperateItemWidget::BtnEdit), [](MultiCardUserGroupEditWidget& editor) {
        // Row 0 is person 3001. Removing it and taking in 3004 and 3005 turns two members into
        // three: 3002, 3004, 3005.
        auto* cell = qobject_cast<ACSTableOperateItemWidget*>(editor.SelectedDeleteCell(0));
        QVERIFY(cell);
        QTest::mouseClick(cell->GetOperateButton(ACSTableOperateItemWidget::BtnDelete), Qt::LeftButton);
        TakeIn(editor, QStringLiteral("3004"));
        TakeIn(editor, QStringLiteral("3005"));
        editor.NameEdit()->setText(QStringLiteral("Night guards"));
        Save(editor);
    });
    QCOMPARE(Rows(), (QStringList{"Night guards:3", "Clerks:1"}));
    QCOMPARE(list->CurrentRow(), 0);
    QCOMPARE(PersonNumbers(), (QStringList{"3002", "3004", "3005"}));
    // The second group of the rule must come through the new download unchanged.
    QCOMPARE(Kept(), (QList<QStringList>{{"3002", "3004", "3005"}, {"3003"}}));
    // The key stays 1 through the rename, which keeps the rule's reference to the group valid.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_MULTICARD_USERGROUP WHERE KeyID = 1 AND "
                                "UserGroupName = 'Night guards' AND OperatorType = 2"),
             1);
}

void TestMultiCardUserGroupListWidget::usedGroupsAreNotDeleted()
{
    Store(Group(1, QStringLiteral("Top"), {1}));
    Store(Group(2, QStringLiteral("Used"), {2}));
    Store(Group(3, QStringLiteral("Low"), {3}));
    Store(Group(4, QStringLiteral("Spare"), {4}));
    // Only group 2 is in use; the other three can be deleted.
    StoreRule({2});
    auto list = Open();
    QVERIFY(list);

    // A row's Delete of a used group is refused before any question.
    QTest::mouseClick(RowButton(1, ACSTableOperateItemWidget::BtnDelete), Qt::LeftButton);
    QCOMPARE(ShownTexts(), QStringList{"UserGroup is used, can't be delete!"});

    // Nothing ticked, then a declined question: nothing goes.
    Boxes().Clear();
    QTest::mouseClick(list->DeleteButton(), Qt::LeftButton);
    QCOMPARE(ShownTexts(), QStringList{"Be true select one MultiCardUserGroup"});
    // Ticks Top, Used and Low and leaves Spare alone. The ticks outlast the declined question, as
    // the next Delete works on them without new clicks.
    for (int row = 0; row < 3; ++row)
        ClickItemCheck(list->Table(), list->Table()->model()->index(row, 0));
    Boxes().SetPolicy([](const LXGUI::MessageBoxRequest&) { return 0x2000; });
    QTest::mouseClick(list->DeleteButton(), Qt::LeftButton);
    QCOMPARE(Rows().size(), 4);

    // The walk from the bottom deletes "Low", stops at "Used", and "Top" stays although ticked.
    Boxes().Clear();
    Boxes().SetPolicy([](const LXGUI::MessageBoxRequest&) { return kConfirm; });
    QTest::mouseClick(list->DeleteButton(), Qt::LeftButton);
    QCOMPARE(ShownTexts(), (QStringList{"Are you sure to delete the selected MultiCardUserGroup?",
                                        "The usergroup in use,cannot delete!"}));
    QCOMPARE(Rows(), (QStringList{"Top:1", "Used:1", "Spare:1"}));
    // After the partial deletion the last remaining row, Spare, is current, and its person is
    // shown.
    QCOMPARE(list->CurrentRow(), 2);
    QCOMPARE(PersonNumbers(), QStringList{"3004"});

    // A row's Delete of an unused group, after its question.
    Boxes().Clear();
    QTest::mouseClick(RowButton(0, ACSTableOperateItemWidget::BtnDelete), Qt::LeftButton);
    QCOMPARE(ShownTexts(), QStringList{"Are you sure to delete this MultiCardUserGroup?"});
    QCOMPARE(Rows(), (QStringList{"Used:1", "Spare:1"}));
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_MULTICARD_USERGROUP"), 2);
    // The members of both deleted groups, Top and Low, must go along with the group rows.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_MULTICARD_USER WHERE UserGroupID IN (1, 3)"), 0);
    // The deletions leave the used group on the controller as it was.
    QCOMPARE(Kept(), QList<QStringList>{{"3002"}});
}

void TestMultiCardUserGroupListWidget::headerBoxTicksEveryGroupForDelete()
{
    Store(Group(1, QStringLiteral("Top"), {1}));
    Store(Group(2, QStringLiteral("Middle"), {2}));
    Store(Group(3, QStringLiteral("Low"), {3}));
    auto list = Open();
    QVERIFY(list);
    // Reads the header's own check state, which is separate from the ticks of the rows.
    const auto boxState = [&] {
        return list->Model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt();
    };

    // The box ticks every row and, clicked again, unticks them.
    QVERIFY(ClickHeaderBox(list->Table()));
    QCOMPARE(list->Model()->CheckedRows(MultiCardUserGroupListWidget::ColCheck), (QList<int>{0, 1, 2}));
    QCOMPARE(boxState(), int(Qt::Checked));
    QVERIFY(ClickHeaderBox(list->Table()));
    QVERIFY(list->Model()->CheckedRows(MultiCardUserGroupListWidget::ColCheck).isEmpty());

    // Ticked by the box, Delete takes every group; the rebuilt list shows the box unticked.
    QVERIFY(ClickHeaderBox(list->Table()));
    // One question covers all ticked groups, and no rule refers to any of them, so nothing stops
    // the walk.
    QTest::mouseClick(list->DeleteButton(), Qt::LeftButton);
    QCOMPARE(ShownTexts(), QStringList{"Are you sure to delete the selected MultiCardUserGroup?"});
    QVERIFY(Rows().isEmpty());
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_MULTICARD_USERGROUP"), 0);
    QCOMPARE(boxState(), int(Qt::Unchecked));
}

void TestMultiCardUserGroupListWidget::failedStoresChangeNothing()
{
    Store(Group(1, QStringLiteral("Guards"), {1, 2}));
    StoreRule({1});
    auto list = Open();
    QVERIFY(list);
    // Created after Store and StoreRule, because storing a group needs member inserts too. It
    // refuses members but not the group row itself, so a store can fail halfway; ABORT undoes only
    // the failing statement, not earlier ones in the same transaction.
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON ACS_MULTICARD_USER BEGIN SELECT RAISE(ABORT, 'refused'); END");

    InEditor(list->AddButton(), [](MultiCardUserGroupEditWidget& editor) {
        TakeIn(editor, QStringLiteral("3003"));
        Save(editor);
    });
    QCOMPARE(Boxes().LastText(), QStringLiteral("MultiCardUserGroup save failure!"));
    QCOMPARE(Rows(), QStringList{"Guards:2"});
    // After a failed save the operation stays at add, whereas a successful or cancelled one
    // returns to none.
    QCOMPARE(list->Operation(), int(Nexa::OperatorAdd));
    // Still 1: the refused group has not left a row without members behind.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_MULTICARD_USERGROUP"), 1);

    // A modify whose members cannot be stored keeps the old group, on the controller too.
    Boxes().Clear();
    InEditor(RowButton(0, ACSTableOperateItemWidget::BtnEdit), [](MultiCardUserGroupEditWidget& editor) {
        TakeIn(editor, QStringLiteral("3003"));
        editor.NameEdit()->setText(QStringLiteral("Renamed"));
        Save(editor);
    });
    QCOMPARE(Boxes().LastText(), QStringLiteral("MultiCardUserGroup save failure!"));
    QCOMPARE(Rows(), QStringList{"Guards:2"});
    QCOMPARE(list->Operation(), int(Nexa::OperatorModify));
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_MULTICARD_USERGROUP WHERE UserGroupName = 'Guards'"), 1);
    // Both old members are still there, so replacing them did not take effect in part.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_MULTICARD_USER WHERE UserGroupID = 1"), 2);
    QCOMPARE(Kept(), (QList<QStringList>{{"3001", "3002"}}));
}

// Supplies the main function with the application object that widgets need before any of them is
// created.
QTEST_MAIN(TestMultiCardUserGroupListWidget)
#include "tst_multicardusergrouplistwidget.moc"
