// The wall PTZ panel driven as the operator does: which events its gestures send, its modes, the
// advanced area's pages and the state record. A screenshot of the panel goes to build/test-artefacts/.
#include <cmath>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

#include "RealPlayCtrl/Ptz/ptzbtns.h"
#include "VideoWall/ptzwidget.h"
#include "support/korvanetestenv.h"

using namespace VideoWall;

namespace {

// A point inside the pad's ring in the middle of the sector (0 top, clockwise).
QPoint SectorPoint(PTZBtns* pad, int sector)
{
    // Each sector is an eighth of a turn: sector 2 gives a quarter turn, sin 1 and cos 0, so the
    // point lies 40 pixels right of the centre.
    const double angle = sector * M_PI / 4;
    const QPoint c = pad->Center();
    // The cosine is subtracted because widget y grows downwards. Rounding to the nearest pixel
    // keeps diagonals symmetric: sector 1 gives 40 * 0.707 = 28.28, so 28 right and 28 up.
    return QPoint(c.x() + int(std::lround(40 * std::sin(angle))), c.y() - int(std::lround(40 * std::cos(angle))));
}

// The events the panel sent, as "code" or "code:value", and the stops as "stop code".
struct Events
{
    // Both lambdas keep this object's address, so a recorder must not be copied or moved once it
    // is connected.
    explicit Events(PTZWidget* panel)
    {
        QObject::connect(panel, &PTZWidget::SignalPTZEvent, [this](PTZBtnType_e code, const QVariant& value) {
            // An event without a value arrives as an invalid QVariant and is listed by its code
            // alone. Code 3 with step 4 becomes "3:4", the positioning switch just "8".
            list << (value.isValid() ? QString("%1:%2").arg(int(code)).arg(value.toString()) : QString::number(code));
        });
        // Stops go into the same list as the events, so one comparison also proves their order, as
        // in "0:7" followed by "stop 0".
        QObject::connect(panel, &PTZWidget::SignalStopPTZ,
                         [this](PTZBtnType_e code) { list << QString("stop %1").arg(int(code)); });
    }
    QStringList Take()
    {
        // Emptying the list on each read makes the next comparison cover only what was sent since.
        // An event that no check took would show up in the following one.
        QStringList taken = list;
        list.clear();
        return taken;
    }
    // Read directly where a test checks for silence or counts events without consuming them.
    QStringList list;
};

} // namespace

// Each test gets its own environment, panel and recorder, so no mode or event carries over.
// Buttons are looked up by object name again after a click, because the name to expect depends on
// the state: btnScanOff while the scan is stopped, btnScanOn while it runs. Finding a name is
// therefore itself a check of the state.
class TestPtzWidget : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() before and cleanup() after every test slot; neither is run as a test.
    void init();
    void cleanup();

    void padAndLensButtonsSendMovesWithTheStep();
    void menuModeSendsMenuCodes();
    void positioningSwitchAndItsStop();
    void advancedToggleAndHeights();
    void enableAndLock();
    void presetSetModeLocateSaveDelete();
    void scanBoundariesAndRuns();
    void patternAuxAndAutoRotateLockTheSelector();
    void stateRecordRestoresButtons();
    void screenshot();

private:
    template <typename T = QToolButton>
    T* Child(const char* name) const
    {
        // The search covers the whole widget tree and matches the type as well as the name, so a
        // QPushButton such as btnOpenMenu is not found with the default type.
        T* found = m_panel->findChild<T*>(QString::fromLatin1(name));
        // Most callers use the result without testing it, so the warning names the missing child
        // before a null pointer ends the run.
        if (found == nullptr)
            qWarning("no child %s", name);
        return found;
    }
    QComboBox* Selection() const { return Child<QComboBox>("pCmbSelection"); }
    // This is a click on a toggle: it opens the area only when it is closed, and a second call
    // would close it again.
    void OpenAdvanced() { QTest::mouseClick(Child("m_pBtnAdvanced"), Qt::LeftButton); }

    // Plain pointers, built in init() and deleted in cleanup(), so that the order of destruction
    // is spelled out there.
    KorvaneTestEnv* m_env = nullptr;
    PTZWidget* m_panel = nullptr;
    Events* m_events = nullptr;
};

