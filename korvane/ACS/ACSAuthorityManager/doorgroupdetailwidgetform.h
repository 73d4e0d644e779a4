/*
 * Gives the door-group detail view one plain struct of widget and layout pointers, which start out
 * null, and two methods that take the form widget. The widget types are only forward declared, so
 * code that calls into one of them must include that widget's own header.
 */
#pragma once

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
namespace LXGUI {
class LXTableView;
}

// The widgets of the door-group detail view: name and time zone over the group's doors beside its persons.
struct DoorGroupDetailWidgetForm
{
    void SetupUi(QWidget* form);
    void RetranslateUi(QWidget* form);

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* gbBasicInfo = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QWidget* DoorGroupDetailTop = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* lbDoorGroupInfo = nullptr;
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QLabel* lbDoorGroupName = nullptr;
    // A label, not an input field, just like lineDoorTimeZoneName: the view shows both values and
    // the user cannot type into them.
    QLabel* lineDoorGroupName = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* lbDoorGroupTimeZone = nullptr;
    QLabel* lineDoorTimeZoneName = nullptr;
    QFrame* frmDoor = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* DoorInfoTitle = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* lbDoorsInfo = nullptr;
    LXGUI::LXTableView* tbvDoors = nullptr;
    QFrame* frmUser = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* UserInfoTitle = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QLabel* lbUsersInfo = nullptr;
    LXGUI::LXTableView* tbvUsers = nullptr;
};
