// End to end: a person holds the four doors of the office controller through a door group. The operator
// adds the controller, which then drops off the network; the person's change, made in the persons page's
// dialog, cannot reach it, and the page's failure badge counts one failure. Its list shows the failed
// change; with the controller back, "Again" sends it: the row goes and the controller holds the card.
#include <algorithm>

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"
#include "ACS/ACSAuthorityManager/acsrightdownfailure.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "ACS/ACSUserManager/acsuserdlg.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtreeview.h"
#include "meridcomponent/taltableview.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acspersonspage.h"
#include "support/carddoorgroupstore.h"
#include "support/departmentclick.h"
#include "support/doorgrouprows.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"

namespace {
const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
const char kDepartment[] = "Night Shift";
const char kCardPrefix[] = "8E";
const char kPersonName[] = "Staff 001";
const char kChangedName[] = "Nora Vale";
constexpr int kPersonId = 8701;
const int kConfirm = 0x400;

// "person:doors:year its validity ends" of the fixture's card on the controller, empty when it holds none.
QString HeldCard()
{
    Sim::DeviceRecord device;
    if (!Sim::Site::Instance()->FindBySerial(kControllerSerial, &device))
        return QString();
    const std::string number = CardDoorGroupStore::CardNumber(QString::fromLatin1(kCardPrefix), 0).toStdString();
    for (const Sim::SimCard& card : device.cards) {
        if (card.cardNo != number)
            continue;
        std::vector<int> doors = card.doors;
        std::sort(doors.begin(), doors.end());
        QStringList texts;
        for (int door : doors)
            texts << QString::number(door);
        return QString::fromStdString(card.personId) + QLatin1Char(':') + texts.join(QLatin1Char(',')) + QLatin1Char(':')
               + QString::number(card.validTo[0]);
    }
    return QString();
}

// The row of the table that shows the text in one of its cells, -1 when none does.
int RowOf(const QAbstractItemModel* model, const QString& text)
{
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->index(row, column).data().toString() == text)
                return row;
    return -1;
}

// The main window's picture with the dialog drawn over its middle, as the operator sees them.
QImage WithDialogOver(QWidget* window, QWidget* dialog)
{
    QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPixmap shown = dialog->grab();
    QPainter painter(&picture);
    painter.drawPixmap((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2, shown);
    painter.end();
    return picture;
}
} // namespace

class TestACSFailures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void failedChangeIsListedAndSentAgain();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestACSFailures::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const qint64 controller = E2EClient::AddThroughDeviceList(kControllerName, kControllerAddress);
    QVERIFY(controller >= 0);
    const std::vector<DoorGroupDoor_t> doors = DoorGroupRows::Doors(TalClientApp().m_pRightManagerAnalyse, controller, 4);
    QCOMPARE(int(doors.size()), 4);
    // The person and the group are the persons and door-group pages' work: written while the client is stopped.
    int added = 0;
    const QString restarted = m_client->Restart([&] {
        added = CardDoorGroupStore::AddCardPersonsInDoorGroup(QString::fromLatin1(kDepartment), 1, kPersonId,
                                                              QString::fromLatin1(kCardPrefix), doors)
                    .size();
    });
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QCOMPARE(added, 1);
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::OnlineDeviceId(kControllerName) >= 0, 10000);
}

void TestACSFailures::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    Sim::Site::Instance()->SetOnline(kControllerSerial, true);
    m_client.reset();
}

