/*
 * Sets up the master-slave editor: it loads and checks the form, fills combos and limits, and ties
 * the video windows to two operators, one for the master channel and one for the slave channel
 * after it. LoadUI binds the children, and the later steps do their work only when CheckUI finds
 * them all. InitUI then creates the operators and prepares the inputs, after which the capability
 * and configuration steps pass the device's records to the pages and the rule dialog. The flag
 * m_ready is shared by these steps: while it is false, the tab and page slots ignore changes made
 * by the code itself.
 */
#include "MasterSlave/qivsmasterslaveconfigwidget.h"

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
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"
#include "Drawing/qptzdrawwidget.h"
#include "MasterSlave/qmasterslavecalibwidget.h"
#include "Pages/calibareatree.h"
#include "Pages/qobjectfilterwidget.h"
#include "Pages/rulenameinput.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsmasterslave.h"
#include "netsdk/ivssplitcaps.h"

// The form of the master-slave editor, its combos and limits, its two video operators and the steps of the
// editor base that go to the editing areas.

QIvsMasterSlaveConfigWidget::QIvsMasterSlaveConfigWidget(QWidget* parent)
    : QIIvsBaseConfigWidget(parent)
    , m_masterSlaveCaps(std::make_unique<IvsMasterSlaveCaps>())
    , m_caps(std::make_unique<IvsAnalyseCaps>())
    , m_alarmCaps(std::make_unique<IvsEventHandlerCaps>())
    , m_splitCaps(std::make_unique<IvsSplitCaps>())
    , m_sceneCaps(std::make_unique<IvsSceneCaps>())
    , m_calibPoints(std::make_unique<IvsCalibratePointList>())
    , m_trackerConfig(std::make_unique<IvsMasterSlaveGlobal>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setWindowOpacity(1.0);
    setWindowFlags(Qt::FramelessWindowHint);
    // Runs before any form exists, so it touches only pointers, records, flags and the operators
    // held as members.
    InitMembers();
}

QIvsMasterSlaveConfigWidget::~QIvsMasterSlaveConfigWidget()
{
    // The load task may still touch the records.
    ClosePlayRegion();
    CloseVideo();
    // The pages are emptied while their widgets still exist. An editor whose form is incomplete
    // has no pages to empty.
    if (CheckUI())
        ClearConfigUI();
    m_config.FreeRuleArea();
}

void QIvsMasterSlaveConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    // Borrowed, not owned: RuvenaWidget lends the same dialog to other editors. It may still be
    // null, so the steps that use it check first.
    m_pRuleConfigDialog = dialog;
}

QString QIvsMasterSlaveConfigWidget::SceneKey() const
{
    return QString::fromLocal8Bit(m_config.SceneKey());
}

// CheckUI takes a null pointer for a missing child, so pointers left from an earlier form would
// make an incomplete new one look whole. A child added to the editor belongs here, in BindChildren
// and, if it is required, in CheckUI.
void QIvsMasterSlaveConfigWidget::ClearFormPointers()
{
    m_form = nullptr;
    m_labChlList = nullptr;
    m_cmbChls = nullptr;
    m_btnBack = nullptr;
    m_cmbSceneType = nullptr;
    m_tabMainWidget = nullptr;
    m_widMasterSlaveCalib = nullptr;
    m_videoWidget_Detect = nullptr;
    m_trDetectRegion = nullptr;
    m_videoWidget_Calib = nullptr;
    m_ckPlayPauseCalib = nullptr;
    m_dspVerRealLength = nullptr;
    m_dspHorRealLength = nullptr;
    m_trCalibDetail = nullptr;
    m_widObjFilterConfig = nullptr;
    m_stackedRuleWidget = nullptr;
    m_ruleInfoPage = nullptr;
    m_videoWidget_Rule = nullptr;
    m_tblRulesWidget = nullptr;
    m_edtRuleName = nullptr;
    m_cmbRuleType = nullptr;
    m_widObjFilterBG = nullptr;
    m_rdGlobalObjFilter = nullptr;
    m_rdCustomObjFilter = nullptr;
    m_customObjFilterPage = nullptr;
    m_widCustomObjFilterConfig = nullptr;
    m_labJitter = nullptr;
    m_spJitter = nullptr;
    m_hSliderSensitivity = nullptr;
    m_ckDejitter = nullptr;
    m_labDetectBalance = nullptr;
    m_cmbDetectBalance = nullptr;
    m_cmbZoomType = nullptr;
    m_cmbTrackingMode = nullptr;
    m_spPollTrackTime = nullptr;
    m_spSelectPointTrackTime = nullptr;
    m_hsTrackZoomLevel = nullptr;
}

