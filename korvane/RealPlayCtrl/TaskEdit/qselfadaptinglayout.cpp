/*
 * Arranges items in rows that wrap at the available width. doLayout serves both measuring and
 * placing: it splits the items into rows, adds up the row heights and, unless only testing, has
 * layoutRow position each row. Because both uses share the same row split, heightForWidth agrees
 * with what setGeometry later places. The layout owns its items until takeAt hands them out.
 */
#include "RealPlayCtrl/TaskEdit/qselfadaptinglayout.h"

#include <QWidget>

#include <algorithm>

QSelfAdaptingLayout::QSelfAdaptingLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent), m_hSpace(hSpacing), m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

QSelfAdaptingLayout::QSelfAdaptingLayout(int margin, int hSpacing, int vSpacing)
    : m_hSpace(hSpacing), m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

QSelfAdaptingLayout::~QSelfAdaptingLayout()
{
    // takeAt returns null once the list is empty, which ends the loop. Deleting an item made for a
    // widget leaves the widget itself alive.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void QSelfAdaptingLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* QSelfAdaptingLayout::itemAt(int index) const
{
    // Qt walks a layout by raising the index until it gets null, so an index past the end must not
    // fail.
    return m_items.value(index, nullptr);
}

QLayoutItem* QSelfAdaptingLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int QSelfAdaptingLayout::count() const
{
    return m_items.size();
}

QSize QSelfAdaptingLayout::sizeHint() const
{
    return minimumSize();
}

QSize QSelfAdaptingLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    // The uniform margin reads -1 once the four margins differ; that is what the tiles are enlarged by.
    const int m = margin();
    return size + QSize(2 * m, 2 * m);
}

Qt::Orientations QSelfAdaptingLayout::expandingDirections() const
{
    return {};
}

void QSelfAdaptingLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

bool QSelfAdaptingLayout::hasHeightForWidth() const
{
    return true;
}

int QSelfAdaptingLayout::heightForWidth(int width) const
{
    // Only the width affects the row split, so the height of 0 is harmless.
    return doLayout(QRect(0, 0, width, 0), true);
}

int QSelfAdaptingLayout::horizontalSpacing() const
{
    return m_hSpace < 0 ? 10 : m_hSpace;
}

int QSelfAdaptingLayout::verticalSpacing() const
{
    return m_vSpace < 0 ? 10 : m_vSpace;
}

// Returns the width left for gaps once margins and tiles are taken off. It can be negative when a
// single tile is wider than the area.
int QSelfAdaptingLayout::rowFreeWidth(const QList<QLayoutItem*>& row, int width) const
{
    int left = 0, top = 0, right = 0, bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    int free = width - left - right;
    for (QLayoutItem* item : row)
        free -= item->sizeHint().width();
    return free;
}

void QSelfAdaptingLayout::layoutRow(const QList<QLayoutItem*>& row, int y, int width, bool capGaps, int gapTotal,
                                    int count) const
{
    if (row.isEmpty())
        return;
    int left = 0, top = 0, right = 0, bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    int x = left;
    // A single tile has no gaps and stands at the left margin. Returning here also keeps the
    // division by count - 1 below away from 0.
    if (row.size() == 1) {
        row.first()->setGeometry(QRect(QPoint(left, y), row.first()->sizeHint()));
        return;
    }
    // Without a given count the row spreads over its own free width, limited to the nominal
    // spacing if capGaps is set.
    if (count < 0) {
        gapTotal = rowFreeWidth(row, width);
        count = row.size();
        if (capGaps)
            gapTotal = std::min(gapTotal, horizontalSpacing() * (count - 1));
    }
    // Each offset is worked out from the start so that truncation never piles up along the row.
    int offset = 0;
    for (int i = 0; i < row.size(); ++i) {
        QLayoutItem* item = row.at(i);
        const QSize size = item->sizeHint();
        item->setGeometry(QRect(QPoint(x + offset, y), size));
        x += size.width();
        // x gathers tile widths only, while offset holds the gaps so far. With gapTotal 100 and
        // count 4 the offsets are 33, 66 and 100, so the last tile ends exactly at the right
        // margin.
        offset = (i + 1) * gapTotal / (count - 1);
    }
}

int QSelfAdaptingLayout::doLayout(const QRect& rect, bool testOnly) const
{
    int left = 0, top = 0, right = 0, bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const int width = rect.width();
    const double available = width - left - right;
    const double h = horizontalSpacing();
    const int v = verticalSpacing();

    QList<QList<QLayoutItem*>> rows;
    QList<QLayoutItem*> rest = m_items;
    while (!rest.isEmpty()) {
        QList<QLayoutItem*> row;
        double line = 0;
        for (QLayoutItem* item : rest) {
            const int w = item->sizeHint().width();
            // The first tile is taken even if it is too wide for the row. Each pass therefore
            // consumes at least one item and the outer loop ends.
            if (row.isEmpty()) {
                row.append(item);
                line = w;
                continue;
            }
            const double x = line + h + w;
            // row.size() is the number of gaps the row would have with this tile. With 400
            // available, tiles of 120 and spacing 40, a third tile gives 440, but 440 - 40 * 2 *
            // 0.5 = 400 still fits. A fourth gives 600 - 60 = 540 and starts a new row.
            if (x > available && x - h * row.size() * 0.5 > available)
                break;
            row.append(item);
            line = x;
        }
        rest = rest.mid(row.size());
        rows.append(row);
    }

    int height = top + bottom;
    QList<int> rowHeights;
    for (const QList<QLayoutItem*>& row : rows) {
        int rowHeight = 0;
        for (QLayoutItem* item : row)
            rowHeight = std::max(rowHeight, item->sizeHint().height());
        rowHeights.append(rowHeight);
        height += rowHeight;
    }
    if (!rows.isEmpty())
        height += v * (rows.size() - 1);
    if (testOnly || rows.isEmpty())
        return height;

    int y = top;
    for (int i = 0; i + 1 < rows.size(); ++i) {
        layoutRow(rows.at(i), y, width, false);
        y += rowHeights.at(i) + v;
    }
    const QList<QLayoutItem*>& last = rows.last();
    if (rows.size() >= 2) {
        // Borrowing the free width and tile count of the row above gives the last row the same
        // gaps, so tiles of equal width line up in columns. A row above with one tile has no gaps
        // to borrow, and the last row then uses its own.
        const QList<QLayoutItem*>& above = rows.at(rows.size() - 2);
        if (above.size() > 1)
            layoutRow(last, y, width, false, rowFreeWidth(above, width), above.size());
        else
            layoutRow(last, y, width, true);
    } else {
        const int n = last.size();
        // Gaps shrink below the nominal spacing when space is short: three tiles of 120 in 400
        // leave 40 for two gaps instead of 80.
        const int gaps = std::min(rowFreeWidth(last, width), horizontalSpacing() * (n - 1));
        layoutRow(last, y, width, true, gaps, n);
    }
    return height;
}
