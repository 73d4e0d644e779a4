/*
 * Edits the traffic scenes, lanes, plate calibration, tour and rules of one channel on five tabs
 * that share a single video operator. A load reads the device records, and editor items are built
 * from them and shown in tables whose rows carry the item pointers. Saving runs the other way:
 * CheckConfig, then GetConfigFromUI to fill the records, then SaveConfig to write them. The dome
 * is switched to multi-scene tracking during the load, and ClosePlayRegion hands its former mode
 * back. Loading runs as a task beside the GUI, so ClosePlayRegion must end it before records or
 * items are freed.
 */
#include "Traffic/qivsmultiscenetrafficeventconfigwidget.h"

#include <cstring>
#include <type_traits>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Drawing/qptzdrawwidget.h"
#include "Drawing/qshapeoperator.h"
#include "Editors/ivsloadreads.h"
#include "Editors/ivssavewrites.h"
#include "Pages/rulenameinput.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsscenecaps.h"
#include "Vudeve/ivsformchild.h"
#include "Vudeve/qnameitemdelegate.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/ivssplitcaps.h"

namespace {
// Both waits are in milliseconds and passed with the direct device calls below; a write gets more
// than twice the time of a read.
constexpr int kReadWaitMs = 3000;
constexpr int kWriteWaitMs = 7000;
// The device gets its tracking mode back while the editor closes: the wait is short on purpose.
constexpr int kRestoreWaitMs = 100;

// Progress items the base names.
enum InfoItem {
    kItemRules = 11,
    kItemSceneInfo = 14,
    kItemSceneRules = 15,
    kItemTrackerGlobal = 17,
};

// The order matters: BindChildren appends the buttons in this order, so a button's list index is
// its index here, with the eight directions at 0 to 7 and the zoom pair at 8 and 9. CheckUI
// expects exactly ten per list, so a name added here needs a change there too.
const char* const kPtzNames[] = {"Up",       "RightUp", "Right", "RightDown", "Down",
                                 "LeftDown", "Left",    "LeftUp", "ZoomAdd",  "ZoomDec"};

// Clears a whole record byte by byte. The assertion stops compilation for a type that holds, say,
// a QString, whose internals a memset would destroy.
template <typename T>
void Zero(T* record)
{
    static_assert(std::is_trivially_copyable<T>::value, "a device record");
    // The cast to void* tells the compiler that clearing a class object this way is intended;
    // without it some compilers warn.
    std::memset(static_cast<void*>(record), 0, sizeof(T));
}
} // namespace

QIvsMultiSceneTrafficEventConfigWidget::QIvsMultiSceneTrafficEventConfigWidget(QWidget* parent)
    : QIIvsBaseConfigWidget(parent)
    , m_analyseCaps(std::make_unique<IvsAnalyseCaps>())
    , m_splitCaps(std::make_unique<IvsSplitCaps>())
    , m_sceneCaps(std::make_unique<IvsSceneCaps>())
    , m_global(std::make_unique<IvsAnalyseGlobal>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_ptzButtons = new QButtonGroup(this);
    m_ptzPlateButtons = new QButtonGroup(this);
    // The shape operators are children of the editor and not of the form, so they survive when
    // LoadUI replaces the form. They must exist before InitMembers runs, because it connects a
    // signal of m_laneOperator.
    m_sceneOperator = new QShapeOperator(this);
    m_laneOperator = new QShapeOperator(this);
    m_tourOperator = new QShapeOperator(this);
    m_plateOperator = new QShapeOperator(this);
    m_ruleOperator = new QShapeOperator(this);
    setWindowOpacity(1.0);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    InitMembers();
}

