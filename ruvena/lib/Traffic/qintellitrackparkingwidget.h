#pragma once
// The parking page of the intelligent-tracking speed-dome editor for the "Traffic" scene type: up to ten
// scenes, each on a dome preset; the one scene the dome keeps or a tour through scenes; up to eight lanes per
// scene with their line types; and per scene its U-turn, retrograde, parking and over-yellow-line rules.
// Form "QIntelliTrackParkingWidget.ui" of the form folder; the host's form names the class and the loader
// builds it.
//
// The host owns every record, the video operator and the rule dialog; the page keeps pointers to them. It
// builds its lanes and rules from the records on the host's load thread (LoadLanes, LoadRules), shows them
// afterwards (ShowConfig) and writes them back before a save (GetSceneFromUI, GetGlobalFromUI,
// GetRulesFromUI). It talks to the dome itself only for the scenes' presets. A form without every bound child
// makes the page ignore the host's calls.
#include <cstdint>

#include <QButtonGroup>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include "Device/civsdevicesdk.h"
#include "Drawing/qshapeoperator.h"
#include "Records/ivsrulebuffer.h"
#include "Traffic/parkingitems.h"

class QComboBox;
class QDrawWidget;
class QIShapeBase;
class QIvsVideoOperator;
class QLineEdit;
class QPTZDrawWidget;
class QPushButton;
class QRadioButton;
class QRadioItemWidget;
class QRuleConfigDialog;
class QRuleItemWidget;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTourPosItemWidget;
struct IvsAnalyseCaps;
struct IvsAnalyseGlobal;
struct IvsAnalyseRule;
struct IvsIntelliTrackScene;
struct IvsLane;
struct IvsSceneCaps;
struct IvsSplitCaps;
struct IvsTrackScene;

class QIntelliTrackParkingWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxScenes = 10;
    static constexpr int kMaxTourPoints = 10;
    static constexpr int kMaxLanes = 8;
    static constexpr int kMaxRulesInAll = 32;
    // Tabs of m_tabMainWidget, each with its own video window.
    enum Tab { kTabScene = 0, kTabLane, kTabTour, kTabRule };
    // The shape operators, in the order the video operator holds their windows.
    enum Operator { kOpPtz = 0, kOpLane, kOpTour, kOpRule, kOperatorCount };

    explicit QIntelliTrackParkingWidget(QWidget* parent = nullptr);
    ~QIntelliTrackParkingWidget() override;

    // --- host interface, in the order the host calls it ---------------------------------------------------
    void InitView(const QString& uiDir, const QString& styleSheet);
    bool LoadUI(const QString& uiDir);
    // The form and every bound child exist.
    bool CheckUI() const;
    void SetVideoOperator(QIvsVideoOperator* videoOperator);
    void SetCaps(IvsAnalyseCaps* analyseCaps, IvsSplitCaps* splitCaps, IvsSceneCaps* sceneCaps);
    void SetSceneRecord(IvsIntelliTrackScene* sceneRecord);
    void SetGlobalRecord(IvsAnalyseGlobal* global);
    void SetRuleRecord(IvsAnalyseRule* ruleRecord);
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    void ClearConfigUI();
    void ResetUI();
    bool SetReady(bool ready);
    // Load thread: only the lane and rule maps and their shapes are built.
    void LoadLanes(const IvsAnalyseGlobal* global);
    bool LoadRules(const IvsAnalyseRule* ruleRecord);
    void UpdateConfigUI();
    void SetDevice(int login, int channel);
    void SetSceneCategory(const QString& category);
    void ShowConfig();
    void OpenVideo();
    bool CheckConfig();
    void GetSceneFromUI(IvsIntelliTrackScene* sceneRecord);
    void GetGlobalFromUI(IvsAnalyseGlobal* global);
    void GetRulesFromUI(IvsAnalyseRule* ruleRecord);

    // --- for the host's tests -----------------------------------------------------------------------------
    QShapeOperator* GetShapeOperator(int which) { return &m_operators[which]; }
    int GetCurrentSceneId() const { return m_nCurrentSceneId; }
    QString GetSceneCategory() const { return m_strCategory; }
    bool IsReady() const { return m_bReady; }

