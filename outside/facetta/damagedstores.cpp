#include "facetta/damagedstores.h"

#include <vector>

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

// Each note's text is made when the notes are taken: a note left before the translations were loaded (the
// start reads its settings files and its key first) is shown in the operator's language all the same.
std::vector<std::function<QString()>>& Notes()
{
    static std::vector<std::function<QString()>> notes;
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
    NoteWhenShown([text] { return text; });
}

void NoteWhenShown(std::function<QString()> makeText)
{
    if (!makeText)
        return;
    std::function<void()> listener;
    {
        QMutexLocker lock(&NotesMutex());
        Notes().push_back(std::move(makeText));
        listener = Listener();
    }
    // Outside the lock: the listener may take the notes at once.
    if (listener)
        listener();
}

QStringList TakeNotes()
{
    std::vector<std::function<QString()>> taken;
    {
        QMutexLocker lock(&NotesMutex());
        taken.swap(Notes());
    }
    QStringList texts;
    for (const std::function<QString()>& makeText : taken) {
        const QString text = makeText();
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

void SetNoteListener(std::function<void()> listener)
{
    QMutexLocker lock(&NotesMutex());
    Listener() = std::move(listener);
}

} // namespace DamagedStores
} // namespace Facetta
