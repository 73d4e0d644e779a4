/*
 * Declares the struct through which the editor reaches its name field, time-zone box and door
 * tree. SetupUi must run first, since the pointers are null until then.
 */
#pragma once

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
namespace Facetta {
class LXLineEditEx;
}
namespace LXGUI {
class LXComboBox;
}
namespace MeridComponent {
class GroupTreeCtrl;
}

// The widgets of the door-group editor: name and time zone above the door tree of the controllers.
struct DoorGroupEditWidgetForm
{
    void SetupUi(QWidget* form);
    void RetranslateUi(QWidget* form);

    // The struct owns none of these: Qt's parent and layout ownership frees them, so they must not
    // be used once the form is gone.
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* lbDoorGroupName = nullptr;
    Facetta::LXLineEditEx* lineDoorGroupName = nullptr;
    QLabel* lbDoorGroupTimeZone = nullptr;
    LXGUI::LXComboBox* cmbTimeZoneSelect = nullptr;
    QWidget* gbDeviceTree = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* DeviceTreeTop = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    QLabel* lbDeviceInfo = nullptr;
    MeridComponent::GroupTreeCtrl* tvDevice = nullptr;
};
