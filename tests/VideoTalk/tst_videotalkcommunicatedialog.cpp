// The intercom call dialog against the simulated site's Gate Door Station and its indoor monitors: incoming
// and outgoing calls ring, are taken, talk over the unit's audio and end as the units answer, ring out, are
// busy or time out; the dialog's form and the speakers it sets up.
// The calls take the units' own times: the outgoing calls run apart from the rest, so that neither run grows long.
// ctest-part: anOutgoingCallIsAnswered anOutgoingCallNobodyAnswersCanBeDialledAgain anOutgoingCallEndsAsTheUnitRefuses aTalkEndsWhenItsTimeIsUsedUp aTalkTimeOfZeroSetsNoLimit

#include "VideoTalk/callwindowfixture.h"
#include "ui_videotalkcommunicatedialog.h"

using namespace CallWindowTest;

class TestVideoTalkCommunicateDialog : public QObject, public CallWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { InitCase(); }
    void cleanupTestCase() { CleanupCase(); }
    void init() { Init(); }
    void cleanup() { Cleanup(); }
private slots:
    void theFormIsLaidOutAndTheSpeakersSetUp();
    void theFormBuildsEachWidgetAndTheDialogTipsThem();
    void anIncomingRoomCallIsTakenAndTalksWithTheUnit();
    void aTalkEndsWhenItsTimeIsUsedUp();
    void anAudioThatCannotOpenEndsTheCall();
    void aTalkTimeOfZeroSetsNoLimit();
    void anOutgoingCallIsAnswered();
    void anOutgoingCallNobodyAnswersCanBeDialledAgain();
    void anOutgoingCallEndsAsTheUnitRefuses_data();
    void anOutgoingCallEndsAsTheUnitRefuses();
    void aDoorStationCallsIn();
    void anUnlockConfirmedAfterTheCallerHungUpIsTold();
    void aCallOverAnOpenDialogComesAboveIt();
    void callsThatOpenNoDialog();
    void answersToOtherRequestsAreIgnored();

};

