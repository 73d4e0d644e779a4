// The client starts the local NVR program of its configuration folder.
#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QtTest>


#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "ACS/ACSUserManager/acsuserdlg.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "ACS/ACSUserManager/tablelistoperatebtn.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "facetta/voaddgroup.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxtreeview.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixcardissuer.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acspersonspage.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/departmentclick.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/officedoorsite.h"
#include "support/testdeadline.h"

namespace {
// The site is asked for the controller by its serial, while the client is given its name and
// address. The ID, name and card number typed into the person dialog are compared again later in
// the store, on the controller and in the workbook.
const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
const char kDepartment[] = "Front Office";
const char kPersonId[] = "3001";
const char kPersonName[] = "Dora Quint";
const char kCardNo[] = "10000001";

// True needs three things: a device with the serial, the card in its list, and kPersonId as the
// card's owner. *valid is written as soon as the card number matches, even if the owner then
// differs, and keeps its old value when the card is not found. Callers must therefore test the
// result before reading *valid.
bool ControllerCardValid(bool* valid)
{
    Sim::DeviceRecord device;
    if (!Sim::Site::Instance()->FindBySerial(kControllerSerial, &device))
        return false;
    for (const Sim::SimCard& card : device.cards) {
        if (card.cardNo == kCardNo) {
            *valid = card.valid;
            return card.personId == kPersonId;
        }
    }
    return false;
}

// False stands for a shut door as well as for a door whose state could not be read.
bool SiteDoorOpen(int door)
{
    int state = -1;
    bool open = false;
    return Sim::Site::Instance()->DoorState(kControllerSerial, door, &state, &open) && open;
}

// The row of the persons table that shows the name, -1 when none does.
int RowOf(QAbstractItemModel* model, const QString& name)
{
    // The whole cell text has to equal the name, in whichever column it stands. With two matching
    // rows the upper one is returned.
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->index(row, column).data().toString() == name)
                return row;
    return -1;
}
} // namespace

// End to end: the administrator adds the site's door controller; a door group of its four doors is in the
// authority tables when the client starts again. In the access-control module's "Personnel Management"
// page the operator adds a department and a person whose card comes from the desk card issuer; the person
// joins the door group; the operator freezes the card from the person's row (the controller then refuses a
// swipe of it) and exports the persons.
class TestACSPersons : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase first and cleanupTestCase last, also after a failure. If a check
    // in initTestCase fails, the test function is skipped.
    void initTestCase();
    void cleanupTestCase();
    void personAddedFrozenAndExported();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestACSPersons::initTestCase()
{
    m_client.reset(new E2EClient);
    // Start() and Restart() report failure as text, so an empty string means success and the text
    // itself becomes the test's message.
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const qint64 controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    QVERIFY(controller >= 0);

    // The door-group pages are another module's: the group is written while the client is stopped.
    bool written = false;
    // The callback runs between the stop and the new start. A QVERIFY inside it would only leave
    // the lambda, so the outcome is carried out in written and checked after the restart's own
    // result.
    const QString restarted =
        m_client->Restart([&] { written = OfficeDoorSite::AddDoorGroupToStore(controller, {}); });
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QVERIFY(written);
}

void TestACSPersons::cleanupTestCase()
{
    // The answerers capture locals of the test function by reference, and a failed check returns
    // from that function with them still installed. They are removed before the client is ended,
    // so that a dialog or box opened during its end cannot call into variables that are gone.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
}

