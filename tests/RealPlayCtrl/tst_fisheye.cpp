// Fisheye dewarping of a window against the simulated site's fisheye camera: display modes reaching the
// render component, region outlines over the source region, region parameters kept in the mode files over a
// restart, the window area's region hit-tests driving region operations, and the link points of the linkage
// dialogs.

#include <cmath>
#include <memory>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "liveplayfixture.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "nexa/lumarendersurface.h"
#include "nexa/sketraivsdraw.h"
#include "sim/simmedia.h"

namespace {
const char kFisheyeSerial[] = "KVFE0005";

// Where a region of the render's layout shows its view: centre and size in 0..8191 of the fisheye picture.
struct View
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
} // namespace

class TestFisheye : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void displayModesReachTheRender_data();
    void displayModesReachTheRender();
    void outlinesDrawnAndHit();
    void regionParametersSurviveRestart();
    void ruinedStoredViewsOpenWhole();
    void areaHitTestsDriveRegionOperations();
    void linkPointsPlacedAndPicked();
    void linkPointsTranslateIntoThePicture();

private:
    static MeridLogic::IDeviceManager* Devices() { return LivePlayFixture::Devices(); }
    void NewEngine();
    // Opens the fisheye camera in window 0 and waits for its first picture; its render port.
    int OpenFisheyeWindow();
    // Dewarps window 0 as the live-view module does.
    void Dewarp(int installType, int mode)
    {
        const int port = Record(0).nPlayPort;
        QCOMPARE(m_engine->StartFisheye(port), 0);
        m_engine->OpenFisheye(0, installType, mode);
        m_engine->SetWndFishParam(0, installType, mode, false);
        m_engine->SetWndFisheyeOn(0, true);
        m_area->SetWndFishMode(0, mode);
    }
    WndPlayInfo_t Record(int wnd) { return LivePlayFixture::Record(m_engine.get(), wnd); }
    QString ModeFile(const char* name) const
    {
        return m_live->login.env.ProgramDir() + QLatin1Char('/') + QLatin1String(name);
    }
    QPlayWnd* Surface(int wnd) const
    {
        return qobject_cast<QPlayWnd*>(reinterpret_cast<QWidget*>(quintptr(m_area->GetWndHandle(wnd))));
    }
    // The cells the render lays the window's picture out in.
    std::vector<Nexa::RenderView::Cell> Cells(int wnd) const
    {
        auto* layer = Surface(wnd)->findChild<Nexa::CRenderSurface*>();
        return layer != nullptr ? layer->View().cells : std::vector<Nexa::RenderView::Cell>();
    }
    View ViewOf(int mode, int region)
    {
        View view;
        int16_t points[320];
        int offset = 0;
        m_live->render->GetFisheyePointInfo(Record(0).nPlayPort, 1, mode, region, 0, nullptr, nullptr, nullptr,
                                            nullptr, points, 0, 0, &view.x, &view.y, &view.width, &view.height,
                                            &offset);
        return view;
    }
    // How many pixels of the colour the screen shows in the part of window 0 (surface coordinates).
    int ColourPixels(QRgb colour, const QRect& part) const
    {
        QWidget* surface = Surface(0);
        const QPoint origin = surface->mapTo(m_window.get(), QPoint(0, 0));
        const QImage screen = m_window->screen()->grabWindow(m_window->winId()).toImage();
        int count = 0;
        const QRect area = part.translated(origin).intersected(screen.rect());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += (screen.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
        }
        return count;
    }
    // Refreshes every dewarped region of mode 7 with the source region selected, as the live-view module does.
    void RefreshMode7()
    {
        int p = 0, q = 0, r = 0, s = 0;
        m_engine->SetFishSelWnd(12);
        for (int sub = 13; sub <= 16; ++sub)
            m_engine->RefreshFishPointLine(0, 1, 7, sub, &p, &q, &r, &s, sub - 12, 4);
        m_engine->RefreshFishPointLine(0, 1, 7, 12, &p, &q, &r, &s, 1, 1);
    }

    std::unique_ptr<LivePlayFixture> m_live;
    Nexa::CIvsDrawInstance m_ivsInstance;
    Nexa::IIvsDrawComponent* m_ivs = nullptr;
    std::unique_ptr<QWidget> m_window;
    QVideoPlayDlg* m_area = nullptr;
    std::unique_ptr<QRealPlayFunction> m_engine;
    qint64 m_fisheye = -1;
};

