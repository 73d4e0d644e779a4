/*
 * Connects a page's canvases to the shared video operator and switches between them by tab.
 * Registration comes first, since showing a window goes through the same operator.
 */
#include "Traffic/pagevideowindows.h"

#include "Drawing/qdrawwidget.h"
#include "Drawing/qivsvideooperator.h"

void AddPageDrawingWindows(QIvsVideoOperator* video, std::initializer_list<PageDrawingWindow> windows)
{
    // Two passes: every window is registered before the first canvas gets its shape operator.
    for (const PageDrawingWindow& window : windows)
        video->AddVideoWindow(window.canvas, window.shapes, window.playPause);
    for (const PageDrawingWindow& window : windows)
        window.canvas->SetShapeOperator(window.shapes);
}

void ShowTabVideoWindow(QIvsVideoOperator* video, std::initializer_list<QWidget*> windows, int index)
{
    // With two windows, index 2 or -1 falls through to hiding both.
    if (index >= 0 && index < int(windows.size())) {
        video->ShowOnlyVideoWindow(windows.begin()[index]);
        return;
    }
    for (QWidget* window : windows)
        video->ShowVideoRegion(window, false);
}
