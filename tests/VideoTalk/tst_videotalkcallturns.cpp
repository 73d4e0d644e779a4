// The call window while a session runs and something else comes: a second caller waits its turn, named in
// the window; the screen lock holds calls back and ends the session shown; closing the client ends every
// session it holds.

#include "VideoTalk/callwindowfixture.h"

using namespace CallWindowTest;

class TestVideoTalkCallTurns : public QObject, public CallWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { InitCase(); }
    void cleanupTestCase() { CleanupCase(); }
    void init() { Init(); }
    void cleanup() { Cleanup(); }
    void aCallDuringACallWaitsItsTurn();
    void aWaitingCallerWhoGivesUpIsMissed();
    void aCallerWhoWaitsIsNamedDuringARingOrAShout_data();
    void aCallerWhoWaitsIsNamedDuringARingOrAShout();
    void aCallBehindTheScreenLockRingsOnceUnlocked();
    void aCallerWhoGivesUpBehindTheScreenLockIsMissed();
    void theScreenLockEndsTheSessionShown_data();
    void theScreenLockEndsTheSessionShown();
    void closingTheClientEndsItsSessions_data();
    void closingTheClientEndsItsSessions();
};

// Room 101 calls while the operator talks with the station's visitor: the talk goes on, and once the visitor
// has left, the room's call, still ringing, comes up and is taken.
void TestVideoTalkCallTurns::aCallDuringACallWaitsItsTurn()
{
    Sim::Site* site = m_live->site.Site();
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    int sessions = 0;
    bool roomTaken = false;
    DuringSession([&] {
        if (++sessions == 1) {
            QTRY_COMPARE(Window0().nState, 1);
            Click(dialog, "btnAccept");
            QTRY_VERIFY(site->TalkAudioReceived(kGateAddress) > 0);
            QVERIFY(site->CallFromIndoorMonitor(kGateSerial, kRoom));
            QTRY_COMPARE(m_inserted->size(), 2);
            QCOMPARE(m_inserted->at(1).at(0).toString(), QString::fromLatin1(kRoom101));
            QVERIFY(m_inserted->at(1).at(1).toBool());
            QCOMPARE(dialog->GetTitle(), QStringLiteral("You are talking to building1 unit1 "));
            QCOMPARE(Window0().bTalkOpen, 1);
            QVERIFY(!dialog->GetRingSound());
            // The operator sees who waits, over the station's picture, and hears a short tone once.
            QVERIFY(Shown(dialog, "lblWaitingCall"));
            QCOMPARE(Text(dialog, "lblWaitingCall"), QStringLiteral("Also calling: building1 unit1 room101"));
            QVERIFY(Child<QWidget>(dialog, "lblWaitingCall")->geometry().bottom() <=
                    Child<QWidget>(dialog, "wgtRealPlayCtrl")->geometry().bottom());
            QVERIFY(dialog->GetWaitingTone());
            QCOMPARE(dialog->GetWaitingTone()->loops(), 1);
            QVERIFY(dialog->GetWaitingTone()->fileName().endsWith(QStringLiteral("/waiting.wav")));
            QVERIFY(QFileInfo::exists(dialog->GetWaitingTone()->fileName()));

            QVERIFY(site->HangUpIntercom(kGateSerial, 0));
            QTRY_COMPARE(Text(dialog, "lblReDialTalk"), QStringLiteral("The call is end!"));
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 4000);
            return;
        }
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->GetTitle(), QStringLiteral("Building1 unit1 room101 is calling you"));
        QVERIFY(Shown(dialog, "btnAccept"));
        QVERIFY(!Shown(dialog, "btnUnlock"));
        // Nobody waits behind the room's call.
        QVERIFY(!Shown(dialog, "lblWaitingCall"));
        QVERIFY(dialog->GetRingSound());
        // The countdown shows the ring time the caller has left, not a full one (30 s, 29 at the first tick):
        // the room has rung for the seconds the ended call's closing took (a coarse 3 s, which may end early).
        QTRY_VERIFY(!Text(dialog, "lblTime").isEmpty());
        QVERIFY2(Text(dialog, "lblTime") < QStringLiteral("00:00:29"), qPrintable(Text(dialog, "lblTime")));

        Click(dialog, "btnAccept");
        QCOMPARE(dialog->GetTitle(), QStringLiteral("You are talking to building1 unit1 room101"));
        QCOMPARE(Window0().bTalkOpen, 1);
        QTRY_VERIFY(site->TalkAudioReceived(kRoom101Address) > 0);
        roomTaken = true;
        dialog->OnCloseBtmClicked();
        QTRY_VERIFY(!dialog->isVisible());
    });
    QVERIFY(site->RingDoorStation(kGateSerial));
    QTRY_VERIFY_WITH_TIMEOUT(sessions == 2 && m_sessionDone, 25000);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(roomTaken);
    // Both calls were taken in the call list, the station's first.
    QCOMPARE(m_updated->size(), 2);
    QCOMPARE(m_updated->at(0).at(0).toString(), QString::fromLatin1(kGateCode));
    QCOMPARE(m_updated->at(1).at(0).toString(), QString::fromLatin1(kRoom101));
    QTRY_VERIFY(static_cast<MeridLogic::CVideoTalkManager*>(Talk())->ActiveSessions().empty());
}

