#include "facetta/damagedstores.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>

namespace Facetta {
namespace DamagedStores {

namespace {
QMutex& NotesMutex()
{
    static QMutex mutex;
    return mutex;
}

QStringList& Notes()
{
    static QStringList notes;
    return notes;
}
} // namespace

QString SetAside(const QString& path)
{
    if (!QFile::exists(path))
        return QString();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString base = path + QStringLiteral(".damaged-") + stamp;
    QString aside = base;
    for (int n = 1; QFile::exists(aside); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    return QFile::rename(path, aside) ? aside : QString();
}

void Note(const QString& text)
{
    if (text.isEmpty())
        return;
    QMutexLocker lock(&NotesMutex());
    Notes().append(text);
}

QStringList TakeNotes()
{
    QMutexLocker lock(&NotesMutex());
    QStringList taken;
    taken.swap(Notes());
    return taken;
}

} // namespace DamagedStores
} // namespace Facetta
