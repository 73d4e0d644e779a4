/*
 * Runs a traffic page that keeps lanes, calibrations, detection regions, reference sizes and rules
 * for several scenes. InitView loads the form, and the host passes its pointers and handles after
 * that, because the setters ignore calls while the form is incomplete. Each drawing page pairs a
 * canvas from the form with a shape operator that is a member, so operators outlive a reloaded
 * form. Shapes belong to the page's data while operators refer to them, which fixes the order in
 * ClearConfigUI. Before a save, CheckConfig runs the checks and stops at the first that fails.
 */
#include "Traffic/qsdtrafficeventwidget.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Drawing/qptzdrawwidget.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Pages/recordpolygon.h"
#include "Traffic/halfhourcombos.h"
#include "Traffic/pagevideowindows.h"
#include "Traffic/ptzbuttons.h"
#include "Traffic/trafficrows.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivswidgethelpers.h"
#include "Vudeve/ivsformchild.h"
#include "Vudeve/ivsformreload.h"
#include "Vudeve/qnameitemdelegate.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsintellitrack.h"

// The lane owns its shape, so the lane operator has to be cleared before a lane is deleted;
// ClearConfigUI does it in that order.
SDTrafficLane::~SDTrafficLane()
{
    delete pShape;
}

// Owns both the area and the test staff; either may be null, since deleting null does nothing.
SDTrafficCalibration::~SDTrafficCalibration()
{
    delete pArea;
    delete pTestStaff;
}

QSDTrafficEventWidget::QSDTrafficEventWidget(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The operators are members, so these connections are made once here and hold across reloads
    // of the form.
    connect(&m_operators[kOpLane], &QShapeOperator::CurShapeChanged, this,
            &QSDTrafficEventWidget::CurLaneLineShapeChanged);
    connect(&m_operators[kOpDetect], &QShapeOperator::CurShapeChanged, this,
            &QSDTrafficEventWidget::CurDetectShapeChanged);
    connect(&m_operators[kOpCalib], &QShapeOperator::CurShapeChanged, this,
            &QSDTrafficEventWidget::CurCalibShapeChanged);
}

QSDTrafficEventWidget::~QSDTrafficEventWidget()
{
    if (CheckUI())
        ClearConfigUI();
    // ClearConfigUI switches the flag back on at its end. It goes off again here so that a tab
    // signal sent while the form is torn down finds the page inactive.
    m_bActive = false;
    // The canvases go before the operators they point to.
    delete m_form;
    m_form = nullptr;
}

// InitUI tests the form itself, so the result of LoadUI is not needed here. The cursors have their
// own test because the scene canvas may be missing.
void QSDTrafficEventWidget::InitView(const QString& uiDir, const QString& styleSheet)
{
    LoadUI(uiDir);
    InitUI();
    setStyleSheet(styleSheet);
    if (m_videoWidget_PTZScene)
        m_videoWidget_PTZScene->LoadCursors(uiDir);
}

