// Steering the speed dome from the fisheye linkage configuration dialog: the drag's direction and speed
// (single-precision and integer shares), the hold-to-run buttons, the mode buttons with the wheel, a
// rectangle in 3D mode and a drag in rocker mode in the dome's own live video, and a window too small to
// measure a drag by.

#include <memory>

#include <QMouseEvent>
#include <QtTest>

#include "Fisheye/fishlinkcfgrig.h"
#include "Fisheye/fishlinktestinput.h"
#include "MasterSlave/calibrationdomesteering.h"
#include "RealPlayCtrl/wndplayinfo.h"

namespace {

// Drives the fisheye linkage dialog through buttons, mouse events and direct calls of its
// handlers, then compares the commands recorded by m_rig->ptz with exact texts. Two table-driven
// tests call the calculations of CalibrationDomeSteering alone, and the dialog tests then expect
// the same numbers to arrive as commands. Tests clear the recorder just before the action they
// measure, because opening the dialog may leave calls behind. The filter here keeps just the
// direction and speed calls, in their recorded order, so other traffic cannot disturb the drag
// tests.
QStringList Steering(const QStringList& calls)
{
    QStringList kept;
    for (const QString& call : calls) {
        if (call.startsWith(QLatin1String("PtzDirection")) || call.startsWith(QLatin1String("SetPtzSpeed")))
            kept << call;
    }
    return kept;
}

} // namespace

class TestFishLinkSteering : public QObject
{
    Q_OBJECT
private slots:
    void rockerCommand_data();
    void rockerCommand();
    void position3DCommand_data();
    void position3DCommand();

    void init();
    void cleanup();
    void holdButtonsStartAndStop_data();
    void holdButtonsStartAndStop();
    void modeButtonsAndWheel();
    void rectangleIn3DMode();
    void dragTurnsTheDomeAndAClickStopsIt();
    void windowUnderEightPixelsSendsNoDrag();

private:
    // Opens the dialog on the plan of the fisheye with the parking dome and waits until the dome's video
    // runs on the calibration page in rocker mode.
    bool OpenOnParkingDome();
    QWidget* DomeSurface() const;

    // Declared before m_dialog, so it is destroyed after it: the dialog is built on the services
    // this rig hands out.
    std::unique_ptr<FishLinkCfgRig> m_rig;
    std::unique_ptr<QFishLinkCFGDialog> m_dialog;
};

// The expected speeds follow one rule: the distance divided by an eighth of the window side, cut
// to a whole number, plus 1. With 800 x 600, 240 pixels to the right give 240 / 100 = 2, so speed
// 3. Directions are 0 up, 1 down, 2 left and 3 right, and the axis with the larger share of its
// side wins.
void TestFishLinkSteering::rockerCommand_data()
{
    QTest::addColumn<bool>("integer");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("speed");

    const QSize wide(800, 600);
    const QPoint mid(400, 300);
    QTest::newRow("30% right, 10% down") << false << wide << mid << QPoint(640, 360) << true << 3 << 3;
    // No movement still counts as a measured drag: 0 / 100 + 1 gives speed 1, and direction 3 is
    // what equal shares of zero produce.
    QTest::newRow("back at the press point") << false << wide << mid << mid << true << 3 << 1;
    QTest::newRow("outside the window") << false << wide << mid << QPoint(900, 300) << true << 3 << 0;
    // 200 of 800 and 150 of 600 are both a quarter, and the tie goes to the horizontal axis: left,
    // with 200 / 100 + 1 = 3.
    QTest::newRow("equal shares move horizontally") << false << wide << mid << QPoint(200, 150) << true << 2 << 3;
    QTest::newRow("up a quarter (integer)") << true << wide << mid << QPoint(400, 150) << true << 0 << 3;
    QTest::newRow("down to the edge") << false << wide << QPoint(400, 0) << QPoint(400, 599) << true << 1 << 8;
    // Column 800 still lies inside a window 801 wide, yet the result is the one for a point
    // outside: speed 0.
    QTest::newRow("odd width's last column") << false << QSize(801, 600) << mid << QPoint(800, 300) << true << 3 << 0;
    // The eighth is cut before dividing: 804 / 8 is 100, and 803 / 100 + 1 gives 9. An uncut 100.5
    // would give 8, so this row pins the whole-number step and the highest speed in the table.
    QTest::newRow("size not a multiple of 8") << false << QSize(804, 600) << QPoint(0, 300) << QPoint(803, 300)
                                              << true << 3 << 9;
    // Shares that truncate to the same integer but differ in single precision.
    QTest::newRow("near tie, single precision") << false << QSize(19, 673) << QPoint(10, 10) << QPoint(17, 258)
                                                << true << 1 << 3;
    // The shares are 7 / 19 = 0.36842 and 248 / 673 = 0.36850. Single precision sees the vertical
    // one as larger and gives 248 / 84 + 1 = 3 downwards; the integer form sees a tie, goes
    // horizontal and gives 7 / 2 + 1 = 4.
    QTest::newRow("near tie, integer") << true << QSize(19, 673) << QPoint(10, 10) << QPoint(17, 258) << true << 3
                                       << 4;
    // A side under 8 pixels has an eighth of 0, which nothing can be divided by. The call then
    // returns false, but still fills in direction 3 and speed 0.
    QTest::newRow("7 pixels wide") << false << QSize(7, 600) << QPoint(3, 300) << QPoint(6, 500) << false << 3 << 0;
    QTest::newRow("7 pixels high") << true << QSize(800, 7) << QPoint(400, 3) << QPoint(700, 6) << false << 3 << 0;
    const QSize small(400, 300);
    const QPoint press(100, 100);
    // On a height of 300 the eighth is 37, so 80 pixels up give 80 / 37 + 1 = 3.
    QTest::newRow("400x300 up (integer)") << true << small << press << QPoint(100, 20) << true << 0 << 3;
    QTest::newRow("400x300 right (integer)") << true << small << press << QPoint(300, 100) << true << 3 << 5;
    QTest::newRow("400x300 at the press point (integer)") << true << small << press << press << true << 3 << 1;
    // The drag goes straight down to y 300, the first row below the window. Direction 3 is
    // therefore no reading of the movement here, just the value that comes with speed 0.
    QTest::newRow("400x300 outside (integer)") << true << small << press << QPoint(100, 300) << true << 3 << 0;
}

