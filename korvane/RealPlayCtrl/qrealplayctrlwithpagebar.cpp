#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"

#include <QResizeEvent>
#include <QTimer>

QRealPlayCtrlWithPageBar::QRealPlayCtrlWithPageBar(QWidget* parent)
    : QRealPlayCtrl(parent), m_placeTimer(new QTimer(this))
{
    connect(m_placeTimer, &QTimer::timeout, this, &QRealPlayCtrlWithPageBar::OnTimeOut);
}

QRealPlayCtrlWithPageBar::~QRealPlayCtrlWithPageBar() = default;

void QRealPlayCtrlWithPageBar::SetPageBar(QWidget* pageBar)
{
    m_pageBar = pageBar;
    if (m_pageBar != nullptr)
        m_pageBar->setParent(this);
}

void QRealPlayCtrlWithPageBar::ShowSliceBar(bool /*show*/)
{
}

void QRealPlayCtrlWithPageBar::OnTimeOut()
{
}

void QRealPlayCtrlWithPageBar::resizeEvent(QResizeEvent* event)
{
    QRealPlayCtrl::resizeEvent(event);
}
