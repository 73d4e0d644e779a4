// End to end: the operator plays the site's fisheye camera in Live View and dewarps it from the window's
// menu, then drags with the mouse, 160 pixels each way: inside a dewarped view (the picture in it follows
// the pointer) and on a view's outline over the source picture (the outline follows it), in the ceiling
// mount's two bands (mode 2), the wall mount's quarters (mode 5) and the ceiling mount's quarters over a
// circular source (mode 4). Every view keeps its size and stays on the lens. The wall mount's single view
// (mode 1) is dewarped and pans by the pointer's travel, however short the drag, and is where it was left
// after a restart. A drag held while the camera's stream breaks and comes back goes on.

#include <cmath>
#include <functional>
#include <memory>

#include <QtTest>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"
#include "sim/simmedia.h"
#include "support/e2eclient.h"
#include "support/fisheyepan.h"
#include "support/fisheyewindowmenu.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"

namespace {

using FisheyeWindowMenu::OnWindow;
using FisheyeWindowMenu::Describe;
using FisheyeWindowMenu::Record;
using FisheyeWindowMenu::ViewPart;

const char kFisheyeName[] = "Hall Fisheye";
const char kFisheyeSerial[] = "KVFE0005";
const int kWall = 0;
const int kCeiling = 1;
const int kDragPixels = 160;

// The four ways of a drag, and which way the view's part goes along each axis when its outline is dragged
// so (a drag inside the view moves the part the other way: the picture is taken along).
struct Way
{
    const char* name;
    QPoint step;
};
const Way kWays[] = {{"right", QPoint(1, 0)}, {"left", QPoint(-1, 0)}, {"down", QPoint(0, 1)}, {"up", QPoint(0, -1)}};


} // namespace

class TestFisheyeDrag : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void ceilingBandsViewAndOutline();
    void wallQuartersViewAndOutline();
    void ceilingCircularSourceOutlineFollowsThePointer();
    void wallSingleViewPans();
    void aDragGoesOnWhenTheStreamComesBack();

private:
    // The page of the live view opened from the home page and the fisheye camera played in its first window.
    void PlayFisheye();
    // The operator's drag on window 0 with the left button: the pointer rests on the point at gives (so the
    // window knows the region under it), presses, moves 160 pixels the way in steps of 10 and lets go.
    void Drag(const std::function<QPoint()>& at, const QPoint& way);
    // The first half of Drag: the pointer rests on the point, presses and moves steps of 10 pixels the way.
    void PressAndMove(const QPoint& from, const QPoint& way, int steps);
    // The view of region index of the current mode, as the render reports it.
    ViewPart View(int region) const;
    // Drags each way from the point at(view) gives and checks that the view's part went along (sign 1) or
    // against (sign -1) the drag, kept its size and stayed on the lens.
    void DragEachWay(int region, int sign, const std::function<QPoint(const ViewPart&)>& at);
    // The part is whole on the lens: its centre inside the lens circle, the part inside the picture.
    bool OnLens(const ViewPart& view, QString* why) const;
    // A point of the source region over a view's centre, in surface pixels.
    QPoint OnSource(const ViewPart& view) const;
    // The middle of a region of the current layout, in surface pixels.
    QPoint Middle(int subWnd) const;

    std::unique_ptr<E2EClient> m_client;
    QRealPlayCtrl* m_video = nullptr;
    int m_port = 0;
    int m_install = -1;
    int m_mode = -1;
};

void TestFisheyeDrag::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    QVERIFY(E2EClient::AddSiteDevice(kFisheyeName, "192.168.1.67") >= 0);
    PlayFisheye();
}

void TestFisheyeDrag::PlayFisheye()
{
    QRealMonitorDlg* page = FisheyeWindowMenu::PlayInFirstWindow(QString::fromLatin1(kFisheyeName));
    QVERIFY(page != nullptr);
    m_video = page->GetPlayCtrl();
    m_port = Record(m_video, 0).nPlayPort;
    int w = 0, h = 0;
    QTRY_VERIFY_WITH_TIMEOUT(TalClientApp().m_pRenderComponent->GetPictureSize(m_port, &w, &h) == 0 && w > 0, 10000);
}