// The old form's contents are cleared while its widgets still exist; after the reload the pointers
// lead to the new form, and the old tables and canvases could no longer be emptied.
bool QSDTrafficEventWidget::LoadUI(const QString& uiDir)
{
    // CheckUI fails without a form: a first load has nothing to clear.
    if (CheckUI())
        ClearConfigUI();
    ReloadIvsForm(this, m_form, uiDir, QStringLiteral("QSDTrafficEventWidget.ui"));

    // A child the form lacks stays null; the page then leaves the host's calls alone (CheckUI).
    FindFormChild(m_form, m_tabMainWidget, "m_tabMainWidget");
    FindFormChild(m_form, m_videoWidget_PTZScene, "m_videoWidget_PTZScene");
    FindFormChild(m_form, m_tblSceneWidget, "m_tblSceneWidget");
    FindPtzButtons(m_form, m_ptzButtons);
    FindFormChild(m_form, m_hsSpeed, "m_hsSpeed");
    FindFormChild(m_form, m_videoWidget_Lane, "m_videoWidget_Lane");
    FindFormChild(m_form, m_cmbScene_Lane, "m_cmbScene_Lane");
    FindFormChild(m_form, m_tblLaneLineWidget, "m_tblLaneLineWidget");
    FindFormChild(m_form, m_cmbDriveDirection, "m_cmbDriveDirection");
    FindFormChild(m_form, m_edtUpGoing, "m_edtUpGoing");
    FindFormChild(m_form, m_edtDownGoing, "m_edtDownGoing");
    FindFormChild(m_form, m_videoWidget_Detect, "m_videoWidget_Detect");
    FindFormChild(m_form, m_cmbScene_Detect, "m_cmbScene_Detect");
    FindFormChild(m_form, m_trDetectRegion, "m_trDetectRegion");
    FindFormChild(m_form, m_videoWidget_Calib, "m_videoWidget_Calib");
    FindFormChild(m_form, m_ckPlayPauseCalib, "m_ckPlayPauseCalib");
    FindFormChild(m_form, m_cmbScene_Calib, "m_cmbScene_Calib");
    FindFormChild(m_form, m_dspVerRealLength, "m_dspVerRealLength");
    FindFormChild(m_form, m_dspHorRealLength, "m_dspHorRealLength");
    FindFormChild(m_form, m_videoWidget_ReferSize, "m_videoWidget_ReferSize");
    FindFormChild(m_form, m_ckPlayPauseReferSize, "m_ckPlayPauseReferSize");
    FindFormChild(m_form, m_cmbScene_ReferSize, "m_cmbScene_ReferSize");
    FindFormChild(m_form, m_stackedRuleWidget, "m_stackedRuleWidget");
    FindFormChild(m_form, m_ruleInfoPage, "m_ruleInfoPage");
    FindFormChild(m_form, m_videoWidget_Rule, "m_videoWidget_Rule");
    FindFormChild(m_form, m_cmbScene_Rule, "m_cmbScene_Rule");
    FindFormChild(m_form, m_tblRulesWidget, "m_tblRulesWidget");
    FindFormChild(m_form, m_edtRuleName, "m_edtRuleName");
    FindFormChild(m_form, m_cmbRuleType, "m_cmbRuleType");
    FindFormChild(m_form, m_widObjFilterBG, "m_widObjFilterBG");
    FindFormChild(m_form, m_rdGlobalObjFilter, "m_rdGlobalObjFilter");
    FindFormChild(m_form, m_rdCustomObjFilter, "m_rdCustomObjFilter");
    FindFormChild(m_form, m_customObjFilterPage, "m_customObjFilterPage");
    FindFormChild(m_form, m_cmbScene_Param, "m_cmbScene_Param");
    // Hour and minute combos alternate, with the hour at the even index. InitUI relies on this
    // when it fills them in pairs, and a new order here would mix up the two kinds.
    static const char* const timeNames[8] = {
        "m_cmbDayStartHour",   "m_cmbDayStartMinute",   "m_cmbDayEndHour",   "m_cmbDayEndMinute",
        "m_cmbNightStartHour", "m_cmbNightStartMinute", "m_cmbNightEndHour", "m_cmbNightEndMinute"};
    for (int i = 0; i < 8; ++i)
        FindFormChild(m_form, m_timeCombos[i], timeNames[i]);
    // Connects slots by their names, such as on_m_tabMainWidget_currentChanged to the tab widget,
    // so renaming a widget in the form silently drops its slot.
    if (m_form)
        QMetaObject::connectSlotsByName(this);
    return true;
}

// The page works with a complete form or not at all: one missing child makes the setters, the
// clearing and the checks return early. A widget newly used by the page belongs in this test too.
bool QSDTrafficEventWidget::CheckUI() const
{
    if (!m_form || !m_tabMainWidget || !m_videoWidget_PTZScene || !m_tblSceneWidget || !m_hsSpeed
        || !m_videoWidget_Lane || !m_cmbScene_Lane || !m_tblLaneLineWidget || !m_cmbDriveDirection || !m_edtUpGoing
        || !m_edtDownGoing || !m_videoWidget_Detect || !m_cmbScene_Detect || !m_trDetectRegion
        || !m_videoWidget_Calib || !m_ckPlayPauseCalib || !m_cmbScene_Calib || !m_dspVerRealLength
        || !m_dspHorRealLength || !m_videoWidget_ReferSize || !m_ckPlayPauseReferSize || !m_cmbScene_ReferSize
        || !m_stackedRuleWidget || !m_ruleInfoPage || !m_videoWidget_Rule || !m_cmbScene_Rule || !m_tblRulesWidget
        || !m_edtRuleName || !m_cmbRuleType || !m_widObjFilterBG || !m_rdGlobalObjFilter || !m_rdCustomObjFilter
        || !m_customObjFilterPage || !m_cmbScene_Param)
        return false;
    return std::all_of(std::begin(m_ptzButtons), std::end(m_ptzButtons), [](auto* b) { return b != nullptr; })
           && std::all_of(std::begin(m_timeCombos), std::end(m_timeCombos), [](auto* c) { return c != nullptr; });
}

