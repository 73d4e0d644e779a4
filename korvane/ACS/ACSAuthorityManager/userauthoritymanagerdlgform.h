#pragma once

class AcsExceptionalPromptWidget;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
namespace AccessControlUI {
class DepTreeWidget;
}
namespace LXGUI {
class LXSearchEdit;
class LXTableView;
}
namespace MeridComponent {
class TalTableView;
}

// The widgets of the person authority page: the department tree on the left; on the right a bar with the
// search box and the failure badge above the paged persons, and beside them the current person's door
// groups.
struct UserAuthorityManagerDlgForm
{
    void SetupUi(QWidget* page);
    void RetranslateUi();

    QGridLayout* gridLayout = nullptr;
    QWidget* wgtFrame = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* wgtTitle = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* label = nullptr;
    AccessControlUI::DepTreeWidget* m_pAcsDepTreeWidget = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    LXGUI::LXSearchEdit* m_pSearchListBar = nullptr;
    AcsExceptionalPromptWidget* btnException = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    MeridComponent::TalTableView* m_pPersonTablelist = nullptr;
    QWidget* widget_2 = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QWidget* wdtDoorlist = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QFrame* DoorGroupInfoTop = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    QLabel* lbDoorListInfo = nullptr;
    LXGUI::LXTableView* tableDoorlist = nullptr;
};
