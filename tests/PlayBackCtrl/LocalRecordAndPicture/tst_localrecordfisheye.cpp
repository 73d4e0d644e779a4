// Fisheye de-warp of the local record player on recordings the record-access component made of a fisheye
// stream: the install types switch de-warp on and off, every display mode lays its views out and draws their
// outlines over the source picture, the pointer picks outlines and steers views, and the render component's
// reports of a fisheye stream lay the mode out again.

#include <limits>
#include <memory>
#include <set>
#include <vector>

#include <QSignalSpy>
#include <QtTest>

#include "Fisheye/qfisheyedisplaymenu.h"
#include "Fisheye/qfisheyeinstallmenu.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecordmainwgt.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/recordingrender.h"
#include "lxgui/lxmenu.h"
#include "media/vrxreader.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "nexa/nexastreamsink.h"
#include "nexa/sketraivsdraw.h"
#include "qtalclientapp.h"
#include "sim/simframedrawer.h"
#include "support/fisheyepan.h"
#include "support/korvanetestenv.h"

namespace {
// The two recordings carry different channel ids because MakeRecord() finds its result again by
// channel in the store they share.
const char kFisheyeChannel[] = "4294967310$1$0$0";
const char kPlainChannel[] = "4294967303$1$0$1";
// Forty frames, 40 ms apart: the last one lies 39 * 40 = 1560 ms after the first.
const int kFrames = 40;
const int kFrameMs = 40;

// One SetFisheyeWindowParam call without its port and pointer position, which the tests do not
// compare.
struct WindowCall
{
    int operation;
    int mode;
    int view;
    int value;
};

// The render component with the de-warp requests recorded; the outline points of every view can be replaced.
class FishRender : public RecordingRender
{
public:
    using RecordingRender::RecordingRender;
    // Noted before the call is passed on, so a request the inner component turns down is recorded
    // as well.
    int SetFisheyeMode(int port, int installType, int displayMode, int width, int height, void* info) override
    {
        modes.push_back({installType, displayMode});
        return RecordingRender::SetFisheyeMode(port, installType, displayMode, width, height, info);
    }
    int SetFisheyeWindowParam(int port, int operation, int mode, int view, int value, int x, int y) override
    {
        calls.push_back({operation, mode, view, value});
        return RecordingRender::SetFisheyeWindowParam(port, operation, mode, view, value, x, y);
    }
    int GetFisheyePointInfo(int port, int installType, int mode, int view, int kind, int* p, int* q, int* r, int* s,
                            int16_t* points, int width, int height, int* x, int* y, int* h, int* v,
                            int* offset) override
    {
        // The inner component is asked first, so its answer and its other output values stay
        // genuine. Just the outline points are replaced, and just when it answered 1; a view
        // without an outline stays without one. The copy writes as many values as outline holds,
        // so that must not exceed the caller's buffer.
        const int answer = RecordingRender::GetFisheyePointInfo(port, installType, mode, view, kind, p, q, r, s,
                                                                points, width, height, x, y, h, v, offset);
        if (answer == 1 && !outline.empty())
            std::copy(outline.begin(), outline.end(), points);
        return answer;
    }

    std::vector<std::pair<int, int>> modes;  // install type, display mode
    // Also grows through calls the page makes on its own, so tests clear it right before the
    // gesture they examine.
    std::vector<WindowCall> calls;
    // Pairs of x and y: point k sits at 2k and 2k + 1, so 320 values are 160 points. While it is
    // empty the real outlines pass through.
    std::vector<int16_t> outline;            // 320 values when set
};

// A record the record-access component makes of a session of pictures.
Nexa::LocalRecordInfo_t MakeRecord(Nexa::IRecordAccessComponent* access, long session, const char* channel,
                                   bool fisheye, const QString& folder)
{
    // Plays the part of a live stream: announce the session, start a record on it, push the
    // frames, close it, then look the finished file up. The sink is told whether the stream is
    // fisheye before the record starts.
    Nexa::IStreamDataSink* sink = access->GetRecordDir();
    sink->OnStreamInfo(session, 512, fisheye);
    const int handle = access->StartRecord(session, channel, 1, folder.toUtf8().constData(),
                                           fisheye ? "Hall Fisheye" : "Yard", "Cam", nullptr, 0);
    Sim::FrameDrawer drawer(fisheye ? QStringLiteral("Hall Fisheye") : QStringLiteral("Yard"),
                            QStringLiteral("KVFE0005"), 1, QSize(320, 240), fisheye);
    // A fixed start makes each run write pictures with the same times.
    const int64_t start = QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0)).toMSecsSinceEpoch();
    for (int i = 0; i < kFrames; ++i) {
        const int64_t t = start + int64_t(i) * kFrameMs;
        sink->OnStreamFrame(session, drawer.Frame(QDateTime::fromMSecsSinceEpoch(t)), t);
    }
    // The stream ends: the record writes what it holds and enters its file in the local record store.
    sink->OnStreamClosed(session);
    // The time range is left wide open, so the channel id alone selects the record.
    Nexa::LocalRecordQuery_t query;
    query.nBeginTime = 0;
    query.nEndTime = std::numeric_limits<int64_t>::max();
    query.vecChannelIds = {channel};
    std::map<int, Nexa::LocalRecordInfo_t> found;
    // The entry may appear some time after the stream closes, so the store is polled. On a timeout
    // an empty record is returned, which initTestCase() recognises by its empty file name.
    if (!QTest::qWaitFor([&] { return access->QueryRecord(&query, &found) == 0 && !found.empty(); }, KorvaneTest::WaitMs(10000)))
        return Nexa::LocalRecordInfo_t();
    access->StopRecord(handle);
    return found.empty() ? Nexa::LocalRecordInfo_t() : found.begin()->second;
}

