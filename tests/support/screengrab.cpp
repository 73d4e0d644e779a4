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

// A window over a modal dialog (a pop-up put over it) lies with the modal windows, above that dialog.
bool OverModal(const QWidget* window)
{
    if (window->isModal())
        return true;
    const QWindow* handle = window->windowHandle();
    for (const QWindow* owner = handle != nullptr ? handle->transientParent() : nullptr; owner != nullptr;
         owner = owner->transientParent()) {
        if (owner->modality() != Qt::NonModal)
            return true;
    }
    return false;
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
    // modal windows (and windows put over them) over modeless ones, a window over its owner, and a modal
    // window over a modeless one beside it.
    QWidgetList windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->geometry().intersects(area))
            windows << window;
    auto layer = [](const QWidget* window) {
        return std::make_tuple(IsToolWindow(window), OverModal(window), OwnerDepth(window), window->isModal());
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
