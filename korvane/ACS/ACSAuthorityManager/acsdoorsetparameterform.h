#pragma once

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
namespace Facetta {
class LXLineEditEx;
class VoComboBox;
}
namespace LXGUI {
class LXCheckBox;
class LXComboBox;
class LXSpinBox;
class LXSwitchButton;
}

// The widgets of the door parameter dialog, one row per parameter: label, editor and, where a row has
// one, a button or unit beside the editor. Every widget carries its member's name as object name.
struct AcsDoorSetParameterForm
{
    void SetupUi(QWidget* widget);
    void RetranslateUi();

    QGridLayout* gridLayout_2 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;

    QLabel* lblDoorName = nullptr;
    Facetta::LXLineEditEx* lineDoorName = nullptr;
    LXGUI::LXSwitchButton* btnEnable = nullptr;
    QLabel* lblInReaderName = nullptr;
    Facetta::LXLineEditEx* lineInReaderName = nullptr;
    QPushButton* btnInIsIn = nullptr;
    QLabel* lblOutReaderName = nullptr;
    Facetta::LXLineEditEx* lineOutReaderName = nullptr;
    QPushButton* btnOutIsIn = nullptr;
    QLabel* lblDoorStatus = nullptr;
    LXGUI::LXComboBox* cmbDoorStatus = nullptr;
    QLabel* lblHolderTime = nullptr;
    LXGUI::LXSpinBox* spinHolderTime = nullptr;
    QLabel* lblHolderTimeUnit = nullptr;
    QLabel* lblTimeOutTime = nullptr;
    LXGUI::LXSpinBox* spinTimeOutTime = nullptr;
    QLabel* lblTimeOutTimeUnit = nullptr;
    QLabel* lblHolidayTimeGroup = nullptr;
    Facetta::VoComboBox* cmbHolidayTimeGroup = nullptr;
    QLabel* lblNewHolidayTimeGroup = nullptr;
    LXGUI::LXSwitchButton* btnNewHolidayEnable = nullptr;
    QLabel* lblOpenTimeGroup = nullptr;
    Facetta::VoComboBox* cmbOpenTimeGroup = nullptr;
    QLabel* lblCloseTimeGroup = nullptr;
    Facetta::VoComboBox* cmbCloseTimeGroup = nullptr;
    QLabel* lblDoorOpenStyle = nullptr;
    Facetta::VoComboBox* cmbDoorOpenStyle = nullptr;
    QPushButton* btnSectionDetail = nullptr;
    QLabel* lblMultiDoor = nullptr;
    LXGUI::LXComboBox* cmbMultiDoorRote = nullptr;
    QLabel* lblLockTongueEnable = nullptr;
    LXGUI::LXSwitchButton* btnLockTongueEnable = nullptr;
    QLabel* lblAlarmEnable = nullptr;
    QWidget* widgetAlarm = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    LXGUI::LXSwitchButton* btnAlarmEnable = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    LXGUI::LXCheckBox* chbBreakIn = nullptr;
    LXGUI::LXCheckBox* chbTimeOut = nullptr;
    LXGUI::LXCheckBox* chbDuress = nullptr;
    QLabel* lblAlarmEnable_2 = nullptr;
    QLabel* lblSensorEnable = nullptr;
    LXGUI::LXSwitchButton* btnSensorEnable = nullptr;
};
