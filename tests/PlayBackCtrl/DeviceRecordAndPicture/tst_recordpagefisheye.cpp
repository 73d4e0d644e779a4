// De-warping a fisheye camera's record on the record page: mount types and display modes from the window
// menu, the outlines of the de-warped views drawn over the overview, the pointer finding and steering the
// view under it, the modes whose views fill the window, the proportion check and the re-open after a new
// stream.

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QtTest>

#include "Fisheye/qfisheyedisplaymenu.h"
#include "Fisheye/qfisheyeinstallmenu.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/recordpagefixture.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/recordingrender.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "sim/simrecords.h"
#include "support/fisheyepan.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="fisheye" name="Lobby Fisheye" serial="KV-FE-31" address="10.8.0.31" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Lobby"/>
  </Device>
</SimSite>
)";
const int kWaitMs = 10000;

struct WindowCall
{
    int operation;
    int mode;
    int index;
    int value;
    int x;
    int y;
};

// The render component with the de-warp requests recorded before they are passed on.
class FishRender : public RecordingRender
{
public:
    using RecordingRender::RecordingRender;
    int SetFisheyeMode(int port, int mount, int mode, int width, int height, void* params) override
    {
        modes.push_back({port, {mount, mode}});
        return RecordingRender::SetFisheyeMode(port, mount, mode, width, height, params);
    }
    int SetFisheyeWindowParam(int port, int operation, int mode, int index, int value, int x, int y) override
    {
        calls.push_back({operation, mode, index, value, x, y});
        return RecordingRender::SetFisheyeWindowParam(port, operation, mode, index, value, x, y);
    }
    // Outlines and band sizes as another lens would report them.
    int GetFisheyePointInfo(int port, int mount, int mode, int index, int kind, int* p, int* q, int* r, int* s,
                            int16_t* points, int width, int height, int* x, int* y, int* h, int* v,
                            int* offset) override
    {
        const int answer = RecordingRender::GetFisheyePointInfo(port, mount, mode, index, kind, p, q, r, s, points,
                                                                width, height, x, y, h, v, offset);
        if (answer == 1 && !outline.empty())
            std::copy(outline.begin(), outline.end(), points);
        if (answer == 1 && bandRatio > 0)
            *s = int(float(*q) * bandRatio);
        return answer;
    }
    std::vector<std::pair<int, std::pair<int, int>>> modes; // port, (mount, display mode)
    std::vector<WindowCall> calls;
    std::vector<int16_t> outline; // 320 values when set
    float bandRatio = 0;
};

QRect Bounds(const std::vector<QPoint>& points)
{
    QRect box(points.front(), points.front());
    for (const QPoint& p : points)
        box |= QRect(p, p);
    return box;
}

QPoint Centre(const QRect& r)
{
    return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
}
} // namespace

class TestRecordPageFisheye : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void mountAndDisplayChoicesOpenAndCloseTheDewarp();
    void outlinesOfTheViewsAreDrawnOverTheOverview_data();
    void outlinesOfTheViewsAreDrawnOverTheOverview();
    void pointerPicksTheOutlineAndSteersItsView();
    void panoramaBandsFollowTheReportedRatioAndSplitAtTheSeam();
    void modesThatFillTheWindowMeasureAgainstTheWindow();
    void dewarpedWindowsKeepTheirOriginalProportions();
    void aNewStreamGetsTheStoredModeAgain();
    void wallSingleViewPansByThePointersTravel();