void TestVideoTalkCommunicateDialog::theFormIsLaidOutAndTheSpeakersSetUp()
{
    // The speakers were muted at 10 %: a new dialog sets them to 80 % and unmutes them.
    m_dialog.reset();
    QMixer mixer(100);
    QVERIFY(mixer.SetVolume(18, 10));
    QVERIFY(mixer.SetMute(18, true));
    NewDialog();
    QCOMPARE(mixer.GetVolume(18), 80);
    QVERIFY(!mixer.GetMute(18));
    auto* volume = Child<Facetta::LXVolumeButton>(m_dialog.get(), "btnVolume");
    QVERIFY(volume->GetVolumeState());
    QCOMPARE(volume->GetVolumeValue(), 80);
    // Muting keeps the volume.
    emit volume->SignalSoundOpened(false);
    QVERIFY(mixer.GetMute(18));
    QCOMPARE(mixer.GetVolume(18), 80);

    QCOMPARE(m_dialog->size(), QSize(500, 390));
    // Kept above by no hint: a window manager would keep it over the questions too.
    QVERIFY(!(m_dialog->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(Child<QWidget>(m_dialog.get(), "background")->geometry(), QRect(1, 2, 498, 356));
    QCOMPARE(Child<QWidget>(m_dialog.get(), "btnReDial")->geometry(), QRect(210, 200, 80, 33));
    QCOMPARE(Child<QWidget>(m_dialog.get(), "btnReDialHangUp")->geometry(), QRect(210, 200, 80, 33));
    QCOMPARE(Child<QWidget>(m_dialog.get(), "wgtRedial")->geometry(), QRect(0, 2, 500, 360));
    QCOMPARE(Child<QWidget>(m_dialog.get(), "wgtRealPlayCtrl")->geometry(), QRect(0, 0, 494, 310));
    QCOMPARE(Child<QWidget>(m_dialog.get(), "btnAccept")->toolTip(), QStringLiteral("Accept"));
    QCOMPARE(Child<QWidget>(m_dialog.get(), "btnStartRecord")->toolTip(), QStringLiteral("Stop Record"));
    QVERIFY(!Shown(m_dialog.get(), "btnAudio"));
    QCOMPARE(Text(m_dialog.get(), "lblReDialTalk"), QStringLiteral("No response,whether redial?"));
    QVERIFY(m_dialog->styleSheet().contains(QStringLiteral("#btnAccept")));

    // Without the skin's style sheet the dialog is unstyled but still calls.
    QTemporaryDir bare;
    const QString kept = QDir::currentPath();
    QDir::setCurrent(bare.path());
    NewDialog();
    QDir::setCurrent(kept);
    QVERIFY(m_dialog->styleSheet().isEmpty());
    m_dialog->SetIncoming(false);
    m_dialog->SetDeviceId(m_gate);
    QCOMPARE(m_dialog->PrepareCall(51, QString::fromLatin1(kRoom101)), 0);
    QCOMPARE(m_dialog->GetTitle(), QStringLiteral("You are calling: building1 unit1 room101"));
}

void TestVideoTalkCommunicateDialog::theFormBuildsEachWidgetAndTheDialogTipsThem()
{
    const QSize any;
    const QVariant none;
    const QString empty("");
    const QSize big(55, 40);
    const QSize small(18, 18);
    // The form as the designer left it: every text empty but the redial line, the look all the skin's.
    const std::vector<FormWidgetRow> form = {
        {"background", "QWidget", "VideoTalkCommunicateDialog", any, any, "", none, none, {20, 20, 501, 370}},
        {"wgtRealPlayCtrl", "QRealPlayCtrl", "background", any, any, "", none, none, {0, 0, 501, 311}},
        {"lblTime", "QLabel", "wgtRealPlayCtrl", any, any, "", empty, none, {430, 0, 81, 20}},
        {"lblTalkTime", "QLabel", "wgtRealPlayCtrl", any, any, "", empty, none, {360, 0, 71, 20}},
        {"btnShout", "QToolButton", "background", big, big, "", empty, none, {0, 320, 55, 40}},
        {"btnUnlock", "QToolButton", "background", big, big, "", empty, none, {60, 320, 55, 40}},
        {"btnAccept", "QToolButton", "background", big, big, "", empty, none, {120, 320, 55, 40}},
        {"widgetBk", "QWidget", "background", {0, 40}, {QWIDGETSIZE_MAX, 40}, "Preferred/Preferred", none, none,
         {170, 320, 311, 40}},
        {"btnSnapshot", "QToolButton", "widgetBk", small, small, "Preferred/Preferred", empty, none, {10, 10, 18, 18}},
        {"btnRecord", "QToolButton", "widgetBk", small, small, "", empty, none, {70, 10, 18, 18}},
        {"btnAudio", "QToolButton", "widgetBk", small, small, "", empty, none, {140, 10, 18, 18}},
        {"btnVolume", "Facetta::LXVolumeButton", "widgetBk", small, small, "", empty, none, {200, 10, 18, 18}},
        {"btnStartRecord", "QToolButton", "widgetBk", small, small, "", empty, none, {70, 10, 18, 18}},
        {"btnStopShout", "QToolButton", "background", big, big, "", empty, none, {0, 320, 55, 40}},
        {"btnHangUp", "QToolButton", "background", big, big, "", empty, none, {120, 320, 55, 40}},
        {"wgtRedial", "QWidget", "VideoTalkCommunicateDialog", any, any, "", none, none, {20, 490, 461, 291}},
        {"btnLabel", "QToolButton", "wgtRedial", big, big, "", empty, none, {110, 100, 55, 40}},
        {"lblReDialTalk", "QLabel", "wgtRedial", any, any, "", "No response,whether redial?", none,
         {160, 100, 321, 31}},
        {"btnReDial", "QToolButton", "wgtRedial", {100, 40}, big, "", empty, none},
        {"btnReDialHangUp", "QToolButton", "wgtRedial", {100, 40}, big, "", empty, none},
    };
    {
        QWidget central;
        Ui::VideoTalkCommunicateDialog ui;
        ui.setupUi(&central);
        QCOMPARE(central.objectName(), QString("VideoTalkCommunicateDialog"));
        QCOMPARE(central.windowTitle(), QString("VideoTalkCommunicateDialog"));
        QCOMPARE(FormWidgetMismatches(&central, form), QString());
    }

    // The dialog's layout step tips every action button in its own words.
    const std::vector<FormWidgetRow> tips = {
        {"btnStopShout", "", "", any, any, "", none, "Stop"},
        {"btnShout", "", "", any, any, "", none, "Shout"},
        {"btnUnlock", "", "", any, any, "", none, "Unlock"},
        {"btnHangUp", "", "", any, any, "", none, "Hang Up"},
        {"btnAccept", "", "", any, any, "", none, "Accept"},
        {"btnReDial", "", "", any, any, "", none, "Redial"},
        {"btnReDialHangUp", "", "", any, any, "", none, "Hang Up"},
        {"btnSnapshot", "", "", any, any, "", none, "Snapshot"},
        {"btnRecord", "", "", any, any, "", none, "Local Record"},
        {"btnStartRecord", "", "", any, any, "", none, "Stop Record"},
        {"btnAudio", "", "", any, any, "", none, "Mic"},
        {"btnVolume", "", "", any, any, "", none, "Volume"},
        {"btnLabel", "", "", any, any, "", none, empty},
    };
    QCOMPARE(FormWidgetMismatches(m_dialog.get(), tips), QString());
}

void TestVideoTalkCommunicateDialog::anIncomingRoomCallIsTakenAndTalksWithTheUnit()
{
    Sim::Site* site = m_live->site.Site();
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    DuringSession([&] {
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->GetTitle(), QStringLiteral("Building1 unit1 room101 is calling you"));
        QVERIFY(Shown(dialog, "btnAccept"));
        QVERIFY(!Shown(dialog, "btnHangUp"));
        QVERIFY(!Shown(dialog, "btnUnlock"));
        QCOMPARE(Child<QWidget>(dialog, "btnAccept")->geometry(), QRect(120, 319, 80, 40));
        QCOMPARE(Text(dialog, "lblTalkTime"), QStringLiteral("Ring Time:"));
        QTRY_COMPARE(Text(dialog, "lblTime"), QStringLiteral("00:00:29"));
        // The call list holds the call as missed until it is taken.
        QCOMPARE(m_inserted->size(), 1);
        QCOMPARE(m_inserted->at(0).at(0).toString(), QString::fromLatin1(kRoom101));
        QVERIFY(m_inserted->at(0).at(1).toBool());
        QVERIFY(dialog->GetRingSound());
        QCOMPARE(dialog->GetRingSound()->loops(), int(QSound::Infinite));
        QVERIFY(dialog->GetRingSound()->fileName().endsWith(QStringLiteral("/ring.wav")));

        Click(dialog, "btnAccept");
        QVERIFY(!dialog->GetRingSound());
        QCOMPARE(dialog->GetTitle(), QStringLiteral("You are talking to building1 unit1 room101"));
        QCOMPARE(Text(dialog, "lblTalkTime"), QStringLiteral("Talk Time:"));
        // The talk's own time from the answer on, not what was left of the ring until the next tick.
        QCOMPARE(Text(dialog, "lblTime"), QStringLiteral("00:02:00"));
        QVERIFY(Shown(dialog, "btnHangUp"));
        QVERIFY(!Shown(dialog, "btnAccept"));
        QCOMPARE(m_updated->size(), 1);
        QVERIFY(m_updated->at(0).at(1).toBool());
        // The operator's audio reaches the resident's monitor, whose answer is played.
        const WndPlayInfo_t talking = Window0();
        QCOMPARE(talking.bTalkOpen, 1);
        QTRY_VERIFY(site->TalkAudioReceived(kRoom101Address) > 0);
        QTRY_VERIFY(m_live->render->GetTalkAudioPlayed(talking.nTalkPort) > 0);
        QTRY_COMPARE(Text(dialog, "lblTime"), QStringLiteral("00:01:59"));

        // The resident hangs up: the end shows, the dialog closes 3 s later. Timed from before the hang-up, the
        // close cannot seem early however late the test looks; a coarse timer may fire 5 % early.
        QElapsedTimer sinceHangUp;
        sinceHangUp.start();
        QVERIFY(site->HangUpIntercom(kGateSerial, kRoom));
        QTRY_VERIFY(Shown(dialog, "wgtRedial"));
        QCOMPARE(Text(dialog, "lblReDialTalk"), QStringLiteral("The call is end!"));
        QCOMPARE(Child<QWidget>(dialog, "lblReDialTalk")->pos(), QPoint(210, 100));
        QCOMPARE(Window0().bTalkOpen, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 4500);
        QVERIFY2(sinceHangUp.elapsed() >= 2850, qPrintable(QString::number(sinceHangUp.elapsed())));
    });
    QVERIFY(site->CallFromIndoorMonitor(kGateSerial, kRoom));
    QVERIFY(WaitSessionDone());
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(m_tips.isEmpty());
}

void TestVideoTalkCommunicateDialog::aTalkEndsWhenItsTimeIsUsedUp()
{
    Sim::Site* site = m_live->site.Site();
    site->SetIntercomTimes(30, 2);
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    DuringSession([&] {
        Click(dialog, "btnAccept");
        QTRY_COMPARE(Text(dialog, "lblTime"), QStringLiteral("00:00:01"));
        // The tick that makes the countdown 0 ends the call on the server and closes the dialog.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 3000);
        QCOMPARE(Window0().bTalkOpen, 0);
        QTRY_VERIFY(static_cast<MeridLogic::CVideoTalkManager*>(Talk())->ActiveSessions().empty());
    });
    QVERIFY(site->CallFromIndoorMonitor(kGateSerial, kRoom));
    QVERIFY(WaitSessionDone());
}

void TestVideoTalkCommunicateDialog::anAudioThatCannotOpenEndsTheCall()
{
    // Another video area holds the client's one talk.
    QRealPlayCtrl other;
    m_live->Attach(&other);
    other.SetTalkStreamComponent(m_talk);
    other.SetSplitNum(1);
    QCOMPARE(other.OpenVideoTalk(0, 6000, kGateAddress, 5000, true), 0);
    Sim::Site* site = m_live->site.Site();
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    DuringSession([&] {
        Click(dialog, "btnAccept");
        QVERIFY(Shown(dialog, "wgtRedial"));
        QCOMPARE(Text(dialog, "lblReDialTalk"), QStringLiteral("The call is end!"));
        QTRY_VERIFY(static_cast<MeridLogic::CVideoTalkManager*>(Talk())->ActiveSessions().empty());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 4000);
    });
    QVERIFY(site->CallFromIndoorMonitor(kGateSerial, kRoom));
    QVERIFY(WaitSessionDone());
    // The video control has told the operator itself.
    QVERIFY(m_tips.isEmpty());
    QCOMPARE(other.CloseVideoTalk(0), 0);
}

