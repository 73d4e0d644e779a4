#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"

#include <QResizeEvent>
#include <QTimer>

namespace {

constexpr int kPageBarHeight = 60;
// The bar is a tool window of its own: it follows the grid when the main window moves.
constexpr int kPlaceIntervalMs = 50;

} // namespace

QRealPlayCtrlWithPageBar::QRealPlayCtrlWithPageBar(QWidget* parent)
    : QRealPlayCtrl(parent), m_placeTimer(new QTimer(this))
{
    connect(m_placeTimer, &QTimer::timeout, this, &QRealPlayCtrlWithPageBar::OnTimeOut);
    m_placeTimer->start(kPlaceIntervalMs);
}

QRealPlayCtrlWithPageBar::~QRealPlayCtrlWithPageBar()
{
    m_placeTimer->stop();
}

void QRealPlayCtrlWithPageBar::SetPageBar(QWidget* pageBar)
{
    if (pageBar == nullptr)
        return;
    m_pageBar = pageBar;
    // setParent drops the window flags: the bar stays a frameless tool window over the grid.
    const Qt::WindowFlags flags = m_pageBar->windowFlags();
    m_pageBar->setParent(this);
    m_pageBar->setWindowFlags(flags);
    OnTimeOut();
}

void QRealPlayCtrlWithPageBar::ShowSliceBar(bool show)
{
    if (m_pageBar == nullptr)
        return;
    if (show) {
        m_pageBar->show();
        m_pageBar->raise();
    } else {
        m_pageBar->hide();
    }
}

void QRealPlayCtrlWithPageBar::OnTimeOut()
{
    if (m_pageBar == nullptr)
        return;
    const QPoint at = mapToGlobal(QPoint(0, rect().bottom() - kPageBarHeight));
    const QRect place(at.x(), at.y(), width(), kPageBarHeight);
    if (m_pageBar->geometry() != place)
        m_pageBar->setGeometry(place);
}

void QRealPlayCtrlWithPageBar::resizeEvent(QResizeEvent* event)
{
    QRealPlayCtrl::resizeEvent(event);
    OnTimeOut();
}
