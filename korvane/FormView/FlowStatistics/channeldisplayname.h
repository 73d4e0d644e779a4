#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace MeridLogic {
class IDeviceManager;
}

// "device:channel" for a channel identifier of four "$"-separated fields, the device name alone when the
// device has no such channel, empty when the device is unknown. status (may be null): 0 once the device
// was found, else -1.
QString GetChannelDisplayName(MeridLogic::IDeviceManager* devices, const QString& channelId, int* status);

// The names of the channels found, in list order, joined by separator; status 0 when not empty, else -1.
QString GetChannelDisplayNames(MeridLogic::IDeviceManager* devices, const QStringList& channelIds,
                               const QString& separator, int* status);

// The colour of the n-th chart line; white past the sixth.
QColor GetLineColor(int n);
