/*
 * Builds the widgets of the function strip once, stacked in the same few places, and shows those
 * that belong to the entry picked in the function box. The constructor makes and paints the
 * buttons, fills the box, connects the signals and last hands the widgets to the panel's command
 * object through Register. From then on a change of the box runs OnChangeBtnType, which hides the
 * direct children and shows one group again. The other slots open the cruise list or change how
 * buttons look; no PTZ command is sent from here.
 */
#include "RealPlayCtrl/Ptz/qcruisewidget.h"

#include <QDialog>
#include <QLabel>

#include "RealPlayCtrl/Ptz/qcruisedlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qdlgskin.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"

namespace {
// A relative path: the images load only while the process's working directory is the one that
// holds Skin.
const QString kImageDir = QStringLiteral("./Skin/theme1/real/ptz/");
const int kCell = 18;
const QSize kBoxSize(184, 24);
// A null rectangle: a button placed here has no area, so it stays invisible even when shown, until
// something gives it a geometry.
const QRect kNowhere;

// Function box entries.
enum : int {
    // The values are the positions of the entries the constructor adds to the function box.
    // OnChangeBtnType switches on them, so a new entry has to go in at the same position in both.
    kPreset = 0,
    kCruise = 1,
    kAutoRotate = 2,
    kScan = 3,
    kPattern = 4,
    kAux = 5,
    kWiper = 6,
    kLaserMeasure = 7,
};

// Cell i of an image of 18-pixel cells, with its right and bottom edges included.
QPixmap Cell(const QPixmap& image, int i)
{
    // A QRect made from two points contains both corners, so the copy is 19 pixels wide: cell 2
    // runs from x = 36 to x = 54, its last column being the first of cell 3.
    return image.isNull() ? QPixmap() : image.copy(QRect(QPoint(kCell * i, 0), QPoint(kCell * i + kCell, kCell)));
}

// A button that is not shown here is hidden explicitly, which keeps it hidden when the strip
// itself is shown later. The parent owns the button.
PixmapButtonEx* MakeButton(QWidget* parent, const QRect& place, const QString& tip, bool shown)
{
    auto* button = new PixmapButtonEx(parent);
    button->setGeometry(place);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    button->setVisible(shown);
    return button;
}

void Strip(PixmapButtonEx* button, const char* file)
{
    button->SetPixmapStrip(kImageDir + file, 4);
}

// The pressed cell of the power button in every state, so that a stop button looks held down.
void PressedLook(PixmapButtonEx* button)
{
    const QPixmap pressed = Cell(QPixmap(kImageDir + "poweron.png"), 2);
    button->SetPixmaps(pressed, pressed, pressed, pressed, QPixmap());
}

// Cuts the image into its four cells and passes cell 2 a second time as the fifth picture. If the
// file does not load, Cell gives five null pictures.
void Cells(PixmapButtonEx* button, const char* file)
{
    const QPixmap image(kImageDir + file);
    button->SetPixmaps(Cell(image, 0), Cell(image, 1), Cell(image, 2), Cell(image, 3), Cell(image, 2));
}
} // namespace

