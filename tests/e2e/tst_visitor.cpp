// End to end: the administrator adds the site's door controller; a door group of its four doors and the
// person to be visited are in the stores when the client starts again. On the access-control module's
// visitor page the operator connects the desk's ACH identity-card terminal; a visitor lays an identity card
// on it and the registration form opens by itself, filled. The operator picks the person visited and the
// door group and saves: the controller holds the visitor's card. The page is saved as a picture, and the
// day's visits are exported through the page's range and save dialogs.
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSAuthorityManager/userauthorityeditdoorgroupdlg.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSVisitor/addachdevice.h"
#include "ACS/ACSVisitor/outputvisitdatadlg.h"
#include "ACS/ACSVisitor/usersingleselectdlg.h"
#include "ACS/ACSVisitor/visitordetailinfowidget.h"
#include "ACS/ACSVisitor/visitormanagerwidget.h"
#include "ACS/ACSVisitor/visitormanagerwidgetform.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxtoollistview.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/officedoorsite.h"

namespace {
const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
const char kHostId[] = "3001";
const char kHostName[] = "Hanna Host";
const char kVisitorName[] = "Vera Visit";
const char kCertificate[] = "110101199203034455";
// The site's visitor desk terminal (SimSite.xml).
const char kTerminalAddress[] = "192.168.1.150";
const char kTerminalPort[] = "8000";
const char kTerminalUser[] = "admin";
const char kTerminalPassword[] = "ach12345";
constexpr int kVisitorsEntry = 2;

bool ControllerHoldsCard(const std::string& cardNo)
{
    Sim::DeviceRecord device;
    if (!Sim::Site::Instance()->FindBySerial(kControllerSerial, &device))
        return false;
    for (const Sim::SimCard& card : device.cards) {
        if (card.cardNo == cardNo)
            return true;
    }
    return false;
}

// A picture file as the terminal writes one.
QString WritePicture(const QString& path, const QColor& colour)
{
    QImage image(102, 126, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "JPEG") ? path : QString();
}

template <typename T>
T* Named(QWidget* root, const char* name)
{
    return root->findChild<T*>(QLatin1String(name));
}
} // namespace

class TestVisitor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void identityCardOpensTheFormAndTheVisitReachesTheController();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestVisitor::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const qint64 controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    QVERIFY(controller >= 0);
    // The door-group and person pages are other modules': the group and the host are written while the
    // client is stopped.
    QList<unsigned long> hosts;
    const QString restarted = m_client->Restart([&] {
        hosts = OfficeDoorSite::AddCardlessPersons(controller, QStringLiteral("Front Office"),
                                                   {{QLatin1String(kHostId), QLatin1String(kHostName)}});
    });
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QCOMPARE(hosts.size(), 1);
}

void TestVisitor::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
}

