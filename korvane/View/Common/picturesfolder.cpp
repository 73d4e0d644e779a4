/*
 * Checks the pictures path on disk, since QStandardPaths can name a folder that does not exist.
 */
#include "View/Common/picturesfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ProposedPicturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}
