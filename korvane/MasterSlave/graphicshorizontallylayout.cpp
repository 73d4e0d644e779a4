#include "MasterSlave/graphicshorizontallylayout.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainterPath>
#include <QScrollBar>

#include "MasterSlave/graphicsbackgrounditem.h"

namespace {
const int kRowGap = 19;
const int kColumnGap = 26;
} // namespace

GraphicsHorizontallyLayout::GraphicsHorizontallyLayout(int direction, QGraphicsView* view)
    : LXGUI::LXGraphicsLayout(view)
    , m_direction(direction)
{
    Qt::Alignment alignment = Qt::AlignLeft;
    if (direction == RightAligned)
        alignment = Qt::AlignRight;
    else if (direction == Column)
        alignment = Qt::AlignTop;
    else if (direction == BottomAligned)
        alignment = Qt::AlignBottom;
    if (view)
        view->setAlignment(alignment);
}

GraphicsHorizontallyLayout::~GraphicsHorizontallyLayout()
{
    const QList<QGraphicsItem*> items = m_items;
    m_items.clear();
    qDeleteAll(items);
}

int GraphicsHorizontallyLayout::AddItem(QGraphicsItem* item)
{
    if (!item)
        return -1;
    const int known = m_items.indexOf(item);
    if (known >= 0)
        return known;
    QGraphicsView* view = View();
    QGraphicsScene* scene = view ? view->scene() : nullptr;
    if (!scene)
        return -1;

    const QRect viewport = view->viewport()->rect();
    const int left = LeftMargin();
    const int top = TopMargin();
    const QRectF size = item->boundingRect();
    QPointF place(0, 0);
    QRectF sceneRect;
    if (m_direction == Row) {
        if (m_items.isEmpty()) {
            place = QPointF(left, viewport.y() + top);
        } else {
            const QGraphicsItem* last = m_items.last();
            place = QPointF(last->scenePos().x() + last->boundingRect().width() + kRowGap, top);
        }
        sceneRect = QRectF(viewport.x(), viewport.y(), place.x() + size.width() + left, viewport.height());
    } else if (m_direction == Column) {
        if (m_items.isEmpty()) {
            place = QPointF(viewport.x() + left, top);
        } else {
            const QGraphicsItem* last = m_items.last();
            place = QPointF(left, last->scenePos().y() + kColumnGap + last->boundingRect().height());
        }
        sceneRect = QRectF(viewport.x(), viewport.y(), viewport.width(), place.y() + size.height() + top);
    }

    if (m_items.size() >= kMaxItems)
        delete m_items.takeFirst();
    m_items.append(item);
    if (item->scene() != scene)
        scene->addItem(item);
    item->setPos(place);
    scene->setSceneRect(sceneRect);
    return m_items.size() - 1;
}

int GraphicsHorizontallyLayout::InsertItem(const QPointF&, QGraphicsItem*)
{
    return 0;
}

QGraphicsItem* GraphicsHorizontallyLayout::ItemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

int GraphicsHorizontallyLayout::IndexAt(const QPointF&) const
{
    return 0;
}

int GraphicsHorizontallyLayout::IndexOf(QGraphicsItem* item) const
{
    return m_items.indexOf(item);
}

int GraphicsHorizontallyLayout::Count() const
{
    return m_items.size();
}

QList<QGraphicsItem*> GraphicsHorizontallyLayout::Items() const
{
    return m_items;
}

bool GraphicsHorizontallyLayout::SwapItems(int first, int second)
{
    if (!ItemAt(first) || !ItemAt(second))
        return false;
    m_items.swapItemsAt(first, second);
    return true;
}

QRectF GraphicsHorizontallyLayout::PlaceRect(const QPointF&) const
{
    return QRectF();
}

void GraphicsHorizontallyLayout::Relayout()
{
    QGraphicsView* view = View();
    QGraphicsScene* scene = view ? view->scene() : nullptr;
    if (!scene)
        return;
    if (m_items.isEmpty()) {
        emit SignalVisibleItemChange(std::vector<int>());
        return;
    }
    if (m_direction != Row && m_direction != Column)
        return;

    const QRect viewport = view->viewport()->rect();
    QPointF point(viewport.x() + LeftMargin(), viewport.y() + TopMargin());
    std::vector<int> shown;
    for (int i = 0; i < m_items.size(); ++i) {
        QGraphicsItem* item = m_items.at(i);
        auto* strip = dynamic_cast<GraphicsBackgroundItem*>(item);
        item->hide();
        if (strip)
            strip->SetItemMode(m_itemMode);
        item->show();
        shown.push_back(i);
        const QRectF size = item->boundingRect();
        item->setPos(point);
        if (strip)
            strip->UpdateChildren();
        const bool last = i == m_items.size() - 1;
        if (m_direction == Row)
            point.rx() += size.width() + (last ? 0 : kRowGap);
        else
            point.ry() += size.height() + (last ? 0 : kColumnGap);
    }
    scene->update();
    emit SignalVisibleItemChange(shown);

    if (m_direction == Row) {
        scene->setSceneRect(viewport.x(), viewport.y(), point.x() + LeftMargin() - 14, viewport.height());
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    } else {
        scene->setSceneRect(viewport.x(), viewport.y(), viewport.width(), point.y() + TopMargin() + 25);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    }
}

QGraphicsItem* GraphicsHorizontallyLayout::ItemAtPos(const QPointF& scenePos) const
{
    QGraphicsView* view = View();
    QGraphicsScene* scene = view ? view->scene() : nullptr;
    if (!scene)
        return nullptr;
    for (QGraphicsItem* item : scene->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        if (m_items.contains(item))
            return item;
    }
    return nullptr;
}

void GraphicsHorizontallyLayout::Clear()
{
    m_items.clear();
    Relayout();
}

void GraphicsHorizontallyLayout::SelectItem(int index)
{
    QGraphicsItem* item = ItemAt(index);
    QGraphicsScene* scene = View() ? View()->scene() : nullptr;
    if (!item || !scene)
        return;
    QPainterPath area;
    area.addRect(QRectF(item->pos(), item->boundingRect().size()));
    scene->setSelectionArea(area, Qt::IntersectsItemShape, QTransform());
}
