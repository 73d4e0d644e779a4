#pragma once

class AcsComboBoxTreeCtrl;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
struct ACSServices;
namespace AccessControlUI {
class CentralizeAntiPassBackWidget;
}
namespace Facetta {
class LXLineEditEx;
}
namespace LXGUI {
class LXComboBox;
class LXLineEdit;
class LXRadioButton;
class LXSpinBox;
}

// The widgets of the anti-passback editor: controller, name with reset time, time zone and remark rows, the
// route choices of an ordinary controller and the panel of a centralized one.
struct AntiPassBackEditWidgetForm
{
    static constexpr int kRoutes = 10;

    // The services go to the controller picker and the centralized panel.
    void SetupUi(QWidget* widget, const ACSServices& services);
    void RetranslateUi();

    QGridLayout* gridLayout = nullptr;
    QLabel* lblDevice = nullptr;
    AcsComboBoxTreeCtrl* cmbController = nullptr;
    QLabel* lblName = nullptr;
    Facetta::LXLineEditEx* EditName = nullptr;
    QLabel* lblResetTime = nullptr;
    LXGUI::LXSpinBox* spinResetTime = nullptr;
    QLabel* lblTimeZone = nullptr;
    LXGUI::LXComboBox* cmbTimeZone = nullptr;
    QLabel* lblRemark = nullptr;
    LXGUI::LXLineEdit* lineRemark = nullptr;
    QWidget* wdtOldAntiModel = nullptr;
    QVBoxLayout* routeLayout = nullptr;
    // In the order of the route table (AntiPassBackEditWidget::Routes()).
    LXGUI::LXRadioButton* rdoRoutes[kRoutes] = {};
    QButtonGroup* routeGroup = nullptr;
    AccessControlUI::CentralizeAntiPassBackWidget* CentralizeAntiModel = nullptr;
};
