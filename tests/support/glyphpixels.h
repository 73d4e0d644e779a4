#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

// How many pixels of what a widget paints stand out (by more than a quarter of the grey scale) from the
// skin's dark dialog background it is painted on: 0 for a button whose picture is empty.
inline int GlyphPixels(QWidget* widget)
{
    const QColor background(0x1b, 0x1e, 0x23);
    QPixmap canvas(widget->size());
    canvas.fill(background);
    widget->render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage shown = canvas.toImage();
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (qAbs(qGray(shown.pixel(x, y)) - qGray(background.rgb())) > 64)
                ++count;
        }
    }
    return count;
}
