// The alarm player dialog over the simulated site: it opens on the local recording made for the alarm,
// plays the recorder's recording from five seconds before the alarm to fifteen after, shows the channel
// live, seeks with its bar, and stops what played at every switch and at the close.

#include <cmath>
#include <limits>
#include <memory>

#include <QButtonGroup>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "AlarmCtrl/qalarmeventplayer.h"
#include "AlarmCtrl/qminidevrecordplayer.h"
#include "AlarmCtrl/qminilocalrecordplayer.h"
#include "AlarmCtrl/qminiplayercontrol.h"
#include "AlarmCtrl/qtaskplanplayctrllistener.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "PlayBackCtrl/DownLoad/vrxfixture.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "nexa/repliocomponents.h"
#include "sim/simrecords.h"
#include "support/noticetexts.h"
#include "support/testfiles.h"

namespace {
const int kChannel = 2;
const int kAlarmType = 3;
// An upper limit for the polling checks, which end as soon as their condition holds.
const int kWaitMs = 10000;

LXGUI::LXMessageNotify* Notices()
{
    return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
}

// Seconds since local midnight, the form in which a frame tag carries its time: 08:00:25 gives 8 *
// 3600 + 25 = 28825.
int SecondOfDay(int64_t secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).time().msecsSinceStartOfDay() / 1000;
}

// The size must be that of the whole field: qstrncpy() cuts longer text at size - 1 bytes and ends
// it with a zero.
void CopyText(char* field, size_t size, const QByteArray& text)
{
    qstrncpy(field, text.constData(), uint(size));
}
} // namespace

class TestQAlarmEventPlayer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tabsPlayTheLocalTheDeviceAndTheLiveVideo();
    void offlineDeviceIsWrittenOnTheLiveWindow();
    void withoutThePlaybackMenuRightNothingShows();
    void deviceRequestsOutsideTheWindowAreRefused_data();
    void deviceRequestsOutsideTheWindowAreRefused();
    void clicksPauseUntilTheEndIsReached();
    void personPanelReplacesTheOldOne();
    void listenerTurnsButtonsIntoSignals();

private:
    // Holds the recorder's id, so it is of use only after init() has set m_recorder.
    QString ChannelId() const { return QString::fromLatin1(LivePlayFixture::Channel(kChannel, m_recorder)); }
    // The recorder's channel as the window's pixels tell it, with the second of the day shown.
    bool Shown(int port, Sim::FrameTag* tag) const
    {
        // A stopped player reports port -1, which is turned away before the renderer is asked.
        // False also while no tagged picture is shown yet, so the function can be polled; the tag
        // is to be read only after true.
        return port > 0 && Sim::DecodeFrameTag(m_live->render->GetShownFrame(port), tag);
    }
    void StartPlayback();

    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<Nexa::CQueryComponent> m_query;
    Nexa::CPlaybackInstance m_playbackInstance;
    // Null in tests that do not call StartPlayback(); cleanup() tells by it whether there is
    // anything to uninitialise.
    Nexa::IPlaybackComponent* m_playback = nullptr;
    qint64 m_recorder = -1;
    // Set by StartPlayback() and meaningful only in tests that have called it.
    int64_t m_alarm = 0;
};

void TestQAlarmEventPlayer::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->login.env.UseAsProgramFolder();
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_live->login.entity, "key"), 0);
    QTalClientApp& app = TalClientApp();
    // The players are constructed without any components, so what they work with is put into the
    // application object before one is created.
    app.m_pSdkEntity = m_live->login.entity;
    app.m_pDeviceManager = LivePlayFixture::Devices();
    app.m_pRealStreamComponent = m_live->stream;
    app.m_pRenderComponent = m_live->render;
    m_recorder = LivePlayFixture::AddOnlineInLogic("Lobby Recorder", "192.168.1.108");
    QVERIFY(m_recorder >= 0);
    // The recorder is registered under the id the logic has just given it, so that channel texts
    // built from m_recorder lead to the simulated device.
    m_live->AddRecorderAs(m_recorder);
    // The notice list belongs to a singleton that outlives the single test; texts left from an
    // earlier one would upset the checks on NoticeTexts().
    Notices()->ClearHistory();
}

