#include "facetta/damagedstores.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QSet>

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

std::function<void()>& Listener()
{
    static std::function<void()> listener;
    return listener;
}
} // namespace

bool FirstTimeTold(const QString& path)
{
    static QMutex mutex;
    static QSet<QString> told;
    QMutexLocker lock(&mutex);
    if (told.contains(path))
        return false;
    told.insert(path);
    return true;
}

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
    std::function<void()> listener;
    {
        QMutexLocker lock(&NotesMutex());
        Notes().append(text);
        listener = Listener();
    }
    // Outside the lock: the listener may take the notes at once.
    if (listener)
        listener();
}

QStringList TakeNotes()
{
    QMutexLocker lock(&NotesMutex());
    QStringList taken;
    taken.swap(Notes());
    return taken;
}

void SetNoteListener(std::function<void()> listener)
{
    QMutexLocker lock(&NotesMutex());
    Listener() = std::move(listener);
}

} // namespace DamagedStores
} // namespace Facetta