private:
    void Install(int button) { emit m_page->GetFishInstallMenu()->sgnInstallMenuClicked(button); }
    void Display(int mode) { m_page->OnFishDisplayBtnClicked(mode); }
    void Hover(const QPoint& p) { m_page->OnJustMoveMouse(0, p.x(), p.y(), p.x(), p.y(), m_page.get()); }
    PlayBackCtrl_Wnd_Info* Info() const { return m_page->WndInfo(0); }
    int Port() const { return Info()->nPort; }
    QSinglePlayMnger* Pane() const { return m_page->GetVideoPlayDlg()->GetVideoWindow()->GetPane(0); }
    QSize WndSize() const
    {
        QRect rect;
        m_page->GetVideoPlayDlg()->GetWndRect(0, rect);
        return rect.size();
    }
    QRect Cell(int mode, int id) const
    {
        QRect cell;
        const QSize size = WndSize();
        DeviceRecordMainWgt::FishCellRect(mode, id, size.width(), size.height(),
                                          m_page->GetVideoPlayDlg()->GetFishRegionRatio(0, mode), &cell);
        return cell;
    }
    std::vector<Nexa::FishOutlineShape> Shapes() const { return m_ivs->GetFisheyePoints(Port()); }
    // Starts window 0 on the fisheye camera's record and waits for its pictures.
    void Play();
    bool WaitPlaying() const;

    std::unique_ptr<RecordQuerySite> m_site;
    qint64 m_camera = -1;
    Nexa::CRenderInstance m_renderInstance;
    std::unique_ptr<FishRender> m_render;
    Nexa::CPlaybackInstance m_playbackInstance;
    Nexa::IPlaybackComponent* m_playback = nullptr;
    Nexa::CIvsDrawInstance m_ivsInstance;
    Nexa::IIvsDrawComponent* m_ivs = nullptr;
    int64_t m_from = 0;
    std::unique_ptr<Nexa::QueryRecFileSet> m_answer;
    std::unique_ptr<DeviceRecordMainWgt> m_page;
};

void TestRecordPageFisheye::initTestCase()
{
    m_site.reset(new RecordQuerySite(kSite, {{"Lobby Fisheye", "10.8.0.31", "admin"}}));
    QVERIFY(m_site->Ready());
    m_camera = m_site->Device("Lobby Fisheye");
    Nexa::IRenderComponent* inner = m_renderInstance.CreateRenderInstance();
    QCOMPARE(inner->Init(), 0);
    m_render.reset(new FishRender(inner));
    m_playback = m_playbackInstance.CreatePlaybackInstance();
    QCOMPARE(m_playback->Init(m_site->Entity(), m_site->Query()), 0);
    m_ivs = m_ivsInstance.CreateIvsDrawInstance();
    TalClientApp().m_pRenderComponent = m_render.get();
    TalClientApp().m_pPlaybackComponent = m_playback;
    TalClientApp().m_pIvsDrawComponent = m_ivs;
    const QDateTime morning(QDate::currentDate().addDays(-1), QTime(8, 0));
    m_from = morning.toSecsSinceEpoch();
    while (Sim::RecordsBetween(0, m_from, m_from + 1).empty())
        m_from += 3600;
}

void TestRecordPageFisheye::cleanupTestCase()
{
    m_playback->UnInit();
    TalClientApp().m_pPlaybackComponent = nullptr;
    TalClientApp().m_pRenderComponent = nullptr;
    TalClientApp().m_pIvsDrawComponent = nullptr;
    m_render->UnInit();
    m_answer.reset();
    m_site.reset();
}

void TestRecordPageFisheye::init()
{
    m_render->modes.clear();
    m_render->calls.clear();
    m_render->outline.clear();
    m_render->bandRatio = 0;
    m_page.reset(new DeviceRecordMainWgt);
    m_page->resize(1000, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    Play();
}

void TestRecordPageFisheye::cleanup()
{
    m_page.reset();
    m_answer.reset();
}

void TestRecordPageFisheye::Play()
{
    const int64_t to = m_from + 2 * 3600;
    const std::vector<Sim::RecordSpan> spans = Sim::RecordsBetween(0, m_from, to);
    QVERIFY(!spans.empty());
    m_answer = SimRecordAnswer(m_camera, 1, m_from, to);
    GiveRecordAnswer(*m_page, m_answer.get());
    QVERIFY(m_page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(spans[0].startSecs + 30), -1, false));
    QVERIFY(WaitPlaying());
    QCOMPARE(m_page->GetVideoPlayDlg()->SetSelectedWnd(0) >= 0, true);
    // The camera's records carry fisheye pictures; the report of them is answered before a test begins.
    QTRY_VERIFY(m_render->GetFisheyeType(Port()) != 0);
    QTRY_VERIFY(m_page->FishReopenPending() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->FishReopenPending(), 0, kWaitMs);
}

