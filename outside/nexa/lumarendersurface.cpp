#include "nexa/lumarendersurface.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>

#include "nexa/lumarendernearest.h"

namespace Nexa {

namespace {
bool DefaultColour(const int* colour)
{
    return colour[0] == 64 && colour[1] == 64 && colour[2] == 64 && colour[3] == 64;
}

QRect Scaled(const QRectF& part, const QRect& whole)
{
    return QRectF(whole.x() + part.x() * whole.width(), whole.y() + part.y() * whole.height(),
                  part.width() * whole.width(), part.height() * whole.height())
        .toRect();
}

// Bilinear filtering while the picture is drawn at half its size or more. Drawn smaller, bilinear filtering
// skips source pixels just as the nearest pixel does, so it looks hardly better, yet it reads twice the
// picture's rows: a grid of 64 windows would keep the GUI thread waiting on memory most of the time.
bool Smooth(const QRect& target, const QRect& source)
{
    return target.width() * 2 >= source.width() && target.height() * 2 >= source.height();
}

// Brightness shifts, contrast stretches around the middle grey, saturation mixes with the grey of the
// pixel, hue turns the colour around the grey axis.
QImage ApplyColour(const QImage& frame, const int* colour)
{
    QImage out = frame.convertToFormat(QImage::Format_RGB32);
    const double shift = (colour[0] - 64) * 2.0;
    const double contrast = colour[1] / 64.0;
    const double saturation = colour[2] / 64.0;
    const double angle = (colour[3] - 64) / 64.0 * M_PI;
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    // Rotation about the grey axis (1, 1, 1).
    const double k = 1.0 / 3.0;
    const double s3 = std::sqrt(k);
    const double m[3][3] = {
        {cosA + (1 - cosA) * k, k * (1 - cosA) - s3 * sinA, k * (1 - cosA) + s3 * sinA},
        {k * (1 - cosA) + s3 * sinA, cosA + k * (1 - cosA), k * (1 - cosA) - s3 * sinA},
        {k * (1 - cosA) - s3 * sinA, k * (1 - cosA) + s3 * sinA, cosA + k * (1 - cosA)}};
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const double r0 = qRed(line[x]);
            const double g0 = qGreen(line[x]);
            const double b0 = qBlue(line[x]);
            double r = m[0][0] * r0 + m[0][1] * g0 + m[0][2] * b0;
            double g = m[1][0] * r0 + m[1][1] * g0 + m[1][2] * b0;
            double b = m[2][0] * r0 + m[2][1] * g0 + m[2][2] * b0;
            const double grey = 0.299 * r + 0.587 * g + 0.114 * b;
            r = grey + (r - grey) * saturation;
            g = grey + (g - grey) * saturation;
            b = grey + (b - grey) * saturation;
            r = (r - 128) * contrast + 128 + shift;
            g = (g - 128) * contrast + 128 + shift;
            b = (b - 128) * contrast + 128 + shift;
            line[x] = qRgb(qBound(0, int(r), 255), qBound(0, int(g), 255), qBound(0, int(b), 255));
        }
    }
    return out;
}
} // namespace

CRenderSurface::CRenderSurface(QWidget* window) : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(window->rect());
    window->installEventFilter(this);
    show();
}

void CRenderSurface::SetFrame(const QImage& frame, const QImage& composed, const QRect& zoom)
{
    // The very buffer the window shows already (a scene that did not change): a paint would put the same
    // pixels on the screen, so the picture is shown as it stands. An overlay may change between pictures and
    // is painted again.
    if (m_painted && !frame.isNull() && frame.cacheKey() == m_frame.cacheKey() && m_view.draw == nullptr &&
        isVisible()) {
        RenderCount::Painted();
        return;
    }
    if (!m_frame.isNull() && !m_painted && frame.cacheKey() != m_frame.cacheKey())
        RenderCount::Dropped();
    m_painted = false;
    m_frame = frame;
    m_coloured = QImage();
    QSize plainSize;
    QRect plainZoom;
    if (!composed.isNull() && !frame.isNull() && PlainLayout(&plainSize, &plainZoom) &&
        composed.size() == plainSize && zoom == plainZoom) {
        m_composed = composed;
        m_composedLent = true;
        m_composedFrom = frame.cacheKey();
        m_composedStale = false;
    }
    update();
}

