/*
 * Binds the widgets of a loaded form, prepares them, fills them from the device records and takes
 * everything down again. LoadUI drops the old form, clears the child pointers and binds the new
 * children, after which CheckUI guards the code that uses them. One video operator serves five
 * drawing windows, each with its own shape operator, and the tab slot chooses the visible window.
 * Pages are emptied or reset while the editor is marked not ready, a state that the tab slot tests
 * before it acts.
 */
#include "Traffic/qivstrafficeventconfigwidget.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Dialogs/qconfigdialog.h"
#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Pages/normalrulerows.h"
#include "Records/ivsrecordprep.h"
#include "Traffic/pagevideowindows.h"
#include "Traffic/qlaneparamconfigwidget.h"
#include "Vudeve/ivsformchild.h"
#include "Vudeve/ivsnames.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsrulerecords.h"
#include "netsdk/ivssplitcaps.h"
#include "netsdk/ivstrafficflow.h"

// The form, its set-up, the video and the order of the load's GUI half.

namespace {
template <typename T>
void Zero(T* record)
{
    // Filling with zero bytes would destroy the state of a type that manages its own members, so
    // such a type is refused at compile time.
    static_assert(std::is_trivially_copyable<T>::value, "a device record");
    std::memset(static_cast<void*>(record), 0, sizeof(T));
}

const QString kJunction = QStringLiteral("Junction");
} // namespace

QIvsTrafficEventConfigWidget::QIvsTrafficEventConfigWidget(QWidget* parent)
    : QIIvsBaseConfigWidget(parent)
    , m_analyseCaps(std::make_unique<IvsAnalyseCaps>())
    , m_eventHandlerCaps(std::make_unique<IvsEventHandlerCaps>())
    , m_splitCaps(std::make_unique<IvsSplitCaps>())
    , m_sceneCaps(std::make_unique<IvsSceneCaps>())
    , m_global(std::make_unique<IvsAnalyseGlobal>())
    , m_module(std::make_unique<IvsAnalyseModule>())
    , m_flowStat(std::make_unique<IvsTrafficFlowStat>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setWindowOpacity(1.0);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // The shape operators are members and outlive any form, so they are connected once here.
    // Connecting them in LoadUI would make each slot run once more after every reload.
    connect(&m_laneOperator, &QShapeOperator::CurShapeChanged, this,
            &QIvsTrafficEventConfigWidget::CurLaneLineShapeChanged);
    connect(&m_detectOperator, &QShapeOperator::CurShapeChanged, this,
            &QIvsTrafficEventConfigWidget::CurDetectShapeChanged);
    connect(&m_calibOperator, &QShapeOperator::CurShapeChanged, this,
            &QIvsTrafficEventConfigWidget::CurCalibShapeChanged);
    // Must follow the creation of the records, since InitMembers resets and clears them through
    // these pointers. They start value-initialised, so the first call to free their lists does not
    // meet random pointers.
    InitMembers();
}

QIvsTrafficEventConfigWidget::~QIvsTrafficEventConfigWidget()
{
    // The load task may still touch the records.
    ClosePlayRegion();
    CloseVideo();
    // The form may never have loaded, or may have loaded incompletely; the rows can be removed
    // just when the widgets that hold them exist.
    if (CheckUI()) {
        // Keeps slots that test IsReady quiet while rows disappear. Ready is not set again,
        // because the object is going away.
        SetReady(false);
        RemoveAllLanes();
        RemoveAllRegions();
        RemoveAllRules();
    }
    FreeRuleBlob();
    // m_global and m_flowStat are plain unique_ptr members, which would free the records but not
    // the lists hanging from them, so the lists go first.
    FreeGlobalLists(m_global.get());
    FreeTrafficFlowLists(m_flowStat.get());
    m_flowStates.clear();
    m_ruleOperator.Clear();
    // The operator lets go of its shapes before the calibration region and the test staff are
    // deleted, so it is not left pointing at them. Either pointer may be null, which delete
    // accepts.
    m_calibOperator.Clear();
    delete m_pCalibRegion;
    m_pCalibRegion = nullptr;
    delete m_pTestStaff;
    m_pTestStaff = nullptr;
    qDeleteAll(m_referRects);
    m_referRects.clear();
}

