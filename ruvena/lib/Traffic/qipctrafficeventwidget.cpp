// The frame of the single-scene traffic page: form, host interface, video windows and the validation chain.
#include "Traffic/qipctrafficeventwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Pages/recordpolygon.h"
#include "Records/daynightperiods.h"
#include "Traffic/daynightwarning.h"
#include "Traffic/halfhourcombos.h"
#include "Traffic/pagevideowindows.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/ivsformchild.h"
#include "Vudeve/ivsformreload.h"
#include "netsdk/ivsanalysecaps.h"

namespace {
// The main tabs; each shows the video window of the same number (the registration order).
enum MainTab { kTabLane = 0, kTabDetect = 1, kTabCalib = 2, kTabReferSize = 3, kTabRule = 4, kTabCount = 5 };
// Counted the way QLineEdit counts, in QChar units and not in bytes: a letter outside ASCII uses
// one of the 21 places although it takes two or more bytes in UTF-8. The edit cuts longer text,
// also text that code sets.
constexpr int kNameMaxLength = 21;
constexpr int kLaneNameMaxLength = 16;
} // namespace

// The operators and the test staff are members, not named children of the form, so
// connectSlotsByName in LoadUI cannot wire them. They are connected here once, and these
// connections outlive every form reload. The reference-size and rule operators get no
// current-shape handler here.
QIPCTrafficEventWidget::QIPCTrafficEventWidget(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    connect(&m_laneOperator, &QShapeOperator::CurShapeChanged, this, &QIPCTrafficEventWidget::CurLaneLineShapeChanged);
    connect(&m_detectOperator, &QShapeOperator::CurShapeChanged, this, &QIPCTrafficEventWidget::CurDetectShapeChanged);
    connect(&m_calibOperator, &QShapeOperator::CurShapeChanged, this, &QIPCTrafficEventWidget::CurCalibShapeChanged);
    connect(&m_testStaff, &QIShapeBase::DrawStateChanged, this, &QIPCTrafficEventWidget::TestStaffDrawStateChanged);
}

QIPCTrafficEventWidget::~QIPCTrafficEventWidget()
{
    if (CheckUI())
        ClearConfigUI();
    // Stands outside the CheckUI test because LoadFlowStatRules can fill this list on a page whose
    // form never loaded.
    ClearFlowStateList();
    m_keptRules.clear();
    m_keptFlowEntries.clear();
    // ClearConfigUI leaves the flag raised. Lowering it again makes the tab handler return at once
    // if the dying tab widget still emits a change.
    m_bReady = false;
    // The canvases go before the operators they point to.
    delete m_form;
    // The child pointers now dangle. CheckUI tests m_form first, so with it null the other
    // pointers are not even looked at.
    m_form = nullptr;
}

// The first step for a host: loads and binds the form, then sets up its widgets. A form that fails
// to load or lacks a child ends the work before InitUI, which uses the bound children without
// testing them.
void QIPCTrafficEventWidget::InitView(const QString& uiDir, const QString& styleSheet)
{
    if (!LoadUI(uiDir))
        return;
    InitUI();
    // Applied after InitUI, so that the dynamic properties set there already exist when the style
    // sheet's selectors are evaluated. A property that changes later would need the widget to be
    // polished again.
    setStyleSheet(styleSheet);
}

