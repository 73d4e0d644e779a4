#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class FlowStatisticsQuery;
class QComboBox;
class QObject;
namespace LXGUI {
class LXCalendarEx;
}

// What both report pages share to turn the chosen period into a query, to start it and to tell the operator
// how it ended.

// The periods a page offers; the page maps its own combo indices onto them.
enum class ReportPeriod { Today, ThisMonth, ThisYear, Optional };

// Bucket size for a period: 1 hours up to two days, 2 days up to 31 days, 4 months beyond.
int GetGranularity(const QDateTime& start, const QDateTime& end);

// Start and end of the period from the texts the page shows: the period combo's text and the two hour
// combos' texts. Empty for an optional period without two dates; a text that is no date gives invalid
// times, which the range check refuses.
QList<QDateTime> ReportPeriodRange(ReportPeriod period, const QString& periodText, const QString& fromHour,
                                   const QString& toHour);

// Puts the range picked in the calendar into the period combo as "first-last"; the hour combos count for
// a range of less than two days only.
void TakePickedRange(const LXGUI::LXCalendarEx* calendar, QComboBox* period, QComboBox* fromHour, QComboBox* toHour);

// One "Query Form" operation log entry per channel identifier of four "$"-separated fields.
void WriteQueryLogs(const QStringList& channelIds);
// A desktop notification of the text alone, as the report pages give every message of a query.
void NotifyReport(const QString& text);
// Deletes a query the page gives up; when it is the sender, its signal came from a step of its own, so it
// goes once that step has returned (it is no longer running by then).
void DisposeQuery(FlowStatisticsQuery* query, const QObject* sender);
