#pragma once

#include <QString>

// The console's words for access-control events: the text, class and person flag of an event code, the
// text of a person's card type and the direction words. Every text is translated in the console's context.
namespace AcsEventTexts {

struct EventInfo
{
    QString text;              // empty for a code the table does not know
    int eventClass = 1;        // 0 alarm, 1 abnormal, 2 normal
    bool personEvent = true;   // as preset by the caller, kept where the table says yes
};

// The code's entry. 107 reads "Manage Open All Doors" right after an all-doors command of a group or region
// (door command origin 0), "Remote Open" otherwise.
EventInfo Lookup(int eventCode, int doorCommandOrigin);

// "Normal Card" ... "Intimidate Card" for types 0 to 5; empty for any other.
QString CardTypeText(int cardType);

// "In" for 1, "Out" for 2, empty otherwise.
QString DirectionText(int direction);

// The texts the intake compares with or sets itself.
QString ManageOpenAllDoors();
QString ManageCloseAllDoors();  // with its trailing blank
QString RemoteClose();
QString OpenDoorFailed();
QString CloseDoorFailed();
QString DeviceOffline();

} // namespace AcsEventTexts
