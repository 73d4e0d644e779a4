#include "lxgui/lxfile.h"

#include <QDir>
#include <QFile>

namespace LXGUI {

QByteArray LXFile::ReadAll(const QStringList& names, const QString& folder)
{
    QString base = folder;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QDir dir(base);
    QByteArray all;
    for (QString name : names) {
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            all += file.readAll();
            // Style sheets are concatenated: keep a rule at the end of one file off the next one.
            if (!all.isEmpty() && !all.endsWith('\n'))
                all += '\n';
        }
    }
    return all;
}

} // namespace LXGUI
