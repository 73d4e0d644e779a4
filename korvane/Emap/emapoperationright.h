#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// What the operator may do on the electronic maps, checked with the operator's and the role's function
// rights like every other command of the client. Every door command and every map change is written to the
// operation log, a refused one with the refusal as its detail; a refusal is also shown to the operator.
namespace EmapOperationRight {

// Function right of the access-control module: commanding doors.
constexpr quint32 kRightDoorControl = 8;
// Function right of device configuration: the live-view trees already ask it before any configuration of
// their nodes, and maps hang in those trees.
constexpr quint32 kRightMapConfig = 512;

enum class MapChange { Add, Modify, Delete };

// True when the operator may open (or close) the door; otherwise the refusal is shown over parent (none
// when parent is null) and logged. A granted command is logged by the DoorCommand that sends it.
bool MayCommandDoor(QWidget* parent, qint64 deviceId, int channel, bool open);

// The same for a change of the named map.
bool MayChangeMap(QWidget* parent, MapChange change, const QString& mapName);
void LogMapChange(MapChange change, const QString& mapName);

// The text a refusal shows and logs.
QString RefusalText();

} // namespace EmapOperationRight
