// The multi-card rule editor over a simulated controller: which doors and user groups a rule may take, the
// refusals while groups are checked in and at Save, valid counts and open types, moving and removing rows,
// and the rule handed to the page that opened the editor.
#include <sqlite3.h>

#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/imulticardeditowner.h"
#include "ACS/ACSAuthorityManager/multicardeditwidget.h"
#include "ACS/ACSAuthorityManager/multicardeditwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxspinbox.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"
#include "support/sqlitenumber.h"
#include "support/multicardeditdriving.h"
#include "support/viewcheckclick.h"

namespace {

using MultiCardEditDriving::Candidate;
using MultiCardEditDriving::Chosen;
using MultiCardEditDriving::OpenTypeShown;
using MultiCardEditDriving::PressSave;
using MultiCardEditDriving::View;
using Sizes = QList<int>;
// Ids above 32 bits, as a grown installation has.
constexpr qint64 kFirstId = (qint64(1) << 32) + 70;
// Indexed by door number, 0 to 3, the same number that Door() and a rule's DoorID take; PickDoor
// turns the number into the name shown in the picker.
const char* const kDoors[] = {"Main Door", "Back Door", "Store Door", "Lab Door"};

// The page that opens the editor, as far as the editor sees it: it keeps what it is handed.
class OwnerPage : public QWidget, public IMultiCardEditOwner
{
public:
    // Copies the rule, so the tests can read it after the call. Whether the editor is still
    // visible has to be noted here, because after Save returns it is hidden in any case.
    int ApplyMultiCardEdit(const Nexa::AcsMultiCard_t* rule, int mode) override
    {
        applied.push_back(*rule);
        modes.push_back(mode);
        editorShownWhileApplying = editor && editor->isVisible();
        return 0;
    }
    void CancelMultiCardEdit() override { ++cancels; }

    std::vector<Nexa::AcsMultiCard_t> applied;
    std::vector<int> modes;
    int cancels = 0;
    // Set by Open and not owned; it is read only while the editor is calling the page.
    QWidget* editor = nullptr;
    // Starts as true, so a Save that never reaches the page cannot pass for one that hid the
    // editor first.
    bool editorShownWhileApplying = true;
};

// Takes the whole array, unused slots included, so a comparison also catches values left behind
// after the last group.
QVector<int> Slots(const int32_t (&values)[Nexa::AcsMultiCard_t::kGroupSlots])
{
    return QVector<int>(std::begin(values), std::end(values));
}

} // namespace

// Test data columns need a declared metatype. Sizes is an alias of QList<int>, so this serves the
// validCounts column as well.
Q_DECLARE_METATYPE(Sizes)

class TestMultiCardEditWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void addNeedsAGroupWithPersons();
    void addWaitsForAFreeDoor();
    void checkingGroupsIn_data();
    void checkingGroupsIn();
    void groupWithoutAuthorityOnTheDoorIsRefused();
    void validCountFollowsThePersons();
    void saveChecksTheGroups_data();
    void saveChecksTheGroups();
    void rowMovesCarryOpenTypeAndCount();
    void removedGroupsLeaveTheTotal();
    void doorChangeAsksAndCanBeUndone();
    void modifyShowsTheStoredRule();
    void cancelAndCloseTellThePage();

private:
    // The channel id of a door, not its number; ids in this test lie above 32 bits, so they are
    // kept as qint64.
    qint64 Door(int number) const { return m_site.ChannelOf(0, MeridLogic::ChannelDoor, number); }
    sqlite3* Store() const { return m_persons->GetSqliteHandle(); }
    // Groups of persons 1..n in turn (a group of 3 after one of 2 holds persons 3, 4 and 5), named "G1",
    // "G2", ...; every person holds the doors unless told otherwise.
    void AddGroups(const Sizes& sizes, bool authority = true);
    void GrantDoors(int fromPerson, int toPerson);
    MultiCardEditWidget* Open(const Nexa::AcsMultiCard_t& rule, Nexa::OperatorRight_e mode);
    MultiCardEditWidget* OpenAdd(int door);
    bool PickDoor(MultiCardEditWidget* dialog, int door)
    {
        return MultiCardEditDriving::PickDoor(dialog, QString::fromLatin1(kDoors[door]));
    }
    // A QVERIFY in a helper returns from the helper only: the failure is recorded, but the calling
    // test runs on to its next line.
    void CheckCandidate(MultiCardEditWidget* dialog, const QString& name)
    {
        QVERIFY2(MultiCardEditDriving::CheckGroup(dialog, name), qPrintable(name));
    }
    void SetValidCount(MultiCardEditWidget* dialog, int row, int value)
    {
        QVERIFY(MultiCardEditDriving::SetValidCount(dialog, row, value));
    }
    void SetOpenType(MultiCardEditWidget* dialog, int row, const QString& text)
    {
        QVERIFY(MultiCardEditDriving::SetOpenType(dialog, row, text));
    }
    void PressRowButton(MultiCardEditWidget* dialog, int row, int type)
    {
        QVERIFY(MultiCardEditDriving::PressRowButton(dialog, row, type));
    }
    MessageBoxAnswerer& Boxes() { return m_site.Env().Boxes(); }

    // Started once and shared by the tests; the store, the rights manager and the page below are
    // rebuilt for each one.
    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<OwnerPage> m_page;
    // AddGroups counts both on across calls, and init sets them back to 1, so within a test the
    // first group is always G1 and starts with person 1.
    int m_nextPerson = 1;
    int m_nextGroup = 1;
};

