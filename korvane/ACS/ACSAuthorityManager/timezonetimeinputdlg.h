#pragma once

#include <cstdint>

#include "ACS/ACSAuthorityManager/operatorright.h"
#include "ACS/ACSAuthorityManager/timesectionchoice.h"
#include "ACS/ACSAuthorityManager/timezoneperiods.h"
#include "lxgui/lxcustomdialog.h"

struct TimeZoneTimeInputDlgForm;
namespace LXGUI {
class LXCheckBox;
class LXTimeEdit;
}

// Typing one day's periods of a time zone instead of drawing them: up to four sections, each checked only
// for its own begin lying before its end, and the days they are to go to.
class TimeZoneTimeInputDlg : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    static constexpr int kSections = 4;

    // The day is 0 (Sunday) to 6; any other value ticks no day. The periods are only read.
    TimeZoneTimeInputDlg(int8_t day, const TimePeriodList* periods, QWidget* parent, int mode);
    ~TimeZoneTimeInputDlg() override;

    // Every section whose end lies after its begin, sections 1 to 4 in order.
    void GetTimeSections(TimePeriodList& sections) const;

    // Runs the dialog for an editor's row (the editors' TimeSectionRunner).
    static bool Run(int day, const TimePeriodList& periods, QWidget* parent, Nexa::OperatorRight_e mode,
                    TimeSectionChoice& choice);

    LXGUI::LXCheckBox* chkSun = nullptr;
    LXGUI::LXCheckBox* chkMon = nullptr;
    LXGUI::LXCheckBox* chkTue = nullptr;
    LXGUI::LXCheckBox* chkWed = nullptr;
    LXGUI::LXCheckBox* chkThu = nullptr;
    LXGUI::LXCheckBox* chkFri = nullptr;
    LXGUI::LXCheckBox* chkSat = nullptr;
    LXGUI::LXCheckBox* chkAll = nullptr;
    TimeZoneTimeInputDlgForm* ui = nullptr;
    LXGUI::LXTimeEdit* tmBegin_1 = nullptr;
    LXGUI::LXTimeEdit* tmEnd_1 = nullptr;
    LXGUI::LXTimeEdit* tmBegin_2 = nullptr;
    LXGUI::LXTimeEdit* tmEnd_2 = nullptr;
    LXGUI::LXTimeEdit* tmBegin_3 = nullptr;
    LXGUI::LXTimeEdit* tmEnd_3 = nullptr;
    LXGUI::LXTimeEdit* tmBegin_4 = nullptr;
    LXGUI::LXTimeEdit* tmEnd_4 = nullptr;

private slots:
    void OnCheckBoxChanged();
    void OnBtnOK();
};
