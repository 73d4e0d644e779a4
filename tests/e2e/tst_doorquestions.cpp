// End to end: every question whose OK changes a door is answered by a click only, and the click acts on the
// door the question was about. The operator adds the office's door controller and, through the device list,
// the Gate Door Station. Each row takes the operator's road to one question: on the access console Click
// Always Open and Click Always Close (each asked again, back to normal), the call window's Unlock during a
// gate call, the monitoring page's Unlock on the gate's window, and the access pop-up's Remote open on a
// remote-verification request. With the question open Return, Enter, the pad's Enter and Space, at once and
// after a press on OK that slid off it, change no door and leave it open; a click on OK then changes the
// door asked about. A door cell's Open Door and a door node's Remote Open Door ask nothing and open their
// door. Where the target goes while the question is open (the call ends, the window shows no
// station, the request's countdown runs out, the console's tree shows another controller's doors) the click
// changes nothing and the operator is told why.
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QtTest>

#include "ACS/ACSLogManager/acseventschemeeditor.h"
#include "ACS/ACSLogManager/acseventschemeeditorform.h"
#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSMainControl/entranceguard.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "VideoTalk/videotalkmainwidget.h"
#include "VideoTalk/videotalkmonitorwidget.h"
#include "VideoTalk/videotalkserversettingdialog.h"
#include "View/Common/qtaluievent.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxswitchbutton.h"
#include "lxgui/lxtoollistview.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/dialogbuttons.h"
#include "support/doorroadclicks.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/korvanetestenv.h"
#include "support/monitorstationwindow.h"
#include "support/noticetexts.h"
#include "support/shownnode.h"
#include "support/treenodemenu.h"
#include "support/whenshown.h"

namespace {

using namespace GateDoorStation;

const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
constexpr int kControllerDoors = 4;
const char kOtherControllerName[] = "Lab Doors";
const char kOtherControllerAddress[] = "192.168.1.121";

// What the site's doors are: the controller's doors (state and whether open), then the gate's lock.
QList<QPair<int, bool>> Doors()
{
    QList<QPair<int, bool>> doors;
    Sim::Site* site = Sim::Site::Instance();
    for (int door = 0; door < kControllerDoors; ++door) {
        int state = -1;
        bool open = false;
        site->DoorState(kControllerSerial, door, &state, &open);
        doors << qMakePair(state, open);
    }
    int state = -1;
    bool open = false;
    site->DoorState(kStationSerial, kGateLock, &state, &open);
    doors << qMakePair(state, open);
    return doors;
}

QString Shown(const QList<QPair<int, bool>>& doors)
{
    QStringList texts;
    for (const auto& door : doors)
        texts << QStringLiteral("%1/%2").arg(door.first).arg(door.second ? "open" : "shut");
    return texts.join(QLatin1Char(' '));
}

} // namespace

class TestDoorQuestions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void onlyAClickOnOkChangesTheDoor_data();
    void onlyAClickOnOkChangesTheDoor();

private:
    // The operator's roads to the questions; each returns once the question was answered (or never came).
    void ClickConsoleButton(const char* name);
    void UnlockFromTheCallWindow();
    void UnlockFromTheMonitoringPage();
    void OpenFromTheAccessPopup();
    // The roads that ask nothing: a door cell's Open Door, a door node's Remote Open Door in the group tree.
    void OpenFromADoorCell();
    void OpenFromTheGroupTree();
    // What takes the question's target away while it is open, on each road that has one.
    void TakeTheTargetAway(int road);

    std::unique_ptr<E2EClient> m_client;
    qint64 m_controller = -1;
    qint64 m_gate = -1;
    VideoTalkCommunicateDialog* m_call = nullptr;
    VideoTalkMonitorWidget* m_monitor = nullptr;
    // Added to the access pop-up's clock: a request's countdown ends at once when it jumps.
    qint64 m_popupClockOffset = 0;
};

void TestDoorQuestions::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    m_gate = E2EClient::AddThroughDeviceList(kStationName, kStationAddress);
    QVERIFY(m_controller >= 0 && m_gate >= 0);
    Sim::Site::Instance()->SetIntercomTimes(120, 600);
    m_call = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(m_call != nullptr);
}

void TestDoorQuestions::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestDoorQuestions::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client->Env().Boxes().Install();
    if (m_call->isVisible()) {
        ClickWhenShown(m_call, "btnHangUp");
        QTRY_VERIFY_WITH_TIMEOUT(!m_call->isVisible(), 10000);
    }
    m_popupClockOffset = 0;
    Sim::Site* site = Sim::Site::Instance();
    site->SetDoorOpen(kStationSerial, kGateLock, false);
    for (int door = 0; door < kControllerDoors; ++door)
        site->SetDoorOpen(kControllerSerial, door, false);
}

