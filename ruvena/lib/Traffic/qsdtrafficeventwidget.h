#pragma once
// The multi-scene traffic page of a speed dome: up to three scenes, each on a dome preset, and per scene its
// lanes, its calibration area with two staffs, its detect region with exclude regions, two or three
// reference sizes, its rules and its day and night times. Form "QSDTrafficEventWidget.ui" of the form
// folder; the intelligent-tracking traffic editor's form names the class and the loader builds it.
//
// The host owns every record. The page builds its own per-scene objects from the records the host hands it
// after a load (LoadLanes ... LoadTrafficFlowStat, on the host's load thread), and writes them back into the
// host's records before a save (GetSceneRecord ... GetTrafficFlowStat). It talks to the dome itself only for
// the scenes' presets and to the device for the calibration test. A form without every bound child makes
// the page ignore the host's calls.
#include <cstdint>

#include <QButtonGroup>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include "Device/civsdevicesdk.h"
#include "Drawing/qishapebase.h"
#include "Drawing/qshapeoperator.h"
#include "Traffic/sdtrafficitems.h"

class DetectRegionTree;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QDrawWidget;
class QIvsVideoOperator;
class QLineEdit;
class QPTZDrawWidget;
class QPushButton;
class QRadioButton;
class QRuleConfigDialog;
class QRuleItemWidget;
class QShapeRectangular;
class QShapeRegion;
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
struct IvsAnalyseModuleEntry;
struct IvsAnalyseRule;
struct IvsCalibrateArea;
struct IvsIntelliTrackScene;
struct IvsLane;
struct IvsSceneCaps;
struct IvsSplitCaps;
struct IvsTrackScene;
struct IvsTrafficFlowStat;

class QSDTrafficEventWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxScenes = 3;
    static constexpr int kMaxPresets = 10;
    static constexpr int kMaxLanes = 8;
    static constexpr int kMaxReferSizes = 3;
    static constexpr int kMaxRulesInAll = 32;
    static constexpr int kMaxFlowLane = 7;
    // Pages of the main tab with a video window, and the windows in the order the video operator holds them.
    enum Page { kPageScene = 0, kPageLane, kPageDetect, kPageCalib, kPageReferSize, kPageRule, kVideoPages };
    // The shape operators, in this order.
    enum Operator { kOpScene = 0, kOpLane, kOpCalib, kOpDetect, kOpReferSize, kOpRule, kOperatorCount };

    explicit QSDTrafficEventWidget(QWidget* parent = nullptr);
    ~QSDTrafficEventWidget() override;

    // --- host interface, in the order the host calls it ---------------------------------------------------
    void InitView(const QString& uiDir, const QString& styleSheet);
    bool LoadUI(const QString& uiDir);
    // The form and every bound child exist.
    bool CheckUI() const;
    void SetVideoOperator(QIvsVideoOperator* videoOperator);
    void SetCapabilities(IvsAnalyseCaps* analyseCaps, IvsSplitCaps* splitCaps, IvsSceneCaps* sceneCaps);
    void SetSceneRecord(IvsIntelliTrackScene* sceneRecord);
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    void ClearConfigUI();
    void ResetUI();
    // Load thread: only the per-scene maps and their shapes are built.
    void LoadLanes(const IvsAnalyseGlobal* global);
    void LoadCalibrations(const IvsAnalyseGlobal* global);
    void LoadDayNightTimes(const IvsAnalyseGlobal* global);
    void LoadDetectRegions(const IvsAnalyseModule* module);
    void LoadReferenceSizes(const IvsAnalyseModule* module);
    // False when a stored rule cannot be built (its scene's list then holds none of it).
    bool LoadRules(const IvsAnalyseRule* ruleRecord);
    // False on a lane above 7 or an entry whose rule cannot be built.
    bool LoadTrafficFlowStat(const IvsTrafficFlowStat* flowRecord);
    void UpdateConfigUI();
    void SetDeviceInfo(long loginHandle, int channel);
    void SetPtzDevice(long domeHandle, long domeAddress);
    void ShowScenes();
    void OpenVideo();
    bool CheckConfig();
    void GetSceneRecord(IvsIntelliTrackScene* sceneRecord);
    void GetGlobalConfig(IvsAnalyseGlobal* global);
    void GetModuleConfig(IvsAnalyseModule* module);
    void GetRuleConfig(IvsAnalyseRule* ruleRecord);
    void GetTrafficFlowStat(IvsTrafficFlowStat* flowRecord);
    void SetCalibrationChanged(bool changed);

    // --- for the host's tests -----------------------------------------------------------------------------
    QShapeOperator* GetShapeOperator(int which) { return &m_operators[which]; }
    int GetCurrentScene() const { return m_nCurrentScene; }
    bool IsCalibrationChanged(int preset) const { return m_calibChanged.value(preset, false); }

