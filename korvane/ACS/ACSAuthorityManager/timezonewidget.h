#pragma once

#include "ACS/ACSAuthorityManager/timezonegridwidget.h"

// The week time-zone editor of the time-zone page: one row a day, Sunday first.
class TimeZoneWidget : public TimeZoneGridWidget
{
    Q_OBJECT
public:
    explicit TimeZoneWidget(QWidget* parent = nullptr);

    // Shows the zone (or nothing, the panel then hidden) in view, add or modify mode.
    void SetTimeZoneInfo(const Nexa::AcsTimeZone_t* zone, Nexa::OperatorRight_e mode);

protected:
    QString RowLabel(int row) const override;
    void Save() override;
};
