#include <QtTest>

#include "RealPlayCtrl/cezoommanager.h"
#include "RealPlayCtrl/playingportfixture.h"

namespace {

// What the window area hears from the zoom manager, in order.
struct AreaLog
{
    QStringList calls;
    void SetWndZoomed(int wnd, bool full) { calls << QStringLiteral("wnd %1 %2").arg(wnd).arg(full); }
    void SetFishRegionZoomed(int wnd, int region, bool full)
    {
        calls << QStringLiteral("region %1 %2 %3").arg(wnd).arg(region).arg(full);
    }
};

QRect Corners(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

class TestCEZoomManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void levelTable_data();
    void levelTable();
    void wheelStepsInAndOut();
    void rectangleZoom();
    void dragPansWithinThePicture();
    void fisheyeRegionZoomsOnItsOwn();
    void registration();
    void faultsFailWithoutChange_data();
    void faultsFailWithoutChange();
    void windowShrunkToNothingWhileZoomed();

private:
    static constexpr int kWnd = 3;

    // The cursor over a point of the window.
    void PointAt(int x, int y) { QCursor::setPos(m_play->window->mapToGlobal(QPoint(x, y))); }
    QRect Shown(int region = 1)
    {
        QRect rect;
        QSize size;
        if (!m_zoom->GetZoomRect(Surface(), rect, size, region))
            return QRect(-7, -7, 1, 1);
        return rect;
    }
    QWidget* Surface() const { return m_play->window.get(); }
    QRect LastSent() const
    {
        const auto& zooms = m_play->render->zooms;
        return zooms.empty() ? QRect(-7, -7, 1, 1) : zooms.back().rect;
    }
    int Sent() const { return int(m_play->render->zooms.size()); }

    std::unique_ptr<PlayingPortFixture> m_play;
    std::unique_ptr<CEZoomManager> m_zoom;
    AreaLog m_area;
};

void TestCEZoomManager::init()
{
    m_play.reset(new PlayingPortFixture(QSize(1920, 1080), QSize(960, 540)));
    QVERIFY(m_play->WaitPlaying());
    m_zoom.reset(new CEZoomManager);
    QCOMPARE(m_zoom->SetRenderComponent(m_play->render.get()), 0);
    m_area = AreaLog();
    m_zoom->SetVideoPlayDlg(&m_area);
    QCOMPARE(m_zoom->AddPort(Surface(), m_play->port), 0);
}

void TestCEZoomManager::cleanup()
{
    m_zoom.reset();
    m_play.reset();
}

void TestCEZoomManager::levelTable_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("levels");
    QTest::addColumn<QRect>("last");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("level");
    const QSize hd(1920, 1080);
    const QRect tenth = Corners(0, 0, 192, 108);
    QTest::newRow("full hd, wide zoom") << hd << 10 << tenth << 1801 << 0;
    QTest::newRow("full hd, between 7 and 8") << hd << 10 << tenth << 481 << 7;
    QTest::newRow("full hd, exactly level 8") << hd << 10 << tenth << 384 << 8;
    QTest::newRow("full hd, below a tenth") << hd << 10 << tenth << 100 << 9;
    QTest::newRow("ten pixels") << QSize(10, 10) << 10 << Corners(0, 0, 1, 1) << 5 << 5;
    // Levels stop at the first one no narrower than the one before: 5, 4, 4.
    QTest::newRow("five pixels") << QSize(5, 5) << 3 << Corners(0, 0, 4, 4) << 1 << 2;
}

void TestCEZoomManager::levelTable()
{
    QFETCH(QSize, picture);
    QFETCH(int, levels);
    QFETCH(QRect, last);
    QFETCH(int, width);
    QFETCH(int, level);
    const std::map<int, QRect> table = CEZoomManager::BuildLevelTable(picture.width(), picture.height());
    QCOMPARE(int(table.size()), levels);
    QCOMPARE(table.begin()->second, Corners(0, 0, picture.width(), picture.height()));
    QCOMPARE(table.rbegin()->second, last);
    QCOMPARE(CEZoomManager::FindLevel(table, width), level);

    QVERIFY(CEZoomManager::IsZoomRectValid(10, 41, 0, 31));
    QVERIFY(!CEZoomManager::IsZoomRectValid(10, 40, 0, 31));
    QVERIFY(!CEZoomManager::IsZoomRectValid(10, 41, 5, 35));
}

