#pragma once

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
namespace LXGUI {
class LXTableView;
}

// The widgets of the multi-card groups view: a title strip over the table of the rule's user groups.
struct MultiCardDetailWidgetForm
{
    void SetupUi(QWidget* form);

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* gbBasicInfo = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* UserGroupInfoTop = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* lbUsersInfo = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    LXGUI::LXTableView* tbvUsers = nullptr;
};
