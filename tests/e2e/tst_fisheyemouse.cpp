// End to end: the operator adds the site's fisheye camera, opens Live View from the home page and
// double-clicks the camera in the group tree; from the window's menu the picture is dewarped (ceiling
// mount, one source and four views). With the mouse over a view, a drag turns that view and a wheel turn
// zooms it, as the render reports; the mouse over the source picture marks the view outlines.

#include <memory>

#include <QWheelEvent>
#include <QtTest>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/fisheyewindowmenu.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"

namespace {

const char kFisheyeName[] = "Hall Fisheye";
// The ceiling mount and its layout of the source picture beside four dewarped views (sub-windows 12 to 16).
const int kCeilingMount = 1;
const int kOnePlusFour = 7;
const int kSourceRegion = 12;
const int kFirstView = 13;

using FisheyeWindowMenu::ViewOf;
using FisheyeWindowMenu::Describe;
using FisheyeWindowMenu::Record;
using FisheyeWindowMenu::ViewPart;

} // namespace

class TestFisheyeMouse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void dewarpedViewFollowsTheMouse();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestFisheyeMouse::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestFisheyeMouse::cleanupTestCase()
{
    m_client.reset();
}

void TestFisheyeMouse::dewarpedViewFollowsTheMouse()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    QVERIFY(E2EClient::AddSiteDevice(kFisheyeName, "192.168.1.67") >= 0);

    // The camera's node double-clicked with the first window selected: the fisheye picture plays there.
    QRealMonitorDlg* page = FisheyeWindowMenu::PlayInFirstWindow(QString::fromLatin1(kFisheyeName));
    QVERIFY(page != nullptr);
    QRealPlayCtrl* video = page->GetPlayCtrl();

    // Dewarped from the window menu: the ceiling mount, then the layout of one source and four views.
    FisheyeWindowMenu::Dewarp(video, 0, kCeilingMount, kOnePlusFour);
    if (QTest::currentTestFailed())
        return;
    const int port = Record(video, 0).nPlayPort;

    // A point inside the first view and one on the source picture, as the window area numbers them.
    QWidget* surface = FisheyeWindowMenu::Surface(video, 0);
    QVERIFY(surface != nullptr);
    const int w = surface->width() - 1;
    const int h = surface->height() - 1;
    const QPoint inView(int(w * 0.45), h / 4);
    const QPoint onSource(w / 8, h / 2);
    QCOMPARE(video->GetFishRegionByPoint(kOnePlusFour, 0, inView.x(), inView.y()), kFirstView);
    QCOMPARE(video->GetFishRegionByPoint(kOnePlusFour, 0, onSource.x(), onSource.y()), kSourceRegion);
    QWindow* top = window->windowHandle();
    QVERIFY(top != nullptr);

    // The pointer rests on the view, then drags it upwards: the view turns, showing a lower part of the picture.
    const ViewPart before = ViewOf(port, kCeilingMount, kOnePlusFour, 1);
    QTest::mouseMove(top, FisheyeWindowMenu::OnWindow(video, 0, inView + QPoint(0, 4)));
    QTest::mouseMove(top, FisheyeWindowMenu::OnWindow(video, 0, inView));
    QTest::mousePress(top, Qt::LeftButton, Qt::NoModifier, FisheyeWindowMenu::OnWindow(video, 0, inView));
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(top, FisheyeWindowMenu::OnWindow(video, 0, inView - QPoint(0, step * 10)));
    QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, FisheyeWindowMenu::OnWindow(video, 0, inView - QPoint(0, 40)));
    const ViewPart dragged = ViewOf(port, kCeilingMount, kOnePlusFour, 1);
    QVERIFY2(dragged.y != before.y,
             qPrintable(QStringLiteral("before %1, after the drag %2").arg(Describe(before), Describe(dragged))));
    QCOMPARE(dragged.width, before.width);

    // A wheel turn forward over the view zooms it in: the view shows a smaller part of the picture.
    QSinglePlayMnger* pane = video->GetVideoPlayDlg()->GetVideoWindow()->GetPane(0);
    QTest::mouseMove(top, FisheyeWindowMenu::OnWindow(video, 0, inView + QPoint(0, 4)));
    QTest::mouseMove(top, FisheyeWindowMenu::OnWindow(video, 0, inView));
    const QPoint wheelAt = pane->mapFrom(surface->window(), FisheyeWindowMenu::OnWindow(video, 0, inView));
    QWheelEvent wheel(wheelAt, pane->mapToGlobal(wheelAt), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &wheel);
    const ViewPart zoomed = ViewOf(port, kCeilingMount, kOnePlusFour, 1);
    QVERIFY2(zoomed.width < dragged.width,
             qPrintable(QStringLiteral("before %1, after the wheel %2").arg(Describe(dragged), Describe(zoomed))));
    // The other views stay as they were.
    QCOMPARE(ViewOf(port, kCeilingMount, kOnePlusFour, 2).width, before.width);

    // The pointer over the source picture: the view outlines are drawn there.
    QTest::mouseMove(top, FisheyeWindowMenu::OnWindow(video, 0, onSource + QPoint(4, 0)));
    QTest::mouseMove(top, FisheyeWindowMenu::OnWindow(video, 0, onSource));
    QCoreApplication::processEvents();
    QVERIFY(GrabScreen(window->frameGeometry())
                .save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_fisheyemouse.png")));
}

QTEST_MAIN(TestFisheyeMouse)
#include "tst_fisheyemouse.moc"
