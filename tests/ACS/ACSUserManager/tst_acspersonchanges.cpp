// The persons page's row actions and person changes against a simulated controller whose four doors form
// a door group of every person: the row buttons, a failed download that leaves store and table, edits of
// held and other fields, a changed person ID, checked deletes, issued cards and the QR-code dialog.
#include <sqlite3.h>

#include <memory>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/acsuserdlg.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "ACS/ACSUserManager/tablelistoperatebtn.h"
#include "Encryption/thispcsecret.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/cdisplayqrcodedlg.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acsuserdatamanager.h"
#include "meridsecurity/meridsecurity.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"

using MeridModel::_PERSON;

namespace {
using OfficeDoorSite::Cards;
using OfficeDoorSite::Controller;
using OfficeDoorSite::kSerial;

// The two departments that init writes to the store. All four persons start in kOffice and the
// page opens on it, while kLab stays empty until a mass edit moves persons there.
constexpr qint64 kOffice = 1;
constexpr qint64 kLab = 2;
// Answers queued for the page's message boxes. In the freeze test kOk lets the action run, and
// kCancel leaves the controller's card as it was.
constexpr int kOk = 0x400;
constexpr int kCancel = 0x2000;

// The cast gives null if module 6 does not implement the interface, and the callers dereference
// the result directly, so this is for use only after initTestCase has started the logic.
MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

// Reads the name from the simulated controller and not from the store, which is how a test sees
// that a rename was stored but not sent. Empty when no card has that number, or when the card
// carries no name.
QString CardName(const QString& cardNo)
{
    for (const Sim::SimCard& card : Controller().cards) {
        if (QString::fromStdString(card.cardNo) == cardNo)
            return QString::fromStdString(card.personName);
    }
    return QString();
}

// The single entry in levelNames and level 1 belong together: one name for one level.
MeridModel::_DepartmentnodeInfo Department(qint64 id, const QString& name)
{
    MeridModel::_DepartmentnodeInfo department;
    department.id = id;
    department.levelNames = QStringList{name};
    department.level = 1;
    return department;
}
} // namespace

// The simulated site and the logic live for the whole run. The store, the rights object and the
// page are rebuilt for each test, so a test may delete persons or change cards without affecting
// the next one. Persons are addressed by their index 0 to 3, which Code turns into the store's
// code.
class TestACSPersonChanges : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void rowButtonsFreezeUnfreezeAndReportLoss();
    void lostCardTheStoreRefusesIsReported();
    void cardStateTheStoreRefusesIsReported_data();
    void cardStateTheStoreRefusesIsReported();
    void rowDeleteOnlyAfterTheDownload();
    void checkedDeleteOnlyAfterTheDownload();
    void deletionTheStoreRefusesIsReported_data();
    void deletionTheStoreRefusesIsReported();
    void editsDownloadWhatTheControllersHold();
    void changedIdIsDownloadedBeforeTheStore();
    void saveTheLockedStoreRefusesIsSaid();
    void personTheStoreRefusesStaysInTheDialog_data();
    void personTheStoreRefusesStaysInTheDialog();
    void massEditMovesAndDownloadsOnlyValidity();
    void massEditTheStoreRefusesIsReported();
    void issuedCardsAndCardIssuerType();
    void qrDialogShowsACodeAndRenewsIt();

private:
    // Gives -1 when the person is not listed, which the delete tests use as proof that a row has
    // gone.
    int Row(unsigned long code) const;
    // Null when the row holds no button widget, including for row -1, whose index is invalid.
    TableListOperateBtn* Cell(int row) const;
    unsigned long Code(int person) const { return m_codes.at(person); }
    // Reads the store anew on each call. The result of GetPersonByID is dropped, so a person who
    // is no longer stored comes back as the default record; the delete tests recognise that by a
    // personCode of 0.
    _PERSON Stored(int person) const
    {
        _PERSON record;
        m_store->GetPersonByID(static_cast<qint64>(Code(person)), record);
        return record;
    }
    // Switches the simulator, then runs the event loop until the logic has noticed, because a
    // download started earlier would still see the old state. A failed check here is recorded but
    // returns only from this helper, not from the calling test.
    void SetOnline(bool online)
    {
        QVERIFY(Sim::Site::Instance()->SetOnline(kSerial, online));
        QTRY_COMPARE(LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)), online);
    }

    // Members are destroyed in reverse order, so the page goes before the rights object and the
    // store whose raw pointers it was given, and the site goes last. cleanup follows the same
    // order by hand.
    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<ACSUserManagerWidget> m_page;
    QList<unsigned long> m_codes;  // persons 0 to 3 of the office
};

// Runs once, before the first init. The access module's person and department links are set up
// here and not reset by init, so a link added in one test is not undone by the rebuilding of the
// store.
void TestACSPersonChanges::initTestCase()
{
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
    m_site.Env().UseAsProgramFolder();
    Access()->SetDeviceManager(LogicSite::Logic());
    QCOMPARE(Access()->SetDataPath((m_site.Env().ConfigDir() + QStringLiteral("/ACS")).toStdString(), ""), 0);
}

void TestACSPersonChanges::cleanupTestCase()
{
    m_site.StopLogic();
}