// The expected centre is measured from the middle of the window, with 8192 for half a side and
// half a pixel added: 8192 * (2 * 200 + 1 - 400) / 400 is 20.48, so 20. The zoom is the window's
// area over the rectangle's, 120000 / 40000 = 3, negative when the drag went from right to left.
void TestFishLinkSteering::position3DCommand_data()
{
    QTest::addColumn<QSize>("window");
    // QRect stores both corners as given, so right() returns the stop point even when it lies left
    // of the start. Normalizing the rectangle would lose the sign of the zoom.
    QTest::addColumn<QRect>("dragged"); // start as top-left, stop as bottom-right, as the mouse went
    QTest::addColumn<bool>("measured");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("zoom");
    const QSize window(400, 300);
    QTest::newRow("left to right") << window << QRect(QPoint(100, 50), QPoint(300, 250)) << true << QPoint(20, 27) << 3;
    QTest::newRow("right to left") << window << QRect(QPoint(300, 50), QPoint(100, 250)) << true << QPoint(20, 27)
                                   << -3;
    // A rectangle without area would mean a division by zero in the zoom; the expected answer is
    // zoom 0 with the centre still measured, here 8192 * (2 * 100 + 1 - 400) / 400 = -4076 after
    // rounding.
    QTest::newRow("no width") << window << QRect(QPoint(100, 50), QPoint(100, 250)) << true << QPoint(-4076, 27) << 0;
    QTest::newRow("a point at the corner") << window << QRect(QPoint(0, 0), QPoint(0, 0)) << true
                                           << QPoint(-8172, -8165) << 0;
    // With a window width of 0 there is no scale to measure on, so the call returns false and sets
    // all three outputs to 0.
    QTest::newRow("window without area") << QSize(0, 300) << QRect(QPoint(0, 0), QPoint(10, 10)) << false
                                         << QPoint(0, 0) << 0;
}

void TestFishLinkSteering::position3DCommand()
{
    QFETCH(QSize, window);
    QFETCH(QRect, dragged);
    QFETCH(bool, measured);
    QFETCH(QPoint, centre);
    QFETCH(int, zoom);
    // The outputs start at -1, a value that no row expects, so an output left unwritten fails the
    // comparison, also in the row where the call returns false.
    int x = -1;
    int y = -1;
    int gotZoom = -1;
    QCOMPARE(CalibrationDomeSteering::GetPosition3DCommand(window.width(), window.height(), dragged.left(),
                                                           dragged.top(), dragged.right(), dragged.bottom(), &x, &y,
                                                           &gotZoom),
             measured);
    QCOMPARE(QPoint(x, y), centre);
    QCOMPARE(gotZoom, zoom);
}

