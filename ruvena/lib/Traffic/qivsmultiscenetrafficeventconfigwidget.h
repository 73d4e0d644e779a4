#pragma once
// The scenario editor of a traffic speed dome that watches up to ten scenes, each a preset of the dome with
// its own lanes, plate shape (with the dome position it was calibrated at) and traffic rules, and a tour of
// the presets. Pages: 0 PTZ scenes, 1 lanes, 2 tour, 3 plates, 4 rules; one video follows the current tab.
//
// Scenes are stored in "IntelliTrackScene", lanes and the plate hint in "VideoAnalyseGlobal", plates in
// "VideoAnalyseCalibrate", rules in "VideoAnalyseRule". While the editor is open the dome's master-slave
// tracking mode is 5; closing or changing the channel gives the device its loaded mode back.
//
// Files: _scenes.cpp scenes, presets, dome steering and tour; _lanes.cpp lanes, plates and calibration;
// _rules.cpp traffic rules.
#include <map>
#include <memory>

#include <QList>
#include <QString>

#include "Drawing/qishapebase.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "Traffic/multisceneitems.h"
#include "netsdk/ivsanalysecalibrate.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivsmasterslave.h"

class QButtonGroup;
class QCheckBox;
class QDrawWidget;
class QLineEdit;
class QPTZDrawWidget;
class QRadioButton;
class QRuleConfigDialog;
class QRuleItemWidget;
class QShapeLane;
class QShapeOperator;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTourPosItemWidget;
struct IvsAnalyseCaps;
struct IvsAnalyseGlobal;
struct IvsLane;
struct IvsSceneCaps;
struct IvsSplitCaps;

class QIvsMultiSceneTrafficEventConfigWidget : public QIIvsBaseConfigWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxScenes = 10;
    static constexpr int kMaxTourPoints = 10;
    static constexpr int kMaxLanes = 8;
    static constexpr int kMaxRulesInAll = 32;
    static constexpr int kTrackModeMultiScene = 5;

    explicit QIvsMultiSceneTrafficEventConfigWidget(QWidget* parent = nullptr);
    ~QIvsMultiSceneTrafficEventConfigWidget() override;

    void InitView(QString uiDir, const QString& styleSheet) override;
    void ClosePlayRegion() override;
    bool CheckUI() override;
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);

    // The checks of a scene before it may be left or the configuration applied, in order: names (row -1:
    // every scene), lane drawing, plate calibration, rules, rule lanes. The first failure ends the chain.
    bool CheckScene(int sceneRow, bool showMessages);

    // --- what the editor holds (tests) --------------------------------------------------------------------
    int CurrentPresetId() const { return m_nCurPresetId; }
    const IvsIntelliTrackScene& TrackScene() const { return m_trackScene; }
    const IvsMasterSlaveGlobal& TrackerGlobal() const { return m_trackerGlobal; }
    const IvsAnalyseGlobal* GlobalConfig() const { return m_global.get(); }
    const IvsAnalyseCalibrate& CalibrateConfig() const { return m_calibrate; }
    const IvsAnalyseRule& RuleConfig() const { return m_ruleList; }
    QList<TrafficLaneItem*> SceneLanes(int presetId) const { return m_lanes.count(presetId) ? m_lanes.at(presetId) : QList<TrafficLaneItem*>(); }
    MultiScenePlateItem* ScenePlate(int presetId) const { return m_plates.count(presetId) ? m_plates.at(presetId) : nullptr; }
    QList<MultiSceneRuleItem*> SceneRules(int presetId) const { return m_rules.count(presetId) ? m_rules.at(presetId) : QList<MultiSceneRuleItem*>(); }
    QShapeOperator* LaneOperator() const { return m_laneOperator; }
    QShapeOperator* PlateOperator() const { return m_plateOperator; }
    QShapeOperator* RuleOperator() const { return m_ruleOperator; }

    // The lane of a scene by its number; null when the scene has no such lane.
    QShapeLane* GetLaneShape(int presetId, int laneNumber) const;

