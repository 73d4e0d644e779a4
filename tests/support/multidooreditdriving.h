#pragma once

#include <QString>

class MultiDoorEditWidget;

// What the operator does in the interlock editor.
namespace MultiDoorEditDriving {
// Opens the controller drop-down and clicks the controller of that name; true when the editor took it.
bool Pick(MultiDoorEditWidget* dialog, const QString& controller);
// Ticks a door (number from 0) of the centralized controller into the selected door group.
bool TickDoor(MultiDoorEditWidget* dialog, int door);
// Selects the door group at that place (from 0) of the group column.
void SelectGroup(MultiDoorEditWidget* dialog, int place);
void PressOk(MultiDoorEditWidget* dialog);
} // namespace MultiDoorEditDriving