// Sets up playback from the recorder and picks an alarm time that the simulated recordings cover.
// It is kept out of init() because some tests need no recorder playback.
void TestQAlarmEventPlayer::StartPlayback()
{
    m_query.reset(new Nexa::CQueryComponent);
    // The query component gets the entity first, since the playback component is then initialised
    // with both.
    QCOMPARE(m_query->SetPSdkPlayBack(m_live->login.entity), 0);
    TalClientApp().m_pQueryComponent = m_query.get();
    m_playback = m_playbackInstance.CreatePlaybackInstance();
    QCOMPARE(m_playback->Init(m_live->login.entity, m_query.get()), 0);
    TalClientApp().m_pPlaybackComponent = m_playback;
    // An alarm yesterday with the channel recording from 5 s before it to 15 s after.
    m_alarm = QDateTime(QDate::currentDate().addDays(-1), QTime(8, 0, 30)).toSecsSinceEpoch();
    // Tries up to 48 times one hour apart and leaves m_alarm at the first that fits.
    for (int tries = 0; tries < 48; ++tries, m_alarm += 3600) {
        const std::vector<Sim::RecordSpan> spans = Sim::RecordsBetween(kChannel, m_alarm - 5, m_alarm + 15);
        // One unbroken stretch has to cover the window, with 10 s to spare behind it: for an alarm
        // at 08:00:30 it starts by 08:00:25 and ends no sooner than 08:00:55. A gap would make the
        // second shown differ from the second asked for, and the spare part lets playback run up
        // to the window's end and a little past it.
        if (spans.size() == 1 && spans[0].startSecs <= m_alarm - 5 && spans[0].endSecs >= m_alarm + 25)
            return;
    }
    QFAIL("the channel records no stretch around any hour of yesterday");
}

void TestQAlarmEventPlayer::cleanup()
{
    QTalClientApp& app = TalClientApp();
    // Playback is uninitialised while the query component and the entity it was given are still
    // there.
    if (m_playback != nullptr) {
        m_playback->UnInit();
        m_playback = nullptr;
    }
    // The application's pointers are cleared before the objects behind them go, so nothing can
    // reach a destroyed component through them.
    app.m_pPlaybackComponent = nullptr;
    app.m_pQueryComponent = nullptr;
    m_query.reset();
    app.m_pSdkEntity = nullptr;
    app.m_pRealStreamComponent = nullptr;
    app.m_pRenderComponent = nullptr;
    // Last, because the entity, the stream and the renderer used above belong to this fixture.
    LivePlayFixture::TearDown(m_live);
}

