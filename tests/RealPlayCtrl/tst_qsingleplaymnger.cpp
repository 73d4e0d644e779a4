// One video pane: the play surface sized by the scale type, every pointer event turned into one
// notification of the right kind, and the texts and pictures its surface paints.

#include <memory>

#include <QtTest>

#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qwndmanager.h"
#include "panerig.h"

namespace {

// Null except while a test is collecting. It points at a list on that test's stack, so it has to
// be cleared before the list goes out of scope.
QList<QString>* g_warnings = nullptr;
// Qt takes a plain function as message handler, with no context argument, which is why the target
// list is a global. While it is installed, messages of other types are dropped, because nothing is
// passed on to the previous handler.
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && g_warnings)
        g_warnings->append(text);
}

} // namespace

// Each test builds its own PaneRig, so no pane or recorded note passes from one test to the next.
// The rig's notes hold the pane's notifications in order, and clearing them makes the indices
// start at 0 again.
class TestQSinglePlayMnger : public QObject
{
    Q_OBJECT
private slots:
    void scaleTypes_data();
    void scaleTypes();
    void unchangedScaleReportsNothing();
    void pressAndReleaseKinds();
    void doubleClickWheelEnterLeave();
    void plainMovesReportAndDragsStartPastThreshold();
    void surfaceShowsTextAndPicture();
    void tinySurfaceStillPaintsItsText();
};

void TestQSinglePlayMnger::scaleTypes_data()
{
    QTest::addColumn<QSize>("pane");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("surface");
    // 500 * 4 / 3 gives 666 in whole numbers. The remaining 334 pixels are split evenly, so the
    // surface starts at x 167.
    QTest::newRow("4:3 on 1000 x 500") << QSize(1000, 500) << 3 << 0 << 0 << QRect(167, 0, 666, 500);
    // Here the width limits the size: 800 * 9 / 16 = 450, and (600 - 450) / 2 = 75 is left above
    // the surface.
    QTest::newRow("16:9 on 800 x 600") << QSize(800, 600) << 7 << 0 << 0 << QRect(0, 75, 800, 450);
    QTest::newRow("fill") << QSize(800, 600) << 1 << 0 << 0 << QRect(0, 0, 800, 600);
    QTest::newRow("custom 2:1") << QSize(800, 600) << 0 << 2 << 1 << QRect(0, 100, 800, 400);
    // A height part of 0 gives no ratio to divide by, so the surface takes the whole pane.
    QTest::newRow("custom without height") << QSize(800, 600) << 0 << 4 << 0 << QRect(0, 0, 800, 600);
    // 600 * 9 / 64 is 84.375, cut to 84, and (800 - 84) / 2 = 358.
    QTest::newRow("9:64 on 800 x 600") << QSize(800, 600) << 10 << 0 << 0 << QRect(358, 0, 84, 600);
    // The pane is filled for a type it does not know, yet GetScaleType() still reports 11, as the
    // test body checks for every row.
    QTest::newRow("unknown type") << QSize(800, 600) << 11 << 0 << 0 << QRect(0, 0, 800, 600);
    // Still 2:1, but 800 * 1000000000 does not fit in 32 bits, so the row fails if the ratio is
    // computed in plain int.
    QTest::newRow("huge custom parts") << QSize(800, 600) << 0 << 2000000000 << 1000000000
                                       << QRect(0, 100, 800, 400);
}

void TestQSinglePlayMnger::scaleTypes()
{
    QFETCH(QSize, pane);
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, surface);
    PaneRig rig(pane, 6);
    rig.pane->SetScaleType(type, width, height);
    QCOMPARE(rig.pane->GetPlayWnd()->geometry(), surface);
    QCOMPARE(rig.pane->GetScaleType(), type);
}

void TestQSinglePlayMnger::unchangedScaleReportsNothing()
{
    PaneRig rig(QSize(800, 600), 6);
    // Connected after the rig is built, so signals sent during construction are not counted.
    QSignalSpy refresh(rig.pane, &QSinglePlayMnger::sgnRreshCrowd);
    QVERIFY(rig.pane->SetScaleType(0, 4, 3));
    QCOMPARE(refresh.count(), 1);
    // The return value tells whether something changed. The same type with the same parts gives
    // false and no second signal.
    QVERIFY(!rig.pane->SetScaleType(0, 4, 3));
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(rig.pane->GetCustomScaleWidth(), 4);
    // Another type forgets the custom ratio.
    rig.pane->SetScaleType(7, 0, 0);
    QCOMPARE(rig.pane->GetCustomScaleWidth(), 0);
    QCOMPARE(rig.pane->GetCustomScaleHeight(), 0);
}

