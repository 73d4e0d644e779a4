// Placeholder until the exchange with the controller lands: reads a door and shows the dialog, writes
// nothing.
#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"

#include "View/Common/waitingwidget.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkacsconfig.h"

int AcsDoorSetParameter::OnDevConfigCallback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    auto* dialog = static_cast<AcsDoorSetParameter*>(user);
    auto* answer = dynamic_cast<OrbSdk::ORBSDKDevConfigMsg*>(message);
    if (!dialog || !answer || !answer->pConfig || answer->nMsgType != 768)
        return 0;
    emit dialog->sgnGetInfo(answer->nCfgType, answer->DeviceId(), answer->nChannel, answer->pConfig->Clone(),
                            answer->nResult);
    return 0;
}

void AcsDoorSetParameter::RequestDoorCfg()
{
    if (!m_services.devConfig)
        return;
    m_services.devConfig->QueryConfig(m_nDeviceId, m_nDoorIndex, OrbSdk::DevConfigEx_Type_DoorCfg);
    m_pWaiting->SetTimeout(kReadTimeoutSeconds);
    m_pWaiting->StartWaiting();
}

void AcsDoorSetParameter::OnGetCfg(int iCfgType, int64_t iUniqueID, int, OrbSdk::DevConfigEx_Base* pCfgData, int retVal)
{
    m_pWaiting->StopWaiting(true);
    auto* record = dynamic_cast<OrbSdk::DevConfigEx_DoorCfg*>(pCfgData);
    if (iCfgType != OrbSdk::DevConfigEx_Type_DoorCfg || iUniqueID != m_nDeviceId || retVal != 0 || !record) {
        if (pCfgData)
            pCfgData->Release();
        return;
    }
    if (m_pCfgData)
        m_pCfgData->Release();
    m_pCfgData = record;
    ShowCfgInfo(m_pCfgData);
    SetOkButtonEnable(true);
    show();
}

void AcsDoorSetParameter::OnSetCfg(int64_t, int, OrbSdk::DevConfigEx_Base* pCfgData, int)
{
    if (pCfgData)
        pCfgData->Release();
}

void AcsDoorSetParameter::ShowCfgInfo(const OrbSdk::DevConfigEx_DoorCfg*) {}
bool AcsDoorSetParameter::GetCfgInfo(OrbSdk::DevConfigEx_DoorCfg*) { return false; }
void AcsDoorSetParameter::ApplyCfg() {}
void AcsDoorSetParameter::ReadDoorTimeZoneSlots(OrbSdk::DevConfigEx_DoorCfg*, int64_t, uint32_t, uint32_t) {}
void AcsDoorSetParameter::ShowTimeZoneChoice(QWidget*, bool, bool, int32_t) {}
void AcsDoorSetParameter::UndoCollectionSlots() {}
void AcsDoorSetParameter::RefuseSlotLimit() {}
