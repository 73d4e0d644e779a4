/*
 * Passes the parent object on to QStyledItemDelegate and adds no behaviour.
 */
#include "lxgui/lxbaseviewitemdelegate.h"

namespace LXGUI {

LXBaseViewItemDelegate::LXBaseViewItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

} // namespace LXGUI
