// The two steps of a centralized anti-passback rule over the site's tower controller (readers 1 and 2 on
// the lobby door, 3 and 4 on the stairs, 5 on the roof, 6 on the annex): routes shown as reader groups and
// taken back, and the rule's persons chosen from the person store and handed back with their changes.

#include <memory>

#include <QStandardItemModel>
#include <QtTest>


#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/centralizeantipassbackwidget.h"
#include "ACS/ACSAuthorityManager/centralizegroupselectwidget.h"
#include "ACS/ACSAuthorityManager/centralizesmallgroupwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpixmapitemdelegate.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxstandarditemmodel.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/acsreadersite.h"
#include "support/clearbuttonsatrest.h"
#include "support/headerboxclick.h"
#include "support/itemcheckclick.h"
#include "support/namedchild.h"
#include "support/sqlitenumber.h"
#include "support/testdeadline.h"

using AccessControlUI::CentralizeAntiPassBackWidget;

namespace {
// The site creates the controller under this name, and Tower() looks its ID up by it.
const char kTower[] = "Tower Doors";

using Routes = std::vector<std::vector<int32_t>>;

// Leaves each route's AntiPassBackID and nReaderCount unset, so that correct values after
// CollectReaderGroups must come from the panel.
Nexa::AcsAntiPassBack_t Rule(qint64 deviceId, const Routes& routes, uint32_t key = 0)
{
    Nexa::AcsAntiPassBack_t rule;
    rule.KeyID = key;
    rule.DeviceID = deviceId;
    rule.AntiPassBackType = 1;
    for (const auto& readers : routes) {
        Nexa::AcsAntiPassBackRoute_t route;
        route.vecReaders = readers;
        rule.vecRoutes.push_back(route);
    }
    return rule;
}

// Reduces a rule to its reader lists, which QCOMPARE can compare with the expected column.
Routes RoutesOf(const Nexa::AcsAntiPassBack_t& rule)
{
    Routes routes;
    for (const auto& route : rule.vecRoutes)
        routes.push_back(route.vecReaders);
    return routes;
}

// Each shown group as "caption: item names".
QStringList Groups(const CentralizeAntiPassBackWidget& panel)
{
    QStringList groups;
    // The pool can hold group widgets that are not in use, and those are hidden. isHidden is true
    // only for a widget hidden itself, so the result does not depend on which page of the panel is
    // in front.
    for (const AccessControlUI::CentralizeSmallGroupWidget* group : panel.GroupSelect()->Pool()) {
        if (group->isHidden())
            continue;
        QStringList names;
        for (int row = 0; row < group->Model()->rowCount(); ++row)
            names << group->Model()->index(row, 1).data().toString();
        // A group without readers gives its caption and a trailing space, as in "Reader group2: ".
        groups << group->GetGroupName() + QStringLiteral(": ") + names.join(QLatin1Char(','));
    }
    return groups;
}

// Column 1 of every row (the person numbers).
QStringList Numbers(const QStandardItemModel* model)
{
    QStringList numbers;
    for (int row = 0; row < model->rowCount(); ++row)
        numbers << model->index(row, 1).data().toString();
    return numbers;
}

// Gives -1 for a person not listed. Rows shift with each search or choice, so the tests look the
// row up right before they use it.
int RowOf(const QStandardItemModel* model, const QString& number)
{
    return Numbers(model).indexOf(number);
}

// "number:state" of each row, in order.
QStringList States(const Nexa::AcsAntiPassBackUserVector& rows)
{
    // UserID is the store's person code, not the number "P1" shown in the tables; expected strings
    // are built through m_codes.
    QStringList states;
    for (const auto& row : rows)
        states << QStringLiteral("%1:%2").arg(row.UserID).arg(row.OperatorType);
    return states;
}
} // namespace

// Lets the data table hold nested reader lists. It must come before the first addColumn<Routes>
// and outside the unnamed namespace.
Q_DECLARE_METATYPE(Routes)

class TestCentralizeAntiPassBackWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void routesBecomeReaderGroups_data();
    void routesBecomeReaderGroups();
    void stepsSwitchPages();
    void candidatesLeaveOutShortCardsAndChosenPersons();
    void personChangesAreCollected();
    void clearRemovesEveryLoadedPerson();
    void headerBoxesChooseAllCandidatesAndTickAllPersons();

private:
    qint64 Tower() const { return m_site->Device(kTower); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    // The application's own store, kept over all tests. The persons are therefore added once in
    // initTestCase, and init clears the rules but not the persons.
    MeridModel::ACSUserDataManager* Persons() const { return TalClientApp().m_pACSUserDataManager; }
    // Answers the message boxes the panel opens. A queued answer serves one box; with none queued
    // the tests rely on the box being confirmed.
    MessageBoxAnswerer& Boxes() { return m_site->Env().Boxes(); }
    ACSUserSelectWidget* Picker() const { return m_panel->UserSelect(); }
    // Found by object name, so renaming a widget in the form breaks these lookups even though
    // everything still compiles.
    LXGUI::LXTableView* Selected() const { return Child<LXGUI::LXTableView>(Picker(), "tbvSelectedUsers"); }
    LXGUI::LXTableView* Candidates() const { return Child<LXGUI::LXTableView>(Picker(), "tbvUnSelectedUsers"); }
    void Search(const QString& text);
    // Person codes of the stored persons, by person number.
    QMap<QString, uint32_t> m_codes;
    // Declared before the panel, which is built from the site's services, so that the panel is
    // destroyed first.
    std::unique_ptr<AcsReaderSite> m_site;
    std::unique_ptr<CentralizeAntiPassBackWidget> m_panel;
};

void TestCentralizeAntiPassBackWidget::initTestCase()
{
    m_site.reset(new AcsReaderSite({kTower}));
    QVERIFY(m_site->Ready());
    // Rules and persons share one database: the rights object works on the person store's handle,
    // and the SQL in init reaches the rule tables through it.
    Rights()->InitDatabase(Persons()->GetSqliteHandle());
    // The controller is listed some time after the site is up, so its arrival is waited for, up to
    // ten seconds, before a test loads a rule for it.
    QTRY_VERIFY_WITH_TIMEOUT(m_site->Expand()->DeviceIsInExpandList(Tower()), 10000);

    // P4 holds a card one character short of a usable one.
    const QList<QPair<QString, QString>> persons = {
        {"P1", "10000011"}, {"P2", "10000012"}, {"P3", "10000013"}, {"P4", "1000001"}, {"P5", "10000015"}};
    // P4's card has seven characters and the others have eight, which is the whole difference
    // between a person left out of the candidates and one listed.
    for (const auto& entry : persons) {
        MeridModel::_PERSON person;
        person.personId = entry.first;
        person.name = QStringLiteral("Person ") + entry.first;
        person.cardNo = entry.second;
        QCOMPARE(Persons()->AddPersonInfoToDB(person), 0);
    }
    // The store assigns the person codes, so they are read back and not assumed.
    std::vector<MeridModel::_PERSON> all;
    Persons()->QueryPersonInfoFromDB(0, all);
    for (const auto& person : all)
        m_codes.insert(person.personId, uint32_t(person.personCode));
    // Five entries for five persons: the map would be smaller if one had not been stored, and
    // larger if the store had held others before.
    QCOMPARE(m_codes.size(), 5);
}

void TestCentralizeAntiPassBackWidget::cleanupTestCase()
{
    // Normally cleanup has already dropped the panel. One is still here when cleanup's own wait
    // failed, because QVERIFY returns before the reset; it then gets a second wait and goes before
    // the site.
    if (m_panel)
        QVERIFY(WaitForClearButtonsAtRest(m_panel.get(), KorvaneTest::WaitMs(5000)));
    m_panel.reset();
    m_site.reset();
}