QCruiseWidget::QCruiseWidget(QWidget* parent) : QWidget(parent)
{
    // The strip is the parent of all widgets made below and deletes them; the member pointers only
    // refer to them.
    m_functionBox = new LXGUI::LXComboBox(this);
    m_functionBox->setGeometry(0, 1, 184, 24);
    m_cruiseBox = new LXGUI::LXComboBox(this);
    m_cruiseBox->setGeometry(0, 35, 184, 24);
    m_presetBox = new LXGUI::LXComboBox(this);
    m_presetBox->setGeometry(0, 35, 184, 24);
    m_presetBox->hide();
    // A start button and its stop button share one rectangle, so at most one of the two may be
    // visible at a time. The same holds for the other start and stop pairs below.
    m_startCruise = MakeButton(this, QRect(25, 67, 18, 18), tr("Start"), false);
    m_stopCruise = MakeButton(this, QRect(25, 67, 18, 18), tr("Stop"), false);
    m_setCruise = MakeButton(this, QRect(131, 67, 18, 18), tr("Set Cruise"), true);
    m_locate = MakeButton(this, QRect(25, 67, 18, 18), tr("Locate"), false);
    // The cruise list dialog (with its hidden new-cruise dialog) registers its widgets with the panel's
    // command object; Set Cruise opens it.
    m_cruiseDlg = new QCruiseDlg(this);
    m_save = MakeButton(this, QRect(78, 67, 18, 18), tr("Save"), false);
    m_setPreset = MakeButton(this, QRect(131, 67, 18, 18), tr("Set Preset"), false);
    m_back = MakeButton(this, QRect(25, 67, 18, 18), tr("Back"), false);

    // The field lies on the row of the preset box, across x = 65 to 181, and therefore starts
    // hidden. With click focus the Tab key does not reach it.
    auto* nameField = new LXGUI::LXLineEdit(this);
    nameField->setGeometry(65, 36, 117, 23);
    nameField->setPlaceholderText(QObject::tr("Input Name"));
    nameField->setToolTip(QObject::tr("Input Name"));
    nameField->setObjectName(QStringLiteral("DevSearchInput"));
    nameField->setMaxLength(20);
    nameField->setFocusPolicy(Qt::ClickFocus);
    nameField->setAttribute(Qt::WA_MacShowFocusRect, false);
    nameField->hide();
    m_nameField = nameField;

    m_delete = MakeButton(this, QRect(131, 67, 18, 18), tr("Delete"), false);
    m_light = MakeButton(this, kNowhere, QString(), false);
    m_wiper = MakeButton(this, QRect(78, 42, 18, 18), QString(), false);
    m_startAutoRotate = MakeButton(this, QRect(78, 42, 18, 18), tr("Start AutoRotate"), false);
    m_stopAutoRotate = MakeButton(this, QRect(78, 42, 18, 18), tr("Stop AutoRotate"), false);
    m_openAux = MakeButton(this, QRect(78, 67, 18, 18), tr("Open Asstst"), false);
    m_closeAux = MakeButton(this, QRect(78, 67, 18, 18), tr("Close Asstst"), false);

    auto* auxField = new LXGUI::LXLineEdit(this);
    auxField->setGeometry(94, 35, 90, 24);
    auxField->setFrame(false);
    auxField->hide();
    m_auxField = auxField;
    m_auxLabel = new QLabel(tr("Asstst Order"), this);
    m_auxLabel->setGeometry(8, 35, 69, 24);
    m_auxLabel->hide();

    m_setLeft = MakeButton(this, QRect(25, 42, 18, 18), tr("Set Left"), false);
    m_setLeft->SetCheckedState(false);
    m_setRight = MakeButton(this, QRect(78, 42, 18, 18), tr("Set Right"), false);
    m_startScan = MakeButton(this, QRect(131, 42, 18, 18), tr("Start Scan"), false);
    m_stopScan = MakeButton(this, QRect(131, 42, 18, 18), tr("Stop Scan"), false);
    m_patternBox = new LXGUI::LXComboBox(this);
    m_patternBox->setGeometry(0, 35, 184, 24);
    m_patternBox->addItems({"1", "2", "3", "4", "5"});
    // Indices count from zero, so the box starts on the entry "2".
    m_patternBox->setCurrentIndex(1);
    m_patternBox->hide();
    m_startSetPattern = MakeButton(this, QRect(25, 67, 18, 18), tr("Start Set Pattern"), false);
    m_stopSetPattern = MakeButton(this, QRect(25, 67, 18, 18), tr("Stop Set Pattern"), false);
    m_startPattern = MakeButton(this, QRect(131, 67, 18, 18), tr("Start Pattern"), false);
    m_stopPattern = MakeButton(this, QRect(131, 67, 18, 18), tr("Stop Pattern"), false);
    m_spare = MakeButton(this, kNowhere, QString(), false);
    m_infrared = MakeButton(this, QRect(25, 67, 18, 18), QString(), false);
    m_laser = MakeButton(this, QRect(78, 42, 18, 18), tr("Laser measure"), false);

    for (PixmapButtonEx* b : {m_startCruise, m_wiper, m_startAutoRotate, m_openAux, m_startScan, m_startPattern,
                              m_laser})
        Strip(b, "poweron.png");
    for (PixmapButtonEx* b : {m_stopCruise, m_stopAutoRotate, m_closeAux, m_stopScan, m_stopPattern})
        PressedLook(b);
    Strip(m_setCruise, "PTZ_Set.png");
    Strip(m_setPreset, "PTZ_Set.png");
    Strip(m_locate, "Locate.png");
    Strip(m_save, "ok.png");
    Strip(m_back, "back.png");
    Strip(m_delete, "Delete.png");
    Cells(m_setLeft, "scan_left.png");
    Strip(m_setRight, "scan_right.png");
    Strip(m_startSetPattern, "start_pattern.png");
    Cells(m_stopSetPattern, "stop_pattern.png");

    // Filled and set to "Cruise" before it is connected, so that building the strip switches nothing.
    m_functionBox->addItems({tr("Preset"), tr("Cruise"), tr("AutoRotate"), tr("Scan"), tr("Pattern"), tr("Aux1"),
                             tr("Wiper"), tr("LaserMeasure")});
    m_functionBox->setCurrentIndex(kCruise);
    connect(m_functionBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QCruiseWidget::OnChangeBtnType);
    connect(m_setCruise, &QPushButton::clicked, this, &QCruiseWidget::OnShowCruiseDlg);
    connect(m_setPreset, &QPushButton::clicked, this, &QCruiseWidget::OnPresetAddClicked);
    for (PixmapButtonEx* b : {m_light, m_spare, m_infrared})
        connect(b, &QPushButton::clicked, this, &QCruiseWidget::OnChangeHighLight);
    connect(m_setLeft, &QPushButton::clicked, this, &QCruiseWidget::OnChangeLeftOn);
    connect(m_setRight, &QPushButton::clicked, this, &QCruiseWidget::OnChangeLeftOff);

    m_highLight = false;
    // Comes last because it passes the member pointers on: a widget created after this call would
    // be registered as null.
    Register();
}

