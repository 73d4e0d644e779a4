#include "View/MainForm/autolayout.h"

AutoLayout::AutoLayout(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int AutoLayout::Init(int count, const QSize& cellSize, int spacing, int left, int right, int top, int bottom)
{
    if (count <= 0 || cellSize.width() <= 0 || cellSize.height() <= 0 || spacing <= 0 || left <= 0 || right <= 0
        || top <= 0 || bottom <= 0)
        return -1;
    m_cellSize = cellSize;
    m_spacing = spacing;
    m_left = left;
    m_right = right;
    m_top = top;
    m_bottom = bottom;
    while (m_cells.size() > count)
        delete m_cells.takeLast();
    while (m_cells.size() < count) {
        auto* cell = new QWidget(this);
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell->hide();
        m_cells.append(cell);
    }
    for (QWidget* cell : m_cells)
        cell->setFixedSize(cellSize);
    m_cellCount = count;
    m_initialised = true;
    return 0;
}

int AutoLayout::GetColumnCount() const
{
    const int available = width() - m_left - m_right;
    if (m_cellSize.width() == 0)
        return 1;
    for (int n = available / m_cellSize.width(); n >= 0; --n) {
        if (available - (n - 1) * m_spacing - n * m_cellSize.width() >= 0)
            return n;
    }
    return -1;
}

void AutoLayout::SetLayoutGeometry(const QRect& rect)
{
    setGeometry(rect);
    if (m_cells.isEmpty())
        return;
    const int columns = GetColumnCount();
    if (columns == 0)
        return;
    m_columns = columns;
    if (columns < 0)
        return;
    const int gap = columns <= 1 ? m_spacing
                                 : (rect.width() - columns * m_cellSize.width() - m_left - m_right) / (columns - 1);
    for (int k = 0; k < m_cells.size(); ++k) {
        const int r = k / columns;
        const int j = k % columns;
        m_cells[k]->setGeometry(j * m_cellSize.width() + m_left + j * gap,
                                r * m_cellSize.height() + m_top + r * m_spacing, m_cellSize.width(),
                                m_cellSize.height());
    }
}

int AutoLayout::GetCellRects(QList<QRect>& rects, int& count) const
{
    if (!m_initialised)
        return -1;
    rects.clear();
    for (const QWidget* cell : m_cells)
        rects.append(cell->geometry());
    count = m_cellCount;
    return 0;
}

int AutoLayout::GetRowCount() const
{
    if (m_columns <= 0 || m_cellCount <= 0)
        return 0;
    return m_cellCount / m_columns + (m_cellCount % m_columns != 0 ? 1 : 0);
}