void TestCEZoomManager::wheelStepsInAndOut()
{
    // 1920 x 1080 in a 960 x 540 window, cursor in the middle: level 1 around the middle.
    PointAt(480, 270);
    QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, true, 1, true), 0);
    QCOMPARE(Shown(), Corners(96, 54, 1824, 1026));
    QCOMPARE(LastSent(), Corners(96, 54, 1824, 1026));
    QCOMPARE(m_area.calls, QStringList{"wnd 3 0"});

    // In again with the cursor on the top-left corner: that corner of the view stays where it is.
    PointAt(0, 0);
    QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, true, 1, true), 0);
    QCOMPARE(Shown(), Corners(96, 54, 1632, 918));
    // Out with the cursor on the bottom-right corner: the view would leave the picture and is pulled back in.
    PointAt(959, 539);
    QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, false, 1, true), 0);
    QCOMPARE(Shown(), Corners(0, 0, 1728, 972));
    QCOMPARE(LastSent(), Corners(0, 0, 1728, 972));

    // Eight more steps in reach level 9, a tenth of the picture; further steps change nothing.
    PointAt(480, 270);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, true, 1, true), 0);
    const QRect deepest = Shown();
    QCOMPARE(deepest.right() - deepest.left(), 192);
    QCOMPARE(deepest.bottom() - deepest.top(), 108);
    const int sent = Sent();
    QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, true, 1, true), 0);
    QCOMPARE(Sent(), sent);
    QCOMPARE(Shown(), deepest);

    // Back out to level 1, then the last step shows the whole picture and the window is no longer zoomed.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, false, 1, true), 0);
    m_area.calls.clear();
    QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, false, 1, true), 0);
    QCOMPARE(LastSent(), Corners(0, 0, 1920, 1080));
    QCOMPARE(m_area.calls, QStringList{"wnd 3 1"});
    QVERIFY(Shown().isNull());
    QTRY_VERIFY(m_play->ShowsChannel());
    // Out at the full picture: nothing to do.
    QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, false, 1, true), 0);
    QCOMPARE(Sent(), sent + 9);
}

void TestCEZoomManager::rectangleZoom()
{
    // 20 picture pixels wide: refused, nothing sent.
    QCOMPARE(m_zoom->ZoomByRect(Surface(), kWnd, 100, 100, 110, 300, 1, true), -1);
    QCOMPARE(Sent(), 0);

    // The lower part of the picture: the tag along the top edge leaves the window.
    QCOMPARE(m_zoom->ZoomByRect(Surface(), kWnd, 0, 300, 959, 539, 1, true), 0);
    QCOMPARE(LastSent(), Corners(0, 601, 1920, 1080));
    QCOMPARE(m_area.calls, QStringList{"wnd 3 0"});
    QTRY_VERIFY(!m_play->ShowsChannel());
    // The reset rectangle: the whole picture again, and the window is told it is back at full size.
    QCOMPARE(m_zoom->ZoomByRect(Surface(), kWnd, 1, 1, 1, 1, 1, true), 0);
    QVERIFY(LastSent().isNull());
    QVERIFY(Shown().isNull());
    QCOMPARE(m_area.calls.last(), QStringLiteral("wnd 3 1"));
    QTRY_VERIFY(m_play->ShowsChannel());

    // Corners in either order give the same rectangle.
    QCOMPARE(m_zoom->ZoomByRect(Surface(), kWnd, 480, 270, 240, 135, 1, true), 0);
    QCOMPARE(Shown(), Corners(480, 270, 961, 541));
    QCOMPARE(m_zoom->ResetZoom(Surface(), true), 0);
    QCOMPARE(m_zoom->ZoomByRect(Surface(), kWnd, 240, 135, 480, 270, 1, true), 0);
    QCOMPARE(Shown(), Corners(480, 270, 961, 541));
    // That is level 7: zoomed, so another rectangle only settles the view and zooms no further.
    const int sent = Sent();
    QCOMPARE(m_zoom->ZoomByRect(Surface(), kWnd, 100, 100, 400, 300, 1, true), 0);
    QCOMPARE(Sent(), sent);
    QCOMPARE(Shown(), Corners(480, 270, 961, 541));

    // A wide rectangle stays at level 0, so the next one zooms into it by the share the first one left.
    QCOMPARE(m_zoom->ResetZoom(Surface(), true), 0);
    QCOMPARE(m_zoom->ZoomByRect(Surface(), kWnd, 0, 0, 900, 500, 1, true), 0);
    QCOMPARE(Shown(), Corners(0, 0, 1801, 1001));
    QCOMPARE(m_zoom->ZoomByRect(Surface(), kWnd, 100, 100, 400, 300, 1, true), 0);
    QCOMPARE(Shown(), Corners(187, 185, 751, 557));
    QCOMPARE(LastSent(), Corners(187, 185, 751, 557));
}

