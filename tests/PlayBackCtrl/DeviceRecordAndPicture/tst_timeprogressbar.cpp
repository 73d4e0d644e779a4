// The record players' time bar and play-control toolbar: the range a bar covers, seeking by click and drag
// onto recorded seconds only, the marker held while the operator holds it, zooming within the range; the
// toolbar's split codes and favourite slots.

#include <QSignalSpy>
#include <QtTest>

#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "System/qsystem.h"
#include "meridcomponent/splittoolbar.h"
#include "support/korvanetestenv.h"

namespace {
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
    void seekLandsOnRecordedSecondsOnly();
    void dragSeekAndHeldMarker();
    void wheelZoomStaysInsideTheRange();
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