// Shuts down in a fixed order: the load task and video first, then the items together with their
// table rows, then what is left in the maps, and last the buffers behind the records.
// ClosePlayRegion is called here because a virtual call from the base destructor would no longer
// reach this class's override, and the dome would keep the multi-scene mode.
QIvsMultiSceneTrafficEventConfigWidget::~QIvsMultiSceneTrafficEventConfigWidget()
{
    // The load task may still touch the records and items.
    ClosePlayRegion();
    CloseVideo();
    if (CheckUI()) {
        // With the ready flag down, slots that test IsReady, such as the tab slot, ignore the
        // signals fired while the tables empty.
        SetReady(false);
        ClearAll();
    }
    // Items a load built without a complete form to show them in.
    ClearEditorState();
    FreeCalibrationBuffer();
    FreeRuleBuffer();
    FreeGlobalLists(m_global.get());
}

// Brings the editor to the state before any load. Zeroing the records forgets the buffers they
// point at without freeing them, so this must run only while they own none, as in the constructor.
void QIvsMultiSceneTrafficEventConfigWidget::InitMembers()
{
    // The load steps reported in this class run from 0 to 9 and the save steps from 0 to 2, so the
    // upper bounds lie one past the last step.
    m_loadDialog.setRange(0, 10);
    m_saveDialog.setRange(0, 3);
    m_form = nullptr;
    m_labChlList = nullptr;
    m_cmbChls = nullptr;
    m_btnBack = nullptr;
    ClearChildren();
    // The dialog is forgotten here, so SetRuleConfigDialog has to be called after this; until then
    // the update methods skip the dialog.
    m_pRuleConfigDialog = nullptr;
    Zero(&m_eventCaps);
    Zero(m_splitCaps.get());
    Zero(m_global.get());
    Zero(&m_calibrate);
    Zero(&m_ruleList);
    Zero(&m_trackerGlobal);
    m_bSceneTableHandler = true;
    m_bSceneReselect = false;
    m_bCheckBeforeSceneSwitch = true;
    m_bSceneComboHandler = false;
    m_bLaneTableHandler = true;
    m_bLaneSelecting = false;
    m_bLaneReselect = false;
    m_bLineTypeHandlers = false;
    m_bTourTableHandler = true;
    m_bTourReselect = false;
    m_bTourSceneHandler = true;
    m_bRuleTypeHandler = false;
    m_bRuleTableHandler = true;
    m_bRuleReselect = false;
    m_bCheckBeforeRuleSwitch = true;
    m_nCurPresetId = -1;
    // A unique connection keeps a repeated InitMembers from making the slot run twice for one
    // change.
    connect(m_laneOperator, &QShapeOperator::CurShapeChanged, this,
            &QIvsMultiSceneTrafficEventConfigWidget::CurLaneShapeChanged, Qt::UniqueConnection);
}

void QIvsMultiSceneTrafficEventConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleConfigDialog = dialog;
}

// The video widget is null until a form has been bound, so the base view comes first, and the test
// covers a view whose form could not be loaded.
void QIvsMultiSceneTrafficEventConfigWidget::InitView(QString uiDir, const QString& styleSheet)
{
    QIIvsBaseConfigWidget::InitView(uiDir, styleSheet);
    if (m_videoWidget_PTZScene)
        m_videoWidget_PTZScene->LoadCursors(uiDir);
}

// Forgets the form's widgets without deleting them; the form owns them. It has to follow each
// DropForm, or CheckUI would accept pointers to widgets that are gone.
void QIvsMultiSceneTrafficEventConfigWidget::ClearChildren()
{
    m_tabMainWidget = nullptr;
    m_videoWidget_PTZScene = nullptr;
    m_tblSceneWidget = nullptr;
    m_btnPTZ.clear();
    m_hsSpeed = nullptr;
    m_videoWidget_Lane = nullptr;
    m_cmbScene_Lane = nullptr;
    m_tblLaneLineWidget = nullptr;
    m_cmbLeftLineType = nullptr;
    m_cmbRightLineType = nullptr;
    m_videoWidget_Tour = nullptr;
    m_tblTourPosWidget = nullptr;
    m_videoWidget_Plate = nullptr;
    m_ckPlayPausePlate = nullptr;
    m_cmbScene_Plate = nullptr;
    m_btnPTZPlate.clear();
    m_hsSpeed_Plate = nullptr;
    m_stackedRuleWidget = nullptr;
    m_ruleInfoPage = nullptr;
    m_videoWidget_Rule = nullptr;
    m_cmbScene_Rule = nullptr;
    m_tblRulesWidget = nullptr;
    m_edtRuleName = nullptr;
    m_cmbRuleType = nullptr;
    m_widObjFilterBG = nullptr;
    m_rdGlobalObjFilter = nullptr;
    m_rdCustomObjFilter = nullptr;
    m_customObjFilterPage = nullptr;
    m_cmbPlateHints = nullptr;
}

