#pragma once

class AcsExceptionalPromptWidget;
class DoorGroupDetailWidget;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class RightManagerAnalyse;
struct ACSServices;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXComboBox;
class LXLineEdit;
}
namespace MeridComponent {
class TalTableView;
}

// The widgets of the door-group page: the query bar, the Add and Delete bar, the paged table of groups
// beside the detail view of the current one.
struct DoorGroupListWidgetForm
{
    void SetupUi(QWidget* page, const ACSServices& services);
    void RetranslateUi(QWidget* page);

    QVBoxLayout* verticalLayout = nullptr;
    QFrame* frmTopQuery = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* lbDoorGroupName = nullptr;
    LXGUI::LXLineEdit* lineDoorGroupName = nullptr;
    QLabel* lbDoorGroupTimeZone = nullptr;
    LXGUI::LXComboBox* cmbTimeZoneSelect = nullptr;
    Facetta::LXImpPushButton* btnQuery = nullptr;
    AcsExceptionalPromptWidget* btnException = nullptr;
    QFrame* frmTopOperator = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    Facetta::LXImpPushButton* m_btnAdd = nullptr;
    Facetta::LXImpPushButton* m_btnDel = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    MeridComponent::TalTableView* m_pDGTablelist = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    DoorGroupDetailWidget* m_clsDoorGroupInfoShow = nullptr;
};
