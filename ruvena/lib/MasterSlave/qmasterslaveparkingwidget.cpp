// The master-slave parking page's form, its host interface and lifecycle, the tracking zoom settings and the
// page's check.
#include "MasterSlave/qmasterslaveparkingwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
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
#include "MasterSlave/qmasterslavecalibwidget.h"
#include "Pages/qobjectfilterwidget.h"
#include "Pages/recordpolygon.h"
#include "Pages/rulenameinput.h"
#include "Traffic/trafficrows.h"
#include "Vudeve/ivsformchild.h"
#include "Vudeve/ivsformreload.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsmasterslave.h"

QMasterSlaveParkingWidget::QMasterSlaveParkingWidget(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    InitMembers();
}

QMasterSlaveParkingWidget::~QMasterSlaveParkingWidget()
{
    if (CheckUI()) {
        m_bReady = false;
        m_widMasterSlaveCalib->ClearCalibUI();
        ClearLanes();
        ClearRegions();
        ClearRules();
        m_bReady = true;
    }
    m_bReady = false;
    // The canvases go before the operators they point to.
    delete m_form;
    m_form = nullptr;
}

void QMasterSlaveParkingWidget::InitMembers()
{
    connect(&m_laneOperator, &QShapeOperator::CurShapeChanged, this, &QMasterSlaveParkingWidget::CurLaneShapeChanged);
    connect(&m_detectOperator, &QShapeOperator::CurShapeChanged, this,
            &QMasterSlaveParkingWidget::CurDetectShapeChanged);
}

void QMasterSlaveParkingWidget::InitView(const QString& uiDir, const QString& styleSheet)
{
    if (!LoadUI(uiDir))
        return;
    InitUI();
    setStyleSheet(styleSheet);
}