// Meant to run once per loaded form. A second run on the same widgets would connect the scene
// selectors twice and their slot would be called twice for one change.
void QSDTrafficEventWidget::InitUI()
{
    if (!CheckUI())
        return;
    // The selectors share one slot, whose name matches none of their object names, since these
    // carry a page suffix. Connecting by name would miss them.
    for (QComboBox* selector : SceneSelectors())
        connect(selector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &QSDTrafficEventWidget::on_m_cmbScene_currentIndexChanged);
    m_videoWidget_PTZScene->SetBorderWidth(15);

    // The table does not take ownership of a delegate set on it; the parent given here is what
    // frees it.
    QNameItemDelegate* delegate = new QNameItemDelegate(m_tblSceneWidget);
    delegate->SetMaxLength(10);
    m_tblSceneWidget->setItemDelegate(delegate);
    for (QTableWidget* table : {m_tblSceneWidget, m_tblLaneLineWidget, m_tblRulesWidget})
        InitRowTable(table);
    m_tblLaneLineWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_trDetectRegion->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_ckPlayPauseCalib->setProperty("PlayPause", 1);
    m_ckPlayPauseReferSize->setProperty("PlayPause", 1);

    BindPtzButtons(&m_ptzGroup, m_ptzButtons, kPtzButtonCount, m_videoWidget_PTZScene);
    InitPtzSpeedSlider(m_hsSpeed);
    for (QDoubleSpinBox* box : {m_dspVerRealLength, m_dspHorRealLength}) {
        // setRange rounds its limits to the number of decimals, so the decimals are set first. The
        // value 1.0 that ClearConfigUI puts back lies inside the range.
        box->setDecimals(2);
        box->setRange(0.06, 100.0);
    }
    // Letters, digits and underscores pass, while spaces and punctuation are refused as they are
    // typed. An empty field is still possible, because the validator treats it as unfinished
    // input.
    const QRegExp word(QStringLiteral("[\\w]+"), Qt::CaseSensitive);
    for (QLineEdit* edit : {m_edtRuleName, m_edtUpGoing, m_edtDownGoing})
        edit->setValidator(new QRegExpValidator(word, edit));
    m_edtRuleName->setMaxLength(21);
    m_edtUpGoing->setMaxLength(16);
    m_edtDownGoing->setMaxLength(16);

    m_cmbDriveDirection->setView(new QListView(m_cmbDriveDirection));
    m_cmbDriveDirection->clear();
    m_cmbDriveDirection->addItem(tr("Approach"), 0);
    m_cmbDriveDirection->addItem(tr("Leave"), 1);
    m_cmbRuleType->setView(new QListView(m_cmbRuleType));
    // Pair 1, for example, fills combos 2 and 3, the hour and minute of the day's end.
    for (int pair = 0; pair < 4; ++pair)
        FillHalfHourCombos(m_timeCombos[2 * pair], m_timeCombos[2 * pair + 1]);
}

// A null operator is stored as well, which detaches the page: OpenVideo and the tab slot test the
// pointer and then do nothing.
void QSDTrafficEventWidget::SetVideoOperator(QIvsVideoOperator* videoOperator)
{
    if (!CheckUI())
        return;
    m_pVideoOperator = videoOperator;
    if (!m_pVideoOperator)
        return;
    m_pVideoOperator->AddVideoWindow(m_videoWidget_PTZScene, &m_operators[kOpScene], nullptr);
    // The calibration and reference-size canvases bring their play/pause box along; the other
    // drawing pages have none and pass null.
    AddPageDrawingWindows(m_pVideoOperator,
                          {{m_videoWidget_Lane, &m_operators[kOpLane], nullptr},
                           {m_videoWidget_Detect, &m_operators[kOpDetect], nullptr},
                           {m_videoWidget_Calib, &m_operators[kOpCalib], m_ckPlayPauseCalib},
                           {m_videoWidget_ReferSize, &m_operators[kOpReferSize], m_ckPlayPauseReferSize},
                           {m_videoWidget_Rule, &m_operators[kOpRule], nullptr}});
}

// Keeps the pointers without copying what they point to. The region limits are worked out from the
// analysis capabilities when they are asked for, so the structures have to outlive their use here.
void QSDTrafficEventWidget::SetCapabilities(IvsAnalyseCaps* analyseCaps, IvsSplitCaps* splitCaps,
                                            IvsSceneCaps* sceneCaps)
{
    if (!CheckUI())
        return;
    m_pAnalyseCaps = analyseCaps;
    m_pSplitCaps = splitCaps;
    m_pSceneCaps = sceneCaps;
}

