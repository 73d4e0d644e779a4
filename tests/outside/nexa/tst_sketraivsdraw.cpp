/*
 * Drives the IVS draw component together with the stream and render components, on a simulated
 * site with one camera. OpenPort() joins the three for one window. Tests then feed analysis
 * records by hand or switch on the camera's crowd counting, and look at return values, at grids
 * handed to a callback, or at pixels grabbed from the window. Grids arrive on another thread and
 * are collected under a mutex. cleanup() shuts the stream down before the renderer it feeds and
 * resets the simulator's rules.
 */
#include <QtTest>

#include <cstring>
#include <mutex>
#include <thread>

#include "nexa/fluviarealstream.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "nexatestsdk.h"
#include "sim/simivs.h"
#include "sim/simmedia.h"
#include "sim/simsite.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="ipcamera" name="Square Camera" serial="IVS-IPC-1" address="10.4.0.5" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Square"/>
  </Device>
</SimSite>
)";

// 5 * 4294967296 + 1 = 21474836481, the number kChannel starts with; the two have to be changed
// together. The 901 in kChannel is the channel id init() registers.
const qint64 kDeviceId = 0x500000001LL;
const char kChannel[] = "21474836481$1$0$901";

// Crowd grids handed to the data callback, with the thread they came on.
struct Grids
{
    // Guards the fields that the callback writes while the test's thread reads them.
    std::mutex mutex;
    int count = 0;
    int window = -1;
    QSize size;
    // Number of cells above zero in the latest grid, not its size in memory.
    int bytes = 0;
    // Stays true once a grid has come on the main thread, so a single wrong call is not hidden by
    // later ones.
    bool onMain = false;
    // Taken when the object is constructed, which therefore has to happen on the test's own
    // thread.
    std::thread::id main = std::this_thread::get_id();

    // Static so that it can be passed as a plain function pointer; the user argument brings back
    // the Grids object, which must outlive the last call.
    static void Callback(const Nexa::IvsCrowdGrid* grid, int window, void* user)
    {
        auto* self = static_cast<Grids*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        ++self->count;
        self->window = window;
        self->size = QSize(grid->width, grid->height);
        int sum = 0;
        for (int i = 0; i < grid->width * grid->height; ++i)
            sum += grid->data[i] > 0 ? 1 : 0;
        self->bytes = sum;
        self->onMain = self->onMain || std::this_thread::get_id() == self->main;
    }
    // Takes the mutex itself, so it must not be called by code that already holds it: std::mutex
    // cannot be locked twice by one thread.
    int Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return count;
    }
};

// Counts the pixels that differ, walking the size of the first image; the second must be at least
// as large.
int Differing(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

// True if one pixel in the area has the colour. The area must lie within the image.
bool HasColour(const QImage& image, const QRect& area, QRgb colour)
{
    // bottom() and right() of a QRect are the last row and column inside it, hence the <=.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The top byte, alpha, is left out, so a plain 0x777777 matches a grabbed pixel of
            // 0xFF777777.
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
        }
    }
    return false;
}
} // namespace

class TestSketraIvsDraw : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void crowdGridsOfACrowdCameraOnTheComponentThread();
    void analysisDataHitTestAndTracking();
    void overlaysChangeTheSurface();
    void portsAndBadInput();

private:
    // A port playing the camera in a 320 x 180 window, bound to the IVS component as a video open does.
    int OpenPort(QWidget* window);

    QTemporaryDir m_siteDir;
    std::unique_ptr<NexaTest::SdkEntity> m_sdk;
    std::unique_ptr<Nexa::CRealStreamInstance> m_streamInstance;
    Nexa::IRealStreamComponent* m_stream = nullptr;
    std::unique_ptr<Nexa::CRenderInstance> m_renderInstance;
    Nexa::IRenderComponent* m_render = nullptr;
    std::unique_ptr<Nexa::CIvsDrawInstance> m_ivsInstance;
    Nexa::IIvsDrawComponent* m_ivs = nullptr;
    // Set by OpenPort() to the stream session of the port opened last.
    long m_session = -1;
};

void TestSketraIvsDraw::initTestCase()
{
    QVERIFY(NexaTest::LoadSite(m_siteDir, kSite));
}

