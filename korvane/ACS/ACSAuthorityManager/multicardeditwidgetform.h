#pragma once

class ACSUserSelectWidget;
class AcsComboBoxTreeCtrl;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// The widgets of the multi-card rule editor: the door above the group picker (chosen groups on top,
// candidates below).
struct MultiCardEditWidgetForm
{
    void SetupUi(QWidget* widget);
    void RetranslateUi(QWidget* widget);

    QVBoxLayout* verticalLayout_5 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* lbDoor = nullptr;
    AcsComboBoxTreeCtrl* cmbDoorSelect = nullptr;
    ACSUserSelectWidget* wdtSelectUser = nullptr;
};
