#pragma once

#include <QGraphicsView>
#include <QList>

class PointItem;
class QToolButton;
class graphicsItems;
class listParentEmap;
class mapMarker;
class miniMapWidget;

// The canvas of the map editor: the map picture with its channel items and hot-zone markers, all editable.
// Device-tree nodes dropped on the picture become channel items; items and markers go by their close
// buttons; the wheel zooms between 0.14 and 2 and dragging the background pans. It hosts the eagle eye with
// its button in the bottom-right corner and the parent-map strip along the bottom-left edge.
class EmapEditView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit EmapEditView(QWidget* parent = nullptr);
    ~EmapEditView() override;

    void ClearItems();
    graphicsItems* AddItem(qint64 deviceId, int kind, int channelNo, int channelType, QPointF pos, double start,
                           double span, double length);
    graphicsItems* AddNamedItem(qint64 deviceId, const QString& name, int kind, int channelNo, int channelType,
                                QPointF pos, double start, double span, double length);
    mapMarker* AddMarker(qint64 mapId, const QString& name, const QString& picturePath, QPointF pos);
    void SetItemOpacity(double opacity);
    double GetOpacity() const { return m_opacity; }
    void SetMiniMapPixmap(const QPixmap& picture);
    void SetMapId(qint64 mapId) { m_mapId = mapId; }
    qint64 GetMapId() const { return m_mapId; }
    listParentEmap* ParentStrip() const { return m_parentStrip; }
    miniMapWidget* MiniMap() const { return m_miniMap; }
    QToolButton* MiniMapButton() const { return m_miniMapButton; }
    const QList<graphicsItems*>& Items() const { return m_items; }
    const QList<mapMarker*>& Markers() const { return m_markers; }
    // The icon shown while an accepted node is dragged over the canvas; null otherwise.
    PointItem* DragPreview() const { return m_dragItem; }
    // The current zoom (the horizontal scale of the transform).
    double Scale() const;

signals:
    void enterMarker(mapMarker* marker);

public slots:
    void onMiniMapButtonClicked(bool checked);
    void updateMiniMap();
    void onGotoPoint(QPoint point);
    void onMarkerDelete();
    void onItemDelete();
    void onMarkerEnter();

protected:
    void timerEvent(QTimerEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The item kind a dragged node becomes, or -1 when it is refused. While dragging, a device node of a
    // multi-channel camera is refused and other node kinds of a camera are allowed; at the drop only device
    // and channel nodes count.
    int KindOfNode(qint64 id, int nodeKind, int nodeType, bool dropping) const;
    void RemoveDragPreview();
    graphicsItems* MakeItem(qint64 deviceId, int kind, int channelNo, int channelType, QPointF pos);

    qint64 m_mapId = 0;
    int m_refreshTimer = 0;
    PointItem* m_dragItem = nullptr;
    miniMapWidget* m_miniMap = nullptr;
    QToolButton* m_miniMapButton = nullptr;
    QList<graphicsItems*> m_items;
    QList<mapMarker*> m_markers;
    listParentEmap* m_parentStrip = nullptr;
    double m_opacity = 0.7;
};
