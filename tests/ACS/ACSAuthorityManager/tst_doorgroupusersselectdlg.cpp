// "Person Select" over a simulated controller of four doors: a door group's members loaded once each,
// candidates of a department or a search who hold a card and are not chosen, choosing, deleting and
// clearing, and OK storing the members and downloading the changed persons to the group's doors.
#include <sqlite3.h>

#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "ACS/ACSAuthorityManager/acsdeptcombobox.h"
#include "ACS/ACSAuthorityManager/acsdeptreedlg.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupedithost.h"
#include "ACS/ACSAuthorityManager/doorgroupusersselectdlg.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/selpersonmuchmodel.h"
#include "ACS/ACSAuthorityManager/unselpersonmuchmodel.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxtreeview.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simsite.h"
#include "support/headerboxclick.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"
#include "support/sqlitenumber.h"
#include "support/viewcheckclick.h"

namespace {
constexpr int kYes = 0x400;
constexpr int kNo = 0x2000;

// The number is zero-padded to six digits, so index 0 gives DD000001 and index 6 gives DD000007.
// The card has eight characters and ends in the same digit as the person number of that index.
QString CardOf(int index)
{
    return QString("DD%1").arg(index + 1, 6, 10, QLatin1Char('0'));
}

using OfficeDoorSite::CardDoors;

// Reads column 1, the person number, in row order, so a comparison with this list checks the order
// of the rows as well as who is in them.
QStringList Numbers(const QAbstractItemModel* model)
{
    QStringList numbers;
    for (int row = 0; row < model->rowCount(); ++row)
        numbers << model->index(row, 1).data().toString();
    return numbers;
}

// The candidates' numbers with their tick, "5001/1".
QStringList Ticks(const QAbstractItemModel* model)
{
    // Column 0 carries the tick. A partly checked state also reads as 0, because the role is
    // compared with Qt::Checked alone.
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 1).data().toString() + "/"
                    + (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? "1" : "0");
    return rows;
}

// The door-group page as the dialog sees it.
class PageStandIn : public QWidget, public DoorGroupEditHost
{
public:
    int SaveDoorGroup(DoorGroup_t&, const std::vector<DoorGroupDoor_t>&, const std::vector<DoorGroupDoor_t>&,
                      Nexa::OperatorRight_e) override
    {
        return 0;
    }
    // The count tells how the dialog ended: one after a stored OK or a Cancel, still zero after a
    // refused save or a mere search.
    void RefreshCurrentDoorGroup() override { ++refreshed; }
    int refreshed = 0;
};
} // namespace

// The site, the persons and their departments are made once for the run. The group's rows, the
// controller's cards, the rights manager, the page and the dialog are made anew by init, so each
// test may change them freely and the tests do not depend on their order.
class TestDoorGroupUsersSelectDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void loadsEachCardHoldingMemberOnce();
    void searchFindsUnchosenCardHolders_data();
    void searchFindsUnchosenCardHolders();
    void departmentAndChoosing();
    void checkAllChoosesEveryCandidate();
    void deletingTickedLetsThemBeChosenAgain();
    void deleteIconAsksFirst();
    void clearAsksEvenWhenEmpty();
    void okStoresAndOpensExactlyTheGroupsDoors();
    void headerBoxThenOkStoresEveryCandidate();
    void okWithoutChangeSendsNothing();
    void cancelWritesNothing();
    void failedSaveKeepsTheChoiceOpen();

