/*
 * Both constructors hand over to QStandardItemModel; the second starts with rows x columns empty
 * cells.
 */
#include "lxgui/lxstandarditemmodel.h"

namespace LXGUI {

LXStandardItemModel::LXStandardItemModel(QObject* parent)
    : QStandardItemModel(parent)
{
}

LXStandardItemModel::LXStandardItemModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

} // namespace LXGUI
