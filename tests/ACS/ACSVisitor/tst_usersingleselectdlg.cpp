// The single person picker: what a search or a department choice asks the store and shows, what a press on
// a row chooses, where the focus goes, and what a reset keeps.

#include <memory>

#include <QDir>
#include <QCursor>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acsdeptcombobox.h"
#include "ACS/ACSAuthorityManager/acsdeptreedlg.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "support/clearbuttonsatrest.h"
#include "ACS/ACSVisitor/usersingleselectdlg.h"
#include "ACS/ACSVisitor/usersingleselectdlgform.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxtreeview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"
#include "support/productlook.h"

using MeridModel::_PERSON;

// Each test gets a store, a window and a picker of its own from init and drives the picker with
// key and mouse events. Search and ChooseDepartment set the two conditions a query joins, ShownIds
// reads back the rows, and the choice is read as a person code. The expected lists depend on the
// four persons init stores.
class TestUserSingleSelectDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void searchTextsFindPersons_data();
    void searchTextsFindPersons();
    void departmentNarrowsTheSearch();
    void pressOnARowChoosesAndHides();
    void focusFollowsTheTable();
    void resetEmptiesButKeepsTheChoice();

private:
    void Search(const QString& text);
    QStringList ShownIds() const;
    bool ChooseDepartment(const QString& name);

    // The picker is made with m_window as its parent and with the store's raw pointer, so the
    // window has to go first, then the store, then the environment. cleanup resets them in that
    // order.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<QWidget> m_window;
    UserSingleSelectDlg* m_picker = nullptr;
    qint64 m_sales = 0;
};

void TestUserSingleSelectDlg::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();   // the picker reads its skin from the program folder
    m_store.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    MeridModel::_DepartmentnodeInfo sales;
    sales.id = m_sales = m_store->GetNewDepID();
    sales.levelNames = QStringList{QStringLiteral("Sales")};
    QCOMPARE(m_store->AddDepartmentInfoToDepDB(sales.id, sales), 0);
    MeridModel::_DepartmentnodeInfo workshop;
    workshop.id = m_store->GetNewDepID();
    workshop.levelNames = QStringList{QStringLiteral("Workshop")};
    QCOMPARE(m_store->AddDepartmentInfoToDepDB(workshop.id, workshop), 0);

    struct Row
    {
        qint64 code;
        const char* id;
        const char* name;
        const char* card;
        int cardType;
        bool inSales;
    };
    // The rows are built to tell the filters apart: three names begin with Al, yet Alba has card
    // type 2 and must not be found, while Bob's card type 1 still counts. Alice and Alan sit in
    // different departments, so Sales with Al leaves only 1001.
    const Row rows[] = {
        {11, "1001", "Alice Moor", "0000ABCD", 0, true},
        {12, "1002", "Alan Reed", "", 0, false},
        {13, "1003", "Bob Stone", "", 1, true},
        // A visitor is nobody's host.
        {14, "1004", "Alba Guest", "0000BEEF", 2, true},
    };
    QVector<_PERSON> persons;
    for (const Row& row : rows) {
        _PERSON person;
        person.personCode = row.code;
        person.personId = QLatin1String(row.id);
        person.name = QLatin1String(row.name);
        person.cardNo = QLatin1String(row.card);
        person.cardType = row.cardType;
        person.departmentId = row.inSales ? m_sales : workshop.id;
        persons << person;
    }
    QCOMPARE(m_store->AddPersonInfoToDB(persons), 0);

    m_window.reset(new QWidget);
    m_window->resize(600, 500);
    m_picker = new UserSingleSelectDlg(m_store.get(), m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_picker->move(m_window->mapToGlobal(QPoint(20, 20)));
    m_picker->resize(400, 330);
    m_picker->show();
    // Nothing has been searched yet, so the table is empty and this call puts the focus in the
    // search box, which focusFollowsTheTable reads first.
    m_picker->ReloadAndFocus();
    QVERIFY(QTest::qWaitForWindowExposed(m_picker));
}

