// IVS overlays of the live-play engine's windows against the simulated site: the overlay switches reach the
// IVS-drawing component for the window's port, analysis data the window of their session, tracking requests
// the intelligent module, overlay texts the picture, and a crowd camera's window shows its crowd map until
// its video closes.

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <QMouseEvent>
#include <QtTest>

#include "RealPlayCtrl/ccreatcrowdmap.h"
#include "RealPlayCtrl/ccrowddistriwgt.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "System/qsystem.h"
#include "liveplayfixture.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "nexa/sketraivsdraw.h"
#include "orbsdk/iorbsdkmodules.h"
#include "recordingrender.h"
#include "sim/simmedia.h"
#include "support/stillobjects.h"

namespace {
const char kRecorderSerial[] = "KVN16A0001";

// The IVS-drawing stand-in with what a test needs to see: overlay switches, redraws and analysis data are
// recorded before they are passed on; everything else goes to the real component.
class RecordingIvs : public Nexa::IIvsDrawComponent
{
public:
    explicit RecordingIvs(Nexa::IIvsDrawComponent* inner) : m_inner(inner) {}

    struct Call
    {
        int port;
        int value;   // the kind of EnableDraw, the length of InputIntelligentData
        bool on;
        bool operator==(const Call& other) const
        {
            return port == other.port && value == other.value && on == other.on;
        }
    };
    QList<Call> Draws() const { return Locked(m_draws); }
    QList<Call> Inputs() const { return Locked(m_inputs); }
    QList<Call> Refreshes() const { return Locked(m_refreshes); }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_draws.clear();
        m_inputs.clear();
        m_refreshes.clear();
    }

    int EnableDraw(int port, int kind, bool on) override
    {
        Record(m_draws, {port, kind, on});
        return m_inner->EnableDraw(port, kind, on);
    }
    int InputIntelligentData(int port, const char* data, int length) override
    {
        Record(m_inputs, {port, length, true});
        return m_inner->InputIntelligentData(port, data, length);
    }
    int RefreshDraw(int port, bool flag) override
    {
        Record(m_refreshes, {port, 0, flag});
        return m_inner->RefreshDraw(port, flag);
    }

    // --- passed on unchanged ---
    int SetEnterExitText(const char* a, const char* b) override { return m_inner->SetEnterExitText(a, b); }
    std::string GetEnterText() const override { return m_inner->GetEnterText(); }
    std::string GetExitText() const override { return m_inner->GetExitText(); }
    Nexa::IvsDrawFunction GetDrawFunction() override { return m_inner->GetDrawFunction(); }
    // The render hands the stream's data to the handler with the component the engine attached: this one.
    Nexa::IvsDrawHandler GetDrawHandler() override { return &RecordingIvs::Handle; }
    void* GetDrawUser(int port) override { return m_inner->GetDrawUser(port); }
    int OpenDrawPort(int port, QWidget* window, void* handle, int reserved) override
    {
        return m_inner->OpenDrawPort(port, window, handle, reserved);
    }
    int CloseDrawPort(int port) override { return m_inner->CloseDrawPort(port); }
    int SetIvsDataCallback(int port, Nexa::IvsDataCallback callback, int window, void* user) override
    {
        return m_inner->SetIvsDataCallback(port, callback, window, user);
    }
    int HitTestObject(int port, int x, int y) override { return m_inner->HitTestObject(port, x, y); }
    int GetDrawType(int port) override { return m_inner->GetDrawType(port); }
    int SelectObject(int port, int id, int slave, int flag) override
    {
        return m_inner->SelectObject(port, id, slave, flag);
    }
    int SetTrackLine(int port, int x, int y) override { return m_inner->SetTrackLine(port, x, y); }
    int SetTrackPoint(int port, int id, int slave, int flag, int value) override
    {
        return m_inner->SetTrackPoint(port, id, slave, flag, value);
    }
    int SetPictureSize(int port, int w, int h) override { return m_inner->SetPictureSize(port, w, h); }
    int EnableOverlayText(int port, bool on) override { return m_inner->EnableOverlayText(port, on); }
    int SetOverlayText(int port, const Nexa::OverlayTextRecord* r) override { return m_inner->SetOverlayText(port, r); }
    int EnableCrowdMap(int port, bool on) override { return m_inner->EnableCrowdMap(port, on); }
    int EnableCrowdMapPaint(int port, bool on) override { return m_inner->EnableCrowdMapPaint(port, on); }
    int EnableCrowdMapTextPaint(int port, bool on) override { return m_inner->EnableCrowdMapTextPaint(port, on); }
    int SetCrowdMapTextInfo(int port, const Nexa::OverlayTextRecord* r) override
    {
        return m_inner->SetCrowdMapTextInfo(port, r);
    }
    bool GetDrawState(int port) override { return m_inner->GetDrawState(port); }
    int SetFisheyePoints(int port, const std::vector<Nexa::FishOutlineShape>& s, bool flag) override
    {
        return m_inner->SetFisheyePoints(port, s, flag);
    }
    int SetFisheyeDrawMode(int port, bool on) override { return m_inner->SetFisheyeDrawMode(port, on); }
    int SetLinkPointImages(int port, const std::vector<std::string>& paths) override
    {
        return m_inner->SetLinkPointImages(port, paths);
    }
    int SetFishLinkPoints(int port, const std::vector<Nexa::FishLinkPoint>& p) override
    {
        return m_inner->SetFishLinkPoints(port, p);
    }
    int SetPicSplitDraw(int port, int type) override { return m_inner->SetPicSplitDraw(port, type); }
    int GetOpenPortCount() const override { return m_inner->GetOpenPortCount(); }

private:
    static void Handle(int port, const char* data, int length, void* component)
    {
        auto* self = static_cast<RecordingIvs*>(static_cast<Nexa::IIvsDrawComponent*>(component));
        self->m_inner->GetDrawHandler()(port, data, length, self->m_inner);
    }
    void Record(QList<Call>& list, const Call& call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        list.append(call);
    }
    QList<Call> Locked(const QList<Call>& list) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return list;
    }

    Nexa::IIvsDrawComponent* m_inner;
    mutable std::mutex m_mutex;
    QList<Call> m_draws;
    QList<Call> m_inputs;
    QList<Call> m_refreshes;
};