// QRect's right() and bottom() are the last pixels inside, so the result lies within the
// rectangle: left 0 and width 400 give right 399 and centre 199.
QPoint Centre(const QRect& rect)
{
    return QPoint((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
}

// Each point counts as one pixel, so points at x 10 and x 30 give a width of 21. No points give a
// null rectangle, which the tests use to tell that an outline was not found.
QRect Bounds(const std::vector<QPoint>& points)
{
    QRect box;
    for (const QPoint& p : points)
        box = box.united(QRect(p, QSize(1, 1)));
    return box;
}
} // namespace

// Both recordings are made once and just read afterwards; components and page are new for each
// test. The tests drive window 0 and judge the page by three things: its play state, the calls
// FishRender noted, and the shapes left in the drawing component.
class TestLocalRecordFisheye : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void onlyRecordsOfTheFisheyeCameraOfferDewarp();
    void choosingTheInstallTypeTwiceTurnsDewarpOnAndOff();
    void everyDisplayModeLaysOutItsViewsAndOutlines_data();
    void everyDisplayModeLaysOutItsViewsAndOutlines();
    void hoveringTheSourcePicksTheOutlineUnderThePointer();
    void wheelDragAndReleaseSteerTheViews();
    void aClickSelectsARegionOnlyForCeilingAndFloorMounts_data();
    void aClickSelectsARegionOnlyForCeilingAndFloorMounts();
    void anOutlineAcrossThePanoramaSeamIsSplit();
    void anOutlineAllOnItsSecondLineIsHit();
    void fisheyeReportsLayTheModeOutAgain();
    void wallSingleViewPansByThePointersTravel();

private:
    void Play(const Nexa::LocalRecordInfo_t& record);
    // Holds the picture, so that what the window shows only changes with the layout.
    void Pause();
    // Emits the menu's own signal, the one the page listens to, so the menu need not be opened.
    // Choosing the type already active switches de-warp off.
    void Install(int button) { emit m_page->FishInstallMenu()->sgnInstallMenuClicked(button); }
    void Display(int mode) { emit m_page->FishDisplayMenu()->sgnDisplayMenuClicked(mode); }
    // Start and end are the same point, which makes this a move without travel.
    void Hover(const QPoint& p) { m_page->OnJustMoveMouse(0, p.x(), p.y(), p.x(), p.y(), this); }
    QRect WndRect() const
    {
        QRect rect;
        m_page->VideoArea()->GetWndRect(0, rect);
        return rect;
    }
    // Asks the page's own layout function, with the present window size and region ratio, so
    // expected places follow the window and are not fixed pixel values.
    QRect RegionRect(int mode, int region) const
    {
        const QRect w = WndRect();
        return LocalRecordMainWgt::GetFishRegionRect(mode, region, w.width(), w.height(),
                                                     m_page->VideoArea()->GetFishRegionRatio(0, mode));
    }
    // The shapes now held for the port. Their ids tell what they are: 1 to 8 the outline of that
    // view, 0 a border between regions, 10 the frame of the hovered region, 11 the frame of the
    // picked view's region.
    std::vector<Nexa::FishOutlineShape> Shapes() const { return m_ivs->GetFisheyePoints(Port()); }
    int Port() const { return m_page->PlayState().nPort; }
    // The window handle is the widget's address as a number; grabbing the widget gives the picture
    // as the operator would see it.
    QImage WindowPicture() const
    {
        return reinterpret_cast<QWidget*>(quintptr(m_page->VideoArea()->GetWndHandle(0)))->grab().toImage();
    }

    // Declared first and so destroyed last, which keeps the recordings on disk while a page may
    // play them.
    QTemporaryDir m_files;
    Nexa::LocalRecordInfo_t m_fisheye;
    Nexa::LocalRecordInfo_t m_plain;
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<Nexa::CRenderInstance> m_instance;
    // Wraps the component made by m_instance, so it is released before that instance.
    std::unique_ptr<FishRender> m_render;
    std::unique_ptr<Nexa::CIvsDrawInstance> m_ivsInstance;
    // Made by m_ivsInstance and not deleted here.
    Nexa::IIvsDrawComponent* m_ivs = nullptr;
    std::unique_ptr<LocalRecordMainWgt> m_page;
};

