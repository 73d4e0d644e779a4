#pragma once

#include <QStringList>

class ACSMainControl;

// What the console's event list shows, row by row from the top: time, name and event text, each row's
// cells joined by " | ". Empty while the console has no list.
QStringList AcsEventRows(const ACSMainControl& console);
