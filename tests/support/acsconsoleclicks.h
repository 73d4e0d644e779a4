#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

class ACSEventSchemeEditor;
class ACSMainControl;
class ACSMainWidget;
class EntranceGuard;
class EntranceGuardWidget;
class QAlarmListItem;
class QAlarmListItemView;
class QTreeView;

// The operator's clicks in the access-control module and its event scheme editor.
namespace AcsConsoleClicks {

// Clicks the frame's navigation entry with that tip; false when it has none.
bool ClickEntry(ACSMainWidget* frame, const QString& tip);
// Clicks (or double-clicks) the tree's node of that kind and id once it shows; false when it never does.
bool ClickNode(QTreeView* tree, int kind, qint64 id, bool twice);
// The scheme editor's event item of that type; null when the list has none.
QAlarmListItem* TypeItem(QAlarmListItemView* list, int type);
// Opens the frame's event scheme editor and clicks, on the channel node of that id, the normal event of that
// type; the editor, or null (with a warning naming the step) when a step never came.
ACSEventSchemeEditor* PickNormalEvent(ACSMainWidget* frame, qint64 channel, int type);
// The same for an event of the normal or the abnormal list (a refusal such as No Grant).
ACSEventSchemeEditor* PickDoorEvent(ACSMainWidget* frame, qint64 channel, int type);
// The operator turns the popping up of that normal event of the channel on in the scheme editor and saves;
// false when a step never came or the event is not armed after it.
bool ArmNormalEvent(ACSMainWidget* frame, qint64 channel, int type);
// The console's door view's door items of its first group, by name; empty while it has none.
QMap<QString, EntranceGuard*> DoorsShown(ACSMainControl* console);
// The operator moves onto the door's cell and clicks its "Open Door" button; false when the button did not
// come up.
bool ClickOpenDoor(EntranceGuardWidget* host, EntranceGuard* door);

} // namespace AcsConsoleClicks
