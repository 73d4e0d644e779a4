#include "koina/getfilenamelist.h"

#include <QDir>

namespace Koina {

std::vector<std::string> GetFileNameList(const std::string& folder)
{
    QString path = QString::fromLocal8Bit(folder.c_str(), int(folder.size()));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    std::vector<std::string> names;
    if (path.isEmpty())
        return names;
    const QStringList entries = QDir(path).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    names.reserve(size_t(entries.size()));
    for (const QString& name : entries)
        names.push_back(name.toLocal8Bit().toStdString());
    return names;
}

} // namespace Koina
