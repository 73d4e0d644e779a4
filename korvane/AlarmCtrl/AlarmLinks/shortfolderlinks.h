#pragma once

#include <memory>

#include <QHash>
#include <QString>

class QTemporaryDir;

// Shorter names for files in deep folders, for a record that takes only a short path: a private folder
// under the system's temporary folder holds one symbolic link per deep folder, so the file is reached as
// "<private folder>/<n>/<file name>" while it stays where it is. The links go with this object.
class ShortFolderLinks
{
public:
    ShortFolderLinks();
    ~ShortFolderLinks();

    ShortFolderLinks(const ShortFolderLinks&) = delete;
    ShortFolderLinks& operator=(const ShortFolderLinks&) = delete;

    // The path itself when its UTF-8 form has at most maxBytes bytes, else the same file through the link
    // of its folder; empty when neither fits or no link could be made.
    QString Fit(const QString& path, int maxBytes);

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QHash<QString, QString> m_links;   // deep folder -> its link
};
