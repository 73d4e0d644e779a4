// Picture split of a window: the region geometry as worked examples, SplitInfo.xml written and read back
// and damaged, a split window playing a site channel shown cell by cell, and a region edited with the mouse
// the way the live-view page drives it.

#include <memory>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "RealPlayCtrl/iplayctrllistener.h"
#include "RealPlayCtrl/picsplitregions.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "liveplayfixture.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "nexa/sketraivsdraw.h"
#include "View/Common/vudevefunc.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "qtalclientapp.h"
#include "sim/simframe.h"
#include "sim/simmedia.h"
#include "support/damagecases.h"
#include "support/testfiles.h"

namespace {
// Checks the chain from plain region arithmetic (PicSplitGeometry) through the per-channel store
// and its XML file (PicSplitStore) to the engine that draws and edits a live window. The
// arithmetic and store tests stand alone, while the live ones start a simulated recorder with
// StartLive and take it down with StopLive. In those, a channel must be open and its picture size
// known before the split is switched on, because default regions are computed from that size.
// Edits made through the engine are compared both in its store and in the file read afresh.
const char kRecorderSerial[] = "KVN16A0001";

using Edges = QVector<int>; // left, top, right, bottom per region, one after another

// Takes the edges in the order left, top, right, bottom, while the file attributes run left,
// right, top, bottom. The picture size goes into the region because Rescale works from the size
// stored there. The centre stays 0, 0 unless given, which is how an undragged region looks.
PicSplitRegion Rect(int l, int t, int r, int b, int W, int H, int cx = 0, int cy = 0)
{
    PicSplitRegion region;
    region.left = l;
    region.top = t;
    region.right = r;
    region.bottom = b;
    region.centreX = cx;
    region.centreY = cy;
    region.picWidth = W;
    region.picHeight = H;
    return region;
}

// Leaves out picture size and centre, so regions can be compared where those differ. Each region
// takes four numbers: mid(0, 12) of the result is regions 0 to 2, the whole of a 1+3 layout.
Edges EdgesOf(const PicSplitRegionMap& regions)
{
    Edges edges;
    for (const auto& entry : regions)
        edges << entry.second.left << entry.second.top << entry.second.right << entry.second.bottom;
    return edges;
}

// Where the live view keeps the regions: the configuration folder, beside the last good copy.
QString SplitFile()
{
    return GetConfigFilePath(QStringLiteral("SplitInfo.xml"));
}

// Replaces the file's old content; a write shorter than the text counts as failure.
bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes three regions and leaves out the id and regions 3 and 4, which the loader accepts for a
// 1+3 record. The fixed edges fit a 1000 x 560 picture (largest right 600, largest bottom 340);
// right0 lets a test push one edge outside. Width and height are text so that words and negative
// numbers can be written too.
QByteArray Element(const QByteArray& channel, const QByteArray& mode, int status, const QByteArray& width,
                   const QByteArray& height, const QByteArray& right0 = "400")
{
    return "<CameraInfo CameraID=\"" + channel + "\" SplitMode=\"" + mode + "\" Status=\"" +
           QByteArray::number(status) + "\" PicWidth=\"" + width + "\" PicHeight=\"" + height +
           "\" Wnd0_left=\"10\" Wnd0_right=\"" + right0 +
           "\" Wnd0_top=\"20\" Wnd0_bottom=\"300\" Wnd1_left=\"30\" Wnd1_right=\"500\" Wnd1_top=\"40\" "
           "Wnd1_bottom=\"320\" Wnd2_left=\"50\" Wnd2_right=\"600\" Wnd2_top=\"60\" Wnd2_bottom=\"340\"/>";
}

// The live-view page's part: the mouse events of a split window turned into region edits.
class SplitEditPage : public QuietPlayCtrlListener
{
public:
    SplitEditPage(QVideoPlayDlg* area, QRealPlayFunction* engine) : m_area(area), m_engine(engine) {}

    // Layout of the window, 1 for 1+3 and 2 for 1+5. The test sets it before the first mouse
    // event, because the engine calls below pass it on.
    int type = 0;

    int OnMousePress(int wnd, int x, int y, void*) override
    {
        // Kept for the whole drag: later moves are measured from here, not from the move before.
        m_press = QPoint(x, y);
        // 0 means the press fell in the overview, n the cell of region n - 1.
        m_pressCell = m_area->GetPicSplitRegionByPoint(wnd, type, x, y);
        m_firstMove = true;
        m_region = -1;
        return 0;
    }
    // A press in a cell drags the picture inside it, one in the overview drags a region's frame.
    // The offsets passed on are totals since the press, and the engine applies them to the region
    // as it was at BeginPicSplitDrag, so moves to 10 and then to 20 end at 20, not 30.
    int OnMouseMove(int wnd, int, int, int x, int y, void*) override
    {
        const int dx = x - m_press.x();
        const int dy = y - m_press.y();
        if (m_pressCell > 0) {
            const int region = m_pressCell - 1;
            // Once per drag: a second call would take the already moved region as the start and
            // count the distance twice.
            if (m_firstMove)
                m_engine->BeginPicSplitDrag(wnd, type, region);
            // Mode 1 moves the region against the pointer: pulling the picture left shows what
            // lies to its right.
            m_engine->AdjustPicSplitRegion(wnd, type, region, 1, 3, dx, dy);
        } else if (m_firstMove) {
            // The first move in the overview picks the frame under the pointer and redraws with it
            // selected, without moving it. No distance is lost by that, as the next move carries
            // the full offset from the press.
            m_region = m_engine->GetPicSplitRegionAt(wnd, type, x, y);
            if (m_region != -1)
                m_engine->BeginPicSplitDrag(wnd, type, m_region);
            m_engine->DrawPicSplitRegions(wnd, type, m_region, true);
        } else if (m_region != -1) {
            // Mode 0 moves the frame with the pointer. If the first move found no frame, the drag
            // goes on without changing anything.
            m_engine->AdjustPicSplitRegion(wnd, type, m_region, 0, 3, dx, dy);
        }
        m_firstMove = false;
        return 0;
    }

private:
    QVideoPlayDlg* m_area;
    QRealPlayFunction* m_engine;
    QPoint m_press;
    int m_pressCell = 0;
    // -1 while no frame is held; set by the first move of an overview drag and cleared by the next
    // press.
    int m_region = -1;
    bool m_firstMove = true;
};

// The recorder's channel a surface shows whole, read from its pixels; -1 for none.
int ChannelShownBy(QWidget* surface)
{
    Sim::FrameTag tag;
    // The device hash has to match too, so a frame of another device with the same channel number
    // is not taken for this one.
    if (!Sim::DecodeFrameTag(surface->grab().toImage(), &tag) ||
        tag.deviceHash != Sim::DeviceHash(QString::fromLatin1(kRecorderSerial)))
        return -1;
    return tag.channel;
}

// Mean difference of two same-sized pictures, 0..255.
double MeanDifference(const QImage& a, const QImage& b)
{
    // One format for both, so alpha and colour depth do not enter the difference. The second
    // picture is read at the first one's coordinates and must not be smaller.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    // Three colour parts per pixel: black against white adds 765 for each pixel and gives 255. The
    // picture must not be empty, as its size is the divisor.
    return sum / (3.0 * x.width() * x.height());
}
} // namespace