// The render stand-in that also keeps the port options set.
class OptionRender : public RecordingRender
{
public:
    using RecordingRender::RecordingRender;
    int SetPortOption(int option, int port) override
    {
        options.append(qMakePair(option, port));
        return RecordingRender::SetPortOption(option, port);
    }
    QList<QPair<int, int>> options;
};

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& match)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (match(image.pixel(x, y)))
                ++count;
        }
    }
    return count;
}
} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TestIvs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void overlaySwitchesReachTheWindowsPort_data();
    void overlaySwitchesReachTheWindowsPort();
    void windowSwitchesWithoutComponent();
    void controlScaleChangeRedrawsTheOverlay();
    void debugPortOptionFollowsTheSetting();
    void analysisDataReachTheWindowOfTheirSession();
    void trackingRequestsReachTheIntelligentModule();
    void overlayTextsShowOverThePicture();
    void crowdCameraWindowShowsItsCrowdMap();
    void crowdOverlayModesAndPlaces();
    void crowdGridLeavesTheComponentThreadAsACopy();

private:
    static MeridLogic::IDeviceManager* Devices() { return LivePlayFixture::Devices(); }
    int Open(int wnd, int channel, bool subscribe = true)
    {
        return LivePlayFixture::OpenInEngine(m_engine.get(), m_area, wnd,
                                             LivePlayFixture::Channel(channel, m_recorder), 1, subscribe);
    }
    WndPlayInfo_t Info(int wnd) { return LivePlayFixture::Record(m_engine.get(), wnd); }
    QWidget* Surface(int wnd) const { return reinterpret_cast<QWidget*>(quintptr(m_area->GetWndHandle(wnd))); }
    QSinglePlayMnger* Pane(int wnd) const { return m_area->GetVideoWindow()->GetPane(wnd); }
    OrbSdk::IORBSDKIntelligent* Intelligent() const
    {
        return dynamic_cast<OrbSdk::IORBSDKIntelligent*>(
            m_live->login.entity->GetModule(OrbSdk::ORBSDK_MODULE_INTELLIGENT));
    }
    QStringList TrackRequests() const
    {
        QStringList list;
        for (const std::string& request : Intelligent()->GetTrackRequests())
            list << QString::fromStdString(request);
        return list;
    }
    std::unique_ptr<LivePlayFixture> m_live;
    Nexa::CIvsDrawInstance m_ivsInstance;
    std::unique_ptr<RecordingIvs> m_ivs;
    std::unique_ptr<QWidget> m_window;
    QVideoPlayDlg* m_area = nullptr;
    std::unique_ptr<QRealPlayFunction> m_engine;
    qint64 m_recorder = -1;
};

