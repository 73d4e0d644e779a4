#pragma once

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
namespace LXGUI {
class LXTableView;
}

// The widgets of the first-card persons view: a title strip over the persons' table.
struct FirstEnterDetailWidgetForm
{
    void SetupUi(QWidget* form);

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* gbBasicInfo = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* UserInfoTop = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* lbUsersInfo = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    LXGUI::LXTableView* tbvUsers = nullptr;
};
