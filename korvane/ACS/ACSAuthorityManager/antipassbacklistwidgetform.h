#pragma once

class QGridLayout;
class QHBoxLayout;
class QWidget;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXTableView;
}

// The widgets of the anti-passback page: Add and Delete on a bar on top, the rules' table below.
struct AntiPassBackListWidgetForm
{
    void SetupUi(QWidget* widget);

    QGridLayout* gridLayout = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    Facetta::LXImpPushButton* m_btnAdd = nullptr;
    Facetta::LXImpPushButton* m_btnDel = nullptr;
    LXGUI::LXTableView* m_pAntiPassBackTablelist = nullptr;
};
