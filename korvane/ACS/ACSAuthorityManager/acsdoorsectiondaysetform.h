#pragma once

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
namespace LXGUI {
class LXCheckBox;
class LXComboBox;
class LXTimeEdit;
}

// The widgets of one day's open-method sections: four section rows above the row of copy boxes.
struct AcsDoorSectionDaySetForm
{
    static constexpr int kSections = 4;
    static constexpr int kDays = 7;

    void SetupUi(QWidget* widget);
    void RetranslateUi();

    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    LXGUI::LXCheckBox* chkEnable[kSections] = {};
    QLabel* lblSection[kSections] = {};
    LXGUI::LXTimeEdit* tmBegin[kSections] = {};
    QFrame* lineBetween[kSections] = {};
    LXGUI::LXTimeEdit* tmEnd[kSections] = {};
    QLabel* lblDoorOpenStyle[kSections] = {};
    LXGUI::LXComboBox* cmbDoorOpenStyle[kSections] = {};

    QWidget* widget_4 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    LXGUI::LXCheckBox* chkAll = nullptr;
    QFrame* line = nullptr;
    // Sunday first, as the record numbers the days.
    LXGUI::LXCheckBox* chkDay[kDays] = {};
};
