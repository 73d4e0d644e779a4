/*
 * Shows a date field with a calendar pop-up, whose display type selects one of two text formats.
 */
#include "lxgui/lxdatecalendar.h"

#include <QCalendarWidget>

namespace LXGUI {

LXDateCalendar::LXDateCalendar(QWidget* parent)
    : QDateTimeEdit(parent)
{
    setCalendarPopup(true);
    ChangeDisplayType(DisplayDate);
}

void LXDateCalendar::InitDate(const QDateTime& dateTime)
{
    setDateTime(dateTime);
    // QDateTimeEdit gives a null calendar when the pop-up is off or the format has no date
    // section.
    if (calendarWidget())
        calendarWidget()->setSelectedDate(dateTime.date());
}

void LXDateCalendar::ChangeDisplayType(int type)
{
    m_displayType = type == DisplayDateTime ? DisplayDateTime : DisplayDate;
    setDisplayFormat(m_displayType == DisplayDateTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                                      : QStringLiteral("yyyy-MM-dd"));
}

} // namespace LXGUI