void TestPtzWidget::init()
{
    // The environment comes first because it supplies the program folder that must be current
    // before the panel is built.
    m_env = new KorvaneTestEnv;
    QDir::setCurrent(m_env->ProgramDir()); // the pad's images are read from the program folder
    m_panel = new PTZWidget;
    // Qt reports a child as visible only if its ancestors are shown too, so the isVisible() checks
    // in the tests depend on this call.
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    // Connected last, so whatever the panel might send while being built and shown is not recorded
    // and every test starts with an empty list.
    m_events = new Events(m_panel);
}

void TestPtzWidget::cleanup()
{
    delete m_events;
    // The panel is deleted before the environment in which it was created.
    delete m_panel;
    delete m_env;
}

void TestPtzWidget::padAndLensButtonsSendMovesWithTheStep()
{
    auto* pad = Child<PTZBtns>("wgtPTZBtns");
    // The default step is the value expected after the colon in the loop below.
    QCOMPARE(m_panel->GetStepValue(), 4);
    // Sector to code: the pad counts clockwise from the top, the codes do not.
    const int codes[8] = {0, 6, 3, 7, 1, 5, 2, 4};
    for (int sector = 0; sector < 8; ++sector) {
        QTest::mousePress(pad, Qt::LeftButton, {}, SectorPoint(pad, sector));
        QTest::mouseRelease(pad, Qt::LeftButton, {}, SectorPoint(pad, sector));
        // Each press must give exactly one move and one stop with the same code: sector 1 gives
        // "6:4" and then "stop 6".
        QCOMPARE(m_events->Take(), (QStringList{QString("%1:4").arg(codes[sector]), QString("stop %1").arg(codes[sector])}));
    }
    // The release stops what was pressed, wherever it happens; a step change applies from the next press.
    m_panel->SetStepValue(7);
    QTest::mousePress(pad, Qt::LeftButton, {}, SectorPoint(pad, 0));
    // The step changes while the button is held and the mouse then goes to sector 4, whose code is
    // 1. Neither causes a new event, and the release still stops code 0.
    m_panel->SetStepValue(2);
    QTest::mouseMove(pad, SectorPoint(pad, 4));
    QTest::mouseRelease(pad, Qt::LeftButton, {}, SectorPoint(pad, 4));
    QCOMPARE(m_events->Take(), (QStringList{"0:7", "stop 0"}));
    // A step above the range is cut to 8 rather than refused, and the lens buttons below send that
    // 8.
    m_panel->SetStepValue(12);
    QCOMPARE(m_panel->GetStepValue(), 8);

    // The order of the names matters, as the expected code is 10 plus the index: m_pBtnFocusDec at
    // index 3 must give "13:8" and "stop 13".
    const char* lens[6] = {"m_pBtnZoomInc", "m_pBtnZoomDec", "m_pBtnFocusInc",
                           "m_pBtnFocusDec", "m_pBtnApertureInc", "m_pBtnApertureDec"};
    for (int i = 0; i < 6; ++i) {
        QToolButton* button = Child(lens[i]);
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        QCOMPARE(m_events->Take(), (QStringList{QString("%1:8").arg(10 + i), QString("stop %1").arg(10 + i)}));
    }
    // A press on the dead centre sends nothing.
    QTest::mousePress(pad, Qt::LeftButton, {}, pad->Center());
    QTest::mouseRelease(pad, Qt::LeftButton, {}, pad->Center());
    QVERIFY(m_events->Take().isEmpty());
}

