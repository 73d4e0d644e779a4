// Writing the door's record and, once the controller took it, bringing the authority database in line:
// the holiday zone's slot, the reader record, the time zones and holiday mark on the device, and the
// door's time groups. The door holds one slot use on each of its holiday, always-open and always-close
// zones; a write that fails or a completion that stops hands back what this attempt took.
#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"

#include "ACS/ACSAuthorityManager/acsdoorsetparameterform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/waitingwidget.h"
#include "facetta/lxlineeditex.h"
#include "meridmodel/acsreaderinfo.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkacsconfig.h"

void AcsDoorSetParameter::Notify(const QString& content)
{
    if (m_services.notify)
        m_services.notify(QObject::tr("Prompt"), content, 1);
}

void AcsDoorSetParameter::WriteFailed()
{
    UndoCollectionSlots();
    m_pWaiting->StopWaiting(true);
    Notify(QObject::tr("Set door failed!"));
    SetOkButtonEnable(true);
}

bool AcsDoorSetParameter::ApplyCfg()
{
    m_bWriteCompleted = false;
    if (!m_pCfgData || !m_services.devConfig)
        return false;
    if (!GetCfgInfo(m_pCfgData))
        return false;
    m_bWritePending = true;
    if (m_services.devConfig->SetConfig(m_nDeviceId, m_nDoorIndex, m_pCfgData) == 0) {
        SetOkButtonEnable(false);
        m_pWaiting->SetTimeout(kWriteTimeoutSeconds);
        m_pWaiting->StartWaiting();
    }
    // Still pending: the module refused the request or the controller never answered in time. An answer
    // that comes later finds nothing to complete.
    if (m_bWritePending) {
        m_bWritePending = false;
        WriteFailed();
    }
    return m_bWriteCompleted;
}

void AcsDoorSetParameter::OnSetCfg(int64_t iUniqueID, int iChannel, OrbSdk::DevConfigEx_Base* pCfgData, int retVal)
{
    if (pCfgData)
        pCfgData->Release();
    // Only the answer to the write this dialog is waiting for counts.
    if (!m_bWritePending || iUniqueID != m_nDeviceId || iChannel != m_nDoorIndex)
        return;
    m_bWritePending = false;
    if (retVal != 0) {
        WriteFailed();
        return;
    }
    m_bWriteCompleted = CompleteWrite();
}

bool AcsDoorSetParameter::CompleteWrite()
{
    RightManagerAnalyse& rights = *m_services.rightManager;

    if (m_nChosenHoliday != m_nStoredHoliday) {
        if (rights.CheckDeviceTimeZoneSlot(m_nChosenHoliday, m_nDeviceId)) {
            RefuseSlotLimit();
            return false;
        }
        ReleaseSlotUse(m_nStoredHoliday);
        TakeSlotUse(m_nChosenHoliday, nullptr);
    }
    if (!m_bFaceHoliday && rights.CheckDeviceTimeZoneSlot(m_nChosenAlwaysClose, m_nDeviceId)) {
        RefuseSlotLimit();
        return false;
    }

    MeridModel::_AcsReaderInfo reader;
    reader.bDirection = m_bEntryReaderFirst;
    reader.bEnable = m_bDoorShown;
    reader.strFirstReader = m_pForm->lineInReaderName->text().trimmed();
    reader.strSecondReader = m_pForm->lineOutReaderName->text().trimmed();
    reader.bHoliday = m_bFaceHoliday;
    rights.AddDoorReader(m_nDoorId, reader);

    // The slot uses are this dialog's own (above and in the collection): the pending zones go to the
    // controller without another use each.
    rights.RightDataDownDoorTimeZones(m_nDeviceId, m_strPendingSlots);
    rights.RightDataDownDoorSchedule(m_nDeviceId, m_nDoorIndex, false, m_bHolidaySelected, m_strPendingSlots);

    rights.SetDoorTimeGroups(m_nDoorId, m_nChosenHoliday, static_cast<int>(m_nChosenAlwaysOpen),
                             static_cast<int>(m_nChosenAlwaysClose));
    m_nStoredHoliday = m_nChosenHoliday;
    m_nStoredAlwaysOpen = m_nChosenAlwaysOpen;
    m_nStoredAlwaysClose = m_nChosenAlwaysClose;
    m_collectionSlotUses.clear();

    m_pWaiting->StopWaiting(true);
    Notify(QObject::tr("Set door success!"));
    close();
    return true;
}