// Room 101 calls during the station's talk and gives up before the talk ends: its call stays missed, the
// talk goes on, and nothing comes up after it.
void TestVideoTalkCallTurns::aWaitingCallerWhoGivesUpIsMissed()
{
    Sim::Site* site = m_live->site.Site();
    // The room rings out while the test still looks at it waiting: on a loaded machine its call reaches the
    // window later, and a fixed two seconds could run out before.
    site->SetIntercomTimes(KorvaneTest::WaitMs(2000) / 1000, 120);
    auto* talk = static_cast<MeridLogic::CVideoTalkManager*>(Talk());
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    int sessions = 0;
    DuringSession([&] {
        ++sessions;
        Click(dialog, "btnAccept");
        QVERIFY(site->CallFromIndoorMonitor(kGateSerial, kRoom));
        QTRY_COMPARE(m_inserted->size(), 2);
        QVERIFY(Shown(dialog, "lblWaitingCall"));
        QTRY_COMPARE_WITH_TIMEOUT(talk->ActiveSessions().size(), size_t(1), 5000);
        // The room gave up: nobody waits any more.
        QTRY_VERIFY(!Shown(dialog, "lblWaitingCall"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->GetTitle(), QStringLiteral("You are talking to building1 unit1 "));
        QCOMPARE(Window0().bTalkOpen, 1);

        QVERIFY(site->HangUpIntercom(kGateSerial, 0));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 4000);
    });
    QVERIFY(site->RingDoorStation(kGateSerial));
    QVERIFY(WaitSessionDone());
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(sessions, 1);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->GetRingSound());
    QCOMPARE(m_inserted->at(1).at(0).toString(), QString::fromLatin1(kRoom101));
    QVERIFY(m_inserted->at(1).at(1).toBool());
    QCOMPARE(m_updated->size(), 1);
    QCOMPARE(m_updated->at(0).at(0).toString(), QString::fromLatin1(kGateCode));
    QTRY_VERIFY(talk->ActiveSessions().empty());
}

// Room 101 calls while the station rings or while the operator shouts to it: the session goes on, the line
// over the video names the room, and once the session is closed the room's call rings in its place.
void TestVideoTalkCallTurns::aCallerWhoWaitsIsNamedDuringARingOrAShout_data()
{
    QTest::addColumn<bool>("shout");
    QTest::addColumn<QString>("title");
    QTest::newRow("the station rings") << false << "Building1 unit1 is calling you";
    QTest::newRow("the operator shouts") << true << "You are shout: building1 unit1";
}

void TestVideoTalkCallTurns::aCallerWhoWaitsIsNamedDuringARingOrAShout()
{
    QFETCH(bool, shout);
    QFETCH(QString, title);
    Sim::Site* site = m_live->site.Site();
    auto* talk = static_cast<MeridLogic::CVideoTalkManager*>(Talk());
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    if (shout) {
        dialog->SetIncoming(false);
        dialog->SetDeviceId(m_gate);
        QCOMPARE(dialog->PrepareCall(VideoTalkCommunicateDialog::ModeShout, QString::fromLatin1(kGateCode)), 0);
        dialog->show();
    } else {
        QVERIFY(site->RingDoorStation(kGateSerial));
        QTRY_VERIFY(dialog->isVisible());
    }
    QTRY_COMPARE(talk->ActiveSessions().size(), size_t(1));
    QTRY_COMPARE(Window0().nState, 1);
    QVERIFY(!Shown(dialog, "lblWaitingCall"));

    QVERIFY(site->CallFromIndoorMonitor(kGateSerial, kRoom));
    QTRY_VERIFY(Shown(dialog, "lblWaitingCall"));
    QCOMPARE(Text(dialog, "lblWaitingCall"), QStringLiteral("Also calling: building1 unit1 room101"));
    QVERIFY(dialog->GetWaitingTone());
    QCOMPARE(dialog->GetTitle(), title);
    QCOMPARE(QByteArray(Window0().strCameraId.c_str()), LivePlayFixture::Channel(0, m_gate));

    dialog->OnCloseBtmClicked();
    QTRY_COMPARE(dialog->GetTitle(), QStringLiteral("Building1 unit1 room101 is calling you"));
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(!Shown(dialog, "lblWaitingCall"));
    QVERIFY(dialog->GetRingSound());
    dialog->OnCloseBtmClicked();
    QTRY_VERIFY(!dialog->isVisible());
    QTRY_VERIFY(talk->ActiveSessions().empty());
}

