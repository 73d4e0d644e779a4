#pragma once
// The scenario editor of a speed dome in intelligent-tracking mode. It shows the tracking switch, the
// channel's scene type and the scene category itself; for the scene type "Traffic" every scene, lane and rule
// is edited on the embedded parking page (m_wParkingPage), which works on this editor's records in place.
//
// Records: "IntelliTrackScene" (switch, category, scenes and tour), "VideoAnalyseGlobal" (scene type, lanes,
// plate hint) and "VideoAnalyseRule" (the rules of every scene). The editor reads and writes them; the page
// only builds its objects from them and writes them back before a save.
#include <memory>

#include <QString>

#include "Editors/qiivsbaseconfigwidget.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsintellitrack.h"

class QCheckBox;
class QComboBox;
class QIntelliTrackParkingWidget;
class QRuleConfigDialog;
class QStackedWidget;
struct IvsAnalyseCaps;
struct IvsAnalyseGlobal;
struct IvsSceneCaps;
struct IvsSplitCaps;

class QIvsIntelliTrackSDConfigWidget : public QIIvsBaseConfigWidget
{
    Q_OBJECT

public:
    explicit QIvsIntelliTrackSDConfigWidget(QWidget* parent = nullptr);
    ~QIvsIntelliTrackSDConfigWidget() override;

    // The entry widget's shared rule dialog; set before InitView, which hands it to the parking page.
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    bool CheckUI() override;

    // --- what the editor holds (tests) --------------------------------------------------------------------
    const IvsIntelliTrackScene& SceneRecord() const { return m_sceneRecord; }
    const IvsAnalyseGlobal* GlobalRecord() const { return m_global.get(); }
    const IvsAnalyseRule& RuleRecord() const { return m_ruleRecord; }
    QIntelliTrackParkingWidget* ParkingPage() const { return m_wParkingPage; }

public slots:
    void on_m_cmbCategory_currentIndexChanged(int index);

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
    void ClearChildren();
    // The global record's scene type: it decides which page edits the channel.
    QString CurrentSceneType() const;
    bool IsTrafficScene() const;
    void FillSceneTypeCombo();
    void FillCategoryCombo(const QString& sceneType);

    QCheckBox* m_ckTrackEnable = nullptr;
    QComboBox* m_cmbSceneType = nullptr;
    QComboBox* m_cmbCategory = nullptr;
    QStackedWidget* m_stackedConfigWidget = nullptr;
    QIntelliTrackParkingWidget* m_wParkingPage = nullptr;
    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;

    // The big records live on the heap; the editor itself is always created with new.
    std::unique_ptr<IvsAnalyseCaps> m_analyseCaps;
    IvsEventHandlerCaps m_eventCaps;
    std::unique_ptr<IvsSplitCaps> m_splitCaps;
    std::unique_ptr<IvsSceneCaps> m_sceneCaps;
    IvsIntelliTrackScene m_sceneRecord;
    std::unique_ptr<IvsAnalyseGlobal> m_global;
    IvsAnalyseRule m_ruleRecord;
};
