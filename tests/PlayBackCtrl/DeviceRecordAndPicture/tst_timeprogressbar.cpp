// The record players' time bar and play-control toolbar: the range a bar covers, pixels and seconds, seeking by
// click and drag onto recorded seconds only, the marker held while the operator holds it and let go when the
// button comes up anywhere, zooming and panning within the range, the cut range and its recorded seconds, the
// daylight-saving axis; the toolbar's split codes and favourite slots.

#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QtTest>
#include <ctime>

#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "System/qsystem.h"
#include "meridcomponent/splittoolbar.h"
#include "support/korvanetestenv.h"

namespace {
// A zone with a daylight-saving rule of its own, set before any time below is built, so the summer case runs
// the same on every machine.
const bool kZoneSet = [] {
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    return true;
}();

// A winter day, so no daylight-saving shift moves the axis whatever the test machine's zone.
const QDateTime kDayStart(QDate(2026, 1, 14), QTime(0, 0), Qt::LocalTime);

quint32 At(int hour, int minute = 0)
{
    return quint32(kDayStart.addSecs(hour * 3600 + minute * 60).toSecsSinceEpoch());
}
} // namespace

class TestTimeProgressBar : public QObject
{
    Q_OBJECT
private slots:
    void rangeIsAtLeastADay();
    void timeLabels_data();
    void timeLabels();
    void pixelsAndSeconds_data();
    void pixelsAndSeconds();
    void paintsRecordsByTypeAndShadesOutsideTheQuery();
    void manyRecordsPaintAsEachDrawnAlone();
    void keptLayerPaintsAsDrawnAfresh();
    void yearOfLabelsLooksAsDrawnText();
    void seekLandsOnRecordedSecondsOnly();
    void dragSeekAndHeldMarker();
    void releaseOffTheBarEndsThePress_data();
    void releaseOffTheBarEndsThePress();
    void wheelZoomStaysInsideTheRange();
    void panPinsToTheRange();
    void cutRecordedSeconds_data();
    void cutRecordedSeconds();
    void cutNearTheRangeEndNeverReversed_data();
    void cutNearTheRangeEndNeverReversed();
    void cutHandlesOnlyInTheCutState();
    void daylightSavingAxis();
    void toolbarSplitCodesAndFavourites();

private:
    // A shown 960-pixel bar over the whole day with records 01:00-03:00 and 12:00-13:00.
    static void ShowDayBar(TimeProgressBar& bar)
    {
        bar.resize(960, 40);
        bar.SetRecordList({{At(1), At(3), 0}, {At(12), At(13), 1}}, true);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
    }
    static QPoint Lower(TimeProgressBar& bar, int hour) { return QPoint(int(bar.Scene()->XOf(At(hour))) + 1, 34); }
    static void Move(QWidget* scene, const QPoint& to)
    {
        QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(scene, &move);
    }
};

void TestTimeProgressBar::rangeIsAtLeastADay()
{
    TimeProgressBar bar(kDayStart.addSecs(10 * 3600), kDayStart.addSecs(11 * 3600));
    QCOMPARE(bar.Scene()->RangeBegin(), At(10));
    QCOMPARE(bar.Scene()->RangeEnd(), At(10) + 86400);
    QCOMPARE(bar.Scene()->ShowBegin(), At(10));
    QCOMPARE(bar.Scene()->ShowEnd(), At(11));

    TimeProgressBar week(kDayStart, kDayStart.addDays(7));
    QCOMPARE(week.Scene()->RangeEnd() - week.Scene()->RangeBegin(), 7u * 86400);
}

void TestTimeProgressBar::timeLabels_data()
{
    QTest::addColumn<int>("beginSeconds");
    QTest::addColumn<int>("endSeconds");
    QTest::addColumn<QStringList>("texts");
    // Seconds after 10:00. A span inside one minute (a short local recording) shows the next minute at the
    // right edge; one that holds minute boundaries shows those only.
    QTest::newRow("two seconds") << 73 << 75 << QStringList{"10:02"};
    QTest::newRow("ends on the boundary") << 110 << 120 << QStringList{"10:02"};
    QTest::newRow("three boundaries") << 30 << 200 << QStringList{"10:01", "10:02", "10:03"};
}