bool QMasterSlaveParkingWidget::LoadUI(const QString& uiDir)
{
    ReloadIvsForm(this, m_form, uiDir, QStringLiteral("QMasterSlaveParkingWidget.ui"));

    // A child the form lacks stays null; the page then leaves the host's calls alone (CheckUI).
    FindFormChild(m_form, m_tabMainWidget, "m_tabMainWidget");
    FindFormChild(m_form, m_widMasterSlaveCalib, "m_widMasterSlaveCalib");
    FindFormChild(m_form, m_videoWidget_Lane, "m_videoWidget_Lane");
    FindFormChild(m_form, m_tblLaneLineWidget, "m_tblLaneLineWidget");
    FindFormChild(m_form, m_videoWidget_Detect, "m_videoWidget_Detect");
    FindFormChild(m_form, m_trDetectRegion, "m_trDetectRegion");
    FindFormChild(m_form, m_widObjFilterConfig, "m_widObjFilterConfig");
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
    FindFormChild(m_form, m_widCustomObjFilterConfig, "m_widCustomObjFilterConfig");
    FindFormChild(m_form, m_cmbZoomType, "m_cmbZoomType");
    FindFormChild(m_form, m_hsTrackZoomLevel, "m_hsTrackZoomLevel");
    if (!CheckUI())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QMasterSlaveParkingWidget::CheckUI() const
{
    // The calibration page is not required here: its host calls are its own.
    if (!m_form || !m_tabMainWidget || !m_videoWidget_Lane || !m_tblLaneLineWidget || !m_videoWidget_Detect
        || !m_trDetectRegion || !m_widObjFilterConfig || !m_stackedRuleWidget || !m_ruleInfoPage
        || !m_videoWidget_Rule || !m_tblRulesWidget || !m_edtRuleName || !m_cmbRuleType || !m_widObjFilterBG
        || !m_rdGlobalObjFilter || !m_rdCustomObjFilter || !m_customObjFilterPage || !m_widCustomObjFilterConfig
        || !m_cmbZoomType || !m_hsTrackZoomLevel)
        return false;
    // The page drives its calibration page on every load: a form without it is incomplete too.
    return m_widMasterSlaveCalib && m_widObjFilterConfig->CheckUI() && m_widCustomObjFilterConfig->CheckUI();
}

void QMasterSlaveParkingWidget::InitUI()
{
    m_widCustomObjFilterConfig->SetCustomMode(true);
    connect(m_widCustomObjFilterConfig, &QObjectFilterWidget::BackControlClicked, this,
            &QMasterSlaveParkingWidget::on_ctrlCustomObjFilterBack_clicked, Qt::UniqueConnection);
    for (QTableWidget* table : {m_tblLaneLineWidget, m_tblRulesWidget})
        InitRowTable(table);
    m_tblLaneLineWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_trDetectRegion->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    for (QComboBox* combo : {m_cmbRuleType, m_cmbZoomType})
        combo->setView(new QListView(combo));
    m_cmbZoomType->clear();
    m_cmbZoomType->addItem(tr("StationaryExpectMulti"), 0);
    m_cmbZoomType->addItem(tr("IVSAdaptive"), 1);
    m_cmbZoomType->addItem(tr("ExpectMultiAdaptive"), 2);
    SetRuleNameInput(m_edtRuleName);
    m_hsTrackZoomLevel->setRange(-5, 5);
    m_hsTrackZoomLevel->setPageStep(1);
}

int QMasterSlaveParkingWidget::MaxRegionPoints() const
{
    return RecordRegionPointLimit(m_pAnalyseCaps);
}

void QMasterSlaveParkingWidget::SetMasterSlaveCaps(IvsMasterSlaveCaps* caps)
{
    if (CheckUI())
        m_pMasterSlaveCaps = caps;
}

void QMasterSlaveParkingWidget::SetCapsRecords(IvsAnalyseCaps* analyseCaps, IvsSplitCaps* splitCaps,
                                               IvsSceneCaps* sceneCaps)
{
    if (!CheckUI())
        return;
    m_pAnalyseCaps = analyseCaps;
    m_pSplitCaps = splitCaps;
    m_pSceneCaps = sceneCaps;
}

void QMasterSlaveParkingWidget::SetTrackerRecords(IvsCalibratePointList* points, IvsMasterSlaveGlobal* tracker)
{
    if (!CheckUI())
        return;
    m_pCalibPoints = points;
    m_pTracker = tracker;
}

void QMasterSlaveParkingWidget::SetGlobalConfig(IvsAnalyseGlobal* global)
{
    if (CheckUI())
        m_pGlobal = global;
}

void QMasterSlaveParkingWidget::SetModuleConfig(IvsAnalyseModule* module)
{
    if (CheckUI())
        m_pModule = module;
}

void QMasterSlaveParkingWidget::SetRuleConfig(IvsAnalyseRule* rules)
{
    if (CheckUI())
        m_pRules = rules;
}

void QMasterSlaveParkingWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    if (CheckUI())
        m_pRuleConfigDialog = dialog;
}

void QMasterSlaveParkingWidget::SetVideoOperators(QIvsVideoOperator* master, QIvsVideoOperator* slave)
{
    if (!CheckUI())
        return;
    m_pMasterOperator = master;
    m_pSlaveOperator = slave;
    // The master windows in the order of the tabs, so that a tab's index names its window.
    if (m_pMasterOperator) {
        m_pMasterOperator->AddVideoWindow(m_widMasterSlaveCalib->GetMasterVideoWidget(),
                                          m_widMasterSlaveCalib->GetMasterShapeOperator(), nullptr);
        m_pMasterOperator->AddVideoWindow(m_videoWidget_Lane, &m_laneOperator, nullptr);
        m_pMasterOperator->AddVideoWindow(m_videoWidget_Detect, &m_detectOperator, nullptr);
        m_pMasterOperator->AddVideoWindow(m_widObjFilterConfig->GetVideoWidget(),
                                          m_widObjFilterConfig->GetShapeOperator(),
                                          m_widObjFilterConfig->GetPlayPauseButton());
        m_pMasterOperator->AddVideoWindow(m_videoWidget_Rule, &m_ruleOperator, nullptr);
    }
    m_videoWidget_Lane->SetShapeOperator(&m_laneOperator);
    m_videoWidget_Detect->SetShapeOperator(&m_detectOperator);
    m_videoWidget_Rule->SetShapeOperator(&m_ruleOperator);
    if (m_pSlaveOperator)
        m_pSlaveOperator->AddVideoWindow(m_widMasterSlaveCalib->GetSlaveVideoWidget(),
                                         m_widMasterSlaveCalib->GetSlaveShapeOperator(), nullptr);
}

