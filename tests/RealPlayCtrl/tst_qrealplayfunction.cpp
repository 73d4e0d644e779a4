// The live-play engine against the simulated site: opens and first frames, the site's refusals with their
// window texts and listener states, devices going offline and coming back, breaks that reconnect, the
// operation log, IVS overlays and analysis data, windows exchanged, e-maps in windows; and after every mix
// the components hold only what windows show.

#include <memory>

#include <QFile>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "Emap/emapscene.h"
#include "Emap/qemapview.h"
#include "View/Common/pixmapbuttonex.h"
#include "RealPlayCtrl/iplayctrllistener.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "System/qsystem.h"
#include "liveplayfixture.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "nexa/repliocomponents.h"
#include "nexa/sketraivsdraw.h"
#include "orbsdk/iorbsdkmodules.h"
#include "sim/simframe.h"
#include "sim/simmedia.h"
#include "support/testfiles.h"

namespace {
// Names the recorder to the site's rules and identifies its pictures. It has to match the recorder
// the fixture adds, or the rules would hit no channel and ChannelShown would return -1.
const char kRecorderSerial[] = "KVN16A0001";

// What the window area told its listeners.
class StateListener : public QuietPlayCtrlListener
{
public:
    // Reports without a channel identifier are skipped. The others are kept as "identifier:state"
    // in the order of arrival, so a test can compare the whole history at once.
    int OnVideoStateChanged(const char* chnlId, int state) override
    {
        if (chnlId != nullptr && chnlId[0] != '\0')
            states.append(QStringLiteral("%1:%2").arg(QString::fromUtf8(chnlId)).arg(state));
        return 0;
    }

    QStringList states;
};

// Builds an entry in the form StateListener stores. Inside the test class it has to be called as
// ::State, because the member State(int) hides it.
QString State(const QByteArray& channel, int state)
{
    return QStringLiteral("%1:%2").arg(QString::fromLatin1(channel)).arg(state);
}
} // namespace

// Each test gets a new fixture, a shown area of 16 windows and an engine from init. It opens
// channels with Open, reads records with State and Info, and pictures with ChannelShown. The
// numbers of the records and of the listeners differ: a record is 0 idle, 1 playing, 2 failed or
// closed by its device, 3 requesting, 4 showing a map, whereas a listener hears 0 for a first
// frame, 1 for a failure and 2 for a close. VerifyHoldsOnlyShownVideo then compares the records
// with what the components hold.
class TestQRealPlayFunction : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newEngine();
    void forgottenDetachWarnsAndDetaches();
    void opensAndFirstFrames_data();
    void opensAndFirstFrames();
    void failuresShowTheirTexts_data();
    void failuresShowTheirTexts();
    void silentChannelTimesOutAndComes();
    void switchStatesReachTheListeners_data();
    void switchStatesReachTheListeners();
    void refusedOpenKeepsNothing_data();
    void refusedOpenKeepsNothing();
    void idleRecordCatchesNoReport();
    void offlineDeviceWindowsReopen_data();
    void offlineDeviceWindowsReopen();
    void brokenStreamShowsAgain_data();
    void brokenStreamShowsAgain();
    void failedFirstPictureRefreshesTitle();
    void operationLogRecordsStartAndStop();
    void fisheyeStreamIsToldOncePerStream();
    void videoGoesOnUnderTheStoppedSurface();
    void ivsOverlayFollowsTheVideo();
    void exchangedWindowsKeepTheirReports();
    void replayTimerFollowsThePlayedTime();
    void findFreeWnd_data();
    void findFreeWnd();
    void emapInWindow();

private:
    static MeridLogic::IDeviceManager* Devices() { return LivePlayFixture::Devices(); }
    int Open(int wnd, const QByteArray& channel, int streamType = 1)
    {
        return LivePlayFixture::OpenInEngine(m_engine.get(), m_area, wnd, channel, streamType);
    }
    int State(int wnd) { return Info(wnd).nState; }
    // Returns a copy: a test that changes a field has to write the record back with
    // SetWndPlayInfo.
    WndPlayInfo_t Info(int wnd) { return LivePlayFixture::Record(m_engine.get(), wnd); }
    QPlayWnd* Surface(int wnd) const
    {
        return qobject_cast<QPlayWnd*>(reinterpret_cast<QWidget*>(quintptr(m_area->GetWndHandle(wnd))));
    }
    // Also empty when the window has no surface, so an empty text alone does not prove that the
    // window exists.
    QString Text(int wnd) const { return Surface(wnd) != nullptr ? Surface(wnd)->GetText() : QString(); }
    // The recorder's channel the window shows, read from its pixels; -1 when none of its pictures.
    int ChannelShown(int wnd) const
    {
        auto* surface = reinterpret_cast<QWidget*>(quintptr(m_area->GetWndHandle(wnd)));
        Sim::FrameTag tag;
        if (surface == nullptr || !Sim::DecodeFrameTag(surface->grab().toImage(), &tag))
            return -1;
        // A readable tag of another device counts as no picture of the recorder, even when its
        // channel number would fit.
        return tag.deviceHash == Sim::DeviceHash(QString::fromLatin1(kRecorderSerial)) ? tag.channel : -1;
    }
    // The components hold a stream exactly for each window requesting or showing video, and a port for
    // each of them whose picture is not broken off; the IVS-drawing component an overlay for each of them
    // whose device type has one, but those whose overlay went with a break.
    void VerifyHoldsOnlyShownVideo(int overlaysLost = 0)
    {
        static const QList<int> overlayTypes = {1, 2, 3, 4, 5, 10, 13, 14, 18};
        // A failed check in this helper returns only from the helper; the test is marked as failed
        // but its remaining lines still run.
        int sessions = 0;
        int overlays = 0;
        // Goes through all MaxWnd records and not just the windows on show, so a stream left
        // behind in a hidden window is found too.
        for (int wnd = 0; wnd < QRealPlayFunction::MaxWnd; ++wnd) {
            const WndPlayInfo_t info = Info(wnd);
            // 0 is a valid session number, so "no session" is -1 and the test must include 0.
            if (info.nSessionId >= 0) {
                QVERIFY2(info.nState == 1 || info.nState == 3, qPrintable(QString::number(wnd)));
                QVERIFY(info.nPlayPort > 0);
                ++sessions;
                if (overlayTypes.contains(info.nDevType))
                    ++overlays;
            } else {
                // A record without a session must not keep a port number either; 0 stands for
                // none.
                QCOMPARE(info.nPlayPort, 0);
            }
        }
        // The records are counted against the components, so a stream that was dropped from its
        // record but never released makes the totals differ.
        QCOMPARE(m_live->stream->GetSessionCount(), sessions);
        // Ports and sessions must be equal in number, so a broken stream has to be reconnected
        // before this is called: during a break the sessions stay while the ports are gone.
        QCOMPARE(m_live->render->GetPortCount(), sessions);
        // Two recorder windows, both broken and reconnected, count as 2 overlays with 2 lost, so
        // no open overlay port is expected.
        QCOMPARE(m_ivs->GetOpenPortCount(), overlays - overlaysLost);
    }
    // Whether the overlay of the window's port has analysis objects: some point of the picture hits one.
    bool OverlayHasObjects(int wnd)
    {
        const int port = Info(wnd).nPlayPort;
        // Probes a grid of 65 by 65 points and stops at the first hit. An object narrower than 16
        // units can lie between the points and go unnoticed.
        for (int y = 0; y <= 1024; y += 16) {
            for (int x = 0; x <= 1024; x += 16) {
                if (m_ivs->HitTestObject(port, x, y) > 0)
                    return true;
            }
        }
        return false;
    }
    // The time tag of the picture the screen shows in the window; -1 when it shows no picture of the site.
    int ScreenSecond(int wnd) const
    {
        QWidget* surface = Surface(wnd);
        const QPoint origin = surface->mapTo(m_window.get(), QPoint(0, 0));
        // Takes the picture from the screen and not from the widget, so it holds what was really
        // composed there, including layers above the surface.
        const QImage screen = m_window->screen()->grabWindow(m_window->winId()).toImage();
        Sim::FrameTag tag;
        if (!Sim::DecodeFrameTag(screen.copy(QRect(origin, surface->size())), &tag))
            return -1;
        // The second of the day starts again at midnight, so the tests compare two values only for
        // being different, not for order.
        return int(tag.secondOfDay);
    }
    // The identifier contains the recorder's number, so it is usable only after init has added the
    // recorder.
    QByteArray Channel(int number) const { return LivePlayFixture::Channel(number, m_recorder); }

    std::unique_ptr<LivePlayFixture> m_live;
    Nexa::CIvsDrawInstance m_ivsInstance;
    Nexa::IIvsDrawComponent* m_ivs = nullptr;
    std::unique_ptr<QWidget> m_window;
    QVideoPlayDlg* m_area = nullptr;
    std::unique_ptr<QRealPlayFunction> m_engine;
    // Lives as long as the test object and is registered with each new area; its list therefore
    // carries over from test to test until init clears it.
    StateListener m_listener;
    qint64 m_recorder = -1;
};