// The record is borrowed and read afresh at each lookup, so later changes to it show up in
// RecordScenePreset and IsRecordScene.
void QSDTrafficEventWidget::SetSceneRecord(IvsIntelliTrackScene* sceneRecord)
{
    if (!CheckUI())
        return;
    m_pSceneRecord = sceneRecord;
}

void QSDTrafficEventWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    if (!CheckUI())
        return;
    m_pRuleConfigDialog = dialog;
}

void QSDTrafficEventWidget::SetDeviceInfo(long loginHandle, int channel)
{
    if (!CheckUI())
        return;
    m_loginHandle = loginHandle;
    m_channel = channel;
}

void QSDTrafficEventWidget::SetPtzDevice(long domeHandle, long domeAddress)
{
    if (!CheckUI())
        return;
    m_domeHandle = domeHandle;
    m_domeAddress = domeAddress;
    // The canvas gets the speed the slider shows at this moment along with the device.
    m_videoWidget_PTZScene->SetPtzDevice(int(domeHandle), domeAddress, m_hsSpeed->value());
}

// Empties the page and frees its scene data. The steps are ordered by who points to whom:
// operators and rule shapes let go of a shape before its owner deletes it. Moving a delete ahead
// of the matching Clear would leave a pointer to freed memory.
void QSDTrafficEventWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    // While this is off, slots that test it ignore the signals sent by widgets being emptied.
    m_bActive = false;
    // Scenes.
    for (int row = m_tblSceneWidget->rowCount() - 1; row >= 0; --row) {
        // The scene is reached through its row, so it is deleted before the row goes. Working from
        // the last row up keeps the remaining row numbers valid.
        delete SceneAtRow(row);
        m_tblSceneWidget->removeRow(row);
    }
    for (QComboBox* selector : SceneSelectors())
        selector->clear();
    // No scene is current any more.
    m_nCurrentScene = -1;

    // Lanes and calibration: the operators forget the shapes before they go.
    m_operators[kOpLane].Clear();
    ClearTableWidget(m_tblLaneLineWidget);
    // The map holds one list per key: first the lanes in each list are deleted, each taking its
    // shape along, then the map drops the dead pointers.
    for (auto& lanes : m_lanes)
        qDeleteAll(lanes);
    m_lanes.clear();
    m_operators[kOpCalib].Clear();
    m_dspVerRealLength->setValue(1.0);
    m_dspHorRealLength->setValue(1.0);
    qDeleteAll(m_calibrations);
    m_calibrations.clear();
    m_calibChanged.clear();
    m_dayNight.clear();

    // Detect regions and reference sizes; the rules' reference shapes stop imitating them first.
    m_operators[kOpRule].Clear();
    // This pass only detaches, since the reference rectangles are deleted further down and the
    // rules after them. The cast takes a rule's first shape to be its imitating one, so code that
    // fills the list has to keep that shape in front.
    for (auto& rules : m_rules)
        for (SDTrafficRule* rule : rules)
            if (!rule->shapes.isEmpty())
                static_cast<QShapeImitater*>(rule->shapes.first())->SetImitatedShape(nullptr);
    m_operators[kOpDetect].Clear();
    m_trDetectRegion->clear();
    // The map may hold null for a region, hence the test before the call. Child shapes are
    // released while the region still exists.
    for (QShapeRegion* region : m_detectRegions) {
        if (region)
            region->ClearChildShapes();
        delete region;
    }
    m_detectRegions.clear();
    m_operators[kOpReferSize].Clear();
    for (auto& rectangles : m_referSizes)
        qDeleteAll(rectangles);
    m_referSizes.clear();

    // Rules.
    ClearTableWidget(m_tblRulesWidget);
    // The rules go last, after the table and their operator have let go of them and the shapes
    // they imitated are gone.
    for (auto& rules : m_rules)
        for (SDTrafficRule* rule : rules)
            FreeRule(rule);
    m_rules.clear();
    // With no rules left none can be incomplete, so an earlier failed load no longer makes
    // CheckConfig refuse.
    m_bRulesIncomplete = false;
    // Switched on whatever it was before, so a caller that needs the page inactive has to turn it
    // off again after this call.
    m_bActive = true;
}

// Goes back to the first page with the slots held off, so the tab change does not switch the video
// window; OpenVideo shows the scene canvas.
void QSDTrafficEventWidget::ResetUI()
{
    if (!CheckUI())
        return;
    m_bActive = false;
    m_tabMainWidget->setCurrentIndex(kPageScene);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    m_bActive = true;
}