void TestVisitor::identityCardOpensTheFormAndTheVisitReachesTheController()
{
    QStringList boxes;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        boxes << request.text;
        return request.buttons & 0x400 ? 0x400 : 0x4000;
    });
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1500, 900);
    // The module from its home tile; its visitor entry is offered in every language.
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    QVERIFY(frame != nullptr);
    LXGUI::LXToolListView* list = frame->GetToolList();
    QTRY_VERIFY(list->isVisible());
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(kVisitorsEntry).center());
    VisitorManagerWidget* page = frame->GetVisitorPage();
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    VisitorManagerWidgetForm& ui = *page->Form();

    // "ACH Device set": the desk's terminal, which then reports itself online.
    bool connected = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* device = qobject_cast<AddACHDevice*>(dialog);
        if (!device || !QTest::qWaitForWindowExposed(dialog))
            return int(QDialog::Rejected);
        const std::pair<const char*, const char*> fields[] = {{"editTxtIP", kTerminalAddress},
                                                              {"editDevPort", kTerminalPort},
                                                              {"editUserName", kTerminalUser},
                                                              {"editPassWord", kTerminalPassword}};
        for (const auto& [name, text] : fields) {
            QLineEdit* field = Named<QLineEdit>(dialog, name);
            field->selectAll();
            QTest::keyClicks(field, QLatin1String(text));
        }
        QTest::mouseClick(device->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        connected = dialog->result() == QDialog::Accepted;
        return dialog->result();
    });
    QTest::mouseClick(ui.btnASHDeviceSet, Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(connected);
    QTRY_VERIFY(Cardix::ACHPersonIDReader::Instance()->IsDeviceConnect());

    // The visitor lays the identity card on the terminal: the form opens by itself, filled.
    const QString folder = m_client->Env().ConfigDir();
    Sim::SimIdentityReadout readout;
    readout.name = kVisitorName;
    readout.sex = 1;
    readout.birthYear = 1992;
    readout.birthMonth = 3;
    readout.birthDay = 3;
    readout.certificateNumber = kCertificate;
    readout.address = "8 Harbour Road";
    readout.cardPhotoFile = WritePicture(folder + QStringLiteral("/terminal-card.jpg"), Qt::darkCyan).toStdString();
    readout.snapshotFile = WritePicture(folder + QStringLiteral("/terminal-snap.jpg"), Qt::darkYellow).toStdString();
    QVERIFY(Sim::Site::Instance()->PresentIdentityCard(readout));
    QTRY_COMPARE_WITH_TIMEOUT(ui.labelDetailTitle->text(), QStringLiteral("Add Visitor"), 10000);
    VisitorDetailInfoWidget* form = ui.VisitorDetailWidget;
    QCOMPARE(Named<QLineEdit>(form, "EditPersonName")->text(), QLatin1String(kVisitorName));
    QCOMPARE(Named<QLineEdit>(form, "lineEditCetificateNO")->text(), QLatin1String(kCertificate));

    // The person visited, from the picker under the interviewee field.
    QLineEdit* interviewee = Named<QLineEdit>(form, "EditInterviewee");
    QTest::mousePress(interviewee, Qt::LeftButton);
    UserSingleSelectDlg* picker = form->IntervieweePicker();
    QVERIFY(picker != nullptr);
    QTRY_VERIFY(picker->isVisible());
    auto* search = Named<LXGUI::LXSearchEdit>(picker, "m_pSearchListBar");
    auto* persons = Named<LXGUI::LXTableView>(picker, "tbvUnSelectedUsers");
    QVERIFY(search && persons);
    QTest::keyClicks(search, QStringLiteral("Hanna"));
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_COMPARE(persons->model()->rowCount(), 1);
    QTest::mousePress(persons->viewport(), Qt::LeftButton, Qt::NoModifier,
                      persons->visualRect(persons->model()->index(0, 1)).center());
    QTRY_COMPARE(interviewee->text(), QLatin1String(kHostName));

    // The door group, ticked in the door-group dialog.
    QLineEdit* doorGroups = Named<QLineEdit>(form, "lineEditDoorGroup");
    QTest::mousePress(doorGroups, Qt::LeftButton);
    UserAuthorityEditDoorGroupDlg* groups = form->DoorGroupDialog();
    QVERIFY(groups != nullptr);
    QTRY_VERIFY(groups->isVisible());
    QStandardItemModel* rows = groups->Model();
    QVERIFY(rows->rowCount() >= 1);
    if (rows->item(0, 0)->checkState() != Qt::Checked)
        rows->item(0, 0)->setCheckState(Qt::Checked);
    QTest::mouseClick(groups->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_COMPARE(doorGroups->text(), QStringLiteral("Office;"));

    QTest::mouseClick(ui.btnOK, Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(!page->IsEditing(), qPrintable(boxes.join(QLatin1String(" | "))), 15000);
    MeridModel::ACSUserDataManager* store = TalClientApp().m_pACSUserDataManager;
    MeridModel::_PERSON visitor;
    QVERIFY(store->GetPersonByCertificateNumber(QLatin1String(kCertificate), visitor));
    QVERIFY(visitor.personCode != 0);
    QCOMPARE(visitor.cardType, 2);
    QCOMPARE(visitor.interviewee, QLatin1String(kHostId));
    QCOMPARE(visitor.mailingAddress, QStringLiteral("8 Harbour Road"));
    QVERIFY(!visitor.cardNo.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(ControllerHoldsCard(visitor.cardNo.toStdString()), 10000);

    // The page with the new visitor's details, as the operator sees it.
    LXGUI::LXTableView* view = ui.m_pPersonTablelist->GetQtableview();
    QTRY_VERIFY(view->model()->rowCount() >= 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(0, 2)).center());
    QCOMPARE(page->CurrentRecord().personCode, visitor.personCode);
    QLabel* title = ui.labelDetailTitle;
    QTRY_VERIFY(title->width() >= title->sizeHint().width());
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_visitor-page.png")));

    // The day's visits, through the range and the save dialogs.
    const QString workbook = QDir::cleanPath(KorvaneTestEnv::BuildDir() + QStringLiteral("/test-artefacts/visitor-export.xlsx"));
    QDir().mkpath(QFileInfo(workbook).absolutePath());
    QFile::remove(workbook);
    bool ranged = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (auto* range = qobject_cast<OutputVisitDataDlg*>(dialog)) {
            // Saved as it opens, on today to today: that day's visits.
            QTest::mouseClick(range->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
            ranged = range->result() == QDialog::Accepted;
            return range->result();
        }
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            files->selectFile(workbook);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(ui.m_btnExport, Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(ranged);
    QVERIFY2(boxes.contains(QStringLiteral("It's successful to export.")), qPrintable(boxes.join(QLatin1String(" | "))));
    Facetta::ZrExcelFunction read;
    QVERIFY2(read.OpenExcel(workbook, false), qPrintable(read.GetErrorMsg()));
    QCOMPARE(read.GetRowCout(), 2);
    QStringList cells;
    QVERIFY(read.GetRowValue(2, cells));
    QCOMPARE(cells.value(0), QLatin1String(kVisitorName));
    QCOMPARE(cells.value(2), QLatin1String(kHostName));
    QCOMPARE(cells.value(3), QStringLiteral("Front Office"));
    QCOMPARE(cells.value(4), QLatin1String(kCertificate));
}

QTEST_MAIN(TestVisitor)
#include "tst_visitor.moc"
