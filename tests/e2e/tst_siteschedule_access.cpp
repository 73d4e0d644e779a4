// End to end: the operator adds the office's door controller; the site's schedule then holds cards to the
// office door's reader in turn and unknown cards to the main door's, with no test swiping them. The
// access-control console lists the swipes, naming none of the client's persons for the controller's own
// cards (not even persons whose IDs are numbers like the controller's own), and the person dialog's
// "Controller" card source, pointed at the main door's reader, reads the number of the next unknown card
// held to it.
#include <algorithm>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "ACS/ACSUserManager/acsuserdlg.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "View/Common/qtaluievent.h"
#include "facetta/voaddgroup.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "lxgui/lxtreeview.h"
#include "sim/simschedule.h"
#include "support/acspersonspage.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/departmentclick.h"
#include "support/e2eclient.h"
#include "support/readertree.h"
#include "support/scheduledsite.h"

namespace {
const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";

// The texts of the console's event rows, newest first, each row's cells joined by " | ".
QStringList EventRows(ACSMainControl* console)
{
    QStringList rows;
    auto* table = console->findChild<LXGUI::LXTableView*>(QStringLiteral("tableEventInfoList"));
    QAbstractItemModel* model = table != nullptr ? table->model() : nullptr;
    for (int row = 0; model != nullptr && row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

int RowsWith(ACSMainControl* console, const QStringList& texts)
{
    const QStringList rows = EventRows(console);
    return int(std::count_if(rows.cbegin(), rows.cend(), [&](const QString& row) {
        return std::all_of(texts.cbegin(), texts.cend(), [&](const QString& text) { return row.contains(text); });
    }));
}

// A department of that name from the persons page's tree menu on its empty space, then picked.
bool AddDepartment(ACSUserManagerWidget* page, const QString& name)
{
    auto* departments = page->findChild<AccessControlUI::DepTreeWidget*>();
    if (departments == nullptr)
        return false;
    LXGUI::LXTreeView* tree = departments->TreeView();
    LXGUI::LXModalHook::SetDialogAnswerer([name](QDialog* dialog) {
        auto* add = qobject_cast<Facetta::VoAddGroup*>(dialog);
        if (add == nullptr)
            return int(QDialog::Rejected);
        add->NameEdit()->setText(name);
        add->OnOk();
        return add->result();
    });
    const QPoint empty(20, tree->viewport()->height() - 10);
    QCursor::setPos(tree->viewport()->mapToGlobal(empty));
    AnswerMenuOpenedBy([&] { QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier, empty); },
                       [](QMenu* menu) { return menu->actions().value(0); });
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return ClickDepartment(tree, name);
}

// A person added with the page's "Manual Add" as the operator adds one: ID, name and card number typed,
// Finish. Empty once the dialog closed on the saved person, else what went wrong.
QString AddPerson(ACSUserManagerWidget* page, const QString& id, const QString& name, const QString& cardNo)
{
    QString failure = QStringLiteral("the person dialog did not open");
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (qobject_cast<ACSUserDlg*>(dialog) == nullptr)
            return int(QDialog::Rejected);
        auto* basic = dialog->findChild<ACSUserBasicInfoWidget*>();
        auto edit = [&](const char* field) { return basic->findChild<QLineEdit*>(QLatin1String(field)); };
        // The dialog proposes the next free person ID: the operator types over it.
        for (const auto& [field, text] : {std::make_pair("EditPersonID", id), std::make_pair("EditPersonName", name),
                                          std::make_pair("EditPersonCardNO", cardNo)}) {
            edit(field)->selectAll();
            QTest::keyClicks(edit(field), text);
        }
        QAbstractButton* finish = nullptr;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->text() == QLatin1String("Finish") && button->isVisible())
                finish = button;
        }
        if (finish == nullptr) {
            failure = QStringLiteral("no Finish button");
            dialog->reject();
            return dialog->result();
        }
        QTest::mouseClick(finish, Qt::LeftButton);
        // A saved person closes the dialog; a refused check keeps it open with its prompt.
        if (QTest::qWaitFor([&] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(5000))) {
            failure.clear();
        } else {
            failure = QStringLiteral("Finish did not save ") + id;
            dialog->hide();
        }
        return dialog->result();
    });
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("m_btnManaualSendCard")), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return failure;
}

void ChooseSource(Facetta::VoComboBox* box, int index)
{
    box->showPopup();
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(index, 0)).center());
    QTRY_VERIFY(!list->isVisible());
}
} // namespace

class TestSiteScheduleAccess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void theControllersOwnCardsNameNoPersonOfTheClient();
    void scheduledSwipesAreListedOnTheConsole();
    void theControllerSourceReadsTheCardHeldToTheReader();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<E2EClient> m_client;
    QStringList m_boxes;
};

void TestSiteScheduleAccess::initTestCase()
{
    // Both readers every two seconds.
    const QString site = ScheduledSite(m_dir.path(), {{QStringLiteral("swipe"), 0.5, 2, 0.5}});
    QVERIFY(!site.isEmpty());
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start(site);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddSiteDevice(kControllerName, kControllerAddress) >= 0);
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0x400;
    });
}