void TestLocalRecordFisheye::initTestCase()
{
    QVERIFY(m_files.isValid());
    Nexa::CRecordAccessInstance instance;
    Nexa::IRecordAccessComponent* access =
        instance.CreateRecordAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(access != nullptr);
    QCOMPARE(access->Init(QFile::encodeName(m_files.path()).constData(), 0), 0);
    // Different session numbers, channels and folders keep the two recordings apart in one access
    // component.
    m_fisheye = MakeRecord(access, 41, kFisheyeChannel, true, m_files.filePath(QStringLiteral("Hall")));
    m_plain = MakeRecord(access, 42, kPlainChannel, false, m_files.filePath(QStringLiteral("Yard")));
    // Component before handler: it was created over the handler. From here on the tests need the
    // finished files and no database.
    access->UnInit();
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
    // An empty name means that MakeRecord() gave up waiting.
    QVERIFY(m_fisheye.szFileName[0] != 0);
    QVERIFY(m_plain.szFileName[0] != 0);
    // The files say what their pictures are.
    Media::VrxReader fisheye;
    // Checks the material before the page is tested: without the fisheye mark in the file, later
    // tests would fail for a reason that has nothing to do with the page.
    QVERIFY(fisheye.Open(QString::fromUtf8(m_fisheye.szDirectory) + '/' + QString::fromUtf8(m_fisheye.szFileName)));
    QVERIFY(fisheye.IsFisheye());
    Media::VrxReader plain;
    QVERIFY(plain.Open(QString::fromUtf8(m_plain.szDirectory) + '/' + QString::fromUtf8(m_plain.szFileName)));
    QVERIFY(!plain.IsFisheye());
}

void TestLocalRecordFisheye::cleanupTestCase() {}

void TestLocalRecordFisheye::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_instance.reset(new Nexa::CRenderInstance);
    Nexa::IRenderComponent* inner = m_instance->CreateRenderInstance();
    QCOMPARE(inner->Init(), 0);
    // The page is to see the recording wrapper, not the inner component, so the wrapper is what
    // gets published. Both components are in place before the page is built.
    m_render.reset(new FishRender(inner));
    m_ivsInstance.reset(new Nexa::CIvsDrawInstance);
    m_ivs = m_ivsInstance->CreateIvsDrawInstance();
    TalClientApp().m_pRenderComponent = m_render.get();
    TalClientApp().m_pIvsDrawComponent = m_ivs;
    m_page.reset(new LocalRecordMainWgt);
    m_page->resize(800, 600);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestLocalRecordFisheye::cleanup()
{
    // The page goes first, while the components it plays and draws through still exist; then the
    // application's pointers are cleared, and the wrapper goes before the instance behind it.
    m_page.reset();
    TalClientApp().m_pRenderComponent = nullptr;
    TalClientApp().m_pIvsDrawComponent = nullptr;
    m_render.reset();
    m_instance.reset();
    m_ivsInstance.reset();
    m_env.reset();
}

void TestLocalRecordFisheye::Play(const Nexa::LocalRecordInfo_t& record)
{
    // Key 5 is arbitrary; it just has to be the key double-clicked below.
    std::map<int, Nexa::LocalRecordInfo_t> records{{5, record}};
    m_page->OnLocalRecordResult(&records);
    m_page->OnDoubleClickLocalRecord(5);
    QCOMPARE(m_page->PlayState().nState, int(LocalPlayState::Playing));
    // The playing state is set at once, but the stream's properties can be relied on only when a
    // first picture is shown, so callers may ask for the fisheye type or a layout after this.
    QTRY_VERIFY(m_render->GetShownTimeMs(Port()) > 0);
}

