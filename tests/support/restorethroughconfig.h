#pragma once

#include <QString>
#include <QStringList>

// The operator opens the system configuration from the main window's tool bar, goes to Import/Export,
// chooses "Restore" with the file and answers every box with OK; the client asks to restart and closes its
// window. True once the window is gone; asked gets the texts of the boxes, and the page is photographed
// into picture when one is given (false when that fails).
bool RestoreThroughSystemConfig(const QString& chosen, QStringList* asked, const QString& picture = QString());
