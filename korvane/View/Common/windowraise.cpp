/*
 * Raises a window through Qt, ignoring null.
 */
#include "View/Common/windowraise.h"

#include <QGuiApplication>
#include <QWidget>

namespace {
bool PlatformStacks()
{
    // Kept from the first call, which must therefore come after the application object exists.
    static const bool stacks = [] {
        const QString name = QGuiApplication::platformName();
        return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
    }();
    return stacks;
}
} // namespace

void RaiseWindow(QWidget* window)
{
    if (window != nullptr && PlatformStacks())
        window->raise();
}
