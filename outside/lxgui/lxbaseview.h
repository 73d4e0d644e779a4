#pragma once

#include <QTreeView>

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
class LXTableView : public LXBaseView
{
    Q_OBJECT
public:
    explicit LXTableView(QWidget* parent = nullptr);
};

} // namespace LXGUI
