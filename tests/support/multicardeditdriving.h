#pragma once

#include <QString>
#include <QStringList>

class MultiCardEditWidget;
class QStandardItem;
namespace LXGUI {
class LXBaseView;
}

// What the operator does in the multi-card rule editor.
namespace MultiCardEditDriving {
// Opens the door drop-down and clicks the door of that name; true when the picker then holds a door other
// than before (a refused or undone pick is false).
bool PickDoor(MultiCardEditWidget* dialog, const QString& door);
// The picker's candidate ("tbvUnSelectedUsers") or chosen ("tbvSelectedUsers") view.
LXGUI::LXBaseView* View(MultiCardEditWidget* dialog, const char* name);
// The check item of the candidate group of that name, null when it is not listed.
QStandardItem* Candidate(MultiCardEditWidget* dialog, const QString& group);
// Clicks the check box of the listed candidate group; false when it is not listed.
bool CheckGroup(MultiCardEditWidget* dialog, const QString& group);
// The names of the chosen groups, in order.
QStringList Chosen(MultiCardEditWidget* dialog);
// Clicks the valid-count cell of a chosen row and types the value into the editor that comes up; false
// when none came.
bool SetValidCount(MultiCardEditWidget* dialog, int row, int value);
bool SetOpenType(MultiCardEditWidget* dialog, int row, const QString& text);
QString OpenTypeShown(MultiCardEditWidget* dialog, int row);
// Clicks the Up (7), Down (8) or Delete (2) button of a chosen row; false when the row has none.
bool PressRowButton(MultiCardEditWidget* dialog, int row, int type);
void PressSave(MultiCardEditWidget* dialog);
} // namespace MultiCardEditDriving
