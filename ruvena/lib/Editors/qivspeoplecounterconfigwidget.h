#pragma once

#include <cstdint>
#include <memory>

#include "Drawing/qshapeoperator.h"
#include "Editors/ivsanalyseconfigset.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "Pages/normalrulebuffer.h"

class QCheckBox;
class QConfigDialog;
class QDrawWidget;
class QIShapeBase;
class QLineEdit;
class QShapeDRectangular;
class QShapeRectangular;
class QSpinBox;
class QTabWidget;
struct IvsAnalyseCaps;
struct IvsAnalyseGlobal;
struct IvsAnalyseModule;
struct IvsAnalyseRule;
struct IvsNumberStatRule;
struct NormalRuleItem;

// The people-counting editor of an analysis channel: on three tabs over the channel's video the detection
// area (one rectangle), the size of the heads counted (a double rectangle: the largest and the smallest
// head) and the counting rule (its region, the direction people move in, its name, record interval and
// weekly schedule), with the camera angle of the scene. It reads and writes the channel's global, module and
// rule configurations; the channel's other rules (a tripwire, an intrusion rule) are not shown and go back to
// the device as they came, beside the counting rule.
//
// The records are large (the capability set alone is tens of megabytes), so they live on the heap.
class QIvsPeopleCounterConfigWidget : public QIIvsBaseConfigWidget
{
    Q_OBJECT

public:
    explicit QIvsPeopleCounterConfigWidget(QWidget* parent = nullptr);
    ~QIvsPeopleCounterConfigWidget() override;

    bool CheckUI() override;
    // The shared configuration dialog the time button opens; not owned.
    void SetConfigDialog(QConfigDialog* dialog);

    // What the editor holds (tests, the host).
    QShapeOperator* DetectOperator() { return &m_detectOperator; }
    QShapeOperator* SizeOperator() { return &m_sizeOperator; }
    QShapeOperator* RuleOperator() { return &m_ruleOperator; }
    QShapeRectangular* DetectShape() const { return m_pDetectShape; }
    QShapeDRectangular* SizeShape() const { return m_pSizeShape; }
    NormalRuleItem* Rule() const { return m_pRule; }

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

    // A counting rule (type 16 only, never with a given shape) from a copy of source, or with the defaults of
    // a new rule when source is null; null, after "Can't create rule!" and IvsConfigResult 5, otherwise.
    NormalRuleItem* CreateRule(uint64_t type, QIShapeBase* shape, const uint8_t* source, int index);

protected slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_btnAddDetect_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();
    void on_m_btnAddSize_clicked();
    void on_m_btnRedrawSize_clicked();
    void on_m_btnDeleteSize_clicked();
    void on_m_btnReDrawRule_clicked();
    void on_m_btnClearRule_clicked();
    void on_m_btnTimeSetting_clicked();

private:
    void ShowModule();
    void ShowRule();
    void DeleteRule();
    void ModuleFromUI();
    void RuleFromUI();
    IvsNumberStatRule* RuleRecord() const;
    // A new counting rule's name: "Rule%1" with the first number no kept rule's name takes.
    QString NewRuleName() const;
    // The most corners a counting region takes: the capability's number, never more than its record holds.
    int MaxRegionPoints() const;

    // Form children.
    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QDrawWidget* m_videoWidget_ObjFilter = nullptr;
    QCheckBox* m_ckPlayPauseObjFilter = nullptr;
    QDrawWidget* m_videoWidget_Rule = nullptr;
    QLineEdit* m_edtRuleName = nullptr;
    QSpinBox* m_spRecordInterval = nullptr;
    QSpinBox* m_spCameraAngle = nullptr;

    QConfigDialog* m_pConfigDialog = nullptr;
    QShapeOperator m_detectOperator;
    QShapeOperator m_sizeOperator;
    QShapeOperator m_ruleOperator;

    std::unique_ptr<IvsAnalyseCaps> m_caps;
    // The global, module and rule configurations; the rule list's 4 MiB area is the set's.
    IvsAnalyseConfigSet m_config;

    QShapeRectangular* m_pDetectShape = nullptr;
    QShapeDRectangular* m_pSizeShape = nullptr;
    NormalRuleItem* m_pRule = nullptr;
    // The stored rules besides the counting rule shown, written back as read.
    QList<NormalRuleKept> m_keptRules;
};
