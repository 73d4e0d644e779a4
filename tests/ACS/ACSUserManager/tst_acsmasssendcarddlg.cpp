// The mass-send-card dialog against the simulated site: which of the asked persons it lists, the detail
// panel, the person search, the tree of controller readers and the choice of one, deleting a row (the card
// read last may be read again), and cancelling.
#include <memory>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QtTest>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acslistoperationbtn.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/acsmasssendcarddlg.h"
#include "ACS/ACSUserManager/acsmasssendcarddlgform.h"
#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridmodel/acstreemodelexpand.h"
#include "misc/cardixcardissuer.h"
#include "support/korvanetestenv.h"
#include "support/readertree.h"

using MeridModel::_PERSON;

namespace {

const char kOffice[] = "Office Doors";
const char kLab[] = "Lab Doors";
// Id of the deepest department made in initTestCase. The ids of its two parents are counted back
// from it.
constexpr qint64 kNightShift = 31;

// Builds a store row. The card defaults to an empty number, which is what makes a person eligible
// for the dialog's list. The start time has a different value in each field, so a swapped format
// would show up in the detail panel's text.
_PERSON Person(const char* id, const char* name, qint64 department, const char* card = "")
{
    _PERSON person;
    person.personId = QLatin1String(id);
    person.name = QLatin1String(name);
    person.departmentId = department;
    person.cardNo = QLatin1String(card);
    person.validFrom = QDateTime(QDate(2024, 3, 1), QTime(8, 30, 5));
    person.validTo = QDateTime(QDate(2031, 12, 31), QTime(23, 59, 59));
    return person;
}

} // namespace

// The site, the tree model, the rights analyser and the stored persons are built once and shared
// by the test functions, while the dialog, its opener and the card issuer are made anew for each
// one. A test that changes the site or the store therefore has to put it back.
class TestACSMassSendCardDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void formOnOpening();
    void listsTheAskedPersonsWithoutCardByPersonId();
    void detailPanelShowsTheClickedRow();
    void searchSwitchAndResults();
    void searchKeyTakesLettersAndDigitsOnly_data();
    void searchKeyTakesLettersAndDigitsOnly();
    void readerTreeListsOnlineControllersWithTheirReaders();
    void onlyAReaderItemChoosesAndClosesTheTree();
    void deletingTheRowOfTheLastCardLetsItBeReadAgain();
    void cancelAsksWhileRowsAreListed();

private:
    // The application's own store, not one made by this class, so what is written to it stays
    // there from one test function to the next.
    MeridModel::ACSUserDataManager* Store() const { return TalClientApp().m_pACSUserDataManager; }
    ACSMassSendCardDlgForm* Form() const { return m_dlg->Form(); }
    // The dialog is asked for persons by numeric code while the tests name them by person ID. This
    // turns one into the other.
    unsigned long Code(const char* personId) const
    {
        return static_cast<unsigned long>(Store()->GetPersonCode(QLatin1String(personId)));
    }
    QStringList Column(int column) const;
    QString RestLabel() const { return Form()->lblNoCardTypePersonCount->text(); }
    void ClickRow(int row);
    void ClickDelete(int row);
    // Each tree item as its depth, text and reader number.
    QStringList TreeLines() const;
    void OpenReaderTree();
    bool ClickTreeItem(const QString& controller, const QString& parent, const QString& text);

    // The tree model and the rights analyser are built on the site's logic, and the analyser also
    // holds the tree model. They have to go in the reverse order, as cleanupTestCase does.
    std::unique_ptr<AlarmSite> m_site;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    // The dialog gets this as a plain pointer through the services, so the issuer has to outlive
    // the dialog.
    std::unique_ptr<Cardix::CardIssuer> m_issuer;
    // Passed to the dialog as its opener. Cleanup deletes the opener and then just clears m_dlg,
    // so the dialog must not be deleted separately.
    std::unique_ptr<QWidget> m_opener;
    ACSMassSendCardDlg* m_dlg = nullptr;
};

