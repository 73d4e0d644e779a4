// The door parameter dialog's opener: one dialog, kept and handed each door the console asks for.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"
#include "meridlogic/idevicemanager.h"

void RightManagerAnalyse::SetDoorDialogServices(OrbSdk::IORBSDKDevConfig* devConfig,
                                                std::function<void(const QString&, const QString&, int)> notify)
{
    m_pDoorDialogDevConfig = devConfig;
    m_doorDialogNotify = std::move(notify);
}

bool RightManagerAnalyse::ShowDoorParameterDialog(QWidget* parent, int64_t channelId)
{
    if (!m_pDoorParameterDialog) {
        AcsDoorSetServices services;
        services.rightManager = this;
        services.deviceManager = m_deviceManager;
        services.treeExpand = m_treeExpand;
        services.devConfig = m_pDoorDialogDevConfig;
        services.notify = m_doorDialogNotify;
        m_pDoorParameterDialog = new AcsDoorSetParameter(services, parent);
    }
    MeridLogic::ChannelRecord channel;
    if (!m_deviceManager || m_deviceManager->GetChannel(channelId, channel) != 0)
        return true;
    std::vector<DeviceTimeZone_t> zones;
    QueryDeviceTimeZones(zones, channel.m_deviceId);
    m_pDoorParameterDialog->SetTimeZoneList(zones, channel.m_deviceId);
    m_pDoorParameterDialog->SetDoorInfo(channel.m_number, channel.m_id, QString::fromStdString(channel.m_name));
    return true;
}

void RightManagerAnalyse::ForgetDoorParameterDialog()
{
    m_pDoorParameterDialog = nullptr;
}
