// Issuing cards from the mass-send-card dialog against the simulated desk issuer and controllers: three
// persons without a card in a door group of the office controller's doors; cards from the desk (a lying
// card given once, the run ending by itself), from a chosen controller reader (repeats, other readers,
// controllers and event types, cut records), and OK writing, downloading, naming cards taken meanwhile and
// showing the cards on the persons page that opened the dialog.
#include <memory>

#include <sqlite3.h>

#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QtTest>

#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/acsmasssendcarddlg.h"
#include "ACS/ACSUserManager/acsmasssendcarddlgform.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxlineedit.h"
#include "misc/cardixcardissuer.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "support/acsreadersite.h"
#include "support/cardswiperecord.h"
#include "support/officedoorsite.h"
#include "support/readertree.h"

using MeridModel::_PERSON;

namespace {

const char kOffice[] = "Office Doors";
const char kLab[] = "Lab Doors";
// Caption of the button at rest. Tests wait for it to come back to know that a run has ended,
// since the same button reads "Stop" during a run.
const QString kStart = QStringLiteral("Start Issue Card");
// Department of the three persons, and also the tree item clicked on the persons page in the last
// test.
constexpr qint64 kDepartment = 1;

} // namespace

// The simulated site lives for the whole class, while the persons, their door group, the issuer
// and the dialog are set up again before each test function. The helpers below play the operator's
// part: laying cards on the desk, choosing a reader and swiping.
class TestACSMassSendCardReading : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void deskCardsFillTheRowsAndTheRunEndsByItself();
    void startRefusals_data();
    void startRefusals();
    void deskCardAlreadyListedOrHeldIsNotGiven();
    void clickedRowWithACardGetsTheNextCard();
    void controllerSwipesAtTheChosenReaderOnly();
    void okWithNothingAssignedWritesNothing();
    void okWritesTwoOfThreeWhenTheThirdWasTakenMeanwhile();
    void okKeepsAPersonTheStoreNoLongerHolds();
    void okIssuingEveryoneClosesTheDialog();
    void okShowsTheCardsOnThePersonsPage();

private:
    MeridModel::ACSUserDataManager* Store() const { return TalClientApp().m_pACSUserDataManager; }
    ACSMassSendCardDlgForm* Form() const { return m_dlg->Form(); }
    // Three forms of a card number occur in these tests: the raw one a reader reports, the one the
    // table shows, and the one the store keeps. This goes from raw to shown; GetActualCardNumber()
    // leads from shown to stored.
    QString Shown(const char* raw) const { return Store()->GetShowCardNumber(QLatin1String(raw)); }
    // Gives a marker text when the row does not exist, so that a vanished row cannot pass for a
    // row whose card is empty.
    QString CardAt(int row) const
    {
        const QStandardItem* item = m_dlg->TableModel()->item(row, ACSMassSendCardDlg::ColCardNo);
        return item ? item->text() : QStringLiteral("<no row>");
    }
    QString Caption() const { return Form()->btnStartRead->text(); }
    int CurrentRow() const { return Form()->tableWidgetPerson->currentIndex().row(); }
    // The argument is the person's place in m_codes, from 0 to 2, not the code itself. It reads
    // from the store, so it tells what was saved and not what the table shows.
    QString StoredCard(int person) const
    {
        _PERSON stored;
        Store()->GetPersonByID(qint64(m_codes.at(person)), stored);
        return stored.cardNo;
    }
    QStringList OfficeCards() const;
    QStringList BoxTexts() const;
    void ClickStart() { QTest::mouseClick(Form()->btnStartRead, Qt::LeftButton); }
    void StartAtDesk();
    // The operator picks the controller source and the reader with that text of the door.
    void ChooseReader(const char* controller, const QString& door, const QString& reader);
    void Swipe(const char* device, int door, int reader, const char* card);
    // Gives the three persons the desk cards A, B and C.
    void IssueThreeAtDesk();
    void OpenDialog(QWidget* opener);

    std::unique_ptr<AcsReaderSite> m_site;
    std::unique_ptr<Cardix::CardIssuer> m_issuer;
    // Kept as a member because the last test builds a persons page and a second dialog from the
    // same services.
    ACSServices m_services;
    std::unique_ptr<QWidget> m_opener;
    ACSMassSendCardDlg* m_dlg = nullptr;
    // In the order of the table rows: 0 is person 7001, 1 is 7002 and 2 is 7003.
    std::vector<unsigned long> m_codes;
};

