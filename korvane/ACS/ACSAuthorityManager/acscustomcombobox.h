#pragma once

#include "lxgui/lxcustomcombobox.h"

// The widget library's combo box with its drop-down list opened and closed from outside.
class ACSCustomComboBox : public LXGUI::LXCustomComboBox
{
    Q_OBJECT
public:
    explicit ACSCustomComboBox(QWidget* parent = nullptr);

    void ShowPopupList() { showPopup(); }
    void HidePopupList() { hidePopup(); }
};