void QIvsMasterSlaveConfigWidget::InitMembers()
{
    ClearFormPointers();
    m_loadDialog.setRange(0, 10);
    m_saveDialog.setRange(0, 4);
    // memset works on the bytes and ignores any member initialisers, which is only right for plain
    // data records. The cast to void* keeps the compiler from warning about class types.
    std::memset(static_cast<void*>(m_alarmCaps.get()), 0, sizeof(IvsEventHandlerCaps));
    std::memset(static_cast<void*>(m_splitCaps.get()), 0, sizeof(IvsSplitCaps));
    m_config.ZeroGlobal();
    m_config.FreeRuleArea();
    m_bSceneComboReady = true;
    m_bCalibFromOperator = false;
    m_bCalibTreeEnabled = true;
    m_bCalibTreeHandling = false;
    m_bCalibReselect = false;
    m_bDetectFromOperator = false;
    m_bDetectFromTree = false;
    m_bDetectReselect = false;
    m_bRuleTypeComboReady = false;
    m_bTakeNextRuleChange = true;
    m_bRuleReselect = false;
    m_bRuleChecksEnabled = true;
    m_pTestArea = nullptr;
    // With UniqueConnection a second InitMembers does not make the slot run twice for one change.
    connect(&m_detectOperator, &QShapeOperator::CurShapeChanged, this,
            &QIvsMasterSlaveConfigWidget::CurDetectShapeChanged, Qt::UniqueConnection);
    connect(&m_calibOperator, &QShapeOperator::CurShapeChanged, this,
            &QIvsMasterSlaveConfigWidget::CurCalibShapeChanged, Qt::UniqueConnection);
}

bool QIvsMasterSlaveConfigWidget::LoadUI(QString uiDir)
{
    if (m_form) {
        // The old form's contents are cleared first, because ClearConfigUI needs the widgets that
        // DropForm takes away.
        if (CheckUI())
            ClearConfigUI();
        DropForm();
    }
    // Done before LoadForm and not after it, since m_form and m_cmbChls are set there and not in
    // BindChildren.
    ClearFormPointers();
    if (!LoadForm(uiDir, QStringLiteral("QIvsMasterSlaveConfigWidget.ui")))
        return false;
    BindChildren();
    if (!CheckUI())
        return false;
    // Connects slots such as on_m_tabMainWidget_currentChanged by the child's object name, so
    // renaming the child or the slot breaks the connection. The children have to be in place
    // before this.
    QMetaObject::connectSlotsByName(this);
    return true;
}

void QIvsMasterSlaveConfigWidget::BindChildren()
{
    // The class to look for is taken from the pointer: m_cmbZoomType is a QComboBox*, so only a
    // QComboBox of that name is found and anything else leaves null. decltype does not evaluate
    // *pointer, so the null pointer is not followed.
    auto find = [this](auto*& pointer, const char* name) {
        pointer = m_form->findChild<std::remove_reference_t<decltype(*pointer)>*>(QLatin1String(name));
    };
    find(m_cmbSceneType, "m_cmbSceneType");
    find(m_tabMainWidget, "m_tabMainWidget");
    find(m_widMasterSlaveCalib, "m_widMasterSlaveCalib");
    find(m_videoWidget_Detect, "m_videoWidget_Detect");
    find(m_trDetectRegion, "m_trDetectRegion");
    find(m_videoWidget_Calib, "m_videoWidget_Calib");
    find(m_ckPlayPauseCalib, "m_ckPlayPauseCalib");
    find(m_dspVerRealLength, "m_dspVerRealLength");
    find(m_dspHorRealLength, "m_dspHorRealLength");
    find(m_trCalibDetail, "m_trCalibDetail");
    find(m_widObjFilterConfig, "m_widObjFilterConfig");
    find(m_stackedRuleWidget, "m_stackedRuleWidget");
    find(m_ruleInfoPage, "m_ruleInfoPage");
    find(m_videoWidget_Rule, "m_videoWidget_Rule");
    find(m_tblRulesWidget, "m_tblRulesWidget");
    find(m_edtRuleName, "m_edtRuleName");
    find(m_cmbRuleType, "m_cmbRuleType");
    find(m_widObjFilterBG, "m_widObjFilterBG");
    find(m_rdGlobalObjFilter, "m_rdGlobalObjFilter");
    find(m_rdCustomObjFilter, "m_rdCustomObjFilter");
    find(m_customObjFilterPage, "m_customObjFilterPage");
    find(m_widCustomObjFilterConfig, "m_widCustomObjFilterConfig");
    find(m_labJitter, "m_labJitter");
    find(m_spJitter, "m_spJitter");
    find(m_hSliderSensitivity, "m_hSliderSensitivity");
    find(m_ckDejitter, "m_ckDejitter");
    find(m_labDetectBalance, "m_labDetectBalance");
    find(m_cmbDetectBalance, "m_cmbDetectBalance");
    find(m_cmbZoomType, "m_cmbZoomType");
    find(m_cmbTrackingMode, "m_cmbTrackingMode");
    find(m_spPollTrackTime, "m_spPollTrackTime");
    find(m_spSelectPointTrackTime, "m_spSelectPointTrackTime");
    find(m_hsTrackZoomLevel, "m_hsTrackZoomLevel");
}