void TestACSMassSendCardReading::initTestCase()
{
    m_site.reset(new AcsReaderSite({"Office Doors", "Lab Doors"}));
    QVERIFY(m_site->Ready());
    m_site->StartHub();
    // The rights side works on the store's own database, the same one into which init writes the
    // door group.
    m_site->Rights()->InitDatabase(Store()->GetSqliteHandle());
    MeridModel::_DepartmentnodeInfo department;
    department.id = kDepartment;
    department.levelNames = QStringList{QStringLiteral("Office")};
    department.level = 1;
    QCOMPARE(Store()->AddDepartmentInfoToDepDB(kDepartment, department), 0);
    Store()->InitDepFromDepTable();
}

void TestACSMassSendCardReading::cleanupTestCase()
{
    m_site.reset();
}

// Returns the controller and the store to the same state before each test: no cards on the office
// controller, and three persons without a card. Otherwise cards saved by an earlier OK would be
// refused as taken.
void TestACSMassSendCardReading::init()
{
    QVERIFY(m_site->Site()->ClearCards(AlarmSite::Serial(kOffice)));
    sqlite3* db = Store()->GetSqliteHandle();
    // The four statements run as one call. sqlite3_exec stops at the first that fails and returns
    // its error, so a single comparison covers them all.
    QCOMPARE(sqlite3_exec(db,
                          "DELETE FROM ACM_owner; DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; "
                          "DELETE FROM ACS_DOOR_GROUP_USER;",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    QVector<_PERSON> persons;
    for (int number = 0; number < 3; ++number) {
        _PERSON person;
        // Ids 7001 to 7003. They sort in the order of creation, so the row number in the dialog
        // equals the loop number.
        person.personId = QString::number(7001 + number);
        person.name = QStringLiteral("Person %1").arg(number);
        person.departmentId = kDepartment;
        person.validFrom = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        person.validTo = QDateTime(QDate(2034, 1, 1), QTime(0, 0));
        persons << person;
    }
    QCOMPARE(Store()->AddPersonInfoToDB(persons), 0);
    Store()->InitPersonIDAndCardNoFromDB();
    // The persons were deleted and added again, so codes from the test before must not be carried
    // over.
    m_codes.clear();
    QList<unsigned long> codes;
    for (const _PERSON& person : persons) {
        m_codes.push_back(static_cast<unsigned long>(Store()->GetPersonCode(person.personId)));
        codes << m_codes.back();
    }
    // The group links the persons to doors of the office controller. This is why their cards are
    // expected on that controller after OK, so the codes have to be known before the group is
    // added.
    QVERIFY(OfficeDoorSite::AddDoorGroup(db, m_site->Device(kOffice), codes));

    m_issuer.reset(new Cardix::CardIssuer);
    m_services.deviceManager = AlarmSite::Logic();
    m_services.accessControl = m_site->Access();
    m_services.personStore = Store();
    m_services.cardIssuer = m_issuer.get();
    m_services.treeExpand = m_site->Expand();
    m_services.rightManager = m_site->Rights();
    m_opener.reset(new QWidget);
    OpenDialog(m_opener.get());
}

// Also used with the persons page as opener. A check that fails here ends only this helper, not
// the test that called it.
void TestACSMassSendCardReading::OpenDialog(QWidget* opener)
{
    m_dlg = new ACSMassSendCardDlg(m_services, opener);
    m_dlg->SetPersonList(m_codes);
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    QCOMPARE(m_dlg->TableModel()->rowCount(), 3);
    m_site->Env().Boxes().Clear();
}

// Deleting the opener takes the dialog with it while the issuer it points to is still there. The
// issuer has to come after it.
void TestACSMassSendCardReading::cleanup()
{
    m_opener.reset();
    m_dlg = nullptr;
    m_issuer.reset();
}

// Looks into the simulated controller itself, so it proves that a card was downloaded and not
// merely stored. Each entry reads card/person, and the list is sorted so that the order of
// download does not matter.
QStringList TestACSMassSendCardReading::OfficeCards() const
{
    Sim::DeviceRecord device;
    Sim::Site::Instance()->FindBySerial(AlarmSite::Serial(kOffice), &device);
    QStringList cards;
    for (const Sim::SimCard& card : device.cards)
        cards << QString::fromStdString(card.cardNo + "/" + card.personId);
    cards.sort();
    return cards;
}

QStringList TestACSMassSendCardReading::BoxTexts() const
{
    QStringList texts;
    for (const ShownMessageBox& box : m_site->Env().Boxes().Shown())
        texts << box.text;
    return texts;
}

void TestACSMassSendCardReading::StartAtDesk()
{
    // The issuer has to be attached before the click, or the start is refused with a notice.
    m_issuer->SimAttach(true);
    ClickStart();
    QCOMPARE(Caption(), QStringLiteral("Stop"));
    QVERIFY(m_issuer->SimIsReading());
}

// Expects the desk source to be selected beforehand. The tree closing by itself is the sign that a
// reader was hit, and the text of the box then confirms which one.
void TestACSMassSendCardReading::ChooseReader(const char* controller, const QString& door, const QString& reader)
{
    Form()->cboSendCardType->setCurrentIndex(ACSMassSendCardDlg::SourceController);
    QVERIFY(Form()->cboSendToType->isVisible());
    QTest::mouseClick(Form()->cboSendToType->lineEdit(), Qt::LeftButton);
    QTreeWidget* tree = Form()->treeWidgetController;
    QTRY_VERIFY(tree->isVisible());
    QVERIFY(ReaderTree::ClickItem(tree, QLatin1String(controller), door, reader));
    QTRY_VERIFY(!tree->isVisible());
    QCOMPARE(Form()->cboSendToType->currentText(), reader);
}

// Door and reader are counted from 0 and each door has two readers, so the reader number is door *
// 2 + reader + 1. Door 1 with reader 1 is number 4, door 1 with reader 0 is 3, and door 0 with
// reader 1 is 2.
void TestACSMassSendCardReading::Swipe(const char* device, int door, int reader, const char* card)
{
    QVERIFY(m_site->Site()->SwipeCard(AlarmSite::Serial(device), door, reader, card, 10));
}

void TestACSMassSendCardReading::IssueThreeAtDesk()
{
    StartAtDesk();
    const char* cards[] = {"0A0B0C01", "0A0B0C02", "0A0B0C03"};
    for (int row = 0; row < 3; ++row) {
        m_issuer->SimPresentCard(QLatin1String(cards[row]));
        // The next card is laid down only after this one has arrived in its row. A card replaced
        // too early might not be seen at all, and the rows would be filled out of step.
        QTRY_COMPARE(CardAt(row), Shown(cards[row]));
    }
    // The third card ends the run without a click on Stop, so callers can go straight on to OK.
    QTRY_COMPARE(Caption(), kStart);
}

void TestACSMassSendCardReading::deskCardsFillTheRowsAndTheRunEndsByItself()
{
    StartAtDesk();
    QCOMPARE(m_issuer->SimPromptCount(), 1);
    m_issuer->SimPresentCard(QStringLiteral("0A0B0C01"));
    QTRY_COMPARE(CardAt(0), Shown("0A0B0C01"));
    // After a card is given, the selection moves to the next row, and that row receives the next
    // card.
    QCOMPARE(CurrentRow(), 1);
    QCOMPARE(Form()->lblNoCardTypePersonCount->text(), QStringLiteral("The rest:2"));

    // Left lying, the desk reports it at every poll: it is still given only once.
    QTest::qWait(2000);
    QCOMPARE(CardAt(1), QString());
    QCOMPARE(CurrentRow(), 1);

    m_issuer->SimPresentCard(QStringLiteral("0A0B0C02"));
    QTRY_COMPARE(CardAt(1), Shown("0A0B0C02"));
    m_issuer->SimPresentCard(QStringLiteral("0A0B0C03"));
    QTRY_COMPARE(CardAt(2), Shown("0A0B0C03"));
    QTRY_COMPARE(Caption(), kStart);
    QCOMPARE(Form()->lblNoCardTypePersonCount->text(), QStringLiteral("The rest:0"));
    QVERIFY(!m_issuer->SimIsReading());
    QVERIFY(!m_dlg->IsIssuing());
    // Nothing reaches the store before OK.
    QCOMPARE(StoredCard(0), QString());

    // Started again, the next card replaces the last row's and the run ends once more.
    ClickStart();
    // The selection stayed on the last row, so that is where the new card goes. No one is left
    // without a card, so one card is enough to end the run.
    m_issuer->SimPresentCard(QStringLiteral("0A0B0C04"));
    QTRY_COMPARE(CardAt(2), Shown("0A0B0C04"));
    QTRY_COMPARE(Caption(), kStart);
    QCOMPARE(CardAt(1), Shown("0A0B0C02"));
}

// The number picks the obstacle: 0 empties the table, 1 leaves the desk issuer unattached, and 2
// selects the controller source without a reader. Each row names the notice it expects.
void TestACSMassSendCardReading::startRefusals_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("notice");
    QTest::newRow("empty table") << 0 << QStringLiteral("Select person first please.");
    QTest::newRow("no desk issuer") << 1 << QStringLiteral("It's failure to connect readding card.");
    QTest::newRow("controller without reader") << 2 << QStringLiteral("Select Readding.");
}

void TestACSMassSendCardReading::startRefusals()
{
    QFETCH(int, setup);
    QFETCH(QString, notice);
    // Attached in cases 0 and 2, so that the refusal there can come only from the empty table or
    // the reader not chosen.
    m_issuer->SimAttach(setup != 1);
    if (setup == 0)
        m_dlg->SetPersonList({});
    if (setup == 2)
        Form()->cboSendCardType->setCurrentIndex(ACSMassSendCardDlg::SourceController);
    ClickStart();
    // Comparing the whole list also proves that exactly one box came up. One refusal must not lead
    // on to the next check.
    QCOMPARE(BoxTexts(), QStringList{notice});
    QCOMPARE(m_site->Env().Boxes().Shown().first().title, QStringLiteral("Prompt"));
    QCOMPARE(Caption(), kStart);
    QVERIFY(!m_issuer->SimIsReading());
    QVERIFY(!m_dlg->IsListening());
}

void TestACSMassSendCardReading::deskCardAlreadyListedOrHeldIsNotGiven()
{
    // A fourth person of the store holds one card already.
    _PERSON holder;
    holder.personId = QStringLiteral("7100");
    holder.name = QStringLiteral("Holder");
    // Converted to the stored form, because the holder goes straight into the database and a raw
    // number might not match in the later comparison.
    holder.cardNo = Store()->GetActualCardNumber(Shown("0D0D0D0D"));
    QCOMPARE(Store()->AddPersonInfoToDB(QVector<_PERSON>{holder}), 0);
    Store()->InitPersonIDAndCardNoFromDB();

    StartAtDesk();
    m_issuer->SimPresentCard(QStringLiteral("0D0D0D0D"));
    // A card held in the store is refused with a text in the dialog, not with a box. The row stays
    // free and takes the card that follows.
    QTRY_COMPARE(Form()->lblPrompt->text(), Shown("0D0D0D0D") + QStringLiteral(" Exists."));
    m_issuer->SimPresentCard(QStringLiteral("0A0B0C01"));
    QTRY_COMPARE(CardAt(0), Shown("0A0B0C01"));
    // Giving a card wipes the earlier notice, so the operator does not take it for a remark about
    // the new card.
    QCOMPARE(Form()->lblPrompt->text(), QString());

    // The same card laid again after another: the table holds it already.
    m_issuer->SimPresentCard(QStringLiteral("0A0B0C02"));
    QTRY_COMPARE(CardAt(1), Shown("0A0B0C02"));
    // Another card had to be laid in between, since a card that just keeps lying there is not
    // handled a second time.
    m_issuer->SimPresentCard(QStringLiteral("0A0B0C01"));
    QTRY_COMPARE(Form()->lblPrompt->text(), Shown("0A0B0C01") + QStringLiteral(" Exists."));
    QCOMPARE(CardAt(2), QString());
    // The last card is the one read last, even when it was refused and given to no one. Row 2 is
    // still empty, so the run goes on.
    QCOMPARE(m_dlg->LastCard(), Shown("0A0B0C01"));
    QVERIFY(m_dlg->IsIssuing());
}

void TestACSMassSendCardReading::clickedRowWithACardGetsTheNextCard()
{
    StartAtDesk();
    m_issuer->SimPresentCard(QStringLiteral("0A0B0C01"));
    QTRY_COMPARE(CardAt(0), Shown("0A0B0C01"));
    m_issuer->SimPresentCard(QStringLiteral("0A0B0C02"));
    QTRY_COMPARE(CardAt(1), Shown("0A0B0C02"));

    LXGUI::LXTableView* view = Form()->tableWidgetPerson;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(0, ACSMassSendCardDlg::ColName)).center());
    QCOMPARE(Form()->lineEditCard->text(), Shown("0A0B0C01"));
    m_issuer->SimPresentCard(QStringLiteral("0A0B0C09"));
    // The click makes row 0 the target although it has a card already, and the new card takes the
    // place of the old one.
    QTRY_COMPARE(CardAt(0), Shown("0A0B0C09"));
    QCOMPARE(CardAt(1), Shown("0A0B0C02"));
    // The selection moves on by one row, to row 1, although that row is filled and row 2 is the
    // empty one.
    QCOMPARE(CurrentRow(), 1);
    QVERIFY(view->selectionModel()->isRowSelected(1, QModelIndex()));
    // The old row must be deselected, or two rows would look like the target of the next card.
    QVERIFY(!view->selectionModel()->isRowSelected(0, QModelIndex()));
    QCOMPARE(m_dlg->PersonList().value(QStringLiteral("7001")).cardNo, Shown("0A0B0C09"));
}