void TestFisheye::NewEngine()
{
    QVERIFY(m_live->NewEngine(m_engine, m_area, m_ivs));
}

int TestFisheye::OpenFisheyeWindow()
{
    const QByteArray channel = LivePlayFixture::Channel(0, m_fisheye);
    // The picture size is told after the first pictures, and clears the outlines of a dewarped window:
    // the window is ready once it was told.
    QSignalSpy sized(m_engine.get(), &QRealPlayFunction::sgnPictureSize);
    if (LivePlayFixture::OpenInEngine(m_engine.get(), m_area, 0, channel) != 0)
        return -1;
    int width = 0, height = 0;
    if (!QTest::qWaitFor([&] {
            return Record(0).nState == 1 && !sized.isEmpty() &&
                   m_live->render->GetPictureSize(Record(0).nPlayPort, &width, &height) == 0 && width > 0;
        }, KorvaneTest::WaitMs(5000)))
        return -1;
    return Record(0).nPlayPort;
}

void TestFisheye::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    // The mode files live in the program folder, which start-up makes current.
    m_live->login.env.UseAsProgramFolder();
    Sim::MediaRules::Instance()->Reset();
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_fisheye = m_live->AddOnlineDevice("Hall Fisheye", "192.168.1.67", kFisheyeSerial, 1);
    QVERIFY(m_fisheye >= 0);

    QVERIFY(LivePlayFixture::ShowArea(m_window, &m_area, 1));
    m_ivs = m_ivsInstance.CreateIvsDrawInstance();
    NewEngine();
    QVERIFY(OpenFisheyeWindow() > 0);
    QCOMPARE(m_engine->GetFisheyeType(0), 1);
}

void TestFisheye::cleanup()
{
    LivePlayFixture::EndEngine(m_engine);
    m_window.reset();
    LivePlayFixture::TearDown(m_live);
}

void TestFisheye::displayModesReachTheRender_data()
{
    QTest::addColumn<int>("installType");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QRectF>("source"); // where the whole picture shows; null for a mode of views only

    const float c = 0.3666667f;
    QTest::newRow("ceiling 7: 1+4") << 1 << 7 << 5 << QRectF(0, 0, c, 1);
    QTest::newRow("wall 8: 1+4") << 0 << 8 << 5 << QRectF(0, 0, c, 1);
    QTest::newRow("ceiling 4: quarters") << 1 << 4 << 4 << QRectF(0, 0, 0.5, 0.5);
    QTest::newRow("floor 2: two bands") << 2 << 2 << 2 << QRectF(0, 0.7222222, 1, 1 - 0.7222222);
    QTest::newRow("ceiling 10: 3 x 3") << 1 << 10 << 9 << QRectF(1 / 3.0, 1 / 3.0, 1 / 3.0, 1 / 3.0);
    QTest::newRow("ceiling 3: views only") << 1 << 3 << 2 << QRectF();
    QTest::newRow("mode 0: plain picture") << 1 << 0 << 0 << QRectF();
}

void TestFisheye::displayModesReachTheRender()
{
    QFETCH(int, installType);
    QFETCH(int, mode);
    QFETCH(int, cells);
    QFETCH(QRectF, source);

    Dewarp(installType, mode);
    const WndPlayInfo_t dewarped = Record(0);
    QCOMPARE(dewarped.bFisheyeOn, 1);
    QCOMPARE(dewarped.nFishInstall, installType);
    QCOMPARE(dewarped.nFishMode, mode);
    const auto laid = Cells(0);
    QCOMPARE(int(laid.size()), cells);
    int whole = 0;
    for (const auto& cell : laid) {
        if (cell.source == QRectF(0, 0, 1, 1)) {
            ++whole;
            QVERIFY2(std::abs(cell.target.x() - source.x()) < 1e-4 && std::abs(cell.target.y() - source.y()) < 1e-4 &&
                         std::abs(cell.target.width() - source.width()) < 1e-4,
                     "the source region lies where the layout puts it");
        } else {
            QVERIFY(cell.source.width() < 1.0);
        }
    }
    QCOMPARE(whole, source.isNull() ? 0 : 1);

    // Dewarping off: the window shows the plain picture again and the record is not dewarped.
    QCOMPARE(m_engine->CloseVideo(0, true), 0);
    QVERIFY(Cells(0).empty());
    const WndPlayInfo_t closed = Record(0);
    QCOMPARE(closed.bFisheyeOn, 0);
    QCOMPARE(closed.nFishInstall, -1);
    QCOMPARE(closed.nFishMode, -1);
}