void TestFishLinkSteering::rockerCommand()
{
    QFETCH(bool, integer);
    QFETCH(QSize, window);
    QFETCH(QPoint, press);
    QFETCH(QPoint, at);
    QFETCH(bool, measured);
    QFETCH(int, direction);
    QFETCH(int, speed);
    int gotDirection = -1;
    int gotSpeed = -1;
    // Both forms share the window sides and the speed rule; the choice matters where the two
    // shares lie so close that cutting them to integers makes them equal.
    const auto shares = integer ? CalibrationDomeSteering::RockerShares::Integer
                                : CalibrationDomeSteering::RockerShares::SinglePrecision;
    QCOMPARE(CalibrationDomeSteering::GetRockerCommand(window.width(), window.height(), at.x(), at.y(), press.x(),
                                                  press.y(), &gotDirection, &gotSpeed, shares),
             measured);
    QCOMPARE(gotDirection, direction);
    QCOMPARE(gotSpeed, speed);
}

// Qt Test runs this before every test function and before every data row, so no row sees the
// recorded calls or the dome position of the one before.
void TestFishLinkSteering::init()
{
    m_rig.reset(new FishLinkCfgRig);
    QVERIFY(m_rig->Start());
}

void TestFishLinkSteering::cleanup()
{
    // The dialog goes first because it still uses the rig's services. This also runs after a
    // failed check has left a test early, so the tests need no clean-up of their own.
    m_dialog.reset();
    m_rig.reset();
}

bool TestFishLinkSteering::OpenOnParkingDome()
{
    FishLinkInfo_t plan;
    plan.id = m_rig->FisheyeChannel();
    FishBallInfo_t ball;
    ball.id = m_rig->Parking();
    ball.points << Point(3000, 3000, 100, 200) << Point(5000, 3000, 300, 200) << Point(4000, 5000, 200, 400);
    plan.balls << ball;
    // The plan has to be stored before the dialog is created, since the dialog receives just the
    // fisheye's id and the services and has to find the dome through them.
    if (!m_rig->store->SetLinkPlan(plan))
        return false;
    m_dialog.reset(new QFishLinkCFGDialog(plan.id.toStdString(), m_rig->Services()));
    m_dialog->show();
    if (!QTest::qWaitForWindowExposed(m_dialog.get()))
        return false;
    QRealPlayCtrl* dome = m_dialog->Form().widget_ptzview;
    // The video starts asynchronously, so the wait polls until four things hold together: the
    // parking dome is the current channel, window 0 has a record in state 1, its rocker flag is
    // set, and a surface exists to aim at. A test that went on earlier could send its mouse events
    // to a window that does not steer yet.
    const bool ok = QTest::qWaitFor(
        [&] {
            WndPlayInfo_t record;
            return m_dialog->CurrentChannel() == m_rig->Parking() && dome->GetWndPlayInfo(0, &record) == 0 &&
                   record.nState == 1 && record.bMousePtz == 1 && DomeSurface() != nullptr;
        },
        KorvaneTest::WaitMs(8000));
    return ok;
}

// Returns null while window 0 has no play record, which lets the wait in OpenOnParkingDome call it
// at any moment.
QWidget* TestFishLinkSteering::DomeSurface() const
{
    WndPlayInfo_t record;
    if (m_dialog->Form().widget_ptzview->GetWndPlayInfo(0, &record) != 0)
        return nullptr;
    return LivePlayFixture::Surface(m_dialog->Form().widget_ptzview, 0);
}

// The first number of a command picks the way, 0 for plus and 1 for minus; the second is 0 to
// start and 1 to stop.
void TestFishLinkSteering::holdButtonsStartAndStop_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::newRow("Zoom +") << "pushButton_ptz_1" << "ZoomControl 0 0" << "ZoomControl 0 1";
    QTest::newRow("Zoom -") << "pushButton_ptz_5" << "ZoomControl 1 0" << "ZoomControl 1 1";
    QTest::newRow("Focus +") << "pushButton_ptz_2" << "FocusControl 0 0" << "FocusControl 0 1";
    QTest::newRow("Focus -") << "pushButton_ptz_6" << "FocusControl 1 0" << "FocusControl 1 1";
    QTest::newRow("Aperture +") << "pushButton_ptz_3" << "IrisControl 0 0" << "IrisControl 0 1";
    QTest::newRow("Aperture -") << "pushButton_ptz_7" << "IrisControl 1 0" << "IrisControl 1 1";
}