void TestSketraIvsDraw::init()
{
    m_sdk.reset(new NexaTest::SdkEntity);
    OrbSdk::SdkDevice_Info device;
    device.nDeviceID = kDeviceId;
    // The serial ties the registered device to the camera of the site; SetCrowdCounting() later
    // addresses the camera by the same serial.
    device.strSerialNumber = "IVS-IPC-1";
    device.vecVideoChannelIDs = {901};
    dynamic_cast<OrbSdk::IORBSDKDevManager*>(m_sdk->Entity()->GetModule(100))->AddDevice(device);
    m_streamInstance.reset(new Nexa::CRealStreamInstance);
    m_stream = m_streamInstance->CreateRealStreamInstance();
    m_stream->Init(m_sdk->Entity());
    m_renderInstance.reset(new Nexa::CRenderInstance);
    m_render = m_renderInstance->CreateRenderInstance();
    m_render->Init();
    // Unlike the other two, this component gets no Init() call; it receives window and render
    // handle port by port in OpenDrawPort().
    m_ivsInstance.reset(new Nexa::CIvsDrawInstance);
    m_ivs = m_ivsInstance->CreateIvsDrawInstance();
}

// Chooses the port, starts the stream into the renderer, then opens the draw port under the same
// number, so one number serves both components.
int TestSketraIvsDraw::OpenPort(QWidget* window)
{
    int port = 0;
    // Writes the chosen port number to the variable; the calls below depend on it.
    m_render->SetPlayParam(0, window, &port);
    // The stream delivers straight into the renderer's data sink, and the session it returns is
    // what links the port to that stream.
    m_session = m_stream->GetStream(kChannel, 1, m_render->GetDataSink(), m_render, nullptr, -1, -1);
    m_render->SetPlaySession(port, m_session);
    m_ivs->OpenDrawPort(port, window, m_render->GetPortHandle(port), 0);
    m_ivs->RefreshDraw(port, false);
    // The draw component is connected twice: here with the handler for the port's analysis data,
    // and after the start with the function that draws on the port. The draw user comes from the
    // draw port, so that must be open by then.
    m_render->SetIvsDrawer(port, m_ivs->GetDrawHandler(), m_ivs);
    m_render->StartRender(port);
    m_render->RegisterDrawFun(port, m_ivs->GetDrawFunction(), m_ivs->GetDrawUser(port));
    return port;
}

void TestSketraIvsDraw::cleanup()
{
    // The stream holds the renderer's sink, so it is stopped first, while the renderer still
    // exists.
    m_stream->UnInit();
    m_render->UnInit();
    m_ivsInstance.reset();
    m_renderInstance.reset();
    m_streamInstance.reset();
    m_sdk.reset();
    Sim::MediaRules::Instance()->Reset();
}

void TestSketraIvsDraw::crowdGridsOfACrowdCameraOnTheComponentThread()
{
    QWidget window;
    window.resize(320, 180);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int port = OpenPort(&window);
    Grids grids;
    // The 5 is the caller's own window number; it must come back unchanged with the grids.
    QCOMPARE(m_ivs->SetIvsDataCallback(port, &Grids::Callback, 5, &grids), 0);
    QCOMPARE(m_ivs->EnableCrowdMap(port, true), 0);
    // An ordinary camera has no crowd map.
    QTest::qWait(500);
    QCOMPARE(grids.Count(), 0);
    QVERIFY(!m_ivs->GetDrawState(port));

    // Switched on while the stream is running, so the port has to react to a camera that begins
    // sending grids later.
    Sim::MediaRules::Instance()->SetCrowdCounting("IVS-IPC-1", true);
    QTRY_VERIFY(grids.Count() >= 2);
    QVERIFY(m_ivs->GetDrawState(port));
    {
        // Held just for this block, because the component's thread waits on the same mutex
        // whenever it has a grid to deliver. The fields are read directly, as Count() would lock
        // again.
        std::lock_guard<std::mutex> lock(grids.mutex);
        QCOMPARE(grids.window, 5);
        QCOMPARE(grids.size, QSize(Sim::kCrowdGridWidth, Sim::kCrowdGridHeight));
        QVERIFY(grids.bytes > 0);
        QVERIFY(!grids.onMain);
    }
    // With the crowd map off, and after the port is closed, no grid is handed over.
    QCOMPARE(m_ivs->EnableCrowdMap(port, false), 0);
    QTest::qWait(KorvaneTest::WaitMs(100));   // a grid on its way lands, late on a loaded machine
    const int off = grids.Count();
    QTest::qWait(500);
    QCOMPARE(grids.Count(), off);
    QCOMPARE(m_ivs->EnableCrowdMap(port, true), 0);
    // Grids coming again shows that the quiet period before was due to the switch and not to a
    // stream that had ended.
    QTRY_VERIFY(grids.Count() > off);
    QCOMPARE(m_ivs->CloseDrawPort(port), 0);
    // There is no settling time here as there was after switching off: once CloseDrawPort() has
    // returned, not one more grid may come.
    const int closed = grids.Count();
    QTest::qWait(500);
    QCOMPARE(grids.Count(), closed);
    QCOMPARE(m_ivs->GetOpenPortCount(), 0);
}