void QIvsMultiSceneTrafficEventConfigWidget::BindChildren()
{
    QWidget* f = m_form;
    FindFormChild(f, m_tabMainWidget, "m_tabMainWidget");
    FindFormChild(f, m_videoWidget_PTZScene, "m_videoWidget_PTZScene");
    FindFormChild(f, m_tblSceneWidget, "m_tblSceneWidget");
    m_btnPTZ.clear();
    m_btnPTZPlate.clear();
    // Each name yields two lookups: "Up" gives "m_btnPTZUp" for the scene tab and
    // "m_btnPTZUp_Plate" for the plate tab. Both lists grow in step, so equal indexes mean the
    // same direction.
    for (const char* name : kPtzNames) {
        QPushButton* button = nullptr;
        FindFormChild(f, button, QByteArray("m_btnPTZ").append(name).constData());
        m_btnPTZ << button;
        FindFormChild(f, button, QByteArray("m_btnPTZ").append(name).append("_Plate").constData());
        m_btnPTZPlate << button;
    }
    FindFormChild(f, m_hsSpeed, "m_hsSpeed");
    FindFormChild(f, m_videoWidget_Lane, "m_videoWidget_Lane");
    FindFormChild(f, m_cmbScene_Lane, "m_cmbScene_Lane");
    FindFormChild(f, m_tblLaneLineWidget, "m_tblLaneLineWidget");
    FindFormChild(f, m_cmbLeftLineType, "m_cmbLeftLineType");
    FindFormChild(f, m_cmbRightLineType, "m_cmbRightLineType");
    FindFormChild(f, m_videoWidget_Tour, "m_videoWidget_Tour");
    FindFormChild(f, m_tblTourPosWidget, "m_tblTourPosWidget");
    FindFormChild(f, m_videoWidget_Plate, "m_videoWidget_Plate");
    FindFormChild(f, m_ckPlayPausePlate, "m_ckPlayPausePlate");
    FindFormChild(f, m_cmbScene_Plate, "m_cmbScene_Plate");
    FindFormChild(f, m_hsSpeed_Plate, "m_hsSpeed_Plate");
    FindFormChild(f, m_stackedRuleWidget, "m_stackedRuleWidget");
    FindFormChild(f, m_ruleInfoPage, "m_ruleInfoPage");
    FindFormChild(f, m_videoWidget_Rule, "m_videoWidget_Rule");
    FindFormChild(f, m_cmbScene_Rule, "m_cmbScene_Rule");
    FindFormChild(f, m_tblRulesWidget, "m_tblRulesWidget");
    FindFormChild(f, m_edtRuleName, "m_edtRuleName");
    FindFormChild(f, m_cmbRuleType, "m_cmbRuleType");
    FindFormChild(f, m_widObjFilterBG, "m_widObjFilterBG");
    FindFormChild(f, m_rdGlobalObjFilter, "m_rdGlobalObjFilter");
    FindFormChild(f, m_rdCustomObjFilter, "m_rdCustomObjFilter");
    FindFormChild(f, m_customObjFilterPage, "m_customObjFilterPage");
    FindFormChild(f, m_cmbPlateHints, "m_cmbPlateHints");
}