void TestQRealPlayFunction::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    // The rules are a single shared instance, so refusals, silent channels and timeouts set by the
    // previous test would otherwise still apply.
    Sim::MediaRules::Instance()->Reset();
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_recorder = m_live->AddOnlineRecorder();
    QVERIFY(m_recorder >= 0);

    // Reading the settings moves the current folder to the test program's; the overlay bar loads its skin
    // from the program folder, as in the client.
    QSystem::GetInstance();
    // Has to follow the reading of the settings, which would move the folder away again, and to
    // precede ShowArea, which needs the skin.
    QDir::setCurrent(m_live->login.env.ProgramDir());
    // Sixteen windows make 15 the last valid number on show, which the row "second assist, last
    // window" uses.
    QVERIFY(LivePlayFixture::ShowArea(m_window, &m_area, 16));
    m_area->AddPlayCtrlListener(&m_listener);

    m_ivs = m_ivsInstance.CreateIvsDrawInstance();
    QVERIFY(m_live->NewEngine(m_engine, m_area, m_ivs));
    // The tests compare the complete list of reports, so whatever the setup caused is dropped
    // here.
    m_listener.states.clear();
}

void TestQRealPlayFunction::cleanup()
{
    // The order matters: the engine is ended while its surfaces and components still exist, then
    // the window goes, and the fixture with the components last.
    LivePlayFixture::EndEngine(m_engine);
    m_window.reset();
    LivePlayFixture::TearDown(m_live);
}

void TestQRealPlayFunction::newEngine()
{
    // A second, bare engine beside the one from init, so its defaults and refusals are seen
    // without anything attached.
    QRealPlayFunction engine;
    WndPlayInfo_t info;
    for (int wnd = 0; wnd < QRealPlayFunction::MaxWnd; ++wnd) {
        QCOMPARE(engine.GetWndPlayInfo(wnd, &info), 0);
        QCOMPARE(info.nWndIndex, wnd);
        QCOMPARE(info.nState, 0);
        QCOMPARE(info.nSessionId, -1);
    }
    // Valid numbers are 0 to 63. One past the end, a negative number and a null record are each
    // refused with -1.
    QCOMPARE(engine.GetWndPlayInfo(64, &info), -1);
    QCOMPARE(engine.GetWndPlayInfo(-1, &info), -1);
    QCOMPARE(engine.GetWndPlayInfo(0, nullptr), -1);
    QCOMPARE(engine.SetWndPlayInfo(64, &info), -1);
    // A number out of range is ignored without a sign to the caller; the next call shows that a
    // valid one is stored.
    engine.SetWndTemperature(64, 36.5f);
    engine.SetWndTemperature(2, 36.5f);
    QCOMPARE(engine.GetWndPlayInfo(2, &info), 0);
    QCOMPARE(info.fTemperature, 36.5f);
    QCOMPARE(engine.SetRealStreamComponent(nullptr), -7001);
    QCOMPARE(engine.SetRenderComponent(nullptr), -7001);
    QCOMPARE(engine.SetIvsDrawComponent(nullptr), -7001);
    // A missing entity gives -1, while missing components give -7001.
    QCOMPARE(engine.SetSdkEntity(nullptr), -1);
    // The query component gets the entity known when it is attached: none yet.
    Nexa::CQueryComponent query;
    QCOMPARE(engine.SetQueryComponent(&query), 0);
    QVERIFY(query.GetPSdkPlayBack() == nullptr);
    // The engine takes the entity's intelligent module.
    QCOMPARE(engine.SetSdkEntity(m_live->login.entity), 0);
    // Nothing to play with yet.
    QCOMPARE(engine.OpenVideo(1, Channel(0).constData(), 1, 0, 1, false, true, -1, -1), -7001);
    QCOMPARE(engine.CloseVideo(0, true), -7001);

    // A record written back whole is read back whole; the reset keeps the window's own fields.
    info.strCameraId = "x";
    info.nStreamArg1 = 7;
    info.nFishInstall = 1;
    info.bMousePtz = 1;
    info.nLastPtzSpeed = 5;
    // Set to 0 because the reset value is 3: the check after the reset would prove nothing if the
    // field already held it.
    info.nLastPtzDirection = 0;
    QCOMPARE(engine.SetWndPlayInfo(2, &info), 0);
    QCOMPARE(engine.GetWndPlayInfo(2, &info), 0);
    QCOMPARE(info.strCameraId, std::string("x"));
    QRealPlayFunction::ClearWndPlayInfo(info);
    QVERIFY(info.strCameraId.empty());
    // The reset keeps the window number, the stream argument and the fisheye mounting, since these
    // belong to the window and not to the video that was closed.
    QCOMPARE(info.nWndIndex, 2);
    QCOMPARE(info.nStreamArg1, 7);
    QCOMPARE(info.nFishInstall, 1);
    QCOMPARE(info.bMousePtz, 0);
    QCOMPARE(info.nLastPtzSpeed, 0);
    // Not every field resets to zero: the direction goes back to 3 and the temperature to -273.
    QCOMPARE(info.nLastPtzDirection, 3);
    QCOMPARE(info.fTemperature, -273.0f);
}

