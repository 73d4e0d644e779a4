#include "MasterSlave/humanpicshowview.h"

#include <QGraphicsScene>
#include <QMouseEvent>

#include "MasterSlave/graphicshorizontallylayout.h"

HumanPicShowView::HumanPicShowView(QWidget* parent)
    : QGraphicsView(parent)
{
    auto* scene = new QGraphicsScene(this);
    setScene(scene);
    scene->setBackgroundBrush(QBrush(QColor(61, 69, 74)));
    connect(scene, &QGraphicsScene::selectionChanged, this, &HumanPicShowView::OnSelectionChanged);
    setRenderHint(QPainter::Antialiasing, false);
    setDragMode(QGraphicsView::NoDrag);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

HumanPicShowView::~HumanPicShowView()
{
    // The strip that listens to the layout may be half destroyed already (the view dies as its child).
    if (m_layout)
        m_layout->blockSignals(true);
    ClearItems();
    delete m_layout;
}

void HumanPicShowView::SetLayout(LXGUI::LXGraphicsLayout* layout)
{
    if (!layout || layout == m_layout)
        return;
    delete m_layout;
    m_layout = layout;
    m_layout->Relayout();
}

void HumanPicShowView::SetBackgroundBrush(const QBrush& brush)
{
    scene()->setBackgroundBrush(brush);
}

void HumanPicShowView::SetShowStyle(int style)
{
    m_showStyle = style;
    ApplyShowStyle();
}

void HumanPicShowView::ApplyShowStyle()
{
    auto* strip = qobject_cast<GraphicsHorizontallyLayout*>(m_layout);
    if (!strip)
        return;
    strip->SetItemMode(m_showStyle);
    strip->Relayout();
}

void HumanPicShowView::ClearItems()
{
    m_selectionSignals = false;
    if (m_layout) {
        for (QGraphicsItem* item : m_layout->Items()) {
            scene()->removeItem(item);
            delete item;
        }
        if (auto* strip = qobject_cast<GraphicsHorizontallyLayout*>(m_layout))
            strip->Clear();
    }
    m_selectionSignals = true;
}

void HumanPicShowView::OnSelectionChanged()
{
    if (!m_selectionSignals)
        return;
    const QList<QGraphicsItem*> selected = scene()->selectedItems();
    if (selected.isEmpty()) {
        emit SignalCurrentChanged(nullptr);
        return;
    }
    if (QGraphicsItem* item = m_layout ? m_layout->FirstLaidOut(selected) : nullptr)
        emit SignalCurrentChanged(item);
}

void HumanPicShowView::mouseReleaseEvent(QMouseEvent* event)
{
    QGraphicsView::mouseReleaseEvent(event);
    if (!m_layout)
        return;
    QGraphicsItem* item = m_layout->ItemAtPos(mapToScene(event->pos()));
    if (!item)
        return;
    // The strip holds the newest pictures in number order, so the last item is the counter's last number.
    const int64_t number = PictureCounter() - m_layout->Count() + m_layout->IndexOf(item);
    emit SignalClickedItem(item, int(number));
}

void HumanPicShowView::mouseDoubleClickEvent(QMouseEvent*)
{
    // Swallowed on purpose: handed to the scene, a double click would select the item under the mouse and
    // move the strip's remembered selection; the strips have no double-click action.
}

void HumanPicShowView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (m_layout)
        m_layout->Relayout();
}
