/*
 * Tests the alarm pop-up, AlarmLinkVideo, against simulated devices whose frames carry a tag
 * naming their device and channel. A test puts links into FakeSchemes, starts the pop-up, raises
 * an alarm at a chosen time and then calls the ticks itself. OnAlarmEventInTimer decides whether a
 * waiting alarm is shown and goes by the test clock; OnPlayVideoTimer counts down the open windows
 * by 200 ms a call and follows devices going on and offline. Results are read from the pop-up's
 * widgets, its remaining times, the window records and the pixels. Network and stream changes
 * arrive in their own time, so those checks wait.
 */
#include <memory>

#include <QtTest>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>

#include "AlarmCtrl/AlarmEventData/alarmeventdbmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmLinks/alarmlinkvideo.h"
#include "AlarmCtrl/AlarmLinks/fakeschemes.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "Emap/createemap.h"
#include "Emap/emapfile.h"
#include "Emap/emaprealview.h"
#include "Emap/graphicsitems.h"
#include "Emap/pointitem.h"
#include "Emap/qemapview.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "System/qsystem.h"
#include "View/Common/userright.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxswitchbutton.h"
#include "support/devicechannelkey.h"
#include "support/windowclick.h"

namespace {
// The alarm type in every key that Key() builds; schemes are looked up by source and type
// together.
const int kMotion = 3;
// Used to add the camera, to switch it on and off in the simulator and to recognise its frames.
const char kCameraSerial[] = "KVC4B0002";

// The 20 ms and 200 ms ticks are driven by hand, on the test's clock.
void StopTimers(QObject* object)
{
    // Direct children alone: timers deeper down, such as those inside the video area, keep
    // running.
    for (QTimer* timer : object->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        timer->stop();
}

LXGUI::LXSwitchButton* RowSwitch(QTableWidget* table, int row)
{
    // The switch sits somewhere inside the cell's widget in column 2. A row without such a widget
    // gives null, so callers must ask for rows that the table has.
    QWidget* cell = table->cellWidget(row, 2);
    return cell ? cell->findChild<LXGUI::LXSwitchButton*>() : nullptr;
}

// The channel of the device (by serial number) a window shows, read from its pixels; -1 for none.
int ChannelShown(QRealPlayCtrl* ctrl, int wnd, const char* serial)
{
    QWidget* surface = LivePlayFixture::Surface(ctrl, wnd);
    Sim::FrameTag tag;
    // A missing surface, a picture without a readable tag and a frame of another device all give
    // -1. Callers therefore poll until the expected channel appears, since a window has no picture
    // right after it is opened.
    if (surface == nullptr || !Sim::DecodeFrameTag(surface->grab().toImage(), &tag))
        return -1;
    return tag.deviceHash == Sim::DeviceHash(QString::fromLatin1(serial)) ? tag.channel : -1;
}
} // namespace

// The pop-up engine over the simulated site, with live streams and a clock of the test's own.
class TestAlarmLinkVideo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void popupTiming_data();
    void popupTiming();
    void sameLinkKeepsPlayingAcrossAlarms();
    void offlineLinkReopensWhenItsDeviceReturns();
    void windowSwitchesButtonsAndClose();
    void minimisedAndRestoredItPlaysOnWhereItWas();
    void confirmationReachesTheDatabaseOrStaysOpen_data();
    void confirmationReachesTheDatabaseOrStaysOpen();
    void alarmTypeTextCarriesItsObjectWord();
    void emapLinkOpensTheMapThatShowsTheAlarm();

private:
    // The key of the recorder's video channel number as an alarm source.
    AlarmEventKey_t Key(int channel) const
    {
        // The source names the channel by its id, not by its number, so the number is looked up
        // first. If there is no such channel the result is a default key.
        const qint64 id = DeviceChannelKey(LivePlayFixture::Devices(), m_recorder, MeridLogic::ChannelVideo, channel);
        if (id < 0)
            return AlarmEventKey_t();
        return AlarmEventKey_t(QStringLiteral("%1$1$0$%2").arg(m_recorder).arg(id), kMotion);
    }
    QString RecorderChannel(int channel) const { return QString::fromLatin1(LivePlayFixture::Channel(channel, m_recorder)); }
    // Counts from m_base, not from the last call: At(3000) followed by At(3500) leaves the clock
    // at 3.5 s.
    void At(int ms) { m_now = m_base.addMSecs(ms); }
    void Alarm(const AlarmEventKey_t& key)
    {
        // The alarm is stamped with the test clock, so At() has to be called before it. It goes
        // straight to the intake, and no event loop is needed before the next tick.
        AlarmEvent_t alarm;
        alarm.key = key;
        alarm.nStatus = 1;
        alarm.dtAlarmTime = m_now;
        m_popup->OnDealWithEventOccur(alarm);
    }
    void StartPopup();
    // Starts the pop-up and shows an alarm whose scheme links one window to the recorder's first channel for
    // 20 s.
    void ShowAlarmOfOneLink();

