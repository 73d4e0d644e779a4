#pragma once
#include <initializer_list>

class QAbstractButton;
class QDrawWidget;
class QIvsVideoOperator;
class QShapeOperator;
class QWidget;

// A page's window that shows the video and draws the shapes of one operator on it; playPause pauses its
// video (null when the window has no such button).
struct PageDrawingWindow
{
    QDrawWidget* canvas;
    QShapeOperator* shapes;
    QAbstractButton* playPause;
};

// Registers the windows with video in the order given (the numbers the operator gives them follow it), then
// hands each canvas its operator.
void AddPageDrawingWindows(QIvsVideoOperator* video, std::initializer_list<PageDrawingWindow> windows);

// Shows the window of tab index alone, windows named in the order of the tabs. They are named by themselves,
// not by number: a shared operator may hold another page's windows before them. A tab without a window of its
// own hides them all.
void ShowTabVideoWindow(QIvsVideoOperator* video, std::initializer_list<QWidget*> windows, int index);