void TestFisheyeDrag::cleanupTestCase()
{
    m_client.reset();
}

ViewPart TestFisheyeDrag::View(int region) const
{
    return FisheyeWindowMenu::ViewOf(m_port, m_install, m_mode, region);
}

bool TestFisheyeDrag::OnLens(const ViewPart& view, QString* why) const
{
    int radius = 0, cx = 0, cy = 0, width = 0, height = 0;
    if (TalClientApp().m_pRenderComponent->GetFisheyeCircle(m_port, &radius, &cx, &cy, &width, &height) != 0 ||
        width <= 0 || height <= 0) {
        *why = QStringLiteral("no lens circle");
        return false;
    }
    // The radius is told on the scale of the picture's height, the centre on its width's and height's.
    const double rx = double(radius) * height / width;
    const double ry = radius;
    const double reach = std::hypot((view.x - cx) / rx, (view.y - cy) / ry);
    const QRect part(view.x - view.width / 2, view.y - view.height / 2, view.width, view.height);
    if (reach > 1.0 + 1e-3 || !QRect(0, 0, 8192, 8192).contains(part) || view.width < 256 || view.height < 256) {
        *why = QStringLiteral("%1 leaves the lens (reach %2)").arg(Describe(view)).arg(reach);
        return false;
    }
    return true;
}

QPoint TestFisheyeDrag::OnSource(const ViewPart& view) const
{
    // The window area lays the regions out over the window's play surface, as it reports the surface.
    QRect surface;
    m_video->GetVideoPlayDlg()->GetWndRect(0, surface);
    const double W = surface.width();
    const double H = surface.height();
    const double R = m_video->GetVideoPlayDlg()->GetFishRegionRatio(0, m_mode);
    // Where the outlines are drawn over the source region: the bottom band in mode 2, the top left quarter
    // in the quarters.
    if (m_mode == 2)
        return QPoint(int(view.x * W / 8192), int(H * R + view.y * H * (1 - R) / 8192));
    return QPoint(int(view.x * W * R / 8192), int(view.y * H * R / 8192));
}

QPoint TestFisheyeDrag::Middle(int subWnd) const
{
    QRect surface;
    m_video->GetVideoPlayDlg()->GetWndRect(0, surface);
    for (int y = 2; y < surface.height(); y += 4) {
        for (int x = 2; x < surface.width(); x += 4) {
            if (m_video->GetFishRegionByPoint(m_mode, 0, x, y) != subWnd)
                continue;
            // The first row of the region found: its middle lies as far below as the region is tall.
            int right = x;
            while (m_video->GetFishRegionByPoint(m_mode, 0, right + 4, y) == subWnd)
                right += 4;
            int bottom = y;
            while (m_video->GetFishRegionByPoint(m_mode, 0, x, bottom + 4) == subWnd)
                bottom += 4;
            return QPoint((x + right) / 2, (y + bottom) / 2);
        }
    }
    return QPoint(-1, -1);
}

void TestFisheyeDrag::Drag(const std::function<QPoint()>& at, const QPoint& way)
{
    QWindow* top = E2EClient::MainWindow()->windowHandle();
    QVERIFY(top != nullptr);
    // The pointer over the window shows the window's buttons, which takes room from its picture: the point
    // is aimed once the window is laid out so.
    QRect surface;
    m_video->GetVideoPlayDlg()->GetWndRect(0, surface);
    QTest::mouseMove(top, OnWindow(m_video, 0, surface.center()));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QPoint from = at();
    PressAndMove(from, way, kDragPixels / 10);
    QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, OnWindow(m_video, 0, from + way * kDragPixels));
}

void TestFisheyeDrag::PressAndMove(const QPoint& from, const QPoint& way, int steps)
{
    QWindow* top = E2EClient::MainWindow()->windowHandle();
    QTest::mouseMove(top, OnWindow(m_video, 0, from + QPoint(0, 4)));
    QTest::mouseMove(top, OnWindow(m_video, 0, from));
    QTest::mousePress(top, Qt::LeftButton, Qt::NoModifier, OnWindow(m_video, 0, from));
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(top, OnWindow(m_video, 0, from + way * (10 * step)));
}

