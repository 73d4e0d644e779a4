// End to end: the operator arms the office's main door for remote-verification requests with the entrance
// camera on the access-control "Event" page; a request from the controller comes up in the access event
// pop-up with the camera's live video and its countdown, and "Remote open" opens the site's door. Swipes at
// the door are then found on "Report Form" and exported to a workbook.
#include <functional>

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSLogManager/acseventschemeeditor.h"
#include "ACS/ACSLogManager/acseventschemeeditorform.h"
#include "ACS/ACSLogManager/acseventvideoeditor.h"
#include "ACS/ACSLogManager/acseventvideoeditorform.h"
#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "facetta/lximppushbutton.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxswitchbutton.h"
#include "lxgui/lxtoollistview.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "sim/simframe.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/treecheckbox.h"
#include "support/whenshown.h"

namespace {
using AcsConsoleClicks::ClickEntry;
using AcsConsoleClicks::ClickNode;
using AcsConsoleClicks::PickNormalEvent;

const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
const char kCameraName[] = "Entrance Bullet";
const char kCameraAddress[] = "192.168.1.64";
constexpr int kRemoteVerification = 143;
constexpr int kDeviceNode = 2;

QStringList Column(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

bool SiteDoorOpen(int door)
{
    bool open = false;
    return Sim::Site::Instance()->DoorState(kControllerSerial, door, nullptr, &open) && open;
}
} // namespace

class TestAccessEvent : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void armedRequestPopsUpAndRecordsExport();

private:
    // The operator in front of the access-event pop-up: m_atPopup.
    void AtPopup(EventLinkVideo* popup);
    // The modal dialogs of the run: a save dialog chooses m_savePath.
    int AnswerDialog(QDialog* dialog);
    void ArmMainDoor(ACSMainWidget* frame);

    std::unique_ptr<E2EClient> m_client;
    qint64 m_controller = -1;
    qint64 m_camera = -1;
    std::function<void(EventLinkVideo*)> m_atPopup;
    bool m_popupAnswered = false;
    QString m_savePath;
};

void TestAccessEvent::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    m_camera = E2EClient::AddSiteDevice(kCameraName, kCameraAddress);
    QVERIFY(m_controller >= 0 && m_camera >= 0);
}

void TestAccessEvent::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestAccessEvent::AtPopup(EventLinkVideo* popup)
{
    if (m_atPopup) {
        auto body = std::move(m_atPopup);
        m_atPopup = nullptr;
        body(popup);
        m_popupAnswered = true;
    }
}

int TestAccessEvent::AnswerDialog(QDialog* dialog)
{
    auto* files = qobject_cast<QFileDialog*>(dialog);
    if (!files || m_savePath.isEmpty())
        return int(QDialog::Rejected);
    files->selectFile(m_savePath);
    return int(QDialog::Accepted);
}