void TestLocalRecordFisheye::Pause()
{
    // Call after Play(): the state check below fails if the click started playback instead of
    // holding it.
    QTest::mouseClick(m_page->ToolBar()->findChild<QPushButton*>("btnPalyPause"), Qt::LeftButton);
    QCOMPARE(m_page->PlayState().nState, int(LocalPlayState::Paused));
}

void TestLocalRecordFisheye::onlyRecordsOfTheFisheyeCameraOfferDewarp()
{
    // Refreshes the menu before looking, as its entries depend on what window 0 plays now. A
    // missing entry counts as not offered, the same as a hidden one.
    const auto offered = [this] {
        m_page->UpdateContextMenu(0);
        for (QAction* action : m_page->ContextMenu()->actions()) {
            if (action->text() == QStringLiteral("Fisheye Install"))
                return action->isVisible();
        }
        return false;
    };
    // The ordinary recording comes first on the same page, so the entry has to change from hidden
    // to visible when the fisheye one replaces it.
    Play(m_plain);
    QCOMPARE(m_render->GetFisheyeType(Port()), 0);
    QVERIFY(!offered());

    // Set up before playing, or a report arriving during Play() would be missed.
    QSignalSpy reports(m_page.get(), &LocalRecordMainWgt::SignalFisheyeStreamOccur);
    Play(m_fisheye);
    QVERIFY(m_render->GetFisheyeType(Port()) != 0);
    QVERIFY(offered());
    // A recording does not say how its camera was mounted: every install type is offered.
    QVERIFY(m_page->FishInstallMenu()->findChildren<QAbstractButton*>().size() >= 3);
    for (QAbstractButton* button : m_page->FishInstallMenu()->findChildren<QAbstractButton*>())
        QVERIFY(button->isEnabled());
    // The render component tells once per file that it shows a fisheye stream.
    QTRY_COMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toInt(), Port());
}

void TestLocalRecordFisheye::choosingTheInstallTypeTwiceTurnsDewarpOnAndOff()
{
    Play(m_fisheye);
    // Leaves the original scale on purpose; otherwise the return to type 0 further down would
    // prove nothing.
    m_page->ApplyScaleType(0, 7);
    // Command 4 is the overlay button that switches digital zoom on, as the next check shows.
    m_page->OnPlayCtrlCommand(0, 4, nullptr);
    QCOMPARE(m_page->PlayState().nDigitalZoom, 1);

    Install(1);
    QCOMPARE(m_page->PlayState().nFishInstallType, 1);
    // Turning de-warp on starts at display mode 0; the views come with a later choice from the
    // display menu.
    QCOMPARE(m_page->PlayState().nFishDisplayMode, 0);
    QVERIFY(m_page->PlayState().bFishOperatorChoice);
    QCOMPARE(m_page->PlayState().nDigitalZoom, 0);  // de-warp shows the whole circle
    QCOMPARE(m_render->modes.back(), std::make_pair(1, 0));
    // The window goes back to its original scale while de-warp is on.
    int type = -1;
    // The variable starts at -1, so a call that leaves it unfilled cannot pass for type 0.
    QTRY_VERIFY(m_page->VideoArea()->GetWndScaleType(0, &type) == 0 && type == 0);
    // The overlay button of digital zoom is refused under de-warp.
    m_page->OnPlayCtrlCommand(0, 4, nullptr);
    QCOMPARE(m_page->PlayState().nDigitalZoom, 0);

    // A different type while de-warp is on switches over rather than off, again at mode 0.
    Install(2);
    QCOMPARE(m_page->PlayState().nFishInstallType, 2);
    QCOMPARE(m_render->modes.back(), std::make_pair(2, 0));
    Display(4);
    QCOMPARE(m_page->PlayState().nFishDisplayMode, 4);
    QCOMPARE(m_render->GetFisheyeLinePoints(Port()), 1);

    // The same type a second time ends de-warp: the type becomes -1, the operator's choice is
    // forgotten and the outline points are switched off.
    Install(2);
    QCOMPARE(m_page->PlayState().nFishInstallType, -1);
    QVERIFY(!m_page->PlayState().bFishOperatorChoice);
    QCOMPARE(m_render->GetFisheyeLinePoints(Port()), 0);
    m_page->VideoArea()->GetWndScaleType(0, &type);
    QCOMPARE(type, 0);
    m_page->UpdateContextMenu(0);
    for (QAbstractButton* button : m_page->FishDisplayMenu()->findChildren<QAbstractButton*>())
        QVERIFY(!button->isEnabled());
}

