#include "Emap/mappanedevicestatus.h"

#include <QByteArray>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "meridlogic/meridlogicevents.h"

namespace {

// The offline close keeps the windows' channels for the reopen; the removal forgets them.
const int kCloseForReopen = 2;
const int kCloseForGood = 0;

QByteArray DecimalId(int64_t id)
{
    return QByteArray::number(qint64(id));
}

} // namespace

namespace MapPaneDeviceStatus {

bool ReadDeviceRemoved(const MeridLogic::LogicEvent* event, int64_t* deviceId)
{
    // A deletion the manager refused leaves the device, and its video, in place.
    if (event == nullptr || event->m_eventId != MeridLogic::EventDeviceDeleted || event->m_result != 0)
        return false;
    *deviceId = static_cast<const MeridLogic::DeviceDeletedEvent*>(event)->m_deviceId;
    return true;
}

bool ReadStatusChanged(const MeridLogic::LogicEvent* event, int64_t* deviceId, bool* online)
{
    if (event == nullptr || event->m_eventId != MeridLogic::EventDeviceOnlineStateChanged)
        return false;
    const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
    *deviceId = state->m_deviceId;
    *online = state->m_online;
    return true;
}

void OnStatusChanged(QRealPlayCtrl* ctrl, int64_t deviceId, bool online)
{
    if (ctrl == nullptr)
        return;
    const QByteArray id = DecimalId(deviceId);
    if (online)
        ctrl->ReopenVideoByDevID(id.constData());
    else
        ctrl->CloseVideoByDevID(id.constData(), kCloseForReopen);
}

void OnRemoved(QRealPlayCtrl* ctrl, int64_t deviceId)
{
    if (ctrl != nullptr)
        ctrl->CloseVideoByDevID(DecimalId(deviceId).constData(), kCloseForGood);
}

} // namespace MapPaneDeviceStatus