void TestIvs::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    Sim::MediaRules::Instance()->Reset();
    QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule = true;
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_recorder = -1;
    // The recorder through the device manager, so that its device type gives its windows an overlay.
    m_recorder = m_live->AddOnlineRecorder();
    QVERIFY(m_recorder >= 0);

    QVERIFY(LivePlayFixture::ShowArea(m_window, &m_area, 4, QPoint(40, 30)));

    m_ivs.reset(new RecordingIvs(m_ivsInstance.CreateIvsDrawInstance()));
    QVERIFY(m_live->NewEngine(m_engine, m_area, m_ivs.get()));
    QCOMPARE(m_engine->SetSdkEntity(m_live->login.entity), 0);
}

void TestIvs::cleanup()
{
    LivePlayFixture::EndEngine(m_engine);
    m_window.reset();
    m_ivs.reset();
    LivePlayFixture::TearDown(m_live);
}

void TestIvs::overlaySwitchesReachTheWindowsPort_data()
{
    QTest::addColumn<int>("op");   // 0 rule, 1 kind 3, 2 object, 3 all
    QTest::addColumn<bool>("on");
    QTest::addColumn<QList<int>>("kinds");
    QTest::newRow("rules off") << 0 << false << QList<int>{1};
    QTest::newRow("rules on") << 0 << true << QList<int>{1};
    QTest::newRow("kind 3 off") << 1 << false << QList<int>{3};
    QTest::newRow("objects off") << 2 << false << QList<int>{2};
    QTest::newRow("all off") << 3 << false << QList<int>{1, 3, 2};
    QTest::newRow("all on") << 3 << true << QList<int>{1, 3, 2};
}

void TestIvs::overlaySwitchesReachTheWindowsPort()
{
    QFETCH(int, op);
    QFETCH(bool, on);
    QFETCH(QList<int>, kinds);
    // Window 2, so that the port of another window would show.
    QCOMPARE(Open(0, 1), 0);
    QCOMPARE(Open(2, 3), 0);
    QTRY_VERIFY(Info(0).nState == 1 && Info(2).nState == 1);
    const int port = Info(2).nPlayPort;
    QCOMPARE(m_engine->ShowIvsAll(2, !on), 0);
    m_ivs->Clear();

    int result = -2;
    switch (op) {
    case 0: result = m_engine->ShowIvsRule(2, on); break;
    case 1: result = m_engine->ShowIvsKind3(2, on); break;
    case 2: result = m_engine->ShowIvsObject(2, on); break;
    default: result = m_engine->ShowIvsAll(2, on); break;
    }
    QCOMPARE(result, 0);
    QList<RecordingIvs::Call> expected;
    for (int kind : kinds)
        expected.append({port, kind, on});
    QCOMPARE(m_ivs->Draws(), expected);
    const WndPlayInfo_t info = Info(2);
    QCOMPARE(info.bIvsRule, kinds.contains(1) ? on : !on);
    QCOMPARE(info.bIvsKind3, kinds.contains(3) ? on : !on);
    QCOMPARE(info.bIvsObject, kinds.contains(2) ? on : !on);
}