// Builds the common starting point: an empty controller, a new database, two departments, four
// persons, a door group for them and one download. The order matters, since the group needs the
// persons' codes and the download needs the group.
void TestACSPersonChanges::init()
{
    QVERIFY(Sim::Site::Instance()->ClearCards(kSerial));
    // The old database goes before the new store opens it, so no person or card state from the
    // previous test is read back. cleanup has already released the store that used the file.
    QFile::remove(QDir(m_site.Env().ConfigDir()).filePath(MeridModel::ACSUserDataManager::DatabaseFileName()));
    m_store.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    QCOMPARE(m_store->AddDepartmentInfoToDepDB(kOffice, Department(kOffice, "Office")), 0);
    QCOMPARE(m_store->AddDepartmentInfoToDepDB(kLab, Department(kLab, "Lab")), 0);
    m_store->InitDepFromDepTable();
    QVector<_PERSON> persons;
    // IDs and card numbers run one ahead of each other in their last digit's base: number 2 gives
    // ID 5003, the name "Person 2" and card CC000003, which the tests later look for as
    // "CC000003/5003/1".
    for (int number = 0; number < 4; ++number) {
        _PERSON person;
        person.personId = QString::number(5001 + number);
        person.name = QStringLiteral("Person %1").arg(number);
        person.departmentId = kOffice;
        person.cardNo = QStringLiteral("CC00000%1").arg(number + 1);
        person.validFrom = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        person.validTo = QDateTime(QDate(2034, 1, 1), QTime(0, 0));
        persons << person;
    }
    QCOMPARE(m_store->AddPersonInfoToDB(persons), 0);
    m_store->InitPersonIDAndCardNoFromDB();
    // The store assigns the codes, so they are looked up by person ID after the insert and not
    // assumed. They are kept in the order of creation, which makes Code(2) the person with ID
    // 5003.
    m_codes.clear();
    for (const _PERSON& person : persons)
        m_codes << static_cast<unsigned long>(m_store->GetPersonCode(person.personId));

    // The rights object works on the store's own SQLite handle, so it must be released before the
    // store.
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_store.get()));
    m_rights->InitDatabase(m_store->GetSqliteHandle());
    QVERIFY(OfficeDoorSite::AddDoorGroup(m_store->GetSqliteHandle(), m_site.Id(0), m_codes));
    // Without this first download the controller would hold no cards, and the later checks that a
    // card disappeared would pass without proving anything. The size check on the next line
    // confirms the baseline of one card per person.
    QVERIFY(m_rights->RightDataDownPersons(nullptr, m_codes, MeridModel::RightUserChanged));
    QCOMPARE(Cards().size(), 4);

    // The page receives plain pointers; the fixture keeps ownership and must outlive the page with
    // all four.
    ACSServices services;
    services.deviceManager = LogicSite::Logic();
    services.accessControl = Access();
    services.rightManager = m_rights.get();
    services.personStore = m_store.get();
    m_page.reset(new ACSUserManagerWidget(services));
    m_page->resize(1320, 771);
    // The window has to be exposed before the tests send mouse clicks to buttons inside its table.
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->Init();
    // Selecting the department fills the table with its persons; the row count confirms that all
    // four are listed before a test looks for a row.
    m_page->OnClickDepTreeItem(kOffice);
    QCOMPARE(m_page->ItemModel()->rowCount(), 4);
    // Drops messages from the setup, so that LastText and Shown in a test speak only of what the
    // test did.
    m_site.Env().Boxes().Clear();
}

// Runs after a failed test as well, and so cannot rely on how far the test got.
void TestACSPersonChanges::cleanup()
{
    // The answerers capture local variables of the test by reference. Those are gone once the test
    // has returned, so the answerer must be removed before anything here could open a dialog.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_page.reset();
    // A test that stopped while the controller was offline would otherwise make the download in
    // the next init fail.
    SetOnline(true);
    m_rights.reset();
    m_store.reset();
}

int TestACSPersonChanges::Row(unsigned long code) const
{
    const QStandardItemModel* model = m_page->ItemModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The person code is kept as user data on the person ID item, so the search still works
        // after the shown ID, name or card number has changed.
        if (model->item(row, ACSUserManagerWidget::ColPersonId)->data(Qt::UserRole).toULongLong() == code)
            return row;
    }
    return -1;
}

TableListOperateBtn* TestACSPersonChanges::Cell(int row) const
{
    // The buttons are index widgets of the inner table view, not model items, so they are fetched
    // through the view's own model index.
    LXGUI::LXTableView* view = m_page->Form()->m_pPersonTablelist->GetQtableview();
    return qobject_cast<TableListOperateBtn*>(
        view->indexWidget(view->model()->index(row, ACSUserManagerWidget::ColOperation)));
}

