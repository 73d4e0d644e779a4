#include "support/screengrab.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

QImage GrabScreen(const QRect& area)
{
    QImage screen(area.size(), QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const bool tools : {false, true}) {
        for (QWidget* window : windows) {
            const bool tool = (window->windowFlags() & Qt::WindowType_Mask) == Qt::Tool ||
                              (window->windowFlags() & Qt::WindowType_Mask) == Qt::Popup;
            if (tool != tools || !window->isVisible() || !window->geometry().intersects(area))
                continue;
            painter.setOpacity(window->windowOpacity());
            painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
        }
    }
    return screen;
}
