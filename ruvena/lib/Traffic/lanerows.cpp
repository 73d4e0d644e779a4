/*
 * Ties table rows, lane objects and shapes together by storing each lane's address in its row
 * item. The rows do not own the lanes, so a lane must outlive its row or at least any lookup
 * through it. Names follow the number the operator gives on appending, and RenumberLaneRows brings
 * them back in line with the row positions after a removal.
 */
#include "Traffic/lanerows.h"

#include <QCoreApplication>
#include <QTableWidget>

#include "Drawing/qishapebase.h"
#include "Drawing/qshapeoperator.h"

namespace {
QString LaneRowName(int number)
{
    return QCoreApplication::translate("LaneRows", "Lane%1").arg(number);
}
} // namespace

QTableWidgetItem* AppendLaneRow(QTableWidget* table, QShapeOperator* op, QIShapeBase* shape, const void* lane)
{
    if (!table || !op || !shape)
        return nullptr;
    // AddShape's result counts from 0 here: 0 gives "Lane1".
    const QString name = LaneRowName(op->AddShape(shape) + 1);
    shape->SetName(name);
    auto* item = new QTableWidgetItem(name);
    // The address is kept as a 64-bit integer, and LaneOfRowItem turns it back by the same steps.
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(quintptr(lane)));
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, item);
    return item;
}

void* LaneOfRowItem(const QTableWidgetItem* item)
{
    return item ? reinterpret_cast<void*>(quintptr(item->data(Qt::UserRole).toULongLong())) : nullptr;
}

void* LaneOfRow(QTableWidget* table, int row)
{
    // A table without a current row reports -1, which gives null here.
    return table && row >= 0 ? LaneOfRowItem(table->item(row, 0)) : nullptr;
}

int SelectLaneRowOfShape(QTableWidget* table, const std::function<QIShapeBase*(int row)>& shapeOfRow,
                         const QIShapeBase* shape)
{
    if (!table)
        return -1;
    int found = -1;
    // A null shape skips the search, as it would otherwise match a row that has no shape; the
    // first match ends the loop.
    for (int row = 0; shape && shapeOfRow && row < table->rowCount() && found < 0; ++row)
        if (shapeOfRow(row) == shape)
            found = row;
    if (found >= 0)
        table->setCurrentCell(found, 0);
    else
        table->setCurrentItem(nullptr);
    return found;
}

void RenumberLaneRows(QTableWidget* table, const std::function<QIShapeBase*(int row)>& shapeOfRow)
{
    // Item and shape are handled apart, so a row lacking one still has the other renamed.
    for (int row = 0; table && row < table->rowCount(); ++row) {
        const QString name = LaneRowName(row + 1);
        if (QTableWidgetItem* item = table->item(row, 0))
            item->setText(name);
        if (QIShapeBase* shape = shapeOfRow ? shapeOfRow(row) : nullptr)
            shape->SetName(name);
    }
}
