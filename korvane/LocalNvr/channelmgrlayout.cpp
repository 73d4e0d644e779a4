/*
 * Places items from left to right and starts a new row when the next one would pass the right
 * edge. ArrangeItems does this both for setGeometry, which moves the items, and for
 * heightForWidth, which only measures, so the two agree on the rows. The layout owns the items in
 * its list and deletes them at the end, unless they were taken out before.
 */
#include "LocalNvr/channelmgrlayout.h"

#include <algorithm>

#include <QWidget>

ChannelMgrLayout::ChannelMgrLayout(QWidget* parent, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
{
}

ChannelMgrLayout::ChannelMgrLayout(int hSpacing, int vSpacing)
    : m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
{
}

ChannelMgrLayout::~ChannelMgrLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ChannelMgrLayout::RemoveAllItems()
{
    // From here on the caller has to delete the items, as the destructor no longer finds them.
    while (takeAt(0)) {
    }
}

void ChannelMgrLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* ChannelMgrLayout::itemAt(int index) const
{
    return m_items.value(index, nullptr);
}

QLayoutItem* ChannelMgrLayout::takeAt(int index)
{
    // QList::takeAt needs a valid index; the null returned for an empty list also ends the loops
    // in the destructor and RemoveAllItems.
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int ChannelMgrLayout::count() const
{
    return m_items.size();
}

QSize ChannelMgrLayout::sizeHint() const
{
    return minimumSize();
}

QSize ChannelMgrLayout::minimumSize() const
{
    // Room for the largest single item, so the layout can shrink to one column: 100 x 80 with
    // margins of 9 gives 118 x 98.
    QSize size(-1, -1);
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    // The uniform margin: the margins when all four agree, else none is added but -1.
    const int margin = (left == top && top == right && right == bottom) ? left : -1;
    return size + QSize(2 * margin, 2 * margin);
}

Qt::Orientations ChannelMgrLayout::expandingDirections() const
{
    return {};
}

void ChannelMgrLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    ArrangeItems(rect, true);
}

bool ChannelMgrLayout::hasHeightForWidth() const
{
    return true;
}

int ChannelMgrLayout::heightForWidth(int width) const
{
    // Height 0 will do, since only the width decides where rows break.
    return ArrangeItems(QRect(0, 0, width, 0), false);
}

int ChannelMgrLayout::ArrangeItems(const QRect& rect, bool place) const
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    int gap = m_hSpacing;

    // The first widget's width stands for all tiles; without one, the gap stays as set.
    if (!m_items.isEmpty() && m_items.first()->widget()) {
        const int available = rect.width() - left - right;
        const int tileWidth = m_items.first()->widget()->width();
        const int count = m_items.size();
        const int oneRow = count * tileWidth + (count - 1) * gap;
        // The last column needs no gap after it, hence the added gap. Five tiles of 100 with gap
        // 10 in 500 give 510 / 110 = 4 columns.
        const int columns = (tileWidth + gap) > 0 ? (available + gap) / (tileWidth + gap) : 0;
        if (columns > 1 && oneRow > available) {
            const int used = columns * tileWidth + (columns - 1) * gap;
            // Here 70 spare pixels over 3 gaps add 23 each. Rounding down keeps the row at 499, so
            // the fourth tile does not wrap; columns > 1 rules out a division by zero.
            if (used < available)
                gap += (available - used) / (columns - 1);
        }
    }

    const QRect content = rect.adjusted(left, top, -right, -bottom);
    int x = content.x();
    int y = content.y();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + gap;
        // The test on rowHeight keeps an item wider than the content in the row it starts, instead
        // of leaving an empty row above it.
        if (x + hint.width() > content.x() + content.width() && rowHeight > 0) {
            x = content.x();
            y = y + rowHeight + m_vSpacing;
            nextX = x + hint.width() + gap;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        rowHeight = std::max(rowHeight, hint.height());
    }
    // y already includes the top margin: two rows of 80 with spacing 10 and margins of 9 give 99 +
    // 80 + 9 = 188.
    return y + rowHeight - rect.y() + bottom;
}
