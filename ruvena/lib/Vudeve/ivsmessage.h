#pragma once
// The one way the library shows a message to the operator.
#include <QString>

#include "Entry/ivsglobals.h"

class QWidget;

// Shows text modally at level 1 (message), 2 (warning) or 3 (error): in the library's message box when one is
// set up with its form, otherwise in a standard message box over parent (another level shows nothing
// there). An empty text shows nothing. Always 0.
int ShowIvsMessage(int level, const QString& text, QWidget* parent);
