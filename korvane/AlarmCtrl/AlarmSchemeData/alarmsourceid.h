#pragma once

#include <QMap>
#include <QString>

#include "AlarmCtrl/AlarmEventData/alarmeventkey.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

namespace MeridLogic {
class IDeviceManager;
}

// One key for one camera: the alarms of a device of type 1 with fewer than two video channels are the
// device's, "<device>$1$0$0", whichever node of a tree they are set up on and whichever channel reports them.
namespace AlarmSourceId {

// Whether the device is such a single-channel camera.
bool IsSingleChannelCamera(MeridLogic::IDeviceManager* devices, qint64 deviceId);

// The source an identifier stands for: the channel form "<device>$1$0$<channel id>" of a single-channel
// camera's video channel (as earlier versions stored it) gives the camera's "<device>$1$0$0"; any other
// identifier, or one the device manager cannot place, is itself.
QString Current(MeridLogic::IDeviceManager* devices, const QString& source);

// Moves the records kept under an earlier form to the source they stand for; a record already kept under
// that source wins. How many records were moved or dropped so.
int MoveToCurrent(MeridLogic::IDeviceManager* devices, QMap<AlarmEventKey_t, AlarmScheme_t>& schemes);

} // namespace AlarmSourceId