// The hovered region is the one showing the source picture, where the outlines belong. Mode 4 has
// the same figures for ceiling and floor, and so has mode 9: the layout follows the mode, not the
// mount. Mode 3 draws no outline, though its region is still framed.
void TestLocalRecordFisheye::everyDisplayModeLaysOutItsViewsAndOutlines_data()
{
    QTest::addColumn<int>("install");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("hovered");   // the region the pointer rests on
    QTest::addColumn<int>("outlines");  // views whose outlines are drawn
    QTest::addColumn<int>("borders");
    QTest::newRow("wall 5") << 0 << 5 << 8 << 3 << 2;
    QTest::newRow("wall 8") << 0 << 8 << 12 << 4 << 3;
    QTest::newRow("wall 11") << 0 << 11 << 28 << 8 << 4;
    QTest::newRow("ceiling 2") << 1 << 2 << 2 << 1 << 1;
    QTest::newRow("ceiling 3") << 1 << 3 << 3 << 0 << 1;
    QTest::newRow("ceiling 4") << 1 << 4 << 8 << 3 << 2;
    QTest::newRow("ceiling 6") << 1 << 6 << 5 << 2 << 2;
    QTest::newRow("ceiling 7") << 1 << 7 << 12 << 4 << 3;
    QTest::newRow("ceiling 9") << 1 << 9 << 23 << 6 << 4;
    QTest::newRow("ceiling 10") << 1 << 10 << 28 << 8 << 4;
    QTest::newRow("floor 4") << 2 << 4 << 8 << 3 << 2;
    QTest::newRow("floor 9") << 2 << 9 << 23 << 6 << 4;
}

void TestLocalRecordFisheye::everyDisplayModeLaysOutItsViewsAndOutlines()
{
    QFETCH(int, install);
    QFETCH(int, mode);
    QFETCH(int, hovered);
    QFETCH(int, outlines);
    QFETCH(int, borders);
    Play(m_fisheye);
    Pause();
    Install(install);
    QCOMPARE(m_page->PlayState().nFishInstallType, install);
    // Taken after the mount is chosen but before the mode, so a later difference comes from the
    // views and not from turning de-warp on.
    const QImage plain = WindowPicture();
    Display(mode);
    QCOMPARE(m_render->modes.back(), std::make_pair(install, mode));
    // The window shows the de-warped views instead of the plain circle.
    QTRY_VERIFY(WindowPicture() != plain);

    const QRect hoveredRect = RegionRect(mode, hovered);
    QVERIFY(!hoveredRect.isNull());
    Hover(Centre(hoveredRect));
    QCOMPARE(m_page->FishHoverRegion(), hovered);
    const std::vector<Nexa::FishOutlineShape> shapes = Shapes();
    // A set, because a view's outline may come as two lines with the same id; the expected number
    // counts views, not lines.
    std::set<int> drawn;
    int frames = 0;
    int lines = 0;
    for (const Nexa::FishOutlineShape& shape : shapes) {
        if (shape.id >= 1 && shape.id <= 8 && !shape.points.empty()) {
            drawn.insert(shape.id);
            // An outline lies over the source picture in the colour of its view's region.
            if (mode != 10 && mode != 11)
                QVERIFY(RegionRect(mode, LocalRecordMainWgt::GetFishSourceRegion(mode)).adjusted(-1, -1, 1, 1)
                            .contains(Bounds(shape.points)));
        } else if (shape.id == 10) {
            ++frames;
            // Five points: the four corners and the first again, which closes the frame.
            QCOMPARE(shape.points.front(), hoveredRect.topLeft());
            QCOMPARE(shape.points.size(), size_t(5));
        } else if (shape.id == 0) {
            ++lines;
            QCOMPARE(shape.colour, 0x777777);
        }
    }
    QCOMPARE(int(drawn.size()), outlines);
    // One frame exactly: a frame of an earlier hover must not remain beside the present one.
    QCOMPARE(frames, 1);
    QCOMPARE(lines, borders);
    if (mode == 10 || mode == 11) {
        // Views of these modes are marked by small squares round their centres in the centre cell.
        const QRect centre = RegionRect(mode, 28);
        // A second pass, since the squares in these modes need a different rule. Bounds() counts
        // both end pixels, so a width of 21 means corners at most 20 pixels apart.
        for (const Nexa::FishOutlineShape& shape : shapes) {
            if (shape.id >= 1 && shape.id <= 8 && !shape.points.empty()) {
                QCOMPARE(shape.points.size(), size_t(5));
                QVERIFY(centre.adjusted(-1, -1, 1, 1).contains(Bounds(shape.points)));
                QVERIFY(Bounds(shape.points).width() <= 21);
            }
        }
    }
}

