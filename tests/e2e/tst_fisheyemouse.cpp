// End to end: the operator adds the site's fisheye camera, opens Live View from the home page and
// double-clicks the camera in the group tree; from the window's menu the picture is dewarped (ceiling
// mount, one source and four views). With the mouse over a view, a drag turns that view and a wheel turn
// zooms it, as the render reports; the mouse over the source picture marks the view outlines.

#include <functional>
#include <memory>

#include <QMenu>
#include <QTimer>
#include <QWheelEvent>
#include <QWidgetAction>
#include <QtTest>

#include "Fisheye/qfisheyedisplaymenu.h"
#include "Fisheye/qfisheyeinstallmenu.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/Common/qtaluievent.h"
#include "meridcomponent/grouptreectrl.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/shownnode.h"

namespace {

const char kFisheyeName[] = "Hall Fisheye";
// The ceiling mount and its layout of the source picture beside four dewarped views (sub-windows 12 to 16).
const int kCeilingMount = 1;
const int kOnePlusFour = 7;
const int kSourceRegion = 12;
const int kFirstView = 13;

WndPlayInfo_t Record(QRealPlayCtrl* video, int wnd)
{
    WndPlayInfo_t record;
    video->GetWndPlayInfo(wnd, &record);
    return record;
}

QWidget* Surface(QRealPlayCtrl* video, int wnd)
{
    return reinterpret_cast<QWidget*>(quintptr(video->GetVideoPlayDlg()->GetWndHandle(wnd)));
}

// The part of the picture a dewarped view shows, as the render reports it.
struct ViewPart
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ViewPart& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

ViewPart ViewOf(int port, int installType, int mode, int regionIndex)
{
    ViewPart view;
    int16_t points[320];
    int offset = 0;
    TalClientApp().m_pRenderComponent->GetFisheyePointInfo(port, installType, mode, regionIndex, 0, nullptr, nullptr,
                                                           nullptr, nullptr, points, 0, 0, &view.x, &view.y,
                                                           &view.width, &view.height, &offset);
    return view;
}

QString Describe(const ViewPart& v)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(v.x).arg(v.y).arg(v.width).arg(v.height);
}

} // namespace

class TestFisheyeMouse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void dewarpedViewFollowsTheMouse();

private:
    // The operator right-clicks the window and, in the window menu's submenu of that title, clicks the
    // button the pick gives from the popup widget the submenu shows.
    void ChooseFromWindowMenu(QRealPlayCtrl* video, int wnd, const QString& submenu,
                              const std::function<PixmapButtonEx*(QWidget*)>& pick);
    // Real mouse events on the top-level window at a point of the window's play surface.
    QPoint OnWindow(QRealPlayCtrl* video, int wnd, const QPoint& surfacePoint) const;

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

QPoint TestFisheyeMouse::OnWindow(QRealPlayCtrl* video, int wnd, const QPoint& surfacePoint) const
{
    QWidget* surface = Surface(video, wnd);
    return surface->mapTo(surface->window(), surfacePoint);
}

void TestFisheyeMouse::ChooseFromWindowMenu(QRealPlayCtrl* video, int wnd, const QString& submenu,
                                            const std::function<PixmapButtonEx*(QWidget*)>& pick)
{
    bool handled = false;
    QString missing;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || handled || menu->menuAction()->text() == submenu)
            return;
        handled = true;
        QMenu* inner = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == submenu && action->menu() != nullptr)
                inner = action->menu();
        }
        if (inner == nullptr || !inner->menuAction()->isEnabled()) {
            missing = QStringLiteral("no enabled entry \"%1\"").arg(submenu);
            menu->close();
            return;
        }
        menu->setActiveAction(inner->menuAction());
        QTest::keyClick(menu, Qt::Key_Right);
        QWidget* popup = nullptr;
        for (QAction* action : inner->actions()) {
            if (auto* widgetAction = qobject_cast<QWidgetAction*>(action))
                popup = widgetAction->defaultWidget();
        }
        PixmapButtonEx* button = popup != nullptr ? pick(popup) : nullptr;
        if (button == nullptr || !button->isEnabled()) {
            missing = QStringLiteral("no enabled button in \"%1\"").arg(submenu);
            menu->close();
            return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
    });
    poll.start();
    QSinglePlayMnger* pane = video->GetVideoPlayDlg()->GetVideoWindow()->GetPane(wnd);
    QTest::mouseClick(pane, Qt::RightButton, Qt::NoModifier, pane->rect().center());
    QVERIFY(handled);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

