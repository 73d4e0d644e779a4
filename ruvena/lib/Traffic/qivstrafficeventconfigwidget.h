#pragma once
// The scenario editor of a fixed traffic camera channel (scene "Traffic"): lanes with their parameters, one
// detect region with its exclude regions, the calibration area with its two staffs and a test staff, the
// reference sizes, the day and night periods and the traffic rules. It writes "VideoAnalyseGlobal",
// "VideoAnalyseModule", "VideoAnalyseRule" and "TrafficFlowStat". Its form is
// "QIvsTrafficEventConfigWidget.ui".
//
// The topics live in their own files: _load (reading and writing the device), _write (the records from the
// pages), _check (validation), _lanes, _regions (detect, exclude and reference sizes), _calibration and
// _rules.
#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QString>

#include "Drawing/qishapebase.h"
#include "Drawing/qshapeoperator.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "netsdk/ivsanalyserule.h"
#include "Pages/normalruleitem.h"
#include "Records/ivsrulebuffer.h"
#include "Traffic/trafficlaneitem.h"

class DetectRegionTree;
class QCheckBox;
class QComboBox;
class QConfigDialog;
class QDoubleSpinBox;
class QDrawWidget;
class QLineEdit;
class QRadioButton;
class QRuleConfigDialog;
class QRuleItemWidget;
class QShapeLine;
class QShapeRectangular;
class QShapeRegion;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
struct IvsAnalyseCaps;
struct IvsAnalyseGlobal;
struct IvsAnalyseModule;
struct IvsEventHandlerCaps;
struct IvsLane;
struct IvsSceneCaps;
struct IvsSplitCaps;
struct IvsTrafficFlowStat;
struct IvsTrafficFlowStateRule;

class QIvsTrafficEventConfigWidget : public QIIvsBaseConfigWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxLanes = 8;
    static constexpr int kMaxReferRects = 3;
    static constexpr int kCalibPoints = 4;

    explicit QIvsTrafficEventConfigWidget(QWidget* parent = nullptr);
    ~QIvsTrafficEventConfigWidget() override;

    bool CheckUI() override;
    // The shared dialogs of the entry widget; the editor does not own them.
    void SetConfigDialog(QConfigDialog* dialog);
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);

    // --- what the editor holds (tests) -----------------------------------------------------------------------
    const IvsAnalyseCaps* AnalyseCaps() const { return m_analyseCaps.get(); }
    const IvsSceneCaps* SceneCaps() const { return m_sceneCaps.get(); }
    const IvsEventHandlerCaps* EventHandlerCaps() const { return m_eventHandlerCaps.get(); }
    const IvsAnalyseGlobal* GlobalConfig() const { return m_global.get(); }
    const IvsAnalyseModule* ModuleConfig() const { return m_module.get(); }
    const IvsTrafficFlowStat* FlowStatConfig() const { return m_flowStat.get(); }
    const IvsAnalyseRule* RuleConfig() const { return &m_rules; }
    const std::vector<std::unique_ptr<IvsTrafficFlowStateRule>>& FlowStates() const { return m_flowStates; }
    QShapeOperator* LaneOperator() { return &m_laneOperator; }
    QShapeOperator* DetectOperator() { return &m_detectOperator; }
    QShapeOperator* CalibOperator() { return &m_calibOperator; }
    QShapeOperator* ReferSizeOperator() { return &m_referSizeOperator; }
    QShapeOperator* RuleOperator() { return &m_ruleOperator; }
    QShapeRegion* CalibRegion() const { return m_pCalibRegion; }
    QShapeLine* TestStaff() const { return m_pTestStaff; }
    const QList<QShapeRectangular*>& ReferRects() const { return m_referRects; }
    bool IsCalibChanged() const { return m_bCalibChanged; }
    QList<TrafficLaneItem*> LaneItems() const;
    QList<NormalRuleItem*> RuleItems() const;
    // The lane number that a lane-bound rule keeps in its buffer; -1 for another type.
    static int RuleLaneNumber(const NormalRuleItem* rule);