void TestCEZoomManager::dragPansWithinThePicture()
{
    // Not zoomed: nothing to drag.
    QCOMPARE(m_zoom->MoveZoomRect(Surface(), 100, 100, 200, 100), 0);
    QCOMPARE(Sent(), 0);

    PointAt(480, 270);
    QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, true, 1, true), 0); // (96, 54)-(1824, 1026)

    // Right by 100 of 960 window pixels: 200 picture pixels left, stopped at the left edge.
    QCOMPARE(m_zoom->MoveZoomRect(Surface(), 100, 100, 200, 100), 0);
    QCOMPARE(Shown(), Corners(0, 54, 1728, 1026));
    QCOMPARE(LastSent(), Corners(0, 54, 1728, 1026));
    // Each move counts from where the drag started: left by 30 is 60 picture pixels right of it.
    QCOMPARE(m_zoom->MoveZoomRect(Surface(), 200, 100, 170, 100), 0);
    QCOMPARE(Shown(), Corners(156, 54, 1884, 1026));
    // Far left and up: stopped at the right and bottom edges, the size kept.
    QCOMPARE(m_zoom->MoveZoomRect(Surface(), 900, 500, 100, 100), 0);
    QCOMPARE(Shown(), Corners(192, 108, 1920, 1080));

    // The release settles the view; the next drag starts from it. Down by 27 rows is 54 picture rows up.
    QCOMPARE(m_zoom->ZoomByRect(Surface(), kWnd, 900, 500, 100, 100, 1, true), 0);
    QCOMPARE(m_zoom->MoveZoomRect(Surface(), 0, 0, 0, 27), 0);
    QCOMPARE(Shown(), Corners(192, 54, 1920, 1026));
}

void TestCEZoomManager::fisheyeRegionZoomsOnItsOwn()
{
    // A dewarped region zooms in the manager only: the render is not told, the pane hears the region's state.
    PointAt(480, 270);
    QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, true, 2, false), 0);
    QCOMPARE(Shown(2), Corners(96, 54, 1824, 1026));
    QVERIFY(Shown(1).isNull());
    QCOMPARE(Sent(), 0);
    QCOMPARE(m_area.calls, QStringList{"region 3 1 0"});

    QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, false, 2, false), 0);
    QVERIFY(Shown(2).isNull());
    QCOMPARE(m_area.calls.last(), QStringLiteral("region 3 1 1"));

    // Too small a rectangle in region 4: refused, and the region is reported at normal size.
    QCOMPARE(m_zoom->ZoomByRect(Surface(), kWnd, 10, 10, 20, 20, 4, false), -1);
    QCOMPARE(m_area.calls.last(), QStringLiteral("region 3 3 1"));
    QCOMPARE(m_zoom->ZoomByRect(Surface(), kWnd, 0, 0, 480, 270, 4, false), 0);
    QCOMPARE(m_area.calls.last(), QStringLiteral("region 3 3 0"));
    QCOMPARE(Shown(4), Corners(0, 0, 961, 541));
    QCOMPARE(Sent(), 0);

    // Regions outside 1 to 4 do not exist.
    QRect rect;
    QSize size;
    QVERIFY(!m_zoom->GetZoomRect(Surface(), rect, size, 5));
    QVERIFY(!m_zoom->GetZoomRect(Surface(), rect, size, 0));
    QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, true, 5, true), -1);
    QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, true, 0, true), -1);
    QCOMPARE(m_zoom->ZoomByRect(Surface(), kWnd, 0, 0, 480, 270, 0, true), -1);
    QVERIFY(m_zoom->GetZoomRect(Surface(), rect, size, 4));
    QCOMPARE(size, QSize(1920, 1080));
}