// Clears the page through the old form, replaces the form and binds its children anew. It returns
// true only when every bound child was found. Call SetVideoOperator after a reload, since the
// canvases are new widgets and nothing here registers them.
bool QIPCTrafficEventWidget::LoadUI(const QString& uiDir)
{
    // CheckUI fails without a form: a first load has nothing to clear.
    if (CheckUI())
        ClearConfigUI();
    ReloadIvsForm(this, m_form, uiDir, QStringLiteral("QIPCTrafficEventWidget.ui"));
    // The old form's children went with it: a load that fails leaves no member pointing into it.
    m_tabMainWidget = nullptr;
    m_videoWidget_Lane = m_videoWidget_Detect = m_videoWidget_Calib = m_videoWidget_ReferSize = nullptr;
    m_videoWidget_Rule = nullptr;
    m_tblLaneLineWidget = m_tblRulesWidget = nullptr;
    m_cmbDriveDirection = m_cmbRuleType = nullptr;
    m_edtUpGoing = m_edtDownGoing = m_edtRuleName = nullptr;
    m_trDetectRegion = nullptr;
    m_ckPlayPauseCalib = m_ckPlayPauseReferSize = nullptr;
    m_dspVerRealLength = m_dspHorRealLength = nullptr;
    m_stackedRuleWidget = nullptr;
    m_ruleInfoPage = m_widObjFilterBG = m_customObjFilterPage = nullptr;
    m_rdGlobalObjFilter = m_rdCustomObjFilter = nullptr;
    m_cmbDayStartHour = m_cmbDayStartMinute = m_cmbDayEndHour = m_cmbDayEndMinute = nullptr;
    m_cmbNightStartHour = m_cmbNightStartMinute = m_cmbNightEndHour = m_cmbNightEndMinute = nullptr;
    if (!m_form)
        return false;

    // The strings must equal the object names in the .ui file. The single lookups are not tested;
    // CheckUI judges them together once all are done.
    FindFormChild(m_form, m_tabMainWidget, "m_tabMainWidget");
    FindFormChild(m_form, m_videoWidget_Lane, "m_videoWidget_Lane");
    FindFormChild(m_form, m_tblLaneLineWidget, "m_tblLaneLineWidget");
    FindFormChild(m_form, m_cmbDriveDirection, "m_cmbDriveDirection");
    FindFormChild(m_form, m_edtUpGoing, "m_edtUpGoing");
    FindFormChild(m_form, m_edtDownGoing, "m_edtDownGoing");
    FindFormChild(m_form, m_videoWidget_Detect, "m_videoWidget_Detect");
    FindFormChild(m_form, m_trDetectRegion, "m_trDetectRegion");
    FindFormChild(m_form, m_videoWidget_Calib, "m_videoWidget_Calib");
    FindFormChild(m_form, m_ckPlayPauseCalib, "m_ckPlayPauseCalib");
    FindFormChild(m_form, m_dspVerRealLength, "m_dspVerRealLength");
    FindFormChild(m_form, m_dspHorRealLength, "m_dspHorRealLength");
    FindFormChild(m_form, m_videoWidget_ReferSize, "m_videoWidget_ReferSize");
    FindFormChild(m_form, m_ckPlayPauseReferSize, "m_ckPlayPauseReferSize");
    FindFormChild(m_form, m_stackedRuleWidget, "m_stackedRuleWidget");
    FindFormChild(m_form, m_ruleInfoPage, "m_ruleInfoPage");
    FindFormChild(m_form, m_videoWidget_Rule, "m_videoWidget_Rule");
    FindFormChild(m_form, m_tblRulesWidget, "m_tblRulesWidget");
    FindFormChild(m_form, m_edtRuleName, "m_edtRuleName");
    FindFormChild(m_form, m_cmbRuleType, "m_cmbRuleType");
    FindFormChild(m_form, m_widObjFilterBG, "m_widObjFilterBG");
    FindFormChild(m_form, m_rdGlobalObjFilter, "m_rdGlobalObjFilter");
    FindFormChild(m_form, m_rdCustomObjFilter, "m_rdCustomObjFilter");
    FindFormChild(m_form, m_customObjFilterPage, "m_customObjFilterPage");
    FindFormChild(m_form, m_cmbDayStartHour, "m_cmbDayStartHour");
    FindFormChild(m_form, m_cmbDayStartMinute, "m_cmbDayStartMinute");
    FindFormChild(m_form, m_cmbDayEndHour, "m_cmbDayEndHour");
    FindFormChild(m_form, m_cmbDayEndMinute, "m_cmbDayEndMinute");
    FindFormChild(m_form, m_cmbNightStartHour, "m_cmbNightStartHour");
    FindFormChild(m_form, m_cmbNightStartMinute, "m_cmbNightStartMinute");
    FindFormChild(m_form, m_cmbNightEndHour, "m_cmbNightEndHour");
    FindFormChild(m_form, m_cmbNightEndMinute, "m_cmbNightEndMinute");
    if (!CheckUI())
        return false;
    // Wires the on_<object>_<signal> slots, so renaming a slot or a form object silently cuts the
    // connection at compile time and shows only as a missing reaction or a run-time warning.
    // Buttons such as m_btnAddLaneLine have no member pointer and are reached only this way, so
    // CheckUI does not notice when one is absent. An incomplete form returns earlier and gets none
    // of these connections.
    QMetaObject::connectSlotsByName(this);
    return true;
}