// The geometry and store tests need no window. The live tests share the members below; each builds
// them up with StartLive and puts StopLive in a scope guard, because a failed check returns from
// the test at once and would skip a plain call at the end.
class TestPicSplit : public QObject
{
    Q_OBJECT
private slots:
    void defaultRegions_data();
    void defaultRegions();
    void regionUnderPoint_data();
    void regionUnderPoint();
    void adjustRegion_data();
    void adjustRegion();
    void overlayShapesAndRescale();
    void splitInfoRoundTrip();
    void damagedSplitInfo_data();
    void damagedSplitInfo();

    void splitWindowShowsItsCells_data();
    void splitWindowShowsItsCells();
    void storedRegionsWithoutPictureSizeGiveDefaults();
    void mouseEditMovesRegionAndStoresIt();
    void oldProgramFolderFileTakenOverAndDamageMended();

private:
    // A shown area of one window over the simulated site's recorder, with the IVS overlay; the program
    // folder, the current folder, is the test's own.
    bool StartLive();
    void StopLive();
    int Open(int channel)
    {
        // The area has a single window, so its index is 0 throughout. The tests take a result of 0
        // as success.
        return LivePlayFixture::OpenInEngine(m_engine.get(), m_area, 0, LivePlayFixture::Channel(channel, m_recorder));
    }
    // A snapshot by value: one taken before SetWndPicSplit would still hold the old nSplitKind, so
    // the tests ask again after each change.
    WndPlayInfo_t Info() { return LivePlayFixture::Record(m_engine.get(), 0); }
    // The number the area hands out is the QWidget's address here, so it can be turned back into a
    // widget to grab pixels from and send mouse events to.
    QWidget* Surface() const { return reinterpret_cast<QWidget*>(quintptr(m_area->GetWndHandle(0))); }
    QSize PictureSize()
    {
        // Starts at 0 so that the size is empty if the call fills in nothing; the tests wait for a
        // size that is not empty after Open before they use it.
        int W = 0;
        int H = 0;
        m_live->render->GetPictureSize(Info().nPlayPort, &W, &H);
        return QSize(W, H);
    }
    static MeridLogic::IDeviceManager* Devices() { return LivePlayFixture::Devices(); }

    QString m_oldCurrent;
    // Declaration order matters: members are destroyed in reverse, so the engine goes before the
    // window area it was given, and both go before the fixture they play from.
    std::unique_ptr<LivePlayFixture> m_live;
    Nexa::CIvsDrawInstance m_ivsInstance;
    Nexa::IIvsDrawComponent* m_ivs = nullptr;
    std::unique_ptr<QWidget> m_window;
    QVideoPlayDlg* m_area = nullptr;
    std::unique_ptr<QRealPlayFunction> m_engine;
    // Negative while there is no recorder; StartLive takes a negative result from
    // AddOnlineRecorder as a failed start.
    qint64 m_recorder = -1;
};

// --- geometry -----------------------------------------------------------------------------------------------

void TestPicSplit::defaultRegions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("picture");
    // Four edges per region, in the order of region numbers. In 1+3, region 0 is the top middle of
    // the picture, 1 the bottom left and 2 the bottom right.
    QTest::addColumn<Edges>("edges");
    QTest::newRow("1+3 UHD") << 1 << QSize(3840, 2160)
                             << Edges{979, 10, 2860, 1069, 19, 1090, 1900, 2149, 1939, 1090, 3820, 2149};
    // Fractions are cut off, not rounded: the left edge 979 at twice this size is 489 here.
    QTest::newRow("1+3 full HD") << 1 << QSize(1920, 1080)
                                 << Edges{489, 5, 1430, 534, 9, 545, 950, 1074, 969, 545, 1910, 1074};
    // Region 0 is at the top middle, 1 and 2 lie side by side below it, and 3 and 4 below those.
    QTest::newRow("1+5 UHD") << 2 << QSize(3840, 2160)
                             << Edges{1305, 14,   2534, 705,  345,  734,  1574, 1425, 2265, 734,
                                      3494, 1425, 345,  1454, 1574, 2145, 2265, 1454, 3494, 2145};
    // A size of zero and a layout other than 1 or 2 both give an empty map, not a set of zero
    // rectangles.
    QTest::newRow("no picture") << 1 << QSize(0, 1080) << Edges{};
    QTest::newRow("other type") << 3 << QSize(1920, 1080) << Edges{};
}

void TestPicSplit::defaultRegions()
{
    QFETCH(int, type);
    QFETCH(QSize, picture);
    QFETCH(Edges, edges);
    const PicSplitRegionMap regions = PicSplitGeometry::DefaultRegions(type, picture.width(), picture.height());
    QCOMPARE(EdgesOf(regions), edges);
    for (const auto& entry : regions) {
        QCOMPARE(entry.second.picWidth, picture.width());
        QCOMPARE(entry.second.picHeight, picture.height());
        // A default region has no dragged centre yet. With 0, 0 a later zoom shrinks it evenly
        // instead of towards a point.
        QCOMPARE(entry.second.centreX, 0);
        QCOMPARE(entry.second.centreY, 0);
    }
}