void TestQSinglePlayMnger::pressAndReleaseKinds()
{
    PaneRig rig(QSize(400, 300), 6);
    // 400 * 9 / 16 = 225, and the 75 pixels left over are halved to 37 in whole numbers. The
    // margin click further down depends on this offset.
    rig.pane->SetScaleType(7, 0, 0); // surface 400 x 225 at (0, 37)
    QWidget* surface = rig.pane->GetPlayWnd();
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    // One click makes four notes in a fixed order. Indices 0 and 2 below are therefore the press
    // and the click, both in surface coordinates.
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_MOUSE_PRESS, AT_SELECT, AT_CLICK, AT_MOUSE_RELEASE}));
    QCOMPARE(rig.notes.at(0).payload.toPoint(), QPoint(50, 40));
    QCOMPARE(rig.notes.at(2).payload.toPoint(), QPoint(50, 40));

    rig.notes.clear();
    QTest::mouseClick(surface, Qt::RightButton, Qt::NoModifier, QPoint(60, 70));
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_MOUSE_PRESS, AT_SELECT, AT_RCLICK, AT_MOUSE_RELEASE}));
    QCOMPARE(rig.notes.at(2).payload.toPoint(), QPoint(60, 70));

    // A click in the margin above the surface reports surface coordinates, negative ones included.
    rig.notes.clear();
    QTest::mouseClick(rig.pane, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    // y is 10 - 37 = -27. x stays 20 because the surface starts at the pane's left edge.
    QCOMPARE(rig.notes.at(0).payload.toPoint(), QPoint(20, -27));

    // Through the grid: the same events become its signals for the pane's place.
    QWidget gridWidget;
    gridWidget.resize(400, 300);
    QWndManager manager(&gridWidget, 4, QWndManager::GetNormalSplit(4));
    gridWidget.show();
    manager.Relayout(gridWidget.rect(), -1);
    // The spies are attached after the layout, so they record nothing but the two clicks that
    // follow.
    QSignalSpy press(&manager, &QWndManager::sgnMousePressEvent);
    QSignalSpy click(&manager, &QWndManager::sgnClick);
    QSignalSpy rclick(&manager, &QWndManager::sgnRClick);
    QSignalSpy release(&manager, &QWndManager::sgnMouseReleaseEvent);
    QTest::mouseClick(manager.GetPane(3)->GetPlayWnd(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mouseClick(manager.GetPane(3)->GetPlayWnd(), Qt::RightButton, Qt::NoModifier, QPoint(7, 8));
    QCOMPARE(press.count(), 2);
    // The arguments are the place in the grid, then x and y on the surface. A right click also
    // counts as a press and a release, hence the two of each.
    QCOMPARE(press.at(0), (QList<QVariant>{3, 5, 6}));
    QCOMPARE(click.at(0), (QList<QVariant>{3, 5, 6}));
    QCOMPARE(rclick.at(0), (QList<QVariant>{3, 7, 8}));
    QCOMPARE(release.count(), 2);
    // No test code selects window 3. The selection comes from the clicks themselves.
    QCOMPARE(manager.GetSelectedWnd(), 3);
}

void TestQSinglePlayMnger::doubleClickWheelEnterLeave()
{
    PaneRig rig(QSize(406, 400), 6);
    rig.pane->SetScaleType(2, 0, 0); // surface 400 x 400 at (3, 0)
    QTest::mouseDClick(rig.pane, Qt::LeftButton, Qt::NoModifier, QPoint(0, 40));
    // Comparing the last note leaves open which press and release notes come before the double
    // click.
    QCOMPARE(rig.notes.last().kind, AT_DBCLICK);
    // Unlike the single press above, which passes on -27, a double click left of the surface is
    // raised to its edge.
    QCOMPARE(rig.notes.last().payload.toPoint(), QPoint(0, 40)); // (-3, 40) raised to 0
    rig.notes.clear();
    QTest::mouseDClick(rig.pane, Qt::RightButton, Qt::NoModifier, QPoint(100, 40));
    QVERIFY(!rig.Kinds().contains(AT_DBCLICK));

    rig.notes.clear();
    // Qt counts 120 per wheel notch. Whole-number division gives 1, -2 and, for half a notch, 0,
    // and that last one is still reported.
    for (int delta : {120, -240, 60}) {
        QWheelEvent wheel(QPointF(50, 50), QPointF(rig.pane->mapToGlobal(QPoint(50, 50))), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(rig.pane, &wheel);
    }
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_WHEEL, AT_WHEEL, AT_WHEEL}));
    QCOMPARE(rig.notes.at(0).payload.toInt(), 1);
    QCOMPARE(rig.notes.at(1).payload.toInt(), -2);
    QCOMPARE(rig.notes.at(2).payload.toInt(), 0);

    rig.notes.clear();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(rig.pane, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(rig.pane, &leave);
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_ENTER, AT_LEAVE}));
}