// Follows person 2 through freeze, unfreeze and loss. A card entry reads card number, person ID
// and state, so "CC000003/5003/1" is the usable card and "CC000003/5003/0" the same card frozen.
void TestACSPersonChanges::rowButtonsFreezeUnfreezeAndReportLoss()
{
    LXGUI::LXTableView* view = m_page->Form()->m_pPersonTablelist->GetQtableview();
    // Makes row 0 current on purpose while the clicks go to person 2's row. An action that used
    // the current row would change person 0's card and fail the checks below.
    view->setCurrentIndex(view->model()->index(0, 1));
    const int row = Row(Code(2));
    QVERIFY(Cell(row)->m_pFreezeBtn->isEnabled());
    QCOMPARE(Cell(row)->m_pFreezeBtn->toolTip(), QStringLiteral("Freeze"));

    // Cancelled: nothing is sent.
    m_site.Env().Boxes().QueueAnswer(kCancel);
    // The click runs its handler before it returns, and the confirmation opens within it. The
    // answer therefore has to be queued before the click.
    QTest::mouseClick(Cell(row)->m_pFreezeBtn, Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Are you sure to freeze?"));
    QVERIFY(Cards().contains("CC000003/5003/1"));

    // A button of a row that is not current acts on that row's person.
    m_site.Env().Boxes().QueueAnswer(kOk);
    QTest::mouseClick(Cell(row)->m_pFreezeBtn, Qt::LeftButton);
    QVERIFY(Cards().contains("CC000003/5003/0"));
    QCOMPARE(Stored(2).cardState, 1);
    // Row and cell are looked up again after each action, so the test does not depend on the table
    // keeping its old rows or button widgets.
    QCOMPARE(Cell(Row(Code(2)))->m_pFreezeBtn->toolTip(), QStringLiteral("Unfreeze"));
    // The freeze button carries its mode as its object name: "2" while a click would freeze the
    // card, "3" while it would unfreeze it.
    QCOMPARE(Cell(Row(Code(2)))->m_pFreezeBtn->objectName(), QStringLiteral("3"));
    // A granted swipe opens the door before SwipeCard returns: a refused one leaves it shut.
    QVERIFY(Sim::Site::Instance()->SwipeCard(kSerial, 0, 0, "CC000003", 5000));
    QVERIFY(!Controller().doors.at(0).open);

    m_site.Env().Boxes().QueueAnswer(kOk);
    QTest::mouseClick(Cell(Row(Code(2)))->m_pFreezeBtn, Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Are you sure to unfreeze?"));
    QVERIFY(Cards().contains("CC000003/5003/1"));
    QCOMPARE(Stored(2).cardState, 0);
    QCOMPARE(Cell(Row(Code(2)))->m_pFreezeBtn->objectName(), QStringLiteral("2"));
    // Uses door 1 where the refused swipe used door 0, so the open door seen next can only come
    // from this swipe.
    QVERIFY(Sim::Site::Instance()->SwipeCard(kSerial, 1, 0, "CC000003", 5000));
    QVERIFY(Controller().doors.at(1).open);

    // A frozen card reported lost: off the controller, state 2, no card, both state buttons off.
    m_site.Env().Boxes().QueueAnswer(kOk);
    QTest::mouseClick(Cell(Row(Code(2)))->m_pFreezeBtn, Qt::LeftButton);
    m_site.Env().Boxes().QueueAnswer(kOk);
    QTest::mouseClick(Cell(Row(Code(2)))->m_pLostReportBtn, Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Are you sure to report loss?"));
    // Searches the joined list for the card number alone, so the card must be gone in every state;
    // looking for "CC000003/5003/1" would also miss a card left behind as frozen.
    QVERIFY(!Cards().join(',').contains("CC000003"));
    QCOMPARE(Stored(2).cardState, 2);
    QVERIFY(Stored(2).cardNo.isEmpty());
    const int lost = Row(Code(2));
    QVERIFY(m_page->ItemModel()->item(lost, ACSUserManagerWidget::ColCardNo)->text().isEmpty());
    QVERIFY(!Cell(lost)->m_pLostReportBtn->isEnabled());
    QVERIFY(!Cell(lost)->m_pFreezeBtn->isEnabled());
    // The card was frozen before the loss, mode "3". State 2 does not count as frozen, so the mode
    // goes back to "2" although the button is disabled.
    QCOMPARE(Cell(lost)->m_pFreezeBtn->objectName(), QStringLiteral("2"));
}

void TestACSPersonChanges::lostCardTheStoreRefusesIsReported()
{
    // The download stores the lost state itself; the page then takes the card number away.
    char* error = nullptr;
    // The trigger fires only for updates that name CARD_NUMBER, so the lost state can be written
    // while the removal of the number is refused. A TEMP trigger belongs to this connection, so it
    // must be created on the store's own handle, and it vanishes when that connection closes.
    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(),
                          "CREATE TEMP TRIGGER refuse_card BEFORE UPDATE OF CARD_NUMBER ON ACM_owner BEGIN "
                          "SELECT RAISE(ABORT, 'refused'); END;",
                          nullptr, nullptr, &error),
             SQLITE_OK);
    m_site.Env().Boxes().QueueAnswer(kOk);
    QTest::mouseClick(Cell(Row(Code(2)))->m_pLostReportBtn, Qt::LeftButton);
    // Off the controller, the number still in the store: said, and the row still shows the card, its
    // button there to try again.
    QCOMPARE(m_site.Env().Boxes().LastText(),
             QStringLiteral("The lost card is not saved: the person store could not be written. Report the loss again."));
    QVERIFY(!Cards().join(',').contains("CC000003"));
    // The number must survive in the store, because the second attempt starts from a row that
    // still shows a card.
    QCOMPARE(Stored(2).cardNo, QStringLiteral("CC000003"));
    const int row = Row(Code(2));
    QVERIFY(!m_page->ItemModel()->item(row, ACSUserManagerWidget::ColCardNo)->text().isEmpty());
    QVERIFY(Cell(row)->m_pLostReportBtn->isEnabled());

    // With the trigger gone the same button has to finish the job, even though the card has
    // already left the controller.
    QVERIFY(sqlite3_exec(m_store->GetSqliteHandle(), "DROP TRIGGER refuse_card", nullptr, nullptr, &error) == SQLITE_OK);
    m_site.Env().Boxes().QueueAnswer(kOk);
    QTest::mouseClick(Cell(Row(Code(2)))->m_pLostReportBtn, Qt::LeftButton);
    QCOMPARE(Stored(2).cardState, 2);
    QVERIFY(Stored(2).cardNo.isEmpty());
    QVERIFY(!Cell(Row(Code(2)))->m_pLostReportBtn->isEnabled());
}

// frozenBefore sets the starting state, reportLoss picks the button. Freeze and unfreeze press the
// same button and differ only in the state they start from.
void TestACSPersonChanges::cardStateTheStoreRefusesIsReported_data()
{
    QTest::addColumn<bool>("frozenBefore");
    QTest::addColumn<bool>("reportLoss");
    QTest::addColumn<QString>("said");
    QTest::newRow("freeze") << false << false
                            << "Freezing the card did not finish: the controllers or the person store did not take "
                               "it. Freeze the card again.";
    QTest::newRow("unfreeze") << true << false
                              << "Unfreezing the card did not finish: the controllers or the person store did not "
                                 "take it. Unfreeze the card again.";
    QTest::newRow("report loss") << false << true
                                 << "Reporting the loss did not finish: the controllers or the person store did not "
                                    "take it. Report the loss again.";
}

void TestACSPersonChanges::cardStateTheStoreRefusesIsReported()
{
    QFETCH(bool, frozenBefore);
    QFETCH(bool, reportLoss);
    QFETCH(QString, said);
    // Looks the button up at each call, because the row is refreshed between the two clicks. The
    // cast gives both branches the common base type that the conditional needs.
    auto button = [&]() -> QAbstractButton* {
        TableListOperateBtn* cell = Cell(Row(Code(2)));
        return reportLoss ? static_cast<QAbstractButton*>(cell->m_pLostReportBtn) : cell->m_pFreezeBtn;
    };
    // The card is frozen before the trigger exists; afterwards this update would be refused too.
    if (frozenBefore) {
        m_site.Env().Boxes().QueueAnswer(kOk);
        QTest::mouseClick(Cell(Row(Code(2)))->m_pFreezeBtn, Qt::LeftButton);
        QCOMPARE(Stored(2).cardState, 1);
    }
    // The mode expected after the refusal is the one from before the click: "3" for a frozen card,
    // "2" for a usable one.
    const QString mode = frozenBefore ? QStringLiteral("3") : QStringLiteral("2");
    char* error = nullptr;
    // Unlike a trigger limited to one column, this one refuses every update of a person, so not
    // even the card state is stored.
    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(),
                          "CREATE TEMP TRIGGER refuse_state BEFORE UPDATE ON ACM_owner BEGIN "
                          "SELECT RAISE(ABORT, 'refused'); END;",
                          nullptr, nullptr, &error),
             SQLITE_OK);
    m_site.Env().Boxes().QueueAnswer(kOk);
    QTest::mouseClick(button(), Qt::LeftButton);
    // The controllers took the card, the store kept the old state: said, and the row shows the old state with
    // the same action offered again.
    QCOMPARE(m_site.Env().Boxes().LastText(), said);
    QCOMPARE(m_site.Env().Boxes().Shown().last().title, QStringLiteral("Prompt"));
    QCOMPARE(Stored(2).cardState, frozenBefore ? 1 : 0);
    QCOMPARE(Stored(2).cardNo, QStringLiteral("CC000003"));
    const int row = Row(Code(2));
    QCOMPARE(m_page->ItemModel()->item(row, ACSUserManagerWidget::ColCardNo)->text().isEmpty(), false);
    QVERIFY(Cell(row)->m_pLostReportBtn->isEnabled());
    QVERIFY(Cell(row)->m_pFreezeBtn->isEnabled());
    QCOMPARE(Cell(row)->m_pFreezeBtn->objectName(), mode);

    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(), "DROP TRIGGER refuse_state", nullptr, nullptr, &error),
             SQLITE_OK);
    m_site.Env().Boxes().QueueAnswer(kOk);
    QTest::mouseClick(button(), Qt::LeftButton);
    // After the retry the state is 2 for a loss, 0 for the card that was frozen before, and 1 for
    // the card that was not.
    QCOMPARE(Stored(2).cardState, reportLoss ? 2 : (frozenBefore ? 0 : 1));
    // The last box being the question itself shows that no failure message followed it.
    QVERIFY(m_site.Env().Boxes().LastText().startsWith(QStringLiteral("Are you sure")));
}

