#pragma once

class AcsComboBoxTreeCtrl;
class QString;

// Opens the picker's drop-down as the operator does, clicks the node of that text and closes the drop-down
// again. True when the picker took the node (its drop-down closed by itself), false when the node was not
// shown or could not be picked (disabled, offline).
bool PickTreeNode(AcsComboBoxTreeCtrl* picker, const QString& text);