// True only when the form, the channel bar and each bound widget exist. Most methods that touch
// widgets return early when it fails, so a form that is missing a child leaves the editor inactive
// instead of dereferencing null.
bool QIvsMultiSceneTrafficEventConfigWidget::CheckUI()
{
    if (!m_form || !m_labChlList || !m_cmbChls || !m_btnBack)
        return false;
    for (QPushButton* button : m_btnPTZ + m_btnPTZPlate)
        if (!button)
            return false;
    // The size tests are needed beside the loop above: after ClearChildren both lists are empty,
    // and the loop would pass without looking at a button.
    return m_btnPTZ.size() == 10 && m_btnPTZPlate.size() == 10 && m_tabMainWidget && m_videoWidget_PTZScene
           && m_tblSceneWidget && m_hsSpeed && m_videoWidget_Lane && m_cmbScene_Lane && m_tblLaneLineWidget
           && m_cmbLeftLineType && m_cmbRightLineType && m_videoWidget_Tour && m_tblTourPosWidget
           && m_videoWidget_Plate && m_ckPlayPausePlate && m_cmbScene_Plate && m_hsSpeed_Plate
           && m_stackedRuleWidget && m_ruleInfoPage && m_videoWidget_Rule && m_cmbScene_Rule && m_tblRulesWidget
           && m_edtRuleName && m_cmbRuleType && m_widObjFilterBG && m_rdGlobalObjFilter && m_rdCustomObjFilter
           && m_customObjFilterPage && m_cmbPlateHints;
}

// Replaces the form. Items and rows of the old one are cleared while its tables still exist, then
// the form is dropped and the pointers reset before the new one is bound. The ready flag is left
// down.
bool QIvsMultiSceneTrafficEventConfigWidget::LoadUI(QString uiDir)
{
    if (m_form && CheckUI()) {
        SetReady(false);
        ClearAll();
    }
    DropForm();
    ClearChildren();
    if (!LoadForm(uiDir, QStringLiteral("QIvsMultiSceneTrafficEventConfigWidget.ui")))
        return false;
    BindChildren();
    if (!CheckUI())
        return false;
    // Connects the on_<object>_<signal> slots by searching the children by object name, so it can
    // only work after the form has been loaded.
    QMetaObject::connectSlotsByName(this);
    return true;
}

void QIvsMultiSceneTrafficEventConfigWidget::InitUI()
{
    CreateVideoOperators();
    if (!CheckUI())
        return;
    // The three scene combo boxes feed one slot, whose name matches no single widget;
    // connectSlotsByName cannot make these connections, so they are made by hand.
    for (QComboBox* combo : {m_cmbScene_Lane, m_cmbScene_Plate, m_cmbScene_Rule})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &QIvsMultiSceneTrafficEventConfigWidget::on_m_cmbScene_currentIndexChanged, Qt::UniqueConnection);
    m_videoWidget_PTZScene->SetBorderWidth(15);
    for (QTableWidget* table : {m_tblSceneWidget, m_tblLaneLineWidget, m_tblTourPosWidget, m_tblRulesWidget}) {
        table->setColumnCount(1);
        table->horizontalHeader()->setSectionsClickable(false);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->horizontalHeader()->setStretchLastSection(true);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        // One selected row per table lets the current row stand for the current item, which
        // CurrentSceneRow relies on.
        table->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    m_tblSceneWidget->setHorizontalHeaderLabels({tr("Scene")});
    m_tblLaneLineWidget->setHorizontalHeaderLabels({tr("Lane")});
    m_tblTourPosWidget->setHorizontalHeaderLabels({tr("Tour")});
    m_tblRulesWidget->setHorizontalHeaderLabels({tr("Rule")});
    m_tblLaneLineWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not take ownership of a delegate, so the table is given as its parent to have it
    // deleted along with the table.
    m_tblSceneWidget->setItemDelegateForColumn(0, new QNameItemDelegate(m_tblSceneWidget));
    SetupPtzButtons();
    SetRuleNameInput(m_edtRuleName);
    // No rule of this editor has an object filter of its own.
    m_widObjFilterBG->hide();
    SetComboViews();
    FillLineTypes();
    FillPlateHints();
}

