#pragma once

#include <cstdint>
#include <string>

#include <QByteArray>

// A door station's video channel as the intercom windows open it: "<device id>$1$0$0".
QByteArray VideoTalkStationChannelId(int64_t deviceId);
// The device id at the start of a window's channel identifier, read as 64 bits; -1 when there is none.
int64_t VideoTalkChannelDeviceId(const std::string& channelId);
