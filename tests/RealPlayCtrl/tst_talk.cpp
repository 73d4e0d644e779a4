// Window sound and two-way talk of live-play controls against the simulated site: the sound plays only in
// the selected window, a device talk answers the site's results, one talk runs in the whole client across
// video areas, a window's talk ends with its video, and an intercom video talk loops its audio over RTP.

#include <memory>

#include <QScopeGuard>
#include <QtTest>

#include "RealPlayCtrl/qrealplayfunction.h"
#include "System/qsystem.h"
#include "liveplayfixture.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "misc/rivulet.h"
#include "nexa/voxentalkstream.h"
#include "sim/simmedia.h"

namespace {
const char kRecorderSerial[] = "KVN16A0001";
const char kDoorStationAddress[] = "192.168.1.130";
const char kTalkOpenElsewhere[] = "Sound talk error,audio talk has open.";
const char kCannotTalk[] = "Sound talk error,open failed,can not open local to device voice.";

QStringList Notified()
{
    QStringList texts;
    for (const auto& shown : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts.append(shown.text);
    return texts;
}

int OpenTalkPort(Nexa::IRenderComponent* render)
{
    int port = -1;
    render->GetOpenTalkPort(&port);
    return port;
}
} // namespace

class TestTalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void soundFollowsTheSelection();
    void talkResults_data();
    void talkResults();
    void oneTalkAcrossTwoAreas();
    void soundMovesWithAnExchangedVideo();
    void talkEndsWithItsWindow_data();
    void talkEndsWithItsWindow();
    void videoTalkLoopsOverRtp();
    void theScreenLockEndsEveryTalk_data();
    void theScreenLockEndsEveryTalk();

private:
    // A shown control of four windows with the site's components, the talk component included.
    std::unique_ptr<QRealPlayCtrl> NewCtrl();
    // The recorder's channel plays in the window.
    void Play(QRealPlayCtrl* ctrl, int wnd, int channel);
    // The window's talk is idle again, and nothing of it stays in the components.
    void VerifyTalkEnded(QRealPlayCtrl* ctrl, int wnd);

    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<Nexa::CTalkStreamInstance> m_talkInstance;
    Nexa::ITalkStreamComponent* m_talk = nullptr;
};

void TestTalk::initTestCase()
{
    // The application object's part: the RTP library lives from start-up to shut-down.
    QCOMPARE(RTP_Init(), 0);
}

void TestTalk::cleanupTestCase()
{
    RTP_UnInit();
}

void TestTalk::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->LogIn(true);
    m_talkInstance.reset(new Nexa::CTalkStreamInstance);
    m_talk = m_talkInstance->CreateTalkStreamInstance();
    QCOMPARE(m_talk->Init(m_live->login.entity), 0);
    QCOMPARE(m_talk->SetTimeout(300), 0);
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestTalk::cleanup()
{
    m_talkInstance.reset();
    m_talk = nullptr;
    m_live.reset();
    Sim::MediaRules::Instance()->Reset();
}

std::unique_ptr<QRealPlayCtrl> TestTalk::NewCtrl()
{
    std::unique_ptr<QRealPlayCtrl> ctrl(new QRealPlayCtrl);
    m_live->Attach(ctrl.get());
    ctrl->SetTalkStreamComponent(m_talk);
    ctrl->SetSplitNum(4);
    ctrl->resize(640, 360);
    ctrl->show();
    return ctrl;
}

void TestTalk::Play(QRealPlayCtrl* ctrl, int wnd, int channel)
{
    LivePlayFixture::Play(ctrl, wnd, LivePlayFixture::Channel(channel));
}

void TestTalk::VerifyTalkEnded(QRealPlayCtrl* ctrl, int wnd)
{
    QTRY_COMPARE(LivePlayFixture::Record(ctrl, wnd).nTalkPort, -1);
    const WndPlayInfo_t record = LivePlayFixture::Record(ctrl, wnd);
    QCOMPARE(record.bTalkOpen, 0);
    QCOMPARE(record.bTalk2Open, 0);
    QCOMPARE(m_talk->IsTalking(), 0);
    QCOMPARE(m_talk->GetSessionCount(), 0);
    QCOMPARE(OpenTalkPort(m_live->render), 0);
}

