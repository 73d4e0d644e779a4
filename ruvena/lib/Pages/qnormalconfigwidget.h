#pragma once
// The general rules page of one scene: the detection region with its exclusion regions, the scene
// calibration (areas with their staffs, tested on the device), the global object size filter and the rules
// with their shapes over the live video. Form "QNormalConfigWidget.ui" of the form folder; the editors' forms
// name the class and the loader builds it and calls InitView.
//
// The host owns every capability and configuration record; the page keeps pointers to them, fills its
// controls from them and writes the controls back only when the host asks (Get...FromUI). The page talks to
// the device itself only to reset the analyser's internal options (and read back its defaults) and to test a
// calibration staff.
#include <cstdint>

#include <QList>
#include <QString>
#include <QVector>
#include <QWidget>

#include "Device/civsdevicesdk.h"
#include "Drawing/qishapebase.h"
#include "Drawing/qshapeoperator.h"
#include "Entry/ruvenawidget_types.h"
#include "Pages/calibareaitem.h"
#include "Pages/normalrulebuffer.h"
#include "Pages/normalruletypes.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QDrawWidget;
class QIvsVideoOperator;
class QLabel;
class QLineEdit;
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
struct IvsCalibrateArea;
struct IvsPoint;
struct IvsRuleCaps;
struct IvsSceneCaps;
struct IvsSplitCaps;
struct IvsStaff;
struct NormalRuleItem;

class QNormalConfigWidget : public QWidget {
    Q_OBJECT
public:
    // What a record can hold: points of a shape, exclusion regions, calibration areas.
    static constexpr int kMaxRecordPoints = 20;
    static constexpr int kMaxRecordExcludeRegions = 10;
    static constexpr int kMaxRecordCalibAreas = 10;
    // Children the form must give the page.
    static constexpr int kBoundChildCount = 28;

    explicit QNormalConfigWidget(QWidget* parent = nullptr);
    ~QNormalConfigWidget() override;

    // --- host interface -----------------------------------------------------------------------------------
    // LoadUI, and when the form is complete InitUI and the style.
    void InitView(const QString& uiDir, const QString& styleSheet);
    bool LoadUI(const QString& uiDir);
    // The form and all bound children exist and both filter children pass their own check.
    bool CheckUI() const;
    void SetVideoOperator(QIvsVideoOperator* videoOperator);
    void SetCapabilities(IvsAnalyseCaps* analyseCaps, IvsSplitCaps* splitCaps, IvsSceneCaps* sceneCaps);
    void SetGlobalConfig(IvsAnalyseGlobal* global);
    void SetModuleConfig(IvsAnalyseModule* module);
    void SetRuleConfig(IvsAnalyseRule* ruleList);
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    void SetDeviceInfo(long loginHandle, int channel);
    void UpdateCapabilityUI();
    // Calibration, then the module part, then the rules.
    void UpdateConfigUI();
    void ClearConfigUI();
    void ResetUI();
    void OpenVideo();
    bool CheckConfig();
    void GetGlobalConfigFromUI(IvsAnalyseGlobal* global);
    void GetModuleConfigFromUI(IvsAnalyseModule* module);
    void GetRuleConfigFromUI(IvsAnalyseRule* ruleList);
    void SetCalibrationChanged(bool changed) { m_bCalibrationChanged = changed; }
    bool IsCalibrationChanged() const { return m_bCalibrationChanged; }

    // --- for the host's tests and neighbours --------------------------------------------------------------
    QShapeOperator* GetDetectOperator() { return &m_detectOperator; }
    QShapeOperator* GetCalibOperator() { return &m_calibOperator; }
    QShapeOperator* GetRuleOperator() { return &m_ruleOperator; }
    CalibAreaItem* GetAreaUnderTest() const { return m_pTestArea; }

signals:
    // 5 when a stored or requested rule cannot be built.
    void IvsConfigResult(IvsSettingResult result);

public slots:
    void CurCalibShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void CalibShapeDrawStateChanged(eDrawState current, eDrawState previous);
    void CurDetectShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void TestStaffDrawStateChanged(eDrawState current, eDrawState previous);
    void CurRuleParamChanged(const QString& name = QString(), int value = 0);

    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_stackedRuleWidget_currentChanged(int index);
    void on_m_btnResetDefaultParam_clicked();

