#pragma once

class QHBoxLayout;
class QVBoxLayout;
class QWidget;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXTableView;
}

// The widgets of the remote-check page: Add and Delete on a bar on top, the rules' table under it.
struct RemoteCheckListWidgetForm
{
    void SetupUi(QWidget* widget);

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* barLayout = nullptr;
    Facetta::LXImpPushButton* m_btnAdd = nullptr;
    Facetta::LXImpPushButton* m_btnDel = nullptr;
    LXGUI::LXTableView* m_pRemoteCheckTablelist = nullptr;
};
