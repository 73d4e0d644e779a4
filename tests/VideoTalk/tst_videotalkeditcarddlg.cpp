/*
 * Drives the card-editing dialog against simulated door stations and checks the outcome in the
 * dialog, in the stored resident and in the stations' card lists. A test usually stores a resident
 * with Store(), shows the dialog with Open(), changes fields or station ticks, presses Save() and
 * compares Stored() and CardsOn() with the expected state. The site, the card issuer and the store
 * are built afresh for each test and lean on one another in that order, so they are torn down in
 * reverse. Station answers arrive through the event loop, so results that depend on them are
 * polled with the QTRY macros.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <QtTest>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsdevicetree.h"
#include "VideoTalk/CardManager/videotalkeditcarddlg.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/CardManager/videotalkpersonedit.h"
#include "View/Common/waitingwidget.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "misc/cardixcardissuer.h"
#include "sim/simsite.h"
#include "support/intercomresidentssite.h"
#include "support/korvanetestenv.h"
#include "support/residentstore.h"
#include "support/treecheckbox.h"

namespace {

using Site = IntercomResidentsSite;
// Handed to TreeCheckBox together with a station's id; the two identify the station's row in the
// picker's tree.
constexpr int kDeviceNode = 2;

// Fills only the name, room and card. The id is left for AddPerson() to assign, and the stations
// are set by Store() from its own argument.
VideoTalkPerson_t Resident(const std::string& name, const std::string& room, const std::string& cardNo,
                           int cardType = MeridLogic::VideoTalkNormalCard)
{
    VideoTalkPerson_t person;
    person.name = name;
    person.roomCode = room;
    person.card.cardNo = cardNo;
    person.card.cardType = cardType;
    return person;
}

// Runs the dialog's modal waits by hand: each wait that starts is handed to the step (the waiting widget).
class WaitAnswerer
{
public:
    // The installed answerer captures this object, so the hook must not outlive it; the destructor
    // takes it out again. The step has to end the wait itself, for example with
    // StopWaiting(false), because nothing runs the dialog's own loop here.
    explicit WaitAnswerer(std::function<void(WaitingWidget*)> step)
    {
        LXGUI::LXModalHook::SetDialogAnswerer([this, step](QDialog* dialog) {
            auto* waiting = qobject_cast<WaitingWidget*>(dialog);
            // Modal dialogs of another kind are rejected without being counted, so Waits() tells
            // only how often a waiting widget came up.
            if (!waiting)
                return int(QDialog::Rejected);
            ++m_waits;
            step(waiting);
            // Read after the step has run, so the caller of the modal wait gets the result the
            // step left in the widget.
            return waiting->result();
        });
    }
    ~WaitAnswerer() { LXGUI::LXModalHook::SetDialogAnswerer(nullptr); }
    int Waits() const { return m_waits; }

private:
    int m_waits = 0;
};

// The card requests the stations answered, as "add", "update" or "delete" with the station's id, in the
// order the answers reached the GUI thread.
class CardRequests : public QObject
{
public:
    // Connect this before Save(), or early answers are lost. The connections are queued, so the
    // list is touched only in this object's thread, and entries appear only once the event loop
    // runs.
    explicit CardRequests(VideoTalkPersonDataManage* store)
    {
        // Builds one slot per kind: the outer lambda fixes the word, the inner one receives the
        // signal's three arguments and keeps only the station id. For "add" and station 3 the
        // entry is "add 3". The pointer stays valid because the kinds are string literals.
        const auto record = [this](const char* kind) {
            return [this, kind](const int64_t deviceId, const int64_t, const int) {
                m_requests << QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(deviceId);
            };
        };
        connect(store, &VideoTalkPersonDataManage::SignalResponseAddCard, this, record("add"), Qt::QueuedConnection);
        connect(store, &VideoTalkPersonDataManage::SignalResponseUpdateCard, this, record("update"),
                Qt::QueuedConnection);
        connect(store, &VideoTalkPersonDataManage::SignalResponseDelCard, this, record("delete"),
                Qt::QueuedConnection);
    }
    // Stations may answer in any order, so tests compare sorted lists. Duplicates are kept, which
    // makes a second request to the same station show up as a difference.
    QStringList Sorted() const
    {
        QStringList requests = m_requests;
        requests.sort();
        return requests;
    }

private:
    QStringList m_requests;
};

} // namespace

// QtTest calls init() before and cleanup() after every test function and every data row, so no row
// sees residents or cards left by another.
class TestVideoTalkEditCardDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theFormShowsTheResident_data();
    void theFormShowsTheResident();
    void aCardMovesToTheCheckedStations();
    void uncheckingEveryStationTakesTheCardOffAll();
    void aStationListedTwiceKeepsTheCard();
    void aNewCardGoesToEveryListedStation();
    void withoutStationsTheDialogClosesAtOnce();
    void aManagerCardIsSavedWithoutRoom();
    void refusedInput_data();
    void refusedInput();
    void theDeskReaderReplacesATypedCard();
    void aRefusingStationIsReportedAndTheDialogCloses();
    void aWaitThatTimesOutClosesWithoutMessage();
    void saveBeforeLoadingDoesNothing();
    void aRunLeftBehindEndingDoesNotCloseTheEdit();

private:
    // Stores the resident; when it has a card and stations, they get the card as a download would.
    qint64 Store(VideoTalkPerson_t person, std::initializer_list<int> stations);
    VideoTalkEditCardDlg* Open(qint64 personId);
    VideoTalkPerson_t Stored(qint64 id) const;
    std::vector<int64_t> IdVector(std::initializer_list<int> stations) const;
    void Save();
    bool TickStation(int station);

    // Gives nullptr when no child has both this object name and this type, so a renamed field or a
    // changed widget class shows up here first.
    template <typename T>
    T* Field(const char* name) const
    {
        return m_dialog->findChild<T*>(QString::fromLatin1(name));
    }

    // Declared in order of dependence: should cleanup() not run, the members are still destroyed
    // from the dialog back to the site.
    std::unique_ptr<Site> m_site;
    std::unique_ptr<Cardix::CardIssuer> m_issuer;
    std::unique_ptr<ResidentStore> m_store;
    std::unique_ptr<VideoTalkEditCardDlg> m_dialog;
};

// The site must be running before its services are asked for, and the store takes a bare pointer
// to the issuer, so the issuer has to exist first and live longer than the store.
void TestVideoTalkEditCardDlg::init()
{
    m_site.reset(new Site);
    QVERIFY(m_site->Start());
    m_issuer.reset(new Cardix::CardIssuer);
    m_store.reset(new ResidentStore(m_site->Services(m_issuer.get())));
}

// Also runs after a failed test, so it removes an answerer that may still be installed, and then
// releases the dialog before the store it works on and the store before the issuer and the site.
void TestVideoTalkEditCardDlg::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_dialog.reset();
    m_store.reset();
    m_issuer.reset();
    if (m_site)
        m_site->Stop();
    m_site.reset();
}

// Takes the person by value: AddPerson() writes the new id into this copy, and the id is returned.
// The result is -1 when the record is not stored or a station refuses the card, which is why
// callers check for an id above 0.
qint64 TestVideoTalkEditCardDlg::Store(VideoTalkPerson_t person, std::initializer_list<int> stations)
{
    person.deviceIds = IdVector(stations);
    (*m_store)->AddPerson(person);
    if (person.id <= 0)
        return -1;
    // A resident without a card may still be listed for stations; the record keeps the list, but
    // there is nothing to put on them.
    if (person.card.cardNo.empty())
        return person.id;
    Sim::SimCard card;
    card.cardNo = person.card.cardNo;
    card.personId = std::to_string(person.id);
    card.room = person.roomCode;
    card.cardType = person.card.cardType;
    // The card goes straight to the simulated station and not through the store's download, so the
    // starting state is complete on return and raises no card signals in the store.
    for (const int station : stations) {
        if (Sim::Site::Instance()->ReceiveIntercomCardRequest(Site::Serial(station), Sim::IntercomCardRequest::Add,
                                                              card) != 0)
            return -1;
    }
    return person.id;
}

// Loads the dialog from the stored record and not from the test's own copy, so it sees the id and
// stations as saved. Returns nullptr when the record is missing or the window does not appear. The
// dialog belongs to m_dialog, and opening another replaces it.
VideoTalkEditCardDlg* TestVideoTalkEditCardDlg::Open(qint64 personId)
{
    VideoTalkPerson_t person;
    if (!(*m_store)->GetPerson(personId, person))
        return nullptr;
    m_dialog.reset(new VideoTalkEditCardDlg(nullptr, m_store->Get()));
    m_dialog->SetPersonInfo(person);
    m_dialog->show();
    if (!QTest::qWaitForWindowExposed(m_dialog.get()))
        return nullptr;
    return m_dialog.get();
}

// The result of the lookup is ignored: for an unknown id the caller gets an empty record, and its
// comparisons fail on that.
VideoTalkPerson_t TestVideoTalkEditCardDlg::Stored(qint64 id) const
{
    VideoTalkPerson_t person;
    (*m_store)->GetPerson(id, person);
    return person;
}

// Keeps the order and any repeats of the arguments; aStationListedTwiceKeepsTheCard relies on the
// repeats.
std::vector<int64_t> TestVideoTalkEditCardDlg::IdVector(std::initializer_list<int> stations) const
{
    std::vector<int64_t> ids;
    for (const int station : stations)
        ids.push_back(m_site->Id(station));
    return ids;
}

// A real click, handled before this returns. A refusal, or a save with no station to wait for, is
// therefore finished here; otherwise tests poll until the dialog has closed.
void TestVideoTalkEditCardDlg::Save()
{
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
}

// Clicks the station's check box, so it toggles: a ticked station becomes unticked. Returns false
// when the popup or the station's row does not appear in time.
bool TestVideoTalkEditCardDlg::TickStation(int station)
{
    auto* picker = Field<AcsComboBoxTreeCtrl>("cmbDeviceSelect");
    // The popup can still be open from an earlier call; it is then used as it is, without another
    // press on the combo box.
    if (!picker->Popup()->isVisible()) {
        QTest::mousePress(picker->Combo()->lineEdit(), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return picker->Popup()->isVisible(); }))
            return false;
    }
    MeridComponent::GroupTreeCtrl* tree = picker->Popup()->GetTreeCtrl();
    // A station below a collapsed group has no visible row to click, so the groups are opened
    // first.
    tree->expandAll();
    const qint64 id = m_site->Id(station);
    // The tree may get its rows later than the popup appears, so the row is awaited before its box
    // is clicked.
    if (!QTest::qWaitFor([&] { return TreeCheckBox::Shown(tree, kDeviceNode, id).isValid(); }))
        return false;
    return TreeCheckBox::Click(tree, kDeviceNode, id);
}

void TestVideoTalkEditCardDlg::theFormShowsTheResident_data()
{
    QTest::addColumn<QString>("cardNo");
    QTest::addColumn<int>("cardType");
    QTest::addColumn<QString>("shownCard");
    QTest::addColumn<QString>("shownRoom");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<bool>("cardEditable");
    QTest::addColumn<bool>("roomEditable");

    // The stored number is in lower case and has to be shown in upper case; with a card present
    // its field is locked.
    QTest::newRow("with a card") << "0000ab12" << 0 << "0000AB12" << "0102" << "Normal Card" << false << true;
    QTest::newRow("without a card") << "" << 0 << "" << "0102" << "Normal Card" << true << true;
    // The stored room is 0102 here too, but a manager card shows an empty, locked room field.
    QTest::newRow("manager card") << "0000CD34" << 1 << "0000CD34" << "" << "Manager Card" << false << false;
}

void TestVideoTalkEditCardDlg::theFormShowsTheResident()
{
    QFETCH(QString, cardNo);
    QFETCH(int, cardType);
    QFETCH(QString, shownCard);
    QFETCH(QString, shownRoom);
    QFETCH(QString, typeName);
    QFETCH(bool, cardEditable);
    QFETCH(bool, roomEditable);

    // The group field shows the path of an organization, so the resident needs a real one before
    // being stored.
    VideoTalkPerson_t person = Resident("Ann Berg", "0102", cardNo.toStdString(), cardType);
    person.organizationId = (*m_store)->AddOrganizationPath(QStringLiteral("Estate\\B1"));
    QVERIFY(person.organizationId > 0);
    const qint64 id = Store(person, {});
    QVERIFY(id > 0);
    QVERIFY(Open(id));

    QCOMPARE(m_dialog->GetTitle(), QString("Write Card"));
    QCOMPARE(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok)->text(), QString("Save"));
    auto* name = Field<VideoTalkPersonEdit>("lineUserName");
    auto* room = Field<VideoTalkPersonEdit>("lineRoomNumber");
    auto* card = Field<VideoTalkPersonEdit>("lineCardNumber1");
    auto* group = Field<LXGUI::LXLineEdit>("lineUserGroup");
    auto* type = Field<LXGUI::LXLineEdit>("lineCardType");
    QVERIFY(name && room && card && group && type);
    QCOMPARE(name->EditType(), int(VideoTalkPersonEdit::PersonNameType));
    QCOMPARE(room->EditType(), int(VideoTalkPersonEdit::RoomNumberType));
    QCOMPARE(card->EditType(), int(VideoTalkPersonEdit::CardNumberType));

    QCOMPARE(name->text(), QString("Ann Berg"));
    QCOMPARE(card->text(), shownCard);
    QCOMPARE(room->text(), shownRoom);
    QCOMPARE(group->text(), (*m_store)->GetOrganizationPath(person.organizationId));
    // Without this the comparison before it would also pass if both the field and the store gave
    // an empty path.
    QVERIFY(!group->text().isEmpty());
    QCOMPARE(type->text(), typeName);
    QCOMPARE(card->isEnabled(), cardEditable);
    QCOMPARE(room->isEnabled(), roomEditable);
    QVERIFY(name->isEnabled());
    QVERIFY(!group->isEnabled() && !type->isEnabled());
    // The stations can be changed only for a card the resident has: a read-only picker shows no combo box.
    auto* picker = Field<AcsComboBoxTreeCtrl>("cmbDeviceSelect");
    QCOMPARE(picker->Combo()->isVisible(), !cardEditable);
}

void TestVideoTalkEditCardDlg::aCardMovesToTheCheckedStations()
{
    // Stored on A and B; B and C checked on save: A loses the card, B keeps it, C gets it.
    QVERIFY(m_site->SetAnswering(Site::Annex, true));
    const qint64 id = Store(Resident("Ann Berg", "101", "0000AB12"), {Site::Gate, Site::Yard});
    QVERIFY(id > 0);
    QCOMPARE(m_site->CardsOn(Site::Gate), QStringList{"0000AB12/0"});
    QVERIFY(Open(id));

    // The ticks start as Gate and Yard. The first click takes Gate out and the second adds Annex,
    // leaving Yard and Annex.
    QVERIFY(TickStation(Site::Gate));
    QVERIFY(TickStation(Site::Annex));
    QList<int64_t> checked;
    Field<AcsComboBoxTreeCtrl>("cmbDeviceSelect")->GetSelectedIds(checked);
    // Neither the picker's order nor that of the ids is taken for granted, so both lists are
    // sorted before they are compared.
    std::sort(checked.begin(), checked.end());
    std::vector<int64_t> wanted = IdVector({Site::Yard, Site::Annex});
    std::sort(wanted.begin(), wanted.end());
    QCOMPARE(std::vector<int64_t>(checked.begin(), checked.end()), wanted);

    CardRequests requests(m_store->Get());
    Save();
    QTRY_VERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(m_site->Env().Boxes().Shown().isEmpty());
    QStringList expected{QStringLiteral("add %1").arg(m_site->Id(Site::Annex)),
                         QStringLiteral("delete %1").arg(m_site->Id(Site::Gate)),
                         QStringLiteral("update %1").arg(m_site->Id(Site::Yard))};
    expected.sort();
    // The answers are recorded through queued connections, so the last one may arrive after the
    // dialog has closed. One request per station is expected, including an update for Yard, which
    // held the card already.
    QTRY_COMPARE(requests.Sorted(), expected);

    // The expected list was sorted above, so the stored ids have to be in ascending order as well.
    QCOMPARE(Stored(id).deviceIds, wanted);
    QCOMPARE(Stored(id).card.cardNo, std::string("0000AB12"));
    QVERIFY(m_site->CardsOn(Site::Gate).isEmpty());
    QCOMPARE(m_site->CardsOn(Site::Yard), QStringList{"0000AB12/0"});
    QCOMPARE(m_site->CardsOn(Site::Annex), QStringList{"0000AB12/0"});
    for (const int station : {Site::Gate, Site::Yard, Site::Annex})
        QCOMPARE(m_site->CardsOn(station), m_site->StoredCardsOn(station));
}

// Removing all stations is a valid save: the resident keeps the card number in the record while
// both stations lose the card.
void TestVideoTalkEditCardDlg::uncheckingEveryStationTakesTheCardOffAll()
{
    const qint64 id = Store(Resident("Bo Lind", "102", "0000AB13"), {Site::Gate, Site::Yard});
    QVERIFY(id > 0);
    QVERIFY(Open(id));
    QVERIFY(TickStation(Site::Gate));
    QVERIFY(TickStation(Site::Yard));

    Save();
    QTRY_VERIFY(!m_dialog->isVisible());
    QVERIFY(m_site->Env().Boxes().Shown().isEmpty());
    const VideoTalkPerson_t stored = Stored(id);
    QCOMPARE(stored.card.cardNo, std::string("0000AB13"));
    QVERIFY(stored.deviceIds.empty());
    QVERIFY(m_site->CardsOn(Site::Gate).isEmpty());
    QVERIFY(m_site->CardsOn(Site::Yard).isEmpty());
}

void TestVideoTalkEditCardDlg::aStationListedTwiceKeepsTheCard()
{
    const qint64 id = Store(Resident("Bo Lind", "102", "0000AB14"), {Site::Yard});
    QVERIFY(id > 0);
    // Open() would read the stored list with its single entry, so the doubled list is put into a
    // copy and given to the dialog directly.
    VideoTalkPerson_t person = Stored(id);
    person.deviceIds = IdVector({Site::Yard, Site::Yard});
    m_dialog.reset(new VideoTalkEditCardDlg(nullptr, m_store->Get()));
    m_dialog->SetPersonInfo(person);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));

    CardRequests requests(m_store->Get());
    Save();
    QTRY_VERIFY(!m_dialog->isVisible());
    // The two entries for Yard have to end as a single update. An extra add or delete would make
    // the list longer, and a delete could take the card off the station.
    QTRY_COMPARE(requests.Sorted(), QStringList{QStringLiteral("update %1").arg(m_site->Id(Site::Yard))});
    QCOMPARE(Stored(id).deviceIds, IdVector({Site::Yard}));
    QCOMPARE(m_site->CardsOn(Site::Yard), QStringList{"0000AB14/0"});
}

void TestVideoTalkEditCardDlg::aNewCardGoesToEveryListedStation()
{
    // A resident whose card was reported lost: listed for Gate and Yard, holding no card.
    const qint64 id = Store(Resident("Cai Wen", "103", ""), {Site::Gate, Site::Yard});
    QVERIFY(id > 0);
    QVERIFY(Open(id));
    auto* card = Field<VideoTalkPersonEdit>("lineCardNumber1");
    // A field gets the keyboard focus only in an active window, and the later move of focus is
    // what completes the number.
    m_dialog->activateWindow();
    card->setFocus();
    QTRY_VERIFY(card->hasFocus());
    QTest::keyClicks(card, "1a2b");
    // Moving on to the name ends the card's edit.
    auto* name = Field<VideoTalkPersonEdit>("lineUserName");
    name->setFocus();
    // On leaving the field the four typed characters are padded to eight digits and put in upper
    // case: 1a2b becomes 00001A2B.
    QTRY_COMPARE(card->text(), QString("00001A2B"));
    // The field still holds "Cai Wen"; without clearing it the typed name would be added to the
    // old text.
    name->clear();
    QTest::keyClicks(name, "Cai Wen Li");

    Save();
    QTRY_VERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(m_site->Env().Boxes().Shown().isEmpty());
    const VideoTalkPerson_t stored = Stored(id);
    QCOMPARE(stored.card.cardNo, std::string("00001A2B"));
    QCOMPARE(stored.name, std::string("Cai Wen Li"));
    QCOMPARE(stored.roomCode, std::string("103"));
    QCOMPARE(m_site->CardsOn(Site::Gate), QStringList{"00001A2B/0"});
    QCOMPARE(m_site->CardsOn(Site::Yard), QStringList{"00001A2B/0"});
}

void TestVideoTalkEditCardDlg::withoutStationsTheDialogClosesAtOnce()
{
    const qint64 id = Store(Resident("Dag Holm", "104", ""), {});
    QVERIFY(id > 0);
    QVERIFY(Open(id));
    // Would end a wait at once, so an unwanted wait cannot hang the test and shows up in the count
    // instead.
    WaitAnswerer waits([](WaitingWidget* waiting) { waiting->StopWaiting(false); });
    Field<VideoTalkPersonEdit>("lineCardNumber1")->setText("0000EE01");

    Save();
    // Nothing to wait for: closed by the click itself.
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(waits.Waits(), 0);
    QVERIFY(m_site->Env().Boxes().Shown().isEmpty());
    QCOMPARE(Stored(id).card.cardNo, std::string("0000EE01"));
}

// The resident is stored with room 105. The dialog shows the room as empty, and saving writes it
// back empty without the "Room code can't be null." refusal.
void TestVideoTalkEditCardDlg::aManagerCardIsSavedWithoutRoom()
{
    const qint64 id = Store(Resident("Eva Sand", "105", "0000CD34", MeridLogic::VideoTalkManagerCard), {Site::Gate});
    QVERIFY(id > 0);
    QVERIFY(Open(id));
    QVERIFY(Field<VideoTalkPersonEdit>("lineRoomNumber")->text().isEmpty());

    Save();
    QTRY_VERIFY(!m_dialog->isVisible());
    QVERIFY(m_site->Env().Boxes().Shown().isEmpty());
    const VideoTalkPerson_t stored = Stored(id);
    QVERIFY(stored.roomCode.empty());
    QCOMPARE(stored.card.cardType, int(MeridLogic::VideoTalkManagerCard));
    QCOMPARE(m_site->CardsOn(Site::Gate), QStringList{"0000CD34/0"});
}

void TestVideoTalkEditCardDlg::refusedInput_data()
{
    QTest::addColumn<QString>("cardNo");   // stored
    QTest::addColumn<QString>("name");     // typed over the stored one, when not empty
    QTest::addColumn<bool>("clearRoom");
    QTest::addColumn<QString>("newCard");  // typed into an empty card field
    QTest::addColumn<QString>("message");

    // Three spaces count as no name, although the field is not empty.
    QTest::newRow("name of spaces") << "0000AB20" << "   " << false << "" << "User name can't be null.";
    // The name is changed as well, so the test also shows that a refusal over the card leaves the
    // new name unsaved.
    QTest::newRow("no card, new name") << "" << "Finn Ek" << false << "" << "User card can't be null.";
    QTest::newRow("no room") << "0000AB21" << "" << true << "" << "Room code can't be null.";
    // This number belongs to the resident "Other", whom the test stores first.
    QTest::newRow("card of another resident") << "" << "" << false << "0000AA01" << "User card is repeate.";
}

void TestVideoTalkEditCardDlg::refusedInput()
{
    QFETCH(QString, cardNo);
    QFETCH(QString, name);
    QFETCH(bool, clearRoom);
    QFETCH(QString, newCard);
    QFETCH(QString, message);

    QVERIFY(Store(Resident("Other", "200", "0000AA01"), {Site::Gate}) > 0);
    // Finn is listed for Yard and the other resident for Gate, so the card list of Yard shows
    // Finn's card alone.
    const qint64 id = Store(Resident("Finn", "106", cardNo.toStdString()), {Site::Yard});
    QVERIFY(id > 0);
    QVERIFY(Open(id));
    if (!name.isEmpty()) {
        Field<VideoTalkPersonEdit>("lineUserName")->clear();
        QTest::keyClicks(Field<VideoTalkPersonEdit>("lineUserName"), name);
    }
    if (clearRoom)
        Field<VideoTalkPersonEdit>("lineRoomNumber")->clear();
    if (!newCard.isEmpty())
        QTest::keyClicks(Field<VideoTalkPersonEdit>("lineCardNumber1"), newCard);

    Save();
    // Checked without polling: the refusal comes during the click. Exactly one box is expected,
    // and the dialog stays open for correcting the input.
    QCOMPARE(m_site->Env().Boxes().ShownTexts(), QStringList{message});
    QCOMPARE(m_site->Env().Boxes().Shown().first().title, QString("Prompt"));
    QVERIFY(m_dialog->isVisible());
    const VideoTalkPerson_t stored = Stored(id);
    QCOMPARE(stored.name, std::string("Finn"));
    QCOMPARE(stored.card.cardNo, cardNo.toStdString());
    // A stored card must still be on the station, and a refused new one must not have reached it.
    QCOMPARE(m_site->CardsOn(Site::Yard), cardNo.isEmpty() ? QStringList() : QStringList{cardNo + "/0"});
}

void TestVideoTalkEditCardDlg::theDeskReaderReplacesATypedCard()
{
    // The reader is attached before the dialog opens, because opening the dialog is what starts
    // the reading.
    m_issuer->SimAttach(true);
    const qint64 id = Store(Resident("Gus Alm", "107", ""), {Site::Gate});
    QVERIFY(id > 0);
    QVERIFY(Open(id));
    QVERIFY((*m_store)->IsReadCardStarted());
    QTRY_VERIFY(m_issuer->SimIsReading());

    auto* card = Field<VideoTalkPersonEdit>("lineCardNumber1");
    // Leaves an unfinished number in the field, so the next check shows that the presented card
    // replaces it and is not added to it.
    QTest::keyClicks(card, "ff");
    m_issuer->SimPresentCard(QStringLiteral("0000BEEF"));
    QTRY_COMPARE(card->text(), QString("0000BEEF"));
    // A number is shown as the reader delivers it, not upper-cased.
    emit(*m_store)->SignalReadCard(QStringLiteral("00c0ffee"));
    QCOMPARE(card->text(), QString("00c0ffee"));

    // A refused save leaves the reader running; cancel stops it and rejects.
    Field<VideoTalkPersonEdit>("lineRoomNumber")->clear();
    Save();
    QCOMPARE(m_site->Env().Boxes().LastText(), QString("Room code can't be null."));
    QVERIFY((*m_store)->IsReadCardStarted());
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QVERIFY(!(*m_store)->IsReadCardStarted());
    // Two numbers came from the reader, but neither was saved.
    QVERIFY(Stored(id).card.cardNo.empty());
}

void TestVideoTalkEditCardDlg::aRefusingStationIsReportedAndTheDialogCloses()
{
    // Annex does not take cards unless a test switches it on with SetAnswering(), as
    // aCardMovesToTheCheckedStations does.
    const qint64 id = Store(Resident("Hal Berg", "108", ""), {Site::Annex});
    QVERIFY(id > 0);
    QVERIFY(Open(id));
    Field<VideoTalkPersonEdit>("lineCardNumber1")->setText("0000EE02");

    Save();
    QTRY_VERIFY(!m_dialog->isVisible());
    // Accepted although the station failed: the record is saved, and the failure is told in the
    // one box.
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_site->Env().Boxes().Shown().size(), 1);
    QString failure;
    QVERIFY((*m_store)->GetDownloadError(failure));
    QCOMPARE(m_site->Env().Boxes().LastText(), failure);
    QVERIFY(failure.contains("Annex"));
    QVERIFY(m_site->CardsOn(Site::Annex).isEmpty());
}

void TestVideoTalkEditCardDlg::aWaitThatTimesOutClosesWithoutMessage()
{
    const qint64 id = Store(Resident("Ida Nord", "109", ""), {Site::Tower});
    QVERIFY(id > 0);
    QVERIFY(Open(id));
    Field<VideoTalkPersonEdit>("lineCardNumber1")->setText("0000EE03");
    int timeout = 0;
    // Starts as true so that the check below fails if the wait never ran and Escape was never
    // tried.
    bool escapable = true;
    WaitAnswerer waits([&](WaitingWidget* waiting) {
        timeout = waiting->Timeout();
        QTest::keyClick(waiting, Qt::Key_Escape);
        escapable = !waiting->IsWaiting();
        // As the time-out ends it.
        waiting->StopWaiting(false);
    });

    Save();
    // The wait is answered inside the click, so its count and the closed dialog can be checked at
    // once.
    QCOMPARE(waits.Waits(), 1);
    QCOMPARE(timeout, 120);
    QVERIFY(!escapable);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(m_site->Env().Boxes().Shown().isEmpty());

    // A late end of the run no longer reaches the closed dialog.
    emit(*m_store)->SignalResponseFinshDownCard(true);
    QVERIFY(m_site->Env().Boxes().Shown().isEmpty());
}

void TestVideoTalkEditCardDlg::saveBeforeLoadingDoesNothing()
{
    // Built without Open(), because SetPersonInfo() must not be called: the dialog then has no
    // resident to save.
    m_dialog.reset(new VideoTalkEditCardDlg(nullptr, m_store->Get()));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    Save();
    QVERIFY(m_dialog->isVisible());
    QVERIFY(m_site->Env().Boxes().Shown().isEmpty());
}

void TestVideoTalkEditCardDlg::aRunLeftBehindEndingDoesNotCloseTheEdit()
{
    const qint64 frozen = Store(Resident("Jon Lund", "110", "0000CC01"), {Site::Gate});
    const qint64 edited = Store(Resident("Kay Moss", "111", "0000CC02"), {Site::Gate});
    QVERIFY(frozen > 0 && edited > 0);

    // The person page's freeze of another resident, whose wait has given up before the station answered.
    VideoTalkPersonTask_t freeze;
    // Copies the stored person into the person part of the task; the fields that the task adds are
    // set one by one below.
    static_cast<VideoTalkPerson_t&>(freeze) = Stored(frozen);
    freeze.operation = MeridLogic::VideoTalkPersonUpdate;
    // Has to come before the new status is set, or the task would carry the frozen status as the
    // previous one too.
    freeze.prevCardStatus = freeze.card.cardStatus;
    freeze.card.cardStatus = MeridLogic::VideoTalkCardFrozen;
    freeze.updateDeviceIds = freeze.deviceIds;
    (*m_store)->DownloadCards(QList<VideoTalkPersonTask_t>{freeze});
    // The download is still running at this point, so its end falls into the time when the dialog
    // is open.
    QVERIFY(!(*m_store)->IsDownloadFinished());

    QVERIFY(Open(edited));
    // Polling runs the event loop, which delivers the station's answer and the finish signal while
    // the dialog is shown.
    QTRY_VERIFY((*m_store)->IsDownloadFinished());
    QCOMPARE(Stored(frozen).card.cardStatus, int(MeridLogic::VideoTalkCardFrozen));
    // That run's end (its finish signal came with its last answer) is not this dialog's: the operator
    // goes on editing, and the edit is saved.
    QVERIFY(m_dialog->isVisible());
    Field<VideoTalkPersonEdit>("lineUserName")->setText("Kay Lind");
    Save();
    QTRY_VERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(Stored(edited).name, std::string("Kay Lind"));
    QVERIFY(m_site->Env().Boxes().Shown().isEmpty());
}

QTEST_MAIN(TestVideoTalkEditCardDlg)
#include "tst_videotalkeditcarddlg.moc"