void TestTimeProgressBar::timeLabels()
{
    QFETCH(int, beginSeconds);
    QFETCH(int, endSeconds);
    QFETCH(QStringList, texts);
    const QDateTime ten = kDayStart.addSecs(10 * 3600);
    TimeProgressBar bar(ten.addSecs(beginSeconds), ten.addSecs(endSeconds));
    bar.resize(700, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.grab();
    const auto labels = bar.Scene()->TimeLabels();
    QStringList shown;
    for (const auto& label : labels) {
        shown << label.second;
        const int textWidth = bar.Scene()->fontMetrics().horizontalAdvance(label.second);
        QVERIFY(label.first >= 0 && label.first + textWidth <= 700 && label.first <= 700 - 30);
    }
    QCOMPARE(shown, texts);
}

void TestTimeProgressBar::pixelsAndSeconds_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<quint32>("showBegin");
    QTest::addColumn<quint32>("showEnd");
    QTest::addColumn<int>("x");
    QTest::addColumn<quint32>("time");
    QTest::addColumn<float>("xOfTime");
    // Pixel to second truncates; second to pixel is the exact fraction.
    QTest::newRow("day, left edge") << 960 << At(0) << At(24) << 0 << At(0) << 0.0f;
    QTest::newRow("day, middle") << 960 << At(0) << At(24) << 480 << At(12) << 480.0f;
    QTest::newRow("day, one pixel") << 960 << At(0) << At(24) << 1 << At(0) + 90 << 1.0f;
    QTest::newRow("hour on 600") << 600 << At(10) << At(11) << 300 << At(10, 30) << 300.0f;
    QTest::newRow("truncated") << 7 << At(10) << At(10) + 100 << 3 << At(10) + 42 << 2.94f;
}