void TestIvs::windowSwitchesWithoutComponent()
{
    // The first frame follows "IsShowIVSRule" for kinds 1 and 2; kind 3 keeps the record's value.
    QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule = false;
    m_ivs->Clear();
    QCOMPARE(Open(1, 2), 0);
    QTRY_COMPARE(Info(1).nState, 1);
    const int port = Info(1).nPlayPort;
    QTRY_COMPARE(m_ivs->Draws(), (QList<RecordingIvs::Call>{{port, 1, false}, {port, 2, false}}));
    QVERIFY(!Info(1).bIvsRule && Info(1).bIvsKind3 && !Info(1).bIvsObject);

    // A new scale type is kept and redraws the overlay; drag and drop reaches the pane.
    m_ivs->Clear();
    QCOMPARE(m_engine->SetWndScaleType(1, 3), 0);
    QCOMPARE(Info(1).nScaleType, 3);
    QCOMPARE(m_ivs->Refreshes(), (QList<RecordingIvs::Call>{{port, 0, false}}));
    QCOMPARE(m_engine->SetWndScaleType(64, 3), -1);
    m_engine->SetWndDragEnable(1, false);
    QVERIFY(!Pane(1)->IsDragEnable());
    m_engine->SetWndDragEnable(1, true);
    QVERIFY(Pane(1)->IsDragEnable());

    // Without an IVS-drawing component the switches refuse and leave the flags.
    QRealPlayFunction bare;
    QCOMPARE(bare.ShowIvsAll(0, false), -1);
    WndPlayInfo_t info;
    bare.GetWndPlayInfo(0, &info);
    QVERIFY(info.bIvsRule && info.bIvsKind3 && info.bIvsObject);
    QVERIFY(!bare.GetIvsDrawState(1));
    QCOMPARE(bare.IvsHitTest(1, 0, 0), -1);
    QCOMPARE(bare.EnableCrowdMapPaint(1, true), -1);
}

void TestIvs::controlScaleChangeRedrawsTheOverlay()
{
    // A page's scale choice goes through the live-play control: the pane takes the new proportion, the
    // window's record keeps it, and the analysis overlay is drawn again over the new picture area.
    m_live->LogIn(true);
    QRealPlayCtrl ctrl;
    m_live->Attach(&ctrl);
    QCOMPARE(ctrl.SetIvsDrawComponent(m_ivs.get()), 0);
    ctrl.SetSplitNum(4);
    ctrl.resize(640, 360);
    ctrl.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ctrl));
    QCOMPARE(ctrl.OpenVideo(1, LivePlayFixture::Channel(2, m_recorder).constData(), 1, 1, true), 0);
    QTRY_COMPARE(LivePlayFixture::Record(&ctrl, 1).nState, 1);
    const int port = LivePlayFixture::Record(&ctrl, 1).nPlayPort;
    m_ivs->Clear();

    QCOMPARE(ctrl.SetWndScaleType(1, 7, 0, 0), 0);
    int scale = -1;
    QCOMPARE(ctrl.GetWndScaleType(1, &scale), 0);
    QCOMPARE(scale, 7);
    QCOMPARE(LivePlayFixture::Record(&ctrl, 1).nScaleType, 7);
    QCOMPARE(m_ivs->Refreshes(), (QList<RecordingIvs::Call>{{port, 0, false}}));
    QCOMPARE(ctrl.CloseAllVideo(), 0);
    QCOMPARE(ctrl.DetachComponent(), 0);
}

void TestIvs::debugPortOptionFollowsTheSetting()
{
    OptionRender render(m_live->render);
    QCOMPARE(m_engine->SetRenderComponent(&render), 0);
    QSystem::GetInstance()->m_SystemConfig.OpenDebugLog = false;
    QCOMPARE(Open(0, 1), 0);
    m_engine->ApplyDebugPortOption(Info(0).nPlayPort);
    QVERIFY(render.options.isEmpty());
    // Every open asks for it while "OpenDebugLog" is on.
    QSystem::GetInstance()->m_SystemConfig.OpenDebugLog = true;
    QCOMPARE(Open(1, 2), 0);
    QSystem::GetInstance()->m_SystemConfig.OpenDebugLog = false;
    QCOMPARE(render.options, (QList<QPair<int, int>>{qMakePair(6, Info(1).nPlayPort)}));
    m_engine->CloseAllVideo();
    QCOMPARE(m_engine->SetRenderComponent(m_live->render), 0);
}

