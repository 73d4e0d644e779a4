/*
 * Sets or tests the check boxes of column 0 for the whole model at once, as a check-all box needs.
 */
#include "facetta/lxstandarditemmodelex.h"

namespace Facetta {

LXStandardItemModelEx::LXStandardItemModelEx(int rows, int columns, bool checkableRows, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
    , m_checkableRows(checkableRows)
{
}

void LXStandardItemModelEx::SetAllChecked(bool checked)
{
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem* cell = item(row, 0);
        // Rows with no item or no check box are left alone.
        if (cell && cell->isCheckable())
            cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

bool LXStandardItemModelEx::AllChecked() const
{
    if (rowCount() == 0)
        return false;
    for (int row = 0; row < rowCount(); ++row) {
        const QStandardItem* cell = item(row, 0);
        // A missing item counts as unchecked, so one such row makes the answer false.
        if (!cell || cell->checkState() != Qt::Checked)
            return false;
    }
    return true;
}

} // namespace Facetta
