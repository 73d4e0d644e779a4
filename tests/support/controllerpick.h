#pragma once

class AcsComboBoxTreeCtrl;
class QString;

// Opens the picker's drop-down as the operator does, clicks the node of that text and closes the drop-down
// again. True when the picker took the node (its drop-down closed by itself), false when the node was not
// shown or could not be picked (disabled, offline).
bool PickTreeNode(AcsComboBoxTreeCtrl* picker, const QString& text);

// Opens the drop-down unless it is open already (a refused pick leaves it open), waits for the node of that
// text and clicks it. False when the drop-down did not open or the node was not shown; what the picker made
// of the click is the caller's to check.
bool ClickTreeNodeOnce(AcsComboBoxTreeCtrl* picker, const QString& text);