void TestLocalRecordFisheye::hoveringTheSourcePicksTheOutlineUnderThePointer()
{
    Play(m_fisheye);
    Install(1);
    Display(4);
    Hover(Centre(RegionRect(4, 8)));
    // The outline of view 2 (region 10): the pointer at its middle picks it.
    QRect outline;
    for (const Nexa::FishOutlineShape& shape : Shapes()) {
        if (shape.id == 2 && !shape.points.empty())
            outline = Bounds(shape.points);
    }
    QVERIFY(!outline.isNull());
    Hover(outline.center());
    QCOMPARE(m_page->FishSelectedView(), 2);
    // What picking a view changes: its outline gets style 3 while those of views 1 and 3 keep
    // style 2, and its region, 10 for view 2, gets a frame in the region's own colour.
    bool wide = false;
    bool framed = false;
    for (const Nexa::FishOutlineShape& shape : Shapes()) {
        if (shape.id == 2 && !shape.points.empty())
            wide = shape.style == 3;
        if (shape.id == 1 || shape.id == 3)
            QCOMPARE(shape.style, 2);
        if (shape.id == 11) {
            framed = true;
            QCOMPARE(Bounds(shape.points), RegionRect(4, 10));
            QCOMPARE(shape.colour, LocalRecordMainWgt::GetFishRegionColour(10));
        }
    }
    QVERIFY(wide);
    QVERIFY(framed);

    // Away from every outline nothing is picked.
    Hover(RegionRect(4, 8).topLeft() + QPoint(2, 2));
    QCOMPARE(m_page->FishSelectedView(), -1);
    // Picks the view again, so that the next step can show that leaving the source picture keeps
    // the choice.
    Hover(outline.center());
    QCOMPARE(m_page->FishSelectedView(), 2);

    // Over a de-warped view only its own outline is drawn; the picked view stays.
    Hover(Centre(RegionRect(4, 9)));
    QCOMPARE(m_page->FishSelectedView(), 2);
    std::set<int> ids;
    for (const Nexa::FishOutlineShape& shape : Shapes()) {
        ids.insert(shape.id);
        if (shape.id == 1)
            QCOMPARE(shape.colour, LocalRecordMainWgt::GetFishRegionColour(9));
    }
    // Borders, the outline of view 1 and the frame of the hovered region. The frame with id 11 is
    // absent even though view 2 is still picked.
    QCOMPARE(ids, std::set<int>({0, 1, 10}));
}

void TestLocalRecordFisheye::wheelDragAndReleaseSteerTheViews()
{
    Play(m_fisheye);
    Install(1);
    Display(4);
    // The wheel over region 9 zooms its view (1) in, then out.
    Hover(Centre(RegionRect(4, 9)));
    // Laying out and hovering may have made calls of their own; from here on just the wheel
    // counts.
    m_render->calls.clear();
    // One step up and one step down must give one call each: 4 for in, 5 for out, both by 3.
    emit m_page->VideoArea()->sgnOnMouseWheel(0, 120);
    emit m_page->VideoArea()->sgnOnMouseWheel(0, -120);
    QCOMPARE(int(m_render->calls.size()), 2);
    QCOMPARE(m_render->calls[0].operation, 4);
    QCOMPARE(m_render->calls[1].operation, 5);
    for (const WindowCall& call : m_render->calls) {
        QCOMPARE(call.mode, 4);
        QCOMPARE(call.view, 1);
        QCOMPARE(call.value, 3);
    }

    // A drag on the source picture away from every outline turns the whole picture (15 to 18); one that
    // starts on an outline moves that view (19 to 22).
    Display(9);
    const QRect source = RegionRect(9, 23);
    // Three pixels inside the corner, where the test expects no outline to lie.
    const QPoint corner = source.topLeft() + QPoint(3, 3);
    Hover(Centre(source));
    m_render->calls.clear();
    // Travels 40 across and 2 down. The small sideways drift must not add a second call.
    m_page->OnMouseMove(0, corner.x(), corner.y(), corner.x() + 40, corner.y() + 2, nullptr);
    QCOMPARE(int(m_render->calls.size()), 1);
    QVERIFY(m_render->calls[0].operation >= 15 && m_render->calls[0].operation <= 18);
    // Turning the whole picture in mode 9 is sent under view number 6, not under the number of a
    // picked view.
    QCOMPARE(m_render->calls[0].view, 6);
    m_render->calls.clear();
    m_page->OnMouseRelease(0, nullptr);
    // The end of a drag goes to each of the seven views.
    QCOMPARE(int(m_render->calls.size()), 7);
    // Views 0 to 6 each get operation 8, in that order, although the drag itself named just view
    // 6.
    for (int v = 0; v < 7; ++v) {
        QCOMPARE(m_render->calls[size_t(v)].operation, 8);
        QCOMPARE(m_render->calls[size_t(v)].view, v);
    }

    Display(4);
    Hover(Centre(RegionRect(4, 8)));
    // Collected again, because the change of mode has laid out new outlines.
    QRect outline;
    for (const Nexa::FishOutlineShape& shape : Shapes()) {
        if (shape.id == 3 && !shape.points.empty())
            outline = Bounds(shape.points);
    }
    QVERIFY(!outline.isNull());
    m_render->calls.clear();
    // The drag itself picks the outline under its start; the pointer did not rest on it before.
    const QPoint start = outline.center();
    m_page->OnMouseMove(0, start.x(), start.y(), start.x() + 30, start.y(), nullptr);
    QCOMPARE(int(m_render->calls.size()), 1);
    QVERIFY(m_render->calls[0].operation >= 19 && m_render->calls[0].operation <= 22);
    QCOMPARE(m_render->calls[0].view, 3);
    // Ends the drag, so the test does not close the page in the middle of one.
    m_page->OnMouseRelease(0, nullptr);
}