void TestCentralizeAntiPassBackWidget::init()
{
    QVERIFY(SqliteExec(Persons()->GetSqliteHandle(),
                       "DELETE FROM ACS_ANTIPASS; DELETE FROM ACS_ANTIPASS_ROUTE; DELETE FROM ACS_ANTIPASS_USER"));
    // Reloads after the rows are deleted, so that the rights object does not go on holding rules
    // of the previous test.
    QCOMPARE(Rights()->LoadAntiPassBacks(), 0);
    ACSServices services = m_site->Services();
    // Set on a local copy of the services, before the panel is built from it; the panel lists its
    // candidates from this store.
    services.personStore = Persons();
    m_panel.reset(new CentralizeAntiPassBackWidget(services));
    // The tests click at positions taken from the views, so the panel needs a real size and must
    // be shown.
    m_panel->resize(600, 500);
    m_panel->show();
    // Drops answers and texts left from an earlier test; an unused Cancel would otherwise answer
    // the wrong box.
    Boxes().Clear();
}

void TestCentralizeAntiPassBackWidget::cleanup()
{
    // The clear buttons' fades end before their boxes go, or their animations outlive the program.
    if (m_panel)
        QVERIFY(WaitForClearButtonsAtRest(m_panel.get(), KorvaneTest::WaitMs(5000)));
    m_panel.reset();
}

// Typing adds to what the box holds, hence the clear first. Return starts the search, also with an
// empty text, which lists all candidates that are allowed.
void TestCentralizeAntiPassBackWidget::Search(const QString& text)
{
    auto* search = Child<LXGUI::LXSearchEdit>(Picker(), "m_pSearchListBar");
    search->clear();
    QTest::keyClicks(search, text);
    QTest::keyClick(search, Qt::Key_Return);
}

void TestCentralizeAntiPassBackWidget::routesBecomeReaderGroups_data()
{
    QTest::addColumn<Routes>("routes");
    QTest::addColumn<QStringList>("groups");
    // Differs from the routes put in where a group ends up empty, since an empty group is not
    // collected as a route.
    QTest::addColumn<Routes>("collected");
    // The panel offers two groups to fill even for a rule without routes, yet collecting them
    // untouched gives no route back.
    QTest::newRow("no route: two empty groups") << Routes{} << QStringList{"Reader group1: ", "Reader group2: "}
                                                << Routes{};
    // Entry and exit reader of a two-way door, and one-way doors on further sub-controllers.
    QTest::newRow("readers by door")
        << Routes{{1, 4}, {2, 6}} << QStringList{"Reader group1: Reader1,Reader4", "Reader group2: Reader2,Reader6"}
        << Routes{{1, 4}, {2, 6}};
    // A reader no door has is left out; the group stays and numbers go by entry.
    QTest::newRow("reader without a door")
        << Routes{{3}, {40}, {5}}
        << QStringList{"Reader group1: Reader3", "Reader group2: ", "Reader group3: Reader5"} << Routes{{3}, {5}};
}

void TestCentralizeAntiPassBackWidget::routesBecomeReaderGroups()
{
    QFETCH(Routes, routes);
    QFETCH(QStringList, groups);
    QFETCH(Routes, collected);
    // Key 7 is there to be recognized: it must come back as AntiPassBackID in each collected
    // route.
    Nexa::AcsAntiPassBack_t rule = Rule(Tower(), routes, 7);
    m_panel->LoadRule(m_site->Services().deviceManager, &rule);
    QCOMPARE(Groups(*m_panel), groups);
    // Counts empty groups too: the case with reader 40 shows three groups, although two routes are
    // collected.
    QCOMPARE(m_panel->GetGroupCount(), groups.size());

    // Writes into the same rule that was loaded and must replace its routes. Appending to {3},
    // {40}, {5} would leave five routes where {3}, {5} are expected.
    m_panel->CollectReaderGroups(&rule);
    QCOMPARE(RoutesOf(rule), collected);
    for (const auto& route : rule.vecRoutes) {
        QCOMPARE(route.AntiPassBackID, 7u);
        QCOMPARE(route.nReaderCount, int32_t(route.vecReaders.size()));
    }
}

