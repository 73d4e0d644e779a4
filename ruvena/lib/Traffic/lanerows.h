#pragma once
// The rows of the traffic pages' lane tables: one column; a row's item holds its lane object and shows
// "Lane<n>", the name its lane's shape carries too.
#include <functional>

class QIShapeBase;
class QShapeOperator;
class QTableWidget;
class QTableWidgetItem;

// Adds shape to op, names it and a new row item after its number there and appends the row, whose item
// holds lane; returns the item.
QTableWidgetItem* AppendLaneRow(QTableWidget* table, QShapeOperator* op, QIShapeBase* shape, const void* lane);

// The lane object a row item holds; null without an item.
void* LaneOfRowItem(const QTableWidgetItem* item);

// The lane object of a row; null without one.
void* LaneOfRow(QTableWidget* table, int row);

// The shapes of the rows' lanes (Lane objects with their shape in pShape), as the functions below take them.
template <typename Lane>
std::function<QIShapeBase*(int row)> LaneRowShapes(QTableWidget* table)
{
    return [table](int row) -> QIShapeBase* {
        const Lane* lane = static_cast<const Lane*>(LaneOfRow(table, row));
        return lane ? lane->pShape : nullptr;
    };
}

// Makes the row whose shape (shapeOfRow(row)) is shape the table's current one, or none when no row's is;
// returns that row, -1 for none.
int SelectLaneRowOfShape(QTableWidget* table, const std::function<QIShapeBase*(int row)>& shapeOfRow,
                         const QIShapeBase* shape);

// Names every row and its shape (shapeOfRow(row), null for none) after its position, once a row went.
void RenumberLaneRows(QTableWidget* table, const std::function<QIShapeBase*(int row)>& shapeOfRow);
