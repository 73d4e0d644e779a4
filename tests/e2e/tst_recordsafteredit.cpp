// End to end: a person's earlier records stay the person's after the operator renames and renumbers the person.
// Anna of the front office and Ben of the back office swiped at the office in an earlier run, Anna's swipe with a
// linked recording. The operator changes Anna's number and name with "Modify" on "Personnel Management", and she
// swipes again. On "Report Form", the front office's filter finds both of Anna's swipes, each with the number
// and name it was stored with, in the search and in its export; the record player of her earlier swipe shows
// her gender, department and telephone beside the number and name stored with it.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSLogManager/attendancedeptree.h"
#include "ACS/ACSLogManager/eventpersoninfo.h"
#include "ACS/ACSMainControl/acslistoperationbtn.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "ACS/ACSUserManager/acsuserdlg.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "AlarmCtrl/qalarmeventplayer.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qtaluievent.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "lxgui/lxtreeview.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsuserdatamanager.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/acspersonspage.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/departmentclick.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/officedoorsite.h"
#include "support/reportformrows.h"
#include "support/storedswipes.h"

namespace {
const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
const char kCameraName[] = "Entrance Bullet";
const char kCameraAddress[] = "192.168.1.64";
const char kFront[] = "Front Office";
const char kBack[] = "Back Office";
const char kAnnaCard[] = "AB120001";
const char kBenCard[] = "AB120002";
constexpr int kCardOpen = 109;
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

int RowOf(const QAbstractItemModel* model, int column, const QString& text)
{
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, column).data().toString() == text)
            return row;
    return -1;
}
} // namespace

class TestRecordsAfterEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void earlierRecordsStayThePersonsAfterAnEdit();

private:
    // A swipe of the earlier run, stored as the console stores one, with a linked recording when asked.
    void StoreEarlierSwipe(const MeridModel::_PERSON& person, const QDateTime& time, bool recorded);
    // "Modify" on the person's row of the persons page: the number and name typed anew, "Finish".
    void EditPerson(ACSUserManagerWidget* page, const QString& oldName, const QString& number, const QString& name);

    std::unique_ptr<E2EClient> m_client;
    qint64 m_controller = -1;
    qint64 m_camera = -1;
};

void TestRecordsAfterEdit::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    m_camera = E2EClient::AddSiteDevice(kCameraName, kCameraAddress);
    QVERIFY(m_controller >= 0 && m_camera >= 0);
}

void TestRecordsAfterEdit::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestRecordsAfterEdit::StoreEarlierSwipe(const MeridModel::_PERSON& person, const QDateTime& time, bool recorded)
{
    QTalClientApp& app = TalClientApp();
    MeridLogic::AccessEventRecord_t record;
    record.nChannelID = E2EClient::ChannelKey(m_controller, MeridLogic::ChannelDoor, 0);
    record.nDeviceID = m_controller;
    record.nPersonID = uint32_t(person.personCode);
    record.strPersonNumber = person.personId.toStdString();
    record.strPersonName = person.name.toStdString();
    record.strCardNo = person.cardNo.toStdString();
    record.bHasRecord = recorded;
    record.nEventType = kCardOpen;
    record.strEventTime = time.toString(QLatin1String(kTimeFormat)).toStdString();
    record.strReceiveTime = record.strEventTime;
    record.nOpenMethod = 1;
    record.nDirection = 1;
    QCOMPARE(app.m_pAccessControl->SaveAccessRecord(record, false), 0);
    if (!recorded)
        return;
    std::string linked;
    QCOMPARE(app.m_pAccessControl->GetEventLinkChannel(m_controller, 0, std::string(), kCardOpen, linked), 0);
    const QString folder = m_client->Env().ConfigDir() + QStringLiteral("/Alarm Records");
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/anna.vrx"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray channel = QByteArray::number(m_camera) + "$1$0$0";
    Nexa::AlarmRecordInfo entry;
    qstrncpy(entry.szDirectory, folder.toUtf8().constData(), sizeof entry.szDirectory);
    qstrncpy(entry.szFileName, "anna.vrx", sizeof entry.szFileName);
    qstrncpy(entry.szChannelId, channel.constData(), sizeof entry.szChannelId);
    qstrncpy(entry.szTitle1, kCameraName, sizeof entry.szTitle1);
    qstrncpy(entry.szTitle2, "Entrance", sizeof entry.szTitle2);
    QVERIFY(app.m_pRecordAccessComponent->AddAlarmRecord(&entry, uint32_t(time.toSecsSinceEpoch()), kCardOpen,
                                                         linked.c_str()) >= 0);
}