void TestQSinglePlayMnger::plainMovesReportAndDragsStartPastThreshold()
{
    PaneRig rig(QSize(400, 300), 6);
    rig.pane->SetScaleType(1, 0, 0);
    // Sends a move with the given buttons held and returns how many QDrag objects the pane then
    // owns, so a started drag shows up as a count of 1.
    auto moveWith = [&](const QPoint& pos, Qt::MouseButtons buttons) {
        QMouseEvent move(QEvent::MouseMove, pos, Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(rig.pane, &move);
        return rig.pane->findChildren<QDrag*>().size();
    };
    // Hovering reports the last press rectangle, unchanged.
    QTest::mousePress(rig.pane, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseRelease(rig.pane, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    rig.notes.clear();
    moveWith(QPoint(150, 120), Qt::NoButton);
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_JUST_MOVE}));
    // The pointer is at (150, 120), but the rectangle still begins where the button went down.
    QCOMPARE(rig.notes.at(0).payload.toRect().topLeft(), QPoint(100, 100));

    // Held left button: up to 29 pixels nothing, 30 pixels (31 counted with both corners) starts a drag.
    rig.notes.clear();
    // This press sets the point the distance is measured from. Its own notes are cleared, so the
    // check below sees what the moves add.
    QTest::mousePress(rig.pane, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    rig.notes.clear();
    // A QRect built from two corners counts both of them: 129 - 100 + 1 = 30 is not enough, 130
    // gives 31. To the left, 69 - 100 + 1 = -30 and 68 gives -31, so that way it takes 32 pixels.
    QCOMPARE(moveWith(QPoint(129, 100), Qt::LeftButton), 0);
    QCOMPARE(moveWith(QPoint(69, 100), Qt::LeftButton), 0); // width -30
    QVERIFY(rig.notes.isEmpty());
    QCOMPARE(moveWith(QPoint(68, 100), Qt::LeftButton), 1); // width -31
    // Deferred deletes have to be sent by hand, as no event loop runs here. With the first drag
    // still a child, the next count would be 2.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(moveWith(QPoint(130, 100), Qt::LeftButton), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Drag disabled: the held button only moves.
    rig.pane->SetDragEnable(false);
    rig.notes.clear();
    // 100 pixels is far past the threshold, so the setting alone prevents the drag.
    QCOMPARE(moveWith(QPoint(200, 100), Qt::LeftButton), 0);
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_JUST_MOVE}));
}

void TestQSinglePlayMnger::surfaceShowsTextAndPicture()
{
    PaneRig rig(QSize(240, 120), 6);
    rig.pane->SetScaleType(1, 0, 0);
    QPlayWnd* surface = rig.pane->GetPlayWnd();
    const QColor back(25, 28, 32);
    QCOMPARE(surface->grab().toImage().pixelColor(5, 5), back);

    rig.pane->SetText(QStringLiteral("Video requesting..."), Qt::white);
    QImage shot = surface->grab().toImage();
    // The background's lightness is about 28, so pixels above 200 in the middle row can come from
    // the white text alone.
    int lit = 0;
    for (int x = 0; x < shot.width(); ++x)
        lit += shot.pixelColor(x, 60).lightness() > 200 ? 1 : 0;
    QVERIFY2(lit > 10, "the centred text crosses the middle row");
    QCOMPARE(shot.pixelColor(5, 5), back);

    // An empty text stops the text after the next paint.
    rig.pane->SetText(QString(), Qt::white);
    // The grab forces the paint that ends the text. Asking IsTextShown() before it would be too
    // early.
    surface->grab();
    QVERIFY(!surface->IsTextShown());

    // Unscaled, the picture starts at ((240 - 20) / 2, (120 - 10) / 2) = (110, 55). Pixel (109,
    // 54) is the first one diagonally outside it.
    QPixmap red(20, 10);
    red.fill(Qt::red);
    rig.pane->SetPicture(red, false);
    shot = surface->grab().toImage();
    QCOMPARE(shot.pixelColor(120, 60), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(109, 54), back); // centred at (110, 55)
    QCOMPARE(shot.pixelColor(110, 55), QColor(Qt::red));
    // With true the picture is stretched over the surface, so even the corner is red.
    rig.pane->SetPicture(red, true);
    QCOMPARE(surface->grab().toImage().pixelColor(1, 1), QColor(Qt::red));

    // A null pixmap takes the picture away, and the background becomes visible again.
    rig.pane->SetPicture(QPixmap(), false);
    rig.pane->SetBackColor(QColor(0, 0, 90));
    QCOMPARE(surface->grab().toImage().pixelColor(5, 5), QColor(0, 0, 90));
}

void TestQSinglePlayMnger::tinySurfaceStillPaintsItsText()
{
    // Lower than 12 pixels: the text's font size would be 0.
    PaneRig rig(QSize(120, 8), 6);
    // The surface is 8 pixels high and 8 / 12 is 0 in whole numbers. Qt prints a warning when a
    // font is given a size of 0, and that is what the handler catches.
    rig.pane->SetScaleType(1, 0, 0);
    rig.pane->SetText(QStringLiteral("Device offline!"), Qt::white);
    QList<QString> warnings;
    g_warnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
    rig.pane->GetPlayWnd()->grab();
    // The handler and the pointer are reset before the check, because a failing QVERIFY2 returns
    // at once and would leave both behind.
    qInstallMessageHandler(previous);
    g_warnings = nullptr;
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestQSinglePlayMnger)
#include "tst_qsingleplaymnger.moc"
