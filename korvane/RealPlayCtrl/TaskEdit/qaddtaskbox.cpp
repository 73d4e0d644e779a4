/*
 * Draws the plus tile in code, one pixmap per button state, and forwards the button's click as
 * SignalAddTask.
 */
#include "RealPlayCtrl/TaskEdit/qaddtaskbox.h"

#include <QPainter>
#include <QPen>

#include "View/Common/pixmapbuttonex.h"

namespace {

// A positive shift moves the plus down by that many pixels; the outline stays in place.
QPixmap PlusPixmap(const QSize& size, const QColor& outline, int shift)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor(QStringLiteral("#3A3E43")));
    QPainter painter(&pixmap);
    painter.setPen(outline);
    // A one-pixel outline reaches one pixel past the given size, hence the -1.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    QPen pen(QColor(QStringLiteral("#131314")));
    pen.setWidth(8);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const double w = size.width();
    const double h = size.height();
    // On the 190 x 124 tile this runs from (95, 32) to (95, 92), and the next line from (65, 62)
    // to (125, 62).
    painter.drawLine(int(w / 2), int((h - 60) / 2) + shift, int(w / 2), int((h + 60) / 2) + shift);
    painter.drawLine(int((w - 60) / 2), int(h / 2) + shift, int((w + 60) / 2), int(h / 2) + shift);
    return pixmap;
}

} // namespace

QAddTaskBox::QAddTaskBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QAddTaskBox"));
    // Must precede InitPixmaps, which takes the tile size from size().
    setFixedSize(190, 124);
    m_button = new PixmapButtonEx(this);
    m_button->setObjectName(QStringLiteral("btnAdd"));
    InitPixmaps();
    connect(m_button, &PixmapButtonEx::clicked, this, &QAddTaskBox::SignalAddTask);
}

void QAddTaskBox::InitPixmaps()
{
    const QSize tile = size();
    const QColor blue(QStringLiteral("#0569FF"));
    m_button->SetPixmaps(PlusPixmap(tile, QColor(QStringLiteral("#131314")), 0), PlusPixmap(tile, blue, 0),
                         PlusPixmap(tile, blue, 1), QPixmap(), QPixmap());
    m_button->setGeometry(0, 0, tile.width(), tile.height());
}
