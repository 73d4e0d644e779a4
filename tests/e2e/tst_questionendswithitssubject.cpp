// End to end on an X server of the test's own, without a window manager and with openbox: a door question
// ends with what it asks about, and blocks only the window it asks over. The operator adds the site's Gate
// Door Station and a second station at the back gate through the device list, and the Ruf Doors controller
// whose doors ask the platform about every card.
// (1) The gate rings, the operator accepts it and clicks Unlock; with "Are you sure to unlock?" open the
// visitor hangs up: the question closes by itself, the operator is told the door was not unlocked, and when
// the same station (or the other one) rings again in the same call window, the operator's click on Accept
// takes the call. (2) A card at Ruf Hall asks for remote verification; the operator clicks Remote open and
// leaves "Are you sure to open the door?" open while the main window still takes a click: when the
// request's time runs out the question closes by itself, told, and no door opens.
// Every click goes through the X server, where a modal window takes away what is not its own.
// ctest-x-lanes: nowm openbox
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QPushButton>
#include <QPointer>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include "ACS/ACSLogManager/acseventschemeeditor.h"
#include "ACS/ACSLogManager/acseventschemeeditorform.h"
#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/Common/qtaluievent.h"
#include "facetta/lximppushbutton.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxswitchbutton.h"
#include "lxgui/lxtoollistview.h"
#include "meridlogic/meridlogicrecords.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/backgatesite.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/noticetexts.h"
#include "support/strayboxes.h"
#include "support/xserver/xscreen.h"
#include "support/xserver/xtestmain.h"

namespace {

using namespace GateDoorStation;
using namespace BackGateSite;

const char kNotUnlocked[] = "The call has ended: the door was not unlocked.";
const char kRufName[] = "Ruf Doors";
const char kRufAddress[] = "192.168.1.139";
const char kRufSerial[] = "KVAC0039";
constexpr int kRufHall = 0;
constexpr int kRemoteVerification = 143;
constexpr int kIgnoreSeconds = 15;

bool LockOpen(const char* serial, int door)
{
    bool open = false;
    return Sim::Site::Instance()->DoorState(serial, door, nullptr, &open) && open;
}

// The click-only question of that text shown now; null when none.
LXGUI::LXMessageBox* ShownQuestion(const QString& text)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<LXGUI::LXMessageBox*>(window);
        if (box != nullptr && box->isVisible() && box->IsClickOnly() && box->Text() == text)
            return box;
    }
    return nullptr;
}

// The notice boxes shown now (what the operator is told over a window), by their text.
QStringList ShownNotices()
{
    QStringList texts;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<LXGUI::LXMessageBox*>(window);
        if (box != nullptr && box->isVisible() && !box->IsClickOnly())
            texts << box->Text();
    }
    return texts;
}

// Counts the mouse presses a window is given; a window a modal one blocks is given none.
class PressCounter : public QObject
{
public:
    explicit PressCounter(QObject* window) : m_window(window) { window->installEventFilter(this); }
    ~PressCounter() override
    {
        if (m_window != nullptr)
            m_window->removeEventFilter(this);
    }
    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++m_count;
        return false;
    }

private:
    QPointer<QObject> m_window;
    int m_count = 0;
};

// A point of the window's own on the screen that no other window of the client covers; null when none.
QPoint UncoveredPoint(const QWidget* window)
{
    const QRect area = window->geometry();
    for (int y = area.top() + 40; y < area.bottom(); y += 24) {
        for (int x = area.left() + 8; x < area.right(); x += 24) {
            const QPoint point(x, y);
            bool covered = false;
            for (const QWidget* other : QApplication::topLevelWidgets()) {
                if (other != window && other->isVisible() && other->frameGeometry().adjusted(-4, -4, 4, 4).contains(point))
                    covered = true;
            }
            if (!covered)
                return point;
        }
    }
    return QPoint();
}

QString Lane()
{
    return QLatin1String(XTestServer::LaneName(XTestServer::LaneFromEnvironment()));
}

} // namespace

class TestQuestionEndsWithItsSubject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void unlockQuestionEndsWithItsCall_data();
    void unlockQuestionEndsWithItsCall();
    void remoteOpenQuestionEndsWithItsRequest();

private:
    QAbstractButton* CallButton(const char* name) const
    {
        return m_call->findChild<QAbstractButton*>(QLatin1String(name));
    }
    // The operator's click on a button of the call window once it shows; false when it did not.
    bool ClickCallButton(const char* name)
    {
        QAbstractButton* button = CallButton(name);
        XScreen& screen = XScreen::Instance();
        return button != nullptr &&
               QTest::qWaitFor([&] { return button->isVisible() && button->isEnabled() && screen.InFront(button); },
                               XScreen::kWaitMs) &&
               screen.Click(button);
    }
    bool Talking() const { return CallButton("btnHangUp")->isVisible() && !CallButton("btnAccept")->isVisible(); }

    QTemporaryDir m_dir;
    std::unique_ptr<E2EClient> m_client;
    std::unique_ptr<StrayBoxes> m_stray;
    VideoTalkCommunicateDialog* m_call = nullptr;
    EventLinkVideo* m_popup = nullptr;
};