void TestACSMassSendCardReading::controllerSwipesAtTheChosenReaderOnly()
{
    // The exit reader of the office door: reader 4 of the office controller.
    ChooseReader(kOffice, QStringLiteral("Office Door"), QStringLiteral("Reader4"));
    ClickStart();
    QCOMPARE(Caption(), QStringLiteral("Stop"));
    QVERIFY(m_dlg->IsListening());

    const qint64 office = m_site->Device(kOffice);
    // The door channel is needed for the records built by hand below. They name the same
    // controller and door as a genuine swipe at the chosen reader.
    const qint64 door = m_site->Channel(kOffice, MeridLogic::ChannelDoor, 1);
    // Three swipes that each differ from the choice in one respect: the reader at the door, the
    // door, or the controller. The lab swipe has the right reader number, 4, so the controller has
    // to be compared as well.
    Swipe(kOffice, 1, 0, "11111111");   // the entry reader of the same door, number 3
    Swipe(kOffice, 0, 1, "22222222");   // reader 2 of another door
    Swipe(kLab, 1, 1, "33333333");      // reader 4 of another controller
    // A type that is no swipe, and records cut: after the reader's "4" and its end, after the "4" alone,
    // inside the card text, at the card's start, and whole. None names a card at reader 4.
    AlarmEvent_t other = CardSwipeRecord(office, door, "44444444", "4", 256);
    // The record is complete and names reader 4 at the right door, so the event type is the one
    // thing that can rule it out.
    other.key.AlarmType = 144;
    m_site->Hub()->QueueACSEvent(other);
    for (int length : {130, 129, 40, 32, 0})
        m_site->Hub()->QueueACSEvent(CardSwipeRecord(office, door, "55555555", "4", length));

    // Events reach the dialog in order: once this one is given, the ones before were passed over.
    Swipe(kOffice, 1, 1, "1A2B3C4D");
    // Serves as a barrier. No fixed wait is needed to show that the earlier events gave nothing:
    // had one been accepted, row 0 would hold its card and not this one.
    QTRY_COMPARE(CardAt(0), Shown("1A2B3C4D"));
    QCOMPARE(CardAt(1), QString());
    QCOMPARE(CurrentRow(), 1);

    // The same card again at the chosen reader: reported, not given.
    Swipe(kOffice, 1, 1, "1A2B3C4D");
    QTRY_COMPARE(Form()->lblPrompt->text(), Shown("1A2B3C4D") + QStringLiteral(" Exists."));
    QCOMPARE(CardAt(1), QString());

    Swipe(kOffice, 1, 1, "1A2B3C4E");
    // The refused repeat did not use up row 1, which takes the next new card.
    QTRY_COMPARE(CardAt(1), Shown("1A2B3C4E"));
    Swipe(kOffice, 1, 1, "1A2B3C4F");
    QTRY_COMPARE(CardAt(2), Shown("1A2B3C4F"));
    // The last person served ends the run and leaves the hub.
    QTRY_COMPARE(Caption(), kStart);
    QVERIFY(!m_dlg->IsListening());
}