void TestFisheye::outlinesDrawnAndHit()
{
    Dewarp(1, 7);
    // The last-pressed outline is region index 2 (sub-window 14): it is drawn highlighted and framed.
    m_engine->SetFishHitRegion(2);
    RefreshMode7();

    QRect pane;
    QVERIFY(m_area->GetWndRect(0, pane));
    // The render reported its own split ratio with the outlines.
    const float ratio = m_area->GetFishRegionRatio(0, 7);
    QVERIFY(std::abs(ratio - 0.3666667f) < 0.01f);
    const int sourceRight = int(float(pane.width()) * ratio);
    const QRect sourceBand(0, 0, sourceRight - 1, pane.height());
    // Each dewarped region's outline in its colour over the source region, grey lines between the regions.
    for (const QRgb colour : {0x00FF00u, 0xFF0000u, 0x00FFFFu, 0xFF00C6u})
        QTRY_VERIFY2(ColourPixels(colour, sourceBand) > 20, qPrintable(QString::number(colour, 16)));
    // The last-pressed region is framed in its colour where the window shows it.
    const int g = int(float(pane.width()) * (ratio + (1 - ratio) / 2));
    QTRY_VERIFY(ColourPixels(0xFF0000, QRect(g + 2, 0, pane.width() - g - 2, pane.height() / 2)) > 50);

    // A press inside the outline of region index 3 finds it; a press on the source region outside every
    // outline finds none and leaves the index as it was.
    const View view = ViewOf(7, 3);
    const int px = int(float(view.x) * pane.width() / 8192 * ratio);
    const int py = int(float(view.y) * pane.height() / 8192);
    int region = -5;
    QVERIFY(m_engine->FishHitTest(0, 1, 7, px, py, &region, pane.width(), pane.height(), false));
    QCOMPARE(region, 3);
    region = -5;
    QVERIFY(!m_engine->FishHitTest(0, 1, 7, 1, 1, &region, pane.width(), pane.height(), false));
    QCOMPARE(region, -5);

    // A new picture size clears the outlines until the live-view module draws them again.
    emit m_engine->SignalEncChanged(Record(0).nPlayPort, 1920, 1080);
    QTRY_COMPARE(ColourPixels(0xFF00C6, sourceBand), 0);
}

void TestFisheye::regionParametersSurviveRestart()
{
    Dewarp(1, 7);
    const View initial = ViewOf(7, 1);
    const int port = Record(0).nPlayPort;
    // The operator drags region 13 to the right and lets go; the view is refreshed after each step.
    m_engine->SetFishMousePoint(QPoint(300, 60));
    m_engine->OperateFishRegion(port, 18, 13, 7, 6);
    RefreshMode7();
    m_engine->OperateFishRegion(port, 8, 13, 7, 0);
    const View moved = ViewOf(7, 1);
    QVERIFY(moved.x > initial.x);
    QCOMPARE(moved.y, initial.y);

    QFile file(ModeFile("FishInitTopInfo.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    QVERIFY(xml.contains("CameraID=\"" + LivePlayFixture::Channel(0, m_fisheye) + "\""));
    QVERIFY(xml.contains("Mode=\"7\""));
    QVERIFY(QFile::exists(ModeFile("FishInitWallInfo.xml")));
    QVERIFY(QFile::exists(ModeFile("FishInitTerraInfo.xml")));

    // A refresh the render cannot answer (its dewarping has stopped) keeps the stored view.
    m_live->render->StopFisheye(port);
    RefreshMode7();
    m_engine->OperateFishRegion(port, 8, 13, 7, 0);

    // A restart: a new engine opens the camera again and finds the view where it was left.
    m_engine->CloseAllVideo();
    m_engine->DetachComponent();
    NewEngine();
    QVERIFY(OpenFisheyeWindow() > 0);
    Dewarp(1, 7);
    const View restored = ViewOf(7, 1);
    QCOMPARE(restored.x, moved.x);
    QCOMPARE(restored.y, moved.y);
    QCOMPARE(restored.width, moved.width);
    // A display mode never refreshed opens with the render's own views.
    Dewarp(1, 6);
    QCOMPARE(ViewOf(6, 1).x, 4096 - 2048 / 2);
}