void TestVideoTalkCommunicateDialog::aTalkTimeOfZeroSetsNoLimit()
{
    Sim::Site* site = m_live->site.Site();
    site->SetIntercomTimes(30, 0);
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    DuringSession([&] {
        Click(dialog, "btnAccept");
        QCOMPARE(Text(dialog, "lblTalkTime"), QStringLiteral("Talk Time:"));
        // From 0 the countdown goes below it at once: no valid time, and never 0 again.
        QTest::qWait(2600);
        QVERIFY(dialog->isVisible());
        QCOMPARE(Text(dialog, "lblTime"), QString());
        QCOMPARE(Window0().bTalkOpen, 1);
        QCOMPARE(static_cast<MeridLogic::CVideoTalkManager*>(Talk())->ActiveSessions().size(), size_t(1));

        // The operator hangs up a room call: the end shows first.
        Click(dialog, "btnHangUp");
        QCOMPARE(Text(dialog, "lblReDialTalk"), QStringLiteral("The call is end!"));
        QVERIFY(!Shown(dialog, "btnReDial"));
        QTRY_VERIFY(static_cast<MeridLogic::CVideoTalkManager*>(Talk())->ActiveSessions().empty());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 4000);
    });
    QVERIFY(site->CallFromIndoorMonitor(kGateSerial, kRoom));
    QVERIFY(WaitSessionDone());
}

