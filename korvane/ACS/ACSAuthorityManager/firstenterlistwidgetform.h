#pragma once

class FirstEnterDetailWidget;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;
struct ACSServices;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXTableView;
}

// The widgets of the first-card page: Add and Delete on a bar on top, the rules' table beside the persons
// of the chosen rule under it.
struct FirstEnterListWidgetForm
{
    void SetupUi(QWidget* page, const ACSServices& services);

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    Facetta::LXImpPushButton* m_btnAdd = nullptr;
    Facetta::LXImpPushButton* m_btnDel = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    LXGUI::LXTableView* m_pFirstEnterTablelist = nullptr;
    FirstEnterDetailWidget* m_pFirstEnterDetail = nullptr;
};
