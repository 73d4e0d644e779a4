// The client starts the local NVR program of its configuration folder.
#include <QAbstractButton>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtTest>

#include "ACS/ACSUserManager/acsmasssendcarddlg.h"
#include "ACS/ACSUserManager/acsmasssendcarddlgform.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxtreeview.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixcardissuer.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acspersonspage.h"
#include "support/departmentclick.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/officedoorsite.h"
#include "support/testdeadline.h"

namespace {
const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
const char kDepartment[] = "Card Desk";
// The order matters: the person at index i is expected to receive the card at index i of kCards.
// All IDs begin with "500", the prefix ControllerCards filters on, so an added person such as
// "5010" would be left out of its result.
const QList<QPair<QString, QString>> kPersons = {
    {QStringLiteral("5001"), QStringLiteral("Ada Brook")},
    {QStringLiteral("5002"), QStringLiteral("Ben Cole")},
    {QStringLiteral("5003"), QStringLiteral("Cleo Dunn")},
};
const QStringList kCards = {QStringLiteral("5A000001"), QStringLiteral("5A000002"), QStringLiteral("5A000003")};

// "card/person ID" of the controller's cards given to the persons of the fixture, sorted.
QStringList ControllerCards()
{
    Sim::DeviceRecord device;
    QStringList cards;
    // An unknown serial gives an empty list, so a caller comparing with expected cards sees a
    // mismatch.
    if (!Sim::Site::Instance()->FindBySerial(kControllerSerial, &device))
        return cards;
    for (const Sim::SimCard& card : device.cards) {
        // Cards of other persons on the controller are skipped; the comparison is about the
        // fixture's persons alone.
        if (QString::fromStdString(card.personId).startsWith(QLatin1String("500")))
            cards << QString::fromStdString(card.cardNo + "/" + card.personId);
    }
    // Sorted so that the comparison does not depend on the order in which the device keeps its
    // cards.
    cards.sort();
    return cards;
}

// Scans row by row for a cell whose display text equals the text exactly and returns the first
// such row, or -1. The column does not matter, so the same helper finds a person by name and by
// card number.
int RowOf(QAbstractItemModel* model, const QString& text)
{
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->index(row, column).data().toString() == text)
                return row;
    return -1;
}

// Clicks the check indicator of a cell, where the operator clicks.
void ClickCheckIndicator(QAbstractItemView* view, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = view->visualRect(index);
    // Without this feature flag the style lays out the item without a check box and has no
    // indicator rectangle to return.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect indicator = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    // visualRect works in viewport coordinates, so the click goes to the viewport and not to the
    // view. When the style gives no usable indicator, the centre of the cell is clicked instead.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      indicator.isValid() ? indicator.center() : option.rect.center());
}

QStringList CardColumn(QStandardItemModel* model)
{
    QStringList cards;
    for (int row = 0; row < model->rowCount(); ++row)
        cards << model->item(row, ACSMassSendCardDlg::ColCardNo)->text();
    return cards;
}
} // namespace

// End to end: three persons without a card are members of a door group of the controller's doors. In the
// persons page the operator checks them, opens "Mass Send Card", starts issuing and lays three cards on the
// desk reader, one of them left lying for two seconds; after OK the controller holds the three cards.
class TestACSCards : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void threeCardsIssuedFromTheDeskReachTheController();

private:
    // Created in initTestCase and kept through the restart there; the test method relies on it
    // running.
    std::unique_ptr<E2EClient> m_client;
};

// Works in two phases: the controller is added through the running client, then its ID is used
// inside the Restart callback to write the persons and their door group.
void TestACSCards::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const qint64 controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    QVERIFY(controller >= 0);
    // Persons and door groups are other pages' work: they are written while the client is stopped.
    QList<unsigned long> codes;
    const QString restarted = m_client->Restart(
        [&] { codes = OfficeDoorSite::AddCardlessPersons(controller, QString::fromLatin1(kDepartment), kPersons); });
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    // One code per person is expected; a smaller count means the fixture is incomplete.
    QCOMPARE(codes.size(), kPersons.size());
}

// A failed check leaves the test method early, with hooks still installed that refer to its local
// variables. They are removed here before the client is torn down.
void TestACSCards::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
}