void TestSketraIvsDraw::analysisDataHitTestAndTracking()
{
    QWidget window;
    // The window is not shown; hit tests work on the record that was fed in, not on anything
    // painted.
    window.resize(320, 180);
    const int port = OpenPort(&window);
    const Sim::IvsScene scene = Sim::SceneAt(0, 1000);
    const std::vector<char> record = Sim::EncodeScene(scene);
    QCOMPARE(m_ivs->InputIntelligentData(port, record.data(), int(record.size())), 0);
    QCOMPARE(m_ivs->GetDrawType(port), int(Nexa::IVS_DRAW_TYPE_1024));

    // Hit tests in 0..1024 of the picture.
    const QRect person = scene.objects[0].box;
    // Scene boxes are in the larger scale, so the centre is brought down to 0..1024: on a scale of
    // 8192 a centre at 4096 becomes 512. Multiplying first keeps the precision.
    const QPoint inside = person.center() * 1024 / Sim::kIvsScale;
    QCOMPARE(m_ivs->HitTestObject(port, inside.x(), inside.y()), scene.objects[0].id);
    // A miss, a point beyond the scale and a port that was not opened all give -1, so the caller
    // cannot tell them apart.
    QCOMPARE(m_ivs->HitTestObject(port, 1, 1), -1);
    QCOMPARE(m_ivs->HitTestObject(port, 1025, 1), -1);
    QCOMPARE(m_ivs->HitTestObject(port + 9, inside.x(), inside.y()), -1);

    // A record cut short, one with a wrong count, or trailing bytes are refused and change nothing.
    QCOMPARE(m_ivs->InputIntelligentData(port, record.data(), int(record.size()) - 1), -1);
    std::vector<char> longer = record;
    longer.push_back(0);
    QCOMPARE(m_ivs->InputIntelligentData(port, longer.data(), int(longer.size())), -1);
    std::vector<char> bad = record;
    const int32_t huge = 1 << 30;
    // Overwrites just the count field at byte 16. A count this large would also overflow a 32-bit
    // size if multiplied by an element size before being checked.
    std::memcpy(bad.data() + 16, &huge, sizeof huge);
    QCOMPARE(m_ivs->InputIntelligentData(port, bad.data(), int(bad.size())), -1);
    QCOMPARE(m_ivs->InputIntelligentData(port, nullptr, 10), -1);
    // The first scene still answers after four refused inputs, so a refusal must come before any
    // stored data is replaced.
    QCOMPARE(m_ivs->HitTestObject(port, inside.x(), inside.y()), scene.objects[0].id);

    // Tracking marks: select, track points, remove.
    QCOMPARE(m_ivs->SelectObject(port, scene.objects[0].id, 0, 0), 0);
    QCOMPARE(m_ivs->SelectObject(port, scene.objects[0].id, 0, 1), 0);
    // The last argument takes 0 and 1 here; 2 is refused.
    QCOMPARE(m_ivs->SelectObject(port, scene.objects[0].id, 0, 2), -1);
    // The returned value is not to be interpreted by the caller, just handed on to SetTrackPoint()
    // below; a negative one means refusal, as for the 9000 that follows.
    const int value = m_ivs->SetTrackLine(port, 4096, 2048);
    QVERIFY(value >= 0);
    QCOMPARE(m_ivs->SetTrackLine(port, 9000, 0), -1);
    QCOMPARE(m_ivs->SetTrackPoint(port, 0, 1, 0, value), 0);

    // A device that hit-tests in 0..8192 says so in its record; the port then takes points in that scale.
    Sim::IvsScene typed = scene;
    typed.drawType = Sim::kIvsDrawType8192;
    std::vector<char> typedRecord = Sim::EncodeScene(typed);
    QCOMPARE(m_ivs->InputIntelligentData(port, typedRecord.data(), int(typedRecord.size())), 0);
    QCOMPARE(m_ivs->GetDrawType(port), int(Nexa::IVS_DRAW_TYPE_8192));
    // The box centre goes in unconverted now, since the port's scale is that of the scene itself.
    QCOMPARE(m_ivs->HitTestObject(port, person.center().x(), person.center().y()), scene.objects[0].id);
    QCOMPARE(m_ivs->HitTestObject(port, 8193, 1), -1);
    // A draw type other than 6 or 7 is refused, and the port keeps what it had.
    const int32_t unknownType = 5;
    // Bytes 20 to 23 of a record hold its draw type. The rest of the record was accepted above, so
    // the refusal can come from this field alone.
    std::memcpy(typedRecord.data() + 20, &unknownType, sizeof unknownType);
    QCOMPARE(m_ivs->InputIntelligentData(port, typedRecord.data(), int(typedRecord.size())), -1);
    QCOMPARE(m_ivs->GetDrawType(port), int(Nexa::IVS_DRAW_TYPE_8192));
}

