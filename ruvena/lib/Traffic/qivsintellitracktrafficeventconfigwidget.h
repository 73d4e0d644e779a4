#pragma once
// The scenario editor of an intelligent-tracking traffic camera: one fixed scene, edited by the embedded
// single-scene page (QIPCTrafficEventWidget), or up to three scenes on dome presets, edited by the embedded
// speed-dome page (QSDTrafficEventWidget). The scene category stored in "IntelliTrackScene" decides which
// page is shown; the operator may switch it, which starts the chosen category from an empty configuration.
//
// The editor owns every capability and configuration record of the channel and hands the pages pointers into
// them; the pages never talk to the device configuration themselves. Records read and written:
// "IntelliTrackScene", "VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule", "TrafficFlowStat".
//
// In platform mode (a platform handle and channel identifiers given) the speed-dome page steers the dome
// through the platform with the channel's identifier.
#include <cstdint>

#include <QStringList>

#include "Editors/qiivsbaseconfigwidget.h"
#include "Records/ivsheldrecord.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivseventhandlercaps.h"
#include "netsdk/ivsintellitrack.h"
#include "netsdk/ivssplitcaps.h"
#include "netsdk/ivstrafficflow.h"

class QComboBox;
class QIPCTrafficEventWidget;
class QRuleConfigDialog;
class QSDTrafficEventWidget;
class QStackedWidget;

class QIvsIntelliTrackTrafficEventConfigWidget : public QIIvsBaseConfigWidget
{
    Q_OBJECT

public:
    enum CategoryMode { kSingleScene = 0, kMultiScene = 1 };
    static constexpr int kChannelIdLength = 64;

    explicit QIvsIntelliTrackTrafficEventConfigWidget(QWidget* parent = nullptr);
    ~QIvsIntelliTrackTrafficEventConfigWidget() override;

    bool CheckUI() override;
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    // The platform session and the platform's channel identifier per channel number, as the host gave them.
    void SetWebDeviceInfo(int platformHandle, QStringList channelIds);

    // --- what the editor holds (tests) --------------------------------------------------------------------
    int CategoryMode() const { return m_nCategoryMode; }
    int PlatformHandle() const { return m_nPlatformHandle; }
    const char* ChannelIdText() const { return m_szChannelId; }
    const IvsIntelliTrackScene& SceneRecord() const { return *m_sceneRecord; }
    const IvsAnalyseGlobal& GlobalRecord() const { return *m_global; }
    const IvsAnalyseModule& ModuleRecord() const { return *m_module; }
    const IvsAnalyseRule& RuleRecord() const { return m_ruleRecord; }
    const IvsTrafficFlowStat& FlowRecord() const { return *m_flowStat; }
    QIPCTrafficEventWidget* IPCPage() const { return m_widIPCConfig; }
    QSDTrafficEventWidget* SDPage() const { return m_widSDConfig; }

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
    // The stored multi-scene configuration belongs together: the scene count matches the global record's
    // further scenes and both of its per-scene lists.
    bool CheckSceneInfo() const;
    // The records a new category starts from.
    void ResetRecordsForCategory();
    void ShowActivePageVideo();
    void DropVideoOperators();
    void ClearChildren();

    QComboBox* m_cmbCategory = nullptr;
    QStackedWidget* m_stackedConfigWidget = nullptr;
    QIPCTrafficEventWidget* m_widIPCConfig = nullptr;
    QSDTrafficEventWidget* m_widSDConfig = nullptr;
    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;
    int32_t m_nPlatformHandle = 0;
    QStringList m_channelIds;
    char m_szChannelId[kChannelIdLength] = {};

    // Records. The capability records are tens of megabytes: they live on the heap with the editor.
    IvsHeldRecord<IvsAnalyseCaps> m_analyseCaps;
    IvsEventHandlerCaps m_eventCaps;
    IvsHeldRecord<IvsSplitCaps> m_splitCaps;
    IvsHeldRecord<IvsSceneCaps> m_sceneCaps;
    IvsHeldRecord<IvsIntelliTrackScene> m_sceneRecord;
    IvsHeldRecord<IvsAnalyseGlobal> m_global;
    IvsHeldRecord<IvsAnalyseModule> m_module;
    IvsAnalyseRule m_ruleRecord;
    IvsHeldRecord<IvsTrafficFlowStat> m_flowStat;
    // Written by the load task, read on the GUI thread once it has ended.
    int m_nCategoryMode = kSingleScene;
};
