// The editors' shared helpers: shapes built from device point lists and read back, combo and table
// conveniences, record defaults and copies, translated names and the message road.
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapedot.h"
#include "Drawing/qshapedrectangular.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsnames.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/qivsmessagebox.h"
#include "Vudeve/qstylesheetreader.h"
#include "ruvena/ruvenaforms.h"

// Checks shape factories, shape readers, widget helpers, record helpers, name lookups and message
// boxes against hand-worked values. The shape tests push device points through a factory, compare
// the shape with the same points converted by the canvas itself, then read the shape back and
// allow for pixel loss. The record tests fill structures with a byte pattern first, so a field
// left alone can be told from one set to zero. The message tests let a timer inspect and close
// whatever dialog comes up. The tests share a canvas and one global message box pointer, both
// reset between runs.
Q_DECLARE_METATYPE(std::vector<IvsPoint>)

namespace {
// A canvas whose size makes the two conversions lossy, as a real video pane's does.
constexpr int kCanvasWidth = 704;
constexpr int kCanvasHeight = 576;
// One device unit per pixel is 8191 / 704 (about 12): a round trip may move a point by that much.
constexpr int kRoundTripSlack = 12;

// Builds the point lists used as input and as expected values, so a row can spell its coordinates
// as plain number pairs. Order is kept, which matters because corner order decides whether four
// points count as a rectangle.
std::vector<IvsPoint> Points(std::initializer_list<std::pair<int, int>> xy)
{
    std::vector<IvsPoint> points;
    for (const auto& p : xy) {
        IvsPoint point;
        point.nX = p.first;
        point.nY = p.second;
        points.push_back(point);
    }
    return points;
}

// Gives the pixel positions a shape should hold for these device points. ConvertPoints rewrites
// the list in place, and 0 selects the device-to-pixel direction here. Because the expected values
// go through the canvas's own conversion, comparisons with a freshly built shape can be exact and
// need no slack.
QList<QPoint> Canvas(QDrawWidget& canvas, const std::vector<IvsPoint>& device)
{
    QList<QPoint> points;
    for (const IvsPoint& p : device)
        points.append(QPoint(p.nX, p.nY));
    canvas.ConvertPoints(points, 0);
    return points;
}

bool Near(const IvsPoint& got, const IvsPoint& expected)
{
    return qAbs(got.nX - expected.nX) <= kRoundTripSlack && qAbs(got.nY - expected.nY) <= kRoundTripSlack;
}

// Writes seed, seed + 7, seed + 14 and so on, wrapping at 256; seed 0x5a starts 0x5a, 0x61, 0x68.
// Neighbouring bytes differ, so a shifted copy shows up as well as a missing one. It overwrites
// the raw object, padding included, so T must be a plain record. T may also be an array, in which
// case the whole array is filled.
template <typename T>
void FillBytes(T& record, unsigned char seed)
{
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<unsigned char>(seed + i * 7);
}

// Takes a deep copy of the object's bytes, so the result serves as a snapshot that later writes to
// the record don't alter. Padding is included, which makes a comparison of two snapshots stricter
// than one field by field.
template <typename T>
QByteArray Bytes(const T& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), int(sizeof(T)));
}

// What a modal window showed before it was closed.
struct ShownModal
{
    bool shown = false;
    QString className;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QImage picture;
};

// Runs call, which may bring up a modal window; records what it shows and closes it.
ShownModal RunCapturingModal(const std::function<void()>& call)
{
    ShownModal seen;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A tick can arrive before the dialog is on screen. Returning here leaves the timer
        // running, so the next tick 10 ms later tries again.
        if (!dialog || !dialog->isVisible())
            return;
        seen.shown = true;
        seen.className = QString::fromLatin1(dialog->metaObject()->className());
        seen.title = dialog->windowTitle();
        // The standard box exposes its text, icon and buttons directly. The other kind of dialog
        // is read through its child widgets, found by object name, so renaming those labels in the
        // form would leave the captured texts empty. Its icon isn't captured and stays NoIcon.
        if (auto* standard = qobject_cast<QMessageBox*>(dialog)) {
            seen.text = standard->text();
            seen.icon = standard->icon();
            for (QAbstractButton* button : standard->buttons())
                seen.buttons << button->text();
        } else {
            // The label replaces the window title taken above, since this dialog shows its heading
            // inside the form. Without such a label the window title stands.
            if (auto* title = dialog->findChild<QLabel*>(QStringLiteral("m_labTitle")))
                seen.title = title->text();
            if (auto* message = dialog->findChild<QLabel*>(QStringLiteral("m_labMessage")))
                seen.text = message->text();
            if (auto* box = dialog->findChild<QDialogButtonBox*>())
                for (QAbstractButton* button : box->buttons())
                    seen.buttons << button->text();
        }
        // The picture has to be taken before done, which hides the dialog and ends the loop that
        // call is waiting in.
        seen.picture = dialog->grab().toImage();
        dialog->done(QDialog::Accepted);
    });
    closer.start();
    call();
    closer.stop();
    return seen;
}

// Writes into a test-artefacts folder below the directory named by the environment variable, or
// below the working directory if that is unset. QVERIFY returns from this helper only: a failed
// save marks the running test as failed, but the caller carries on with its next line.
void SaveArtefact(const QImage& image, const QString& name)
{
    const QString dir = QDir(qEnvironmentVariable("KORVANE_BUILD_DIR", QStringLiteral(".")))
                            .filePath(QStringLiteral("test-artefacts"));
    QDir().mkpath(dir);
    QVERIFY(image.save(QDir(dir).filePath(name)));
}
} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the slot of the same name, which then runs once per row with init before it and cleanup after
// it.
class TestIvsHelpers : public QObject
{
    Q_OBJECT

private:
    // Shapes are created against this canvas and tests hold them in local pointers, so they are
    // gone before cleanup destroys the canvas.
    std::unique_ptr<QDrawWidget> m_canvas;

private slots:
    void init()
    {
        m_canvas.reset(new QDrawWidget);
        // The size has to be set before points are converted, because the expected pixels and the
        // slack both depend on it.
        m_canvas->resize(kCanvasWidth, kCanvasHeight);
    }