void TestSketraIvsDraw::overlaysChangeTheSurface()
{
    QWidget window;
    window.resize(320, 180);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int port = OpenPort(&window);
    // The renderer must have shown a frame first, or the arrival of the picture would look like a
    // change made by an overlay.
    QTRY_VERIFY(!m_render->GetShownFrame(port).isNull());
    // Every overlay kind off, nothing drawn: the plain picture (its time line may still move).
    for (int kind = 1; kind <= 3; ++kind)
        QCOMPARE(m_ivs->EnableDraw(port, kind, false), 0);
    const std::vector<char> record = Sim::EncodeScene(Sim::SceneAt(0, 1000));
    QCOMPARE(m_ivs->InputIntelligentData(port, record.data(), int(record.size())), 0);
    // Renders the window anew at each call. QTRY_VERIFY evaluates its expression again on each
    // attempt, so the waits below see current pixels.
    const auto grab = [&window]() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    QTest::qWait(100);

    // Objects: a green box where the person stands.
    QCOMPARE(m_ivs->EnableDraw(port, 2, true), 0);
    const QRect person = Sim::SceneAt(0, 1000).objects[0].box;
    // From the 8192 scale to 320 x 180 pixels: x 4096 becomes 160, y 4096 becomes 90. The division
    // rounds down, so the search area is widened by one pixel on each side.
    const QRect box(person.x() * 320 / 8192, person.y() * 180 / 8192, person.width() * 320 / 8192,
                    person.height() * 180 / 8192);
    QTRY_VERIFY(HasColour(grab(), box.adjusted(-1, -1, 1, 1), qRgb(0, 255, 0)));
    // Rules: the yellow tripwire across the lower part.
    QCOMPARE(m_ivs->EnableDraw(port, 1, true), 0);
    // 5600 * 180 / 8192 is 123 after rounding down; rows 122 to 124 are searched.
    const int wireY = 5600 * 180 / 8192;
    QTRY_VERIFY(HasColour(grab(), QRect(60, wireY - 1, 200, 3), qRgb(255, 255, 0)));
    QCOMPARE(m_ivs->EnableDraw(port, 1, false), 0);
    QTRY_VERIFY(!HasColour(grab(), QRect(60, wireY - 1, 200, 3), qRgb(255, 255, 0)));

    // A fisheye outline in red, then cleared with the empty shape.
    Nexa::FishOutlineShape shape;
    shape.colour = 0xFF0000;
    shape.points = {QPoint(20, 150), QPoint(300, 150)};
    QCOMPARE(m_ivs->SetFisheyePoints(port, {shape}, false), 0);
    // The line runs from x 20 to 300 at y 150; the middle part of it is searched, with one row to
    // spare above and below.
    QTRY_VERIFY(HasColour(grab(), QRect(100, 149, 100, 3), qRgb(255, 0, 0)));
    Nexa::FishOutlineShape empty;
    empty.colour = 0;
    // The single point (-1, -1) stands for no outline and takes the earlier one away.
    empty.points = {QPoint(-1, -1)};
    QCOMPARE(m_ivs->SetFisheyePoints(port, {empty}, false), 0);
    QTRY_VERIFY(!HasColour(grab(), QRect(100, 149, 100, 3), qRgb(255, 0, 0)));

    // A temperature text shows only while overlay texts are on.
    Nexa::OverlayTextRecord text;
    text.x = 10;
    text.y = 10;
    text.style = 7;
    text.text = L"36.5Celsius";
    text.colour = 0x00FF00;
    text.flag1 = text.flag2 = 1;
    QCOMPARE(m_ivs->SetOverlayText(port, &text), 0);
    const QRect textArea(8, 8, 110, 24);
    QTest::qWait(100);
    // Taken with the text set but switched off. It serves as the baseline for the text and,
    // further down, for the crowd map's colours.
    const QImage withoutText = grab();
    QCOMPARE(m_ivs->EnableOverlayText(port, true), 0);
    QTRY_VERIFY(HasColour(grab(), textArea, qRgb(0, 255, 0)));
    QVERIFY(Differing(grab().copy(textArea), withoutText.copy(textArea)) > 30);

    // Link points: drawn only in fisheye draw mode, placed ones only.
    Nexa::FishLinkPoint point;
    point.x = 250;
    point.y = 40;
    point.id = 1;
    point.placed = true;
    point.selected = true;
    // The placed flag is left at its default, which is the one reason this point must stay
    // invisible.
    Nexa::FishLinkPoint unplaced;
    unplaced.x = 250;
    unplaced.y = 120;
    unplaced.id = 2;
    QCOMPARE(m_ivs->SetLinkPointImages(port, {"./missing/free1.png"}), 0);
    QCOMPARE(m_ivs->SetFishLinkPoints(port, {point, unplaced}), 0);
    // 28 x 28 pixels centred on the point at (250, 40); the other area is the same around (250,
    // 120).
    const QRect pointArea(236, 26, 28, 28);
    const QRect unplacedArea(236, 106, 28, 28);
    QTest::qWait(100);
    const QImage before = grab();
    QCOMPARE(m_ivs->SetFisheyeDrawMode(port, true), 0);
    // More than 100 of the area's 784 pixels must change, so a moving detail in the picture does
    // not pass for the marker.
    QTRY_VERIFY(Differing(grab().copy(pointArea), before.copy(pointArea)) > 100);
    QVERIFY(!HasColour(grab(), unplacedArea, qRgb(0, 255, 255)));

    // Picture-split borders in grey, crowd map painted by the component.
    QCOMPARE(m_ivs->SetPicSplitDraw(port, 1), 0);
    // The border of a split picture runs down the middle of the 320 pixel window, so columns 159
    // to 161 are searched.
    QTRY_VERIFY(HasColour(grab(), QRect(159, 60, 3, 20), 0x777777));
    QCOMPARE(m_ivs->SetPicSplitDraw(port, 3), -1);
    QCOMPARE(m_ivs->SetPicSplitDraw(port, 0), 0);
    Sim::MediaRules::Instance()->SetCrowdCounting("IVS-IPC-1", true);
    QTRY_VERIFY(m_ivs->GetDrawState(port));
    // The heat colours cover the whole picture.
    QCOMPARE(m_ivs->EnableCrowdMapPaint(port, true), 0);
    // More than 28800 of the 57600 pixels must differ from the earlier picture; the overlays still
    // switched on cover far less than that.
    QTRY_VERIFY(Differing(grab(), withoutText) > 320 * 180 / 2);
    QCOMPARE(m_ivs->CloseDrawPort(port), 0);
}