// m_btnBack and m_labChlList are not tested, so a form may do without them.
bool QIvsMasterSlaveConfigWidget::CheckUI()
{
    const bool children = m_form && m_cmbChls && m_cmbSceneType && m_tabMainWidget && m_widMasterSlaveCalib
        && m_videoWidget_Detect && m_trDetectRegion && m_videoWidget_Calib && m_ckPlayPauseCalib
        && m_dspVerRealLength && m_dspHorRealLength && m_trCalibDetail && m_widObjFilterConfig
        && m_stackedRuleWidget && m_ruleInfoPage && m_videoWidget_Rule && m_tblRulesWidget && m_edtRuleName
        && m_cmbRuleType && m_widObjFilterBG && m_rdGlobalObjFilter && m_rdCustomObjFilter
        && m_customObjFilterPage && m_widCustomObjFilterConfig && m_labJitter && m_spJitter
        && m_hSliderSensitivity && m_ckDejitter && m_labDetectBalance && m_cmbDetectBalance && m_cmbZoomType
        && m_cmbTrackingMode && m_spPollTrackTime && m_spSelectPointTrackTime && m_hsTrackZoomLevel;
    // The three pages are asked only when children is true; the short circuit keeps a null page
    // from being called.
    return children && m_widObjFilterConfig->CheckUI() && m_widCustomObjFilterConfig->CheckUI()
        && m_widMasterSlaveCalib->CheckUI();
}

void QIvsMasterSlaveConfigWidget::InitUI()
{
    if (!CheckUI())
        return;
    // Has to come before SetVideoOperator, since MasterOperator() returns null until the operators
    // exist.
    CreateVideoOperators();
    m_widMasterSlaveCalib->SetVideoOperator(MasterOperator());
    m_widMasterSlaveCalib->SetBaseTrackMode(5);
    m_widCustomObjFilterConfig->SetCustomMode(true);
    // UniqueConnection lets InitUI run again without the back control being handled twice.
    connect(m_widCustomObjFilterConfig, &QObjectFilterWidget::BackControlClicked, this,
            &QIvsMasterSlaveConfigWidget::on_ctrlCustomObjFilterBack_clicked, Qt::UniqueConnection);
    m_tblRulesWidget->setColumnCount(1);
    m_tblRulesWidget->horizontalHeader()->setSectionsClickable(false);
    m_tblRulesWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_trCalibDetail->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_trDetectRegion->header()->setSectionResizeMode(QHeaderView::Fixed);
    InitComboItems();
    InitInputLimits();
}

void QIvsMasterSlaveConfigWidget::InitComboItems()
{
    // Plain views, so that the style sheet reaches the drop-down lists.
    for (QComboBox* combo : {m_cmbChls, m_cmbSceneType, m_cmbRuleType, m_cmbDetectBalance, m_cmbZoomType,
                             m_cmbTrackingMode})
        combo->setView(new QListView(combo));
    // Cleared first, so that a repeated InitUI does not double the entries. The number after each
    // text is the item's data and can be read without relying on the translated text.
    m_cmbDetectBalance->clear();
    m_cmbDetectBalance->addItem(tr("Split the difference"), 0);
    m_cmbDetectBalance->addItem(tr("Less misinformation"), 1);
    m_cmbDetectBalance->addItem(tr("Less fail to report sth."), 2);
    m_cmbZoomType->clear();
    m_cmbZoomType->addItem(tr("StationaryExpectMulti"), 0);
    m_cmbZoomType->addItem(tr("IVSAdaptive"), 1);
    m_cmbZoomType->addItem(tr("ExpectMultiAdaptive"), 2);
}