void TestACSMassSendCardDlg::initTestCase()
{
    m_site.reset(new AlarmSite({kOffice, kLab}));
    QVERIFY(m_site->Ready());
    m_site->StartHub();
    // The cast gives null when the module is absent or of another kind. The check below then ends
    // initTestCase, and Qt Test runs none of the test functions.
    auto* access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    QVERIFY(access);
    access->SetDeviceManager(AlarmSite::Logic());
    m_expand.reset(new MeridModel::ACSTreeModelExpand(AlarmSite::Logic(), access, TalClientApp().m_pAlarmManager));
    m_rights.reset(new RightManagerAnalyse(AlarmSite::Logic(), m_expand.get(), Store()));

    // A third-level department below its two parents.
    const QStringList path = {"Head Office", "Security", "Night Shift"};
    // With three names the ids come out as 31 - 3 + level: 29 for Head Office, 30 for Security and
    // 31 for Night Shift. Each row carries the names from the top down to its own level, so level
    // 2 holds Head Office and Security.
    for (int level = 1; level <= path.size(); ++level) {
        MeridModel::_DepartmentnodeInfo department;
        department.id = kNightShift - path.size() + level;
        department.levelNames = path.mid(0, level);
        department.level = level;
        QCOMPARE(Store()->AddDepartmentInfoToDepDB(department.id, department), 0);
    }
    Store()->InitDepFromDepTable();
    // Department 77 is unknown to the store.
    const QVector<_PERSON> persons = {
        Person("B200", "Bea Brown", kNightShift), Person("A100", "Al Adams", 77),
        Person("C300", "Cy Carded", kNightShift, "1A2B3C4D"), Person("D400", "Dee Dunn", kNightShift),
        Person("E500", "Ed Evans", kNightShift),
    };
    // B200 stands before A100 here and in the list init asks for, so the sorted order expected
    // later cannot come from the order of insertion. D400 has no card but is not asked for in
    // init, which leaves it for the search to find.
    QCOMPARE(Store()->AddPersonInfoToDB(persons), 0);
    Store()->InitPersonIDAndCardNoFromDB();
}

void TestACSMassSendCardDlg::cleanupTestCase()
{
    m_rights.reset();
    m_expand.reset();
    m_site.reset();
}

// Gives each test function a fresh dialog that is already listing persons. The services struct is
// local, but the objects it points to are members and live on until cleanup.
void TestACSMassSendCardDlg::init()
{
    m_issuer.reset(new Cardix::CardIssuer);
    ACSServices services;
    services.deviceManager = AlarmSite::Logic();
    services.personStore = Store();
    services.cardIssuer = m_issuer.get();
    services.treeExpand = m_expand.get();
    services.rightManager = m_rights.get();
    m_opener.reset(new QWidget);
    m_dlg = new ACSMassSendCardDlg(services, m_opener.get());
    // Five codes go in and three rows come out: C300 has a card and 999999 belongs to nobody in
    // the store. The tests rely on the resulting rows: 0 is A100, 1 is B200 and 2 is E500.
    m_dlg->SetPersonList({Code("B200"), Code("A100"), Code("C300"), 999999, Code("E500")});
    m_dlg->show();
    // Child widgets report isVisible() as true only while their window is shown, and the mouse
    // clicks need real geometry, so the tests start from an exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    // Done last, so that the box counts in the tests start at zero whatever was shown while the
    // dialog was opening.
    m_site->Env().Boxes().Clear();
}

void TestACSMassSendCardDlg::cleanup()
{
    // The opener goes first and takes the dialog with it while the issuer the dialog points to
    // still exists. The issuer is released after that.
    m_opener.reset();
    m_dlg = nullptr;
    m_issuer.reset();
}

// Reads the table model, not the painted view. Each row must have an item in the asked column,
// because the item is used without a null test.
QStringList TestACSMassSendCardDlg::Column(int column) const
{
    QStringList texts;
    for (int row = 0; row < m_dlg->TableModel()->rowCount(); ++row)
        texts << m_dlg->TableModel()->item(row, column)->text();
    return texts;
}

