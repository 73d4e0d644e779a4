// The person authority page over a simulated controller of four doors: persons of a department page by
// page with the door groups each holds, a search, and the door-group editor whose answer is stored and
// downloaded for the person it was opened for.
#include <sqlite3.h>

#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/userauthorityeditdoorgroupdlg.h"
#include "ACS/ACSAuthorityManager/userauthoritymanagerdlg.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxsearchedit.h"
#include "meridcomponent/taltableview.h"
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
constexpr int kPersons = 25;

QString CardOf(int index)
{
    return QString("CC%1").arg(index + 1, 6, 10, QLatin1Char('0'));
}

using OfficeDoorSite::CardDoors;

QStringList Column(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// The authority table as "door group/time zone".
QStringList Authority(const UserAuthorityManagerDlg& page)
{
    QStringList rows;
    const QAbstractItemModel* shown = page.AuthorityView()->model();
    for (int row = 0; row < shown->rowCount(); ++row)
        rows << shown->index(row, 0).data().toString() + "/" + shown->index(row, 1).data().toString();
    return rows;
}
} // namespace

class TestUserAuthorityManagerDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void departmentPagesItsPersons();
    void emptyDepartmentShowsNothing();
    void rowClickShowsThatPersonsGroups();
    void modifyStoresAndDownloadsAtOnce();
    void uncheckingEveryGroupTakesTheDoorsBack();
    void answerAfterTheRowMovedGoesToTheLoadedPerson();
    void failedDownloadKeepsTheTableAndCountsOnTheBadge();
    void failedSaveKeepsTheChoiceOpen();
    void searchKeepsTheShownGroups();
    void headerCheckTicksTheShownPage();

private:
    sqlite3* Db() const { return m_persons->GetSqliteHandle(); }
    uint32_t Code(int index) const { return m_codes.at(index); }
    void ClickModify(int row);
    void AnswerEditor(const QList<int>& tickedRows);
    QStringList Memberships(uint32_t person) const
    {
        return SqliteRows(Db(), "SELECT DoorGroupID FROM ACS_DOOR_GROUP_USER WHERE UserID = "
                                    + QByteArray::number(person) + " ORDER BY DoorGroupID");
    }

    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<UserAuthorityManagerDlg> m_page;
    QList<uint32_t> m_codes;
    qint64 m_department = 0;
    qint64 m_emptyDepartment = 0;
};

void TestUserAuthorityManagerDlg::initTestCase()
{
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_department = OfficeDoorSite::AddDepartment(*m_persons, "Front Office");
    m_emptyDepartment = OfficeDoorSite::AddDepartment(*m_persons, "Empty Room");
    QVERIFY(m_department > 0 && m_emptyDepartment > 0);
    // 25 persons 5001 to 5025 with cards, but the last, who has none.
    QVector<MeridModel::_PERSON> persons;
    for (int index = 0; index < kPersons; ++index)
        persons << OfficeDoorSite::Person(QString::number(5001 + index),
                                          QString("Person %1").arg(index + 1, 2, 10, QLatin1Char('0')), m_department,
                                          index + 1 < kPersons ? CardOf(index) : QString());
    QCOMPARE(m_persons->AddPersonInfoToDB(persons), 0);
    for (int index = 0; index < kPersons; ++index)
        m_codes << static_cast<uint32_t>(m_persons->GetPersonCode(QString::number(5001 + index)));
    QVERIFY(!m_codes.contains(0));
}

void TestUserAuthorityManagerDlg::cleanupTestCase()
{
    m_persons.reset();
    m_site.StopLogic();
}

void TestUserAuthorityManagerDlg::init()
{
    QVERIFY(Sim::Site::Instance()->ClearCards(OfficeDoorSite::kSerial));
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
    m_rights->InitDatabase(Db());
    // Front holds doors 0 and 1 all day, Back doors 2 and 3 (all day as 255); the first person is in Front.
    const QByteArray device = QByteArray::number(m_site.Id(0));
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; DELETE FROM ACS_DOOR_GROUP_USER; "
                             "DELETE FROM ACS_RIGHT_DOWN_EXCEPTION_TASK;"
                             "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, OperatorType) VALUES "
                             "(1, 'Front', 0, 0), (2, 'Back', 255, 0);"
                             "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorID, OperatorType) VALUES "
                             "(1, 1, " + device + ", 0, 0), (2, 1, " + device + ", 1, 0), (3, 2, " + device
                                 + ", 2, 0), (4, 2, " + device + ", 3, 0);"
                             "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType) VALUES (1, 1, "
                                 + QByteArray::number(Code(0)) + ", 0);"));
    QWidget owner;
    QVERIFY(m_rights->RightDataDownPersons(&owner, std::vector<unsigned long>{Code(0)}, MeridModel::RightUserChanged));
    QCOMPARE(CardDoors(CardOf(0)), QStringLiteral("0,1"));

    ACSServices services;
    services.deviceManager = LogicSite::Logic();
    services.rightManager = m_rights.get();
    services.personStore = m_persons.get();
    m_page.reset(new UserAuthorityManagerDlg(services));
    m_page->resize(1200, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->InitDepartmentTree();
    m_page->OnClickDepTreeItem(static_cast<ulong>(m_department));
    m_site.Env().Boxes().Clear();
}