bool TestRecordPageFisheye::WaitPlaying() const
{
    return QTest::qWaitFor(
        [&]() {
            const PlayBackCtrl_Wnd_Info* info = Info();
            return info->iPlayState == 1 && info->tFirstDataTime != 0 && m_render->GetShownTimeMs(Port()) != 0;
        },
        kWaitMs);
}

void TestRecordPageFisheye::mountAndDisplayChoicesOpenAndCloseTheDewarp()
{
    PlayBackCtrl_Wnd_Info* info = Info();
    // A zoomed window leaves its zoom when it is de-warped.
    m_page->SwitchEZoom(0);
    QCOMPARE(info->bEZoom, 1);

    Install(1);
    QCOMPARE(info->iFishInstall, 1);
    QCOMPARE(info->iFishDisplay, 0);
    QCOMPARE(info->bFishOpened, 1);
    QCOMPARE(info->bEZoom, 0);
    QCOMPARE(info->bIvsRule, 0);
    QCOMPARE(info->bIvsObj, 0);
    QCOMPARE(m_render->modes.back(), std::make_pair(Port(), std::make_pair(1, 0)));

    Display(4);
    QCOMPARE(info->iFishDisplay, 4);
    QCOMPARE(m_render->modes.back().second, std::make_pair(1, 4));
    QVERIFY(Pane()->IsEZoom());
    QCOMPARE(Pane()->GetFishMode(), 4);
    QCOMPARE(m_render->GetFisheyeLinePoints(Port()), 1);
    Display(0);
    QVERIFY(!Pane()->IsEZoom());
    // Out of range display buttons fall back to the whole picture.
    Display(22);
    QCOMPARE(info->iFishDisplay, 0);

    // Another mount starts again at the whole picture.
    Display(9);
    Install(2);
    QCOMPARE(info->iFishInstall, 2);
    QCOMPARE(info->iFishDisplay, 0);
    QCOMPARE(m_render->modes.back().second, std::make_pair(2, 0));

    // The same mount a second time ends the de-warp and gives the overlays back.
    m_page->SetWndScaleMode(0, 7);
    Install(2);
    QCOMPARE(info->iFishInstall, -1);
    QCOMPARE(info->bFishOpened, 0);
    QCOMPARE(info->iScaleMode, 0);
    QCOMPARE(info->bIvsRule, 1);
    QCOMPARE(info->bIvsObj, 1);
    QCOMPARE(Pane()->GetFishMode(), 15);
    QVERIFY(!Pane()->IsEZoom());
    QCOMPARE(m_render->GetFisheyeLinePoints(Port()), 0);
}

void TestRecordPageFisheye::outlinesOfTheViewsAreDrawnOverTheOverview_data()
{
    QTest::addColumn<int>("mount");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("overview");
    QTest::addColumn<QList<int>>("round"); // the sub-windows outlined, two records each
    QTest::addColumn<int>("frameLines");
    QTest::newRow("ceiling 1+3") << 1 << 4 << 8 << QList<int>{9, 10, 11} << 2;
    QTest::newRow("ceiling 1+2") << 1 << 6 << 5 << QList<int>{6, 7} << 2;
    QTest::newRow("wall 1+4") << 0 << 8 << 12 << QList<int>{13, 14, 15, 16} << 3;
    QTest::newRow("panorama with six views") << 1 << 9 << 23 << QList<int>{17, 18, 19, 20, 21, 22} << 4;
    QTest::newRow("nine cells") << 0 << 11 << 28 << QList<int>{24, 25, 26, 27, 29, 30, 31, 32} << 4;
}