void TestSiteScheduleAccess::cleanupTestCase()
{
    Sim::SiteSchedule::SetEnabled(false);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
}

void TestSiteScheduleAccess::theControllersOwnCardsNameNoPersonOfTheClient()
{
    // The operator's own persons 1001 and 1002, with cards of their own: the controller holds cards of
    // its own that no client downloaded.
    ACSUserManagerWidget* page = OpenPersonsPage();
    QVERIFY(page != nullptr);
    QVERIFY(AddDepartment(page, QStringLiteral("Staff")));
    for (const QStringList& person : {QStringList{"1001", "Ana Good", "80000001"}, QStringList{"1002", "Ben Vale", "80000002"}}) {
        const QString failure = AddPerson(page, person[0], person[1], person[2]);
        QVERIFY2(failure.isEmpty(), qPrintable(failure + QLatin1Char(' ') + m_boxes.join(QLatin1String(" | "))));
    }

    // Back to the module's "Master Control", its console.
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::OpenModule(ACS_MODULE));
    QVERIFY(frame != nullptr);
    LXGUI::LXToolListView* list = frame->GetToolList();
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(0).center());
    ACSMainControl* console = frame->GetConsole();
    QVERIFY(console != nullptr);
    QTRY_VERIFY(console->isVisible());
    Sim::SiteSchedule::SetEnabled(true);
    // Both of the controller's cards are read at the office door; neither names a person of the client,
    // nor shows one's card.
    QTRY_VERIFY2_WITH_TIMEOUT(RowsWith(console, {QStringLiteral("Office Doors/Office Door"), QStringLiteral("10000001 Card Open")}) >= 1 &&
                                  RowsWith(console, {QStringLiteral("Office Doors/Office Door"), QStringLiteral("10000002")}) >= 1,
                              qPrintable(EventRows(console).join(QLatin1Char('\n'))), 15000);
    for (const char* text : {"Ana Good", "Ben Vale", "80000001", "80000002"})
        QVERIFY2(RowsWith(console, {QString::fromLatin1(text)}) == 0, qPrintable(EventRows(console).join(QLatin1Char('\n'))));
}

void TestSiteScheduleAccess::scheduledSwipesAreListedOnTheConsole()
{
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::OpenModule(ACS_MODULE));
    QVERIFY(frame != nullptr);
    ACSMainControl* console = frame->GetConsole();
    QVERIFY(console != nullptr);
    QTRY_VERIFY(console->isVisible());
    Sim::SiteSchedule::SetEnabled(true);
    // The office door's reader is shown a granted card, which opens the door, and a card it refuses; the
    // main door's reader a card no controller holds.
    QTRY_VERIFY2_WITH_TIMEOUT(RowsWith(console, {QStringLiteral("Office Doors/Office Door"), QStringLiteral("10000001 Card Open")}) >= 1 &&
                                  RowsWith(console, {QStringLiteral("Office Doors/Office Door"), QStringLiteral("10000002")}) >= 1 &&
                                  RowsWith(console, {QStringLiteral("Office Doors/Main Door"), QStringLiteral(" Unregister")}) >= 1,
                              qPrintable(EventRows(console).join(QLatin1Char('\n'))), 15000);
}

void TestSiteScheduleAccess::theControllerSourceReadsTheCardHeldToTheReader()
{
    QVERIFY(Sim::SiteSchedule::IsEnabled());
    ACSUserManagerWidget* page = OpenPersonsPage();
    QVERIFY(page != nullptr);
    // Persons are added into a department.
    QVERIFY(AddDepartment(page, QStringLiteral("Visitors")));

    QString read;
    QString failure = QStringLiteral("the person dialog did not open");
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (qobject_cast<ACSUserDlg*>(dialog) == nullptr)
            return int(QDialog::Rejected);
        auto* basic = dialog->findChild<ACSUserBasicInfoWidget*>();
        auto* source = basic->findChild<Facetta::VoComboBox*>(QStringLiteral("SelectCardIDType"));
        QLineEdit* card = basic->findChild<QLineEdit*>(QStringLiteral("EditPersonCardNO"));
        ChooseSource(source, 1);
        failure = QStringLiteral("the controller's readers did not show");
        if (basic->ControllerTree()->isVisible() &&
            ReaderTree::ClickItem(basic->ControllerTree(), QString::fromLatin1(kControllerName), QStringLiteral("Main Door"),
                                  QStringLiteral("Reader1"))) {
            failure = QStringLiteral("no card came from the reader, the source reads ") + source->currentText();
            if (QTest::qWaitFor([card] { return !card->text().isEmpty(); }, KorvaneTest::WaitMs(10000))) {
                read = card->text();
                failure.clear();
            }
        }
        dialog->reject();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("m_btnManaualSendCard")), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(failure.isEmpty(), qPrintable(failure + QLatin1Char(' ') + m_boxes.join(QLatin1String(" | "))));
    // An unknown card of the schedule's, not one of the cards the office door's reader is shown.
    QVERIFY2(QRegularExpression(QStringLiteral("^E1[0-9A-F]{6}$")).match(read).hasMatch(), qPrintable(read));
}

QTEST_MAIN(TestSiteScheduleAccess)
#include "tst_siteschedule_access.moc"
