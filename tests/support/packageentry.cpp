/*
 * Copies one member of a zip file into memory through minizip, closing whatever it opened on every
 * path.
 */
#include "support/packageentry.h"

#include <QFile>

#include <minizip/unzip.h>

QByteArray PackageEntry(const QString& package, const char* name)
{
    QByteArray data;
    unzFile zip = unzOpen64(QFile::encodeName(package).constData());
    // The last argument, 1, makes the name match case-sensitively.
    if (zip && unzLocateFile(zip, name, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[4096];
        int got = 0;
        while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, got);
        unzCloseCurrentFile(zip);
    }
    if (zip)
        unzClose(zip);
    return data;
}