void TestQRealPlayFunction::forgottenDetachWarnsAndDetaches()
{
    {
        QRealPlayFunction engine;
        engine.SetVideoPlayDlg(m_area);
        engine.SetRealStreamComponent(m_live->stream);
        engine.SetRenderComponent(m_live->render);
        // Must be announced before the engine is destroyed at the end of the block. QtTest also
        // fails the test if the message never comes, so this is the check that the warning is
        // given.
        QTest::ignoreMessage(QtDebugMsg, "Warning!!! ~QRealPlayFunction: DetachComponent is not called;");
    }
    // The components no longer know the engine: a stream's reports and pictures reach only the one left.
    QCOMPARE(Open(0, Channel(2)), 0);
    QTRY_COMPARE(State(0), 1);
    QTRY_COMPARE(ChannelShown(0), 2);
}

void TestQRealPlayFunction::opensAndFirstFrames_data()
{
    QTest::addColumn<int>("wnd");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("streamType");
    QTest::newRow("main stream") << 0 << 2 << 1;
    QTest::newRow("assist stream") << 3 << 7 << 2;
    QTest::newRow("second assist, last window") << 15 << 15 << 3;
}

void TestQRealPlayFunction::opensAndFirstFrames()
{
    QFETCH(int, wnd);
    QFETCH(int, channel);
    QFETCH(int, streamType);
    const QByteArray id = Channel(channel);
    QCOMPARE(Open(wnd, id, streamType), 0);
    // No events have been processed since Open, so the text, state 3 and the record must all have
    // been set by the call itself.
    QCOMPARE(Text(wnd), QStringLiteral("Video requesting..."));
    WndPlayInfo_t info = Info(wnd);
    QCOMPARE(info.nState, 3);
    QCOMPARE(QByteArray::fromStdString(info.strCameraId), id);
    QCOMPARE(info.nStreamType, streamType);
    // Type 3 is in the list of types with an overlay, so the recorder's windows count there in
    // VerifyHoldsOnlyShownVideo.
    QCOMPARE(info.nDevType, 3);
    QCOMPARE(info.hPlayWnd, m_area->GetWndHandle(wnd));
    QVERIFY(info.nSessionId >= 0);
    QVERIFY(info.nPlayPort > 0);

    QTRY_COMPARE(State(wnd), 1);
    QVERIFY(Text(wnd).isEmpty());
    // The whole list is compared: exactly one report, with 0 for the first frame, and nothing
    // before it.
    QCOMPARE(m_listener.states, QStringList{::State(id, 0)});
    QTRY_COMPARE(ChannelShown(wnd), channel);
    VerifyHoldsOnlyShownVideo();

    // Opening another channel in a playing window closes the first (state 2 to the listeners) first.
    const QByteArray other = Channel(channel == 0 ? 1 : 0);
    // The rows use channels 2, 7 and 15, so the other channel is 0 in each of them; channel 1
    // would serve only a row that itself plays channel 0.
    QCOMPARE(Open(wnd, other, 1), 0);
    // Compared right after Open: the close of the first channel is reported within the call,
    // before any picture of the new one.
    QCOMPARE(m_listener.states.value(1), ::State(id, 2));
    QTRY_COMPARE(ChannelShown(wnd), channel == 0 ? 1 : 0);
    VerifyHoldsOnlyShownVideo();

    QCOMPARE(m_engine->CloseVideo(wnd, true), 0);
    QCOMPARE(State(wnd), 0);
    QVERIFY(Info(wnd).strCameraId.empty());
    // The close names the channel that was playing last, not the one first opened in the window.
    QCOMPARE(m_listener.states.last(), ::State(other, 2));
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QCOMPARE(m_live->render->GetPortCount(), 0);
    QTRY_COMPARE(ChannelShown(wnd), -1);
}

void TestQRealPlayFunction::failuresShowTheirTexts_data()
{
    QTest::addColumn<int>("refusal");       // the channel's answer on the site; 0: see below
    QTest::addColumn<bool>("offline");      // the device is offline
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("text");
    // Refusals 17 to 22 show a text in the window but are not reported to the listeners, hence -1
    // in their rows.
    QTest::addColumn<int>("listenerState"); // -1: none
    QTest::newRow("open failed") << 1 << false << 4 << "Video open failed!" << 1;
    QTest::newRow("unauthorised") << 2 << false << 4 << "Unauthorized!" << 1;
    QTest::newRow("bad user") << 15 << false << 4 << "User name unvalid!" << 1;
    QTest::newRow("bad password") << 16 << false << 4 << "Password unvalid!" << 1;
    // No refusal is set for this row: channel 40 itself is what the site does not know.
    QTest::newRow("unknown channel") << 0 << false << 40 << "Unknow channel!" << 1;
    QTest::newRow("device offline") << 0 << true << 4 << "Device offline!" << 1;
    QTest::newRow("no right on the device") << 17 << false << 4 << "Unauthorized!" << -1;
    QTest::newRow("not supported") << 18 << false << 4 << "Open video failed!Do not support this operation!" << -1;
    QTest::newRow("no resources") << 19 << false << 4 << "Open video failed!Insufficient resources!" << -1;
    QTest::newRow("no data") << 20 << false << 4 << "Open video failed!Failed to get data!" << -1;
    QTest::newRow("preempted") << 21 << false << 4 << "Open video failed!Preempt resources!" << -1;
    QTest::newRow("banned") << 22 << false << 4 << "Open video failed!Ban on the net!" << -1;
}