    std::unique_ptr<LivePlayFixture> m_live;
    QSharedPointer<AlarmEventManager> m_hub;
    QSharedPointer<FakeSchemes> m_schemes;
    std::unique_ptr<AlarmLinkVideo> m_popup;
    qint64 m_recorder = -1;
    qint64 m_camera = -1;
    // Fixed start of the test's time; m_now is what the pop-up's clock returns.
    QDateTime m_base;
    QDateTime m_now;
};

void TestAlarmLinkVideo::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_live->login.entity, "key"), 0);
    QTalClientApp& app = TalClientApp();
    // The program's code finds devices, streams and renderer through this application object, so
    // the fixture's parts are put there before a device is added or a window opened.
    app.m_pSdkEntity = m_live->login.entity;
    app.m_pDeviceManager = LivePlayFixture::Devices();
    app.m_pRealStreamComponent = m_live->stream;
    app.m_pRenderComponent = m_live->render;
    m_recorder = m_live->AddOnlineRecorder();
    // A failed check in init makes QtTest skip the test function, so the tests can rely on both
    // device ids.
    QVERIFY(m_recorder >= 0);
    m_camera = m_live->AddOnlineDevice("Entrance Bullet", "192.168.1.64", kCameraSerial, 1);
    QVERIFY(m_camera >= 0);
    // True logs in a user with the event right; the "op" step of the timing scripts later logs in
    // one without it.
    m_live->LogIn(true);
    AlarmEventManager::CreateInstance();
    m_hub = AlarmEventManager::GetInstance();
    m_schemes.reset(new FakeSchemes);
    m_base = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    m_now = m_base;
}

void TestAlarmLinkVideo::StartPopup()
{
    m_popup.reset(new AlarmLinkVideo);
    m_popup->SetClock([this] { return m_now; });
    // From here on the waits in a test cannot use up a window's time or show an alarm early.
    StopTimers(m_popup.get());
    // A missing scheme store is refused with -1, and the same pop-up can still be initialised
    // properly afterwards.
    QCOMPARE(m_popup->Init(m_hub, QSharedPointer<IAlarmSchemeManager>()), -1);
    QCOMPARE(m_popup->Init(m_hub, m_schemes), 0);
}

void TestAlarmLinkVideo::ShowAlarmOfOneLink()
{
    LinkVideoInfo_t video;
    video.stSplitInfo = Grid(1, 1);
    video.mapLinkVideo.insert(0, Link(RecorderChannel(0), 20));
    m_schemes->video[Key(0)] = video;
    StartPopup();
    Alarm(Key(0));
    // The alarm is raised at 0 ms, but the pop-up counts its creation as a refresh, so 3000 ms is
    // the earliest tick that shows it.
    At(3000);
    m_popup->OnAlarmEventInTimer();
}

void TestAlarmLinkVideo::cleanup()
{
    // The pop-up goes first, while the hub, the schemes and the streams it was using still exist.
    m_popup.reset();
    AlarmEventManager::DestroyInstance();
    m_hub.reset();
    m_schemes.reset();
    // The lock flag lives in a process-wide object. A row that ends locked would otherwise keep
    // the next row's pop-up hidden.
    QSystem::GetInstance()->m_ScreenLocked = false;
    QTalClientApp& app = TalClientApp();
    // The application object must not keep pointers to the fixture's parts once the fixture is
    // torn down.
    app.m_pSdkEntity = nullptr;
    app.m_pRealStreamComponent = nullptr;
    app.m_pRenderComponent = nullptr;
    LivePlayFixture::TearDown(m_live);
}

