/*
 * Starts drags of wall items from a tree and encodes the dragged item as text. The view's drag
 * start asks for the encoded data first, then paints a small picture of icon and name to follow
 * the pointer.
 */
#include "TVWall/qtreewidgetex.h"

#include <QDrag>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

QTreeWidgetEx::QTreeWidgetEx(QWidget* parent) : QTreeWidget(parent)
{
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    QPalette look = palette();
    look.setColor(QPalette::Base, QColor(42, 46, 51));
    setPalette(look);
}

QString QTreeWidgetEx::MimeType()
{
    return QStringLiteral("TVWallTree-DragDrop");
}

QString QTreeWidgetEx::WallDragText(const QTreeWidgetItem* item)
{
    if (!item)
        return QString();
    QString name = item->text(0);
    // Line feeds separate the three fields, and the receiving tile expects exactly three. An item
    // "Lobby\nEast" with device 12 and layout 3 therefore becomes "LobbyEast\n12\n3".
    name.remove(QLatin1Char('\n'));
    // The whole 64-bit device id: cut to 32 bits it could name another device when dropped.
    const qulonglong device = item->data(0, Qt::UserRole).toULongLong();
    const uint layout = item->data(0, Qt::UserRole + 1).toUInt();
    return QStringLiteral("%1\n%2\n%3").arg(name).arg(device).arg(layout);
}

QMimeData* QTreeWidgetEx::CreateWallMimeData(const QTreeWidgetItem* item)
{
    if (!item)
        return nullptr;
    auto* data = new QMimeData;
    data->setData(MimeType(), WallDragText(item).toUtf8());
    return data;
}

// With no current item there is no data and no drag starts. Once set, the mime data belongs to the
// QDrag.
void QTreeWidgetEx::startDrag(Qt::DropActions)
{
    QTreeWidgetItem* item = currentItem();
    QMimeData* data = CreateWallMimeData(item);
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    QString name = item->text(0);
    name.remove(QLatin1Char('\n'));
    // Twenty pixels for the icon plus the width of the name.
    QPixmap picture(QFontMetrics(font()).horizontalAdvance(name) + 20, 20);
    picture.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is handed to the drag.
        QPainter painter(&picture);
        painter.drawPixmap(QRect(0, 0, 20, 20), item->icon(0).pixmap(20, QIcon::Normal, QIcon::Off));
        painter.setPen(Qt::black);
        painter.setFont(font());
        painter.drawText(QPoint(20, 20), name);
    }
    drag->setPixmap(picture);
    // Five pixels below the 20-pixel-high picture, so the picture floats above the pointer.
    drag->setHotSpot(QPoint(10, 25));
    // The result is not used. QAbstractItemView's own startDrag would remove the item after a
    // completed move; here the wall stays in the tree.
    drag->exec(Qt::MoveAction);
}
