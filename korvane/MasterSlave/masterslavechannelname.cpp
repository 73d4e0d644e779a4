/*
 * Looks the device up by id and builds the displayed name from its type, asking for the channel
 * record only for types 2 and 3.
 */
#include "MasterSlave/masterslavechannelname.h"

#include "View/Common/channelidfunc.h"
#include "meridlogic/idevicemanager.h"

QString MasterSlaveChannelName(MeridLogic::IDeviceManager* devices, int64_t deviceId, const QString& channelId)
{
    if (devices == nullptr)
        return QString();
    MeridLogic::IDevice* device = devices->GetDevice(deviceId);
    if (device == nullptr)
        return QString();
    QString name;
    const int type = device->GetType();
    if (type == 1) {
        name = QString::fromStdString(device->GetName());
    } else if (type == 2 || type == 3) {
        MeridLogic::ChannelRecord channel;
        // Zero means the record was filled; otherwise the name stays empty.
        if (devices->GetChannel(GetVideoChannelIdByIdString(channelId.toStdString()), channel) == 0)
            name = QStringLiteral("%1-%2").arg(QString::fromStdString(device->GetName()),
                                               QString::fromStdString(channel.m_name));
    }
    // Pairs with GetDevice; both branches have to come through here.
    device->Release();
    return name;
}
