#pragma once

#include <QTreeView>

#include "lxgui/lxtreeviewdata.h"

namespace LXGUI {

// The library's skinned item view over QTreeView; used through the QTreeView interface.
class LXBaseView : public QTreeView
{
    Q_OBJECT
public:
    explicit LXBaseView(QWidget* parent = nullptr);

    // Sizes the column to its contents (true) or lets the operator size it (false).
    void SetColumnResizeToContents(int column, bool toContents = true);
};

// A table-like view: flat rows without branch decoration, whole-row selection, one line per row.
// Cells may carry picture buttons (struTreeViewData roles 436 to 440): the view draws them, shows their
// tips and reports a click on one with SignalPixmapClicked.
class LXPixmapItemDelegate;

class LXTableView : public LXBaseView
{
    Q_OBJECT
public:
    explicit LXTableView(QWidget* parent = nullptr);

signals:
    void SignalPixmapClicked(const QModelIndex& miItem, LXGUI::struTreeViewData::LXItemDataRole enumItemRole);

protected:
    bool viewportEvent(QEvent* event) override;

private:
    LXPixmapItemDelegate* m_pixmapDelegate = nullptr;  // child of the view
};

} // namespace LXGUI