void QIvsTrafficEventConfigWidget::InitMembers()
{
    // The base's own members were set up by its constructor; its timers are connected once only.
    m_loadDialog.setRange(0, 8);
    m_saveDialog.setRange(0, 3);
    m_form = nullptr;
    ClearChildPointers();
    Zero(m_eventHandlerCaps.get());
    Zero(m_splitCaps.get());
    ResetGlobal(m_global.get());
    // The lists have to be freed before the record is zeroed; in the other order their addresses
    // would be lost and the memory with them.
    FreeTrafficFlowLists(m_flowStat.get());
    Zero(m_flowStat.get());
    FreeRuleBlob();
    // The flags return to the values given in their declarations; a change to one place needs the
    // same change in the other.
    m_bLaneTableEnabled = true;
    m_bLaneFromTable = false;
    m_bLaneRestorePending = false;
    m_bDetectTreeUpdating = false;
    m_bDetectFromTree = false;
    m_bDetectRestorePending = false;
    m_bCalibChanged = false;
    m_bRuleTypeEnabled = false;
    m_bRuleTableArmed = true;
    m_bRuleRestorePending = false;
    m_bRuleChangeChecks = true;
}

// Covers each pointer that BindChildren sets, along with the base's channel label, channel box and
// back button. A new form child needs a line here and in BindChildren, and one in CheckUI if the
// editor cannot work without it.
void QIvsTrafficEventConfigWidget::ClearChildPointers()
{
    m_labChlList = nullptr;
    m_cmbChls = nullptr;
    m_btnBack = nullptr;
    m_labSubType = nullptr;
    m_cmbSubType = nullptr;
    m_tabMainWidget = nullptr;
    m_videoWidget_Lane = m_videoWidget_Detect = m_videoWidget_Calib = nullptr;
    m_videoWidget_ReferSize = m_videoWidget_Rule = nullptr;
    m_tblLaneLineWidget = m_tblRulesWidget = nullptr;
    m_trDetectRegion = nullptr;
    m_ckPlayPauseCalib = m_ckPlayPauseReferSize = nullptr;
    m_dspVerRealLength = m_dspHorRealLength = nullptr;
    m_stackedRuleWidget = nullptr;
    m_ruleInfoPage = nullptr;
    m_edtRuleName = nullptr;
    m_cmbRuleType = nullptr;
    m_widObjFilterBG = nullptr;
    m_rdGlobalObjFilter = m_rdCustomObjFilter = nullptr;
    m_customObjFilterPage = nullptr;
    m_cmbDayStartHour = m_cmbDayStartMinute = m_cmbDayEndHour = m_cmbDayEndMinute = nullptr;
    m_cmbNightStartHour = m_cmbNightStartMinute = m_cmbNightEndHour = m_cmbNightEndMinute = nullptr;
    m_labSwitchMode = nullptr;
    m_cmbSwitchMode = nullptr;
}

void QIvsTrafficEventConfigWidget::SetConfigDialog(QConfigDialog* dialog)
{
    m_pConfigDialog = dialog;
}

void QIvsTrafficEventConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleConfigDialog = dialog;
}

bool QIvsTrafficEventConfigWidget::LoadUI(QString uiDir)
{
    // The rows are removed while the old widgets still exist; once the form is dropped, the tables
    // and the tree can no longer be reached.
    if (m_form && CheckUI())
        ClearConfigUI();
    DropForm();
    // The old form's children are gone, so their addresses must not survive. If loading fails
    // below, CheckUI then reports false.
    ClearChildPointers();
    if (!LoadForm(uiDir, QStringLiteral("QIvsTrafficEventConfigWidget.ui")))
        return false;
    BindChildren();
    if (!CheckUI())
        return false;
    // Connects slots named after a child and its signal, such as
    // on_m_tabMainWidget_currentChanged. Renaming the child or the slot breaks the connection
    // without a compile error.
    QMetaObject::connectSlotsByName(this);
    return true;
}