void TestQAlarmEventPlayer::tabsPlayTheLocalTheDeviceAndTheLiveVideo()
{
    m_live->LogIn(true);
    StartPlayback();

    // The local recording made for the alarm, as the record store lists it.
    QTemporaryDir files;
    // Ends with the separator, since folder and file name are later joined as they are.
    const QString folder = files.path() + QLatin1Char('/');
    QVERIFY(VrxFixture::WriteRecording(folder + QStringLiteral("alarm_1.vrx"), 250));
    Nexa::CRecordAccessInstance recordInstance;
    Nexa::IRecordAccessComponent* records =
        recordInstance.CreateRecordAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(records);
    const QByteArray channelText = ChannelId().toUtf8();
    Nexa::AlarmRecordInfo seeded;
    CopyText(seeded.szDirectory, sizeof seeded.szDirectory, folder.toUtf8());
    CopyText(seeded.szFileName, sizeof seeded.szFileName, "alarm_1.vrx");
    CopyText(seeded.szChannelId, sizeof seeded.szChannelId, channelText);
    CopyText(seeded.szTitle1, sizeof seeded.szTitle1, "Lobby Recorder");
    CopyText(seeded.szTitle2, sizeof seeded.szTitle2, "Gate");
    // Second, type and channel together are the key; the queries below change one of them at a
    // time.
    QCOMPARE(records->AddAlarmRecord(&seeded, uint32_t(m_alarm), kAlarmType, channelText.constData()), 0);
    std::vector<Nexa::AlarmRecordInfo> found;
    QCOMPARE(records->QueryAlarmRecord(uint32_t(m_alarm), kAlarmType, channelText.constData(), &found), 0);
    QCOMPARE(int(found.size()), 1);
    // Another type, second or source of alarm has no recording.
    QCOMPARE(records->QueryAlarmRecord(uint32_t(m_alarm), kAlarmType + 1, channelText.constData(), &found), 0);
    QVERIFY(found.empty());
    QCOMPARE(records->QueryAlarmRecord(uint32_t(m_alarm + 1), kAlarmType, channelText.constData(), &found), 0);
    QVERIFY(found.empty());
    QCOMPARE(records->QueryAlarmRecord(uint32_t(m_alarm), kAlarmType, "1$1$0$0", &found), 0);
    QVERIFY(found.empty());
    // Asked once more with the right key, because the queries before have emptied the list from
    // which the path is read.
    QCOMPARE(records->QueryAlarmRecord(uint32_t(m_alarm), kAlarmType, channelText.constData(), &found), 0);
    const QString path = QString::fromUtf8(found[0].szDirectory) + QString::fromUtf8(found[0].szFileName);

    QWidget window;
    // Declared after its parent, so it is destroyed first and the parent does not try to delete an
    // object on the stack.
    QAlarmEventPlayer player(&window);
    QMiniLocalRecordPlayer* local = player.GetLocalPlayer();
    QMiniDevRecordPlayer* remote = player.GetDevPlayer();
    QRealPlayCtrl* real = player.GetRealPlayCtrl();
    player.SetAlarmInfo(QString::fromUtf8(found[0].szChannelId), path, QDateTime::fromSecsSinceEpoch(m_alarm),
                        QStringLiteral("Lobby Recorder / Gate"));
    // Setting the alarm starts nothing; playing begins when the dialog is shown.
    QVERIFY(!local->IsPlaying());
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));

    // "Local Record" first, with the given title: the recording's pictures.
    QCOMPARE(player.GetTitle(), QStringLiteral("Lobby Recorder / Gate"));
    auto* btnLocal = player.findChild<QPushButton*>(QStringLiteral("btnLocal"));
    auto* btnDev = player.findChild<QPushButton*>(QStringLiteral("btnDev"));
    auto* btnReal = player.findChild<QPushButton*>(QStringLiteral("btnReal"));
    QVERIFY(btnLocal && btnDev && btnReal);
    QVERIFY(btnLocal->isChecked());
    QVERIFY(local->IsPlaying() && local->isVisible() && !remote->isVisible() && !real->isVisible());
    Sim::FrameTag tag;
    QTRY_VERIFY_WITH_TIMEOUT(Shown(local->GetPort(), &tag), kWaitMs);
    // The hash in the picture tells its source: here the serial inside the file, after the switch
    // to the device that of the simulated recorder.
    QCOMPARE(tag.deviceHash, Sim::DeviceHash(QStringLiteral("KVR1X0001")));

    // "Device Record": the local file stops first; the recorder plays from the alarm less 5 s.
    const int localPort = local->GetPort();
    QTest::mouseClick(btnDev, Qt::LeftButton);
    QVERIFY(!local->IsPlaying());
    QCOMPARE(local->GetPort(), -1);
    QVERIFY(m_live->render->GetShownFrame(localPort).isNull() || !local->isVisible());
    QVERIFY(remote->IsPlaying() && remote->isVisible());
    QCOMPARE(remote->GetStartTime(), m_alarm - 5);
    QCOMPARE(remote->GetEndTime(), m_alarm + 15);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(remote->GetPort(), &tag), kWaitMs);
    QCOMPARE(tag.deviceHash, Sim::DeviceHash(QString::fromLatin1(LivePlayFixture::kRecorderSerial)));
    QCOMPARE(tag.channel, kChannel);
    // Holds only for the first second of playback, so it is checked right after the first tagged
    // picture. With an alarm at 08:00:30 the tag reads 28825, that is 08:00:25.
    QCOMPARE(int(tag.secondOfDay), SecondOfDay(m_alarm - 5));
    QTRY_VERIFY_WITH_TIMEOUT(remote->GetControl()->GetValue() > 0.0f, kWaitMs);

    // Releasing the bar at its middle plays on from the alarm plus 5 s; the bar still spans the first window.
    QMiniPlayerControl* bar = remote->GetControl();
    // A seek opens a new session, seen by the changed number, and the old one has to be closed,
    // seen by the session count of 1 below.
    const long firstSession = remote->GetSession();
    // The window is 20 s long, so the middle of the bar means 10 s after its start: -5 + 10 gives
    // the alarm plus 5 s. GetStartTime() must not move with the seek, or the next position on the
    // bar would be reckoned from the wrong start.
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, 5));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, 5));
    QVERIFY(remote->IsPlaying());
    QVERIFY(remote->GetSession() != firstSession);
    QCOMPARE(remote->GetStartTime(), m_alarm - 5);
    // Polled for the exact second, since a picture from before the seek may still be shown for a
    // moment.
    QTRY_VERIFY_WITH_TIMEOUT(Shown(remote->GetPort(), &tag) && int(tag.secondOfDay) == SecondOfDay(m_alarm + 5),
                             kWaitMs);
    QCOMPARE(m_playback->GetSessionCount(), 1);
    // The style is loaded for the saved picture alone and taken off again afterwards, so it does
    // not affect the later checks.
    qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
    QTest::qWait(50);
    QVERIFY(player.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/alarm_player.png")));
    qApp->setStyleSheet(QString());

    // "Real": the device playback ends; the channel plays live.
    QTest::mouseClick(btnReal, Qt::LeftButton);
    QVERIFY(!remote->IsPlaying());
    // The player reports itself stopped at once, but the session may end later, so its count is
    // polled.
    QTRY_COMPARE_WITH_TIMEOUT(m_playback->GetSessionCount(), 0, kWaitMs);
    QVERIFY(real->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(LivePlayFixture::ChannelShown(real, 0), kChannel, kWaitMs);
    QCOMPARE(LivePlayFixture::Record(real, 0).nStreamType, 1);
    // The pointer over the window shows its bar, with nothing but the close button: the title is the bit
    // rate and picture size alone, without the stream type.
    QEvent enter(QEvent::Enter);
    // Sent straight to the pane, so the test does not depend on where the real pointer is.
    QApplication::sendEvent(real->GetVideoPlayDlg()->GetVideoWindow()->GetPane(0), &enter);
    QRealPlayBtns* overlay = real->GetVideoPlayDlg()->GetPlayBtns();
    QTRY_VERIFY_WITH_TIMEOUT(overlay->isVisible(), kWaitMs);
    // Accepts "512kbps, 352*288" but not "512kbps, 0*0": neither side of the picture size may
    // begin with a zero, so the check waits until a real size is known.
    const QRegularExpression bitrateTitle(QStringLiteral("^\\d+kbps, [1-9]\\d*\\*[1-9]\\d*$"));
    QTRY_VERIFY2_WITH_TIMEOUT(bitrateTitle.match(overlay->GetTitle()).hasMatch(), qPrintable(overlay->GetTitle()),
                              kWaitMs);

    // The live window's close button closes the video; the tab stays.
    real->GetVideoPlayDlg()->NotifyPlayCtrlCommand(6);
    QTRY_COMPARE(LivePlayFixture::Record(real, 0).nState, 0);
    QVERIFY(btnReal->isChecked());

    // Closing the dialog stops everything and keeps it for the next alarm.
    QTest::mouseClick(btnLocal, Qt::LeftButton);
    QVERIFY(local->IsPlaying());
    player.close();
    QVERIFY(!local->IsPlaying() && !remote->IsPlaying());
    QTRY_COMPARE_WITH_TIMEOUT(m_live->stream->GetSessionCount(), 0, kWaitMs);
    QTRY_COMPARE(m_live->render->GetPortCount(), 0);
    QVERIFY(NoticeTexts().isEmpty());
}

void TestQAlarmEventPlayer::offlineDeviceIsWrittenOnTheLiveWindow()
{
    m_live->LogIn(true);
    QVERIFY(m_live->site.Site()->SetOnline(LivePlayFixture::kRecorderSerial, false));
    // The device manager learns of the loss with a delay; without this wait the dialog could still
    // take the recorder for online.
    QTRY_VERIFY_WITH_TIMEOUT(!LivePlayFixture::Devices()->IsDeviceOnline(m_recorder), kWaitMs);
    QAlarmEventPlayer player;
    player.SetAlarmInfo(ChannelId(), QStringLiteral("/nowhere/alarm.vrx"), QDateTime::currentDateTime(),
                        QStringLiteral("Gate"));
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    // The missing local file is told; no port is taken for it.
    QVERIFY(NoticeTexts().contains(QStringLiteral("Local record is not found.")));
    QCOMPARE(m_live->render->GetPortCount(), 0);
    QTest::mouseClick(player.findChild<QPushButton*>(QStringLiteral("btnReal")), Qt::LeftButton);
    QCOMPARE(LivePlayFixture::Text(player.GetRealPlayCtrl(), 0), QStringLiteral("Device Offline"));
    // The offline state is found before a stream is asked for, so no session is opened, not even
    // for a short time.
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QCOMPARE(LivePlayFixture::Record(player.GetRealPlayCtrl(), 0).nState, 0);
}

void TestQAlarmEventPlayer::withoutThePlaybackMenuRightNothingShows()
{
    // Unlike the other tests this one passes false, and the dialog then finds the playback menu
    // right lacking.
    m_live->LogIn(false);
    QAlarmEventPlayer player;
    player.SetAlarmInfo(ChannelId(), QString(), QDateTime::currentDateTime(), QStringLiteral("Gate"));
    // exec() has to return -1 by itself. If the dialog opened after all, its event loop would hold
    // the test here.
    QCOMPARE(player.exec(), -1);
    QVERIFY(!player.isVisible());
    QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("You do not have playback menu right.")});
    QVERIFY(!player.GetLocalPlayer()->IsPlaying());
}

