#pragma once
// The master channel's page of the master-slave traffic editor: the calibration with the slave dome and the
// tracking zoom, up to eight lanes, the detect region with its exclude regions and the global object filter,
// and the "Traffic" scene's parking rules. Form "QMasterSlaveParkingWidget.ui" of the form folder; the host's
// form names the class and the loader builds it.
//
// The host owns every record, the two video operators and the rule dialog; the page keeps pointers to them,
// shows the records when told (ShowConfig) and writes them back before a save (GetTrackerConfig,
// GetLaneConfig, GetModuleConfig, GetRuleConfig). Only its calibration page talks to the device. A form
// without every bound child makes the page ignore the host's calls.
#include <cstdint>

#include <QList>
#include <QString>
#include <QWidget>

#include "Drawing/qshapeoperator.h"
#include "Records/ivsrulebuffer.h"
#include "Traffic/parkingitems.h"

class DetectRegionTree;
class QComboBox;
class QDrawWidget;
class QIShapeBase;
class QIvsVideoOperator;
class QLineEdit;
class QMasterSlaveCalibWidget;
class QObjectFilterWidget;
class QRadioButton;
class QRuleConfigDialog;
class QRuleItemWidget;
class QSlider;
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
struct IvsCalibratePointList;
struct IvsLane;
struct IvsMasterSlaveCaps;
struct IvsMasterSlaveGlobal;
struct IvsPoint;
struct IvsSceneCaps;
struct IvsSplitCaps;

class QMasterSlaveParkingWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLanes = 8;
    // Tabs of m_tabMainWidget, in the order of the master operator's windows.
    enum Tab { kTabCalib = 0, kTabLane, kTabDetect, kTabObjFilter, kTabRule };

    explicit QMasterSlaveParkingWidget(QWidget* parent = nullptr);
    ~QMasterSlaveParkingWidget() override;

    // --- host interface, in the order the host calls it ---------------------------------------------------
    void InitView(const QString& uiDir, const QString& styleSheet);
    bool LoadUI(const QString& uiDir);
    // The form, every bound child, and both object-filter widgets' own forms exist.
    bool CheckUI() const;
    void SetMasterSlaveCaps(IvsMasterSlaveCaps* caps);
    void SetCapsRecords(IvsAnalyseCaps* analyseCaps, IvsSplitCaps* splitCaps, IvsSceneCaps* sceneCaps);
    void SetTrackerRecords(IvsCalibratePointList* points, IvsMasterSlaveGlobal* tracker);
    void SetGlobalConfig(IvsAnalyseGlobal* global);
    void SetModuleConfig(IvsAnalyseModule* module);
    void SetRuleConfig(IvsAnalyseRule* rules);
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    void SetVideoOperators(QIvsVideoOperator* master, QIvsVideoOperator* slave);
    QMasterSlaveCalibWidget* GetCalibWidget() const { return m_widMasterSlaveCalib; }
    void LoadCameraTypes();
    void UpdateRuleCaps();
    void ClearConfigUI();
    void ResetUI();
    void ShowConfig();
    void OpenVideo();
    bool CheckConfig();
    void GetTrackerConfig(IvsMasterSlaveGlobal* tracker);
    void GetLaneConfig(IvsAnalyseGlobal* global);
    void GetModuleConfig(IvsAnalyseModule* module);
    void GetRuleConfig(IvsAnalyseRule* rules);

    // --- for the host's tests -----------------------------------------------------------------------------
    QShapeOperator* GetLaneOperator() { return &m_laneOperator; }
    QShapeOperator* GetDetectOperator() { return &m_detectOperator; }
    QShapeOperator* GetRuleOperator() { return &m_ruleOperator; }
    bool IsReady() const { return m_bReady; }

public slots:
    void CurLaneShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void CurDetectShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void on_m_tabMainWidget_currentChanged(int index);

    // Lanes.
    void on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);
    void on_m_tblLaneLineWidget_itemSelectionChanged();
    void on_m_btnAddLaneLine_clicked();
    void on_m_btnRedrawLaneLine_clicked();
    void on_m_btnDeleteLaneLine_clicked();

    // Detect and exclude regions.
    void on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_m_trDetectRegion_itemSelectionChanged();
    void on_m_btnAddDetect_clicked();
    void on_m_btnAddExclude_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();

    // Rules.
    void on_m_btnAddRule_clicked();
    void on_btnDelRuleItem_clicked(int row);
    void on_m_btnRuleConfig_clicked();
    void on_m_btnReDrawRule_clicked();
    void on_m_btnClearRule_clicked();
    void on_m_cmbRuleType_currentIndexChanged(int index);
    void on_m_edtRuleName_textEdited(const QString& text);
    void on_m_tblRulesWidget_currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void on_m_tblRulesWidget_itemSelectionChanged();
    void on_m_rdGlobalObjFilter_clicked();
    void on_m_rdCustomObjFilter_clicked();
    void on_ctrlCustomObjFilterBack_clicked(bool custom);

