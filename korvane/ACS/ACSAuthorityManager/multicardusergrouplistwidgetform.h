#pragma once

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
namespace LXGUI {
class LXSearchEdit;
class LXTableView;
}

// The widgets of the user-group window: Add, Delete and the search box on top, the groups' table beside
// the chosen group's persons under its title strip.
struct MultiCardUserGroupListWidgetForm
{
    void SetupUi(QWidget* widget);

    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnDel = nullptr;
    LXGUI::LXSearchEdit* m_pSearchListBar = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    LXGUI::LXTableView* m_pMultiCardUserGroupTablelist = nullptr;
    QWidget* gbBasicInfo = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* gbDoorGroupTopInfo = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* lbDoorGroupInfo = nullptr;
    LXGUI::LXTableView* tbvUsers = nullptr;
};