void TestPtzWidget::menuModeSendsMenuCodes()
{
    OpenAdvanced();
    QTest::mouseClick(Child("m_pBtnPTZMenu"), Qt::LeftButton);
    QVERIFY(Child("m_pBtnPTZControl") != nullptr);
    auto* menuPad = Child<PTZBtns>("wgtMenuBtns");
    QVERIFY(menuPad->isVisible());
    QVERIFY(!Child<PTZBtns>("wgtPTZBtns")->isVisible());
    QVERIFY(!Child<QWidget>("m_widgetAdvanced")->isVisible());
    QVERIFY(!Child("m_pBtnPositionOn")->isVisible());
    for (int sector = 0; sector < 8; ++sector) {
        // The list grows through the loop, so the press is compared with the count just before it
        // rather than with zero.
        const int sent = m_events->list.size();
        QTest::mousePress(menuPad, Qt::LeftButton, {}, SectorPoint(menuPad, sector));
        QCOMPARE(m_events->list.size(), sent); // the menu works on release
        QTest::mouseRelease(menuPad, Qt::LeftButton, {}, SectorPoint(menuPad, sector));
    }
    // Eight sectors are tried but only four events come, without step values and without stops,
    // unlike the moves of the PTZ pad.
    QCOMPARE(m_events->Take(), (QStringList{"16", "19", "17", "18"}));
    QTest::mouseClick(Child<QPushButton>("btnOpenMenu"), Qt::LeftButton);
    QTest::mouseClick(Child("m_pBtnEnter"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>("btnCloseMenu"), Qt::LeftButton);
    QCOMPARE(m_events->Take(), (QStringList{"21", "20", "22"}));

    // Back in PTZ mode the advanced area opened before shows again, the panel still at its full height.
    QTest::mouseClick(Child("m_pBtnPTZControl"), Qt::LeftButton);
    QVERIFY(Child<QWidget>("m_widgetAdvanced")->isVisible());
    QCOMPARE(m_panel->height(), 365);
    QVERIFY(Child("m_pBtnPositionOn")->isVisible());
    QVERIFY(!Child("m_pBtnEnter")->isVisible());
    QVERIFY(m_events->list.isEmpty());
}

void TestPtzWidget::positioningSwitchAndItsStop()
{
    // Stopping while the switch is off must send nothing, so callers need not check the mode
    // first.
    m_panel->StopPositionMode();
    QVERIFY(m_events->list.isEmpty());
    QTest::mouseClick(Child("m_pBtnPositionOn"), Qt::LeftButton);
    QCOMPARE(m_events->Take(), QStringList{"8"});
    // The menu mode hides the switch but leaves it on.
    QTest::mouseClick(Child("m_pBtnPTZMenu"), Qt::LeftButton);
    QTest::mouseClick(Child("m_pBtnPTZControl"), Qt::LeftButton);
    QVERIFY(Child("m_pBtnPositionOff")->isVisible());
    // The stop still sends its code after the trip through the menu, which shows that the mode
    // itself survived and not just the button's look.
    m_panel->StopPositionMode();
    QCOMPARE(m_events->Take(), QStringList{"9"});
    QVERIFY(Child("m_pBtnPositionOn") != nullptr);

    // Not allowed, it never shows; allowed again while hidden, it shows at the next return from the menu.
    m_panel->Set3DBtnVisible(false);
    QVERIFY(!Child("m_pBtnPositionOn")->isVisible());
    // Allowing the button does not show it at once; only the return to PTZ mode further down does.
    m_panel->Set3DBtnVisible(true);
    QVERIFY(!Child("m_pBtnPositionOn")->isVisible());
    QTest::mouseClick(Child("m_pBtnPTZMenu"), Qt::LeftButton);
    QTest::mouseClick(Child("m_pBtnPTZControl"), Qt::LeftButton);
    QVERIFY(Child("m_pBtnPositionOn")->isVisible());
}

void TestPtzWidget::advancedToggleAndHeights()
{
    // The spy counts the signal for each toggle; its argument is true for opening and false for
    // closing.
    QSignalSpy changes(m_panel, &PTZWidget::SignalExtensionBtnChange);
    QCOMPARE(m_panel->height(), 265);
    QTest::mouseClick(Child("m_pBtnAdvanced"), Qt::LeftButton);
    QCOMPARE(m_panel->height(), 365);
    QVERIFY(Child<QWidget>("m_widgetAdvanced")->isVisible());
    QVERIFY(!Child("btnSave")->isVisible());
    // The label toggles as the button does.
    QTest::mouseClick(Child<QLabel>("m_pLblAdvanced"), Qt::LeftButton);
    QCOMPARE(m_panel->height(), 265);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toBool(), true);
    QCOMPARE(changes.at(1).at(0).toBool(), false);
    OpenAdvanced();
    // Opening the area just before raised the count to 3, and it is still 3 afterwards: this call
    // folds the area without emitting the signal.
    m_panel->ShowNormalView();
    QCOMPARE(m_panel->height(), 265);
    QVERIFY(!Child<QWidget>("m_widgetAdvanced")->isVisible());
    QCOMPARE(changes.count(), 3);
}