    void cleanup()
    {
        m_canvas.reset();
        // Tests point this global at a box on their own stack. Clearing it here, which happens
        // even when a check fails and returns early, keeps the next test from showing a dialog
        // through a dead object.
        g_pIvsMessageBox = nullptr;
    }

    // The corner row uses the extremes 0 and 8191, where a conversion that runs one pixel over the
    // edge would show.
    void PointShapesRoundTrip_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<std::vector<IvsPoint>>("device");
        QTest::newRow("region of four corners")
            << "region" << Points({{1000, 1000}, {7000, 1200}, {6500, 7000}, {900, 6000}});
        QTest::newRow("region at the picture's corners")
            << "region" << Points({{0, 0}, {8191, 0}, {8191, 8191}, {0, 8191}});
        QTest::newRow("line of three points") << "line" << Points({{100, 4000}, {4000, 4100}, {8000, 3900}});
        QTest::newRow("tripwire") << "line" << Points({{2000, 2000}, {6000, 6000}});
    }

    void PointShapesRoundTrip()
    {
        QFETCH(QString, kind);
        QFETCH(std::vector<IvsPoint>, device);
        const int count = int(device.size());
        const QList<QPoint> pixels = Canvas(*m_canvas, device);

        // One entry more than the largest shape, zeroed, so there is always a spare entry behind
        // the points read back. backCount starts at -1, a value no reader would report, to reveal
        // a count that was never written.
        IvsPoint back[kIvsMaxShapePoints + 1] = {};
        int backCount = -1;
        if (kind == "region") {
            std::unique_ptr<QShapeRegion> region(CreateRegionShape(m_canvas.get(), device.data(), count));
            const QList<QPoint> outline = region->GetPoints();
            // A region stores its outline closed: four corners become five points, the last equal
            // to the first. GetRegionPoints drops that extra point again, which is why the count
            // read back is the original one.
            QCOMPARE(outline.size(), count + 1);
            QCOMPARE(outline.mid(0, count), pixels);
            QCOMPARE(outline.last(), outline.first());
            GetRegionPoints(m_canvas.get(), region.get(), back, &backCount);
        } else {
            std::unique_ptr<QShapeLine> line(CreateLineShape(m_canvas.get(), device.data(), count));
            // A line is left open, so its points match the input one to one and GetShapePoints
            // returns them all.
            QCOMPARE(line->GetPoints(), pixels);
            GetShapePoints(m_canvas.get(), line.get(), back, &backCount);
        }
        QCOMPARE(backCount, count);
        for (int i = 0; i < count; ++i)
            QVERIFY2(Near(back[i], device[size_t(i)]),
                     qPrintable(QStringLiteral("point %1 came back as (%2, %3)").arg(i).arg(back[i].nX).arg(back[i].nY)));
        // Past the points read back nothing was written.
        QCOMPARE(back[count].nX, 0);
    }

    // Shows the difference between the two readers on the same triangle. GetShapePoints returns
    // the stored outline, 4 points with the first repeated, while GetPolygonPoints returns the 3
    // real corners.
    void ClosedShapeReadWholeOrWithoutItsClosingPoint()
    {
        const auto device = Points({{1000, 1000}, {7000, 1000}, {4000, 7000}});
        std::unique_ptr<QShapeRegion> region(CreateRegionShape(m_canvas.get(), device.data(), 3));
        IvsPoint whole[8] = {};
        IvsPoint polygon[8] = {};
        int wholeCount = 0;
        int polygonCount = 0;
        GetShapePoints(m_canvas.get(), region.get(), whole, &wholeCount);
        GetPolygonPoints(m_canvas.get(), region.get(), polygon, &polygonCount);
        QCOMPARE(wholeCount, 4);
        QCOMPARE(polygonCount, 3);
        QCOMPARE(whole[3].nX, whole[0].nX);
        QCOMPARE(whole[3].nY, whole[0].nY);
        // Both readers must agree on the shared part. 3 * 8 bytes covers the first three points,
        // each made of two 4-byte numbers.
        QCOMPARE(Bytes(polygon).left(3 * 8), Bytes(whole).left(3 * 8));
    }

    // The sides have 2 and 3 points, so a factory or reader that swapped left and right would fail
    // on the counts before the coordinates are looked at.
    void LaneAndDotRoundTrip()
    {
        const auto left = Points({{1000, 8000}, {3000, 500}});
        const auto right = Points({{7000, 8000}, {5000, 500}, {5200, 100}});
        std::unique_ptr<QShapeLane> lane(CreateLaneShape(m_canvas.get(), left.data(), 2, right.data(), 3));
        QCOMPARE(lane->GetLeftLine(), Canvas(*m_canvas, left));
        QCOMPARE(lane->GetRightLine(), Canvas(*m_canvas, right));

        IvsPoint leftBack[4] = {};
        IvsPoint rightBack[4] = {};
        int leftCount = 0;
        int rightCount = 0;
        GetLanePoints(m_canvas.get(), lane.get(), leftBack, &leftCount, rightBack, &rightCount);
        QCOMPARE(leftCount, 2);
        QCOMPARE(rightCount, 3);
        for (int i = 0; i < 2; ++i)
            QVERIFY(Near(leftBack[i], left[size_t(i)]));
        for (int i = 0; i < 3; ++i)
            QVERIFY(Near(rightBack[i], right[size_t(i)]));

        // A dot is passed as a pair of shorts, x then y, unlike the other shapes, which take
        // IvsPoint records.
        const short dot[2] = {4096, 2048};
        std::unique_ptr<QShapeDot> shape(CreateDotShape(m_canvas.get(), dot));
        QCOMPARE(shape->GetPoints(), Canvas(*m_canvas, Points({{4096, 2048}})));
    }

    // Factories answer unusable input with a real but empty shape, not with null, so callers can
    // use the result without a check. Readers given a null canvas, shape or count leave the
    // outputs as they were.
    void MissingArgumentsGiveEmptyShapesAndNoOutput()
    {
        const auto device = Points({{1000, 1000}, {7000, 1000}, {4000, 7000}});
        const short dot[2] = {100, 100};
        const int centre[2] = {4000, 4000};
        const float size[2] = {1000.0f, 800.0f};
        std::vector<std::unique_ptr<QIShapeBase>> shapes;
        shapes.emplace_back(CreateRegionShape(nullptr, device.data(), 3));
        shapes.emplace_back(CreateRegionShape(m_canvas.get(), nullptr, 3));
        shapes.emplace_back(CreateRegionShape(m_canvas.get(), device.data(), 0));
        shapes.emplace_back(CreateLineShape(m_canvas.get(), device.data(), -1));
        // One empty side is enough to empty the whole lane: the left side has two good points
        // here, yet no point may come out.
        shapes.emplace_back(CreateLaneShape(m_canvas.get(), device.data(), 2, device.data(), 0));
        shapes.emplace_back(CreateDotShape(nullptr, dot));
        shapes.emplace_back(CreateRectShape(m_canvas.get(), centre, nullptr));
        shapes.emplace_back(CreateDRectangularShape(nullptr, centre, size, size));
        for (size_t i = 0; i < shapes.size(); ++i) {
            // Checked first because the next line dereferences the pointer. The number printed on
            // failure is the position in the list above, starting at 0.
            QVERIFY(shapes[i]);
            QVERIFY2(shapes[i]->GetPoints().isEmpty(), qPrintable(QString::number(i)));
        }

        std::unique_ptr<QShapeRegion> region(CreateRegionShape(m_canvas.get(), device.data(), 3));
        IvsPoint out[4] = {};
        // 99 is a marker that no successful read of this shape would give. The first two calls
        // must leave it alone, and the third, which has a good canvas and shape but nowhere to put
        // the count, must not write points either.
        int count = 99;
        GetShapePoints(nullptr, region.get(), out, &count);
        GetRegionPoints(m_canvas.get(), nullptr, out, &count);
        GetShapePoints(m_canvas.get(), region.get(), out, nullptr);
        QCOMPARE(count, 99);
        QCOMPARE(out[0].nX, 0);
    }

    // Type 2 means two opposite corners in either order and on either diagonal; type 4 means four
    // corners listed in order around the rectangle, starting along x or along y. Other types and
    // point lists that don't fit give an empty shape.
    void RectangleFromCorners_data()
    {
        QTest::addColumn<std::vector<IvsPoint>>("device");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("built");
        QTest::addColumn<QRect>("span"); // device rectangle: (smaller x, smaller y) to (larger x, larger y)
        // This QRect constructor keeps the given corners, so right() is 6000 and bottom() is 7000,
        // not one more. That lets the test take the expected corners straight from it.
        const QRect span(QPoint(1000, 2000), QPoint(6000, 7000));
        QTest::newRow("two corners") << Points({{1000, 2000}, {6000, 7000}}) << 2 << true << span;
        QTest::newRow("two corners, the other way") << Points({{6000, 7000}, {1000, 2000}}) << 2 << true << span;
        QTest::newRow("two corners, the other diagonal") << Points({{6000, 2000}, {1000, 7000}}) << 2 << true << span;
        QTest::newRow("four corners along x")
            << Points({{1000, 2000}, {6000, 2000}, {6000, 7000}, {1000, 7000}}) << 4 << true << span;
        QTest::newRow("four corners along y")
            << Points({{6000, 7000}, {6000, 2000}, {1000, 2000}, {1000, 7000}}) << 4 << true << span;
        // The second point is 100 units lower than the first, so the top edge isn't level and the
        // list is refused, not squared up.
        QTest::newRow("four points of no axis-parallel rectangle")
            << Points({{1000, 2000}, {6000, 2100}, {6000, 7000}, {1000, 7000}}) << 4 << false << QRect();
        // These are the four corners of a proper rectangle, but the first step from (1000, 2000)
        // to (6000, 7000) changes x and y together. Corners are accepted only in order around the
        // edge.
        QTest::newRow("four corners out of order")
            << Points({{1000, 2000}, {6000, 7000}, {6000, 2000}, {1000, 7000}}) << 4 << false << QRect();
        QTest::newRow("another type") << Points({{1000, 2000}, {6000, 7000}, {0, 0}, {0, 0}}) << 3 << false << QRect();
    }

    void RectangleFromCorners()
    {
        QFETCH(std::vector<IvsPoint>, device);
        QFETCH(int, type);
        QFETCH(bool, built);
        QFETCH(QRect, span);
        std::unique_ptr<QShapeRectangular> shape(CreateRectangularShape(m_canvas.get(), device.data(), type));
        if (!built) {
            QVERIFY(shape->GetRectPoints().isEmpty());
            return;
        }
        // Whatever corner order went in, the shape must hold the corner with the smaller x and y
        // first and the larger second.
        const QList<QPoint> expected = Canvas(*m_canvas, Points({{span.left(), span.top()}, {span.right(), span.bottom()}}));
        QCOMPARE(shape->GetRectPoints(), expected);
    }

    // The input is a centre with full width and height, not half sizes. Width 2000 around x = 4000
    // gives 3000 to 5000, and height 1200 around y = 3000 gives 2400 to 3600. The fractions .9 and
    // .5 must not move a corner to another pixel.
    void CentredRectanglesRoundTrip()
    {
        const int centre[2] = {4000, 3000};
        const float size[2] = {2000.9f, 1200.5f};
        std::unique_ptr<QShapeRectangular> rect(CreateRectShape(m_canvas.get(), centre, size));
        const QList<QPoint> corners = Canvas(*m_canvas, Points({{3000, 2400}, {5000, 3600}}));
        QCOMPARE(rect->GetRectPoints(), corners);

        int centreBack[2] = {};
        float sizeBack[2] = {};
        GetRectShapeInfo(m_canvas.get(), rect.get(), centreBack, sizeBack);
        QVERIFY(qAbs(centreBack[0] - 4000) <= kRoundTripSlack && qAbs(centreBack[1] - 3000) <= kRoundTripSlack);
        // Twice the slack, because a size is the difference of two edges and each of them may be
        // off by one slack.
        QVERIFY(qAbs(sizeBack[0] - 2000.0f) <= 2 * kRoundTripSlack);
        QVERIFY(qAbs(sizeBack[1] - 1200.0f) <= 2 * kRoundTripSlack);

        const float outer[2] = {3000.0f, 2000.0f};
        const float inner[2] = {1000.0f, 600.0f};
        std::unique_ptr<QShapeDRectangular> twin(CreateDRectangularShape(m_canvas.get(), centre, outer, inner));
        // The outer rectangle is the shape's own pair of points and the inner one is a separate
        // shape inside it, both around the same centre. Outer x runs 4000 - 1500 to 4000 + 1500,
        // inner x 4000 - 500 to 4000 + 500.
        QCOMPARE(twin->GetRectPoints(), Canvas(*m_canvas, Points({{2500, 2000}, {5500, 4000}})));
        QCOMPARE(twin->GetInnerRect()->GetRectPoints(), Canvas(*m_canvas, Points({{3500, 2700}, {4500, 3300}})));

        float outerBack[2] = {};
        float innerBack[2] = {};
        GetDRectangularShapeInfo(m_canvas.get(), twin.get(), centreBack, outerBack, innerBack);
        QVERIFY(qAbs(centreBack[0] - 4000) <= kRoundTripSlack && qAbs(centreBack[1] - 3000) <= kRoundTripSlack);
        QVERIFY(qAbs(outerBack[0] - 3000.0f) <= 2 * kRoundTripSlack && qAbs(outerBack[1] - 2000.0f) <= 2 * kRoundTripSlack);
        QVERIFY(qAbs(innerBack[0] - 1000.0f) <= 2 * kRoundTripSlack && qAbs(innerBack[1] - 600.0f) <= 2 * kRoundTripSlack);
    }

    void ShapesFromDevicePointsLookRight()
    {
        // Drawn as the player would over a frame, so the picture shows where the shapes land.
        QImage frame(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
        frame.fill(QColor(40, 40, 48));
        const auto regionPoints = Points({{800, 800}, {3800, 1000}, {3500, 3800}, {700, 3300}});
        const auto linePoints = Points({{4500, 1000}, {7500, 2500}, {7400, 3800}});
        const auto left = Points({{1000, 8000}, {2500, 4700}});
        const auto right = Points({{3800, 8000}, {3300, 4700}});
        const int centre[2] = {6000, 6200};
        const float outer[2] = {2400.0f, 2400.0f};
        const float inner[2] = {900.0f, 1100.0f};
        std::vector<std::unique_ptr<QIShapeBase>> shapes;
        shapes.emplace_back(CreateRegionShape(m_canvas.get(), regionPoints.data(), 4));
        shapes.emplace_back(CreateLineShape(m_canvas.get(), linePoints.data(), 3));
        shapes.emplace_back(CreateLaneShape(m_canvas.get(), left.data(), 2, right.data(), 2));
        shapes.emplace_back(CreateDRectangularShape(m_canvas.get(), centre, outer, inner));
        {
            QPainter painter(&frame);
            for (auto& shape : shapes) {
                // Area and state are set before Draw, so each shape is painted as a finished one
                // across the full frame, not as one still being drawn.
                shape->SetArea(0, 0, kCanvasWidth - 1, kCanvasHeight - 1);
                shape->SetDrawState(DrawStateCompleted);
                shape->Draw(&painter);
            }
        }
        // The region's outline passes through its first corner's pixel.
        const QPoint corner = Canvas(*m_canvas, regionPoints).first();
        // Any colour other than the background passes, so the check doesn't depend on the shape's
        // pen colour.
        QVERIFY(frame.pixelColor(corner) != QColor(40, 40, 48));
        SaveArtefact(frame, QStringLiteral("ruvena_shapes_from_device_points.png"));
    }

    // Covers duplicates and misses. Data 5 sits at rows 1 and 3, and the first one wins. Data or
    // text that isn't in the list clears the selection to -1 instead of keeping the old row.
    void ComboConveniences()
    {
        QComboBox combo;
        combo.addItem(QStringLiteral("Normal"), 0);
        combo.addItem(QStringLiteral("ATM"), 5);
        combo.addItem(QStringLiteral("atm"), 7);
        combo.addItem(QStringLiteral("Traffic"), 5);

        int data = -1;
        SetComboCurrentData(&combo, 5);
        QCOMPARE(combo.currentIndex(), 1);
        GetComboCurrentData(&combo, &data);
        QCOMPARE(data, 5);
        SetComboCurrentData(&combo, 6);
        QCOMPARE(combo.currentIndex(), -1);
        // Reading with no selection writes 0, so the 5 from the earlier read doesn't linger. A
        // caller can't tell this from an item whose data is 0, such as the first one.
        GetComboCurrentData(&combo, &data);
        QCOMPARE(data, 0);

        // The match is exact: case counts, so this finds row 2 and not "ATM" at row 1, and the
        // trailing space below finds nothing.
        SelectComboByText(&combo, "atm");
        QCOMPARE(combo.currentIndex(), 2);
        SelectComboByText(&combo, "Traffic");
        QCOMPARE(combo.currentIndex(), 3);
        SelectComboByText(&combo, "ATM ");
        QCOMPARE(combo.currentIndex(), -1);

        // Narrow text passed to SelectComboByText is taken as UTF-8, so the same bytes must find
        // the item again.
        combo.addItem(QString::fromUtf8("Zone \xE5\x8C\x97"), 9);
        SelectComboByText(&combo, "Zone \xE5\x8C\x97");
        QCOMPARE(combo.currentIndex(), 4);
    }

    // The size counts the terminator, so 4 leaves room for 3 bytes of text. A multi-byte character
    // that doesn't fit whole is dropped. With size 6, five bytes are free: the first 3-byte
    // character fits, and the two bytes left over can't hold the second.
    void TextsIntoFixedFieldsAreCutAtACharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        const QString twoChinese = QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC"); // two 3-byte characters
        QTest::newRow("fits") << "Normal" << 16 << QByteArray("Normal");
        QTest::newRow("fits exactly with its terminator") << "abc" << 4 << QByteArray("abc");
        QTest::newRow("one byte too long") << "abcd" << 4 << QByteArray("abc");
        QTest::newRow("cut inside a two-byte character") << QString::fromUtf8("a\xC3\xA9") << 3 << QByteArray("a");
        QTest::newRow("two-byte character fits") << QString::fromUtf8("a\xC3\xA9") << 4 << QByteArray("a\xC3\xA9");
        QTest::newRow("cut after the first of two") << twoChinese << 6 << QByteArray("\xE6\x97\xA5");
        QTest::newRow("no whole character fits") << twoChinese << 3 << QByteArray();
        QTest::newRow("room for the terminator only") << "abc" << 1 << QByteArray();
    }

    void TextsIntoFixedFieldsAreCutAtACharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(QByteArray, expected);
        QComboBox combo;
        combo.addItem(text);
        char field[32];
        // The marker fills the whole buffer, which is larger than any size in the rows. A missing
        // terminator would let '#' into the text compared below, and a write beyond size would
        // break the loop at the end.
        std::memset(field, '#', sizeof(field));
        GetComboTextLocal8Bit(&combo, field, size);
        QCOMPARE(QByteArray(field), expected);
        for (size_t i = size_t(size); i < sizeof(field); ++i)
            QVERIFY2(field[i] == '#', "wrote past the field");
    }

    // Size 0 leaves no room even for a terminator, so the field stays untouched. With room but no
    // item, just the terminator is written and the bytes behind it keep their old content.
    void ComboTextOfNoItemIsEmptyAndAZeroSizeWritesNothing()
    {
        QComboBox combo;
        char field[4] = {'x', 'x', 'x', 'x'};
        GetComboTextLocal8Bit(&combo, field, 0);
        QCOMPARE(field[0], 'x');
        GetComboTextLocal8Bit(&combo, field, 4);
        QCOMPARE(field[0], '\0');
        QCOMPARE(field[1], 'x');
    }

    void ClearingTablesAndButtonGroups()
    {
        QTableWidget table(3, 2);
        // The table owns its cell widgets, and QPointer turns null when its widget is destroyed.
        // No event loop runs between the clearing and the check, so a deletion merely deferred
        // with deleteLater would fail here.
        QList<QPointer<QWidget>> cells;
        for (int row = 0; row < 3; ++row) {
            auto* cell = new QPushButton(QString::number(row));
            table.setCellWidget(row, 1, cell);
            cells << cell;
        }
        ClearTableWidget(&table);
        QCOMPARE(table.rowCount(), 0);
        for (const QPointer<QWidget>& cell : cells)
            QVERIFY(cell.isNull());

        QWidget holder;
        QButtonGroup group;
        auto* first = new QPushButton(&holder);
        auto* second = new QPushButton(&holder);
        group.addButton(first, 1);
        group.addButton(second, 2);
        // Clearing a group only takes the buttons out of it. They belong to their parent widget,
        // so both must still exist afterwards and report no group.
        ClearButtonGroup(&group);
        QVERIFY(group.buttons().isEmpty());
        QCOMPARE(holder.findChildren<QPushButton*>().size(), 2);
        QVERIFY(!first->group());
    }

    void NewRuleAlarmLinkage()
    {
        auto record = std::make_unique<IvsEventHandler>();
        // Starts from a non-zero pattern, so fields that InitRuleBuffer forgets to clear can't
        // pass as zero by luck.
        FillBytes(*record, 0x5a);
        IvsSplitCaps caps;
        caps.nModeCount = 3;
        caps.modes[0] = 4;
        caps.modes[1] = 9;
        InitRuleBuffer(record.get(), &caps);
        QCOMPARE(record->nRecordLatch, 10);
        QCOMPARE(record->nAlarmOutLatch, 10);
        QCOMPARE(record->nDejitter, 5);
        // The split mode comes from the first entry of the capability list, here 4, not from the
        // second or from the count.
        QCOMPARE(record->nTourListSplitMode, 4);
        // Everything else is zero.
        IvsEventHandler expected;
        expected.nRecordLatch = 10;
        expected.nAlarmOutLatch = 10;
        expected.nDejitter = 5;
        expected.nTourListSplitMode = 4;
        // A byte comparison, so padding and fields not named here are covered too. It relies on a
        // newly constructed IvsEventHandler being zero apart from the four values set above.
        QVERIFY(Bytes(*record) == Bytes(expected));

        // modes[0] still holds 4, but a count of 0 makes the list empty, so the split mode must
        // fall back to 0. Null capabilities give the same result and still leave the other
        // defaults set.
        caps.nModeCount = 0;
        InitRuleBuffer(record.get(), &caps);
        QCOMPARE(record->nTourListSplitMode, 0);
        FillBytes(*record, 0x11);
        InitRuleBuffer(record.get(), nullptr);
        QCOMPARE(record->nTourListSplitMode, 0);
        QCOMPARE(record->nDejitter, 5);
    }

    // Requests beyond the table are cut to 7 days and 10 sections, not refused: 12 sections become
    // 10, and 9 days become 7. Zero sections change nothing.
    void WeekSections_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("sections");
        QTest::addColumn<int>("setDays");
        QTest::addColumn<int>("setSections");
        QTest::newRow("seven days of six") << 7 << 6 << 7 << 6;
        QTest::newRow("whole week") << 7 << 10 << 7 << 10;
        QTest::newRow("first two days") << 2 << 10 << 2 << 10;
        QTest::newRow("more sections than a day holds") << 7 << 12 << 7 << 10;
        QTest::newRow("more days than a week holds") << 9 << 1 << 7 << 1;
        QTest::newRow("no sections") << 7 << 0 << 7 << 0;
    }

    void WeekSections()
    {
        QFETCH(int, days);
        QFETCH(int, sections);
        QFETCH(int, setDays);
        QFETCH(int, setSections);
        // One day more than the week, to see that nothing past it is written.
        IvsTimeSection table[kIvsWeekDays + 1][kIvsSectionsPerDay];
        FillBytes(table, 0x33);
        const QByteArray before = Bytes(table);
        // The function gets a flat pointer, but a day takes up kIvsSectionsPerDay entries even
        // when fewer are set. With 6 sections per day, day 1 still begins at entry 10, and entries
        // 6 to 9 keep their old bytes.
        InitTimeSections(&table[0][0], days, sections);
        for (int day = 0; day <= kIvsWeekDays; ++day) {
            for (int i = 0; i < kIvsSectionsPerDay; ++i) {
                const IvsTimeSection& s = table[day][i];
                // Day 1, section 2 is entry 1 * 10 + 2 = 12 of the flat snapshot, so its old bytes
                // begin at 12 times the record size.
                const QByteArray was = before.mid(int(sizeof(IvsTimeSection)) * (day * kIvsSectionsPerDay + i),
                                                  int(sizeof(IvsTimeSection)));
                const QByteArray now(reinterpret_cast<const char*>(&s), int(sizeof(s)));
                if (day >= setDays || i >= setSections) {
                    QVERIFY2(now == was, qPrintable(QStringLiteral("day %1 section %2 changed").arg(day).arg(i)));
                    continue;
                }
                // Every section that is set runs from 00:00:00 to 23:59:59, but only the first of
                // a day is switched on.
                QCOMPARE(s.nEnable, i == 0 ? 1 : 0);
                QCOMPARE(s.nStartHour + s.nStartMinute + s.nStartSecond, 0);
                QCOMPARE(s.nEndHour, 23);
                QCOMPARE(s.nEndMinute, 59);
                QCOMPARE(s.nEndSecond, 59);
            }
        }
    }

    void IntBlocksAndCapabilityForms()
    {
        int32_t first[6] = {1, 2, 3, 4, 5, 6};
        int32_t second[6] = {};
        // The count is in pairs of ints: 2 copies four numbers and leaves the last two at 0. The
        // flag gives the direction, true from the first block to the second and false back, so the
        // later call with 3 overwrites all six numbers of first.
        CopyIntBlock(first, second, 2, true);
        QCOMPARE(QList<int>(second, second + 6), QList<int>({1, 2, 3, 4, 0, 0}));
        second[0] = 70;
        second[5] = 80;
        CopyIntBlock(first, second, 3, false);
        QCOMPARE(QList<int>(first, first + 6), QList<int>({70, 2, 3, 4, 0, 80}));

        IvsEventHandlerCaps shortForm;
        for (int i = 0; i < kIvsEventHandlerShortWords; ++i)
            shortForm.words[i] = 100 + i;
        AlarmMessageCaps full;
        // Filled with -1 so that words without a source must be zeroed by the function itself.
        std::fill(full.words, full.words + kIvsEventHandlerFullWords, -1);
        WidenAlarmMessageCaps(&shortForm, &full);
        for (int i = 0; i < kIvsEventHandlerFullWords; ++i) {
            // The short form's words keep their positions at the front. One later word,
            // kIvsCapsMessage, repeats short word 2, hence 102, and the rest become 0.
            const int expected = i < kIvsEventHandlerShortWords ? 100 + i : (i == kIvsCapsMessage ? 102 : 0);
            QCOMPARE(full.words[i], expected);
        }
    }

    // The same filter is stored under different field names in the two records: byFilterMode is
    // byMeasureMode, fBaseWidth is fMaxWidth and referSizes is sizeRects. The test goes from
    // module to filter, edits the filter, writes it into a second module and reads it back,
    // checking that nothing around it is disturbed.
    void ObjectFilterTravelsBetweenModuleAndRecord()
    {
        auto module = std::make_unique<IvsAnalyseModuleEntry>();
        FillBytes(*module, 0x21);
        module->byFilterType = 1;
        module->byFilterMode = 2;
        module->fBaseWidth = 321.5f;
        module->nReferSizeCount = 3;
        module->referSizes[2].fRatio = 0.75f;
        const float minArea = 12.25f;
        // The module keeps this part of the filter as raw bytes with no named members, so the
        // float is placed with memcpy. The minimum area occupies the first bytes of filterExtra.
        std::memcpy(module->filterExtra, &minArea, sizeof(minArea));

        IvsObjectFilter filter;
        FillBytes(filter, 0x90);
        const IvsObjectFilter untouched = filter;
        ModuleFilterToObjectFilter(module.get(), &filter);
        QCOMPARE(int(filter.byMeasureValid), 1);
        QCOMPARE(int(filter.byMeasureMode), 2);
        QCOMPARE(filter.fMaxWidth, 321.5f);
        QCOMPARE(filter.nSizeRectCount, 3);
        QCOMPARE(filter.sizeRects[2].fRatio, 0.75f);
        QCOMPARE(filter.fMinArea, minArea);
        // The run of fields starting at byAreaValid lies 24 bytes into filterExtra. Adding a
        // field's distance from byAreaValid to 24 therefore gives its place in the raw bytes.
        QCOMPARE(filter.byAreaEnable, module->filterExtra[offsetof(IvsObjectFilter, byAreaEnable) -
                                                          offsetof(IvsObjectFilter, byAreaValid) + 24]);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(filter.filterGap), 8),
                 QByteArray(reinterpret_cast<const char*>(module->filterGap), 8));
        // The conversion doesn't write the reserved words, so a filter keeps whatever it held
        // there before.
        QCOMPARE(filter.reserved0[0], untouched.reserved0[0]);

        // Back into another module: only its filter fields change, and they carry the record's values.
        auto other = std::make_unique<IvsAnalyseModuleEntry>();
        FillBytes(*other, 0x47);
        // A full copy made before the conversion; the later checks compare against it to find
        // stray writes.
        const auto otherBefore = std::make_unique<IvsAnalyseModuleEntry>(*other);
        IvsObjectFilter edited = filter;
        edited.byMeasureMode = 1;
        edited.bySizeEnable = 1;
        edited.fMinHeight = 8.5f;
        edited.byRatioEnable = 1;
        edited.nAreaRectCount = 2;
        ObjectFilterToModuleFilter(&edited, other.get());
        QCOMPARE(int(other->byFilterMode), 1);
        QCOMPARE(other->fBaseWidth, 321.5f);
        QCOMPARE(other->nReferSizeCount, 3);
        QCOMPARE(other->bySensitivity, otherBefore->bySensitivity);
        QCOMPARE(other->nDetectBalance, otherBefore->nDetectBalance);
        QCOMPARE(other->nPreset, otherBefore->nPreset);
        QCOMPARE(other->bAntiDisturbance, otherBefore->bAntiDisturbance);
        QVERIFY(Bytes(other->detectRegion) == Bytes(otherBefore->detectRegion));
        QVERIFY(Bytes(other->excludeRegions) == Bytes(otherBefore->excludeRegions));
        QCOMPARE(QByteArray(other->szObjectType), QByteArray(otherBefore->szObjectType));

        IvsObjectFilter again;
        ModuleFilterToObjectFilter(other.get(), &again);
        // The reserved words don't travel through a module, so they are copied by hand. Without
        // this the whole-record comparison would fail on bytes the conversion never carries.
        again.reserved0[0] = edited.reserved0[0];
        again.reserved0[1] = edited.reserved0[1];
        QVERIFY(Bytes(again) == Bytes(edited));

        // Every module byte outside the filter fields is as it was.
        const QByteArray now = Bytes(*other);
        const QByteArray was = Bytes(*otherBefore);
        int changed = 0;
        for (int i = 0; i < now.size(); ++i)
            changed += now[i] != was[i] ? 1 : 0;
        // Guards the check that follows: a conversion that wrote nothing at all would also leave
        // every outside byte as it was.
        QVERIFY(changed > 0);
        // Finds the filter's bytes without listing them. A filter of all 0xff bytes is written
        // into a zeroed module, so bytes still 0 lie outside the filter, and those must be
        // unchanged in the other module.
        IvsAnalyseModuleEntry mask;
        std::memset(static_cast<void*>(&mask), 0, sizeof(mask));
        IvsObjectFilter ones;
        std::memset(static_cast<void*>(&ones), 0xff, sizeof(ones));
        ObjectFilterToModuleFilter(&ones, &mask);
        const QByteArray filterBytes = Bytes(mask);
        for (int i = 0; i < now.size(); ++i)
            if (filterBytes[i] == 0)
                QVERIFY2(now[i] == was[i], qPrintable(QStringLiteral("module byte 0x%1 changed").arg(i, 0, 16)));
    }

    void RuleTypeNames_data()
    {
        QTest::addColumn<quint64>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("2") << quint64(2) << "CrossLineDetection";
        QTest::newRow("17") << quint64(17) << "CameraCoverdDetection";
        QTest::newRow("27") << quint64(27) << "TrafficJam";
        QTest::newRow("258") << quint64(258) << "TrafficRetrograde";
        QTest::newRow("301") << quint64(301) << "TrafficPedestrain";
        QTest::newRow("351") << quint64(351) << "HeatMap";
        QTest::newRow("21 unknown") << quint64(21) << "";
        QTest::newRow("0") << quint64(0) << "";
        // The code is looked up in its full 64 bits. 2 + 2^32 is 4294967298; cut to 32 bits it
        // would be 2 and wrongly give "CrossLineDetection".
        QTest::newRow("2 above 32 bits") << (quint64(2) + (quint64(1) << 32)) << "";
    }

    void RuleTypeNames()
    {
        QFETCH(quint64, code);
        QFETCH(QString, name);
        // Names are compared letter for letter, so the spellings in the rows are the ones the
        // lookup must return. Unknown codes give an empty name.
        QCOMPARE(GetRuleTypeName(code), name);
    }

    // The test installs no translation, so a known key comes back as its own text. Scene and
    // traffic scene names are separate lists: a key from the other list, one in the wrong case or
    // a null key gives an empty string.
    void SceneAndLensNames()
    {
        for (const char* key : {"Normal", "Far", "Middle", "Near", "Indoor", "ATM", "Prison", "Traffic",
                                "FaceRecognition", "FaceDetection", "TrafficPatrol"})
            QCOMPARE(TranslateSceneType(key), QString::fromLatin1(key));
        for (const char* key : {"Gate", "Junction", "ParkingSpace", "Tunnel", "Bridge", "Freeway"})
            QCOMPARE(TranslateTrafficSceneName(key), QString::fromLatin1(key));
        QCOMPARE(TranslateSceneType("atm"), QString());
        QCOMPARE(TranslateSceneType("Gate"), QString());
        QCOMPARE(TranslateSceneType(nullptr), QString());
        QCOMPARE(TranslateTrafficSceneName("Normal"), QString());
        QCOMPARE(TranslateLensName(QStringLiteral("Usual Lens")), QStringLiteral("Usual Lens"));
        QCOMPARE(TranslateLensName(QStringLiteral("Fisheye 1.2mm")), QStringLiteral("Fisheye 1.2mm"));
    }

    // Levels 1, 2 and 3 choose title and icon. Any other level, or an empty text at a valid level,
    // shows no box; the title and icon in those rows are placeholders the test doesn't compare.
    void StandardMessageBoxes_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::newRow("message") << 1 << "Save Success!" << true << "Message" << int(QMessageBox::Information);
        QTest::newRow("warning") << 2 << "Please complete drawing!" << true << "Warning" << int(QMessageBox::Warning);
        QTest::newRow("error") << 3 << "Save rule failed!" << true << "Error" << int(QMessageBox::Critical);
        QTest::newRow("other level") << 4 << "Save Success!" << false << "" << 0;
        QTest::newRow("empty text") << 2 << "" << false << "" << 0;
    }

    void StandardMessageBoxes()
    {
        QFETCH(int, level);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QWidget parent;
        int result = -1;
        const ShownModal seen = RunCapturingModal([&] { result = ShowIvsMessage(level, text, &parent); });
        // 0 is returned whether or not a box appeared, so the result doesn't tell a caller that
        // the message was seen.
        QCOMPARE(result, 0);
        QCOMPARE(seen.shown, shown);
        if (!shown)
            return;
        QCOMPARE(seen.className, QStringLiteral("QMessageBox"));
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.text, text);
        QCOMPARE(int(seen.icon), icon);
        QCOMPARE(seen.buttons, QStringList({QStringLiteral("OK")}));
    }

    void LibraryMessageBoxWhenItsFormIsLoaded()
    {
        QStyleSheetReader styles;
        QVERIFY(styles.Open(QDir(RuvenaFormsDir()).filePath(RuvenaStyleFileName())));
        // The style text holds a %1 placeholder, which arg replaces with the forms folder. Later
        // the box must report exactly this filled-in style.
        const QString style = styles.GetStyle(QStringLiteral("MessageBox")).arg(RuvenaFormsDir());
        QVERIFY(!style.isEmpty());
        QIvsMessageBox box;
        // The form has to be loaded before the box is registered, because a registered box without
        // a form isn't used for showing messages.
        box.SetViewStyle(RuvenaFormsDir(), style);
        QVERIFY(box.IsFormLoaded());
        g_pIvsMessageBox = &box;
        const ShownModal warning = RunCapturingModal([] { ShowIvsMessage(2, QStringLiteral("Rule name already exists!"), nullptr); });
        QVERIFY(warning.shown);
        QCOMPARE(warning.className, QStringLiteral("QIvsMessageBox"));
        QCOMPARE(warning.title, QStringLiteral("Warning"));
        QCOMPARE(warning.text, QStringLiteral("Rule name already exists!"));
        QCOMPARE(warning.buttons.size(), 1);
        QCOMPARE(box.styleSheet(), style);
        SaveArtefact(warning.picture, QStringLiteral("ruvena_ivsmessage.png"));

        // Another level keeps the title it had.
        const ShownModal other = RunCapturingModal([] { ShowIvsMessage(7, QStringLiteral("Odd level"), nullptr); });
        QVERIFY(other.shown);
        QCOMPARE(other.title, QStringLiteral("Warning"));
        QCOMPARE(other.text, QStringLiteral("Odd level"));

        // Empty text suppresses the library box too, even at a valid level.
        const ShownModal empty = RunCapturingModal([] { ShowIvsMessage(3, QString(), nullptr); });
        QVERIFY(!empty.shown);
    }

    // Being registered isn't enough. SetViewStyle was never called on this box, so it has no form,
    // and the message must still reach the user through a standard box with the usual title for
    // its level.
    void UnloadedLibraryBoxFallsBackToTheStandardOne()
    {
        QIvsMessageBox box;
        g_pIvsMessageBox = &box;
        const ShownModal seen = RunCapturingModal([] { ShowIvsMessage(3, QStringLiteral("Load failed!"), nullptr); });
        QVERIFY(seen.shown);
        QCOMPARE(seen.className, QStringLiteral("QMessageBox"));
        QCOMPARE(seen.title, QStringLiteral("Error"));
    }
};

// Supplies a main that creates the QApplication these widgets need and then runs the slots. The
// .moc include after it is required because a class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestIvsHelpers)
#include "tst_ivshelpers.moc"
