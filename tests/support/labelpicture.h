#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>

// The colour in the middle of the picture a label shows: enough to tell which of a few plain test pictures
// it is (invalid when it shows none).
inline QColor LabelPictureCentre(const QLabel* label)
{
    const QImage image = label->pixmap(Qt::ReturnByValue).toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}
