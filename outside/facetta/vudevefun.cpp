#include "facetta/vudevefun.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace Facetta {
namespace VudeveFun {

namespace {
bool IsUsable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    if (QFileInfo(path).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0) {
        QXmlStreamReader reader(&file);
        while (!reader.atEnd())
            reader.readNext();
        return !reader.hasError();
    }
    return true;
}

bool CopyWhole(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(in.readAll());
    return out.commit();
}
} // namespace

QString BackupPathOf(const QString& path)
{
    return path + QStringLiteral(".bak");
}

QString GetHasBackupConfigFileName(const QString& path)
{
    if (IsUsable(path))
        return path;
    const QString backup = BackupPathOf(path);
    if (IsUsable(backup))
        CopyWhole(backup, path);
    return path;
}

void BackupConfigFile(const QString& path)
{
    if (IsUsable(path))
        CopyWhole(path, BackupPathOf(path));
}

} // namespace VudeveFun
} // namespace Facetta
