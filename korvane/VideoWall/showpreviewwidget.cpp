/*
 * Plays one channel's stream on this widget and turns a left-button drag into positioning numbers.
 * OpenPreview obtains a stream session, then a render port, then ties them together; the members
 * are set only after all three succeed, and ClosePreview works from them. A press stores the start
 * point, moves update the selection and the floating frame, and the release hides the frame and
 * emits the numbers. Points and selection are in widget coordinates; only the frame, a window of
 * its own, needs global ones.
 */
#include "VideoWall/showpreviewwidget.h"

#include <cstdlib>

#include <QMouseEvent>
#include <QTimer>

#include "View/Common/userright.h"
#include "VideoWall/regionselectedwidget.h"
#include "nexa/fluviarealstream.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"

ShowPreviewWidget::ShowPreviewWidget(QWidget* parent) : QFrame(parent)
{
    setCursor(Qt::ArrowCursor);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &ShowPreviewWidget::OnTimerOut);
    m_overlay = new RegionSelectedWidget;
    m_overlay->hide();
    // A tool window of its own, so that it floats above the native video.
    m_overlay->setParent(parentWidget(), Qt::Tool);
}

ShowPreviewWidget::~ShowPreviewWidget()
{
    delete m_timer;
    delete m_overlay;
}

int ShowPreviewWidget::OpenPreview(const std::string& channelId, int secondStream)
{
    // The old preview goes first, so one widget never holds two sessions; if the new opening
    // fails, the widget is left closed.
    ClosePreview();
    Nexa::IRealStreamComponent* stream = TalClientApp().m_pRealStreamComponent;
    Nexa::IRenderComponent* render = TalClientApp().m_pRenderComponent;
    if (stream == nullptr || render == nullptr)
        return -1;
    // The same right the live view asks before it opens a channel's video.
    if (!CheckChannelRight(channelId.c_str(), kRightLiveView))
        return -1;
    Nexa::IStreamDataSink* sink = render->GetDataSink();
    const long session = stream->GetStream(channelId.c_str(), secondStream != 0 ? 2 : 1, sink, render, this, -1, -1);
    if (session < 0)
        return -1;
    int port = 0;
    // Each failing step undoes the ones before it: here only the stream, below the stream and the
    // port.
    if (render->SetPlayParam(1, this, &port) != 0) {
        stream->CloseStream(session);
        return -1;
    }
    if (render->SetPlaySession(port, session) != 0) {
        stream->CloseStream(session);
        render->ClosePort(port);
        return -1;
    }
    m_session = session;
    m_port = port;
    m_portOpen = true;
    return 0;
}

int ShowPreviewWidget::ClosePreview()
{
    Nexa::IRealStreamComponent* stream = TalClientApp().m_pRealStreamComponent;
    Nexa::IRenderComponent* render = TalClientApp().m_pRenderComponent;
    if (stream == nullptr || render == nullptr)
        return -1;
    // Nothing is handed to the components before the first opening or twice after a close.
    if (m_session >= 0)
        stream->CloseStream(m_session);
    // The port has its own flag because 0 is both the initial value of m_port and a number the
    // renderer may give.
    if (m_portOpen)
        render->ClosePort(m_port);
    m_session = -1;
    m_portOpen = false;
    repaint();
    return 0;
}

// Orders the corners first, so any drag direction works, then cuts each side to the widget. On 100
// × 80, points (120, 50) and (40, -10) give x from 40 to 99 and y from 0 to 49.
QRect ShowPreviewWidget::SelectionOf(int w, int h, const QPoint& p1, const QPoint& p2)
{
    QRect r(qMin(p1.x(), p2.x()), qMin(p1.y(), p2.y()), std::abs(p2.x() - p1.x()), std::abs(p2.y() - p1.y()));
    if (r.left() < 0)
        r.setLeft(0);
    if (r.right() > w - 1)
        r.setRight(w - 1);
    if (r.top() < 0)
        r.setTop(0);
    if (r.bottom() > h - 1)
        r.setBottom(h - 1);
    return r;
}

// Multiplies before the integer division to keep precision. On 400 × 300, a drag from (100, 75) to
// (300, 225) has its centre at (200, 150), so x and y are 0 and the multiple is 120000 / 30000 =
// 4; dragged the other way it is -4. A centre at x = 300 gives 100 * 16384 / 400 = 4096.
void ShowPreviewWidget::PositionNumbers(int w, int h, const QPoint& p1, const QPoint& p2, int* x, int* y,
                                        int* multiple)
{
    const bool reversed = p1.x() > p2.x();
    const int cx = (p1.x() + p2.x()) / 2;
    const int cy = (p1.y() + p2.y()) / 2;
    *x = w > 0 ? ((cx - w / 2) * 16384) / w : 0;
    *y = h > 0 ? ((cy - h / 2) * 16384) / h : 0;
    const int dx = std::abs(p2.x() - p1.x());
    const int dy = std::abs(p2.y() - p1.y());
    *multiple = dx != 0 && dy != 0 ? (w * h) / (dx * dy) : 0;
    if (reversed)
        *multiple = -*multiple;
}

void ShowPreviewWidget::OnTimerOut()
{
    const QPoint topLeft = mapToGlobal(m_selection.topLeft());
    const QPoint bottomRight = mapToGlobal(m_selection.bottomRight());
    m_overlay->setGeometry(QRect(topLeft, bottomRight));
    if (m_overlay->isHidden())
        m_overlay->show();
}

void ShowPreviewWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPoint = event->pos();
}

void ShowPreviewWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    if (!m_positionMode) {
        m_timer->stop();
        setCursor(Qt::ForbiddenCursor);
        return;
    }
    m_currentPoint = event->pos();
    m_selection = SelectionOf(width(), height(), m_pressPoint, m_currentPoint);
    // A move that finds the timer idle places the frame at once and starts the timer; the next
    // move stops it. While the mouse rests, the running timer keeps placing the frame every 200
    // ms.
    if (!m_timer->isActive()) {
        OnTimerOut();
        m_timer->start(200);
    } else {
        m_timer->stop();
    }
}

void ShowPreviewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The clean-up comes before the early return, so timer, frame and cursor are reset in either
    // mode and for any button.
    m_timer->stop();
    m_overlay->hide();
    setCursor(Qt::ArrowCursor);
    if (!m_positionMode || event->button() != Qt::LeftButton)
        return;
    m_currentPoint = event->pos();
    m_selection = SelectionOf(width(), height(), m_pressPoint, m_currentPoint);
    int x = 0;
    int y = 0;
    int multiple = 0;
    // Uses the raw points, not the clipped selection, so a drag past the edge counts in full.
    PositionNumbers(width(), height(), m_pressPoint, m_currentPoint, &x, &y, &multiple);
    emit Signal3DSite(x, y, multiple);
}
