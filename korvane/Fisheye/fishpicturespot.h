#pragma once

#include <QPoint>
#include <QRect>

class QVideoPlayDlg;
class QWidget;
namespace Nexa {
class IRenderComponent;
}

// Spots on a fisheye picture are kept on a scale of 8192 across the picture itself, never across the window
// that shows it: a window fits the picture to its aspect and leaves bands beside it, and two windows of
// different shapes leave different bands.

// The rectangle window wnd's picture occupies (its play surface), in the coordinates of frame, or of the
// screen when frame is null. An empty rectangle when the window has no surface.
QRect ShownPictureRect(const QVideoPlayDlg* video, int wnd, const QWidget* frame = nullptr);

// A point, in the same coordinates as picture, on the scale of 8192 of that picture: its left and top edges
// are 0, its right and bottom edges 8192. (-1, -1) for an empty picture.
QPoint PictureSpot(const QRect& picture, const QPoint& at);

// The lens circle on a fisheye picture, in pixels of the picture: radius, centre and the picture's size.
// Calibration spots are stored in the square around this circle, 8192 across its diameter, so a spot keeps
// its place on the lens whatever picture size or circle offset the camera reports.
struct LensCircle
{
    qint64 radius = 0;
    qint64 centreX = 0;
    qint64 centreY = 0;
    qint64 width = 0;
    qint64 height = 0;
    bool IsKnown() const { return radius > 0 && width > 0 && height > 0; }
};

// The render port's lens circle; not known (IsKnown false) without a render, a picture or a circle.
LensCircle LensCircleOf(Nexa::IRenderComponent* render, int port);

// A spot in the lens square turned into the picture's 8192 scale (integer steps truncating towards zero).
// Unchanged without a picture size.
QPoint LensSpotOnPicture(const LensCircle& lens, const QPoint& spot);

// A rectangle on the picture's 8192 scale told on the lens square's scale: the inverse of LensSpotOnPicture
// for both corners. Unchanged when the circle is not known.
QRect PictureRectInLensSquare(const LensCircle& lens, const QRect& picture);