private:
    // The person store and the rights manager work on this one connection, so rows written here by
    // plain SQL are what both of them read.
    sqlite3* Db() const { return m_persons->GetSqliteHandle(); }
    MessageBoxAnswerer& Boxes() { return m_site.Env().Boxes(); }
    LXGUI::LXTableView* Candidates() const
    {
        return m_dialog->Picker()->findChild<LXGUI::LXTableView*>("tbvUnSelectedUsers");
    }
    LXGUI::LXTableView* Chosen() const
    {
        return m_dialog->Picker()->findChild<LXGUI::LXTableView*>("tbvSelectedUsers");
    }
    void Search(const QString& text);
    void ChooseDepartment(const QString& name);
    // Reads the membership from the database, not from the dialog. Rows with OperatorType 3 do not
    // count as members, DISTINCT folds the two rows of 5001 into one, and the join turns the
    // stored person code back into the person number.
    QStringList Members() const
    {
        return SqliteRows(Db(), "SELECT DISTINCT o.OWNER_ID FROM ACS_DOOR_GROUP_USER u JOIN ACM_owner o ON o.OWNER_CODE = "
                                "u.UserID WHERE u.DoorGroupID = 1 AND u.OperatorType <> 3 ORDER BY o.OWNER_ID");
    }

    // Declared first and so destroyed last, after the store, the rights manager and the page that
    // work with its logic.
    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<PageStandIn> m_page;
    // Made in init and deleted by hand in cleanup, before the page and the rights manager it was
    // given.
    DoorGroupUsersSelectDlg* m_dialog = nullptr;
    // The database's codes in the order of creation: at(0) belongs to 5001 and at(6) to 5007.
    // Group members and downloads are keyed by this code, not by the person number.
    QList<qint64> m_codes;
    qint64 m_front = 0;
    qint64 m_back = 0;
};

void TestDoorGroupUsersSelectDlg::initTestCase()
{
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_front = OfficeDoorSite::AddDepartment(*m_persons, "Front Office");
    m_back = OfficeDoorSite::AddDepartment(*m_persons, "Back Office");
    QVERIFY(m_front > 0 && m_back > 0);
    // 5001 to 5005 in Front with cards, 5006 in Front without one, 5007 in Back.
    QVector<MeridModel::_PERSON> persons;
    // Index 5 becomes 5006, in Front Office without a card, and index 6 becomes 5007, the one
    // person of Back Office.
    for (int index = 0; index < 7; ++index)
        persons << OfficeDoorSite::Person(QString::number(5001 + index), QString("Person %1").arg(index + 1),
                                          index < 6 ? m_front : m_back, index == 5 ? QString() : CardOf(index));
    QCOMPARE(m_persons->AddPersonInfoToDB(persons), 0);
    for (int index = 0; index < 7; ++index)
        m_codes << m_persons->GetPersonCode(QString::number(5001 + index));
    // The SQL of init and the downloads use these codes, so a person without one must stop the run
    // here and not show up later as a wrong member list.
    QVERIFY(!m_codes.contains(0));
}

void TestDoorGroupUsersSelectDlg::cleanupTestCase()
{
    // The last clear-button fade deletes itself through the event loop, which no longer runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_persons.reset();
    m_site.StopLogic();
}

void TestDoorGroupUsersSelectDlg::init()
{
    // Cards left by the previous test would still open doors, and the checks for "none" would
    // fail.
    QVERIFY(Sim::Site::Instance()->ClearCards(OfficeDoorSite::kSerial));
    // A new manager for each test, so neither loaded groups nor counted download failures carry
    // over from the one before.
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
    m_rights->InitDatabase(Db());
    // Group 1 holds doors 0 and 1; 5001 is a member twice over, the cardless 5006 once.
    const QByteArray device = QByteArray::number(m_site.Id(0));
    const auto code = [this](int index) { return QByteArray::number(m_codes.at(index)); };
    // The tables are emptied before the inserts, so the fixed keys 1 to 3 and group 1 mean the
    // same rows in each test, whatever the last one stored.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; DELETE FROM ACS_DOOR_GROUP_USER; "
                             "DELETE FROM ACS_RIGHT_DOWN_EXCEPTION_TASK;"
                             "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, OperatorType) VALUES "
                             "(1, 'Front Doors', 0, 0);"
                             "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorID, OperatorType) VALUES "
                             "(1, 1, " + device + ", 0, 0), (2, 1, " + device + ", 1, 0);"
                             "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType, SyncDeviceOK) VALUES "
                             "(1, 1, " + code(0) + ", 0, 1), (2, 1, " + code(0) + ", 0, 1), (3, 1, " + code(5) + ", 0, 1);"));
    QWidget owner;
    // 5001 is downloaded before the dialog opens, so the controller agrees with the database at
    // the start. Without it, "none" for this card after the person leaves the group would prove
    // nothing.
    QVERIFY(m_rights->RightDataDownPersons(&owner, std::vector<unsigned long>{ulong(m_codes.at(0))},
                                           MeridModel::RightUserChanged));
    QCOMPARE(CardDoors(CardOf(0)), QStringLiteral("0,1"));
    // The group was written by SQL behind the manager's back, so it has to be loaded before
    // GetDoorGroups().front() has something to return.
    m_rights->LoadDoorGroups();

    ACSServices services;
    services.deviceManager = LogicSite::Logic();
    services.rightManager = m_rights.get();
    services.personStore = m_persons.get();
    m_page.reset(new PageStandIn);
    m_page->resize(900, 700);
    m_page->show();
    // The page goes in twice, once as a widget and once as the host whose refresh the tests count.
    m_dialog = new DoorGroupUsersSelectDlg(services, m_page.get(), m_page.get());
    DoorGroup_t group = m_rights->GetDoorGroups().front();
    m_dialog->SetDoorGroup(&group, 2);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    // Boxes shown while setting up must not count, since some tests check the exact number of
    // boxes or that there was none.
    Boxes().Clear();
}