void TestIvs::analysisDataReachTheWindowOfTheirSession()
{
    // Window 0 asks for analysis data, window 1 does not.
    QCOMPARE(Open(0, 2), 0);
    QCOMPARE(Open(1, 3, false), 0);
    QTRY_VERIFY(Info(0).nState == 1 && Info(1).nState == 1);
    const int port0 = Info(0).nPlayPort;
    const int port1 = Info(1).nPlayPort;
    QTRY_VERIFY(m_ivs->Inputs().size() >= 3);
    for (const RecordingIvs::Call& input : m_ivs->Inputs())
        QCOMPARE(input.port, port0);

    // A record of the module: found by its session; one of a session no window holds is dropped.
    static const char bytes[3] = {1, 2, 3};
    OrbSdk::ORBSDKIntelligentMsg message;
    message.nMsgType = OrbSdk::ORBSDK_MSG_INTELLIGENT_DATA;
    message.pData = const_cast<char*>(bytes);
    message.nDataLen = 3;
    message.nSessionId = Info(1).nSessionId;
    QCOMPARE(QRealPlayFunction::IntelligentCallback(0, &message, m_engine.get()), 0);
    message.nSessionId = 9999;
    QCOMPARE(QRealPlayFunction::IntelligentCallback(0, &message, m_engine.get()), 0);
    message.nMsgType = 501;
    message.nSessionId = Info(0).nSessionId;
    QCOMPARE(QRealPlayFunction::IntelligentCallback(0, &message, m_engine.get()), 0);
    QCOMPARE(QRealPlayFunction::IntelligentCallback(0, nullptr, m_engine.get()), -1);
    QList<int> shortInputs;
    for (const RecordingIvs::Call& input : m_ivs->Inputs()) {
        if (input.value == 3)
            shortInputs << input.port;
    }
    QCOMPARE(shortInputs, QList<int>{port1});

    // Closed, the window gets no more.
    QCOMPARE(m_engine->CloseVideo(0, true), 0);
    m_ivs->Clear();
    QTest::qWait(500);
    QVERIFY(m_ivs->Inputs().isEmpty());
}

void TestIvs::trackingRequestsReachTheIntelligentModule()
{
    QCOMPARE(Open(0, 2), 0);
    QTRY_COMPARE(Info(0).nState, 1);
    const QString channel = QString::fromLatin1(LivePlayFixture::Channel(2, m_recorder));
    const QString device = QString::number(m_recorder);
    QRect pane;
    QVERIFY(m_area->GetWndGeometry(0, pane));
    const QSize surface = Surface(0)->size();

    // A rectangle over the whole pane, and the corner of the play surface: the far edge is 8192.
    QCOMPARE(m_engine->TrackRegion(0, 0, 0, pane.width(), pane.height()), 0);
    QCOMPARE(m_engine->TrackPoint(0, surface.width(), surface.height()), 0);
    // Empty rectangles and points beyond the surface send nothing.
    QCOMPARE(m_engine->TrackRegion(0, 5, 0, 5, 10), -1);
    QCOMPARE(m_engine->TrackRegion(0, 0, 7, 10, 7), -1);
    QCOMPARE(m_engine->TrackPoint(0, surface.width() + 1, 0), -1);
    QCOMPARE(m_engine->TrackPoint(0, -1, 0), -1);
    QCOMPARE(TrackRequests(), (QStringList{QStringLiteral("region %1 0 0 8192 8192").arg(channel),
                                           QStringLiteral("point %1 8192 8192").arg(device)}));

    // The object under the pointer. The site's objects move with the stream: they are held still while one
    // is aimed at where no other lies.
    const int port = Info(0).nPlayPort;
    std::unique_ptr<StillObjects> still(new StillObjects(2));
    QVERIFY(still->WaitShown(
        [&](int x, int y) { return m_ivs->HitTestObject(port, x * 1024 / 8192, y * 1024 / 8192); }));
    const int object = still->LoneObject();
    QVERIFY(object > 0);
    const QPoint spot = still->SpotOf(object);
    const QPoint at(spot.x() * surface.width() / 8192, spot.y() * surface.height() / 8192);
    QCOMPARE(m_engine->IvsHitTest(port, at.x() * 1024 / surface.width(), at.y() * 1024 / surface.height()), object);
    QCOMPARE(m_engine->TrackObjectAt(0, at.x(), at.y()), 0);
    still.reset();
    QCOMPARE(TrackRequests().last(), QStringLiteral("object %1 %2").arg(device).arg(object));
    QCOMPARE(m_engine->TrackObjectAt(0, surface.width() + 2, 0), -1);
    // The tracking dialogs mark the object and remove the mark through the port.
    QCOMPARE(m_engine->GetIvsDrawType(port), int(Nexa::IVS_DRAW_TYPE_1024));
    QCOMPARE(m_engine->SelectIvsObject(port, object, 0, 0), 0);
    QCOMPARE(m_engine->SelectIvsObject(port, object, 0, 1), 0);
    const int value = m_engine->SetIvsTrackLine(port, 4096, 2048);
    QVERIFY(value >= 0);
    QCOMPARE(m_engine->SetIvsTrackPoint(port, 0, 1, 0, value), 0);

    // Without the intelligent module nothing is tracked.
    QRealPlayFunction bare;
    bare.SetVideoPlayDlg(m_area);
    QCOMPARE(bare.TrackRegion(0, 0, 0, 10, 10), -1);
    QCOMPARE(bare.TrackPoint(0, 1, 1), -1);
    QCOMPARE(bare.TrackObjectAt(0, at.x(), at.y()), -1);
    QCOMPARE(TrackRequests().size(), 3);
}