void TestTalk::soundFollowsTheSelection()
{
    auto ctrl = NewCtrl();
    Play(ctrl.get(), 0, 0);
    Play(ctrl.get(), 1, 1);
    const int port0 = LivePlayFixture::Record(ctrl.get(), 0).nPlayPort;
    const int port1 = LivePlayFixture::Record(ctrl.get(), 1).nPlayPort;
    QCOMPARE(ctrl->SwitchAudio(2, 1, 0, false), -1);   // nothing plays there

    // Window 0 is selected: its sound plays.
    QCOMPARE(ctrl->SwitchAudio(0, 1, 0, false), 0);
    QVERIFY(m_live->render->IsSoundOpen(port0, 0));
    QCOMPARE(LivePlayFixture::Record(ctrl.get(), 0).bSoundOpen, 1);

    // Selecting window 1 silences window 0, which keeps its wish; window 1 is heard once switched on.
    QTest::mouseClick(LivePlayFixture::Surface(ctrl.get(), 1), Qt::LeftButton);
    QVERIFY(!m_live->render->IsSoundOpen(port0, 0));
    QCOMPARE(LivePlayFixture::Record(ctrl.get(), 0).bSoundOpen, 1);
    QCOMPARE(ctrl->SwitchAudio(1, 1, 0, false), 0);
    QVERIFY(m_live->render->IsSoundOpen(port1, 0));

    // Back to window 0: its sound comes back, window 1 falls silent.
    QTest::mouseClick(LivePlayFixture::Surface(ctrl.get(), 0), Qt::LeftButton);
    QVERIFY(m_live->render->IsSoundOpen(port0, 0));
    QVERIFY(!m_live->render->IsSoundOpen(port1, 0));
    QCOMPARE(LivePlayFixture::Record(ctrl.get(), 1).bSoundOpen, 1);

    // The operator switches it off: it stays off when the window is selected again.
    QCOMPARE(ctrl->SwitchAudio(0, 0, 0, false), 0);
    QCOMPARE(LivePlayFixture::Record(ctrl.get(), 0).bSoundOpen, 0);
    QTest::mouseClick(LivePlayFixture::Surface(ctrl.get(), 1), Qt::LeftButton);
    QTest::mouseClick(LivePlayFixture::Surface(ctrl.get(), 0), Qt::LeftButton);
    QVERIFY(!m_live->render->IsSoundOpen(port0, 0));

    // While a device talk is asked for or runs, no sound opens and the wish is given up.
    QCOMPARE(ctrl->SwitchTalk(0, true, true, false), 0);
    QCOMPARE(ctrl->SwitchAudio(0, 1, 0, false), -1);
    QCOMPARE(Notified().last(), QStringLiteral("Open audio failed, talk is opening!"));
    QVERIFY(!m_live->render->IsSoundOpen(port0, 0));
    QCOMPARE(LivePlayFixture::Record(ctrl.get(), 0).bSoundOpen, 0);
    QCOMPARE(ctrl->SwitchAudio(1, 0, 0, false), -1);   // a close is ignored as well
    QCOMPARE(LivePlayFixture::Record(ctrl.get(), 1).bSoundOpen, 1);
    // The refresh of the window's buttons gives up its wish too.
    ctrl->OnCheckSelVideoWindow(1, 0);
    QCOMPARE(LivePlayFixture::Record(ctrl.get(), 1).bSoundOpen, 0);
    QCOMPARE(ctrl->SwitchTalk(0, false, true, false), 0);
    VerifyTalkEnded(ctrl.get(), 0);
}

void TestTalk::talkResults_data()
{
    QTest::addColumn<bool>("type2");
    QTest::addColumn<QString>("rule");      // what the site does with the recorder's talk
    QTest::addColumn<int>("result");        // of SwitchTalk
    QTest::addColumn<QString>("told");      // the last notification, empty for none
    QTest::addColumn<bool>("talks");        // the talk opens
    QTest::newRow("type 1 talks") << false << "" << 0 << "" << true;
    QTest::newRow("type 2 talks") << true << "" << 0 << "" << true;
    QTest::newRow("busy with somebody else") << false << "busy" << -2 << "Sound talk error,talking now." << false;
    QTest::newRow("unauthorised") << false << "denied" << 0 << "Unauthorized!" << false;
    QTest::newRow("does not answer") << true << "silent" << 0 << "" << false;
}