// A mode file an earlier run left with ruined views (one collapsed to 2 x 2 on the picture's edge, one of
// 0 x 0): the camera opens with whole views on the lens, and what the next refresh writes holds no ruined view.
void TestFisheye::ruinedStoredViewsOpenWhole()
{
    const QByteArray channel = LivePlayFixture::Channel(0, m_fisheye);
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FisheyeInitInfo version=\"1.13.0\">\n"
                     "\t<CameraInfo CameraID=\"" + channel + "\">\n"
                     "\t\t<DisplayMode id=\"0\" Mode=\"5\" circularOffset=\"0\" panoramaOffset=\"0\" "
                     "useRegionParam=\"1\">\n";
    const char* entries[] = {"x=\"0\" y=\"0\" hAngle=\"0\" vAngle=\"0\" available=\"1\"",
                             "x=\"8191\" y=\"4096\" hAngle=\"2\" vAngle=\"2\" available=\"1\"",
                             "x=\"0\" y=\"0\" hAngle=\"0\" vAngle=\"0\" available=\"1\"",
                             "x=\"5000\" y=\"3000\" hAngle=\"2730\" vAngle=\"2730\" available=\"1\""};
    for (int i = 0; i < 9; ++i) {
        xml += "\t\t\t<FishInitParam id=\"" + QByteArray::number(i) + "\" " +
               (i < 4 ? QByteArray(entries[i]) : QByteArray("x=\"0\" y=\"0\" hAngle=\"0\" vAngle=\"0\" available=\"0\"")) +
               " />\n";
    }
    xml += "\t\t</DisplayMode>\n\t</CameraInfo>\n</FisheyeInitInfo>\n";
    QFile file(ModeFile("FishInitWallInfo.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size());
    file.close();

    Dewarp(0, 5);
    int radius = 0, cx = 0, cy = 0, pw = 0, ph = 0;
    QCOMPARE(m_live->render->GetFisheyeCircle(Record(0).nPlayPort, &radius, &cx, &cy, &pw, &ph), 0);
    auto whole = [&](int region) {
        View view;
        int16_t points[320];
        int offset = 0;
        m_live->render->GetFisheyePointInfo(Record(0).nPlayPort, 0, 5, region, 1, nullptr, nullptr, nullptr, nullptr,
                                            points, 0, 0, &view.x, &view.y, &view.width, &view.height, &offset);
        const double reach = std::hypot((view.x - cx) / (double(radius) * ph / pw), double(view.y - cy) / radius);
        return view.width >= 256 && view.height >= 256 && reach <= 1.0 &&
               QRect(0, 0, 8192, 8192).contains(QRect(view.x - view.width / 2, view.y - view.height / 2,
                                                      view.width, view.height));
    };
    QVERIFY(whole(1));
    QVERIFY(whole(2));
    QVERIFY(whole(3));
    // A whole stored view opens where it was left.
    int16_t points[320];
    View kept;
    int offset = 0;
    m_live->render->GetFisheyePointInfo(Record(0).nPlayPort, 0, 5, 3, 1, nullptr, nullptr, nullptr, nullptr, points, 0,
                                        0, &kept.x, &kept.y, &kept.width, &kept.height, &offset);
    QCOMPARE(QRect(kept.x, kept.y, kept.width, kept.height), QRect(5000, 3000, 2730, 2730));

    // The live view refreshes the views over the source region and writes the mode files after an operation.
    int p = 0, q = 0, r = 0, s = 0;
    m_engine->SetFishSelWnd(8);
    for (int sub = 9; sub <= 11; ++sub)
        m_engine->RefreshFishPointLine(0, 0, 5, sub, &p, &q, &r, &s, sub - 8, 3);
    m_engine->OperateFishRegion(Record(0).nPlayPort, 8, 9, 5, 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    const QRegularExpression param(QStringLiteral("<FishInitParam id=\"([1-3])\" x=\"(\\d+)\" y=\"(\\d+)\" "
                                                  "hAngle=\"(\\d+)\" vAngle=\"(\\d+)\""));
    int views = 0;
    for (auto it = param.globalMatch(written); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ++views;
        QVERIFY2(m.captured(4).toInt() >= 256 && m.captured(5).toInt() >= 256, qPrintable(m.captured(0)));
    }
    QCOMPARE(views, 3);
}

void TestFisheye::areaHitTestsDriveRegionOperations()
{
    Dewarp(1, 7);
    const int port = Record(0).nPlayPort;
    QRect pane;
    QVERIFY(m_area->GetWndRect(0, pane));
    const int w = pane.width() - 1;
    const int h = pane.height() - 1;

    // Region numbers under points of a 1+4 layout, and the stored click point for -1.
    QCOMPARE(m_area->GetFishRegionByPoint(7, 0, 10, h / 2), 12);
    QCOMPARE(m_area->GetFishRegionByPoint(7, 0, w - 10, 10), 14);
    QCOMPARE(m_area->GetFishRegionByPoint(7, 0, w - 10, h - 10), 16);
    QCOMPARE(m_area->GetFishRegionByPoint(7, 0, w + 1, 10), 0);
    m_area->SetLastClickPoint(int(w * 0.45), 10);
    QCOMPARE(m_area->GetFishRegionByPoint(7, 0, -1, 5), 13);
    QCOMPARE(m_area->GetPicSplitRegionByPoint(0, 1, w - 10, h - 10), 3);

    // A drag downwards in region 13 gives direction 1 and a speed; the module hands them to the region.
    const View before = ViewOf(7, 1);
    int speed = 0;
    const int x = int(w * 0.45);
    const int direction = m_area->MapPointToFishRegion(0, 7, 13, x, 20, x, 120, &speed, false);
    QCOMPARE(direction, 1);
    QVERIFY(speed > 1);
    QCOMPARE(m_area->MapPointToFishRegion(0, 7, 36, x, 20, x, 120, &speed, false), 24);
    m_engine->SetFishMousePoint(QPoint(x, 120));
    m_engine->OperateFishRegion(port, 15 + direction, 13, 7, speed);
    const View after = ViewOf(7, 1);
    QVERIFY(after.y > before.y);
    QCOMPARE(after.x, before.x);

    // The wheel over region 14 zooms its view in; over the source region it changes no view.
    const View outlined = ViewOf(7, 2);
    m_engine->OperateFishRegion(port, 4, 12, 7, 3);
    QCOMPARE(ViewOf(7, 2).width, outlined.width);
    m_engine->OperateFishRegion(port, 4, 14, 7, 3);
    QVERIFY(ViewOf(7, 2).width < outlined.width);
    // Dragging the outline of region index 3 on the source region pans that view.
    const View dragged = ViewOf(7, 3);
    m_engine->SetFishOperateRegion(3);
    m_engine->OperateFishRegion(port, 19 + 2, 12, 7, 2);
    QVERIFY(ViewOf(7, 3).x < dragged.x);
    // Sub-window 0 outside display mode 1 is no region: nothing is operated and no file written.
    RefreshMode7();
    m_engine->OperateFishRegion(port, 8, 13, 7, 0);
    QVERIFY(QFile::exists(ModeFile("FishInitTopInfo.xml")));
    QFile::remove(ModeFile("FishInitTopInfo.xml"));
    m_engine->OperateFishRegion(port, 4, 0, 7, 3);
    QVERIFY(!QFile::exists(ModeFile("FishInitTopInfo.xml")));
}

void TestFisheye::linkPointsPlacedAndPicked()
{
    const std::string channel = LivePlayFixture::Channel(0, m_fisheye).toStdString();
    QCOMPARE(m_engine->SetFishLinkTarget(0, 50, 50, 0), -1); // no points yet

    // The first point of a channel: the others wait unplaced at their corners, under it.
    m_engine->SetFishLinkPoint(0, 1, 100, 80, true);
    auto points = m_engine->GetFishLinkPoints(channel);
    QCOMPARE(int(points.size()), 3);
    QCOMPARE((QList<int>{points[0].x, points[0].y, points[0].order, int(points[0].placed)}), (QList<int>{30, 30, 1, 0}));
    QCOMPARE((QList<int>{points[1].x, points[1].y, points[1].order, int(points[1].selected)}), (QList<int>{100, 80, 0, 1}));
    QCOMPARE((QList<int>{points[2].x, points[2].y, points[2].order, int(points[2].placed)}), (QList<int>{90, 90, 2, 0}));
    QCOMPARE(m_engine->SetFishLinkTarget(0, 30, 30, 0), -1); // an unplaced point is not picked

    // Point 0 placed over point 1 without selecting it: point 1 stays on top and is picked, again and again.
    m_engine->SetFishLinkPoint(0, 0, 106, 84, false);
    QCOMPARE(m_engine->SetFishLinkTarget(0, 103, 82, 0), 1);
    QCOMPARE(m_engine->SetFishLinkTarget(0, 103, 82, 0), 1);
    // Where only point 0 lies, it is picked and comes on top.
    QCOMPARE(m_engine->SetFishLinkTarget(0, 118, 84, 0), 0);
    QCOMPARE(m_engine->GetFishLinkPoints(channel)[0].order, 0);
    QCOMPARE(m_engine->SetFishLinkTarget(0, 103, 82, 0), 0);
    // 15 pixels off every placed point picks nothing.
    QCOMPARE(m_engine->SetFishLinkTarget(0, 121, 84, 0), -1);

    // Choosing dome 2 marks point 1 alone; the points are drawn over the fisheye window.
    QCOMPARE(m_engine->SetFishLinkTarget(2, -1, -1, 0), -1);
    points = m_engine->GetFishLinkPoints(channel);
    QCOMPARE((QList<bool>{points[0].selected, points[1].selected, points[2].selected}),
             (QList<bool>{false, true, false}));
    // Each point shows its skin picture, not the component's own discs (red for point 2, green for point 1):
    // the chosen one a disc in its dome's colour, the others a ring in theirs.
    m_engine->SetFishLinkPoint(0, 0, 200, 60, false);
    QTRY_VERIFY(ColourPixels(qRgb(102, 255, 255), QRect(85, 65, 30, 30)) > 150);
    QTRY_VERIFY(ColourPixels(qRgb(6, 255, 150), QRect(185, 45, 30, 30)) > 30);
    QCOMPARE(ColourPixels(qRgb(255, 0, 0), QRect(85, 65, 30, 30)), 0);
    QCOMPARE(ColourPixels(qRgb(0, 255, 0), QRect(185, 45, 30, 30)), 0);

    QCOMPARE(m_engine->SetFishLinkTarget(64, 0, 0, 0), -1);
    m_engine->SetFishLinkPoint(64, 0, 1, 1, true); // no such window: nothing placed
}

void TestFisheye::linkPointsTranslateIntoThePicture()
{
    int pw = 0, ph = 0;
    QCOMPARE(m_live->render->GetPictureSize(Record(0).nPlayPort, &pw, &ph), 0);
    QRect pane;
    QVERIFY(m_area->GetWndRect(0, pane));
    const int w = pane.width();
    const int h = pane.height();

    // Not dewarped: the window shows the lens circle, whose diameter is the picture height; the centre of
    // the window is the centre of the picture.
    QCOMPARE(m_engine->TranslateFishLinkPoint(0, 0, 0, w / 2, h / 2),
             QPoint(w / 2 * ph / w + pw / 2 - ph / 2, h / 2 * ph / h));
    QCOMPARE(m_engine->TranslateFishLinkPoint(0, 0, 0, -4, 10), QPoint(-1, -1));

    // Dewarped in mode 7: a point in a view lands on the part of the picture the view shows, the view's
    // centre on the part's centre.
    Dewarp(1, 7);
    const float ratio = m_area->GetFishRegionRatio(0, 7);
    const int cellLeft = int(float(w) * ratio);
    const int cellWidth = int(float(w) * (1 - ratio) / 2);
    const View view = ViewOf(7, 1);
    const QPoint centre = m_engine->TranslateFishLinkPoint(0, 7, 13, cellLeft + cellWidth / 2, h / 4);
    QVERIFY2(std::abs(centre.x() - view.x * pw / 8192) <= 2 && std::abs(centre.y() - view.y * ph / 8192) <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    const QPoint corner = m_engine->TranslateFishLinkPoint(0, 7, 13, cellLeft, 0);
    QVERIFY(std::abs(corner.x() - (view.x - view.width / 2) * pw / 8192) <= 2);
    // The source region shows the whole circle; a region the layout does not have translates nothing.
    QCOMPARE(m_engine->TranslateFishLinkPoint(0, 7, 12, cellLeft / 2, h / 2).y(), h / 2 * ph / h);
    QCOMPARE(m_engine->TranslateFishLinkPoint(0, 7, 33, 10, 10), QPoint(-1, -1));
    QCOMPARE(m_engine->TranslateFishLinkPoint(64, 7, 13, 10, 10), QPoint(-1, -1));
}

QTEST_MAIN(TestFisheye)
#include "tst_fisheye.moc"
