/*
 * Keeps one process-wide skin name behind a mutex, so that threads may set and read it, and builds
 * the skin's folder path from it.
 */
#include "lxgui/lxskin.h"

#include "lxgui/lxdir.h"

#include <QMutex>

namespace LXGUI {

namespace {
QMutex g_mutex;
QString g_skin;
} // namespace

void SetSkinVersion(const QString& skin)
{
    QMutexLocker lock(&g_mutex);
    g_skin = skin;
}

QString GetSkinVersion()
{
    QMutexLocker lock(&g_mutex);
    return g_skin;
}

QString GetSkinPath()
{
    return LXDir::GetCurrentPath() + QStringLiteral("/Skin/") + GetSkinVersion();
}

} // namespace LXGUI