// The gate for every host call that touches the form. A child newly bound in LoadUI belongs here
// as well, and in the list of pointers LoadUI resets, or code behind this test could use a null or
// stale pointer.
bool QIPCTrafficEventWidget::CheckUI() const
{
    return m_form && m_tabMainWidget && m_videoWidget_Lane && m_tblLaneLineWidget && m_cmbDriveDirection
           && m_edtUpGoing && m_edtDownGoing && m_videoWidget_Detect && m_trDetectRegion && m_videoWidget_Calib
           && m_ckPlayPauseCalib && m_dspVerRealLength && m_dspHorRealLength && m_videoWidget_ReferSize
           && m_ckPlayPauseReferSize && m_stackedRuleWidget && m_ruleInfoPage && m_videoWidget_Rule
           && m_tblRulesWidget && m_edtRuleName && m_cmbRuleType && m_widObjFilterBG && m_rdGlobalObjFilter
           && m_rdCustomObjFilter && m_customObjFilterPage && m_cmbDayStartHour && m_cmbDayStartMinute
           && m_cmbDayEndHour && m_cmbDayEndMinute && m_cmbNightStartHour && m_cmbNightStartMinute
           && m_cmbNightEndHour && m_cmbNightEndMinute;
}

void QIPCTrafficEventWidget::InitUI()
{
    for (QTableWidget* table : {m_tblLaneLineWidget, m_tblRulesWidget}) {
        table->setColumnCount(1);
        table->horizontalHeader()->setSectionsClickable(false);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }
    // A dynamic property that QCheckBox does not declare itself; a style sheet can select these
    // two boxes by it.
    m_ckPlayPauseCalib->setProperty("PlayPause", 1);
    m_ckPlayPauseReferSize->setProperty("PlayPause", 1);
    InitEditors();
    InitComboViews();
}

void QIPCTrafficEventWidget::InitEditors()
{
    for (QDoubleSpinBox* length : {m_dspVerRealLength, m_dspHorRealLength}) {
        length->setDecimals(2);
        // The lower bound keeps a staff length of zero out of the calibration. It needs the two
        // decimals: with one, 0.06 would be rounded to 0.1.
        length->setRange(0.06, 100.0);
    }
    // Letters, digits and underscores only: "Lane_1" can be typed, "Lane 1" cannot. An empty field
    // counts as intermediate, not invalid, so the operator can still clear a name. Text set by
    // code is not held back by a validator.
    const QRegExp word(QStringLiteral("[\\w]+"), Qt::CaseSensitive);
    // The validators are children of the page, not of the form, so they survive a reload and the
    // earlier ones have to be deleted here. On the first run the pointers are null and delete does
    // nothing.
    delete m_pRuleNameValidator;
    delete m_pUpGoingValidator;
    delete m_pDownGoingValidator;
    m_pRuleNameValidator = new QRegExpValidator(word, this);
    m_pUpGoingValidator = new QRegExpValidator(word, this);
    m_pDownGoingValidator = new QRegExpValidator(word, this);
    m_edtRuleName->setValidator(m_pRuleNameValidator);
    m_edtRuleName->setMaxLength(kNameMaxLength);
    m_edtUpGoing->setValidator(m_pUpGoingValidator);
    m_edtUpGoing->setMaxLength(kLaneNameMaxLength);
    m_edtDownGoing->setValidator(m_pDownGoingValidator);
    m_edtDownGoing->setMaxLength(kLaneNameMaxLength);
}

void QIPCTrafficEventWidget::InitComboViews()
{
    // A view set explicitly brings the styled item delegate, so item rules of a style sheet can
    // reach the drop-down list.
    m_cmbDriveDirection->setView(new QListView(m_cmbDriveDirection));
    m_cmbDriveDirection->clear();
    // LoadUI has already connected the slots: the first item added to the empty box moves its
    // index from -1 to 0 and runs on_m_cmbDriveDirection_currentIndexChanged before any lane is
    // shown. The item data is 0 for approach and 1 for leave.
    m_cmbDriveDirection->addItem(tr("Approach"), 0);
    m_cmbDriveDirection->addItem(tr("Leave"), 1);
    // Only the view is set here; the entries come later, from FillRuleTypes in UpdateConfigUI.
    m_cmbRuleType->setView(new QListView(m_cmbRuleType));
    FillHalfHourCombos(m_cmbDayStartHour, m_cmbDayStartMinute);
    FillHalfHourCombos(m_cmbDayEndHour, m_cmbDayEndMinute);
    FillHalfHourCombos(m_cmbNightStartHour, m_cmbNightStartMinute);
    FillHalfHourCombos(m_cmbNightEndHour, m_cmbNightEndMinute);
}