void TestQRealPlayFunction::failuresShowTheirTexts()
{
    QFETCH(int, refusal);
    QFETCH(bool, offline);
    QFETCH(int, channel);
    QFETCH(QString, text);
    QFETCH(int, listenerState);
    if (refusal != 0)
        Sim::MediaRules::Instance()->SetStreamRefusal(kRecorderSerial, channel, refusal);
    if (offline)
        QVERIFY(m_live->site.Site()->SetOnline(kRecorderSerial, false));
    // Another window plays meanwhile.
    Sim::MediaRules::Instance()->SetStreamRefusal(kRecorderSerial, 9, 0);
    // The second window plays a channel of the same recorder, so it can run only in the rows where
    // the recorder is online.
    if (!offline) {
        QCOMPARE(Open(1, Channel(9)), 0);
        QTRY_COMPARE(State(1), 1);
    }
    // Removes the first-frame report of window 1, which would otherwise stand in front of the
    // expected failure.
    m_listener.states.clear();

    const QByteArray id = Channel(channel);
    // Opening still succeeds: the refusal arrives afterwards as a report, so the failure is waited
    // for in the record.
    QCOMPARE(Open(5, id), 0);
    QTRY_COMPARE(State(5), 2);
    QCOMPARE(Text(5), text);
    QCOMPARE(m_listener.states, listenerState < 0 ? QStringList() : QStringList{::State(id, listenerState)});
    // A failed window keeps its channel identifier, although its session and port are gone.
    QCOMPARE(QByteArray::fromStdString(Info(5).strCameraId), id);
    VerifyHoldsOnlyShownVideo();

    // An open failure stays on the window when the channel is asked for again, until it answers.
    if (refusal >= 17) {
        QCOMPARE(Info(5).nOpenFailCode, refusal);
        QCOMPARE(Open(6, id), 0);
        // Compared without waiting: window 6 must show the known failure at once and not the text
        // for a request.
        QCOMPARE(Text(6), text);
        QTRY_COMPARE(State(6), 2);
        // From here on the site answers the channel normally, so the same window can go from the
        // failure to a picture.
        Sim::MediaRules::Instance()->SetStreamRefusal(kRecorderSerial, channel, 0);
        QCOMPARE(m_engine->CloseVideo(6, true), 0);
        QCOMPARE(Open(5, id), 0);
        QCOMPARE(Text(5), QStringLiteral("Video requesting..."));
        QTRY_COMPARE(State(5), 1);
        VerifyHoldsOnlyShownVideo();
    }
    QCOMPARE(m_engine->CloseAllVideo(), 0);
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QCOMPARE(m_live->render->GetPortCount(), 0);
    // Window 6 is used only by the rows from 17 on; in the others it was never opened and is empty
    // anyway.
    for (int wnd : {1, 5, 6})
        QVERIFY(Text(wnd).isEmpty());
}

void TestQRealPlayFunction::silentChannelTimesOutAndComes()
{
    // Shortened so that the timeout text comes well within the five seconds the following check
    // waits.
    Sim::MediaRules::Instance()->SetRequestTimeoutMs(150);
    Sim::MediaRules::Instance()->SetSilent(kRecorderSerial, 8, true);
    QCOMPARE(Open(0, Channel(8)), 0);
    QTRY_COMPARE(Text(0), QStringLiteral("query stream timeout"));
    // A timeout is not a failure: the window stays in the requesting state, and the stream is
    // still open when the channel begins to answer.
    QCOMPARE(State(0), 3);
    VerifyHoldsOnlyShownVideo();
    Sim::MediaRules::Instance()->SetSilent(kRecorderSerial, 8, false);
    // No second Open is made; the picture has to come through the request that timed out.
    QTRY_COMPARE(State(0), 1);
    QVERIFY(Text(0).isEmpty());
    QTRY_COMPARE(ChannelShown(0), 8);
    // The timeout was not told to the listeners: the first frame is their only report.
    QCOMPARE(m_listener.states, QStringList{::State(Channel(8), 0)});
}

void TestQRealPlayFunction::switchStatesReachTheListeners_data()
{
    QTest::addColumn<int>("streamType");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("state");
    // A marked switch has its own report numbers: 4 shown and 5 failed for the main stream, 6 and
    // 7 for the assist streams.
    QTest::newRow("main stream shown") << 1 << 0 << 4;
    QTest::newRow("assist stream shown") << 2 << 0 << 6;
    QTest::newRow("main stream failed") << 1 << 1 << 5;
    QTest::newRow("second assist stream failed") << 3 << 16 << 7;
}

void TestQRealPlayFunction::switchStatesReachTheListeners()
{
    QFETCH(int, streamType);
    QFETCH(int, refusal);
    QFETCH(int, state);
    Sim::MediaRules::Instance()->SetStreamRefusal(kRecorderSerial, 2, refusal);
    QCOMPARE(Open(0, Channel(2), streamType), 0);
    // A stream-type switch marks the record before its stream reports.
    WndPlayInfo_t info = Info(0);
    // Info gave a copy, so the mark takes effect only with the write below. No events are
    // processed in between, so the write cannot overwrite a state reported meanwhile.
    info.bSwitchPending = 1;
    QCOMPARE(m_engine->SetWndPlayInfo(0, &info), 0);
    QTRY_COMPARE(m_listener.states, QStringList{::State(Channel(2), state)});
    // Cleared by the first report, whether it was a picture or a failure.
    QCOMPARE(Info(0).bSwitchPending, 0);
    if (refusal == 0) {
        // The mark is used once: the next stream of the window reports an ordinary first frame.
        QCOMPARE(Open(0, Channel(3), streamType), 0);
        // Only the last entry is compared, because opening channel 3 first reports the close of
        // channel 2.
        QTRY_COMPARE(m_listener.states.last(), ::State(Channel(3), 0));
    }
}

void TestQRealPlayFunction::refusedOpenKeepsNothing_data()
{
    // Qt runs the data function before init, so the recorder's number is not known yet. An empty
    // identifier and one beginning with a dollar sign are completed in the test.
    QTest::addColumn<QByteArray>("id");     // empty: the recorder's channel 3
    QTest::addColumn<int>("streamType");
    QTest::addColumn<bool>("surface");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("startLogged");
    QTest::addColumn<bool>("oldKept");      // the window's video is kept (refused before anything changed)
    QTest::newRow("identifier does not parse") << QByteArray("4294967303$1$0") << 1 << true << -7901 << false
                                               << false;
    // The start is logged before the stream is asked for, so this row and the next leave a log
    // entry although nothing plays.
    QTest::newRow("stream refused") << QByteArray() << 9 << true << -7901 << true << false;
    QTest::newRow("no play surface") << QByteArray() << 1 << false << -7903 << true << false;
    // Cut to 29 characters it would name channel 1 instead of channel 12.
    QTest::newRow("identifier too long") << QByteArray("$1$0$00000000000000000000000012") << 1 << true << -7901
                                         << false << true;
}

void TestQRealPlayFunction::refusedOpenKeepsNothing()
{
    QFETCH(QByteArray, id);
    QFETCH(int, streamType);
    QFETCH(bool, surface);
    QFETCH(int, code);
    QFETCH(bool, startLogged);
    QFETCH(bool, oldKept);
    if (id.isEmpty())
        id = Channel(3);
    else if (id.startsWith('$'))
        id.prepend(QByteArray::number(m_recorder));
    // Window 1 is a bystander: its stream must survive whatever happens to window 2.
    QCOMPARE(Open(1, Channel(9)), 0);
    QCOMPARE(Open(2, Channel(5)), 0);
    // Window 1 may still be requesting at this point; the count check accepts that state as well.
    QTRY_COMPARE(State(2), 1);
    const size_t logsBefore = m_live->login.log->GetLogs().size();
    const int sessionsBefore = m_live->stream->GetSessionCount();

    QCOMPARE(m_engine->OpenVideo(1, id.constData(), streamType, 2, surface ? m_area->GetWndHandle(2) : 0, false, true,
                                 -1, -1),
             code);
    // A refusal that comes before any change leaves the old video playing; a later one has already
    // closed it, and the window ends as failed.
    if (oldKept) {
        QCOMPARE(State(2), 1);
        QCOMPARE(QByteArray::fromStdString(Info(2).strCameraId), Channel(5));
        QCOMPARE(m_live->stream->GetSessionCount(), sessionsBefore);
    } else {
        QCOMPARE(State(2), 2);
        QCOMPARE(Info(2).nSessionId, -1);
        QCOMPARE(Info(2).nPlayPort, 0);
        // The old stream was released and the refused one must not stay behind, so there is
        // exactly one session fewer than before.
        QCOMPARE(m_live->stream->GetSessionCount(), sessionsBefore - 1);
    }
    VerifyHoldsOnlyShownVideo();
    const auto logs = m_live->login.log->GetLogs();
    bool started = false;
    // Looks only at entries added since the count was taken, because the two opens above logged
    // their own starts.
    for (size_t i = logsBefore; i < logs.size(); ++i)
        started = started || QByteArray(logs[i].szLogType) == "Start Play";
    QCOMPARE(started, startLogged);
    // Reports the released stream sent before it closed are all posted by now; none changes the window.
    QCoreApplication::sendPostedEvents();
    // Checked a second time after the posted events: a late report of the old stream must not turn
    // a failed window back into a playing one.
    QCOMPARE(State(2), oldKept ? 1 : 2);
    VerifyHoldsOnlyShownVideo();
}