// Gives each combo box its own list view as popup. The combo box owns the view, so nothing has to
// be deleted here.
void QIvsMultiSceneTrafficEventConfigWidget::SetComboViews()
{
    for (QComboBox* combo : {m_cmbChls, m_cmbScene_Lane, m_cmbScene_Plate, m_cmbScene_Rule, m_cmbLeftLineType,
                             m_cmbRightLineType, m_cmbRuleType, m_cmbPlateHints})
        if (combo)
            combo->setView(new QListView(combo));
}

// One operator serves all five pictures. It is appended and connected even when the form is
// incomplete; only the windows are left out then.
void QIvsMultiSceneTrafficEventConfigWidget::CreateVideoOperators()
{
    auto* video = new QIvsVideoOperator(1);
    m_videoOperators.append(video);
    if (CheckUI()) {
        // Windows are added in tab order: scene 0, lane 1, tour 2, plate 3, rule 4. The tab slot
        // passes its tab index on as the window index, so moving a tab or one of these lines alone
        // would show the wrong picture.
        video->AddVideoWindow(m_videoWidget_PTZScene, m_sceneOperator, nullptr);
        video->AddVideoWindow(m_videoWidget_Lane, m_laneOperator, nullptr);
        video->AddVideoWindow(m_videoWidget_Tour, m_tourOperator, nullptr);
        video->AddVideoWindow(m_videoWidget_Plate, m_plateOperator, m_ckPlayPausePlate);
        video->AddVideoWindow(m_videoWidget_Rule, m_ruleOperator, nullptr);
        m_videoWidget_Lane->SetShapeOperator(m_laneOperator);
        m_videoWidget_Plate->SetShapeOperator(m_plateOperator);
        m_videoWidget_Rule->SetShapeOperator(m_ruleOperator);
        m_ckPlayPausePlate->setProperty("PlayPause", true);
    }
    ConnectVideoOperators();
}

void QIvsMultiSceneTrafficEventConfigWidget::FreeCalibrationBuffer()
{
    FreeCalibrate(&m_calibrate);
}

// The leading colons call the free function of the same name; without them the name would resolve
// to this member, which takes no argument.
void QIvsMultiSceneTrafficEventConfigWidget::FreeRuleBuffer()
{
    ::FreeRuleBuffer(&m_ruleList);
}

// Hands a shape built in the load task to the editor's thread. Qt lets an object be moved only
// from the thread it currently lives in, so this must be called by the thread that created the
// shape, and the shape must have no parent yet. Null, or a shape already in the right thread, is
// left alone.
void QIvsMultiSceneTrafficEventConfigWidget::Adopt(QIShapeBase* shape) const
{
    if (shape && shape->thread() != thread())
        shape->moveToThread(thread());
}

// The analysis capabilities are read first because the scene capabilities are looked up in them.
// The first failed read ends the load.
bool QIvsMultiSceneTrafficEventConfigWidget::LoadCapability()
{
    const IvsLoadReads reads(*this, DeviceSdk());
    if (!reads.AnalyseCaps(0, m_analyseCaps.get())
        || !reads.LinkageCaps(1, &m_eventCaps, m_splitCaps.get(), IvsLoadReads::EventCapsStart::Zeroed))
        return false;
    return reads.SceneCaps(3, *m_analyseCaps, QByteArrayLiteral("Traffic"), m_sceneCaps.get());
}