void TestPtzWidget::enableAndLock()
{
    OpenAdvanced();
    // With the second argument true, moving and zooming stay available while the advanced area,
    // the menu pad and the menu's open and close buttons are disabled.
    m_panel->SetWidgetEnabled(true, true);
    QVERIFY(m_panel->isEnabled());
    QVERIFY(Child<PTZBtns>("wgtPTZBtns")->IsPadEnabled());
    QVERIFY(!Child<PTZBtns>("wgtMenuBtns")->IsPadEnabled());
    QVERIFY(Child("m_pBtnZoomInc")->isEnabled());
    QVERIFY(!Child<QWidget>("m_widgetAdvanced")->isEnabled());
    QVERIFY(!Child<QWidget>("wgtMenuOnOffBtns")->isEnabled());
    auto* pad = Child<PTZBtns>("wgtPTZBtns");
    QTest::mousePress(pad, Qt::LeftButton, {}, SectorPoint(pad, 2));
    QTest::mouseRelease(pad, Qt::LeftButton, {}, SectorPoint(pad, 2));
    QCOMPARE(m_events->Take(), (QStringList{"3:4", "stop 3"}));

    // With the first argument false even the pad and the lens buttons are off, and a press on the
    // pad leaves the list empty.
    m_panel->SetWidgetEnabled(false, false);
    QVERIFY(!Child("m_pBtnZoomInc")->isEnabled());
    QVERIFY(!Child<PTZBtns>("wgtPTZBtns")->IsPadEnabled());
    QTest::mousePress(pad, Qt::LeftButton, {}, SectorPoint(pad, 2));
    QVERIFY(m_events->list.isEmpty());

    m_panel->SetWidgetEnabled(true, false);
    QVERIFY(Child<QWidget>("m_widgetAdvanced")->isEnabled());
    QVERIFY(Child<PTZBtns>("wgtMenuBtns")->IsPadEnabled());
}

void TestPtzWidget::presetSetModeLocateSaveDelete()
{
    OpenAdvanced();
    // An empty list still fills the box with all 128 entries, each showing its number alone.
    m_panel->SetPresetList({});
    auto* presets = Child<QComboBox>("pCmbPreset");
    QCOMPARE(presets->count(), 128);
    QCOMPARE(presets->itemText(127), QStringLiteral("128"));
    // The keys count from 0 and the shown numbers from 1, so key 11 becomes the entry "12 Dock".
    m_panel->SetPresetList({{0, "Gate Main"}, {11, "Dock"}});
    QCOMPARE(presets->itemText(0), QStringLiteral("1 Gate Main"));
    QCOMPARE(Selection()->currentIndex(), 0);

    QTest::mouseClick(Child("btnPositontStart"), Qt::LeftButton);
    QCOMPARE(m_events->Take(), QStringList{"23:1 Gate Main"});
    // This also selects entry 11, which is why the out-of-range call after it sends "12 Dock" a
    // second time.
    m_panel->LocatePresetAt(11);
    m_panel->LocatePresetAt(200); // out of range: the selected one
    QCOMPARE(m_events->Take(), (QStringList{"23:12 Dock", "23:12 Dock"}));

    // Set mode: the edit takes the whole name, which a save the operator did not change keeps; an item with
    // its number alone gives none.
    presets->setCurrentIndex(0);
    QTest::mouseClick(Child("btnPresetSetStart"), Qt::LeftButton);
    auto* edit = Child<QLineEdit>("editPresetName");
    QVERIFY(edit->isVisible());
    QVERIFY(Child("btnSave")->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("Gate Main"));
    QTest::mouseClick(Child("btnSave"), Qt::LeftButton);
    QCOMPARE(m_events->Take(), QStringList{"24:1 Gate Main"});
    QCOMPARE(presets->itemText(0), QStringLiteral("1 Gate Main"));
    // Leaving set mode brings back btnPresetSetStart, which the next click needs.
    m_panel->ResetPresetMode();
    QTest::mouseClick(Child("btnPresetSetStart"), Qt::LeftButton);
    presets->setCurrentIndex(2);
    QCOMPARE(edit->text(), QString());
    // The event carries the preset number and not the index: index 2 is sent as "25:3".
    QTest::mouseClick(Child("btnPresetSetDelete"), Qt::LeftButton); // deletes "3"
    QCOMPARE(m_events->Take(), QStringList{"25:3"});
    QCOMPARE(presets->itemText(2), QStringLiteral("3"));
    QVERIFY(Child("btnPresetSetDelete") != nullptr); // still in set mode

    // Saving with an empty name sends the number and a blank.
    QTest::mouseClick(Child("btnSave"), Qt::LeftButton);
    QCOMPARE(m_events->Take(), QStringList{"24:3 "});
    QVERIFY(!edit->isVisible());
    QTest::mouseClick(Child("btnPresetBack"), Qt::LeftButton);
    QVERIFY(Child("btnPositontStart") != nullptr);
    QVERIFY(!Child("btnSave")->isVisible());

    // Saving by index selects that entry first; entry 4 has no name, so the event holds "5" and a
    // blank.
    m_panel->SavePresetAt(4);
    QCOMPARE(presets->currentIndex(), 4);
    QCOMPARE(m_events->Take(), QStringList{"24:5 "});
    m_panel->ResetPresetMode();
    // Renaming an entry sends no event: the next check of the list finds only the two saves made
    // after it.
    m_panel->SetPresetName(4, QStringLiteral("Lift"));
    QCOMPARE(presets->itemText(4), QStringLiteral("5 Lift"));

    // The save-preset action with the edit hidden keeps each preset's own name, whatever the edit last held.
    edit->setText(QStringLiteral("Left over"));
    m_panel->SavePresetAt(0);
    m_panel->SavePresetAt(11);
    QCOMPARE(m_events->Take(), (QStringList{"24:1 Gate Main", "24:12 Dock"}));
    QCOMPARE(presets->itemText(11), QStringLiteral("12 Dock"));
}

