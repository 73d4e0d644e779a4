#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "meridlogic/idevice.h"
#include "meridlogic/meridlogicrecords.h"

namespace MeridLogic {

// What a login learns the device can do.
struct DeviceCaps
{
    bool ptz = false;
    bool focus = false;
    bool ptzFocus = false;
    bool laser = false;
    bool fishLink = false;
    bool masterSlave = false;        // a master camera, of the kind below
    int masterSlaveType = 0;
    int analyseType = 0;
    int assistStreams = 0;
    std::vector<int> multiPreviewSplits;
    bool decoderBound = true;        // wall devices: windows placed freely (false: a split decoder)
    bool multiWallDecoder = false;
    bool fingerprint = false;        // access controllers: cards carry fingerprint data
    // Per video channel (from 0): what the configuration pages take for it (analysis servers: the stream
    // each analysis channel analyses); 0 beyond the list.
    std::vector<int> channelValues;
};

// Everything the library knows of one device; what a login learns is kept in the stored list too, so the
// channels of an offline device are known.
struct DeviceData
{
    LogicDeviceInfo info;            // m_channelIds is derived (ChannelIds)
    std::string typeText;
    std::string version;
    std::string reachedAddress;      // address of the last login (for a cloud device, where the serial led)
    int reachedPort = 0;
    std::vector<std::string> videoNames;
    std::vector<std::string> alarmInNames;
    std::vector<std::string> alarmOutNames;
    std::vector<std::string> doorNames;
    std::vector<std::string> monitorNames;   // a door station's indoor monitors: their room numbers
    int building = 0;                        // a door station's building and unit
    int unit = 0;
    std::string buildingText;                // the same as the station gives them, empty: the numbers
    std::string unitText;
    int videoOutputs = 0;
    bool online = false;
    bool wantOnline = false;         // logged in by request; kept when the device stops answering
    std::map<int, std::string> renamedVideo;  // video channel names the operator gave, by index (stored)
    DeviceCaps caps;                 // from the last login
    int boundChannels = -1;          // video channels with a camera bound, from 0; -1 all (last login)
    bool onlyBoundChannels = true;   // the trees list only the bound video channels
    int64_t loginHandle = 0;         // the network SDK's session, 0 offline

    // The local NVR binds cameras to any of its channels: the channels its program has bound, by index
    // (empty for every other device, and while the program has not told them).
    std::vector<bool> boundIndexes;

    // Video channels beyond the bound ones do not answer.
    bool IsBound(int videoIndex) const
    {
        if (!boundIndexes.empty())
            return videoIndex >= 0 && size_t(videoIndex) < boundIndexes.size() && boundIndexes[size_t(videoIndex)];
        return boundChannels < 0 || videoIndex < boundChannels;
    }

    // Never more than kMaxChannels, never negative.
    int Count(int kind) const;
    std::string ChannelName(int kind, int index) const;
    std::vector<int64_t> ChannelIds() const;

    // Channel ids: device id x 1000000 + kind x 10000 + index, so a channel id tells its device.
    static constexpr int64_t kDeviceFactor = 1000000;
    static constexpr int64_t kKindFactor = 10000;
    // What a channel id can name: more channels of a kind, or a higher device id, would not fit it.
    static constexpr int kMaxChannels = static_cast<int>(kKindFactor);
    static constexpr int64_t kMaxDeviceId = std::numeric_limits<int64_t>::max() / kDeviceFactor - 1;
    // -1 when the device id (1 to kMaxDeviceId), the kind (below 100) or the index (below kMaxChannels)
    // does not fit a channel id.
    static int64_t ChannelId(int64_t deviceId, int kind, int index);
    static bool SplitChannelId(int64_t channelId, int64_t* deviceId, int* kind, int* index);
};

// The device object handed out by the device manager; the manager holds one reference while the device is
// listed.
class CDevice final : public IDevice, public IDeviceIPC, public IDeviceNVR, public IDeviceIVS
{
public:
    explicit CDevice(const DeviceData& data);

    DeviceData Data() const;
    // Reads the record under the device's lock, without copying it.
    void Read(const std::function<void(const DeviceData&)>& read) const;
    void Update(const std::function<void(DeviceData&)>& change);

    void AddRef() override;
    void Release() override;
    int64_t GetId() const override;
    int GetType() const override;
    int GetDeviceType() const override;
    int GetDeviceKind() const override;
    std::string GetName() const override;
    std::string GetModel() const override;
    std::string GetDeviceTypeName() const override;
    std::string GetIP() const override;
    std::string GetAddress() const override;
    std::string GetAddressEx() const override;
    int GetPort() const override;
    std::string GetUserName() const override;
    std::string GetPassword() const override;
    std::string GetSerialNumber() const override;
    std::string GetMac() const override;
    int GetAttribute7() const override;
    std::string GetAttribute9() const override;
    bool GetAttribute50() const override;
    bool GetAttribute51() const override;
    int GetAttribute51(int index) const override;
    bool GetAttribute56() const override;
    int GetStreamInfo() const override;
    int GetStreamInfo(int index) const override;
    bool IsOnline() const override;
    std::string GetBuildingNo() const override;
    std::string GetUnitNo() const override;
    int GetChannelCount(int kind) const override;
    int GetChannelIndexes(int kind, std::vector<int>& indexes) const override;
    bool IsVideoChannel(int index) const override;
    bool IsAlarmInChannel(int index) const override;
    bool IsAlarmOutChannel(int index) const override;
    IChannel* GetChannel(int kind, int number) override;
    bool IsSupportPtz() const override;
    bool IsSupportFocus() const override;
    bool IsSupportPtzFocus() const override;
    bool IsSupportFocusPtz() const override;
    bool IsSupportLaser() const override;
    bool IsSupportFishLink() const override;
    bool IsSupportMasterSlave() const override;
    int GetMasterSlaveType() const override;
    int GetAnalyseType() const override;
    int GetChannelAnalyseType(int channel) const override;
    bool IsSupportIvsConfig() const override;
    int GetAssistStreamCount() const override;
    bool IsSupportMultiPreview() const override;
    bool IsSupportMultiPlay() const override;
    int GetDeviceStreamCount() const override;
    int GetChannelNum() const override;
    int GetMultiPreviewSplitNum() const override;
    int GetMultiPreviewSplit(int index) const override;
    int64_t GetLoginHandle() const override;
    void GetChannelNumberMap(std::map<int, int>& numbers) const override;

private:
    ~CDevice() = default;

    std::atomic<int> m_references{1};
    mutable std::mutex m_mutex;
    DeviceData m_data;
};

} // namespace MeridLogic