bool CRenderSurface::PlainLayout(QSize* size, QRect* zoom) const
{
    if (!m_view.cells.empty() || !DefaultColour(m_view.colour) || this->size().isEmpty())
        return false;
    *size = this->size();
    *zoom = m_view.zoom;
    return true;
}

QRect CRenderSurface::PlainSource(const QImage& picture, const QRect& zoom)
{
    return zoom.isValid() && !zoom.isEmpty() ? zoom.intersected(picture.rect()) : picture.rect();
}

bool CRenderSurface::PlainAhead(const QImage& picture, const QRect& zoom, const QSize& size)
{
    const QImage::Format format = picture.format();
    const bool direct = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
    return !direct || PlainSource(picture, zoom).height() < size.height();
}

void CRenderSurface::ComposePlain(const QImage& picture, const QRect& zoom, QImage* into)
{
    if (DrawNearest(picture, PlainSource(picture, zoom), into, QPoint(0, 0), into->size()))
        return;
    QPainter painter(into);
    DrawPlain(&painter, picture, zoom, into->rect());
}

void CRenderSurface::DrawPlain(QPainter* painter, const QImage& picture, const QRect& zoom, const QRect& area)
{
    const QRect source = PlainSource(picture, zoom);
    // A fresh buffer holds no pixels yet: what the picture does not cover is black.
    if (picture.hasAlphaChannel() || source.isEmpty())
        painter->fillRect(area, Qt::black);
    // Each pixel of the window takes the picture's pixel under it, without filtering: every picture of every
    // live window goes through here, 25 times a second, and filtering costs two to four times as much (a
    // picture of 640x360 drawn over a whole screen takes 1.2 ms so and 2.3 to 4.8 ms bilinear). What the
    // picture shows stays where it is and as sharp as the stream sent it.
    painter->drawImage(area, picture, source);
}

bool CRenderSurface::DrawIntoWindow(const QPaintEvent& event, const QRect& source)
{
    // The device the window's paint goes to and where the window lies on it: the backing store's buffer
    // while Qt paints the window for the screen. A paint under another's painter (render() into a painter,
    // which may be turned or scaled) draws through that painter.
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    if (device == nullptr || sharedPainter() != nullptr || device->devType() != QInternal::Image)
        return false;
    auto* buffer = static_cast<QImage*>(device);
    if (buffer->devicePixelRatioF() != 1.0)
        return false;
    // Only where the paint may cover the whole window: a widget lying over part of it is not painted again.
    // A window painted whole has one rectangle to paint: that one is looked at without making regions, which
    // a wall of windows would make and free for every window at every picture.
    const QRegion& region = event.region();
    if (region.rectCount() != 1 || !region.boundingRect().contains(rect()))
        return false;
    const QRect area = rect().translated(-offset);
    return DrawNearest(m_frame, source, buffer, area.topLeft(), area.size(), NearestStores::Streamed);
}

void CRenderSurface::SetView(const RenderView& view)
{
    const bool colourChanged = !std::equal(view.colour, view.colour + 4, m_view.colour);
    m_view = view;
    if (colourChanged)
        m_coloured = QImage();
    m_composedStale = true;
    update();
}

QImage CRenderSurface::Coloured()
{
    if (m_frame.isNull() || DefaultColour(m_view.colour))
        return m_frame;
    if (m_coloured.isNull())
        m_coloured = ApplyColour(m_frame, m_view.colour);
    return m_coloured;
}

