#include "support/screengrab.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace {

// How many windows a window stands on: a dialog lies over the window it was opened from, or over the one
// it was put above (its window's transient parent).
int OwnerDepth(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (handle != nullptr && handle->transientParent() != nullptr) {
        int depth = 0;
        for (const QWindow* owner = handle->transientParent(); owner != nullptr; owner = owner->transientParent())
            ++depth;
        return depth;
    }
    int depth = 0;
    for (const QWidget* owner = window->parentWidget(); owner != nullptr; owner = owner->parentWidget())
        if (owner->isWindow())
            ++depth;
    return depth;
}

bool IsToolWindow(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Tool || type == Qt::Popup;
}

} // namespace

QImage GrabScreen(const QRect& area)
{
    QImage screen(area.size(), QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::black);
    // The offscreen platform keeps no stacking order: tool windows (markers, pop-ups) lie over the others,
    // modal windows over modeless ones, and a window over its owner.
    QWidgetList windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->geometry().intersects(area))
            windows << window;
    auto layer = [](const QWidget* window) {
        return std::make_tuple(IsToolWindow(window), window->isModal(), OwnerDepth(window));
    };
    std::stable_sort(windows.begin(), windows.end(),
                     [&](const QWidget* a, const QWidget* b) { return layer(a) < layer(b); });
    QPainter painter(&screen);
    for (QWidget* window : windows) {
        painter.setOpacity(window->windowOpacity());
        painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
    }
    return screen;
}
