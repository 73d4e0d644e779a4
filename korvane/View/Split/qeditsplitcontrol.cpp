#include "View/Split/qeditsplitcontrol.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kMaxLines = 8;
constexpr int kHitTolerance = 5;

SplitWndInfo_t SingleCell(int column, int row, int columns)
{
    return SplitWndInfo_t{true, row * columns + column, column, row, column + 1, row + 1};
}

} // namespace

QEditSplitControl::QEditSplitControl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void QEditSplitControl::SetSplitInfo(const SplitInfo_t& info)
{
    m_cells.clear();
    if (info.row >= 1 && info.col >= 1) {
        // Anything beyond 8 x 8 could not be held by the record; such a file is cut to the grid's limit.
        m_rows = std::min(info.row, kMaxLines);
        m_cols = std::min(info.col, kMaxLines);
        for (int i = 0; i < m_rows * m_cols; ++i)
            m_cells.append(info.wnds[i]);
    } else {
        m_rows = 1;
        m_cols = 1;
    }
    ForgetInteraction();
    Rebuild();
    repaint();
}

void QEditSplitControl::GetSplitInfo(SplitInfo_t& info) const
{
    if (!HasLayout())
        return;
    info.Zero();
    info.row = m_rows;
    info.col = m_cols;
    info.count = WindowCount();
    for (int i = 0; i < m_rows * m_cols; ++i)
        info.wnds[i] = m_cells.at(i);
}

int QEditSplitControl::WindowCount() const
{
    int count = 0;
    for (int i = 0; i < m_cells.size() && i < m_rows * m_cols; ++i)
        count += m_cells.at(i).enable ? 1 : 0;
    return count;
}

QVector<QRect> QEditSplitControl::HighlightedLines() const
{
    QVector<QRect> lines;
    for (const Segment& s : m_segments) {
        if (s.highlighted)
            lines.append(QRect(QPoint(s.x1, s.y1), QPoint(s.x2, s.y2)));
    }
    return lines;
}

// --- rows and columns --------------------------------------------------------------------------------------

void QEditSplitControl::AddRow()
{
    if (m_rows >= kMaxLines || !HasLayout())
        return;
    for (int c = 0; c < m_cols; ++c)
        m_cells.append(SingleCell(c, m_rows, m_cols));
    ++m_rows;
    Changed();
}

void QEditSplitControl::RemoveRow()
{
    if (m_rows <= 1 || !HasLayout())
        return;
    m_cells.resize((m_rows - 1) * m_cols);
    --m_rows;
    for (SplitWndInfo_t& cell : m_cells)
        cell.y2 = std::min(cell.y2, m_rows);
    Changed();
}

void QEditSplitControl::AddColumn()
{
    if (m_cols >= kMaxLines || !HasLayout())
        return;
    const int oldCols = m_cols;
    ++m_cols;
    QVector<SplitWndInfo_t> cells;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            if (c < oldCols) {
                SplitWndInfo_t cell = m_cells.at(r * oldCols + c);
                cell.combine = r * m_cols + c;
                cells.append(cell);
            } else {
                cells.append(SingleCell(c, r, m_cols));
            }
        }
    }
    m_cells = cells;
    RepairCombine();
    Changed();
}

void QEditSplitControl::RemoveColumn()
{
    if (m_cols <= 1 || !HasLayout())
        return;
    const int oldCols = m_cols;
    --m_cols;
    QVector<SplitWndInfo_t> cells;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            SplitWndInfo_t cell = m_cells.at(r * oldCols + c);
            cell.combine = r * m_cols + c;
            cell.x2 = std::min(cell.x2, m_cols);
            cells.append(cell);
        }
    }
    m_cells = cells;
    RepairCombine();
    Changed();
}

void QEditSplitControl::RepairCombine()
{
    for (int i = 0; i < m_cells.size(); ++i) {
        for (int j = i + 1; j < m_cells.size(); ++j) {
            const SplitWndInfo_t& a = m_cells.at(i);
            SplitWndInfo_t& b = m_cells[j];
            if (a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2)
                b.combine = a.combine;
        }
    }
}

void QEditSplitControl::Changed()
{
    // An undo made for the layout before the step would restore cells of another grid.
    ForgetInteraction();
    Rebuild();
    emit sgnSplitCountChanged(WindowCount());
    repaint();
}

void QEditSplitControl::ForgetInteraction()
{
    m_backup.clear();
    m_highlighted.clear();
    m_pending = Pending::None;
}

// --- geometry ----------------------------------------------------------------------------------------------

void QEditSplitControl::PlaceLines()
{
    const double h = height();
    const double w = width();
    for (int i = 0; i <= m_rows; ++i)
        m_rowPos[i] = int(h / m_rows * i + 0.5);
    for (int i = 0; i <= m_cols; ++i)
        m_colPos[i] = int(w / m_cols * i + 0.5);
}

void QEditSplitControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The lines are drawn from the current size; the pointer must find them there too.
    PlaceLines();
}

void QEditSplitControl::Rebuild()
{
    PlaceLines();
    m_segments.clear();
    if (!HasLayout())
        return;
    for (int i = 1; i < m_rows; ++i) {
        for (int j = 0; j < m_cols; ++j) {
            Segment s{false, false, false, j, i, j + 1, i};
            s.solid = LiesOnEdge(s, WindowOfCell(j, i));
            m_segments.append(s);
        }
    }
    for (int i = 1; i < m_cols; ++i) {
        for (int j = 0; j < m_rows; ++j) {
            Segment s{true, false, false, i, j, i, j + 1};
            s.solid = LiesOnEdge(s, WindowOfCell(i, j));
            m_segments.append(s);
        }
    }
}

QEditSplitControl::GridRect QEditSplitControl::WindowOfCell(int column, int row) const
{
    const SplitWndInfo_t& cell = m_cells.at(row * m_cols + column);
    return GridRect{cell.x1, cell.y1, cell.x2, cell.y2};
}

bool QEditSplitControl::LiesOnEdge(const Segment& s, const GridRect& w)
{
    const GridRect edges[4] = {{w.x1, w.y1, w.x2, w.y1}, {w.x1, w.y2, w.x2, w.y2},
                               {w.x1, w.y1, w.x1, w.y2}, {w.x2, w.y1, w.x2, w.y2}};
    for (const GridRect& e : edges) {
        if (s.x1 >= e.x1 && s.y1 >= e.y1 && s.x2 <= e.x2 && s.y2 <= e.y2)
            return true;
    }
    return false;
}

int QEditSplitControl::FindSegment(int x1, int y1, int x2, int y2) const
{
    for (int i = 0; i < m_segments.size(); ++i) {
        const Segment& s = m_segments.at(i);
        if (s.x1 == x1 && s.y1 == y1 && s.x2 == x2 && s.y2 == y2)
            return i;
    }
    return -1;
}

int QEditSplitControl::HitSegment(const QPoint& pos) const
{
    const int x = pos.x();
    const int y = pos.y();
    for (int i = 1; i < m_rows; ++i) {
        if (y < m_rowPos[i] - kHitTolerance || y > m_rowPos[i] + kHitTolerance)
            continue;
        for (int j = 1; j <= m_cols; ++j) {
            if (m_colPos[j - 1] <= x && x <= m_colPos[j])
                return FindSegment(j - 1, i, j, i);
        }
    }
    for (int i = 1; i < m_cols; ++i) {
        if (x < m_colPos[i] - kHitTolerance || x > m_colPos[i] + kHitTolerance)
            continue;
        for (int j = 1; j <= m_rows; ++j) {
            if (m_rowPos[j - 1] <= y && y <= m_rowPos[j])
                return FindSegment(i, j - 1, i, j);
        }
    }
    return -1;
}

// --- mouse -------------------------------------------------------------------------------------------------

void QEditSplitControl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_thumbnail || !HasLayout())
        return;
    for (int index : qAsConst(m_highlighted))
        m_segments[index].highlighted = false;
    m_highlighted.clear();
    m_pending = Pending::None;
    const int hit = HitSegment(event->pos());
    if (hit >= 0) {
        const Segment segment = m_segments.at(hit);
        if (segment.solid)
            PrepareMerge(segment);
        else
            PrepareSplit(segment);
        for (int index : qAsConst(m_highlighted))
            m_segments[index].highlighted = true;
    }
    repaint();
}

void QEditSplitControl::PrepareMerge(const Segment& hit)
{
    auto unite = [](GridRect& r, const GridRect& w) {
        r.x1 = std::min(r.x1, w.x1);
        r.y1 = std::min(r.y1, w.y1);
        r.x2 = std::max(r.x2, w.x2);
        r.y2 = std::max(r.y2, w.y2);
    };
    // The two windows on either side of a segment.
    auto sides = [this](const Segment& s, GridRect& a, GridRect& b) {
        if (s.vertical) {
            a = WindowOfCell(s.x1 - 1, s.y1);
            b = WindowOfCell(s.x1, s.y1);
        } else {
            a = WindowOfCell(s.x1, s.y1 - 1);
            b = WindowOfCell(s.x1, s.y1);
        }
    };
    GridRect a, b;
    sides(hit, a, b);
    GridRect rect = a;
    unite(rect, b);
    QVector<int> collected;
    bool grown = true;
    while (grown) {
        const GridRect before = rect;
        for (int i = 0; i < m_segments.size(); ++i) {
            const Segment& s = m_segments.at(i);
            if (!s.solid || collected.contains(i))
                continue;
            const bool inside = s.x1 >= rect.x1 && s.x2 <= rect.x2 && s.y1 >= rect.y1 && s.y2 <= rect.y2;
            if (inside && !LiesOnEdge(s, rect))
                collected.append(i);
        }
        for (int i : qAsConst(collected)) {
            sides(m_segments.at(i), a, b);
            unite(rect, a);
            unite(rect, b);
        }
        grown = rect.x1 != before.x1 || rect.y1 != before.y1 || rect.x2 != before.x2 || rect.y2 != before.y2;
    }
    std::sort(collected.begin(), collected.end());
    m_highlighted = collected;
    m_merge = rect;
    m_pending = Pending::Merge;
}