void TestUserAuthorityManagerDlg::cleanup()
{
    Sim::Site::Instance()->SetOnline(OfficeDoorSite::kSerial, true);
    QTRY_VERIFY(LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)));
    m_page.reset();
    m_rights.reset();
}

void TestUserAuthorityManagerDlg::ClickModify(int row)
{
    QWidget* cell = m_page->OperationCell(row);
    QVERIFY(cell);
    auto* modify = cell->findChild<QPushButton*>("BtnEdit");
    QVERIFY(modify);
    QTest::mouseClick(modify, Qt::LeftButton);
    QVERIFY(m_page->Editor());
    QTRY_VERIFY_WITH_TIMEOUT(m_page->Editor()->isVisible(), 5000);
}

// Ticks the editor's rows exactly as listed, then OK.
void TestUserAuthorityManagerDlg::AnswerEditor(const QList<int>& tickedRows)
{
    UserAuthorityEditDoorGroupDlg* editor = m_page->Editor();
    const QAbstractItemModel* rows = editor->Table()->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        const bool ticked = rows->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        if (ticked != tickedRows.contains(row))
            ViewCheckClick::ClickCheck(editor->Table(), rows->index(row, 0));
    }
    QTest::mouseClick(editor->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
}

void TestUserAuthorityManagerDlg::departmentPagesItsPersons()
{
    const QAbstractItemModel* rows = m_page->PersonView()->model();
    QCOMPARE(m_page->CurrentDepartmentId(), static_cast<uint32_t>(m_department));
    QCOMPARE(m_page->PersonTable()->GetNumOfOnePage(), 10);
    QCOMPARE(m_page->PersonTable()->GetTotalPage(), 3);
    QCOMPARE(rows->rowCount(), 10);
    QCOMPARE(rows->index(0, 1).data().toString(), QStringLiteral("5001"));
    QCOMPARE(rows->index(0, 3).data().toString(), m_persons->GetShowCardNumber(CardOf(0)));
    QCOMPARE(rows->index(0, 4).data().toString(), QStringLiteral("Front Office"));
    QCOMPARE(m_page->PersonView()->currentIndex().row(), 0);
    QCOMPARE(m_page->CurrentPersonId(), Code(0));
    QCOMPARE(Authority(*m_page), QStringList{"Front/All Day Timezone"});

    // The last page holds the person without a card, whose Modify is off.
    m_page->PersonTable()->SetCurPage(2);
    QTest::mouseClick(m_page->PersonTable()->NextButton(), Qt::LeftButton);
    QCOMPARE(Column(rows, 1), (QStringList{"5021", "5022", "5023", "5024", "5025"}));
    QVERIFY(m_page->OperationCell(3)->isEnabled());
    QVERIFY(!m_page->OperationCell(4)->isEnabled());
    // Paging leaves the authority table alone.
    QCOMPARE(m_page->CurrentPersonId(), Code(0));
    QCOMPARE(Authority(*m_page), QStringList{"Front/All Day Timezone"});

    // Twenty rows a page make two pages.
    m_page->PersonTable()->PerPageBox()->setCurrentIndex(1);
    QCOMPARE(m_page->PersonTable()->GetNumOfOnePage(), 20);
    QCOMPARE(m_page->PersonTable()->GetTotalPage(), 2);
    QCOMPARE(rows->rowCount(), 20);
}

void TestUserAuthorityManagerDlg::emptyDepartmentShowsNothing()
{
    m_page->OnClickDepTreeItem(static_cast<ulong>(m_emptyDepartment));
    QCOMPARE(m_page->PersonView()->model()->rowCount(), 0);
    QCOMPARE(m_page->PersonTable()->GetTotalPage(), 0);
    QVERIFY(Authority(*m_page).isEmpty());
    QCOMPARE(m_page->CurrentPersonId(), 0u);
}