void TestVideoTalkCommunicateDialog::anOutgoingCallIsAnswered()
{
    Sim::IntercomAnswer answer;
    answer.mode = Sim::IntercomAnswer::Accept;
    answer.delayMs = 800;
    QVERIFY(m_live->site.Site()->SetIntercomAnswer(kGateSerial, kRoom, answer));
    QSignalSpy closeAudio(m_dialog.get(), &VideoTalkCommunicateDialog::SignalCloseAllAudio);
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    dialog->SetIncoming(false);
    dialog->SetDeviceId(m_gate);
    QCOMPARE(dialog->PrepareCall(51, QString::fromLatin1(kRoom101)), 0);
    QCOMPARE(closeAudio.size(), 1);
    dialog->show();
    QCOMPARE(dialog->GetTitle(), QStringLiteral("You are calling: building1 unit1 room101"));
    QVERIFY(Shown(dialog, "wgtRedial"));
    QCOMPARE(Text(dialog, "lblReDialTalk"), QStringLiteral("Is calling,please wait a moment..."));
    QVERIFY(Shown(dialog, "btnReDialHangUp"));
    QVERIFY(!Shown(dialog, "btnReDial"));
    QVERIFY(!Shown(dialog, "btnAccept"));
    // The unit rings: the ring-back plays.
    QTRY_VERIFY(dialog->GetRingSound());
    QVERIFY(dialog->GetRingSound()->fileName().endsWith(QStringLiteral("/ringback.wav")));

    // It answers: the call talks with the unit's audio.
    QTRY_COMPARE(dialog->GetTitle(), QStringLiteral("You are talking to building1 unit1 room101"));
    QVERIFY(!dialog->GetRingSound());
    QVERIFY(!Shown(dialog, "wgtRedial"));
    QCOMPARE(Text(dialog, "lblTalkTime"), QStringLiteral("Talk Time:"));
    QVERIFY2(Text(dialog, "lblTime") >= QStringLiteral("00:01:59"), qPrintable(Text(dialog, "lblTime")));
    QCOMPARE(m_updated->size(), 1);
    QCOMPARE(m_inserted->size(), 0);
    QCOMPARE(Window0().bTalkOpen, 1);
    QTRY_VERIFY(m_live->site.Site()->TalkAudioReceived(kRoom101Address) > 0);

    // The operator's frame close ends it at once.
    dialog->OnCloseBtmClicked();
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(Window0().bTalkOpen, 0);
    QTRY_VERIFY(static_cast<MeridLogic::CVideoTalkManager*>(Talk())->ActiveSessions().empty());
}

