#pragma once

#include <QList>

#include "ACS/ACSAuthorityManager/timezonegridwidget.h"

class QLabel;
class RightManagerAnalyse;
namespace LXGUI {
class LXComboBox;
}

// The special-day time-zone editor of the time-zone page: one row of periods that applies on the days of
// one related holiday, chosen in a combo box. No two zones take the same holiday.
class TimeZoneSpecialDayWidget : public TimeZoneGridWidget
{
    Q_OBJECT
public:
    // The holidays are read from the authority database.
    TimeZoneSpecialDayWidget(QWidget* parent, RightManagerAnalyse* database);

    // As the week editor's, and the related holiday is selected in the combo (none when it is gone).
    void SetTimeZoneInfo(const Nexa::AcsTimeZone_t* zone, Nexa::OperatorRight_e mode);
    LXGUI::LXComboBox* HolidayCombo() const { return m_holidayCombo; }

public slots:
    // Refills the holidays; without any Save is disabled until a later refill finds some.
    void OnShowCmbHoliday();

protected:
    QString RowLabel(int row) const override;
    void PlaceExtraControls() override;
    void ApplyEditMode() override;
    void ApplySections(const TimeSectionChoice& choice) override;
    void Save() override;

private:
    void RefillHolidays();

    RightManagerAnalyse* m_database = nullptr;
    QLabel* m_holidayLabel = nullptr;
    LXGUI::LXComboBox* m_holidayCombo = nullptr;
    QList<Nexa::AcsHoliday_t> m_holidays;
};
