/*
 * Declares the layouts, labels, inputs and buttons of the holiday editor as plain pointers, with
 * SetupUi and RetranslateUi as separate steps.
 */
#pragma once

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QTextEdit;
class QWidget;
namespace Facetta {
class LXImpPushButton;
class LXLineEditEx;
}
namespace LXGUI {
class LXDateCalendar;
class LXPushButton;
}

// The widgets of the holiday editor: name, first and last day, description, and Save and Cancel below.
struct HolidayWidgetForm
{
    void SetupUi(QWidget* widget);
    void RetranslateUi();

    // Each pointer starts null. The struct has no destructor, so deleting it frees none of the
    // widgets it points to.
    QGridLayout* gridLayout = nullptr;
    QGridLayout* gridInner = nullptr;
    QHBoxLayout* buttonLayout = nullptr;
    QLabel* lbHolidayName = nullptr;
    Facetta::LXLineEditEx* lineHolidayName = nullptr;
    QLabel* lbHolidayData = nullptr;
    LXGUI::LXDateCalendar* dtHolidayStart = nullptr;
    QLabel* label = nullptr;
    LXGUI::LXDateCalendar* dtHolidayEnd = nullptr;
    QLabel* lbHolidayDescription = nullptr;
    QTextEdit* textEditDescription = nullptr;
    Facetta::LXImpPushButton* btnOk = nullptr;
    LXGUI::LXPushButton* btnCancel = nullptr;
};