void TestPicSplit::regionUnderPoint_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("region");
    // 1+3: picture 1000 x 560 in a 400 x 224 window, so an overview point maps to 5x, 5y. Regions 0 and 1
    // overlap between x 200 and 300 of the picture.
    QTest::newRow("overlap, equal distance: lower index") << 1 << QPoint(50, 30) << 0;
    // 52 * 5 = 260 is 60 from the middle of region 0 at x = 200 and 40 from that of region 1 at
    // 300. In the row above, 250 is 50 from both.
    QTest::newRow("overlap, nearer centre") << 1 << QPoint(52, 30) << 1;
    QTest::newRow("only region 0") << 1 << QPoint(30, 30) << 0;
    // Maps to 500, 500, which is left of region 2 (from x = 600) and below regions 0 and 1 (down
    // to y = 200).
    QTest::newRow("in no region") << 1 << QPoint(100, 100) << -1;
    // 1+5: picture 1200 x 900 in a 600 x 450 window: 3x, 3y.
    QTest::newRow("1+5 region 3") << 2 << QPoint(150, 150) << 3;
    QTest::newRow("1+5 none") << 2 << QPoint(10, 10) << -1;
    // Uses the same regions as the first row, so it is the layout 0 that makes the answer -1, not
    // the point.
    QTest::newRow("no split") << 0 << QPoint(50, 30) << -1;
}

void TestPicSplit::regionUnderPoint()
{
    QFETCH(int, type);
    QFETCH(QPoint, point);
    QFETCH(int, region);
    PicSplitRegionMap regions;
    if (type == 2) {
        regions = PicSplitGeometry::DefaultRegions(2, 1200, 900);
        // The point 150, 150 maps to 450, 450 in the picture, the exact middle of this region, so
        // no other region can be nearer.
        regions[3] = Rect(300, 300, 600, 600, 1200, 900);
        QCOMPARE(PicSplitGeometry::RegionAt(type, regions, 1200, 900, 600, 450, point.x(), point.y()), region);
        return;
    }
    regions[0] = Rect(100, 100, 300, 200, 1000, 560);
    regions[1] = Rect(200, 100, 400, 200, 1000, 560);
    regions[2] = Rect(600, 300, 900, 500, 1000, 560);
    QCOMPARE(PicSplitGeometry::RegionAt(type, regions, 1000, 560, 400, 224, point.x(), point.y()), region);
    // A window of no width cannot be scaled to the picture; the answer is -1 and not a division by
    // zero.
    QCOMPARE(PicSplitGeometry::RegionAt(type, regions, 1000, 560, 0, 224, point.x(), point.y()), -1);
}

void TestPicSplit::adjustRegion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QVector<int>>("start");     // l, t, r, b, cx, cy of region 0 (also the drag start)
    // Mode 0 drags in the overview, 1 drags in a cell, 2 zooms in and 3 zooms out. The zoom rows
    // pass -1 for dx and dy; the drag rows pass a step that has no part in their results.
    QTest::addColumn<QVector<int>>("call");      // region, mode, step, dx, dy
    // The return value of Adjust. In the rows with false the region stays as it was, but true does
    // not prove a change: the row for a region beyond those held has true and an unchanged result.
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QVector<int>>("result");    // l, t, r, b, cx, cy of region 0
    const QSize pic(1000, 560);
    const QSize wnd(400, 224); // window pixels x 2.5 = picture pixels
    // Dragged 250 left in the picture, twice that with the 1+3 scale: pinned to x = 0 with its width
    // kept, still following the drag down.
    QTest::newRow("overview drag against the left edge")
        << 1 << pic << wnd << QVector<int>{100, 100, 300, 200, 0, 0} << QVector<int>{0, 0, 3, -100, 20} << true
        << QVector<int>{0, 200, 200, 300, 100, 250};
    // 20 * 2.5 = 50, so the region goes 50 left and 50 down. There is no doubling here, as that
    // belongs to the overview, which shows the picture at half size. The centre becomes the middle
    // of the new place.
    QTest::newRow("cell drag moves the region the other way")
        << 1 << pic << wnd << QVector<int>{100, 100, 300, 200, 0, 0} << QVector<int>{0, 1, 3, 20, -20} << true
        << QVector<int>{50, 150, 250, 250, 150, 200};
    // -80 * 2.5 moves the region 200 right, to 900..1100. Pinned to the picture's edge at 1000 it
    // becomes 800..1000, still 200 wide.
    QTest::newRow("cell drag against the right edge")
        << 1 << pic << wnd << QVector<int>{700, 100, 900, 200, 0, 0} << QVector<int>{0, 1, 3, -80, 0} << true
        << QVector<int>{800, 100, 1000, 200, 900, 150};
    // The window scale is 1200 / 600 = 2, and the overview takes two thirds of the window, hence
    // 1.5: a dx of 10 gives 30 and a dy of -20 gives -60.
    QTest::newRow("1+5 overview drag at scale 1.5")
        << 2 << QSize(1200, 900) << QSize(600, 450) << QVector<int>{300, 300, 600, 600, 0, 0}
        << QVector<int>{0, 0, 3, 10, -20} << true << QVector<int>{330, 240, 630, 540, 480, 390};
    // 15 comes off on the left and on the right, 400 to 370. The height follows the picture's
    // aspect: 370 * 560 / 1000 = 207.
    QTest::newRow("zoom in, undragged: even shrink")
        << 1 << pic << wnd << QVector<int>{100, 100, 500, 324, 0, 0} << QVector<int>{0, 2, 3, -1, -1} << true
        << QVector<int>{115, 108, 485, 315, 0, 0};
    // The dragged centre at x = 400 lies right of the region's middle at 300, so the right edge
    // stays and the left one moves in by 15. The width of 385 gives a height of 215.
    QTest::newRow("zoom in towards the dragged point")
        << 1 << pic << wnd << QVector<int>{100, 100, 500, 324, 400, 212} << QVector<int>{0, 2, 3, -1, -1} << true
        << QVector<int>{115, 104, 500, 319, 400, 212};
    // Taking 15 off each side would leave 75, under the smallest width of 100, a tenth of this
    // picture. The region becomes 100 x 56 and keeps its top-left corner.
    QTest::newRow("zoom in near the smallest snaps to it")
        << 1 << pic << wnd << QVector<int>{100, 100, 205, 160, 0, 0} << QVector<int>{0, 2, 3, -1, -1} << true
        << QVector<int>{100, 100, 200, 156, 0, 0};
    // The left edge has 4 pixels to give and stops at 0, so the right edge goes further out than
    // the usual 15, from 204 to 229.
    QTest::newRow("zoom out at the left edge grows right and by the aspect")
        << 1 << pic << wnd << QVector<int>{4, 100, 204, 212, 0, 0} << QVector<int>{0, 3, 3, -1, -1} << true
        << QVector<int>{0, 92, 229, 219, 0, 0};
    QTest::newRow("zoom out pushed outside by the aspect correction is dropped")
        << 1 << pic << wnd << QVector<int>{100, 0, 102, 400, 0, 0} << QVector<int>{0, 3, 3, -1, -1} << false
        << QVector<int>{100, 0, 102, 400, 0, 0};
    // A 1+3 layout holds regions 0 to 2, so index 3 names none; the call still reports true.
    QTest::newRow("region beyond those held changes nothing")
        << 1 << pic << wnd << QVector<int>{100, 100, 300, 200, 0, 0} << QVector<int>{3, 0, 3, 50, 50} << true
        << QVector<int>{100, 100, 300, 200, 0, 0};
    // Twice this step is past the range of a 32-bit int, yet the result has to be the plain full
    // picture.
    QTest::newRow("huge zoom-out step ends at the whole picture")
        << 1 << pic << wnd << QVector<int>{100, 100, 300, 200, 0, 0} << QVector<int>{0, 3, 2000000000, -1, -1}
        << true << QVector<int>{0, 0, 1000, 560, 0, 0};
    // -100 becomes -500 on both axes and takes left and top below 0 together. In the first row one
    // edge alone ran out and was pinned; here the whole drag is refused.
    QTest::newRow("overview drag past the top-left corner is dropped")
        << 1 << pic << wnd << QVector<int>{100, 100, 300, 200, 0, 0} << QVector<int>{0, 0, 3, -100, -100}
        << false << QVector<int>{100, 100, 300, 200, 0, 0};
}