void TestUserAuthorityManagerDlg::rowClickShowsThatPersonsGroups()
{
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType) VALUES (2, 2, "
                                 + QByteArray::number(Code(1)) + ", 0)"));
    m_page->RefreshPersonList();
    LXGUI::LXTableView* view = m_page->PersonView();
    ViewCheckClick::ClickCell(view, view->model()->index(1, 2));
    QCOMPARE(m_page->CurrentPersonId(), Code(1));
    QCOMPARE(Authority(*m_page), QStringList{"Back/All Day Timezone"});
    ViewCheckClick::ClickCell(view, view->model()->index(2, 2));
    QVERIFY(Authority(*m_page).isEmpty());
    ViewCheckClick::ClickCell(view, view->model()->index(0, 2));
    QCOMPARE(Authority(*m_page), QStringList{"Front/All Day Timezone"});
}

void TestUserAuthorityManagerDlg::modifyStoresAndDownloadsAtOnce()
{
    ClickModify(0);
    // The editor lists both groups with the person's own ticked.
    const QAbstractItemModel* offered = m_page->Editor()->Table()->model();
    QCOMPARE(Column(offered, 1), (QStringList{"Front", "Back"}));
    QCOMPARE(offered->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(offered->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    AnswerEditor({1});
    QVERIFY(!m_page->Editor()->isVisible());
    QCOMPARE(Memberships(Code(0)), QStringList{"2"});
    QCOMPARE(CardDoors(CardOf(0)), QStringLiteral("2,3"));
    QCOMPARE(Authority(*m_page), QStringList{"Back/All Day Timezone"});

    // The editor is kept and opens again with the stored choice.
    UserAuthorityEditDoorGroupDlg* editor = m_page->Editor();
    ClickModify(0);
    QCOMPARE(m_page->Editor(), editor);
    AnswerEditor({0, 1});
    QCOMPARE(CardDoors(CardOf(0)), QStringLiteral("0,1,2,3"));
    QCOMPARE(Authority(*m_page), (QStringList{"Back/All Day Timezone", "Front/All Day Timezone"}));
}

void TestUserAuthorityManagerDlg::uncheckingEveryGroupTakesTheDoorsBack()
{
    ClickModify(0);
    AnswerEditor({});
    QVERIFY(Memberships(Code(0)).isEmpty());
    QCOMPARE(CardDoors(CardOf(0)), QStringLiteral("none"));
    QVERIFY(Authority(*m_page).isEmpty());
}

void TestUserAuthorityManagerDlg::answerAfterTheRowMovedGoesToTheLoadedPerson()
{
    ClickModify(0);
    // While the editor is open the operator looks at the second person.
    LXGUI::LXTableView* view = m_page->PersonView();
    ViewCheckClick::ClickCell(view, view->model()->index(1, 2));
    QCOMPARE(m_page->CurrentPersonId(), Code(1));
    AnswerEditor({0, 1});
    QCOMPARE(Memberships(Code(0)), (QStringList{"1", "2"}));
    QCOMPARE(CardDoors(CardOf(0)), QStringLiteral("0,1,2,3"));
    QVERIFY(Memberships(Code(1)).isEmpty());
    QCOMPARE(CardDoors(CardOf(1)), QStringLiteral("none"));
    // The table still shows the second person's (none).
    QCOMPARE(m_page->CurrentPersonId(), Code(1));
    QVERIFY(Authority(*m_page).isEmpty());
}

void TestUserAuthorityManagerDlg::failedDownloadKeepsTheTableAndCountsOnTheBadge()
{
    QVERIFY(Sim::Site::Instance()->SetOnline(OfficeDoorSite::kSerial, false));
    QTRY_VERIFY(!LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)));
    QVERIFY(!m_page->FailureBadge()->isVisibleTo(m_page.get()));
    ClickModify(0);
    AnswerEditor({0, 1});
    // Stored, not on the controller; the table shows what it showed.
    QCOMPARE(Memberships(Code(0)), (QStringList{"1", "2"}));
    QCOMPARE(CardDoors(CardOf(0)), QStringLiteral("0,1"));
    QCOMPARE(Authority(*m_page), QStringList{"Front/All Day Timezone"});
    QTRY_COMPARE(m_page->FailureBadge()->GetExceptionCount(), 1);
    QVERIFY(m_page->FailureBadge()->isVisibleTo(m_page.get()));
}

