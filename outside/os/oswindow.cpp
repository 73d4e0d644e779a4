#include "os/oswindow.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace Os {

QWidget* FindWindowW(const QString& className, const QString& windowTitle)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!window->isVisible() || (!windowTitle.isNull() && window->windowTitle() != windowTitle))
            continue;
        if (!className.isEmpty() && !window->inherits(className.toLatin1().constData()))
            continue;
        return window;
    }
    return nullptr;
}

QWidget* FindWindowExW(QWidget* parent, const QString& className)
{
    if (!parent)
        return nullptr;
    const QByteArray name = className.toLatin1();
    const QList<QWidget*> children = parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (className.isEmpty() || child->inherits(name.constData()))
            return child;
    }
    return nullptr;
}

bool GetWindowRect(QWidget* window, QRect* rect)
{
    if (!window || !rect)
        return false;
    *rect = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    return true;
}

QPoint GetCursorPos()
{
    return QCursor::pos();
}

void SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
}

} // namespace Os