void TestMultiCardEditWidget::initTestCase()
{
    qRegisterMetaType<int64_t>("int64_t");
    // Must come before StartLogic, where the devices and doors get their ids. With the start at
    // 2^32 + 70, an id cut to 32 bits would read 70 and fail the comparisons at Save.
    m_site.StartIdsAt(kFirstId);
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
    // Door 3 is the highest number the tests use; without its channel id the rules and door rows
    // below could not be built.
    QVERIFY(Door(3) > 0);
}

void TestMultiCardEditWidget::cleanupTestCase()
{
    m_site.StopLogic();
}

// Builds a new set of managers on an emptied store. The person store is opened first, because the
// rights manager works on its handle.
void TestMultiCardEditWidget::init()
{
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
    m_rights->InitDatabase(Store());
    // cleanup drops the objects but not the rows in the store, so persons, groups and rules of the
    // previous test are deleted here.
    QVERIFY(SqliteExec(Store(), "DELETE FROM ACM_owner; DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; "
                                "DELETE FROM ACS_DOOR_GROUP_USER; DELETE FROM ACS_MULTICARD; "
                                "DELETE FROM ACS_MULTICARD_USERGROUP; DELETE FROM ACS_MULTICARD_USER"));
    // Door group 1 holds the four doors; persons get the doors by joining it.
    QByteArray doors = "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, OperatorType) "
                       "VALUES (1, 'Office', 0, 0);";
    for (int door = 0; door < 4; ++door)
        doors += "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorUniqueID, DoorID, OperatorType) "
                 "VALUES (" + QByteArray::number(door + 1) + ", 1, " + QByteArray::number(m_site.Id(0)) + ", "
                 + QByteArray::number(Door(door)) + ", " + QByteArray::number(door) + ", 0);";
    QVERIFY(SqliteExec(Store(), doors));
    // Both lists are loaded after the deletes, which the rights manager does not see because they
    // run as plain SQL.
    m_rights->LoadMultiCards();
    m_rights->LoadMultiCardUserGroups();
    m_nextPerson = 1;
    m_nextGroup = 1;
    m_page.reset(new OwnerPage);
    m_page->resize(900, 700);
    m_page->show();
    // Empties the record of message boxes: tests that expect no notice compare LastText() with an
    // empty string, or want Shown() to be empty.
    Boxes().Clear();
}

// Takes things down in the reverse order of init: the page first, then the rights manager, which
// holds a plain pointer to the person store, then that store. The device database file goes last,
// when its manager is gone.
void TestMultiCardEditWidget::cleanup()
{
    m_page.reset();
    m_rights.reset();
    m_persons.reset();
    QFile::remove(RightManagerAnalyse::DeviceDatabasePath());
}

// Both ends are included, so GrantDoors(3, 3) grants one person. KeyID repeats the person code, so
// ranges that overlap within a test would repeat a key.
void TestMultiCardEditWidget::GrantDoors(int fromPerson, int toPerson)
{
    QByteArray sql;
    for (int code = fromPerson; code <= toPerson; ++code)
        sql += "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType) VALUES ("
               + QByteArray::number(code) + ", 1, " + QByteArray::number(code) + ", 0);";
    QVERIFY(SqliteExec(Store(), sql));
}

