#pragma once

class AcsDeptComboBox;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace LXGUI {
class LXSearchEdit;
class LXTableView;
}
namespace MeridModel {
class ACSUserDataManager;
}

// The single person picker's widget tree: a department picker and a search box above the person table.
class UserSingleSelectDlgForm
{
public:
    void SetupUi(QWidget* form, MeridModel::ACSUserDataManager* store);
    void RetranslateUi();

    QGridLayout* gridLayout = nullptr;
    QWidget* gbUsersInfo = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QWidget* wdtUnSelect = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* wdtChooseBg = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    AcsDeptComboBox* cmbDeptSelect = nullptr;
    LXGUI::LXSearchEdit* m_pSearchListBar = nullptr;
    LXGUI::LXTableView* tbvUnSelectedUsers = nullptr;
};