// Each name must equal the object name in the form. The function itself reports nothing; LoadUI
// calls CheckUI right afterwards to find out whether a required child was absent.
void QIvsTrafficEventConfigWidget::BindChildren()
{
    FindFormChild(m_form, m_labSubType, "m_labSubType");
    FindFormChild(m_form, m_cmbSubType, "m_cmbSubType");
    FindFormChild(m_form, m_tabMainWidget, "m_tabMainWidget");
    FindFormChild(m_form, m_videoWidget_Lane, "m_videoWidget_Lane");
    FindFormChild(m_form, m_tblLaneLineWidget, "m_tblLaneLineWidget");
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
    FindFormChild(m_form, m_labSwitchMode, "m_labSwitchMode");
    FindFormChild(m_form, m_cmbSwitchMode, "m_cmbSwitchMode");
}

bool QIvsTrafficEventConfigWidget::CheckUI()
{
    // The channel label, the two other labels and the back button may be missing.
    return m_form && m_cmbChls && m_cmbSubType && m_tabMainWidget && m_videoWidget_Lane && m_tblLaneLineWidget
           && m_videoWidget_Detect && m_trDetectRegion && m_videoWidget_Calib && m_ckPlayPauseCalib
           && m_dspVerRealLength && m_dspHorRealLength && m_videoWidget_ReferSize && m_ckPlayPauseReferSize
           && m_stackedRuleWidget && m_ruleInfoPage && m_videoWidget_Rule && m_tblRulesWidget && m_edtRuleName
           && m_cmbRuleType && m_widObjFilterBG && m_rdGlobalObjFilter && m_rdCustomObjFilter
           && m_customObjFilterPage && m_cmbDayStartHour && m_cmbDayStartMinute && m_cmbDayEndHour
           && m_cmbDayEndMinute && m_cmbNightStartHour && m_cmbNightStartMinute && m_cmbNightEndHour
           && m_cmbNightEndMinute && m_cmbSwitchMode;
}

void QIvsTrafficEventConfigWidget::InitUI()
{
    CreateVideoOperators();
    if (!CheckUI())
        return;
    m_tblLaneLineWidget->setColumnCount(1);
    m_tblLaneLineWidget->setHorizontalHeaderLabels({tr("Lane Line")});
    m_tblRulesWidget->setColumnCount(1);
    m_tblRulesWidget->setHorizontalHeaderLabels({tr("Rule")});
    // Both tables have a single column, which is stretched to the full width. Headers are not
    // clickable, so a click there does not select a whole row or column.
    for (QTableWidget* table : {m_tblLaneLineWidget, m_tblRulesWidget}) {
        table->horizontalHeader()->setSectionsClickable(false);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->verticalHeader()->setSectionsClickable(false);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }
    for (QComboBox* combo : {m_cmbChls, m_cmbSubType, m_cmbRuleType, m_cmbSwitchMode})
        combo->setView(new QListView(combo));
    InitPageControls();
}

