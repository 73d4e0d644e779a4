// The channel and alarm counts of a device (binary state record).
#include "netsdk/qxnetsdk_ivs_counts.h"

#include <cstring>

#include "netsdk/ivsdevicecounts.h"
#include "netsdk/qxnetsdk.h"
#include "netsdk/qxnetsdksession.h"
#include "sim/simsite.h"

int NetSdkIvs_DeviceCounts(int64_t loginHandle, void* record, int recordSize, int* returned)
{
    int32_t size = 0;
    if (record != nullptr && recordSize >= int(sizeof size))
        std::memcpy(&size, record, sizeof size);
    if (record == nullptr || recordSize < int(sizeof(IvsDeviceCounts)) || size != int(sizeof(IvsDeviceCounts)))
        return NetSdkSession::Fail(kNetSdkErrorBadBlock), 0;
    IvsDeviceCounts counts;
    if (!NetSdkSession::OnDevice(loginHandle, [&counts](Sim::DeviceRecord& device) {
            counts.nVideoChannels = int32_t(device.videoChannelNames.size());
            counts.nAlarmInputs = int32_t(device.alarmInputNames.size());
            counts.nAlarmOutputs = int32_t(device.alarmOutputNames.size());
            return true;
        }))
        return 0;
    std::memcpy(record, &counts, sizeof counts);
    if (returned != nullptr)
        *returned = int(sizeof counts);
    return 1;
}
