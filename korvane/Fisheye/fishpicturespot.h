#pragma once

#include <QPoint>
#include <QRect>

class QVideoPlayDlg;
class QWidget;

// Spots on a fisheye picture are kept on a scale of 8192 across the picture itself, never across the window
// that shows it: a window fits the picture to its aspect and leaves bands beside it, and two windows of
// different shapes leave different bands.

// The rectangle window wnd's picture occupies (its play surface), in the coordinates of frame, or of the
// screen when frame is null. An empty rectangle when the window has no surface.
QRect ShownPictureRect(const QVideoPlayDlg* video, int wnd, const QWidget* frame = nullptr);

// A point, in the same coordinates as picture, on the scale of 8192 of that picture: its left and top edges
// are 0, its right and bottom edges 8192. (-1, -1) for an empty picture.
QPoint PictureSpot(const QRect& picture, const QPoint& at);
