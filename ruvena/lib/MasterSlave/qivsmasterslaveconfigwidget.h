#pragma once
// The editor of a master-slave tracking pair: an even analyser channel is a fixed master camera whose
// analysis steers the next channel, its slave dome. On one tab widget it offers the calibration with the
// slave dome and the tracking settings, the detection module, the scene's calibration areas and reference
// staffs, the global object filter and the rules. It reads the channel's capabilities, the slave's
// calibration points and four configurations ("MasterSlaveTrackerGlobal", "VideoAnalyseGlobal",
// "VideoAnalyseModule", "VideoAnalyseRule") and writes the four back on Apply and Save.
//
// The big records live on the heap; the rule list's buffer is the configuration set's (4 MiB for a read,
// exactly the rules for a write). The load task touches the records only; widgets are touched on the GUI
// thread once the load completed.
#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

#include "Drawing/qishapebase.h"
#include "Drawing/qshapeoperator.h"
#include "Editors/ivsanalyseconfigset.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "Pages/calibareaitem.h"
#include "Pages/normalrulebuffer.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QDrawWidget;
class QLabel;
class QLineEdit;
class QMasterSlaveCalibWidget;
class QObjectFilterWidget;
class QRadioButton;
class QRuleConfigDialog;
class QRuleItemWidget;
class QShapeLine;
class QShapeRegion;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
struct IvsAnalyseCaps;
struct IvsAnalyseGlobal;
struct IvsAnalyseModule;
struct IvsAnalyseRule;
struct IvsCalibratePointList;
struct IvsEventHandlerCaps;
struct IvsMasterSlaveCaps;
struct IvsMasterSlaveGlobal;
struct IvsPoint;
struct IvsRuleCaps;
struct IvsSceneCaps;
struct IvsSplitCaps;
struct IvsStaff;
struct NormalRuleItem;

class QIvsMasterSlaveConfigWidget : public QIIvsBaseConfigWidget
{
    Q_OBJECT

public:
    // What a record holds: points of a shape, exclude regions, calibration areas.
    static constexpr int kMaxRecordPoints = 20;
    static constexpr int kMaxRecordExcludeRegions = 10;
    static constexpr int kMaxRecordCalibAreas = 10;
    // Master windows of the master video operator, in the order of the tabs.
    static constexpr int kWindowCalib = 0;
    static constexpr int kWindowDetect = 1;
    static constexpr int kWindowCalibAreas = 2;
    static constexpr int kWindowObjFilter = 3;
    static constexpr int kWindowRule = 4;
    static constexpr int kWindowCustomObjFilter = 5;
    static constexpr int kRuleTab = 4;
    // The speed the calibration page moves the slave dome with.
    static constexpr int kSlaveSpeed = 4;

    explicit QIvsMasterSlaveConfigWidget(QWidget* parent = nullptr);
    ~QIvsMasterSlaveConfigWidget() override;

    bool CheckUI() override;
    // The entry widget's shared rule dialog; not owned.
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);

    // What the editor holds (tests).
    const IvsMasterSlaveCaps* MasterSlaveCaps() const { return m_masterSlaveCaps.get(); }
    const IvsMasterSlaveGlobal* TrackerConfig() const { return m_trackerConfig.get(); }
    const IvsCalibratePointList* CalibPoints() const { return m_calibPoints.get(); }
    const IvsAnalyseGlobal* GlobalConfig() const { return m_config.Global(); }
    const IvsAnalyseModule* ModuleConfig() const { return m_config.Module(); }
    const IvsAnalyseRule* RuleConfig() const { return m_config.Rules(); }
    const IvsSceneCaps* CurrentSceneCaps() const { return m_sceneCaps.get(); }
    QString SceneKey() const;
    QMasterSlaveCalibWidget* CalibWidget() const { return m_widMasterSlaveCalib; }
    QShapeOperator* CalibShapeOperator() { return &m_calibOperator; }
    QShapeOperator* DetectShapeOperator() { return &m_detectOperator; }
    QShapeOperator* RuleShapeOperator() { return &m_ruleOperator; }
    bool IsCalibrationUnsaved() const { return m_bCalibUnsaved; }
    int SlaveChannel() const { return m_channel + 1; }

