#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>

class QGraphicsItem;
class QGraphicsView;

namespace LXGUI {

// The library's base of item layouts over a graphics view: a concrete layout keeps and places the items of
// the view's scene; the base holds the view and the scene margins the layouts read.
class LXGraphicsLayout : public QObject
{
    Q_OBJECT
public:
    explicit LXGraphicsLayout(QGraphicsView* view);
    ~LXGraphicsLayout() override;

    // Appends an item: its index, or -1.
    virtual int AddItem(QGraphicsItem* item) = 0;
    // Puts an item at a place of the layout: 0 when done.
    virtual int InsertItem(const QPointF& position, QGraphicsItem* item) = 0;
    virtual QGraphicsItem* ItemAt(int index) const = 0;
    // The index of the place under a point.
    virtual int IndexAt(const QPointF& position) const = 0;
    virtual int IndexOf(QGraphicsItem* item) const = 0;
    virtual int Count() const = 0;
    virtual QList<QGraphicsItem*> Items() const = 0;
    virtual bool SwapItems(int first, int second) = 0;
    // The rectangle of the place under a point.
    virtual QRectF PlaceRect(const QPointF& position) const = 0;
    virtual void Relayout() = 0;
    virtual QGraphicsItem* ItemAtPos(const QPointF& scenePos) const = 0;

    // The first of the items that the layout holds, null when it holds none of them (a view's selection
    // holds children and strangers too).
    QGraphicsItem* FirstLaidOut(const QList<QGraphicsItem*>& items) const;

    // Left offset, top offset, right offset and the gap between two items, in pixels.
    void SetScenceMargins(int left, int top, int right, int spacing);
    QGraphicsView* View() const { return m_view; }

protected:
    int LeftMargin() const { return m_left; }
    int TopMargin() const { return m_top; }
    int RightMargin() const { return m_right; }
    int Spacing() const { return m_spacing; }

private:
    QGraphicsView* m_view;
    int m_left = 4;
    int m_top = 4;
    int m_right = 4;
    int m_spacing = 4;
};

} // namespace LXGUI
