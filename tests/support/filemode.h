#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// The permission bits of the file at path (0600, 0644, ...); -1 when there is none.
inline int FileMode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