// OK before a run has no card to save. It must not clear the table, close the dialog or download
// anything, and no box is shown either.
void TestACSMassSendCardReading::okWithNothingAssignedWritesNothing()
{
    m_dlg->OnClickOKBtn();
    QVERIFY(m_dlg->isVisible());
    QCOMPARE(m_dlg->TableModel()->rowCount(), 3);
    QCOMPARE(BoxTexts(), QStringList());
    for (int person = 0; person < 3; ++person)
        QCOMPARE(StoredCard(person), QString());
    QCOMPARE(OfficeCards(), QStringList());
}

void TestACSMassSendCardReading::okWritesTwoOfThreeWhenTheThirdWasTakenMeanwhile()
{
    IssueThreeAtDesk();
    // Meanwhile another page gives the third card to a person outside the list.
    _PERSON other;
    other.personId = QStringLiteral("7100");
    other.name = QStringLiteral("Other");
    other.cardNo = Store()->GetActualCardNumber(Shown("0A0B0C03"));
    // The person is added after the three cards were read, so the check made at reading time has
    // already passed. It is left to OK to find that the card is taken.
    QCOMPARE(Store()->AddPersonInfoToDB(QVector<_PERSON>{other}), 0);

    m_dlg->OnClickOKBtn();
    QCOMPARE(BoxTexts(), QStringList{Shown("0A0B0C03") + QStringLiteral("  Have existted.")});
    QCOMPARE(StoredCard(0), Store()->GetActualCardNumber(Shown("0A0B0C01")));
    QCOMPARE(StoredCard(1), Store()->GetActualCardNumber(Shown("0A0B0C02")));
    QCOMPARE(StoredCard(2), QString());
    // Two cards were downloaded, each under its person's ID. The refused third must not open doors
    // for 7003, so it does not appear here.
    QCOMPARE(OfficeCards(), (QStringList{Store()->GetActualCardNumber(Shown("0A0B0C01")) + "/7001",
                                         Store()->GetActualCardNumber(Shown("0A0B0C02")) + "/7002"}));
    // The third person stays, without a card, and the dialog stays open.
    QVERIFY(m_dlg->isVisible());
    QCOMPARE(m_dlg->TableModel()->rowCount(), 1);
    QCOMPARE(m_dlg->TableModel()->item(0, ACSMassSendCardDlg::ColPersonId)->text(), QStringLiteral("7003"));
    // The taken card is removed from the row, which makes the person ready for another one in a
    // new run.
    QCOMPARE(CardAt(0), QString());
    QCOMPARE(m_dlg->PersonList().keys(), QStringList{QStringLiteral("7003")});
}

