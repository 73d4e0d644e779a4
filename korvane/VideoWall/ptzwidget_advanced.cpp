// The advanced area of the wall PTZ panel: presets, auto-rotate, scan, pattern and auxiliary command, and
// the panel's state record.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "VideoWall/ptzpanelcommands.h"
#include "VideoWall/ptzwidget.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"

using namespace VideoWall;

namespace {

// Item texts number the presets from 1 to 128, while combo indexes run from 0 to 127. The same
// bound limits the indexes that LocatePresetAt and SavePresetAt select.
const int kPresetCount = 128;

// The parent owns the button. The name given here is only a starting one: the click handlers
// compare object names with those later passed to SetBtnStyle, so for most of these buttons the
// object name also carries the on/off or mode state.
QToolButton* AdvancedButton(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(18, 18);
    return button;
}

// The layout that receives the spacer through addItem takes ownership of it, so callers keep no
// pointer.
QSpacerItem* Fixed(int width)
{
    return new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

QSpacerItem* Expanding()
{
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The whole name of a preset in an item text ("12 Front Door" gives "Front Door"), empty for a number alone.
QString PresetName(const QString& itemText)
{
    // The parser needs somewhere to put the number, but only the name is wanted here. A failed
    // parse gives an empty name, whatever was written to the local.
    int number = 0;
    QString name;
    return PtzPanelCommands::ParsePresetText(itemText, &number, &name) ? name : QString();
}

} // namespace

// Creates the widgets and layouts only; texts, signal connections and first visibility come from
// SetupAdvanced, which uses these pointers and so must run afterwards. m_widgetAdvanced must
// already exist, since it is the parent of the selector and of the five pages.
void PTZWidget::SetupAdvancedUi()
{
    // The pages all sit in this one column below the selector. A hidden widget takes no room in a
    // Qt layout, so showing one page at a time makes them appear to share a single place.
    auto* box = new QVBoxLayout(m_widgetAdvanced);
    box->setSpacing(10);
    box->setContentsMargins(0, 0, 0, 0);
    pCmbSelection = new LXGUI::LXComboBox(m_widgetAdvanced);
    pCmbSelection->setObjectName(QStringLiteral("pCmbSelection"));
    pCmbSelection->setFixedHeight(24);
    box->addWidget(pCmbSelection);

    PresetWidget = new QWidget(m_widgetAdvanced);
    PresetWidget->setObjectName(QStringLiteral("PresetWidget"));
    auto* preset = new QGridLayout(PresetWidget);
    preset->setContentsMargins(0, 0, 0, 0);
    preset->setVerticalSpacing(8);
    // Made without a parent on purpose of nesting: addLayout further down hands it to the grid,
    // which then owns it.
    auto* presetTop = new QHBoxLayout;
    presetTop->setSpacing(10);
    pCmbPreset = new LXGUI::LXComboBox(PresetWidget);
    pCmbPreset->setObjectName(QStringLiteral("pCmbPreset"));
    pCmbPreset->setFixedHeight(24);
    editPresetName = new LXGUI::LXLineEdit(PresetWidget);
    editPresetName->setObjectName(QStringLiteral("editPresetName"));
    editPresetName->setFixedHeight(24);
    // With stretch 1 to 2 the name edit gets about two thirds of the row. While the edit is
    // hidden, the combo fills the row alone.
    presetTop->addWidget(pCmbPreset, 1);
    presetTop->addWidget(editPresetName, 2);
    preset->addLayout(presetTop, 0, 0);
    auto* presetButtons = new QHBoxLayout;
    btnPosition = AdvancedButton(PresetWidget, "btnPosition");
    btnSave = AdvancedButton(PresetWidget, "btnSave");
    btnPresetSet = AdvancedButton(PresetWidget, "btnPresetSet");
    presetButtons->addItem(Fixed(22));
    presetButtons->addWidget(btnPosition);
    presetButtons->addItem(Expanding());
    presetButtons->addWidget(btnSave);
    presetButtons->addItem(Expanding());
    presetButtons->addWidget(btnPresetSet);
    presetButtons->addItem(Fixed(22));
    preset->addLayout(presetButtons, 1, 0);
    box->addWidget(PresetWidget);

    wgtAutoRotate = new QWidget(m_widgetAdvanced);
    wgtAutoRotate->setObjectName(QStringLiteral("wgtAutoRotate"));
    auto* rotate = new QHBoxLayout(wgtAutoRotate);
    rotate->setContentsMargins(0, 0, 0, 0);
    btnAutoRotate = AdvancedButton(wgtAutoRotate, "btnAutoRotate");
    rotate->addItem(Expanding());
    rotate->addWidget(btnAutoRotate);
    rotate->addItem(Expanding());
    box->addWidget(wgtAutoRotate);

    ScanWidget = new QWidget(m_widgetAdvanced);
    ScanWidget->setObjectName(QStringLiteral("ScanWidget"));
    auto* scan = new QHBoxLayout(ScanWidget);
    scan->setContentsMargins(0, 0, 0, 0);
    btnLeftBoundary = AdvancedButton(ScanWidget, "btnLeftBoundary");
    btnLeftBoundary->setToolTip(tr("Set Left"));
    btnRightBoundary = AdvancedButton(ScanWidget, "btnRightBoundary");
    btnRightBoundary->setToolTip(tr("Set Right"));
    btnScan = AdvancedButton(ScanWidget, "btnScan");
    scan->addItem(Fixed(24));
    scan->addWidget(btnLeftBoundary);
    scan->addItem(Expanding());
    scan->addWidget(btnRightBoundary);
    scan->addItem(Expanding());
    scan->addWidget(btnScan);
    scan->addItem(Fixed(24));
    box->addWidget(ScanWidget);

    PatternWidget = new QWidget(m_widgetAdvanced);
    PatternWidget->setObjectName(QStringLiteral("PatternWidget"));
    auto* pattern = new QVBoxLayout(PatternWidget);
    pattern->setContentsMargins(0, 0, 0, 0);
    pCmbPattern = new LXGUI::LXComboBox(PatternWidget);
    pCmbPattern->setObjectName(QStringLiteral("pCmbPattern"));
    pCmbPattern->setFixedHeight(24);
    pattern->addWidget(pCmbPattern);
    auto* patternButtons = new QHBoxLayout;
    btnPatternSet = AdvancedButton(PatternWidget, "btnPatternSet");
    btnPattern = AdvancedButton(PatternWidget, "btnPattern");
    patternButtons->addItem(Fixed(24));
    patternButtons->addWidget(btnPatternSet);
    patternButtons->addItem(Expanding());
    patternButtons->addWidget(btnPattern);
    patternButtons->addItem(Fixed(24));
    pattern->addLayout(patternButtons);
    box->addWidget(PatternWidget);

    AsststWidget = new QWidget(m_widgetAdvanced);
    AsststWidget->setObjectName(QStringLiteral("AsststWidget"));
    auto* aux = new QVBoxLayout(AsststWidget);
    aux->setContentsMargins(0, 0, 0, 0);
    auto* auxTop = new QHBoxLayout;
    auxTop->setSpacing(10);
    labelAsstst = new QLabel(tr("Asstst Order"), AsststWidget);
    labelAsstst->setObjectName(QStringLiteral("labelAsstst"));
    labelAsstst->setMinimumSize(80, 18);
    labelAsstst->setMaximumSize(100, 18);
    lineEditAsstst = new LXGUI::LXLineEdit(AsststWidget);
    lineEditAsstst->setObjectName(QStringLiteral("lineEditAsstst"));
    lineEditAsstst->setFixedHeight(24);
    auxTop->addWidget(labelAsstst);
    auxTop->addWidget(lineEditAsstst);
    aux->addLayout(auxTop);
    auto* auxButton = new QHBoxLayout;
    btnAsstst = AdvancedButton(AsststWidget, "btnAsstst");
    auxButton->addItem(Expanding());
    auxButton->addWidget(btnAsstst);
    auxButton->addItem(Expanding());
    aux->addLayout(auxButton);
    box->addWidget(AsststWidget);
}

// Brings the area to its resting state: preset page chosen, everything stopped, the whole area
// hidden. It must run once, after SetupAdvancedUi; a second run would add the selector entries
// again and connect each slot twice.
void PTZWidget::SetupAdvanced()
{
    // The order is a contract. OnCurrentIndexChanged picks a page by position in this list, and
    // SetSelectionIndex and the state record's iSelectIndex hold the same positions, so 2 means
    // Scan. A reordered list would open the wrong page and misread kept states.
    m_functionNames = QStringList{tr("Preset"), tr("AutoRotate"), tr("Scan"), tr("Pattern"), tr("Aux1")};
    pCmbSelection->addItems(m_functionNames);
    pCmbSelection->setCurrentIndex(0);
    // Connected only after the selector is filled, so filling it does not run the page switch.
    // That is why the other four pages are hidden one by one below.
    connect(pCmbSelection, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { OnCurrentIndexChanged(pCmbSelection->itemText(index)); });

    // The name edit belongs to set mode, which OnPresetSetBtnClicked enters.
    editPresetName->hide();
    SetBtnStyle(btnPosition, QStringLiteral("btnPositontStart"), tr("Locate"));
    SetBtnStyle(btnPresetSet, QStringLiteral("btnPresetSetStart"), tr("Set Preset"));
    connect(btnPosition, &QToolButton::clicked, this, &PTZWidget::OnPositionBtnClicked);
    connect(btnPresetSet, &QToolButton::clicked, this, &PTZWidget::OnPresetSetBtnClicked);
    connect(btnSave, &QToolButton::clicked, this, &PTZWidget::OnPresetSaveBtnClicked);
    connect(pCmbPreset, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PTZWidget::OnCmbPresetIndexChanged);

    SetBtnStyle(btnAutoRotate, QStringLiteral("btnAutoRotateOff"), tr("Start AutoRotate"));
    connect(btnAutoRotate, &QToolButton::clicked, this, &PTZWidget::OnAutoRotateBtnClicked);
    wgtAutoRotate->hide();

    SetBtnStyle(btnLeftBoundary, QStringLiteral("btnLeftBoundaryStop"), QString());
    SetBtnStyle(btnRightBoundary, QStringLiteral("btnRightBoundaryStop"), QString());
    SetBtnStyle(btnScan, QStringLiteral("btnScanOff"), tr("Start Scan"));
    ScanWidget->hide();
    // The three buttons share one slot, which tells them apart by sender(); it therefore has to be
    // reached through a signal and not by a plain call.
    for (QToolButton* button : {btnScan, btnLeftBoundary, btnRightBoundary})
        connect(button, &QToolButton::clicked, this, &PTZWidget::OnScanBtnsClicked);

    // The texts are the pattern numbers themselves, read back with toInt when a command is sent.
    // Index 0 is pattern 1 and index 4 is pattern 5.
    for (int n = 1; n <= 5; ++n)
        pCmbPattern->addItem(QString::number(n));
    pCmbPattern->setCurrentIndex(0);
    SetBtnStyle(btnPatternSet, QStringLiteral("btnPatternSetOff"), tr("Start Set Pattern"));
    SetBtnStyle(btnPattern, QStringLiteral("btnPatternOff"), tr("Start Pattern"));
    connect(btnPatternSet, &QToolButton::clicked, this, &PTZWidget::OnPatternBtnsClicked);
    connect(btnPattern, &QToolButton::clicked, this, &PTZWidget::OnPatternBtnsClicked);
    PatternWidget->hide();

    SetBtnStyle(btnAsstst, QStringLiteral("btnAsststOff"), tr("Start Asstst"));
    connect(btnAsstst, &QToolButton::clicked, this, &PTZWidget::OnAsststBtnClicked);
    AsststWidget->hide();

    // The save button belongs to set mode only.
    btnSave->hide();
    m_widgetAdvanced->hide();
}

void PTZWidget::OnCurrentIndexChanged(const QString& text)
{
    // Runs for choices by the operator and for setCurrentIndex from code alike, so the record
    // follows both.
    m_state.iSelectIndex = pCmbSelection->currentIndex();
    // The auxiliary page is the fallback for a text that matches none of the first four names.
    QWidget* page = AsststWidget;
    if (text == m_functionNames.at(0))
        page = PresetWidget;
    else if (text == m_functionNames.at(1))
        page = wgtAutoRotate;
    else if (text == m_functionNames.at(2))
        page = ScanWidget;
    else if (text == m_functionNames.at(3))
        page = PatternWidget;
    // One pass both shows the chosen page and hides the other four, so two pages cannot be left
    // visible together.
    for (QWidget* each : {PresetWidget, wgtAutoRotate, ScanWidget, PatternWidget, AsststWidget})
        each->setVisible(each == page);
}

// Presets

void PTZWidget::ResetPresetMode()
{
    // Leaves set mode. The names set here are what OnPositionBtnClicked and OnPresetSetBtnClicked
    // test, so the two buttons must change together: one left behind would still act as Back or
    // Delete.
    SetBtnStyle(btnPosition, QStringLiteral("btnPositontStart"), tr("Locate"));
    SetBtnStyle(btnPresetSet, QStringLiteral("btnPresetSetStart"), tr("Set Preset"));
    btnSave->hide();
    editPresetName->hide();
}

// Puts the current preset's name in the edit without its number: "12 Front Door" gives "Front
// Door", and "12" alone empties the edit.
void PTZWidget::FillPresetNameEdit()
{
    editPresetName->setText(PresetName(pCmbPreset->currentText()));
}

void PTZWidget::OnPositionBtnClicked()
{
    // In set mode this same button is Back: it only restores the browse look and sends no command.
    if (btnPosition->objectName() == QLatin1String("btnPresetBack")) {
        ResetPresetMode();
        return;
    }
    Emit(PTZ_BTN_PRESET_LOCATE, pCmbPreset->currentText());
}

void PTZWidget::OnPresetSetBtnClicked()
{
    // The button has two jobs. The first click enters set mode; further clicks, until Back, delete
    // the current preset.
    if (btnPresetSet->objectName() == QLatin1String("btnPresetSetDelete")) {
        // Read before the item is renamed, so the command carries the full old text. For index 11
        // it sends "12 Front Door", and the item then shows "12".
        const QString text = pCmbPreset->currentText();
        Emit(PTZ_BTN_PRESET_DELETE, text);
        // An empty combo has index -1 and no item to rename.
        if (pCmbPreset->currentIndex() >= 0)
            pCmbPreset->setItemText(pCmbPreset->currentIndex(), QString::number(pCmbPreset->currentIndex() + 1));
        return;
    }
    // From here Locate acts as Back and Set Preset as Delete, until ResetPresetMode puts both
    // back.
    SetBtnStyle(btnPosition, QStringLiteral("btnPresetBack"), tr("Back"));
    SetBtnStyle(btnPresetSet, QStringLiteral("btnPresetSetDelete"), tr("Delete"));
    btnSave->setToolTip(tr("Save"));
    btnSave->show();
    editPresetName->show();
    FillPresetNameEdit();
}

void PTZWidget::OnPresetSaveBtnClicked()
{
    // The name the operator sees in the edit; with the edit hidden (a save after a save, or the wall's
    // save-preset key) the preset keeps its own name, never the text a former naming left behind.
    const QString name = editPresetName->isHidden() ? PresetName(pCmbPreset->currentText()) : editPresetName->text();
    // The name is taken before the edit is hidden, because its hidden state decides where the name
    // comes from. Set mode itself goes on: Back, Delete and Save stay until the operator presses
    // Back.
    editPresetName->hide();
    const int index = pCmbPreset->currentIndex();
    // The text uses the number counted from 1, so index 11 with "Front Door" becomes "12 Front
    // Door", both in the list and in the command.
    const QString text = QString::number(index + 1) + QLatin1Char(' ') + name;
    if (index >= 0)
        pCmbPreset->setItemText(index, text);
    Emit(PTZ_BTN_PRESET_SET, text);
}

void PTZWidget::OnCmbPresetIndexChanged(int)
{
    // isHidden tells whether the edit itself was hidden. isVisible would also be false when a
    // parent is hidden, and the edit would then keep the name of the preset selected before.
    if (!editPresetName->isHidden())
        FillPresetNameEdit();
}

// Rebuilds the whole list. The keys of the map count from 0 and the shown numbers from 1, so key
// 11 with "Front Door" gives "12 Front Door"; a preset missing from the map shows its number
// alone.
void PTZWidget::SetPresetList(const QMap<int, QString>& names)
{
    pCmbPreset->clear();
    for (int n = 1; n <= kPresetCount; ++n) {
        const auto it = names.find(n - 1);
        pCmbPreset->addItem(it == names.end() ? QString::number(n) : QString::number(n) + QLatin1Char(' ') + *it);
    }
    pCmbSelection->setCurrentIndex(0);
    // The selector may already stand on the preset page while another page shows (a restored state).
    OnCurrentIndexChanged(pCmbSelection->currentText());
}

void PTZWidget::SetPresetName(int index, const QString& name)
{
    // Before SetPresetList has filled the combo its count is 0, so every index is turned away
    // here.
    if (index < 0 || index >= pCmbPreset->count())
        return;
    // A preset without a name shows its number alone, as in a freshly filled list.
    pCmbPreset->setItemText(index, name.isEmpty() ? QString::number(index + 1)
                                                  : QString::number(index + 1) + QLatin1Char(' ') + name);
}

// Selects the preset first, because the command text is read from the combo. An index outside the
// list leaves the selection as it is, and the command then goes out for the preset shown.
void PTZWidget::LocatePresetAt(int index)
{
    if (index >= 0 && index < kPresetCount && index != pCmbPreset->currentIndex() && index < pCmbPreset->count())
        pCmbPreset->setCurrentIndex(index);
    Emit(PTZ_BTN_PRESET_LOCATE, pCmbPreset->currentText());
}

void PTZWidget::SavePresetAt(int index)
{
    // The selection must move before the save. In set mode the change refills the name edit
    // through OnCmbPresetIndexChanged, so the target is saved under its own name and not under
    // that of the preset shown before. If the index is already current, a name typed in the edit
    // is kept and used.
    if (index >= 0 && index < kPresetCount && index != pCmbPreset->currentIndex() && index < pCmbPreset->count())
        pCmbPreset->setCurrentIndex(index);
    OnPresetSaveBtnClicked();
}

// Index 0 to 4 follows the order of m_functionNames. The page itself changes through the
// selector's signal, and an index already current does nothing.
void PTZWidget::SetSelectionIndex(int index)
{
    if (index >= 0 && index < 5 && index != pCmbSelection->currentIndex())
        pCmbSelection->setCurrentIndex(index);
}

// Auto-rotate

void PTZWidget::ToggleAutoRotate(bool touchFlag)
{
    // The button's object name decides the direction, not m_state, so the toggle follows what the
    // button shows. With touchFlag false the command and the look change, but the recorded
    // bAutoRotate stays as the operator last left it.
    if (btnAutoRotate->objectName() == QLatin1String("btnAutoRotateOff")) {
        if (touchFlag)
            m_state.bAutoRotate = true;
        SetBtnStyle(btnAutoRotate, QStringLiteral("btnAutoRotateOn"), tr("Stop AutoRotate"));
        // Locks the selector so that the page holding the stop button stays in view while the
        // rotation runs.
        pCmbSelection->setEnabled(false);
        Emit(PTZ_BTN_AUTOROTATE_START);
    } else {
        if (touchFlag)
            m_state.bAutoRotate = false;
        SetBtnStyle(btnAutoRotate, QStringLiteral("btnAutoRotateOff"), tr("Start AutoRotate"));
        pCmbSelection->setEnabled(true);
        Emit(PTZ_BTN_AUTOROTATE_STOP);
    }
}

void PTZWidget::OnAutoRotateBtnClicked()
{
    ToggleAutoRotate(true);
}

// Toggles in the same way as a click but leaves the record alone, so GetPtzState still reports the
// operator's own choice.
void PTZWidget::SwitchAutoRotate()
{
    ToggleAutoRotate(false);
}

// Scan

void PTZWidget::ScanStep(bool start)
{
    // Shared by the scan button and SetScanRunning. It sets the look, the locks and the command,
    // and leaves m_state.bScan to the caller. The boundaries cannot be changed during a scan.
    if (start) {
        SetBtnStyle(btnScan, QStringLiteral("btnScanOn"), tr("Stop Scan"));
        btnLeftBoundary->setEnabled(false);
        btnRightBoundary->setEnabled(false);
        pCmbSelection->setEnabled(false);
        Emit(PTZ_BTN_SCAN_START);
        return;
    }
    SetBtnStyle(btnScan, QStringLiteral("btnScanOff"), tr("Start Scan"));
    btnLeftBoundary->setEnabled(true);
    btnRightBoundary->setEnabled(true);
    pCmbSelection->setEnabled(true);
    // Stopping also forgets which boundaries were marked, so the left one has to be set again
    // before the right one is accepted.
    SetBtnStyle(btnLeftBoundary, QStringLiteral("btnLeftBoundaryStop"), QString());
    SetBtnStyle(btnRightBoundary, QStringLiteral("btnRightBoundaryStop"), QString());
    Emit(PTZ_BTN_SCAN_STOP);
}

void PTZWidget::OnScanBtnsClicked()
{
    QObject* from = sender();
    if (from == btnLeftBoundary) {
        // Setting the left boundary starts a new pair, so a right mark from an earlier pair is
        // dropped.
        SetBtnStyle(btnLeftBoundary, QStringLiteral("btnLeftBoundaryStart"), QString());
        SetBtnStyle(btnRightBoundary, QStringLiteral("btnRightBoundaryStop"), QString());
        Emit(PTZ_BTN_SCAN_SET_LEFT);
    } else if (from == btnRightBoundary) {
        // The right boundary counts only after the left one. Without a marked left the click sends
        // nothing and changes nothing.
        if (btnLeftBoundary->objectName() != QLatin1String("btnLeftBoundaryStart"))
            return;
        SetBtnStyle(btnRightBoundary, QStringLiteral("btnRightBoundaryStart"), QString());
        Emit(PTZ_BTN_SCAN_SET_RIGHT);
    } else if (from == btnScan) {
        // Read before ScanStep renames the button; afterwards the test would give the opposite
        // answer.
        const bool start = btnScan->objectName() == QLatin1String("btnScanOff");
        m_state.bScan = start;
        ScanStep(start);
    }
}

// Brings the scan to the wanted state, as opposed to toggling it. A request for the state the
// button already shows sends no second command, and the operator's recorded bScan is not touched.
void PTZWidget::SetScanRunning(bool run)
{
    if (run == (btnScan->objectName() == QLatin1String("btnScanOn")))
        return;
    ScanStep(run);
}

// Pattern

void PTZWidget::PatternRunStep(bool start, int number)
{
    // Pattern number, recording and page selector are locked during a run, while the run button
    // stays usable for stopping. The locked number means the stop goes out with the number the
    // start had. m_state.bPattern is left to the caller.
    pCmbPattern->setEnabled(!start);
    btnPatternSet->setEnabled(!start);
    pCmbSelection->setEnabled(!start);
    if (start) {
        SetBtnStyle(btnPattern, QStringLiteral("btnPatternOn"), tr("Stop Pattern"));
        Emit(PTZ_BTN_PATTERN_START, number);
    } else {
        SetBtnStyle(btnPattern, QStringLiteral("btnPatternOff"), tr("Start Pattern"));
        Emit(PTZ_BTN_PATTERN_STOP, number);
    }
}

void PTZWidget::OnPatternBtnsClicked()
{
    // This is the number shown, 1 to 5, not the combo index.
    const int number = pCmbPattern->currentText().toInt();
    QObject* from = sender();
    if (from == btnPatternSet) {
        const bool start = btnPatternSet->objectName() == QLatin1String("btnPatternSetOff");
        // While a pattern is being recorded the run button is locked, and PatternRunStep locks the
        // record button in turn, so clicks cannot make the two overlap.
        pCmbPattern->setEnabled(!start);
        btnPattern->setEnabled(!start);
        pCmbSelection->setEnabled(!start);
        if (start) {
            SetBtnStyle(btnPatternSet, QStringLiteral("btnPatternSetOn"), tr("Stop Set Pattern"));
            Emit(PTZ_BTN_PATTERN_SET_START, number);
        } else {
            SetBtnStyle(btnPatternSet, QStringLiteral("btnPatternSetOff"), tr("Start Set Pattern"));
            Emit(PTZ_BTN_PATTERN_SET_STOP, number);
        }
    } else if (from == btnPattern) {
        // The direction is read from the button before PatternRunStep changes it. Unlike
        // recording, a run started by click is kept in the state record.
        const bool start = btnPattern->objectName() == QLatin1String("btnPatternOff");
        m_state.bPattern = start;
        PatternRunStep(start, number);
    }
}

// Takes an index from 0, so 2 selects pattern 3.
void PTZWidget::SetPatternIndex(int index)
{
    if (index >= 0 && index < 5 && index != pCmbPattern->currentIndex())
        pCmbPattern->setCurrentIndex(index);
}

void PTZWidget::SetPatternRunning(bool run)
{
    // True when the button already shows the wanted state, for running and stopped alike; then no
    // command is repeated. The record is not changed on this path.
    if (run == (btnPattern->objectName() == QLatin1String("btnPatternOn")))
        return;
    PatternRunStep(run, pCmbPattern->currentText().toInt());
}

// Auxiliary command

void PTZWidget::OnAsststBtnClicked()
{
    const QString text = lineEditAsstst->text();
    // An empty field is refused before anything changes, with the hint shown at the field itself.
    if (text.isEmpty()) {
        QToolTip::showText(lineEditAsstst->mapToGlobal(QPoint(0, 0)), tr("Please input a command number."));
        return;
    }
    const int number = text.toInt();
    if (btnAsstst->objectName() == QLatin1String("btnAsststOff")) {
        SetBtnStyle(btnAsstst, QStringLiteral("btnAsststOn"), tr("Stop Asstst"));
        // Both fields stay locked until the stop, so the text read on the second click is the one
        // that was started. This state lives in the button alone; nothing is written to m_state
        // here.
        pCmbSelection->setEnabled(false);
        lineEditAsstst->setEnabled(false);
        Emit(PTZ_BTN_ASSTST_START, number);
    } else {
        SetBtnStyle(btnAsstst, QStringLiteral("btnAsststOff"), tr("Start Asstst"));
        pCmbSelection->setEnabled(true);
        lineEditAsstst->setEnabled(true);
        Emit(PTZ_BTN_ASSTST_STOP, number);
    }
}

// State record

void PTZWidget::SetPtzState(const PTZStateInfo& state)
{
    // Restores the look without a single Emit, so no command goes out for a function that the
    // record says is running. The record is replaced first, since the selector change below runs
    // OnCurrentIndexChanged, which writes into it.
    m_state = state;
    // One running function is enough to lock the selector: with only bScan set, the result is
    // false.
    pCmbSelection->setEnabled(!state.bAutoRotate && !state.bScan && !state.bPattern);
    // An index outside the selector leaves the page as it is.
    if (state.iSelectIndex >= 0 && state.iSelectIndex < pCmbSelection->count())
        pCmbSelection->setCurrentIndex(state.iSelectIndex);
    if (state.bAutoRotate)
        SetBtnStyle(btnAutoRotate, QStringLiteral("btnAutoRotateOn"), tr("Stop AutoRotate"));
    else
        SetBtnStyle(btnAutoRotate, QStringLiteral("btnAutoRotateOff"), tr("Start AutoRotate"));
    // The same locks that ScanStep sets, so a restored scan can be stopped but its boundaries
    // cannot be moved.
    btnLeftBoundary->setEnabled(!state.bScan);
    btnRightBoundary->setEnabled(!state.bScan);
    if (state.bScan)
        SetBtnStyle(btnScan, QStringLiteral("btnScanOn"), tr("Stop Scan"));
    else
        SetBtnStyle(btnScan, QStringLiteral("btnScanOff"), tr("Start Scan"));
    pCmbPattern->setEnabled(!state.bPattern);
    btnPatternSet->setEnabled(!state.bPattern);
    if (state.bPattern) {
        SetBtnStyle(btnPattern, QStringLiteral("btnPatternOn"), tr("Stop Pattern"));
        // The recorded pattern is selected only for a run, because the later stop sends the number
        // shown in the combo.
        if (state.iPatternIndex >= 0 && state.iPatternIndex < pCmbPattern->count())
            pCmbPattern->setCurrentIndex(state.iPatternIndex);
    } else {
        SetBtnStyle(btnPattern, QStringLiteral("btnPatternOff"), tr("Start Pattern"));
    }
}

PTZStateInfo PTZWidget::GetPtzState() const
{
    // Returns a copy. The page index is read from the selector itself, which also holds before the
    // first page change has written one to m_state.
    PTZStateInfo state = m_state;
    state.iSelectIndex = pCmbSelection->currentIndex();
    return state;
}