void TestRecordPageFisheye::outlinesOfTheViewsAreDrawnOverTheOverview()
{
    QFETCH(int, mount);
    QFETCH(int, mode);
    QFETCH(int, overview);
    QFETCH(QList<int>, round);
    QFETCH(int, frameLines);
    const int outlines = round.size();
    Install(mount);
    Display(mode);
    Hover(Centre(Cell(mode, overview)));
    QCOMPARE(m_page->FishHoverWnd(), overview);

    const std::vector<Nexa::FishOutlineShape> shapes = Shapes();
    std::set<int> subs;
    int lines = 0;
    int actives = 0;
    int selected = 0;
    const QRect overviewCell = Cell(mode, overview);
    for (const Nexa::FishOutlineShape& shape : shapes) {
        if (shape.id >= 1 && shape.id <= outlines) {
            subs.insert(shape.id);
            if (shape.points.empty())
                continue;
            // Each view is outlined in its own colour, inside the overview.
            QCOMPARE(shape.colour, DeviceRecordMainWgt::FishWndColour(round[shape.id - 1]));
            QVERIFY(overviewCell.adjusted(-1, -1, 1, 1).contains(Bounds(shape.points)));
        } else if (shape.id == 10) {
            ++actives;
            // More than one view in the round: the active overview is framed in one colour whatever its own.
            QCOMPARE(shape.colour, 0x0000FF);
            QCOMPARE(Bounds(shape.points), overviewCell);
        } else if (shape.id == 11) {
            ++selected;
        } else if (shape.id == 0) {
            ++lines;
            QCOMPARE(shape.colour, 0x777777);
            QCOMPARE(shape.style, 1);
        }
    }
    QCOMPARE(int(subs.size()), outlines);
    // All the round's records arrive in one drawing, then the rectangle and the frame lines.
    QCOMPARE(int(shapes.size()), 2 * outlines + actives + selected + lines);
    QCOMPARE(actives, 1);
    QCOMPARE(lines, frameLines);

    // What the window shows: the outline of the first view in its colour.
    const Nexa::FishOutlineShape* first = nullptr;
    for (const Nexa::FishOutlineShape& shape : shapes) {
        if (shape.id == 1 && !shape.points.empty()) {
            first = &shape;
            break;
        }
    }
    QVERIFY(first != nullptr);
    if (mode == 11) {
        // The nine-cell modes mark their views with small squares that stay in the centre cell.
        QCOMPARE(first->points.size(), size_t(5));
        QVERIFY(Bounds(first->points).width() <= 21);
        return;
    }
    QVERIFY(first->points.size() > 10);
    QWidget* surface = reinterpret_cast<QWidget*>(quintptr(Info()->hWnd));
    const QColor want(QRgb(0xff000000u | uint32_t(first->colour)));
    const QPoint onLine = first->points[first->points.size() / 8];
    QTRY_VERIFY_WITH_TIMEOUT(
        [&]() {
            const QColor seen = surface->grab().toImage().pixelColor(onLine);
            return qAbs(seen.red() - want.red()) < 40 && qAbs(seen.green() - want.green()) < 40 &&
                   qAbs(seen.blue() - want.blue()) < 40;
        }(),
        kWaitMs);
}

void TestRecordPageFisheye::pointerPicksTheOutlineAndSteersItsView()
{
    Install(1);
    Display(4);
    Hover(Centre(Cell(4, 8)));
    // The outlines last drawn for sub-windows 9, 10 and 11: the pointer inside the one of 10 picks index 2.
    QCOMPARE(int(m_page->FishLines().size()), 6);
    const QRect outline = Bounds(m_page->FishLines()[2].points);
    const QPoint inside = Centre(outline);
    int index = -1;
    QVERIFY(m_page->HitTestFishWnd(0, 1, 4, inside.x(), inside.y(), &index, 0, 0, false));
    QCOMPARE(index, 2);
    Hover(inside);
    QCOMPARE(m_page->FishSelIndex(), 2);
    QCOMPARE(m_page->FishActiveWnd(), 8);
    // The picked view is outlined wider and its cell framed in its colour.
    bool framed = false;
    for (const Nexa::FishOutlineShape& shape : Shapes()) {
        if (shape.id == 2 && !shape.points.empty())
            QCOMPARE(shape.style, 3);
        if (shape.id == 11) {
            framed = true;
            QCOMPARE(Bounds(shape.points), Cell(4, 10));
            QCOMPARE(shape.colour, 0xFF0000);
        }
    }
    QVERIFY(framed);
    // Away from every outline nothing is picked.
    Hover(Cell(4, 8).topLeft() + QPoint(2, 2));
    QCOMPARE(m_page->FishSelIndex(), -1);

    // A drag from inside the picked outline pans its view; the wheel over the overview zooms it.
    Hover(inside);
    m_render->calls.clear();
    m_page->OnMouseMove(0, inside.x(), inside.y(), inside.x() + 40, inside.y(), m_page.get());
    QVERIFY(!m_render->calls.empty());
    QVERIFY(m_render->calls[0].operation >= 19 && m_render->calls[0].operation <= 22);
    QCOMPARE(m_render->calls[0].index, 2);
    QVERIFY(m_page->FishLineTimer()->isActive());
    m_render->calls.clear();
    m_page->OnMouseRelease(0, m_page.get());
    // The release ends the drag on every sub-window of the mode.
    QCOMPARE(m_render->calls.size(), size_t(4));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(m_render->calls[size_t(i)].operation, 8);
        QCOMPARE(m_render->calls[size_t(i)].index, i);
    }
    QVERIFY(!m_page->FishLineTimer()->isActive());

    Hover(inside);
    m_render->calls.clear();
    m_page->OnMouseWheel(0, 120);
    QCOMPARE(m_render->calls.size(), size_t(1));
    QCOMPARE(m_render->calls[0].operation, 4);
    QCOMPARE(m_render->calls[0].index, 2);
    QCOMPARE(m_render->calls[0].value, 3);
}