void TestPtzWidget::scanBoundariesAndRuns()
{
    OpenAdvanced();
    m_panel->SetSelectionIndex(2);
    QVERIFY(Child<QWidget>("ScanWidget")->isVisible());
    QVERIFY(!Child<QWidget>("PresetWidget")->isVisible());
    m_panel->SetSelectionIndex(9); // out of range: stays
    QCOMPARE(Selection()->currentIndex(), 2);

    // The right boundary waits for the left one; a new left one unsets the right one.
    QTest::mouseClick(Child("btnRightBoundaryStop"), Qt::LeftButton);
    QVERIFY(m_events->list.isEmpty());
    QTest::mouseClick(Child("btnLeftBoundaryStop"), Qt::LeftButton);
    QTest::mouseClick(Child("btnRightBoundaryStop"), Qt::LeftButton);
    QVERIFY(Child("btnRightBoundaryStart") != nullptr);
    // Setting the left boundary a second time sends 28 again and brings btnRightBoundaryStop back,
    // so the right one has to be set anew.
    QTest::mouseClick(Child("btnLeftBoundaryStart"), Qt::LeftButton);
    QVERIFY(Child("btnRightBoundaryStop") != nullptr);
    QCOMPARE(m_events->Take(), (QStringList{"28", "29", "28"}));

    // Starting the scan locks the selector and the boundary buttons, so neither can be changed
    // until it stops.
    QTest::mouseClick(Child("btnScanOff"), Qt::LeftButton);
    QCOMPARE(m_events->Take(), QStringList{"30"});
    QVERIFY(!Selection()->isEnabled());
    QVERIFY(!Child("btnLeftBoundaryStart")->isEnabled());
    QVERIFY(m_panel->GetPtzState().bScan);
    // The scan already runs, so asking for the same state must not send the start code twice.
    m_panel->SetScanRunning(true);
    QVERIFY(m_events->list.isEmpty());
    QTest::mouseClick(Child("btnScanOn"), Qt::LeftButton);
    QCOMPARE(m_events->Take(), QStringList{"31"});
    QVERIFY(Selection()->isEnabled());
    QVERIFY(Child("btnLeftBoundaryStop") != nullptr); // stopping unsets both boundaries
    QVERIFY(!m_panel->GetPtzState().bScan);

    // By shortcut: the buttons and events, but not the record.
    m_panel->SetScanRunning(true);
    QCOMPARE(m_events->Take(), QStringList{"30"});
    QVERIFY(Child("btnScanOn") != nullptr);
    QVERIFY(!m_panel->GetPtzState().bScan);
}