protected:
    void InitMembers() override;
    bool LoadUI(QString uiDir) override;
    void InitUI() override;
    void InitChannelList() override;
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

public slots:
    // Calibration areas and staffs.
    void CurCalibShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void CalibShapeDrawStateChanged(eDrawState current, eDrawState previous);
    // Detection module.
    void CurDetectShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    // Calibration areas: the staff test.
    void TestStaffDrawStateChanged(eDrawState current, eDrawState previous);
    // Rules: the direction marks of the current rule follow its parameters.
    void CurRuleParamChanged(const QString& name = QString(), int value = 0);

    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_stackedRuleWidget_currentChanged(int index);
    void on_m_cmbSceneType_currentIndexChanged(int index);

    void on_m_trCalibDetail_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_m_trCalibDetail_itemSelectionChanged();
    void on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_m_trDetectRegion_itemSelectionChanged();
    void on_m_tblRulesWidget_currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void on_m_tblRulesWidget_itemSelectionChanged();
    void on_m_cmbRuleType_currentIndexChanged(int index);
    void on_m_edtRuleName_textEdited(const QString& text);

    void on_m_btnResetDefaultParam_clicked();
    void on_m_btnRedrawBG_clicked();

    void on_m_btnAddCalib_clicked();
    void on_m_btnAddVerStaff_clicked();
    void on_m_btnAddHorStaff_clicked();
    void on_m_btnRedrawCalib_clicked();
    void on_m_btnDeleteCalib_clicked();
    void on_m_btnSaveCalib_clicked();
    void on_m_btnTestVerCalib_clicked();
    void on_m_btnTestHorCalib_clicked();

    void on_m_btnAddDetect_clicked();
    void on_m_btnAddExclude_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();

    void on_m_btnAddRule_clicked();
    void on_btnDelRuleItem_clicked(int row);
    void on_m_btnRuleConfig_clicked();
    void on_m_btnReDrawRule_clicked();
    void on_m_btnClearRule_clicked();
    void on_m_rdGlobalObjFilter_clicked();
    void on_m_rdCustomObjFilter_clicked();
    void on_ctrlCustomObjFilterBack_clicked(bool use);