void TestUserAuthorityManagerDlg::failedSaveKeepsTheChoiceOpen()
{
    ClickModify(0);
    QVERIFY(SqliteExec(Db(), "CREATE TEMP TRIGGER refuse BEFORE INSERT ON ACS_DOOR_GROUP_USER "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    AnswerEditor({0, 1});
    UserAuthorityEditDoorGroupDlg* editor = m_page->Editor();
    const QAbstractItemModel* offered = editor->Table()->model();
    const bool refused = m_site.Env().Boxes().LastText() == QStringLiteral("DoorGroup save failure!");
    const bool open = editor->isVisible();
    const QList<int> ticks{offered->index(0, 0).data(Qt::CheckStateRole).toInt(),
                           offered->index(1, 0).data(Qt::CheckStateRole).toInt()};
    QVERIFY(SqliteExec(Db(), "DROP TRIGGER IF EXISTS refuse"));
    // Said, the editor open again with the operator's ticks; nothing stored or downloaded.
    QVERIFY(refused);
    QVERIFY(open);
    QCOMPARE(ticks, (QList<int>{Qt::Checked, Qt::Checked}));
    QCOMPARE(Memberships(Code(0)), QStringList{"1"});
    QCOMPARE(CardDoors(CardOf(0)), QStringLiteral("0,1"));
    QCOMPARE(Authority(*m_page), QStringList{"Front/All Day Timezone"});

    // The next OK stores and downloads the same choice.
    QTest::mouseClick(editor->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QVERIFY(editor->isHidden());
    QCOMPARE(Memberships(Code(0)), (QStringList{"1", "2"}));
    QCOMPARE(CardDoors(CardOf(0)), QStringLiteral("0,1,2,3"));
    QCOMPARE(Authority(*m_page), (QStringList{"Front/All Day Timezone", "Back/All Day Timezone"}));
}

void TestUserAuthorityManagerDlg::searchKeepsTheShownGroups()
{
    LXGUI::LXTableView* view = m_page->PersonView();
    LXGUI::LXSearchEdit* search = m_page->SearchBar();
    QCOMPARE(search->placeholderText(), QStringLiteral("Num/Name/Card"));
    search->setFocus();
    QTest::keyClicks(search, "Person 12");
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(Column(view->model(), 1), QStringList{"5012"});
    QCOMPARE(m_page->PersonTable()->GetTotalPage(), 1);
    // The first person is no longer listed, yet their groups stay shown.
    QCOMPARE(m_page->CurrentPersonId(), Code(0));
    QCOMPARE(Authority(*m_page), QStringList{"Front/All Day Timezone"});

    // By card number as the operator sees it.
    search->clear();
    QTest::keyClicks(search, m_persons->GetShowCardNumber(CardOf(6)));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(Column(view->model(), 1), QStringList{"5007"});

    // Clearing the box is the plain refresh, which resets the authority table to the first person.
    search->clear();
    QCOMPARE(m_page->CurrentPersonId(), Code(0));
    QCOMPARE(m_page->PersonTable()->GetTotalPage(), 3);

    // Blanks only search with an empty text: the whole department, without that reset.
    ViewCheckClick::ClickCell(view, view->model()->index(2, 2));
    QTest::keyClicks(search, "   ");
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(m_page->PersonTable()->GetTotalPage(), 3);
    QCOMPARE(Column(view->model(), 1).first(), QStringLiteral("5001"));
    QCOMPARE(m_page->CurrentPersonId(), Code(2));

}

void TestUserAuthorityManagerDlg::headerCheckTicksTheShownPage()
{
    // The operator's way: the select-all box the paged table's header draws in column 0.
    LXGUI::LXTableView* view = m_page->PersonView();
    const QStandardItemModel* rows = m_page->PersonModel();
    const auto ticked = [rows] {
        int count = 0;
        for (int row = 0; row < rows->rowCount(); ++row)
            count += rows->item(row, 0)->checkState() == Qt::Checked ? 1 : 0;
        return count;
    };
    QCOMPARE(rows->rowCount(), 10);
    QCOMPARE(ticked(), 0);
    QVERIFY(ClickHeaderBox(view));
    QCOMPARE(ticked(), 10);
    QCOMPARE(rows->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(ClickHeaderBox(view));
    QCOMPARE(ticked(), 0);

    // Only the page shown: the next page comes unticked, and the box ticks its rows alone.
    QVERIFY(ClickHeaderBox(view));
    QTest::mouseClick(m_page->PersonTable()->NextButton(), Qt::LeftButton);
    QCOMPARE(rows->item(0, 1)->text(), QStringLiteral("5011"));
    QCOMPARE(ticked(), 0);
    QCOMPARE(rows->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(ClickHeaderBox(view));
    QCOMPARE(ticked(), 10);
}

QTEST_MAIN(TestUserAuthorityManagerDlg)
#include "tst_userauthoritymanagerdlg.moc"