// Reads the capability record at each call, so the limit follows the latest SetCapabilities.
// Before that call the pointer passed on is null.
int QIPCTrafficEventWidget::MaxRegionPoints() const
{
    return RecordRegionPointLimit(m_pAnalyseCaps);
}

// ---- host interface ---------------------------------------------------------------------------------------

void QIPCTrafficEventWidget::SetVideoOperator(QIvsVideoOperator* videoOperator)
{
    m_pVideoOperator = videoOperator;
    // Without a complete form the operator is remembered but no window is registered, and loading
    // the form later does not make up for it. The form therefore has to be loaded first.
    if (!m_pVideoOperator || !CheckUI())
        return;
    // Keep this order equal to MainTab, because the windows are numbered by it. Only the
    // calibration and reference-size windows come with a play/pause box.
    AddPageDrawingWindows(m_pVideoOperator, {{m_videoWidget_Lane, &m_laneOperator, nullptr},
                                             {m_videoWidget_Detect, &m_detectOperator, nullptr},
                                             {m_videoWidget_Calib, &m_calibOperator, m_ckPlayPauseCalib},
                                             {m_videoWidget_ReferSize, &m_referOperator, m_ckPlayPauseReferSize},
                                             {m_videoWidget_Rule, &m_ruleOperator, nullptr}});
}

// Stores the pointers and refreshes nothing: the host keeps the records alive while the page uses
// them, and calls UpdateConfigUI and ShowConfig to bring new contents to the screen.
void QIPCTrafficEventWidget::SetCapabilities(IvsAnalyseCaps* analyseCaps, IvsSplitCaps* splitCaps,
                                             IvsSceneCaps* sceneCaps)
{
    m_pAnalyseCaps = analyseCaps;
    m_pSplitCaps = splitCaps;
    m_pSceneCaps = sceneCaps;
}

void QIPCTrafficEventWidget::SetGlobalRecord(IvsAnalyseGlobal* global)
{
    m_pGlobal = global;
}

void QIPCTrafficEventWidget::SetModuleRecord(IvsAnalyseModule* module)
{
    m_pModule = module;
}

void QIPCTrafficEventWidget::SetRuleRecord(IvsAnalyseRule* rules)
{
    m_pRules = rules;
}

void QIPCTrafficEventWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleConfigDialog = dialog;
}

// Empties lanes, regions and rules while m_bReady is down, so that handlers testing the flag
// ignore the changes.
void QIPCTrafficEventWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    m_bReady = false;
    // The rules' imitations must not point at a detect region about to be deleted.
    AttachDetectImitations(false);
    ClearLanes();
    ClearRegions();
    ClearRules();
    // Raised whatever it was before. The flag starts false, so the first ClearConfigUI or ResetUI
    // on a loaded form is what makes the tab handler active.
    m_bReady = true;
}

void QIPCTrafficEventWidget::ResetUI()
{
    if (!CheckUI())
        return;
    m_bReady = false;
    // Changing the tab emits currentChanged, but the lowered flag makes the handler return, so no
    // video window is switched here. OpenVideo then shows the lane window, which matches this tab.
    m_tabMainWidget->setCurrentIndex(kTabLane);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    m_bReady = true;
}

void QIPCTrafficEventWidget::UpdateConfigUI()
{
    if (!CheckUI())
        return;
    FillRuleTypes();
}

void QIPCTrafficEventWidget::SetDeviceInfo(long loginHandle, int channel)
{
    m_loginHandle = loginHandle;
    m_channel = channel;
}

void QIPCTrafficEventWidget::ShowConfig()
{
    if (!CheckUI())
        return;
    // Rules come last because they refer to what is shown before them: a rule can carry a lane
    // number, and its imitations point at the detect region.
    ShowLanesAndCalibration();
    ShowRegions();
    ShowRules();
}

void QIPCTrafficEventWidget::OpenVideo()
{
    if (m_pVideoOperator && CheckUI())
        m_pVideoOperator->ShowOnlyVideoWindow(m_videoWidget_Lane);
}