void TestTalk::talkResults()
{
    QFETCH(bool, type2);
    QFETCH(QString, rule);
    QFETCH(int, result);
    QFETCH(QString, told);
    QFETCH(bool, talks);
    auto ctrl = NewCtrl();
    Play(ctrl.get(), 0, 0);
    Sim::MediaRules* rules = Sim::MediaRules::Instance();
    if (rule == QLatin1String("busy"))
        rules->SetTalkBusy(kRecorderSerial, true);
    if (rule == QLatin1String("denied"))
        rules->SetDenied(kRecorderSerial, 0, std::string(), true);
    if (rule == QLatin1String("silent"))
        rules->SetTalkSilent(kRecorderSerial, true);

    QCOMPARE(ctrl->SwitchTalk(0, true, true, type2), result);
    if (result != 0) {
        QCOMPARE(Notified().last(), told);
        VerifyTalkEnded(ctrl.get(), 0);
        return;
    }
    const int port = LivePlayFixture::Record(ctrl.get(), 0).nTalkPort;
    QVERIFY(port > 0);
    if (!talks) {
        // The refusal or the silence takes the request back by itself.
        VerifyTalkEnded(ctrl.get(), 0);
        QCOMPARE(Notified().isEmpty() ? QString() : Notified().last(), told);
        QCOMPARE(m_live->render->GetPortCount(), 1);
        return;
    }
    QTRY_COMPARE(type2 ? LivePlayFixture::Record(ctrl.get(), 0).bTalk2Open
                       : LivePlayFixture::Record(ctrl.get(), 0).bTalkOpen, 1);
    QCOMPARE(type2 ? LivePlayFixture::Record(ctrl.get(), 0).bTalkOpen
                   : LivePlayFixture::Record(ctrl.get(), 0).bTalk2Open, 0);
    QCOMPARE(OpenTalkPort(m_live->render), port);
    // Audio both ways: the device is heard on the talk port and hears what is captured there.
    QTRY_VERIFY(m_live->render->GetTalkAudioPlayed(port) > 0);
    QTRY_VERIFY(m_talk->GetSentAudioBytes() > 0);
    QCOMPARE(ctrl->SwitchTalk(0, true, true, type2), 0);   // already talking
    QCOMPARE(LivePlayFixture::Record(ctrl.get(), 0).nTalkPort, port);

    // The close releases the port at once; the window is idle when the stop result came.
    QCOMPARE(ctrl->SwitchTalk(0, false, true, type2), 0);
    QCOMPARE(OpenTalkPort(m_live->render), 0);
    VerifyTalkEnded(ctrl.get(), 0);
    QCOMPARE(m_live->render->GetPortCount(), 1);
    QVERIFY(Notified().isEmpty());
    QCOMPARE(ctrl->SwitchTalk(0, false, true, type2), 0);   // nothing left to close
}

void TestTalk::oneTalkAcrossTwoAreas()
{
    auto first = NewCtrl();
    auto second = NewCtrl();
    Play(first.get(), 0, 0);
    Play(second.get(), 0, 0);   // the same channel in the other area: its reports are not for that window
    Play(second.get(), 1, 1);

    QCOMPARE(first->SwitchTalk(0, true, true, true), 0);
    QTRY_COMPARE(LivePlayFixture::Record(first.get(), 0).bTalk2Open, 1);
    const int port = LivePlayFixture::Record(first.get(), 0).nTalkPort;

    // The window holds a talk of type 2: one of type 1 is refused there.
    QCOMPARE(first->SwitchTalk(0, true, true, false), 0);
    QCOMPARE(Notified().last(), QString::fromLatin1(kCannotTalk));
    // Another area, on either channel, is refused while the talk is open.
    for (int wnd : {0, 1}) {
        QCOMPARE(second->SwitchTalk(wnd, true, true, false), 0);
        QCOMPARE(Notified().last(), QString::fromLatin1(kTalkOpenElsewhere));
        QCOMPARE(LivePlayFixture::Record(second.get(), wnd).nTalkPort, -1);
        QCOMPARE(LivePlayFixture::Record(second.get(), wnd).bTalkOpen, 0);
    }
    QCOMPARE(second->SwitchAudio(1, 1, 0, false), -1);
    QCOMPARE(Notified().last(), QStringLiteral("Open audio failed, talk is opening!"));
    QCOMPARE(OpenTalkPort(m_live->render), port);

    // The device stops answering: the type 2 talk is closed, and the other area may talk then.
    Sim::MediaRules::Instance()->SetTalkSilent(kRecorderSerial, true);
    VerifyTalkEnded(first.get(), 0);
    Sim::MediaRules::Instance()->SetTalkSilent(kRecorderSerial, false);
    QCOMPARE(second->SwitchTalk(1, true, true, false), 0);
    QTRY_COMPARE(LivePlayFixture::Record(second.get(), 1).bTalkOpen, 1);
    QCOMPARE(LivePlayFixture::Record(first.get(), 0).nTalkPort, -1);
    QCOMPARE(first->SwitchTalk(0, true, true, false), 0);
    QCOMPARE(Notified().last(), QString::fromLatin1(kTalkOpenElsewhere));
    QCOMPARE(second->SwitchTalk(1, false, true, false), 0);
    VerifyTalkEnded(second.get(), 1);
}