public slots:
    void on_m_tabMainWidget_currentChanged(int index);

    // Scenes, presets and tours.
    void on_m_btnAddScene_clicked();
    void on_m_btnDeleteScene_clicked();
    void on_m_btnSaveScene_clicked();
    void on_m_hsSpeed_valueChanged(int value);
    void on_m_btnAddTourPos_clicked();
    void on_m_btnDeleteTourPos_clicked();
    void on_m_tblSceneWidget_currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void on_m_tblSceneWidget_itemSelectionChanged();
    void on_m_tblSceneWidget_itemChanged(QTableWidgetItem* item);
    void on_m_cmbScene_currentIndexChanged(int index);
    void on_m_tblSingleSceneWidget_currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void on_m_tblSingleSceneWidget_itemSelectionChanged();
    void on_m_tblTourPosWidget_currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void on_m_tblTourPosWidget_itemSelectionChanged();
    void TourSceneChanged(int row, int sceneIndex);

    // Lanes.
    void on_m_btnAddLaneLine_clicked();
    void on_m_btnDeleteLaneLine_clicked();
    void on_m_btnRedrawLaneLine_clicked();
    void on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);
    void on_m_tblLaneLineWidget_itemSelectionChanged();
    void on_m_cmbLeftLineType_currentIndexChanged(int index);
    void on_m_cmbRightLineType_currentIndexChanged(int index);
    void CurLaneShapeChanged(QIShapeBase* current, QIShapeBase* previous);

    // Rules.
    void on_m_btnAddRule_clicked();
    void on_btnDelRuleItem_clicked(int row);
    void on_ckRuleEnable_clicked(int row);
    void on_m_tblRulesWidget_currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void on_m_tblRulesWidget_itemSelectionChanged();
    void on_m_cmbRuleType_currentIndexChanged(int index);
    void on_m_edtRuleName_textEdited(const QString& text);
    void on_m_btnRuleConfig_clicked();
    void on_m_btnReDrawRule_clicked();
    void on_m_btnClearRule_clicked();
    void CurRuleParamChanged(const QString& name = QString(), int value = 0);

