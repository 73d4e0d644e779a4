#pragma once

#include <memory>

#include <QString>

#include "Editors/ivsanalyseconfigset.h"
#include "Editors/ivsscenepages.h"
#include "Editors/qiivsbaseconfigwidget.h"

class QRuleConfigDialog;
struct IvsAnalyseCaps;
struct IvsAnalyseGlobal;
struct IvsAnalyseModule;
struct IvsAnalyseRule;
struct IvsEventHandlerCaps;
struct IvsSceneCaps;
struct IvsSplitCaps;

// The editor of a channel's general analysis scenario: the scene type of the channel and, in a stack, the
// page of the current scene (the ATM page, the face page, or the general rules page for any other scene).
// It reads the channel's capabilities and its global, module and rule configurations, writes the three on
// Save, exports the device's stored configuration to a rules file and imports such a file (shown only, until
// applied), and asks the device to learn its background anew.
//
// The capability set is tens of megabytes and the configuration records large: they live on the heap.
class QIvsConfigWidget : public QIIvsBaseConfigWidget
{
    Q_OBJECT

public:
    explicit QIvsConfigWidget(QWidget* parent = nullptr);
    ~QIvsConfigWidget() override;

    bool CheckUI() override;
    // The shared rule configuration dialog; not owned.
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);

    // The channel's configuration as the device stores it, written to a rules file; false (file untouched)
    // when a read fails or a capability reply lacks its parameters.
    bool ExportConfiguration(const QString& path);
    // A rules file in the shape the export writes, from a device with these capabilities, taken over and
    // shown; false with the editor unchanged otherwise.
    bool ImportConfiguration(const QString& path);
    bool WriteConfigurationFile(const QString& path);
    // Why the last export or import failed, in the operator's words; empty after a success.
    QString TransferFault() const { return m_transferFault; }
    // The "params" object of a JSON-RPC reply text; null when the text has no "params" or no "id".
    static QString ExtractParamsObject(const QString& text);

    // What the editor holds (tests, the entry widget).
    const IvsAnalyseGlobal* GlobalConfig() const { return m_config.Global(); }
    const IvsAnalyseModule* ModuleConfig() const { return m_config.Module(); }
    const IvsAnalyseRule* RuleConfig() const { return m_config.Rules(); }
    const IvsSceneCaps* CurrentSceneCaps() const { return m_sceneCaps.get(); }
    QString SceneKey() const;
    QString CapabilityText() const { return m_capsText; }
    QString AlarmMessageCapsText() const { return m_alarmCapsText; }
    QString SplitCapsText() const { return m_splitCapsText; }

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

    void SetComboViews();
    void FillSceneTypeList();
    bool SelectSceneCaps(const QByteArray& sceneKey);

protected slots:
    void on_m_cmbSceneType_currentIndexChanged(int index);
    void on_m_btnRedrawBG_clicked();
    void on_m_btnExportConfiguration_clicked();
    void on_m_btnImportConfiguration_clicked();

private:
    // The global record's scene key picks the page of every page-dependent step.
    QByteArray CurrentKey() const { return m_config.SceneKey(); }
    void ClearFormPointers();
    // The reasons an export or import names: a device read that gave nothing (0) or did not parse (-1), a
    // configuration text beyond what the records hold, and a rules file that was not written.
    QString ReadFault(int result, const QString& what, const QString& moduleText) const;
    static QString TextFault(const QString& moduleText);
    QString WriteFault(const QString& path) const;

    // The scene combo, the stack and the three pages of the form.
    IvsScenePages m_pages;
    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;
    // Off while the scene list is filled or set from code: its change handler then ignores the change.
    bool m_bSceneListReady = true;

    std::unique_ptr<IvsAnalyseCaps> m_caps;
    std::unique_ptr<IvsEventHandlerCaps> m_alarmCaps;
    std::unique_ptr<IvsSplitCaps> m_splitCaps;
    std::unique_ptr<IvsSceneCaps> m_sceneCaps;
    // The global, module and rule configurations; the rule list's 4 MiB area is the set's.
    IvsAnalyseConfigSet m_config;

    QString m_capsText;
    QString m_alarmCapsText;
    QString m_splitCapsText;
    QString m_globalText;
    QString m_moduleText;
    QString m_ruleText;
    QString m_transferFault;
};
