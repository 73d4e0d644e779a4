/*
 * Drives a day bar with synthetic mouse events and reads its signals, tip text and rendered pixels
 * back. init() runs ahead of each test function and must come first, since it sets up the folder
 * the bar loads images from. The tests share nothing else: each builds its own bar and attaches
 * its spies before sending input. Most use a width of 1004, which puts the day on x 3 to 1003, so
 * one pixel is 86.4 seconds.
 */
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include "LocalNvr/RecordPlan/qrecplancontrol.h"
#include "support/korvanetestenv.h"

namespace {

// Delivers the event synchronously, so a spy can be read on the next line. The position may lie
// outside the widget. button is the one that changed, so NoButton for a move, while buttons is the
// set still held.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The margins keep the grey background (93, 100, 109) from matching: its green leads red by only 7
// and its blue by 16. Rows 2 and 4 have no rule and give false, so a negated check on them would
// prove nothing.
bool IsKindColour(QRgb pixel, int row)
{
    // The fills of draw-skin-vaultorplan.py: Regular green, Motion yellow, MD&Alarm blue.
    const QColor c(pixel);
    switch (row) {
    case 0: return c.green() > c.red() + 60 && c.green() > c.blue() + 60;
    case 1: return c.red() > 150 && c.green() > 130 && c.blue() < 90;
    case 3: return c.blue() > c.red() + 80;
    default: return false;
    }
}

} // namespace

class TestQRecPlanControl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void pointerMapsToSecondsOfTheDay();
    void pressesCountOnlyOnTheRows();
    void movesReportThePressedRowAndTheLeftButtonAlone();
    void tipShowsTheWholeRangeOfTheDrag();
    void paintsSectionsInTheirRows();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestQRecPlanControl::init()
{
    m_env.reset(new KorvaneTestEnv);
    // The bar loads its kind images from the program folder, as the client does.
    QVERIFY(QDir::setCurrent(m_env->ProgramDir()));
}

void TestQRecPlanControl::pointerMapsToSecondsOfTheDay()
{
    QRecPlanControl bar;
    bar.SetDay(3);
    bar.resize(1004, 70);
    QSignalSpy downs(&bar, &QRecPlanControl::sgnOnLBtnDown);
    QSignalSpy ups(&bar, &QRecPlanControl::sgnOnLBtnUp);

    // Start, middle and end of the axis: (503 - 3) * 86.4 = 43200.
    const QList<QPair<int, int>> presses = {{3, 0}, {503, 43200}, {1003, 86400}};
    for (const auto& press : presses) {
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(press.first, 10));
        // takeLast() also empties the spy, which the count of 0 after the rejected presses relies
        // on.
        QCOMPARE(downs.takeLast(), (QVariantList{3, 0, press.second}));
    }
    // Outside the axis no press counts, but a release is clamped to the day.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(2, 10));
    // This x is well inside the axis, so only the button can be the reason for ignoring it.
    QTest::mousePress(&bar, Qt::RightButton, {}, QPoint(500, 10));
    QCOMPARE(downs.count(), 0);
    SendMouse(&bar, QEvent::MouseButtonRelease, QPoint(1500, 10), Qt::LeftButton, Qt::NoButton);
    SendMouse(&bar, QEvent::MouseButtonRelease, QPoint(-20, 10), Qt::LeftButton, Qt::NoButton);
    SendMouse(&bar, QEvent::MouseButtonRelease, QPoint(-20, 10), Qt::RightButton, Qt::NoButton);
    QCOMPARE(ups.count(), 2);
    QCOMPARE(ups.at(0), (QVariantList{3, 0, 86400}));
    QCOMPARE(ups.at(1), (QVariantList{3, 0, 0}));
}

void TestQRecPlanControl::pressesCountOnlyOnTheRows()
{
    struct Case { int height; int y; int row; }; // row -1: the press is ignored
    // At height 70 the rows share y 21 to 69, 9.6 pixels each: y 45 is 24 pixels down, 24 / 9.6 =
    // 2.5, hence row 2.
    const Case cases[] = {
        {70, 21, 0}, {70, 68, 4}, {70, 69, -1}, {70, 20, -1}, {70, 45, 2},
        // The hit rows start at 21 whatever the height, below the painted band of a lower bar.
        {64, 19, -1}, {64, 20, -1}, {64, 21, 0},
    };
    for (const Case& c : cases) {
        QRecPlanControl bar;
        bar.resize(1004, c.height);
        bar.SetShowTimeScale(true);
        QSignalSpy downs(&bar, &QRecPlanControl::sgnOnLBtnDown);
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(100, c.y));
        if (c.row < 0) {
            QVERIFY2(downs.isEmpty(), qPrintable(QStringLiteral("y %1").arg(c.y)));
        } else {
            QCOMPARE(downs.count(), 1);
            QCOMPARE(downs.at(0).at(1).toInt(), c.row);
        }
    }
    // Without the scale the rows start at the top.
    QRecPlanControl bar;
    bar.resize(1004, 51);
    QSignalSpy downs(&bar, &QRecPlanControl::sgnOnLBtnDown);
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(100, 0));
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(100, 49));
    QCOMPARE(downs.count(), 2);
    QCOMPARE(downs.at(0).at(1).toInt(), 0);
    QCOMPARE(downs.at(1).at(1).toInt(), 4);
}

