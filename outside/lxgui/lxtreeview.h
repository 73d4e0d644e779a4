#pragma once

#include "lxgui/lxbaseview.h"

namespace LXGUI {

// The library's skinned tree view. SignalClicked reports every mouse click with the index under the mouse
// (invalid on empty space) and the button (Qt::MouseButton as int: 1 left, 2 right), right clicks included.
class LXTreeView : public LXBaseView
{
    Q_OBJECT
public:
    explicit LXTreeView(QWidget* parent = nullptr);

signals:
    void SignalClicked(const QModelIndex& index, int mouseButton);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace LXGUI