void TestIvs::overlayTextsShowOverThePicture()
{
    // The analysis draws its objects in green as they move through the picture: with it off, the texts are
    // the only green and magenta the window can show.
    QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule = false;
    m_ivs->Clear();
    QCOMPARE(Open(0, 1), 0);
    QTRY_COMPARE(Info(0).nState, 1);
    const int port = Info(0).nPlayPort;
    QTRY_VERIFY(m_ivs->Draws().contains({port, 2, false}));
    // Colours the synthetic picture has none of.
    auto green = [](QRgb p) { return qRed(p) < 40 && qGreen(p) > 220 && qBlue(p) < 40; };
    auto magenta = [](QRgb p) { return qRed(p) > 220 && qGreen(p) < 40 && qBlue(p) > 220; };
    const QRect temperatureArea(0, 0, 160, 50);
    const QRect timerArea(Surface(0)->width() - 140, 0, 140, 50);
    const QImage before = Surface(0)->grab().toImage();
    QCOMPARE(CountPixels(before, temperatureArea, green), 0);
    QCOMPARE(CountPixels(before, timerArea, magenta), 0);

    // A temperature reading and a call timer of the intercom dialog.
    Nexa::OverlayTextRecord temperature;
    temperature.x = 10;
    temperature.y = 10;
    temperature.style = 7;
    temperature.text = L"36.5Celsius";
    temperature.colour = 0x00FF00;
    temperature.flag1 = temperature.flag2 = 1;
    m_engine->InputIvsDrawData(0, &temperature);
    Nexa::OverlayTextRecord timer;
    timer.x = Surface(0)->width() - 130;
    timer.y = 10;
    timer.style = 5;
    timer.text = L"Talk Time:   00:01:05";
    timer.colour = 0xFF00FF;
    m_engine->InputIvsDrawData(0, &timer);
    QTRY_VERIFY(CountPixels(Surface(0)->grab().toImage(), temperatureArea, green) > 20);
    QTRY_VERIFY(CountPixels(Surface(0)->grab().toImage(), timerArea, magenta) > 20);

    // An empty reading (-273) takes the text away; other windows and a window outside the grid get none.
    temperature.text.clear();
    m_engine->InputIvsDrawData(0, &temperature);
    m_engine->InputIvsDrawData(64, &timer);
    m_engine->InputIvsDrawData(0, nullptr);
    QTRY_COMPARE(CountPixels(Surface(0)->grab().toImage(), temperatureArea, green), 0);
    QVERIFY(CountPixels(Surface(0)->grab().toImage(), timerArea, magenta) > 20);

    // The crowd-map text of the device-configuration page, in green about the middle of window 0.
    const QRect middle(Surface(0)->width() / 2 - 90, Surface(0)->height() / 2 - 30, 180, 60);
    QCOMPARE(m_engine->SetCrowdMapTextInfo(port, QStringLiteral("Crowd: 12")), 0);
    QCOMPARE(m_engine->EnableCrowdMapTextPaint(port, true), 0);
    QTRY_VERIFY(CountPixels(Surface(0)->grab().toImage(), middle, green) > 20);
    QCOMPARE(m_engine->EnableCrowdMapTextPaint(port, false), 0);
    QTRY_COMPARE(CountPixels(Surface(0)->grab().toImage(), middle, green), 0);
}