void TestVideoTalkCommunicateDialog::anOutgoingCallNobodyAnswersCanBeDialledAgain()
{
    Sim::Site* site = m_live->site.Site();
    // The unit rings for a second, then gives up well after the ring time.
    site->SetIntercomTimes(1, 120);
    Sim::IntercomAnswer answer;
    answer.mode = Sim::IntercomAnswer::Busy;
    answer.delayMs = 3500;
    QVERIFY(site->SetIntercomAnswer(kGateSerial, kRoom, answer));
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    dialog->SetIncoming(false);
    dialog->SetDeviceId(m_gate);
    QCOMPARE(dialog->PrepareCall(51, QString::fromLatin1(kRoom101)), 0);
    dialog->show();
    QTRY_COMPARE(Text(dialog, "lblTime"), QStringLiteral("00:00:00"));
    // Past the ring time the countdown is no valid time.
    QTRY_COMPARE(Text(dialog, "lblTime"), QString());
    QTRY_COMPARE_WITH_TIMEOUT(Text(dialog, "lblReDialTalk"), QStringLiteral("The call is not answer, please call again..."),
                              5000);
    QVERIFY(Shown(dialog, "btnReDial"));
    QVERIFY(!Shown(dialog, "btnReDialHangUp"));
    QCOMPARE(Child<QWidget>(dialog, "lblReDialTalk")->pos(), QPoint(160, 100));
    QTest::qWait(3500);
    QVERIFY(dialog->isVisible());

    // Redial: the unit rings again and its answer is taken this time.
    answer.mode = Sim::IntercomAnswer::Accept;
    answer.delayMs = 300;
    QVERIFY(site->SetIntercomAnswer(kGateSerial, kRoom, answer));
    Click(dialog, "btnReDial");
    QCOMPARE(Text(dialog, "lblReDialTalk"), QStringLiteral("Is calling,please wait a moment..."));
    QVERIFY(!Shown(dialog, "btnReDial"));
    QVERIFY(Shown(dialog, "btnReDialHangUp"));
    QTRY_COMPARE(dialog->GetTitle(), QStringLiteral("You are talking to building1 unit1 room101"));
    QCOMPARE(Window0().bTalkOpen, 1);

    // The redial panel's hang-up of a later call closes at once.
    dialog->OnHangUp();
    QVERIFY(!dialog->isVisible());
    QTRY_VERIFY(static_cast<MeridLogic::CVideoTalkManager*>(Talk())->ActiveSessions().empty());
}