void TestACSPersonChanges::rowDeleteOnlyAfterTheDownload()
{
    // Gives person 1 a link with ID 4, so the test can tell whether the logic module's links are
    // kept on failure and removed on success.
    QCOMPARE(Access()->AddPersonLink(MeridLogic::PersonLink_t{qint64(Code(1)), 4, "s", "e"}), 0);
    SetOnline(false);
    m_site.Env().Boxes().QueueAnswer(kOk);
    QTest::mouseClick(Cell(Row(Code(1)))->m_pDeleteBtn, Qt::LeftButton);
    // The confirmation, then the download's closing prompt.
    const QList<ShownMessageBox>& shown = m_site.Env().Boxes().Shown();
    // Guards the access to the last but one box below. The boxes are counted from the end, so
    // earlier ones do not matter.
    QVERIFY(shown.size() >= 2);
    QCOMPARE(shown.at(shown.size() - 2).text, QStringLiteral("Are you sure to delete?"));
    QCOMPARE(shown.last().title, QStringLiteral("Prompt"));
    QCOMPARE(shown.last().text, QStringLiteral("Office Doors: offline, nothing was written to it;\r\n"));
    // The download failed: store, table and the logic module's links stay.
    QCOMPARE(Stored(1).personCode, qint64(Code(1)));
    QVERIFY(Row(Code(1)) >= 0);
    std::vector<MeridLogic::PersonLink_t> links;
    QCOMPARE(Access()->GetPersonLinks(qint64(Code(1)), links), 0);
    QCOMPARE(links.size(), size_t(1));

    SetOnline(true);
    m_site.Env().Boxes().QueueAnswer(kOk);
    QTest::mouseClick(Cell(Row(Code(1)))->m_pDeleteBtn, Qt::LeftButton);
    // Code 0 comes from the default record that Stored returns for a person the store no longer
    // has.
    QCOMPARE(Stored(1).personCode, qint64(0));
    QCOMPARE(Row(Code(1)), -1);
    QCOMPARE(m_page->ItemModel()->rowCount(), 3);
    QVERIFY(!Cards().join(',').contains("CC000002"));
    // The call is expected to return 0 for a person without links too. The vector still holds the
    // one link read earlier, so it ends up empty only if the call replaces its content.
    QCOMPARE(Access()->GetPersonLinks(qint64(Code(1)), links), 0);
    QVERIFY(links.empty());
}

