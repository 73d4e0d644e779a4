#pragma once

#include "PluginManager/lxpluginapi.h"

class QTalClientApp;

// The client's resource table: the application's shared objects, as they were when the built-in
// plug-in was initialised, for every other plug-in. The download component is read afresh at each call.
class CTalPluginManager final : public LXPluginAPI::ITalManager
{
public:
    explicit CTalPluginManager(const QTalClientApp& app);
    ~CTalPluginManager() = default;

    // Copies the application's objects into the table.
    void Fill();

    OrbSdk::IORBSDKEntity* GetSDKEntity() override { return m_sdkEntity; }
    MeridLogic::IDeviceManager* GetDeviceManager() override { return m_deviceManager; }
    MeridModel::GroupTreeModel* GetGroupTreeModel() override { return m_groupTreeModel; }
    MeridModel::RegionTreeModel* GetRegionTreeModel() override { return m_regionTreeModel; }
    MeridLogic::IAccessControl* GetAccessControl() override { return m_accessControl; }
    MeridLogic::IDevConfigManager* GetDevConfigManager() override { return m_devConfigManager; }
    MeridLogic::IAlarmManager* GetAlarmManager() override { return m_alarmManager; }
    MeridModel::ACSUserDataManager* GetACSUserDataManager() override { return m_acsUserDataManager; }
    Nexa::IRenderComponent* GetRenderComponent() override { return m_renderComponent; }
    Nexa::IRealStreamComponent* GetRealStreamComponent() override { return m_realStreamComponent; }
    Nexa::ITalkStreamComponent* GetTalkStreamComponent() override { return m_talkStreamComponent; }
    Nexa::IClientInitComponent* GetClientInitComponent() override { return m_clientInitComponent; }
    Nexa::IPicAccessComponent* GetPicAccessComponent() override { return m_picAccessComponent; }
    Nexa::IRecordAccessComponent* GetRecordAccessComponent() override { return m_recordAccessComponent; }
    Nexa::IIvsDrawComponent* GetIvsDrawComponent() override { return m_ivsDrawComponent; }
    Nexa::IPlaybackComponent* GetPlaybackComponent() override { return m_playbackComponent; }
    Nexa::IDownloadComponent* GetDownloadComponent() override;

private:
    const QTalClientApp& m_app;
    OrbSdk::IORBSDKEntity* m_sdkEntity = nullptr;
    MeridLogic::IDeviceManager* m_deviceManager = nullptr;
    MeridLogic::IDevConfigManager* m_devConfigManager = nullptr;
    MeridModel::GroupTreeModel* m_groupTreeModel = nullptr;
    MeridLogic::IAccessControl* m_accessControl = nullptr;
    MeridModel::RegionTreeModel* m_regionTreeModel = nullptr;
    MeridLogic::IAlarmManager* m_alarmManager = nullptr;
    MeridModel::ACSUserDataManager* m_acsUserDataManager = nullptr;
    Nexa::IRenderComponent* m_renderComponent = nullptr;
    Nexa::IRealStreamComponent* m_realStreamComponent = nullptr;
    Nexa::ITalkStreamComponent* m_talkStreamComponent = nullptr;
    Nexa::IClientInitComponent* m_clientInitComponent = nullptr;
    Nexa::IPicAccessComponent* m_picAccessComponent = nullptr;
    Nexa::IRecordAccessComponent* m_recordAccessComponent = nullptr;
    Nexa::IIvsDrawComponent* m_ivsDrawComponent = nullptr;
    Nexa::IPlaybackComponent* m_playbackComponent = nullptr;
};