    // Calibration tab.
    void on_m_trCalibDetail_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_m_trCalibDetail_itemSelectionChanged();
    void on_m_btnAddCalib_clicked();
    void on_m_btnAddVerStaff_clicked();
    void on_m_btnAddHorStaff_clicked();
    void on_m_btnRedrawCalib_clicked();
    void on_m_btnDeleteCalib_clicked();
    void on_m_btnTestVerCalib_clicked();
    void on_m_btnTestHorCalib_clicked();

    // Detection region tab.
    void on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_m_trDetectRegion_itemSelectionChanged();
    void on_m_btnAddDetect_clicked();
    void on_m_btnAddExclude_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();

    // Rules (rule tab) -- slots
    void on_m_tblRulesWidget_currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void on_m_tblRulesWidget_itemSelectionChanged();
    void on_m_cmbRuleType_currentIndexChanged(int index);
    void on_m_edtRuleName_textEdited(const QString& text);
    void on_m_btnAddRule_clicked();
    void on_btnDelRuleItem_clicked(int row);
    void on_m_btnRuleConfig_clicked();
    void on_m_btnReDrawRule_clicked();
    void on_m_btnClearRule_clicked();
    void on_m_rdGlobalObjFilter_clicked();
    void on_m_rdCustomObjFilter_clicked();
    void on_ctrlCustomObjFilterBack_clicked(bool custom);
    // end of Rules (rule tab) -- slots

private:
    // Gives the tabs not shown the shown tab's geometry and lays them out, so that their canvases have their
    // final size when the device's shapes are converted to pixels.
    void SizeHiddenTabs();
    void InitUI();
    // Ready flag off, everything of the page cleared, flag on again.
    void ClearContent();
    // The window of the video operator that the main tab (and the rule tab's stacked page) shows.
    void ShowCurrentVideoWindow();
    // Exclusion regions the device takes (more may be drawn than the record holds).
    int MaxExcludeRegions() const;

    // Module part of UpdateConfigUI.
    void UpdateModuleConfigUI();
    bool ShowDeviceDefaultParams();

    // Detection region and exclusion regions.
    QTreeWidgetItem* AddDetectRegion(const IvsPoint* points, int count);
    QTreeWidgetItem* AddExcludeRegion(QTreeWidgetItem* detectItem, const IvsPoint* points, int count);
    void RenumberExcludeRegions(QTreeWidgetItem* detectItem);
    void ClearDetectRegions();
    QTreeWidgetItem* FindDetectItem(QIShapeBase* shape) const;

    // Calibration.
    void UpdateGlobalConfigUI();
    QTreeWidgetItem* AddCalibArea(const IvsPoint* points, int count);
    QTreeWidgetItem* AddStaff(QTreeWidgetItem* areaItem, double length, int type, const IvsStaff* staff);
    void CreateTestStaffs(CalibAreaItem* area);
    bool CheckCalibration();
    void ClearCalibration();
    void GetCalibrationFromUI(IvsAnalyseGlobal* global);
    void EndTestView();
    void StartTestStaff(bool vertical);
    // A staff of the type (StaffItem) in the current item's area, while it has fewer than its limit.
    void AddStaffToCurrentArea(int type);
    CalibAreaItem* AreaOfItem(QTreeWidgetItem* item) const;

    // Rules (rule tab) -- operations
    // A new rule of the type (the capability entry's index, or -1 for the scene's first entry of the type),
    // copied from source when given (at most sourceSize bytes of it; -1 for a whole record) or with the
    // type's defaults; null, after telling the operator and the host, when it cannot be built.
    NormalRuleItem* CreateRule(uint64_t ruleType, const void* source, int capIndex, int sourceSize = -1);
    bool AddRule(uint64_t ruleType, const void* source, int capIndex, int sourceSize = -1);
    void DeleteRule(int row);
    void ShowRuleDetail(NormalRuleItem* item);
    QString MakeDefaultRuleName() const;
    void FillRuleTypeCombo(int keepIndex);
    int FirstAvailableRuleType() const;
    void GetRuleFromUI(NormalRuleItem* item);
    void UpdateRuleConfigUI();
    void ClearRules();
    bool CheckRules();
    bool CheckObjectFilterCalibration();
    void SetLineDirection(QShapeLine* line, int direction);
    void SetRegionDirection(QShapeRegion* region, int direction);
    NormalRuleItem* RuleItemAt(int row) const;
    // Its record, shapes and itself; the rule operator must have forgotten the shapes.
    void FreeRuleItem(NormalRuleItem* item);