void TestUserSingleSelectDlg::cleanup()
{
    // The wait needs the living window, so its result is kept and checked last: QVERIFY2 returns
    // from cleanup when it fails, and placed earlier it would leave window, store and environment
    // standing for the next test.
    const bool rested = !m_window || WaitForClearButtonsAtRest(m_window.get());
    m_window.reset();
    m_store.reset();
    m_env.reset();
    QVERIFY2(rested, "the search box's clear button was still fading");
}

void TestUserSingleSelectDlg::Search(const QString& text)
{
    // Return sends off the query; the box is emptied first so that the new text replaces the one
    // from an earlier search.
    LXGUI::LXSearchEdit* box = m_picker->Form()->m_pSearchListBar;
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

QStringList TestUserSingleSelectDlg::ShownIds() const
{
    QStringList ids;
    // Read through the table's own model, so the IDs come in the order of the rows and a
    // comparison checks that order too. Column 0 holds the person ID.
    QAbstractItemModel* shown = m_picker->Form()->tbvUnSelectedUsers->model();
    for (int row = 0; row < shown->rowCount(); ++row)
        ids << shown->index(row, 0).data().toString();
    return ids;
}

// Picks a department as a user would, through the popup tree, and returns false when the popup
// does not open or no entry starts with the name. It comes back right after the click, so callers
// wait for the rows with QTRY_COMPARE.
bool TestUserSingleSelectDlg::ChooseDepartment(const QString& name)
{
    AcsDeptComboBox* departments = m_picker->Form()->cmbDeptSelect;
    QTest::mouseClick(departments->Combo()->lineEdit(), Qt::LeftButton);
    if (!QTest::qWaitFor([departments] { return departments->Popup()->isVisible(); }))
        return false;
    LXGUI::LXTreeView* view = departments->Popup()->GetDepTreeWidget()->TreeView();
    // A row under a collapsed parent has an empty visualRect, so everything is opened before the
    // place of the match is asked for.
    view->expandAll();
    const QModelIndexList found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                       Qt::MatchStartsWith | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    const QRect row = view->visualRect(found.first());
    // The click lands at x 100 or further right, clear of the expand band: a row centred at 60 is
    // pressed at 100, one centred at 150 at 150.
    const QPoint at(qMax(row.center().x(), 100), row.center().y());
    // The tree tells its expand band from where the mouse is.
    QCursor::setPos(view->viewport()->mapToGlobal(at));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

void TestUserSingleSelectDlg::searchTextsFindPersons_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ids");
    // As the persons page finds them: any part of the person ID, the name or the card, in any case.
    QTest::newRow("blanks: everyone but visitors") << "   " << QStringList{"1001", "1002", "1003"};
    QTest::newRow("name start, trimmed") << "  Al " << QStringList{"1001", "1002"};
    QTest::newRow("inside a name, any case") << "rEEd" << QStringList{"1002"};
    QTest::newRow("whole person ID") << "1003" << QStringList{"1003"};
    QTest::newRow("part of person IDs") << "00" << QStringList{"1001", "1002", "1003"};
    QTest::newRow("eight characters: the card") << "0000ABCD" << QStringList{"1001"};
    // Matches 0000ABCD from its fourth character on, with the case ignored.
    QTest::newRow("part of a card") << "0abc" << QStringList{"1001"};
    // The card is in the store, so the empty list shows that visitors are left out of a card
    // search too.
    QTest::newRow("a visitor's card") << "0000BEEF" << QStringList{};
}

void TestUserSingleSelectDlg::searchTextsFindPersons()
{
    QFETCH(QString, text);
    QFETCH(QStringList, ids);
    Search(text);
    QCOMPARE(ShownIds(), ids);
    QStandardItemModel* model = m_picker->PersonModel();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Person ID"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Department"));
    QCOMPARE(model->headerData(0, Qt::Horizontal, 367).toBool(), true);
}

