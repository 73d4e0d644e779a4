#pragma once

class AcsComboBoxTreeCtrl;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
struct ACSServices;
namespace LXGUI {
class LXComboBox;
}

// The widgets of the remote-check editor: the door picker over the time-zone choice.
struct RemoteCheckEditWidgetForm
{
    void SetupUi(QWidget* widget, const ACSServices& services);
    void RetranslateUi();

    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* lbDoor = nullptr;
    AcsComboBoxTreeCtrl* cmbDoorSelect = nullptr;
    QLabel* lbDoorGroupTimeZone = nullptr;
    LXGUI::LXComboBox* cmbTimeZoneSelect = nullptr;
};