void TestQuestionEndsWithItsSubject::initTestCase()
{
    QVERIFY(XScreen::Instance().Available());
    QVERIFY(m_dir.isValid());
    const QString site = BackGateSite::Write(m_dir.path());
    QVERIFY(!site.isEmpty());
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start(site);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddThroughDeviceList(kStationName, kStationAddress) >= 0);
    QVERIFY(E2EClient::AddThroughDeviceList(kBackName, kBackAddress) >= 0);
    const qint64 ruf = E2EClient::AddSiteDevice(kRufName, kRufAddress);
    QVERIFY(ruf >= 0);
    // Calls ring and last long enough that nobody gives up within the test.
    Sim::Site::Instance()->SetIntercomTimes(120, 600);
    m_call = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(m_call != nullptr);

    // The operator arms Ruf Hall's remote-verification requests.
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::OpenModule(ACS_MODULE));
    QVERIFY(frame != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(frame->GetToolList()->isVisible(), 10000);
    const qint64 channel = E2EClient::ChannelKey(ruf, MeridLogic::ChannelDoor, kRufHall);
    QVERIFY(AcsConsoleClicks::ArmNormalEvent(frame, channel, kRemoteVerification));
    m_popup = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    QVERIFY(m_popup != nullptr);
    QVERIFY(XScreen::Instance().WaitShown(E2EClient::MainWindow()));
    // The questions show for real and only the operator's clicks answer them.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_stray.reset(new StrayBoxes);
}

void TestQuestionEndsWithItsSubject::cleanupTestCase()
{
    m_stray.reset();
    m_client.reset();
}

void TestQuestionEndsWithItsSubject::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<LXGUI::LXMessageBox*>(window))
            box->Close();
    }
    for (int session = 0; session < 3 && m_call->isVisible(); ++session) {
        if (CallButton("btnAccept")->isVisible())
            QTest::mouseClick(CallButton("btnAccept"), Qt::LeftButton);
        if (QTest::qWaitFor([&] { return CallButton("btnHangUp")->isVisible(); }, KorvaneTest::WaitMs(5000)))
            QTest::mouseClick(CallButton("btnHangUp"), Qt::LeftButton);
        (void)QTest::qWaitFor([&] { return !m_call->isVisible(); }, KorvaneTest::WaitMs(5000));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_popup->isVisible(), (kIgnoreSeconds + 10) * 1000);
    for (const char* serial : {kStationSerial, kBackSerial})
        Sim::Site::Instance()->SetDoorOpen(serial, kGateLock, false);
    Sim::Site::Instance()->SetDoorOpen(kRufSerial, kRufHall, false);
}

void TestQuestionEndsWithItsSubject::unlockQuestionEndsWithItsCall_data()
{
    QTest::addColumn<QString>("nextSerial");
    QTest::newRow("the same station rings again") << QString::fromLatin1(kStationSerial);
    QTest::newRow("another station rings") << QString::fromLatin1(kBackSerial);
}

