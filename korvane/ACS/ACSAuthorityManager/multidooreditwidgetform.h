#pragma once

class AcsComboBoxTreeCtrl;
class QFrame;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
namespace AccessControlUI {
class CentralizeMultiDoorWidget;
}
namespace Facetta {
class LXLineEditEx;
}
namespace LXGUI {
class LXComboBox;
class LXLineEdit;
class LXRadioButton;
}

// The widgets of the interlock editor: controller, name, time zone and remark, the five lock kinds of a
// controller without sub-controllers, and the door-group panel of one with them.
struct MultiDoorEditWidgetForm
{
    void SetupUi(QWidget* widget);
    void RetranslateUi();

    QGridLayout* gridLayout_2 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* lbDevice = nullptr;
    AcsComboBoxTreeCtrl* cmbDoorSelect = nullptr;
    QLabel* lblName = nullptr;
    Facetta::LXLineEditEx* EditName = nullptr;
    QLabel* lblTimeZone = nullptr;
    LXGUI::LXComboBox* cmbTimeZone = nullptr;
    QLabel* lblRemark = nullptr;
    LXGUI::LXLineEdit* lineRemark = nullptr;
    QFrame* frmOldMDModel = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    LXGUI::LXRadioButton* rdb12Lock = nullptr;
    LXGUI::LXRadioButton* rdb34Lock = nullptr;
    LXGUI::LXRadioButton* rdb12And34Lock = nullptr;
    LXGUI::LXRadioButton* rdb123Lock = nullptr;
    LXGUI::LXRadioButton* rdb1234Lock = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    AccessControlUI::CentralizeMultiDoorWidget* CentralizeMDModel = nullptr;
};