void TestQRealPlayFunction::idleRecordCatchesNoReport()
{
    // The first stream of the component is number 0; the idle window 0 must not take its reports.
    const QByteArray id = Channel(6);
    QCOMPARE(Open(5, id), 0);
    // Makes sure the case is really met: with any other number an idle record holding 0 by mistake
    // would not be noticed.
    QCOMPARE(Info(5).nSessionId, 0);
    QTRY_COMPARE(State(5), 1);
    // An idle record holds -1, so session 0 cannot match it; with 0 as the mark for "none", window
    // 0 would take the picture report meant for window 5.
    QCOMPARE(State(0), 0);
    QVERIFY(Text(0).isEmpty());
    QCOMPARE(m_listener.states, QStringList{::State(id, 0)});
    QTRY_COMPARE(ChannelShown(5), 6);
}

void TestQRealPlayFunction::offlineDeviceWindowsReopen_data()
{
    QTest::addColumn<bool>("known");
    QTest::newRow("device manager knows the device") << true;
    QTest::newRow("device look-up fails") << false;
}

void TestQRealPlayFunction::offlineDeviceWindowsReopen()
{
    QFETCH(bool, known);
    // A device that stays online, so window 2 shows that closing by device number touches only the
    // windows of that device.
    const qint64 camera = m_live->AddOnlineDevice("Entrance Bullet", "192.168.1.64", "KVC4B0002", 1);
    QVERIFY(camera >= 0);
    QCOMPARE(Open(0, Channel(5)), 0);
    QCOMPARE(Open(1, Channel(6)), 0);
    QCOMPARE(Open(2, LivePlayFixture::Channel(0, camera)), 0);
    QTRY_VERIFY(State(0) == 1 && State(1) == 1 && State(2) == 1);
    m_listener.states.clear();
    if (!known)
        TalClientApp().m_pDeviceManager = nullptr;

    const QByteArray device = QByteArray::number(m_recorder);
    QCOMPARE(m_engine->CloseVideoByDevID(device.constData(), 2), 0);
    // The device's name comes from the device manager. When the look-up fails, the text does
    // without the name and the closing still works.
    const QString offline = known ? QStringLiteral("Lobby Recorder Device offline!") : QStringLiteral("Device offline!");
    for (int wnd : {0, 1}) {
        QCOMPARE(State(wnd), 2);
        // The reason is kept in the record, and it decides whether the later reopening takes the
        // window: 2 is reopened, 1 is not.
        QCOMPARE(Info(wnd).nCloseReason, 2);
        QCOMPARE(Text(wnd), offline);
    }
    QCOMPARE(QByteArray::fromStdString(Info(1).strCameraId), Channel(6));
    QCOMPARE(State(2), 1);
    // Unlike CloseVideo, closing by device is not reported to the listeners.
    QVERIFY(m_listener.states.isEmpty());
    VerifyHoldsOnlyShownVideo();
    // The camera's session is the only one left.
    QCOMPARE(m_live->stream->GetSessionCount(), 1);

    QCOMPARE(m_engine->ReopenVideoByDevID(device.constData()), 0);
    QTRY_VERIFY(State(0) == 1 && State(1) == 1);
    QCOMPARE(Info(0).nCloseReason, 0);
    QTRY_COMPARE(ChannelShown(0), 5);
    QTRY_COMPARE(ChannelShown(1), 6);
    VerifyHoldsOnlyShownVideo();

    // Another reason: "Device exception!", and nothing to reopen.
    QCOMPARE(m_engine->CloseVideoByDevID(device.constData(), 1), 0);
    QCOMPARE(Text(0), QStringLiteral("Device exception!"));
    // Success is returned although no window qualifies, so the state afterwards is what counts.
    QCOMPARE(m_engine->ReopenVideoByDevID(device.constData()), 0);
    QCOMPARE(State(0), 2);
    VerifyHoldsOnlyShownVideo();
}

void TestQRealPlayFunction::brokenStreamShowsAgain_data()
{
    QTest::addColumn<bool>("offline");
    QTest::newRow("connection breaks") << false;
    QTest::newRow("device offline and back") << true;
}

void TestQRealPlayFunction::brokenStreamShowsAgain()
{
    QFETCH(bool, offline);
    QCOMPARE(Open(0, Channel(3)), 0);
    QCOMPARE(Open(1, Channel(4)), 0);
    QTRY_VERIFY(State(0) == 1 && State(1) == 1);
    QTRY_COMPARE(ChannelShown(0), 3);
    // Remembered because a reconnected stream gets a new session number, which is how the test
    // notices the reconnection.
    const int session = Info(0).nSessionId;
    // The bar shows a recording and sound running; a broken stream ends both.
    QRealPlayBtns* bar = m_area->GetPlayBtns();
    m_area->SetBtnState(0, 1);
    m_area->SetBtnState(3, 1);

    // Set up before the break, so that the first signal cannot be missed.
    QSignalSpy broken(m_engine.get(), &QRealPlayFunction::sgnStreamRunState);
    if (offline) {
        // Both windows lose their picture and say so until the device is back.
        QVERIFY(m_live->site.Site()->SetOnline(kRecorderSerial, false));
        QTRY_VERIFY(Text(0) == QStringLiteral("Video Exception") && Text(1) == QStringLiteral("Video Exception"));
        // A break is not a close: the window stays in state 1 and keeps its session, while both
        // render ports are gone until the device returns.
        QCOMPARE(State(0), 1);
        QCOMPARE(m_live->render->GetPortCount(), 0);
        QCOMPARE(m_live->stream->GetSessionCount(), 2);
        QVERIFY(m_live->site.Site()->SetOnline(kRecorderSerial, true));
    } else {
        // Breaks channel 3 only, so window 1 goes on playing and a single break signal is expected
        // below; with the device offline both windows send one.
        Sim::MediaRules::Instance()->BreakStreams(kRecorderSerial, 3);
    }
    QTRY_COMPARE(broken.count(), offline ? 2 : 1);
    QTRY_VERIFY(!bar->GetBtn(0)->IsFirstPixmapGroup() && !bar->GetBtn(3)->IsFirstPixmapGroup());
    QTRY_VERIFY(Info(0).nSessionId != session);
    QTRY_VERIFY(Text(0).isEmpty());
    QTRY_COMPARE(ChannelShown(0), 3);
    QTRY_COMPARE(ChannelShown(1), 4);
    QCOMPARE(State(0), 1);
    // The overlay of a broken stream is not opened again by the reconnection.
    VerifyHoldsOnlyShownVideo(offline ? 2 : 1);

    // The old number is gone with the reconnection: closing releases the new one.
    QCOMPARE(m_engine->CloseVideo(0, true), 0);
    // If the record still held the old number, closing would miss the new session and two would
    // remain.
    QCOMPARE(m_live->stream->GetSessionCount(), 1);
    // One window is left. After the offline row its overlay is lost too, so 1 - 1 = 0 is expected;
    // in the other row window 1 never broke and still has its overlay.
    VerifyHoldsOnlyShownVideo(offline ? 1 : 0);
}