void TestQuestionEndsWithItsSubject::unlockQuestionEndsWithItsCall()
{
    QFETCH(QString, nextSerial);
    Sim::Site* site = Sim::Site::Instance();
    QVERIFY(site->RingDoorStation(kStationSerial));
    QTRY_VERIFY_WITH_TIMEOUT(m_call->isVisible(), 10000);
    QVERIFY(ClickCallButton("btnAccept"));
    QTRY_VERIFY_WITH_TIMEOUT(Talking() && ShowsStationPicture(m_call, kStationSerial), 10000);

    const int toldBefore = NoticeTexts().count(QString::fromLatin1(kNotUnlocked));
    QVERIFY(ClickCallButton("btnUnlock"));
    const QString asked = QStringLiteral("Are you sure to unlock?");
    QTRY_VERIFY_WITH_TIMEOUT(ShownQuestion(asked) != nullptr, 10000);
    QPointer<LXGUI::LXMessageBox> question = ShownQuestion(asked);
    // It holds the call window alone: a click on Hang Up meanwhile ends nothing.
    QCOMPARE(question->BlockedWindow(), static_cast<QWidget*>(m_call));
    QVERIFY(XScreen::Instance().Click(CallButton("btnHangUp")));
    QVERIFY(!QTest::qWaitFor([&] { return !Talking(); }, 1500));

    // The visitor leaves: the question goes with the call, and the operator is told.
    QVERIFY(site->HangUpIntercom(kStationSerial, 0));
    QTRY_VERIFY2_WITH_TIMEOUT(question == nullptr || !question->isVisible(), "the question stayed open", 10000);
    QTRY_COMPARE_WITH_TIMEOUT(NoticeTexts().count(QString::fromLatin1(kNotUnlocked)), toldBefore + 1, 10000);

    // The next call rings in the same window; the operator's click on Accept takes it.
    const QByteArray next = nextSerial.toLatin1();
    QTRY_VERIFY_WITH_TIMEOUT(!m_call->isVisible() || !CallButton("btnHangUp")->isVisible(), 10000);
    QVERIFY(site->RingDoorStation(next.constData()));
    QTRY_VERIFY_WITH_TIMEOUT(m_call->isVisible() && CallButton("btnAccept")->isVisible(), 10000);
    QVERIFY(ClickCallButton("btnAccept"));
    QTRY_VERIFY2_WITH_TIMEOUT(Talking() && ShowsStationPicture(m_call, next.constData()), "Accept took no call", 10000);
    XScreen::Instance().SaveScreenshot(QStringLiteral("e2e_questionendswithitssubject_call_%1_%2")
                                           .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')), Lane()));
    QVERIFY(!LockOpen(kStationSerial, kGateLock) && !LockOpen(kBackSerial, kGateLock));
}

void TestQuestionEndsWithItsSubject::remoteOpenQuestionEndsWithItsRequest()
{
    auto* open = m_popup->findChild<QPushButton*>(QStringLiteral("m_btnOpen"));
    auto* ok = m_popup->findChild<QPushButton*>(QStringLiteral("m_btnOk"));
    QVERIFY(open != nullptr && ok != nullptr);
    const QDateTime swiped = QDateTime::currentDateTime();
    QVERIFY(Sim::Site::Instance()->SwipeCard(kRufSerial, kRufHall, 0, "30000001"));
    QTRY_VERIFY_WITH_TIMEOUT(m_popup->isVisible() && open->isVisible() && m_popup->IsRemotePending(), 10000);
    XScreen& screen = XScreen::Instance();
    QVERIFY(QTest::qWaitFor([&] { return screen.InFront(open); }, XScreen::kWaitMs));
    QVERIFY(screen.Click(open));
    const QString asked = QStringLiteral("Are you sure to open the door?");
    QTRY_VERIFY_WITH_TIMEOUT(ShownQuestion(asked) != nullptr, 10000);
    QPointer<LXGUI::LXMessageBox> question = ShownQuestion(asked);
    QCOMPARE(question->BlockedWindow(), static_cast<QWidget*>(m_popup));

    // The countdown the operator sees runs on while the question is open.
    const QString countdown = ok->text();
    QTRY_VERIFY_WITH_TIMEOUT(ok->text() != countdown && ok->text().startsWith(QStringLiteral("Ignore(")), 5000);
    // The main window is not blocked by it: a click into it reaches it.
    QSingleMainDlg* main = E2EClient::MainWindow();
    PressCounter presses(main->windowHandle());
    const QPoint free = UncoveredPoint(main);
    QVERIFY2(!free.isNull(), "every point of the main window is covered");
    QVERIFY(screen.ClickAt(free));
    QTRY_VERIFY2_WITH_TIMEOUT(presses.Count() > 0, "the main window took no click", 10000);

    const QString told = QStringLiteral(
        "The request for Ruf Doors/Ruf Hall timed out while the question was open: the door was not opened.");
    QTRY_VERIFY_WITH_TIMEOUT(question == nullptr || !question->isVisible(), (kIgnoreSeconds + 5) * 1000);
    const qint64 endedAfter = swiped.msecsTo(QDateTime::currentDateTime());
    QVERIFY2(endedAfter >= (kIgnoreSeconds - 1) * 1000 && endedAfter < (kIgnoreSeconds + 5) * 1000,
             qPrintable(QStringLiteral("%1 ms; told: %2").arg(endedAfter).arg(ShownNotices().join(QLatin1Char('|')))));
    QTRY_VERIFY2_WITH_TIMEOUT(ShownNotices().contains(told), qPrintable(ShownNotices().join(QLatin1Char('\n'))),
                              10000);
    screen.SaveScreenshot(QStringLiteral("e2e_questionendswithitssubject_request_%1").arg(Lane()));
    // Had a command gone out, the door would have opened well within this.
    QVERIFY(!QTest::qWaitFor([] { return LockOpen(kRufSerial, kRufHall); }, 1500));
}

KORVANE_X_TEST_MAIN(TestQuestionEndsWithItsSubject)
#include "tst_questionendswithitssubject.moc"
