#pragma once

#include <QStandardItemModel>

namespace Facetta {

// The vudeve UI module's item model: a QStandardItemModel whose header keeps data under any role (the
// header check box of section 0 under Qt::CheckStateRole, header options under Qt::UserRole + 111).
// The construction option asks for checkable rows: column 0 then carries the row check box.
class LXStandardItemModelEx : public QStandardItemModel
{
    Q_OBJECT
public:
    LXStandardItemModelEx(int rows, int columns, bool checkableRows = false, QObject* parent = nullptr);

    bool CheckableRows() const { return m_checkableRows; }
    // Sets every row's column-0 check state (the header check box does this).
    void SetAllChecked(bool checked);
    // True when the model has rows and every row's column-0 item is checked.
    bool AllChecked() const;

private:
    bool m_checkableRows;
};

} // namespace Facetta
