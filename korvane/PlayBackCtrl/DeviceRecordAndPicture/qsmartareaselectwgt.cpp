/*
 * Divides the widget into a grid of cells whose rectangles are recomputed on each resize, while
 * their selected flags stay. Press, move and release work together through the drag rectangle:
 * while it is empty at release, one cell is toggled, otherwise the whole block under it is set.
 * Painting draws straight from the same cells, and the selection is read out as a byte mask.
 */
#include "PlayBackCtrl/DeviceRecordAndPicture/qsmartareaselectwgt.h"

#include <algorithm>
#include <cstring>

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace {
const QRgb kCellColour = qRgba(255, 208, 43, 255);
const int kSelectedAlpha = 90;
// A drag this small (in both directions) is a shaky click.
const int kMinDragSide = 3;
} // namespace

QSmartAreaSelectWgt::QSmartAreaSelectWgt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QSmartAreaSelectWgt"));
    // The window under the grid can be resized (full screen, split changes): the grid keeps covering it.
    if (parent != nullptr)
        parent->installEventFilter(this);
}

QSmartAreaSelectWgt::~QSmartAreaSelectWgt() = default;

void QSmartAreaSelectWgt::GetSelectedCells(char* mask) const
{
    // The caller's buffer must hold the full 1024 bytes. Rows are 32 bytes apart although only 22
    // are used, so the cell in row 2, column 5 lands at byte 69.
    std::memset(mask, 0, kMaskSide * kMaskSide);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column)
            mask[row * kMaskSide + column] = m_cells[row][column].bSelected ? 1 : 0;
    }
}

int QSmartAreaSelectWgt::FindColumn(int x) const
{
    // Binary search along the first row, which is enough because the rows share their column
    // edges. Both edges count as inside, so on a shared edge the cell probed first wins. With
    // cells 10 wide, x = 50 probes column 10, then column 4 (40 to 50), and returns 4.
    int low = 0;
    int high = kColumns - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const QRectF& cell = m_cells[0][middle].rcCell;
        if (cell.left() > x)
            high = middle - 1;
        else if (cell.right() < x)
            low = middle + 1;
        else
            return middle;
    }
    return 0;
}

int QSmartAreaSelectWgt::FindRow(int y) const
{
    int low = 0;
    int high = kRows - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const QRectF& cell = m_cells[middle][0].rcCell;
        if (cell.top() > y)
            high = middle - 1;
        else if (cell.bottom() < y)
            low = middle + 1;
        else
            return middle;
    }
    return 0;
}

QRectF QSmartAreaSelectWgt::GridArea() const
{
    // Taken from the last cell and not from the widget size, since the cell edges are summed in
    // floating point and can end slightly off the widget's edge.
    return QRectF(QPointF(0, 0), m_cells[kRows - 1][kColumns - 1].rcCell.bottomRight());
}

bool QSmartAreaSelectWgt::InGrid(const QPoint& point) const
{
    const QRectF area = GridArea();
    return point.x() >= 0 && point.y() >= 0 && point.x() <= area.right() && point.y() <= area.bottom();
}

void QSmartAreaSelectWgt::mousePressEvent(QMouseEvent* event)
{
    m_ptAnchor = event->pos();
    if (!InGrid(m_ptAnchor))
        m_ptAnchor = QPoint(0, 0);
}

