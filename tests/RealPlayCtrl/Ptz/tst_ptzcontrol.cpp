#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTreeView>

#include "RealPlayCtrl/Ptz/ptzbtns.h"
#include "RealPlayCtrl/Ptz/qcruisedlg.h"
#include "RealPlayCtrl/Ptz/qcruisewidget.h"
#include "RealPlayCtrl/Ptz/qptzdlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "RealPlayCtrl/Ptz/qptzmenu.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxmessagebox.h"
#include "nexa/logralogsearch.h"
#include "support/korvanetestenv.h"
#include "support/testdeadline.h"
#include "ptzrig.h"

namespace {
// The panel in a side-bar-like host, on a channel and window, enabled as the live view does.
struct Panel
{
    QWidget host;
    QPTZDlg* dlg = nullptr;
    QPtzFunc* func = nullptr;

    explicit Panel(const QByteArray& channel = PtzRig::Dome(), int window = 0)
    {
        host.resize(197, 275);
        dlg = new QPTZDlg(&host);
        dlg->setGeometry(0, 0, 197, 275);
        func = dlg->PtzFunc();
        host.show();
        func->SetCurrentChannel(window, channel.constData());
        func->SetPanelEnabled(true);
        dlg->SetControlsEnabled(true);
    }
    PixmapButtonEx* Button(int type) const { return qobject_cast<PixmapButtonEx*>(func->Button(type)); }
    QPoint PadPoint(int dx, int dy) const { return dlg->Pad()->Center() + QPoint(dx, dy); }
};

bool HasLogEntry(PtzRig& rig, const char* detail)
{
    for (const auto& log : rig.live->login.log->GetLogs())
        if (log.nLogType == 10 && QString::fromUtf8(log.szDetail) == QLatin1String(detail))
            return true;
    return false;
}
} // namespace

class TestPtzControl : public QObject
{
    Q_OBJECT

private slots:
    void init() { PtzChannelStates().clear(); }

    // A held pad sector moves the dome at the slider's step; the release stops it with the direction's stop
    // and the general stop, and the operation is logged.
    void padSteersTheDome()
    {
        PtzRig rig;
        Panel panel;
        panel.dlg->StepSlider()->setValue(8);
        rig.ptz->Clear();
        QTest::mousePress(panel.dlg->Pad(), Qt::LeftButton, {}, panel.PadPoint(0, 40)); // down
        QCOMPARE(rig.ptz->Calls(), QStringList({"PtzControl 8", "PtzDirection 2 0"}));
        QTRY_VERIFY(PtzRig::Position().tilt > 2.0);
        QVERIFY(PtzRig::Moving());
        rig.ptz->Clear();
        QTest::mouseRelease(panel.dlg->Pad(), Qt::LeftButton, {}, panel.PadPoint(40, 0)); // released elsewhere
        QCOMPARE(rig.ptz->Calls(), QStringList({"PtzControl 8", "PtzDirection 2 1", "PtzDirection 4 1"}));
        QVERIFY(!PtzRig::Moving());
        QVERIFY(HasLogEntry(rig, "Direction Control: Down"));

        // Right, at the dome's own pace: eight steps turn it far faster than one.
        panel.dlg->StepSlider()->setValue(1);
        const double pan0 = PtzRig::Position().pan;
        // The dome moves with the clock: its turn over the time held, timed around the press and the release,
        // is its speed however long a loaded machine holds it.
        QElapsedTimer held;
        held.start();
        QTest::mousePress(panel.dlg->Pad(), Qt::LeftButton, {}, panel.PadPoint(40, 0));
        QTest::qWait(300);
        QTest::mouseRelease(panel.dlg->Pad(), Qt::LeftButton, {}, panel.PadPoint(40, 0));
        const qint64 heldMs = held.elapsed();
        const double slow = PtzRig::Position().pan - pan0;
        QVERIFY2(slow > 0 && slow * 1000.0 / double(heldMs) < 2 * 6.0,
                 qPrintable(QStringLiteral("%1 degrees in %2 ms").arg(slow).arg(heldMs)));
    }