// Runs in the load task: tracking mode, scenes, global record, calibration and rule buffer are
// read in turn, then checked against each other and turned into editor items. A false return at
// any step leaves the later steps undone.
bool QIvsMultiSceneTrafficEventConfigWidget::LoadConfig()
{
    const long login = long(m_login);
    SetCurrentInfoState(kItemTrackerGlobal, true, 4);
    if (m_bTrackModeChanged) {
        // Loaded again without a close: the device first gets its own mode back, so that it is what is read.
        m_bTrackModeChanged = false;
        DeviceSdk().SetConfig(login, "MasterSlaveTrackerGlobal", m_channel, &m_trackerGlobal,
                              int(sizeof m_trackerGlobal), nullptr, kWriteWaitMs);
    }
    PrepareMasterSlaveGlobalRead(&m_trackerGlobal);
    if (DeviceSdk().GetConfig(login, "MasterSlaveTrackerGlobal", m_channel, &m_trackerGlobal,
                              int(sizeof m_trackerGlobal), nullptr, kReadWaitMs)
        <= 0)
        return false;
    if (m_trackerGlobal.nTrackMode != kTrackModeMultiScene) {
        // The dome tracks by scenes while the editor is open; the editor's copy keeps the loaded mode.
        IvsMasterSlaveGlobal multiScene = m_trackerGlobal;
        // Only the copy is changed. If the device reported mode 2, it is sent 5 while
        // m_trackerGlobal still holds 2, which is the value ClosePlayRegion writes back.
        multiScene.nTrackMode = kTrackModeMultiScene;
        if (DeviceSdk().SetConfig(login, "MasterSlaveTrackerGlobal", m_channel, &multiScene, int(sizeof multiScene),
                                  nullptr, kWriteWaitMs)
            < 1)
            return false;
        // Raised only once the device has accepted the new mode; after a failed write there is
        // nothing to give back.
        m_bTrackModeChanged = true;
    }

    const IvsLoadReads reads(*this, DeviceSdk());
    if (!reads.TrackScene(5, &m_trackScene, true) || !reads.Global(6, m_global.get()))
        return false;
    if (!PrepareCalibrateRead(&m_calibrate)
        || DeviceSdk().GetConfig(login, "VideoAnalyseCalibrate", m_channel, &m_calibrate, int(sizeof m_calibrate),
                              nullptr, kReadWaitMs)
        <= 0)
        return false;

    if (!reads.Rules(7, &m_ruleList, kIvsRuleBufferLarge))
        return false;

    SetCurrentInfoState(kItemSceneInfo, true, 8);
    const int scenes = m_trackScene.nSceneCount;
    // The global record counts only the scenes after the first: three scenes need an
    // nFurtherSceneCount of 2. With no scene stored the count is not compared. A mismatch also
    // skips LoadCalibrations, since the test below stops at its first true part.
    const bool countMatches = scenes < 1 || scenes == m_global->nFurtherSceneCount + 1;
    if (!countMatches || !LoadCalibrations()) {
        // The stored scenes do not belong together: the operator starts again from no scene.
        m_trackScene.nSceneCount = 0;
        for (IvsTrackScene& scene : m_trackScene.scenes)
            Zero(&scene);
        m_trackScene.nTourSize = 136;
        m_trackScene.nTourReserved = 0;
        m_trackScene.nTourPointCount = 0;
        for (IvsTourPoint& point : m_trackScene.tourPoints)
            Zero(&point);
        m_trackScene.nTourTail = 0;
        return false;
    }
    // Lanes are built before the rules, the reverse of the order in ClearAll, because a rule may
    // point at a lane.
    LoadLanes();

    SetCurrentInfoState(kItemSceneRules, true, 9);
    return LoadRules();
}

// The dialog receives addresses of the editor's own capability records, which stay in place for
// the editor's lifetime.
void QIvsMultiSceneTrafficEventConfigWidget::UpdateCapabilityUI()
{
    if (!m_pRuleConfigDialog)
        return;
    m_pRuleConfigDialog->SetTimeSectionCount(m_analyseCaps->nTimeSectionsPerDay);
    m_pRuleConfigDialog->SetAlarmMessageCaps(&m_eventCaps, m_splitCaps.get());
    m_pRuleConfigDialog->SetAlarmOutNum(-1, m_analyseChannelCount);
}

void QIvsMultiSceneTrafficEventConfigWidget::UpdateConfigUI()
{
    if (!CheckUI())
        return;
    FillRuleTypes();
    if (m_pRuleConfigDialog)
        m_pRuleConfigDialog->SetRuleParamCaps(m_sceneCaps.get());
}

void QIvsMultiSceneTrafficEventConfigWidget::ClearAll()
{
    // U-turn rules imitate lanes: the rules go before the lanes they may point at.
    ClearRules();
    ClearLanesAndPlates();
    ClearScenes();
}