void TestACSPersonChanges::checkedDeleteOnlyAfterTheDownload()
{
    QStandardItemModel* model = m_page->ItemModel();
    // Checks the first and the last person created, so two rows that were not added one after the
    // other have to go in one deletion.
    model->item(Row(Code(0)), ACSUserManagerWidget::ColCheck)->setCheckState(Qt::Checked);
    model->item(Row(Code(3)), ACSUserManagerWidget::ColCheck)->setCheckState(Qt::Checked);
    SetOnline(false);
    m_site.Env().Boxes().QueueAnswer(kOk);
    m_page->OnClickDelete();
    QCOMPARE(model->rowCount(), 4);
    // The check marks must survive the failed download: the second OnClickDelete below runs
    // without checking the rows again.
    QCOMPARE(model->item(Row(Code(3)), ACSUserManagerWidget::ColCheck)->checkState(), Qt::Checked);
    QCOMPARE(Stored(0).personCode, qint64(Code(0)));

    SetOnline(true);
    m_site.Env().Boxes().QueueAnswer(kOk);
    m_page->OnClickDelete();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(Stored(0).personCode, qint64(0));
    QCOMPARE(Stored(3).personCode, qint64(0));
    // Compares the whole list, so it proves both that two cards left and that the other two
    // persons kept theirs in the usable state.
    QCOMPARE(Cards(), (QStringList{"CC000002/5002/1", "CC000003/5003/1"}));

    // Nothing checked: said, and nothing sent.
    m_page->OnClickDelete();
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Select a person to delete."));
}

void TestACSPersonChanges::deletionTheStoreRefusesIsReported_data()
{
    QTest::addColumn<bool>("byRowButton");
    QTest::newRow("row button") << true;
    QTest::newRow("checked rows") << false;
}

void TestACSPersonChanges::deletionTheStoreRefusesIsReported()
{
    QFETCH(bool, byRowButton);
    char* error = nullptr;
    // Only deletes from the person table are refused, so the download can take the card away first
    // and the failure comes at the store.
    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(),
                          "CREATE TEMP TRIGGER refuse_delete BEFORE DELETE ON ACM_owner BEGIN "
                          "SELECT RAISE(ABORT, 'refused'); END;",
                          nullptr, nullptr, &error),
             SQLITE_OK);
    m_site.Env().Boxes().QueueAnswer(kOk);
    // Both ways of deleting must end in the same message and the same state: the button in the
    // row, or a checked row with the page's delete button.
    if (byRowButton) {
        QTest::mouseClick(Cell(Row(Code(1)))->m_pDeleteBtn, Qt::LeftButton);
    } else {
        m_page->ItemModel()->item(Row(Code(1)), ACSUserManagerWidget::ColCheck)->setCheckState(Qt::Checked);
        QTest::mouseClick(m_page->Form()->m_btnDelete, Qt::LeftButton);
    }
    // The controllers let the person go, the store kept them: said, and the person is still listed.
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Delete failure"));
    QCOMPARE(m_site.Env().Boxes().Shown().last().title, QStringLiteral("Prompt"));
    QVERIFY(!Cards().join(',').contains("CC000002"));
    QCOMPARE(Stored(1).personCode, qint64(Code(1)));
    // Looks the person up by ID as well as by code, so neither way of finding a kept person may
    // have been dropped by the failed deletion.
    QCOMPARE(m_store->GetPersonCode(QStringLiteral("5002")), qint64(Code(1)));
    QVERIFY(Row(Code(1)) >= 0);
    QVERIFY(Cell(Row(Code(1))));
    QCOMPARE(m_page->ItemModel()->rowCount(), 4);
}

void TestACSPersonChanges::editsDownloadWhatTheControllersHold()
{
    LXGUI::LXTableView* view = m_page->Form()->m_pPersonTablelist->GetQtableview();
    // Modify hands the row's person to the person dialog, the same dialog each time.
    QList<QDialog*> dialogs;
    // Takes the place of the user at a modal dialog: it only records which dialog was shown and
    // returns, so the click on Modify comes back at once.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        dialogs << dialog;
        return 0;
    });
    QTest::mouseClick(Cell(Row(Code(1)))->m_pModifyBtn, Qt::LeftButton);
    QTest::mouseClick(Cell(Row(Code(2)))->m_pModifyBtn, Qt::LeftButton);
    QCOMPARE(dialogs.size(), 2);
    QVERIFY(qobject_cast<ACSUserDlg*>(dialogs.at(0)));
    QCOMPARE(dialogs.at(1), dialogs.at(0));
    // Modify also makes its row the current one; the second click therefore leaves person 2's row
    // current.
    QCOMPARE(view->currentIndex().row(), Row(Code(2)));
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);

    // Puts the current row back on person 1, whose record is saved next.
    view->setCurrentIndex(view->model()->index(Row(Code(1)), 1));
    // The name alone is not held by the rule: stored and shown, the controller keeps its record.
    _PERSON person = Stored(1);
    person.name = QStringLiteral("Renamed");
    m_page->SavePerson(Code(1), person);
    QCOMPARE(Stored(1).name, QStringLiteral("Renamed"));
    QCOMPARE(m_page->ItemModel()->item(Row(Code(1)), ACSUserManagerWidget::ColName)->text(), QStringLiteral("Renamed"));
    // The store says "Renamed" while the controller still says "Person 1", which shows that the
    // name alone caused no download.
    QCOMPARE(CardName("CC000002"), QStringLiteral("Person 1"));

    // A new card number is held: the controller holds the new card only.
    person = Stored(1);
    person.cardNo = QStringLiteral("CC000009");
    m_page->SavePerson(Code(1), person);
    QVERIFY(Cards().contains("CC000009/5002/1"));
    QVERIFY(!Cards().join(',').contains("CC000002"));
    // The download for the new card carries the whole record, so the earlier rename reaches the
    // controller along with it.
    QCOMPARE(CardName("CC000009"), QStringLiteral("Renamed"));
}

