/*
 * Drives the card-issuing dialog as an operator would, filling its fields and clicking its
 * buttons, and checks the batch, the message boxes, the resident store and the simulated stations.
 * init() builds site, card issuer, store and dialog anew for each test, and cleanup() takes them
 * down in the reverse order. Typed cards enter through AddTyped(), read ones through
 * StartReading() and the simulated card desk; both end up in the dialog's Batch(). Save() then
 * lets the store run the download to the stations while a busy indicator waits for it.
 */
#include <algorithm>
#include <memory>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "VideoTalk/CardManager/videotalkaddcarddlg.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "misc/cardixcardissuer.h"
#include "sim/simsite.h"
#include "support/intercomsite.h"
#include "support/formwidgetrows.h"
#include "support/korvanetestenv.h"
#include "ui_videotalkaddcarddlg.h"
#include "VideoTalk/CardManager/videotalkpersonedit.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"

namespace {

// The texts are compared word for word with what the dialog shows, in a message box or in the hint
// label, so they have to change together with the dialog's wording.
const char kMaxCount[] = "The max count of persons is 10000.";
const char kBatchFull[] = "You can only add 200 users.";
const char kYardSerial[] = "KVVT8802";
// The same limit that kMaxCount spells out; both have to be changed together.
constexpr int kMaxPersonsStored = 10000;

} // namespace

// The dialog over the intercom site: the organisation "Estate" is linked with the door station Gate, so a
// new batch starts with Gate chosen, after Yard, which stands outside any building.
class TestVideoTalkAddCardDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theDialogOpensOnAnEmptyBatchOfTheOrganization();
    void theFormBuildsItsGridRowsAndTabOrder();
    void theBatchIsBoundedByTheStoreAndBySize_data();
    void theBatchIsBoundedByTheStoreAndBySize();
    void aTypedCardIsPaddedAndRefusedWhenRepeated();
    void anEmptyInputIsRefusedBeforeTheCard_data();
    void anEmptyInputIsRefusedBeforeTheCard();
    void aManagerCardHasNoRoomCode();
    void cardsReadFromTheDeskJoinTheBatch();
    void theReaderDoesNotOpenWithoutAName();
    void rowsKeepTheirNumbersAfterADeletion();
    void saveStoresTheResidentsAndTheStationGetsTheCards();
    void aRefusedCardIsToldAndTheDialogStillCloses();
    void aTimedOutWaitClosesTheDialogAccepted();
    void anEmptySaveAndCancelReject();
    void aRunStartedElsewhereLeavesTheDialogOpen();
    void aFullBatchIsToldInTheHintWhileReading();

private:
    template <typename T>
    T* Child(const char* name) const
    {
        // Looks the widget up by object name and type and gives null when either does not match.
        // The accessors below are used without a null check, so a widget renamed in the form has
        // to be renamed here as well.
        return m_dlg->findChild<T*>(QLatin1String(name));
    }
    VideoTalkPersonEdit* Edit(const char* name) const { return Child<VideoTalkPersonEdit>(name); }
    QComboBox* Combo(const char* name) const { return Child<QComboBox>(name); }
    QPushButton* Button(const char* name) const { return Child<QPushButton>(name); }
    QLabel* Label(const char* name) const { return Child<QLabel>(name); }
    AcsComboBoxTreeCtrl* Picker() const { return Child<AcsComboBoxTreeCtrl>("cmbDeviceSelect"); }
    QTreeView* Table() const { return Child<QTreeView>("tbvSelectedUsers"); }
    MessageBoxAnswerer& Boxes() { return m_site->Env().Boxes(); }
    qint64 Gate() const { return m_site->Id(IntercomSite::Gate); }
    qint64 Yard() const { return m_site->Id(IntercomSite::Yard); }
    // The order matters, because the tests compare whole lists: Yard comes first, as the picker
    // puts the stations outside any building before those of the organisation.
    std::vector<int64_t> Stations() const { return {Yard(), Gate()}; }
    // Fills the inputs as the operator would leave them and presses "Add Card".
    void AddTyped(const QString& name, const QString& room, const QString& card);
    QString Cell(int row, int column) const { return m_dlg->TableModel()->index(row, column).data().toString(); }
    QStringList Numbers() const;
    // isVisible() also needs the dialog itself to be on screen, so this is meaningful only while
    // the dialog is open.
    bool SaveShown() const { return m_dlg->GetButton(LXGUI::LXCustomDialog::Ok)->isVisible(); }
    // Residents only the store's list knows: what the capacity counts.
    void CacheResidents(int count);
    void StartReading();
    // Presses Save and lets the busy indicator wait for the run.
    void Save();

    std::unique_ptr<IntercomSite> m_site;
    // Lent to the store as a plain pointer, so it has to live until the store is released.
    std::unique_ptr<Cardix::CardIssuer> m_issuer;
    // Not owned: the instance is made by Instance() in init() and ended by ReleaseInstance() in
    // cleanup().
    VideoTalkPersonDataManage* m_store = nullptr;
    std::unique_ptr<VideoTalkAddCardDlg> m_dlg;
    qint64 m_organization = 0;
    // Set by Save(): m_waited tells that the busy indicator came up at all, m_waitEnded that it
    // stopped waiting before the time limit. Tests check both, since a run that never showed the
    // indicator would otherwise look like a quick one.
    bool m_waited = false;
    bool m_waitEnded = false;
};

