/*
 * Decodes the file before touching the label, so a failed load cannot blank the picture already
 * shown there.
 */
#include "ACS/ACSLogManager/stretchedpicture.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

bool ShowStretchedPicture(QLabel* label, const QString& path)
{
    if (path.isEmpty())
        return false;
    QImage image;
    if (!image.load(path))
        return false;
    label->setPixmap(QPixmap::fromImage(image.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return true;
}