void TestIvs::crowdCameraWindowShowsItsCrowdMap()
{
    Sim::MediaRules::Instance()->SetCrowdCounting(kRecorderSerial, true);
    QCOMPARE(Open(0, 1), 0);
    QCOMPARE(Open(1, 2), 0);
    QTRY_VERIFY(Info(0).nState == 1 && Info(1).nState == 1);
    QTRY_VERIFY(m_engine->GetIvsDrawState(Info(0).nPlayPort));
    QCOMPARE(m_engine->GetCrowdMapWindow(), -1);

    m_engine->SetCrowdMapVisible(0, true);
    QVERIFY(m_engine->IsCrowdMapShown(0));
    QCOMPARE(m_engine->GetCrowdMapWindow(), 0);
    CCrowdDistriWgt* overlay = Pane(0)->GetCrowdWgt();
    QVERIFY(overlay != nullptr);
    QVERIFY(overlay->isVisible());
    QVERIFY(Pane(0)->GetCrowdWinId() != 0);
    // Over the bottom-right third of the video, with the heat colours of the camera's grid.
    const QRect video(Surface(0)->mapToGlobal(QPoint(0, 0)), Surface(0)->size());
    QCOMPARE(overlay->geometry(), QRect(video.x() + video.width() - video.width() / 3,
                                       video.y() + video.height() - video.height() / 3, video.width() / 3,
                                       video.height() / 3));
    QTRY_VERIFY(!overlay->GetImage().isNull());
    auto hot = [](QRgb p) { return qAlpha(p) > 200 && qRed(p) > 150 && qBlue(p) < 150; };
    QTRY_VERIFY(CountPixels(overlay->grab().toImage(), overlay->rect(), hot) > 10);

    // Hidden while a window zooms, shown again after.
    m_engine->ShowCrowdWidgets(false);
    QVERIFY(!overlay->isVisible());
    m_engine->ShowCrowdWidgets(true);
    QVERIFY(overlay->isVisible());

    // One window at a time.
    QVERIFY(!m_engine->CanShowCrowdMap(1));
    m_engine->SetCrowdMapVisible(1, true);
    QVERIFY(!m_engine->IsCrowdMapShown(1));
    QVERIFY(Pane(1)->GetCrowdWgt() == nullptr);

    // Closing the video takes the overlay away, and a picture still under way does not bring it back.
    QCOMPARE(m_engine->CloseVideo(0, true), 0);
    QVERIFY(!m_engine->IsCrowdMapShown(0));
    QVERIFY(Pane(0)->GetCrowdWgt() == nullptr);
    emit m_engine->GetCrowdMapWorker()->sgnCrowdMap(0, new unsigned char[4 * 4 * 4](), 4, 4);
    QVERIFY(Pane(0)->GetCrowdWgt() == nullptr);
    QCOMPARE(m_engine->GetCrowdMapWindow(), -1);

    // Now window 1 may; reopened after being remembered, it shows the map again at its first frame.
    m_engine->SetCrowdMapVisible(1, true);
    QVERIFY(m_engine->IsCrowdMapShown(1));
    QTRY_VERIFY(Pane(1)->GetCrowdWgt() != nullptr && !Pane(1)->GetCrowdWgt()->GetImage().isNull());
    m_engine->RememberCrowdWindow(1);
    QCOMPARE(Open(1, 2), 0);
    QVERIFY(Pane(1)->GetCrowdWgt() == nullptr);
    QTRY_VERIFY(m_engine->IsCrowdMapShown(1));
    QTRY_VERIFY(Pane(1)->GetCrowdWgt() != nullptr && Pane(1)->GetCrowdWgt()->isVisible());
    QTRY_VERIFY(!Pane(1)->GetCrowdWgt()->GetImage().isNull());

    // A stream switch reopens the window: the map goes with the old stream and comes back with the new one.
    QCOMPARE(m_engine->SwitchStreamType(1, 2, false), 0);
    QVERIFY(!m_engine->IsCrowdMapShown(1));
    QVERIFY(Pane(1)->GetCrowdWgt() == nullptr);
    QTRY_VERIFY(Info(1).nState == 1 && Info(1).nStreamType == 2);
    QTRY_VERIFY(m_engine->IsCrowdMapShown(1));
    QTRY_VERIFY(Pane(1)->GetCrowdWgt() != nullptr && Pane(1)->GetCrowdWgt()->isVisible());
}