void TestCentralizeAntiPassBackWidget::stepsSwitchPages()
{
    auto* stack = Child<QStackedWidget>(m_panel.get(), "stackedWidget");
    QCOMPARE(m_panel->GetCurrentStep(), 0);
    m_panel->SetCurrentStep(1);
    QCOMPARE(m_panel->GetCurrentStep(), 1);
    // The cast gives both arguments the same type, which QCOMPARE requires.
    QCOMPARE(stack->currentWidget(), static_cast<QWidget*>(Picker()));
    // There are only steps 0 and 1. A step out of range is ignored and the current page stays.
    m_panel->SetCurrentStep(2);
    QCOMPARE(m_panel->GetCurrentStep(), 1);
    m_panel->SetCurrentStep(0);
    QCOMPARE(stack->currentWidget(), static_cast<QWidget*>(m_panel->GroupSelect()));
}

void TestCentralizeAntiPassBackWidget::candidatesLeaveOutShortCardsAndChosenPersons()
{
    Nexa::AcsAntiPassBack_t rule = Rule(Tower(), {{1}, {2}});
    m_panel->LoadRule(m_site->Services().deviceManager, &rule);
    m_panel->SetCurrentStep(1);
    // The candidates come only with a search or a department.
    QCOMPARE(m_panel->CandidateModel()->rowCount(), 0);
    // Spaces alone are trimmed to an empty search and list everyone, except P4 with the short
    // card.
    Search(QStringLiteral("  "));
    QCOMPARE(Numbers(m_panel->CandidateModel()), (QStringList{"P1", "P2", "P3", "P5"}));

    // Ticked, the person is chosen; the candidate stays, checked and disabled.
    const int row = RowOf(m_panel->CandidateModel(), QStringLiteral("P2"));
    ClickItemCheck(Candidates(), Candidates()->model()->index(row, 0));
    // The tick alone makes the choice, without a further button.
    QCOMPARE(Numbers(m_panel->SelectedModel()), QStringList{"P2"});
    QCOMPARE(m_panel->CandidateModel()->index(row, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Disabled, so the same person cannot be chosen a second time or unticked here; taking someone
    // out is done in the list of chosen persons.
    QVERIFY(!(m_panel->CandidateModel()->flags(m_panel->CandidateModel()->index(row, 0)) & Qt::ItemIsEnabled));
    QCOMPARE(m_panel->GetSelectedPersonCount(), 1);

    // A new listing leaves the chosen one out; a trimmed search text finds by person number.
    Search(QStringLiteral(" P3 "));
    QCOMPARE(m_panel->SearchText(), QStringLiteral("P3"));
    QCOMPARE(Numbers(m_panel->CandidateModel()), QStringList{"P3"});
    // P2 exists and has a usable card, so the empty result comes from being chosen already.
    Search(QStringLiteral("P2"));
    QCOMPARE(m_panel->CandidateModel()->rowCount(), 0);
}

// Follows four persons through one edit: P1 deleted and taken back, P2 untouched, P3 added, P5
// added and removed. The collected rows must show the net change against what was loaded, not each
// click.
void TestCentralizeAntiPassBackWidget::personChangesAreCollected()
{
    Nexa::AcsAntiPassBack_t rule = Rule(Tower(), {{1}, {2}}, Rights()->GetNewKeyID(6));
    QCOMPARE(Rights()->AddAntiPassBack(rule), 0);
    Nexa::AcsAntiPassBackUserVector stored(2);
    stored[0].UserID = m_codes.value("P1");
    stored[0].OperatorType = 1;
    stored[1].UserID = m_codes.value("P2");
    stored[1].OperatorType = 1;
    // The persons have to be stored before LoadRule, since the panel shows the chosen persons it
    // finds for the rule's key.
    QCOMPARE(Rights()->AddAntiPassBackUsers(rule.KeyID, stored), 0);

    m_panel->LoadRule(m_site->Services().deviceManager, &rule);
    m_panel->SetCurrentStep(1);
    QCOMPARE(Numbers(m_panel->SelectedModel()), (QStringList{"P1", "P2"}));

    // P1 goes by its delete icon, after a Cancel that keeps it.
    const QModelIndex icon = Selected()->model()->index(0, CentralizeAntiPassBackWidget::SelOperation);
    const auto buttons = LXGUI::LXPixmapItemDelegate::Buttons(icon, Selected()->visualRect(icon));
    QVERIFY(!buttons.isEmpty());
    // One Cancel is queued for the first click. The second click finds none and goes through, at
    // the same spot because the cancelled deletion moved no row.
    Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    QTest::mouseClick(Selected()->viewport(), Qt::LeftButton, Qt::NoModifier, buttons.front().rect.center());
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete the person?"));
    QCOMPARE(m_panel->GetSelectedPersonCount(), 2);
    QTest::mouseClick(Selected()->viewport(), Qt::LeftButton, Qt::NoModifier, buttons.front().rect.center());
    QCOMPARE(Numbers(m_panel->SelectedModel()), QStringList{"P2"});

    // P3 is added, and P5 added and taken out again with the delete button.
    Search(QString());
    ClickItemCheck(Candidates(), Candidates()->model()->index(RowOf(m_panel->CandidateModel(), "P3"), 0));
    ClickItemCheck(Candidates(), Candidates()->model()->index(RowOf(m_panel->CandidateModel(), "P5"), 0));
    QCOMPARE(Numbers(m_panel->SelectedModel()), (QStringList{"P2", "P3", "P5"}));
    auto* remove = Child<QWidget>(Picker(), "btnDelUser");
    // No row is ticked yet, so the button only shows a hint and changes nothing.
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Select a person to delete."));
    // Row 2 is P5, as the list just compared shows.
    ClickItemCheck(Selected(), Selected()->model()->index(2, 0));
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete selected users?"));
    QCOMPARE(Numbers(m_panel->SelectedModel()), (QStringList{"P2", "P3"}));
    // Taken out, a candidate can be ticked again.
    const QModelIndex p5 = m_panel->CandidateModel()->index(RowOf(m_panel->CandidateModel(), "P5"), 0);
    QCOMPARE(p5.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Both the tick and the disabled state must be undone. A candidate that stayed disabled could
    // not be chosen again without a new search.
    QVERIFY(m_panel->CandidateModel()->flags(p5) & Qt::ItemIsEnabled);

    // P1 taken back among the candidates is its loaded row again.
    ClickItemCheck(Candidates(), Candidates()->model()->index(RowOf(m_panel->CandidateModel(), "P1"), 0));
    Nexa::AcsAntiPassBackUserVector rows;
    m_panel->CollectPersons(rows);
    const QString p1 = QString::number(m_codes.value("P1"));
    const QString p2 = QString::number(m_codes.value("P2"));
    const QString p3 = QString::number(m_codes.value("P3"));
    // P1 is back at 0 and not deleted (3) or new (1), so saving would not touch its row. P3 is new
    // with 1. P5 is missing altogether: it was never stored, so there is nothing to delete. The
    // loaded rows come first, although P1 was chosen last.
    QCOMPARE(States(rows), (QStringList{p1 + ":0", p2 + ":0", p3 + ":1"}));
    // Row 2 is P3. A new person gets the rule's key at once, while its own KeyID stays 0, which
    // marks the row as one that has no key yet.
    QCOMPARE(rows[2].AntiPassID, rule.KeyID);
    QCOMPARE(rows[2].KeyID, 0u);
}

void TestCentralizeAntiPassBackWidget::clearRemovesEveryLoadedPerson()
{
    Nexa::AcsAntiPassBack_t rule = Rule(Tower(), {{1}, {2}}, Rights()->GetNewKeyID(6));
    QCOMPARE(Rights()->AddAntiPassBack(rule), 0);
    Nexa::AcsAntiPassBackUserVector stored(1);
    stored[0].UserID = m_codes.value("P3");
    stored[0].OperatorType = 1;
    QCOMPARE(Rights()->AddAntiPassBackUsers(rule.KeyID, stored), 0);
    m_panel->LoadRule(m_site->Services().deviceManager, &rule);
    m_panel->SetCurrentStep(1);

    auto* clear = Child<QWidget>(Picker(), "btnClear");
    // Cancel is tried first and must leave the person in the list; the second click has no queued
    // answer and clears it.
    Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to clear users?"));
    QCOMPARE(m_panel->GetSelectedPersonCount(), 1);
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(m_panel->GetSelectedPersonCount(), 0);

    Nexa::AcsAntiPassBackUserVector rows;
    m_panel->CollectPersons(rows);
    // The list is empty but the row is still handed back, marked 3. Without it the caller could
    // not tell that a stored person has to be deleted.
    QCOMPARE(States(rows), QStringList{QString::number(m_codes.value("P3")) + ":3"});
}

void TestCentralizeAntiPassBackWidget::headerBoxesChooseAllCandidatesAndTickAllPersons()
{
    Nexa::AcsAntiPassBack_t rule = Rule(Tower(), {{1}, {2}}, Rights()->GetNewKeyID(6));
    QCOMPARE(Rights()->AddAntiPassBack(rule), 0);
    Nexa::AcsAntiPassBackUserVector stored(1);
    stored[0].UserID = m_codes.value("P1");
    stored[0].OperatorType = 1;
    QCOMPARE(Rights()->AddAntiPassBackUsers(rule.KeyID, stored), 0);
    m_panel->LoadRule(m_site->Services().deviceManager, &rule);
    m_panel->SetCurrentStep(1);
    // A failed QVERIFY inside the lambda returns from the lambda only: the failure is recorded,
    // but the test goes on to its next line.
    const auto clickBox = [](QTreeView* view) { QVERIFY(ClickHeaderBox(view)); };

    // The candidates' box chooses every candidate not chosen yet, and is then of no more use.
    Search(QString());
    // P1 is missing as a person already chosen by the loaded rule, P4 because of the short card.
    QCOMPARE(Numbers(m_panel->CandidateModel()), (QStringList{"P2", "P3", "P5"}));
    clickBox(Candidates());
    QCOMPARE(Numbers(m_panel->SelectedModel()), (QStringList{"P1", "P2", "P3", "P5"}));
    // With all candidates chosen the header has nothing left to choose, so it is disabled until a
    // person is taken out again.
    QVERIFY(!Candidates()->header()->isEnabled());

    // The persons' box ticks every row, for Delete, and unticks them again.
    const auto ticked = [this] {
        QStringList rows;
        for (int row = 0; row < m_panel->SelectedModel()->rowCount(); ++row)
            if (m_panel->SelectedModel()->item(row, 0)->checkState() == Qt::Checked)
                rows << m_panel->SelectedModel()->item(row, 1)->text();
        return rows;
    };
    clickBox(Selected());
    QCOMPARE(ticked(), (QStringList{"P1", "P2", "P3", "P5"}));
    clickBox(Selected());
    QVERIFY(ticked().isEmpty());
    // The third click ticks all rows again, because the second left none for the delete button to
    // work on.
    clickBox(Selected());
    QTest::mouseClick(Child<QWidget>(Picker(), "btnDelUser"), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete selected users?"));
    QCOMPARE(m_panel->GetSelectedPersonCount(), 0);
    Nexa::AcsAntiPassBackUserVector rows;
    m_panel->CollectPersons(rows);
    // Four persons were removed, but one row comes back: P1 was stored and is marked 3, while P2,
    // P3 and P5 were chosen in this session only and leave nothing behind.
    QCOMPARE(States(rows), QStringList{QString::number(m_codes.value("P1")) + ":3"});
    // Every candidate is free again: the box chooses them anew.
    QVERIFY(Candidates()->header()->isEnabled());
}

// Creates the application object the widgets need before any test runs; the include below brings
// in the moc code for the class defined above.
QTEST_MAIN(TestCentralizeAntiPassBackWidget)
#include "tst_centralizeantipassbackwidget.moc"