void QSDTrafficEventWidget::OpenVideo()
{
    if (!CheckUI() || !m_pVideoOperator)
        return;
    m_pVideoOperator->ShowOnlyVideoWindow(m_videoWidget_PTZScene);
}

void QSDTrafficEventWidget::on_m_tabMainWidget_currentChanged(int index)
{
    // Tab changes made by the code itself, as in ResetUI, end here and leave the video windows
    // alone.
    if (!m_bActive || !m_pVideoOperator)
        return;
    ShowTabVideoWindow(m_pVideoOperator,
                       {m_videoWidget_PTZScene, m_videoWidget_Lane, m_videoWidget_Detect, m_videoWidget_Calib,
                        m_videoWidget_ReferSize, m_videoWidget_Rule},
                       index);
}

// Returns 0 for no record or an index outside it. That cannot be taken for a scene, because
// IsRecordScene accepts presets from 1 up. The record's count is capped at the array's size, so a
// larger count does not lead past the end.
int QSDTrafficEventWidget::RecordScenePreset(int index) const
{
    if (!m_pSceneRecord || index < 0 || index >= std::min(m_pSceneRecord->nSceneCount, int(kIvsMaxTrackScenes)))
        return 0;
    return m_pSceneRecord->scenes[index].nPreset;
}

// Presets below 1 are turned away first, otherwise 0 would match a scene entry whose preset was
// never filled in.
bool QSDTrafficEventWidget::IsRecordScene(int preset) const
{
    if (!m_pSceneRecord || preset < 1)
        return false;
    for (int i = 0; i < std::min(m_pSceneRecord->nSceneCount, int(kIvsMaxTrackScenes)); ++i)
        if (m_pSceneRecord->scenes[i].nPreset == preset)
            return true;
    return false;
}

int QSDTrafficEventWidget::MaxRegionPoints() const
{
    return RecordRegionPointLimit(m_pAnalyseCaps);
}

int QSDTrafficEventWidget::MaxExcludeRegions() const
{
    return RecordExcludeRegionLimit(m_pAnalyseCaps);
}

// Runs the checks in a fixed order and stops at the first failure, so the later ones may count on
// the earlier ones having passed. The row goes to the name check alone.
bool QSDTrafficEventWidget::CheckScene(int row)
{
    if (!CheckSceneNames(row))
        return false;
    if (!CheckLaneDrawing())
        return false;
    if (!CheckCalibration())
        return false;
    if (!CheckDetectRegion())
        return false;
    if (!CheckReferenceSizes())
        return false;
    if (!CheckRules())
        return false;
    if (!CheckRuleLanes())
        return false;
    if (!CheckDayNightTimes())
        return false;
    return CheckRuleShapesInside();
}

bool QSDTrafficEventWidget::CheckEveryScene()
{
    // The global record keeps a calibration for every scene in row order; one missing would leave the
    // scenes after it without their part, so the save is refused instead.
    for (int row = 0; row < m_tblSceneWidget->rowCount(); ++row) {
        const SDTrafficScene* scene = SceneAtRow(row);
        // value() with a default looks the preset up without adding an entry to the map. A missing
        // entry and a null one count the same, and a row without a scene is passed over.
        if (scene && !m_calibrations.value(scene->nPreset, nullptr)) {
            ShowIvsMessage(2, tr("%1: Please draw calibration region!").arg(scene->strName), this);
            return false;
        }
    }
    return true;
}

// Decides whether the configuration may be saved. An incomplete form fails without a message,
// while the refusals made here tell the user why.
bool QSDTrafficEventWidget::CheckConfig()
{
    if (!CheckUI())
        return false;
    // After a failed load the page lacks some of the rules, and saving would write the shortened
    // set, so this comes before the other checks.
    if (m_bRulesIncomplete) {
        ShowIvsMessage(2, tr("Load scene rule information failed!"), this);
        return false;
    }
    if (m_tblSceneWidget->rowCount() == 0) {
        ShowIvsMessage(2, tr("It must include one scene at least!"), parentWidget());
        return false;
    }
    // The scene table is known to have a row here. The -1 names no particular row, and the pass
    // over the scenes' calibrations starts only if the first check succeeds.
    return CheckScene(-1) && CheckEveryScene();
}

void QSDTrafficEventWidget::SetCalibrationChanged(bool changed)
{
    if (!CheckUI())
        return;
    // Changes the entries already present and adds none, so a scene without an entry stays without
    // one.
    for (auto it = m_calibChanged.begin(); it != m_calibChanged.end(); ++it)
        it.value() = changed;
}
