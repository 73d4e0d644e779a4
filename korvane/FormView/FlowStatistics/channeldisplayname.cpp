/*
 * Turns channel identifiers into readable names for the flow report and picks the colours of its
 * chart lines. The list function calls the single one for each identifier and keeps the names
 * whose status comes back 0. No function keeps anything between calls, and the device and channel
 * objects fetched for a lookup are released before it returns.
 */
#include "FormView/FlowStatistics/channeldisplayname.h"

#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"

QString GetChannelDisplayName(MeridLogic::IDeviceManager* devices, const QString& channelId, int* status)
{
    // Failure is the preset, so the early returns below need not touch status.
    if (status)
        *status = -1;
    // Empty fields count: "7$$$2" splits into four parts and means device 7, channel 2. The two
    // middle fields are not read.
    const QStringList parts = channelId.split(QLatin1Char('$'), Qt::KeepEmptyParts);
    if (parts.size() != 4 || !devices)
        return QString();
    const qint64 deviceId = parts.at(0).toLongLong();
    const int number = parts.at(3).toInt();
    MeridLogic::IDevice* device = devices->GetDevice(deviceId);
    if (!device)
        return QString();
    const QString deviceName = QString::fromStdString(device->GetName());
    MeridLogic::IChannel* channel = device->GetChannel(MeridLogic::ChannelVideo, number);
    QString name = deviceName;
    if (channel) {
        name = QStringLiteral("%1:%2").arg(deviceName, QString::fromStdString(channel->GetName()));
        channel->Release();
    }
    device->Release();
    if (status)
        *status = 0;
    return name;
}

QString GetChannelDisplayNames(MeridLogic::IDeviceManager* devices, const QStringList& channelIds,
                               const QString& separator, int* status)
{
    QString joined;
    bool first = true;
    for (const QString& id : channelIds) {
        int found = -1;
        const QString name = GetChannelDisplayName(devices, id, &found);
        if (found != 0)
            continue;
        // The flag, not joined.isEmpty(), decides on the separator, so a found device with an
        // empty name still takes its place in the list.
        if (!first)
            joined += separator;
        joined += name;
        first = false;
    }
    if (status)
        *status = joined.isEmpty() ? -1 : 0;
    return joined;
}

QColor GetLineColor(int n)
{
    static const QColor kColors[] = {QColor(232, 89, 12), QColor(8, 174, 245), QColor(0, 255, 0),
                                     QColor(255, 255, 0), QColor(0, 255, 255), QColor(255, 0, 0)};
    // n counts from 0: 5 gives the last entry, red, while 6 and -1 give white.
    if (n < 0 || n >= int(sizeof(kColors) / sizeof(kColors[0])))
        return QColor(255, 255, 255);
    return kColors[n];
}