void TestVideoTalkAddCardDlg::init()
{
    // The site comes first because the services below are taken from its running logic and Gate()
    // asks it for the device id.
    m_site.reset(new IntercomSite);
    QVERIFY(m_site->Start());
    m_issuer.reset(new Cardix::CardIssuer);
    VideoTalkPersonServices services;
    services.deviceManager = IntercomSite::Logic();
    services.videoTalk = IntercomSite::Talk();
    services.cardIssuer = m_issuer.get();
    m_store = VideoTalkPersonDataManage::Instance(services);
    VideoTalkOrganization_t estate;
    estate.name = "Estate";
    estate.deviceIds = {Gate()};
    // The organisation has to be in the store before InitDialog() is given its id: the dialog
    // takes the group name and the preselected station Gate from it.
    m_organization = m_store->AddOrganization(estate);
    QVERIFY(m_organization > 0);
    m_store->ReloadPersons();

    m_dlg.reset(new VideoTalkAddCardDlg(nullptr));
    m_dlg->InitDialog(m_organization, QString());
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
    // Drops whatever was shown during the set-up, so that a test sees only the messages it caused
    // itself.
    Boxes().Clear();
}

void TestVideoTalkAddCardDlg::cleanup()
{
    // Cleared first, also for a test that stopped at a failed check: an answerer may hold
    // references to the local variables of a test function that has already returned, as in the
    // time-out test.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The dialog goes before the store it works with, the store before the issuer it was lent, and
    // the site with its logic last.
    m_dlg.reset();
    VideoTalkPersonDataManage::ReleaseInstance();
    m_store = nullptr;
    m_issuer.reset();
    m_site->Stop();
    m_site.reset();
}