void TestPicSplit::adjustRegion()
{
    QFETCH(int, type);
    QFETCH(QSize, picture);
    QFETCH(QSize, window);
    QFETCH(QVector<int>, start);
    QFETCH(QVector<int>, call);
    QFETCH(bool, applied);
    QFETCH(QVector<int>, result);
    const int W = picture.width();
    const int H = picture.height();
    // Fills the other regions as well, so the loop at the end can show that they stay untouched.
    PicSplitRegionMap regions = PicSplitGeometry::DefaultRegions(type, W, H);
    regions[0] = Rect(start[0], start[1], start[2], start[3], W, H, start[4], start[5]);
    const PicSplitRegionMap before = regions;
    PicSplitGeometry::AdjustInput in;
    in.type = type;
    in.region = call[0];
    in.mode = call[1];
    in.step = call[2];
    in.dx = call[3];
    in.dy = call[4];
    in.W = W;
    in.H = H;
    in.w = window.width();
    in.h = window.height();
    // Region 0 is both the start of the drag and its present state, as on the first move of a real
    // drag.
    QCOMPARE(PicSplitGeometry::Adjust(in, regions[0], regions), applied);
    const PicSplitRegion& r = regions[0];
    QCOMPARE((QVector<int>{r.left, r.top, r.right, r.bottom, r.centreX, r.centreY}), result);
    for (int i = 1; i < PicSplitStore::RegionCount(type); ++i)
        QVERIFY(regions[i] == before.at(i));
}

void TestPicSplit::overlayShapesAndRescale()
{
    // 1000 x 560 picture, 400 x 224 window: an overview edge is edge / 5 in the window.
    PicSplitRegionMap regions;
    regions[0] = Rect(100, 100, 300, 200, 1000, 560);
    regions[1] = Rect(0, 280, 500, 560, 1000, 560);
    regions[2] = Rect(500, 280, 1000, 560, 1000, 560);
    // The argument after the regions is the selected one, region 1.
    const std::vector<Nexa::FishOutlineShape> shapes = PicSplitGeometry::Shapes(1, regions, 1, 1000, 560, 400, 224);
    // Three frames in the overview, one frame round the selected region's cell and two lines
    // between the cells.
    QCOMPARE(int(shapes.size()), 3 + 1 + 2);
    auto summary = [&](int i) {
        QStringList points;
        for (const QPoint& p : shapes[size_t(i)].points)
            points << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        return QStringLiteral("%1 %2 %3 %4").arg(shapes[size_t(i)].colour, 6, 16, QLatin1Char('0'))
            .arg(shapes[size_t(i)].style).arg(shapes[size_t(i)].id).arg(points.join(' '));
    };
    // 100..300 across becomes 20..60. The first point is repeated at the end to close the outline.
    QCOMPARE(summary(0), QStringLiteral("00ff00 2 10 20,20 60,20 60,40 20,40 20,20"));
    // Being selected, region 1 is red with style 3, where regions 0 and 2 have colours of their
    // own and style 2.
    QCOMPARE(summary(1), QStringLiteral("ff0000 3 100 0,56 100,56 100,112 0,112 0,56"));
    QCOMPARE(summary(2), QStringLiteral("00ffff 2 9 100,56 200,56 200,112 100,112 100,56"));
    // The cell of region 1 is the bottom left quarter of the window, drawn in the same red as its
    // frame in the overview.
    QCOMPARE(summary(3), QStringLiteral("ff0000 3 10 0,112 200,112 200,224 0,224 0,112"));
    // A dividing line is an outline of four points that runs out and back along one row; the next
    // one does so along a column.
    QCOMPARE(summary(4), QStringLiteral("777777 1 0 1,112 400,112 400,112 1,112"));
    QCOMPARE(summary(5), QStringLiteral("777777 1 0 200,1 200,1 200,224 200,224"));

    // The stream now delivers twice the size: the regions keep to the same part of the picture.
    QVERIFY(PicSplitGeometry::Rescale(3, 2000, 1120, regions));
    QCOMPARE(EdgesOf(regions), (Edges{200, 200, 600, 400, 0, 560, 1000, 1120, 1000, 560, 2000, 1120}));
    QCOMPARE(regions[2].picWidth, 2000);
    // Rescaling works from the stored picture size, so a single region without one makes the call
    // fail.
    regions[1].picWidth = 0;
    QVERIFY(!PicSplitGeometry::Rescale(3, 1000, 560, regions));
}

// --- SplitInfo.xml --------------------------------------------------------------------------------------------