    // Zoom + runs through its registered button: the step twice and the zoom on press; on release the
    // step's release, the step and the zoom's stop, and no general stop. Dragging off stops as a release.
    void zoomButtonPressReleaseAndLeave()
    {
        PtzRig rig;
        Panel panel;
        PixmapButtonEx* zoomIn = panel.Button(8);
        QVERIFY(zoomIn && zoomIn->isEnabled());
        rig.ptz->Clear();
        QTest::mousePress(zoomIn, Qt::LeftButton);
        QCOMPARE(rig.ptz->Calls(), QStringList({"PtzControl 4", "PtzControl 4", "ZoomControl 0 0"}));
        QTRY_VERIFY(PtzRig::Position().zoom > 1.2);
        rig.ptz->Clear();
        QTest::mouseRelease(zoomIn, Qt::LeftButton);
        QCOMPARE(rig.ptz->Calls(), QStringList({"PtzControl -1", "PtzControl 4", "ZoomControl 0 1"}));
        QVERIFY(!PtzRig::Moving());
        QVERIFY(HasLogEntry(rig, "Zoom Control: Add Zoom"));

        PixmapButtonEx* focusOut = panel.Button(11);
        QTest::mousePress(focusOut, Qt::LeftButton);
        QVERIFY(PtzRig::Moving());
        rig.ptz->Clear();
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(focusOut, &leave);
        QCOMPARE(rig.ptz->Calls(), QStringList({"PtzControl -1", "PtzControl 4", "FocusControl 0 1"}));
        QVERIFY(!PtzRig::Moving());
        // Leaving a button that is not held sends nothing.
        rig.ptz->Clear();
        QCoreApplication::sendEvent(panel.Button(12), &leave);
        QVERIFY(rig.ptz->Calls().isEmpty());
    }

    // A press still held when the owner disables the pad ends with its release, so the dome stops.
    void disablingThePadEndsAHeldPress()
    {
        PtzRig rig;
        Panel panel;
        QTest::mousePress(panel.dlg->Pad(), Qt::LeftButton, {}, panel.PadPoint(30, 30)); // down-right
        QVERIFY(PtzRig::Moving());
        panel.dlg->SetControlsEnabled(false);
        QVERIFY(!PtzRig::Moving());
        rig.ptz->Clear();
        QTest::mouseRelease(panel.dlg->Pad(), Qt::LeftButton, {}, panel.PadPoint(30, 30));
        QTest::mousePress(panel.dlg->Pad(), Qt::LeftButton, {}, panel.PadPoint(0, -40));
        QVERIFY(rig.ptz->Calls().isEmpty());
    }