private:
    // The preset a tour row was loaded or added with, written back when its scene chooser has no scene.
    static constexpr const char* kTourPresetProperty = "tourPreset";

    void InitMembers();
    void InitUI();
    void InitSpeedAndNameEdit();
    void InitComboViews();
    // The check of a scene being left (row -1: the names of every scene), in a fixed order; the first
    // failure shows its warning when showMessages is set.
    bool CheckScene(int sceneRow, bool showMessages);
    void Warn(const QString& text, QWidget* parent, bool showMessages);
    // Shape point maximum: the capability's, never more than a record holds.
    int MaxRegionPoints() const;

    // Scenes, presets and tours (scenes.cpp).
    QTableWidgetItem* AddSceneRow(const IvsTrackScene* entry);
    void AddSingleSceneRow(ParkingSceneItem* scene);
    QTourPosItemWidget* AddTourRow(int presetId, int duration);
    void ShowSceneList();
    void ClearScenes();
    // Steps of a scene switch once it is allowed: the row's scene becomes the current one.
    void SwitchToSceneRow(int row);
    void SelectScene(ParkingSceneItem* scene);
    void SelectSingleSceneRow(int sceneId);
    void SelectTourRowOfScene(int sceneId);
    void RemoveSingleSceneRow(int row);
    void RemoveSceneFromTour(int sceneRow);
    void RenumberTourRows();
    int GetFreePresetId() const;
    QString GetDefaultSceneName() const;
    void InitPtzButtons();
    bool CheckSceneNames(int row, bool showMessages);
    ParkingSceneItem* SceneAtRow(int row) const;
    QRadioItemWidget* SingleSceneRow(int row) const;
    QTourPosItemWidget* TourRow(int row) const;
    void SetSceneCombosIndex(int index);

    // Lanes (lanes.cpp).
    ParkingLaneItem* CreateLaneItem(const IvsLane* lane);
    QTableWidgetItem* AddLaneRow(ParkingLaneItem* lane);
    void ShowSceneLanes(int sceneId);
    void ShowLane(ParkingLaneItem* lane);
    void ClearLanes();
    void RemoveSceneLanes(int sceneId);
    QIShapeBase* GetLaneShape(int sceneId, int laneNumber) const;
    ParkingLaneItem* LaneOfItem(QTableWidgetItem* item) const;
    bool CheckLaneDrawing(bool showMessages);

    // Rules (rules.cpp).
    void FillRuleTypes();
    // A rule of the type: its capability entry's index (-1: looked up by type), a copy of stored or the
    // type's new values for the scene; null when the page cannot build it.
    ParkingRuleItem* CreateRuleItem(int ruleType, const IvsRuleRecord* stored, int capIndex, int sceneId);
    QString GetDefaultRuleName(int sceneId) const;
    int CountRules() const;
    void AddRuleRow(ParkingRuleItem* rule);
    void RemoveRuleRow(int row);
    void ShowSceneRules(int sceneId);
    void ShowRule(ParkingRuleItem* rule);
    void ClearRules();
    void RemoveSceneRules(int sceneId);
    void AttachUturnLanes(int sceneId, bool attach);
    ParkingRuleItem* RuleAtRow(int row) const;
    QRuleItemWidget* RuleRowWidget(int row) const;
    bool CheckRules(bool showMessages);
    bool CheckRuleLanes(bool showMessages);

    // Records (records.cpp).
    void WriteRuleConfig(ParkingRuleItem* rule, int sceneId);
    void FillPlateHints();
    void ShowPlateHint();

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
    QComboBox* m_cmbLeftLineType = nullptr;
    QComboBox* m_cmbRightLineType = nullptr;
    QWidget* m_wTourPage = nullptr;
    QWidget* m_videoWidget_Tour = nullptr;
    QStackedWidget* m_stackedTourWidget = nullptr;
    QTableWidget* m_tblTourPosWidget = nullptr;
    QTableWidget* m_tblSingleSceneWidget = nullptr;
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
    QComboBox* m_cmbPlateHints = nullptr;

    // Members of the page.
    QButtonGroup m_ptzGroup;
    QButtonGroup m_singleSceneGroup;
    QShapeOperator m_operators[kOperatorCount];
    CIvsDeviceSdk m_deviceSdk;
    QString m_strCategory;
    int32_t m_nCurrentSceneId = -1;
    QMap<int, QList<ParkingLaneItem*>> m_laneMap;
    QMap<int, QList<ParkingRuleItem*>> m_ruleMap;
    // Stored rules the page cannot build: never shown, written back as they were read.
    QList<IvsStoredRule> m_keptRules;
    long m_login = 0;
    int m_channel = 0;

    QIvsVideoOperator* m_pVideoOperator = nullptr;
    IvsAnalyseCaps* m_pAnalyseCaps = nullptr;
    IvsSplitCaps* m_pSplitCaps = nullptr;
    IvsSceneCaps* m_pSceneCaps = nullptr;
    IvsIntelliTrackScene* m_pSceneRecord = nullptr;
    IvsAnalyseGlobal* m_pGlobalRecord = nullptr;
    IvsAnalyseRule* m_pRuleRecord = nullptr;
    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;

    // Handler flags: a handler acts only while the page is ready and its own flag is set; the page clears a
    // flag around a change it makes itself; a refused change is put back and re-selected once (restore).
    bool m_bReady = false;
    bool m_bSceneTableHandler = true;
    bool m_bSceneRestore = false;
    bool m_bSceneValidateOnSwitch = true;
    bool m_bSceneComboHandler = false;
    bool m_bLaneTableHandler = true;
    bool m_bInsideLaneHandler = false;
    bool m_bLaneRestore = false;
    bool m_bLineTypeHandler = false;
    bool m_bSingleSceneHandler = true;
    bool m_bSingleSceneRestore = false;
    bool m_bTourTableHandler = true;
    bool m_bTourRestore = false;
    bool m_bTourSceneHandler = true;
    bool m_bRuleTypeHandler = false;
    bool m_bRuleTableHandler = true;
    bool m_bRuleRestore = false;
    bool m_bRuleSwitchChecks = true;
};
