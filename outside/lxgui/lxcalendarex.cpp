/*
 * Lets the operator pick a range of days with two clicks on a calendar, with optional times for
 * its two ends. The first click sets an anchor and a one-day range, the second closes the range
 * and clears the anchor. The range is then announced at once if the time row is hidden, otherwise
 * when OK is pressed. Each change of range or of the page shown repaints the marked days.
 */
#include "lxgui/lxcalendarex.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "lxgui/lxtimeedit.h"

namespace LXGUI {

namespace {
const QColor kRangeColour(0, 122, 204);
} // namespace

LXCalendarEx::LXCalendarEx(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LXCalendarEx"));
    m_pCalendar = new QCalendarWidget(this);
    m_pCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_pCalendar->setGridVisible(false);

    m_pTimeRow = new QWidget(this);
    m_pFromTime = new LXTimeEdit(m_pTimeRow);
    m_pFromTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_pToTime = new LXTimeEdit(m_pTimeRow);
    m_pToTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_pToTime->setTime(QTime(23, 59, 59));
    m_pOk = new QPushButton(tr("OK"), m_pTimeRow);
    auto* timeLayout = new QHBoxLayout(m_pTimeRow);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    timeLayout->addWidget(m_pFromTime);
    timeLayout->addWidget(new QLabel(QStringLiteral("-"), m_pTimeRow));
    timeLayout->addWidget(m_pToTime);
    timeLayout->addStretch(1);
    timeLayout->addWidget(m_pOk);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_pCalendar);
    layout->addWidget(m_pTimeRow);

    connect(m_pCalendar, &QCalendarWidget::clicked, this, &LXCalendarEx::OnDayPicked);
    connect(m_pOk, &QPushButton::clicked, this, &LXCalendarEx::OnOk);
    connect(m_pCalendar, &QCalendarWidget::currentPageChanged, this, &LXCalendarEx::MarkRange);

    const QDateTime now = QDateTime::currentDateTime();
    SetSelDate(now, now);
}

void LXCalendarEx::SetRestrcitDateRange(int mode)
{
    m_restrictMode = mode;
    // Only the RestrictToToday bit is tested here; a mode without it lifts the limit again.
    // Today's date is read at the time of the call.
    m_pCalendar->setMaximumDate((mode & RestrictToToday) ? QDate::currentDate() : QDate(7999, 12, 31));
}

void LXCalendarEx::SetTimeEditVisible(bool visible)
{
    m_pTimeRow->setVisible(visible);
}

void LXCalendarEx::SetSelDate(const QDateTime& from, const QDateTime& to)
{
    m_from = qMin(from.date(), to.date());
    m_to = qMax(from.date(), to.date());
    m_pFromTime->setTime(from.time());
    m_pToTime->setTime(to.time());
    // Clearing the anchor drops a half-made pick, so the next click starts a new range.
    m_anchor = QDate();
    m_pCalendar->setSelectedDate(m_from);
    m_pCalendar->setCurrentPage(m_from.year(), m_from.month());
    // Called directly because currentPageChanged is not emitted when the month shown stays the
    // same.
    MarkRange();
}

void LXCalendarEx::DateTimeRange(QDateTime& from, QDateTime& to) const
{
    from = QDateTime(m_from, m_pFromTime->time());
    to = QDateTime(m_to, m_pToTime->time());
}

void LXCalendarEx::OnDayPicked(const QDate& date)
{
    if (!date.isValid())
        return;
    if (!m_anchor.isValid()) {
        m_anchor = date;
        m_from = m_to = date;
        MarkRange();
        return;
    }
    // The days may be clicked in either order: the 20th and then the 5th gives the 5th to the
    // 20th.
    m_from = qMin(m_anchor, date);
    m_to = qMax(m_anchor, date);
    m_anchor = QDate();
    MarkRange();
    // isHidden is true only when the row itself was hidden; isVisible would also be false while
    // the whole widget is not on screen.
    if (m_pTimeRow->isHidden())
        OnOk();
}

void LXCalendarEx::OnOk()
{
    // A pick left at its first click is a range of that one day.
    m_anchor = QDate();
    // The new range is announced before the hide request, so receivers can read it with
    // DateTimeRange first.
    emit SgnDateTimeChanged();
    emit SgnCalendarHide();
}

void LXCalendarEx::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape asks for hiding without announcing a change, but the days already clicked stay in
        // m_from and m_to.
        m_anchor = QDate();
        emit SgnCalendarHide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LXCalendarEx::MarkRange()
{
    // Only the days of the month shown (and the weeks around it that the grid shows) are marked, so a
    // long range costs no more than a short one.
    if (m_markedFrom.isValid()) {
        // Formats stay on a date until they are reset, so the days marked last time are cleared
        // before the new ones are set.
        for (QDate day = m_markedFrom; day <= m_markedTo; day = day.addDays(1))
            m_pCalendar->setDateTextFormat(day, QTextCharFormat());
    }
    const QDate month(m_pCalendar->yearShown(), m_pCalendar->monthShown(), 1);
    // With May shown, a range covering the whole year is marked from 24 April to 15 June. For a
    // range outside the page the start falls after the end, so neither this marking loop nor the
    // next clearing loop runs.
    m_markedFrom = qMax(m_from, month.addDays(-7));
    m_markedTo = qMin(m_to, month.addMonths(1).addDays(14));
    QTextCharFormat marked;
    marked.setBackground(kRangeColour);
    marked.setForeground(Qt::white);
    for (QDate day = m_markedFrom; day <= m_markedTo; day = day.addDays(1))
        m_pCalendar->setDateTextFormat(day, marked);
}

} // namespace LXGUI