void TestFishLinkSteering::holdButtonsStartAndStop()
{
    QFETCH(QString, button);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    m_dialog.reset(new QFishLinkCFGDialog(m_rig->FisheyeChannel().toStdString(), m_rig->Services()));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // The buttons sit on page 1 of the stack, and no plan was stored that would bring the dialog
    // there by itself.
    m_dialog->Form().stackedWidget->setCurrentIndex(1);
    auto* pressed = m_dialog->findChild<PixmapButtonEx*>(button);
    QVERIFY(pressed != nullptr);
    m_rig->ptz->Clear();
    // Sent also while no speed dome is chosen; the hidden step slider's 4 is the speed.
    QTest::mousePress(pressed, Qt::LeftButton);
    QCOMPARE(m_rig->ptz->Calls(), QStringList({"SetPtzSpeed 4", start}));
    // Releasing adds the stop command alone; the speed is not sent a second time. Press and
    // release are separate calls so that the list can be checked while the button is held.
    QTest::mouseRelease(pressed, Qt::LeftButton);
    QCOMPARE(m_rig->ptz->Calls(), QStringList({"SetPtzSpeed 4", start, stop}));
}

void TestFishLinkSteering::modeButtonsAndWheel()
{
    QVERIFY(OpenOnParkingDome());
    QFishLinkCFGDialogForm& ui = m_dialog->Form();
    QVideoPlayDlg* area = ui.widget_ptzview->GetVideoPlayDlg();
    // Rocker mode is the starting state, and the wheel steps below are sent in it.
    QVERIFY(ui.pushButton_ptz_4->IsCheckedState());

    m_rig->ptz->ClearPositioning();
    emit area->sgnOnMouseWheel(0, 120);
    emit area->sgnOnMouseWheel(0, -120);
    // Only a positive delta zooms in: a delta of 0 is handled like a negative one and sends -8.
    emit area->sgnOnMouseWheel(0, 0);
    QTRY_COMPARE(m_rig->ptz->Positioning(),
                 QStringList({"PtzPosition3D 0 0 8", "PtzPosition3D 0 0 -8", "PtzPosition3D 0 0 -8"}));

    // "3D Site" while the rocker is on: the rocker goes off, 3D on.
    QTest::mouseClick(ui.pushButton_ptz_8, Qt::LeftButton);
    QVERIFY(ui.pushButton_ptz_8->IsCheckedState() && !ui.pushButton_ptz_4->IsCheckedState());
    WndPlayInfo_t record;
    QCOMPARE(ui.widget_ptzview->GetWndPlayInfo(0, &record), 0);
    QCOMPARE(record.b3DPosition, 1);
    QCOMPARE(record.bMousePtz, 0);

    // "3D Site" again: both modes off, and the wheel does nothing.
    QTest::mouseClick(ui.pushButton_ptz_8, Qt::LeftButton);
    QVERIFY(!ui.pushButton_ptz_8->IsCheckedState() && !ui.pushButton_ptz_4->IsCheckedState());
    QCOMPARE(ui.widget_ptzview->GetWndPlayInfo(0, &record), 0);
    QCOMPARE(record.b3DPosition + record.bMousePtz, 0);
    m_rig->ptz->ClearPositioning();
    emit area->sgnOnMouseWheel(0, 120);
    // A command that must not come gives nothing to wait for, so the test allows a fixed time in
    // which a late one would show up.
    QTest::qWait(100);
    QVERIFY(m_rig->ptz->Positioning().isEmpty());
}

void TestFishLinkSteering::rectangleIn3DMode()
{
    QVERIFY(OpenOnParkingDome());
    QFishLinkCFGDialogForm& ui = m_dialog->Form();
    QTest::mouseClick(ui.pushButton_ptz_8, Qt::LeftButton);
    QWidget* surface = DomeSurface();
    QVERIFY(surface != nullptr);
    // The results depend on the surface size, so it is fixed. The first rectangle has its centre
    // at 200, 150: 8192 * (401 - 800) / 800 is -4086 and 8192 * (301 - 600) / 600 is -4082, with
    // zoom 480000 / 20000 = 24.
    surface->resize(800, 600);
    QRealPlayCtrl* view = ui.widget_ptzview;

    m_rig->ptz->ClearPositioning();
    m_dialog->OnRangeSelect(0, 100, 100, 300, 200, view);
    m_dialog->OnRangeSelect(0, 300, 100, 100, 200, view);
    // Without width the zoom is 0, but the command is still sent and moves the dome to the new
    // centre.
    m_dialog->OnRangeSelect(0, 100, 100, 100, 200, view);
    QCOMPARE(m_rig->ptz->Positioning(), QStringList({"PtzPosition3D -4086 -4082 24", "PtzPosition3D -4086 -4082 -24",
                                                     "PtzPosition3D -6134 -4082 0"}));
    // Another reporter, or none, is not the dome's video.
    QCOMPARE(m_dialog->OnRangeSelect(0, 100, 100, 300, 200, nullptr), -1);
    // A reporter that is some other object gets 0 and no reporter gets -1, but neither sends
    // anything: the list stays at the three commands from before.
    QCOMPARE(m_dialog->OnRangeSelect(0, 100, 100, 300, 200, m_dialog.get()), 0);
    QCOMPARE(m_rig->ptz->Positioning().size(), 3);
}