void TestTalk::soundMovesWithAnExchangedVideo()
{
    auto ctrl = NewCtrl();
    Play(ctrl.get(), 0, 0);
    Play(ctrl.get(), 1, 1);
    const int port1 = LivePlayFixture::Record(ctrl.get(), 1).nPlayPort;
    QTest::mouseClick(LivePlayFixture::Surface(ctrl.get(), 1), Qt::LeftButton);
    QCOMPARE(ctrl->SwitchAudio(1, 1, 0, false), 0);
    QTest::mouseClick(LivePlayFixture::Surface(ctrl.get(), 0), Qt::LeftButton);
    QVERIFY(!m_live->render->IsSoundOpen(port1, 0));

    // Window 1's video dragged onto the selected window 0: its sound is heard there.
    ctrl->OnExchangeVideoWindow(1, 0);
    QCOMPARE(LivePlayFixture::Record(ctrl.get(), 0).nPlayPort, port1);
    QVERIFY(m_live->render->IsSoundOpen(port1, 0));
    QCOMPARE(LivePlayFixture::Record(ctrl.get(), 0).bSoundOpen, 1);
}

void TestTalk::talkEndsWithItsWindow_data()
{
    QTest::addColumn<QString>("close");
    QTest::newRow("CloseVideo") << "one";
    QTest::newRow("CloseAllVideo") << "all";
    QTest::newRow("device went offline") << "device";
}

void TestTalk::talkEndsWithItsWindow()
{
    QFETCH(QString, close);
    auto ctrl = NewCtrl();
    Play(ctrl.get(), 0, 0);
    Play(ctrl.get(), 1, 1);
    QCOMPARE(ctrl->SwitchTalk(1, true, true, true), 0);
    QTRY_COMPARE(LivePlayFixture::Record(ctrl.get(), 1).bTalk2Open, 1);

    if (close == QLatin1String("one"))
        QCOMPARE(ctrl->CloseVideo(1), 0);
    else if (close == QLatin1String("all"))
        QCOMPARE(ctrl->CloseAllVideo(), 0);
    else
        QCOMPARE(ctrl->CloseVideoByDevID(QByteArray::number(LivePlayFixture::kRecorderId).constData(), 2), 0);
    QCOMPARE(OpenTalkPort(m_live->render), 0);
    VerifyTalkEnded(ctrl.get(), 1);
    QCOMPARE(m_live->render->GetPortCount(), close == QLatin1String("one") ? 1 : 0);
    if (close == QLatin1String("device"))
        QCOMPARE(LivePlayFixture::Record(ctrl.get(), 1).nState, 2);   // kept to be reopened
}