private:
    void InitMembers();
    void InitUI();
    // Shape point maximum: the capability's, never more than a record holds.
    int MaxRegionPoints() const;

    // Calibration and tracking zoom.
    void ShowTrackerConfig();

    // Lanes (lanes.cpp).
    ParkingLaneItem* CreateLaneItem(const IvsLane* lane);
    void AddLaneRow(const IvsLane* lane);
    void ShowLanes();
    void ClearLanes();
    ParkingLaneItem* LaneOfItem(QTableWidgetItem* item) const;

    // Regions (regions.cpp).
    QTreeWidgetItem* AddDetectRegion(const IvsPoint* points, int count);
    QTreeWidgetItem* AddExcludeRegion(QTreeWidgetItem* parent, const IvsPoint* points, int count);
    void ShowRegions();
    void ClearRegions();
    DetectRegionTree DetectTree();

    // Rules (rules.cpp).
    void FillRuleTypes();
    QString GetDefaultRuleName() const;
    // A rule of the type: its capability entry's index (-1: looked up by type), a copy of stored or the
    // type's new values; null, with its message, when the page cannot build it.
    ParkingRuleItem* CreateRuleItem(int ruleType, const IvsRuleRecord* stored, int capIndex);
    QRuleItemWidget* AddRuleRow(int ruleType, const IvsRuleRecord* stored, int capIndex);
    void RemoveRuleRow(int row);
    void ShowRule(ParkingRuleItem* rule);
    void ShowRules();
    void ClearRules();
    void WriteRuleConfig(ParkingRuleItem* rule);
    ParkingRuleItem* RuleAtRow(int row) const;
    QRuleItemWidget* RuleRowWidget(int row) const;
    bool CheckRules();
    bool CheckRuleLanes();

    // Form and its bound children.
    QWidget* m_form = nullptr;
    QTabWidget* m_tabMainWidget = nullptr;
    QMasterSlaveCalibWidget* m_widMasterSlaveCalib = nullptr;
    QDrawWidget* m_videoWidget_Lane = nullptr;
    QTableWidget* m_tblLaneLineWidget = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QTreeWidget* m_trDetectRegion = nullptr;
    QObjectFilterWidget* m_widObjFilterConfig = nullptr;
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
    QObjectFilterWidget* m_widCustomObjFilterConfig = nullptr;
    QComboBox* m_cmbZoomType = nullptr;
    QSlider* m_hsTrackZoomLevel = nullptr;

    QShapeOperator m_laneOperator;
    QShapeOperator m_detectOperator;
    QShapeOperator m_ruleOperator;
    // Stored rules the page cannot build: never shown, written back as they were read.
    QList<IvsStoredRule> m_keptRules;

    QIvsVideoOperator* m_pMasterOperator = nullptr;
    QIvsVideoOperator* m_pSlaveOperator = nullptr;
    IvsMasterSlaveCaps* m_pMasterSlaveCaps = nullptr;
    IvsAnalyseCaps* m_pAnalyseCaps = nullptr;
    IvsSplitCaps* m_pSplitCaps = nullptr;
    IvsSceneCaps* m_pSceneCaps = nullptr;
    IvsCalibratePointList* m_pCalibPoints = nullptr;
    IvsMasterSlaveGlobal* m_pTracker = nullptr;
    IvsAnalyseGlobal* m_pGlobal = nullptr;
    IvsAnalyseModule* m_pModule = nullptr;
    IvsAnalyseRule* m_pRules = nullptr;
    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;

    // Handler flags: a handler acts only while the page is ready; the page sets a guard around a change it
    // makes itself; a refused change is put back and re-selected once (restore).
    bool m_bReady = false;
    bool m_bLaneSwitchAllowed = true;
    bool m_bLaneFromTable = false;
    bool m_bLaneRestore = false;
    bool m_bRegionFromTree = false;
    bool m_bTreeChanging = false;
    bool m_bRegionRestore = false;
    bool m_bRuleTypeHandler = false;
    bool m_bRuleTakeNextChange = true;
    bool m_bRuleRestore = false;
    bool m_bRuleValidateOnSwitch = true;
};
