#pragma once

#include "lxgui/lxcustomdialog.h"

namespace OrbSdk {
class DevConfigEx_DoorCfg;
}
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

    // Shows the door record's week (the record is not changed); a null record leaves everything as it is.
    void SetWeekSections(const OrbSdk::DevConfigEx_DoorCfg* record, AcsDoorSectionOwner* owner);
    // Writes all 7 x 4 sections into the record, leaving its other bytes alone.
    void GetWeekSections(OrbSdk::DevConfigEx_DoorCfg* record) const;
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