bool CRenderSurface::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

bool CRenderSurface::ComposedCurrent() const
{
    return !m_composedStale && m_composedFrom == m_frame.cacheKey() && m_composed.size() == size();
}

const QImage& CRenderSurface::Composed()
{
    if (ComposedCurrent())
        return m_composed;
    // The buffer is drawn over in place: only the paints copy from it.
    if (m_composed.size() != size() || !m_composed.isDetached() || m_composedLent)
        m_composed = QImage(size(), QImage::Format_RGB32);
    m_composedLent = false;
    const QImage picture = Coloured();
    const QRect area(QPoint(0, 0), size());
    if (m_view.cells.empty()) {
        ComposePlain(picture, m_view.zoom, &m_composed);
    } else {
        QPainter painter(&m_composed);
        painter.fillRect(area, Qt::black);
        for (size_t i = 0; i < m_view.cells.size(); ++i) {
            const QRect target = Scaled(m_view.cells[i].target, area);
            const QRect source = Scaled(m_view.cells[i].source, picture.rect());
            painter.setRenderHint(QPainter::SmoothPixmapTransform, Smooth(target, source));
            painter.drawImage(target, picture, source);
            if (i > 0) {
                painter.setPen(QPen(Qt::darkGray, 1));
                painter.drawRect(target.adjusted(0, 0, -1, -1));
            }
        }
    }
    m_composedFrom = m_frame.cacheKey();
    m_composedStale = false;
    return m_composed;
}

// The overlay (outlines, link points, split frames) lies over the whole picture: the window, or the first
// cell of a dewarped or split view.
QRect CRenderSurface::OverlayArea() const
{
    return m_view.cells.empty() ? rect() : Scaled(m_view.cells.front().target, rect());
}

void CRenderSurface::paintEvent(QPaintEvent* event)
{
    if (m_frame.isNull() || size().isEmpty()) {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        return;
    }
    if (!m_painted) {
        m_painted = true;
        RenderCount::Painted();
    }
    QSize plainSize;
    QRect plainZoom;
    const bool plain =
        !ComposedCurrent() && PlainLayout(&plainSize, &plainZoom) && !PlainAhead(m_frame, plainZoom, plainSize);
    // Drawn straight into the window's buffer, by the same means as into a buffer of the window's size: laid
    // out first, each of its pixels would be written once more and copied once more, and the session's buffer
    // would come to the paint from another core. It is drawn without a painter, which only an overlay needs:
    // its making, state and end for every window of a wall at every picture took the GUI thread near a third
    // of its work beside the drawing.
    const bool drawn = plain && DrawIntoWindow(*event, PlainSource(m_frame, plainZoom));
    if (!drawn || m_view.draw != nullptr) {
        QPainter painter(this);
        if (!drawn && plain)
            DrawPlain(&painter, m_frame, plainZoom, rect());
        else if (!drawn)
            painter.drawImage(0, 0, Composed());
        PaintOverlay(painter);
    }
    // Painted, a session's buffer goes back to it for its next picture: a window then keeps one laid-out
    // picture in memory, not two, and the one drawn into is the one read last. A repaint without a new
    // picture (rare: pictures come 25 times a second) lays it out here again. An overlay is painted again
    // with every picture, so that view keeps its buffer.
    if (m_composedLent && m_view.draw == nullptr) {
        m_composed = QImage();
        m_composedLent = false;
        m_composedStale = true;
    }
}

QImage CRenderSurface::Shown()
{
    if (m_frame.isNull() || size().isEmpty())
        return QImage();
    QImage shown = Composed().copy();
    QPainter painter(&shown);
    PaintOverlay(painter);
    return shown;
}

void CRenderSurface::PaintOverlay(QPainter& painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_view.draw)
        m_view.draw(m_view.port, &painter, OverlayArea(), m_frame.size(), m_view.drawUser);
}

} // namespace Nexa