// AddGroups({3, 9}) on an empty store gives G1 persons 1 to 3 and G2 persons 4 to 12. A group's
// name and KeyID come from the same counter, so "G2" is always group 2 in a saved rule.
void TestMultiCardEditWidget::AddGroups(const Sizes& sizes, bool authority)
{
    for (int size : sizes) {
        const int first = m_nextPerson;
        QByteArray persons = "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER) VALUES ";
        Nexa::AcsMultiCardOpenDoorUserGroup_t group;
        group.KeyID = uint32_t(m_nextGroup);
        group.UserGroupName = QStringLiteral("G%1").arg(m_nextGroup++);
        group.OpenType = 1;
        for (int i = 0; i < size; ++i) {
            const int code = m_nextPerson++;
            // Adds one row to a single INSERT, with a comma before each row but the first: (1,
            // 'P1', 'Person 1', 'CC1'), (2, 'P2', ...
            persons += (i ? ", (" : "(") + QByteArray::number(code) + ", 'P" + QByteArray::number(code)
                       + "', 'Person " + QByteArray::number(code) + "', 'CC" + QByteArray::number(code) + "')";
            Nexa::AcsMultiCardUserGroupUser_t user;
            user.UserGroupID = group.KeyID;
            user.UserCodeID = uint32_t(code);
            user.OperatorType = 1;
            group.vecUsers.push_back(user);
        }
        group.nUserCount = size;
        // For an empty group the statement would end after VALUES, which SQLite rejects. The group
        // itself is still stored, with no persons.
        if (size > 0)
            QVERIFY(SqliteExec(Store(), persons));
        QCOMPARE(m_rights->AddMultiCardUserGroup(group), 0);
        // m_nextPerson already points past this group, so the range covers exactly the persons
        // added for it.
        if (authority && size > 0)
            GrantDoors(first, m_nextPerson - 1);
    }
}

// Returns null when the editor refuses to open, otherwise a shown dialog that the caller owns.
MultiCardEditWidget* TestMultiCardEditWidget::Open(const Nexa::AcsMultiCard_t& rule, Nexa::OperatorRight_e mode)
{
    ACSServices services;
    services.deviceManager = LogicSite::Logic();
    services.rightManager = m_rights.get();
    auto* dialog = new MultiCardEditWidget(services, m_page.get());
    // The tests hold the dialog in a unique_ptr and read its result after it has closed, so it
    // must not delete itself. It dies at the end of the test, before cleanup deletes the page that
    // is its parent.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    m_page->editor = dialog;
    if (!dialog->SetMultiCardInfo(&rule, mode)) {
        delete dialog;
        return nullptr;
    }
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        qWarning("the editor did not show");
    return dialog;
}

// A negative door opens the editor with no door picked. Null is passed on when the editor did not
// open.
MultiCardEditWidget* TestMultiCardEditWidget::OpenAdd(int door)
{
    MultiCardEditWidget* dialog = Open(Nexa::AcsMultiCard_t(), Nexa::OperatorAdd);
    if (dialog && door >= 0 && !PickDoor(dialog, door))
        qWarning("the door was not taken");
    return dialog;
}

// ---------------------------------------------------------------------------------------------------------

void TestMultiCardEditWidget::addNeedsAGroupWithPersons()
{
    // A group is stored but holds nobody, so the editor still refuses to open and says why.
    AddGroups({0});
    QVERIFY(!Open(Nexa::AcsMultiCard_t(), Nexa::OperatorAdd));
    QCOMPARE(Boxes().LastText(), QStringLiteral("Please add usergroup first!"));

    AddGroups({2});
    std::unique_ptr<MultiCardEditWidget> dialog(Open(Nexa::AcsMultiCard_t(), Nexa::OperatorAdd));
    QVERIFY(dialog);
    QCOMPARE(dialog->GetTitle(), QStringLiteral("MultiCard Add"));
    // The empty group is not offered.
    QVERIFY(!Candidate(dialog.get(), "G1"));
    QVERIFY(Candidate(dialog.get(), "G2"));
}