void TestFisheyeMouse::dewarpedViewFollowsTheMouse()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    QVERIFY(E2EClient::AddSiteDevice(kFisheyeName, "192.168.1.67") >= 0);

    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(page != nullptr);
    QRealPlayCtrl* video = page->GetPlayCtrl();
    QRealRightBar* bar = page->GetRightBar();
    QVERIFY(bar != nullptr);

    // The camera's node double-clicked with the first window selected: the fisheye picture plays there.
    MeridComponent::DeviceTreeCtrl* tree = bar->GetGroupTree();
    const QModelIndex node = WaitForShownNode(tree->model(), QString::fromLatin1(kFisheyeName), 10000);
    QVERIFY(node.isValid());
    QCOMPARE(video->SetSelectedWnd(0), 0);
    tree->scrollTo(node);
    QTRY_VERIFY_WITH_TIMEOUT(tree->indexAt(tree->visualRect(node).center()) == node, 10000);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    QTRY_VERIFY_WITH_TIMEOUT(Record(video, 0).nState == 1, 10000);
    QRealPlayFunction* engine = video->GetRealPlayFunction();
    QTRY_VERIFY_WITH_TIMEOUT(engine->GetFisheyeType(0) == 1, 10000);

    // Dewarped from the window menu: the ceiling mount, then the layout of one source and four views.
    ChooseFromWindowMenu(video, 0, QStringLiteral("Fisheye Install"), [](QWidget* popup) {
        auto* install = qobject_cast<QFisheyeInstallMenu*>(popup);
        return install != nullptr ? install->Button(kCeilingMount) : nullptr;
    });
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(Record(video, 0).bFisheyeOn == 1 && Record(video, 0).nFishInstall == kCeilingMount);
    ChooseFromWindowMenu(video, 0, QStringLiteral("Fisheye View"), [](QWidget* popup) {
        auto* display = qobject_cast<QFisheyeDisplayMenu*>(popup);
        if (display == nullptr)
            return static_cast<PixmapButtonEx*>(nullptr);
        const int at = QFisheyeDisplayMenu::GroupModes(kCeilingMount).indexOf(kOnePlusFour);
        const QList<PixmapButtonEx*> buttons = display->GroupButtons(kCeilingMount);
        return at >= 0 && at < buttons.size() ? buttons.at(at) : nullptr;
    });
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(Record(video, 0).nFishMode, kOnePlusFour);
    const int port = Record(video, 0).nPlayPort;

    // A point inside the first view and one on the source picture, as the window area numbers them.
    QWidget* surface = Surface(video, 0);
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
    QTest::mouseMove(top, OnWindow(video, 0, inView + QPoint(0, 4)));
    QTest::mouseMove(top, OnWindow(video, 0, inView));
    QTest::mousePress(top, Qt::LeftButton, Qt::NoModifier, OnWindow(video, 0, inView));
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(top, OnWindow(video, 0, inView - QPoint(0, step * 10)));
    QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, OnWindow(video, 0, inView - QPoint(0, 40)));
    const ViewPart dragged = ViewOf(port, kCeilingMount, kOnePlusFour, 1);
    QVERIFY2(dragged.y != before.y,
             qPrintable(QStringLiteral("before %1, after the drag %2").arg(Describe(before), Describe(dragged))));
    QCOMPARE(dragged.width, before.width);

    // A wheel turn forward over the view zooms it in: the view shows a smaller part of the picture.
    QSinglePlayMnger* pane = video->GetVideoPlayDlg()->GetVideoWindow()->GetPane(0);
    QTest::mouseMove(top, OnWindow(video, 0, inView + QPoint(0, 4)));
    QTest::mouseMove(top, OnWindow(video, 0, inView));
    const QPoint wheelAt = pane->mapFrom(surface->window(), OnWindow(video, 0, inView));
    QWheelEvent wheel(wheelAt, pane->mapToGlobal(wheelAt), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &wheel);
    const ViewPart zoomed = ViewOf(port, kCeilingMount, kOnePlusFour, 1);
    QVERIFY2(zoomed.width < dragged.width,
             qPrintable(QStringLiteral("before %1, after the wheel %2").arg(Describe(dragged), Describe(zoomed))));
    // The other views stay as they were.
    QCOMPARE(ViewOf(port, kCeilingMount, kOnePlusFour, 2).width, before.width);

    // The pointer over the source picture: the view outlines are drawn there.
    QTest::mouseMove(top, OnWindow(video, 0, onSource + QPoint(4, 0)));
    QTest::mouseMove(top, OnWindow(video, 0, onSource));
    QCoreApplication::processEvents();
    QVERIFY(GrabScreen(window->frameGeometry())
                .save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_fisheyemouse.png")));
}

QTEST_MAIN(TestFisheyeMouse)
#include "tst_fisheyemouse.moc"