void TestRecordsAfterEdit::EditPerson(ACSUserManagerWidget* page, const QString& oldName, const QString& number,
                                      const QString& name)
{
    auto* table = page->findChild<MeridComponent::TalTableView*>(QStringLiteral("m_pPersonTablelist"));
    QVERIFY(table != nullptr);
    LXGUI::LXTableView* view = table->GetQtableview();
    QAbstractItemModel* rows = view->model();
    int row = -1;
    QTRY_VERIFY((row = [&] {
        for (int column = 0; column < rows->columnCount(); ++column)
            if (const int found = RowOf(rows, column, oldName); found >= 0)
                return found;
        return -1;
    }()) >= 0);
    QString failure = QStringLiteral("the person dialog did not open");
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (qobject_cast<ACSUserDlg*>(dialog) == nullptr)
            return int(QDialog::Rejected);
        dialog->show();
        auto* basic = dialog->findChild<ACSUserBasicInfoWidget*>();
        QLineEdit* numberEdit = basic ? basic->findChild<QLineEdit*>(QStringLiteral("EditPersonID")) : nullptr;
        QLineEdit* nameEdit = basic ? basic->findChild<QLineEdit*>(QStringLiteral("EditPersonName")) : nullptr;
        QAbstractButton* finish = nullptr;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->text() == QLatin1String("Finish") && button->isVisible())
                finish = button;
        if (!QTest::qWaitForWindowExposed(dialog) || !numberEdit || !nameEdit || !finish) {
            failure = QStringLiteral("the person dialog lacks its number, name or Finish");
            dialog->reject();
            return dialog->result();
        }
        numberEdit->selectAll();
        QTest::keyClicks(numberEdit, number);
        nameEdit->selectAll();
        QTest::keyClicks(nameEdit, name);
        QTest::mouseClick(finish, Qt::LeftButton);
        const bool saved = QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(30000));
        failure = saved ? QString()
                        : QStringLiteral("Finish did not save: ") +
                              m_client->Env().Boxes().ShownTexts().join(QLatin1String(" | "));
        if (!saved)
            dialog->hide();
        return dialog->result();
    });
    PixmapButtonEx* modify = PersonRowModifyButton(view, row);
    QVERIFY(modify != nullptr);
    QTest::mouseClick(modify, Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestRecordsAfterEdit::earlierRecordsStayThePersonsAfterAnEdit()
{
    // Anna and Ben, as the person dialog of an earlier run stored them, and their swipes of that run.
    MeridModel::ACSUserDataManager* store = TalClientApp().m_pACSUserDataManager;
    const qint64 front = OfficeDoorSite::AddDepartment(*store, QLatin1String(kFront));
    const qint64 back = OfficeDoorSite::AddDepartment(*store, QLatin1String(kBack));
    QVERIFY(front > 0 && back > 0);
    MeridModel::_PERSON anna = OfficeDoorSite::Person(QStringLiteral("1"), QStringLiteral("Anna Early"), front, kAnnaCard);
    anna.sex = 1;
    anna.phone = QStringLiteral("555-0101");
    MeridModel::_PERSON ben = OfficeDoorSite::Person(QStringLiteral("2"), QStringLiteral("Ben Back"), back, kBenCard);
    anna.personCode = store->GetTableAutoIncrementID(0);
    QCOMPARE(store->AddPersonInfoToDB(anna), 0);
    ben.personCode = store->GetTableAutoIncrementID(0);
    QCOMPARE(store->AddPersonInfoToDB(ben), 0);
    store->InitPersonIDAndCardNoFromDB();
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
    const QString earlierText = earlier.toString(QLatin1String(kTimeFormat));
    StoreEarlierSwipe(anna, earlier, true);
    StoreEarlierSwipe(ben, earlier.addSecs(60), false);
    if (QTest::currentTestFailed())
        return;

    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    QVERIFY(frame != nullptr);
    QTRY_VERIFY(frame->GetToolList()->isVisible());

    // Anna becomes number 7, "Anna Later", and swipes again.
    ACSUserManagerWidget* page = OpenPersonsPage();
    QVERIFY(page != nullptr);
    auto* departments = page->findChild<AccessControlUI::DepTreeWidget*>();
    QVERIFY(departments != nullptr);
    QVERIFY(ClickDepartment(departments->TreeView(), QLatin1String(kFront)));
    EditPerson(page, QStringLiteral("Anna Early"), QStringLiteral("7"), QStringLiteral("Anna Later"));
    if (QTest::currentTestFailed())
        return;
    MeridModel::_PERSON edited;
    QVERIFY(store->GetPersonByID(anna.personCode, edited));
    QCOMPARE(edited.personId + QLatin1Char('|') + edited.name, QStringLiteral("7|Anna Later"));
    const int before = StoredSwipes::OfAPerson(kAnnaCard);
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 0, kAnnaCard));
    QTRY_VERIFY_WITH_TIMEOUT(StoredSwipes::OfAPerson(kAnnaCard) > before, 10000);

    // "Report Form": the month up to today, the front office's records only.
    QVERIFY(AcsConsoleClicks::ClickEntry(frame, QStringLiteral("Report Form")));
    ACSLogManagerWidget* records = frame->GetLogPage();
    QTRY_VERIFY(records->isVisible() && records->IsInitialised());
    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("btnRestore")), Qt::LeftButton);
    auto* conditions = records->findChild<QPushButton*>(QStringLiteral("btnHigSearch"));
    auto* departmentBox = records->findChild<QComboBox*>(QStringLiteral("cmbDepartment"));
    QVERIFY(conditions != nullptr && departmentBox != nullptr);
    if (!departmentBox->isVisible())
        QTest::mouseClick(conditions, Qt::LeftButton);
    QTRY_VERIFY(departmentBox->isVisible());
    departmentBox->setCurrentIndex(1);
    emit departmentBox->activated(1);
    AttendanceDepTree* popup = records->GetDepTree();
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(ClickDepartment(popup->GetTree()->TreeView(), QLatin1String(kFront)));
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(records->GetDepartmentFilter(), uint(front));
    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("m_btnQuery")), Qt::LeftButton);
    const QStringList expected{QStringLiteral("1|Anna Early"), QStringLiteral("7|Anna Later")};
    QTRY_COMPARE(PersonsInReportRows(ReportFormRows(records->GetModel()), 2), expected);

    // Its export, read back.
    const QString exported =
        QDir::cleanPath(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_recordsafteredit.xlsx"));
    QVERIFY(ExportReportForm(records, exported, m_client->Env().Boxes()));
    QCOMPARE(PersonsInReportRows(ExportedReportRows(exported), 2), expected);

    // The earlier swipe's recording: the player's panel shows the person as she is, under the number and name
    // the record was stored with.
    const int row = RowOf(records->GetModel(), ACSLogManagerWidget::ColTime, earlierText);
    QVERIFY(row >= 0);
    QAbstractItemView* view = records->GetTalTableView()->GetQtableview();
    auto* operations = qobject_cast<ACSListOperationBtn*>(
        view->indexWidget(view->model()->index(row, ACSLogManagerWidget::ColOperation)));
    QVERIFY(operations != nullptr);
    const MenuAnswer played =
        AnswerMenuOpenedBy([operations] { QTest::mouseClick(operations->GetFirstButton(), Qt::LeftButton); },
                           [](QMenu* menu) { return menu->actions().value(0); });
    QVERIFY(played.opened);
    QAlarmEventPlayer* player = records->GetLinkRecordPlayer();
    QVERIFY(player != nullptr);
    QTRY_VERIFY(player->isVisible());
    auto* panel = qobject_cast<EventPersonInfo*>(player->GetPersonWidget());
    QVERIFY(panel != nullptr);
    const auto shown = [panel](const char* label) {
        auto* text = panel->findChild<QLabel*>(QLatin1String(label));
        return text ? text->text() : QStringLiteral("(no %1)").arg(QLatin1String(label));
    };
    QCOMPARE((QStringList{shown("lblJobNumText"), shown("lblNameText"), shown("lblGenderText"),
                          shown("lblDepartmentText"), shown("lblTelText")}),
             (QStringList{"1", "Anna Early", "woman",
                          store->ChangeDepStuToString(store->GetDepartmentByDepID(front)), "555-0101"}));
    QVERIFY(player->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_recordsafteredit.png")));
    player->close();
}

QTEST_MAIN(TestRecordsAfterEdit)
#include "tst_recordsafteredit.moc"
