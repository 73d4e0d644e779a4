/*
 * Recentres the child on each resize of the cell and leaves the child's size alone.
 */
#include "ACS/ACSLogManager/eventlinkbtnwidget.h"

EventLinkBtnWidget::EventLinkBtnWidget(QWidget* parent) : QWidget(parent) {}

void EventLinkBtnWidget::SetChildWidget(QWidget* child)
{
    m_child = child;
    if (child != nullptr)
        child->setParent(this);
}

void EventLinkBtnWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_child == nullptr)
        return;
    // A cell 100 wide with a child 30 wide gives x = 50 - 15 = 35.
    m_child->move(width() / 2 - m_child->width() / 2, (height() - m_child->height()) / 2);
}