void TestACSCards::threeCardsIssuedFromTheDeskReachTheController()
{
    QStringList boxes;
    // Each message box gets the same answer without waiting for an operator; its text is kept for
    // the failure report below.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        boxes << request.text;
        return 0x400;
    });
    ACSUserManagerWidget* page = OpenPersonsPage();
    QVERIFY(page != nullptr);

    // The department of the three persons.
    auto* departments = page->findChild<AccessControlUI::DepTreeWidget*>();
    QVERIFY(departments != nullptr);
    LXGUI::LXTreeView* tree = departments->TreeView();
    QVERIFY(ClickDepartment(tree, QString::fromLatin1(kDepartment)));

    auto* table = page->findChild<MeridComponent::TalTableView*>(QStringLiteral("m_pPersonTablelist"));
    QVERIFY(table != nullptr);
    LXGUI::LXTableView* view = table->GetQtableview();
    QAbstractItemModel* rows = view->model();
    QTRY_COMPARE(rows->rowCount(), kPersons.size());
    for (const auto& person : kPersons) {
        // Looked up by name, so the test does not depend on how the table is sorted.
        const int row = RowOf(rows, person.second);
        QVERIFY2(row >= 0, qPrintable(person.second));
        const QModelIndex check = rows->index(row, ACSUserManagerWidget::ColCheck);
        // The row must be inside the viewport before its rectangle is taken, or the click would
        // miss it.
        view->scrollTo(check);
        ClickCheckIndicator(view, check);
        QTRY_COMPARE(check.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    Cardix::CardIssuer* issuer = TalClientApp().m_pCardIssuer;
    QVERIFY(issuer != nullptr);
    issuer->SimAttach(true);
    // Starts as a failure and is cleared only at the end of the dialog callback, so a callback
    // that never runs, or meets another dialog, is reported too.
    QString failure = QStringLiteral("the mass-send-card dialog did not open");
    QStringList shownCards;
    // The whole dialog session runs in this callback, during the button click further down.
    // QVERIFY cannot be used here because it returns no value, so each failed step returns through
    // fail.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* cards = qobject_cast<ACSMassSendCardDlg*>(dialog);
        if (cards == nullptr)
            return int(QDialog::Rejected);
        dialog->show();
        // Records the state at the moment of failure, then hides the dialog and rejects it so that
        // the click can return.
        auto fail = [&](const QString& why) {
            failure = why + QStringLiteral(" (cards shown: ") + CardColumn(cards->TableModel()).join(',') +
                      QStringLiteral("; notices: ") + boxes.join(QLatin1String(" | ")) +
                      QStringLiteral("; prompt: ") + cards->Form()->lblPrompt->text() +
                      QStringLiteral("; desk open %1 reading %2; issuing %3; card field %4; last %5)")
                          .arg(issuer->SimIsOpen())
                          .arg(issuer->SimIsReading())
                          .arg(cards->IsIssuing())
                          .arg(cards->Form()->lineEditCard->text(), cards->LastCard());
            dialog->hide();
            return int(QDialog::Rejected);
        };
        if (!QTest::qWaitForWindowExposed(dialog))
            return fail(QStringLiteral("the dialog was not shown"));
        if (cards->TableModel()->rowCount() != kPersons.size())
            return fail(QStringLiteral("the dialog did not list the three persons"));
        QAbstractButton* start = cards->Form()->btnStartRead;
        QTest::mouseClick(start, Qt::LeftButton);
        // The button's text serves as the state: "Stop" while issuing, "Start Issue Card" once it
        // has ended.
        if (!QTest::qWaitFor([&] { return start->text() == QLatin1String("Stop"); }, KorvaneTest::WaitMs(5000)))
            return fail(QStringLiteral("issuing did not start"));

        // The first card is taken away at once, the second left lying for two seconds, the third put down
        // after it was lifted.
        for (int i = 0; i < kCards.size(); ++i) {
            issuer->SimPresentCard(kCards.at(i));
            // value(i) yields an empty string when there are fewer rows, so polling is harmless.
            // For i = 1, "5A000002" must appear in the second row.
            if (!QTest::qWaitFor([&] { return CardColumn(cards->TableModel()).value(i) == kCards.at(i); }, KorvaneTest::WaitMs(5000)))
                return fail(QStringLiteral("card %1 did not reach row %2").arg(kCards.at(i)).arg(i));
            // qWait keeps the event loop running, so the dialog can go on reading the same card.
            // If it were given twice, "5A000002" would also take the third person's row.
            if (i == 1)
                QTest::qWait(2000);  // the operator leaves the card lying
            issuer->SimLiftCard();
        }
        // Nothing clicks "Stop": issuing has to end by itself after the third card.
        if (!QTest::qWaitFor([&] { return start->text() == QLatin1String("Start Issue Card"); }, KorvaneTest::WaitMs(5000)))
            return fail(QStringLiteral("issuing did not end after the last person"));
        // Copied while the dialog is open, for the comparison after it has closed.
        shownCards = CardColumn(cards->TableModel());
        dialog->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_acscards.png"));

        QTest::mouseClick(cards->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(30000)))
            return fail(QStringLiteral("OK did not close the dialog"));
        failure.clear();
        return dialog->result();
    });
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("m_btnAutoSendCard")), Qt::LeftButton);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The callback refers to locals of this method, so it is removed as soon as it is done.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The card left lying was given once: three persons, three different cards, in order.
    QCOMPARE(shownCards, kCards);

    // The store, the persons page and the controller hold the cards.
    MeridModel::ACSUserDataManager* store = TalClientApp().m_pACSUserDataManager;
    for (int i = 0; i < kPersons.size(); ++i) {
        MeridModel::_PERSON stored;
        // The person ID is first turned into the store's code, which the record is read by.
        QVERIFY(store->GetPersonByID(store->GetPersonCode(kPersons.at(i).first), stored));
        QCOMPARE(stored.cardNo, kCards.at(i));
        QTRY_VERIFY(RowOf(rows, kCards.at(i)) == RowOf(rows, kPersons.at(i).second));
    }
    // Polled, as the cards may arrive after the dialog has closed. The first entry joins card
    // "5A000001" and person "5001". The parentheses keep the macro from splitting the list at its
    // commas.
    QTRY_COMPARE_WITH_TIMEOUT(ControllerCards(),
                              (QStringList{"5A000001/5001", "5A000002/5002", "5A000003/5003"}), 15000);
}

QTEST_MAIN(TestACSCards)
#include "tst_acscards.moc"
