#pragma once
// The traffic editor of a master-slave tracking camera. Its analyser channels come in pairs: an even channel
// is the fixed master camera, the next one its slave dome. On a master channel the editor shows the parking
// page (calibration with the slave, zoom settings, lanes, detect region, object filter, parking rules of the
// "Traffic" scene); on a slave channel the plate page (detect region and plate hint). The parity of the
// current channel decides what is read, shown and written.
//
// The big records live on the heap. The load task touches the records only; the pages parse them on the GUI
// thread once the load completed.
#include <memory>

#include "Editors/ivsanalyseconfigset.h"
#include "Editors/qiivsbaseconfigwidget.h"

class QMasterSlaveParkingWidget;
class QRuleConfigDialog;
class QSlavePlateWidget;
class QStackedWidget;
struct IvsAnalyseCaps;
struct IvsAnalyseGlobal;
struct IvsAnalyseModule;
struct IvsAnalyseRule;
struct IvsCalibratePointList;
struct IvsEventHandlerCaps;
struct IvsMasterSlaveCaps;
struct IvsMasterSlaveGlobal;
struct IvsSceneCaps;
struct IvsSplitCaps;

class QIvsMasterSlaveTrafficEventConfigWidget : public QIIvsBaseConfigWidget
{
    Q_OBJECT

public:
    // The speed the calibration page moves the slave dome with.
    static constexpr int kSlaveSpeed = 4;

    explicit QIvsMasterSlaveTrafficEventConfigWidget(QWidget* parent = nullptr);
    ~QIvsMasterSlaveTrafficEventConfigWidget() override;

    bool CheckUI() override;
    // The entry widget's shared rule dialog, not owned; handed on to the parking page.
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);

    // A master is an even channel; its slave is the next one.
    bool IsMasterChannel() const { return m_channel % 2 == 0; }

    // What the editor holds (tests).
    QStackedWidget* ConfigStack() const { return m_stackedConfigWidget; }
    QMasterSlaveParkingWidget* ParkingPage() const { return m_masterSlaveParkingPage; }
    QSlavePlateWidget* PlatePage() const { return m_slavePlatePage; }
    const IvsAnalyseGlobal* GlobalConfig() const { return m_config.Global(); }
    const IvsAnalyseModule* ModuleConfig() const { return m_config.Module(); }
    const IvsAnalyseRule* RuleConfig() const { return m_config.Rules(); }
    const IvsMasterSlaveGlobal* TrackerConfig() const { return m_trackerConfig.get(); }
    const IvsCalibratePointList* CalibPoints() const { return m_calibPoints.get(); }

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
    void ClearFormPointers();
    QIvsVideoOperator* MasterOperator() const;
    QIvsVideoOperator* SlaveOperator() const;
    // The channel's video on the operator, with the identifier pair of that channel.
    void OpenChannel(QIvsVideoOperator* videoOperator, int channel);

    // Reads of a master and of a slave channel (load task).
    bool LoadMasterCapability();
    bool LoadMasterConfig();
    bool LoadSlaveConfig();
    bool SaveMasterConfig();
    bool SaveSlaveConfig();

    // What the parking page is told (_master).
    void BindParkingPage();
    void InitParkingPage();
    void ParkingSetRuleDialog();
    void ParkingSetVideoOperators();
    void ParkingUpdateCapabilityUI();
    void ParkingUpdateConfigUI();
    void ParkingClearConfigUI();
    void ParkingResetUI();
    void ParkingShowConfig();
    bool ParkingCheckConfig();
    void ParkingGetConfig();
    void ParkingAfterTrackerSaved();
    void ParkingOpenVideo();

    QStackedWidget* m_stackedConfigWidget = nullptr;
    QMasterSlaveParkingWidget* m_masterSlaveParkingPage = nullptr;
    // The parking page as a page of the stack.
    QWidget* m_parkingPageWidget = nullptr;
    QSlavePlateWidget* m_slavePlatePage = nullptr;
    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;

    std::unique_ptr<IvsMasterSlaveCaps> m_masterSlaveCaps;
    std::unique_ptr<IvsAnalyseCaps> m_caps;
    std::unique_ptr<IvsEventHandlerCaps> m_alarmCaps;
    std::unique_ptr<IvsSplitCaps> m_splitCaps;
    std::unique_ptr<IvsSceneCaps> m_sceneCaps;
    std::unique_ptr<IvsCalibratePointList> m_calibPoints;
    std::unique_ptr<IvsMasterSlaveGlobal> m_trackerConfig;
    // "VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule" with the rule buffer.
    IvsAnalyseConfigSet m_config;
};