void TestACSMassSendCardDlg::ClickRow(int row)
{
    LXGUI::LXTableView* view = Form()->tableWidgetPerson;
    // visualRect() answers in viewport coordinates, so the click below has to go to the viewport
    // and not to the view itself. The row must lie in the visible part of the table.
    const QRect place = view->visualRect(view->model()->index(row, ACSMassSendCardDlg::ColName));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
}

void TestACSMassSendCardDlg::ClickDelete(int row)
{
    LXGUI::LXTableView* view = Form()->tableWidgetPerson;
    // The delete button is a widget laid over the cell and not a model item, so it is fetched
    // through the view. The cast gives null for a row that does not exist.
    auto* cell = qobject_cast<ACSListOperationBtn*>(
        view->indexWidget(view->model()->index(row, ACSMassSendCardDlg::ColOperation)));
    // A failed check here returns from this helper only. The calling test runs on, although the
    // failure is recorded.
    QVERIFY(cell);
    QTest::mouseClick(cell->GetFirstButton(), Qt::LeftButton);
}

QStringList TestACSMassSendCardDlg::TreeLines() const
{
    return ReaderTree::Lines(Form()->treeWidgetController, ACSMassSendCardDlg::kReaderRole);
}

// Works from the desk source as well as from the controller source. Choosing the controller
// reveals the reader box, and a click into the box's edit field drops the tree down. Each step
// waits, since the next one needs the widget on screen.
void TestACSMassSendCardDlg::OpenReaderTree()
{
    Form()->cboSendCardType->setCurrentIndex(ACSMassSendCardDlg::SourceController);
    QTRY_VERIFY(Form()->cboSendToType->isVisible());
    QTest::mouseClick(Form()->cboSendToType->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(Form()->treeWidgetController->isVisible());
}

bool TestACSMassSendCardDlg::ClickTreeItem(const QString& controller, const QString& parent, const QString& text)
{
    return ReaderTree::ClickItem(Form()->treeWidgetController, controller, parent, text);
}

void TestACSMassSendCardDlg::formOnOpening()
{
    QCOMPARE(m_dlg->GetTitle(), QStringLiteral("Mass Send Card"));
    QCOMPARE(m_dlg->size(), QSize(660, 550));
    QCOMPARE(m_dlg->GetCentralWidget()->objectName(), QStringLiteral("ACSMassSendCardDlg"));
    Facetta::VoComboBox* sources = Form()->cboSendCardType;
    QCOMPARE(sources->count(), 2);
    QCOMPARE(sources->itemText(0), QStringLiteral("Readding Card"));
    QCOMPARE(sources->itemText(1), QStringLiteral("Controller"));
    QCOMPARE(Form()->btnStartRead->text(), QStringLiteral("Start Issue Card"));
    QVERIFY(!Form()->treeWidgetController->isVisible());
    QVERIFY(!Form()->lineEditSearchKey->isVisible());
    LXGUI::LXTableView* view = Form()->tableWidgetPerson;
    // These widths are set by the dialog itself, and the last section takes up whatever room is
    // left.
    QCOMPARE(view->columnWidth(ACSMassSendCardDlg::ColPersonId), 90);
    QCOMPARE(view->columnWidth(ACSMassSendCardDlg::ColCardNo), 90);
    QVERIFY(view->header()->stretchLastSection());
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Tab goes from the source to the reader tree and box, then on to the start button.
    QWidget* chain[] = {Form()->cboSendCardType, Form()->treeWidgetController, Form()->cboSendToType,
                        Form()->btnStartRead, Form()->btnEnableSearch, Form()->lineEditSearchKey};
    // Six widgets give five neighbouring pairs, so i runs from 0 to 4. The focus chain also
    // contains hidden widgets, which is why the tree and the search field can be checked here
    // although neither is visible yet.
    for (size_t i = 0; i + 1 < sizeof chain / sizeof chain[0]; ++i) {
        QWidget* next = chain[i]->nextInFocusChain();
        // A widget's own parts (a combo's edit, a tree's viewport) come right after it; captions take no focus.
        while (chain[i]->isAncestorOf(next) || next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        QCOMPARE(next, chain[i + 1]);
    }
}

void TestACSMassSendCardDlg::listsTheAskedPersonsWithoutCardByPersonId()
{
    // The carded person and the unknown code are left out; the rest in person ID order with their codes.
    QCOMPARE(Column(ACSMassSendCardDlg::ColPersonId), (QStringList{"A100", "B200", "E500"}));
    QCOMPARE(Column(ACSMassSendCardDlg::ColName), (QStringList{"Al Adams", "Bea Brown", "Ed Evans"}));
    QCOMPARE(Column(ACSMassSendCardDlg::ColCardNo), (QStringList{"", "", ""}));
    // The code travels with the row in the user role of its first item. Row 1 is B200, so its code
    // is expected there.
    QCOMPARE(m_dlg->TableModel()->item(1, 0)->data(Qt::UserRole).toULongLong(), quint64(Code("B200")));
    // The label counts the listed persons who still have no card, which right after opening is the
    // number of rows.
    QCOMPARE(RestLabel(), QStringLiteral("The rest:3"));
    QCOMPARE(m_dlg->PersonList().keys(), (QStringList{"A100", "B200", "E500"}));
    QCOMPARE(m_dlg->TableModel()->headerData(ACSMassSendCardDlg::ColCardNo, Qt::Horizontal).toString(),
             QStringLiteral("Card No."));
    QVERIFY(!Form()->btnReSend->isVisible());
    QVERIFY(!Form()->cboSendToType->isVisible());

    // A next run starts over: only carded persons leave the table empty.
    m_dlg->SetPersonList({Code("C300")});
    // C300 holds a card and is filtered out. The detail panel must be emptied too, or it would go
    // on showing a person who is no longer listed.
    QCOMPARE(m_dlg->TableModel()->rowCount(), 0);
    QCOMPARE(RestLabel(), QStringLiteral("The rest:0"));
    QCOMPARE(Form()->lineEditID->text(), QString());
}

void TestACSMassSendCardDlg::detailPanelShowsTheClickedRow()
{
    // The first row is shown at once; its department is unknown to the store.
    QCOMPARE(Form()->lineEditID->text(), QStringLiteral("A100"));
    // A100 belongs to department 77, for which no row was added. The field stays empty and does
    // not fall back to the number.
    QCOMPARE(Form()->lineEditDep->text(), QString());
    QVERIFY(Form()->tableWidgetPerson->selectionModel()->isRowSelected(0, QModelIndex()));

    ClickRow(1);
    QCOMPARE(Form()->lineEditID->text(), QStringLiteral("B200"));
    QCOMPARE(Form()->lineEditName->text(), QStringLiteral("Bea Brown"));
    QCOMPARE(Form()->lineEditCard->text(), QString());
    // Just the department's own name is shown, without Head Office and Security above it.
    QCOMPARE(Form()->lineEditDep->text(), QStringLiteral("Night Shift"));
    QCOMPARE(Form()->lineEditStartTm->text(), QStringLiteral("2024-03-01 08:30:05"));
    QCOMPARE(Form()->lineEditEndTm->text(), QStringLiteral("2031-12-31 23:59:59"));
    QVERIFY(Form()->lineEditID->isReadOnly());
}

void TestACSMassSendCardDlg::searchSwitchAndResults()
{
    QVERIFY(!Form()->lineEditSearchKey->isVisible());
    QTest::mouseClick(Form()->btnEnableSearch, Qt::LeftButton);
    QVERIFY(Form()->lbSearchKey->isVisible());
    QVERIFY(Form()->lineEditSearchKey->isVisible());
    QVERIFY(Form()->BtnGetInfo->isVisible());

    // The search replaces the list with the persons without card it finds.
    QTest::keyClicks(Form()->lineEditSearchKey, QStringLiteral("D400"));
    // D400 was not among the persons init asked for, so a hit shows that the search looks through
    // the store and not merely through the rows already listed.
    QTest::mouseClick(Form()->BtnGetInfo, Qt::LeftButton);
    QCOMPARE(Column(ACSMassSendCardDlg::ColPersonId), QStringList{"D400"});
    QCOMPARE(RestLabel(), QStringLiteral("The rest:1"));
    QCOMPARE(Form()->lineEditID->text(), QStringLiteral("D400"));

    // Switched off, the widgets hide, the searched list stays and a search does nothing.
    QTest::mouseClick(Form()->btnEnableSearch, Qt::LeftButton);
    QVERIFY(!Form()->lineEditSearchKey->isVisible());
    QVERIFY(!Form()->BtnGetInfo->isVisible());
    // The field is hidden now, so the text is set directly and the slot is called by hand. Had the
    // search run, "Nobody" would have emptied the table; D400 still being there shows that it was
    // ignored.
    Form()->lineEditSearchKey->setText(QStringLiteral("Nobody"));
    m_dlg->OnClickGetPersonInfoBtn();
    QCOMPARE(Column(ACSMassSendCardDlg::ColPersonId), QStringList{"D400"});

    // On again, a search that finds nobody empties the table.
    QTest::mouseClick(Form()->btnEnableSearch, Qt::LeftButton);
    // The field still holds "Nobody" from the step before, because switching the search on and off
    // leaves the text alone. That text is what finds no one here.
    QTest::mouseClick(Form()->BtnGetInfo, Qt::LeftButton);
    QCOMPARE(m_dlg->TableModel()->rowCount(), 0);
    QCOMPARE(m_dlg->PersonList().size(), 0);
    QCOMPARE(RestLabel(), QStringLiteral("The rest:0"));

    // A new run switches the search off and empties it.
    m_dlg->SetPersonList({Code("A100")});
    // Three things are reset together: the switch, the visibility of the field and its text. A
    // leftover key would otherwise be waiting at the next search.
    QVERIFY(!Form()->btnEnableSearch->isToggled());
    QVERIFY(!Form()->lineEditSearchKey->isVisible());
    QCOMPARE(Form()->lineEditSearchKey->text(), QString());
}

// Each row gives what is typed and what the field should hold afterwards. Characters that are
// refused are dropped one by one while the rest stays, so "ab c" becomes "abc". The last row sets
// the limit: of 37 sevens, 36 are kept.
void TestACSMassSendCardDlg::searchKeyTakesLettersAndDigitsOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("letters and digits") << "Zz09aB" << "Zz09aB";
    QTest::newRow("space") << "ab c" << "abc";
    QTest::newRow("punctuation") << "a-b_c.d!e/f+=#" << "abcdef";
    QTest::newRow("37th character") << QString(37, QLatin1Char('7')) << QString(36, QLatin1Char('7'));
}

void TestACSMassSendCardDlg::searchKeyTakesLettersAndDigitsOnly()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QTest::mouseClick(Form()->btnEnableSearch, Qt::LeftButton);
    // The keys are sent one at a time, as an operator would type them. Setting the text in one go
    // would bypass a validator.
    QTest::keyClicks(Form()->lineEditSearchKey, typed);
    QCOMPARE(Form()->lineEditSearchKey->text(), kept);
}

