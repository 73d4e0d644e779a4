#pragma once

class QHBoxLayout;
class QVBoxLayout;
class QWidget;
namespace LXGUI {
class LXSearchEdit;
class LXTreeView;
}

// The widgets of the centralized controller tree: a search box over the tree view.
struct CentralizeTreeWidgetForm
{
    void SetupUi(QWidget* widget);

    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    LXGUI::LXSearchEdit* SearchTreeEdit = nullptr;
    LXGUI::LXTreeView* treeCentralizeDevice = nullptr;
};