void TestAccessEvent::ArmMainDoor(ACSMainWidget* frame)
{
    const qint64 mainDoor = E2EClient::ChannelKey(m_controller, MeridLogic::ChannelDoor, 0);
    QVERIFY(mainDoor > 0);
    // The remote-verification request among the normal events, armed.
    ACSEventSchemeEditor* editor = PickNormalEvent(frame, mainDoor, kRemoteVerification);
    QVERIFY(editor != nullptr);
    const ACSEventSchemeEditor::Form& ui = editor->GetForm();
    QCOMPARE(editor->CurrentKey().AlarmType, kRemoteVerification);
    QVERIFY(!ui.btnOpenStatus->isToggled());
    QTest::mouseClick(ui.btnOpenStatus, Qt::LeftButton);
    QVERIFY(ui.btnOpenStatus->isToggled());

    // The entrance camera in the first window of the linked video.
    QTest::mouseClick(ui.btnVideo, Qt::LeftButton);
    ACSEventVideoEditor* video = editor->VideoEditor();
    QTRY_VERIFY(video->isVisible());
    QSinglePlayMnger* pane = video->GetForm().wndSplitWindow->GetPane(0);
    QVERIFY(pane != nullptr);
    QTest::mouseClick(pane->GetPlayWnd(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    video->DeviceTree()->expandAll();
    QVERIFY(ClickNode(video->DeviceTree(), kDeviceNode, m_camera, true));
    LinkVideoInfo_t linked;
    const auto bound = [&] {
        video->GetLinkVideoInfo(linked);
        return linked.mapLinkVideo.contains(0);
    };
    QTRY_VERIFY(bound());
    QVERIFY(linked.mapLinkVideo.value(0).strLinkDevID.startsWith(QString::number(m_camera) + QLatin1Char('$')));

    QTest::mouseClick(ui.btnSave, Qt::LeftButton);
    const AlarmEventKey_t key = editor->CurrentKey();
    QTRY_VERIFY(AlarmSchemeManager::GetInstance()->IsAlarmArmed(key));
}

void TestAccessEvent::armedRequestPopsUpAndRecordsExport()
{
    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    LXGUI::LXModalHook::SetDialogAnswerer([this](QDialog* dialog) { return AnswerDialog(dialog); });
    EventLinkVideo* eventPopup = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    QVERIFY(eventPopup != nullptr);
    // The pop-up shows by itself.
    WhenShown popping(eventPopup, [this, eventPopup](QWidget*) { AtPopup(eventPopup); });
    QContainManager* container = QContainManager::Existing();
    QVERIFY(container != nullptr);
    container->OpenModuleByIndex(ACS_MODULE, 0, false);
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::CurrentPage());
    QVERIFY(frame != nullptr);
    QTRY_VERIFY(frame->GetToolList()->isVisible());
    ArmMainDoor(frame);
    if (QTest::currentTestFailed())
        return;

    // The controller hands a card at the main door's entry reader to the console: the pop-up shows the
    // request with the camera's live video and counts the ignore down; "Remote open" (confirmed) opens it.
    QVERIFY(!SiteDoorOpen(0));
    QString popupCaption;
    m_atPopup = [&](EventLinkVideo* popup) {
        QTRY_COMPARE_WITH_TIMEOUT(popup->GetTitle(), QStringLiteral("Ignore Remote Verification"), 5000);
        auto* ok = popup->findChild<QPushButton*>(QStringLiteral("m_btnOk"));
        auto* open = popup->findChild<QPushButton*>(QStringLiteral("m_btnOpen"));
        QVERIFY(ok != nullptr && open != nullptr);
        QTRY_VERIFY(open->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(popup->WndRemainMs().value(0) > 0, 10000);
        // The camera's pictures are on screen before the picture is taken.
        const auto playing = [popup] {
            WndPlayInfo_t info;
            return popup->VideoArea()->GetWndPlayInfo(0, &info) == 0 && info.nState == 1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(playing(), 10000);
        // Playing is not yet shown: wait until the window's surface carries the camera's frame tag.
        const auto shown = [popup] {
            auto* surface =
                reinterpret_cast<QWidget*>(quintptr(popup->VideoArea()->GetVideoPlayDlg()->GetWndHandle(0)));
            Sim::FrameTag tag;
            return surface != nullptr && surface->isVisible() && Sim::DecodeFrameTag(surface->grab().toImage(), &tag);
        };
        QTRY_VERIFY_WITH_TIMEOUT(shown(), 10000);
        QTRY_VERIFY(ok->text().startsWith(QStringLiteral("Ignore(")));
        popupCaption = ok->text();
        QVERIFY(popup->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_accessevent-popup.png")));
        boxes.Clear();
        QTest::mouseClick(open, Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());
    };
    QVERIFY(Sim::Site::Instance()->RequestRemoteVerification(kControllerSerial, 0, 0, "10000001"));
    QTRY_VERIFY_WITH_TIMEOUT(m_popupAnswered, 20000);
    QVERIFY2(popupCaption.startsWith(QStringLiteral("Ignore(")), qPrintable(popupCaption));
    QVERIFY(!boxes.Shown().isEmpty());
    QCOMPARE(boxes.Shown().first().text, QStringLiteral("Are you sure to open the door?"));
    QTRY_VERIFY_WITH_TIMEOUT(SiteDoorOpen(0), 5000);
    QVERIFY(Sim::Site::Instance()->SetDoorOpen(kControllerSerial, 0, false));

    // Two cards at the main door; "Report Form" finds them over the default month.
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 0, "10000001"));
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 1, "10000002"));
    QVERIFY(ClickEntry(frame, QStringLiteral("Report Form")));
    ACSLogManagerWidget* records = frame->GetLogPage();
    QTRY_VERIFY(records->isVisible() && records->IsInitialised());
    auto* query = records->findChild<QPushButton*>(QStringLiteral("m_btnQuery"));
    QVERIFY(query != nullptr);
    const auto swipesListed = [&] {
        QTest::mouseClick(query, Qt::LeftButton);
        const QStringList cards = Column(records->GetModel(), ACSLogManagerWidget::ColCardNo);
        return cards.contains(QStringLiteral("10000001")) && cards.contains(QStringLiteral("10000002"));
    };
    QVERIFY2(QTest::qWaitFor(swipesListed, KorvaneTest::WaitMs(15000)),
             qPrintable(Column(records->GetModel(), ACSLogManagerWidget::ColCardNo).join(QLatin1Char(','))));
    QVERIFY(Column(records->GetModel(), ACSLogManagerWidget::ColDoor).contains(QStringLiteral("Main Door")));
    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() +
                                                 QStringLiteral("/e2e_accessevent-records.png")));

    // "Export" through the save dialog: the workbook holds the header and every record of the search.
    m_savePath = QDir(KorvaneTestEnv::ArtefactDir()).canonicalPath() + QStringLiteral("/accessevent-records.xlsx");
    QFile::remove(m_savePath);
    boxes.Clear();
    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("m_btnExport")), Qt::LeftButton);
    QTRY_VERIFY(!boxes.Shown().isEmpty());
    QCOMPARE(boxes.LastText(), QStringLiteral("It's successful to operation."));
    Facetta::AxExcelFunction workbook;
    QVERIFY(workbook.OpenExcel(m_savePath, false));
    QStringList header;
    QVERIFY(workbook.GetRowValue(1, header));
    QCOMPARE(header, (QStringList{"Time", "Num", "Name", "Card No.", "Controller", "Door", "Event", "Vertify Style",
                                  "Out State"}));
    QCOMPARE(workbook.GetRowCout(), records->GetRecordCount() + 1);
    QStringList cards;
    for (int row = 2; row <= workbook.GetRowCout(); ++row)
        cards << workbook.GetCellValue(row, 4);
    QVERIFY2(cards.contains(QStringLiteral("10000001")) && cards.contains(QStringLiteral("10000002")),
             qPrintable(cards.join(QLatin1Char(','))));
}

QTEST_MAIN(TestAccessEvent)
#include "tst_accessevent.moc"
