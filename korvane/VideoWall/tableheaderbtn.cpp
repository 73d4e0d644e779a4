/*
 * Passes the view and column to QHorizontalHeaderButton and adds no behaviour.
 */
#include "VideoWall/tableheaderbtn.h"

TableHeaderBtn::TableHeaderBtn(QTreeView* view, int column) : QHorizontalHeaderButton(view, column) {}

TableHeaderBtn::~TableHeaderBtn() = default;
