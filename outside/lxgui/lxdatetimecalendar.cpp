#include "lxgui/lxdatetimecalendar.h"

#include <QDateTimeEdit>
#include <QVBoxLayout>

namespace LXGUI {

LXDateTimeCalendar::LXDateTimeCalendar(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto edit = [this, layout](const char* name) {
        auto* e = new QDateTimeEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        e->setTimeSpec(Qt::LocalTime);
        layout->addWidget(e);
        return e;
    };
    m_begin = edit("dteBegin");
    m_end = edit("dteEnd");
}

void LXDateTimeCalendar::SetSelDate(const QDateTime& begin, const QDateTime& end)
{
    m_begin->setDateTime(begin);
    m_end->setDateTime(end);
}

void LXDateTimeCalendar::SetRestrcitDateRange(int mode)
{
    m_restrictMode = mode;
}

void LXDateTimeCalendar::DateTimeRange(QDateTime& begin, QDateTime& end) const
{
    begin = m_begin->dateTime();
    end = m_end->dateTime();
}

} // namespace LXGUI
