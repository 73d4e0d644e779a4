// End to end: the operator is told of alarms at once, whatever dialog is open. The administrator arms card
// openings at the office's main door with the entrance camera, opens System Config from the title bar and
// types a sender address into its mail settings. Meanwhile a room of the Gate Door Station reports smoke
// and a card opens the main door: the intercom alarm pop-up and the access-event pop-up each come within
// 2 s over System Config and each closes with a click of its own button, while every letter typed stays in
// System Config. Then System Config asks "Quit without saving?"; a second modal window comes and goes over
// the question, and the intercom alarm pop-up comes up and is refreshed: the question stays above it and a
// click answers it. Every click goes through the window system's path, where a modal window takes away what
// is not its own. The picture shows the question over the pop-up over System Config.
#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "VideoTalk/videotalkalarmdialog.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/SystemConfig/qsystemconfigdlg.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "meridlogic/idevicemanager.h"
#include "sim/simsite.h"
#include "support/acseventarming.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/windowclick.h"

namespace {

using namespace GateDoorStation;

const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
const char kCameraName[] = "Entrance Bullet";
const char kCameraAddress[] = "192.168.1.64";
constexpr int kCardOpen = 109;
constexpr int kSmoke = 4;
constexpr int kEmergencyButton = 5;
constexpr int kRoom = 101;
constexpr int kShownWithinMs = 2000;

// Keys as the keyboard sends them: to the window that has the keyboard, whichever that is.
void Type(const QString& letters)
{
    for (const QChar letter : letters) {
        QWindow* focus = QGuiApplication::focusWindow();
        if (focus == nullptr) {
            qWarning("no window has the keyboard");
            return;
        }
        QTest::keyClick(focus, letter.toLatin1());
    }
}

bool RaiseRoomAlarm(int type)
{
    Sim::SiteAlarm alarm;
    alarm.type = type;
    alarm.channel = kRoom;
    return Sim::Site::Instance()->RaiseAlarm(kStationSerial, alarm);
}

// Whether the window lies over the other: the other is in its chain of transient parents.
bool LiesOver(const QWidget* window, const QWidget* other)
{
    for (const QWindow* handle = window->windowHandle(); handle != nullptr; handle = handle->transientParent()) {
        if (handle->transientParent() == other->windowHandle())
            return true;
    }
    return false;
}

// Ticks the box as the operator does: a click on its mark, through its window.
bool ClickBox(QAbstractButton* box)
{
    QWidget* window = box->window();
    if (window->windowHandle() == nullptr)
        return false;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      box->mapTo(window, QPoint(8, box->height() / 2)));
    return true;
}

// Whether the window shows within the time the operator is to be told in.
bool ShownInTime(const QWidget* window)
{
    return QTest::qWaitFor([window] { return window->isVisible(); }, KorvaneTest::WaitMs(kShownWithinMs));
}

QString AlarmType(const VideoTalkAlarmDialog* alarm)
{
    return alarm->findChild<QLabel*>(QStringLiteral("lblTypeText"))->text();
}

} // namespace

class TestAlarmOverDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void alarmsComeOverSystemConfigAndBeneathItsQuestion();

private:
    std::unique_ptr<E2EClient> m_client;
    qint64 m_controller = -1;
    qint64 m_camera = -1;
};

void TestAlarmOverDialog::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddThroughDeviceList(kStationName, kStationAddress) >= 0);
    m_controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    m_camera = E2EClient::AddSiteDevice(kCameraName, kCameraAddress);
    QVERIFY(m_controller >= 0 && m_camera >= 0);
}

void TestAlarmOverDialog::cleanupTestCase()
{
    m_client.reset();
}