    // The panel and its dialogs fill every slot. With one slot empty no registered button runs anything,
    // not even a press that its release could not stop; filled again, the buttons work.
    void registryMustBeWhole_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::newRow("hidden button of the menu container") << "button";
        QTest::newRow("cruise name field") << "field";
        QTest::newRow("cruise point list") << "list";
        QTest::newRow("function box") << "box";
    }
    void registryMustBeWhole()
    {
        QFETCH(QString, slot);
        PtzRig rig;
        Panel panel;
        QVERIFY(panel.func->ConnectWidgets());
        auto* cruiseDlg = panel.dlg->findChild<QCruiseDlg*>();
        QVERIFY(cruiseDlg);
        QObject* kept = nullptr;
        std::function<void(QObject*)> put;
        if (slot == "button") {
            kept = panel.func->Button(39);
            put = [&](QObject* w) { panel.func->SetButton(39, w); };
        } else if (slot == "field") {
            kept = cruiseDlg->NameField();
            put = [&](QObject* w) { panel.func->SetLineEdit(7, qobject_cast<QLineEdit*>(w)); };
        } else if (slot == "list") {
            kept = cruiseDlg->PointTable();
            put = [&](QObject* w) { panel.func->SetTableView(1, qobject_cast<QAbstractItemView*>(w)); };
        } else {
            kept = panel.dlg->FunctionPanel()->FunctionBox();
            put = [&](QObject* w) { panel.func->SetComboBox(QPtzFunc::kFunctionBox, qobject_cast<QComboBox*>(w)); };
        }
        QVERIFY(kept);
        put(nullptr);

        rig.ptz->Clear();
        QTest::mousePress(panel.Button(8), Qt::LeftButton);
        QVERIFY(!PtzRig::Moving());
        QTest::mouseRelease(panel.Button(8), Qt::LeftButton);
        QTest::mouseClick(panel.Button(15), Qt::LeftButton);
        QVERIFY(rig.ptz->Calls().isEmpty());
        QVERIFY(!panel.func->IsWndPtzCtrlOn());

        put(kept);
        QTest::mouseClick(panel.Button(8), Qt::LeftButton);
        QCOMPARE(rig.ptz->Calls().filter("ZoomControl"), QStringList({"ZoomControl 0 0", "ZoomControl 0 1"}));
        QTest::mouseClick(panel.Button(15), Qt::LeftButton);
        QVERIFY(panel.func->IsWndPtzCtrlOn());
    }

    // A command from outside shows the function panel on the function it acts on.
    void outsideCommandSelectsItsFunction_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("function");
        QTest::newRow("stop cruise") << 25 << 1 << 1;
        QTest::newRow("stop auto-rotation") << 37 << 1 << 2;
        QTest::newRow("stop scan") << 53 << 1 << 3;
        QTest::newRow("stop pattern") << 57 << 1 << 4;
        QTest::newRow("wiper off") << 35 << 0 << 6;
        QTest::newRow("go to preset") << 17 << 1 << 0;
        QTest::newRow("direction released") << 2 << 0 << 0;
        QTest::newRow("menu key keeps it") << 42 << 1 << 5;
        QTest::newRow("auxiliary keeps it") << 47 << 1 << 5;
    }
    void outsideCommandSelectsItsFunction()
    {
        QFETCH(int, type);
        QFETCH(int, value);
        QFETCH(int, function);
        PtzRig rig;
        Panel panel;
        QCruiseWidget* strip = panel.dlg->FunctionPanel();
        strip->SetCurrentFunction(5);
        strip->hide();
        panel.dlg->ExecuteCommand(type, value);
        QVERIFY(!strip->isHidden());
        QCOMPARE(strip->FunctionBox()->currentIndex(), function);
    }

    // While a function runs its selector is locked: only that function's stop gets through, even the menu
    // switch is refused, and a refused command has still shown the function panel.
    void lockedSelectorTakesOnlyTheStop()
    {
        PtzRig rig;
        Panel panel;
        QCruiseWidget* strip = panel.dlg->FunctionPanel();
        panel.dlg->ExecuteCommand(36, 1);
        QCOMPARE(strip->FunctionBox()->currentIndex(), 2);
        QTRY_VERIFY(!strip->FunctionBox()->isEnabled());
        strip->hide();
        rig.ptz->Clear();
        panel.dlg->ExecuteCommand(45, 1);
        panel.dlg->ExecuteCommand(17, 1);
        QVERIFY(!panel.dlg->IsMenuMode());
        QVERIFY(!strip->isHidden());
        QVERIFY(rig.ptz->Calls().isEmpty());

        panel.dlg->ExecuteCommand(37, 1);
        QVERIFY(rig.ptz->Calls().contains("AutoRotate 0"));
        QTRY_VERIFY(strip->FunctionBox()->isEnabled());
        panel.dlg->ExecuteCommand(45, 1);
        QVERIFY(panel.dlg->IsMenuMode() && strip->isHidden());
        panel.dlg->ExecuteCommand(46, 1);
        QVERIFY(!panel.dlg->IsMenuMode() && strip->isVisible());
    }

    // Without a channel the panel stays disabled and sends nothing; StopPtz sends the general stop.
    void withoutAChannelNothingIsSent()
    {
        PtzRig rig;
        Panel panel{QByteArray()};
        for (int type : {0, 8, 13, 14, 15, 44, 45})
            QVERIFY2(!panel.Button(type)->isEnabled(), qPrintable(QString::number(type)));
        QVERIFY(!panel.dlg->StepSlider()->isEnabled());
        QTest::mousePress(panel.dlg->Pad(), Qt::LeftButton, {}, panel.PadPoint(0, -40));
        QTest::mouseRelease(panel.dlg->Pad(), Qt::LeftButton, {}, panel.PadPoint(0, -40));
        panel.dlg->StopPtz();
        panel.func->ExecuteCommand(0, 4);
        QVERIFY(rig.ptz->Calls().isEmpty());

        panel.func->SetCurrentChannel(0, PtzRig::Dome().constData());
        panel.func->SetPanelEnabled(true);
        QVERIFY(panel.Button(8)->isEnabled() && panel.dlg->StepSlider()->isEnabled());
        rig.ptz->Clear();
        panel.dlg->StopPtz();
        QCOMPARE(rig.ptz->Calls(), QStringList({"PtzControl 4", "PtzDirection 4 1"}));
    }

    // The pad's sectors, ring limits and the four-direction pad.
    void padGeometry_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("direction");
        QTest::newRow("dead centre 22") << QPoint(0, -22) << -1;
        QTest::newRow("inner limit 23") << QPoint(0, -23) << 0;
        QTest::newRow("outer limit 58") << QPoint(58, 0) << 2;
        QTest::newRow("outside 59") << QPoint(0, 59) << -1;
        QTest::newRow("left") << QPoint(-40, 0) << 6;
        QTest::newRow("below") << QPoint(0, 40) << 4;
        QTest::newRow("slope 3") << QPoint(10, -30) << 0;
        QTest::newRow("up-right") << QPoint(30, -30) << 1;
        QTest::newRow("left low") << QPoint(-30, 10) << 6;
        QTest::newRow("down-left") << QPoint(-30, 30) << 5;
        QTest::newRow("down-right") << QPoint(30, 30) << 3;
        QTest::newRow("up-left") << QPoint(-30, -30) << 7;
    }
    void padGeometry()
    {
        QFETCH(QPoint, offset);
        QFETCH(int, direction);
        KorvaneTestEnv env; // the skin's pad image sets the pad's size and centre
        QDir::setCurrent(env.ProgramDir());
        PTZBtns pad(nullptr, false);
        QCOMPARE(pad.size(), QSize(120, 120));
        QCOMPARE(pad.DirectionAt(pad.Center() + offset), direction);
    }

    void fourDirectionPadAndMenuKeys()
    {
        KorvaneTestEnv env;
        QDir::setCurrent(env.ProgramDir());
        PTZBtns pad(nullptr, true);
        pad.show();
        QSignalSpy pressed(&pad, &PTZBtns::SignalPressed);
        QSignalSpy released(&pad, &PTZBtns::SignalReleased);
        QTest::mousePress(&pad, Qt::LeftButton, {}, pad.Center() + QPoint(30, 30));
        QTest::mouseRelease(&pad, Qt::LeftButton, {}, pad.Center() + QPoint(30, 30));
        QCOMPARE(pressed.count() + released.count(), 0);
        // Pressed on up-right and released over down-right: the pressed sector is reported.
        PTZBtns full(nullptr, false);
        full.show();
        QSignalSpy fullReleased(&full, &PTZBtns::SignalReleased);
        QTest::mousePress(&full, Qt::LeftButton, {}, full.Center() + QPoint(30, -30));
        QTest::mouseMove(&full, full.Center() + QPoint(30, 30));
        QTest::mouseRelease(&full, Qt::LeftButton, {}, full.Center() + QPoint(30, 30));
        QCOMPARE(fullReleased.count(), 1);
        QCOMPARE(fullReleased.at(0).at(0).toInt(), 1);

        // The menu panel: its back button returns the panel to PTZ mode; outside 45 and 46 switch modes.
        QTest::mouseRelease(&pad, Qt::LeftButton); // nothing held
        PtzRig rig;
        Panel panel;
        panel.dlg->OnSwitchToMenu();
        QVERIFY(panel.dlg->MenuContainer()->isVisible() && !panel.dlg->Pad()->isVisible());
        QTest::mouseClick(panel.dlg->MenuContainer()->Menu()->BackButton(), Qt::LeftButton);
        QVERIFY(!panel.dlg->IsMenuMode() && panel.dlg->Pad()->isVisible());
        panel.dlg->ExecuteCommand(45, 1);
        QVERIFY(panel.dlg->IsMenuMode());
        panel.dlg->ExecuteCommand(46, 1);
        QVERIFY(!panel.dlg->IsMenuMode());
    }

    // Each channel reopens in the mode it was left in.
    void menuModePerChannel()
    {
        PtzRig rig;
        Panel panel;
        QVERIFY(!panel.dlg->SetMenuChannel("A"));
        panel.dlg->OnSwitchToMenu();
        QVERIFY(!panel.dlg->SetMenuChannel("B"));
        panel.dlg->OnSwitchToPtz();
        QVERIFY(panel.dlg->SetMenuChannel("A"));
        QVERIFY(!panel.dlg->SetMenuChannel("B"));
    }

    // The advanced toggle: on release of an enabled label only; not offered, it is hidden.
    void advancedToggle()
    {
        PtzRig rig;
        Panel panel;
        QSignalSpy advanced(panel.dlg, &QPTZDlg::sgnOnAdvanced);
        QTest::mousePress(panel.dlg->AdvancedLabel(), Qt::LeftButton);
        QCOMPARE(advanced.count(), 0);
        QTest::mouseRelease(panel.dlg->AdvancedLabel(), Qt::LeftButton);
        QCOMPARE(advanced.count(), 1);
        QCOMPARE(advanced.at(0).at(0).toBool(), true);
        panel.dlg->SetControlsEnabled(false);
        QTest::mouseClick(panel.dlg->AdvancedLabel(), Qt::LeftButton);
        QCOMPARE(advanced.count(), 1);
        panel.dlg->SetAdvancedHidden(true);
        panel.dlg->OnSwitchToPtz();
        QVERIFY(panel.dlg->AdvancedLabel()->isHidden());

        QSignalSpy focus(panel.dlg, &QPTZDlg::SignalSwitchFocus);
        panel.dlg->SetControlsEnabled(true);
        panel.dlg->SetFocusSwitchVisible(true);
        QTest::mouseClick(panel.dlg->SwitchFocusLabel(), Qt::LeftButton);
        QCOMPARE(focus.count(), 1);
        panel.dlg->SetFocusSwitchVisible(false);
        panel.dlg->OnSwitchToPtz();
        QVERIFY(panel.dlg->SwitchFocusLabel()->isHidden());
    }

    // The step slider sends its step and keeps it per channel; the owner's speed reaches the camera as given.
    void stepPerChannel()
    {
        PtzRig rig;
        Panel panel;
        rig.ptz->Clear();
        panel.dlg->StepSlider()->setValue(7);
        QCOMPARE(rig.ptz->Calls(), QStringList({"PtzControl 7"}));
        panel.func->SetCurrentChannel(1, "other$1$0$0");
        QCOMPARE(panel.dlg->StepSlider()->value(), 4);
        panel.func->SetCurrentChannel(0, PtzRig::Dome().constData());
        QCOMPARE(panel.dlg->StepSlider()->value(), 7);
        // Its tool tip is its value.
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), panel.dlg->StepSlider()->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(panel.dlg->StepSlider(), &tip);
        QCOMPARE(panel.dlg->StepSlider()->toolTip(), QStringLiteral("7"));
        rig.ptz->Clear();
        panel.dlg->SetStep(9);
        QCOMPARE(panel.dlg->StepSlider()->value(), 8);
        QCOMPARE(rig.ptz->Calls(), QStringList({"PtzControl 8", "PtzControl 9"}));
    }

    // Commands from outside: a repeated key does not restart a move, a new step does; value 0 stops, -1
    // releases lens commands only.
    void outsideCommands()
    {
        PtzRig rig;
        Panel panel;
        rig.ptz->Clear();
        panel.dlg->ExecuteCommand(3, 4);
        QCOMPARE(rig.ptz->Calls().filter("PtzDirection"), QStringList({"PtzDirection 4 0"}));
        QVERIFY(PtzRig::Moving());
        panel.dlg->ExecuteCommand(3, 4);
        QCOMPARE(rig.ptz->Calls().filter("PtzDirection").count(), 1);
        panel.dlg->ExecuteCommand(3, 6);
        QCOMPARE(rig.ptz->Calls().filter("PtzDirection").count(), 2);
        QCOMPARE(panel.dlg->StepSlider()->value(), 6);
        rig.ptz->Clear();
        panel.dlg->ExecuteCommand(3, 0);
        QVERIFY(rig.ptz->Calls().contains("PtzDirection 4 1"));
        QVERIFY(!PtzRig::Moving());
        // After a stop the same key starts again.
        panel.dlg->ExecuteCommand(3, 6);
        QVERIFY(PtzRig::Moving());
        panel.dlg->ExecuteCommand(60, 0);
        QVERIFY(!PtzRig::Moving());

        rig.ptz->Clear();
        panel.dlg->ExecuteCommand(0, -1);
        QVERIFY(rig.ptz->Calls().isEmpty());
        panel.dlg->ExecuteCommand(8, 5);
        QVERIFY(rig.ptz->Calls().contains("ZoomControl 0 0"));
        QVERIFY(rig.ptz->Calls().contains("PtzControl 5"));
        panel.dlg->ExecuteCommand(8, -1);
        QVERIFY(rig.ptz->Calls().contains("ZoomControl 0 1"));
        QVERIFY(!PtzRig::Moving());
    }

    // 3D positioning and mouse PTZ per channel and window: the buttons toggle them, at most one is on,
    // each change is reported as (-1, 14) or (-1, 15), and a channel shows them again in its own window.
    void windowModesByButton()
    {
        PtzRig rig;
        Panel panel(PtzRig::Dome(), 2);
        QSignalSpy clicks(panel.func, &QPtzFunc::sgnBtnClick);
        QTest::mouseClick(panel.Button(15), Qt::LeftButton);
        QVERIFY(panel.func->IsWndPtzCtrlOn());
        QVERIFY(panel.Button(15)->IsCheckedState());
        QTest::mouseClick(panel.Button(14), Qt::LeftButton);
        QVERIFY(panel.func->IsPosition3DOn() && !panel.func->IsWndPtzCtrlOn());
        QVERIFY(panel.Button(14)->IsCheckedState() && !panel.Button(15)->IsCheckedState());
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks.at(0), QList<QVariant>({-1, 15}));
        QCOMPARE(clicks.at(1), QList<QVariant>({-1, 14}));
        QVERIFY(rig.ptz->Calls().filter("PtzDirection").isEmpty());

        // Another window of the same channel has neither; coming back shows window 2's again.
        panel.func->SetCurrentChannel(3, PtzRig::Dome().constData());
        QVERIFY(!panel.func->IsPosition3DOn() && !panel.Button(14)->IsCheckedState());
        panel.func->SetCurrentChannel(2, PtzRig::Dome().constData());
        QVERIFY(panel.func->IsPosition3DOn() && panel.Button(14)->IsCheckedState());

        panel.func->CancelPosition3D();
        QVERIFY(!panel.func->IsPosition3DOn());
        QCOMPARE(clicks.last(), QList<QVariant>({-1, 14}));
        panel.dlg->CancelMousePtz();
        QCOMPARE(clicks.last(), QList<QVariant>({-1, 15}));
    }

    void windowModesTable()
    {
        PtzRig rig;
        Panel panel(PtzRig::Dome(), 1);
        const QByteArray dome = PtzRig::Dome();
        auto on3D = [&](int window) {
            panel.func->SetCurrentChannel(window, dome.constData());
            return panel.func->IsPosition3DOn();
        };
        auto onMouse = [&](int window) {
            panel.func->SetCurrentChannel(window, dome.constData());
            return panel.func->IsWndPtzCtrlOn();
        };
        panel.func->SetPosition3DOfWindow(dome.constData(), 2, true);
        panel.func->SetPosition3DOfWindow(dome.constData(), 3, false);
        QVERIFY(on3D(2));
        panel.func->SetPosition3DOfWindow(dome.constData(), 5, true);
        panel.func->SetPosition3DOfWindow(dome.constData(), 2, false);
        QVERIFY(!on3D(2) && on3D(5));

        panel.func->SetWndPtzCtrlOfWindow(dome.constData(), 1, true);
        panel.func->MoveWindowModes(4, 1);
        QVERIFY(onMouse(4) && !onMouse(1));
        panel.func->ResetWindowModes();
        QVERIFY(!onMouse(4) && !on3D(5));
        // Switching off a channel never seen keeps no state for it.
        panel.func->SetWndPtzCtrlOfWindow("never$1$0$0", 1, false);
        QVERIFY(!FindPtzChannelState("never$1$0$0"));

        // ResetChannelAux forgets the channel: its step is 4 again.
        panel.func->SetCurrentChannel(0, dome.constData());
        panel.dlg->StepSlider()->setValue(6);
        panel.func->ResetChannelAux(dome.constData());
        panel.func->SetCurrentChannel(1, "x$1$0$0");
        panel.func->SetCurrentChannel(0, dome.constData());
        QCOMPARE(panel.dlg->StepSlider()->value(), 4);
    }
};

QTEST_MAIN(TestPtzControl)
#include "tst_ptzcontrol.moc"