void TestDoorQuestions::OpenFromADoorCell()
{
    ACSMainControl* console = DoorRoadClicks::Console();
    QVERIFY(console != nullptr);
    EntranceGuard* mainDoor = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((mainDoor = AcsConsoleClicks::DoorsShown(console).value(QStringLiteral("Main Door"))) !=
                                 nullptr,
                             10000);
    QVERIFY(AcsConsoleClicks::ClickOpenDoor(console->GetDoorView(), mainDoor));
}

void TestDoorQuestions::OpenFromTheGroupTree()
{
    ACSMainControl* console = DoorRoadClicks::Console();
    QVERIFY(console != nullptr);
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(console->GetGroupTree(), QStringLiteral("Office Door"), entries,
                           QStringLiteral("Remote Open Door")));
}

void TestDoorQuestions::ClickConsoleButton(const char* name)
{
    ACSMainControl* console = DoorRoadClicks::Console();
    QVERIFY(console != nullptr);
    auto* button = console->findChild<Facetta::LXImpPushButton*>(QLatin1String(name));
    QVERIFY(button != nullptr);
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestDoorQuestions::UnlockFromTheCallWindow()
{
    QVERIFY(DoorRoadClicks::AcceptGateCall(m_call));
    QVERIFY(ClickWhenShown(m_call, "btnUnlock"));
}

void TestDoorQuestions::UnlockFromTheMonitoringPage()
{
    m_monitor = DoorRoadClicks::ShowStationOnMonitoringPage(m_gate, m_monitor == nullptr);
    QVERIFY(m_monitor != nullptr);
    QTest::mouseClick(m_monitor->findChild<QAbstractButton*>(QStringLiteral("btnUnlock")), Qt::LeftButton);
}

void TestDoorQuestions::OpenFromTheAccessPopup()
{
    QVERIFY(DoorRoadClicks::ArmRemoteVerification(m_controller, 0));
    EventLinkVideo* popup = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    QVERIFY(popup != nullptr);
    popup->SetClock([this] { return QDateTime::currentDateTime().addMSecs(m_popupClockOffset); });
    QVERIFY(DoorRoadClicks::ClickRemoteOpenOnRequest(kControllerSerial, 0, "10000001"));
}

void TestDoorQuestions::TakeTheTargetAway(int road)
{
    switch (road) {
    case 0:
    case 1: {
        // Another controller is added: the tree shows doors the question did not name.
        QVERIFY(E2EClient::AddSiteDevice(kOtherControllerName, kOtherControllerAddress) >= 0);
        ACSMainControl* console = DoorRoadClicks::AccessModule()->GetConsole();
        QVERIFY(WaitForShownNode(console->GetGroupTree()->model(), QLatin1String(kOtherControllerName), 10000)
                    .isValid());
        break;
    }
    case 2:
        // The caller hangs up.
        QVERIFY(Sim::Site::Instance()->HangUpIntercom(kStationSerial, 0));
        QTRY_VERIFY_WITH_TIMEOUT(!ShowsStationPicture(m_call), 10000);
        break;
    case 3:
        QVERIFY(m_monitor != nullptr);
        QCOMPARE(m_monitor->GetVideoArea()->CloseVideo(0), 0);
        break;
    case 4:
        // The request's fifteen seconds pass.
        m_popupClockOffset += 20000;
        break;
    default:
        QFAIL("no target to take away on this road");
    }
}

void TestDoorQuestions::onlyAClickOnOkChangesTheDoor_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<QString>("question");
    // What the operator is told after OK, when the target went meanwhile (empty: it stays).
    QTest::addColumn<QString>("told");
    // In this order: each of the console's buttons asks back to normal once its doors are kept.
    QTest::newRow("console, Click Always Open") << 0 << QStringLiteral("Are you sure to keep all doors always open?")
                                                << QString();
    QTest::newRow("console, back from always open")
        << 0 << QStringLiteral("Are you sure to change all doors back to normal?") << QString();
    QTest::newRow("console, Click Always Close") << 1 << QStringLiteral("Are you sure to keep all doors always close?")
                                                 << QString();
    QTest::newRow("console, back from always close")
        << 1 << QStringLiteral("Are you sure to change all doors back to normal?") << QString();
    QTest::newRow("call window, Unlock") << 2 << QStringLiteral("Are you sure to unlock?") << QString();
    QTest::newRow("call window, the call ends") << 2 << QStringLiteral("Are you sure to unlock?")
                                                << QStringLiteral("The call has ended: the door was not unlocked.");
    QTest::newRow("monitoring page, Unlock") << 3 << QStringLiteral("Are you sure to unlock?") << QString();
    QTest::newRow("monitoring page, the window shows no station")
        << 3 << QStringLiteral("Are you sure to unlock?")
        << QStringLiteral("The window shows no station now: the door was not unlocked.");
    QTest::newRow("access pop-up, Remote open") << 4 << QStringLiteral("Are you sure to open the door?") << QString();
    // Roads that ask nothing still ask nothing: the click acts on its door.
    QTest::newRow("console, a door cell's Open Door") << 5 << QString() << QString();
    QTest::newRow("group tree, a door's Remote Open Door") << 6 << QString() << QString();
    QTest::newRow("access pop-up, the countdown ends")
        << 4 << QStringLiteral("Are you sure to open the door?")
        << QStringLiteral("The request for Office Doors/Main Door timed out while the question was open: the door "
                          "was not opened.");
    // Last: the controller it adds stays for the rest of the run.
    QTest::newRow("console, the doors shown change") << 0 << QStringLiteral("Are you sure to keep all doors always open?")
                                                    << QStringLiteral("The doors shown have changed: no door was changed.");
}