// The rule for door 1 is stored before the editor opens and the one for door 2 afterwards, so the
// same conflict is met once in the picker and once at Save.
void TestMultiCardEditWidget::addWaitsForAFreeDoor()
{
    AddGroups({2, 2});
    Nexa::AcsMultiCard_t ruled;
    ruled.KeyID = QStringLiteral("%1|1").arg(m_site.Id(0));
    ruled.DeviceID = m_site.Id(0);
    ruled.DoorID = 1;
    ruled.DoorUniqueID = uint64_t(Door(1));
    ruled.GroupID[0] = 2;
    QCOMPARE(m_rights->AddMultiCard(ruled), 0);

    // With no door picked the candidates are disabled and Save stops at the missing door, leaving
    // the editor open.
    std::unique_ptr<MultiCardEditWidget> dialog(OpenAdd(-1));
    QVERIFY(!View(dialog.get(), "tbvUnSelectedUsers")->isEnabled());
    PressSave(dialog.get());
    QCOMPARE(Boxes().LastText(), QStringLiteral("Please select the door!"));
    QVERIFY(dialog->isVisible());

    // The door that already has a rule cannot be picked.
    QVERIFY(!PickDoor(dialog.get(), 1));
    QVERIFY(PickDoor(dialog.get(), 2));
    QVERIFY(View(dialog.get(), "tbvUnSelectedUsers")->isEnabled());

    // A rule stored for the picked door while the dialog is open is caught at Save.
    CheckCandidate(dialog.get(), "G1");
    ruled.KeyID = QStringLiteral("%1|2").arg(m_site.Id(0));
    ruled.DoorID = 2;
    ruled.DoorUniqueID = uint64_t(Door(2));
    // The picker accepted door 2 while it was still free, so only the check at Save can notice
    // this rule.
    QCOMPARE(m_rights->AddMultiCard(ruled), 0);
    PressSave(dialog.get());
    QCOMPARE(Boxes().LastText(), QStringLiteral("The door has multicard!"));
    QVERIFY(m_page->applied.empty());
}

// Each limit is tried at its last allowed value and one above: 4 and 5 groups, then 150 + 50 = 200
// and 150 + 51 = 201 persons. The notice is empty where nothing is refused.
void TestMultiCardEditWidget::checkingGroupsIn_data()
{
    QTest::addColumn<Sizes>("sizes");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("notice");
    QTest::newRow("four groups") << Sizes{1, 1, 1, 1} << QStringList{"G1", "G2", "G3", "G4"} << QString();
    QTest::newRow("fifth group") << Sizes{1, 1, 1, 1, 1} << QStringList{"G1", "G2", "G3", "G4"}
                                 << "The count of usergroup cannot be more than 4!";
    QTest::newRow("200 persons") << Sizes{150, 50} << QStringList{"G1", "G2"} << QString();
    QTest::newRow("201 persons") << Sizes{150, 51} << QStringList{"G1"}
                                 << "The count of all group user cannot be more than 200!";
}

// Groups are checked in one at a time, so only the last one can run into a limit; the earlier ones
// must stay chosen.
void TestMultiCardEditWidget::checkingGroupsIn()
{
    QFETCH(Sizes, sizes);
    QFETCH(QStringList, chosen);
    QFETCH(QString, notice);
    AddGroups(sizes);
    std::unique_ptr<MultiCardEditWidget> dialog(OpenAdd(0));
    for (int group = 1; group <= sizes.size(); ++group)
        CheckCandidate(dialog.get(), QStringLiteral("G%1").arg(group));
    QCOMPARE(Chosen(dialog.get()), chosen);
    QCOMPARE(Boxes().LastText(), notice);
    int total = 0;
    // The chosen groups are the first ones in each data row, so their sizes are the first entries
    // of sizes.
    for (int group = 0; group < chosen.size(); ++group)
        total += sizes.at(group);
    QCOMPARE(dialog->PersonTotal(), total);

    // A refused group stands unchecked and can be tried again; a chosen one stays checked and locked.
    const QString last = QStringLiteral("G%1").arg(sizes.size());
    QStandardItem* tick = Candidate(dialog.get(), last);
    const QModelIndex index = dialog->CandidateModel()->indexFromItem(tick);
    const bool refused = !chosen.contains(last);
    QCOMPARE(index.data(Qt::CheckStateRole).toInt(), int(refused ? Qt::Unchecked : Qt::Checked));
    // Enabled is the opposite of chosen: a refused fifth group can be clicked, an accepted fourth
    // one cannot.
    QCOMPARE(bool(index.flags() & Qt::ItemIsEnabled), refused);

    // Checking a chosen group again changes nothing.
    const int boxes = Boxes().Shown().size();
    CheckCandidate(dialog.get(), "G1");
    QCOMPARE(Chosen(dialog.get()), chosen);
    QCOMPARE(Boxes().Shown().size(), boxes);
}