void TestSketraIvsDraw::portsAndBadInput()
{
    QWidget window;
    // Port 0 is not a valid draw port, and a port needs a window; the next line leaves out the
    // window to show that.
    QCOMPARE(m_ivs->OpenDrawPort(0, &window, nullptr, 0), -1);
    QCOMPARE(m_ivs->OpenDrawPort(3, nullptr, nullptr, 0), -1);
    // No stream or render handle is given: a draw port can be opened and closed without them.
    QCOMPARE(m_ivs->OpenDrawPort(3, &window, nullptr, 0), 0);
    QCOMPARE(m_ivs->OpenDrawPort(4, &window, nullptr, 0), 0);
    QCOMPARE(m_ivs->GetOpenPortCount(), 2);
    // Kinds run from 1 to 3, so 4 is refused even on an open port; the next call has a valid kind
    // but a port that was not opened.
    QCOMPARE(m_ivs->EnableDraw(3, 4, true), -1);
    QCOMPARE(m_ivs->EnableDraw(7, 1, true), -1);
    QCOMPARE(m_ivs->SetOverlayText(3, nullptr), -1);
    QCOMPARE(m_ivs->SetCrowdMapTextInfo(3, nullptr), -1);
    QVERIFY(!m_ivs->GetDrawState(3));
    QCOMPARE(m_ivs->CloseDrawPort(3), 0);
    // A second close is refused and must not disturb port 4, which is still open.
    QCOMPARE(m_ivs->CloseDrawPort(3), -1);
    QCOMPARE(m_ivs->CloseDrawPort(4), 0);
    QCOMPARE(m_ivs->GetOpenPortCount(), 0);
    QCOMPARE(m_ivs->GetDrawType(3), -1);
}

QTEST_MAIN(TestSketraIvsDraw)
#include "tst_sketraivsdraw.moc"
#include "support/testdeadline.h"