void TestTimeProgressBar::pixelsAndSeconds()
{
    QFETCH(int, width);
    QFETCH(quint32, showBegin);
    QFETCH(quint32, showEnd);
    QFETCH(int, x);
    QFETCH(quint32, time);
    QFETCH(float, xOfTime);
    TimeProgressBar bar(kDayStart, kDayStart.addSecs(86399));
    bar.SetTimeRange(kDayStart, kDayStart.addSecs(86399), showBegin, showEnd, 0, 0, false);
    bar.resize(width, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(bar.Scene()->width(), width);
    QCOMPARE(bar.Scene()->TimeAt(x), time);
    QVERIFY2(qAbs(bar.Scene()->XOf(time) - xOfTime) < 0.001f, qPrintable(QString::number(bar.Scene()->XOf(time))));
}

void TestTimeProgressBar::paintsRecordsByTypeAndShadesOutsideTheQuery()
{
    TimeProgressBar bar(kDayStart, kDayStart.addSecs(86399));
    ShowDayBar(bar);
    bar.SetRecordList({{At(1), At(3), 0}, {At(12), At(13), 1}, {At(14), At(15), 5}}, true);
    // Queried 06:00 to 18:00 on a day-long bar: what lies outside is shaded.
    bar.SetTimeRange(kDayStart, kDayStart.addSecs(86399), 0, 0, At(6), At(18), true);
    bar.SetCurrentTime(kDayStart.addSecs(23 * 3600));
    const QImage shot = bar.grab().toImage();
    auto lowerAt = [&](int hour, int minute) {
        return shot.pixelColor(int(bar.Scene()->XOf(At(hour, minute))), 34);
    };
    QCOMPARE(lowerAt(12, 30), QColor(255, 0, 0));
    QCOMPARE(lowerAt(14, 30), QColor(255, 0, 255));
    QCOMPARE(lowerAt(9, 0), QColor(16, 16, 16));
    // Outside the query the record and the empty band show through a grey veil.
    const QColor shadedRecord = lowerAt(2, 0);
    QVERIFY2(shadedRecord.green() > 150 && shadedRecord.red() > 50 && shadedRecord.green() < 255,
             qPrintable(shadedRecord.name()));
    QVERIFY2(lowerAt(20, 0).red() > 60, qPrintable(lowerAt(20, 0).name()));
}

// Far more records than pixels, touching, a little apart (less than a pixel, about one, more) and
// overlapping across types: the band shows exactly what each record outlined and filled on its own shows.
void TestTimeProgressBar::manyRecordsPaintAsEachDrawnAlone()
{
    TimeProgressBar bar(kDayStart, kDayStart.addSecs(86399));
    ShowDayBar(bar);
    QVector<RecordTimeRegion> records;
    const quint32 day = At(0);
    for (quint32 s = 0; s < 6 * 3600; s += 60)
        records.append({day + s, day + s + 60, 0}); // touching, one a minute
    for (quint32 s = 6 * 3600; s < 12 * 3600; s += 120)
        records.append({day + s, day + s + 60, 2}); // a minute apart: under a pixel
    for (quint32 s = 12 * 3600; s < 18 * 3600; s += 600)
        records.append({day + s, day + s + 420, 3}); // three minutes apart: two pixels
    for (quint32 s = 3 * 3600; s < 20 * 3600; s += 7 * 60 + 13)
        records.append({day + s + 45, day + s + 130, 1}); // over the others, gaps near a pixel
    records.append({At(21), At(21, 0), 5});                 // no length
    bar.SetRecordList(records, false);
    const QImage shot = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QColor colours[6] = {QColor(0, 255, 0),    QColor(255, 0, 0),   QColor(255, 255, 0),
                               QColor(231, 129, 39), QColor(0, 255, 255), QColor(255, 0, 255)};
    QImage expected(shot.size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    {
        QPainter painter(&expected);
        painter.fillRect(QRect(0, 27, shot.width(), shot.height() - 27), QColor(16, 16, 16));
        for (int type = 0; type < 6; ++type) {
            painter.setPen(colours[type]);
            painter.setBrush(colours[type]);
            for (const RecordTimeRegion& r : records) {
                if (int(r.type) != type)
                    continue;
                QPainterPath path;
                path.addRect(QRectF(QPointF(bar.Scene()->XOf(r.begin), 27), QPointF(bar.Scene()->XOf(r.end), 40)));
                painter.drawPath(path);
            }
        }
    }
    for (int y = 28; y < 40; ++y) {
        for (int x = 0; x < shot.width(); ++x)
            QVERIFY2(shot.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QStringLiteral("%1,%2: %3 not %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(shot.pixelColor(x, y).name(), expected.pixelColor(x, y).name())));
    }
}

// The records, ticks and labels are kept from one paint to the next: after each change the bar shows what
// it shows when it draws them all again.
void TestTimeProgressBar::keptLayerPaintsAsDrawnAfresh()
{
    const QDateTime end = kDayStart.addDays(31).addSecs(-1);
    TimeProgressBar bar(kDayStart, end);
    bar.resize(960, 40);
    QVector<RecordTimeRegion> month;
    for (int day = 0; day < 31; ++day) {
        for (int hour = 0; hour < 24; hour += 3)
            month.append({At(day * 24 + hour), At(day * 24 + hour + 2), quint32((day + hour) % 6)});
    }
    bar.SetTimeRange(kDayStart, end, At(0), At(31 * 24) - 1, At(0), At(31 * 24) - 1, true);
    bar.SetRecordList(month, true);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    TimeProgressScene* scene = bar.Scene();
    const auto same = [scene](const char* step) {
        const QImage kept = scene->grab().toImage().convertToFormat(QImage::Format_RGB32);
        scene->SetLayerCached(false);
        const QImage fresh = scene->grab().toImage().convertToFormat(QImage::Format_RGB32);
        scene->SetLayerCached(true);
        if (kept.size() != fresh.size())
            return false;
        for (int y = 0; y < kept.height(); ++y) {
            for (int x = 0; x < kept.width(); ++x) {
                if (kept.pixel(x, y) != fresh.pixel(x, y)) {
                    qWarning("%s: the kept layer differs at %d,%d", step, x, y);
                    return false;
                }
            }
        }
        return true;
    };
    QVERIFY(same("first paint"));
    bar.SetCurrentTime(QDateTime::fromSecsSinceEpoch(At(5 * 24 + 7)));
    QVERIFY(same("seek"));
    QWheelEvent zoom(QPointF(300, 20), QPointF(scene->mapToGlobal(QPoint(300, 20))), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scene, &zoom);
    QVERIFY(scene->ShowEnd() - scene->ShowBegin() < 31u * 86400u);
    QVERIFY(same("zoom"));
    bar.SetRecordList(month.mid(0, 40), true);
    QVERIFY(same("new records"));
    bar.resize(700, 40);
    QTRY_COMPARE(scene->width(), 700);
    QVERIFY(same("resize"));
    bar.SetCutState(true);
    QVERIFY(same("cut"));
    scene->setFont(QFont(scene->font().family(), scene->font().pointSize() + 3));
    QVERIFY(same("font"));
}

// A year's span shows thousands of time labels, drawn from texts laid out once: the strip above the ticks
// shows what drawing every label's text there shows.
void TestTimeProgressBar::yearOfLabelsLooksAsDrawnText()
{
    const QDateTime end = kDayStart.addDays(366).addSecs(-1);
    TimeProgressBar bar(kDayStart, end);
    bar.resize(960, 40);
    bar.SetTimeRange(kDayStart, end, At(0), At(366 * 24) - 1, At(0), At(366 * 24) - 1, true);
    bar.SetCutVisible(false);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    TimeProgressScene* scene = bar.Scene();
    const QImage shot = scene->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage drawn(shot.size(), QImage::Format_RGB32);
    drawn.setDevicePixelRatio(shot.devicePixelRatio());
    drawn.setDotsPerMeterX(qRound(scene->logicalDpiX() / 0.0254));
    drawn.setDotsPerMeterY(qRound(scene->logicalDpiY() / 0.0254));
    drawn.fill(QColor(39, 40, 44));
    {
        QPainter painter(&drawn);
        painter.setFont(scene->font());
        painter.setPen(QColor(185, 185, 185));
        const auto labels = scene->TimeLabels();
        QVERIFY(labels.size() > 1000);
        for (const auto& label : labels)
            painter.drawText(QPointF(label.first, 15), label.second);
    }
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) != drawn.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("differs at %1,%2: %3, drawn %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor(shot.pixel(x, y)).name(), QColor(drawn.pixel(x, y)).name())));
        }
    }
}

void TestTimeProgressBar::seekLandsOnRecordedSecondsOnly()
{
    TimeProgressBar bar(kDayStart, kDayStart.addSecs(86399));
    ShowDayBar(bar);
    QSignalSpy clicks(&bar, &TimeProgressBar::SignalClicked);
    bar.SetCurrentTime(kDayStart.addSecs(5 * 3600));

    // A click in the gap between the records snaps the marker back and seeks nowhere.
    QTest::mouseClick(bar.Scene(), Qt::LeftButton, Qt::NoModifier, Lower(bar, 8));
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(bar.Scene()->PlayPosition(), At(5));

    // A click on a record seeks to the second under the pointer.
    QTest::mouseClick(bar.Scene(), Qt::LeftButton, Qt::NoModifier, Lower(bar, 12));
    QCOMPARE(clicks.count(), 1);
    const quint32 sought = clicks.first().first().toUInt();
    QVERIFY(sought >= At(12) && sought < At(12, 2));
    QCOMPARE(bar.Scene()->PlayPosition(), sought);
}

void TestTimeProgressBar::dragSeekAndHeldMarker()
{
    TimeProgressBar bar(kDayStart, kDayStart.addSecs(86399));
    ShowDayBar(bar);
    bar.SetDragSeek(false);
    QSignalSpy clicks(&bar, &TimeProgressBar::SignalClicked);

    QTest::mousePress(bar.Scene(), Qt::LeftButton, Qt::NoModifier, Lower(bar, 1));
    QMouseEvent move(QEvent::MouseMove, Lower(bar, 2), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar.Scene(), &move);
    // Without drag seeking the marker follows the hand but nothing seeks, and playback cannot pull it away.
    QCOMPARE(clicks.count(), 0);
    const quint32 held = bar.Scene()->PlayPosition();
    QVERIFY(held >= At(2) && held < At(2, 2));
    bar.SetCurrentTime(kDayStart.addSecs(20 * 3600));
    QCOMPARE(bar.Scene()->PlayPosition(), held);

    QTest::mouseRelease(bar.Scene(), Qt::LeftButton, Qt::NoModifier, Lower(bar, 2));
    QCOMPARE(clicks.count(), 1);
    bar.SetCurrentTime(kDayStart.addSecs(20 * 3600));
    QCOMPARE(bar.Scene()->PlayPosition(), At(20));

    // With drag seeking on, every move seeks.
    bar.SetDragSeek(true);
    QTest::mousePress(bar.Scene(), Qt::LeftButton, Qt::NoModifier, Lower(bar, 1));
    QApplication::sendEvent(bar.Scene(), &move);
    QCOMPARE(clicks.count(), 2);
    QTest::mouseRelease(bar.Scene(), Qt::LeftButton, Qt::NoModifier, Lower(bar, 2));
}

void TestTimeProgressBar::releaseOffTheBarEndsThePress_data()
{
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::newRow("record band, left of the bar") << QPoint(-1, 0) << QPoint(-5, 34);
    QTest::newRow("record band, right of the bar") << QPoint(-1, 0) << QPoint(1200, 34);
    QTest::newRow("record band, below the bar") << QPoint(-1, 0) << QPoint(-1, 90);
    QTest::newRow("scale, panned then let go outside") << QPoint(500, 10) << QPoint(1200, 10);
}

void TestTimeProgressBar::releaseOffTheBarEndsThePress()
{
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, releaseAt);
    TimeProgressBar bar(kDayStart, kDayStart.addSecs(86399));
    ShowDayBar(bar);
    bar.SetDragSeek(false);
    bar.SetTimeRange(kDayStart, kDayStart.addSecs(86399), At(6), At(18), 0, 0, false);
    bar.SetCurrentTime(kDayStart.addSecs(5 * 3600));
    QSignalSpy clicks(&bar, &TimeProgressBar::SignalClicked);
    // x -1 stands for "on the 12:00 record".
    if (pressAt.x() == -1)
        pressAt = Lower(bar, 12);
    if (releaseAt.x() == -1)
        releaseAt.setX(Lower(bar, 12).x());

    QTest::mousePress(bar.Scene(), Qt::LeftButton, Qt::NoModifier, pressAt);
    Move(bar.Scene(), QPoint(pressAt.x() - 40, pressAt.y()));
    QTest::mouseRelease(bar.Scene(), Qt::LeftButton, Qt::NoModifier, releaseAt);

    QCOMPARE(clicks.count(), 0);
    QCOMPARE(bar.Scene()->PlayPosition(), At(5));
    // The hand is gone: playback moves the marker again.
    bar.SetCurrentTime(kDayStart.addSecs(7 * 3600));
    QCOMPARE(bar.Scene()->PlayPosition(), At(7));
    // And no pan is left over: the next click on a record seeks.
    QTest::mouseClick(bar.Scene(), Qt::LeftButton, Qt::NoModifier, Lower(bar, 12));
    QCOMPARE(clicks.count(), 1);
}

void TestTimeProgressBar::wheelZoomStaysInsideTheRange()
{
    TimeProgressBar bar(kDayStart, kDayStart.addSecs(86399));
    ShowDayBar(bar);
    QSignalSpy scales(&bar, &TimeProgressBar::SignalScaleChanged);
    auto roll = [&bar](int x, int delta) {
        QWheelEvent wheel(QPointF(x, 10), QPointF(bar.Scene()->mapToGlobal(QPoint(x, 10))), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar.Scene(), &wheel);
    };

    // The edge pixels do not zoom.
    roll(0, 120);
    roll(959, 120);
    QCOMPARE(scales.count(), 0);

    for (int i = 0; i < 5; ++i)
        roll(480, 120);
    QCOMPARE(scales.count(), 5);
    QVERIFY(bar.Scene()->ShowEnd() - bar.Scene()->ShowBegin() < 86399u);
    QVERIFY(bar.Scene()->ShowBegin() > At(0));

    for (int i = 0; i < 40; ++i)
        roll(200, -120);
    QVERIFY(bar.Scene()->ShowBegin() >= bar.Scene()->RangeBegin());
    QVERIFY(bar.Scene()->ShowEnd() <= bar.Scene()->RangeEnd());
}

void TestTimeProgressBar::panPinsToTheRange()
{
    TimeProgressBar bar(kDayStart, kDayStart.addSecs(86399));
    ShowDayBar(bar);
    bar.SetTimeRange(kDayStart, kDayStart.addSecs(86399), At(1), At(3), 0, 0, false);
    QSignalSpy scales(&bar, &TimeProgressBar::SignalScaleChanged);

    // Dragging the scale right moves the view earlier, past the range begin: the span stays, pinned there.
    QTest::mousePress(bar.Scene(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    Move(bar.Scene(), QPoint(900, 10));
    QCOMPARE(bar.Scene()->ShowBegin(), At(0));
    QCOMPARE(bar.Scene()->ShowEnd(), At(2));
    QCOMPARE(scales.last().at(0).toUInt(), At(0));
    QTest::mouseRelease(bar.Scene(), Qt::LeftButton, Qt::NoModifier, QPoint(900, 10));

    // Dragging left, stroke after stroke, moves it later until it is pinned to the range end.
    for (int i = 0; i < 20; ++i) {
        QTest::mousePress(bar.Scene(), Qt::LeftButton, Qt::NoModifier, QPoint(900, 10));
        Move(bar.Scene(), QPoint(0, 10));
        QTest::mouseRelease(bar.Scene(), Qt::LeftButton, Qt::NoModifier, QPoint(0, 10));
    }
    QCOMPARE(bar.Scene()->ShowEnd(), bar.Scene()->RangeEnd());
    QCOMPARE(bar.Scene()->ShowEnd() - bar.Scene()->ShowBegin(), 7200u);

    // Without scaling the scale does not pan.
    bar.SetScaleEnabled(false);
    const int before = scales.count();
    QTest::mousePress(bar.Scene(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    Move(bar.Scene(), QPoint(500, 10));
    QTest::mouseRelease(bar.Scene(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 10));
    QCOMPARE(scales.count(), before);
}

void TestTimeProgressBar::cutRecordedSeconds_data()
{
    QTest::addColumn<quint32>("position");
    QTest::addColumn<quint32>("recorded");
    // Records 01:00-03:00, 12:00-13:00 and 20:10-20:20, 20:40-20:50; a cut is the hour from the position.
    QTest::newRow("runs into a record") << At(0, 30) << 1800u;
    QTest::newRow("inside a record") << At(1, 30) << 3600u;
    QTest::newRow("over a gap") << At(5) << 0u;
    QTest::newRow("two pieces") << At(20) << 1200u;
    QTest::newRow("ends on a record's begin") << At(11) << 0u;
}

void TestTimeProgressBar::cutRecordedSeconds()
{
    QFETCH(quint32, position);
    QFETCH(quint32, recorded);
    TimeProgressBar bar(kDayStart, kDayStart.addSecs(86399));
    ShowDayBar(bar);
    bar.SetRecordList({{At(1), At(3), 0}, {At(12), At(13), 1}, {At(20, 10), At(20, 20), 2}, {At(20, 40), At(20, 50), 2}},
                      true);
    bar.SetCurrentTime(QDateTime::fromSecsSinceEpoch(position));
    bar.SetCutState(true);
    bar.grab(); // the recorded seconds are counted as the cut is drawn

    TimeCutRange cut;
    bar.GetCutRange(cut);
    QCOMPARE(cut.begin, position);
    QCOMPARE(cut.end, position + 3600);
    QCOMPARE(cut.recorded, recorded);

    bar.SetCutState(false);
    bar.GetCutRange(cut);
    QCOMPARE(cut.begin, 0u);
    QCOMPARE(cut.end, 0u);
    QCOMPARE(cut.recorded, 0u);
}

void TestTimeProgressBar::cutNearTheRangeEndNeverReversed_data()
{
    QTest::addColumn<int>("secondsBeforeEnd");
    QTest::addColumn<int>("cutLength");
    QTest::newRow("an hour and more left") << 3600 << 3600;
    QTest::newRow("half an hour left") << 1800 << 1799;
    QTest::newRow("a minute left") << 60 << 59;
    QTest::newRow("half a minute left") << 30 << 29;
    QTest::newRow("two seconds left") << 2 << 1;
    QTest::newRow("last second") << 1 << 1;
    QTest::newRow("at the end") << 0 << 1;
}

void TestTimeProgressBar::cutNearTheRangeEndNeverReversed()
{
    QFETCH(int, secondsBeforeEnd);
    QFETCH(int, cutLength);
    TimeProgressBar bar(kDayStart, kDayStart.addSecs(86399));
    const quint32 end = bar.Scene()->RangeEnd();
    bar.SetCurrentTime(QDateTime::fromSecsSinceEpoch(end - quint32(secondsBeforeEnd)));
    bar.SetCutState(true);
    TimeCutRange cut;
    bar.GetCutRange(cut);
    QCOMPARE(cut.begin, end - quint32(secondsBeforeEnd));
    QCOMPARE(int(cut.end - cut.begin), cutLength);
}

void TestTimeProgressBar::cutHandlesOnlyInTheCutState()
{
    TimeProgressBar bar(kDayStart, kDayStart.addSecs(86399));
    ShowDayBar(bar);
    QSignalSpy clicks(&bar, &TimeProgressBar::SignalClicked);
    QSignalSpy exits(&bar, &TimeProgressBar::SignalExitCutState);
    bar.SetCurrentTime(kDayStart.addSecs(12 * 3600 + 900));
    bar.SetCutState(true);
    bar.grab();
    const QPoint beginHandle(int(bar.Scene()->XOf(At(12, 15))), 34);
    const QPoint endHandle(int(bar.Scene()->XOf(At(13, 15))), 34);

    // The end handle moves, but never onto or before the begin.
    QTest::mousePress(bar.Scene(), Qt::LeftButton, Qt::NoModifier, endHandle);
    Move(bar.Scene(), Lower(bar, 12));
    QTest::mouseRelease(bar.Scene(), Qt::LeftButton, Qt::NoModifier, Lower(bar, 12));
    TimeCutRange cut;
    bar.GetCutRange(cut);
    QCOMPARE(cut.begin, At(12, 15));
    QCOMPARE(cut.end, At(13, 15));
    QTest::mousePress(bar.Scene(), Qt::LeftButton, Qt::NoModifier, endHandle);
    Move(bar.Scene(), Lower(bar, 14));
    QTest::mouseRelease(bar.Scene(), Qt::LeftButton, Qt::NoModifier, Lower(bar, 14));
    bar.GetCutRange(cut);
    QVERIFY(cut.end >= At(14) && cut.end < At(14, 2));
    // Handle drags never seek.
    QCOMPARE(clicks.count(), 0);

    // A right press leaves the cut state; the handles then no longer catch a click on a record.
    QTest::mouseClick(bar.Scene(), Qt::RightButton, Qt::NoModifier, QPoint(5, 10));
    QCOMPARE(exits.count(), 1);
    QVERIFY(!bar.Scene()->IsCutState());
    bar.grab();
    QTest::mouseClick(bar.Scene(), Qt::LeftButton, Qt::NoModifier, beginHandle);
    QCOMPARE(clicks.count(), 1);
    const quint32 sought = clicks.last().first().toUInt();
    QVERIFY(sought >= At(12, 14) && sought <= At(12, 15));
}

void TestTimeProgressBar::daylightSavingAxis()
{
    // A summer day: local time keeps daylight-saving time, so the axis runs an hour ahead.
    const QDateTime summer(QDate(2026, 7, 14), QTime(0, 0), Qt::LocalTime);
    QVERIFY(summer.isDaylightTime());
    const quint32 dayStart = quint32(summer.toSecsSinceEpoch());
    TimeProgressBar bar(summer, summer.addSecs(86400));
    bar.resize(960, 40);
    bar.SetRecordList({{dayStart + 12 * 3600, dayStart + 13 * 3600, 0}}, true);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(bar.Scene()->RangeBegin(), dayStart + 3600);
    QSignalSpy clicks(&bar, &TimeProgressBar::SignalClicked);

    // 12:30 is put on the axis and back: the same pixel, the same second.
    const quint32 halfPast = dayStart + 12 * 3600 + 1800;
    bar.SetCurrentTime(QDateTime::fromSecsSinceEpoch(halfPast));
    QCOMPARE(bar.Scene()->PlayPosition(), halfPast + 3600);
    const QPoint at(int(bar.Scene()->XOf(bar.Scene()->PlayPosition())), 34);
    QCOMPARE(at.x(), 500); // 12:30 on a 960-pixel day
    QTest::mouseClick(bar.Scene(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toUInt(), halfPast);

    // The cut range comes back as the caller knows the seconds, and counts the record in those seconds.
    bar.SetCutState(true);
    bar.grab();
    TimeCutRange cut;
    bar.GetCutRange(cut);
    QCOMPARE(cut.begin, halfPast);
    QCOMPARE(cut.end, halfPast + 3600);
    QCOMPARE(cut.recorded, 1800u);
}

void TestTimeProgressBar::toolbarSplitCodesAndFavourites()
{
    KorvaneTestEnv env;
    env.UseAsProgramFolder();
    PlayCtrlToolBar tools;
    QSignalSpy codes(&tools, &PlayCtrlToolBar::sgnOnNormalSplit);
    // Favourites 4, 9 and 16 by default.
    QCOMPARE(tools.ui.wgtSplitBar->GetSplits(), (QList<int>{4, 9, 16}));

    tools.OnNormalSplit(64);
    tools.OnNormalSplit(13);
    QCOMPARE(codes.count(), 1);
    QCOMPARE(codes.first().first().toInt(), 11);

    // Marking a favourite already shown changes nothing; new ones replace the slots in turn.
    tools.OnLikeSplit(1, 4);
    QCOMPARE(tools.ui.wgtSplitBar->GetSplits(), (QList<int>{4, 9, 16}));
    tools.OnLikeSplit(6, 25);
    tools.OnLikeSplit(7, 36);
    QCOMPARE(tools.ui.wgtSplitBar->GetSplits(), (QList<int>{25, 36, 16}));
    QCOMPARE(QSystem::GetInstance()->m_SystemConfig.LikeSplite[0], 6);

    QCOMPARE(PlayCtrlToolBar::SpeedToolTip(QStringLiteral(" 2X ")), QStringLiteral("2 times normal playback speed"));
    QCOMPARE(PlayCtrlToolBar::SpeedToolTip(QStringLiteral("3X")), QString());
}

QTEST_MAIN(TestTimeProgressBar)
#include "tst_timeprogressbar.moc"
