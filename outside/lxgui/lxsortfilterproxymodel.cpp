/*
 * The constructor only passes the parent on to QSortFilterProxyModel.
 */
#include "lxgui/lxsortfilterproxymodel.h"

namespace LXGUI {

LXSortFilterProxyModel::LXSortFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

} // namespace LXGUI
