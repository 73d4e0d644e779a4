#pragma once
// The scenario editor of a channel that watches cash machines. It shares the general editor's form
// ("QIvsConfigWidget.ui") and its three pages, showing the ATM page for the "ATM" scene, the face page for
// "FaceDetection" and the general rules page for any other scene. Unlike the general editor it keeps the
// alarm-linkage capabilities in their full form, reads the device's voice files when voice linkage is
// offered, lists scenes only up to "VideoDiagnosis", and offers no import or export of configurations.
#include <memory>

#include <QString>
#include <QStringList>

#include "Editors/ivsanalyseconfigset.h"
#include "Editors/ivsscenepages.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "netsdk/ivseventhandlercaps.h"

class QRuleConfigDialog;
struct IvsAnalyseCaps;
struct IvsAnalyseGlobal;
struct IvsAnalyseModule;
struct IvsAnalyseRule;
struct IvsSceneCaps;
struct IvsSplitCaps;

class QIvsATMConfigWidget : public QIIvsBaseConfigWidget {
    Q_OBJECT
public:
    explicit QIvsATMConfigWidget(QWidget* parent = nullptr);
    ~QIvsATMConfigWidget() override;

    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    bool CheckUI() override;

    // Copies the capability entry of the scene named key into the current scene capabilities; false for
    // "VideoDiagnosis" or a scene the device does not describe.
    bool SelectSceneCaps(const QString& key);

    // --- for tests ----------------------------------------------------------------------------------------
    QComboBox* SceneTypeCombo() const { return m_pages.SceneCombo(); }
    QStackedWidget* StackedConfigWidget() const { return m_pages.Stack(); }
    QNormalConfigWidget* NormalPage() const { return m_pages.NormalPage(); }
    QATMConfigWidget* ATMPage() const { return m_pages.ATMPage(); }
    QFaceConfigWidget* FacePage() const { return m_pages.FacePage(); }
    const AlarmMessageCaps& AlarmCaps() const { return m_alarmCaps; }
    const QStringList& VoiceFiles() const { return m_voiceFiles; }
    const IvsAnalyseGlobal* GlobalConfig() const { return m_config.Global(); }
    const IvsAnalyseModule* ModuleConfig() const { return m_config.Module(); }
    const IvsAnalyseRule* RuleConfig() const { return m_config.Rules(); }

public slots:
    void on_m_cmbSceneType_currentIndexChanged(int index);
    void on_m_btnRedrawBG_clicked();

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
    // The current scene capabilities' key picks the page of every page-dependent step.
    QByteArray CurrentKey() const;
    void FillSceneTypeList();
    void SetComboViews();

    // The scene combo, the stack and the three pages of the form.
    IvsScenePages m_pages;
    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;

    bool m_bSceneListReady = true;
    AlarmMessageCaps m_alarmCaps;
    QStringList m_voiceFiles;
    // The records are large (the capabilities alone are tens of megabytes): they live on the heap.
    std::unique_ptr<IvsAnalyseCaps> m_analyseCaps;
    std::unique_ptr<IvsSplitCaps> m_splitCaps;
    std::unique_ptr<IvsSceneCaps> m_sceneCaps;
    // The global, module and rule configurations; the rule list's 4 MiB area is the set's.
    IvsAnalyseConfigSet m_config;
};