void QIvsMasterSlaveConfigWidget::InitInputLimits()
{
    SetStaffLengthInputs(m_dspHorRealLength, m_dspVerRealLength);
    m_spJitter->setRange(0, 100);
    SetRuleNameInput(m_edtRuleName);
    m_hSliderSensitivity->setRange(1, 10);
    // Qt's default page step of 10 would carry a click beside the handle across the whole range of
    // 1 to 10.
    m_hSliderSensitivity->setPageStep(1);
    // Qt clamps values set from code as well: a poll time of 3 would show as 8, and 4000 as 3600.
    m_spPollTrackTime->setRange(8, 3600);
    m_spSelectPointTrackTime->setRange(5, 3600);
    m_hsTrackZoomLevel->setRange(-5, 5);
    m_hsTrackZoomLevel->setPageStep(1);
}

void QIvsMasterSlaveConfigWidget::InitChannelList()
{
    if (m_cmbChls == nullptr)
        return;
    // Clearing and filling the combo emits index changes, which must not pass for a choice of the
    // user.
    m_ready = false;
    m_cmbChls->clear();
    // A master is an even channel whose slave, the next channel, exists: a pair of channels per item.
    for (int i = 0; 2 * i + 1 < m_analyseChannelCount; ++i)
        m_cmbChls->addItem(tr("Channel%1").arg(2 * i + 1), 2 * i);
    // An odd channel is a slave and selects nothing. An even one without a partner, such as 4 of
    // 5, is not found by findData and gives -1 too.
    m_cmbChls->setCurrentIndex(m_channel % 2 == 0 ? m_cmbChls->findData(m_channel) : -1);
    m_ready = true;
}

QIvsVideoOperator* QIvsMasterSlaveConfigWidget::MasterOperator() const
{
    // The first operator in the list is the master; value() returns null instead of failing while
    // the list is empty.
    return m_videoOperators.value(0, nullptr);
}

QIvsVideoOperator* QIvsMasterSlaveConfigWidget::SlaveOperator() const
{
    // The second operator is the slave, so the order of the append calls in CreateVideoOperators
    // matters.
    return m_videoOperators.value(1, nullptr);
}

void QIvsMasterSlaveConfigWidget::UpdateCapabilityUI()
{
    if (!CheckUI())
        return;
    FillSceneTypeCombo();
    m_widMasterSlaveCalib->LoadCameraTypes(m_masterSlaveCaps.get());
    // Without a rule dialog the combo and the camera types are still filled; only the dialog's
    // part is left out.
    if (!m_pRuleConfigDialog)
        return;
    m_pRuleConfigDialog->SetTimeSectionCount(m_caps->nTimeSectionsPerDay);
    m_pRuleConfigDialog->SetAlarmMessageCaps(m_alarmCaps.get(), m_splitCaps.get());
    m_pRuleConfigDialog->SetAlarmOutNum(-1, AnalyseChannelCount());
}

void QIvsMasterSlaveConfigWidget::UpdateConfigUI()
{
    if (!CheckUI())
        return;
    UpdateCapabilityVisibility();
    ResetRuleTypes();
    if (m_pRuleConfigDialog)
        m_pRuleConfigDialog->SetRuleParamCaps(m_sceneCaps.get());
    // A nonzero byFilterCaps turns the area ratio on, and the global and the custom filter page
    // get the same answer.
    const bool areaRatio = m_caps->byFilterCaps != 0;
    m_widObjFilterConfig->SetCapabilities(areaRatio, m_sceneCaps.get());
    m_widCustomObjFilterConfig->SetCapabilities(areaRatio, m_sceneCaps.get());
}

void QIvsMasterSlaveConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    // The old value is put back at the end instead of true, so a caller that had already lowered
    // the flag does not find it raised in the middle of its own work.
    const bool ready = m_ready;
    m_ready = false;
    m_widMasterSlaveCalib->ClearCalibUI();
    ClearCalibration();
    ClearDetectRegions();
    ClearRules();
    m_ready = ready;
}

void QIvsMasterSlaveConfigWidget::ResetUI()
{
    if (!CheckUI())
        return;
    const bool ready = m_ready;
    // Going back to the first tab emits currentChanged; with the flag down the tab slot returns at
    // once and leaves the video windows as they are.
    m_ready = false;
    m_tabMainWidget->setCurrentIndex(0);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    m_ready = ready;
}

void QIvsMasterSlaveConfigWidget::ShowCurrentScene()
{
    if (!CheckUI())
        return;
    ShowTrackerConfig();
    ShowScene();
    ShowModule();
    ShowRules();
}