void TestCEZoomManager::registration()
{
    QCOMPARE(m_zoom->AddPort(Surface(), m_play->port), -1);
    QCOMPARE(m_zoom->AddPort(nullptr, m_play->port), -1);
    PointAt(480, 270);
    QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, true, 1, true), 0);
    QVERIFY(!Shown().isNull());

    // A window bound again (a new stream) starts from the full picture.
    QCOMPARE(m_zoom->RemovePort(Surface()), 0);
    QCOMPARE(m_zoom->RemovePort(Surface()), -1);
    QCOMPARE(m_zoom->OnMouseWheel(Surface(), kWnd, true, 1, true), -1);
    QCOMPARE(m_zoom->ResetZoom(Surface(), true), -1);
    QCOMPARE(m_zoom->AddPort(Surface(), m_play->port), 0);
    QVERIFY(Shown().isNull());
    QCOMPARE(m_zoom->MoveZoomRect(Surface(), 0, 0, 100, 100), 0);
    QCOMPARE(Sent(), 1);
}

void TestCEZoomManager::faultsFailWithoutChange_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("no render component") << "norender";
    QTest::newRow("picture size unknown") << "nosize";
    QTest::newRow("picture of zero width") << "zerowidth";
    QTest::newRow("picture of zero height") << "zeroheight";
    QTest::newRow("window one pixel wide") << "thinwindow";
    QTest::newRow("cursor outside the window") << "outside";
}

void TestCEZoomManager::faultsFailWithoutChange()
{
    QFETCH(QString, fault);
    PointAt(480, 270);
    std::unique_ptr<CEZoomManager> bare;
    CEZoomManager* zoom = m_zoom.get();
    if (fault == "norender") {
        bare.reset(new CEZoomManager);
        QCOMPARE(bare->SetRenderComponent(nullptr), -1);
        QCOMPARE(bare->AddPort(Surface(), m_play->port), 0);
        zoom = bare.get();
    } else if (fault == "nosize") {
        m_play->render->FakeStatistics(-1, 1920, 1080);
    } else if (fault == "zerowidth") {
        m_play->render->FakeStatistics(0, 0, 1080);
    } else if (fault == "zeroheight") {
        m_play->render->FakeStatistics(0, 1920, 0);
    } else if (fault == "thinwindow") {
        m_play->window->resize(1, 540);
        QTRY_COMPARE(m_play->window->width(), 1);
        PointAt(0, 270);
    } else if (fault == "outside") {
        PointAt(961, 270);
    }

    const bool cursorOnly = fault == "outside" || fault == "thinwindow";
    QCOMPARE(zoom->OnMouseWheel(Surface(), kWnd, true, 1, true), -1);
    if (fault != "outside") {
        QCOMPARE(zoom->ZoomByRect(Surface(), kWnd, 0, 0, 480, 270, 1, true), -1);
        QCOMPARE(zoom->MoveZoomRect(Surface(), 0, 0, 100, 100), cursorOnly ? 0 : -1);
    }
    QCOMPARE(Sent(), 0);
    QVERIFY(m_area.calls.isEmpty());
    QRect rect;
    QSize size;
    QCOMPARE(zoom->GetZoomRect(Surface(), rect, size, 1), fault != "norender");
    QVERIFY(rect.isNull());
}

void TestCEZoomManager::windowShrunkToNothingWhileZoomed()
{
    // A surface inside the window, zoomed, then laid out to no size: every gesture fails instead of dividing
    // by its size.
    QWidget surface(m_play->window.get());
    surface.setGeometry(0, 0, 960, 540);
    surface.show();
    QCOMPARE(m_zoom->AddPort(&surface, m_play->port), 0);
    QCursor::setPos(surface.mapToGlobal(QPoint(480, 270)));
    QCOMPARE(m_zoom->OnMouseWheel(&surface, kWnd, true, 1, true), 0);
    const int sent = Sent();

    surface.resize(0, 0);
    QCOMPARE(m_zoom->MoveZoomRect(&surface, 0, 0, 100, 100), -1);
    QCOMPARE(m_zoom->OnMouseWheel(&surface, kWnd, true, 1, true), -1);
    QCOMPARE(m_zoom->ResetZoom(&surface, false), 0);
    QCOMPARE(m_zoom->ZoomByRect(&surface, kWnd, 0, 0, 100, 100, 1, true), -1);
    QCOMPARE(Sent(), sent);
    QCOMPARE(m_zoom->RemovePort(&surface), 0);
}

QTEST_MAIN(TestCEZoomManager)
#include "tst_cezoommanager.moc"
