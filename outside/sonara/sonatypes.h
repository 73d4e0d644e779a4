#pragma once

#include <QtGlobal>

class QPainter;

// The window and drawing handles of the stream player's interface. A window handle is a widget's native
// window (QWidget::winId()); a device context is a painter on the frame being composed.
typedef quintptr HWND;
typedef QPainter* HDC;

// A source rectangle in picture pixels; right and bottom inclusive.
struct SONA_RECT
{
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
};

// Called on the player's render thread once per frame composed for a display region, with a painter on
// that region's picture (window pixels). The painter is only valid during the call.
typedef void (*SonaDrawFunEx)(long port, long region, HDC dc, void* user);