public slots:
    void on_m_tabMainWidget_currentChanged(int index);

    // Scenes, presets, day and night times.
    void on_m_cmbScene_currentIndexChanged(int index);
    void on_m_tblSceneWidget_itemChanged(QTableWidgetItem* item);
    void on_m_tblSceneWidget_currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void on_m_tblSceneWidget_itemSelectionChanged();
    void on_m_btnAddScene_clicked();
    void on_m_btnDeleteScene_clicked();
    void on_m_btnSaveScene_clicked();
    void on_m_hsSpeed_valueChanged(int value);

    // Calibration, detect regions, reference sizes.
    void CurCalibShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void CurDetectShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void CalibShapeDrawStateChanged(eDrawState current, eDrawState previous);
    void TestStaffDrawStateChanged(eDrawState current, eDrawState previous);
    void on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_m_trDetectRegion_itemSelectionChanged();
    void on_m_dspVerRealLength_editingFinished();
    void on_m_dspHorRealLength_editingFinished();
    void on_m_btnAddCalib_clicked();
    void on_m_btnRedrawCalib_clicked();
    void on_m_btnDeleteCalib_clicked();
    void on_m_btnTestCalib_clicked();
    void on_m_btnAddDetect_clicked();
    void on_m_btnAddExclude_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();
    void on_m_btnAddReferSize_clicked();
    void on_m_btnRedrawReferSize_clicked();
    void on_m_btnClearReferSize_clicked();

    // Lanes.
    void CurLaneLineShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);
    void on_m_tblLaneLineWidget_itemSelectionChanged();
    void on_m_cmbDriveDirection_currentIndexChanged(int index);
    void on_m_edtUpGoing_textEdited(const QString& text);
    void on_m_edtDownGoing_textEdited(const QString& text);
    void on_m_btnAddLaneLine_clicked();
    void on_m_btnRedrawLaneLine_clicked();
    void on_m_btnDeleteLaneLine_clicked();

    // Rules.
    void on_m_tblRulesWidget_currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void on_m_tblRulesWidget_itemSelectionChanged();
    void on_m_cmbRuleType_currentIndexChanged(int index);
    void on_m_edtRuleName_textEdited(const QString& text);
    void on_m_btnAddRule_clicked();
    void on_ckRuleEnable_clicked(int row);
    void on_btnDelRuleItem_clicked(int row);
    void on_m_btnRuleConfig_clicked();
    void on_m_btnReDrawRule_clicked();
    void on_m_btnClearRule_clicked();