void QIvsTrafficEventConfigWidget::InitPageControls()
{
    for (QDoubleSpinBox* spin : {m_dspVerRealLength, m_dspHorRealLength}) {
        // Decimals come before the range because the spin box rounds its limits to them: with one
        // decimal, 0.06 would turn into 0.1. The lower limit also keeps a real length from being
        // zero.
        spin->setDecimals(2);
        spin->setRange(0.06, 100.0);
    }
    m_cmbSwitchMode->clear();
    // The mode is carried by the item data, not by the row: rows 0 and 1 hold the values 1 and 2.
    m_cmbSwitchMode->addItem(tr("ByColor"), 1);
    m_cmbSwitchMode->addItem(tr("ByBrightness"), 2);
    for (QComboBox* hours : {m_cmbDayStartHour, m_cmbDayEndHour, m_cmbNightStartHour, m_cmbNightEndHour}) {
        hours->clear();
        // Row and data agree here, so hour 7 sits in row 7 with data 7; the minutes below follow
        // the same scheme.
        for (int h = 0; h < 24; ++h)
            hours->addItem(QString::number(h), h);
        hours->setView(new QListView(hours));
    }
    for (QComboBox* minutes :
         {m_cmbDayStartMinute, m_cmbDayEndMinute, m_cmbNightStartMinute, m_cmbNightEndMinute}) {
        minutes->clear();
        for (int m = 0; m < 60; ++m)
            minutes->addItem(QString::number(m), m);
        minutes->setView(new QListView(minutes));
    }
    // Accepts word characters, so spaces and punctuation cannot be typed. An empty field is still
    // possible while editing, since the validator treats it as unfinished input.
    m_edtRuleName->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[\\w]+"), Qt::CaseSensitive), m_edtRuleName));
    // The limit counts characters, not encoded bytes, and also cuts text that is set from code.
    m_edtRuleName->setMaxLength(21);
}

// Passes the loaded capabilities to the two shared dialogs. Either may be absent, so each is
// tested by itself.
void QIvsTrafficEventConfigWidget::UpdateCapabilityUI()
{
    if (m_pRuleConfigDialog) {
        m_pRuleConfigDialog->SetTimeSectionCount(m_analyseCaps->nTimeSectionsPerDay);
        m_pRuleConfigDialog->SetAlarmMessageCaps(m_eventHandlerCaps.get(), m_splitCaps.get());
        m_pRuleConfigDialog->SetAlarmOutNum(-1, m_analyseChannelCount);
    }
    if (m_pConfigDialog) {
        // The cast gives null when page 1 is absent or of another type, and the dialog is then
        // left as it is.
        if (auto* lanePage = qobject_cast<QLaneParamConfigWidget*>(m_pConfigDialog->GetPage(1))) {
            lanePage->SetCaps(m_analyseCaps.get(), m_sceneCaps.get());
            lanePage->UpdateSceneMode();
        }
    }
}

void QIvsTrafficEventConfigWidget::UpdateConfigUI()
{
    if (!CheckUI())
        return;
    m_cmbSubType->clear();
    // The count is held within the name array, so a negative value gives an empty list and one
    // that is too large stops at the last slot.
    const int count = std::clamp(m_sceneCaps->nSubSceneTypeCount, 0, kIvsMaxSubSceneTypes);
    for (int i = 0; i < count; ++i) {
        const char* field = m_sceneCaps->szSubSceneTypes[i];
        // A name that fills its whole field has no terminator, so the search for its end is
        // bounded by the field size. The byte array adds a terminator of its own, which makes
        // constData usable below.
        const QByteArray name(field, int(qstrnlen(field, sizeof m_sceneCaps->szSubSceneTypes[i])));
        // The operator sees the translated name while the item data keeps the device's own, so
        // comparisons do not depend on the interface language.
        m_cmbSubType->addItem(TranslateTrafficSceneName(name.constData()), QString::fromLocal8Bit(name));
    }
    FillRuleTypeList();
    // True for exactly one scene that is a junction. Junction together with a second scene keeps
    // the controls visible, and with no scenes the first test fails before any item is read.
    const bool junctionOnly = count == 1 && m_cmbSubType->itemData(0).toString() == kJunction;
    // The casts give the list one common element type. The null test is for the two labels, which
    // CheckUI does not require.
    for (QWidget* widget : {static_cast<QWidget*>(m_labSubType), static_cast<QWidget*>(m_cmbSubType),
                            static_cast<QWidget*>(m_labSwitchMode), static_cast<QWidget*>(m_cmbSwitchMode)})
        if (widget)
            widget->setVisible(!junctionOnly);
}

