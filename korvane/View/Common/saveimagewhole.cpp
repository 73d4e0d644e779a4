#include "View/Common/saveimagewhole.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include "os/oswholefile.h"

bool SaveImageWhole(const QImage& picture, const QString& path, QString* error, int quality)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (picture.isNull())
        return fail(QString());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    QImageWriter writer(&file, QFileInfo(path).suffix().toLower().toLatin1());
    writer.setQuality(quality);
    if (!writer.write(picture)) {
        const QString why = writer.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!Os::CommitWhole(file))
        return fail(file.errorString());
    return true;
}
