#pragma once

#include <functional>

class QWidget;

// Clicks the widget where the X server shows it, once the widget's window is the one in front there and the
// widget has kept its place for a moment (a layout that has just shown it moves it yet, and a window manager
// moves a window it has just mapped while Qt still tells the old place). The widget is found again each time:
// a list that refills itself puts new buttons in its rows. False when it was not in front at a settled place
// within the deadline, or the click could not be sent.
bool ClickWhereShown(const std::function<QWidget*()>& find);
bool ClickWhereShown(QWidget* shown);