protected:
    // --- form, combos, limits (main file) --------------------------------------------------------------
    void ClearFormPointers();
    void BindChildren();
    void InitComboItems();
    void InitInputLimits();
    QIvsVideoOperator* MasterOperator() const;
    QIvsVideoOperator* SlaveOperator() const;

    // --- loading, saving, validation, scene type (_load, _save) ----------------------------------------
    void FillSceneTypeCombo();
    void FillTrackingModeCombo();
    void UpdateCapabilityVisibility();
    void ShowTrackerConfig();
    void GetTrackerFromUI();
    // The analysis capability record's entry of the scene type into the current-scene record.
    bool SelectSceneCaps(const QByteArray& sceneType);

    // --- calibration areas and staffs (_calibration) ---------------------------------------------------
    QTreeWidgetItem* AddCalibArea(const IvsPoint* points, int count);
    QTreeWidgetItem* AddStaff(QTreeWidgetItem* areaItem, double length, int kind, const IvsStaff* staff);
    void AddTestLines(QTreeWidgetItem* areaItem);
    void ShowScene();
    void GetGlobalFromUI();
    bool CheckCalibration();
    // One step of ClearConfigUI: tree items, their records and shapes.
    void ClearCalibration();
    // The staff test: the area's test line drawn alone, and everything shown again.
    void StartStaffTest(bool vertical);
    void EndStaffTest();
    void MakeNewCalibItemCurrent(QTreeWidgetItem* item);

    // --- detection module (_module) ---------------------------------------------------------------------
    QTreeWidgetItem* AddDetectRegion(const IvsPoint* points, int count);
    QTreeWidgetItem* AddExcludeRegion(QTreeWidgetItem* detectItem, const IvsPoint* points, int count);
    void ShowModule();
    void GetModuleFromUI();
    bool CheckObjectFilters();
    // One step of ClearConfigUI.
    void ClearDetectRegions();

    // --- rules (_rules) -----------------------------------------------------------------------------------
    NormalRuleItem* CreateRuleItem(uint64_t ruleType, const void* source, int capIndex);
    QRuleItemWidget* AddRuleRow(uint64_t ruleType, const void* source, int capIndex);
    void RemoveRuleRow(int row);
    QString NextRuleName() const;
    int FirstFreeRuleEntry() const;
    void FillRuleTypeCombo(int capIndex);
    void ShowRules();
    void ShowRuleInfo(NormalRuleItem* item);
    void GetRulesFromUI();
    void GetRuleFromUI(NormalRuleItem* item);
    bool CheckRules();
    // One step of UpdateConfigUI: rule counts to zero and the rule types of the scene.
    void ResetRuleTypes();
    // One step of ClearConfigUI: the rule shape operator, every rule item and every row.
    void ClearRules();
    // The row made current with the checks off, and shown also when it was current already.
    void ShowRuleRow(int row);

    // Form and its bound children.
    QComboBox* m_cmbSceneType = nullptr;
    QTabWidget* m_tabMainWidget = nullptr;
    QMasterSlaveCalibWidget* m_widMasterSlaveCalib = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QTreeWidget* m_trDetectRegion = nullptr;
    QDrawWidget* m_videoWidget_Calib = nullptr;
    QCheckBox* m_ckPlayPauseCalib = nullptr;
    QDoubleSpinBox* m_dspVerRealLength = nullptr;
    QDoubleSpinBox* m_dspHorRealLength = nullptr;
    QTreeWidget* m_trCalibDetail = nullptr;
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
    QLabel* m_labJitter = nullptr;
    QSpinBox* m_spJitter = nullptr;
    QSlider* m_hSliderSensitivity = nullptr;
    QCheckBox* m_ckDejitter = nullptr;
    QLabel* m_labDetectBalance = nullptr;
    QComboBox* m_cmbDetectBalance = nullptr;
    QComboBox* m_cmbZoomType = nullptr;
    QComboBox* m_cmbTrackingMode = nullptr;
    QSpinBox* m_spPollTrackTime = nullptr;
    QSpinBox* m_spSelectPointTrackTime = nullptr;
    QSlider* m_hsTrackZoomLevel = nullptr;

    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;
    QShapeOperator m_calibOperator;
    QShapeOperator m_detectOperator;
    QShapeOperator m_ruleOperator;

    // Guards of the handlers (start values in InitMembers).
    bool m_bSceneComboReady = true;          // off while the scene combo or the scene is refilled
    bool m_bCalibFromOperator = false;       // shape-to-tree selection running
    bool m_bCalibTreeEnabled = true;         // the tree handler acts
    bool m_bCalibTreeHandling = false;       // the tree handler runs
    bool m_bCalibReselect = false;           // the previous item is made current again once settled
    bool m_bDetectFromOperator = false;      // shape-to-tree selection running
    bool m_bDetectFromTree = false;          // tree-to-shape selection running
    bool m_bDetectReselect = false;
    bool m_bRuleTypeComboReady = false;      // set once a rule is shown
    bool m_bTakeNextRuleChange = true;       // the next row change is not skipped
    bool m_bRuleReselect = false;
    bool m_bRuleChecksEnabled = true;
    QTreeWidgetItem* m_pCalibRestoreItem = nullptr;
    QTreeWidgetItem* m_pDetectRestoreItem = nullptr;

    bool m_bCalibUnsaved = false;
    QTreeWidgetItem* m_pTestArea = nullptr;

    // Records.
    std::unique_ptr<IvsMasterSlaveCaps> m_masterSlaveCaps;
    std::unique_ptr<IvsAnalyseCaps> m_caps;
    std::unique_ptr<IvsEventHandlerCaps> m_alarmCaps;
    std::unique_ptr<IvsSplitCaps> m_splitCaps;
    std::unique_ptr<IvsSceneCaps> m_sceneCaps;
    std::unique_ptr<IvsCalibratePointList> m_calibPoints;
    std::unique_ptr<IvsMasterSlaveGlobal> m_trackerConfig;
    // "VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule" with the rule buffer.
    IvsAnalyseConfigSet m_config;

    // Rules per rule entry of the current-scene capability record.
    QVector<int> m_ruleCounts;
    // Stored rules the page cannot build: written back as they were read.
    QList<NormalRuleKept> m_keptRules;
};
