#pragma once

#include <QtGlobal>
#include <string>

// Channel identifiers ("<device id>$<kind>$0$<number>") and the device and channel names behind them,
// answered by the application's device manager. No state, no messages: failure is the return value.

// 0 with the device id and the channel number; -1 otherwise (both outputs -1, or only the channel when
// the device field was readable). Device ids of any size are read whole.
int ParseChannelIdString(const char* channelId, qint64* deviceId, int* channelNo);
bool IsChannelIdOfDevice(const std::string& channelId, qint64 deviceId);
// The numeric id of the identified device's video channel, or -1.
qint64 GetVideoChannelIdByIdString(const std::string& channelId);
qint64 GetChannelIdByNo(qint64 deviceId, int channelNo, int channelType);
std::string GetDeviceNameById(qint64 deviceId);
std::string GetChannelNameByNo(qint64 deviceId, int channelNo, int channelType, int unitType);
bool DeviceExists(qint64 deviceId);
bool IsDeviceOnline(qint64 deviceId);
bool IsChannelOnline(qint64 deviceId, unsigned channelNo);
int GetDeviceChannelNames(const std::string& channelId, std::string& deviceName, std::string& channelName);
