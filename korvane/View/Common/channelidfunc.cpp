#include "View/Common/channelidfunc.h"

#include <QCoreApplication>
#include <QStringList>

#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

constexpr int kAlarmHostType = 15;
constexpr int kSubsystemUnitType = 51;

MeridLogic::IDeviceManager* DeviceManager()
{
    return TalClientApp().m_pDeviceManager;
}

bool FetchDevice(qint64 deviceId, MeridLogic::TabDevice_t& device)
{
    MeridLogic::IDeviceManager* manager = DeviceManager();
    return manager != nullptr && manager->GetDeviceInfo(deviceId, device) == 0;
}

// The first channel of the device, in the manager's order, with this number and type.
bool FindChannel(const MeridLogic::TabDevice_t& device, int channelNo, int channelType,
                 MeridLogic::ChannelRecord& found)
{
    MeridLogic::IDeviceManager* manager = DeviceManager();
    for (int64_t id : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (manager->GetChannel(id, channel) != 0)
            continue;
        if (channel.m_number == channelNo && channel.m_kind == channelType) {
            found = channel;
            return true;
        }
    }
    return false;
}

// The id of the device's channel with this number and type; -1 when a device with fewer channels than the
// number, or no channel matches.
qint64 ChannelIdOf(const MeridLogic::TabDevice_t& device, int channelNo, int channelType)
{
    if (static_cast<qint64>(device.m_channelIds.size()) <= channelNo)
        return -1;
    MeridLogic::ChannelRecord channel;
    return FindChannel(device, channelNo, channelType, channel) ? channel.m_id : -1;
}

// The device a channel identifier text names, with the channel's number; false for an empty or malformed
// text or a device the manager does not know.
bool FetchDeviceOfChannelId(const std::string& channelId, MeridLogic::TabDevice_t& device, int& channelNo)
{
    if (channelId.empty())
        return false;
    qint64 deviceId = -1;
    if (ParseChannelIdString(channelId.c_str(), &deviceId, &channelNo) != 0)
        return false;
    return FetchDevice(deviceId, device);
}

} // namespace

int ParseChannelIdString(const char* channelId, qint64* deviceId, int* channelNo)
{
    qint64 device = -1;
    int channel = -1;
    int result = -1;
    const QStringList fields = QString::fromUtf8(channelId != nullptr ? channelId : "").split(QLatin1Char('$'));
    if (fields.size() >= 4) {
        bool ok = false;
        device = fields.at(0).toLongLong(&ok, 10);
        if (!ok) {
            device = -1;
        } else {
            channel = fields.at(3).toInt(&ok, 10);
            if (!ok)
                channel = -1;
            else
                result = 0;
        }
    }
    if (deviceId != nullptr)
        *deviceId = device;
    if (channelNo != nullptr)
        *channelNo = channel;
    return result;
}

bool IsChannelIdOfDevice(const std::string& channelId, qint64 deviceId)
{
    if (channelId.empty())
        return false;
    const QString first = QString::fromStdString(channelId).section(QLatin1Char('$'), 0, 0);
    return first.toLongLong() == deviceId;
}

qint64 GetChannelIdByNo(qint64 deviceId, int channelNo, int channelType)
{
    if (deviceId <= 0 || channelNo < 0)
        return -1;
    MeridLogic::TabDevice_t device;
    if (!FetchDevice(deviceId, device))
        return -1;
    return ChannelIdOf(device, channelNo, channelType);
}

qint64 GetVideoChannelIdByIdString(const std::string& channelId)
{
    int channelNo = -1;
    MeridLogic::TabDevice_t device;
    if (!FetchDeviceOfChannelId(channelId, device, channelNo))
        return -1;
    return ChannelIdOf(device, channelNo, MeridLogic::ChannelVideo);
}

std::string GetDeviceNameById(qint64 deviceId)
{
    MeridLogic::TabDevice_t device;
    return FetchDevice(deviceId, device) ? device.m_name : std::string();
}

std::string GetChannelNameByNo(qint64 deviceId, int channelNo, int channelType, int unitType)
{
    MeridLogic::TabDevice_t device;
    if (!FetchDevice(deviceId, device))
        return std::string();
    MeridLogic::ChannelRecord channel;
    if (!FindChannel(device, channelNo, channelType, channel))
        return std::string();
    if (DeviceManager()->GetDeviceType(deviceId) == kAlarmHostType && channelType == MeridLogic::ChannelAlarmInput) {
        const QString area = unitType == kSubsystemUnitType
            ? QCoreApplication::translate("VudeveFunc", "SubsystemArea")
            : QCoreApplication::translate("VudeveFunc", "DefenceArea");
        return (area + QString::number(channelNo + 1)).toStdString();
    }
    return channel.m_name;
}

bool DeviceExists(qint64 deviceId)
{
    MeridLogic::TabDevice_t device;
    return FetchDevice(deviceId, device);
}

bool IsDeviceOnline(qint64 deviceId)
{
    MeridLogic::IDeviceManager* manager = DeviceManager();
    return manager != nullptr && manager->IsDeviceOnline(deviceId);
}

bool IsChannelOnline(qint64 deviceId, unsigned channelNo)
{
    MeridLogic::IDeviceManager* manager = DeviceManager();
    return manager != nullptr && manager->GetChannelState(deviceId, static_cast<int>(channelNo)) == 2;
}

int GetDeviceChannelNames(const std::string& channelId, std::string& deviceName, std::string& channelName)
{
    int channelNo = -1;
    MeridLogic::TabDevice_t device;
    if (!FetchDeviceOfChannelId(channelId, device, channelNo))
        return -1;
    deviceName = device.m_name;
    MeridLogic::ChannelRecord channel;
    if (FindChannel(device, channelNo, MeridLogic::ChannelVideo, channel))
        channelName = channel.m_name;
    return 0;
}
