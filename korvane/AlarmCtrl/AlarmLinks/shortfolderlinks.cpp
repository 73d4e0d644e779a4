/*
 * Gives a file in a deep folder a path within a byte limit by reaching the folder through a
 * symbolic link. Fit makes the temporary folder and the link on first need and remembers the link
 * for later files of the same folder.
 */
#include "AlarmCtrl/AlarmLinks/shortfolderlinks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

ShortFolderLinks::ShortFolderLinks() = default;

// Defined here, where QTemporaryDir is a complete type, as deleting it through the unique_ptr
// requires.
ShortFolderLinks::~ShortFolderLinks() = default;

QString ShortFolderLinks::Fit(const QString& path, int maxBytes)
{
    if (path.toUtf8().size() <= maxBytes)
        return path;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return QString();
    const QString folder = path.left(slash);
    QString link = m_links.value(folder);
    if (link.isEmpty()) {
        if (!m_folder)
            m_folder.reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/kvm-XXXXXX")));
        if (!m_folder->isValid())
            return QString();
        link = m_folder->path() + QLatin1Char('/') + QString::number(m_links.size());
        if (!QFile::link(folder, link))
            return QString();
        m_links.insert(folder, link);
    }
    // The "/" stays with the file name: "/deep/folder/a.jpg" becomes the link plus "/a.jpg".
    const QString shorter = link + path.mid(slash);
    return shorter.toUtf8().size() <= maxBytes ? shorter : QString();
}
