/*
 * Lets the user choose a begin and an end in a pop-up and shows both on a button. The range has no
 * copy of its own: DateTimeRange reads it from the two calendars and two time editors, and
 * UpdateText rewrites the button when one of them changes. ApplyRestriction turns the mode and the
 * begin day into limits on the calendars. Record marks live in the calendars as text formats of
 * single days.
 */
#include "lxgui/lxdatetimecalendar.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "lxgui/lxtimeedit.h"

namespace LXGUI {

namespace {
const char kTimeFormat[] = "yyyy-MM-dd HH:mm:ss";
// Also serves as the tag by which IsMarked recognises a marked day, so setting and testing must
// use the same colour.
const QColor kMarkColour(255, 180, 0);
} // namespace

LXDateTimeCalendar::LXDateTimeCalendar(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pDisplay = new QPushButton(this);
    m_pDisplay->setObjectName(QStringLiteral("LXDateTimeCalendarDisplay"));
    m_pDisplay->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_pDisplay);

    // A Qt::Popup window closes by itself on a click outside it.
    m_pPopup = new QFrame(this, Qt::Popup);
    m_pPopup->setObjectName(QStringLiteral("LXDateTimeCalendarPopup"));
    m_pPopup->setFrameShape(QFrame::StyledPanel);
    auto* months = new QHBoxLayout(m_pPopup);
    // The double pointers are the addresses of the members, which makeSide fills in; the
    // connections below need them set.
    const auto makeSide = [this, months](const QString& title, QCalendarWidget** calendar, QTimeEdit** time) {
        auto* side = new QVBoxLayout;
        side->addWidget(new QLabel(title, m_pPopup));
        *calendar = new QCalendarWidget(m_pPopup);
        (*calendar)->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        (*calendar)->setGridVisible(false);
        side->addWidget(*calendar);
        *time = new LXTimeEdit(m_pPopup);
        (*time)->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        side->addWidget(*time);
        months->addLayout(side);
    };
    makeSide(tr("Begin Time"), &m_pStartCalendar, &m_pStartTime);
    makeSide(tr("End Time"), &m_pEndCalendar, &m_pEndTime);
    // The end defaults to the last second of its day, so that day counts in full.
    m_pEndTime->setTime(QTime(23, 59, 59));

    connect(m_pDisplay, &QPushButton::clicked, this, &LXDateTimeCalendar::ShowPopup);
    connect(m_pStartCalendar, &QCalendarWidget::currentPageChanged, this,
            &LXDateTimeCalendar::SgnStartYearMonthChanged);
    connect(m_pEndCalendar, &QCalendarWidget::currentPageChanged, this, &LXDateTimeCalendar::SgnEndYearMonthChanged);
    // The limits come before the text because they can move the end. With RestrictEndAfterBegin
    // and the end on the 5th, moving the begin from the 3rd to the 10th pulls the end to the 10th.
    connect(m_pStartCalendar, &QCalendarWidget::selectionChanged, this, [this]() {
        ApplyRestriction();
        UpdateText();
    });
    connect(m_pEndCalendar, &QCalendarWidget::selectionChanged, this, &LXDateTimeCalendar::UpdateText);
    connect(m_pStartTime, &QTimeEdit::timeChanged, this, &LXDateTimeCalendar::UpdateText);
    connect(m_pEndTime, &QTimeEdit::timeChanged, this, &LXDateTimeCalendar::UpdateText);
    UpdateText();
}

LXDateTimeCalendar::~LXDateTimeCalendar() = default;

// The begin is selected and the limits applied before the end is set. In the other order, an end
// earlier than the previous begin would be clamped to that old begin when RestrictEndAfterBegin is
// on.
void LXDateTimeCalendar::SetSelDate(const QDateTime& begin, const QDateTime& end)
{
    m_pStartTime->setTime(begin.time());
    m_pEndTime->setTime(end.time());
    m_pStartCalendar->setSelectedDate(begin.date());
    // Selecting the day that is already selected does not turn the page, so the month is set
    // explicitly.
    m_pStartCalendar->setCurrentPage(begin.date().year(), begin.date().month());
    ApplyRestriction();
    m_pEndCalendar->setSelectedDate(end.date());
    m_pEndCalendar->setCurrentPage(end.date().year(), end.date().month());
    UpdateText();
}

