/*
 * Holds the margins and gap for concrete layouts, and tests an item's membership through the
 * subclass's IndexOf.
 */
#include "lxgui/lxgraphicslayout.h"

namespace LXGUI {

LXGraphicsLayout::LXGraphicsLayout(QGraphicsView* view)
    : m_view(view)
{
}

LXGraphicsLayout::~LXGraphicsLayout() = default;

// Stores the numbers only; placed items are not moved from here.
void LXGraphicsLayout::SetScenceMargins(int left, int top, int right, int spacing)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_spacing = spacing;
}

QGraphicsItem* LXGraphicsLayout::FirstLaidOut(const QList<QGraphicsItem*>& items) const
{
    for (QGraphicsItem* item : items) {
        if (IndexOf(item) >= 0)
            return item;
    }
    return nullptr;
}

} // namespace LXGUI