void TestACSMassSendCardReading::okKeepsAPersonTheStoreNoLongerHolds()
{
    IssueThreeAtDesk();
    // Another page deletes the second person meanwhile.
    QCOMPARE(Store()->DeletePersonInfoInDB({qint64(m_codes.at(1))}), 0);
    // The person is removed from the table and from the store's id list, so that OK can no longer
    // find 7002 in either place.
    Store()->DeletePersonID({qint64(m_codes.at(1))});
    m_dlg->OnClickOKBtn();
    QCOMPARE(StoredCard(0), Store()->GetActualCardNumber(Shown("0A0B0C01")));
    QCOMPARE(StoredCard(2), Store()->GetActualCardNumber(Shown("0A0B0C03")));
    // One person who cannot be saved does not hold up the others: 7001 and 7003 are both stored
    // and downloaded.
    QCOMPARE(OfficeCards().size(), 2);
    // The card was not taken by anyone: the row keeps it, and it stays free for another person.
    QVERIFY(m_dlg->isVisible());
    QCOMPARE(m_dlg->TableModel()->rowCount(), 1);
    QCOMPARE(CardAt(0), Shown("0A0B0C02"));
    // The store must not have marked the card as used, since no person was saved with it.
    QVERIFY(!Store()->bCheckCardIsExist(0, Store()->GetActualCardNumber(Shown("0A0B0C02"))));
}