// Deletes the items straight from the maps and touches no widget, so it works without a form.
// Rules go before lanes here as well, and each map is emptied after its items are deleted, so a
// second run finds nothing to delete.
void QIvsMultiSceneTrafficEventConfigWidget::ClearEditorState()
{
    for (auto& entry : m_rules)
        for (MultiSceneRuleItem* rule : entry.second)
            DeleteRuleItem(rule);
    m_rules.clear();
    for (auto& entry : m_lanes)
        for (TrafficLaneItem* lane : entry.second)
            DeleteLaneItem(lane);
    m_lanes.clear();
    for (auto& entry : m_plates)
        DeletePlateItem(entry.second);
    m_plates.clear();
}

void QIvsMultiSceneTrafficEventConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    // The former flag is put back instead of true, so a call made while the editor is not ready
    // does not make it ready.
    const bool ready = IsReady();
    SetReady(false);
    ClearAll();
    SetReady(ready);
}

void QIvsMultiSceneTrafficEventConfigWidget::ResetUI()
{
    if (!CheckUI())
        return;
    const bool ready = IsReady();
    // Lowering the flag keeps the tab slot from switching pictures while the first tab is
    // selected.
    SetReady(false);
    m_tabMainWidget->setCurrentIndex(0);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    SetReady(ready);
}

// Fills the tables from the loaded records and then selects the first scene.
void QIvsMultiSceneTrafficEventConfigWidget::ShowCurrentScene()
{
    if (!CheckUI())
        return;
    // The counts come from the device, so they are limited to the array sizes before indexing: a
    // count of -1 shows no rows, and one that is too large shows kIvsMaxTrackScenes.
    const int scenes = std::clamp(m_trackScene.nSceneCount, 0, kIvsMaxTrackScenes);
    for (int i = 0; i < scenes; ++i)
        AddSceneRow(&m_trackScene.scenes[i]);
    const int tour = std::clamp(m_trackScene.nTourPointCount, 0, kIvsMaxTourPoints);
    for (int i = 0; i < tour; ++i)
        AddTourRow(m_trackScene.tourPoints[i].nPreset, m_trackScene.tourPoints[i].nStayTime);

    // The stored hint is read up to its terminator or the end of the array, whichever comes first.
    // A text missing from the list gives index -1, which leaves the combo box without a selection.
    if (m_global->nPlateHintFlag <= 0)
        m_cmbPlateHints->setCurrentIndex(0);
    else
        m_cmbPlateHints->setCurrentIndex(m_cmbPlateHints->findText(
            QString::fromLocal8Bit(m_global->szPlateHint, int(qstrnlen(m_global->szPlateHint, sizeof m_global->szPlateHint))),
            Qt::MatchExactly | Qt::MatchCaseSensitive));

    m_bCheckBeforeSceneSwitch = false;
    // Dropping the current cell first makes selecting row 0 a real change, as the table emits no
    // signal for a cell that is already current. With no rows no signal would come either, so the
    // slot is called directly, with -2 as a previous row that differs from -1.
    m_tblSceneWidget->setCurrentCell(-1, 0);
    if (m_tblSceneWidget->rowCount() > 0)
        m_tblSceneWidget->setCurrentCell(0, 0);
    else
        on_m_tblSceneWidget_currentCellChanged(-1, 0, -2, 0);
    m_bCheckBeforeSceneSwitch = true;
}

// Starts the stream and shows it on the scene tab, the one ResetUI selects. The PTZ widget gets
// the login, the channel and the present slider speed first.
void QIvsMultiSceneTrafficEventConfigWidget::OpenVideo()
{
    if (m_videoOperators.isEmpty() || !CheckUI())
        return;
    m_videoWidget_PTZScene->SetPtzDevice(int(m_login), m_channel, m_hsSpeed->value());
    QIvsVideoOperator* video = m_videoOperators.first();
    video->OpenVideo(m_login, m_channel,
                     reinterpret_cast<CSonaPlayer*>(static_cast<intptr_t>(PlayerHandle(m_channel))), 0, false);
    video->ShowVideoRegion(m_videoWidget_PTZScene, true);
}