// Empties lanes, regions and rules with the slots held back. It ends by marking the editor ready,
// whatever the state was on entry.
void QIvsTrafficEventConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    SetReady(false);
    RemoveAllLanes();
    RemoveAllRegions();
    RemoveAllRules();
    SetReady(true);
}

void QIvsTrafficEventConfigWidget::ResetUI()
{
    if (!CheckUI())
        return;
    SetReady(false);
    // Leaving another tab emits currentChanged at once; because the editor is not ready, the slot
    // returns without switching video windows.
    m_tabMainWidget->setCurrentIndex(0);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    SetReady(true);
}

void QIvsTrafficEventConfigWidget::ShowCurrentScene()
{
    if (!CheckUI())
        return;
    ShowGlobalRecord();
    ShowModuleRecord();
    // Rules come after the module record because a rule's shapes can include a copy of the detect
    // region.
    ShowRules();
}

void QIvsTrafficEventConfigWidget::CreateVideoOperators()
{
    if (!CheckUI())
        return;
    auto* video = new QIvsVideoOperator(1);
    // OpenVideo and the tab slot use the first entry of this list, and both return early while it
    // is empty.
    m_videoOperators.append(video);
    // Each entry joins a window, its shape operator and a play/pause box; the calibration and
    // reference size windows are the two that have such a box.
    AddPageDrawingWindows(video, {{m_videoWidget_Lane, &m_laneOperator, nullptr},
                                  {m_videoWidget_Detect, &m_detectOperator, nullptr},
                                  {m_videoWidget_Calib, &m_calibOperator, m_ckPlayPauseCalib},
                                  {m_videoWidget_ReferSize, &m_referSizeOperator, m_ckPlayPauseReferSize},
                                  {m_videoWidget_Rule, &m_ruleOperator, nullptr}});
    m_ckPlayPauseCalib->setProperty("PlayPause", 1);
    m_ckPlayPauseReferSize->setProperty("PlayPause", 1);
    ConnectVideoOperators();
}

void QIvsTrafficEventConfigWidget::OpenVideo()
{
    if (m_videoOperators.isEmpty() || !CheckUI())
        return;
    QIvsVideoOperator* video = m_videoOperators.first();
    // The player handle is converted through a pointer-sized integer, which keeps the change from
    // number to pointer well defined in width.
    video->OpenVideo(m_login, m_channel, reinterpret_cast<CSonaPlayer*>(static_cast<intptr_t>(PlayerHandle(m_channel))),
                     0, false);
    // Begins with the lane window; later changes of window come from the tab slot.
    video->ShowVideoRegion(m_videoWidget_Lane, true);
}

void QIvsTrafficEventConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!IsReady() || m_videoOperators.isEmpty())
        return;
    // The tab index is passed on unchanged as the window number, so the windows listed in
    // CreateVideoOperators have to stay in the order of the tabs.
    m_videoOperators.first()->ShowOnlyVideoWindow(index);
}

// Gives the lanes in row order and skips rows without one, so a position in the result can differ
// from the table row. Before a form is loaded the result is empty.
QList<TrafficLaneItem*> QIvsTrafficEventConfigWidget::LaneItems() const
{
    QList<TrafficLaneItem*> lanes;
    if (!m_tblLaneLineWidget)
        return lanes;
    for (int row = 0; row < m_tblLaneLineWidget->rowCount(); ++row)
        if (TrafficLaneItem* lane = LaneOfRow(row))
            lanes.append(lane);
    return lanes;
}

QList<NormalRuleItem*> QIvsTrafficEventConfigWidget::RuleItems() const
{
    // The leading colons reach the free function of the same name; without them, lookup would stop
    // at this member, which takes no argument.
    return ::RuleItems(m_tblRulesWidget);
}