void TestVideoTalkAddCardDlg::theFormBuildsItsGridRowsAndTabOrder()
{
    // A default QSize is invalid and a default QVariant holds nothing, whereas the empty string is
    // a valid value. That keeps an entry without a value apart from a text that is there but
    // empty.
    const QSize any;
    const QVariant none;
    const QString empty("");
    const int kMax = QWIDGETSIZE_MAX;
    const char* const top = "VideoTalkAddCardDlg";
    // The grid, row by row: caption, field, caption, field; the hint over the last three columns. The form
    // before the dialog's own set-up: its first captions ("3", "StartRead") still show.
    const std::vector<FormWidgetRow> rows = {
        {"lbDoorGroupName", "QLabel", top, any, any, "Expanding/Preferred", "CardType:", none, {}, "1,4"},
        {"widgetRoomCode", "QWidget", top, any, any, "", none, none, {}, "0,6"},
        {"cmbDeviceSelect", "AcsComboBoxTreeCtrl", "widgetRoomCode", {0, 20}, {240, kMax}, "Expanding/Preferred", none,
         none},
        {"lbRoomCode", "QLabel", top, any, any, "Expanding/Preferred", "RoomCode:", none, {}, "2,1"},
        {"lineRoomCodeEdit", "VideoTalkPersonEdit", top, {100, 22}, {240, 22}, "", empty, none, {}, "2,3"},
        {"lineCard", "VideoTalkPersonEdit", top, {100, 22}, {240, 22}, "", empty, none, {}, "3,3"},
        {"lbCardInputType", "QLabel", top, any, any, "Expanding/Preferred", "PutType:", none, {}, "2,4"},
        {"lbCard", "QLabel", top, any, any, "Expanding/Preferred", "Card No.:", none, {}, "3,1"},
        {"cmbPutType", "LXGUI::LXComboBox", top, {200, 22}, {240, 22}, "Expanding/Preferred", none, none, {}, "2,6"},
        {"lbUserGroup", "QLabel", top, any, any, "Expanding/Preferred", "Organization Zone:", none, {}, "0,1"},
        {"lblGroupName", "QLabel", top, any, {240, 24}, "", empty, none, {}, "0,3"},
        {"lbRightGroup", "QLabel", top, any, any, "Expanding/Preferred", "RightGroup:", none, {}, "0,4"},
        {"lbUserName", "QLabel", top, any, any, "Expanding/Preferred", "UserName:", none, {}, "1,1"},
        {"lineUserName", "VideoTalkPersonEdit", top, {100, 22}, {240, 22}, "", empty, none, {}, "1,3"},
        {"cmbCardType", "LXGUI::LXComboBox", top, {200, 22}, {240, 22}, "Expanding/Preferred", none, none, {}, "1,6"},
        {"lblHintInfo", "QLabel", top, any, any, "", empty, none, {}, "3,4+3"},
        {"btnReset", "LXGUI::LXPushButton", top, {75, 24}, {75, 24}, "Fixed/Fixed", "Reset", none},
        {"btnReadCard", "LXGUI::LXPushButton", top, {75, 24}, {175, 24}, "Preferred/Fixed", "StartRead", none},
        {"btnSendCard", "LXGUI::LXPushButton", top, {75, 24}, {175, 24}, "Preferred/Fixed", "SendCard", none},
        {"gbUsersInfo", "QWidget", top, any, any, "Minimum/Expanding", none, none},
        {"frmUserTop", "QFrame", "gbUsersInfo", {0, 30}, {kMax, 30}, "Preferred/Fixed", none, none},
        {"lbUsersListInfo", "QLabel", "frmUserTop", {100, 24}, {150, 24}, "Preferred/Fixed", "UsersListInfo", none},
        {"lbUsersListCountprefix", "QLabel", "frmUserTop", {30, 24}, {150, 24}, "Preferred/Fixed", "Tote", none},
        {"lbUsersListCountValue", "QLabel", "frmUserTop", {20, 24}, {150, 24}, "Preferred/Fixed", "3", empty},
        {"lbUsersListCountsuffix", "QLabel", "frmUserTop", {20, 0}, {150, 24}, "Preferred/Fixed", "Person", none},
        {"gbUsersInfoTop_2", "QWidget", "gbUsersInfo", any, any, "", none, none},
        {"tbvSelectedUsers", "LXGUI::LXTableView", "gbUsersInfoTop_2", any, any, "Expanding/Expanding", none, none},
        {"wdtUnSelect", "QWidget", "gbUsersInfo", any, any, "", none, none},
    };
    // The form is set up on a bare widget, without the dialog class, so what is checked is the
    // form's own state and not what the dialog changes afterwards.
    QWidget central;
    Ui::VideoTalkAddCardDlg form;
    form.setupUi(&central);
    QCOMPARE(central.objectName(), QString("VideoTalkAddCardDlg"));
    QCOMPARE(central.size(), QSize(638, 473));
    // The helper returns its findings as text; comparing with an empty string makes a failure
    // print them.
    QCOMPARE(FormWidgetMismatches(&central, rows), QString());
    QCOMPARE(form.lblHintInfo->styleSheet(), QString("color: rgb(255, 0, 0);"));
    QCOMPARE(form.lbUsersListCountValue->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QCOMPARE(form.gbUsersInfo->sizePolicy().horizontalStretch(), 1);
    QCOMPARE(form.gbUsersInfo->sizePolicy().verticalStretch(), 1);
    // The form gives the name field the card number type too. The dialog changes it to the person
    // name type, which theDialogOpensOnAnEmptyBatchOfTheOrganization() checks.
    QCOMPARE(form.lineUserName->EditType(), int(VideoTalkPersonEdit::CardNumberType));
    // Left and top are the style's own.
    QCOMPARE(form.verticalLayout->contentsMargins().right(), 9);
    QCOMPARE(form.verticalLayout->contentsMargins().bottom(), 10);

    QStringList order;
    QWidget* next = form.lineRoomCodeEdit;
    // The focus chain is a ring that also holds widgets which take no focus. Seven steps are
    // therefore enough, and the expected names must follow one another with nothing in between.
    for (int i = 0; i < 7; ++i, next = next->nextInFocusChain())
        order << next->objectName();
    QCOMPARE(order, (QStringList{"lineRoomCodeEdit", "cmbPutType", "lineCard", "btnReset", "btnReadCard",
                                 "btnSendCard", "tbvSelectedUsers"}));
}

void TestVideoTalkAddCardDlg::AddTyped(const QString& name, const QString& room, const QString& card)
{
    Edit("lineUserName")->setText(name);
    // A manager card switches the room field off. setText() would still work on a disabled field
    // and put in a room the operator could not type, so the room argument is ignored then.
    if (Edit("lineRoomCodeEdit")->isEnabled())
        Edit("lineRoomCodeEdit")->setText(room);
    Edit("lineCard")->setText(card);
    // The click runs the dialog's checks before returning: afterwards the batch has either grown
    // by one or a message box has been recorded.
    QTest::mouseClick(Button("btnSendCard"), Qt::LeftButton);
}

QStringList TestVideoTalkAddCardDlg::Numbers() const
{
    QStringList numbers;
    for (int row = 0; row < m_dlg->TableModel()->rowCount(); ++row)
        numbers << Cell(row, VideoTalkAddCardDlg::ColNo);
    // Read from the table and not computed from the row index, because the two differ once a row
    // has been deleted.
    return numbers;
}

void TestVideoTalkAddCardDlg::CacheResidents(int count)
{
    for (int i = 0; i < count; ++i) {
        VideoTalkPerson_t person;
        // Each resident gets an id of its own, from 100000 upwards. The callers run InitDialog()
        // again after this, so that the batch starts with the new number of residents.
        person.id = 100000 + i;
        person.name = "Cached";
        person.organizationId = m_organization;
        m_store->UpdatePersonCache(person, MeridLogic::VideoTalkPersonAdd);
    }
}

void TestVideoTalkAddCardDlg::StartReading()
{
    // The reader has to be chosen first, as this is what brings up the read button. Name and room
    // are filled in because reading is refused without a name, and the desk is attached before the
    // click because opening it would fail otherwise. The button is a toggle: calling this while
    // reading is on would stop it.
    Combo("cmbPutType")->setCurrentIndex(VideoTalkAddCardDlg::PutReader);
    Edit("lineUserName")->setText(QStringLiteral("Reader"));
    Edit("lineRoomCodeEdit")->setText(QStringLiteral("0301"));
    m_issuer->SimAttach(true);
    QTest::mouseClick(Button("btnReadCard"), Qt::LeftButton);
}

void TestVideoTalkAddCardDlg::theDialogOpensOnAnEmptyBatchOfTheOrganization()
{
    QCOMPARE(m_dlg->GetTitle(), QStringLiteral("Issue Card"));
    QCOMPARE(Label("lblGroupName")->text(), QStringLiteral("Estate"));
    QCOMPARE(Label("lbUsersListCountValue")->text(), QStringLiteral("0"));
    QCOMPARE(Button("btnSendCard")->text(), QStringLiteral("Add Card"));
    QCOMPARE(m_dlg->GetButton(LXGUI::LXCustomDialog::Ok)->text(), QStringLiteral("Save"));
    QVERIFY(!SaveShown());
    // isHidden() asks whether the button itself was hidden, whatever the state of the window
    // around it. Both buttons belong to other ways of input than typing.
    QVERIFY(Button("btnReset")->isHidden());
    QVERIFY(Button("btnReadCard")->isHidden());
    // The dialog has now given each field its own input type; in the bare form the name field
    // still had the card number type.
    QCOMPARE(Edit("lineUserName")->EditType(), int(VideoTalkPersonEdit::PersonNameType));
    QCOMPARE(Edit("lineRoomCodeEdit")->EditType(), int(VideoTalkPersonEdit::RoomNumberType));
    QCOMPARE(Edit("lineCard")->EditType(), int(VideoTalkPersonEdit::CardNumberType));

    // The stations outside any building come first, then the organisation's own.
    QList<int64_t> chosen;
    Picker()->GetSelectedIds(chosen);
    // Nothing was clicked yet, so both stations are the dialog's own preselection. Stations()
    // relies on this order.
    QCOMPARE(chosen, (QList<int64_t>{Yard(), Gate()}));

    QStringList headers;
    QList<int> widths;
    for (int column = 0; column < VideoTalkAddCardDlg::ColCount; ++column) {
        headers << m_dlg->TableModel()->headerData(column, Qt::Horizontal).toString();
        widths << Table()->header()->sectionSize(column);
    }
    QCOMPARE(headers, (QStringList{"No.", "Card No.", "Name", "RoomCode", "Operation"}));
    // Only the first four widths are compared; that of the Operation column is left open.
    QCOMPARE(widths.mid(0, 4), (QList<int>{40, 100, 110, 110}));
}

void TestVideoTalkAddCardDlg::theBatchIsBoundedByTheStoreAndBySize_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<QString>("refusal");
    // The batch may hold the smaller of two numbers: the places left in the store and 200. Here
    // 10000 - 9850 leaves 150, so the store's limit is reached first and its text is shown.
    QTest::newRow("150 places left") << 9850 << 150 << kMaxCount;
    // 10000 - 9800 leaves exactly 200 places, so both limits are reached with the same card. The
    // text about the batch size is expected then.
    QTest::newRow("more than a batch left") << 9800 << 200 << kBatchFull;
    QTest::newRow("store full") << 10000 << 0 << kMaxCount;
    // 20 residents over the limit must count as no places left, not as -20.
    QTest::newRow("store over full") << 10020 << 0 << kMaxCount;
}

