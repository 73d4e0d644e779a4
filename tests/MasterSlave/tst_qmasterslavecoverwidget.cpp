// The master camera's calibration point marker over a video area, offscreen: where a fisheye marker is
// pulled onto its lens circle, this one stops at the edge of the area, also on a zoomed picture. The rest of
// its behaviour is the fisheye marker's, tested there.

#include <memory>

#include <QSignalSpy>
#include <QtTest>

#include "MasterSlave/qmasterslavecoverwidget.h"

namespace {

constexpr int kMarker = 35;
constexpr int kHalf = kMarker / 2;

QPoint Centre(const QWidget& marker)
{
    return marker.pos() + QPoint(kHalf, kHalf);
}

} // namespace

class TestQMasterSlaveCoverWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dragBeyondTheAreaStopsAtItsEdge_data();
    void dragBeyondTheAreaStopsAtItsEdge();

private:
    QMasterSlaveCoverWidget* NewMarker(const QPoint& areaPoint);
    QRect Bound() const { return QRect(m_area->mapToGlobal(QPoint(0, 0)), m_area->size()); }
    static void Drag(QWidget* marker, const QPoint& offset);

    std::unique_ptr<QWidget> m_window;
    QWidget* m_area = nullptr;
};

void TestQMasterSlaveCoverWidget::init()
{
    m_window.reset(new QWidget);
    m_window->move(100, 100);
    m_window->resize(420, 320);
    m_area = new QWidget(m_window.get());
    m_area->setGeometry(10, 10, 400, 300);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestQMasterSlaveCoverWidget::cleanup()
{
    m_window.reset();
    m_area = nullptr;
}

QMasterSlaveCoverWidget* TestQMasterSlaveCoverWidget::NewMarker(const QPoint& areaPoint)
{
    auto* marker = new QMasterSlaveCoverWidget(m_area);
    marker->resize(kMarker, kMarker);
    marker->SetColor(QColor(255, 126, 0));
    marker->SetBoundRect(Bound());
    marker->SetEditable(true);
    marker->MoveCoverTo(m_area->mapToGlobal(areaPoint) - QPoint(kHalf, kHalf));
    marker->show();
    return marker;
}

void TestQMasterSlaveCoverWidget::Drag(QWidget* marker, const QPoint& offset)
{
    const QPoint press(kHalf, kHalf);
    QTest::mousePress(marker, Qt::LeftButton, Qt::NoModifier, press);
    const QPoint to = press + offset;
    QMouseEvent move(QEvent::MouseMove, to, marker->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(marker, &move);
    QTest::mouseRelease(marker, Qt::LeftButton, Qt::NoModifier, to);
}

void TestQMasterSlaveCoverWidget::dragBeyondTheAreaStopsAtItsEdge_data()
{
    QTest::addColumn<QRect>("coordinates"); // the part of the picture the area shows
    QTest::addColumn<QPoint>("offset");     // pointer travel from the area's centre
    QTest::addColumn<QPoint>("areaPoint");  // where the centre ends, in area pixels
    QTest::addColumn<QPoint>("normalised");
    const QRect whole(0, 0, 8192, 8192);
    // A fisheye marker would end on its circle, well inside these corners.
    QTest::newRow("bottom-right corner") << whole << QPoint(900, 700) << QPoint(399, 299)
                                         << QPoint(399 * 8192 / 400, 299 * 8192 / 300);
    QTest::newRow("top-left corner") << whole << QPoint(-900, -700) << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("top-right corner") << whole << QPoint(250, -160) << QPoint(399, 0)
                                      << QPoint(399 * 8192 / 400, 0);
    QTest::newRow("past the left edge only") << whole << QPoint(-500, 40) << QPoint(0, 190)
                                             << QPoint(0, 190 * 8192 / 300);
    // Zoomed onto the picture's lower-right quarter: the corner is the quarter's, far outside any circle.
    const QRect quarter(4096, 4096, 4096, 4096);
    QTest::newRow("zoomed, bottom-right corner") << quarter << QPoint(900, 700) << QPoint(399, 299)
                                                 << QPoint(4096 + 399 * 4096 / 400, 4096 + 299 * 4096 / 300);
}

void TestQMasterSlaveCoverWidget::dragBeyondTheAreaStopsAtItsEdge()
{
    QFETCH(QRect, coordinates);
    QFETCH(QPoint, offset);
    QFETCH(QPoint, areaPoint);
    QFETCH(QPoint, normalised);
    QMasterSlaveCoverWidget* marker = NewMarker(QPoint(200, 150));
    marker->SetCoordinateRect(coordinates);
    QSignalSpy moved(marker, &QMasterSlaveCoverWidget::moved);

    Drag(marker, offset);
    QCOMPARE(Centre(*marker), Bound().topLeft() + areaPoint);
    QVERIFY(!moved.isEmpty());
    QCOMPARE(moved.last().at(0).toPoint(), normalised);
    QCOMPARE(marker->GetCoordinatePos(), normalised);
    // Only the part over the area shows.
    const QRect areaInMarker(Bound().topLeft() - marker->pos(), Bound().size());
    QCOMPARE(marker->GetDisplayRect(), QRect(QPoint(0, 0), marker->size()).intersected(areaInMarker));
}

QTEST_MAIN(TestQMasterSlaveCoverWidget)
#include "tst_qmasterslavecoverwidget.moc"
