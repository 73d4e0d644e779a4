#include "ACS/ACSAuthorityManager/timezonewidget.h"

#include <QCoreApplication>

#include "facetta/lxlineeditex.h"

TimeZoneWidget::TimeZoneWidget(QWidget* parent)
    : TimeZoneGridWidget(7, 220, parent)
{
    SetTimeZoneInfo(&m_zone, Nexa::OperatorNone);
}

void TimeZoneWidget::SetTimeZoneInfo(const Nexa::AcsTimeZone_t* zone, Nexa::OperatorRight_e mode)
{
    LoadZone(zone, mode);
}

QString TimeZoneWidget::RowLabel(int row) const
{
    static const char* const kDays[] = {QT_TRANSLATE_NOOP("QObject", "SUN"), QT_TRANSLATE_NOOP("QObject", "MON"),
                                        QT_TRANSLATE_NOOP("QObject", "TUE"), QT_TRANSLATE_NOOP("QObject", "WED"),
                                        QT_TRANSLATE_NOOP("QObject", "THU"), QT_TRANSLATE_NOOP("QObject", "FRI"),
                                        QT_TRANSLATE_NOOP("QObject", "SAT")};
    return row >= 0 && row < 7 ? QCoreApplication::translate("QObject", kDays[row]) : QString();
}

void TimeZoneWidget::Save()
{
    m_zone.TimeZoneName = NameEdit()->text().trimmed();
    m_zone.TimeZoneType = 0;
    RebuildDays(true);
    m_zone.HolidayIndex = -1;
    HandOver();
}
