#pragma once

#include "ACS/ACSAuthorityManager/acsdooropensection.h"
#include "lxgui/lxcustomdialog.h"

class AcsDoorSectionDaySet;
class AcsDoorSectionOwner;
struct AcsDoorSectionMethodSetForm;

// "Door Section Open Set": a door's weekly open-method sections, one tab per weekday from Monday. The
// sections reach the owner's record only on OK, after every day has passed its check.
class AcsDoorSectionMethodSet : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit AcsDoorSectionMethodSet(QWidget* parent = nullptr);
    ~AcsDoorSectionMethodSet() override;

    // Shows the record's week (the record is not changed); a null record leaves everything as it is.
    void SetWeekSections(const AcsDoorWeekSections* record, AcsDoorSectionOwner* owner);
    void GetWeekSections(AcsDoorWeekSections* record) const;
    // Day 0 Sunday to 6 Saturday.
    AcsDoorSectionDaySet* GetDaySet(int day) const;
    bool ApplyCurrentDay(int nextTab);

private slots:
    void OnTabWeekChange(int tab);
    void OnBtnOkClicked();
    void OnBtnCancelClicked();

private:
    AcsDoorSectionDaySet* DaySetOfTab(int tab) const;

    AcsDoorSectionMethodSetForm* m_pUi;
    int m_nCurrentTab = 0;
    AcsDoorSectionOwner* m_pOwner = nullptr;
};