void TestDoorGroupUsersSelectDlg::cleanup()
{
    // okWithoutChangeSendsNothing takes the controller offline. It is brought back here because
    // cleanup also runs after a failed test, and the wait lets the logic notice before the next
    // init downloads a card.
    Sim::Site::Instance()->SetOnline(OfficeDoorSite::kSerial, true);
    QTRY_VERIFY(LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)));
    delete m_dialog;
    m_dialog = nullptr;
    m_page.reset();
    m_rights.reset();
}

// Types the text as an operator would and starts the search with Return. The old text is cleared
// first, or the new one would be added to it.
void TestDoorGroupUsersSelectDlg::Search(const QString& text)
{
    auto* box = m_dialog->Picker()->findChild<LXGUI::LXSearchEdit*>("m_pSearchListBar");
    QVERIFY(box);
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    // The box's clear button fades in on its first character; a fade still running when the box goes is
    // left behind, so let it end here.
    if (auto* clear = box->findChild<QToolButton*>())
        QTRY_COMPARE(clear->property("opacity").toReal(), text.isEmpty() ? 0.0 : 1.0);
}

void TestDoorGroupUsersSelectDlg::ChooseDepartment(const QString& name)
{
    auto* picker = m_dialog->Picker()->findChild<AcsDeptComboBox*>();
    QVERIFY(picker);
    picker->ShowTreePopup(true);
    AccessControlUI::DepTreeWidget* tree = picker->Popup()->GetDepTreeWidget();
    QTreeView* view = tree->TreeView();
    // The popup's view has to be visible before a click can land on one of its cells.
    QTRY_VERIFY(view->isVisible());
    // Searches the whole tree below the first top-level row and its siblings for one label that
    // starts with the name, so a label may carry more text after it.
    const QModelIndexList found =
        view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchStartsWith | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    ViewCheckClick::ClickCell(view, found.first());
    // The click is done when the box reports the department, so the caller can read the candidates
    // of the new choice.
    QTRY_COMPARE(picker->GetDepartment(), name);
}

void TestDoorGroupUsersSelectDlg::loadsEachCardHoldingMemberOnce()
{
    QCOMPARE(m_dialog->GetTitle(), QStringLiteral("Person Select"));
    QCOMPARE(m_dialog->GroupNameLabel()->text(), QStringLiteral("Front Doors"));
    // The group has three stored rows: two for 5001 and one for the cardless 5006. One row remains
    // in the table, and LoadedMembers holds one person as well. No candidates are listed until a
    // department or a search asks for them.
    QCOMPARE(Numbers(Chosen()->model()), QStringList{"5001"});
    QCOMPARE(m_dialog->LoadedMembers().size(), size_t(1));
    QCOMPARE(m_dialog->UnSelectedModel()->rowCount(), 0);
}

void TestDoorGroupUsersSelectDlg::searchFindsUnchosenCardHolders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // 5001 is chosen already and 5006 has no card.
    // Found as the persons page finds them: any part, any case.
    QTest::newRow("name start") << "Person" << QStringList{"5002", "5003", "5004", "5005", "5007"};
    // Upper case and cut from the middle of "Person 3", so it matches neither by case nor from the
    // start of the name.
    QTest::newRow("inside a name") << "RSON 3" << QStringList{"5003"};
    QTest::newRow("number") << "5003" << QStringList{"5003"};
    QTest::newRow("cardless") << "5006" << QStringList{};
    QTest::newRow("card of eight") << CardOf(3) << QStringList{"5004"};
    // CardOf(3) is DD000004; without its first letter and in lower case it is typed as d000004.
    QTest::newRow("part of a card") << CardOf(3).mid(1).toLower() << QStringList{"5004"};
    QTest::newRow("trimmed") << "  5002  " << QStringList{"5002"};
}

