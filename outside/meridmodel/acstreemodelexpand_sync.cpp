// The offline-log synchronisation of a centralised controller's sub-controllers.
#include "meridmodel/acstreemodelexpand.h"

#include <QTimer>

namespace MeridModel {

namespace {
// A sub-controller takes a moment to hand over its log, as on a real bus.
constexpr int kSubControlSyncMs = 30;
}

bool ACSTreeModelExpand::GetSubControlInfo(int64_t deviceId, int subControlNo, ACSSubControlInfo_t& subControl) const
{
    std::vector<ACSSubControlInfo_t> subControls;
    GetSubControlInfo(deviceId, subControls);
    for (const ACSSubControlInfo_t& info : subControls) {
        if (info.number == subControlNo) {
            subControl = info;
            return true;
        }
    }
    return false;
}

bool ACSTreeModelExpand::SyncSubControlRecord(int64_t deviceId)
{
    if (!m_accessControl || !DeviceIsInExpandList(deviceId))
        return false;
    // Their state now, not as the tree last read it: a sub-controller that stopped answering fails.
    const std::vector<MeridLogic::SubControlInfo> subControls = m_accessControl->GetSubControls(deviceId);
    int delay = 0;
    for (const MeridLogic::SubControlInfo& sub : subControls) {
        delay += kSubControlSyncMs;
        const int number = sub.nNumber;
        const bool ok = sub.bOnline;
        QTimer::singleShot(delay, this, [this, deviceId, number, ok] {
            emit SignalStopSyncSubOfflineLog(deviceId, number, ok);
        });
    }
    QTimer::singleShot(delay + kSubControlSyncMs, this, [this, deviceId] { emit SignalSyncSubOfflineLogFinshed(deviceId); });
    return true;
}

} // namespace MeridModel
