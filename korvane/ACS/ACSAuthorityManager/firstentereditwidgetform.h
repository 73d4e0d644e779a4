#pragma once

class AcsComboBoxTreeCtrl;
class ACSUserSelectWidget;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
struct ACSServices;
namespace LXGUI {
class LXComboBox;
}

// The widgets of the first-card rule editor: door, time zone and status above the person picker.
struct FirstEnterEditWidgetForm
{
    void SetupUi(QWidget* form, const ACSServices& services);
    void RetranslateUi(QWidget* form);

    QVBoxLayout* verticalLayout_5 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* lbDoorName = nullptr;
    AcsComboBoxTreeCtrl* cmbDoorSelect = nullptr;
    QLabel* lbTimeZone = nullptr;
    LXGUI::LXComboBox* cmbTimeZoneSelect = nullptr;
    QLabel* lbStatus = nullptr;
    LXGUI::LXComboBox* cmbStatusSelect = nullptr;
    ACSUserSelectWidget* wdtSelectUser = nullptr;
};