void TestDoorGroupUsersSelectDlg::searchFindsUnchosenCardHolders()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    Search(text);
    QCOMPARE(Numbers(Candidates()->model()), found);
    // Enter searched; it did not end the dialog.
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_page->refreshed, 0);
}

void TestDoorGroupUsersSelectDlg::departmentAndChoosing()
{
    ChooseDepartment("Front Office");
    // Front Office has 5001 to 5006. 5001 is chosen and 5006 has no card, which leaves four, all
    // unticked.
    QCOMPARE(Ticks(Candidates()->model()), (QStringList{"5002/0", "5003/0", "5004/0", "5005/0"}));
    ViewCheckClick::ClickCheck(Candidates(), Candidates()->model()->index(1, 0));
    QCOMPARE(Numbers(Chosen()->model()), (QStringList{"5001", "5003"}));
    // Column 3 of the chosen table shows the person's department.
    QCOMPARE(Chosen()->model()->index(1, 3).data().toString(), QStringLiteral("Front Office"));
    // Ticking a chosen one again, or unticking, changes nothing.
    ViewCheckClick::ClickCheck(Candidates(), Candidates()->model()->index(1, 0));
    QCOMPARE(Numbers(Chosen()->model()), (QStringList{"5001", "5003"}));
    QCOMPARE(Ticks(Candidates()->model()).at(1), QStringLiteral("5003/1"));

    ChooseDepartment("Back Office");
    // A new department replaces the candidates and does not add to them. 5003, chosen a moment
    // ago, is gone from this list too.
    QCOMPARE(Ticks(Candidates()->model()), QStringList{"5007/0"});
}

void TestDoorGroupUsersSelectDlg::checkAllChoosesEveryCandidate()
{
    Search("Person");
    // The partly checked state is what a header box shows when some rows are ticked; it must not
    // choose anybody.
    m_dialog->OnUnSelectCheckAllRows(Qt::PartiallyChecked);
    QCOMPARE(Numbers(Chosen()->model()), QStringList{"5001"});
    // The operator's way: the candidates' header box, then of no more use.
    const auto clickBox = [](QTreeView* view) { QVERIFY(ClickHeaderBox(view)); };
    clickBox(Candidates());
    // The five candidates are added behind 5001 in their listed order. With nobody left to choose,
    // the header is disabled.
    QCOMPARE(Numbers(Chosen()->model()), (QStringList{"5001", "5002", "5003", "5004", "5005", "5007"}));
    QVERIFY(!m_dialog->UnSelectedModel()->HasUnselectedRow());
    QVERIFY(!Candidates()->header()->isEnabled());

    // The chosen table's box ticks every chosen person, and unticks them again.
    clickBox(Chosen());
    QCOMPARE(m_dialog->SelectedModel()->CheckedCount(), 6);
    clickBox(Chosen());
    QCOMPARE(m_dialog->SelectedModel()->CheckedCount(), 0);
}