// G1 is persons 1 and 2, with the doors; G2 is persons 3 to 9, of whom only person 3 gets them.
// One person with the right does not carry a group: the other six cause the refusal.
void TestMultiCardEditWidget::groupWithoutAuthorityOnTheDoorIsRefused()
{
    AddGroups({2});
    AddGroups({7}, false);
    GrantDoors(3, 3);
    std::unique_ptr<MultiCardEditWidget> dialog(OpenAdd(3));
    CheckCandidate(dialog.get(), "G2");
    // The notice names five persons, 4 to 8, then dots, while the count of 6 takes in person 9
    // too.
    QCOMPARE(Boxes().LastText(),
             QStringLiteral("has no right persons:\r\nUser Name:Person 4\r\nUser Name:Person 5\r\nUser Name:Person 6\r\n"
                            "User Name:Person 7\r\nUser Name:Person 8\r\n......\r\nTotal has no right person count:6"));
    QVERIFY(Chosen(dialog.get()).isEmpty());
    QCOMPARE(dialog->PersonTotal(), 0);
    // The refusal concerns that group alone; another one can still be checked in for the same
    // door.
    CheckCandidate(dialog.get(), "G1");
    QCOMPARE(Chosen(dialog.get()), QStringList{"G1"});
}

// The upper bound is the number of persons in the group but no more than 5: G1 with three persons
// stops at 3, G2 with nine at 5.
void TestMultiCardEditWidget::validCountFollowsThePersons()
{
    AddGroups({3, 9});
    std::unique_ptr<MultiCardEditWidget> dialog(OpenAdd(0));
    CheckCandidate(dialog.get(), "G1");
    CheckCandidate(dialog.get(), "G2");
    QStandardItemModel* model = dialog->SelectedModel();
    LXGUI::LXSpinBox* spin = dialog->ValidCountEditor();
    const int bounds[][2] = {{1, 3}, {1, 5}};
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(model->item(row, MultiCardEditWidget::SelValidCount)->data(Qt::EditRole).toInt(), 1);
        // 9 lies above both bounds. One spin box serves every row, so its range has to change with
        // the row being edited.
        SetValidCount(dialog.get(), row, 9);
        QCOMPARE(spin->minimum(), bounds[row][0]);
        QCOMPARE(spin->maximum(), bounds[row][1]);
        // Typing beyond the bound leaves the value at the last one the box took.
        QVERIFY(spin->value() <= bounds[row][1]);
    }
    SetValidCount(dialog.get(), 0, 2);
    QCOMPARE(model->item(0, MultiCardEditWidget::SelValidCount)->data(Qt::EditRole).toInt(), 2);
    // Another cell hides the editor, and a value set meanwhile goes nowhere.
    ViewCheckClick::ClickCell(View(dialog.get(), "tbvSelectedUsers"),
                              View(dialog.get(), "tbvSelectedUsers")->model()->index(1, MultiCardEditWidget::SelName));
    // The editor may be hidden only once pending events have run, so this waits instead of
    // checking at once.
    QTRY_VERIFY(!spin->isVisible());
    QCOMPARE(model->item(0, MultiCardEditWidget::SelValidCount)->data(Qt::EditRole).toInt(), 2);
}

// The sum of the valid counts may be 1 to 5: 3 + 3 = 6 is refused, 3 + 2 = 5 passes, and so does a
// single group with 5. No group at all is refused with a notice of its own.
void TestMultiCardEditWidget::saveChecksTheGroups_data()
{
    QTest::addColumn<QList<int>>("validCounts");
    QTest::addColumn<QString>("notice");
    QTest::newRow("none") << QList<int>{} << "The count of usergroup cannot be less than 1!";
    QTest::newRow("3 and 3") << QList<int>{3, 3} << "The valid count of all group user cannot be more than 5!";
    QTest::newRow("3 and 2") << QList<int>{3, 2} << QString();
    QTest::newRow("one of 5") << QList<int>{5} << QString();
}