void QSmartAreaSelectWgt::mouseMoveEvent(QMouseEvent* event)
{
    if (m_ptAnchor.isNull()) {
        m_rcDrag = QRect();
        return;
    }
    // The previous outline is invalidated before the rectangle changes, or it would stay on screen
    // when the drag shrinks. The extra pixel on each side covers the outline, which reaches past
    // the rectangle's width and height.
    if (!m_rcDrag.isEmpty())
        update(m_rcDrag.adjusted(-1, -1, 1, 1));
    const QPoint pos = event->pos();
    const QRectF area = GridArea();
    // Sorting the two points lets the drag run in any direction. The clamps hold the outline
    // inside the grid when the pointer leaves the widget with the button down.
    const int left = std::max(0, std::min(m_ptAnchor.x(), pos.x()));
    const int top = std::max(0, std::min(m_ptAnchor.y(), pos.y()));
    const int right = std::min(int(area.right()) - 2, std::max(m_ptAnchor.x(), pos.x()));
    const int bottom = std::min(int(area.bottom()) - 2, std::max(m_ptAnchor.y(), pos.y()));
    m_rcDrag = QRect(left, top, right - left, bottom - top);
    // Clearing the rectangle makes the release count as a click: from (50, 50) to (53, 52) is 3 by
    // 2 and is dropped. A drag pulled back to its start therefore also ends as a click.
    if (m_rcDrag.width() <= kMinDragSide && m_rcDrag.height() <= kMinDragSide)
        m_rcDrag = QRect();
    else
        update(m_rcDrag.adjusted(-1, -1, 1, 1));
}

void QSmartAreaSelectWgt::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_rcDrag.isEmpty()) {
        const QPoint pos = event->pos();
        if (InGrid(pos)) {
            SmartAreaCell& cell = m_cells[FindRow(pos.y())][FindColumn(pos.x())];
            cell.bSelected = !cell.bSelected;
            update(cell.rcCell.toAlignedRect().adjusted(-5, -5, 5, 5));
        }
    } else {
        // The cell where the drag began decides for the whole block: starting on an unselected
        // cell selects everything, starting on a selected one clears everything. It must be read
        // before the loop, which can overwrite that cell.
        const bool select = !m_cells[FindRow(m_ptAnchor.y())][FindColumn(m_ptAnchor.x())].bSelected;
        // Any cell the rectangle touches is included. With cells 10 wide, a rectangle from x = 12
        // to 34 covers columns 1 to 3.
        const int firstRow = FindRow(m_rcDrag.top());
        const int lastRow = FindRow(m_rcDrag.bottom());
        const int firstColumn = FindColumn(m_rcDrag.left());
        const int lastColumn = FindColumn(m_rcDrag.right());
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column)
                m_cells[row][column].bSelected = select;
        }
        const QRectF block = m_cells[firstRow][firstColumn].rcCell.united(m_cells[lastRow][lastColumn].rcCell);
        update(block.toAlignedRect().adjusted(-5, -5, 5, 5));
        update(m_rcDrag.adjusted(-1, -1, 1, 1));
    }
    m_rcDrag = QRect();
}

void QSmartAreaSelectWgt::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QColor line = QColor::fromRgba(kCellColour);
    QColor fill = line;
    fill.setAlpha(kSelectedAlpha);
    painter.setPen(line);
    for (const auto& row : m_cells) {
        for (const SmartAreaCell& cell : row) {
            // The fill is translucent, so the picture below a selected cell stays recognisable.
            if (cell.bSelected)
                painter.fillRect(cell.rcCell, fill);
            painter.drawRect(cell.rcCell);
        }
    }
    if (!m_rcDrag.isEmpty()) {
        painter.setPen(QPen(Qt::red));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_rcDrag);
    }
}

void QSmartAreaSelectWgt::resizeEvent(QResizeEvent* event)
{
    // Only the rectangles are replaced, so a selection survives a change of size and keeps marking
    // the same share of the picture.
    const float cellWidth = float(width()) / kColumns;
    const float cellHeight = float(height()) / kRows;
    float y = 0;
    for (auto& row : m_cells) {
        float x = 0;
        for (SmartAreaCell& cell : row) {
            cell.rcCell = QRectF(qreal(x), qreal(y), qreal(cellWidth), qreal(cellHeight));
            x += cellWidth;
        }
        y += cellHeight;
    }
    QWidget::resizeEvent(event);
}

bool QSmartAreaSelectWgt::eventFilter(QObject* watched, QEvent* event)
{
    // setGeometry leads to resizeEvent, which rebuilds the cells. The event is not consumed, so
    // the parent still handles its own resize.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
    return QWidget::eventFilter(watched, event);
}
