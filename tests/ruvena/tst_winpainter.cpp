// The painter over a frame's device context and the shape drawer's figures, read back from a recording
// device (and once from real pixels).
#include <QImage>
#include <QtTest>

#include "Drawing/qshapedrawer.h"
#include "Drawing/qwinpainter.h"
#include "ruvena/drawrecorder.h"

// A shape drawer with a red one-pixel solid pen, painting onto a recorder.
struct RedPenRecorder
{
    // Members are built before this body runs, so the painter is already active on the device when
    // the drawer receives its address.
    RedPenRecorder()
    {
        drawer.SetPen(1, Qt::red, 1);
        drawer.SetDC(&painter);
    }
    // The declaration order matters: the painter opens on the device, so the device must come
    // first. Destruction runs in reverse, so the painter ends before its device goes, even when a
    // failed check leaves a test early.
    DrawRecorder device;
    QPainter painter{&device};
    QShapeDrawer drawer;
};

// Qt Test runs a slot whose name ends in _data first, then calls the slot of the same name once
// per row. The column names and types there must match the QFETCH lines, or the fetch aborts the
// test.
class TestWinPainter : public QObject
{
    Q_OBJECT

private slots:
    void PenFollowsStyleAndDropsAlpha_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("expected");
        QTest::newRow("1 solid") << 1 << int(Qt::SolidLine);
        QTest::newRow("2 dashed") << 2 << int(Qt::DashLine);
        QTest::newRow("3 dotted") << 3 << int(Qt::DotLine);
        // Styles 0 and 5 lie on either side of the three named ones and fall back to a solid line
        // instead of drawing nothing.
        QTest::newRow("0 solid") << 0 << int(Qt::SolidLine);
        QTest::newRow("5 solid") << 5 << int(Qt::SolidLine);
    }
    void PenFollowsStyleAndDropsAlpha()
    {
        QFETCH(int, style);
        QFETCH(int, expected);
        DrawRecorder device;
        QPainter painter(&device);
        QWinPainter winPainter;
        // The pen is chosen before there is a painter, so this also checks that SetDC applies a
        // pen set earlier.
        winPainter.SetPen(3, QColor(10, 20, 30, 40), style);
        winPainter.SetDC(&painter);
        winPainter.DrawLine(0, 0, 10, 0);
        painter.end();
        QCOMPARE(device.lines.size(), 1);
        QCOMPARE(int(device.lines[0].pen.style()), expected);
        QCOMPARE(device.lines[0].pen.width(), 3);
        // QColor equality includes alpha, and the three-argument constructor gives 255, so a pen
        // that kept the alpha of 40 would fail here.
        QCOMPARE(device.lines[0].pen.color(), QColor(10, 20, 30));
        // A COLORREF holds red in the lowest byte, then green, then blue: 10 + 20 * 256 + 30 *
        // 65536 = 1971210. The alpha of 40 must not reach the top byte.
        QCOMPARE(QWinPainter::ToColorRef(QColor(10, 20, 30, 40)), COLORREF(10 | 20 << 8 | 30 << 16));
    }

    void PointMarks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<QLine>>("expected");
        QTest::newRow("0 nothing") << 0 << QList<QLine>();
        QTest::newRow("2 nothing") << 2 << QList<QLine>();
        // With centre (50, 100) and r = 4, the sides lie at x 46 and 54 and y 96 and 104. The
        // lists are compared element by element, so the order and direction of the sides count
        // too: from the top left corner, each side starts where the last one ended.
        QTest::newRow("1 square of side 2r")
            << 1 << QList<QLine>{QLine(46, 96, 54, 96), QLine(54, 96, 54, 104), QLine(54, 104, 46, 104),
                                 QLine(46, 104, 46, 96)};
        QTest::newRow("3 cross of arm r") << 3 << QList<QLine>{QLine(46, 100, 54, 100), QLine(50, 96, 50, 104)};
    }
    void PointMarks()
    {
        QFETCH(int, type);
        QFETCH(QList<QLine>, expected);
        DrawRecorder device;
        QPainter painter(&device);
        QWinPainter winPainter;
        winPainter.SetPen(1, Qt::red, 1);
        winPainter.SetDC(&painter);
        winPainter.DrawPointMark(50, 100, 4, type);
        painter.end();
        QList<QLine> drawn;
        for (const DrawRecorder::Line& l : device.lines)
            drawn << l.line;
        QCOMPARE(drawn, expected);
    }

    void DrawsOntoRealPixels()
    {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        QWinPainter winPainter;
        // Drawing before any target is set does nothing and does not crash.
        winPainter.DrawLine(0, 0, 39, 39);
        winPainter.SetPen(1, QColor(255, 0, 0), 1);
        winPainter.SetDC(&painter);
        winPainter.DrawLine(5, 20, 35, 20);
        winPainter.DrawRect(2, 2, 10, 10);
        painter.end();
        // The middle of the line from x 5 to x 35.
        QCOMPARE(image.pixelColor(20, 20), QColor(255, 0, 0));
        // This pixel shows that the last two arguments of DrawRect are the opposite corner: the
        // right edge is at x 10. Taken as width and height, they would put it at x 12.
        QCOMPARE(image.pixelColor(10, 6), QColor(255, 0, 0));
        // The inside of the rectangle keeps the background, so only the outline is drawn.
        QCOMPARE(image.pixelColor(6, 6), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(20, 30), QColor(0, 0, 0));
    }

    void PolylineMarksEveryPointPolygonNotTheClosingOne()
    {
        RedPenRecorder r;
        const QList<QPoint> line = {QPoint(0, 0), QPoint(100, 0), QPoint(100, 100)};
        r.drawer.DrawPolyline(line, 3, 1);
        // Two segments, and a four-sided square on each of the three points: 14 lines.
        QCOMPARE(r.device.lines.size(), 2 + 3 * 4);
        // The recorder keeps adding to its list, so each count needs an empty one to start from.
        r.device.Clear();
        r.drawer.DrawPolyline({QPoint(5, 5)}, 3, 1);
        // A lone point has no segment but still gets its square.
        QCOMPARE(r.device.lines.size(), 4);
        r.device.Clear();
        r.drawer.DrawPolygon({QPoint(0, 0), QPoint(100, 0), QPoint(100, 100), QPoint(0, 0)}, 3, 1);
        // The fourth point repeats the first and gets no second square: three segments and three
        // squares make 15 lines.
        QCOMPARE(r.device.lines.size(), 3 + 3 * 4);
        r.device.Clear();
        r.drawer.DrawPolygon({QPoint(5, 5)}, 3, 1);
        // The only point of this polygon is also its closing one, so neither a segment nor a
        // square is left. The list stays empty, and the next count needs no Clear.
        QCOMPARE(r.device.lines.size(), 0);
        // An unselected shape passes type 0: its segments without vertex squares.
        r.drawer.DrawPolyline(line, 3, 0);
        QCOMPARE(r.device.lines.size(), 2);
        r.painter.end();
    }

    void SegmentMarksOnChosenSegments_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("barAtMiddle");
        QTest::addColumn<bool>("barAtEnd");
        QTest::newRow("0 every segment") << 0 << true << true;
        QTest::newRow("1 first segment") << 1 << true << false;
        QTest::newRow("2 last segment") << 2 << false << true;
        QTest::newRow("3 none") << 3 << false << false;
    }
    void SegmentMarksOnChosenSegments()
    {
        QFETCH(int, which);
        QFETCH(bool, barAtMiddle);
        QFETCH(bool, barAtEnd);
        RedPenRecorder r;
        // Type 8: a bar across the end of each marked segment.
        r.drawer.DrawSegmentMarks({QPoint(0, 100), QPoint(100, 100), QPoint(200, 100)}, 8, which, false,
                                QRect(0, 0, 1000, 1000), {});
        r.painter.end();
        QCOMPARE(r.device.HasLine(QPoint(100, 100), QPoint(100, 94)), barAtMiddle);
        QCOMPARE(r.device.HasLine(QPoint(200, 100), QPoint(200, 94)), barAtEnd);
        // A bar is recorded as two lines, one to each side of the segment. The exact total also
        // shows that the segments themselves are not drawn and that no other point carries a bar:
        // 4 lines for row 0, none for row 3.
        QCOMPARE(r.device.lines.size(), 2 * (int(barAtMiddle) + int(barAtEnd)));
    }

    void SegmentMarkFigures()
    {
        RedPenRecorder r;
        const QRect area(0, 0, 1000, 1000);
        const QPoint p0(100, 100), p1(200, 100);

        // Type 7 puts the bar at the start of the segment, where type 8 puts it at the end. It
        // reaches 6 to either side, from y 94 to y 106.
        r.drawer.DrawSegmentMark(p0, p1, 7, false, area, QString());
        QVERIFY(r.device.HasLine(p0, QPoint(100, 94)));
        QVERIFY(r.device.HasLine(p0, QPoint(100, 106)));
        QCOMPARE(r.device.lines.size(), 2);

        // The crossing arrow: from M + N to M - N (N of length 20), the head at M + N, lettered B and A.
        r.device.Clear();
        r.drawer.DrawSegmentMark(p0, p1, 4, true, area, QString());
        QVERIFY(r.device.HasLine(QPoint(150, 120), QPoint(150, 80)));
        // M is (150, 100) and N is (0, 20). Three lines meet at the head, the shaft and two
        // strokes, while the plain end has the shaft alone.
        QCOMPARE(r.device.LinesAt(QPoint(150, 120)), 3);
        QCOMPARE(r.device.LinesAt(QPoint(150, 80)), 1);
        QCOMPARE(r.device.TextList(), QStringList({"B", "A"}));
        QCOMPARE(r.device.FindText("B")->baseline.x(), 150);

        r.device.Clear();
        // Type 6 has a head at both ends, and with the flag false no letters are drawn.
        r.drawer.DrawSegmentMark(p0, p1, 6, false, area, QString());
        QCOMPARE(r.device.LinesAt(QPoint(150, 120)), 3);
        QCOMPARE(r.device.LinesAt(QPoint(150, 80)), 3);
        QVERIFY(r.device.texts.isEmpty());

        r.device.Clear();
        // Type 10 writes the given text at the middle of the segment, even with the letter flag
        // false.
        r.drawer.DrawSegmentMark(p0, p1, 10, false, area, QStringLiteral("Lane1"));
        QCOMPARE(r.device.TextList(), QStringList({"Lane1"}));
        QCOMPARE(r.device.texts[0].baseline.x(), 150);
        r.painter.end();
    }

    void ZeroLengthSegmentCarriesNoDirection()
    {
        RedPenRecorder r;
        const QPoint p(50, 50);
        // Nothing is cleared between these calls, so the two empty checks below cover all of them
        // together.
        for (int type = 1; type <= 9; ++type)
            r.drawer.DrawSegmentMark(p, p, type, true, QRect(0, 0, 1000, 1000), QString());
        r.drawer.DrawArrowHead(p, QPoint(0, 0), 30, 10);
        // The list is closed and has enough points, but its first edge, which carries the arrow,
        // has no length.
        r.drawer.DrawRegionMark({p, p, QPoint(90, 90), p}, 3, true, QRect(0, 0, 1000, 1000));
        QVERIFY(r.device.lines.isEmpty());
        QVERIFY(r.device.texts.isEmpty());
        // Text needs a position but no direction, so type 10 still draws on a segment without
        // length.
        r.drawer.DrawSegmentMark(p, p, 10, false, QRect(0, 0, 1000, 1000), QStringLiteral("t"));
        QCOMPARE(r.device.TextList(), QStringList({"t"}));
        r.painter.end();
    }

    void RegionMarkPointsIntoOrOutOfTheRegion_data()
    {
        QTest::addColumn<QList<QPoint>>("region");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("headInside");
        // The two lists also differ in their first edge: the top side here, the left side in the
        // other.
        const QList<QPoint> clockwise = {QPoint(0, 0), QPoint(100, 0), QPoint(100, 100), QPoint(0, 100), QPoint(0, 0)};
        const QList<QPoint> anticlockwise = {QPoint(0, 0), QPoint(0, 100), QPoint(100, 100), QPoint(100, 0),
                                             QPoint(0, 0)};
        QTest::newRow("into, one winding") << clockwise << 1 << true;
        QTest::newRow("into, other winding") << anticlockwise << 1 << true;
        QTest::newRow("out of, one winding") << clockwise << 2 << false;
        QTest::newRow("out of, other winding") << anticlockwise << 2 << false;
    }
    void RegionMarkPointsIntoOrOutOfTheRegion()
    {
        QFETCH(QList<QPoint>, region);
        QFETCH(int, type);
        QFETCH(bool, headInside);
        RedPenRecorder r;
        r.drawer.DrawRegionMark(region, type, false, QRect(0, 0, 1000, 1000));
        r.painter.end();
        // The head is the end of the crossing line that three lines meet at.
        const QPoint m = (region[0] + region[1]) / 2;
        // The normal is a fifth of an edge of 100, so 20 long. For the clockwise list m + n is
        // (50, 20), inside; for the other it is (-20, 50), outside. Type 1 therefore has to pick
        // its side by the winding.
        const QPoint n = QPoint(-(region[1].y() - region[0].y()), region[1].x() - region[0].x()) / 5;
        const QPoint head = r.device.LinesAt(m + n) == 3 ? m + n : m - n;
        // The choice above falls back to m - n without testing it, so this check is what proves a
        // head is there.
        QCOMPARE(r.device.LinesAt(head), 3);
        QCOMPARE(QRect(0, 0, 100, 100).contains(head), headInside);
    }

    void RegionMarkNeedsAClosedList()
    {
        DrawRecorder device;
        QPainter painter(&device);
        QShapeDrawer drawer;
        drawer.SetDC(&painter);
        // The first list has four corners but does not return to its start. The second does
        // return, but two equal points enclose nothing.
        drawer.DrawRegionMark({QPoint(0, 0), QPoint(100, 0), QPoint(100, 100), QPoint(0, 100)}, 3, true,
                              QRect(0, 0, 1000, 1000));
        drawer.DrawRegionMark({QPoint(0, 0), QPoint(0, 0)}, 3, true, QRect(0, 0, 1000, 1000));
        painter.end();
        QVERIFY(device.lines.isEmpty());
    }

    void TextPlacement()
    {
        DrawRecorder device;
        QPainter painter(&device);
        QShapeDrawer drawer;
        drawer.SetPen(1, QColor(1, 2, 3), 1);
        drawer.SetDC(&painter);
        // Taken from the painter that draws, so that the expected sizes belong to the same font.
        const QFontMetrics metrics = painter.fontMetrics();
        const QString text = QStringLiteral("WWWW");
        const int tw = metrics.horizontalAdvance(text);
        const QRect area(0, 0, 400, 300);

        drawer.DrawText(text, 20, 30, area, 0);
        // The y passed in is the top of the text, while the recorder holds the baseline, which
        // lies one ascent lower.
        QCOMPARE(device.texts.last().baseline, QPoint(20, 30 + metrics.ascent()));
        QCOMPARE(device.texts.last().colour, QColor(1, 2, 3));
        // Near the right and bottom edges the text is moved back inside by its own size.
        drawer.DrawText(text, area.width() - 5, area.height() - 2, area, 0);
        QCOMPARE(device.texts.last().baseline,
                 QPoint(area.width() - 5 - tw, area.height() - 2 - metrics.height() + metrics.ascent()));
        // Mode 1 centres the text in the area and mode 2 puts it in the top left corner; both
        // ignore the point (7, 7).
        drawer.DrawText(text, 7, 7, area, 1);
        QCOMPARE(device.texts.last().baseline,
                 QPoint((area.width() - tw) / 2, (area.height() - metrics.height()) / 2 + metrics.ascent()));
        drawer.DrawText(text, 7, 7, area, 2);
        QCOMPARE(device.texts.last().baseline, QPoint(0, metrics.ascent()));
        painter.end();
    }
};

// Font metrics need a running GUI application, which this macro creates. The moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestWinPainter)
#include "tst_winpainter.moc"
