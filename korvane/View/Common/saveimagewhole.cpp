#include "View/Common/saveimagewhole.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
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
    // Encoded in memory first: some image formats seek back while they write, which the whole-file
    // writer, written once from the start, does not.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QFileInfo(path).suffix().toLower().toLatin1());
    writer.setQuality(quality);
    if (!writer.write(picture))
        return fail(writer.errorString());
    Os::WholeFile file(path);
    if (!file.Open() || !file.Write(bytes) || !file.Commit())
        return fail(file.errorString());
    return true;
}
