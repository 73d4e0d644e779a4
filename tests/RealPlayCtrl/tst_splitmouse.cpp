// The live-view page steers the regions of a window split into an overview and enlarged cells with the
// mouse: a drag in a cell moves the part of the picture the cell shows, a drag of a region's frame in the
// overview moves that region, and a wheel turn over a cell zooms it.

#include <memory>

#include <QWheelEvent>
#include <QtTest>

#include "RealPlayCtrl/picsplitregions.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "monitorpagefixture.h"
#include "nexa/lumarender.h"

class TestSplitMouse : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dragsAndWheelEditTheRegions();

private:
    QWidget* Surface() const
    {
        return reinterpret_cast<QWidget*>(quintptr(m_fx->Ctrl()->GetVideoPlayDlg()->GetWndHandle(0)));
    }
    // A point of window 0's play surface in its top-level window, where real mouse events arrive.
    QPoint OnWindow(const QPoint& surfacePoint) const
    {
        return Surface()->mapTo(Surface()->window(), surfacePoint);
    }
    // The pointer comes to rest at the point (the first move of a pointer mode only starts it).
    void Hover(QWindow* top, const QPoint& at) const
    {
        QTest::mouseMove(top, OnWindow(at + QPoint(2, 2)));
        QTest::mouseMove(top, OnWindow(at));
    }

    std::unique_ptr<MonitorPageFixture> m_fx;
};

void TestSplitMouse::init()
{
    m_fx.reset(new MonitorPageFixture);
    QVERIFY(m_fx->Start());
    QVERIFY(m_fx->NewPage());
    // The page steers windows with the mouse only with its right bar.
    m_fx->page->SetRightBar(new QRealRightBar(m_fx->page.get()));
}

void TestSplitMouse::cleanup()
{
    m_fx.reset();
}

void TestSplitMouse::dragsAndWheelEditTheRegions()
{
    QRealPlayCtrl* ctrl = m_fx->Ctrl();
    ctrl->SetSplitNum(1);
    LivePlayFixture::Play(ctrl, 0, m_fx->Channel(2));
    QCOMPARE(ctrl->SetSelectedWnd(0), 0);
    const int port = m_fx->Record(0).nPlayPort;
    QSize picture;
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        int width = 0;
        int height = 0;
        if (m_fx->live->render->GetPictureSize(port, &width, &height) != 0 || width <= 0 || height <= 0)
            return false;
        picture = QSize(width, height);
        return true;
    }(), 10000);
    QRealPlayFunction* engine = ctrl->GetRealPlayFunction();
    // The split as the window menu switches it on: the digital-zoom pointer mode, then the split.
    ctrl->SetWndEZoom(0, true);
    engine->SetWndPicSplit(0, 1);
    QCOMPARE(m_fx->Record(0).nSplitKind, 1);
    const std::string channel = m_fx->Channel(2).toStdString();
    auto region = [&](int index) { return engine->GetPicSplitStore().Regions(1, channel)->at(index); };
    QWindow* top = m_fx->page->windowHandle();
    QVERIFY(top != nullptr);

    // The picture dragged in region 0's cell (top right) 20 left and 10 up: the region moves 20 and 10
    // window pixels' worth of picture right and down.
    // The page's layout settles after the split is switched on: the picture's scale is read once the surface
    // keeps its size (the drag maps window pixels with the size it has then).
    QSize settled;
    QTRY_VERIFY([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QSize now = Surface()->size();
        const bool same = now == settled;
        settled = now;
        return same;
    }());
    const int w = settled.width();
    const int h = settled.height();
    const QPoint inCell0(3 * w / 4, h / 4);
    QCOMPARE(ctrl->GetPicSplitRegionByPoint(0, 1, inCell0.x(), inCell0.y()), 1);
    const PicSplitRegion before = region(0);
    Hover(top, inCell0);
    QTest::mousePress(top, Qt::LeftButton, Qt::NoModifier, OnWindow(inCell0));
    QTest::mouseMove(top, OnWindow(inCell0 - QPoint(10, 5)));
    QTest::mouseMove(top, OnWindow(inCell0 - QPoint(20, 10)));
    QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, OnWindow(inCell0 - QPoint(20, 10)));
    const int dx = 20 * picture.width() / w;
    const int dy = 10 * picture.height() / h;
    QCOMPARE(Surface()->size(), settled);
    QCOMPARE(region(0).left, before.left + dx);
    QCOMPARE(region(0).top, before.top + dy);
    QCOMPARE(region(0).right - region(0).left, before.right - before.left);
    QVERIFY(region(1) == PicSplitGeometry::DefaultRegions(1, picture.width(), picture.height()).at(1));

    // Region 1's frame in the overview (top left) dragged 8 right and 6 up: it moves twice that much in the
    // overview's scale.
    const PicSplitRegion frame = region(1);
    const QPoint inFrame1(((frame.left + frame.right) / 2 * w / picture.width()) / 2,
                          ((frame.top + frame.bottom) / 2 * h / picture.height()) / 2);
    QCOMPARE(ctrl->GetPicSplitRegionByPoint(0, 1, inFrame1.x(), inFrame1.y()), 0);
    Hover(top, inFrame1);
    QTest::mousePress(top, Qt::LeftButton, Qt::NoModifier, OnWindow(inFrame1));
    QTest::mouseMove(top, OnWindow(inFrame1 + QPoint(1, 0)));
    QTest::mouseMove(top, OnWindow(inFrame1 + QPoint(8, -6)));
    QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, OnWindow(inFrame1 + QPoint(8, -6)));
    QCOMPARE(region(1).left, frame.left + 2 * (8 * picture.width() / w));
    QCOMPARE(region(1).top, frame.top + 2 * (-6 * picture.height() / h));
    QCOMPARE(region(1).right - region(1).left, frame.right - frame.left);

    // A wheel turn forward over the cell zooms it in: its region covers less of the picture; the others stay.
    const PicSplitRegion moved = region(0);
    Hover(top, inCell0);
    QSinglePlayMnger* pane = ctrl->GetVideoPlayDlg()->GetVideoWindow()->GetPane(0);
    const QPoint at = pane->mapFrom(pane->window(), OnWindow(inCell0));
    QWheelEvent wheel(at, pane->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &wheel);
    QVERIFY2(region(0).right - region(0).left < moved.right - moved.left,
             qPrintable(QStringLiteral("width %1 before, %2 after")
                            .arg(moved.right - moved.left)
                            .arg(region(0).right - region(0).left)));
    QVERIFY(region(2) == PicSplitGeometry::DefaultRegions(1, picture.width(), picture.height()).at(2));
}

QTEST_MAIN(TestSplitMouse)
#include "tst_splitmouse.moc"