void QMasterSlaveParkingWidget::LoadCameraTypes()
{
    if (CheckUI())
        m_widMasterSlaveCalib->LoadCameraTypes(m_pMasterSlaveCaps);
}

void QMasterSlaveParkingWidget::UpdateRuleCaps()
{
    if (!CheckUI())
        return;
    FillRuleTypes();
    const bool areaRatio = m_pAnalyseCaps && m_pAnalyseCaps->byFilterCaps != 0;
    m_widObjFilterConfig->SetCapabilities(areaRatio, m_pSceneCaps);
    m_widCustomObjFilterConfig->SetCapabilities(areaRatio, m_pSceneCaps);
}

void QMasterSlaveParkingWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    m_bReady = false;
    m_widMasterSlaveCalib->ClearCalibUI();
    ClearLanes();
    ClearRegions();
    ClearRules();
    m_bReady = true;
}

void QMasterSlaveParkingWidget::ResetUI()
{
    if (!CheckUI())
        return;
    m_bReady = false;
    m_tabMainWidget->setCurrentIndex(kTabCalib);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    m_bReady = true;
}

void QMasterSlaveParkingWidget::ShowConfig()
{
    if (!CheckUI())
        return;
    ShowTrackerConfig();
    ShowLanes();
    ShowRegions();
    ShowRules();
}

void QMasterSlaveParkingWidget::OpenVideo()
{
    if (!CheckUI())
        return;
    if (m_pMasterOperator)
        m_pMasterOperator->ShowVideoRegion(m_widMasterSlaveCalib->GetMasterVideoWidget(), true);
    if (m_pSlaveOperator)
        m_pSlaveOperator->ShowVideoRegion(m_widMasterSlaveCalib->GetSlaveVideoWidget(), true);
}

void QMasterSlaveParkingWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!m_bReady)
        return;
    if (m_pMasterOperator)
        m_pMasterOperator->ShowOnlyVideoWindow(index);
    if (m_pSlaveOperator)
        m_pSlaveOperator->ShowOnlyVideoWindow(0);
}

void QMasterSlaveParkingWidget::ShowTrackerConfig()
{
    if (m_pCalibPoints)
        m_widMasterSlaveCalib->SetCalibPoints(*m_pCalibPoints);
    if (m_pTracker)
        m_widMasterSlaveCalib->SetTrackerConfig(*m_pTracker);
    m_widMasterSlaveCalib->ShowCalibConfig();
    if (!m_pTracker)
        return;
    SetComboCurrentData(m_cmbZoomType, m_pTracker->nZoomType);
    m_hsTrackZoomLevel->setValue(m_pTracker->nTrackZoomLevel);
}

void QMasterSlaveParkingWidget::GetTrackerConfig(IvsMasterSlaveGlobal* tracker)
{
    if (!CheckUI() || !tracker)
        return;
    tracker->nSize = int32_t(sizeof(IvsMasterSlaveGlobal));
    m_widMasterSlaveCalib->GetTrackerConfig(tracker);
    tracker->nZoomType = m_cmbZoomType->currentIndex() >= 0 ? m_cmbZoomType->currentData().toInt() : 0;
    tracker->nTrackZoomLevel = m_hsTrackZoomLevel->value();
}

bool QMasterSlaveParkingWidget::CheckConfig()
{
    if (!CheckUI())
        return false;
    if (m_laneOperator.IsDrawing() || m_laneOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete lane line drawing!"), this);
        return false;
    }
    if (m_detectOperator.IsDrawing() || m_detectOperator.HasIncompleteShape()) {
        ShowIvsMessage(2, tr("Please complete detection drawing!"), nullptr);
        return false;
    }
    if (!m_widObjFilterConfig->CheckFilterShapes())
        return false;
    return CheckRules() && CheckRuleLanes();
}
