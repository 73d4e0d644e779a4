#include "os/oswindow.h"

#include <QApplication>
#include <QWidget>

namespace Os {

QWidget* FindWindowW(const QString& className, const QString& windowTitle)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!window->isVisible() || window->windowTitle() != windowTitle)
            continue;
        if (!className.isEmpty() && !window->inherits(className.toLatin1().constData()))
            continue;
        return window;
    }
    return nullptr;
}

void SwitchToThisWindow(QWidget* widget, bool altTab)
{
    Q_UNUSED(altTab)
    if (!widget)
        return;
    QWidget* window = widget->window();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace Os