void TestVideoTalkAddCardDlg::theBatchIsBoundedByTheStoreAndBySize()
{
    QFETCH(int, stored);
    QFETCH(int, accepted);
    QFETCH(QString, refusal);
    CacheResidents(stored);
    // Opened again on purpose: init() had started the batch while the store was still empty.
    m_dlg->InitDialog(m_organization, QString());

    // The card numbers run upwards from hexadecimal 10000, so no two are alike and none can be
    // refused as a repeat. When no card is accepted, the loop does nothing and the next card is
    // the first one.
    for (int i = 0; i < accepted; ++i)
        AddTyped(QStringLiteral("R%1").arg(i), QStringLiteral("1"), QString::number(0x10000 + i, 16));
    QVERIFY2(Boxes().Shown().isEmpty(), qPrintable(Boxes().LastText()));
    QCOMPARE(m_dlg->Batch().size(), accepted);
    QCOMPARE(Label("lbUsersListCountValue")->text(), QString::number(accepted));

    // FFFF lies just below the numbers used in the loop, so only the size of the batch can be the
    // reason for the refusal.
    AddTyped(QStringLiteral("Over"), QStringLiteral("1"), QStringLiteral("FFFF"));
    QCOMPARE(Boxes().ShownTexts(), QStringList{refusal});
    QCOMPARE(m_dlg->Batch().size(), accepted);
}

void TestVideoTalkAddCardDlg::aTypedCardIsPaddedAndRefusedWhenRepeated()
{
    VideoTalkPerson_t holder;
    holder.name = "Holder";
    holder.organizationId = m_organization;
    holder.roomCode = "0102";
    // Stored in the padded, upper-case form. The typed "cafe" below can be recognised as the same
    // card only if the dialog brings it into that form before it compares.
    holder.card.cardNo = "0000CAFE";
    m_store->AddPerson(holder);
    QVERIFY(holder.id > 0);

    AddTyped(QStringLiteral(" Ann "), QStringLiteral("0101"), QStringLiteral("1a2b"));
    QVERIFY(Boxes().Shown().isEmpty());
    QCOMPARE(m_dlg->Batch().size(), 1);
    const VideoTalkPersonTask_t& task = m_dlg->Batch().first();
    // Typed numbers are filled up with zeros to eight digits and put in upper case: "1a2b" becomes
    // "00001A2B".
    QCOMPARE(task.card.cardNo, std::string("00001A2B"));
    QCOMPARE(task.card.cardType, int(MeridLogic::VideoTalkNormalCard));
    QCOMPARE(task.name, std::string(" Ann "));     // the name goes in as typed
    QCOMPARE(task.roomCode, std::string("0101"));
    QCOMPARE(task.organizationId, m_organization);
    // -1 stands for a resident who isn't stored yet; a real id exists only after saving. The table
    // carries the same value as text in the user role of the card column.
    QCOMPARE(task.id, int64_t(-1));
    QCOMPARE(task.operation, int(MeridLogic::VideoTalkPersonAdd));
    QCOMPARE(task.deviceIds, Stations());
    // For a new resident the stations to add are the same as all the stations chosen, and there is
    // nothing to update or delete.
    QCOMPARE(task.addDeviceIds, Stations());
    QVERIFY(task.updateDeviceIds.empty() && task.deleteDeviceIds.empty());
    QCOMPARE(Cell(0, VideoTalkAddCardDlg::ColCardNo), QStringLiteral("00001A2B"));
    QCOMPARE(m_dlg->TableModel()->index(0, VideoTalkAddCardDlg::ColCardNo).data(Qt::UserRole).toString(),
             QStringLiteral("-1"));
    QCOMPARE(Cell(0, VideoTalkAddCardDlg::ColName), QStringLiteral(" Ann "));
    QCOMPARE(Cell(0, VideoTalkAddCardDlg::ColRoomCode), QStringLiteral("0101"));
    // An accepted card empties the field for the next one, while a refused card stays in it, as
    // the last check of this test shows.
    QVERIFY(Edit("lineCard")->text().isEmpty());
    QVERIFY(SaveShown());

    // Once in the batch, once in the store: both refused, the batch unchanged.
    AddTyped(QStringLiteral("Bob"), QStringLiteral("0102"), QStringLiteral("00001A2B"));
    AddTyped(QStringLiteral("Cid"), QStringLiteral("0103"), QStringLiteral("cafe"));
    // The two texts tell the cases apart: the first is for a number already in this batch, the
    // second for one that a stored resident holds.
    QCOMPARE(Boxes().ShownTexts(), (QStringList{"Card number is repeate.", "User card is repeate"}));
    QCOMPARE(m_dlg->Batch().size(), 1);
    QCOMPARE(Edit("lineCard")->text(), QStringLiteral("cafe"));
}

