// End to end: the live view is in front of the client while the operator types a rule's name in the rule
// editor, a window of its own program. The Gate Door Station (added through the device list) raises a door
// alarm and then rings: the alarm pop-up and the call dialog come on top, each once handed the keyboard by
// the window system, and the keyboard goes back to the rule name. Every letter lands in the rule name and
// none works the live view's keys, where an "n" opens the video wall. Clicked, the call takes the keyboard;
// an "n" typed into it is the call's, and still no module opens. The picture shows the rule editor with the
// alarm and the call over the live view.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "VideoTalk/videotalkalarmdialog.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/whenshown.h"
#include "support/windowclick.h"

namespace {

using namespace GateDoorStation;

const int kDoorMagnetism = 0;
const int kRoom = 101;

bool WallTabOpen()
{
    QList<TabItemInfo> walls;
    QContainManager::GetInstance()->GetModuleTabs(TVWALL_MODULE, walls);
    return !walls.isEmpty();
}

// Letters as the keyboard sends them: to the window that has the keyboard, whichever that is.
void Type(const QString& letters)
{
    for (const QChar letter : letters) {
        QWindow* focus = QGuiApplication::focusWindow();
        QVERIFY(focus != nullptr);
        QTest::keyClick(focus, letter.toLatin1());
    }
}

// The rule editor's window, as the rule-settings program shows it: a window group of its own, so that the
// client's modal dialogs do not block it, as they block no other program's window.
struct RuleEditor
{
    QWidget window;
    QLineEdit* name = new QLineEdit(&window);

    RuleEditor()
    {
        window.setAttribute(Qt::WA_GroupLeader, true);
        window.setWindowTitle(QStringLiteral("Rule settings"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(name);
        name->setObjectName(QStringLiteral("ruleName"));
        name->setPlaceholderText(QStringLiteral("Rule name"));
        window.setGeometry(60, 60, 360, 80);
    }
};

} // namespace

class TestPopupKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void lettersStayWithTheWindowTheOperatorTypesIn();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestPopupKeyboard::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddThroughDeviceList(kStationName, kStationAddress) >= 0);
}

void TestPopupKeyboard::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestPopupKeyboard::lettersStayWithTheWindowTheOperatorTypesIn()
{
    QPointer<QSingleMainDlg> main = E2EClient::MainWindow();
    QVERIFY(main);
    auto* live = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(live != nullptr);
    QTRY_VERIFY(live->isVisible());
    QVERIFY(!WallTabOpen());
    auto* alarm = main->findChild<VideoTalkAlarmDialog*>();
    auto* call = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(alarm != nullptr && call != nullptr);
    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_popupkeyboard.png");
    QFile::remove(picture);

    RuleEditor editor;
    editor.window.show();
    editor.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor.window));
    editor.name->setFocus();
    QTRY_VERIFY(editor.name->hasFocus());
    Type(QStringLiteral("No"));
    QCOMPARE(editor.name->text(), QStringLiteral("No"));

    // Each window the keyboard went to, in order.
    QList<QPointer<QWindow>> focused;
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [&focused](QWindow* window) { focused << window; });
    const auto handedTo = [&focused](const QWidget* popup) {
        for (const QPointer<QWindow>& window : focused) {
            if (window != nullptr && window == popup->windowHandle())
                return true;
        }
        return false;
    };

    // The door alarm: its pop-up comes, the keyboard comes back to the rule name.
    Sim::SiteAlarm door;
    door.type = kDoorMagnetism;
    door.channel = kRoom;
    QVERIFY(Sim::Site::Instance()->RaiseAlarm(kStationSerial, door));
    QTRY_VERIFY_WITH_TIMEOUT(alarm->isVisible(), 10000);
    // The offscreen window system hands every window it shows the keyboard.
    QTRY_VERIFY(handedTo(alarm));
    QTRY_COMPARE(QGuiApplication::focusWindow(), editor.window.windowHandle());
    Type(QStringLiteral("rt"));
    QCOMPARE(editor.name->text(), QStringLiteral("Nort"));
    QVERIFY(!WallTabOpen());

    // The station rings while the operator goes on typing.
    bool called = false;
    bool keptWhileRinging = false;
    QString typedWhileRinging;
    bool wallWhileRinging = true;
    bool callTakesClick = false;
    bool wallAfterCallKey = true;
    // The call shows by itself.
    WhenShown ringing(call, [&](QWidget*) {
        called = true;
        keptWhileRinging = QTest::qWaitFor([&] { return handedTo(call); }, KorvaneTest::WaitMs(10000))
                           && QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == editor.window.windowHandle(); },
                                              KorvaneTest::WaitMs(5000));
        Type(QStringLiteral("h"));
        typedWhileRinging = editor.name->text();
        wallWhileRinging = WallTabOpen();
        QRect area = main->frameGeometry().united(editor.window.frameGeometry()).united(call->frameGeometry());
        if (alarm->isVisible())
            area = area.united(alarm->frameGeometry());
        GrabScreen(area).save(picture);

        // The operator clicks into the call: it has the keyboard now, and its keys are its own.
        ClickThroughWindow(call->GetCentralWidget());
        callTakesClick = QTest::qWaitFor([&] { return QApplication::activeWindow() == call; }, KorvaneTest::WaitMs(5000));
        Type(QStringLiteral("n"));
        wallAfterCallKey = WallTabOpen();
        call->OnClose();
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [call] {
        if (call->isVisible())
            call->OnClose();
    });
    guard.start(60000);
    QVERIFY(Sim::Site::Instance()->RingDoorStation(kStationSerial));
    QTRY_VERIFY_WITH_TIMEOUT(called, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!call->isVisible(), 20000);
    guard.stop();

    QVERIFY2(keptWhileRinging, "the rule name keeps the keyboard when the call comes");
    QCOMPARE(typedWhileRinging, QStringLiteral("North"));
    QVERIFY2(!wallWhileRinging, "no letter typed while the call rings works the live view");
    QVERIFY(QFile::exists(picture));
    QVERIFY2(callTakesClick, "a click into the call gives it the keyboard");
    QVERIFY2(!wallAfterCallKey, "a key typed into the call works no hot key of the main window");
    QCOMPARE(E2EClient::CurrentPage(), static_cast<QWidget*>(live));
    QCOMPARE(editor.name->text(), QStringLiteral("North"));
}

QTEST_MAIN(TestPopupKeyboard)
#include "tst_popupkeyboard.moc"
