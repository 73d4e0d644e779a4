/*
 * Brings the alarm sources of single-channel cameras to one form, so that such a camera's records
 * sit under one source. MoveToCurrent runs the key of each scheme through Current, which asks
 * IsSingleChannelCamera last, once the text and the channel record fit. For video channel 912 of
 * such a camera 57, "57$1$0$912" becomes "57$1$0$0".
 */
#include "AlarmCtrl/AlarmSchemeData/alarmsourceid.h"

#include <QStringList>

#include "meridlogic/idevicemanager.h"

namespace AlarmSourceId {

bool IsSingleChannelCamera(MeridLogic::IDeviceManager* devices, qint64 deviceId)
{
    return devices != nullptr && devices->GetDeviceType(deviceId) == 1
        && devices->GetChannelCount(deviceId, MeridLogic::ChannelVideo) < 2;
}

QString Current(MeridLogic::IDeviceManager* devices, const QString& source)
{
    const QStringList fields = source.split(QLatin1Char('$'));
    if (devices == nullptr || fields.size() != 4 || fields.at(1) != QLatin1String("1")
        || fields.at(3) == QLatin1String("0"))
        return source;
    bool deviceOk = false;
    bool channelOk = false;
    const qint64 deviceId = fields.at(0).toLongLong(&deviceOk);
    const qint64 channelId = fields.at(3).toLongLong(&channelOk);
    MeridLogic::ChannelRecord channel;
    if (!deviceOk || !channelOk || devices->GetChannel(channelId, channel) != 0 || channel.m_deviceId != deviceId
        || channel.m_kind != MeridLogic::ChannelVideo || !IsSingleChannelCamera(devices, deviceId))
        return source;
    return QStringLiteral("%1$1$0$0").arg(deviceId);
}

int MoveToCurrent(MeridLogic::IDeviceManager* devices, QMap<AlarmEventKey_t, AlarmScheme_t>& schemes)
{
    // The moves are gathered first: taking records out of the map while walking it would
    // invalidate the iterator.
    QMap<AlarmEventKey_t, AlarmEventKey_t> moved;
    for (auto it = schemes.cbegin(); it != schemes.cend(); ++it) {
        const QString current = Current(devices, it.key().strEventSource);
        if (current != it.key().strEventSource)
            moved.insert(it.key(), AlarmEventKey_t(current, it.key().AlarmType));
    }
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
        // The old record leaves even when its target is taken, so of two records bound for one
        // free key the first in key order stays.
        const AlarmScheme_t scheme = schemes.take(it.key());
        if (!schemes.contains(it.value()))
            schemes.insert(it.value(), scheme);
    }
    return moved.size();
}

} // namespace AlarmSourceId
