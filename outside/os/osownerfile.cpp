#include "os/osownerfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

#include "os/oswholefile.h"

namespace Os {

bool WriteOwnerOnlyWhole(const QString& path, const QByteArray& bytes)
{
    return WriteWhole(path, bytes, WholeFile::Rights::OwnerOnly);
}

bool MakeOwnerOnlyFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    QDir().mkpath(info.absolutePath());
    // Created with its final rights: there is no moment at which others may enter it.
    if (::mkdir(QFile::encodeName(info.absoluteFilePath()).constData(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    return QFileInfo(path).isDir();
}

bool KeepToOwner(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return errno == ENOENT;
    const mode_t others = S_IRWXG | S_IRWXO;
    if ((st.st_mode & others) == 0)
        return true;
    return ::chmod(native.constData(), st.st_mode & 07777 & ~others) == 0;
}

} // namespace Os