public slots:
    void CurLaneShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void on_m_cmbScene_currentIndexChanged(int currentIndex);
    void TourSceneChanged(int nTourPos, int nSceneIndex);
    void PlateShapeDrawStateChanged(eDrawState current, eDrawState previous);
    void CurRuleParamChanged(QString strParamName = QString(), int nCurParamValue = 0);
    void on_m_tabMainWidget_currentChanged(int index);

    void on_m_tblSceneWidget_itemChanged(QTableWidgetItem* item);
    void on_m_tblSceneWidget_currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void on_m_tblSceneWidget_itemSelectionChanged();
    void on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);
    void on_m_tblLaneLineWidget_itemSelectionChanged();
    void on_m_cmbLeftLineType_currentIndexChanged(int index);
    void on_m_cmbRightLineType_currentIndexChanged(int index);
    void on_m_tblTourPosWidget_currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void on_m_tblTourPosWidget_itemSelectionChanged();
    void on_m_tblRulesWidget_currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void on_m_tblRulesWidget_itemSelectionChanged();
    void on_m_cmbRuleType_currentIndexChanged(int index);
    void on_m_edtRuleName_textEdited(QString curText);

    void on_m_btnAddScene_clicked();
    void on_m_btnDeleteScene_clicked();
    void on_m_btnSaveScene_clicked();
    void on_m_hsSpeed_valueChanged(int nValue);
    void on_m_hsSpeed_Plate_valueChanged(int nValue);
    void on_m_btnAddLaneLine_clicked();
    void on_m_btnRedrawLaneLine_clicked();
    void on_m_btnDeleteLaneLine_clicked();
    void on_m_btnAddTourPos_clicked();
    void on_m_btnDeleteTourPos_clicked();
    void on_m_btnAddPlate_clicked();
    void on_m_btnRedrawPlate_clicked();
    void on_m_btnDeletePlate_clicked();
    void on_m_btnPlateCalib_clicked();
    void on_m_btnPreviewPlateCalib_clicked();
    void on_m_btnAddRule_clicked();
    void on_ckRuleEnable_clicked(int nItemIndex);
    void on_btnDelRuleItem_clicked(int nItemIndex);
    void on_m_btnRuleConfig_clicked();
    void on_m_btnReDrawRule_clicked();
    void on_m_btnClearRule_clicked();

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
    void BindChildren();
    void ClearChildren();
    void SetComboViews();
    void FreeCalibrationBuffer();
    void FreeRuleBuffer();
    // Moves a shape built on the load thread to the editor's thread.
    void Adopt(QIShapeBase* shape) const;
    void ClearAll();
    void ClearEditorState();
    MultiSceneItem* SceneAt(int row) const;
    int CurrentSceneRow() const;

    // Scenes, presets and tour.
    QTableWidgetItem* AddSceneRow(const IvsTrackScene* stored);
    QTourPosItemWidget* AddTourRow(int presetId, int duration);
    QTourPosItemWidget* TourRowWidget(int row) const;
    void SelectScene(MultiSceneItem* scene);
    void SelectTourRowOfScene(int presetId);
    void RemoveSceneFromTour(int sceneRow);
    void RenumberTourRows();
    int GetFreePresetId() const;
    QString GetDefaultSceneName() const;
    bool CheckSceneNames(int sceneRow, bool showMessages);
    void SetupPtzButtons();
    void ClearScenes();
    void GetTrackSceneFromUI();

    // Lanes, plates and calibration.
    TrafficLaneItem* CreateLaneItem(const IvsLane* stored);
    QTableWidgetItem* AddLaneRow(TrafficLaneItem* lane);
    TrafficLaneItem* LaneAt(int row) const;
    void ShowSceneLanes(int presetId);
    void ShowScenePlate(int presetId);
    MultiScenePlateItem* CreatePlateItem(const IvsPlateCalibration* stored);
    void DeletePlateItem(MultiScenePlateItem* plate);
    void DeleteLaneItem(TrafficLaneItem* lane);
    QStringList GetPlateSideLengths(QIShapeBase* shape) const;
    void UpdatePlateTexts();
    void FillPlateHints();
    void FillLineTypes();
    bool LoadLanes();
    bool LoadCalibrations();
    bool CheckLaneDrawing(bool showMessages);
    bool CheckPlateCalibration(bool showMessages);
    void ClearLanesAndPlates();
    void GetGlobalFromUI();
    void GetCalibrationsFromUI();

    // Rules.
    MultiSceneRuleItem* CreateRuleItem(int type, int typeHigh, const IvsRuleRecord* stored, int capsIndex, int presetId);
    QRuleItemWidget* AddRuleRow(MultiSceneRuleItem* rule);
    QRuleItemWidget* RuleRowWidget(int row) const;
    MultiSceneRuleItem* RuleAt(int row) const;
    void ShowSceneRules(int presetId);
    void ShowRule(MultiSceneRuleItem* rule);
    QString GetDefaultRuleName(int presetId) const;
    void AttachUturnLanes(int presetId, bool attach);
    bool LoadRules();
    // Packs every scene's rules into the rule list; false, the list unchanged, when the buffer cannot be had.
    bool GetRulesFromUI();
    bool CheckRules(bool showMessages);
    bool CheckRuleLanes(bool showMessages);
    void FillRuleTypes();
    void DeleteRuleItem(MultiSceneRuleItem* rule);
    void ClearRules();
    void SyncRuleFromShapes(MultiSceneRuleItem* rule);
    void SelectRuleRow(int row);

    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;

    // Records. The capability records are tens of megabytes: they are allocated once with the editor.
    std::unique_ptr<IvsAnalyseCaps> m_analyseCaps;
    IvsEventHandlerCaps m_eventCaps;
    std::unique_ptr<IvsSplitCaps> m_splitCaps;
    std::unique_ptr<IvsSceneCaps> m_sceneCaps;
    IvsMasterSlaveGlobal m_trackerGlobal;
    IvsIntelliTrackScene m_trackScene;
    std::unique_ptr<IvsAnalyseGlobal> m_global;
    IvsAnalyseCalibrate m_calibrate;
    IvsAnalyseRule m_ruleList;

    // The load set the device's tracking mode to 5; closing writes the loaded mode back.
    bool m_bTrackModeChanged = false;
    // The last copy from the form packed the rules; a save without them writes nothing.
    bool m_bRulesPacked = false;
    int m_nCurPresetId = -1;
    std::map<int, QList<TrafficLaneItem*>> m_lanes;
    std::map<int, MultiScenePlateItem*> m_plates;
    std::map<int, QList<MultiSceneRuleItem*>> m_rules;

    QShapeOperator* m_sceneOperator = nullptr;
    QShapeOperator* m_laneOperator = nullptr;
    QShapeOperator* m_tourOperator = nullptr;
    QShapeOperator* m_plateOperator = nullptr;
    QShapeOperator* m_ruleOperator = nullptr;
    QButtonGroup* m_ptzButtons = nullptr;
    QButtonGroup* m_ptzPlateButtons = nullptr;

    // Guards of the handlers (on: the handler acts).
    bool m_bSceneTableHandler = true;
    bool m_bSceneReselect = false;
    bool m_bCheckBeforeSceneSwitch = true;
    bool m_bSceneComboHandler = false;
    bool m_bLaneTableHandler = true;
    bool m_bLaneSelecting = false;
    bool m_bLaneReselect = false;
    bool m_bLineTypeHandlers = false;
    bool m_bTourTableHandler = true;
    bool m_bTourReselect = false;
    bool m_bTourSceneHandler = true;
    bool m_bRuleTypeHandler = false;
    bool m_bRuleTableHandler = true;
    bool m_bRuleReselect = false;
    bool m_bCheckBeforeRuleSwitch = true;

    // Bound from the form.
    QTabWidget* m_tabMainWidget = nullptr;
    QPTZDrawWidget* m_videoWidget_PTZScene = nullptr;
    QTableWidget* m_tblSceneWidget = nullptr;
    QList<QPushButton*> m_btnPTZ;
    QSlider* m_hsSpeed = nullptr;
    QDrawWidget* m_videoWidget_Lane = nullptr;
    QComboBox* m_cmbScene_Lane = nullptr;
    QTableWidget* m_tblLaneLineWidget = nullptr;
    QComboBox* m_cmbLeftLineType = nullptr;
    QComboBox* m_cmbRightLineType = nullptr;
    QWidget* m_videoWidget_Tour = nullptr;
    QTableWidget* m_tblTourPosWidget = nullptr;
    QDrawWidget* m_videoWidget_Plate = nullptr;
    QCheckBox* m_ckPlayPausePlate = nullptr;
    QComboBox* m_cmbScene_Plate = nullptr;
    QList<QPushButton*> m_btnPTZPlate;
    QSlider* m_hsSpeed_Plate = nullptr;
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
};
