#pragma once

class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

namespace Facetta {
class LXLineEditEx;
}
namespace LXGUI {
class LXLineEdit;
}

// The visitor terminal settings dialog's widget tree: four rows (address, port, user name, password), each
// a right-aligned label, its field and a spacer, built on the dialog's content widget.
class AddACHDeviceForm
{
public:
    void SetupUi(QWidget* form);
    void RetranslateUi();

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widget_7 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QLabel* labIPaddress = nullptr;
    Facetta::LXLineEditEx* editTxtIP = nullptr;
    QWidget* wgtPort = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QLabel* lblPort = nullptr;
    Facetta::LXLineEditEx* editDevPort = nullptr;
    QWidget* widget_10 = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    QLabel* lblUser = nullptr;
    Facetta::LXLineEditEx* editUserName = nullptr;
    QWidget* widget_11 = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    QLabel* lblPsw = nullptr;
    LXGUI::LXLineEdit* editPassWord = nullptr;
    QSpacerItem* verticalSpacer = nullptr;
};