// An empty channel stands for the recorder's real one; otherwise %1 is replaced by the recorder's
// id, so with id 7 the text "%1$1$2" becomes "7$1$2", one field short of the four in a channel
// text. The first three rows are refused on opening, the last three open and are refused on
// seeking.
void TestQAlarmEventPlayer::deviceRequestsOutsideTheWindowAreRefused_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<int>("fromSecs");
    QTest::addColumn<int>("toSecs");
    QTest::addColumn<float>("seek");
    // Every ordered comparison with NaN is false, so a test for "below 0 or above 1" alone would
    // let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("start equal to end") << QString() << 0 << 0 << 0.5f;
    QTest::newRow("three fields") << QStringLiteral("%1$1$2") << -5 << 15 << 0.5f;
    QTest::newRow("unknown channel") << QStringLiteral("%1$1$0$99") << -5 << 15 << 0.5f;
    QTest::newRow("seek before the window") << QString() << -5 << 15 << -0.25f;
    QTest::newRow("seek beyond the window") << QString() << -5 << 15 << 1.5f;
    QTest::newRow("seek to no number") << QString() << -5 << 15 << nan;
}

void TestQAlarmEventPlayer::deviceRequestsOutsideTheWindowAreRefused()
{
    QFETCH(QString, channel);
    QFETCH(int, fromSecs);
    QFETCH(int, toSecs);
    QFETCH(float, seek);
    m_live->LogIn(true);
    StartPlayback();
    QMiniDevRecordPlayer player;
    const QString id = channel.isEmpty() ? ChannelId() : channel.arg(m_recorder);
    const QDateTime alarm = QDateTime::fromSecsSinceEpoch(m_alarm);
    // Opening succeeds only with a window of positive length on the real channel: 0 < 0 fails in
    // the first row, and the next two name a channel.
    const int expected = fromSecs < toSecs && channel.isEmpty() ? 0 : -1;
    QCOMPARE(player.PlaybackRecord(id, alarm.addSecs(fromSecs), alarm.addSecs(toSecs)), expected);
    const long session = player.GetSession();
    // A jump outside the first window is never asked of the recorder: what plays goes on untouched.
    if (expected == 0) {
        QCOMPARE(player.SeekTo(seek), -1);
        QVERIFY(player.IsPlaying());
        // The same session number and a count of 1 show that playback was not closed and opened
        // again.
        QCOMPARE(player.GetSession(), session);
        QCOMPARE(m_playback->GetSessionCount(), 1);
    } else {
        QCOMPARE(m_playback->GetSessionCount(), 0);
        QVERIFY(!player.IsPlaying());
    }
    // Refusals are told by the return value alone and put up no notice.
    QVERIFY(NoticeTexts().isEmpty());
}