namespace {
// Whether the simulated station's first door stands open.
bool GateOpen(Sim::Site* site)
{
    Sim::DeviceRecord gate;
    return site->FindBySerial(kGateSerial, &gate) && !gate.doors.empty() && gate.doors.front().open;
}
} // namespace

// The station rings behind the screen lock: nothing comes up (no Unlock for whoever stands at the client),
// the call is missed in the list; the operator unlocks while it still rings, and it comes up, is taken and
// opens the door.
void TestVideoTalkCallTurns::aCallBehindTheScreenLockRingsOnceUnlocked()
{
    Sim::Site* site = m_live->site.Site();
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    bool unlockedScreen = false;
    bool opened = false;
    int asked = 0;
    DuringSession([&] {
        unlockedScreen = !QSystem::GetInstance()->m_ScreenLocked;
        QCOMPARE(Text(dialog, "lblTalkTime"), QStringLiteral("Accept Time:"));
        QVERIFY(dialog->GetRingSound());
        QTRY_COMPARE(Window0().nState, 1);
        Click(dialog, "btnAccept");
        QTRY_VERIFY(site->TalkAudioReceived(kGateAddress) > 0);
        LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest&) {
            ++asked;
            return int(LXGUI::LXMessageBox::Ok);
        });
        Click(dialog, "btnUnlock");
        LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
        opened = asked == 1 && QTest::qWaitFor([site] { return GateOpen(site); }, KorvaneTest::WaitMs(5000));
        Click(dialog, "btnHangUp");
        QVERIFY(!dialog->isVisible());
    });
    QSystem::GetInstance()->SetScreenLocked(true);
    QVERIFY(site->RingDoorStation(kGateSerial));
    QTRY_COMPARE(m_inserted->size(), 1);
    QCOMPARE(m_inserted->at(0).at(0).toString(), QString::fromLatin1(kGateCode));
    QVERIFY(m_inserted->at(0).at(1).toBool());
    // What the dialog would do with the call has been done: it was queued before the list heard of it.
    bool handled = false;
    QMetaObject::invokeMethod(dialog, [&handled] { handled = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(handled);
    QVERIFY(!m_sessionDone);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->GetRingSound());
    QVERIFY(!GateOpen(site));

    QSystem::GetInstance()->SetScreenLocked(false);
    QVERIFY(WaitSessionDone());
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(unlockedScreen);
    QVERIFY2(opened, "the call taken after the unlock opens the door");
    // The call was listed once, as missed, and then as taken.
    QCOMPARE(m_inserted->size(), 1);
    QCOMPARE(m_updated->size(), 1);
    QCOMPARE(m_updated->at(0).at(0).toString(), QString::fromLatin1(kGateCode));
    QTRY_VERIFY(static_cast<MeridLogic::CVideoTalkManager*>(Talk())->ActiveSessions().empty());
}