// Scripts of "what@ms": a0..a2 an alarm of that source (a2's links last 1 s), t the 20 ms tick, p1/p0 "Stop
// Popup", r1/r0 "Stop Refresh", l1/l0 the screen lock, m1/m0 a modal dialog opened and closed, op the operator
// without the event right logs in.
// The pop-up was made at 0 ms, which counts as its last refresh.
void TestAlarmLinkVideo::popupTiming_data()
{
    QTest::addColumn<QString>("script");
    // Index of the alarm the pop-up holds at the end, or -1 for none. It is separate from
    // "visible", because a hidden pop-up can still hold an alarm.
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("pending");

    QTest::newRow("no refresh in the first 3 s") << "a0@500 t@1000 t@2980" << -1 << false << true;
    // At 2999 ms the throttle still holds; at 3000 ms the newer alarm is taken and the older one
    // is dropped, so nothing stays pending.
    QTest::newRow("two alarms 1 s apart: the second") << "a0@500 a1@1500 t@2999 t@3000" << 1 << true << false;
    // Raised at 2500 ms with a link of 1 s, the alarm is good until 3500 ms, so the tick at 3000
    // ms still shows it.
    QTest::newRow("short alarm still in time") << "a2@2500 t@3000" << 2 << true << false;
    // The first alarm is shown at 3000 ms, so the next refresh may come at 6000 ms. The second
    // alarm runs out at 4100 ms, so at 6020 ms it is discarded and the first stays.
    QTest::newRow("deadline passes under the throttle")
        << "a0@500 t@3000 a2@3100 t@5000 t@6020" << 0 << true << false;
    QTest::newRow("stop popup, off 2 s later") << "p1@0 a0@1000 t@3000 p0@3000 t@3020" << 0 << true << false;
    // The deadline is 1000 ms plus the link's 20 s, so at 19000 ms the alarm is still waiting.
    QTest::newRow("stop popup keeps it pending") << "p1@0 a0@1000 t@3000 t@19000" << -1 << false << true;
    // The tick at 3000 ms brings up the window but uses up the alarm without taking over its
    // content. Lifting the stop at 3100 ms therefore leaves nothing to show at 6100 ms.
    QTest::newRow("stop refresh consumes it unseen") << "r1@0 a0@1000 t@3000 r0@3100 t@6100" << -1 << true << false;
    QTest::newRow("locked screen: nothing pops up") << "l1@0 a0@1000 t@3000" << -1 << false << true;
    // Locking hides the window but does not clear it: the alarm shown is still the first one.
    QTest::newRow("lock hides the pop-up") << "a0@1000 t@3000 l1@3100 t@3120" << 0 << false << false;
    QTest::newRow("unlock shows it again") << "a0@1000 t@3000 l1@3100 t@3120 l0@4000 t@4020" << 0 << true << false;
    QTest::newRow("no event right: stays pending") << "op@0 a0@1000 t@3000 t@10000" << -1 << false << true;
    // The same deadline of 21000 ms applies to an alarm that was held back by the missing right.
    QTest::newRow("no event right: dropped at its deadline") << "op@0 a0@1000 t@21020" << -1 << false << false;
    // The operator is told at once: over a modal dialog the pop-up comes and takes the next alarms.
    QTest::newRow("modal dialog open: it opens at once") << "m1@0 a0@1000 t@3000" << 0 << true << false;
    QTest::newRow("modal dialog closed: it stays") << "m1@0 a0@1000 t@3000 m0@3500 t@3520" << 0 << true << false;
    // The alarm raised at 3500 ms has to wait for the throttle, 3 s after the refresh at 3000 ms;
    // the dialog adds no further delay.
    QTest::newRow("shown pop-up takes the next alarm over a modal dialog")
        << "a0@1000 t@3000 m1@3100 a1@3500 t@6100" << 1 << true << false;
}

void TestAlarmLinkVideo::popupTiming()
{
    QFETCH(QString, script);
    QFETCH(int, shown);
    QFETCH(bool, visible);
    QFETCH(bool, pending);

    const QList<AlarmEventKey_t> keys = {Key(0), Key(1), Key(2)};
    // One entry per key; the third is the short link that the deadline rows need.
    const int seconds[] = {20, 20, 1};
    for (int i = 0; i < keys.size(); ++i) {
        LinkVideoInfo_t video;
        video.stSplitInfo = Grid(1, 1);
        // Source i links channel i of the recorder, so the name label tells which alarm is shown.
        video.mapLinkVideo.insert(0, Link(RecorderChannel(i), seconds[i]));
        m_schemes->video[keys.at(i)] = video;
    }
    StartPopup();
    AlarmEventStatusManager* status = m_hub->GetStatusManager();
    std::unique_ptr<QDialog> modal;

    for (const QString& step : script.split(QLatin1Char(' '))) {
        const QString what = step.section(QLatin1Char('@'), 0, 0);
        // The clock is set before the step is carried out: "a0@500" raises the first alarm with a
        // time of 500 ms.
        At(step.section(QLatin1Char('@'), 1).toInt());
        if (what.startsWith(QLatin1Char('a')))
            Alarm(keys.at(what.mid(1).toInt()));
        else if (what == QLatin1String("t"))
            m_popup->OnAlarmEventInTimer();
        else if (what.startsWith(QLatin1Char('p')))
            status->SetPopupStatus(what.endsWith(QLatin1Char('1')));
        else if (what.startsWith(QLatin1Char('r')))
            status->SetStatus(what.endsWith(QLatin1Char('1')));
        else if (what.startsWith(QLatin1Char('l')))
            QSystem::GetInstance()->m_ScreenLocked = what.endsWith(QLatin1Char('1'));
        else if (what.startsWith(QLatin1Char('m'))) {
            // The operator has a modal dialog open (m1) or has closed it (m0).
            if (what.endsWith(QLatin1Char('1'))) {
                modal.reset(new QDialog);
                // show() does not block as exec() would, so the script can go on while the dialog
                // is modal.
                modal->setWindowModality(Qt::ApplicationModal);
                modal->show();
                // The next tick must find the dialog really active, or the row would pass without
                // testing it.
                QTRY_VERIFY(QApplication::activeModalWidget() == modal.get());
            } else {
                modal.reset();
                QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
            }
        } else if (what == QLatin1String("op")) {
            m_live->LogIn(false);
            // The step ends when the right is really gone; a tick before that would still be
            // judged by the first user's rights.
            QTRY_VERIFY(!CheckUserRight(kRightEvent));
        } else
            QFAIL(qPrintable(QStringLiteral("bad step ") + step));
    }
    // With nothing shown, the pop-up reports a default key.
    QCOMPARE(m_popup->ShownEvent().key, shown < 0 ? AlarmEventKey_t() : keys.at(shown));
    QCOMPARE(m_popup->isVisible(), visible);
    QCOMPARE(m_popup->HasPending(), pending);
    if (shown >= 0) {
        // The labels and the link table follow the alarm shown.
        QCOMPARE(m_popup->findChild<QLabel*>(QStringLiteral("lblName"))->text(),
                 QStringLiteral("Lobby Recorder / Camera %1").arg(shown + 1));
        QCOMPARE(m_popup->findChild<QLabel*>(QStringLiteral("lblTimes"))->text(), QStringLiteral("1"));
        QCOMPARE(m_popup->LinkTable()->rowCount(), 1);
        // Hidden by the lock, the window keeps playing.
        QVERIFY(m_popup->WndRemainMs().value(0) > 0);
    }
}

