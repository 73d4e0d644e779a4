#pragma once
// The page of a cash-machine scene: on the detection tab the watched area with up to one screen, one
// keyboard and one card region; on the cross tab a "CrossRegionDetection" rule with its own region; on the
// paste tab a "PasteDetection" rule whose region is always the detection region. Form "QATMConfigWidget.ui"
// of the form folder; the editors' forms name the class and the loader builds it and calls InitView.
//
// The host owns the capability and configuration records; the page keeps pointers to them and writes the
// regions into the module configuration and the two rules into the rule list only when asked.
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

class QATMConfigWidget : public QWidget {
    Q_OBJECT
public:
    // What the records hold: points of a polygon, special regions of a module.
    static constexpr int kMaxRecordPoints = 20;
    static constexpr int kMaxRecordSpecialRegions = 10;
    // Type codes of the special regions.
    enum SpecialRegionCode { kCodeKeyboard = 1, kCodeCard = 2, kCodeScreen = 3 };

    explicit QATMConfigWidget(QWidget* parent = nullptr);
    ~QATMConfigWidget() override;

    // --- host interface -----------------------------------------------------------------------------------
    void InitView(const QString& uiDir, const QString& styleSheet);
    bool LoadUI(const QString& uiDir);
    bool CheckUI() const;
    void SetCapabilities(IvsAnalyseCaps* analyseCaps, IvsSplitCaps* splitCaps, IvsSceneCaps* sceneCaps);
    void SetGlobalConfig(IvsAnalyseGlobal* global);
    void SetModuleConfig(IvsAnalyseModule* module);
    void SetRuleConfig(IvsAnalyseRule* ruleList);
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    void SetVideoOperator(QIvsVideoOperator* videoOperator);
    void UpdateCapabilityUI();
    void UpdateConfigUI();
    void ClearConfigUI();
    void ResetUI();
    void OpenVideo();
    bool CheckConfig();
    void GetGlobalConfigFromUI(IvsAnalyseGlobal* global);
    void GetModuleConfigFromUI(IvsAnalyseModule* module);
    void GetRuleConfigFromUI(IvsAnalyseRule* ruleList);

    // --- for the host's tests and neighbours --------------------------------------------------------------
    QShapeOperator* GetDetectOperator() { return &m_detectOperator; }
    QShapeOperator* GetCrossOperator() { return &m_crossOperator; }
    QShapeOperator* GetPasteOperator() { return &m_pasteOperator; }
    QShapeRegion* DetectRegion() const { return m_pDetectRegion; }
    QShapeRegion* ScreenRegion() const { return m_pScreenRegion; }
    QShapeRegion* KeyboardRegion() const { return m_pKeyboardRegion; }
    QShapeRegion* CardRegion() const { return m_pCardRegion; }
    NormalRuleItem* CrossRule() const { return m_pCrossRule; }
    NormalRuleItem* PasteRule() const { return m_pPasteRule; }

signals:
    // 5 when a rule cannot be built.
    void IvsConfigResult(IvsSettingResult result);

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_btnAddDetect_clicked();
    void on_m_btnAddScreen_clicked();
    void on_m_btnAddKeyboard_clicked();
    void on_m_btnAddCard_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();
    void on_m_btnRedrawCross_clicked();
    void on_m_btnClearCross_clicked();
    void on_m_btnCrossConfig_clicked();
    void on_m_btnPasteConfig_clicked();
    void CrossRuleParamChanged(const QString& name = QString(), int value = 0);

private:
    void InitUI();
    void InitMembers();

    // Regions.
    QShapeRegion* AddRegion(QShapeRegion** slot, const QString& name, const IvsPoint* points, int count);
    void AddSpecialRegionButton(QShapeRegion** slot, const QString& name);
    void ClearDetectRegions();
    void FollowDetectRegion();
    bool CheckDetectRegions();

    // Rules.
    void UpdateRuleConfigUI();
    NormalRuleItem* CreateRule(int ruleType, const void* source, int sourceSize, int capIndex = -1);
    QString MakeDefaultRuleName() const;
    void SetRegionDirection(QShapeRegion* region, int direction);
    void ShowRules();
    void ClearRules();
    bool CheckRules();
    void GetRuleFromUI(NormalRuleItem* item);
    void ConfigRule(NormalRuleItem* item);
    int FirstRuleCapsIndex(int ruleType) const;
    static void FreeRuleItem(NormalRuleItem* item);

    // Form and its bound children.
    QWidget* m_form = nullptr;
    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QDrawWidget* m_videoWidget_Cross = nullptr;
    QDrawWidget* m_videoWidget_Paste = nullptr;
    QCheckBox* m_ckCrossEnable = nullptr;
    QLineEdit* m_edtCrossName = nullptr;
    QCheckBox* m_ckPasteEnable = nullptr;
    QLineEdit* m_edtPasteName = nullptr;

    QShapeOperator m_detectOperator;
    QShapeOperator m_crossOperator;
    QShapeOperator m_pasteOperator;
    QIvsVideoOperator* m_pVideoOperator = nullptr;
    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;

    // The host's records (never owned).
    IvsAnalyseCaps* m_pAnalyseCaps = nullptr;
    IvsSplitCaps* m_pSplitCaps = nullptr;
    IvsSceneCaps* m_pSceneCaps = nullptr;
    IvsAnalyseGlobal* m_pGlobalConfig = nullptr;
    IvsAnalyseModule* m_pModuleConfig = nullptr;
    IvsAnalyseRule* m_pRuleConfig = nullptr;

    // Owned shapes and rules.
    QShapeRegion* m_pDetectRegion = nullptr;
    QShapeRegion* m_pScreenRegion = nullptr;
    QShapeRegion* m_pKeyboardRegion = nullptr;
    QShapeRegion* m_pCardRegion = nullptr;
    NormalRuleItem* m_pCrossRule = nullptr;
    NormalRuleItem* m_pPasteRule = nullptr;

    bool m_bReady = false;
};
