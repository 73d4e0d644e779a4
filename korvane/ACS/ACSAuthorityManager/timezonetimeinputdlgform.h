#pragma once

class QFrame;
class QLabel;
class QWidget;
namespace LXGUI {
class LXCheckBox;
class LXTimeEdit;
}

// The widgets of the time-section dialog, at fixed places: four section rows (begin and end), All, and the
// seven day boxes in two rows.
struct TimeZoneTimeInputDlgForm
{
    static constexpr int kSections = 4;
    static constexpr int kDays = 7;

    void SetupUi(QWidget* widget);
    void RetranslateUi();

    QLabel* lblSection[kSections] = {};
    LXGUI::LXTimeEdit* tmBegin[kSections] = {};
    QFrame* lineBetween[kSections] = {};
    LXGUI::LXTimeEdit* tmEnd[kSections] = {};
    LXGUI::LXCheckBox* chkAll = nullptr;
    QFrame* line_7 = nullptr;
    // Sunday first, as the zone numbers its days.
    LXGUI::LXCheckBox* chkDay[kDays] = {};
};