void TestACSMassSendCardDlg::readerTreeListsOnlineControllersWithTheirReaders()
{
    // Two readers per door on the office controller (door 3: readers 7 and 8); the lab's sub-controllers
    // number their own readers, the west wing one per door.
    const QStringList office = ReaderTree::OfficeDoorsLines();
    const QStringList lab = ReaderTree::LabDoorsLines();
    // The office controller comes before the lab, so top-level item 1 below is the lab and its
    // first child is a sub-controller.
    QCOMPARE(TreeLines(), office + lab);
    QTreeWidgetItem* subController = Form()->treeWidgetController->topLevelItem(1)->child(0);
    // A sub-controller is not a door, so its door role holds -1. Its device role holds the id of
    // the controller above it, which is the id a choice made further down has to report.
    QCOMPARE(subController->data(0, ACSMassSendCardDlg::kDoorRole).toInt(), -1);
    QCOMPARE(subController->data(0, ACSMassSendCardDlg::kDeviceRole).toLongLong(), m_site->Device(kLab));

    // An offline sub-controller, and an offline controller, are left out at the next run.
    QVERIFY(m_site->Site()->SetSubControlOnline(AlarmSite::Serial(kLab), 2, false));
    // The tree model has to be refreshed before SetPersonList rebuilds the tree, so that the
    // sub-controller's new state is in it.
    m_expand->Refresh();
    m_dlg->SetPersonList({});
    // The first eight lines of the lab stay: those of the controller itself and of what lies
    // before the second sub-controller.
    QCOMPARE(TreeLines(), office + lab.mid(0, 8));
    QVERIFY(m_site->Site()->SetSubControlOnline(AlarmSite::Serial(kLab), 2, true));
    m_expand->Refresh();
    QVERIFY(m_site->Site()->SetOnline(AlarmSite::Serial(kOffice), false));
    // The simulated controller goes offline in its own time, so the test waits until the logic has
    // noticed. Rebuilding the tree earlier could still list it.
    QTRY_VERIFY(!AlarmSite::Logic()->IsDeviceOnline(m_site->Device(kOffice)));
    m_dlg->SetPersonList({});
    QCOMPARE(TreeLines(), lab);
    // The site is shared with the tests that follow, so the controller is brought back and waited
    // for.
    QVERIFY(m_site->Site()->SetOnline(AlarmSite::Serial(kOffice), true));
    QTRY_VERIFY(AlarmSite::Logic()->IsDeviceOnline(m_site->Device(kOffice)));
}

