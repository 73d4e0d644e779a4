/*
 * Converts between a device id and its video channel text, so 1001 becomes "1001$1$0$0".
 */
#include "VideoTalk/videotalkchannelid.h"

#include "View/Common/channelidfunc.h"

QByteArray VideoTalkStationChannelId(int64_t deviceId)
{
    return QByteArray::number(qlonglong(deviceId)) + "$1$0$0";
}

int64_t VideoTalkChannelDeviceId(const std::string& channelId)
{
    // Stays -1 unless the parser writes an id.
    qint64 deviceId = -1;
    int channelNo = -1;
    ParseChannelIdString(channelId.c_str(), &deviceId, &channelNo);
    return deviceId;
}
