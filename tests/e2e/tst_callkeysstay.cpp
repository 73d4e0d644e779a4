// End to end: the operator types a search into the person list of the access module, one key at a time,
// while the Gate Door Station rings and then while the resident of room 101 calls. Each call window comes
// up over the page and rings, once handed the keyboard by the window system, and the keyboard goes back to
// the search: every key, spaces and Return included, lands in the search field, none presses a button of
// the call window (Unlock, Accept), no question about the door is asked, the station's door stays shut and
// neither call is answered. The picture shows the ringing station over the page with the search typed.
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmessagebox.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acspersonspage.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/windowclick.h"

namespace {

using namespace GateDoorStation;

const int kRoom = 101;

qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// A key as the keyboard sends it: to the window that has the keyboard, whichever that is.
void TypeKey(QChar key)
{
    QWindow* focus = QGuiApplication::focusWindow();
    QVERIFY(focus != nullptr);
    if (key == QLatin1Char('\n'))
        QTest::keyClick(focus, Qt::Key_Return);
    else
        QTest::keyClick(focus, key.toLatin1());
}

void Type(const QString& keys)
{
    for (const QChar key : keys)
        TypeKey(key);
}

} // namespace

class TestCallKeysStay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void keysTypedAcrossRingsStayInTheSearch();

private:
    // Rings, then types the keys one at a time while the call rings: one the moment the window system hands
    // the call window the keyboard, the others once it is up. True when every key was typed.
    bool TypeAcrossRing(const std::function<bool()>& ring, const QString& keys);

    std::unique_ptr<E2EClient> m_client;
    VideoTalkCommunicateDialog* m_call = nullptr;
    int m_keysHandedToCall = 0;
};

void TestCallKeysStay::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddThroughDeviceList(kStationName, kStationAddress) >= 0);
}

void TestCallKeysStay::cleanupTestCase()
{
    if (m_call != nullptr && m_call->isVisible())
        m_call->OnClose();
    m_client.reset();
}

bool TestCallKeysStay::TypeAcrossRing(const std::function<bool()>& ring, const QString& keys)
{
    // The keys come from the event loop, as the keyboard's do, whatever loop runs: a window run with its own
    // loop while it rings would see them too.
    bool strayTyped = false;
    bool rang = false;
    int next = 0;
    QTimer typist;
    typist.setInterval(20);
    connect(&typist, &QTimer::timeout, this, [&] {
        if (!rang) {
            rang = ring();
            if (!rang)
                typist.stop();
            return;
        }
        // The rest of the keys once the call window is up.
        if (!m_call->isVisible() || next >= keys.size())
            return;
        TypeKey(keys.at(next++));
        if (next >= keys.size())
            typist.stop();
    });
    const QMetaObject::Connection handed =
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [&](QWindow* window) {
            if (strayTyped || window == nullptr || window != m_call->windowHandle() || next >= keys.size())
                return;
            // The moment the window system hands the call window the keyboard.
            strayTyped = true;
            ++m_keysHandedToCall;
            TypeKey(keys.at(next++));
        });
    const auto disconnectHanded = qScopeGuard([handed] { disconnect(handed); });
    typist.start();
    return QTest::qWaitFor([&] { return !typist.isActive(); }, KorvaneTest::WaitMs(20000)) && rang && next == keys.size();
}

void TestCallKeysStay::keysTypedAcrossRingsStayInTheSearch()
{
    QPointer<QSingleMainDlg> main = E2EClient::MainWindow();
    QVERIFY(main);
    m_call = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(m_call != nullptr);
    ACSUserManagerWidget* page = OpenPersonsPage();
    QVERIFY(page != nullptr);
    auto* search = page->findChild<QLineEdit*>(QStringLiteral("lineEditCardNo"));
    QVERIFY(search != nullptr);
    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_callkeysstay.png");
    QFile::remove(picture);

    // Any question the call window asked would show here: none may be asked.
    QStringList asked;
    m_client->Env().Boxes().SetPolicy([&asked](const LXGUI::MessageBoxRequest& request) {
        asked << request.text;
        return int(LXGUI::LXMessageBox::Cancel);
    });
    QSignalSpy answered(m_call, &VideoTalkCommunicateDialog::SignalUpdateRecordList);
    QSignalSpy searched(search, &QLineEdit::returnPressed);

    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    QVERIFY(ClickThroughWindow(search));
    QTRY_VERIFY(search->hasFocus());
    const qint64 from = Now();
    Type(QStringLiteral("ada "));

    // The station rings while the operator types on.
    QVERIFY2(TypeAcrossRing([] { return Sim::Site::Instance()->RingDoorStation(kStationSerial); },
                            QStringLiteral("at the gate\n")),
             "the keys are typed while the station's call window rings");
    QTRY_COMPARE(QGuiApplication::focusWindow(), main->windowHandle());
    QCOMPARE(search->text(), QStringLiteral("ada at the gate"));
    QCOMPARE(searched.size(), 1);
    QVERIFY2(m_call->isVisible(), "the station still rings");
    QVERIFY(QTest::qWaitFor([this] { return ShowsStationPicture(m_call); }, KorvaneTest::WaitMs(10000)));
    GrabScreen(main->frameGeometry().united(m_call->frameGeometry())).save(picture);
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QLatin1Char('|'))));
    QVERIFY2(!GateLockOpen() && !RemoteUnlockRecorded(from, Now()), "the station received no unlock");
    QVERIFY2(answered.isEmpty(), "the station's call is not answered");
    QCOMPARE(Sim::Site::Instance()->TalkAudioReceived(kStationAddress), int64_t(0));
    // The visitor gives up.
    QVERIFY(Sim::Site::Instance()->HangUpIntercom(kStationSerial, 0, true));
    QTRY_VERIFY_WITH_TIMEOUT(!m_call->isVisible(), 20000);

    // The resident of room 101 calls while the operator types on.
    QVERIFY2(TypeAcrossRing([] { return Sim::Site::Instance()->CallFromIndoorMonitor(kStationSerial, kRoom); },
                            QStringLiteral(" with a box\n")),
             "the keys are typed while the room's call window rings");
    QTRY_COMPARE(QGuiApplication::focusWindow(), main->windowHandle());
    QCOMPARE(search->text(), QStringLiteral("ada at the gate with a box"));
    QCOMPARE(searched.size(), 2);
    QVERIFY2(m_call->isVisible(), "the room still calls");
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QLatin1Char('|'))));
    QVERIFY2(answered.isEmpty(), "the room's call is not answered");
    QVERIFY2(!GateLockOpen() && !RemoteUnlockRecorded(from, Now()), "the station received no unlock");
    QVERIFY(Sim::Site::Instance()->HangUpIntercom(kStationSerial, kRoom, true));
    QTRY_VERIFY_WITH_TIMEOUT(!m_call->isVisible(), 20000);

    QVERIFY2(m_keysHandedToCall == 2, "the window system handed each call window the keyboard");
    QVERIFY(QFile::exists(picture));
}

QTEST_MAIN(TestCallKeysStay)
#include "tst_callkeysstay.moc"
