#include "sonara/sonadisplaysurface.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace Sonara {

namespace {
const int kPollMs = 10;
}

CSonaDisplaySurface::CSonaDisplaySurface(QWidget* window, std::shared_ptr<SurfaceState> state)
    : QWidget(window), m_state(std::move(state))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(window->rect());
    // The picture is the window's own background: the window's other children stay above it.
    lower();
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->size = size();
    }
    window->installEventFilter(this);
    m_timer = new QTimer(this);
    m_timer->setInterval(kPollMs);
    connect(m_timer, &QTimer::timeout, this, &CSonaDisplaySurface::Poll);
    m_timer->start();
}

CSonaDisplaySurface::~CSonaDisplaySurface()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->visible = false;
}

bool CSonaDisplaySurface::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void CSonaDisplaySurface::resizeEvent(QResizeEvent* event)
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->size = size();
    }
    QWidget::resizeEvent(event);
}

void CSonaDisplaySurface::showEvent(QShowEvent* event)
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->visible = true;
    }
    QWidget::showEvent(event);
}

void CSonaDisplaySurface::hideEvent(QHideEvent* event)
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->visible = false;
    }
    QWidget::hideEvent(event);
}

void CSonaDisplaySurface::Poll()
{
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        generation = m_state->generation;
    }
    if (generation != m_shown && isVisible())
        update();
}

void CSonaDisplaySurface::paintEvent(QPaintEvent*)
{
    QImage picture;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        picture = m_state->picture;   // shared, not copied
        m_shown = m_state->generation;
    }
    QPainter painter(this);
    if (picture.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    if (picture.size() == size())
        painter.drawImage(0, 0, picture);
    else
        painter.drawImage(rect(), picture);
}

} // namespace Sonara
