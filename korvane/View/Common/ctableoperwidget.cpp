#include "View/Common/ctableoperwidget.h"

#include <QHBoxLayout>

CTableOperWidget::CTableOperWidget(QWidget* parent) : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(4);
    m_layout->setContentsMargins(0, 4, 0, 0);
    m_layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void CTableOperWidget::AddWidget(QWidget* widget)
{
    ++m_count;
    m_layout->insertWidget(m_count, widget);
}