// Saves the same changed record three times: with the controller offline, with the store refusing
// the ID, and with nothing in the way. Only the third may change the stored ID.
void TestACSPersonChanges::changedIdIsDownloadedBeforeTheStore()
{
    _PERSON person = Stored(0);
    person.personId = QStringLiteral("7001");
    SetOnline(false);
    // The download comes first and fails here, so the store must still have 5001.
    m_page->SavePerson(Code(0), person);
    QCOMPARE(Stored(0).personId, QStringLiteral("5001"));

    // The controllers dropped the old ID, then the store refuses the new one: they get the person back as
    // stored, and the operator is told.
    SetOnline(true);
    char* error = nullptr;
    // The WHEN clause limits the refusal to updates that really change the ID. An update that
    // writes the same ID again passes, so the person can still be restored.
    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(),
                          "CREATE TEMP TRIGGER refuse_id BEFORE UPDATE OF OWNER_ID ON ACM_owner "
                          "WHEN NEW.OWNER_ID <> OLD.OWNER_ID BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                          nullptr, nullptr, &error),
             SQLITE_OK);
    m_page->SavePerson(Code(0), person);
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("The person is not saved: the person store could not be written."));
    QCOMPARE(Stored(0).personId, QStringLiteral("5001"));
    QCOMPARE(Stored(0).cardState, 0);
    QVERIFY(Cards().contains("CC000001/5001/1"));
    // The card list shows only that the card is back; the swipe shows that its right to the door
    // came back too.
    QVERIFY(Sim::Site::Instance()->SwipeCard(kSerial, 0, 0, "CC000001", 5000));
    QVERIFY(Controller().doors.at(0).open);
    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(), "DROP TRIGGER refuse_id", nullptr, nullptr, &error), SQLITE_OK);

    m_page->SavePerson(Code(0), person);
    QCOMPARE(Stored(0).personId, QStringLiteral("7001"));
    QCOMPARE(Stored(0).cardState, 0);  // the store's card state, not the removal's
    QVERIFY(Cards().contains("CC000001/7001/1"));
    // The slashes on both sides tie the match to the person ID field, so a card number containing
    // these digits would not count.
    QVERIFY(!Cards().join(',').contains("/5001/"));
}

void TestACSPersonChanges::saveTheLockedStoreRefusesIsSaid()
{
    // Another program holds the store: both an edit and a new person are refused aloud, and nothing is kept.
    sqlite3* other = nullptr;
    const QString path = QDir(m_site.Env().ConfigDir()).filePath(MeridModel::ACSUserDataManager::DatabaseFileName());
    // A second connection to the same file plays the other program. A lock taken on the store's
    // own handle would not shut the store out.
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    _PERSON person = Stored(1);
    person.name = QStringLiteral("Renamed");
    // Taken before the save, so the comparison afterwards covers the cards of all persons and not
    // just the one edited.
    const QStringList cardsBefore = Cards();
    m_page->SavePerson(Code(1), person);
    // The held store cannot even be read: nothing is compared, and no card leaves a controller.
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("The person is not saved: the person store could not be read."));
    QCOMPARE(Cards(), cardsBefore);
    m_site.Env().Boxes().Clear();

    _PERSON added;
    added.personId = QStringLiteral("5101");
    added.name = QStringLiteral("Newcomer");
    added.departmentId = kOffice;
    added.cardNo = QStringLiteral("CC000101");
    // Code 0 stands for a person not yet in the store, which makes this save an addition.
    m_page->SavePerson(0, added);
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("The person is not saved: the person store could not be written."));

    // The lock has to go before the checks below, since Stored reads through the store's own
    // connection.
    QCOMPARE(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    QCOMPARE(Stored(1).name, QStringLiteral("Person 1"));
    QVERIFY(Row(Code(1)) >= 0);
    QCOMPARE(m_page->ItemModel()->item(Row(Code(1)), ACSUserManagerWidget::ColName)->text(), QStringLiteral("Person 1"));
    QCOMPARE(m_page->ItemModel()->rowCount(), 4);
}

// The second column is the part of the trigger that follows BEFORE. Adding is refused at the
// INSERT, modifying at the UPDATE, so each row blocks just the statement its save depends on.
void TestACSPersonChanges::personTheStoreRefusesStaysInTheDialog_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QByteArray>("refused");
    QTest::newRow("Manual Add") << true << QByteArray("INSERT ON ACM_owner");
    QTest::newRow("Modify") << false << QByteArray("UPDATE ON ACM_owner");
}