void TestTalk::videoTalkLoopsOverRtp()
{
    auto ctrl = NewCtrl();
    const int ports = m_live->render->GetPortCount();
    QCOMPARE(ctrl->OpenVideoTalk(64, 6000, kDoorStationAddress, 5000, true), -1);

    // The audio captured on the talk port goes to the intercom unit, which answers; its answer is played.
    QCOMPARE(ctrl->OpenVideoTalk(0, 6000, kDoorStationAddress, 5000, true), 0);
    const WndPlayInfo_t record = LivePlayFixture::Record(ctrl.get(), 0);
    QVERIFY(record.nTalkPort > 0);
    QCOMPARE(record.bTalkOpen, 1);
    QCOMPARE(OpenTalkPort(m_live->render), record.nTalkPort);
    QTRY_VERIFY(m_live->render->GetTalkAudioPlayed(record.nTalkPort) > 0);
    int64_t sent = 0;
    int64_t received = 0;
    RTP_GetStatistics(&sent, &received);
    QVERIFY(sent > 0 && received > 0);

    // It is the one talk of the client.
    QCOMPARE(ctrl->OpenVideoTalk(0, 6002, kDoorStationAddress, 5000, false), -1);
    QCOMPARE(ctrl->OpenVideoTalk(1, 6002, kDoorStationAddress, 5000, false), -1);
    QCOMPARE(Notified().last(), QString::fromLatin1(kCannotTalk));
    QCOMPARE(ctrl->SwitchTalk(2, true, true, false), 0);
    QCOMPARE(Notified().last(), QString::fromLatin1(kTalkOpenElsewhere));

    QCOMPARE(ctrl->CloseVideoTalk(0), 0);
    QCOMPARE(LivePlayFixture::Record(ctrl.get(), 0).nTalkPort, -1);
    QCOMPARE(LivePlayFixture::Record(ctrl.get(), 0).bTalkOpen, 0);
    QCOMPARE(OpenTalkPort(m_live->render), 0);
    QCOMPARE(m_live->render->GetPortCount(), ports);
    RTP_GetStatistics(&sent, &received);
    QCOMPARE(sent, int64_t(0));   // the session is gone
    QCOMPARE(RTP_Send("x", 1), -1);
    QCOMPARE(ctrl->CloseVideoTalk(0), 0);

    // A refused RTP start is told; the port stays the window's until the talk is closed.
    QCOMPARE(ctrl->OpenVideoTalk(1, 6004, "not an address", 5000, false), -1);
    QCOMPARE(Notified().last(), QString::fromLatin1(kCannotTalk));
    QVERIFY(LivePlayFixture::Record(ctrl.get(), 1).nTalkPort > 0);
    QCOMPARE(ctrl->CloseVideoTalk(1), 0);
    QCOMPARE(LivePlayFixture::Record(ctrl.get(), 1).nTalkPort, -1);
    QCOMPARE(m_live->render->GetPortCount(), ports);
}

void TestTalk::theScreenLockEndsEveryTalk_data()
{
    QTest::addColumn<QString>("talk");
    QTest::newRow("device talk") << "device";
    QTest::newRow("device talk of type 2") << "device2";
    QTest::newRow("video talk") << "video";
}

// Whatever page holds the talk, the lock ends it at once: nothing the operator says leaves the locked client.
void TestTalk::theScreenLockEndsEveryTalk()
{
    QFETCH(QString, talk);
    auto ctrl = NewCtrl();
    Play(ctrl.get(), 1, 1);
    const int wnd = talk == QLatin1String("video") ? 0 : 1;
    if (talk == QLatin1String("video")) {
        QCOMPARE(ctrl->OpenVideoTalk(wnd, 6010, kDoorStationAddress, 5000, true), 0);
    } else {
        const bool type2 = talk == QLatin1String("device2");
        QCOMPARE(ctrl->SwitchTalk(wnd, true, true, type2), 0);
        QTRY_COMPARE(type2 ? LivePlayFixture::Record(ctrl.get(), wnd).bTalk2Open : LivePlayFixture::Record(ctrl.get(), wnd).bTalkOpen, 1);
    }
    QVERIFY(OpenTalkPort(m_live->render) > 0);

    QSystem* system = QSystem::GetInstance();
    const auto unlock = qScopeGuard([system] { system->SetScreenLocked(false); });
    system->SetScreenLocked(true);
    QCOMPARE(OpenTalkPort(m_live->render), 0);
    VerifyTalkEnded(ctrl.get(), wnd);
    if (talk == QLatin1String("video")) {
        int64_t sent = 0;
        int64_t received = 0;
        RTP_GetStatistics(&sent, &received);
        QCOMPARE(sent, int64_t(0));
    }
    // The window's video goes on.
    QCOMPARE(LivePlayFixture::Record(ctrl.get(), 1).nState, 1);
}

QTEST_MAIN(TestTalk)
#include "tst_talk.moc"