    int RuleCapsCount() const;
    const IvsRuleCaps* RuleCapsAt(int capIndex) const;
    bool IsSingleInstanceCaps(int capIndex) const;
    int RuleCounter(int capIndex) const;
    void ChangeRuleCounter(int capIndex, int delta);
    bool IsPrisonScene() const;
    int MaxRuleCount() const;
    NormalRuleLimits RuleLimits() const;
    bool HasCalibrationArea() const;
    QRuleItemWidget* RuleRowWidget(int row) const;
    NormalRuleItem* CurrentRuleItem() const;
    QList<NormalRuleItem*> RuleItems() const;
    bool RuleNameTakenByOtherRow(const QString& name, int row) const;
    void SetCurrentRuleRowByPage(int row);
    // While the custom filter page is shown, the current rule's filter record takes what it shows.
    void TakeCustomFilterOfCurrentRule();
    // end of Rules (rule tab) -- operations

    // Form and its bound children.
    QWidget* m_form = nullptr;
    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QTreeWidget* m_trDetectRegion = nullptr;
    QWidget* m_wSceneCalib = nullptr;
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
    QCheckBox* m_ckAntiDisturbance = nullptr;
    QLabel* m_labDetectBalance = nullptr;
    QComboBox* m_cmbDetectBalance = nullptr;

    // Canvases' operators, the device and the host's video operator.
    QShapeOperator m_calibOperator;
    QShapeOperator m_detectOperator;
    QShapeOperator m_ruleOperator;
    CIvsDeviceSdk m_deviceSdk;
    long m_loginHandle = 0;
    int m_channel = 0;
    QIvsVideoOperator* m_pVideoOperator = nullptr;

    // The host's records (never owned).
    IvsAnalyseCaps* m_pAnalyseCaps = nullptr;
    IvsSplitCaps* m_pSplitCaps = nullptr;
    IvsSceneCaps* m_pSceneCaps = nullptr;
    IvsAnalyseGlobal* m_pGlobalConfig = nullptr;
    IvsAnalyseModule* m_pModuleConfig = nullptr;
    IvsAnalyseRule* m_pRuleConfig = nullptr;
    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;

    QString m_strCalibTabTitle;
    CalibAreaItem* m_pTestArea = nullptr;

    // Guards of the page's own handlers.
    bool m_bReady = false;
    bool m_bCalibrationChanged = false;
    bool m_bCalibTreeSelecting = false;     // the tree handler itself selects a shape
    bool m_bCalibFromOperator = false;      // the current item changes because the operator's shape did
    bool m_bCalibRestoring = false;         // the page itself puts the previous item back
    bool m_bCalibReselect = false;          // ... and makes it current once more when the selection settles
    QTreeWidgetItem* m_pCalibRestoreItem = nullptr;
    bool m_bDetectFromOperator = false;
    bool m_bDetectRestoring = false;
    bool m_bDetectReselect = false;
    QTreeWidgetItem* m_pDetectRestoreItem = nullptr;

    // Rules (rule tab) -- members
    QVector<int> m_ruleCounters;            // rules per capability index of the scene's rule types
    bool m_bFillingRuleTypes = false;       // FillRuleTypeCombo runs, or the page selects the rule's type
    bool m_bRowChangeByPage = false;        // add, delete or load changes the current row: no checks
    bool m_bRowRestoring = false;           // ignore the change a refused row change causes, once
    bool m_bRestoreRuleSelection = false;   // after a refused change, the selection follows the current row
    QList<NormalRuleKept> m_keptRules;      // stored rules the page cannot build, written back as read
    // end of Rules (rule tab) -- members
};