void TestACSMassSendCardReading::okIssuingEveryoneClosesTheDialog()
{
    IssueThreeAtDesk();
    m_dlg->OnClickOKBtn();
    // With no one left in the table the dialog closes by itself and shows no box.
    QVERIFY(!m_dlg->isVisible());
    QCOMPARE(BoxTexts(), QStringList());
    QCOMPARE(m_dlg->TableModel()->rowCount(), 0);
    QCOMPARE(StoredCard(2), Store()->GetActualCardNumber(Shown("0A0B0C03")));
    QCOMPARE(OfficeCards().size(), 3);
}

void TestACSMassSendCardReading::okShowsTheCardsOnThePersonsPage()
{
    // Replacing the opener deletes the old one together with the dialog init made. From here until
    // OpenDialog() assigns a new dialog, m_dlg must not be used.
    m_opener.reset(new ACSUserManagerWidget(m_services));
    auto* page = static_cast<ACSUserManagerWidget*>(m_opener.get());
    page->resize(1320, 771);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    page->Init();
    page->OnClickDepTreeItem(kDepartment);
    // The page lists the department before the dialog opens, so its rows exist without cards and
    // have to be updated by the OK below.
    QCOMPARE(page->ItemModel()->rowCount(), 3);
    OpenDialog(page);

    IssueThreeAtDesk();
    // The test does not reload the page afterwards. The cards found there were brought in by the
    // dialog's OK.
    m_dlg->OnClickOKBtn();
    QVERIFY(!m_dlg->isVisible());
    QStringList shown;
    for (int row = 0; row < 3; ++row)
        shown << page->ItemModel()->item(row, ACSUserManagerWidget::ColCardNo)->text();
    // Sorted because the order of the rows on the page is not what is being tested.
    shown.sort();
    QCOMPARE(shown, (QStringList{Shown("0A0B0C01"), Shown("0A0B0C02"), Shown("0A0B0C03")}));
}

QTEST_MAIN(TestACSMassSendCardReading)
#include "tst_acsmasssendcardreading.moc"