void TestPicSplit::splitInfoRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SplitInfo.xml"));
    PicSplitStore store;
    QVERIFY(!store.Save(path)); // nothing held: nothing written
    QVERIFY(!QFile::exists(path));

    PicSplitRegionMap moved = PicSplitGeometry::DefaultRegions(2, 3840, 2160);
    moved[4] = Rect(2000, 1400, 3400, 2100, 3840, 2160, 2700, 1750); // dragged: a centre of its own
    store.SetRegions(1, "1$1$0$3", PicSplitGeometry::DefaultRegions(1, 1920, 1080));
    store.SetRegions(2, "2$1$0$0", moved);
    // A channel may hold regions for both layouts at once; its status tells which layout is on.
    store.SetRegions(1, "A", PicSplitGeometry::DefaultRegions(1, 800, 600));
    store.SetRegions(2, "A", PicSplitGeometry::DefaultRegions(2, 800, 600));
    store.SetStatus("1$1$0$3", 1);
    // In memory the status is the layout itself, in the file each element has a 0 or 1. The 2 for
    // "A" is therefore written as 0 in its 1+3 element and as 1 in its 1+5 element.
    store.SetStatus("A", 2);
    store.SetStatus("2$1$0$0", 2);
    store.SetStatus("2$1$0$0", 0); // switched on, then off
    QVERIFY(store.Save(path));

    const QByteArray text = ReadText(path);
    // Compared byte for byte, so the attribute order, spacing and indentation are fixed too. An
    // element has places for five regions, and a 1+3 record fills the last two with zeros.
    QVERIFY2(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SplitInfo version=\"1.13.0\">\n\t"
                             "<CameraInfo id=\"0\" CameraID=\"1$1$0$3\" SplitMode=\"1+3\" Status=\"1\" "
                             "PicWidth=\"1920\" PicHeight=\"1080\" Wnd0_left=\"489\" Wnd0_right=\"1430\" "
                             "Wnd0_top=\"5\" Wnd0_bottom=\"534\" Wnd1_left=\"9\" Wnd1_right=\"950\" Wnd1_top=\"545\" "
                             "Wnd1_bottom=\"1074\" Wnd2_left=\"969\" Wnd2_right=\"1910\" Wnd2_top=\"545\" "
                             "Wnd2_bottom=\"1074\" Wnd3_left=\"0\" Wnd3_right=\"0\" Wnd3_top=\"0\" Wnd3_bottom=\"0\" "
                             "Wnd4_left=\"0\" Wnd4_right=\"0\" Wnd4_top=\"0\" Wnd4_bottom=\"0\" />\n"),
             text.constData());
    // "1+3" elements first, the id running on over the "1+5" ones.
    QVERIFY(text.contains("id=\"1\" CameraID=\"A\" SplitMode=\"1+3\" Status=\"0\""));
    QVERIFY(text.contains("id=\"2\" CameraID=\"2$1$0$0\" SplitMode=\"1+5\" Status=\"0\""));
    QVERIFY(text.contains("id=\"3\" CameraID=\"A\" SplitMode=\"1+5\" Status=\"1\""));

    PicSplitStore back;
    back.SetStatus("2$1$0$0", 2); // held in memory: a Status of 0 in the file leaves it
    QVERIFY(back.Load(path));
    QCOMPARE(back.Status("1$1$0$3"), 1);
    // The two elements of "A" disagree, 0 under 1+3 and 1 under 1+5; the one that is on decides.
    QCOMPARE(back.Status("A"), 2);
    QCOMPARE(back.Status("2$1$0$0"), 2);
    // A channel that is not held counts as not split.
    QCOMPARE(back.Status("unknown"), 0);
    // A "1+3" record comes back with zero rectangles as regions 3 and 4.
    QCOMPARE(EdgesOf(*back.Regions(1, "1$1$0$3")),
             (Edges{489, 5, 1430, 534, 9, 545, 950, 1074, 969, 545, 1910, 1074, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The centre is not kept in the file.
    moved[4].centreX = 0;
    moved[4].centreY = 0;
    QVERIFY(*back.Regions(2, "2$1$0$0") == moved);
    QCOMPARE(back.Regions(2, "A")->at(0).picWidth, 800);

    // Written again, the same file.
    QVERIFY(back.Save(path));
    PicSplitStore again;
    QVERIFY(again.Load(path));
    // Whole maps can be compared this time, since the first load already brought the zero regions
    // and dropped the centres.
    QVERIFY(again.Map(1) == back.Map(1));
    QVERIFY(again.Map(2) == back.Map(2));
}

void TestPicSplit::damagedSplitInfo_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("goodRead");    // the element of channel "good" was taken
    QTest::addColumn<bool>("badRead");     // the element of channel "bad" was taken
    const QByteArray good = Element("good", "1+3", 1, "1000", "560");
    const QByteArray head = "<?xml version=\"1.0\"?><SplitInfo version=\"1.13.0\">";
    const QByteArray tail = "</SplitInfo>";
    // A null array, unlike the empty one in the next row, makes the test write no file at all.
    QTest::newRow("missing") << QByteArray() << false << false << false;
    QTest::newRow("empty") << QByteArray("") << false << false << false;
    QTest::newRow("not xml") << QByteArray("\x01\xff garbage <<<") << false << false << false;
    // The declaration and root tag take 49 characters, so a cut at 120 falls among the attributes
    // of the element.
    QTest::newRow("cut off") << QByteArray(head + good).left(120) << false << false << false;
    // The element itself is sound; under another root name it is not looked at.
    QTest::newRow("other root") << QByteArray("<Other>" + good + "</Other>") << false << false << false;
    QTest::newRow("no CameraInfo") << QByteArray(head + "<Camera/>" + tail) << false << false << false;
    // Here and in the next rows an unusable element costs that element alone: the good one after
    // it is still read, and Load reports success.
    QTest::newRow("picture width 0") << QByteArray(head + Element("bad", "1+3", 1, "0", "560") + good + tail) << true
                                     << true << false;
    QTest::newRow("picture height missing")
        << QByteArray(head + "<CameraInfo CameraID=\"bad\" SplitMode=\"1+5\" PicWidth=\"1000\"/>" + good + tail)
        << true << true << false;
    QTest::newRow("picture size not a number")
        << QByteArray(head + Element("bad", "1+3", 1, "wide", "high") + good + tail) << true << true << false;
    QTest::newRow("negative picture size") << QByteArray(head + Element("bad", "1+3", 1, "-1000", "-560") + good + tail)
                                           << true << true << false;
    // The right edge lies far beyond the width of 1000, and beyond a 32-bit int as well. The
    // element is left out whole, not clipped to the picture.
    QTest::newRow("region outside its picture")
        << QByteArray(head + Element("bad", "1+3", 1, "1000", "560", "99999999999") + good + tail) << true << true
        << false;
    QTest::newRow("unknown split mode") << QByteArray(head + Element("bad", "2+2", 1, "1000", "560") + good + tail)
                                        << true << true << false;
    // The text is a node of its own between the two elements, so the loader has to step over it to
    // reach the second one.
    QTest::newRow("text between elements")
        << QByteArray(head + Element("bad", "1+3", 0, "1000", "560") + "some text" + good + tail) << true << true
        << true;
    // "kept" and as many more as a layout takes: "good" finds no room and nothing held is pushed out.
    QByteArray many = head;
    // Counts from 1 because "kept" already takes one of the MaxChannels places.
    for (int i = 1; i < PicSplitStore::MaxChannels; ++i)
        many += Element("c" + QByteArray::number(i), "1+3", 0, "1000", "560");
    QTest::newRow("more channels than a layout takes") << QByteArray(many + good + tail) << true << false << false;
}

void TestPicSplit::damagedSplitInfo()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, read);
    QFETCH(bool, goodRead);
    QFETCH(bool, badRead);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SplitInfo.xml"));
    // An empty array that is not null still creates a file, one of zero length.
    if (!content.isNull())
        QVERIFY(WriteText(path, content));

    PicSplitStore store;
    const PicSplitRegionMap kept = PicSplitGeometry::DefaultRegions(1, 1920, 1080);
    store.SetRegions(1, "kept", kept);
    store.SetStatus("kept", 1);
    QCOMPARE(store.Load(path), read);
    // What the file cannot give never takes away what is held.
    QVERIFY(store.Regions(1, "kept") != nullptr);
    QVERIFY(*store.Regions(1, "kept") == kept);
    QCOMPARE(store.Status("kept"), 1);
    QCOMPARE(store.Regions(1, "good") != nullptr, goodRead);
    // Both layouts are asked, since one row writes "bad" as 1+5.
    QCOMPARE(store.Regions(1, "bad") != nullptr || store.Regions(2, "bad") != nullptr, badRead);
    if (goodRead) {
        // Element writes right before top, so edges mixed up while reading would show here.
        QCOMPARE(EdgesOf(*store.Regions(1, "good")).mid(0, 4), (Edges{10, 20, 400, 300}));
        QCOMPARE(store.Status("good"), 1);
    }
    // Written back, the file is whole again and keeps every channel held.
    QVERIFY(store.Save(path));
    PicSplitStore back;
    QVERIFY(back.Load(path));
    QCOMPARE(int(back.Map(1).size()), int(store.Map(1).size()));
    // Limited to the first three regions, as "kept" has three in memory but five once it is read
    // back.
    for (const auto& [name, regions] : store.Map(1))
        QCOMPARE(EdgesOf(*back.Regions(1, name)).mid(0, 12), EdgesOf(regions).mid(0, 12));
}

