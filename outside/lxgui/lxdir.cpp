/*
 * Keeps one process-wide folder path behind a mutex, stored with forward slashes; an unset or
 * empty path makes the getter work out a fallback on each call.
 */
#include "lxgui/lxdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>

namespace LXGUI {

namespace {
QMutex g_mutex;
QString g_currentPath;
} // namespace

void LXDir::SetCurrentPath(const QString& folder)
{
    QString path = folder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The size test keeps a lone "/" whole.
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    QMutexLocker lock(&g_mutex);
    g_currentPath = path;
}

QString LXDir::GetCurrentPath()
{
    {
        QMutexLocker lock(&g_mutex);
        if (!g_currentPath.isEmpty())
            return g_currentPath;
    }
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

} // namespace LXGUI