// Both groups have five persons, so the spin box lets each count through and the sum is judged at
// Save.
void TestMultiCardEditWidget::saveChecksTheGroups()
{
    QFETCH(QList<int>, validCounts);
    QFETCH(QString, notice);
    AddGroups({5, 5});
    std::unique_ptr<MultiCardEditWidget> dialog(OpenAdd(3));
    for (int row = 0; row < validCounts.size(); ++row) {
        CheckCandidate(dialog.get(), QStringLiteral("G%1").arg(row + 1));
        SetValidCount(dialog.get(), row, validCounts.at(row));
    }
    // Without a checked group there is no row whose open type could be set.
    if (!validCounts.isEmpty())
        SetOpenType(dialog.get(), 0, QStringLiteral("Face"));
    PressSave(dialog.get());
    if (!notice.isEmpty()) {
        QCOMPARE(Boxes().LastText(), notice);
        QVERIFY(dialog->isVisible());
        QVERIFY(m_page->applied.empty());
        // A refused Save ends here: the editor stays open and the page has been handed nothing, so
        // there is no rule to look at.
        return;
    }
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(int(m_page->applied.size()), 1);
    // The editor must hide before it calls the page, so it does not stand in front while the rule
    // is applied.
    QVERIFY(!m_page->editorShownWhileApplying);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const Nexa::AcsMultiCard_t& rule = m_page->applied.front();
    QCOMPARE(m_page->modes.front(), int(Nexa::OperatorAdd));
    // The controller's id keeps its high bits.
    QCOMPARE(qint64(rule.DeviceID), m_site.Id(0));
    QCOMPARE(rule.DoorID, 3);
    QCOMPARE(qint64(rule.DoorUniqueID), Door(3));
    // Slots after the last group hold 0 in the ids and counts but 1 in the open types, so the
    // expected vectors differ in their tails.
    QVector<int> groups{1, 0, 0, 0, 0};
    QVector<int> counts{validCounts.at(0), 0, 0, 0, 0};
    if (validCounts.size() > 1) {
        groups[1] = 2;
        counts[1] = validCounts.at(1);
    }
    QCOMPARE(Slots(rule.GroupID), groups);
    QCOMPARE(Slots(rule.ValidCount), counts);
    // Face is stored as 5 and was set on row 0 only; the second group, if there is one, keeps the
    // default 1.
    QCOMPARE(Slots(rule.OpenType), (QVector<int>{5, 1, 1, 1, 1}));
    // The page gets the groups as ids only; the list of full group records stays empty.
    QVERIFY(rule.vecUserGroups.empty());
}

// Password is stored as 2 and FingerPrint as 3. G1 gets Password, G3 gets FingerPrint and count 3,
// G2 keeps its defaults, so a setting left in its old row would show up under the wrong group.
void TestMultiCardEditWidget::rowMovesCarryOpenTypeAndCount()
{
    AddGroups({1, 2, 3});
    std::unique_ptr<MultiCardEditWidget> dialog(OpenAdd(0));
    for (const char* name : {"G1", "G2", "G3"})
        CheckCandidate(dialog.get(), name);
    SetOpenType(dialog.get(), 0, QStringLiteral("Password"));
    SetOpenType(dialog.get(), 2, QStringLiteral("FingerPrint"));
    SetValidCount(dialog.get(), 2, 3);

    // Moving the first row up or the last row down changes nothing, and the Up button is disabled
    // after the press.
    PressRowButton(dialog.get(), 0, ACSTableOperateItemWidget::BtnUp);
    QCOMPARE(Chosen(dialog.get()), (QStringList{"G1", "G2", "G3"}));
    auto* first = qobject_cast<ACSTableOperateItemWidget*>(dialog->SelectedCell(0, MultiCardEditWidget::SelOperation));
    QVERIFY(!first->GetOperateButton(ACSTableOperateItemWidget::BtnUp)->isEnabled());
    PressRowButton(dialog.get(), 2, ACSTableOperateItemWidget::BtnDown);
    QCOMPARE(Chosen(dialog.get()), (QStringList{"G1", "G2", "G3"}));

    // Row 0 down gives G2, G1, G3; then row 2 up gives G2, G3, G1. Each press moves its row by one
    // place.
    PressRowButton(dialog.get(), 0, ACSTableOperateItemWidget::BtnDown);
    PressRowButton(dialog.get(), 2, ACSTableOperateItemWidget::BtnUp);
    QCOMPARE(Chosen(dialog.get()), (QStringList{"G2", "G3", "G1"}));
    QCOMPARE(OpenTypeShown(dialog.get(), 1), QStringLiteral("FingerPrint"));
    QCOMPARE(OpenTypeShown(dialog.get(), 2), QStringLiteral("Password"));
    // Moved rows get fresh buttons, enabled again.
    first = qobject_cast<ACSTableOperateItemWidget*>(dialog->SelectedCell(0, MultiCardEditWidget::SelOperation));
    QVERIFY(first->GetOperateButton(ACSTableOperateItemWidget::BtnUp)->isEnabled());

    SetValidCount(dialog.get(), 0, 1);
    PressSave(dialog.get());
    QCOMPARE(int(m_page->applied.size()), 1);
    const Nexa::AcsMultiCard_t& rule = m_page->applied.front();
    // Read by column, group 3 still has count 3 and type 3, and group 1 count 1 and type 2, each
    // now in its new slot.
    QCOMPARE(Slots(rule.GroupID), (QVector<int>{2, 3, 1, 0, 0}));
    QCOMPARE(Slots(rule.ValidCount), (QVector<int>{1, 3, 1, 0, 0}));
    QCOMPARE(Slots(rule.OpenType), (QVector<int>{1, 3, 2, 1, 1}));
}