void TestQRealPlayFunction::failedFirstPictureRefreshesTitle()
{
    QCOMPARE(Open(0, Channel(3)), 0);
    QTRY_COMPARE(State(0), 1);
    QTRY_COMPARE(ChannelShown(0), 3);
    QRealPlayBtns* bar = m_area->GetPlayBtns();
    // Emptied first, so that any title seen later must come from the call below.
    m_area->SetBtnTitle(QString());
    // A first picture the component could not decode: the title tells what the window shows now.
    m_engine->OnFirstStreamOccur(7, Info(0).nSessionId, nullptr);
    QTRY_VERIFY2(bar->GetTitle().startsWith(QStringLiteral("Main Stream(")), qPrintable(bar->GetTitle()));
    QVERIFY2(bar->GetTitle().endsWith(QStringLiteral("kbps, %1*%2)").arg(Info(0).nPicWidth).arg(Info(0).nPicHeight)),
             qPrintable(bar->GetTitle()));
    // The title is compared with the size in the record, so a record with no size would make that
    // comparison worthless.
    QVERIFY(Info(0).nPicWidth > 0);
    // A failed first picture in a window that already plays changes the title but not the state.
    QCOMPARE(State(0), 1);
}

void TestQRealPlayFunction::operationLogRecordsStartAndStop()
{
    // Closed without waiting for a picture: the start is logged when the channel is opened, not
    // when it shows. Channel 2 appears as "Camera 3" because the channel numbers begin at 0.
    QCOMPARE(Open(0, Channel(2)), 0);
    QCOMPARE(m_engine->CloseVideo(0, true), 0);
    // An identifier that cannot be read is refused before the logging, so it adds no third entry.
    QCOMPARE(m_engine->OpenVideo(1, "bad", 1, 0, m_area->GetWndHandle(0), false, true, -1, -1), -7901);
    const auto logs = m_live->login.log->GetLogs();
    QStringList entries;
    for (const auto& log : logs) {
        // Entries of other classes are left out, so that only the operations on video are
        // compared.
        if (log.nLogClass == 2) {
            entries << QStringLiteral("%1|%2|%3|%4")
                           .arg(QString::fromUtf8(log.szLogType), QString::fromUtf8(log.szDeviceName),
                                QString::fromUtf8(log.szChannelName), QString::fromUtf8(log.szLogClass));
        }
    }
    QCOMPARE(entries, (QStringList{QStringLiteral("Start Play|Lobby Recorder|Camera 3|Operate Log"),
                                   QStringLiteral("Stop Play|Lobby Recorder|Camera 3|Operate Log")}));
}

void TestQRealPlayFunction::fisheyeStreamIsToldOncePerStream()
{
    const qint64 fisheye = m_live->AddOnlineDevice("Hall Fisheye", "192.168.1.67", "KVFE0005", 1);
    QVERIFY(fisheye >= 0);
    QSignalSpy told(m_engine.get(), &QRealPlayFunction::SignalFisheyeStreamOccur);
    QCOMPARE(Open(2, Channel(1)), 0);
    QCOMPARE(Open(3, LivePlayFixture::Channel(0, fisheye)), 0);
    QTRY_VERIFY(State(2) == 1 && State(3) == 1);
    // Two streams play, but only the fisheye camera in window 3 may give the signal.
    QTRY_COMPARE(told.count(), 1);
    const int port = Info(3).nPlayPort;
    QCOMPARE(told.at(0).at(0).toInt(), port);
    // The time line of the pictures shown: a second of pictures later the stream was still told once.
    auto shownSecond = [this, port]() {
        Sim::FrameTag tag;
        return Sim::DecodeFrameTag(m_live->render->GetShownFrame(port), &tag) ? int(tag.secondOfDay) : -1;
    };
    int second = shownSecond();
    // Waiting for the time tag to change lets pictures go on arriving. The count alone is already
    // 1 and would pass at once, without catching a repeated signal.
    QTRY_VERIFY(shownSecond() != second);
    QCOMPARE(told.count(), 1);
    // A reconnected stream is a new stream.
    Sim::MediaRules::Instance()->BreakStreams("KVFE0005", 0);
    // The reconnection gives one further signal, not one for each picture of the new stream.
    QTRY_COMPARE(told.count(), 2);
    second = shownSecond();
    QTRY_VERIFY(shownSecond() != second);
    QCOMPARE(told.count(), 2);
}

void TestQRealPlayFunction::videoGoesOnUnderTheStoppedSurface()
{
    QCOMPARE(Open(0, Channel(2)), 0);
    QTRY_COMPARE(State(0), 1);
    // The first picture took the text away and stopped the surface painting over the video...
    QVERIFY(Text(0).isEmpty());
    QVERIFY(!Surface(0)->IsSurfaceUpdatesEnabled());
    // ...but not the render's picture layer on it: the screen shows the pictures going on.
    int first = -1;
    // The value is stored inside the condition, which Qt evaluates again and again until the
    // screen shows a readable picture.
    QTRY_VERIFY((first = ScreenSecond(0)) >= 0);
    // The check for 0 or more is needed: a picture that disappeared would give -1, which also
    // differs from the first value.
    QTRY_VERIFY_WITH_TIMEOUT(ScreenSecond(0) >= 0 && ScreenSecond(0) != first, 5000);

    QCOMPARE(m_engine->CloseVideo(0, true), 0);
    // Closing has to switch the painting on again, or the last picture would stay on the surface.
    QVERIFY(Surface(0)->IsSurfaceUpdatesEnabled());
    QTRY_COMPARE(ScreenSecond(0), -1);
}