void TestIvs::crowdGridLeavesTheComponentThreadAsACopy()
{
    struct Got
    {
        int wnd;
        int width;
        int height;
        QByteArray bytes;
    };
    QList<Got> got;
    connect(m_engine.get(), &QRealPlayFunction::sgnCrowDistriMap, this,
            [&got](int wnd, int w, int h, QByteArray bytes) { got.append({wnd, w, h, bytes}); });

    auto* gone = new QRealPlayFunction;
    delete gone;
    std::thread component([this, gone] {
        std::vector<unsigned char> cells{1, 2, 3, 4, 5, 6};
        Nexa::IvsCrowdGrid grid;
        grid.width = 3;
        grid.height = 2;
        grid.data = cells.data();
        QRealPlayFunction::EmitCrowdDistriMap(m_engine.get(), &grid, 5);
        // The grid is the component's again once the call is back.
        std::fill(cells.begin(), cells.end(), 0xFF);
        // No receiver, or one that is no more: dropped, nothing touched.
        QRealPlayFunction::EmitCrowdDistriMap(nullptr, &grid, 6);
        QRealPlayFunction::EmitCrowdDistriMap(gone, &grid, 7);
        Nexa::IvsCrowdGrid empty;
        QRealPlayFunction::EmitCrowdDistriMap(m_engine.get(), &empty, 8);
    });
    component.join();

    QTRY_COMPARE(got.size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0].wnd, 5);
    QCOMPARE(got[0].width, 3);
    QCOMPARE(got[0].height, 2);
    QCOMPARE(got[0].bytes, QByteArray("\x01\x02\x03\x04\x05\x06", 6));
}

void TestIvs::crowdOverlayModesAndPlaces()
{
    // Frameless, so that the video's screen place is the window's own.
    QWidget top(nullptr, Qt::FramelessWindowHint);
    top.move(100, 80);
    top.resize(300, 200);
    auto* pane = new QSinglePlayMnger(&top, 0);
    pane->setGeometry(0, 0, 300, 200);
    pane->SetScaleType(1, 0, 0);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    pane->ShowCrowd(true);
    CCrowdDistriWgt* overlay = pane->GetCrowdWgt();
    QVERIFY(overlay != nullptr);
    QCOMPARE(overlay->GetMode(), int(CCrowdDistriWgt::ModeSmall));
    const QRect video(pane->GetPlayWnd()->mapToGlobal(QPoint(0, 0)), pane->GetPlayWnd()->size());
    const QRect small(video.x() + video.width() - video.width() / 3,
                      video.y() + video.height() - video.height() / 3, video.width() / 3, video.height() / 3);
    QCOMPARE(overlay->geometry(), small);
    auto alpha = [overlay] { return qAlpha(overlay->grab().toImage().pixel(2, 2)); };
    QVERIFY(qAbs(alpha() - 127) <= 2);

    // The pointer over it makes it opaque; away, half transparent again.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(overlay, &enter);
    QCOMPARE(overlay->GetMode(), int(CCrowdDistriWgt::ModeHover));
    QCOMPARE(alpha(), 255);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(overlay, &leave);
    QCOMPARE(overlay->GetMode(), int(CCrowdDistriWgt::ModeSmall));

    // Double clicks enlarge it to the video, almost clear, and shrink it back.
    QTest::mouseDClick(overlay, Qt::LeftButton);
    QCOMPARE(overlay->GetMode(), int(CCrowdDistriWgt::ModeLarge));
    QCOMPARE(overlay->geometry(), video);
    QVERIFY(alpha() <= 2);
    QTest::mouseDClick(overlay, Qt::LeftButton);
    QCOMPARE(overlay->geometry(), small);

    // Hidden with the pane and shown with it again.
    pane->hide();
    QVERIFY(!overlay->isVisible());
    pane->show();
    QVERIFY(overlay->isVisible());

    // A video at screen x 0 has no place for the enlarged overlay: it stays where it was.
    top.move(0, 80);
    QTRY_COMPARE(pane->GetPlayWnd()->mapToGlobal(QPoint(0, 0)).x(), 0);
    pane->RefreshCrowd();
    const QRect before = overlay->geometry();
    QTest::mouseDClick(overlay, Qt::LeftButton);
    QCOMPARE(overlay->GetMode(), int(CCrowdDistriWgt::ModeLarge));
    QCOMPARE(overlay->geometry(), before);

    pane->DestroyCrowd();
    QVERIFY(pane->GetCrowdWgt() == nullptr);
    QCOMPARE(pane->GetCrowdWinId(), quintptr(0));
}

QTEST_MAIN(TestIvs)
#include "tst_ivs.moc"
