#pragma once
// The single-scene page of the intelligent-tracking traffic editor: lanes with their drive direction and
// travel names, the detect region with its exclude regions, the calibration area with its two staff lengths
// and a device-measured test staff, the reference-size rectangles, the day and night times and the traffic
// rules. Form "QIPCTrafficEventWidget.ui" of the form folder; the form loader builds the class by name.
//
// The host owns every capability and configuration record; the page keeps pointers to them, shows them when
// told, checks the operator's input and writes it back into the records the host hands it. Its own device
// calls are the background redraw and the calibration test.
//
// A page whose form did not load (or lacks a child) ignores every host call that would touch the form.
#include <cstdint>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

#include "Device/civsdevicesdk.h"
#include "Drawing/qishapebase.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshapeoperator.h"
#include "Records/ivsrulebuffer.h"

class DetectRegionTree;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QDrawWidget;
class QIvsVideoOperator;
class QLineEdit;
class QRadioButton;
class QRegExpValidator;
class QRuleConfigDialog;
class QRuleItemWidget;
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
struct IvsAnalyseRule;
struct IvsLane;
struct IvsPoint;
struct IvsSceneCaps;
struct IvsSplitCaps;
struct IvsTrafficFlowStat;
struct NormalRuleItem;
struct TrafficLaneItem;

class QIPCTrafficEventWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLanes = 8;
    static constexpr int kMaxReferSizes = 3;

    explicit QIPCTrafficEventWidget(QWidget* parent = nullptr);
    ~QIPCTrafficEventWidget() override;

    // --- host interface, in the order a host calls it ---------------------------------------------------
    void InitView(const QString& uiDir, const QString& styleSheet);
    bool LoadUI(const QString& uiDir);
    bool CheckUI() const;
    void SetVideoOperator(QIvsVideoOperator* videoOperator);
    void SetCapabilities(IvsAnalyseCaps* analyseCaps, IvsSplitCaps* splitCaps, IvsSceneCaps* sceneCaps);
    void SetGlobalRecord(IvsAnalyseGlobal* global);
    void SetModuleRecord(IvsAnalyseModule* module);
    void SetRuleRecord(IvsAnalyseRule* rules);
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    // Runs on the host's load thread: touches only the flow-state list.
    void LoadFlowStatRules(const IvsTrafficFlowStat* flow);
    void ClearConfigUI();
    void ResetUI();
    void UpdateConfigUI();
    void SetDeviceInfo(long loginHandle, int channel);
    void ShowConfig();
    void OpenVideo();
    bool CheckConfig();
    void GetGlobalFromUI(IvsAnalyseGlobal* global);
    void GetModuleFromUI(IvsAnalyseModule* module);
    void GetRulesFromUI(IvsAnalyseRule* rules);
    void GetFlowStatFromUI(IvsTrafficFlowStat* flow);
    void SetCalibrationChanged(bool changed) { m_bCalibrationChanged = changed; }
    bool IsCalibrationChanged() const { return m_bCalibrationChanged; }

    // --- for neighbours and tests -----------------------------------------------------------------------
    QShapeOperator* GetLaneOperator() { return &m_laneOperator; }
    QShapeOperator* GetCalibOperator() { return &m_calibOperator; }
    QShapeOperator* GetDetectOperator() { return &m_detectOperator; }
    QShapeOperator* GetReferOperator() { return &m_referOperator; }
    QShapeOperator* GetRuleOperator() { return &m_ruleOperator; }
    QShapeLine* GetTestStaff() { return &m_testStaff; }
    QShapeRegion* GetCalibArea() const { return m_pCalibArea; }
    const QList<QShapeRectangular*>& GetReferRects() const { return m_referRects; }

public slots:
    void on_m_tabMainWidget_currentChanged(int index);

    // Lanes.
    void on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);
    void on_m_tblLaneLineWidget_itemSelectionChanged();
    void CurLaneLineShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void on_m_cmbDriveDirection_currentIndexChanged(int index);
    void on_m_edtUpGoing_textEdited(const QString& text);
    void on_m_edtDownGoing_textEdited(const QString& text);
    void on_m_btnAddLaneLine_clicked();
    void on_m_btnRedrawLaneLine_clicked();
    void on_m_btnDeleteLaneLine_clicked();

    // Detect and exclude regions.
    void on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_m_trDetectRegion_itemSelectionChanged();
    void CurDetectShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void on_m_btnAddDetect_clicked();
    void on_m_btnAddExclude_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();

    // Calibration.
    void on_m_btnAddCalib_clicked();
    void on_m_btnRedrawCalib_clicked();
    void on_m_btnDeleteCalib_clicked();
    void on_m_btnTestCalib_clicked();
    void CurCalibShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void CalibShapeDrawStateChanged(eDrawState current, eDrawState previous);
    void TestStaffDrawStateChanged(eDrawState current, eDrawState previous);

    // Reference sizes and background.
    void on_m_btnAddReferSize_clicked();
    void on_m_btnRedrawReferSize_clicked();
    void on_m_btnClearReferSize_clicked();
    void on_m_btnRedrawBG_clicked();

    // Rules.
    void on_m_tblRulesWidget_currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void on_m_tblRulesWidget_itemSelectionChanged();
    void on_m_cmbRuleType_currentIndexChanged(int index);
    void on_m_edtRuleName_textEdited(const QString& text);
    void on_m_btnAddRule_clicked();
    void on_btnDelRuleItem_clicked(int row);
    void on_m_btnRuleConfig_clicked();
    void on_m_btnReDrawRule_clicked();
    void on_m_btnClearRule_clicked();

