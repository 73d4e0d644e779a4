#pragma once

#include <vector>

#include <QList>

#include "lxgui/lxgraphicslayout.h"

// Lays out a picture strip: at most 20 strip items in a row from the left (direction 0) or a column from
// the top (direction 2), oldest first with fixed gaps, the scene as long as the strip and the newest item
// scrolled into view. The items are owned; the oldest is deleted when a 21st arrives.
class GraphicsHorizontallyLayout : public LXGUI::LXGraphicsLayout
{
    Q_OBJECT
public:
    enum Direction { Row = 0, RightAligned = 1, Column = 2, BottomAligned = 3 };
    static constexpr int kMaxItems = 20;

    GraphicsHorizontallyLayout(int direction, QGraphicsView* view);
    ~GraphicsHorizontallyLayout() override;

    int AddItem(QGraphicsItem* item) override;
    int InsertItem(const QPointF& position, QGraphicsItem* item) override;
    QGraphicsItem* ItemAt(int index) const override;
    int IndexAt(const QPointF& position) const override;
    int IndexOf(QGraphicsItem* item) const override;
    int Count() const override;
    QList<QGraphicsItem*> Items() const override;
    bool SwapItems(int first, int second) override;
    QRectF PlaceRect(const QPointF& position) const override;
    void Relayout() override;
    // The topmost strip item under a scene point, null when none.
    QGraphicsItem* ItemAtPos(const QPointF& scenePos) const override;

    // Forgets every item without deleting it, then lays out.
    void Clear();
    // The display style every item gets at the next layout.
    void SetItemMode(int mode) { m_itemMode = mode; }
    int ItemMode() const { return m_itemMode; }
    // Selects exactly the item at that index, nothing when there is none.
    void SelectItem(int index);

signals:
    void SignalVisibleItemChange(std::vector<int> items);

private:
    int m_direction;
    QList<QGraphicsItem*> m_items;
    int m_itemMode = 1;
};