// The person dialog opened from the page, Finish pressed while the store refuses: the dialog stays with
// what was typed and the operator is told why; the table, the store and the department links are as they
// were. The same Finish, once the store takes it, stores the person, links it and closes the dialog.
void TestACSPersonChanges::personTheStoreRefusesStaysInTheDialog()
{
    QFETCH(bool, adding);
    QFETCH(QByteArray, refused);
    // Gives the office department link 11. A person saved into that department is expected to
    // receive the same link, which the last check of the test looks for.
    QCOMPARE(Access()->AddDepartmentLink(MeridLogic::PersonLink_t{kOffice, 11, "s", "e"}), 0);
    // A new person has no code yet, so the next auto-increment value is read in advance. That lets
    // the test look for links under the code the person is going to get.
    const qint64 nextCode = m_store->GetTableAutoIncrementID(0);
    const qint64 code = adding ? nextCode : qint64(Code(2));
    const QString typed = adding ? QStringLiteral("Newcomer") : QStringLiteral("Renamed");
    char* error = nullptr;
    // For "Manual Add" the text becomes "BEFORE INSERT ON ACM_owner BEGIN ...". The joined byte
    // array lives until the end of the statement, long enough for the call.
    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(),
                          ("CREATE TEMP TRIGGER refuse_save BEFORE " + refused
                           + " BEGIN SELECT RAISE(ABORT, 'refused'); END;").constData(),
                          nullptr, nullptr, &error),
             SQLITE_OK);
    // Reduces the links held for a person to their IDs, so they can be compared as a plain list.
    const auto links = [](qint64 person) {
        std::vector<MeridLogic::PersonLink_t> held;
        Access()->GetPersonLinks(person, held);
        QList<qint64> ids;
        for (const MeridLogic::PersonLink_t& link : held)
            ids << link.nLinkID;
        return ids;
    };
    const QList<qint64> linksBefore = links(code);
    QVERIFY(linksBefore.isEmpty());

    // The answerer only notes what it sees, and the checks follow after the dialog has gone.
    // QVERIFY and QCOMPARE leave the function they stand in, so they belong in the test itself and
    // not in a lambda that returns a value.
    bool ran = false;
    bool keptOpen = false;
    QStringList keptInput;
    QString said;
    int rowsMeanwhile = -1;
    QList<qint64> linksMeanwhile;
    bool closedOnceStored = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* dialog = qobject_cast<ACSUserDlg*>(shown);
        // Another dialog, or one that never appears, is rejected with ran still false, and the
        // test then fails at QVERIFY(ran).
        if (!dialog || !QTest::qWaitForWindowExposed(dialog))
            return int(QDialog::Rejected);
        ran = true;
        auto* id = dialog->findChild<QLineEdit*>(QStringLiteral("EditPersonID"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("EditPersonName"));
        if (!id || !name)
            return int(QDialog::Rejected);
        // Only a new person gets an ID typed in. When modifying, the field must keep the 5003 that
        // the dialog was opened with.
        if (adding) {
            id->clear();
            QTest::keyClicks(id, QStringLiteral("5101"));
        }
        name->clear();
        QTest::keyClicks(name, typed);
        QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        // Read straight after the click: a dialog that accepted the input would already be hidden.
        keptOpen = dialog->isVisible();
        keptInput << id->text() << name->text();
        said = m_site.Env().Boxes().LastText();
        rowsMeanwhile = m_page->ItemModel()->rowCount();
        linksMeanwhile = links(code);

        char* dropError = nullptr;
        // The trigger is dropped while the dialog is still open, so the second press repeats the
        // save with the input that was kept. If the drop failed, closedOnceStored would stay
        // false.
        sqlite3_exec(m_store->GetSqliteHandle(), "DROP TRIGGER refuse_save", nullptr, nullptr, &dropError);
        QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        closedOnceStored = !dialog->isVisible();
        return int(QDialog::Accepted);
    });
    if (adding)
        QTest::mouseClick(m_page->Form()->m_btnManaualSendCard, Qt::LeftButton);
    else
        QTest::mouseClick(Cell(Row(Code(2)))->m_pModifyBtn, Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(ran);

    QVERIFY(keptOpen);
    QCOMPARE(keptInput, (QStringList{adding ? QStringLiteral("5101") : QStringLiteral("5003"), typed}));
    QCOMPARE(said, QStringLiteral("The person is not saved: the person store could not be written."));
    QCOMPARE(rowsMeanwhile, 4);
    // A link is made only for a person the store holds.
    QCOMPARE(linksMeanwhile, QList<qint64>());

    QVERIFY(closedOnceStored);
    // The row is found by the code worked out in advance, which also confirms that the new person
    // received exactly that code.
    const int row = Row(static_cast<unsigned long>(code));
    QVERIFY(row >= 0);
    QCOMPARE(m_page->ItemModel()->item(row, ACSUserManagerWidget::ColName)->text(), typed);
    _PERSON stored;
    QVERIFY(m_store->GetPersonByID(code, stored));
    QCOMPARE(stored.name, typed);
    QCOMPARE(links(code), QList<qint64>{11});
}

void TestACSPersonChanges::massEditMovesAndDownloadsOnlyValidity()
{
    QStandardItemModel* model = m_page->ItemModel();
    model->item(Row(Code(0)), ACSUserManagerWidget::ColCheck)->setCheckState(Qt::Checked);
    model->item(Row(Code(1)), ACSUserManagerWidget::ColCheck)->setCheckState(Qt::Checked);
    const _PERSON before = Stored(0);
    // Into another department with the stored validity: the rows leave, nothing is sent.
    m_page->MassEditPersons(Department(kLab, "Lab"), before.validFrom, before.validTo, true);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(Stored(0).departmentId, kLab);
    QCOMPARE(Stored(1).departmentId, kLab);
    // The progress is asked for under the page. The download in init was started with a null
    // pointer in its place, so it does not show up here.
    QVERIFY(!m_rights->GetDownloadProgress(m_page.get()));

    // Within the current department with a new validity: the row stays and the persons are sent.
    model->item(Row(Code(2)), ACSUserManagerWidget::ColCheck)->setCheckState(Qt::Checked);
    const QDateTime until(QDate(2031, 5, 1), QTime(0, 0));
    m_page->MassEditPersons(Department(kOffice, "Office"), before.validFrom, until, true);
    // Still two rows: persons 2 and 3 remain after the move, and an edit within the shown
    // department removes none.
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->item(Row(Code(2)), ACSUserManagerWidget::ColDepartment)->text(), QStringLiteral("Office"));
    QCOMPARE(Stored(2).validTo, until);
    QVERIFY(m_rights->GetDownloadProgress(m_page.get()));
}