// --- a split window on the simulated site ---------------------------------------------------------------------

bool TestPicSplit::StartLive()
{
    // Saved first, because the program folder set up below becomes the current folder and StopLive
    // has to go back.
    m_oldCurrent = QDir::currentPath();
    m_live.reset(new LivePlayFixture);
    if (!m_live->site.Loaded())
        return false;
    // The program folder is the current folder: an older installation's SplitInfo.xml lay there.
    m_live->login.env.UseAsProgramFolder();
    // The rules live in one shared instance, so whatever an earlier test set there is cleared
    // before the recorder starts.
    Sim::MediaRules::Instance()->Reset();
    if (!LivePlayFixture::StartDeviceManager())
        return false;
    m_recorder = m_live->AddOnlineRecorder();
    if (m_recorder < 0)
        return false;

    if (!LivePlayFixture::ShowArea(m_window, &m_area, 1))
        return false;
    m_ivs = m_ivsInstance.CreateIvsDrawInstance();
    // The engine comes last because it is given the area and the overlay made just before.
    m_live->NewEngine(m_engine, m_area, m_ivs);
    return true;
}

void TestPicSplit::StopLive()
{
    // Takes things down in the reverse order of the start. The test object lives on to the next
    // test, so its members have to be cleared here and not left to the destructor.
    LivePlayFixture::EndEngine(m_engine);
    m_window.reset();
    LivePlayFixture::TearDown(m_live);
    m_recorder = -1;
    QDir::setCurrent(m_oldCurrent);
}

void TestPicSplit::splitWindowShowsItsCells_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QRect>("overview");   // in thirds (1+5) or halves (1+3) of the window
    QTest::addColumn<QPoint>("cellOf0");   // a point in the cell of region 0, same units
    // Units are halves: the overview is the top left quarter and region 0's cell the top right
    // one.
    QTest::newRow("1+3") << 1 << QRect(0, 0, 1, 1) << QPoint(1, 0);
    // Units are thirds: the overview takes two thirds each way and region 0's cell the top right
    // ninth.
    QTest::newRow("1+5") << 2 << QRect(0, 0, 2, 2) << QPoint(2, 0);
}