void TestQAlarmEventPlayer::clicksPauseUntilTheEndIsReached()
{
    m_live->LogIn(true);
    StartPlayback();
    QMiniDevRecordPlayer player;
    player.resize(480, 320);
    // The player is used without the dialog here and has to be on screen itself to take the
    // clicks.
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    const QDateTime alarm = QDateTime::fromSecsSinceEpoch(m_alarm);
    QCOMPARE(player.PlaybackRecord(ChannelId(), alarm.addSecs(-5), alarm.addSecs(15)), 0);
    QWidget* video = player.GetVideoArea();
    QTest::mouseClick(video, Qt::LeftButton);
    QVERIFY(player.IsPaused());
    QTest::mouseClick(video, Qt::LeftButton);
    QVERIFY(!player.IsPaused());

    // Two seconds before the end of the window: the picture holds at its end and clicks no longer resume.
    QCOMPARE(player.SeekTo(0.9f), 0);
    QCOMPARE(player.GetStartTime(), m_alarm - 5);
    QTRY_VERIFY_WITH_TIMEOUT(player.IsEndReached(), kWaitMs);
    QVERIFY(player.IsPaused());
    QCOMPARE(player.GetControl()->GetValue(), 1.0f);
    QTest::mouseClick(video, Qt::LeftButton);
    QVERIFY(player.IsPaused());
    Sim::FrameTag tag;
    QVERIFY(Shown(player.GetPort(), &tag));
    // The picture may lie a little past the window's end, hence "at least"; StartPlayback() has
    // made sure that the recording goes on that far.
    QVERIFY(int(tag.secondOfDay) >= SecondOfDay(m_alarm + 15));
}

