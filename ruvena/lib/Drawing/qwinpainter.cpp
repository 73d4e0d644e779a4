#include "Drawing/qwinpainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

namespace {

// Pen styles of the device context.
enum { PenSolid = 0, PenDash = 1, PenDot = 2 };

Qt::PenStyle QtStyle(int penStyle)
{
    switch (penStyle) {
    case PenDash:
        return Qt::DashLine;
    case PenDot:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

// Lines and text are drawn with a transparent background; the painter's own mode is put back afterwards.
class TransparentBackground {
public:
    explicit TransparentBackground(QPainter* painter) : m_painter(painter), m_mode(painter->backgroundMode())
    {
        m_painter->setBackgroundMode(Qt::TransparentMode);
    }
    ~TransparentBackground() { m_painter->setBackgroundMode(m_mode); }

private:
    QPainter* m_painter;
    Qt::BGMode m_mode;
};

}  // namespace

QWinPainter::~QWinPainter()
{
    delete m_hPen;
}

COLORREF QWinPainter::ToColorRef(const QColor& colour)
{
    return COLORREF(colour.red()) | (COLORREF(colour.green()) << 8) | (COLORREF(colour.blue()) << 16);
}

QColor QWinPainter::FromColorRef(COLORREF colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

void QWinPainter::SetDC(HDC dc)
{
    m_hDC = dc;
    // Without a pen of our own the context keeps the one it has.
    if (m_hDC && m_hPen) {
        m_hDC->setPen(*m_hPen);
    }
}

void QWinPainter::SetPen(int width, QColor colour, int style)
{
    m_penStyle = style == 2 ? PenDash : (style == 3 ? PenDot : PenSolid);
    delete m_hPen;
    m_hPen = new QPen(FromColorRef(ToColorRef(colour)), width, QtStyle(m_penStyle), Qt::FlatCap, Qt::MiterJoin);
    m_textColor = ToColorRef(colour);
}

void QWinPainter::SelectPen()
{
    // The latest pen draws the following figures. The context is only touched while drawing: the one kept
    // from an earlier frame may be gone.
    if (m_hPen) {
        m_hDC->setPen(*m_hPen);
    }
}

void QWinPainter::DrawRect(int x1, int y1, int x2, int y2)
{
    if (!m_hDC) {
        return;
    }
    SelectPen();
    TransparentBackground background(m_hDC);
    const QLine edges[4] = {QLine(x1, y1, x2, y1), QLine(x2, y1, x2, y2), QLine(x2, y2, x1, y2),
                            QLine(x1, y2, x1, y1)};
    m_hDC->drawLines(edges, 4);
}

void QWinPainter::DrawLine(int x1, int y1, int x2, int y2)
{
    if (!m_hDC) {
        return;
    }
    SelectPen();
    TransparentBackground background(m_hDC);
    m_hDC->drawLine(x1, y1, x2, y2);
}

void QWinPainter::DrawPointMark(int x, int y, int r, int type)
{
    if (type == 1) {
        DrawRect(x - r, y - r, x + r, y + r);
    } else if (type == 3) {
        DrawLine(x - r, y, x + r, y);
        DrawLine(x, y - r, x, y + r);
    }
}

void QWinPainter::DrawText(const QString& text, int x, int y)
{
    if (!m_hDC || text.isEmpty()) {
        return;
    }
    TransparentBackground background(m_hDC);
    const QPen pen = m_hDC->pen();
    m_hDC->setPen(FromColorRef(m_textColor));
    m_hDC->drawText(x, y + m_hDC->fontMetrics().ascent(), text);
    m_hDC->setPen(pen);
}

QSize QWinPainter::GetTextSize(const QString& text)
{
    if (!m_hDC) {
        return QSize(0, 0);
    }
    // Measured in the characters that DrawText writes, so a label placed by this size stays where it was put.
    const QFontMetrics metrics = m_hDC->fontMetrics();
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}