public slots:
    void on_m_tabMainWidget_currentChanged(int index);

    // Lanes.
    void on_m_btnAddLaneLine_clicked();
    void on_m_btnRedrawLaneLine_clicked();
    void on_m_btnDeleteLaneLine_clicked();
    void on_m_btnLaneConfig_clicked();
    void on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);
    void on_m_tblLaneLineWidget_itemSelectionChanged();
    void CurLaneLineShapeChanged(QIShapeBase* current, QIShapeBase* previous);

    // Detect and exclude regions.
    void on_m_btnAddDetect_clicked();
    void on_m_btnAddExclude_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();
    void on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_m_trDetectRegion_itemSelectionChanged();
    void CurDetectShapeChanged(QIShapeBase* current, QIShapeBase* previous);

    // Calibration.
    void on_m_btnAddCalib_clicked();
    void on_m_btnRedrawCalib_clicked();
    void on_m_btnDeleteCalib_clicked();
    void on_m_btnSaveCalib_clicked();
    void on_m_btnTestCalib_clicked();
    void TestStaffDrawStateChanged(eDrawState current, eDrawState previous);
    void CalibShapeDrawStateChanged(eDrawState current, eDrawState previous);
    void CurCalibShapeChanged(QIShapeBase* current, QIShapeBase* previous);

    // Reference sizes and the analysis background.
    void on_m_btnAddReferSize_clicked();
    void on_m_btnRedrawReferSize_clicked();
    void on_m_btnClearReferSize_clicked();
    void on_m_btnRedrawBG_clicked();

    // Rules.
    void on_m_btnAddRule_clicked();
    void on_btnDelRuleItem_clicked(int row);
    void on_m_btnRuleConfig_clicked();
    void on_m_btnReDrawRule_clicked();
    void on_m_btnClearRule_clicked();
    void on_m_cmbRuleType_currentIndexChanged(int index);
    void on_m_edtRuleName_textEdited(const QString& text);
    void on_m_tblRulesWidget_currentCellChanged(int currentRow, int currentColumn, int previousRow,
                                                int previousColumn);
    void on_m_tblRulesWidget_itemSelectionChanged();

protected:
    void InitMembers() override;
    bool LoadUI(QString uiDir) override;
    void InitUI() override;
    bool LoadCapability() override;
    bool LoadConfig() override;
    void UpdateCapabilityUI() override;
    void UpdateConfigUI() override;
    void ClearConfigUI() override;
    void ResetUI() override;
    void ShowCurrentScene() override;
    bool CheckConfig() override;
    void GetConfigFromUI() override;
    bool SaveConfig() override;
    void CreateVideoOperators() override;
    void OpenVideo() override;