void TestQAlarmEventPlayer::personPanelReplacesTheOldOne()
{
    m_live->LogIn(true);
    QAlarmEventPlayer player;
    const QSize small = player.size();
    QVERIFY(small.width() <= 900 && small.height() <= 700);
    // The dialog takes over the panels it is given. QPointer turns null when its object is
    // deleted, which is how the test sees the old panel go.
    QPointer<QLabel> first = new QLabel(QStringLiteral("first"));
    QPointer<QLabel> second = new QLabel(QStringLiteral("second"));
    second->setMinimumWidth(400);
    player.AdjustDialogSize(first);
    const QSize large = player.size();
    // The dialog need not grow with a panel, but it must not get narrower.
    QVERIFY(large.width() > small.width() || large.width() == small.width());
    QCOMPARE(player.GetPersonWidget(), static_cast<QWidget*>(first.data()));
    player.AdjustDialogSize(second);
    QVERIFY(first.isNull());
    // A replacement is measured from the dialog's basic size, not added to the size already
    // enlarged.
    QCOMPARE(player.size(), large);
    auto* panel = player.findChild<QWidget*>(QStringLiteral("wndPerson"));
    // The limit is taken from the new panel's minimum width of 400.
    QCOMPARE(panel->maximumWidth(), 400);
    // Null removes the panel, deletes it and brings the first size back.
    player.AdjustDialogSize(nullptr);
    QVERIFY(second.isNull());
    QVERIFY(panel->isHidden());
    QCOMPARE(player.size(), small);
}

void TestQAlarmEventPlayer::listenerTurnsButtonsIntoSignals()
{
    QTaskPlanPlayCtrlListener listener;
    QSignalSpy closes(&listener, &QTaskPlanPlayCtrlListener::SignalCloseVideo);
    QSignalSpy emapReturns(&listener, &QTaskPlanPlayCtrlListener::SignalEmapReturn);
    // Commands the listener does not turn into a signal are still answered with 0.
    for (int command : {0, 5, 7, 41, 43})
        QCOMPARE(listener.OnPlayCtrlCommand(1, command, nullptr), 0);
    QCOMPARE(closes.count() + emapReturns.count(), 0);
    QCOMPARE(listener.OnPlayCtrlCommand(3, 42, nullptr), 0);
    QCOMPARE(listener.OnPlayCtrlCommand(2, 6, nullptr), 0);
    QCOMPARE(emapReturns.count(), 1);
    // The signal carries the first argument of the call, here 3, so a receiver can tell which
    // window it came from.
    QCOMPARE(emapReturns.at(0).at(0).toInt(), 3);
    QCOMPARE(closes.count(), 1);
}

QTEST_MAIN(TestQAlarmEventPlayer)
#include "tst_qalarmeventplayer.moc"