// Moves the one picture to the chosen tab; on the plate tab, index 3, the plate texts are
// refreshed too.
void QIvsMultiSceneTrafficEventConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!IsReady() || m_videoOperators.isEmpty())
        return;
    m_videoOperators.first()->ShowOnlyVideoWindow(index);
    if (index == 3)
        UpdatePlateTexts();
}

// The checks stop at the first failure, so the checks after it neither run nor show messages.
bool QIvsMultiSceneTrafficEventConfigWidget::CheckScene(int sceneRow, bool showMessages)
{
    return CheckSceneNames(sceneRow, showMessages) && CheckLaneDrawing(showMessages)
           && CheckPlateCalibration(showMessages) && CheckRules(showMessages) && CheckRuleLanes(showMessages);
}

bool QIvsMultiSceneTrafficEventConfigWidget::CheckConfig()
{
    return CheckUI() && CheckScene(-1, true);
}

// Copies the edited state into the records that SaveConfig writes. The packed flag is lowered
// first, so an incomplete form or rules that fail to pack make SaveConfig refuse to write.
void QIvsMultiSceneTrafficEventConfigWidget::GetConfigFromUI()
{
    m_bRulesPacked = false;
    if (!CheckUI())
        return;
    GetTrackSceneFromUI();
    GetGlobalFromUI();
    GetCalibrationsFromUI();
    m_bRulesPacked = GetRulesFromUI();
}

bool QIvsMultiSceneTrafficEventConfigWidget::SaveConfig()
{
    // Rules that could not be packed would leave the device's old rules beside the new scenes: nothing is
    // written, and the rule step is the one reported.
    if (!m_bRulesPacked) {
        SetCurrentInfoState(kItemRules, false, 2);
        return false;
    }
    // Records go out one by one, and the first failure ends the save; records written before it
    // stay on the device. Rules come last, after the scenes and calibration they belong to.
    const IvsSaveWrites writes(*this, DeviceSdk());
    if (!writes.TrackScene(0, &m_trackScene) || !writes.Global(1, m_global.get())
        || DeviceSdk().SetConfig(long(m_login), "VideoAnalyseCalibrate", m_channel, &m_calibrate,
                                 int(sizeof m_calibrate), nullptr, kWriteWaitMs)
               <= 0)
        return false;
    return writes.Rules(2, &m_ruleList);
}

void QIvsMultiSceneTrafficEventConfigWidget::ClosePlayRegion()
{
    // The load task ends first: it may be writing the tracker record. Then the device gets back the mode
    // it had before this editor set it to track by scenes (nothing when the mode was already 5).
    QIIvsBaseConfigWidget::ClosePlayRegion();
    if (m_bTrackModeChanged && m_trackerGlobal.nTrackMode != kTrackModeMultiScene) {
        // Cleared before the write, so a second call, such as the destructor's after an ordinary
        // close, sends nothing.
        m_bTrackModeChanged = false;
        DeviceSdk().SetConfig(long(m_login), "MasterSlaveTrackerGlobal", m_channel, &m_trackerGlobal,
                              int(sizeof m_trackerGlobal), nullptr, kRestoreWaitMs);
    }
}

// Reads the scene pointer kept as an integer in the row's user data. The result is null for a row
// outside the table or a row without an item, so callers must test it.
MultiSceneItem* QIvsMultiSceneTrafficEventConfigWidget::SceneAt(int row) const
{
    if (!m_tblSceneWidget || row < 0 || row >= m_tblSceneWidget->rowCount() || !m_tblSceneWidget->item(row, 0))
        return nullptr;
    return reinterpret_cast<MultiSceneItem*>(m_tblSceneWidget->item(row, 0)->data(Qt::UserRole).toLongLong());
}

// Gives -1 when no row is current or no table is bound; SceneAt turns that into null, so the two
// can be chained.
int QIvsMultiSceneTrafficEventConfigWidget::CurrentSceneRow() const
{
    return m_tblSceneWidget ? m_tblSceneWidget->currentRow() : -1;
}