// Goes through the three ways of removing groups: a row's own button, the button for checked rows
// and the one that clears the list. The groups hold 2 + 3 + 4 = 9 persons, and each step checks
// the total again.
void TestMultiCardEditWidget::removedGroupsLeaveTheTotal()
{
    AddGroups({2, 3, 4});
    std::unique_ptr<MultiCardEditWidget> dialog(OpenAdd(0));
    for (const char* name : {"G1", "G2", "G3"})
        CheckCandidate(dialog.get(), name);
    QCOMPARE(dialog->PersonTotal(), 9);

    auto* remove = dialog->Form().wdtSelectUser->findChild<QPushButton*>(QStringLiteral("btnDelUser"));
    QVERIFY(remove);
    // No row is checked yet, so this gives a notice and removes nothing.
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Be true select one MultiCardUserGroup"));
    QCOMPARE(Chosen(dialog.get()).size(), 3);

    // A declined question removes nothing.
    Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    PressRowButton(dialog.get(), 1, ACSTableOperateItemWidget::BtnDelete);
    QCOMPARE(Chosen(dialog.get()).size(), 3);
    PressRowButton(dialog.get(), 1, ACSTableOperateItemWidget::BtnDelete);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete the usergroup?"));
    QCOMPARE(Chosen(dialog.get()), (QStringList{"G1", "G3"}));
    QCOMPARE(dialog->PersonTotal(), 6);
    // The removed group can be checked in again.
    const QModelIndex g2 = dialog->CandidateModel()->indexFromItem(Candidate(dialog.get(), "G2"));
    QCOMPARE(g2.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(g2.flags() & Qt::ItemIsEnabled);

    // With G2 gone, row 1 is G3; removing it leaves the two persons of G1.
    dialog->SelectedModel()->item(1, MultiCardEditWidget::SelCheck)->setCheckState(Qt::Checked);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete selected usergroups?"));
    QCOMPARE(Chosen(dialog.get()), QStringList{"G1"});
    QCOMPARE(dialog->PersonTotal(), 2);

    QTest::mouseClick(dialog->Form().wdtSelectUser->findChild<QPushButton*>(QStringLiteral("btnClear")),
                      Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to clear usergroup?"));
    QVERIFY(Chosen(dialog.get()).isEmpty());
    QCOMPARE(dialog->PersonTotal(), 0);
    CheckCandidate(dialog.get(), "G3");
    QCOMPARE(Chosen(dialog.get()), QStringList{"G3"});
}

// Chosen groups were checked against the door picked before, so a new door means starting over.
// The first question is declined, the second accepted.
void TestMultiCardEditWidget::doorChangeAsksAndCanBeUndone()
{
    AddGroups({2});
    std::unique_ptr<MultiCardEditWidget> dialog(OpenAdd(0));
    CheckCandidate(dialog.get(), "G1");
    AcsComboBoxTreeCtrl* picker = dialog->Form().cmbDoorSelect;

    Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    // The result is not checked, because the declined question takes the pick back.
    PickDoor(dialog.get(), 1);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Reselect door ,will clear the selected usergroups?"));
    // The picker's id, its text and the editor's own door must go back together; a picker left on
    // Back Door would show one door while the rule is saved for another.
    QCOMPARE(picker->GetSelectedId(), Door(0));
    QCOMPARE(picker->Combo()->currentText(), QStringLiteral("Main Door"));
    QCOMPARE(dialog->CurrentDoor(), Door(0));
    QCOMPARE(Chosen(dialog.get()), QStringList{"G1"});

    QVERIFY(PickDoor(dialog.get(), 1));
    QCOMPARE(dialog->CurrentDoor(), Door(1));
    QVERIFY(Chosen(dialog.get()).isEmpty());
    QCOMPARE(dialog->PersonTotal(), 0);
    // The candidates stay as listed, the group free to be checked again.
    QVERIFY(Candidate(dialog.get(), "G1"));
    CheckCandidate(dialog.get(), "G1");
    PressSave(dialog.get());
    QCOMPARE(int(m_page->applied.size()), 1);
    // The saved rule names the new door, with a group checked in after the change.
    QCOMPARE(m_page->applied.front().DoorID, 1);
}

// Opens a stored rule whose values no longer fit and checks what the editor shows, then what it
// hands back at Save.
void TestMultiCardEditWidget::modifyShowsTheStoredRule()
{
    AddGroups({2, 4, 3});
    Nexa::AcsMultiCard_t rule;
    rule.KeyID = QStringLiteral("%1|2").arg(m_site.Id(0));
    rule.DeviceID = m_site.Id(0);
    rule.DoorID = 2;
    rule.DoorUniqueID = uint64_t(Door(2));
    rule.strDoorName = QStringLiteral("Store Door");
    // The editor has to pass this on unchanged; the saved rule is checked for it below.
    rule.Enable = false;
    // Group 1 now has fewer persons than its stored valid count; 4 names no open type.
    const int32_t groups[] = {1, 2};
    const int32_t counts[] = {3, 1};
    const int32_t types[] = {4, 5};
    for (int i = 0; i < 2; ++i) {
        rule.GroupID[i] = groups[i];
        rule.ValidCount[i] = counts[i];
        rule.OpenType[i] = types[i];
    }
    // The door must really have a rule in the store, otherwise the Save below would not show that
    // modifying passes the check that refuses an add.
    QCOMPARE(m_rights->AddMultiCard(rule), 0);

    std::unique_ptr<MultiCardEditWidget> dialog(Open(rule, Nexa::OperatorModify));
    QVERIFY(dialog);
    QCOMPARE(dialog->GetTitle(), QStringLiteral("MultiCard Edit"));
    QVERIFY(!dialog->Form().cmbDoorSelect->Combo()->isVisible());
    QVERIFY(View(dialog.get(), "tbvUnSelectedUsers")->isEnabled());
    QCOMPARE(Chosen(dialog.get()), (QStringList{"G1", "G2"}));
    QCOMPARE(dialog->PersonTotal(), 6);
    // The stored count 3 is cut to 2, as G1 has two persons. The unknown type 4 is shown as Swipe
    // Card.
    QCOMPARE(dialog->SelectedModel()->item(0, MultiCardEditWidget::SelValidCount)->data(Qt::EditRole).toInt(), 2);
    QCOMPARE(OpenTypeShown(dialog.get(), 0), QStringLiteral("Swipe Card"));
    QCOMPARE(OpenTypeShown(dialog.get(), 1), QStringLiteral("Face"));
    // Chosen groups are not offered again.
    QVERIFY(!Candidate(dialog.get(), "G1"));
    QVERIFY(Candidate(dialog.get(), "G3"));

    // The door keeps its rule: that is no refusal when modifying.
    CheckCandidate(dialog.get(), "G3");
    PressSave(dialog.get());
    QCOMPARE(int(m_page->applied.size()), 1);
    const Nexa::AcsMultiCard_t& saved = m_page->applied.front();
    QCOMPARE(m_page->modes.front(), int(Nexa::OperatorModify));
    QCOMPARE(saved.KeyID, rule.KeyID);
    QVERIFY(!saved.Enable);
    QCOMPARE(Slots(saved.GroupID), (QVector<int>{1, 2, 3, 0, 0}));
    // The corrected values are what gets saved: count 2 instead of 3 and type 1 instead of 4. G3,
    // added here, takes the next slot with the defaults.
    QCOMPARE(Slots(saved.ValidCount), (QVector<int>{2, 1, 1, 0, 0}));
    QCOMPARE(Slots(saved.OpenType), (QVector<int>{1, 5, 1, 1, 1}));
}

// The Cancel button and the title bar's close button must each tell the page once, and neither may
// hand it a rule, even with a group chosen.
void TestMultiCardEditWidget::cancelAndCloseTellThePage()
{
    AddGroups({2});
    std::unique_ptr<MultiCardEditWidget> dialog(OpenAdd(0));
    CheckCandidate(dialog.get(), "G1");
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QCOMPARE(m_page->cancels, 1);
    QTRY_VERIFY(!dialog->isVisible());

    // OpenAdd runs before reset deletes the old dialog, so for a moment both exist; the page's
    // editor pointer already names the new one.
    dialog.reset(OpenAdd(0));
    QTest::mouseClick(dialog->TitleBar()->findChild<QPushButton*>(QStringLiteral("LXDialogCloseButton")),
                      Qt::LeftButton);
    QCOMPARE(m_page->cancels, 2);
    QVERIFY(m_page->applied.empty());
}

QTEST_MAIN(TestMultiCardEditWidget)
#include "tst_multicardeditwidget.moc"