void QEditSplitControl::PrepareSplit(const Segment& hit)
{
    const GridRect w = hit.vertical ? WindowOfCell(hit.x1 - 1, hit.y1) : WindowOfCell(hit.x1, hit.y1 - 1);
    m_highlighted.clear();
    if (hit.vertical) {
        const int x = hit.x1;
        m_parts[0] = GridRect{w.x1, w.y1, x, w.y2};
        m_parts[1] = GridRect{x, w.y1, w.x2, w.y2};
        for (int y = w.y1; y < w.y2; ++y) {
            const int index = FindSegment(x, y, x, y + 1);
            if (index >= 0)
                m_highlighted.append(index);
        }
    } else {
        const int y = hit.y1;
        m_parts[0] = GridRect{w.x1, w.y1, w.x2, y};
        m_parts[1] = GridRect{w.x1, y, w.x2, w.y2};
        for (int x = w.x1; x < w.x2; ++x) {
            const int index = FindSegment(x, y, x + 1, y);
            if (index >= 0)
                m_highlighted.append(index);
        }
    }
    m_pending = Pending::Split;
}

void QEditSplitControl::ApplyToCells(const GridRect& rect, bool ownerOnly)
{
    const int owner = rect.y1 * m_cols + rect.x1;
    for (int r = rect.y1; r < rect.y2; ++r) {
        for (int c = rect.x1; c < rect.x2; ++c) {
            SplitWndInfo_t& cell = m_cells[r * m_cols + c];
            const int index = r * m_cols + c;
            cell.combine = owner;
            cell.x1 = rect.x1;
            cell.y1 = rect.y1;
            cell.x2 = rect.x2;
            cell.y2 = rect.y2;
            if (index != owner)
                cell.enable = false;
            else if (!ownerOnly)
                cell.enable = true;
        }
    }
}

void QEditSplitControl::mousePressEvent(QMouseEvent* /*event*/)
{
    if (m_thumbnail || !HasLayout())
        return;
    if (m_pending == Pending::Merge) {
        m_backup = m_cells;
        ApplyToCells(m_merge, true);
        for (int index : qAsConst(m_highlighted))
            m_segments[index].solid = false;
        m_pending = Pending::None;
        repaint();
        emit sgnSplitCountChanged(WindowCount());
    } else if (m_pending == Pending::Split) {
        m_backup = m_cells;
        ApplyToCells(m_parts[0], false);
        ApplyToCells(m_parts[1], false);
        for (int index : qAsConst(m_highlighted))
            m_segments[index].solid = true;
        m_pending = Pending::None;
        emit sgnSplitCountChanged(WindowCount());
        repaint();
    } else if (!m_highlighted.isEmpty() && m_backup.size() == m_cells.size()) {
        m_cells.swap(m_backup);
        for (int index : qAsConst(m_highlighted))
            m_segments[index].solid = !m_segments.at(index).solid;
        emit sgnSplitCountChanged(WindowCount());
        repaint();
    }
}

void QEditSplitControl::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    if (m_thumbnail)
        emit sgnThumbnailClicked();
}

// --- painting ----------------------------------------------------------------------------------------------

void QEditSplitControl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QColor background = m_thumbnail ? m_fillColor : QColor(56, 62, 74);
    painter.setPen(background);
    painter.setBrush(background);
    painter.drawRect(rect());
    if (!HasLayout())
        return;
    const double rowH = double(height()) / m_rows;
    const double colW = double(width()) / m_cols;
    for (const Segment& s : qAsConst(m_segments)) {
        QPen pen;
        if (m_thumbnail) {
            if (!s.solid)
                continue;
            pen = QPen(m_lineColor, 1, Qt::SolidLine);
        } else if (s.solid) {
            pen = QPen(s.highlighted ? QColor(250, 0, 0) : QColor(164, 199, 70), 2, Qt::SolidLine);
        } else {
            pen = s.highlighted ? QPen(QColor(0, 250, 0), 2, Qt::DashLine) : QPen(QColor(88, 111, 27), 1, Qt::DashLine);
        }
        painter.setPen(pen);
        if (s.vertical) {
            const int x = int(colW * s.x1 + 0.5);
            painter.drawLine(x, int(rowH * s.y1 + 0.5), x, int(rowH * s.y2 + 0.5));
        } else {
            const int y = int(rowH * s.y1 + 0.5);
            painter.drawLine(int(colW * s.x1 + 0.5), y, int(colW * s.x2 + 0.5), y);
        }
    }
}