void TestPtzWidget::patternAuxAndAutoRotateLockTheSelector()
{
    OpenAdvanced();
    m_panel->SetSelectionIndex(3);
    // The index counts from 0 and the event carries the number from 1, hence the 3 in "32:3".
    m_panel->SetPatternIndex(2);
    // Recording and running a pattern exclude each other: while one is on, the other's button is
    // disabled, and both lock the selector.
    QTest::mouseClick(Child("btnPatternSetOff"), Qt::LeftButton);
    QVERIFY(!Selection()->isEnabled());
    QVERIFY(!Child("btnPatternOff")->isEnabled());
    QTest::mouseClick(Child("btnPatternSetOn"), Qt::LeftButton);
    QTest::mouseClick(Child("btnPatternOff"), Qt::LeftButton);
    QVERIFY(!Child("btnPatternSetOff")->isEnabled());
    QVERIFY(m_panel->GetPtzState().bPattern);
    QTest::mouseClick(Child("btnPatternOn"), Qt::LeftButton);
    QCOMPARE(m_events->Take(), (QStringList{"32:3", "33:3", "34:3", "35:3"}));
    QVERIFY(Selection()->isEnabled());

    m_panel->SetSelectionIndex(4);
    QVERIFY(Child<QWidget>("AsststWidget")->isVisible());
    QTest::mouseClick(Child("btnAsststOff"), Qt::LeftButton); // no number: refused
    QVERIFY(m_events->list.isEmpty());
    QVERIFY(Child("btnAsststOff") != nullptr);
    QTest::keyClicks(Child<QLineEdit>("lineEditAsstst"), QStringLiteral("7"));
    QTest::mouseClick(Child("btnAsststOff"), Qt::LeftButton);
    QVERIFY(!Selection()->isEnabled());
    QVERIFY(!Child<QLineEdit>("lineEditAsstst")->isEnabled());
    QTest::mouseClick(Child("btnAsststOn"), Qt::LeftButton);
    QCOMPARE(m_events->Take(), (QStringList{"36:7", "37:7"}));

    m_panel->SetSelectionIndex(1);
    // Switching by this call sends 26 and locks the selector but leaves bAutoRotate false in the
    // record; only the button clicks below set it.
    m_panel->SwitchAutoRotate();
    QCOMPARE(m_events->Take(), QStringList{"26"});
    QVERIFY(!Selection()->isEnabled());
    QVERIFY(!m_panel->GetPtzState().bAutoRotate);
    QTest::mouseClick(Child("btnAutoRotateOn"), Qt::LeftButton);
    QTest::mouseClick(Child("btnAutoRotateOff"), Qt::LeftButton);
    QCOMPARE(m_events->Take(), (QStringList{"27", "26"}));
    QVERIFY(m_panel->GetPtzState().bAutoRotate);
}

void TestPtzWidget::stateRecordRestoresButtons()
{
    OpenAdvanced();
    PTZStateInfo state;
    QCOMPARE(m_panel->GetPtzState().iSelectIndex, 0);
    state.iSelectIndex = 3;
    state.bScan = true;
    state.bPattern = true;
    state.iPatternIndex = 4;
    // Restoring a record changes the buttons, the page and the lock but sends no event, so showing
    // another state does not start anything.
    m_panel->SetPtzState(state);
    QVERIFY(m_events->list.isEmpty());
    QVERIFY(Child<QWidget>("PatternWidget")->isVisible());
    QVERIFY(!Selection()->isEnabled());
    QVERIFY(Child("btnScanOn") != nullptr);
    QVERIFY(!Child("btnLeftBoundaryStop")->isEnabled());
    QVERIFY(Child("btnPatternOn") != nullptr);
    // The stored pattern index 4 appears as number 5.
    QCOMPARE(Child<QComboBox>("pCmbPattern")->currentText(), QStringLiteral("5"));
    const PTZStateInfo back = m_panel->GetPtzState();
    QCOMPARE(back.iSelectIndex, 3);
    QVERIFY(back.bScan && back.bPattern && !back.bAutoRotate);
    QCOMPARE(back.iPatternIndex, 4);

    // A default record clears everything again: functions off, selector free, first page shown.
    m_panel->SetPtzState(PTZStateInfo());
    QVERIFY(Selection()->isEnabled());
    QVERIFY(Child("btnScanOff") != nullptr);
    QVERIFY(Child("btnPatternOff") != nullptr);
    QVERIFY(Child<QWidget>("PresetWidget")->isVisible());
}

void TestPtzWidget::screenshot()
{
    // In the skin, as the page shows it.
    QFile css(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    m_panel->SetPresetList({{0, "Gate"}});
    OpenAdvanced();
    QVERIFY(Child("m_pBtnZoomInc")->isVisible());
    QCOMPARE(Child("m_pBtnPositionOn")->size(), QSize(42, 42));
    // The result is kept and checked last, because a failing QVERIFY returns at once and would
    // skip the reset of the application-wide style sheet.
    const bool saved = m_panel->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/wallptz_panel.png"));
    qApp->setStyleSheet(QString());
    QVERIFY(saved);
}

QTEST_MAIN(TestPtzWidget)
#include "tst_ptzwidget.moc"
