// The instant-replay bar: recorded stretches and the playing position on its time line, seeks by click
// inside a stretch, and the pause, resume and close buttons.

#include <memory>

#include <QtTest>

#include "RealPlayCtrl/qinstantreplaycontrol.h"
#include "View/Common/pixmapbuttonex.h"
#include "support/korvanetestenv.h"

namespace {

constexpr uint64_t kEnd = 1700000000;

int32_t Before(int seconds)
{
    return int32_t(kEnd - uint64_t(seconds));
}

bool IsGreen(const QColor& colour)
{
    return colour.green() > 150 && colour.red() < 120;
}

} // namespace

class TestQInstantReplayControl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void drawsStretchesAndPosition();
    void clickSeeksOnlyInsideAStretch_data();
    void clickSeeksOnlyInsideAStretch();
    void buttonsPauseResumeAndClose();
    void spanOfNoLengthDrawsAndSeeksNothing();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QInstantReplayControl> m_bar;
};

void TestQInstantReplayControl::init()
{
    qRegisterMetaType<uint64_t>("uint64_t"); // for the spies
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder(); // the skin is read from the program folder
    // A 300-pixel time line for 300 seconds: one pixel per second, from x 20.
    m_bar.reset(new QInstantReplayControl);
    m_bar->SetWndId(7);
    m_bar->resize(340, 20);
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
    m_bar->SetEndTime(kEnd);
    m_bar->SetTotalTime(300);
    m_bar->SetCurTime(kEnd);
    m_bar->SetRecords({{Before(400), Before(280)}, {Before(250), Before(200)}, {Before(100), Before(50)},
                       {Before(-10), Before(-60)}});
}

void TestQInstantReplayControl::cleanup()
{
    m_bar.reset();
    m_env.reset();
}

void TestQInstantReplayControl::drawsStretchesAndPosition()
{
    QCOMPARE(m_bar->GetTimeLine(), QRect(20, 0, 300, 20));
    QCOMPARE(m_bar->ResumeButton()->geometry(), QRect(0, 0, 20, 20));
    QCOMPARE(m_bar->CloseButton()->geometry(), QRect(320, 0, 20, 20));
    QVERIFY(!m_bar->PauseButton()->GroupPixmap(true, PixmapButtonEx::SlotNormal).isNull());

    QImage shot = m_bar->grab().toImage();
    // A stretch that began before the span is drawn from the left edge of the time line.
    QVERIFY(IsGreen(shot.pixelColor(22, 10)));
    QVERIFY(IsGreen(shot.pixelColor(20 + 75, 10)));
    QVERIFY(!IsGreen(shot.pixelColor(20 + 150, 10)));
    QVERIFY(IsGreen(shot.pixelColor(20 + 225, 10)));
    QVERIFY(!IsGreen(shot.pixelColor(20 + 280, 10)));
    QCOMPARE(shot.pixelColor(20 + 75, 2), QColor(54, 62, 77));
    // Nothing remains to play: the position line stands at the right end.
    QCOMPARE(shot.pixelColor(320, 10), QColor(255, 0, 0));

    m_bar->SetCurTime(kEnd - 120);
    QCOMPARE(m_bar->GetRemainTime(), 120);
    shot = m_bar->grab().toImage();
    QCOMPARE(shot.pixelColor(200, 2), QColor(255, 0, 0));
    QCOMPARE(shot.pixelColor(320, 2), QColor(54, 62, 77));
}

void TestQInstantReplayControl::clickSeeksOnlyInsideAStretch_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("secondsBack"); // -1: no seek
    QTest::newRow("inside the second stretch") << 20 + 75 << 225;
    QTest::newRow("inside the last stretch") << 20 + 225 << 75;
    QTest::newRow("between two stretches") << 20 + 150 << -1;
    QTest::newRow("after every stretch") << 20 + 290 << -1;
}

void TestQInstantReplayControl::clickSeeksOnlyInsideAStretch()
{
    QFETCH(int, x);
    QFETCH(int, secondsBack);
    QSignalSpy seek(m_bar.get(), &QInstantReplayControl::sgnSeekInstantReplay);
    QTest::mouseClick(m_bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(x, 10));
    if (secondsBack < 0) {
        QCOMPARE(seek.count(), 0);
        return;
    }
    QCOMPARE(seek.count(), 1);
    QCOMPARE(seek.at(0).at(0).toInt(), 7);
    QCOMPARE(seek.at(0).at(1).value<uint64_t>(), kEnd - uint64_t(secondsBack));
    QCOMPARE(seek.at(0).at(2).value<uint64_t>(), kEnd);
}

void TestQInstantReplayControl::buttonsPauseResumeAndClose()
{
    QSignalSpy pause(m_bar.get(), &QInstantReplayControl::sgnPauseInstantReplay);
    QSignalSpy resume(m_bar.get(), &QInstantReplayControl::sgnResumeInstantReplay);
    QSignalSpy closed(m_bar.get(), &QInstantReplayControl::sgnCloseInstantReplay);
    QSignalSpy seek(m_bar.get(), &QInstantReplayControl::sgnSeekInstantReplay);
    QVERIFY(m_bar->PauseButton()->isVisible());
    QVERIFY(!m_bar->ResumeButton()->isVisible());

    QTest::mouseClick(m_bar->PauseButton(), Qt::LeftButton);
    QCOMPARE(pause.count(), 1);
    QCOMPARE(pause.at(0).at(0).toInt(), 7);
    QVERIFY(m_bar->ResumeButton()->isVisible());
    QVERIFY(!m_bar->PauseButton()->isVisible());
    // Paused: a click into a stretch does not seek.
    QTest::mouseClick(m_bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20 + 75, 10));
    QCOMPARE(seek.count(), 0);

    QTest::mouseClick(m_bar->ResumeButton(), Qt::LeftButton);
    QCOMPARE(resume.count(), 1);
    QVERIFY(m_bar->PauseButton()->isVisible());

    QTest::mouseClick(m_bar->PauseButton(), Qt::LeftButton);
    m_bar->ResetButtons();
    QVERIFY(m_bar->PauseButton()->isVisible());
    QVERIFY(!m_bar->ResumeButton()->isVisible());

    QTest::mouseClick(m_bar->CloseButton(), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toInt(), 7);
}

void TestQInstantReplayControl::spanOfNoLengthDrawsAndSeeksNothing()
{
    QSignalSpy seek(m_bar.get(), &QInstantReplayControl::sgnSeekInstantReplay);
    m_bar->SetTotalTime(0);
    // Still recording: the stretch reaches past the end of the span.
    m_bar->SetRecords({{Before(50), Before(-5)}});
    const QImage shot = m_bar->grab().toImage();
    QCOMPARE(shot.pixelColor(20 + 75, 10), QColor(54, 62, 77));
    QTest::mouseClick(m_bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20 + 75, 10));
    QCOMPARE(seek.count(), 0);

    // A bar too narrow for a time line: no scale either.
    m_bar->SetTotalTime(300);
    m_bar->resize(40, 20);
    m_bar->grab();
    QTest::mouseClick(m_bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QCOMPARE(seek.count(), 0);
}

QTEST_MAIN(TestQInstantReplayControl)
#include "tst_qinstantreplaycontrol.moc"
