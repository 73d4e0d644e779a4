// Device state, split capabilities and voice files of an analysing device (binary records).
#include "netsdk/qxnetsdk_ivs.h"

#include <cstring>
#include <string>

#include "netsdk/ivsdevicestate.h"
#include "netsdk/ivssplitcaps.h"
#include "netsdk/ivsvoicefile.h"
#include "netsdk/ivsdevicecounts.h"
#include "netsdk/qxnetsdk_ivs_counts.h"
#include "netsdk/qxnetsdkivssession.h"
#include "netsdk/qxnetsdksession.h"
#include "sim/simptz.h"
#include "sim/simsite.h"

using NetSdkSession::Fail;
using NetSdkSession::PutField;

namespace {

int32_t SizeField(const void* record)
{
    int32_t size = 0;
    std::memcpy(&size, record, sizeof size);
    return size;
}

// The split modes (window counts) an analyser's tours may use.
const int kSplitModes[] = {1, 4, 9, 16};

} // namespace

int NetSdk_GetDevConfig(int64_t loginHandle, int command, void* record, int recordSize, int* returned, int)
{
    if (returned)
        *returned = 0;
    if (command == kIvsDevStateCounts)
        return NetSdkIvs_DeviceCounts(loginHandle, record, recordSize, returned);
    if (!record || (command != kNetSdkStateDeviceType && command != kNetSdkConfigPtzLocation))
        return Fail(kNetSdkErrorBadBlock), 0;
    if (command == kNetSdkStateDeviceType) {
        if (recordSize < int(sizeof(IvsDeviceTypeInfo)) || SizeField(record) != int(sizeof(IvsDeviceTypeInfo)))
            return Fail(kNetSdkErrorBadBlock), 0;
        IvsDeviceTypeInfo info;
        if (!NetSdkSession::OnDevice(loginHandle, [&info](Sim::DeviceRecord& device) {
                info.nDeviceType = device.typeCode;
                PutField(info.szModel, device.model);
                PutField(info.szSerialNo, device.serialNumber);
                PutField(info.szVersion, device.version);
                return true;
            }))
            return 0;
        std::memcpy(record, &info, sizeof info);
        if (returned)
            *returned = int(sizeof info);
        return 1;
    }
    if (recordSize < int(sizeof(IvsDomePosition)))
        return Fail(kNetSdkErrorBadBlock), 0;
    auto* position = static_cast<IvsDomePosition*>(record);
    const int channel = position->nChannel;
    std::string serial;
    if (!NetSdkSession::OnDevice(loginHandle, [&](Sim::DeviceRecord& device) {
            if (!device.ChannelHasPtz(channel))
                return Fail(kNetSdkErrorBadBlock);
            serial = device.serialNumber;
            return true;
        }))
        return 0;
    Sim::PtzPosition now;
    Sim::PtzDomes::Instance()->Position(serial, channel, &now);
    Sim::PtzDomes::ToLocation(now, &position->position[0], &position->position[1], &position->position[2]);
    if (returned)
        *returned = int(sizeof(IvsDomePosition));
    return 1;
}

int NetSdk_QueryAnalyseCaps(int64_t loginHandle, int channel, void* record, int)
{
    if (!record || SizeField(record) != int(sizeof(IvsSplitCaps)))
        return Fail(kNetSdkErrorBadBlock), 0;
    IvsSplitCaps caps;
    if (!NetSdkSession::OnDevice(loginHandle, [&](Sim::DeviceRecord& device) {
            if (!NetSdkIvs::AnalysisChannelFits(device, channel))
                return Fail(kNetSdkErrorBadBlock);
            for (const int mode : kSplitModes)
                caps.modes[caps.nModeCount++] = mode;
            const int channels = device.analyser.present ? device.analyser.channels : device.VideoChannelCount();
            for (int i = 0; i < channels && i < 256; ++i)
                caps.channels[caps.nChannelCount++] = i;
            return true;
        }))
        return 0;
    std::memcpy(record, &caps, sizeof caps);
    return 1;
}

int NetSdk_QueryAnalyseList(int64_t loginHandle, int listType, void* list, int)
{
    if (!list || listType != kNetSdkAnalyseListVoiceFiles)
        return Fail(kNetSdkErrorBadBlock), 0;
    int32_t header[3] = {};
    std::memcpy(header, list, sizeof header);
    const int32_t maxCount = header[1];
    constexpr int32_t kEntrySize = int32_t(sizeof(IvsVoiceFileEntry));
    if (maxCount < 0 || maxCount > 65536 || header[0] != 12 + maxCount * kEntrySize)
        return Fail(kNetSdkErrorBadBlock), 0;
    std::vector<std::string> names;
    if (!NetSdkSession::OnDevice(loginHandle, [&](Sim::DeviceRecord& device) {
            if (!NetSdkIvs::IsAnalysing(device))
                return Fail(kNetSdkErrorBadBlock);
            names = device.analyser.voiceFiles;
            return names.size() <= size_t(maxCount) || Fail(kNetSdkErrorReplyTooLong);
        }))
        return 0;
    char* bytes = static_cast<char*>(list);
    for (size_t i = 0; i < names.size(); ++i) {
        IvsVoiceFileEntry entry;
        PutField(entry.szName, names[i]);
        std::memcpy(bytes + 12 + i * sizeof entry, &entry, sizeof entry);
    }
    const int32_t filled = int32_t(names.size());
    std::memcpy(bytes + 8, &filled, sizeof filled);
    return 1;
}