void TestAlarmLinkVideo::sameLinkKeepsPlayingAcrossAlarms()
{
    LinkVideoInfo_t first;
    first.stSplitInfo = Grid(1, 2);
    first.mapLinkVideo.insert(0, Link(RecorderChannel(0), 20));
    first.mapLinkVideo.insert(1, Link(RecorderChannel(1), 20));
    LinkVideoInfo_t second = first;
    // Replaces the copied link of window 1. Window 0 keeps the same link in both schemes, which is
    // the case under test.
    second.mapLinkVideo.insert(1, Link(RecorderChannel(2), 30));
    m_schemes->video[Key(0)] = first;
    m_schemes->video[Key(1)] = second;
    StartPopup();
    QRealPlayCtrl* video = m_popup->VideoArea();

    Alarm(Key(0));
    At(3000);
    m_popup->OnAlarmEventInTimer();
    QVERIFY(m_popup->isVisible());
    QCOMPARE(video->GetWndCount(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(ChannelShown(video, 0, LivePlayFixture::kRecorderSerial), 0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ChannelShown(video, 1, LivePlayFixture::kRecorderSerial), 1, 10000);
    // The session id stands for the open stream. Finding the same id later shows that the window
    // was not closed and reopened in between.
    const int session = LivePlayFixture::Record(video, 0).nSessionId;
    QVERIFY(session >= 0);

    for (int i = 0; i < 25; ++i)
        m_popup->OnPlayVideoTimer();
    // 25 ticks of 200 ms take 5 s off the 20 s. The test clock has not moved: the remaining time
    // goes by ticks.
    QCOMPARE(m_popup->WndRemainMs().value(0), 15000);

    At(3500);
    Alarm(Key(1));
    // 3 s after the last refresh, the earliest moment at which the second alarm can replace the
    // first.
    At(6000);
    m_popup->OnAlarmEventInTimer();
    QCOMPARE(m_popup->ShownEvent().key, Key(1));
    // Window 0 shows the same link: not reopened, its time starts again.
    QCOMPARE(LivePlayFixture::Record(video, 0).nSessionId, session);
    QCOMPARE(m_popup->WndRemainMs().value(0), 20000);
    QCOMPARE(m_popup->WndRemainMs().value(1), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(ChannelShown(video, 1, LivePlayFixture::kRecorderSerial), 2, 10000);
    QTableWidget* table = m_popup->LinkTable();
    QCOMPARE(table->rowCount(), 2);
    // Channel numbers start at 0 and camera names at 1, so channel 2 is listed as "Camera 3".
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Lobby Recorder: Camera 3"));
    QVERIFY(RowSwitch(table, 0)->isToggled() && RowSwitch(table, 1)->isToggled());

    // Its time runs out: the window closes and its switch goes off.
    for (int i = 0; i < 100; ++i)
        m_popup->OnPlayVideoTimer();
    // 100 ticks take 20 s, exactly what window 0 had left. Window 1 started with 30 s and still
    // has 10 s, so its switch stays on.
    QCOMPARE(m_popup->WndRemainMs().value(0), 0);
    QVERIFY(!RowSwitch(table, 0)->isToggled());
    QCOMPARE(LivePlayFixture::Record(video, 0).nSessionId, -1);
    QVERIFY(RowSwitch(table, 1)->isToggled());
}

void TestAlarmLinkVideo::offlineLinkReopensWhenItsDeviceReturns()
{
    const QString camera = QStringLiteral("%1$1$0$0").arg(m_camera);
    LinkVideoInfo_t video;
    video.stSplitInfo = Grid(1, 1);
    video.mapLinkVideo.insert(0, Link(camera, 120));
    m_schemes->video[Key(0)] = video;
    StartPopup();
    QRealPlayCtrl* area = m_popup->VideoArea();
    Alarm(Key(0));
    At(3000);
    m_popup->OnAlarmEventInTimer();
    QTRY_COMPARE_WITH_TIMEOUT(ChannelShown(area, 0, kCameraSerial), 0, 10000);
    QTableWidget* table = m_popup->LinkTable();
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Entrance Bullet: Entrance 1"));

    QVERIFY(m_live->site.Site()->SetOnline(kCameraSerial, false));
    // The simulator changes at once, but the program hears of it over its connection. The tick
    // below must not run before the program's own device state has changed.
    QTRY_VERIFY_WITH_TIMEOUT(!LivePlayFixture::Devices()->IsDeviceOnline(m_camera), 10000);
    m_popup->OnPlayVideoTimer();
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Device Offline"));
    QVERIFY(!RowSwitch(table, 0)->isEnabled());
    // The switch is off because the device is gone, not because somebody turned it off. The pop-up
    // has to keep the two apart to know whether to reopen the link.
    QVERIFY(!RowSwitch(table, 0)->isToggled());
    QCOMPARE(m_popup->WndRemainMs().value(0), 0);

    QVERIFY(m_live->site.Site()->SetOnline(kCameraSerial, true));
    QTRY_VERIFY_WITH_TIMEOUT(LivePlayFixture::Devices()->IsDeviceOnline(m_camera), 20000);
    m_popup->OnPlayVideoTimer();
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Entrance Bullet: Entrance 1"));
    QVERIFY(RowSwitch(table, 0)->isEnabled());
    QVERIFY(RowSwitch(table, 0)->isToggled());
    // The link gets its full 120 s again, not what was left when the device went offline.
    QCOMPARE(m_popup->WndRemainMs().value(0), 120000);
    QTRY_COMPARE_WITH_TIMEOUT(ChannelShown(area, 0, kCameraSerial), 0, 10000);

    // Switched off by the operator, it stays closed when the device comes back again.
    RowSwitch(table, 0)->click();
    // Same outward state as after the loss of the device, but this time by the operator's choice,
    // which has to outlast the next offline and online round.
    QCOMPARE(m_popup->WndRemainMs().value(0), 0);
    QVERIFY(m_live->site.Site()->SetOnline(kCameraSerial, false));
    QTRY_VERIFY_WITH_TIMEOUT(!LivePlayFixture::Devices()->IsDeviceOnline(m_camera), 10000);
    m_popup->OnPlayVideoTimer();
    QVERIFY(m_live->site.Site()->SetOnline(kCameraSerial, true));
    QTRY_VERIFY_WITH_TIMEOUT(LivePlayFixture::Devices()->IsDeviceOnline(m_camera), 20000);
    m_popup->OnPlayVideoTimer();
    QVERIFY(!RowSwitch(table, 0)->isToggled());
    QCOMPARE(m_popup->WndRemainMs().value(0), 0);
}

void TestAlarmLinkVideo::windowSwitchesButtonsAndClose()
{
    LinkVideoInfo_t video;
    video.stSplitInfo = Grid(1, 2);
    video.mapLinkVideo.insert(0, Link(RecorderChannel(0), 20));
    // The last argument is the auto-open choice, which the other link leaves at its default.
    video.mapLinkVideo.insert(1, Link(RecorderChannel(1), 40, false));
    m_schemes->video[Key(0)] = video;
    StartPopup();
    Alarm(Key(0));
    At(3000);
    m_popup->OnAlarmEventInTimer();
    QTableWidget* table = m_popup->LinkTable();
    QCOMPARE(table->rowCount(), 2);

    // A link without auto-open is listed closed; its switch opens it for its full time.
    QVERIFY(RowSwitch(table, 0)->isToggled());
    QVERIFY(!RowSwitch(table, 1)->isToggled());
    QCOMPARE(m_popup->WndRemainMs().value(1), 0);
    RowSwitch(table, 1)->click();
    QCOMPARE(m_popup->WndRemainMs().value(1), 40000);
    QTRY_COMPARE_WITH_TIMEOUT(ChannelShown(m_popup->VideoArea(), 1, LivePlayFixture::kRecorderSerial), 1, 10000);

    // The window's own close button closes it and turns its row off; another area's call is ignored.
    QRealPlayCtrl* area = m_popup->VideoArea();
    // 6 is the command of a window's close button, and the third argument is the area it comes
    // from. Null is not this pop-up's area, so window 0 must go on playing.
    m_popup->OnPlayCtrlCommand(0, 6, nullptr);
    QVERIFY(m_popup->WndRemainMs().value(0) > 0);
    m_popup->OnPlayCtrlCommand(0, 6, static_cast<QWidget*>(area));
    QCOMPARE(m_popup->WndRemainMs().value(0), 0);
    QVERIFY(!RowSwitch(table, 0)->isToggled());

    // A confirmation made in the alarm window for the alarm shown marks the pop-up confirmed.
    auto* confirm = m_popup->findChild<LXGUI::LXPushButton*>(QStringLiteral("btnConfirm"));
    AlarmEventHandleInfo_t elsewhere;
    // Carries the event that the pop-up shows, as the pop-up goes by it to tell whether the
    // confirmation concerns its own alarm.
    elsewhere.event = m_popup->ShownEvent();
    elsewhere.strHandleMessage = QStringLiteral("seen");
    elsewhere.nHandleState = 2;
    m_popup->OnConfirm(elsewhere);
    // Confirmed means checked and disabled together, so the same alarm cannot be confirmed again
    // from here.
    QVERIFY(confirm->isChecked() && !confirm->isEnabled());

    // Full screen, and ESC back to normal size.
    auto* fullScreen = m_popup->findChild<QPushButton*>(QStringLiteral("btnFullScreen"));
    // The shortcut's signal is emitted directly, so the test does not depend on keyboard focus.
    // Outside full screen it must change nothing.
    emit m_popup->findChild<QShortcut*>(QString(), Qt::FindDirectChildrenOnly)->activated();
    QVERIFY(!m_popup->isFullScreen());
    fullScreen->click();
    QVERIFY(m_popup->isFullScreen());
    emit m_popup->findChild<QShortcut*>(QString(), Qt::FindDirectChildrenOnly)->activated();
    QVERIFY(!m_popup->isFullScreen() && !fullScreen->isChecked());

    // The close button hides the pop-up, closes every window and clears "Stop Refresh".
    auto* stopRefresh = m_popup->findChild<QCheckBox*>(QStringLiteral("chkStopRefresh"));
    // click() acts like the operator's press and emits clicked, which setChecked() would not do.
    stopRefresh->click();
    QVERIFY(m_hub->GetStatusManager()->GetStatus());
    m_popup->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    QVERIFY(!m_popup->isVisible());
    // Window 1 still had its 40 s, so zero here comes from the closing and not from time running
    // out.
    QCOMPARE(m_popup->WndRemainMs().value(1), 0);
    QCOMPARE(LivePlayFixture::Record(area, 1).nSessionId, -1);
    QVERIFY(!stopRefresh->isChecked());
    QVERIFY(!m_hub->GetStatusManager()->GetStatus());
}

// The window system minimises the pop-up and brings it back: it is where the operator dragged it, its window
// plays the same stream on and "Stop Refresh" stays on; its close button still closes both.
void TestAlarmLinkVideo::minimisedAndRestoredItPlaysOnWhereItWas()
{
    ShowAlarmOfOneLink();
    QVERIFY(m_popup->isVisible());
    QRealPlayCtrl* area = m_popup->VideoArea();
    // Waits for a real picture, so that the session compared below belongs to a stream that is
    // playing.
    QTRY_COMPARE_WITH_TIMEOUT(ChannelShown(area, 0, LivePlayFixture::kRecorderSerial), 0, 10000);
    const int session = LivePlayFixture::Record(area, 0).nSessionId;
    QVERIFY(session >= 0);
    auto* stopRefresh = m_popup->findChild<QCheckBox*>(QStringLiteral("chkStopRefresh"));
    stopRefresh->click();
    const QPoint before = m_popup->pos();
    // Moved away from its first place, because a pop-up that is placed anew on restoring would
    // otherwise go unnoticed.
    QVERIFY(DragThroughWindow(m_popup->findChild<QWidget*>(QStringLiteral("wndHeader")), QPoint(-60, 40)));
    const QPoint placed = m_popup->pos();
    QCOMPARE(placed, before + QPoint(-60, 40));

    m_popup->showMinimized();
    // The window system answers later, so the state is awaited before anything is compared.
    QTRY_VERIFY(m_popup->isMinimized());
    QCOMPARE(LivePlayFixture::Record(area, 0).nSessionId, session);
    // No video tick has been called, so anything other than the full 20 s would mean that the link
    // was closed or started again.
    QCOMPARE(m_popup->WndRemainMs().value(0), 20000);
    QVERIFY(stopRefresh->isChecked() && m_hub->GetStatusManager()->GetStatus());
    m_popup->showNormal();
    QTRY_VERIFY(!m_popup->isMinimized());
    QVERIFY(m_popup->isVisible());
    QCOMPARE(m_popup->pos(), placed);
    QCOMPARE(LivePlayFixture::Record(area, 0).nSessionId, session);
    QCOMPARE(m_popup->WndRemainMs().value(0), 20000);
    QVERIFY(RowSwitch(m_popup->LinkTable(), 0)->isToggled());
    QVERIFY(stopRefresh->isChecked() && m_hub->GetStatusManager()->GetStatus());
    QTRY_COMPARE_WITH_TIMEOUT(ChannelShown(area, 0, LivePlayFixture::kRecorderSerial), 0, 10000);

    // Minimising and closing both take the window off the screen; this part makes sure that
    // closing still stops the stream and clears the switch.
    m_popup->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    QVERIFY(!m_popup->isVisible());
    QCOMPARE(LivePlayFixture::Record(area, 0).nSessionId, -1);
    QVERIFY(!stopRefresh->isChecked() && !m_hub->GetStatusManager()->GetStatus());
}

void TestAlarmLinkVideo::confirmationReachesTheDatabaseOrStaysOpen_data()
{
    QTest::addColumn<bool>("databaseOpens");
    QTest::newRow("stored") << true;
    QTest::newRow("database cannot be opened") << false;
}

void TestAlarmLinkVideo::confirmationReachesTheDatabaseOrStaysOpen()
{
    QFETCH(bool, databaseOpens);
    if (!databaseOpens) {
        // A folder where the alarm log should be: the log cannot be opened.
        const QString log = m_live->login.env.ConfigDir() + QStringLiteral("/adm_log_alarm.db");
        QFile::remove(log);
        // With a folder of that name in place, no database file can be opened there. This has to
        // be done before the hub's Init, which opens the log.
        QVERIFY(QDir().mkpath(log));
    }
    // Init succeeds in both rows; whether the log could be opened shows in IsOpen().
    QCOMPARE(m_hub->Init(m_live->login.entity), 0);
    AlarmEventDBManager* db = m_hub->GetDBManager();
    QVERIFY(db);
    QCOMPARE(db->IsOpen(), databaseOpens);
    ShowAlarmOfOneLink();
    QCOMPARE(m_popup->ShownEvent().key, Key(0));

    // Set up before the click, since a signal emitted earlier would not be recorded.
    QSignalSpy announced(db, &AlarmEventDBManager::SignalConfirmedEvent);
    auto* remark = m_popup->findChild<QLineEdit*>(QStringLiteral("edtConfirm"));
    auto* confirm = m_popup->findChild<LXGUI::LXPushButton*>(QStringLiteral("btnConfirm"));
    QVERIFY(remark && confirm && confirm->isEnabled() && !confirm->isChecked());
    remark->setText(QStringLiteral("checked on site"));
    auto* notices = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    // The notices are kept in one object for the whole process; emptying the history lets the
    // counts below stand for this click alone.
    notices->ClearHistory();
    confirm->click();
    if (databaseOpens) {
        QCOMPARE(announced.count(), 1);
        const auto info = announced.at(0).at(0).value<AlarmEventHandleInfo_t>();
        // The remark is stored with the handling time added. Since that time varies, the test
        // compares the beginning alone.
        QVERIFY(info.strHandleMessage.startsWith(QStringLiteral("checked on site Handling Time:")));
        QCOMPARE(info.strHandleUser, QStringLiteral("admin"));
        QVERIFY(confirm->isChecked() && !confirm->isEnabled() && !remark->isEnabled());
        QVERIFY(notices->History().isEmpty());
    } else {
        // Nothing was recorded: still unconfirmed, open to another try, and the operator is told.
        QCOMPARE(announced.count(), 0);
        // The remark field stays enabled too, so the operator can try again with the text already
        // typed.
        QVERIFY(!confirm->isChecked() && confirm->isEnabled() && remark->isEnabled());
        QCOMPARE(notices->History().size(), 1);
        QCOMPARE(notices->History().first().text, QStringLiteral("The confirmation could not be saved!"));
    }
}

void TestAlarmLinkVideo::alarmTypeTextCarriesItsObjectWord()
{
    // The extra text of an alarm adds a suffix to its type name. For type 826 "NumDetection$12"
    // gives "(12person)", while a second number, as in "NumDetection$1$2", gives none. Words are
    // matched by case: "vehicle" adds "/Vehicle", "Vehicle" adds nothing.
    const struct
    {
        int type;
        const char* extra;
        QString suffix;
    } cases[] = {
        {302, "vehicle", QStringLiteral("/Vehicle")},
        {303, "nonmotor", QStringLiteral("/Non-motor Vehicle")},
        {856, "crowd_density_exceed", QStringLiteral("/area and overall")},
        {316, "number_exit", QStringLiteral("/Exit")},
        {826, "NumDetection$12", QStringLiteral("(12person)")},
        {826, "NumDetection$1$2", QString()},
        {302, "Vehicle", QString()},
    };
    for (const auto& c : cases)
        QCOMPARE(AlarmLinkVideo::FormatAlarmType(c.type, c.extra), GetAlarmTypeText(c.type, false) + c.suffix);
}

void TestAlarmLinkVideo::emapLinkOpensTheMapThatShowsTheAlarm()
{
    // A map of the recorder's first two cameras.
    const QString picture = m_live->login.env.ConfigDir() + QStringLiteral("/plan.png");
    QImage plan(400, 300, QImage::Format_RGB32);
    plan.fill(Qt::darkGreen);
    QVERIFY(plan.save(picture));
    QVERIFY(CreateEmap(QStringLiteral("Lobby"), picture, -1, 1, 1) > 0);
    std::vector<MeridLogic::EmapInfo_t> maps;
    // The new map reaches the device list with a delay; its id and file paths are read from there.
    QTRY_VERIFY(LivePlayFixture::Devices()->GetEmapList(maps) == 0 && maps.size() == 1);
    const qint64 mapId = maps.front().m_id;
    EmapFileContent content;
    content.background = QString::fromStdString(maps.front().m_picturePath);
    for (int channel = 0; channel < 2; ++channel) {
        EmapFileChannel camera;
        camera.deviceId = m_recorder;
        camera.channelNo = channel;
        camera.channelType = MeridLogic::ChannelVideo;
        // The cameras land at x = 100 and x = 300, both inside the 400 by 300 picture.
        camera.pos = QPointF(100 + 200 * channel, 150);
        content.channels << camera;
    }
    QSaveFile mapFile(QString::fromStdString(maps.front().m_mapPath));
    // QSaveFile puts the content in place on commit(), so without that call the map would stay
    // without its cameras.
    QVERIFY(mapFile.open(QIODevice::WriteOnly) && WriteEmapFile(&mapFile, content) && mapFile.commit());

    // The alarm links the map, and its scheme asks for map flash.
    LinkVideoInfo_t video;
    video.stSplitInfo = Grid(1, 1);
    // A map link has the same form as a camera link but with the map's id in front, and is made
    // with -2 as its last argument.
    video.mapLinkVideo.insert(0, Link(QStringLiteral("%1$1$0$0").arg(mapId), 20, true, -2));
    m_schemes->video[Key(0)] = video;
    AlarmScheme_t scheme;
    scheme.bOpen = true;
    scheme.stBaseInfo.bEmapTwinkle = true;
    // The flash setting goes into the program's own scheme manager, whereas the links come from
    // the fake store given to the pop-up. The test needs both under the same key.
    QCOMPARE(AlarmSchemeManager::GetInstance()->SetAlarmScheme(Key(0), scheme), 0);
    StartPopup();

    AlarmEvent_t alarm;
    alarm.key = Key(0);
    // Names the camera by device and channel number, which is how the map file lists its cameras,
    // while the key holds the channel's id. The Alarm() helper does not fill this field, so the
    // event is built here.
    alarm.strChannelText = QStringLiteral("%1$1$0$0").arg(m_recorder);
    alarm.nStatus = 1;
    alarm.dtAlarmTime = m_now;
    m_popup->OnDealWithEventOccur(alarm);
    At(3000);
    m_popup->OnAlarmEventInTimer();
    QVERIFY(m_popup->isVisible());

    const WndPlayInfo_t record = LivePlayFixture::Record(m_popup->VideoArea(), 0);
    // 4 is the state of a window that shows a map; such a window has a map view in its record.
    QCOMPARE(record.nState, 4);
    QVERIFY(record.pEmapView != nullptr);
    QCOMPARE(record.pEmapView->GetMapId(), mapId);
    QCOMPARE(m_popup->WndRemainMs().value(0), 20000);
    // The map flashes the camera of the alarm, and only that one.
    const QList<graphicsItems*> items = record.pEmapView->GetCanvas()->GetItems();
    QCOMPARE(items.size(), 2);
    // The items stand in the order of the map file, so the first is channel 0, the source of the
    // alarm. The flash may start a little later, hence the wait.
    QTRY_VERIFY(items[0]->Icon()->HasAlarmAnimation());
    QVERIFY(!items[1]->Icon()->HasAlarmAnimation());
    // The watch of the links keeps a known map open.
    m_popup->OnPlayVideoTimer();
    // A map id is not a device that could be online, so the watch must not take the link for an
    // offline camera and close it.
    QCOMPARE(LivePlayFixture::Record(m_popup->VideoArea(), 0).nState, 4);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the test class is declared in this source file and not in a header.
QTEST_MAIN(TestAlarmLinkVideo)
#include "tst_alarmlinkvideo.moc"