void QIvsMasterSlaveConfigWidget::CreateVideoOperators()
{
    // Once the list holds operators nothing more is done, so a repeated call adds no second set of
    // windows.
    if (!CheckUI() || !m_videoOperators.isEmpty())
        return;
    auto* master = new QIvsVideoOperator(1);
    auto* slave = new QIvsVideoOperator(2);
    m_videoOperators.append(master);
    m_videoOperators.append(slave);
    // The order of these calls matters, because on_m_tabMainWidget_currentChanged picks a window
    // by number. Counted from 0, the first four follow the tabs, m_videoWidget_Rule is 4 and the
    // custom filter's window is 5, directly after it, as the sum with the stacked page's index
    // needs.
    master->AddVideoWindow(m_widMasterSlaveCalib->GetMasterVideoWidget(),
                           m_widMasterSlaveCalib->GetMasterShapeOperator(), nullptr);
    master->AddVideoWindow(m_videoWidget_Detect, &m_detectOperator, nullptr);
    master->AddVideoWindow(m_videoWidget_Calib, &m_calibOperator, m_ckPlayPauseCalib);
    master->AddVideoWindow(m_widObjFilterConfig->GetVideoWidget(), m_widObjFilterConfig->GetShapeOperator(),
                           m_widObjFilterConfig->GetPlayPauseButton());
    master->AddVideoWindow(m_videoWidget_Rule, &m_ruleOperator, nullptr);
    master->AddVideoWindow(m_widCustomObjFilterConfig->GetVideoWidget(),
                           m_widCustomObjFilterConfig->GetShapeOperator(),
                           m_widCustomObjFilterConfig->GetPlayPauseButton());
    // The slave picture is shown only beside the master's on the master-slave calibration page, so
    // this operator has a single window.
    slave->AddVideoWindow(m_widMasterSlaveCalib->GetSlaveVideoWidget(),
                          m_widMasterSlaveCalib->GetSlaveShapeOperator(), nullptr);
    m_videoWidget_Detect->SetShapeOperator(&m_detectOperator);
    m_videoWidget_Calib->SetShapeOperator(&m_calibOperator);
    m_videoWidget_Rule->SetShapeOperator(&m_ruleOperator);
    m_ckPlayPauseCalib->setProperty("PlayPause", true);
    ConnectVideoOperators();
}

void QIvsMasterSlaveConfigWidget::OpenVideo()
{
    // Both operators are needed, as the two channels are opened together.
    if (m_videoOperators.size() < 2 || !CheckUI())
        return;
    auto player = [this](int channel) {
        // The player handle is kept as a number. intptr_t gives it the width of a pointer before
        // it is turned back into one.
        return reinterpret_cast<CSonaPlayer*>(static_cast<intptr_t>(PlayerHandle(channel)));
    };
    MasterOperator()->OpenVideo(m_login, m_channel, player(m_channel), 0, false);
    // The slave is the channel right after the master: with m_channel 2, the master shows channel
    // 2 and the slave channel 3.
    SlaveOperator()->OpenVideo(m_login, m_channel + 1, player(m_channel + 1), 0, false);
    MasterOperator()->ShowVideoRegion(m_widMasterSlaveCalib->GetMasterVideoWidget(), true);
    SlaveOperator()->ShowVideoRegion(m_widMasterSlaveCalib->GetSlaveVideoWidget(), true);
}

void QIvsMasterSlaveConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!m_ready || m_videoOperators.size() < 2)
        return;
    // On the rule tab the window depends on the stacked page: page 0 gives kWindowRule and page 1
    // the custom filter's window after it. On the other tabs the tab index is the window number.
    const int window = index == kRuleTab ? kWindowRule + m_stackedRuleWidget->currentIndex() : index;
    MasterOperator()->ShowOnlyVideoWindow(window);
    // The slave operator has only window 0, so the number is the same for every tab.
    SlaveOperator()->ShowOnlyVideoWindow(0);
}

void QIvsMasterSlaveConfigWidget::on_m_stackedRuleWidget_currentChanged(int index)
{
    // One operator is enough here, since only master windows are switched.
    if (!m_ready || m_videoOperators.isEmpty())
        return;
    // Chooses by widget and not by number, so it does not depend on the order in which windows
    // were added. An index other than 0 or 1, such as the -1 of an empty stack, leaves the shown
    // window alone.
    if (index == 0)
        MasterOperator()->ShowOnlyVideoWindow(m_videoWidget_Rule);
    else if (index == 1)
        MasterOperator()->ShowOnlyVideoWindow(m_widCustomObjFilterConfig->GetVideoWidget());
}