void TestVideoTalkCommunicateDialog::anOutgoingCallEndsAsTheUnitRefuses_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("mode");   // Sim::IntercomAnswer::Mode
    QTest::addColumn<QString>("text");
    QTest::newRow("busy") << kRoom101 << int(Sim::IntercomAnswer::Busy)
                          << "The call is busy now, please wait a moment!";
    QTest::newRow("timed out") << kRoom101 << int(Sim::IntercomAnswer::Timeout) << "The session is timeout!";
    // The server refuses the call request itself: taken as busy.
    QTest::newRow("unregistered") << "1#1#102" << int(Sim::IntercomAnswer::Accept)
                                  << "The call is busy now, please wait a moment!";
}

void TestVideoTalkCommunicateDialog::anOutgoingCallEndsAsTheUnitRefuses()
{
    QFETCH(QString, number);
    QFETCH(int, mode);
    QFETCH(QString, text);
    Sim::Site* site = m_live->site.Site();
    Sim::IntercomAnswer answer;
    answer.mode = Sim::IntercomAnswer::Mode(mode);
    answer.delayMs = 300;
    QVERIFY(site->SetIntercomAnswer(kGateSerial, kRoom, answer));
    QVERIFY(site->SetIntercomRegistered(kGateSerial, 102, false));
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    dialog->SetIncoming(false);
    dialog->SetDeviceId(m_gate);
    // Timed from before the call, the close 3 s after the end cannot seem early however late the test looks.
    QElapsedTimer sinceCall;
    sinceCall.start();
    QCOMPARE(dialog->PrepareCall(51, number), 0);
    dialog->show();
    QTRY_COMPARE(Text(dialog, "lblReDialTalk"), text);
    QCOMPARE(Child<QWidget>(dialog, "lblReDialTalk")->pos(), QPoint(160, 100));
    QVERIFY(!Shown(dialog, "btnReDial"));
    QVERIFY(!Shown(dialog, "btnReDialHangUp"));
    QVERIFY(!dialog->GetRingSound());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 4500);
    QVERIFY2(sinceCall.elapsed() >= 2850, qPrintable(QString::number(sinceCall.elapsed())));
}

void TestVideoTalkCommunicateDialog::aDoorStationCallsIn()
{
    Sim::Site* site = m_live->site.Site();
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    DuringSession([&] {
        QCOMPARE(dialog->GetTitle(), QStringLiteral("Building1 unit1 is calling you"));
        QCOMPARE(Text(dialog, "lblTalkTime"), QStringLiteral("Accept Time:"));
        QVERIFY(Shown(dialog, "btnAccept"));
        QVERIFY(Shown(dialog, "btnUnlock"));
        // The station's own video plays in window 0.
        QTRY_COMPARE(Window0().nState, 1);
        QCOMPARE(QByteArray(Window0().strCameraId.c_str()), LivePlayFixture::Channel(0, m_gate));
        QTRY_COMPARE(LivePlayFixture::DeviceShown(Child<QRealPlayCtrl>(dialog, "wgtRealPlayCtrl"), 0),
                     Sim::DeviceHash(QString::fromLatin1(kGateSerial)));
        // The ring's time goes on the video in place of the labels, the whole counter inside the picture.
        QTRY_VERIFY(!Shown(dialog, "lblTime"));
        QWidget* surface = LivePlayFixture::Surface(Child<QRealPlayCtrl>(dialog, "wgtRealPlayCtrl"), 0);
        QVERIFY(surface != nullptr);
        const int textWidth = QFontMetrics(Nexa::OverlayTextFont(surface->font(), 5))
                                  .horizontalAdvance(QStringLiteral("Ring Time:   00:00:28"));
        QTRY_VERIFY(TimeTextColumns(surface).first >= 0);
        const QPair<int, int> columns = TimeTextColumns(surface);
        QVERIFY2(columns.second < surface->width() - 3, qPrintable(QString::number(columns.second)));
        QVERIFY2(columns.second - columns.first + 1 >= textWidth - 6,
                 qPrintable(QStringLiteral("%1 of %2").arg(columns.second - columns.first + 1).arg(textWidth)));

        Click(dialog, "btnAccept");
        QCOMPARE(dialog->GetTitle(), QStringLiteral("You are talking to building1 unit1 "));
        QCOMPARE(Window0().bTalkOpen, 1);
        QTRY_VERIFY(site->TalkAudioReceived(kGateAddress) > 0);
        // A station call's hang-up button closes at once.
        Click(dialog, "btnHangUp");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(Window0().bTalkOpen, 0);
    });
    QVERIFY(site->RingDoorStation(kGateSerial));
    QVERIFY(WaitSessionDone());
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(m_inserted->size(), 1);
    QCOMPARE(m_inserted->at(0).at(0).toString(), QString::fromLatin1(kGateCode));
    QTRY_VERIFY(static_cast<MeridLogic::CVideoTalkManager*>(Talk())->ActiveSessions().empty());
}