void TestDoorQuestions::onlyAClickOnOkChangesTheDoor()
{
    QFETCH(int, road);
    QFETCH(QString, question);
    QFETCH(QString, told);
    QString asked;
    QStringList boxesAfter;
    QList<QPair<int, bool>> before;
    QString changedByKey;
    bool openAfterKeys = false;
    const int noticesBefore = NoticeTexts().size();
    const QString shot = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_doorquestions-%1.png")
                                                             .arg(QString::fromLatin1(QTest::currentDataTag())
                                                                      .replace(QRegularExpression(QStringLiteral("\\W+")),
                                                                               QStringLiteral("-")));
    // The question shows for real: keys typed into it, then the operator's click on its OK.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* box = qobject_cast<LXGUI::LXMessageBox*>(shown);
        if (box == nullptr)
            return int(QDialog::Rejected);
        if (!asked.isEmpty()) {
            // What the road says after the question.
            boxesAfter << box->Text();
            return int(QDialog::Rejected);
        }
        asked = box->Text();
        before = Doors();
        auto* ok = box->findChild<QPushButton*>(QStringLiteral("LXMessageBoxButton_400"));
        const auto typeKeys = [&] {
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
                QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : box;
                QTest::keyClick(target, key);
                if (key == Qt::Key_Enter)
                    QTest::keyClick(target, key, Qt::KeypadModifier);
            }
        };
        typeKeys();
        // A press on OK that slides off it before the release is no click; the keys after it are no answer.
        if (ok != nullptr && box->isVisible()) {
            const QPoint off(-ok->x() / 2 - 4, ok->height() / 2);
            QTest::mousePress(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
            QTest::mouseMove(ok, off);
            QTest::mouseRelease(ok, Qt::LeftButton, Qt::NoModifier, off);
            typeKeys();
        }
        // A command sent would have reached the site well within this.
        if (QTest::qWaitFor([&] { return Doors() != before || !box->isVisible(); }, KorvaneTest::WaitMs(1500)))
            changedByKey = Shown(Doors());
        openAfterKeys = box->isVisible();
        box->grab().save(shot);
        if (!told.isEmpty())
            TakeTheTargetAway(road);
        if (openAfterKeys)
            QTest::mouseClick(ok, Qt::LeftButton);
        return box->result();
    });
    const QList<QPair<int, bool>> doorsAtClick = Doors();
    switch (road) {
    case 0: ClickConsoleButton("btnAlwaysOpen"); break;
    case 1: ClickConsoleButton("btnAlwaysClose"); break;
    case 2: UnlockFromTheCallWindow(); break;
    case 3: UnlockFromTheMonitoringPage(); break;
    case 4: OpenFromTheAccessPopup(); break;
    case 5: OpenFromADoorCell(); break;
    case 6: OpenFromTheGroupTree(); break;
    }
    if (QTest::currentTestFailed())
        return;
    if (question.isEmpty()) {
        QTRY_VERIFY2_WITH_TIMEOUT(Doors() != doorsAtClick, qPrintable(Shown(doorsAtClick)), 10000);
        QVERIFY2(asked.isEmpty(), qPrintable(asked));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(asked, question, 10000);
    QVERIFY2(openAfterKeys, "a key answered the question");
    QVERIFY2(changedByKey.isEmpty(),
             qPrintable(QStringLiteral("a key changed the doors: %1 -> %2").arg(Shown(before), changedByKey)));
    if (told.isEmpty()) {
        QTRY_VERIFY2_WITH_TIMEOUT(Doors() != before, qPrintable(Shown(before)), 10000);
        return;
    }
    const auto toldTexts = [&] { return boxesAfter + NoticeTexts().mid(noticesBefore); };
    QTRY_VERIFY2_WITH_TIMEOUT(toldTexts().contains(told), qPrintable(toldTexts().join(QLatin1Char('\n'))), 10000);
    // Had a command gone out, the door would have changed well within this.
    QVERIFY2(!QTest::qWaitFor([&] { return Doors() != before; }, 1500), qPrintable(Shown(Doors())));
}

QTEST_MAIN(TestDoorQuestions)
#include "tst_doorquestions.moc"