void TestFishLinkSteering::dragTurnsTheDomeAndAClickStopsIt()
{
    QVERIFY(OpenOnParkingDome());
    QWidget* surface = DomeSurface();
    QVERIFY(surface != nullptr);
    QSinglePlayMnger* pane = m_dialog->Form().widget_ptzview->GetVideoPlayDlg()->GetVideoWindow()->GetPane(0);
    // The points are chosen on the video surface while the events go to the pane, so they are
    // converted by way of screen coordinates.
    auto at = [&](const QPoint& p) { return pane->mapFromGlobal(surface->mapToGlobal(p)); };
    // Cut to a whole number as in the speed rule, so a drag of three eighths always spans exactly
    // three steps and gives speed 3 + 1 = 4, whatever size the surface has.
    const int eighth = surface->width() / 8;
    const QPoint from(surface->width() / 4, surface->height() / 2);
    const QPoint to = from + QPoint(3 * eighth, 0);
    Sim::PtzPosition before;
    Sim::PtzDomes::Instance()->Position(FishLinkCfgRig::kParkingSerial, 0, &before);

    m_rig->ptz->Clear();
    SendMouse(pane, QEvent::MouseButtonPress, at(from), Qt::LeftButton, Qt::LeftButton);
    SendMouse(pane, QEvent::MouseMove, at(to), Qt::NoButton, Qt::LeftButton);
    const QStringList drag = Steering(m_rig->ptz->Calls());
    // Checked first because at(0) and at(1) below would run past the end of a shorter list.
    QVERIFY2(drag.size() >= 2, qPrintable(drag.join(", ")));
    // To the right is 3 in the rocker's numbering but 4 in the recorded command. The last number
    // is 0 for start, and the direction goes out before the speed, the reverse of the hold
    // buttons.
    QCOMPARE(drag.at(0), QStringLiteral("PtzDirection 4 0"));
    QCOMPARE(drag.at(1), QStringLiteral("SetPtzSpeed 4"));
    QTRY_VERIFY(Sim::PtzDomes::Instance()->IsMoving(FishLinkCfgRig::kParkingSerial, 0));

    m_rig->ptz->Clear();
    SendMouse(pane, QEvent::MouseButtonRelease, at(to), Qt::LeftButton, Qt::NoButton);
    // The release sends two stops, for directions 3 and 1, although the drag started direction 4.
    // The simulated dome has to come to rest on these.
    QCOMPARE(Steering(m_rig->ptz->Calls()), QStringList({"PtzDirection 3 1", "PtzDirection 1 1"}));
    QTRY_VERIFY(!Sim::PtzDomes::Instance()->IsMoving(FishLinkCfgRig::kParkingSerial, 0));
    Sim::PtzPosition after;
    Sim::PtzDomes::Instance()->Position(FishLinkCfgRig::kParkingSerial, 0, &after);
    // Compared once the dome has stopped; a different pan shows that the drag really turned it and
    // did not merely record commands.
    QVERIFY(after.pan != before.pan);
}

void TestFishLinkSteering::windowUnderEightPixelsSendsNoDrag()
{
    QVERIFY(OpenOnParkingDome());
    QWidget* surface = DomeSurface();
    QVERIFY(surface != nullptr);
    QRealPlayCtrl* view = m_dialog->Form().widget_ptzview;
    // One size is too narrow and the other too low, because either side alone makes the drag
    // unmeasurable.
    for (const QSize& size : {QSize(7, 200), QSize(300, 7)}) {
        surface->resize(size);
        m_rig->ptz->Clear();
        m_dialog->OnMousePress(0, 1, 1, view);
        // The handler returns 0 even though nothing can be measured, so the missing commands are
        // the only sign that the drag was dropped.
        QCOMPARE(m_dialog->OnMouseMove(0, 1, 1, 5, 5, view), 0);
        QVERIFY2(Steering(m_rig->ptz->Calls()).isEmpty(), qPrintable(m_rig->ptz->Calls().join(", ")));
    }
}

QTEST_MAIN(TestFishLinkSteering)
#include "tst_fishlinksteering.moc"