// The steps form one chain: the department, the person, the freeze and the exports each build on
// what the step before left in the client. Modal dialogs are handled by callbacks installed before
// the click that opens them.
void TestACSPersons::personAddedFrozenAndExported()
{
    QStringList boxes;
    // Boxes all get the same answer code. Their texts are collected so that later steps can check
    // what was asked and print it on failure.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        boxes << request.text;
        return 0x400;
    });
    ACSUserManagerWidget* page = OpenPersonsPage();
    QVERIFY(page != nullptr);

    // A department from the tree's menu on its empty space.
    auto* departments = page->findChild<AccessControlUI::DepTreeWidget*>();
    QVERIFY(departments != nullptr);
    LXGUI::LXTreeView* tree = departments->TreeView();
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* dialog) {
        auto* add = qobject_cast<Facetta::VoAddGroup*>(dialog);
        // The cast to int gives both returns the same type, which the lambda's deduced return type
        // requires. A dialog of another kind is rejected rather than filled in.
        if (add == nullptr)
            return int(QDialog::Rejected);
        add->NameEdit()->setText(QString::fromLatin1(kDepartment));
        add->OnOk();
        return add->result();
    });
    // Ten pixels above the bottom edge lies below the rows as long as the tree is short: a
    // viewport 400 pixels high gives the point (20, 390).
    const QPoint empty(20, tree->viewport()->height() - 10);
    // The simulated click carries its own position but does not move the cursor, so the two are
    // made to agree for code that asks QCursor::pos().
    QCursor::setPos(tree->viewport()->mapToGlobal(empty));
    const MenuAnswer offered = AnswerMenuOpenedBy(
        [&] { QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier, empty); },
        [](QMenu* menu) { return menu->actions().value(0); });
    QCOMPARE(offered.texts, QStringList{"Add Department"});
    QVERIFY(ClickDepartment(tree, QString::fromLatin1(kDepartment)));

    // "Manual Add": the person's card is laid on the desk issuer after a click into the card field.
    Cardix::CardIssuer* issuer = TalClientApp().m_pCardIssuer;
    QVERIFY(issuer != nullptr);
    // The issuer is attached before the dialog opens, because the answerer below waits for the
    // card field to announce the connection.
    issuer->SimAttach(true);
    bool saved = false;
    // This text stands if no ACSUserDlg ever reaches the answerer. A step that fails inside
    // replaces it with its own reason, and a successful save clears it.
    QString dialogFailure = QStringLiteral("the person dialog did not open");
    // The whole dialog session runs in here, during the click on the "Manual Add" button further
    // down. QVERIFY cannot be used in a lambda that returns a value, so results leave through
    // saved and dialogFailure.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* add = qobject_cast<ACSUserDlg*>(dialog);
        if (add == nullptr)
            return int(QDialog::Rejected);
        // The exposure wait and the visibility tests on the Finish button and on the closing
        // dialog all depend on the dialog being shown.
        dialog->show();
        auto* basic = dialog->findChild<ACSUserBasicInfoWidget*>();
        auto edit = [&](const char* name) { return basic->findChild<QLineEdit*>(QLatin1String(name)); };
        QLineEdit* card = edit("EditPersonCardNO");
        if (!QTest::qWaitForWindowExposed(dialog)
            || !QTest::qWaitFor([&] { return card->placeholderText().contains(QLatin1String("successful")); }, KorvaneTest::WaitMs(5000))) {
            dialogFailure = QStringLiteral("the desk issuer did not connect: ") + card->placeholderText();
            dialog->reject();
            return dialog->result();
        }
        // The dialog proposes the next free person ID: the operator types over it.
        for (const auto& [name, text] : {std::make_pair("EditPersonID", kPersonId), std::make_pair("EditPersonName", kPersonName)}) {
            // keyClicks inserts at the cursor, so the selection is what lets the first key replace
            // the proposal. With "1" proposed and nothing selected, the field would end up as
            // "13001".
            edit(name)->selectAll();
            QTest::keyClicks(edit(name), QString::fromLatin1(text));
        }
        QTest::mouseClick(card, Qt::LeftButton);
        issuer->SimPresentCard(QString::fromLatin1(kCardNo));
        // Any text counts as the card's arrival here; the exact number is compared later with the
        // stored person.
        if (!QTest::qWaitFor([&] { return !card->text().isEmpty(); }, KorvaneTest::WaitMs(5000))) {
            dialogFailure = QStringLiteral("no card number came from the issuer");
            dialog->reject();
            return dialog->result();
        }
        // The button is found by caption, and the visibility test leaves out hidden buttons with
        // the same one. If several qualify, the last wins.
        QAbstractButton* finish = nullptr;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->text() == QLatin1String("Finish") && button->isVisible())
                finish = button;
        if (finish == nullptr) {
            dialogFailure = QStringLiteral("no Finish button");
            dialog->reject();
            return dialog->result();
        }
        QTest::mouseClick(finish, Qt::LeftButton);
        // A saved person closes the dialog; a refused check keeps it open with its prompt.
        saved = QTest::qWaitFor([&] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(5000));
        // The collected box texts are added because the prompt of a refused check is the best clue
        // to why the dialog stayed open. A dialog still open is then hidden so that it does not
        // cover the page.
        dialogFailure = saved ? QString() : QStringLiteral("Finish did not save: ") + boxes.join(QLatin1String(" | "));
        if (!saved)
            dialog->hide();
        return dialog->result();
    });
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("m_btnManaualSendCard")), Qt::LeftButton);
    QVERIFY2(saved, qPrintable(dialogFailure));
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);

    auto* table = page->findChild<MeridComponent::TalTableView*>(QStringLiteral("m_pPersonTablelist"));
    QVERIFY(table != nullptr);
    LXGUI::LXTableView* view = table->GetQtableview();
    QAbstractItemModel* rows = view->model();
    // Text for failure messages. The stored count next to the cells shows whether a person is
    // missing from the store or just from the list, for example "... / stored 1, department Front
    // Office".
    auto shownRows = [&] {
        QStringList texts;
        for (int r = 0; r < rows->rowCount(); ++r)
            for (int c = 0; c < rows->columnCount(); ++c)
                texts << rows->index(r, c).data().toString();
        return texts.join(QLatin1Char(',')) + QStringLiteral(" / stored %1, department %2")
                                                  .arg(TalClientApp().m_pACSUserDataManager->GetAllPersonCount())
                                                  .arg(departments->GetSelectedDepText());
    };
    QTRY_VERIFY2(RowOf(rows, QString::fromLatin1(kPersonName)) >= 0, qPrintable(shownRows()));
    // The code is the store's own key, distinct from the typed ID "3001". GetPersonByID and
    // AddUserDoorGroups are given this code.
    const qint64 code = TalClientApp().m_pACSUserDataManager->GetPersonCode(QString::fromLatin1(kPersonId));
    QVERIFY(code > 0);
    MeridModel::_PERSON stored;
    TalClientApp().m_pACSUserDataManager->GetPersonByID(code, stored);
    QCOMPARE(stored.personId, QString::fromLatin1(kPersonId));
    QCOMPARE(stored.cardNo, QString::fromLatin1(kCardNo));
    // The door group's page is another module's: the person joins the office group there.
    QCOMPARE(TalClientApp().m_pRightManagerAnalyse->AddUserDoorGroups(uint32_t(code), {1}), 0);

    // Freeze from the person's row: asked first, sent to the controller, which then refuses the card.
    const int row = RowOf(rows, QString::fromLatin1(kPersonName));
    // The last column holds a widget with the row's buttons. Were the name not found, row -1 would
    // give an invalid index and a null widget, which the next check catches.
    auto* cell = qobject_cast<TableListOperateBtn*>(view->indexWidget(rows->index(row, rows->columnCount() - 1)));
    QVERIFY(cell != nullptr);
    PixmapButtonEx* freeze = nullptr;
    for (PixmapButtonEx* button : cell->findChildren<PixmapButtonEx*>())
        if (button->toolTip() == QLatin1String("Freeze"))
            freeze = button;
    QVERIFY(freeze != nullptr);
    QTest::mouseClick(freeze, Qt::LeftButton);
    // There is no wait here: the question must have been asked during the click. contains() on the
    // list compares whole texts, not parts.
    QVERIFY2(boxes.contains(QStringLiteral("Are you sure to freeze?")), qPrintable(boxes.join(QLatin1String(" | "))));
    // While the card is absent the helper returns false, and while it is still valid !valid is
    // false, so polling goes on. It ends once the controller holds the person's card marked
    // invalid.
    bool valid = true;
    QTRY_VERIFY_WITH_TIMEOUT(ControllerCardValid(&valid) && !valid, 10000);
    // The lambda is called inside the macro, so each retry reads the person afresh. Bit 0 of
    // cardState is tested alone: 1 and 3 pass, 2 does not.
    QTRY_VERIFY([&] {
        MeridModel::_PERSON now;
        TalClientApp().m_pACSUserDataManager->GetPersonByID(code, now);
        return (now.cardState & 1) != 0;
    }());
    // The swipe waits until the controller has the frozen card, or it could still open the door.
    // Its result is checked too, so that a swipe that failed does not pass for a refused one.
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 0, kCardNo, 5000));
    QVERIFY(!SiteDoorOpen(0));

    // Export: the listed persons into a workbook beside the screenshots.
    // A clean absolute path: the file dialog takes one with ".." in it as relative to its folder.
    const QString workbook = QDir::cleanPath(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_acspersons.xlsx"));
    // A workbook left by an earlier run would satisfy the size and content checks below.
    QFile::remove(workbook);
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr)
            return int(QDialog::Rejected);
        files->selectFile(workbook);
        return int(QDialog::Accepted);
    });
    // Texts and notices from the earlier steps are dropped, so what seen() prints belongs to the
    // export.
    boxes.clear();
    LXGUI::LXMessageNotify* notices = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    notices->ClearHistory();
    // Kind, title and path must all match in one notice. The path is compared as text, which is
    // another reason for the cleaned form of workbook.
    auto exported = [&] {
        for (const LXGUI::LXMessageNotify::Notification& notice : notices->History())
            if (notice.kind == QLatin1String("file") && notice.title == QLatin1String("It's successful to export.")
                && notice.text == workbook)
                return true;
        return false;
    };
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("m_btnExport")), Qt::LeftButton);
    auto seen = [&] {
        QStringList texts = boxes;
        for (const LXGUI::LXMessageNotify::Notification& notice : notices->History())
            texts << notice.kind + QLatin1Char(':') + notice.title + QLatin1Char(':') + notice.text;
        return texts.join(QLatin1String(" | "));
    };
    // The workbook is opened only after its notice has come, since before that it may not be
    // completely written.
    QTRY_VERIFY2_WITH_TIMEOUT(exported(), qPrintable(seen()), 20000);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(QFileInfo(workbook).size() > 0);
    Facetta::ZrExcelFunction excel;
    QVERIFY(excel.OpenExcel(workbook, false));
    QStringList cells;
    // Rows are counted from 1, so the last index equals the row count. The cells are flattened
    // into one list, and the name may stand in any column.
    for (int r = 1; r <= excel.GetRowCout(); ++r) {
        QStringList values;
        excel.GetRowValue(r, values);
        cells << values;
    }
    QVERIFY2(cells.contains(QLatin1String(kPersonName)), qPrintable(cells.join(QLatin1Char(','))));

    // The same export under a name typed without a suffix: the workbook gets the chosen filter's.
    const QString typed = QDir::cleanPath(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_acspersons_typed"));
    // Both names are cleared: a leftover bare file would fail the check that none exists, and a
    // leftover .xlsx could be taken for this export's result.
    QFile::remove(typed);
    QFile::remove(typed + QStringLiteral(".xlsx"));
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr)
            return int(QDialog::Rejected);
        files->selectFile(typed);
        return int(QDialog::Accepted);
    });
    notices->ClearHistory();
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("m_btnExport")), Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(
        [&] {
            // The title is not compared this time; the path with the added suffix is what matters.
            for (const LXGUI::LXMessageNotify::Notification& notice : notices->History())
                if (notice.kind == QLatin1String("file") && notice.text == typed + QStringLiteral(".xlsx"))
                    return true;
            return false;
        }(),
        qPrintable(seen()), 20000);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The suffix has to replace the bare name, not produce a second file beside it.
    QVERIFY(!QFileInfo::exists(typed));
    Facetta::ZrExcelFunction typedBook;
    QVERIFY(typedBook.OpenExcel(typed + QStringLiteral(".xlsx"), false));
    // Two rows are the minimum, so a workbook with headings alone would fail.
    QVERIFY(typedBook.GetRowCout() >= 2);

    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_acspersons.png")));
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestACSPersons)
#include "tst_acspersons.moc"
