#include "meridlogic/storefile.h"

#include <QFile>
#include <QFileInfo>

#include "facetta/damagedstores.h"
#include "os/osownerfile.h"
#include "meridlogic/devicestore.h"
#include "wkl/dprintlog.h"

namespace MeridLogic {
namespace StoreFile {

QString BackupPathOf(const QString& path)
{
    return path + QStringLiteral(".bak");
}

bool ReadWhole(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

DeviceListState Open(const QString& path, const Parse& parse, const char* what, QString* setAside)
{
    setAside->clear();
    const QString backup = BackupPathOf(path);
    const QByteArray native = QFile::encodeName(path);
    QByteArray bytes;
    if (!QFileInfo::exists(path)) {
        // A file that is gone comes back from its copy, as the configuration files do.
        if (!QFileInfo::exists(backup))
            return DeviceListLoaded;
        if (ReadWhole(backup, &bytes) && parse(bytes)) {
            WKL_INFO("%s %s missing; put back from its backup copy", what, native.constData());
            // The copy holds what the file holds, kept as it is: it may date from before the file was narrowed.
            Os::KeepToOwner(backup);
            if (!WriteFileWhole(path, bytes))
                WKL_ERROR("%s %s cannot be written", what, native.constData());
            return DeviceListLoaded;
        }
        // A copy that does not read is all that is left of the store: it is kept for the administrator
        // before the first save would write the new contents over it.
        const QString aside = Facetta::DamagedStores::SetAside(backup);
        if (aside.isEmpty()) {
            WKL_ERROR("%s %s missing, and its backup copy cannot be read and cannot be set aside", what,
                      native.constData());
            *setAside = backup;
            return DeviceListNotSetAside;
        }
        *setAside = aside;
        Os::KeepToOwner(aside);
        WKL_ERROR("%s %s missing and its backup copy cannot be read; the copy set aside as %s, starting empty", what,
                  native.constData(), QFile::encodeName(aside).constData());
        return DeviceListStartedEmpty;
    }
    if (ReadWhole(path, &bytes) && parse(bytes)) {
        if (!WriteFileWhole(backup, bytes))
            WKL_ERROR("Backup copy of %s %s cannot be written", what, native.constData());
        return DeviceListLoaded;
    }

    // Damaged: keep it for the administrator under a name of its own before anything is written.
    const QString aside = Facetta::DamagedStores::SetAside(path);
    if (aside.isEmpty()) {
        WKL_ERROR("%s %s cannot be read and cannot be set aside; it is left as it is", what, native.constData());
        *setAside = path;
        return DeviceListNotSetAside;
    }
    *setAside = aside;
    // What is set aside, and the copy kept as it is, hold the secrets of the file.
    Os::KeepToOwner(aside);
    const QByteArray nativeAside = QFile::encodeName(aside);
    if (ReadWhole(backup, &bytes) && parse(bytes)) {
        Os::KeepToOwner(backup);
        WKL_ERROR("%s %s cannot be read; set aside as %s, restored from its backup copy", what, native.constData(),
                  nativeAside.constData());
        if (!WriteFileWhole(path, bytes))
            WKL_ERROR("%s %s cannot be written", what, native.constData());
        return DeviceListRestored;
    }
    WKL_ERROR("%s %s cannot be read and has no valid backup copy; set aside as %s, starting empty", what,
              native.constData(), nativeAside.constData());
    return DeviceListStartedEmpty;
}

bool Save(const QString& path, const QByteArray& bytes, const Parse& readBack, const char* what)
{
    const QByteArray native = QFile::encodeName(path);
    if (!WriteFileWhole(path, bytes)) {
        WKL_ERROR("%s %s cannot be written", what, native.constData());
        return false;
    }
    QByteArray written;
    if (!ReadWhole(path, &written) || !readBack(written))
        WKL_ERROR("%s %s does not read back whole; its backup copy is kept", what, native.constData());
    else if (!WriteFileWhole(BackupPathOf(path), written))
        WKL_ERROR("Backup copy of %s %s cannot be written", what, native.constData());
    return true;
}

} // namespace StoreFile
} // namespace MeridLogic
