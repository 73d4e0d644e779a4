#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class QComboBox;
class QWidget;
namespace LXGUI {
class LXCalendarEx;
}

// The periods of the report pages: what choosing one shows, and the start and end it gives a query.

// The periods a page offers; the page maps its own combo indices onto them.
enum class ReportPeriod { Today, ThisMonth, ThisYear, Optional };

// The period at a page's index in its list: periods; Today for an index outside it.
ReportPeriod PeriodAt(const QList<ReportPeriod>& periods, int index);

// Shows the chosen period on the page as of today: its text in the period combo (an optional period keeps
// the text and opens the calendar below the combo instead), and the hour combos enabled where hours count.
void ShowPeriodChoice(ReportPeriod period, const QDate& today, QComboBox* periodCombo, QComboBox* fromHour,
                      QComboBox* toHour, QWidget* calendar);

// Start and end of the period from the texts the page shows: the period combo's text and the two hour
// combos' texts. Empty for an optional period without two dates; a text that is no date gives invalid
// times, which the range check refuses.
QList<QDateTime> ReportPeriodRange(ReportPeriod period, const QString& periodText, const QString& fromHour,
                                   const QString& toHour);
// The same for the index of a page's period list; an index outside it reads the hour texts as they stand.
QList<QDateTime> PeriodRangeAt(const QList<ReportPeriod>& periods, int index, const QString& periodText,
                               const QString& fromHour, const QString& toHour);
// The range of the page's query from its period combo and hour combos; empty, after "Please select time!"
// in a "Prompt" box on the page, when the period gives none.
QList<QDateTime> QueryPeriodRange(QWidget* page, const QList<ReportPeriod>& periods, int index,
                                  const QComboBox* periodCombo, const QComboBox* fromHour, const QComboBox* toHour);

// Puts the range picked in the calendar into the period combo as "first-last"; the hour combos count for
// a range of less than two days only.
void TakePickedRange(const LXGUI::LXCalendarEx* calendar, QComboBox* period, QComboBox* fromHour, QComboBox* toHour);