private:
    void InitUI();
    // The scene check of one row (-1: every row), steps in a fixed order; the first failure shows its
    // warning.
    bool CheckScene(int row);
    // Every scene, not only the current one, has what the global record needs of it.
    bool CheckEveryScene();
    // Preset of the record's n-th scene (0-based), 0 outside the record.
    int RecordScenePreset(int index) const;
    bool IsRecordScene(int preset) const;
    // Shape point maximum: the capability's, never more than a record holds.
    int MaxRegionPoints() const;
    int MaxExcludeRegions() const;

    // Scenes (scenes.cpp).
    void AddSceneRow(const IvsTrackScene* element);
    int NextScenePreset() const;
    QString NextSceneName() const;
    SDTrafficScene* SceneAtRow(int row) const;
    SDTrafficScene* CurrentSceneObject() const;
    int SceneRowOfPreset(int preset) const;
    QList<QComboBox*> SceneSelectors() const;
    void SelectSceneInSelectors(SDTrafficScene* scene);
    void ShowSceneContent();
    void EnsureSceneEntries(int preset);
    void DeleteSceneObjects(int preset);
    void ShowDayNightTimes();
    SDDayNightTimes ShownDayNightTimes() const;
    bool CheckDayNightTimes();
    void SaveDayNightTimes();
    bool CheckSceneNames(int row);

    // Lanes (lanes.cpp).
    SDTrafficLane* CreateLane(const IvsLane* element);
    void AddLaneRow(SDTrafficLane* lane);
    void ShowLanes();
    void RenameLaneRows();
    SDTrafficLane* LaneOfItem(QTableWidgetItem* item) const;
    void WriteLanes(const QList<SDTrafficLane*>& lanes, int32_t* laneCount, IvsLane* elements);
    bool CheckLaneDrawing();

    // Calibration, detect regions, reference sizes (regions.cpp).
    SDTrafficCalibration* CreateCalibration(const IvsCalibrateArea* area);
    void ShowCalibration();
    void WriteCalibration(const SDTrafficCalibration* calibration, IvsCalibrateArea* area);
    QShapeRegion* CreateDetectRegion(const IvsAnalyseModuleEntry* module);
    void ShowDetectRegion();
    DetectRegionTree DetectTree();
    QTreeWidgetItem* FindDetectItem(QIShapeBase* shape) const;
    QShapeRectangular* AddReferenceSize(QList<QShapeRectangular*>& list, const int* centre, const float* size);
    void ShowReferenceSizes();
    bool CheckCalibration();
    bool CheckDetectRegion();
    bool CheckReferenceSizes();
    bool CheckRuleShapesInside();

    // Rules (rules.cpp).
    // A rule of the type: its capability entry's index (-1: looked up by type), a copy of source or the
    // type's new values for the scene; null when it cannot be built.
    SDTrafficRule* CreateRule(int ruleType, int capIndex, const IvsRuleRecord* source, int scene);
    QString NextRuleName(int scene) const;
    void AddRuleRow(SDTrafficRule* rule);
    void ShowRules();
    void ShowRule(SDTrafficRule* rule);
    void UpdateRuleRecord(SDTrafficRule* rule, int scene);
    void FreeRule(SDTrafficRule* rule);
    // Every rule of the scene with a reference shape imitates the scene's detect region (none: nothing).
    void ShowDetectRegionInRules(int scene, QShapeRegion* region);
    SDTrafficRule* RuleAtRow(int row) const;
    QRuleItemWidget* RuleRowWidget(int row) const;
    bool CheckRules();
    bool CheckRuleLanes();

    // Form and its bound children.
    QWidget* m_form = nullptr;
    QTabWidget* m_tabMainWidget = nullptr;
    QPTZDrawWidget* m_videoWidget_PTZScene = nullptr;
    QTableWidget* m_tblSceneWidget = nullptr;
    QPushButton* m_ptzButtons[10] = {};
    QSlider* m_hsSpeed = nullptr;
    QDrawWidget* m_videoWidget_Lane = nullptr;
    QComboBox* m_cmbScene_Lane = nullptr;
    QTableWidget* m_tblLaneLineWidget = nullptr;
    QComboBox* m_cmbDriveDirection = nullptr;
    QLineEdit* m_edtUpGoing = nullptr;
    QLineEdit* m_edtDownGoing = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QComboBox* m_cmbScene_Detect = nullptr;
    QTreeWidget* m_trDetectRegion = nullptr;
    QDrawWidget* m_videoWidget_Calib = nullptr;
    QCheckBox* m_ckPlayPauseCalib = nullptr;
    QComboBox* m_cmbScene_Calib = nullptr;
    QDoubleSpinBox* m_dspVerRealLength = nullptr;
    QDoubleSpinBox* m_dspHorRealLength = nullptr;
    QDrawWidget* m_videoWidget_ReferSize = nullptr;
    QCheckBox* m_ckPlayPauseReferSize = nullptr;
    QComboBox* m_cmbScene_ReferSize = nullptr;
    QStackedWidget* m_stackedRuleWidget = nullptr;
    QWidget* m_ruleInfoPage = nullptr;
    QDrawWidget* m_videoWidget_Rule = nullptr;
    QComboBox* m_cmbScene_Rule = nullptr;
    QTableWidget* m_tblRulesWidget = nullptr;
    QLineEdit* m_edtRuleName = nullptr;
    QComboBox* m_cmbRuleType = nullptr;
    QWidget* m_widObjFilterBG = nullptr;
    QRadioButton* m_rdGlobalObjFilter = nullptr;
    QRadioButton* m_rdCustomObjFilter = nullptr;
    QWidget* m_customObjFilterPage = nullptr;
    QComboBox* m_cmbScene_Param = nullptr;
    // Day start, day end, night start, night end: hour and minute each.
    QComboBox* m_timeCombos[8] = {};

    // Members of the page.
    QButtonGroup m_ptzGroup;
    QShapeOperator m_operators[kOperatorCount];
    CIvsDeviceSdk m_deviceSdk;
    IvsAnalyseCaps* m_pAnalyseCaps = nullptr;
    IvsSplitCaps* m_pSplitCaps = nullptr;
    IvsSceneCaps* m_pSceneCaps = nullptr;
    IvsIntelliTrackScene* m_pSceneRecord = nullptr;
    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;
    long m_loginHandle = 0;
    int m_channel = 0;
    long m_domeHandle = 0;
    long m_domeAddress = 0;
    QIvsVideoOperator* m_pVideoOperator = nullptr;
    int m_nCurrentScene = -1;
    bool m_bActive = false;
    // A stored rule or flow-state entry could not be built: the rules shown are not the device's.
    bool m_bRulesIncomplete = false;

    // Guards: the page changes a control itself, a refused change is put back and re-selected once.
    bool m_bSceneGuard = false;
    bool m_bSceneReselect = false;
    bool m_bSceneCheckOff = false;
    bool m_bSelectorGuard = false;
    bool m_bLaneGuard = false;
    bool m_bLaneReselect = false;
    bool m_bLaneFromPage = false;     // the page moves operator 1's selection: no reverse notification
    bool m_bDriveGuard = false;
    bool m_bDetectGuard = false;
    bool m_bDetectReselect = false;
    bool m_bDetectFromPage = false;
    bool m_bRuleGuard = false;
    bool m_bRuleReselect = false;
    bool m_bRuleNameCheckOff = false;
    bool m_bRuleTypeGuard = false;

    // Per-scene state, keyed by the scene's preset.
    QMap<int, bool> m_calibChanged;
    QMap<int, QList<SDTrafficLane*>> m_lanes;
    QMap<int, SDTrafficCalibration*> m_calibrations;
    QMap<int, QShapeRegion*> m_detectRegions;
    QMap<int, QList<QShapeRectangular*>> m_referSizes;
    QMap<int, QList<SDTrafficRule*>> m_rules;
    QMap<int, SDDayNightTimes> m_dayNight;
};