// Swaps the video window along with the tab. The list follows MainTab, so index 2 picks the
// calibration canvas; a tab moved in the form needs the same move here and in SetVideoOperator.
void QIPCTrafficEventWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!m_bReady || !m_pVideoOperator)
        return;
    ShowTabVideoWindow(m_pVideoOperator,
                       {m_videoWidget_Lane, m_videoWidget_Detect, m_videoWidget_Calib, m_videoWidget_ReferSize,
                        m_videoWidget_Rule},
                       index);
}

// ---- validation -------------------------------------------------------------------------------------------

bool QIPCTrafficEventWidget::CheckConfig()
{
    if (!CheckUI())
        return false;
    // The chain stops at the first failing step, so the operator sees one message at a time, from
    // lanes to rules in the order of the tabs. A page without a complete form fails above without
    // a message.
    return CheckLaneLines() && CheckDetectRegion() && CheckCalibration() && CheckReferSize() && CheckRuleNames()
           && CheckRuleLanes() && CheckDayNightTime() && CheckRuleShapes();
}

bool QIPCTrafficEventWidget::CheckLaneLines()
{
    // Tested before the row count, so a line still being drawn is reported as unfinished and not
    // as missing.
    if (m_laneOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete lane line drawing!"), parentWidget());
        return false;
    }
    if (m_tblLaneLineWidget->rowCount() == 0) {
        ShowIvsMessage(2, tr("Please add lane line!"), parentWidget());
        return false;
    }
    return true;
}

bool QIPCTrafficEventWidget::CheckDetectRegion()
{
    if (m_detectOperator.IsDrawing() || m_detectOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete detection drawing!"), parentWidget());
        return false;
    }
    // Exclude regions hang below a parent item, so they do not count as top-level items and cannot
    // stand in for a detect region.
    if (m_trDetectRegion->topLevelItemCount() == 0) {
        ShowIvsMessage(2, tr("Please draw detect region!"), parentWidget());
        return false;
    }
    return true;
}

bool QIPCTrafficEventWidget::CheckCalibration()
{
    // The hidden test staff is never incomplete: the operator does not count a shape it does not show.
    if (m_calibOperator.IsDrawing() || m_calibOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete calibration drawing!"), parentWidget());
        return false;
    }
    if (!m_pCalibArea) {
        ShowIvsMessage(2, tr("Please draw calibration region!"), parentWidget());
        return false;
    }
    return true;
}

bool QIPCTrafficEventWidget::CheckReferSize()
{
    if (m_referOperator.IsDrawing() || m_referOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete reference size drawing!"), parentWidget());
        return false;
    }
    // Only the lower bound is tested: none or one rectangle fails, two or three pass. The upper
    // bound is kMaxReferSizes.
    if (m_referRects.size() < 2) {
        ShowIvsMessage(2, tr("Please draw 2~3 reference size shape!"), parentWidget());
        return false;
    }
    return true;
}

bool QIPCTrafficEventWidget::CheckDayNightTime()
{
    // Turns an hour box and a minute box into one comparable number. Both parts start at 0, the
    // value that stands if a box delivers no data.
    auto minutes = [](QComboBox* hour, QComboBox* minute) {
        int h = 0;
        int m = 0;
        GetComboCurrentData(hour, &h);
        GetComboCurrentData(minute, &m);
        return DayMinutes(h, m);
    };
    const DayNightCheck result = CheckDayNightPeriods(
        minutes(m_cmbDayStartHour, m_cmbDayStartMinute), minutes(m_cmbDayEndHour, m_cmbDayEndMinute),
        minutes(m_cmbNightStartHour, m_cmbNightStartMinute), minutes(m_cmbNightEndHour, m_cmbNightEndMinute));
    if (result == DayNightCheck::Valid)
        return true;
    // Tells the warning whether the day period itself is the one with equal ends: true for 06:00
    // to 06:00, false for 06:00 to 18:00. The boxes are read again by the same lambda, so the flag
    // rests on the values just checked.
    const bool daySame = minutes(m_cmbDayStartHour, m_cmbDayStartMinute) == minutes(m_cmbDayEndHour, m_cmbDayEndMinute);
    ShowIvsMessage(2, DayNightWarning(result, m_cmbDayStartHour, m_cmbNightStartHour, daySame), parentWidget());
    return false;
}
