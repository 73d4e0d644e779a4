#pragma once

#include <QTreeWidget>

class QMimeData;

// The wall tree's view: a dragged wall carries its name, device id and layout id as the wall drag text
// ("TVWallTree-DragDrop"), which the screen tiles accept.
class QTreeWidgetEx : public QTreeWidget
{
    Q_OBJECT
public:
    explicit QTreeWidgetEx(QWidget* parent = nullptr);

    static QString MimeType();
    // Name without line feeds, device id (64-bit) and layout id (unsigned 32-bit), 0 when absent, one per line.
    static QString WallDragText(const QTreeWidgetItem* item);
    // The drag data of an item (the caller owns it); null without an item.
    static QMimeData* CreateWallMimeData(const QTreeWidgetItem* item);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};
