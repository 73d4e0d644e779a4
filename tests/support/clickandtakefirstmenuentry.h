#pragma once

#include <QStringList>

class QWidget;

// Clicks the widget, which opens a menu running its own loop; answers the menu from inside that loop with
// its first entry and gives the tool tips of the entries it offered (empty when no menu opened).
QStringList ClickAndTakeFirstMenuEntry(QWidget* widget);