QCruiseWidget::~QCruiseWidget() = default;

// Hands each widget to the command object under the number by which that object knows it. Without
// a command object nothing is registered, yet the strip still switches between its functions.
void QCruiseWidget::Register()
{
    QPtzFunc* func = FindPtzFunc(this);
    if (!func)
        return;
    func->SetButton(23, m_setCruise);
    func->SetButton(24, m_startCruise);
    func->SetButton(25, m_stopCruise);
    func->SetComboBox(1, m_cruiseBox);
    func->SetComboBox(0, m_presetBox);
    func->SetComboBox(QPtzFunc::kFunctionBox, m_functionBox);
    const std::pair<int, PixmapButtonEx*> middle[] = {
        {17, m_locate}, {20, m_save},     {34, m_light},    {35, m_wiper},    {36, m_startAutoRotate},
        {37, m_stopAutoRotate}, {47, m_openAux}, {48, m_closeAux}, {49, m_spare}, {38, m_infrared},
        {19, m_delete}};
    for (const auto& entry : middle)
        func->SetButton(entry.first, entry.second);
    func->SetLineEdit(5, m_auxField);
    const std::pair<int, PixmapButtonEx*> scan[] = {{52, m_startScan},       {53, m_stopScan},
                                                    {50, m_setLeft},         {51, m_setRight},
                                                    {54, m_startSetPattern}, {55, m_stopSetPattern},
                                                    {56, m_startPattern},    {57, m_stopPattern}};
    for (const auto& entry : scan)
        func->SetButton(entry.first, entry.second);
    func->SetComboBox(QPtzFunc::kPatternBox, m_patternBox);
    func->SetLineEdit(6, m_nameField);
    func->SetButton(22, m_back);
    func->SetButton(21, m_setPreset);
    func->SetButton(59, m_laser);
}

