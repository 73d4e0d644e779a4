#pragma once

#include <cstdint>
#include <memory>

#include "Drawing/qshapeoperator.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "Records/ivsheldrecord.h"
#include "netsdk/ivsanalyserule.h"

class QComboBox;
class QConfigDialog;
class QDoubleSpinBox;
class QDrawWidget;
class QIShapeBase;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QShapeLane;
class QShapeLine;
class QShapeRegion;
class QTabWidget;
struct IvsAnalyseCaps;
struct IvsAnalyseGlobal;
struct IvsAnalyseModule;
struct IvsCrossLineDetectionRule;
struct IvsPoint;

// The plate-recognition editor of a traffic channel: a pre-line and up to 8 lanes on the lane video, one
// detect region on the detect video, the plate hint, whether plates are read at the car's head or tail, the
// camera height with the near and far distances, and the week of the channel's one line rule (edited in the
// shared configuration dialog). A channel whose device analyses in a non-zero mode has no rule: it is
// neither read nor written and its time button is hidden.
//
// The records are large (the capability set alone is tens of megabytes), so they live on the heap.
class QIvsPlateConfigWidget : public QIIvsBaseConfigWidget
{
    Q_OBJECT

public:
    // What a row of the lane list holds (its user data): the kind and the shape the row owns.
    enum LaneLineKind
    {
        KindLane = 0,
        KindPreLine = 2,
    };
    struct LaneLineRecord
    {
        int32_t nKind = KindLane;
        QIShapeBase* pShape = nullptr;
    };

    explicit QIvsPlateConfigWidget(QWidget* parent = nullptr);
    ~QIvsPlateConfigWidget() override;

    bool CheckUI() override;
    // The shared configuration dialog the time button opens; not owned.
    void SetConfigDialog(QConfigDialog* dialog);
    // The device's analyse mode, filled by the entry widget before the load; not owned. Null counts as 0.
    void SetAnalyseModeFlag(int32_t* mode);

    // What the editor holds (tests, the host).
    QShapeOperator* LaneOperator() { return &m_laneOperator; }
    QShapeOperator* DetectOperator() { return &m_detectOperator; }
    QShapeRegion* DetectRegion() const { return m_pDetectRegion; }
    int PreLineCount() const { return m_nPreLineCount; }
    int LaneCount() const { return m_nLaneCount; }
    // The record behind a row of the lane list; null for none.
    static LaneLineRecord* RecordOf(QListWidgetItem* item);
    // The rule's type record as the editor keeps it (the time page edits its week in place).
    IvsCrossLineDetectionRule* RuleRecord() const { return m_rule.get(); }

protected:
    void InitMembers() override;
    bool LoadUI(QString uiDir) override;
    void InitUI() override;
    bool LoadCapability() override;
    bool LoadConfig() override;
    void UpdateCapabilityUI() override;
    void ClearConfigUI() override;
    void ResetUI() override;
    void ShowCurrentScene() override;
    bool CheckConfig() override;
    void GetConfigFromUI() override;
    bool SaveConfig() override;
    void CreateVideoOperators() override;
    void OpenVideo() override;

protected slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_listLaneLineWidget_currentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void on_m_listLaneLineWidget_itemSelectionChanged();
    void CurLaneLineShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void on_m_btnAddPreLine_clicked();
    void on_m_btnAddLaneLine_clicked();
    void on_m_btnRedrawLaneLine_clicked();
    void on_m_btnDeleteLaneLine_clicked();
    void on_m_btnTimeSetting_clicked();
    void on_m_btnAddDetect_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();

private:
    void ClearFormPointers();
    void InitSpinBoxes();
    void InitComboViews();
    void FillPlateHints();
    bool AnalysesWithoutRule() const;
    // The most corners a detect region takes: the capability's number, never more than its record holds.
    int MaxRegionPoints() const;

    void AddPreLineItem(const IvsPoint* points, int count);
    void AddLaneItem(const IvsPoint* leftPoints, int leftCount, const IvsPoint* rightPoints, int rightCount);
    void AddDetectRegion(const IvsPoint* points, int count);
    void ClearLanes();
    void RenumberLanes();
    void SelectItemShape(QListWidgetItem* item);

    void ShowGlobal();
    void ShowModule();
    void LoadRuleConfig();
    void GetGlobalFromUI();
    void GetModuleFromUI();
    void GetRulesFromUI();
    void FreeRuleBlob();

    // Form children.
    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Lane = nullptr;
    QListWidget* m_listLaneLineWidget = nullptr;
    QComboBox* m_cmbPlateHints = nullptr;
    QComboBox* m_cmbPlateAnalyseMode = nullptr;
    QPushButton* m_btnTimeSetting = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QDoubleSpinBox* m_dspCameraHeight = nullptr;
    QDoubleSpinBox* m_dspNearDistance = nullptr;
    QDoubleSpinBox* m_dspFarDistance = nullptr;

    QConfigDialog* m_pConfigDialog = nullptr;
    int32_t* m_pAnalyseMode = nullptr;
    QShapeOperator m_laneOperator;
    QShapeOperator m_detectOperator;

    std::unique_ptr<IvsAnalyseCaps> m_caps;
    // Its day-night and calibration lists are freed with it.
    IvsHeldRecord<IvsAnalyseGlobal> m_global;
    std::unique_ptr<IvsAnalyseModule> m_module;
    // The rule descriptor; its blob is a registry buffer the editor owns.
    IvsAnalyseRule m_rules;
    std::unique_ptr<IvsCrossLineDetectionRule> m_rule;

    int m_nPreLineCount = 0;
    int m_nLaneCount = 0;
    QShapeRegion* m_pDetectRegion = nullptr;
    bool m_bListGuard = false;
    bool m_bShapeGuard = false;
    bool m_bReselectPending = false;
};