void TestQRecPlanControl::movesReportThePressedRowAndTheLeftButtonAlone()
{
    QRecPlanControl bar;
    bar.SetDay(6);
    bar.resize(1004, 70);
    QSignalSpy moves(&bar, &QRecPlanControl::sgnOnMouseMove);
    QSignalSpy leaves(&bar, &QRecPlanControl::sgnOnMouseLeave);
    // Without the scale a row is 13.8 pixels high, so y 45 falls in row 3, not row 2 as it does
    // with the scale.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(100, 45)); // row 3

    // y 2 lies over row 0, yet the signal must keep the row of the press. The last argument is
    // true only while the left button is held by itself.
    SendMouse(&bar, QEvent::MouseMove, QPoint(503, 2), Qt::NoButton, Qt::LeftButton);
    SendMouse(&bar, QEvent::MouseMove, QPoint(2000, 2), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    SendMouse(&bar, QEvent::MouseMove, QPoint(-5, 60), Qt::NoButton, Qt::NoButton);
    QCOMPARE(moves.count(), 3);
    QCOMPARE(moves.at(0), (QVariantList{6, 3, 43200, true}));
    QCOMPARE(moves.at(1), (QVariantList{6, 3, 86400, false}));
    QCOMPARE(moves.at(2), (QVariantList{6, 3, 0, false}));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&bar, &leave);
    QCOMPARE(leaves.count(), 1);
    QCOMPARE(leaves.at(0).at(0).toInt(), 6);
}

void TestQRecPlanControl::tipShowsTheWholeRangeOfTheDrag()
{
    QRecPlanControl bar;
    bar.resize(1004, 70);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(300, 30));
    // The bar widens its range with each call: 3600-7200 followed by 1800-5400 gives 1800-7200, so
    // the end stays at 02:00:00.
    bar.ShowSectionTip(true, 3600, 7200);
    QCOMPARE(bar.SectionTipText(), QStringLiteral("Draw time section from 01:00:00 to 02:00:00"));
    QTRY_COMPARE(QToolTip::text(), bar.SectionTipText());
    bar.ShowSectionTip(true, 1800, 5400);
    QCOMPARE(bar.SectionTipText(), QStringLiteral("Draw time section from 00:30:00 to 02:00:00"));

    // A release ends the drag: the tip goes and the next range starts afresh.
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(300, 30));
    // Polled because a tooltip can take a moment to disappear.
    QTRY_VERIFY(QToolTip::text().isEmpty());
    // Had the old range survived the release, this text would begin at 00:30:00.
    bar.ShowSectionTip(false, 84600, 86399);
    QCOMPARE(bar.SectionTipText(), QStringLiteral("Erase time section from 23:30:00 to 23:59:59"));
}

void TestQRecPlanControl::paintsSectionsInTheirRows()
{
    QRecPlanControl bar;
    bar.resize(1004, 70);
    // Each section is row, begin and end in seconds. The second one spans x 503 to 753, so x 600
    // is inside it and x 400 outside; y 48 lies in row 3, which covers 41.4 to 55.2.
    bar.SetSections({{0, 0, 86400}, {3, 43200, 64800}});
    const QImage image = bar.grab().toImage();
    // Rows of 13.8 pixels from the top; the whole-day Regular bar reaches from x 3 to the right edge.
    QVERIFY(IsKindColour(image.pixel(2, 7), 0));   // legend
    QVERIFY(IsKindColour(image.pixel(5, 7), 0));
    QVERIFY(IsKindColour(image.pixel(1001, 7), 0));
    QCOMPARE(QColor(image.pixel(300, 21)), QColor(93, 100, 109)); // Motion row: no section
    QVERIFY(IsKindColour(image.pixel(600, 48), 3));
    QVERIFY(!IsKindColour(image.pixel(400, 48), 3));

    // A week as the page stacks it, with the hour scale on Sunday's bar, for a person to look at.
    QWidget week;
    // The bars and their 2 pixel gaps end at 64 + 2 + 6 * 52 = 378, within this height of 382.
    week.resize(1004, 64 + 6 * 51 + 12);
    int y = 0;
    for (int day = 0; day < 7; ++day) {
        // The parent deletes the bars when week goes out of scope.
        auto* dayBar = new QRecPlanControl(&week);
        dayBar->SetDay(day);
        dayBar->setGeometry(0, y, 1004, day == 0 ? 64 : 50);
        dayBar->SetShowTimeScale(day == 0);
        // Rows 1 and 4 vary with the day, so a bar drawn for the wrong day shows up: on day 6 they
        // run 06:00-07:30 and 00:00-03:30.
        dayBar->SetSections({{0, 8 * 3600, 18 * 3600}, {1, day * 3600, day * 3600 + 5400},
                             {2, 20 * 3600, 86399}, {3, 12 * 3600, 13 * 3600}, {4, 0, 1800 * (day + 1)}});
        y += dayBar->height() + 2;
    }
    const QString path = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/localnvr_record_plan_bar.png");
    // Only the saving is checked here, not the picture's content.
    QVERIFY(week.grab().save(path));
}

QTEST_MAIN(TestQRecPlanControl)
#include "tst_qrecplancontrol.moc"