// Goes through the box, so OnChangeBtnType runs as if the user had chosen. The box signals only a
// real change: the index already selected rearranges nothing, and an index without an entry clears
// the selection, which hides everything below the box.
void QCruiseWidget::SetCurrentFunction(int index)
{
    if (m_functionBox)
        m_functionBox->setCurrentIndex(index);
}

// Adds or removes the last entry, so the positions of the others keep matching the enum. Looking
// for the text first makes repeated calls harmless: no second entry is added and a missing one is
// not removed. If the entry is selected when it goes, the box falls back from 7 to 6 and the strip
// shows the wiper.
void QCruiseWidget::SetLaserMeasureSupported(bool supported)
{
    const int at = m_functionBox->findText(tr("LaserMeasure"), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (supported && at < 0)
        m_functionBox->addItem(tr("LaserMeasure"), QVariant());
    else if (!supported && at >= 0)
        m_functionBox->removeItem(at);
}

// Clears the whole area first and then shows one group, so no group needs to know which one was
// visible before. Stop buttons are in none of the groups: after a switch a function appears with
// its start button.
void QCruiseWidget::OnChangeBtnType(int nIndex)
{
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // The cruise list dialog is a child of the strip too, but a window of its own, and must
        // not be closed by a change of function. The function box has to stay for the next choice.
        if (widget && widget != m_functionBox && !widget->isWindow())
            widget->hide();
    }
    auto show = [](std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets)
            w->show();
    };
    switch (nIndex) {
    case kPreset:
        // Size and enabled state are set again on each switch, so a change made to them elsewhere
        // does not outlast it.
        m_presetBox->resize(kBoxSize);
        show({m_presetBox, m_locate, m_setPreset});
        m_setPreset->setEnabled(true);
        break;
    case kCruise: show({m_cruiseBox, m_startCruise, m_setCruise}); break;
    case kAutoRotate: show({m_startAutoRotate}); break;
    case kScan: show({m_setLeft, m_setRight, m_startScan}); break;
    case kPattern: show({m_patternBox, m_startSetPattern, m_startPattern}); break;
    case kAux: show({m_auxLabel, m_auxField, m_openAux}); break;
    case kWiper:
        m_wiper->show();
        // The look starts unchecked whenever the function is chosen, whatever it was when the
        // strip last showed it.
        m_wiper->SetCheckedState(false);
        break;
    case kLaserMeasure:
        m_laser->show();
        m_laser->SetCheckedState(false);
        break;
    default: break;
    }
}

void QCruiseWidget::OnShowCruiseDlg()
{
    if (m_cruiseDlg)
        ExecDialogOnScreen(m_cruiseDlg, -1);
}

void QCruiseWidget::OnChangeHighLight()
{
    // The slot serves three buttons and finds the clicked one through sender(). Called directly it
    // has no sender and leaves both the look and the shared flag alone.
    auto* button = qobject_cast<PixmapButtonEx*>(sender());
    if (!button)
        return;
    button->SetCheckedState(!m_highLight);
    m_highLight = !m_highLight;
}

void QCruiseWidget::OnPresetAddClicked()
{
}

// Choosing left starts the pair afresh: the left button looks checked and the right one loses its
// mark.
void QCruiseWidget::OnChangeLeftOn()
{
    m_setLeft->SetCheckedState(true);
    m_setRight->SetCheckedState(false);
}

void QCruiseWidget::OnChangeLeftOff()
{
    // The right button takes its mark only after the left one has it; clicked first, it changes
    // nothing. The left mark stays, so after left and then right both are checked.
    if (m_setLeft->IsCheckedState())
        m_setRight->SetCheckedState(true);
}
