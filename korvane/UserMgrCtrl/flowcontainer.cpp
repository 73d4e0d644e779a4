#include "UserMgrCtrl/flowcontainer.h"

#include <algorithm>

FlowContainer::FlowContainer(QWidget* parent) : QWidget(parent)
{
    // The rows wrap at the container's own width, so it takes the width its layout can give; squeezed to
    // a share of the row, its captions would wrap early and push the caption beside it to the middle.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Relayout();
}

void FlowContainer::AddWidget(QWidget* widget)
{
    if (widget == nullptr)
        return;
    m_widgets.append(widget);
    widget->setParent(this);
    widget->show();
    Relayout();
}

void FlowContainer::Clear()
{
    const QList<QWidget*> widgets = m_widgets;
    m_widgets.clear();
    qDeleteAll(widgets);
    Relayout();
}

void FlowContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void FlowContainer::Relayout()
{
    if (m_widgets.isEmpty()) {
        setFixedHeight(12);
        return;
    }
    int x = 0;
    int y = 0;
    // The tallest widget placed so far, not only of the current row: every row break advances by it.
    int tallest = 0;
    for (int i = 0; i < m_widgets.size(); ++i) {
        QWidget* widget = m_widgets.at(i);
        const int width = std::min(widget->width(), 140);
        const int height = widget->height();
        if (i > 0 && x + width + m_hSpacing > this->width()) {
            x = 0;
            y += tallest + m_vSpacing;
        }
        widget->setGeometry(x, y, width, height);
        x += width + m_hSpacing;
        tallest = std::max(tallest, height);
    }
    const int needed = y + m_widgets.last()->height();
    if (needed != height())
        setFixedHeight(needed);
}