void TestFisheyeDrag::DragEachWay(int region, int sign, const std::function<QPoint(const ViewPart&)>& at)
{
    for (const Way& way : kWays) {
        const ViewPart before = View(region);
        QString why;
        QVERIFY2(OnLens(before, &why), qPrintable(why));
        Drag([&] { return at(before); }, way.step);
        const ViewPart after = View(region);
        const QString seen = QStringLiteral("mode %1, region %2, drag %3: before %4, after %5")
                                 .arg(m_mode)
                                 .arg(region)
                                 .arg(QLatin1String(way.name), Describe(before), Describe(after));
        const int moved = way.step.x() != 0 ? (after.x - before.x) * way.step.x() : (after.y - before.y) * way.step.y();
        QVERIFY2(moved * sign > 0, qPrintable(QStringLiteral("the view went the wrong way; ") + seen));
        QVERIFY2(after.width == before.width && after.height == before.height,
                 qPrintable(QStringLiteral("the view changed its size; ") + seen));
        QVERIFY2(OnLens(after, &why), qPrintable(why + QStringLiteral("; ") + seen));
    }
}

// Ceiling mount, mode 2: a view in the top band over the source picture in the bottom band.
void TestFisheyeDrag::ceilingBandsViewAndOutline()
{
    m_install = kCeiling;
    m_mode = 2;
    FisheyeWindowMenu::Dewarp(m_video, 0, m_install, m_mode);
    if (QTest::currentTestFailed())
        return;
    DragEachWay(0, -1, [this](const ViewPart&) { return Middle(1); });
    DragEachWay(0, 1, [this](const ViewPart& view) { return OnSource(view); });

    // The pointer resting on the source picture shows the view's outline there.
    QWindow* top = E2EClient::MainWindow()->windowHandle();
    const QPoint rest = OnSource(View(0));
    QTest::mouseMove(top, OnWindow(m_video, 0, rest + QPoint(4, 0)));
    QTest::mouseMove(top, OnWindow(m_video, 0, rest));
    QCoreApplication::processEvents();
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(GrabScreen(window->frameGeometry())
                .save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_fisheyedrag.png")));
}

// Wall mount, mode 5: the source picture in the top left quarter, three views in the others.
void TestFisheyeDrag::wallQuartersViewAndOutline()
{
    m_install = kWall;
    m_mode = 5;
    FisheyeWindowMenu::Dewarp(m_video, 0, m_install, m_mode);
    if (QTest::currentTestFailed())
        return;
    DragEachWay(1, -1, [this](const ViewPart&) { return Middle(9); });
    for (int region = 1; region <= 3; ++region)
        DragEachWay(region, 1, [this](const ViewPart& view) { return OnSource(view); });
}

// Ceiling mount, mode 4: over the circular source picture an outline drag puts the view's centre where the
// pointer is, whichever way it goes.
void TestFisheyeDrag::ceilingCircularSourceOutlineFollowsThePointer()
{
    m_install = kCeiling;
    m_mode = 4;
    FisheyeWindowMenu::Dewarp(m_video, 0, m_install, m_mode);
    if (QTest::currentTestFailed())
        return;
    DragEachWay(3, -1, [this](const ViewPart&) { return Middle(11); });
    for (int region = 1; region <= 3; ++region)
        DragEachWay(region, 1, [this](const ViewPart& view) { return OnSource(view); });
}

// Wall mount, mode 1: the whole window is one dewarped view, and a drag pans it.
void TestFisheyeDrag::wallSingleViewPans()
{
    m_install = kWall;
    m_mode = 1;
    FisheyeWindowMenu::Dewarp(m_video, 0, m_install, m_mode);
    if (QTest::currentTestFailed())
        return;
    const ViewPart view = View(0);
    QVERIFY2(view.width > 0 && view.width < 8192, qPrintable(Describe(view)));
    const auto middle = [this] {
        QRect surface;
        m_video->GetVideoPlayDlg()->GetWndRect(0, surface);
        return QPoint(surface.width() / 2, surface.height() / 2);
    };
    DragEachWay(0, -1, [&middle](const ViewPart&) { return middle(); });

    // The picture goes along with the pointer, as far as it went: a drag far short of an eighth of the window
    // pans too, and a long one pans by its length.
    FisheyePan::Surface pans;
    pans.top = E2EClient::MainWindow()->windowHandle();
    pans.onWindow = [this](const QPoint& p) { return OnWindow(m_video, 0, p); };
    pans.size = [this] {
        QRect surface;
        m_video->GetVideoPlayDlg()->GetWndRect(0, surface);
        return surface.size();
    };
    pans.view = [this] { return View(0); };
    const QString failure = FisheyePan::PanEachWay(pans);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // The panned view is where it was left after a restart: the camera played again opens dewarped as it was.
    const ViewPart panned = View(0);
    const QString restarted = m_client->Restart();
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    E2EClient::MainWindow()->resize(1280, 800);
    PlayFisheye();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(Record(m_video, 0).bFisheyeOn == 1 && Record(m_video, 0).nFishMode == m_mode, 20000);
    QCOMPARE(Record(m_video, 0).nFishInstall, m_install);
    QVERIFY2(View(0) == panned, qPrintable(Describe(View(0)) + QStringLiteral(", left at ") + Describe(panned)));
}

// Ceiling mount, mode 2: the operator drags the view's outline over the source picture while the camera's
// stream breaks; the client reconnects it, and the outline goes on following the pointer.
void TestFisheyeDrag::aDragGoesOnWhenTheStreamComesBack()
{
    m_install = kCeiling;
    m_mode = 2;
    FisheyeWindowMenu::Dewarp(m_video, 0, m_install, m_mode);
    if (QTest::currentTestFailed())
        return;
    QWindow* top = E2EClient::MainWindow()->windowHandle();
    QRect surface;
    m_video->GetVideoPlayDlg()->GetWndRect(0, surface);
    QTest::mouseMove(top, OnWindow(m_video, 0, surface.center()));
    QCoreApplication::processEvents();
    // Towards the lens's middle, where the view has room to go.
    const ViewPart before = View(0);
    const int way = before.x > 4096 ? -1 : 1;
    const QPoint from = OnSource(before);
    PressAndMove(from, QPoint(way, 0), 4);
    const ViewPart held = View(0);
    QVERIFY2((held.x - before.x) * way > 0, qPrintable(Describe(before) + QStringLiteral(" -> ") + Describe(held)));

    QSignalSpy started(m_video->GetRealPlayFunction(), &QRealPlayFunction::SignalFisheyeStreamOccur);
    const int session = Record(m_video, 0).nSessionId;
    Sim::MediaRules::Instance()->BreakStreams(kFisheyeSerial, 0);
    QTRY_VERIFY_WITH_TIMEOUT(Record(m_video, 0).nSessionId != session, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(started.count() > 0, 20000);
    // The page gives a fisheye stream that starts a second before it opens the stored dewarping again: the
    // drag goes on once that second is over.
    bool secondOver = false;
    QTimer::singleShot(1000, [&secondOver] { secondOver = true; });
    QTRY_VERIFY_WITH_TIMEOUT(secondOver, 20000);
    QCOMPARE(Record(m_video, 0).nFishMode, m_mode);

    for (int step = 5; step <= kDragPixels / 10; ++step)
        QTest::mouseMove(top, OnWindow(m_video, 0, from + QPoint(10 * step * way, 0)));
    QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, OnWindow(m_video, 0, from + QPoint(kDragPixels * way, 0)));
    const ViewPart after = View(0);
    QVERIFY2((after.x - held.x) * way > 0 && after.width == held.width,
             qPrintable(QStringLiteral("held %1, after %2").arg(Describe(held), Describe(after))));
}

QTEST_MAIN(TestFisheyeDrag)
#include "tst_fisheyedrag.moc"
