/*
 * Declares the plain holder of pointers that SetupUi fills; until it has run they are null, and
 * RetranslateUi must not be called.
 */
#pragma once

class AcsDoorSectionDaySet;
class QGridLayout;
class QVBoxLayout;
class QWidget;
namespace LXGUI {
class LXTabWidget;
}

// The widgets of the weekly sections dialog: one tab per weekday, Monday first, each with its day editor.
struct AcsDoorSectionMethodSetForm
{
    // Sizes the label table and bounds its loop, so it must equal the number of pages SetupUi
    // adds.
    static constexpr int kTabs = 7;

    void SetupUi(QWidget* widget);
    void RetranslateUi();

    // None of these is deleted here: Qt's parent chain under the widget given to SetupUi owns
    // them.
    QVBoxLayout* verticalLayout = nullptr;
    LXGUI::LXTabWidget* tabWeek = nullptr;
    QWidget* tabMonday = nullptr;
    QWidget* tabTuesday = nullptr;
    QWidget* tabWednesday = nullptr;
    QWidget* tabThursday = nullptr;
    QWidget* tabFriday = nullptr;
    QWidget* tabSaturday = nullptr;
    QWidget* tabSunday = nullptr;
    AcsDoorSectionDaySet* m_pMondaySet = nullptr;
    AcsDoorSectionDaySet* m_pTusesdaySet = nullptr;
    AcsDoorSectionDaySet* m_pWednesdaySet = nullptr;
    AcsDoorSectionDaySet* m_ThursdaySet = nullptr;
    AcsDoorSectionDaySet* m_pFridaySet = nullptr;
    AcsDoorSectionDaySet* m_pSaturdaySet = nullptr;
    AcsDoorSectionDaySet* m_pSundaySet = nullptr;
};
