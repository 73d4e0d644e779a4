#pragma once

class QComboBox;

// An editable combo box that names a stored value it has no item for ("Unknown", "Multi Card", "Not
// Support") while the operator may only choose one of its items: its text cannot be typed over (typed text
// would become an item without a code), and a press on the text opens the list as a press on the arrow does.
// Call after the box was made editable.
void MakeComboChoiceOnly(QComboBox* box);
