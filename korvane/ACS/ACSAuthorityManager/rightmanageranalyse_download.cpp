#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include "ACS/ACSAuthorityManager/controllercards.h"
#include "meridlogic/idevicemanager.h"
#include "netsdk/qxnetsdk.h"
#include "wkl/dprintlog.h"

using ControllerCards::ControllerSession;
using ControllerCards::DevicePerson;

bool RightManagerAnalyse::RightDataDownDevice(QWidget* /*parent*/, qlonglong deviceId, QString& errorText)
{
    errorText.clear();
    m_bDownloadAbort = false;
    MeridLogic::LogicDeviceInfo device;
    if (!m_deviceManager || m_deviceManager->GetDeviceInfo(deviceId, device) != 0) {
        errorText += tr("Device Off") + QStringLiteral("\r\n");
    } else {
        if (!DownloadDevicePersons(deviceId))
            errorText += tr("Sync user right failure!") + QStringLiteral("\r\n");
        if (m_bDownloadAbort)
            return false;
    }

    if (errorText.isEmpty())
        return true;
    wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "RightManagerAnalyse::RightDataDownDevice", "", 6,
                                    "RightDataDownDevice failed, error = %s", errorText.toUtf8().constData());
    errorText.chop(2);
    return false;
}

// The person step with the clear-first flag: the controller's cards and door passwords are wiped, then
// every member of a door group with a door of the controller is written with those doors.
bool RightManagerAnalyse::DownloadDevicePersons(qlonglong deviceId)
{
    MeridLogic::LogicDeviceInfo device;
    if (!m_deviceManager || m_deviceManager->GetDeviceInfo(deviceId, device) != 0
        || !m_deviceManager->IsDeviceOnline(deviceId))
        return false;
    ControllerSession session(device);
    if (!session.IsOpen() || !session.Clear(kNetSdkRecordCard) || !session.Clear(kNetSdkRecordPassword))
        return false;
    bool ok = true;
    for (const DevicePerson& person : ControllerCards::LoadDoorGroupMembers(m_db.Handle(), deviceId)) {
        if (!person.cardNo.isEmpty())
            ok = ControllerCards::WriteCard(session, person) && ok;
        if (!person.doorPassword.isEmpty())
            ok = ControllerCards::WriteDoorPassword(session, person) && ok;
    }
    return ok;
}