void TestVideoTalkAddCardDlg::anEmptyInputIsRefusedBeforeTheCard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("device");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("refusal");
    // Each row also leaves the inputs after the tested one empty, yet only one refusal may appear.
    // That fixes the order of the checks: name, room, station, card. Blanks alone count as empty.
    QTest::newRow("blank name") << "  " << "" << false << "" << "User name can't be null.";
    QTest::newRow("no room") << "Ann" << " " << false << "" << "Room code can't be null.";
    QTest::newRow("no station") << "Ann" << "0101" << false << "" << "Please Select Device";
    QTest::newRow("no card") << "Ann" << "0101" << true << " " << "User card can't be null.";
}

void TestVideoTalkAddCardDlg::anEmptyInputIsRefusedBeforeTheCard()
{
    QFETCH(QString, name);
    QFETCH(QString, room);
    QFETCH(bool, device);
    QFETCH(QString, card);
    QFETCH(QString, refusal);
    // The dialog opens with both stations chosen, so a case without a station has to clear the
    // picker first.
    if (!device)
        Picker()->SetSelectedIds({});
    AddTyped(name, room, card);
    QCOMPARE(Boxes().ShownTexts(), QStringList{refusal});
    QVERIFY(m_dlg->Batch().isEmpty());
    QCOMPARE(m_dlg->TableModel()->rowCount(), 0);
}

void TestVideoTalkAddCardDlg::aManagerCardHasNoRoomCode()
{
    Edit("lineRoomCodeEdit")->setText(QStringLiteral("0101"));
    // The enum value serves as the list index, so the entries of the box must keep the order of
    // the enum. Choosing the manager card clears the room typed before and locks the field.
    Combo("cmbCardType")->setCurrentIndex(MeridLogic::VideoTalkManagerCard);
    QVERIFY(!Edit("lineRoomCodeEdit")->isEnabled());
    QVERIFY(Edit("lineRoomCodeEdit")->text().isEmpty());

    AddTyped(QStringLiteral("Warden"), QString(), QStringLiteral("beef"));
    QVERIFY2(Boxes().Shown().isEmpty(), qPrintable(Boxes().LastText()));
    QCOMPARE(m_dlg->Batch().size(), 1);
    QCOMPARE(m_dlg->Batch().first().card.cardType, int(MeridLogic::VideoTalkManagerCard));
    QCOMPARE(m_dlg->Batch().first().roomCode, std::string());

    Combo("cmbCardType")->setCurrentIndex(MeridLogic::VideoTalkNormalCard);
    // Going back to the normal card must unlock the field, or no resident could be added after a
    // manager.
    QVERIFY(Edit("lineRoomCodeEdit")->isEnabled());
}

void TestVideoTalkAddCardDlg::cardsReadFromTheDeskJoinTheBatch()
{
    Combo("cmbPutType")->setCurrentIndex(VideoTalkAddCardDlg::PutReader);
    QVERIFY(!Edit("lineCard")->isEnabled());
    QVERIFY(Button("btnSendCard")->isHidden());
    QVERIFY(!Button("btnReadCard")->isHidden());

    StartReading();
    QVERIFY(m_dlg->IsReading());
    QCOMPARE(Button("btnReadCard")->text(), QStringLiteral("Stop Read"));
    QCOMPARE(Label("lblHintInfo")->text(), QStringLiteral("Connect Read Ok"));
    // The inputs are locked while reading, because each card read takes its name, room and card
    // type from them.
    QVERIFY(!Edit("lineUserName")->isEnabled());
    QVERIFY(!Edit("lineRoomCodeEdit")->isEnabled());
    QVERIFY(!Combo("cmbCardType")->isEnabled());

    // A card is taken as read, only in upper case; left lying, its next read is a repeat and reading goes on.
    m_issuer->SimPresentCard(QStringLiteral("1a2b"));
    // The read reaches the dialog through the event loop, so the checks have to wait for it and
    // can't follow directly.
    QTRY_COMPARE_WITH_TIMEOUT(m_dlg->Batch().size(), 1, 5000);
    // No zeros are put in front here: the card read stays "1A2B", where the same number typed
    // would become "00001A2B".
    QCOMPARE(m_dlg->Batch().first().card.cardNo, std::string("1A2B"));
    QCOMPARE(m_dlg->Batch().first().roomCode, std::string("0301"));
    QCOMPARE(m_dlg->Batch().first().deviceIds, Stations());
    // The repeat goes to the hint label and not to a message box, so the operator can simply lay
    // down the next card.
    QTRY_COMPARE_WITH_TIMEOUT(Label("lblHintInfo")->text(), QStringLiteral("Card number is repeate."), 5000);
    QCOMPARE(m_dlg->Batch().size(), 1);
    QVERIFY(m_dlg->IsReading());

    m_issuer->SimPresentCard(QStringLiteral("00C0FFEE"));
    QTRY_COMPARE_WITH_TIMEOUT(m_dlg->Batch().size(), 2, 5000);
    QCOMPARE(Cell(1, VideoTalkAddCardDlg::ColCardNo), QStringLiteral("00C0FFEE"));
    QCOMPARE(Edit("lineCard")->text(), QStringLiteral("00C0FFEE"));
    QVERIFY(Boxes().Shown().isEmpty());

    // The same button ends the reading; the store must have let go of the desk as well, not just
    // the dialog.
    QTest::mouseClick(Button("btnReadCard"), Qt::LeftButton);
    QVERIFY(!m_dlg->IsReading());
    QVERIFY(!m_store->IsReadCardStarted());
    QCOMPARE(Button("btnReadCard")->text(), QStringLiteral("Start Read"));
    QVERIFY(Edit("lineUserName")->isEnabled());
    QVERIFY(Edit("lineRoomCodeEdit")->isEnabled());
    // The card field stays locked after the stop, since the reader is still the chosen way of
    // input.
    QVERIFY(!Edit("lineCard")->isEnabled());
    QVERIFY(Label("lblHintInfo")->text().isEmpty());
}