void TestAlarmOverDialog::alarmsComeOverSystemConfigAndBeneathItsQuestion()
{
    QPointer<QSingleMainDlg> main = E2EClient::MainWindow();
    QVERIFY(main);
    QContainManager::Existing()->OpenModuleByIndex(ACS_MODULE, 0, false);
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::CurrentPage());
    QVERIFY(frame != nullptr);
    QTRY_VERIFY(frame->GetToolList()->isVisible());
    const qint64 mainDoor = E2EClient::ChannelKey(m_controller, MeridLogic::ChannelDoor, 0);
    QVERIFY(ArmDoorEventWithCamera(frame, mainDoor, kCardOpen, m_camera));
    auto* alarm = main->findChild<VideoTalkAlarmDialog*>();
    EventLinkVideo* event = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    QVERIFY(alarm != nullptr && event != nullptr);
    QTalToolBar* bar = main->GetToolBar();
    // The screenshot's path is shared by every copy of this test that runs at once (a group run several
    // times side by side): what tells is the writing of this run's picture, not the file found later.
    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_alarmoverdialog.png");
    bool pictureSaved = false;
    // The question is the real box, answered by a click.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);

    QPointer<QSystemConfigDlg> config;
    QLineEdit* sender = nullptr;
    bool configModal = false;
    bool typing = false;
    bool alarmShown = false;
    bool alarmOverConfig = false;
    bool alarmClosed = false;
    bool eventShown = false;
    bool eventClosed = false;
    bool configStayed = false;
    QString typed;
    QPointer<LXGUI::LXMessageBox> question;
    bool asked = false;
    bool secondCameAndWent = false;
    bool alarmUnderQuestion = false;
    bool refreshed = false;
    bool refreshedUnderQuestion = false;
    bool questionAnswered = false;

    // In the question's own loop: a second modal window comes and goes, the pop-up comes and is refreshed.
    const auto atQuestion = [&] {
        question = qobject_cast<LXGUI::LXMessageBox*>(QApplication::activeModalWidget());
        asked = question != nullptr && question->Text() == QLatin1String("Quit without saving?");
        if (!asked)
            return;
        QDialog second(question);
        second.setWindowModality(Qt::ApplicationModal);
        second.setGeometry(question->geometry().adjusted(20, 20, -20, -20));
        second.show();
        secondCameAndWent = QTest::qWaitForWindowExposed(&second) && QApplication::activeModalWidget() == &second;
        second.hide();
        secondCameAndWent = secondCameAndWent && QApplication::activeModalWidget() == question;

        alarmUnderQuestion = RaiseRoomAlarm(kSmoke) && ShownInTime(alarm) && !LiesOver(alarm, question) &&
                             LiesOver(alarm, config) && QApplication::activeModalWidget() == question;
        refreshed = RaiseRoomAlarm(kEmergencyButton) &&
                    QTest::qWaitFor([alarm] { return AlarmType(alarm) == QLatin1String("Emergency Button"); }, KorvaneTest::WaitMs(5000));
        refreshedUnderQuestion = refreshed && alarm->isVisible() && !LiesOver(alarm, question) &&
                                 QApplication::activeModalWidget() == question;
        QRect area = main->frameGeometry().united(config->frameGeometry()).united(alarm->frameGeometry());
        pictureSaved = GrabScreen(area.united(question->frameGeometry())).save(picture);
        questionAnswered =
            ClickThroughWindow(question->findChild<QPushButton*>(QStringLiteral("LXMessageBoxButton_400"))) &&
            QTest::qWaitFor([&] { return question == nullptr || !question->isVisible(); }, KorvaneTest::WaitMs(5000));
    };
    // In System Config's own loop: the operator types the sender while the alarms come.
    const auto inConfig = [&] {
        config = bar->SystemConfigDialog();
        configModal = config != nullptr && QApplication::activeModalWidget() == config;
        if (!configModal)
            return;
        const int page = config->IndexOfButton(QStringLiteral("btnEvent"));
        const int target = config->PageScrollValue(page);
        QScrollBar* scroll = config->ScrollArea()->verticalScrollBar();
        sender = config->findChild<QLineEdit*>(QStringLiteral("edtSender"));
        auto* smtp = config->findChild<QAbstractButton*>(QStringLiteral("chkSMTP"));
        // The mail settings show once "SMTP" is ticked.
        typing = sender != nullptr && smtp != nullptr && ClickThroughWindow(config->NavigationButtons().at(page)) &&
                 QTest::qWaitFor([&] { return scroll->value() == target; }, KorvaneTest::WaitMs(5000)) &&
                 (smtp->isChecked() || (config->ScrollArea()->ensureWidgetVisible(smtp), ClickBox(smtp))) &&
                 QTest::qWaitFor([&] { return sender->isVisible(); }, KorvaneTest::WaitMs(5000)) &&
                 // The operator scrolls each to view.
                 (config->ScrollArea()->ensureWidgetVisible(sender), ClickThroughWindow(sender)) &&
                 QTest::qWaitFor([&] { return sender->hasFocus(); }, KorvaneTest::WaitMs(5000));
        if (!typing) {
            config->done(QDialog::Rejected);
            return;
        }
        Type(QStringLiteral("ops"));

        alarmShown = RaiseRoomAlarm(kSmoke) && ShownInTime(alarm);
        alarmOverConfig = alarmShown && LiesOver(alarm, config);
        Type(QStringLiteral("@site"));
        alarmClosed = ClickThroughWindow(alarm->findChild<QPushButton*>(QStringLiteral("btnOk"))) &&
                      QTest::qWaitFor([alarm] { return !alarm->isVisible(); }, KorvaneTest::WaitMs(5000));

        eventShown = Sim::Site::Instance()->SwipeCard(kControllerSerial, 0, 0, "10000001") && ShownInTime(event);
        Type(QStringLiteral(".test"));
        eventClosed = ClickThroughWindow(event->findChild<QPushButton*>(QStringLiteral("m_btnOk"))) &&
                      QTest::qWaitFor([event] { return !event->isVisible(); }, KorvaneTest::WaitMs(5000));
        typed = sender->text();
        configStayed = config->isVisible() && QApplication::activeModalWidget() == config;

        // Cancel with a change asks; the question runs its own loop.
        QTimer::singleShot(0, this, atQuestion);
        ClickThroughWindow(config->GetButton(LXGUI::LXCustomDialog::Cancel));
    };
    QTimer::singleShot(0, this, inConfig);
    // Nothing is left open when a step never comes.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [&] {
        if (question != nullptr && question->isVisible())
            question->Press(LXGUI::LXMessageBox::Cancel);
        if (config != nullptr && config->isVisible())
            config->done(QDialog::Rejected);
    });
    guard.start(90000);
    bar->ConfigButton()->click();
    if (config != nullptr && config->isVisible())
        config->done(QDialog::Rejected);
    guard.stop();
    m_client->Env().Boxes().Install();

    QVERIFY2(configModal, "System Config runs modally");
    QVERIFY2(typing, "the operator types into System Config's sender");
    QVERIFY2(alarmShown, "the room's smoke alarm shows within 2 s over System Config");
    QVERIFY2(alarmOverConfig, "the alarm pop-up lies over System Config");
    QVERIFY2(alarmClosed, "the alarm pop-up's OK closes it with a click");
    QVERIFY2(eventShown, "the access event shows within 2 s over System Config");
    QVERIFY2(eventClosed, "the access-event pop-up's OK closes it with a click");
    QCOMPARE(typed, QStringLiteral("ops@site.test"));
    QVERIFY2(configStayed, "System Config stays open and modal");
    QVERIFY2(asked, "Cancel asks whether to quit without saving");
    QVERIFY2(secondCameAndWent, "a second modal window comes over the question and goes");
    QVERIFY2(alarmUnderQuestion, "the alarm pop-up comes beneath the open question");
    QVERIFY2(refreshedUnderQuestion, "the refreshed alarm pop-up stays beneath the question");
    QVERIFY2(pictureSaved, qPrintable(picture));
    QVERIFY2(questionAnswered, "a click answers the question");
    QTRY_VERIFY(config == nullptr || !config->isVisible());
    // The pop-up is there still, and takes its clicks once the question is answered.
    QVERIFY(alarm->isVisible());
    QVERIFY(ClickThroughWindow(alarm->findChild<QPushButton*>(QStringLiteral("btnCancel"))));
    QTRY_VERIFY(!alarm->isVisible());
}

QTEST_MAIN(TestAlarmOverDialog)
#include "tst_alarmoverdialog.moc"