// The station gives up ringing before the operator unlocks: the call stays missed, and the unlock brings
// up nothing.
void TestVideoTalkCallTurns::aCallerWhoGivesUpBehindTheScreenLockIsMissed()
{
    Sim::Site* site = m_live->site.Site();
    site->SetIntercomTimes(2, 120);
    auto* talk = static_cast<MeridLogic::CVideoTalkManager*>(Talk());
    QSignalSpy hungUp(m_dialog.get(), &VideoTalkCommunicateDialog::SignalNotifyCallHangup);
    bool ran = false;
    DuringSession([&] { ran = true; });
    QSystem::GetInstance()->SetScreenLocked(true);
    QVERIFY(site->RingDoorStation(kGateSerial));
    QTRY_COMPARE(m_inserted->size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(hungUp.size() == 1, 10000);
    QTRY_VERIFY(talk->ActiveSessions().empty());

    QSystem::GetInstance()->SetScreenLocked(false);
    // The unlock is told queued: what is queued after it runs once it has been handled.
    bool handled = false;
    QMetaObject::invokeMethod(m_dialog.get(), [&handled] { handled = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(handled);
    QVERIFY(!ran);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(!m_dialog->GetRingSound());
    QVERIFY(m_inserted->at(0).at(1).toBool());
    QCOMPARE(m_updated->size(), 0);
}

// Lock Screen during a session ends it as the operator's close would: the unit's session ends, the talk
// audio stops reaching it, nothing of the call stays on the screen, and the call list shows it as the close
// leaves it (a ring missed, a talk taken). After the unlock nothing comes back.
void TestVideoTalkCallTurns::theScreenLockEndsTheSessionShown_data()
{
    QTest::addColumn<bool>("station");
    QTest::addColumn<bool>("accept");
    QTest::newRow("a station's ring") << true << false;
    QTest::newRow("a station's talk") << true << true;
    QTest::newRow("a room's ring") << false << false;
    QTest::newRow("a room's talk") << false << true;
}

void TestVideoTalkCallTurns::theScreenLockEndsTheSessionShown()
{
    QFETCH(bool, station);
    QFETCH(bool, accept);
    Sim::Site* site = m_live->site.Site();
    auto* talk = static_cast<MeridLogic::CVideoTalkManager*>(Talk());
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    const char* address = station ? kGateAddress : kRoom101Address;
    QVERIFY(station ? site->RingDoorStation(kGateSerial) : site->CallFromIndoorMonitor(kGateSerial, kRoom));
    QTRY_VERIFY(dialog->isVisible());
    if (station)
        QTRY_COMPARE(Window0().nState, 1);
    if (accept) {
        Click(dialog, "btnAccept");
        QTRY_VERIFY(site->TalkAudioReceived(address) > 0);
    }
    QCOMPARE(talk->ActiveSessions().size(), size_t(1));

    QSystem::GetInstance()->SetScreenLocked(true);
    QVERIFY(!dialog->isVisible());
    QVERIFY(talk->ActiveSessions().empty());
    QCOMPARE(Window0().nState, 0);
    QCOMPARE(Window0().bTalkOpen, 0);
    QVERIFY(!dialog->GetRingSound());
    const qint64 received = site->TalkAudioReceived(address);
    QVERIFY2(!QTest::qWaitFor([&] { return site->TalkAudioReceived(address) > received; }, 1000),
             "the unit still receives the operator's audio behind the lock");
    QCOMPARE(m_inserted->size(), 1);
    QCOMPARE(m_updated->size(), accept ? 1 : 0);
    // Nothing of the ended session opens the door behind the lock.
    int asked = 0;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&asked](const LXGUI::MessageBoxRequest&) {
        ++asked;
        return int(LXGUI::LXMessageBox::Ok);
    });
    Click(dialog, "btnUnlock");
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    QCOMPARE(asked, 0);

    QSystem::GetInstance()->SetScreenLocked(false);
    bool handled = false;
    QMetaObject::invokeMethod(dialog, [&handled] { handled = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(handled);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_updated->size(), accept ? 1 : 0);
}

// The client closes (the dialog goes with the main window) during a ring or a talk, with another caller
// waiting: every unit sees its session end.
void TestVideoTalkCallTurns::closingTheClientEndsItsSessions_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("ringing") << false;
    QTest::newRow("talking") << true;
}

void TestVideoTalkCallTurns::closingTheClientEndsItsSessions()
{
    QFETCH(bool, accept);
    Sim::Site* site = m_live->site.Site();
    auto* talk = static_cast<MeridLogic::CVideoTalkManager*>(Talk());
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    QVERIFY(site->RingDoorStation(kGateSerial));
    QTRY_VERIFY(dialog->isVisible());
    QTRY_COMPARE(Window0().nState, 1);
    if (accept) {
        Click(dialog, "btnAccept");
        QTRY_VERIFY(site->TalkAudioReceived(kGateAddress) > 0);
    }
    QVERIFY(site->CallFromIndoorMonitor(kGateSerial, kRoom));
    QTRY_COMPARE(m_inserted->size(), 2);
    QCOMPARE(talk->ActiveSessions().size(), size_t(2));

    m_dialog.reset();
    QVERIFY(talk->ActiveSessions().empty());
    const qint64 received = site->TalkAudioReceived(kGateAddress);
    QVERIFY(!QTest::qWaitFor([&] { return site->TalkAudioReceived(kGateAddress) > received; }, 500));
}

QTEST_MAIN(TestVideoTalkCallTurns)
#include "tst_videotalkcallturns.moc"