void TestUserSingleSelectDlg::departmentNarrowsTheSearch()
{
    // With the search box empty the department alone decides.
    QVERIFY(ChooseDepartment(QStringLiteral("Sales")));
    // Sales holds 1001, 1003 and 1004, and the last is a visitor.
    QTRY_COMPARE(ShownIds(), (QStringList{"1001", "1003"}));
    QVERIFY(!m_picker->styleSheet().isEmpty());   // the skin has the picker's own sheet
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    {
        const ProductLook look;
        QVERIFY(look.Applied());
        QVERIFY(m_picker->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/visitor-person-picker.png")));
    }
    QCOMPARE(m_picker->GetDepartment(), m_picker->Form()->cmbDeptSelect->GetDepartment());
    QCOMPARE(m_picker->Form()->tbvUnSelectedUsers->model()->index(0, 2).data().toString(), QStringLiteral("Sales"));
    // Text and department apply together: Alan matches the text but belongs to Workshop, Alba is
    // in Sales but a visitor.
    Search(QStringLiteral("Al"));
    QCOMPARE(ShownIds(), QStringList{"1001"});
}

void TestUserSingleSelectDlg::pressOnARowChoosesAndHides()
{
    QCOMPARE(m_picker->GetSelectedPersonId(), 0u);
    Search(QStringLiteral("Al"));
    QSignalSpy chosen(m_picker, &UserSingleSelectDlg::SignalRowDoubleClicked);
    LXGUI::LXTableView* table = m_picker->Form()->tbvUnSelectedUsers;
    const QModelIndex second = table->model()->index(1, 1);
    // Only a press is sent, with no release or double click, and that alone must raise the signal
    // in spite of its name.
    QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(second).center());
    QCOMPARE(chosen.count(), 1);
    // The choice is the person code, not the person ID: the second hit is Alan, with code 12 and
    // person ID 1002.
    QCOMPARE(m_picker->GetSelectedPersonId(), 12u);
    QVERIFY(!m_picker->isVisible());
}

void TestUserSingleSelectDlg::focusFollowsTheTable()
{
    // The picker's own focus child is read: it is what takes the keys once the window is active, and it
    // does not wait for the window system to activate the window.
    // Shown empty, the search box takes the keys.
    QCOMPARE(m_picker->focusWidget(), static_cast<QWidget*>(m_picker->Form()->m_pSearchListBar));
    Search(QStringLiteral("Alice"));
    // The search box held the focus from the start; dropping it makes the next check show that
    // ReloadAndFocus gave it to the table.
    m_picker->Form()->m_pSearchListBar->clearFocus();
    m_picker->ReloadAndFocus();
    QCOMPARE(m_picker->focusWidget(), static_cast<QWidget*>(m_picker->Form()->tbvUnSelectedUsers));
}

void TestUserSingleSelectDlg::resetEmptiesButKeepsTheChoice()
{
    QVERIFY(ChooseDepartment(QStringLiteral("Sales")));
    QTRY_COMPARE(ShownIds().size(), 2);
    Search(QStringLiteral("Bob"));
    LXGUI::LXTableView* table = m_picker->Form()->tbvUnSelectedUsers;
    QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(0, 0)).center());
    QCOMPARE(m_picker->GetSelectedPersonId(), 13u);

    m_picker->Reset();
    QVERIFY(ShownIds().isEmpty());
    QVERIFY(m_picker->GetDepartment().isEmpty());
    QCOMPARE(m_picker->GetSelectedPersonId(), 13u);
    // The last search text stays: choosing a department queries with it.
    m_picker->show();
    QVERIFY(ChooseDepartment(QStringLiteral("Sales")));
    // Sales alone would give 1001 and 1003; Bob, still in the search box, narrows it to 1003.
    QTRY_COMPARE(ShownIds(), QStringList{"1003"});
}

QTEST_MAIN(TestUserSingleSelectDlg)
#include "tst_usersingleselectdlg.moc"
