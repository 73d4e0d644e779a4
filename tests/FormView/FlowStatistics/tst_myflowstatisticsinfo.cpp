/*
 * Sends a statistics chip enter and leave events of its own making and reads the outcome three
 * ways: one pixel of the grabbed widget, signal spies, and the buttons found among its children.
 * Each test builds its own chip below a form on the stack, and the form deletes the chip as its
 * parent. Only the current folder, set once before the tests, is shared.
 */
#include <QtTest>

#include "FormView/FlowStatistics/myflowstatisticsinfo.h"
#include "View/Common/pixmapbuttonex.h"
#include "support/korvanetestenv.h"

class TestMyFlowStatisticsInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hoverHighlightsAndClosableChipShowsItsButton_data();
    void hoverHighlightsAndClosableChipShowsItsButton();
    void closeButtonIsMadeOnceAndRemoved();
};

namespace {

const QColor kBlue(8, 174, 245);

void Enter(QWidget* widget)
{
    // The second point is the position in the window. It may equal the local one because the chips
    // stand at (0, 0) of their form.
    QEnterEvent event(QPointF(20, 10), QPointF(20, 10), widget->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(widget, &event);
}

void Leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// Whether the chip shows its stroke, at its middle.
bool ShowsStroke(QWidget* chip)
{
    // The match is exact. (17, 12) also lies inside the button's rectangle, x 10 to 24 and y 5 to
    // 19, so a visible button covers it.
    return chip->grab().toImage().pixelColor(17, 12) == kBlue;
}

QList<PixmapButtonEx*> Buttons(QWidget* chip)
{
    // Hidden buttons are found too, so the count tells whether a button exists, not whether it
    // shows.
    return chip->findChildren<PixmapButtonEx*>();
}

} // namespace

void TestMyFlowStatisticsInfo::initTestCase()
{
    // The close button's images are read from the program folder.
    QDir::setCurrent(KorvaneTestEnv::BuiltBinDir());
}

void TestMyFlowStatisticsInfo::hoverHighlightsAndClosableChipShowsItsButton_data()
{
    QTest::addColumn<bool>("closable");
    QTest::newRow("closable") << true;
    QTest::newRow("fixed") << false;
}

void TestMyFlowStatisticsInfo::hoverHighlightsAndClosableChipShowsItsButton()
{
    QFETCH(bool, closable);
    QWidget form;
    auto* chip = new MyFlowStatisticsInfo(&form);
    chip->setGeometry(0, 0, 160, 25);
    chip->SetInfo(kBlue, QStringLiteral("Camera 1 Exit"), closable);
    form.show();
    QSignalSpy highlight(chip, &MyFlowStatisticsInfo::sgnHighLight);
    QSignalSpy clear(chip, &MyFlowStatisticsInfo::sgnClearHighLight);
    QVERIFY(ShowsStroke(chip));

    Enter(chip);
    QCOMPARE(highlight.count(), 1);
    QCOMPARE(Buttons(chip).size(), closable ? 1 : 0);
    // While the mouse is over a closable chip, its button stands where the stroke was.
    QCOMPARE(ShowsStroke(chip), !closable);
    if (closable) {
        QVERIFY(Buttons(chip).at(0)->isVisible());
        QCOMPARE(Buttons(chip).at(0)->geometry(), QRect(10, 5, 15, 15));
    }
    Leave(chip);
    QCOMPARE(clear.count(), 1);
    QVERIFY(ShowsStroke(chip));
    Enter(chip);
    Leave(chip);
    QCOMPARE(highlight.count(), 2);
    QCOMPARE(clear.count(), 2);
}

void TestMyFlowStatisticsInfo::closeButtonIsMadeOnceAndRemoved()
{
    QWidget form;
    auto* chip = new MyFlowStatisticsInfo(&form);
    chip->setGeometry(0, 0, 160, 25);
    chip->SetInfo(kBlue, QStringLiteral("Camera 2 Enter"), true);
    chip->SetInfo(Qt::red, QStringLiteral("Camera 3 Enter"), true);
    form.show();
    QCOMPARE(Buttons(chip).size(), 1);
    QCOMPARE(chip->Color(), QColor(Qt::red));
    QSignalSpy close(chip, &MyFlowStatisticsInfo::sgnClickClose);
    Enter(chip);
    QTest::mouseClick(Buttons(chip).at(0), Qt::LeftButton);
    QCOMPARE(close.count(), 1);

    // No longer closable: the button goes, and the mouse over the chip leaves the stroke.
    chip->SetInfo(kBlue, QStringLiteral("Camera 3 Enter"), false);
    // Asked without going back to the event loop: a button merely marked by deleteLater() would
    // still be found here.
    QVERIFY(Buttons(chip).isEmpty());
    Enter(chip);
    QVERIFY(ShowsStroke(chip));
    QCOMPARE(close.count(), 1);
}

QTEST_MAIN(TestMyFlowStatisticsInfo)
#include "tst_myflowstatisticsinfo.moc"