private:
    void InitUI();
    void InitEditors();
    void InitComboViews();
    // Points a region of the records may hold: the capability, never above the record's 20.
    int MaxRegionPoints() const;

    // Validation chain steps.
    bool CheckLaneLines();
    bool CheckDetectRegion();
    bool CheckCalibration();
    bool CheckReferSize();
    bool CheckDayNightTime();
    bool CheckRuleNames();
    bool CheckRuleLanes();
    bool CheckRuleShapes();

    // Lanes and calibration (global record).
    void ShowLanesAndCalibration();
    void ClearLanes();
    void AddLaneRow(const IvsLane* lane);
    void ShowLane(TrafficLaneItem* lane);
    TrafficLaneItem* LaneItemAt(int row) const;
    void RenameLanes();
    void WriteLaneEntry(int row, IvsLane* entry);
    void CreateCalibRegion(const IvsPoint* points, int count);

    // Regions and reference sizes (module record).
    void ShowRegions();
    void ClearRegions();
    QTreeWidgetItem* AddDetectRegionItem(const IvsPoint* points, int count);
    QTreeWidgetItem* AddExcludeRegionItem(QTreeWidgetItem* parent, const IvsPoint* points, int count);
    DetectRegionTree DetectTree();
    QIShapeBase* DetectRegionShape() const;
    QShapeRectangular* AddReferSizeRect(const int* centre, const float* size);

    // Rules.
    void FillRuleTypes();
    void ShowRules();
    void ClearRules();
    void ClearFlowStateList();
    void AttachDetectImitations(bool attach);
    NormalRuleItem* CreateRuleItem(uint64_t ruleType, const uint8_t* stored, int capIndex, int storedSize = -1);
    QRuleItemWidget* AddRuleRow(uint64_t ruleType, const uint8_t* stored, int capIndex, int storedSize = -1);
    void DeleteRuleRow(int row);
    void ShowRule(NormalRuleItem* item);
    QString GetDefaultRuleName() const;
    void WriteRuleConfig(NormalRuleItem* item);
    QRuleItemWidget* RuleRowWidget(int row) const;
    NormalRuleItem* RuleItemAt(int row) const;
    QList<NormalRuleItem*> RuleItems() const;
    bool RuleNameTakenByOtherRow(const QString& name, int row) const;
    // The stored rules and flow-state entries the page keeps without showing them: how many, and whether one
    // bears the name. They go to the camera with the shown ones, so they count against its maximum and their
    // names are taken.
    int KeptRuleCount() const;
    bool KeptRuleNamed(const QString& name) const;
    void SetCurrentRuleRow(int row);
    // Lane number of a rule item, or -1 for a rule type without one.
    int RuleLane(const NormalRuleItem* item) const;

    // Form and its bound children.
    QWidget* m_form = nullptr;
    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Lane = nullptr;
    QTableWidget* m_tblLaneLineWidget = nullptr;
    QComboBox* m_cmbDriveDirection = nullptr;
    QLineEdit* m_edtUpGoing = nullptr;
    QLineEdit* m_edtDownGoing = nullptr;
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

    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;
    long m_loginHandle = 0;
    int m_channel = 0;

    // One operator per canvas; the shapes are the page's.
    QShapeOperator m_laneOperator;
    QShapeOperator m_calibOperator;
    QShapeOperator m_detectOperator;
    QShapeOperator m_referOperator;
    QShapeOperator m_ruleOperator;
    CIvsDeviceSdk m_deviceSdk;
    QIvsVideoOperator* m_pVideoOperator = nullptr;

    // Validators of the name edits.
    QRegExpValidator* m_pRuleNameValidator = nullptr;
    QRegExpValidator* m_pUpGoingValidator = nullptr;
    QRegExpValidator* m_pDownGoingValidator = nullptr;

    // The host's records (never owned).
    IvsAnalyseCaps* m_pAnalyseCaps = nullptr;
    IvsSplitCaps* m_pSplitCaps = nullptr;
    IvsSceneCaps* m_pSceneCaps = nullptr;
    IvsAnalyseGlobal* m_pGlobal = nullptr;
    IvsAnalyseModule* m_pModule = nullptr;
    IvsAnalyseRule* m_pRules = nullptr;

    // A flow-state rule read from its lane entry, with the entry as it was stored.
    struct FlowStateRead {
        int nLane = 0;
        QByteArray config;   // the TrafficFlowState type record
        QByteArray entry;    // the lane entry, written back as it is when the page cannot build the rule
    };
    QList<FlowStateRead> m_flowStateList;
    // Stored rules and flow-state entries the page could not build: kept out of the table, saved unchanged.
    QList<IvsStoredRule> m_keptRules;
    QList<FlowStateRead> m_keptFlowEntries;

    QShapeRegion* m_pCalibArea = nullptr;
    QShapeLine m_testStaff;
    QList<QShapeRectangular*> m_referRects;

    // Guards of the page's own handlers.
    bool m_bReady = false;
    bool m_bLaneSelectionEnabled = true;
    bool m_bLaneShapeGuard = false;
    bool m_bLaneReselect = false;
    bool m_bLaneEdit = true;
    bool m_bDetectTreeGuard = false;
    bool m_bDetectShapeGuard = false;
    bool m_bDetectReselect = false;
    bool m_bRuleTypeGuard = false;
    bool m_bRuleChangeCheck = true;
    bool m_bRuleChangeSkip = false;
    bool m_bRuleReselect = false;
    bool m_bCalibrationChanged = false;
};
