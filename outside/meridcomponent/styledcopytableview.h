#pragma once

#include <QHeaderView>

#include "lxgui/lxbaseview.h"

namespace LXGUI {
class LXHeaderView;
}

// The component library's table view: an LXGUI::LXTableView with the library's header view, which draws a
// check box in section 0 when the model's header data of that section carries a check state (usable while
// the section's role 367 is true); clicking it checks or unchecks the column-0 item of every row. Ctrl+C
// copies the selected rows as tab-separated text.
class StyledCopyTableView : public LXGUI::LXTableView
{
    Q_OBJECT
public:
    explicit StyledCopyTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // The header check box, as the operator would click it.
    void ToggleHeaderCheck();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void SyncHeaderCheck();

private:
    LXGUI::LXHeaderView* m_header = nullptr;
    bool m_syncing = false;
    bool m_settingRows = false;   // the header box is setting every row
    bool m_rowsChanged = false;   // a row changed meanwhile
};