void LXDateTimeCalendar::SetRestrcitDateRange(int mode)
{
    m_restrictMode = mode;
    ApplyRestriction();
    UpdateText();
}

void LXDateTimeCalendar::ApplyRestriction()
{
    // Today is read at the moment of the call. Without the mode bits, wide fixed bounds replace
    // the earlier limits, so clearing a bit lifts its restriction.
    const QDate latest = (m_restrictMode & RestrictToToday) ? QDate::currentDate() : QDate(7999, 12, 31);
    m_pStartCalendar->setMaximumDate(latest);
    m_pEndCalendar->setMaximumDate(latest);
    m_pEndCalendar->setMinimumDate((m_restrictMode & RestrictEndAfterBegin) ? m_pStartCalendar->selectedDate()
                                                                            : QDate(100, 1, 1));
}

void LXDateTimeCalendar::DateTimeRange(QDateTime& begin, QDateTime& end) const
{
    begin = QDateTime(m_pStartCalendar->selectedDate(), m_pStartTime->time());
    end = QDateTime(m_pEndCalendar->selectedDate(), m_pEndTime->time());
}

bool LXDateTimeCalendar::IsMarked(const QCalendarWidget* calendar, const QDate& date)
{
    // An unmarked day has an empty format, whose default brush is black and so does not match.
    return calendar->dateTextFormat(date).foreground().color() == kMarkColour;
}

void LXDateTimeCalendar::Mark(QCalendarWidget* calendar, const QDate& date, bool mark)
{
    // QCalendarWidget takes an invalid date as a request to clear the formats of all days, so an
    // impossible day such as 30 February has to stop here.
    if (!date.isValid())
        return;
    // Left empty, the format replaces the day's old one, which is how a mark is removed.
    QTextCharFormat format;
    if (mark) {
        format.setForeground(kMarkColour);
        format.setFontWeight(QFont::Bold);
        format.setFontUnderline(true);
    }
    calendar->setDateTextFormat(date, format);
}

void LXDateTimeCalendar::SetStartRecordDate(int year, int month, int day, bool hasRecord)
{
    Mark(m_pStartCalendar, QDate(year, month, day), hasRecord);
}

void LXDateTimeCalendar::SetEndRecordDate(int year, int month, int day, bool hasRecord)
{
    Mark(m_pEndCalendar, QDate(year, month, day), hasRecord);
}

void LXDateTimeCalendar::ClearRecord()
{
    // Here the null date is deliberate: it drops the formats of all days at once.
    m_pStartCalendar->setDateTextFormat(QDate(), QTextCharFormat());
    m_pEndCalendar->setDateTextFormat(QDate(), QTextCharFormat());
}

bool LXDateTimeCalendar::IsStartRecordDate(const QDate& date) const
{
    return IsMarked(m_pStartCalendar, date);
}

bool LXDateTimeCalendar::IsEndRecordDate(const QDate& date) const
{
    return IsMarked(m_pEndCalendar, date);
}

void LXDateTimeCalendar::ShowStartMonth(int year, int month)
{
    // Only the page turns, not the selection, so the range stays as it is; a real change of month
    // emits SgnStartYearMonthChanged as the arrows do.
    m_pStartCalendar->setCurrentPage(year, month);
}

void LXDateTimeCalendar::ShowEndMonth(int year, int month)
{
    m_pEndCalendar->setCurrentPage(year, month);
}

void LXDateTimeCalendar::ShowPopup()
{
    // The panel opens at the picker's lower left corner: a picker 30 pixels high at screen
    // position (100, 50) puts it at (100, 80).
    m_pPopup->adjustSize();
    m_pPopup->move(mapToGlobal(QPoint(0, height())));
    m_pPopup->show();
}

void LXDateTimeCalendar::HidePopup()
{
    m_pPopup->hide();
}

bool LXDateTimeCalendar::IsPopupVisible() const
{
    return m_pPopup->isVisible();
}

QString LXDateTimeCalendar::RangeText() const
{
    return m_pDisplay->text();
}

void LXDateTimeCalendar::UpdateText()
{
    QDateTime begin;
    QDateTime end;
    DateTimeRange(begin, end);
    m_pDisplay->setText(begin.toString(QLatin1String(kTimeFormat)) + QLatin1Char('\n') +
                        end.toString(QLatin1String(kTimeFormat)));
}

} // namespace LXGUI