void TestACSMassSendCardDlg::onlyAReaderItemChoosesAndClosesTheTree()
{
    OpenReaderTree();
    QTreeWidget* tree = Form()->treeWidgetController;
    const QRect combo = Form()->cboSendToType->geometry();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap of 20. A
    // box with top 100 and height 30 has its bottom at 129, so the tree starts at 150. The height
    // is an integer division: a dialog 550 high gives 183.
    QCOMPARE(tree->geometry(), QRect(combo.left(), combo.bottom() + 1 + 20, combo.width() + 20, m_dlg->height() / 3));
    tree->expandAll();
    // The picture is kept for looking at. The check covers only that it could be written, not what
    // it shows.
    QVERIFY(m_dlg->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/acsmasssendcarddlg_readers.png")));

    QVERIFY(ClickTreeItem(kOffice, QStringLiteral("Server Door"), QStringLiteral("Reader8")));
    QTRY_VERIFY(!tree->isVisible());
    // The choice is kept as a pair of reader number and controller id. The number alone would be
    // ambiguous, since the lab has readers with the same numbers.
    QCOMPARE(m_dlg->SelectedReader(), 8);
    QCOMPARE(m_dlg->SelectedController(), m_site->Device(kOffice));
    QCOMPARE(Form()->cboSendToType->currentText(), QStringLiteral("Reader8"));

    // Controller, sub-controller and door items keep the tree open and the reader chosen before.
    QTest::mouseClick(Form()->cboSendToType->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(tree->isVisible());
    // Controller, parent, item.
    const char* const notReaders[][3] = {
        {kLab, "", "Lab Doors"}, {kLab, "Lab Doors", "East Wing"}, {kLab, "East Wing", "Clean Room"},
        {kOffice, "Office Doors", "Main Door"}};
    // One item of each kind that is not a reader. The old pair must survive each click, so a stray
    // click on a door cannot silently drop the reader chosen before.
    for (const auto& item : notReaders) {
        QVERIFY(ClickTreeItem(QLatin1String(item[0]), QLatin1String(item[1]), QLatin1String(item[2])));
        QVERIFY(tree->isVisible());
        QCOMPARE(m_dlg->SelectedReader(), 8);
        QCOMPARE(m_dlg->SelectedController(), m_site->Device(kOffice));
    }

    // A sub-controller's reader carries the number the sub-controller gave it.
    QVERIFY(ClickTreeItem(kLab, QStringLiteral("Loading Bay"), QStringLiteral("Reader6")));
    QTRY_VERIFY(!tree->isVisible());
    QCOMPARE(m_dlg->SelectedReader(), 6);
    // The controller reported is the lab itself, not the sub-controller the reader hangs on.
    QCOMPARE(m_dlg->SelectedController(), m_site->Device(kLab));

    // A click on the dialog itself closes an open tree.
    QTest::mouseClick(Form()->cboSendToType->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(tree->isVisible());
    // The point lies in the middle of the dialog, 8 pixels above its lower edge, clear of the open
    // tree. No waiting is needed: the tree is hidden by the time the click has been handled.
    QTest::mouseClick(m_dlg, Qt::LeftButton, Qt::NoModifier, QPoint(m_dlg->width() / 2, m_dlg->height() - 8));
    QVERIFY(!tree->isVisible());

    // A new run forgets the choice.
    m_dlg->SetPersonList({Code("A100")});
    // Reader -1 and controller 0 together stand for no choice. The source goes back to the desk
    // issuer as well.
    QCOMPARE(m_dlg->SelectedReader(), -1);
    QCOMPARE(m_dlg->SelectedController(), qint64(0));
    QCOMPARE(Form()->cboSendCardType->currentIndex(), int(ACSMassSendCardDlg::SourceCardIssuer));
}

void TestACSMassSendCardDlg::deletingTheRowOfTheLastCardLetsItBeReadAgain()
{
    // The table shows a card in the store's display form, so the number laid on the desk is
    // converted the same way before it is compared.
    const QString shown = Store()->GetShowCardNumber(QStringLiteral("0A0B0C01"));
    m_issuer->SimAttach(true);
    QTest::mouseClick(Form()->btnStartRead, Qt::LeftButton);
    QVERIFY(m_issuer->SimIsReading());
    m_issuer->SimPresentCard(QStringLiteral("0A0B0C01"));
    // The card reaches the dialog some time after it is laid down, so the column is polled. The
    // first row gets it because that row is selected on opening.
    QTRY_COMPARE(Column(ACSMassSendCardDlg::ColCardNo), (QStringList{shown, "", ""}));
    QCOMPARE(m_dlg->LastCard(), shown);

    // A row without a card goes without the issuer being told.
    ClickDelete(2);
    QCOMPARE(Column(ACSMassSendCardDlg::ColPersonId), (QStringList{"A100", "B200"}));
    QCOMPARE(m_issuer->SimClearCount(), 0);
    // Three persons were listed, A100 got a card and E500 is gone, so B200 is the one still
    // waiting.
    QCOMPARE(RestLabel(), QStringLiteral("The rest:1"));

    // The row of the card read last: the card lying on the desk goes to the next person at once.
    ClickDelete(0);
    // The issuer would not report a card again while it keeps lying there. Clearing its memory
    // once is what makes the same card come in a second time, now for B200.
    QCOMPARE(m_issuer->SimClearCount(), 1);
    QVERIFY(!m_dlg->PersonList().contains(QStringLiteral("A100")));
    QTRY_COMPARE(Column(ACSMassSendCardDlg::ColCardNo), QStringList{shown});
    QCOMPARE(Column(ACSMassSendCardDlg::ColPersonId), QStringList{"B200"});
    // The card is written to the person list as well as to the table, and the two have to agree.
    QCOMPARE(m_dlg->PersonList().value(QStringLiteral("B200")).cardNo, shown);
}

void TestACSMassSendCardDlg::cancelAsksWhileRowsAreListed()
{
    MessageBoxAnswerer& boxes = m_site->Env().Boxes();
    QPushButton* cancel = m_dlg->GetButton(LXGUI::LXCustomDialog::Cancel);
    QVERIFY(cancel);
    m_issuer->SimAttach(true);
    QTest::mouseClick(Form()->btnStartRead, Qt::LeftButton);
    QVERIFY(m_issuer->SimIsReading());

    // The answer has to be queued before the click, because the box opens and is answered while
    // the click is still being handled.
    boxes.QueueAnswer(LXGUI::LXMessageBox::Cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(boxes.Shown().size(), 1);
    QCOMPARE(boxes.Shown().last().title, QStringLiteral("Prompt"));
    QCOMPARE(boxes.LastText(), QStringLiteral("Are you sure to cancel?"));
    QCOMPARE(boxes.Shown().last().buttons, LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    // Cancel in the box means that the dialog is not cancelled: the run goes on reading and the
    // detail panel keeps its person.
    QVERIFY(m_dlg->isVisible());
    QVERIFY(m_issuer->SimIsReading());
    QCOMPARE(Form()->lineEditID->text(), QStringLiteral("A100"));

    boxes.QueueAnswer(LXGUI::LXMessageBox::Ok);
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Once confirmed, the dialog stops the issuer, clears its panel and hides. It is not deleted,
    // which lets the test use it again further down.
    QVERIFY(!m_dlg->isVisible());
    QVERIFY(!m_issuer->SimIsReading());
    QCOMPARE(Form()->lineEditID->text(), QString());
    QCOMPARE(m_dlg->SelectedReader(), -1);
    // Nothing was saved.
    _PERSON stored;
    QVERIFY(Store()->GetPersonByID(qint64(Code("A100")), stored));
    QCOMPARE(stored.cardNo, QString());

    // The title bar's close button asks the same while rows are listed.
    auto* close = m_dlg->TitleBar()->findChild<QPushButton*>(QStringLiteral("LXDialogCloseButton"));
    QVERIFY(close);
    // Confirming emptied the dialog, so it needs a new list before it is shown again. Without rows
    // the close button would not ask at all.
    m_dlg->SetPersonList({Code("A100")});
    m_dlg->show();
    boxes.Clear();
    boxes.QueueAnswer(LXGUI::LXMessageBox::Cancel);
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(boxes.LastText(), QStringLiteral("Are you sure to cancel?"));
    QVERIFY(m_dlg->isVisible());

    // Confirmed while listening to a controller reader, the dialog leaves the alarm hub.
    OpenReaderTree();
    QVERIFY(ClickTreeItem(kOffice, QStringLiteral("Server Door"), QStringLiteral("Reader7")));
    QTest::mouseClick(Form()->btnStartRead, Qt::LeftButton);
    // The source is a controller reader this time, so the run shows in IsListening() and not in
    // the desk issuer's reading state.
    QVERIFY(m_dlg->IsListening());
    boxes.QueueAnswer(LXGUI::LXMessageBox::Ok);
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!m_dlg->isVisible());
    QVERIFY(!m_dlg->IsListening());
    QCOMPARE(m_dlg->SelectedReader(), -1);
    QCOMPARE(m_dlg->SelectedController(), qint64(0));

    // With an empty table nobody is asked.
    boxes.Clear();
    // C300 is filtered out because of its card, which leaves no rows. The close button and the
    // Cancel button are both tried, with the dialog shown again in between, and neither may bring
    // up a box.
    m_dlg->SetPersonList({Code("C300")});
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!m_dlg->isVisible());
    m_dlg->show();
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!m_dlg->isVisible());
    QCOMPARE(boxes.Shown().size(), 0);
}

QTEST_MAIN(TestACSMassSendCardDlg)
#include "tst_acsmasssendcarddlg.moc"
