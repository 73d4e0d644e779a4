/*
 * Clicks through the PTZ panel's function strip and compares three views of each action: the
 * widgets the operator sees, the calls recorded by rig.ptz, and the state of the simulated dome.
 * Most cases build a FunctionPanel, choose a function, click buttons by their numeric type and
 * read the dome back through DomeFunctions; the others call rig.ptz directly or use a strip
 * without a panel. Refusals are arranged in advance with RefuseNext and then read from the message
 * boxes or notifications. The per-channel states and the notification history are global and
 * outlive a case, so they are cleared before they matter. Recorded calls are cleared after setup
 * and before the action whose calls are compared.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTreeView>

#include "RealPlayCtrl/Ptz/ptzbtns.h"
#include "RealPlayCtrl/Ptz/qcruisewidget.h"
#include "RealPlayCtrl/Ptz/qptzdlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "RealPlayCtrl/Ptz/qptzmenu.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "support/korvanetestenv.h"
#include "ptzrig.h"

namespace {
// A second channel beside the dome. It serves as the place to switch away to, and as a channel on
// which a PTZ command must fail.
const QByteArray kRecorderChannel = QByteArray::number(LivePlayFixture::kRecorderId) + "$1$0$3";

// Function box entries of the strip.
enum { kPreset, kCruise, kAutoRotate, kScan, kPattern, kAux, kWiper, kLaser };

Sim::PtzDomes* Domes()
{
    return Sim::PtzDomes::Instance();
}

// Returns a copy, so a stored result does not follow the dome. Call it again after each action, as
// the checks do; keep a copy only to test several fields of one moment.
Sim::PtzDomes::Functions DomeFunctions()
{
    return Domes()->FunctionsOf(PtzRig::kDomeSerial, 0);
}

// The PTZ panel in advanced height with its function strip, on the dome, enabled as the live view does it.
// The slots of the cruise dialogs get plain widgets, so that the panel's commands run.
struct FunctionPanel
{
    // Members are destroyed in reverse order of declaration, so rig has to stay above host for the
    // widgets to go first.
    PtzRig rig;
    QWidget host;
    // Not owned here: host deletes dlg as its child, and func and strip are handed out by dlg.
    QPTZDlg* dlg = nullptr;
    QPtzFunc* func = nullptr;
    QCruiseWidget* strip = nullptr;

    FunctionPanel()
    {
        // The application object is global and the entity belongs to this rig's login, which is
        // why the destructor sets the pointer back to null.
        TalClientApp().m_pSdkEntity = rig.live->login.entity;
        host.resize(197, 366);
        dlg = new QPTZDlg(&host);
        dlg->setGeometry(0, 0, 197, 366);
        func = dlg->PtzFunc();
        strip = dlg->FunctionPanel();
        // isVisible is true only when all ancestors are shown too, so without this Shown would
        // report false for every button and Click would fail.
        host.show();
        SwitchTo(PtzRig::Dome());
        // Drops anything shown during setup, so that LastText speaks of the test's own action.
        Boxes().Clear();
    }
    // The host, and with it the command object, goes before the rig's SDK and component.
    ~FunctionPanel() { TalClientApp().m_pSdkEntity = nullptr; }

    // The window number matters when two channels are shown in turn: the dome sits in window 0
    // while another channel is opened in window 1.
    void SwitchTo(const QByteArray& channel, int window = 0)
    {
        func->SetCurrentChannel(window, channel.constData());
        func->SetPanelEnabled(true);
        dlg->SetControlsEnabled(true);
    }
    void Choose(int function)
    {
        // QComboBox signals a change only when the index differs. Going through the first entry
        // makes the strip react even if the function is already chosen: with the wiper current,
        // the index goes 6, 0, 6. For kPreset itself, already current, nothing is signalled.
        strip->FunctionBox()->setCurrentIndex(kPreset);
        strip->FunctionBox()->setCurrentIndex(function);
    }
    // Null when the type has no button of this class. Click tests for that, but Shown and the
    // direct uses dereference the result, so they need a type that exists.
    PixmapButtonEx* Button(int type) const { return qobject_cast<PixmapButtonEx*>(func->Button(type)); }
    void Click(int type)
    {
        PixmapButtonEx* button = Button(type);
        // A failed check records the failure with the button type as its message, but returns from
        // Click alone; the calling test runs on and may report follow-up failures.
        QVERIFY2(button && button->isVisible() && button->isEnabled(), qPrintable(QString::number(type)));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    bool Shown(int type) const { return Button(type)->isVisible(); }
    bool FunctionBoxEnabled() const { return strip->FunctionBox()->isEnabled(); }
    MessageBoxAnswerer& Boxes() { return rig.live->login.env.Boxes(); }
    // What reached the component, without the steps every press sends.
    QStringList Calls() const
    {
        QStringList calls = rig.ptz->Calls();
        // Matches the whole string, so a step other than 4 stays in the list. A test that moves
        // the step slider and then clicks has to filter by name instead, as the scan test does.
        calls.removeAll(QStringLiteral("PtzControl 4"));
        return calls;
    }
};

double Pan()
{
    return PtzRig::Position().pan;
}

// The history belongs to a singleton and keeps growing across cases, so a test that counts entries
// must clear it first.
QList<LXGUI::LXMessageNotify::Notification> Notifications()
{
    return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
}
} // namespace

// Qt Test runs the private slots as cases and feeds each one from the slot of the same name ending
// in _data, once per row. Each case builds its own rig, so no widgets pass from one to the next.
class TestPtzFunctions : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every case and every data row. The dome has the same channel id in all of them,
    // so a function left marked as running would otherwise be restored in the next panel.
    void init() { PtzChannelStates().clear(); }

    // Each function shows its own widgets and nothing of the others; the laser entry comes and goes once.
    void stripShowsTheChosenFunction_data()
    {
        QTest::addColumn<int>("function");
        // The button types expected while the function is idle. Stop buttons are left out and must
        // therefore be hidden: scan lists 50, 51 and 52, but not 53.
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("preset") << int(kPreset) << QList<int>{17, 21};
        QTest::newRow("cruise") << int(kCruise) << QList<int>{24, 23};
        QTest::newRow("auto-rotation") << int(kAutoRotate) << QList<int>{36};
        QTest::newRow("scan") << int(kScan) << QList<int>{50, 51, 52};
        QTest::newRow("pattern") << int(kPattern) << QList<int>{54, 56};
        QTest::newRow("auxiliary") << int(kAux) << QList<int>{47};
        QTest::newRow("wiper") << int(kWiper) << QList<int>{35};
        QTest::newRow("laser") << int(kLaser) << QList<int>{59};
    }
    void stripShowsTheChosenFunction()
    {
        QFETCH(int, function);
        QFETCH(QList<int>, shown);
        FunctionPanel panel;
        panel.Choose(function);
        // Covers every type from 16 up, so a widget left over from another function fails the row.
        // Each of these types needs a button, because Shown does not test for null.
        for (int type = 16; type < QPtzFunc::kButtonCount; ++type)
            QCOMPARE(panel.Shown(type), shown.contains(type));
        // The pattern box and the auxiliary field are not buttons, so the loop above misses them.
        QCOMPARE(panel.strip->PatternBox()->isVisible(), function == kPattern);
        QCOMPARE(panel.strip->AuxField()->isVisible(), function == kAux);
    }

    void laserEntryAndScanLimitLooks()
    {
        FunctionPanel panel;
        QComboBox* box = panel.strip->FunctionBox();
        // The second call must not add a second entry: the enum has eight functions, 0 to 7, and
        // the count stays at 8.
        panel.strip->SetLaserMeasureSupported(true);
        panel.strip->SetLaserMeasureSupported(true);
        QCOMPARE(box->count(), 8);
        // Here the request goes through the dialog and must reach the strip's box. The laser entry
        // has the last index, 7, so removing it leaves the indexes of the other functions
        // unchanged.
        panel.dlg->SetLaserMeasureSupported(false);
        QCOMPARE(box->count(), 7);
        QCOMPARE(box->findText("LaserMeasure"), -1);
        panel.strip->SetLaserMeasureSupported(false);
        QCOMPARE(box->count(), 7);

        // Right before left leaves right unmarked; left then right marks both; a function change clears them.
        panel.Choose(kScan);
        // 51 sets the right limit and 50 the left one. Clicking 51 first shows that its mark
        // depends on the left limit having been set before.
        panel.Click(51);
        QVERIFY(!panel.Button(51)->IsCheckedState());
        panel.Click(50);
        panel.Click(51);
        QVERIFY(panel.Button(50)->IsCheckedState() && panel.Button(51)->IsCheckedState());
        panel.Choose(kPattern);
        QVERIFY(!panel.Button(50)->IsCheckedState() && !panel.Button(51)->IsCheckedState());
    }

    // A strip outside any PTZ panel registers nothing but still switches what it shows.
    void stripWithoutAPanel()
    {
        // The rig is here for its call recorder, which must stay empty.
        PtzRig rig;
        QWidget host;
        auto* strip = new QCruiseWidget(&host);
        host.show();
        strip->SetCurrentFunction(kScan);
        QCOMPARE(strip->PatternBox()->isVisible(), false);
        strip->SetCurrentFunction(kPattern);
        QVERIFY(strip->PatternBox()->isVisible());
        // Visibility is tested when each button's turn comes, so a button hidden or shown by an
        // earlier click is treated by its state at that moment.
        for (PixmapButtonEx* button : strip->findChildren<PixmapButtonEx*>())
            if (button->isVisible())
                QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(rig.ptz->Calls().isEmpty());
    }

    // Auto-rotation pans the dome until stopped; a refusal shows the camera's words and leaves the panel
    // as it was set before the call.
    void autoRotation()
    {
        FunctionPanel panel;
        panel.Choose(kAutoRotate);
        panel.rig.ptz->Clear();
        panel.Click(36);
        QCOMPARE(panel.Calls(), QStringList({"AutoRotate 1"}));
        QVERIFY(DomeFunctions().autoRotating);
        const double start = Pan();
        // Polls while events are processed, giving the dome time to turn; a single immediate check
        // would see no movement.
        QTRY_VERIFY(Pan() > start + 1.0);
        QVERIFY(panel.Shown(37) && !panel.Shown(36) && !panel.FunctionBoxEnabled());

        panel.Click(37);
        // Checked without waiting, so the stop has to reach the dome within the click itself.
        QVERIFY(!DomeFunctions().autoRotating && !PtzRig::Moving());
        QVERIFY(panel.Shown(36) && !panel.Shown(37) && panel.FunctionBoxEnabled());

        Domes()->RefuseNext("AutoRotate");
        panel.Click(36);
        QCOMPARE(panel.Boxes().LastText(),
                 QStringLiteral("error call AutoRotate,return -1\nThe camera refused the command."));
        QVERIFY(!DomeFunctions().autoRotating);
        // After a refused start the look and the remembered state differ: stop button 37 is up and
        // the function box locked, while autoRotateOn is false. A refused scan start brings its
        // start button back instead.
        QVERIFY(panel.Shown(37) && !panel.FunctionBoxEnabled());
        QVERIFY(!PtzChannelStateOf(PtzRig::Dome().toStdString()).autoRotateOn);
    }

    // The scan sweeps between the limits set at two pans; a press on the pad ends it in the panel and the
    // dome; a refused start is reported.
    void scanSweepsBetweenTheLimits()
    {
        FunctionPanel panel;
        panel.dlg->StepSlider()->setValue(8);
        // The turns add up: the left limit is set at 100 and the right one at 100 + 20 = 120, the
        // range checked below. The last turn of 90 takes the dome away from the right limit before
        // the scan starts.
        Domes()->Turn(PtzRig::kDomeSerial, 0, 100.0, 0.0, 1.0);
        panel.Choose(kScan);
        panel.Click(50);
        Domes()->Turn(PtzRig::kDomeSerial, 0, 20.0, 0.0, 1.0);
        panel.Click(51);
        Domes()->Turn(PtzRig::kDomeSerial, 0, 90.0, 0.0, 1.0);
        panel.rig.ptz->Clear();
        panel.Click(52);
        // Filtering on the name leaves out the step command, which Calls would not remove at step
        // 8. It also matches the limit calls, so the list is cleared right before the start.
        QCOMPARE(panel.rig.ptz->Calls().filter("Scan"), QStringList({"ControlScan 1"}));
        QVERIFY(panel.Shown(53) && !panel.Button(50)->isEnabled() && !panel.FunctionBoxEnabled());

        // The extremes start the wrong way round, so the first sample sets both.
        double low = 360, high = 0;
        auto sample = [&] {
            const double pan = Pan();
            low = qMin(low, pan);
            high = qMax(high, pan);
        };
        // Each poll takes a sample before testing the extremes; the inner parentheses keep the
        // comma from splitting the macro argument. Passing 119 and 101 proves that nearly the
        // whole span was swept, and the next check that no sample left it by more than 0.1.
        QTRY_VERIFY((sample(), high > 119.0 && low < 101.0));
        QVERIFY2(low >= 99.9 && high <= 120.1, qPrintable(QString("%1..%2").arg(low).arg(high)));

        // Forty pixels above the centre, since y grows downwards. Stop button 53 is not touched,
        // so the end of the scan has to come from the pad.
        QTest::mousePress(panel.dlg->Pad(), Qt::LeftButton, {}, panel.dlg->Pad()->Center() + QPoint(0, -40));
        QTest::mouseRelease(panel.dlg->Pad(), Qt::LeftButton, {}, panel.dlg->Pad()->Center() + QPoint(0, -40));
        QVERIFY(!DomeFunctions().scanning);
        QVERIFY(panel.Shown(52) && !panel.Shown(53) && panel.FunctionBoxEnabled() && panel.Button(50)->isEnabled());

        // Arms one refusal for the next call of that name, so it must come right before the click
        // it is meant for.
        Domes()->RefuseNext("ControlScan");
        panel.Click(52);
        QCOMPARE(panel.Boxes().LastText(), QStringLiteral("Failed to control scan!"));
        QVERIFY(!DomeFunctions().scanning && panel.Shown(52));
    }

    // A pattern records the dome's moves and replays them over and over; a pattern never recorded, or a
    // refused recording, is reported through the panel.
    void patternRecordsAndReplays()
    {
        FunctionPanel panel;
        panel.dlg->StepSlider()->setValue(8);
        panel.Choose(kPattern);
        // A channel seen for the first time starts on the first pattern.
        QCOMPARE(panel.strip->PatternBox()->currentText(), QStringLiteral("1"));
        // Pattern numbers start at 1 and box indexes at 0, so index 1 is pattern 2 on the dome.
        panel.strip->PatternBox()->setCurrentIndex(1);
        const double start = Pan();
        panel.Click(54);
        QCOMPARE(DomeFunctions().recordingPattern, 2);
        QVERIFY(panel.Shown(55) && !panel.Button(56)->isEnabled() && !panel.strip->PatternBox()->isEnabled());
        const QPoint right = panel.dlg->Pad()->Center() + QPoint(40, 0);
        QTest::mousePress(panel.dlg->Pad(), Qt::LeftButton, {}, right);
        // Records a move of more than 10, wide enough to tell its start from its end in the replay
        // check below.
        QTRY_VERIFY(Pan() > start + 10.0);
        QTest::mouseRelease(panel.dlg->Pad(), Qt::LeftButton, {}, right);
        const double end = Pan();
        panel.Click(55);
        QCOMPARE(DomeFunctions().recordedPatterns, std::set<int>({2}));
        QVERIFY(panel.Shown(54) && panel.Button(56)->isEnabled());

        panel.Click(56);
        QCOMPARE(DomeFunctions().runningPattern, 2);
        QVERIFY(panel.Shown(57) && !panel.Button(54)->isEnabled() && !panel.FunctionBoxEnabled());
        // Back to the start and along the recorded move again, within its span.
        double low = 360, high = 0;
        auto sample = [&] {
            const double pan = Pan();
            low = qMin(low, pan);
            high = qMax(high, pan);
        };
        // The replay begins with the dome where the recording ended, so the upper mark may be met
        // at once; falling below start + 2 is what proves the return. For a move from 0 to 12,
        // samples below 2 and above 7 are needed.
        QTRY_VERIFY((sample(), low < start + 2.0 && high > end - 5.0));
        QVERIFY2(low >= start - 0.1 && high <= end + 0.1, qPrintable(QString("%1..%2").arg(low).arg(high)));
        panel.Click(57);
        QCOMPARE(DomeFunctions().runningPattern, 0);
        QVERIFY(panel.Shown(56) && panel.FunctionBoxEnabled());

        // Created after the successful steps, so it counts just the two failures that follow, one
        // signal for each.
        QSignalSpy errors(panel.func, &QPtzFunc::sgnErrorMsg);
        // Index 3 is pattern 4, which was never recorded. The dome refuses it by itself, so no
        // refusal is armed here, unlike for the recording below.
        panel.strip->PatternBox()->setCurrentIndex(3);
        panel.Click(56);
        QCOMPARE(panel.Boxes().LastText(), QStringLiteral("Failed to start pattern!"));
        QCOMPARE(panel.Boxes().Shown().last().title, QStringLiteral("Prompt"));
        Domes()->RefuseNext("MemorizePattern");
        panel.Click(54);
        QCOMPARE(panel.Boxes().LastText(), QStringLiteral("Failed to memorize pattern!"));
        QCOMPARE(errors.count(), 2);
        QCOMPARE(DomeFunctions().recordingPattern, 0);
        QVERIFY(panel.Shown(54) && !panel.Shown(55));
    }

    // The pattern box follows the chosen pattern's flags: a pattern being recorded can only be ended.
    void patternBoxFollowsTheFlags()
    {
        FunctionPanel panel;
        panel.Choose(kPattern);
        PtzChannelState& state = PtzChannelStateOf(PtzRig::Dome().toStdString());
        // The flags are set by hand, without the dome, and are indexed by pattern number: entry 4
        // belongs to box index 3, entry 5 to index 4.
        state.patternRecording[4] = true;
        state.patternRunning[5] = true;
        QComboBox* box = panel.strip->PatternBox();
        box->setCurrentIndex(3);
        QVERIFY(!box->isEnabled() && panel.Button(54)->isEnabled() && !panel.Button(56)->isEnabled());
        // The previous choice locked the box. Unlocking it by hand makes the next check prove that
        // the new choice locks it again.
        box->setEnabled(true);
        box->setCurrentIndex(4);
        QVERIFY(!box->isEnabled() && !panel.Button(54)->isEnabled() && panel.Button(56)->isEnabled());
        box->setEnabled(true);
        box->setCurrentIndex(0);
        QVERIFY(box->isEnabled() && panel.Button(54)->isEnabled() && panel.Button(56)->isEnabled());
        // The chosen index is remembered with the channel, so that it can be shown again later.
        QCOMPARE(state.boxIndexes[QPtzFunc::kPatternBox], 0);
    }

    // The wiper toggles with its look, the light likewise; a refusal keeps the flag.
    void wiperAndLight()
    {
        FunctionPanel panel;
        panel.Choose(kWiper);
        panel.rig.ptz->Clear();
        // One button does both jobs here: instead of swapping with a stop button, it shows the
        // running wiper by its checked look.
        panel.Click(35);
        QVERIFY(DomeFunctions().wiper && panel.Button(35)->IsCheckedState());
        panel.Click(35);
        QVERIFY(!DomeFunctions().wiper && !panel.Button(35)->IsCheckedState());
        QCOMPARE(panel.Calls(), QStringList({"EnableRainBrush 1", "EnableRainBrush 0"}));

        Domes()->RefuseNext("EnableRainBrush");
        panel.Click(35);
        QCOMPARE(panel.Boxes().LastText(),
                 QStringLiteral("error call EnableRainBrush,return -1\nThe camera refused the command."));
        QVERIFY(!DomeFunctions().wiper && !PtzChannelStateOf(PtzRig::Dome().toStdString()).wiperOn);

        // None of the strip's functions shows type 34, so the light command is run directly
        // instead of by a click.
        panel.func->ExecButtonCommand(34, false);
        QVERIFY(DomeFunctions().light);
        QVERIFY(PtzChannelStateOf(PtzRig::Dome().toStdString()).lightOn);
        Domes()->RefuseNext("EnableLight");
        // The light is on, so this call would switch it off; being refused, it must leave the
        // light on.
        panel.func->ExecButtonCommand(34, false);
        QCOMPARE(panel.Boxes().LastText(),
                 QStringLiteral("error call EnableLight,return -1\nThe camera refused the command."));
        QVERIFY(DomeFunctions().light);
    }

    // A numbered auxiliary command: none without a number; on and off with one; a refusal shows the result.
    void auxiliaryCommand()
    {
        FunctionPanel panel;
        panel.Choose(kAux);
        panel.rig.ptz->Clear();
        panel.Click(47);
        QCOMPARE(panel.Boxes().LastText(), QStringLiteral("Please input a command number!"));
        QVERIFY(panel.Calls().isEmpty());

        // The number is sent with both on and off. The field is locked while the command runs, so
        // the off call carries the same 7.
        panel.strip->AuxField()->setText("7");
        panel.Click(47);
        QCOMPARE(DomeFunctions().auxOn, std::set<int>({7}));
        QVERIFY(panel.Shown(48) && !panel.strip->AuxField()->isEnabled() && !panel.FunctionBoxEnabled());
        panel.Click(48);
        QCOMPARE(panel.Calls(), QStringList({"AuxCommand 1 7", "AuxCommand 0 7"}));
        QVERIFY(DomeFunctions().auxOn.empty());
        QVERIFY(panel.Shown(47) && panel.strip->AuxField()->isEnabled() && panel.FunctionBoxEnabled());

        Domes()->RefuseNext("AuxCommand");
        panel.Click(47);
        QCOMPARE(panel.Boxes().LastText(), QStringLiteral("Call aux command error, return-1"));
        QVERIFY(panel.Shown(47) && DomeFunctions().auxOn.empty());
    }

    // The menu panel opens the camera's menu, moves its cursor with the pad's main sectors, confirms and
    // closes; a refused opening is reported.
    void cameraMenu()
    {
        FunctionPanel panel;
        panel.dlg->OnSwitchToMenu();
        QPtzMenu* menu = panel.dlg->MenuContainer()->Menu();
        PTZBtns* pad = menu->Pad();
        // The menu panel may take a moment to appear, and Click needs its buttons visible.
        QTRY_VERIFY(pad->isVisible());
        panel.rig.ptz->Clear();
        panel.Click(45);
        QVERIFY(DomeFunctions().menuOpen);
        const QPoint down = pad->Center() + QPoint(0, 40), right = pad->Center() + QPoint(40, 0);
        QTest::mousePress(pad, Qt::LeftButton, {}, down);
        QCOMPARE(panel.Calls(), QStringList({"ControlPtzMenu 1"})); // nothing while held
        QTest::mouseRelease(pad, Qt::LeftButton, {}, down);
        QTest::mouseClick(pad, Qt::LeftButton, {}, down);
        QTest::mouseClick(pad, Qt::LeftButton, {}, right);
        // Expects no call for a point between two main sectors, so the list below has no entry
        // between the move right and the confirmation.
        QTest::mouseClick(pad, Qt::LeftButton, {}, pad->Center() + QPoint(30, 30)); // a diagonal: nothing
        panel.Click(44);
        panel.Click(46);
        // Type 45 opens the menu, 44 confirms and 46 closes it. Down is direction 2 and right is
        // 4, each sent once per release.
        QCOMPARE(panel.Calls(), QStringList({"ControlPtzMenu 1", "PtzMenuDirection 2", "PtzMenuDirection 2",
                                             "PtzMenuDirection 4", "PtzMenuConfirm", "ControlPtzMenu 0"}));
        const Sim::PtzDomes::Functions f = DomeFunctions();
        QVERIFY(!f.menuOpen);
        // Two moves down take the cursor from row 0 to row 2, and the move right does not change
        // the row. The confirmed rows are still readable after the menu has closed.
        QCOMPARE(f.menuConfirmedRows, std::vector<int>({2}));

        Domes()->RefuseNext("ControlPtzMenu");
        panel.Click(45);
        QCOMPARE(panel.Boxes().LastText(), QStringLiteral("Failed to set PTZ menu!"));
        QVERIFY(!DomeFunctions().menuOpen);
        QSignalSpy back(panel.dlg->MenuContainer(), &QAsststWidget::sgnOnSwitch);
        QTest::mouseClick(menu->BackButton(), Qt::LeftButton);
        QCOMPARE(back.count(), 1);
        QVERIFY(!panel.dlg->IsMenuMode());
    }

    // Laser ranging: the widgets wait for the answer, which the operator gets as a notification; a failed
    // measurement says so.
    void laserRanging()
    {
        FunctionPanel panel;
        LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
        panel.Choose(kLaser);
        panel.Click(59);
        // Checked before events are processed again, while the answer is still outstanding.
        QVERIFY(!panel.Button(59)->isEnabled() && !panel.FunctionBoxEnabled());
        QTRY_COMPARE(Notifications().size(), 1);
        QCOMPARE(Notifications().last().text, QStringLiteral("Laser ranging results:43 (meters) "));
        QVERIFY(panel.Button(59)->isEnabled() && panel.FunctionBoxEnabled());

        Domes()->RefuseNext("QueryLaserDistance");
        panel.Click(59);
        // The history is not cleared in between, so the failure is the second entry.
        QTRY_COMPARE(Notifications().size(), 2);
        QCOMPARE(Notifications().last().text, QStringLiteral("Laser ranging failure!"));
        QVERIFY(panel.Button(59)->isEnabled() && panel.FunctionBoxEnabled());

        // A channel that does not parse asks nothing and frees the widgets at once.
        panel.SwitchTo("not-a-channel");
        panel.Choose(kLaser);
        panel.Click(59);
        // No waiting here: with no request under way, no answer would come later to free the
        // widgets.
        QVERIFY(panel.Button(59)->isEnabled() && panel.FunctionBoxEnabled());
    }

    // Coming back to a channel shows its running function again: the stop button, the locked function box
    // and the function's values.
    void comingBackRestoresTheRunningFunction_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("startType");
        QTest::addColumn<int>("stopType");
        QTest::newRow("auto-rotation") << int(kAutoRotate) << 36 << 37;
        QTest::newRow("scan") << int(kScan) << 52 << 53;
        QTest::newRow("auxiliary") << int(kAux) << 47 << 48;
        // The wiper has a single toggle button, so its start and stop types are the same.
        QTest::newRow("wiper") << int(kWiper) << 35 << 35;
    }
    void comingBackRestoresTheRunningFunction()
    {
        QFETCH(int, function);
        QFETCH(int, startType);
        QFETCH(int, stopType);
        FunctionPanel panel;
        panel.Choose(function);
        // Filled in for every row, though only the auxiliary command needs a number, and before
        // the click, which reads it.
        panel.strip->AuxField()->setText("7");
        panel.Click(startType);
        panel.SwitchTo(kRecorderChannel, 1);
        QCOMPARE(panel.strip->FunctionBox()->currentIndex(), int(kPreset));
        QVERIFY(panel.FunctionBoxEnabled());
        // Holds for the wiper row too: its button 35 is hidden because the other channel shows the
        // preset function.
        QVERIFY(!panel.Shown(stopType));
        // Emptied so that the 7 found after coming back can only have been put there by the panel.
        panel.strip->AuxField()->clear();

        panel.SwitchTo(PtzRig::Dome(), 0);
        QCOMPARE(panel.strip->FunctionBox()->currentIndex(), function);
        QVERIFY(panel.Shown(stopType));
        if (function == kWiper)
            QVERIFY(panel.Button(35)->IsCheckedState());
        if (function == kAux) {
            QCOMPARE(panel.strip->AuxField()->text(), QStringLiteral("7"));
            QVERIFY(!panel.strip->AuxField()->isEnabled());
        } else {
            QVERIFY(!panel.FunctionBoxEnabled());
        }
    }

    // What the dome itself refuses, without any injected refusal.
    void domeRefusals_data()
    {
        // Each call is a method name with up to two numbers; a final word "recorder" sends it to
        // the recorder channel instead of the dome.
        QTest::addColumn<QString>("call");
        QTest::newRow("replaying a pattern never recorded") << "ControlPattern 1 4";
        QTest::newRow("ending a recording never started") << "MemorizePattern 0 2";
        QTest::newRow("pattern number 6") << "MemorizePattern 1 6";
        QTest::newRow("OK with the menu closed") << "PtzMenuConfirm";
        QTest::newRow("menu cursor with the menu closed") << "PtzMenuDirection 1";
        QTest::newRow("auxiliary command 0") << "AuxCommand 1 0";
        QTest::newRow("scan limit 2") << "SetScanLimit 2";
        QTest::newRow("not a PTZ channel") << "AutoRotate 1 recorder";
    }
    void domeRefusals()
    {
        QFETCH(QString, call);
        PtzRig rig;
        const QStringList words = call.split(' ');
        const QByteArray channel = words.last() == "recorder" ? kRecorderChannel : PtzRig::Dome();
        // Points into channel, which must stay alive and unchanged until the call is made.
        const char* c = channel.constData();
        // A missing or non-numeric word gives 0. "PtzMenuConfirm" yields 0 and 0, and "AutoRotate
        // 1 recorder" yields 1 and 0.
        const int a = words.value(1).toInt(), b = words.value(2).toInt();
        int result = 0;
        // A name without a branch falls through to AutoRotate, so a row for another method needs a
        // branch of its own.
        if (words[0] == "ControlPattern")
            result = rig.ptz->ControlPattern(c, a, b);
        else if (words[0] == "MemorizePattern")
            result = rig.ptz->MemorizePattern(c, a, b);
        else if (words[0] == "PtzMenuConfirm")
            result = rig.ptz->PtzMenuConfirm(c);
        else if (words[0] == "PtzMenuDirection")
            result = rig.ptz->PtzMenuDirection(c, a);
        else if (words[0] == "AuxCommand")
            result = rig.ptz->AuxCommand(c, a, b);
        else if (words[0] == "SetScanLimit")
            result = rig.ptz->SetScanLimit(c, a);
        else
            result = rig.ptz->AutoRotate(c, a);
        QVERIFY(result < 0);
        const Sim::PtzDomes::Functions f = DomeFunctions();
        // A negative result is not enough: the refused call must also leave no trace in the dome.
        QVERIFY(!f.autoRotating && !f.recordingPattern && !f.runningPattern && f.auxOn.empty());
        QVERIFY(f.menuConfirmedRows.empty() && !f.hasLeftLimit && !f.hasRightLimit);
    }

    // Without both limits the scan turns the whole circle; a stop leaves the dome where it got.
    void scanWithoutLimitsTurnsOn()
    {
        PtzRig rig;
        const QByteArray id = PtzRig::Dome();
        // Sets the step directly, since there is no panel and no slider in this case.
        QCOMPARE(rig.ptz->PtzControl(id.constData(), 8), 0);
        // One limit alone must not confine the scan.
        QCOMPARE(rig.ptz->SetScanLimit(id.constData(), 0), 0);
        QCOMPARE(rig.ptz->ControlScan(id.constData(), true), 0);
        QTRY_VERIFY(Pan() > 30.0);
        QCOMPARE(rig.ptz->ControlScan(id.constData(), false), 0);
        const double stopped = Pan();
        QVERIFY(!DomeFunctions().scanning && !PtzRig::Moving());
        QCOMPARE(Pan(), stopped);
    }

    // Switching a channel's functions off: wiper, scan and the running pattern stop on the dome, the light
    // and the auxiliary commands stay on, and the channel's remembered state goes even when the dome refuses.
    void resetChannelAux()
    {
        FunctionPanel panel;
        const std::string dome = PtzRig::Dome().toStdString();
        panel.dlg->StepSlider()->setValue(6);
        // Pattern 3 is recorded straight on the dome, started and ended, because replaying a
        // pattern never recorded would be refused.
        QVERIFY(Domes()->MemorizePattern(PtzRig::kDomeSerial, 0, true, 3));
        QVERIFY(Domes()->MemorizePattern(PtzRig::kDomeSerial, 0, false, 3));
        panel.Choose(kWiper);
        panel.Click(35);
        panel.func->ExecButtonCommand(34, false);
        panel.Choose(kAux);
        panel.strip->AuxField()->setText("9");
        panel.Click(47);
        // The running auxiliary command has locked the function box, but setCurrentIndex works on
        // a disabled box as well, so the function can still be changed here.
        panel.Choose(kPattern);
        panel.strip->PatternBox()->setCurrentIndex(2);
        panel.Click(56);
        QCOMPARE(DomeFunctions().runningPattern, 3);
        // The dome is not scanning; the flag alone makes the reset send a scan stop, the call that
        // is refused next.
        PtzChannelStateOf(dome).scanOn = true;
        panel.rig.ptz->Clear();

        Domes()->RefuseNext("ControlScan");
        panel.func->ResetChannelAux(dome.c_str());
        // The refused scan stop must not keep the pattern stop from following, and that stop names
        // the running pattern, 3. No call is made for the light or auxiliary command 9.
        QCOMPARE(panel.Calls(), QStringList({"EnableRainBrush 0", "ControlScan 0", "ControlPattern 0 3"}));
        const Sim::PtzDomes::Functions f = DomeFunctions();
        QVERIFY(!f.wiper && f.runningPattern == 0 && f.light && f.auxOn == std::set<int>({9}));
        // Looked up with the finder because PtzChannelStateOf returns a reference and so cannot
        // report that there is no state.
        QVERIFY(!FindPtzChannelState(dome));

        // Forgotten: a later switch to the channel shows step 4 and no running function.
        panel.SwitchTo(kRecorderChannel);
        panel.SwitchTo(PtzRig::Dome());
        QCOMPARE(panel.dlg->StepSlider()->value(), 4);
        QVERIFY(!panel.Shown(57));
        panel.rig.ptz->Clear();
        // With no function marked as running there is nothing to stop, and a channel without any
        // state must be accepted quietly too.
        panel.func->ResetChannelAux(dome.c_str());
        panel.func->ResetChannelAux("unknown");
        QVERIFY(panel.Calls().isEmpty());
    }
};

// Supplies main with an application object, needed for widgets. The class with Q_OBJECT is
// declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestPtzFunctions)
#include "tst_ptzfunctions.moc"