void TestPicSplit::splitWindowShowsItsCells()
{
    QFETCH(int, type);
    QFETCH(QRect, overview);
    QFETCH(QPoint, cellOf0);
    QVERIFY(StartLive());
    auto cleanup = qScopeGuard([this] { StopLive(); });

    QCOMPARE(Open(3), 0);
    // Switching the split on works out the default regions from this size, so it has to be known
    // first. The stream delivers it some time after Open, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!PictureSize().isEmpty(), 10000);
    const QSize picture = PictureSize();
    const QByteArray channel = LivePlayFixture::Channel(3, m_recorder);
    m_engine->SetWndPicSplit(0, type);
    QCOMPARE(Info().nSplitKind, type);
    QCOMPARE(m_engine->GetPicSplitStatus(channel.toStdString()), type);

    // The channel got the default regions, and the file holds them.
    const PicSplitRegionMap defaults = PicSplitGeometry::DefaultRegions(type, picture.width(), picture.height());
    QVERIFY(m_engine->GetPicSplitStore().Regions(type, channel.toStdString()) != nullptr);
    QVERIFY(*m_engine->GetPicSplitStore().Regions(type, channel.toStdString()) == defaults);
    PicSplitStore file;
    QVERIFY(file.Load(SplitFile()));
    // The file gives five regions for either layout; the cut keeps the three of 1+3 or all five of
    // 1+5.
    QCOMPARE(EdgesOf(*file.Regions(type, channel.toStdString())).mid(0, 4 * PicSplitStore::RegionCount(type)),
             EdgesOf(defaults));
    QCOMPARE(file.Status(channel.toStdString()), type);

    // The window area knows the layout: a point of region 0's cell is cell 1.
    QWidget* surface = Surface();
    const int unit = type == 1 ? 2 : 3;
    const QSize cell(surface->width() / unit, surface->height() / unit);
    const QPoint inCell0(cellOf0.x() * cell.width() + cell.width() / 2, cellOf0.y() * cell.height() + 5);
    QCOMPARE(m_area->GetPicSplitRegionByPoint(0, type, inCell0.x(), inCell0.y()), 1);
    QCOMPARE(m_area->GetPicSplitRegionByPoint(0, type, 10, 10), 0);

    // With -1 no region is selected, so region 0 keeps its green frame for the check further down;
    // a selected region is drawn red.
    QVERIFY(m_engine->DrawPicSplitRegions(0, type, -1, true));
    const QRect overviewRect(0, 0, overview.width() * surface->width() / unit,
                             overview.height() * surface->height() / unit);
    const PicSplitRegion& region0 = defaults.at(0);
    const QRect part0(region0.left, region0.top, region0.right - region0.left, region0.bottom - region0.top);
    const QRect cell0(QPoint(cellOf0.x() * surface->width() / unit, 0), cell);
    // The overview shows the whole picture (its frame tag reads), and region 0's cell the enlarged part
    // of it that region 0 covers, not some other part.
    auto cellsShown = [&]() {
        const QImage shot = surface->grab().toImage();
        Sim::FrameTag tag;
        if (!Sim::DecodeFrameTag(shot.copy(overviewRect), &tag) || tag.channel != 3 ||
            tag.deviceHash != Sim::DeviceHash(QString::fromLatin1(kRecorderSerial)))
            return false;
        const QImage overviewShot = shot.copy(overviewRect);
        auto partInOverview = [&](const QRect& part) {
            // Region edges are in picture pixels and the shot is in window pixels, so the part is
            // scaled before it is cut out.
            const double sx = double(overviewRect.width()) / picture.width();
            const double sy = double(overviewRect.height()) / picture.height();
            return overviewShot
                .copy(QRect(int(part.x() * sx), int(part.y() * sy), int(part.width() * sx), int(part.height() * sy)))
                .scaled(cell0.size() - QSize(4, 4), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        // Two pixels are cut off all round to keep frames and dividing lines out of the
        // comparison. The result has the same size as what partInOverview returns, which
        // MeanDifference needs.
        const QImage shown = shot.copy(cell0.adjusted(2, 2, -2, -2)).scaled(cell0.size() - QSize(4, 4));
        // A part of the same size from the lower left of the picture. The cell has to be closer to
        // region 0 than to this, which needs no fixed limit for the blur that enlarging the small
        // overview brings.
        const QRect elsewhere(0, picture.height() / 2, part0.width(), part0.height());
        return MeanDifference(shown, partInOverview(part0)) < MeanDifference(shown, partInOverview(elsewhere));
    };
    QTRY_VERIFY_WITH_TIMEOUT(cellsShown(), 10000);

    // Region 0's frame is drawn green over the overview.
    const int frameX = type == 1 ? ((region0.left + region0.right) / 2 * surface->width() / picture.width()) / 2
                                 : ((region0.left + region0.right) / 2 * surface->width() / picture.width()) * 2 / 3;
    const int frameY = type == 1 ? (region0.top * surface->height() / picture.height()) / 2
                                 : (region0.top * surface->height() / picture.height()) * 2 / 3;
    auto greenAtFrame = [&]() {
        const QImage shot = surface->grab().toImage();
        // One pixel either way allows for rounding. The frame lies close to the top: with an edge
        // at 5 of 1080 and a window 400 high, 5 * 400 / 1080 / 2 is 0, so row -1 has to be kept
        // out.
        for (int y = qMax(0, frameY - 1); y <= frameY + 1; ++y) {
            const QRgb p = shot.pixel(frameX, y);
            if (qGreen(p) > 200 && qRed(p) < 80 && qBlue(p) < 80)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(greenAtFrame(), 5000);

    // Switched off: the window plays whole again, and the file says so.
    m_engine->SetWndPicSplit(0, 0);
    QCOMPARE(Info().nSplitKind, 0);
    // The tag has to read over the full surface again, not over the overview's part of it.
    QTRY_VERIFY_WITH_TIMEOUT(ChannelShownBy(surface) == 3, 10000);
    PicSplitStore after;
    QVERIFY(after.Load(SplitFile()));
    QCOMPARE(after.Status(channel.toStdString()), 0);
}

void TestPicSplit::storedRegionsWithoutPictureSizeGiveDefaults()
{
    QVERIFY(StartLive());
    auto cleanup = qScopeGuard([this] { StopLive(); });
    const QByteArray channel = LivePlayFixture::Channel(5, m_recorder);
    // A file of an earlier run whose record of the channel has no picture size: nothing could be scaled
    // against it.
    QVERIFY(WriteText(SplitFile(),
                      "<SplitInfo version=\"1.13.0\">" + Element(channel, "1+3", 1, "0", "0") + "</SplitInfo>"));
    QVERIFY(m_engine->LoadSplitInfo());
    // The status is taken from the element even though its regions are refused for the zero size.
    QCOMPARE(m_engine->GetPicSplitStatus(channel.toStdString()), 1);

    QCOMPARE(Open(5), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!PictureSize().isEmpty(), 10000);
    // This 0 differs from the -1 that PicSplitGeometry::RegionAt gives, so the answer alone does
    // not prove that a region is there.
    QCOMPARE(m_engine->GetPicSplitRegionAt(0, 1, 10, 10), 0); // no regions of its own yet
    QVERIFY(!m_engine->DrawPicSplitRegions(0, 1, 0, true));
    // Creates the missing regions, after which the draw call that failed above succeeds.
    m_engine->SetWndPicSplit(0, 1);
    const QSize picture = PictureSize();
    QVERIFY(*m_engine->GetPicSplitStore().Regions(1, channel.toStdString()) ==
            PicSplitGeometry::DefaultRegions(1, picture.width(), picture.height()));
    QVERIFY(m_engine->DrawPicSplitRegions(0, 1, 0, true));
    QVERIFY(ReadText(SplitFile())
                .contains("PicWidth=\"" + QByteArray::number(picture.width()) + "\""));
}

void TestPicSplit::mouseEditMovesRegionAndStoresIt()
{
    QVERIFY(StartLive());
    auto cleanup = qScopeGuard([this] { StopLive(); });
    SplitEditPage page(m_area, m_engine.get());
    page.type = 1;
    m_area->AddPlayCtrlListener(&page);
    // Locals go in reverse order: the page is taken off the area first, then destroyed, and
    // StopLive runs last, so the area still exists while the page is removed.
    auto unregister = qScopeGuard([&] { m_area->RemovePlayCtrlListener(&page); });

    QCOMPARE(Open(2), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!PictureSize().isEmpty(), 10000);
    const QSize picture = PictureSize();
    const std::string channel = LivePlayFixture::Channel(2, m_recorder).toStdString();
    // As the page does: the window's digital-zoom pointer mode on, then the split.
    m_area->SetWndEZoom(0, true);
    m_engine->SetWndPicSplit(0, 1);
    QWidget* surface = Surface();
    const int w = surface->width();
    const int h = surface->height();
    auto drag = [&](const QPoint& from, const QList<QPoint>& moves) {
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
        for (const QPoint& to : moves) {
            // Built by hand with the left button held down. sendEvent returns once the event is
            // handled, so the region is up to date when drag ends.
            QMouseEvent move(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(surface, &move);
        }
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, moves.last());
    };
    // Returns a copy, so before0, before1 and last0 keep the old values while the engine goes on
    // editing.
    auto region = [&](int index) { return m_engine->GetPicSplitStore().Regions(1, channel)->at(index); };

    // Dragging the picture in region 0's cell (top right) 20 left and 10 up moves the region 20 and 10
    // window pixels' worth of picture right and down.
    const PicSplitRegion before0 = region(0);
    const QPoint inCell0(3 * w / 4, h / 4);
    drag(inCell0, {inCell0 - QPoint(10, 5), inCell0 - QPoint(20, 10)});
    // Cut to whole picture pixels. The last move alone sets the distance, as each is measured from
    // the press.
    const int dx0 = 20 * picture.width() / w;
    const int dy0 = 10 * picture.height() / h;
    QCOMPARE(region(0).left, before0.left + dx0);
    QCOMPARE(region(0).top, before0.top + dy0);
    QCOMPARE(region(0).right, before0.right + dx0);
    QCOMPARE(region(0).bottom, before0.bottom + dy0);

    // Dragging region 1's frame in the overview (top left) 8 right and 6 up moves it twice that much in the
    // overview's scale.
    const PicSplitRegion before1 = region(1);
    // The region's middle, scaled to the window and halved for the overview. The nearest centre
    // wins there, even if another frame overlaps.
    const QPoint inFrame1(((before1.left + before1.right) / 2 * w / picture.width()) / 2,
                          ((before1.top + before1.bottom) / 2 * h / picture.height()) / 2);
    QCOMPARE(m_engine->GetPicSplitRegionAt(0, 1, inFrame1.x(), inFrame1.y()), 1);
    // The first move selects the frame, the second moves it by the full 8 and -6 from the press.
    drag(inFrame1, {inFrame1 + QPoint(1, 0), inFrame1 + QPoint(8, -6)});
    const int dx1 = 8 * picture.width() / w;
    const int dy1 = -6 * picture.height() / h;
    // The offset is cut to whole pixels before it is doubled: for a picture 1920 wide in a window
    // of 700, 8 * 1920 / 700 = 21 gives 42, where 16 * 1920 / 700 would give 43.
    QCOMPARE(region(1).left, before1.left + 2 * dx1);
    QCOMPARE(region(1).top, before1.top + 2 * dy1);
    QCOMPARE(region(1).right, before1.right + 2 * dx1);
    QCOMPARE(region(1).bottom, before1.bottom + 2 * dy1);
    // An overview drag also records the region's new middle, the point a later zoom goes towards.
    QCOMPARE(region(1).centreX, (region(1).left + region(1).right) / 2);

    // Both edits are in the file at once, and region 2 is as it was.
    PicSplitStore file;
    QVERIFY(file.Load(SplitFile()));
    QCOMPARE(EdgesOf(*file.Regions(1, channel)).mid(0, 12),
             EdgesOf(*m_engine->GetPicSplitStore().Regions(1, channel)).mid(0, 12));
    QVERIFY(region(2) == PicSplitGeometry::DefaultRegions(1, picture.width(), picture.height()).at(2));

    // A drag that would carry region 0 off the picture is dropped whole; a cell drag past the picture's
    // left edge pins the region there with its width kept, in memory and in the file.
    const PicSplitRegion last0 = region(0);
    // These calls go straight to the engine without the page, so the start has to be set here. The
    // refused drag leaves it in place for the next call.
    QVERIFY(m_engine->BeginPicSplitDrag(0, 1, 0));
    QVERIFY(!m_engine->AdjustPicSplitRegion(0, 1, 0, 0, 3, -100000, -100000));
    QVERIFY(region(0) == last0);
    // In mode 1 a positive dx takes the region left, here far past 0.
    QVERIFY(m_engine->AdjustPicSplitRegion(0, 1, 0, 1, 3, 100000, 0));
    QCOMPARE(region(0).left, 0);
    QCOMPARE(region(0).right - region(0).left, last0.right - last0.left);
    // Loading again into the same store replaces its older values for this channel.
    QVERIFY(file.Load(SplitFile()));
    QCOMPARE(file.Regions(1, channel)->at(0).left, 0);
}

void TestPicSplit::oldProgramFolderFileTakenOverAndDamageMended()
{
    QVERIFY(StartLive());
    auto cleanup = qScopeGuard([this] { StopLive(); });
    const QByteArray good = "<SplitInfo version=\"1.13.0\">" + Element("old", "1+3", 1, "1920", "1080") + "</SplitInfo>";
    // An older installation's file in the program folder is read once, and from then on kept where the
    // configuration backup looks.
    QVERIFY(WriteText(QStringLiteral("./SplitInfo.xml"), good));
    QVERIFY(m_engine->LoadSplitInfo());
    QCOMPARE(m_engine->GetPicSplitStatus("old"), 1);
    // The old file is taken over byte for byte, not parsed and written anew: Save would have put
    // an XML declaration in front.
    QCOMPARE(ReadText(SplitFile()), good);
    QVERIFY(!QFile::exists(QStringLiteral("./SplitInfo.xml")));

    // Damaged after the exit kept its last good copy: the next read sets it aside and puts the copy back.
    Facetta::VudeveFun::BackupConfigFile(SplitFile());
    // Ends inside an attribute name, at Wnd1_l, so the rest is not well-formed XML.
    const QByteArray cut = good.left(good.indexOf("Wnd1_left") + 6);
    QVERIFY(WriteText(SplitFile(), cut));
    // Drops notes left from before, so that the check below meets those of this load alone.
    Facetta::DamagedStores::TakeNotes();
    QVERIFY(m_engine->LoadSplitInfo());
    QCOMPARE(ReadText(SplitFile()), good);
    // The damaged bytes are kept, in exactly one copy, and not lost when the good file is put
    // back.
    QCOMPARE(TestFiles::KeptAside(SplitFile()), QList<QByteArray>{cut});
    const QString wrong = DamageCases::OneNoteMismatch(SplitFile(), true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(TestPicSplit)
#include "tst_picsplit.moc"