void TestACSFailures::failedChangeIsListedAndSentAgain()
{
    QStringList boxes;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        boxes << request.text;
        return kConfirm;
    });
    ACSUserManagerWidget* page = OpenPersonsPage();
    QVERIFY(page != nullptr);
    auto* departments = page->findChild<AccessControlUI::DepTreeWidget*>();
    QVERIFY(departments != nullptr);
    QVERIFY(ClickDepartment(departments->TreeView(), QString::fromLatin1(kDepartment)));
    auto* table = page->findChild<MeridComponent::TalTableView*>(QStringLiteral("m_pPersonTablelist"));
    QVERIFY(table != nullptr);
    LXGUI::LXTableView* view = table->GetQtableview();
    QAbstractItemModel* rows = view->model();
    QTRY_VERIFY(RowOf(rows, QString::fromLatin1(kPersonName)) >= 0);
    auto* badge = page->findChild<AcsExceptionalPromptWidget*>(QStringLiteral("btnException"));
    QVERIFY(badge != nullptr);
    QVERIFY(!badge->isVisible());

    // The controller drops off the network before the change.
    QVERIFY(Sim::Site::Instance()->SetOnline(kControllerSerial, false));
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::OnlineDeviceId(kControllerName) < 0, 10000);

    // "Modify" on the person's row: a new name, "Finish".
    QString dialogFailure = QStringLiteral("the person dialog did not open");
    QDateTime expectedEnd;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (qobject_cast<ACSUserDlg*>(dialog) == nullptr)
            return int(QDialog::Rejected);
        dialog->show();
        auto* basic = dialog->findChild<ACSUserBasicInfoWidget*>();
        QLineEdit* name = basic ? basic->findChild<QLineEdit*>(QStringLiteral("EditPersonName")) : nullptr;
        QAbstractButton* finish = nullptr;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->text() == QLatin1String("Finish") && button->isVisible())
                finish = button;
        if (!QTest::qWaitForWindowExposed(dialog) || name == nullptr || finish == nullptr) {
            dialogFailure = QStringLiteral("the person dialog lacks its name field or Finish");
            dialog->reject();
            return dialog->result();
        }
        name->selectAll();
        QTest::keyClicks(name, QString::fromLatin1(kChangedName));
        // The card's validity ends a year earlier: the controller holds it, so the change must reach it.
        auto* validTo = basic->findChild<QDateTimeEdit*>(QStringLiteral("dateTimeEndTm"));
        if (validTo == nullptr) {
            dialogFailure = QStringLiteral("the person dialog lacks its validity end");
            dialog->reject();
            return dialog->result();
        }
        validTo->setFocus();
        validTo->setCurrentSection(QDateTimeEdit::YearSection);
        QTest::keyClick(validTo, Qt::Key_Down);
        expectedEnd = validTo->dateTime();
        QTest::mouseClick(finish, Qt::LeftButton);
        const bool saved = QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(30000));
        dialogFailure = saved ? QString() : QStringLiteral("Finish did not save: ") + boxes.join(QLatin1String(" | "));
        if (!saved)
            dialog->hide();
        return dialog->result();
    });
    const int row = RowOf(rows, QString::fromLatin1(kPersonName));
    PixmapButtonEx* modify = PersonRowModifyButton(view, row);
    QVERIFY(modify != nullptr);
    QTest::mouseClick(modify, Qt::LeftButton);
    QVERIFY2(dialogFailure.isEmpty(), qPrintable(dialogFailure));
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);

    // The badge counts the one failure; the controller never got the card.
    QTRY_VERIFY_WITH_TIMEOUT(badge->isVisible(), 30000);
    QCOMPARE(badge->CountLabel()->text(), QStringLiteral("1"));
    QVERIFY(HeldCard().isEmpty());

    // The badge's list: the failed change of the person, sent again once the controller is back.
    QSingleMainDlg* window = E2EClient::MainWindow();
    QStringList listed;
    QString shotFailure = QStringLiteral("the failure list did not open");
    int rowsAfterAgain = -1;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* list = qobject_cast<AcsRightDownFailure*>(dialog);
        if (list == nullptr)
            return int(QDialog::Rejected);
        list->show();
        if (!QTest::qWaitForWindowExposed(list))
            return int(QDialog::Rejected);
        for (int r = 0; r < list->Model()->rowCount(); ++r)
            listed << list->Model()->index(r, AcsRightDownFailure::ColName).data().toString() + QLatin1Char('|')
                          + list->Model()->index(r, AcsRightDownFailure::ColDescription).data().toString();
        QApplication::processEvents();
        shotFailure = WithDialogOver(window, list)
                              .save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_acsfailures.png"))
                          ? QString()
                          : QStringLiteral("the screenshot was not saved");

        Sim::Site::Instance()->SetOnline(kControllerSerial, true);
        if (!QTest::qWaitFor([] { return E2EClient::OnlineDeviceId(kControllerName) >= 0; }, KorvaneTest::WaitMs(10000))) {
            shotFailure = QStringLiteral("the controller did not come back");
            return int(QDialog::Rejected);
        }
        auto* operations = qobject_cast<ACSTableOperateItemWidget*>(list->OperationCell(0));
        QPushButton* again = operations ? operations->GetOperateButton(ACSTableOperateItemWidget::BtnAgain) : nullptr;
        if (again == nullptr) {
            shotFailure = QStringLiteral("the row has no Again button");
            return int(QDialog::Rejected);
        }
        QTest::mouseClick(again, Qt::LeftButton);
        (void)QTest::qWaitFor([list] { return list->Model()->rowCount() == 0; }, KorvaneTest::WaitMs(30000));
        rowsAfterAgain = list->Model()->rowCount();
        list->hide();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(badge->Button(), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(shotFailure.isEmpty(), qPrintable(shotFailure));
    QCOMPARE(listed.size(), 1);
    QVERIFY2(listed.first().startsWith(QString::fromLatin1(kChangedName) + QLatin1Char('|')), qPrintable(listed.first()));
    QCOMPARE(rowsAfterAgain, 0);

    QTRY_COMPARE_WITH_TIMEOUT(HeldCard(), QStringLiteral("%1:0,1,2,3:%2").arg(kPersonId).arg(expectedEnd.date().year()),
                              10000);
    QTRY_VERIFY(!badge->isVisible());
    QCOMPARE(TalClientApp().m_pRightManagerAnalyse->CountDownFailures(0), 0);
}

QTEST_MAIN(TestACSFailures)
#include "tst_acsfailures.moc"