void TestRecordPageFisheye::panoramaBandsFollowTheReportedRatioAndSplitAtTheSeam()
{
    // A view that runs off the right edge of the panorama and comes back at the left edge.
    std::vector<int16_t> outline(2 * DeviceRecordMainWgt::kFishPoints, 0);
    for (int k = 0; k < 80; ++k) {
        outline[size_t(2 * k)] = int16_t(k == 79 ? 8191 : 6000 + k * 27);
        outline[size_t(2 * k + 1)] = 4000;
    }
    for (int k = 80; k < 159; ++k) {
        outline[size_t(2 * k)] = int16_t((k - 80) * 25);
        outline[size_t(2 * k + 1)] = 4000;
    }
    m_render->outline = outline;
    m_render->bandRatio = 0.6f;
    Install(1);
    Display(2);
    const QSize size = WndSize();
    Hover(QPoint(size.width() / 2, size.height() - 10));
    QCOMPARE(m_page->FishHoverWnd(), 2);

    // The reported band sizes become the window's ratio and the bands are laid out by it.
    QCOMPARE(m_page->GetVideoPlayDlg()->GetFishRegionRatio(0, 2), 0.6f);
    const int band = int(float(size.height()) * 0.6f);
    std::vector<std::vector<QPoint>> polylines;
    bool frameLine = false;
    for (const Nexa::FishOutlineShape& shape : Shapes()) {
        if (shape.id == 1 && !shape.points.empty())
            polylines.push_back(shape.points);
        if (shape.id == 0) {
            frameLine = true;
            QCOMPARE(shape.points.front().y(), band);
        }
    }
    QVERIFY(frameLine);
    // Two polylines, one at each edge: nothing is drawn straight across the window.
    QCOMPARE(polylines.size(), size_t(2));
    for (const std::vector<QPoint>& line : polylines) {
        const QRect box = Bounds(line);
        QVERIFY(box.width() < size.width() / 2);
        QVERIFY(box.top() >= band);
    }
}