// The visitor hangs up while the operator is asked whether to unlock: the OK that follows opens nothing and
// says why.
void TestVideoTalkCommunicateDialog::anUnlockConfirmedAfterTheCallerHungUpIsTold()
{
    Sim::Site* site = m_live->site.Site();
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    bool asked = false;
    bool closedBeforeOk = false;
    DuringSession([&] {
        QTRY_COMPARE(Window0().nState, 1);
        Click(dialog, "btnAccept");
        QTRY_VERIFY(site->TalkAudioReceived(kGateAddress) > 0);
        LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
            asked = request.text == QStringLiteral("Are you sure to unlock?");
            site->HangUpIntercom(kGateSerial, 0);
            closedBeforeOk = QTest::qWaitFor([&] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(5000));
            return int(LXGUI::LXMessageBox::Ok);
        });
        Click(dialog, "btnUnlock");
        LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    });
    QVERIFY(site->RingDoorStation(kGateSerial));
    QVERIFY(WaitSessionDone());
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(asked);
    QVERIFY(closedBeforeOk);
    QTRY_VERIFY(m_tips.contains(QStringLiteral("Prompt|The call has ended: the door was not unlocked.|1")));
    Sim::DeviceRecord gate;
    QVERIFY(site->FindBySerial(kGateSerial, &gate) && !gate.doors.empty());
    QVERIFY(!gate.doors.front().open);
}

// The operator has a dialog open when the station rings: the call dialog comes above it as a window of its
// own over it and takes its clicks, and blocks nothing: the dialog takes its clicks while the call rings.
// The keyboard stays with the dialog until the operator clicks into the call.
void TestVideoTalkCommunicateDialog::aCallOverAnOpenDialogComesAboveIt()
{
    Sim::Site* site = m_live->site.Site();
    VideoTalkCommunicateDialog* dialog = m_dialog.get();
    QDialog question;
    auto* answer = new QPushButton(QStringLiteral("Answer"), &question);
    QSignalSpy answered(answer, &QPushButton::clicked);
    question.resize(300, 200);
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    QVERIFY(QTest::qWaitForWindowExposed(&question));
    QTRY_VERIFY(QApplication::activeModalWidget() == &question);
    bool above = false;
    bool modal = true;
    bool keyboardStayed = false;
    bool active = false;
    int answeredWhileRinging = -1;
    bool talked = false;
    DuringSession([&] {
        above = dialog->windowHandle() != nullptr && dialog->windowHandle()->transientParent() == question.windowHandle();
        modal = dialog->isModal() || QApplication::activeModalWidget() != &question;
        keyboardStayed = QTest::qWaitFor([&question] { return QApplication::activeWindow() == &question; },
                                          KorvaneTest::WaitMs(2000));
        // Clicks as the window system delivers them: a modal window takes away what is not its own.
        ClickThroughWindow(answer);
        answeredWhileRinging = answered.size();
        QTRY_COMPARE(Window0().nState, 1);
        ClickThroughWindow(Child<QAbstractButton>(dialog, "btnAccept"));
        active = QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; },
                                 KorvaneTest::WaitMs(2000));
        talked = QTest::qWaitFor([site] { return site->TalkAudioReceived(kGateAddress) > 0; },
                                  KorvaneTest::WaitMs(5000));
        if (talked)
            ClickThroughWindow(Child<QAbstractButton>(dialog, "btnHangUp"));
        else
            dialog->OnClose();
        QVERIFY(!dialog->isVisible());
    });
    QVERIFY(site->RingDoorStation(kGateSerial));
    QVERIFY(WaitSessionDone());
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY2(above, "the call dialog is put above the open dialog");
    QVERIFY2(!modal, "the call dialog blocks no window");
    QVERIFY2(keyboardStayed, "the call dialog leaves the keyboard with the open dialog");
    QVERIFY2(active, "a click into the call dialog gives it the keyboard");
    QCOMPARE(answeredWhileRinging, 1);
    QVERIFY2(talked, "Accept answers the call over the open dialog");
    // Back under its own parent, and the dialog works again.
    QVERIFY(dialog->windowHandle()->transientParent() == nullptr);
    QTRY_VERIFY(QApplication::activeModalWidget() == &question);
    ClickThroughWindow(answer);
    QCOMPARE(answered.size(), 2);
    QTRY_VERIFY(static_cast<MeridLogic::CVideoTalkManager*>(Talk())->ActiveSessions().empty());
}

