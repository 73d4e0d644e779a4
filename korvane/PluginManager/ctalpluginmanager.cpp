#include "PluginManager/ctalpluginmanager.h"

#include "qtalclientapp.h"

CTalPluginManager::CTalPluginManager(const QTalClientApp& app)
    : m_app(app)
{
}

void CTalPluginManager::Fill()
{
    m_sdkEntity = m_app.m_pSdkEntity;
    m_deviceManager = m_app.m_pDeviceManager;
    m_devConfigManager = m_app.m_pDevConfigManager;
    m_alarmManager = m_app.m_pAlarmManager;
    m_accessControl = m_app.m_pAccessControl;
    m_groupTreeModel = m_app.m_pGroupTreeModel;
    m_regionTreeModel = m_app.m_pRegionTreeModel;
    m_acsUserDataManager = m_app.m_pACSUserDataManager;
    m_renderComponent = m_app.m_pRenderComponent;
    m_realStreamComponent = m_app.m_pRealStreamComponent;
    m_talkStreamComponent = m_app.m_pTalkStreamComponent;
    m_clientInitComponent = m_app.m_pClientInitComponent;
    m_picAccessComponent = m_app.m_pPicAccessComponent;
    m_recordAccessComponent = m_app.m_pRecordAccessComponent;
    m_ivsDrawComponent = m_app.m_pIvsDrawComponent;
    m_playbackComponent = m_app.m_pPlaybackComponent;
}

Nexa::IDownloadComponent* CTalPluginManager::GetDownloadComponent()
{
    return m_app.m_pDownloadComponent;
}
