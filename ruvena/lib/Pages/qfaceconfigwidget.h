#pragma once
// The page of the scene "FaceDetection": the face module's detection region (a polygon over the live
// video) with the contour-assisted tracking switch, and the face-detection rule (type 26) with its name,
// enable switch and the shared rule dialog for its parameters, linkage and schedule. Form
// "QFaceConfigWidget.ui" of the form folder; the editors' forms name the class and the loader builds it and
// calls InitView.
//
// The editor that hosts the page owns every capability and configuration record; the page keeps pointers to
// them, shows them and writes the controls back only when the editor asks (Get...Config).
#include <cstdint>

#include <QString>
#include <QWidget>

#include "Drawing/qshapeoperator.h"
#include "Entry/ruvenawidget_types.h"

class QCheckBox;
class QDrawWidget;
class QIShapeBase;
class QIvsVideoOperator;
class QLineEdit;
class QRuleConfigDialog;
class QShapeImitater;
class QShapeRegion;
class QTabWidget;
struct IvsAnalyseCaps;
struct IvsAnalyseGlobal;
struct IvsAnalyseModule;
struct IvsAnalyseRule;
struct IvsPoint;
struct IvsSceneCaps;
struct IvsSplitCaps;
struct NormalRuleItem;

class QFaceConfigWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr uint64_t kFaceDetectionRuleType = 26;
    static constexpr int kMaxRecordPoints = 20;

    explicit QFaceConfigWidget(QWidget* parent = nullptr);
    ~QFaceConfigWidget() override;

    // LoadUI, and when the form is complete the name validator and the style.
    void InitView(const QString& uiDir, const QString& styleSheet);
    bool LoadUI(const QString& uiDir);
    // The form and its six bound children exist.
    bool CheckUI() const;
    void SetCapabilities(IvsAnalyseCaps* analyseCaps, IvsSplitCaps* splitCaps, IvsSceneCaps* sceneCaps);
    void SetGlobalConfig(IvsAnalyseGlobal* global);
    void SetModuleConfig(IvsAnalyseModule* module);
    void SetRuleConfig(IvsAnalyseRule* ruleList);
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    void SetVideoOperator(QIvsVideoOperator* videoOperator);
    void UpdateConfigUI();
    void ShowCurrentScene();
    void ClearConfigUI();
    void ResetUI();
    void ShowVideoWindow();
    bool CheckConfig();
    void GetGlobalConfig(IvsAnalyseGlobal* global);
    void GetModuleConfig(IvsAnalyseModule* module);
    void GetRuleConfig(IvsAnalyseRule* ruleList);

    // What the page holds (the hosting editors' tests).
    QShapeOperator* GetDetectOperator() { return &m_detectOperator; }
    QShapeOperator* GetRuleOperator() { return &m_ruleOperator; }
    QShapeRegion* GetDetectRegion() const { return m_pDetectRegion; }
    NormalRuleItem* GetFaceRule() const { return m_pFaceRule; }
    bool IsReady() const { return m_bReady; }

signals:
    // 5 when the face-detection rule cannot be built.
    void IvsConfigResult(IvsSettingResult result);

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_btnAddDetect_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();
    void on_m_btnFaceConfig_clicked();

private:
    void CreateDetectRegion(const IvsPoint* points, int count);
    void ShowRule();
    // The rule entry of the type (the scene's list position when capIndex is negative), copied from source
    // when given or with the defaults; null, after telling the operator and the host, when it cannot be
    // built.
    NormalRuleItem* CreateFaceRule(uint64_t ruleType, QIShapeBase* shape, const void* source, int sourceSize,
                                   int capIndex);
    // The rule tab without a rule: nothing to show or edit.
    void ShowEmptyRuleTab();
    void DeleteFaceRule();
    void PointImitaterAtRegion();
    QShapeImitater* RuleImitater() const;
    QWidget* MessageParent();

    QWidget* m_pForm = nullptr;
    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QCheckBox* m_ckContourATrack = nullptr;
    QDrawWidget* m_videoWidget_Face = nullptr;
    QCheckBox* m_ckFaceEnable = nullptr;
    QLineEdit* m_edtFaceName = nullptr;

    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;
    QShapeOperator m_detectOperator;
    QShapeOperator m_ruleOperator;
    QIvsVideoOperator* m_pVideoOperator = nullptr;
    bool m_bReady = false;

    IvsAnalyseCaps* m_pAnalyseCaps = nullptr;
    IvsSplitCaps* m_pSplitCaps = nullptr;
    IvsSceneCaps* m_pSceneCaps = nullptr;
    IvsAnalyseGlobal* m_pGlobal = nullptr;
    IvsAnalyseModule* m_pModule = nullptr;
    IvsAnalyseRule* m_pRuleList = nullptr;

    QShapeRegion* m_pDetectRegion = nullptr;
    NormalRuleItem* m_pFaceRule = nullptr;
};