void TestDoorGroupUsersSelectDlg::deletingTickedLetsThemBeChosenAgain()
{
    Search("Person");
    m_dialog->OnUnSelectCheckAllRows(Qt::Checked);
    // Nothing ticked: a notice only.
    m_dialog->OnDelUserClicked();
    QCOMPARE(Boxes().LastText(), QStringLiteral("Select a person to delete."));
    QCOMPARE(Numbers(Chosen()->model()).size(), 6);

    // The chosen rows are 5001, 5002, 5003, 5004, 5005 and 5007, so rows 1 and 3 tick 5002 and
    // 5004.
    ViewCheckClick::ClickCheck(Chosen(), Chosen()->model()->index(1, 0));
    ViewCheckClick::ClickCheck(Chosen(), Chosen()->model()->index(3, 0));
    QCOMPARE(m_dialog->SelectedModel()->CheckedCount(), 2);
    // The queued answer serves one box. The first delete is refused by it and keeps all six; the
    // second finds no queued answer and goes through.
    Boxes().QueueAnswer(kNo);
    m_dialog->OnDelUserClicked();
    QCOMPARE(Numbers(Chosen()->model()).size(), 6);
    m_dialog->OnDelUserClicked();
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete selected users?"));
    QCOMPARE(Numbers(Chosen()->model()), (QStringList{"5001", "5003", "5005", "5007"}));
    // The candidates are not searched again: the rows stay, and those of the two deleted persons
    // lose their tick. Choosing 5002 again puts it at the end of the chosen list, not back in its
    // old place.
    QCOMPARE(Ticks(Candidates()->model()), (QStringList{"5002/0", "5003/1", "5004/0", "5005/1", "5007/1"}));
    ViewCheckClick::ClickCheck(Candidates(), Candidates()->model()->index(0, 0));
    QCOMPARE(Numbers(Chosen()->model()).last(), QStringLiteral("5002"));
}

void TestDoorGroupUsersSelectDlg::deleteIconAsksFirst()
{
    const QModelIndex icon = Chosen()->model()->index(0, 4);
    // The cell in column 4 can report two pixmaps. A click on PixmapRole1 must not even ask;
    // PixmapRole0 is the one that deletes.
    m_dialog->OnTableItemDeleteClicked(icon, LXGUI::struTreeViewData::PixmapRole1);
    QVERIFY(Boxes().Shown().isEmpty());
    Boxes().QueueAnswer(kNo);
    m_dialog->OnTableItemDeleteClicked(icon, LXGUI::struTreeViewData::PixmapRole0);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete the person?"));
    QCOMPARE(Numbers(Chosen()->model()), QStringList{"5001"});
    m_dialog->OnTableItemDeleteClicked(icon, LXGUI::struTreeViewData::PixmapRole0);
    QVERIFY(Numbers(Chosen()->model()).isEmpty());
    // The database still has 5001 as a member, since OK was not pressed. The search leaves out
    // persons by the dialog's own list, so 5001 is offered again.
    Search("5001");
    QCOMPARE(Ticks(Candidates()->model()), QStringList{"5001/0"});
}

void TestDoorGroupUsersSelectDlg::clearAsksEvenWhenEmpty()
{
    m_dialog->OnClearClicked();
    QVERIFY(Numbers(Chosen()->model()).isEmpty());
    m_dialog->OnClearClicked();
    // One box for clearing 5001 and one for clearing the list that was already empty.
    QCOMPARE(Boxes().Shown().size(), 2);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to clear user?"));
}

void TestDoorGroupUsersSelectDlg::okStoresAndOpensExactlyTheGroupsDoors()
{
    // 5001 leaves, 5002 and 5007 join.
    m_dialog->OnTableItemDeleteClicked(Chosen()->model()->index(0, 4), LXGUI::struTreeViewData::PixmapRole0);
    Search("5002");
    ViewCheckClick::ClickCheck(Candidates(), Candidates()->model()->index(0, 0));
    // The second search replaces the candidates, and 5002 must stay chosen although its row is no
    // longer listed.
    Search("5007");
    ViewCheckClick::ClickCheck(Candidates(), Candidates()->model()->index(0, 0));
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QVERIFY(m_dialog->isHidden());
    QCOMPARE(m_page->refreshed, 1);
    // 5006 was never shown, as it has no card, yet it is still a member: OK removes those taken
    // off in the dialog, not stored members the dialog left out.
    QCOMPARE(Members(), (QStringList{"5002", "5006", "5007"}));
    QCOMPARE(CardDoors(CardOf(0)), QStringLiteral("none"));
    QCOMPARE(CardDoors(CardOf(1)), QStringLiteral("0,1"));
    QCOMPARE(CardDoors(CardOf(6)), QStringLiteral("0,1"));
    // 5003 was never chosen, so its card shows that the download was limited to the changed
    // persons.
    QCOMPARE(CardDoors(CardOf(2)), QStringLiteral("none"));
}