void TestACSPersonChanges::massEditTheStoreRefusesIsReported()
{
    char* error = nullptr;
    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(),
                          "CREATE TEMP TRIGGER refuse_update BEFORE UPDATE ON ACM_owner BEGIN "
                          "SELECT RAISE(ABORT, 'refused'); END;",
                          nullptr, nullptr, &error),
             SQLITE_OK);
    // Checked once for both mass edits below, so the mark also has to survive the first refusal.
    m_page->ItemModel()->item(Row(Code(0)), ACSUserManagerWidget::ColCheck)->setCheckState(Qt::Checked);
    const _PERSON before = Stored(0);
    const QDateTime until(QDate(2031, 5, 1), QTime(0, 0));
    // A new validity the store refuses: said, kept, and nothing sent; the same through the validity alone.
    m_page->MassEditPersons(Department(kOffice, "Office"), before.validFrom, until, true);
    QCOMPARE(m_site.Env().Boxes().LastText(),
             QStringLiteral("Some persons are not saved: the person store could not be written."));
    QCOMPARE(Stored(0).validTo, before.validTo);
    QVERIFY(!m_rights->GetDownloadProgress(m_page.get()));
    m_site.Env().Boxes().Clear();
    // A default department stands for no change of department, which leaves the validity as the
    // only thing to save.
    m_page->MassEditPersons(MeridModel::_DepartmentnodeInfo(), before.validFrom, until, true);
    QCOMPARE(m_site.Env().Boxes().LastText(),
             QStringLiteral("Some persons are not saved: the person store could not be written."));
    QCOMPARE(Stored(0).validTo, before.validTo);
    QVERIFY(!m_rights->GetDownloadProgress(m_page.get()));
}

void TestACSPersonChanges::issuedCardsAndCardIssuerType()
{
    // The list pairs a person code with the new card number. An empty number means the person has
    // no card now, so the row must switch off its loss and freeze buttons.
    m_page->UpdateIssuedCards({{Code(0), QString()}, {Code(1), QStringLiteral("DD000001")}});
    QVERIFY(m_page->ItemModel()->item(Row(Code(0)), ACSUserManagerWidget::ColCardNo)->text().isEmpty());
    QVERIFY(!Cell(Row(Code(0)))->m_pLostReportBtn->isEnabled());
    QVERIFY(!Cell(Row(Code(0)))->m_pFreezeBtn->isEnabled());
    QCOMPARE(m_page->ItemModel()->item(Row(Code(1)), ACSUserManagerWidget::ColCardNo)->text(),
             QStringLiteral("DD000001"));
    QVERIFY(Cell(Row(Code(1)))->m_pLostReportBtn->isEnabled());

    m_page->ApplyCardIssuerType(2, QStringLiteral("reader"), 1);
    QCOMPARE(m_page->Form()->btnCardType->toolTip(), QStringLiteral("CPU card"));
    QCOMPARE(m_page->Form()->btnCardType->property("ButtonType").toInt(), 2);
    // The values start at -1, so the comparisons below fail if GetCardIssuerType leaves one of
    // them unset.
    int type = -1;
    QString text;
    int flag = -1;
    QVERIFY(m_store->GetCardIssuerType(type, text, flag));
    QCOMPARE(type, 2);
    // The password is kept scrambled under this installation's key.
    QVERIFY(text != QStringLiteral("reader"));
    QString plain;
    // The scrambled text must also turn back into what was entered; being different from it would
    // not be enough.
    QVERIFY(UnscrambleForThisPc(text, plain));
    QCOMPARE(plain, QStringLiteral("reader"));
    QCOMPARE(flag, 1);
}

void TestACSPersonChanges::qrDialogShowsACodeAndRenewsIt()
{
    QStringList texts;
    bool renewed = false;
    // Runs while the dialog is open. It collects the first code, waits for a different one and
    // collects that as well, so both can be taken apart after the dialog has closed.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* qr = qobject_cast<Facetta::CDisplayQRcodeDlg*>(dialog);
        if (!qr)
            return 0;
        texts << qr->GetQRCodeText();
        // Without an image the answerer leaves early, renewed stays false and the test fails at
        // the check after the click.
        if (qr->GetQRCodeImage().isNull())
            return 0;
        // At 50 ms the dialog refreshes many times within one second, but the text can differ only
        // once the stamp reaches the next second, so the wait is much longer than the interval.
        qr->SetRefreshInterval(50);
        // The stamp counts seconds: a renewal shows within two.
        renewed = QTest::qWaitFor([&] { return qr->GetQRCodeText() != texts.first(); }, KorvaneTest::WaitMs(3000));
        texts << qr->GetQRCodeText();
        return 0;
    });
    QTest::mouseClick(Cell(Row(Code(3)))->m_pQRCodeBtn, Qt::LeftButton);
    QVERIFY(renewed);
    // The page must not keep pointing to the dialog once it has closed.
    QVERIFY(!m_page->GetQRCodeDialog());
    QCOMPARE(texts.size(), 2);
    for (const QString& text : texts) {
        // A code has four fields joined by "&&": the time stamp, the fixed 120, a digest of the
        // card number and the cipher.
        const QStringList fields = text.split(QStringLiteral("&&"));
        QCOMPARE(fields.size(), 4);
        QVERIFY(QRegExp(QStringLiteral("\\d{14}")).exactMatch(fields.at(0)));
        QCOMPARE(fields.at(1), QStringLiteral("120"));
        // The pattern above would also accept 14 digits such as 99999999999999; parsing them makes
        // sure they form a real date and time.
        QCOMPARE(QDateTime::fromString(fields.at(0), QStringLiteral("yyyyMMddHHmmss")).isValid(), true);
        // The cipher opens with the person's card into the stamp and the fixed field.
        QCOMPARE(QString::fromStdString(MeridSecurity::QRCodeDecrypt(fields.at(3).toStdString(), "CC000004")),
                 fields.at(0) + QStringLiteral("120"));
        // The digest depends on the card number alone, so it is the same in both codes although
        // the stamp has moved on. CC000004 is the card of person 3, whose button was clicked.
        QCOMPARE(fields.at(2), QString::fromStdString(MeridSecurity::Md5Digest("CC000004", 8)));
    }
}

// Runs the private slots in the order of their declaration, with init and cleanup around each data
// row. A slot whose name ends in _data supplies the rows for the slot of the same name without it.
QTEST_MAIN(TestACSPersonChanges)
#include "tst_acspersonchanges.moc"
