#pragma once

#include <QVariant>

class QComboBox;

// Picks the combo box's item that holds the data the way the operator does: the list opened and its row
// clicked. Fails the running test when the box has no such item or the click does not take it.
void ClickComboItem(QComboBox* box, const QVariant& data);