void TestQRealPlayFunction::ivsOverlayFollowsTheVideo()
{
    auto* intelligent = dynamic_cast<OrbSdk::IORBSDKIntelligent*>(
        m_live->login.entity->GetModule(OrbSdk::ORBSDK_MODULE_INTELLIGENT));
    QVERIFY(intelligent != nullptr);
    QCOMPARE(m_engine->SetSdkEntity(m_live->login.entity), 0);

    // Window 0 asks for analysis data, window 1 does not; both have their overlay.
    QCOMPARE(Open(0, Channel(2)), 0);
    // Called directly because the Open helper asks for analysis data; the second false here does
    // without it.
    QCOMPARE(m_engine->OpenVideo(1, Channel(3).constData(), 1, 1, m_area->GetWndHandle(1), false, false, -1, -1), 0);
    QTRY_VERIFY(State(0) == 1 && State(1) == 1);
    VerifyHoldsOnlyShownVideo();
    QTRY_VERIFY(OverlayHasObjects(0));
    // Checked after window 0 has its objects, so the site has been sending analysis data by then.
    QVERIFY(!OverlayHasObjects(1));

    // Another channel in the window: the old stream's overlay and subscription go with it.
    const int session = Info(0).nSessionId;
    QCOMPARE(Open(0, Channel(4)), 0);
    // Used as a probe: -1 says that no subscription is left under the old channel and session.
    QCOMPARE(intelligent->UnsubscribeIntelligent(Channel(2).constData(), session), -1);
    VerifyHoldsOnlyShownVideo();
    QTRY_VERIFY(OverlayHasObjects(0));

    // A channel that fails after its stream was granted keeps no overlay.
    Sim::MediaRules::Instance()->SetStreamRefusal(kRecorderSerial, 9, 19);
    QCOMPARE(Open(2, Channel(9)), 0);
    // Refusal 19 arrives after the stream was granted, so the overlay may already be open and has
    // to be taken back.
    QTRY_COMPARE(State(2), 2);
    VerifyHoldsOnlyShownVideo();

    // The device offline and back: closed and reopened with their overlays.
    const QByteArray device = QByteArray::number(m_recorder);
    QCOMPARE(m_engine->CloseVideoByDevID(device.constData(), 2), 0);
    VerifyHoldsOnlyShownVideo();
    QCOMPARE(m_ivs->GetOpenPortCount(), 0);
    QCOMPARE(m_engine->ReopenVideoByDevID(device.constData()), 0);
    // The refusal of channel 9 is still in force, so window 2 is expected to be failed.
    QTRY_VERIFY(State(0) == 1 && State(1) == 1 && State(2) == 2);
    VerifyHoldsOnlyShownVideo();
    QTRY_VERIFY(OverlayHasObjects(0));

    // Read before closing, since CloseAllVideo clears the record and the probe below needs the
    // number.
    const int last = Info(0).nSessionId;
    QCOMPARE(m_engine->CloseAllVideo(), 0);
    VerifyHoldsOnlyShownVideo();
    QCOMPARE(m_ivs->GetOpenPortCount(), 0);
    QCOMPARE(intelligent->UnsubscribeIntelligent(Channel(4).constData(), last), -1);
}

void TestQRealPlayFunction::exchangedWindowsKeepTheirReports()
{
    // As the live-play control does: the records follow the panes dropped onto each other.
    connect(m_area, &QVideoPlayDlg::sgnExchangeVideoWindow, m_engine.get(),
            [this](long src, long dst) { m_engine->ExchangeWndPlayInfo(int(src), int(dst)); });
    // A window cannot be exchanged with itself or with a number out of range.
    QCOMPARE(m_engine->ExchangeWndPlayInfo(2, 2), -1);
    QCOMPARE(m_engine->ExchangeWndPlayInfo(2, 64), -1);
    QCOMPARE(Open(0, Channel(3)), 0);
    QCOMPARE(Open(2, Channel(6)), 0);
    QTRY_VERIFY(State(0) == 1 && State(2) == 1);
    QTRY_COMPARE(ChannelShown(0), 3);

    QSinglePlayMnger* pane0 = m_area->GetVideoWindow()->GetPane(0);
    int pair[2] = {0, 1};
    // Stands in for the drag: the pane reports the exchange, the area passes it on, and the
    // connection above moves the records. The array has to stay alive during the call, as only its
    // address is sent.
    emit pane0->sgnChildActive(pane0, AT_EXCHANGE, qint64(quintptr(pair)));
    QCOMPARE(QByteArray::fromStdString(Info(1).strCameraId), Channel(3));
    QCOMPARE(Info(1).nWndIndex, 1);
    QCOMPARE(Info(1).nState, 1);
    // Window 1 was idle, so its empty record is now in window 0, again with the number of its new
    // place.
    QCOMPARE(Info(0).nState, 0);
    QCOMPARE(Info(0).nWndIndex, 0);
    QTRY_COMPARE(ChannelShown(1), 3);
    QCOMPARE(ChannelShown(0), -1);
    VerifyHoldsOnlyShownVideo();

    // The device offline and back: each window opens again where its record now lies.
    const QByteArray device = QByteArray::number(m_recorder);
    QCOMPARE(m_engine->CloseVideoByDevID(device.constData(), 2), 0);
    QVERIFY(Text(1).contains(QStringLiteral("Device offline!")));
    // The texts follow the exchanged records: window 1 reports the offline device, and window 0,
    // where the channel was first opened, stays empty.
    QVERIFY(Text(0).isEmpty());
    QCOMPARE(m_engine->ReopenVideoByDevID(device.constData()), 0);
    QCOMPARE(State(0), 0);
    QCOMPARE(Text(1), QStringLiteral("Video requesting..."));
    QTRY_VERIFY(State(1) == 1 && State(2) == 1);
    QVERIFY(Text(1).isEmpty());
    QTRY_COMPARE(ChannelShown(1), 3);
    QTRY_COMPARE(ChannelShown(2), 6);
    // Checked again after the pictures arrived: no late report may wake the window the channel has
    // left.
    QCOMPARE(State(0), 0);
    VerifyHoldsOnlyShownVideo();
}