void TestVideoTalkAddCardDlg::theReaderDoesNotOpenWithoutAName()
{
    // The desk is attached, so the missing name alone can be what keeps it closed.
    m_issuer->SimAttach(true);
    Combo("cmbPutType")->setCurrentIndex(VideoTalkAddCardDlg::PutReader);
    QTest::mouseClick(Button("btnReadCard"), Qt::LeftButton);
    QCOMPARE(Boxes().ShownTexts(), QStringList{"User name can't be null."});
    QVERIFY(!m_issuer->SimIsOpen());
    QVERIFY(!m_dlg->IsReading());

    // No desk plugged in: the hint says so and the inputs stay open.
    m_issuer->SimAttach(false);
    Edit("lineUserName")->setText(QStringLiteral("Reader"));
    Edit("lineRoomCodeEdit")->setText(QStringLiteral("0301"));
    QTest::mouseClick(Button("btnReadCard"), Qt::LeftButton);
    QCOMPARE(Label("lblHintInfo")->text(), QStringLiteral("Connect Read Error"));
    QVERIFY(!m_dlg->IsReading());
    QVERIFY(Edit("lineUserName")->isEnabled());
}

void TestVideoTalkAddCardDlg::rowsKeepTheirNumbersAfterADeletion()
{
    AddTyped(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("A1"));
    AddTyped(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("B2"));
    AddTyped(QStringLiteral("C"), QStringLiteral("3"), QStringLiteral("C3"));
    QCOMPARE(Numbers(), (QStringList{"1", "2", "3"}));

    auto deleteButton = [this](int row) {
        // The index has to come from the table's own model, as a view finds no cell widget for an
        // index of another model. The button is looked up anew for each click, because rows move
        // up after a deletion. Null when the cell holds no such widget.
        QWidget* cell = Table()->indexWidget(
            Table()->model()->index(row, VideoTalkAddCardDlg::ColOperation));
        auto* operations = qobject_cast<ACSTableOperateItemWidget*>(cell);
        return operations ? operations->GetOperateButton(ACSTableOperateItemWidget::BtnDelete) : nullptr;
    };
    // Turning the question down keeps the row.
    Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    QTest::mouseClick(deleteButton(1), Qt::LeftButton);
    QCOMPARE(m_dlg->TableModel()->rowCount(), 3);

    QTest::mouseClick(deleteButton(1), Qt::LeftButton);
    QCOMPARE(Boxes().ShownTexts(),
             (QStringList{"Are you sure to delete the person?", "Are you sure to delete the person?"}));
    // Deleting the middle row leaves the others as they were: numbers are not given out again,
    // while the batch closes up and has C at index 1.
    QCOMPARE(Numbers(), (QStringList{"1", "3"}));
    QCOMPARE(m_dlg->Batch().size(), 2);
    QCOMPARE(m_dlg->Batch().at(1).card.cardNo, std::string("000000C3"));
    QCOMPARE(Label("lbUsersListCountValue")->text(), QStringLiteral("2"));

    AddTyped(QStringLiteral("D"), QStringLiteral("4"), QStringLiteral("D4"));
    // A new row is numbered by the rows present at that moment plus one. Two were left, so D gets
    // 3, next to C, which kept its own 3. The number therefore can't serve as a key to a row.
    QCOMPARE(Numbers(), (QStringList{"1", "3", "3"}));

    // The last row gone, Save hides again.
    for (int row = 2; row >= 0; --row)
        QTest::mouseClick(deleteButton(row), Qt::LeftButton);
    QCOMPARE(m_dlg->TableModel()->rowCount(), 0);
    QVERIFY(m_dlg->Batch().isEmpty());
    QVERIFY(!SaveShown());
    QCOMPARE(Label("lbUsersListCountValue")->text(), QStringLiteral("0"));
}