// The same region is clicked in each row. With the wall mount the selection stays 0; ceiling and
// floor take region 11.
void TestLocalRecordFisheye::aClickSelectsARegionOnlyForCeilingAndFloorMounts_data()
{
    QTest::addColumn<int>("install");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("selected");
    QTest::newRow("wall") << 0 << 5 << 0;
    QTest::newRow("ceiling") << 1 << 4 << 11;
    QTest::newRow("floor") << 2 << 4 << 11;
}

void TestLocalRecordFisheye::aClickSelectsARegionOnlyForCeilingAndFloorMounts()
{
    QFETCH(int, install);
    QFETCH(int, mode);
    QFETCH(int, selected);
    Play(m_fisheye);
    Install(install);
    Display(mode);
    const QPoint p = Centre(RegionRect(mode, 11));
    // The video area is given the same point as the click handler, so both agree on where the
    // click fell.
    m_page->VideoArea()->SetLastClickPoint(p.x(), p.y());
    m_page->OnClick(0, p.x(), p.y(), nullptr);
    QCOMPARE(m_page->FishSelectedRegion(), selected);
}

void TestLocalRecordFisheye::anOutlineAcrossThePanoramaSeamIsSplit()
{
    // An outline that leaves the panorama at its right edge and comes back at its left edge.
    std::vector<int16_t> points(320, 0);
    int k = 0;
    // Appends one point and moves k on. The 80 points added below fill 160 values; the rest stay
    // zero.
    const auto add = [&](int x, int y) {
        points[size_t(2 * k)] = int16_t(x);
        points[size_t(2 * k + 1)] = int16_t(y);
        ++k;
    };
    // Coordinates run from 0 to 8191 across the panorama. The first run climbs from x 7000 to 7760
    // near the right edge; the points at 8191 and 0 mark the crossing; the second runs from 500 to
    // 1240 near the left edge.
    add(8191, 3000);
    for (int i = 0; i < 39; ++i)
        add(7000 + i * 20, 3000 + i * 50);
    add(8191, 5000);
    add(0, 5000);
    for (int i = 0; i < 38; ++i)
        add(500 + i * 20, 5000 - i * 50);
    // Set before playing, so that each outline the page asks for afterwards is this one.
    m_render->outline = points;

    Play(m_fisheye);
    Install(1);
    Display(2);
    Hover(Centre(RegionRect(2, 2)));
    const int W = WndRect().width();
    std::vector<std::vector<QPoint>> lines;
    for (const Nexa::FishOutlineShape& shape : Shapes()) {
        // Both halves carry the id of view 1, so they are gathered as separate lines instead of
        // being merged into one.
        if (shape.id == 1 && !shape.points.empty())
            lines.push_back(shape.points);
    }
    QCOMPARE(int(lines.size()), 2);
    const QRect first = Bounds(lines[0]);
    const QRect second = Bounds(lines[1]);
    // One line on each side of the seam, none across the picture.
    QVERIFY((first.right() < W / 2 && second.left() > W / 2) || (second.right() < W / 2 && first.left() > W / 2));
}

