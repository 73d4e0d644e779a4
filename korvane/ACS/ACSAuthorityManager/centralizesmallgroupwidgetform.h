#pragma once

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
namespace LXGUI {
class LXTableView;
}

// The widgets of one small group: a title strip (name, close button) over the members' table.
struct CentralizeSmallGroupWidgetForm
{
    void SetupUi(QWidget* widget);
    void RetranslateUi(QWidget* widget);

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* wdtTop = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* wdtLeft = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* lblGroupName = nullptr;
    QPushButton* btnClose = nullptr;
    QWidget* wdtRight = nullptr;
    QWidget* wdtTable = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    LXGUI::LXTableView* tbvSmallGroup = nullptr;
};
