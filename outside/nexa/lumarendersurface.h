#pragma once

#include <vector>

#include <QImage>
#include <QWidget>

#include "nexa/lumarender.h"

namespace Nexa {

// The counters behind GetRenderFrameStatistics.
namespace RenderCount {
void Delivered();
void Changed();
void Painted();
void Dropped();
} // namespace RenderCount

// How a port lays its picture into the window.
struct RenderView
{
    // Cells of a dewarped fisheye or a picture split: where in the window (0..1) which part of the picture
    // (0..1) goes. Empty: the picture (or its zoom rectangle) fills the window.
    struct Cell
    {
        QRectF target;
        QRectF source;
    };
    std::vector<Cell> cells;
    QRect zoom;                            // picture pixels; empty for the whole picture
    int colour[4] = {64, 64, 64, 64};      // brightness, contrast, saturation, hue
    IvsDrawFunction draw = nullptr;
    void* drawUser = nullptr;
    int port = 0;
};

// The picture layer the render component lays over a window: fills the window, lets the mouse through and
// paints the latest picture by the port's view, then the port's overlay.
class CRenderSurface : public QWidget
{
    Q_OBJECT
public:
    explicit CRenderSurface(QWidget* window);

    // composed, when given, is frame already laid out as the plain view lays it for a window of composed's
    // size and that zoom (ComposePlain): the paint takes it instead of scaling the picture itself when the
    // window still has that size and view.
    void SetFrame(const QImage& frame, const QImage& composed = QImage(), const QRect& zoom = QRect());
    QImage Frame() const { return m_frame; }
    void SetView(const RenderView& view);
    const RenderView& View() const { return m_view; }
    // The picture shown with the colour values applied (the picture itself at the default values).
    QImage Coloured();
    // What the paint shows (the laid-out picture and the overlay), drawn into an image of the surface's size
    // without the widget: no event reaches this or any other widget of the window. Null without a picture.
    QImage Shown();
    // True with the window's size and zoom rectangle while its view is plain (no cells, default colour): a
    // picture for it can then be laid out ahead of the paint, on any thread, by ComposePlain.
    bool PlainLayout(QSize* size, QRect* zoom) const;
    // Draws picture (or its zoom rectangle) over the whole of into, as the paint of a plain view does.
    static void ComposePlain(const QImage& picture, const QRect& zoom, QImage* into);
    // Whether a plain view of that size has picture laid out ahead of the paint: one it shows enlarged in
    // height (many more pixels to write than the picture has), or one not of 32 bits a pixel, which the
    // window's buffer takes straight only at its corner, elsewhere through the painter's conversion pixel by
    // pixel (a wall of full-HD windows would hold the GUI thread up and drop pictures). Any other the paint
    // draws itself.
    static bool PlainAhead(const QImage& picture, const QRect& zoom, const QSize& size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The window's picture below the overlay (scaled, coloured, laid out by the view), made once per picture,
    // view and size: painting a picture again only copies it.
    const QImage& Composed();
    // m_composed shows the current picture by the current view and size.
    bool ComposedCurrent() const;
    QRect OverlayArea() const;
    static QRect PlainSource(const QImage& picture, const QRect& zoom);
    // Draws picture (or its zoom rectangle) over area, each pixel taking the picture's pixel under it.
    static void DrawPlain(QPainter* painter, const QImage& picture, const QRect& zoom, const QRect& area);
    // Draws the picture's source rectangle over the whole window straight into the buffer the paint of event
    // goes to, as DrawPlain would; false, with nothing drawn, where the buffer or the paint's bounds do not
    // allow it.
    bool DrawIntoWindow(const QPaintEvent& event, const QRect& source);
    void PaintOverlay(QPainter& painter);

    QImage m_frame;
    QImage m_coloured;   // m_frame with the colour values, made once per picture when they are not default
    bool m_painted = false;   // m_frame has been painted at least once
    RenderView m_view;
    QImage m_composed;
    bool m_composedLent = false;   // m_composed is a session's buffer, laid out ahead of the paint
    qint64 m_composedFrom = 0;     // cache key of the picture m_composed shows
    bool m_composedStale = true;   // the view changed since m_composed was made
};

} // namespace Nexa