void TestVideoTalkAddCardDlg::Save()
{
    // Reset on each call, so that the flags tell about this run only.
    m_waited = false;
    m_waitEnded = false;
    // The answerer stands in for the modal loop of the busy indicator and is called from within
    // the click on Save. It must keep the event loop running itself, otherwise the stations'
    // answers would never arrive. Other dialogs are turned down.
    LXGUI::LXModalHook::SetDialogAnswerer([this](QDialog* dialog) {
        auto* waiting = qobject_cast<WaitingWidget*>(dialog);
        if (!waiting)
            return int(QDialog::Rejected);
        m_waited = true;
        // The stations' answers end the wait.
        m_waitEnded = QTest::qWaitFor([waiting] { return !waiting->IsWaiting(); }, KorvaneTest::WaitMs(10000));
        // Passes on the result the indicator ended with, as its own modal loop would have done.
        return waiting->result();
    });
    QTest::mouseClick(m_dlg->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    // By now the wait is over and the dialog has acted on it, so the tests can check the result
    // right after Save().
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

void TestVideoTalkAddCardDlg::saveStoresTheResidentsAndTheStationGetsTheCards()
{
    AddTyped(QStringLiteral("Ann"), QStringLiteral("0101"), QStringLiteral("1a2b"));
    // Changed only after Ann was added: the card type goes into the task when the card is added,
    // so her card stays a normal one.
    Combo("cmbCardType")->setCurrentIndex(MeridLogic::VideoTalkManagerCard);
    AddTyped(QStringLiteral("Warden"), QString(), QStringLiteral("beef"));
    QCOMPARE(m_dlg->Batch().size(), 2);

    Save();
    QVERIFY(m_waited && m_waitEnded);
    QVERIFY(!m_dlg->isVisible());
    QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
    QVERIFY2(Boxes().Shown().isEmpty(), qPrintable(Boxes().LastText()));
    QVERIFY(m_store->IsDownloadFinished());

    // Stored, with the station that holds the card.
    m_store->ReloadPersons();
    QCOMPARE(m_store->GetAllPersonCount(), quint64(2));
    std::vector<VideoTalkPerson_t> stored;
    m_store->GetPage(10, 1, stored);
    QMap<QString, VideoTalkPerson_t> byCard;
    for (const VideoTalkPerson_t& person : stored)
        byCard.insert(QString::fromStdString(person.card.cardNo), person);
    // The map sorts by card number, so the order of the keys doesn't depend on the order in which
    // the store returns the residents.
    QCOMPARE(byCard.keys(), (QStringList{"00001A2B", "0000BEEF"}));
    QCOMPARE(byCard["00001A2B"].name, std::string("Ann"));
    QCOMPARE(byCard["00001A2B"].roomCode, std::string("0101"));
    QCOMPARE(byCard["00001A2B"].organizationId, m_organization);
    std::vector<int64_t> holders = byCard["00001A2B"].deviceIds;
    // Neither the order of the stations in the record nor which of the two ids is smaller is
    // assumed, so both sides are brought into ascending order.
    std::sort(holders.begin(), holders.end());
    QCOMPARE(holders, (std::vector<int64_t>{std::min(Gate(), Yard()), std::max(Gate(), Yard())}));
    QCOMPARE(byCard["0000BEEF"].card.cardType, int(MeridLogic::VideoTalkManagerCard));
    QCOMPARE(byCard["0000BEEF"].roomCode, std::string());

    for (const char* serial : {IntercomSite::kGateSerial, kYardSerial}) {
        QMap<QString, Sim::SimCard> onStation;
        for (const Sim::SimCard& card : Sim::Site::Instance()->IntercomCards(serial))
            onStation.insert(QString::fromStdString(card.cardNo), card);
        QCOMPARE(onStation.keys(), (QStringList{"00001A2B", "0000BEEF"}));
        QCOMPARE(onStation["00001A2B"].room, std::string("0101"));
        // The station knows the resident by the store's id written as text. The -1 of the batch
        // must therefore have been replaced before the card was sent.
        QCOMPARE(onStation["00001A2B"].personId, std::to_string(byCard["00001A2B"].id));
        QCOMPARE(onStation["0000BEEF"].cardType, int(MeridLogic::VideoTalkManagerCard));
    }
}

void TestVideoTalkAddCardDlg::aRefusedCardIsToldAndTheDialogStillCloses()
{
    // Only Gate refuses; Yard still accepts, so the run ends with one card delivered and one not.
    QVERIFY(Sim::Site::Instance()->SetIntercomCardAnswer(IntercomSite::kGateSerial, Sim::IntercomCardAnswer::Refuse));
    AddTyped(QStringLiteral("Ann"), QStringLiteral("0101"), QStringLiteral("1a2b"));

    Save();
    QVERIFY(m_waited && m_waitEnded);
    QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
    QCOMPARE(Boxes().Shown().size(), 1);
    QString failure;
    QVERIFY(m_store->GetDownloadError(failure));
    // The message box must show the same text the store reports. It names the resident and the
    // station as "Ann->Gate".
    QCOMPARE(Boxes().LastText(), failure);
    QVERIFY(failure.contains(QStringLiteral("Down device data failure:")));
    QVERIFY(failure.contains(QStringLiteral("Ann->Gate")));
    QVERIFY(Sim::Site::Instance()->IntercomCards(IntercomSite::kGateSerial).empty());
    // A refusal by one station must not hold back the card for the other.
    QCOMPARE(Sim::Site::Instance()->IntercomCards(kYardSerial).size(), size_t(1));
}

void TestVideoTalkAddCardDlg::aTimedOutWaitClosesTheDialogAccepted()
{
    for (int i = 0; i < 5; ++i)
        AddTyped(QStringLiteral("T%1").arg(i), QStringLiteral("1"), QString::number(0x500 + i, 16));
    QCOMPARE(m_dlg->Batch().size(), 5);

    int timeout = 0;
    bool waited = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* waiting = qobject_cast<WaitingWidget*>(dialog);
        if (!waiting)
            return int(QDialog::Rejected);
        waited = true;
        // Read here, while the indicator is certain to exist; after the click it may be gone.
        timeout = waiting->Timeout();
        // The widget's own time-out fires.
        QMetaObject::invokeMethod(waiting, "OnTimeOutToStopWaiting");
        // The slot called by name above runs at once, as both sides are in the same thread, so the
        // result already is that of the time-out.
        return waiting->result();
    });
    QTest::mouseClick(m_dlg->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QVERIFY(waited);
    QCOMPARE(timeout, 100);
    QVERIFY(!m_dlg->isVisible());
    QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
    QVERIFY(Boxes().Shown().isEmpty());

    // The run goes on in the store and ends without the dialog.
    QTRY_VERIFY_WITH_TIMEOUT(m_store->IsDownloadFinished(), 10000);
    QCOMPARE(m_store->GetAllPersonCount(), quint64(5));
    QVERIFY(Boxes().Shown().isEmpty());
}

void TestVideoTalkAddCardDlg::anEmptySaveAndCancelReject()
{
    // Called directly, because the Save button is hidden while the batch is empty and can't be
    // clicked.
    m_dlg->OnBtnSaveClicked();
    QVERIFY(!m_dlg->isVisible());
    QCOMPARE(m_dlg->result(), int(QDialog::Rejected));

    // Cancel while reading: the desk is let go, nothing is stored.
    m_dlg->InitDialog(m_organization, QString());
    m_dlg->show();
    AddTyped(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("A1"));
    StartReading();
    QVERIFY(m_store->IsReadCardStarted());
    QTest::mouseClick(m_dlg->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QVERIFY(!m_dlg->isVisible());
    QCOMPARE(m_dlg->result(), int(QDialog::Rejected));
    // Closing must end the reading both in the store, which holds the desk, and in the dialog.
    QVERIFY(!m_store->IsReadCardStarted());
    QVERIFY(!m_dlg->IsReading());

    // The title bar's close button cancels too.
    m_dlg->InitDialog(m_organization, QString());
    m_dlg->show();
    AddTyped(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("B2"));
    QTest::mouseClick(m_dlg->TitleBar()->findChild<QPushButton*>(QStringLiteral("LXDialogCloseButton")),
                      Qt::LeftButton);
    // Waits for the window to go, so the test holds whether the title bar closes it within the
    // click or a moment later.
    QTRY_VERIFY(!m_dlg->isVisible());
    QCOMPARE(m_dlg->result(), int(QDialog::Rejected));
    // Both cancelled batches held a card, so a count of 0 shows that nothing is stored before
    // Save.
    QCOMPARE(m_store->GetAllPersonCount(), quint64(0));
    QVERIFY(Sim::Site::Instance()->IntercomCards(IntercomSite::kGateSerial).empty());
}

void TestVideoTalkAddCardDlg::aRunStartedElsewhereLeavesTheDialogOpen()
{
    AddTyped(QStringLiteral("Ann"), QStringLiteral("0101"), QStringLiteral("1a2b"));
    // A resident the page downloads on its own while the dialog is open.
    VideoTalkPersonTask_t other;
    other.name = "Other";
    other.organizationId = m_organization;
    other.roomCode = "0202";
    other.card.cardNo = "0000D00D";
    other.deviceIds = {Gate()};
    // Filled in by hand as the dialog would do it for a new resident: all the stations chosen are
    // also the ones to add.
    other.addDeviceIds = other.deviceIds;
    other.operation = MeridLogic::VideoTalkPersonAdd;
    // The spy is set up before the download starts, so that the end of the run can't be missed.
    // The dialog is open when this signal comes, and must not take it for the end of a run of its
    // own.
    QSignalSpy finished(m_store, &VideoTalkPersonDataManage::SignalResponseFinshDownCard);
    m_store->DownloadCard(other);
    QVERIFY(finished.wait(10000));

    QVERIFY(m_dlg->isVisible());
    // Ann's card must still be waiting to be saved, with her name still in the field.
    QCOMPARE(m_dlg->Batch().size(), 1);
    QCOMPARE(Edit("lineUserName")->text(), QStringLiteral("Ann"));
    QVERIFY(Boxes().Shown().isEmpty());
}

void TestVideoTalkAddCardDlg::aFullBatchIsToldInTheHintWhileReading()
{
    // 9999 residents leave a single place: the first card read fills it and the second meets the
    // limit.
    CacheResidents(kMaxPersonsStored - 1);
    m_dlg->InitDialog(m_organization, QString());
    StartReading();
    m_issuer->SimPresentCard(QStringLiteral("AAAA0001"));
    QTRY_COMPARE_WITH_TIMEOUT(m_dlg->Batch().size(), 1, 5000);
    m_issuer->SimPresentCard(QStringLiteral("AAAA0002"));
    QTRY_COMPARE_WITH_TIMEOUT(Label("lblHintInfo")->text(), QString(kMaxCount), 5000);
    // The refused number is still shown in the field, so the operator can see which card was left
    // out.
    QCOMPARE(Edit("lineCard")->text(), QStringLiteral("AAAA0002"));
    QCOMPARE(m_dlg->Batch().size(), 1);
    QVERIFY(Boxes().Shown().isEmpty());
    // A full batch does not end the reading; the operator has to stop it or close the dialog.
    QVERIFY(m_dlg->IsReading());
}

QTEST_MAIN(TestVideoTalkAddCardDlg)
#include "tst_videotalkaddcarddlg.moc"