void TestRecordPageFisheye::modesThatFillTheWindowMeasureAgainstTheWindow()
{
    Install(1);
    Display(13);
    const QSize size = WndSize();
    QVERIFY(size.width() > 0 && size.height() > 0);
    // A drag in the lower right view: the point is given in 0..8192 of the window.
    const QPoint p(size.width() * 3 / 4, size.height() * 3 / 4);
    m_render->calls.clear();
    m_page->OnMouseMove(0, p.x() - 30, p.y(), p.x(), p.y(), m_page.get());
    QVERIFY(!m_render->calls.empty());
    const WindowCall& drag = m_render->calls.back();
    QCOMPARE(drag.mode, 13);
    QCOMPARE(drag.index, 3);
    QCOMPARE(drag.x, int(float(p.x()) * 8192 / float(size.width())));
    QCOMPARE(drag.y, int(float(p.y()) * 8192 / float(size.height())));
    m_page->OnMouseRelease(0, m_page.get());

    // The outlines of all four views are kept for the hit test, in the window's measure.
    Hover(Centre(Cell(13, 9)));
    QCOMPARE(m_page->FishHoverWnd(), 9);
    for (int view = 0; view < 4; ++view) {
        int32_t p0 = 0, q0 = 0, r0 = 0, s0 = 0;
        int16_t points[2 * DeviceRecordMainWgt::kFishPoints] = {};
        int x = 0, y = 0, h = 0, v = 0, o = 0;
        QCOMPARE(m_render->GetFisheyePointInfo(Port(), 1, 13, view, DeviceRecordMainWgt::FishWndKind(13, view), &p0,
                                               &q0, &r0, &s0, points, size.width(), size.height(), &x, &y, &h, &v,
                                               &o),
                 1);
        const QPoint at(x * size.width() / 8192, y * size.height() / 8192);
        int index = -1;
        QVERIFY(m_page->HitTestFishWnd(0, 1, 13, at.x(), at.y(), &index, size.width(), size.height(), true));
        QCOMPARE(index, view);
    }
    // Without a size there is nothing to measure against.
    int index = -1;
    QVERIFY(!m_page->HitTestFishWnd(0, 1, 13, 10, 10, &index, 0, 0, true));
}

void TestRecordPageFisheye::dewarpedWindowsKeepTheirOriginalProportions()
{
    Install(1);
    Display(2);
    m_page->SetWndScaleMode(0, 7);
    QCOMPARE(Info()->iScaleMode, 7);
    QTRY_COMPARE(Info()->iScaleMode, 0);
    int type = -1;
    m_page->GetVideoPlayDlg()->GetWndScaleType(0, &type);
    QCOMPARE(type, 0);
}

void TestRecordPageFisheye::aNewStreamGetsTheStoredModeAgain()
{
    Install(0);
    Display(5);
    m_render->modes.clear();
    // A seek restarts the stream on a new port: once its fisheye pictures arrive the mode is laid out again.
    const uint32_t again = Info()->tFileBegin + 60;
    QVERIFY(m_page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(again), -1, false));
    QVERIFY(WaitPlaying());
    QTRY_VERIFY(m_page->FishReopenPending() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->FishReopenPending(), 0, kWaitMs);
    QVERIFY(!m_render->modes.empty());
    QCOMPARE(m_render->modes.back(), std::make_pair(Port(), std::make_pair(0, 5)));
    QCOMPARE(Info()->iFishDisplay, 5);

    // Two reports within the second: each run takes its own port from the front; one no window plays is
    // dropped.
    m_render->modes.clear();
    m_page->OnReOpenFisheye(Port() + 1000);
    m_page->OnReOpenFisheye(Port());
    QCOMPARE(m_page->FishReopenPending(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->FishReopenPending(), 0, kWaitMs);
    QCOMPARE(m_render->modes.size(), size_t(1));
    QCOMPARE(m_render->modes.back().first, Port());
}

// Wall mount, mode 1: the whole window is one dewarped view, and the operator's drag pans it.
void TestRecordPageFisheye::wallSingleViewPansByThePointersTravel()
{
    Install(0);
    Display(1);
    QCOMPARE(Info()->iFishDisplay, 1);
    auto* surface = reinterpret_cast<QWidget*>(quintptr(m_page->GetVideoPlayDlg()->GetWndHandle(0)));
    QVERIFY(surface != nullptr);
    FisheyePan::Surface pans;
    pans.top = m_page->windowHandle();
    pans.onWindow = [surface](const QPoint& p) { return surface->mapTo(surface->window(), p); };
    pans.size = [this] { return WndSize(); };
    pans.view = [this] { return FisheyeWindowMenu::ViewOf(Port(), 0, 1, 0); };
    const FisheyeWindowMenu::ViewPart view = pans.view();
    QVERIFY2(view.width > 0 && view.width < 8192, qPrintable(FisheyeWindowMenu::Describe(view)));
    const QString failure = FisheyePan::PanEachWay(pans);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TestRecordPageFisheye)
#include "tst_recordpagefisheye.moc"
