#pragma once

class ACSClearButtonEx;
class ACSDeleteButtonEx;
class AcsDeptComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
namespace LXGUI {
class LXSearchEdit;
class LXTableView;
}

// The widgets of the person selector: the chosen list under its title bar with delete and clear, the fold
// button, and the foldable candidate area with the department picker, the search box and the candidates.
struct ACSUserSelectWidgetForm
{
    void SetupUi(QWidget* widget);
    void RetranslateUi();

    QGridLayout* gridLayout = nullptr;
    QWidget* gbUsersInfo = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* SelectUserTop = nullptr;
    QHBoxLayout* topLayout = nullptr;
    QLabel* lbUsersListInfo = nullptr;
    ACSDeleteButtonEx* btnDelUser = nullptr;
    ACSClearButtonEx* btnClear = nullptr;
    QWidget* gbUsersInfoTop_2 = nullptr;
    QVBoxLayout* selectedLayout = nullptr;
    LXGUI::LXTableView* tbvSelectedUsers = nullptr;
    QWidget* HideShowBg = nullptr;
    QHBoxLayout* foldLayout = nullptr;
    QPushButton* btnShowHideUser = nullptr;
    QWidget* wdtUnSelect = nullptr;
    QVBoxLayout* unSelectLayout = nullptr;
    QWidget* wdtChooseBg = nullptr;
    QHBoxLayout* chooseLayout = nullptr;
    AcsDeptComboBox* cmbDeptSelect = nullptr;
    LXGUI::LXSearchEdit* m_pSearchListBar = nullptr;
    LXGUI::LXTableView* tbvUnSelectedUsers = nullptr;
};