private:
    // --- form and set-up (qivstrafficeventconfigwidget.cpp) ------------------------------------------------
    void BindChildren();
    void ClearChildPointers();
    void InitPageControls();

    // --- loading and saving (_load) ---------------------------------------------------------------------------
    // A fresh rule area of length bytes with no rule (none for 0); the old one is freed.
    bool ReplaceRuleBlob(uint32_t length);
    void FreeRuleBlob();
    void BuildFlowStates();

    // --- writing the records from the pages (_write) ---------------------------------------------------------
    void WriteGlobalRecord();
    void WriteModuleRecord();
    void WriteRuleRecord();
    void WriteFlowStatRecord();

    // --- validation (_check) ----------------------------------------------------------------------------------
    bool CheckLaneLines();
    bool CheckDetectRegion();
    bool CheckCalibration();
    bool CheckReferSizes();
    bool CheckRuleNames();
    // The stored rules the page keeps without showing them: how many, and whether one bears the name. They go
    // to the device with the shown ones, so they count against its maximum and their names are taken.
    int KeptRuleCount() const;
    bool KeptRuleNamed(const QString& name) const;
    bool CheckRuleLanes();
    bool CheckDayNight();
    bool CheckRuleShapes();
    void Warn(const QString& text);

    // --- lanes (_lanes) ---------------------------------------------------------------------------------------
    // A new lane row: from the record's entry, or a new lane to draw when entry is null.
    TrafficLaneItem* AddLaneRow(const IvsLane* entry);
    void SelectLane(TrafficLaneItem* lane);
    TrafficLaneItem* LaneOfRow(int row) const;
    void RemoveAllLanes();
    void ShowGlobalRecord();

    // --- regions and reference sizes (_regions) -----------------------------------------------------------
    QTreeWidgetItem* AddDetectRegion(const IvsPoint* points, int count);
    QTreeWidgetItem* AddExcludeRegion(QTreeWidgetItem* detectItem, const IvsPoint* points, int count);
    DetectRegionTree DetectTree();
    // The detect region's shape; null without one.
    QShapeRegion* DetectRegion() const;
    QShapeRectangular* AddReferSizeRect(const int* centre, const float* size);
    void RemoveAllRegions();
    void ShowModuleRecord();
    // At most the capability's region points and never more than a record's 20.
    int RegionPointLimit() const;

    // --- calibration (_calibration) ------------------------------------------------------------------------
    QShapeRegion* CreateCalibRegion(const IvsPoint* points, int count);
    void CreateTestStaff();
    void ShowCalibration();

    // --- rules (_rules) ---------------------------------------------------------------------------------------
    NormalRuleItem* CreateRuleItem(quint64 type, const void* data, int capsIndex);
    QRuleItemWidget* AddRuleRow(quint64 type, const void* data, int capsIndex);
    void FillRuleTypeList();
    void ShowRules();
    void ShowRule(NormalRuleItem* rule);
    // Every rule's detect-region copy draws the detect region (on) or nothing (off).
    void SetRuleImitatedShapes(bool on);
    // The enabled state, name and own region of the row's rule go into its buffer.
    void StoreRuleItem(int row);
    void RemoveAllRules();
    NormalRuleItem* RuleOfRow(int row) const;

    // --- form children ---------------------------------------------------------------------------------------
    QLabel* m_labSubType = nullptr;
    QComboBox* m_cmbSubType = nullptr;
    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Lane = nullptr;
    QTableWidget* m_tblLaneLineWidget = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QTreeWidget* m_trDetectRegion = nullptr;
    QDrawWidget* m_videoWidget_Calib = nullptr;
    QCheckBox* m_ckPlayPauseCalib = nullptr;
    QDoubleSpinBox* m_dspVerRealLength = nullptr;
    QDoubleSpinBox* m_dspHorRealLength = nullptr;
    QDrawWidget* m_videoWidget_ReferSize = nullptr;
    QCheckBox* m_ckPlayPauseReferSize = nullptr;
    QStackedWidget* m_stackedRuleWidget = nullptr;
    QWidget* m_ruleInfoPage = nullptr;
    QDrawWidget* m_videoWidget_Rule = nullptr;
    QTableWidget* m_tblRulesWidget = nullptr;
    QLineEdit* m_edtRuleName = nullptr;
    QComboBox* m_cmbRuleType = nullptr;
    QWidget* m_widObjFilterBG = nullptr;
    QRadioButton* m_rdGlobalObjFilter = nullptr;
    QRadioButton* m_rdCustomObjFilter = nullptr;
    QWidget* m_customObjFilterPage = nullptr;
    QComboBox* m_cmbDayStartHour = nullptr;
    QComboBox* m_cmbDayStartMinute = nullptr;
    QComboBox* m_cmbDayEndHour = nullptr;
    QComboBox* m_cmbDayEndMinute = nullptr;
    QComboBox* m_cmbNightStartHour = nullptr;
    QComboBox* m_cmbNightStartMinute = nullptr;
    QComboBox* m_cmbNightEndHour = nullptr;
    QComboBox* m_cmbNightEndMinute = nullptr;
    QLabel* m_labSwitchMode = nullptr;
    QComboBox* m_cmbSwitchMode = nullptr;

    QConfigDialog* m_pConfigDialog = nullptr;
    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;

    // --- records (large: on the heap, allocated once with the editor) ---------------------------------------
    std::unique_ptr<IvsAnalyseCaps> m_analyseCaps;
    std::unique_ptr<IvsEventHandlerCaps> m_eventHandlerCaps;
    std::unique_ptr<IvsSplitCaps> m_splitCaps;
    std::unique_ptr<IvsSceneCaps> m_sceneCaps;
    std::unique_ptr<IvsAnalyseGlobal> m_global;
    std::unique_ptr<IvsAnalyseModule> m_module;
    std::unique_ptr<IvsTrafficFlowStat> m_flowStat;
    // "VideoAnalyseRule": the count and the rule area (headers and type records), a registry buffer the
    // editor owns.
    IvsAnalyseRule m_rules;
    // TrafficFlowState rules built from the used lane entries of "TrafficFlowStat".
    std::vector<std::unique_ptr<IvsTrafficFlowStateRule>> m_flowStates;
    // Stored rules the page could not build: kept whole (header and record) and written back unchanged.
    QList<IvsStoredRule> m_unbuiltRules;
    // Stored flow-state entries the page could not build, by lane entry index, written back unchanged.
    QMap<int, QByteArray> m_unbuiltFlowEntries;

    // --- drawing ------------------------------------------------------------------------------------------------
    QShapeOperator m_laneOperator;
    QShapeOperator m_calibOperator;
    QShapeOperator m_detectOperator;
    QShapeOperator m_referSizeOperator;
    QShapeOperator m_ruleOperator;
    QShapeRegion* m_pCalibRegion = nullptr;
    QShapeLine* m_pTestStaff = nullptr;
    QList<QShapeRectangular*> m_referRects;

    // --- guard flags ------------------------------------------------------------------------------------------
    bool m_bLaneTableEnabled = true;
    bool m_bLaneFromTable = false;
    bool m_bLaneRestorePending = false;
    bool m_bDetectTreeUpdating = false;
    bool m_bDetectFromTree = false;
    bool m_bDetectRestorePending = false;
    bool m_bCalibChanged = false;
    bool m_bRuleTypeEnabled = false;
    bool m_bRuleTableArmed = true;
    bool m_bRuleRestorePending = false;
    bool m_bRuleChangeChecks = true;
};