void TestDoorGroupUsersSelectDlg::headerBoxThenOkStoresEveryCandidate()
{
    // A group of no members yet, its candidates those of the department chosen.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_DOOR_GROUP_USER"));
    m_rights->LoadDoorGroups();
    DoorGroup_t group = m_rights->GetDoorGroups().front();
    // The dialog is already open, so giving it the group again has to replace the member it loaded
    // in init. 5001 is then a candidate like the others.
    m_dialog->SetDoorGroup(&group, 2);
    ChooseDepartment("Front Office");
    QTRY_VERIFY(Candidates()->model()->rowCount() > 0);
    QVERIFY(ClickHeaderBox(Candidates()));
    QCOMPARE(Numbers(Chosen()->model()), (QStringList{"5001", "5002", "5003", "5004", "5005"}));
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QVERIFY(m_dialog->isHidden());
    QCOMPARE(Members(), (QStringList{"5001", "5002", "5003", "5004", "5005"}));
    QCOMPARE(CardDoors(CardOf(1)), QStringLiteral("0,1"));
    QCOMPARE(CardDoors(CardOf(6)), QStringLiteral("none"));
}

void TestDoorGroupUsersSelectDlg::okWithoutChangeSendsNothing()
{
    // With the controller offline, a download could not succeed and would be counted as an
    // exception, so a count of zero shows that none was attempted.
    QVERIFY(Sim::Site::Instance()->SetOnline(OfficeDoorSite::kSerial, false));
    QTRY_VERIFY(!LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)));
    m_dialog->OnOKBtnClicked();
    QCOMPARE(m_page->refreshed, 1);
    // No download was tried: nothing failed.
    QCOMPARE(m_rights->GetExceptionCount(), 0);
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(Members(), (QStringList{"5001", "5006"}));
}

void TestDoorGroupUsersSelectDlg::cancelWritesNothing()
{
    Search("5002");
    ViewCheckClick::ClickCheck(Candidates(), Candidates()->model()->index(0, 0));
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QVERIFY(m_dialog->isHidden());
    // Cancel refreshes the page just as OK does; the difference is in the stored members and the
    // cards.
    QCOMPARE(m_page->refreshed, 1);
    QCOMPARE(Members(), (QStringList{"5001", "5006"}));
    QCOMPARE(CardDoors(CardOf(1)), QStringLiteral("none"));
}

void TestDoorGroupUsersSelectDlg::failedSaveKeepsTheChoiceOpen()
{
    Search("5002");
    ViewCheckClick::ClickCheck(Candidates(), Candidates()->model()->index(0, 0));
    // The trigger aborts each insert into the member table, so the save fails inside SQLite. Being
    // temporary, it belongs to this connection and would stay until it is dropped or the
    // connection closes.
    QVERIFY(SqliteExec(Db(), "CREATE TEMP TRIGGER refuse BEFORE INSERT ON ACS_DOOR_GROUP_USER "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    // The results are kept in variables and checked after the trigger is dropped. A check that
    // failed earlier would leave the test with the trigger in place, and the inserts of the next
    // init would fail.
    const bool refused = Boxes().LastText() == QStringLiteral("DoorGroup save failure!");
    const bool open = m_dialog->isVisible();
    const QStringList chosen = Numbers(Chosen()->model());
    QVERIFY(SqliteExec(Db(), "DROP TRIGGER IF EXISTS refuse"));
    QVERIFY(refused);
    QVERIFY(open);
    QCOMPARE(chosen, (QStringList{"5001", "5002"}));
    QCOMPARE(m_page->refreshed, 0);
    // The refused save must leave the old members whole, with 5001 neither lost nor stored again
    // under a new set.
    QCOMPARE(Members(), (QStringList{"5001", "5006"}));
    QCOMPARE(CardDoors(CardOf(1)), QStringLiteral("none"));

    // Stored on the next OK, and downloaded.
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QVERIFY(m_dialog->isHidden());
    QCOMPARE(m_page->refreshed, 1);
    QCOMPARE(Members(), (QStringList{"5001", "5002", "5006"}));
    QCOMPARE(CardDoors(CardOf(1)), QStringLiteral("0,1"));
}

// Provides the main function with a QApplication, which the widgets need, and runs the private
// slots as tests.
QTEST_MAIN(TestDoorGroupUsersSelectDlg)
#include "tst_doorgroupusersselectdlg.moc"