void TestQRealPlayFunction::replayTimerFollowsThePlayedTime()
{
    // Window 0 replays a port that shows pictures, window 1 one that has shown none yet.
    QCOMPARE(Open(0, Channel(1)), 0);
    QTRY_VERIFY(State(0) == 1 && ChannelShown(0) == 1);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    WndPlayInfo_t info = Info(0);
    info.bInstantReplay = 1;
    // A position far in the past, so the jump to the present can come only from the timer.
    info.tReplayPos = 1;
    // The last recording ends an hour ahead, so the replay cannot be over yet.
    info.tReplayLastEnd = int(now + 3600);
    QCOMPARE(m_engine->SetWndPlayInfo(0, &info), 0);
    WndPlayInfo_t idle = Info(1);
    idle.bInstantReplay = 1;
    // No picture has been shown on this port, so the timer has no time to read and must leave the
    // position at 1.
    idle.nPlayPort = 999;
    idle.tReplayPos = 1;
    QCOMPARE(m_engine->SetWndPlayInfo(1, &idle), 0);
    QSignalSpy over(m_engine.get(), &QRealPlayFunction::sgnInstantReplayOver);

    // Two seconds of tolerance, as the time of the shown picture may lie a little behind the
    // clock.
    QTRY_VERIFY(Info(0).tReplayPos >= now - 2);
    QCOMPARE(Info(1).tReplayPos, 1);
    QCOMPARE(over.count(), 0);

    // Played past the last recording: the replay is over and the position stays.
    info = Info(0);
    // Moves the end a minute into the past, so the picture now on show is already beyond it.
    info.tReplayLastEnd = int(now - 60);
    const int position = info.tReplayPos;
    QCOMPARE(m_engine->SetWndPlayInfo(0, &info), 0);
    QTRY_VERIFY(!over.isEmpty());
    QCOMPARE(over.first().first().toInt(), 0);
    // The end of the replay is signalled without moving the position any further.
    QCOMPARE(Info(0).tReplayPos, position);
    idle = Info(1);
    // The replay mark and the made-up port are taken back before cleanup ends the engine, since
    // this port was never opened.
    idle.bInstantReplay = 0;
    idle.nPlayPort = 0;
    QCOMPARE(m_engine->SetWndPlayInfo(1, &idle), 0);
}

void TestQRealPlayFunction::findFreeWnd_data()
{
    QTest::addColumn<QList<int>>("busy");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    // The only free window lies before the start, so the search must not stop at the last window.
    QTest::newRow("only window 1 idle") << QList<int>{0, 2, 3} << 3 << 1;
    // With no free window the call still succeeds and gives the last window, 3.
    QTest::newRow("all busy") << QList<int>{0, 1, 2, 3} << 3 << 3;
    // Start 4 is already past the last window of a split by four; the result has to come back into
    // the range, to 3.
    QTest::newRow("all busy, start at the count") << QList<int>{0, 1, 2, 3} << 4 << 3;
    // Windows 1, 2 and 3 are free, but the search begins at the start, so it gives 2 and not 1.
    QTest::newRow("from the start on") << QList<int>{0} << 2 << 2;
}

void TestQRealPlayFunction::findFreeWnd()
{
    QFETCH(QList<int>, busy);
    QFETCH(int, start);
    QFETCH(int, expected);
    // Without the smaller split the idle windows from 4 on would count as free, and no row could
    // be "all busy".
    m_area->SetSplitNum(4);
    for (int wnd : busy) {
        WndPlayInfo_t info = Info(wnd);
        // State 2 is a failed window: it plays nothing but still counts as taken.
        info.nState = 2;
        QCOMPARE(m_engine->SetWndPlayInfo(wnd, &info), 0);
    }
    int out = -1;
    QCOMPARE(m_engine->FindFreeWnd(start, &out), 0);
    QCOMPARE(out, expected);
}

void TestQRealPlayFunction::emapInWindow()
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString folder = m_live->login.env.ConfigDir() + QStringLiteral("/Emap");
    QVERIFY(QDir().mkpath(folder));
    const QString picturePath = folder + QStringLiteral("/Image_1.png");
    QVERIFY(picture.save(picturePath));
    const QString mapPath = folder + QStringLiteral("/Emap_1.xml");
    QVERIFY(TestFiles::WriteAll(mapPath, QStringLiteral("<EMAP background=\"%1\" opacity=\"70\"/>")
                                             .arg(picturePath).toUtf8()));
    QVERIFY(Devices()->AddEmapItem(-1, 1, 1, "Ground Floor", mapPath.toStdString(), picturePath.toStdString()) > 0);
    QVERIFY(Devices()->AddEmapItem(1, 1, 1, "Hall", mapPath.toStdString(), picturePath.toStdString()) > 0);
    MeridLogic::EmapInfo_t map;
    // Makes sure the numbers used below are right: "Hall" is map 2 and lies under map 1, "Ground
    // Floor".
    QCOMPARE(Devices()->GetEmapInfo(2, map), 0);
    QCOMPARE(map.m_parentId, 1);

    // A playing window gives way to the map.
    QCOMPARE(Open(4, Channel(1)), 0);
    QTRY_COMPARE(State(4), 1);
    QCOMPARE(m_engine->OpenEmapWithView(QStringLiteral("2$1.5$100$80"), 4, m_area->GetWndHandle(4)), 0);
    WndPlayInfo_t info = Info(4);
    QCOMPARE(info.nState, 4);
    // For a map the record's channel field holds the map number as text.
    QCOMPARE(info.strCameraId, std::string("2"));
    QVERIFY(info.pEmapView != nullptr);
    // The video was closed for the map, so its session is gone as well.
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    // A guarded pointer becomes null when the view is deleted, which is how the test sees that the
    // engine really removed it.
    QPointer<QEmapView> view = info.pEmapView;
    QCOMPARE(view->parentWidget(), reinterpret_cast<QWidget*>(quintptr(m_area->GetWndHandle(4))));
    QCOMPARE(view->windowTitle(), QStringLiteral("Hall"));
    // The part after the map number comes back with three decimals, 1.5 as 1.500; the other parts
    // are not compared.
    QVERIFY(view->GetViewPosition().startsWith(QStringLiteral("2$1.500$")));
    QCOMPARE(view->GetScene()->Background().size(), QSize(400, 300));
    QVERIFY(m_engine->CanEmapReturn(4));
    QVERIFY(!m_engine->CanEmapReturn(5));

    m_engine->EmapReturn(4);
    // The same view goes on with the parent map, and as that map has no parent of its own, no
    // further return is offered.
    QCOMPARE(view->GetMapId(), 1);
    QCOMPARE(view->windowTitle(), QStringLiteral("Ground Floor"));
    QVERIFY(!m_engine->CanEmapReturn(4));
    m_engine->SetEmapPartsVisible(false);

    QCOMPARE(m_engine->CloseVideo(4, true), 0);
    QCOMPARE(State(4), 0);
    QVERIFY(Info(4).pEmapView == nullptr);
    // The record lets go of the view at once, but the deletion may wait for the event loop.
    QTRY_VERIFY(view.isNull());

    // A map replaces a map, also without the stream components.
    m_engine->DetachComponent();
    // Only the window area is given back after the detach; the stream components stay away, as
    // maps need none of them.
    m_engine->SetVideoPlayDlg(m_area);
    QCOMPARE(m_engine->OpenEmap(1, 5, m_area->GetWndHandle(5)), 0);
    view = Info(5).pEmapView;
    QCOMPARE(m_engine->OpenEmap(2, 5, m_area->GetWndHandle(5)), 0);
    QCOMPARE(Info(5).strCameraId, std::string("2"));
    // The first map's view must be deleted and not just covered by the second one.
    QTRY_VERIFY(view.isNull());
    // Window 64 is out of range here too, and OpenEmap answers it with a code of its own.
    QCOMPARE(m_engine->OpenEmap(1, 64, 0), -7900);
}

QTEST_MAIN(TestQRealPlayFunction)
#include "tst_qrealplayfunction.moc"
