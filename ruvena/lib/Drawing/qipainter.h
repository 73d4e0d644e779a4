#pragma once
// The small drawing interface the rule shapes draw with, onto the device context of one video frame.
#include <QColor>
#include <QSize>
#include <QString>

#include "Drawing/ivsdevicecontext.h"

class QIPainter {
public:
    // Makes dc the target and selects the current pen into it.
    virtual void SetDC(HDC dc) = 0;
    // A new pen and text colour; style 2 dashed, 3 dotted, anything else solid.
    virtual void SetPen(int width, QColor colour, int style) = 0;
    virtual void DrawRect(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    // Type 1 a square of side 2r, type 3 a cross of arm r, any other type nothing.
    virtual void DrawPointMark(int x, int y, int r, int type) = 0;
    // The text's top-left corner at (x, y), in the text colour.
    virtual void DrawText(const QString& text, int x, int y) = 0;
    virtual QSize GetTextSize(const QString& text) = 0;

protected:
    // Painters are owned and deleted through their own class.
    ~QIPainter() = default;
};