void TestVideoTalkCommunicateDialog::callsThatOpenNoDialog()
{
    Sim::Site* site = m_live->site.Site();
    bool ran = false;
    DuringSession([&] { ran = true; });

    // A call the server did not put through only leaves a missed call.
    QVERIFY(site->CallFromIndoorMonitor(kGateSerial, kRoom, false));
    QTRY_COMPARE(m_inserted->size(), 1);
    QCOMPARE(m_inserted->at(0).at(0).toString(), QString::fromLatin1(kRoom101));
    QVERIFY(m_inserted->at(0).at(1).toBool());

    // A call of a number the server does not know, and one whose station the client sees offline.
    MeridLogic::VideoTalkCallEvent coming;
    coming.m_module = 5;
    coming.m_eventId = MeridLogic::EventCallComing;
    coming.m_number = "9#9#999";
    m_dialog->NotifyEvent(&coming);
    QVERIFY(site->SetOnline(kGateSerial, false));
    QTRY_VERIFY(!LivePlayFixture::Devices()->IsDeviceOnline(m_gate));
    coming.m_number = kRoom101;
    m_dialog->NotifyEvent(&coming);
    QTest::qWait(300);
    QVERIFY(!ran);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_inserted->size(), 1);
    QVERIFY(!m_dialog->GetRingSound());
}

void TestVideoTalkCommunicateDialog::answersToOtherRequestsAreIgnored()
{
    QSignalSpy callResults(m_dialog.get(), &VideoTalkCommunicateDialog::SignalCallResult);
    // A failed answer under a handle some other page asked with, from the intercom and the device module.
    MeridLogic::VideoTalkCallEvent answer;
    answer.m_module = 5;
    answer.m_eventId = MeridLogic::EventCallAnswered;
    QVERIFY(m_live->site.Site()->SetIntercomRegistered(kGateSerial, 102, false));
    answer.m_requestId = Talk()->Call("1#1#102");
    answer.m_result = 1;
    answer.m_number = "1#1#102";
    m_dialog->ResponseEvent(&answer);
    answer.m_module = 1;
    m_dialog->ResponseEvent(&answer);
    QTest::qWait(200);
    QCOMPARE(callResults.size(), 0);

    // The dialog's own request is answered once.
    m_dialog->SetIncoming(false);
    m_dialog->SetDeviceId(m_gate);
    QCOMPARE(m_dialog->PrepareCall(51, QStringLiteral("1#1#102")), 0);
    QTRY_COMPARE(callResults.size(), 1);
    QVERIFY(!callResults.at(0).at(1).toBool());
    QTest::qWait(200);
    QCOMPARE(callResults.size(), 1);

    // Unknown devices and numbers prepare nothing.
    m_dialog->SetDeviceId(m_gate + 1000);
    QCOMPARE(m_dialog->PrepareCall(51, QString::fromLatin1(kRoom101)), -1);
    m_dialog->SetDeviceId(m_gate);
    QCOMPARE(m_dialog->PrepareCall(51, QStringLiteral("1#1#109")), -1);
}

QTEST_MAIN(TestVideoTalkCommunicateDialog)
#include "tst_videotalkcommunicatedialog.moc"