void TestLocalRecordFisheye::anOutlineAllOnItsSecondLineIsHit()
{
    // Its first edge point is the right edge, so the whole outline goes on each view's second line and the
    // first stays empty.
    std::vector<int16_t> points(320, 0);
    int k = 0;
    const auto add = [&](int x, int y) {
        points[size_t(2 * k)] = int16_t(x);
        points[size_t(2 * k + 1)] = int16_t(y);
        ++k;
    };
    // After the edge point comes a square from 2000 to 6000 both ways, large enough for its middle
    // to be a clear hit.
    add(8191, 4000);
    add(6000, 2000);
    add(2000, 2000);
    add(2000, 6000);
    add(6000, 6000);
    m_render->outline = points;

    Play(m_fisheye);
    Install(1);
    Display(4);
    Hover(Centre(RegionRect(4, 8)));
    QRect outline;
    for (const Nexa::FishOutlineShape& shape : Shapes()) {
        // The empty first line has the same id, so it must be skipped to reach the second.
        if (shape.id == 1 && !shape.points.empty())
            outline = Bounds(shape.points);
    }
    QVERIFY(!outline.isNull());
    // Every view has that outline: the lowest one wins.
    Hover(outline.center());
    QCOMPARE(m_page->FishSelectedView(), 1);
}

void TestLocalRecordFisheye::fisheyeReportsLayTheModeOutAgain()
{
    QSignalSpy reports(m_page.get(), &LocalRecordMainWgt::SignalFisheyeStreamOccur);
    Play(m_fisheye);
    // The component's own report of the file reaches the page queued, and waits its second there.
    QTRY_COMPARE(reports.count(), 1);
    QTRY_COMPARE(m_page->FishReportsPending(), 1);
    // The file's own report has to be worked off first, or its new layout would be added to the
    // count taken below.
    QTRY_COMPARE_WITH_TIMEOUT(m_page->FishReportsPending(), 0, 5000);
    Install(1);
    Display(6);
    const size_t before = m_render->modes.size();
    emit m_page->SignalFisheyeStreamOccur(Port());
    emit m_page->SignalFisheyeStreamOccur(Port());
    emit m_page->SignalFisheyeStreamOccur(Port() + 100);  // another port: dropped
    // The foreign port is counted while it waits; it is dropped when its turn comes. So three
    // reports are pending but just two lead to a new layout.
    QCOMPARE(m_page->FishReportsPending(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->FishReportsPending(), 0, 5000);
    QCOMPARE(m_render->modes.size(), before + 2);
    // The layout is repeated with the mount and mode already in use, not set back to a default.
    QCOMPARE(m_render->modes.back(), std::make_pair(1, 6));

    // With de-warp off a report changes nothing.
    Install(1);
    // Counted after de-warp is switched off, since switching it off may itself call the component.
    const size_t off = m_render->modes.size();
    emit m_page->SignalFisheyeStreamOccur(Port());
    QTRY_COMPARE_WITH_TIMEOUT(m_page->FishReportsPending(), 0, 5000);
    QCOMPARE(m_render->modes.size(), off);
}

// Wall mount, mode 1: the whole window is one dewarped view, and the operator's drag pans it.
void TestLocalRecordFisheye::wallSingleViewPansByThePointersTravel()
{
    Play(m_fisheye);
    Install(0);
    Display(1);
    QCOMPARE(m_page->PlayState().nFishDisplayMode, 1);
    auto* surface = reinterpret_cast<QWidget*>(quintptr(m_page->VideoArea()->GetWndHandle(0)));
    QVERIFY(surface != nullptr);
    // The pan helper works through these callbacks, so it can ask afresh for the size and the view
    // after each drag instead of keeping old values.
    FisheyePan::Surface pans;
    pans.top = m_page->windowHandle();
    // Pointer positions are given inside the video surface, but events go to the top-level window,
    // so they are mapped to its coordinates.
    pans.onWindow = [surface](const QPoint& p) { return surface->mapTo(surface->window(), p); };
    pans.size = [this] { return WndRect().size(); };
    pans.view = [this] { return FisheyeWindowMenu::ViewOf(Port(), 0, 1, 0); };
    const FisheyeWindowMenu::ViewPart view = pans.view();
    // The view must be narrower than the full 8192 of the picture, or a sideways drag would have
    // no room to move it.
    QVERIFY2(view.width > 0 && view.width < 8192, qPrintable(FisheyeWindowMenu::Describe(view)));
    // Gives an empty text when each direction worked and otherwise describes what failed, which
    // becomes the test's message.
    const QString failure = FisheyePan::PanEachWay(pans);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TestLocalRecordFisheye)
#include "tst_localrecordfisheye.moc"
