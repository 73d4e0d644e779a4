#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class FlowStatisticsQuery;
class QComboBox;
class QDate;
class QObject;
class QWidget;
class WaitingWidget;
namespace MeridLogic {
class IDeviceManager;
}
namespace LXGUI {
class LXCalendarEx;
}

// What both report pages share to turn the chosen period into a query, to start it and to tell the operator
// how it ended.

// The periods a page offers; the page maps its own combo indices onto them.
enum class ReportPeriod { Today, ThisMonth, ThisYear, Optional };

// The period at a page's index in its list: periods; Today for an index outside it.
ReportPeriod PeriodAt(const QList<ReportPeriod>& periods, int index);

// Shows the chosen period on the page as of today: its text in the period combo (an optional period keeps
// the text and opens the calendar below the combo instead), and the hour combos enabled where hours count.
void ShowPeriodChoice(ReportPeriod period, const QDate& today, QComboBox* periodCombo, QComboBox* fromHour,
                      QComboBox* toHour, QWidget* calendar);

// Bucket size for a period: 1 hours up to two days, 2 days up to 31 days, 4 months beyond.
int GetGranularity(const QDateTime& start, const QDateTime& end);

// Start and end of the period from the texts the page shows: the period combo's text and the two hour
// combos' texts. Empty for an optional period without two dates; a text that is no date gives invalid
// times, which the range check refuses.
QList<QDateTime> ReportPeriodRange(ReportPeriod period, const QString& periodText, const QString& fromHour,
                                   const QString& toHour);
// The same for the index of a page's period list; an index outside it reads the hour texts as they stand.
QList<QDateTime> PeriodRangeAt(const QList<ReportPeriod>& periods, int index, const QString& periodText,
                               const QString& fromHour, const QString& toHour);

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

// The first steps of a query's end, the same on both pages: the wait ends, result code 2 is "Unauthorized!",
// and only the awaited query, finished, is taken. Returns it, or null; noData tells that it was taken but
// no channel delivered anything, which the page reports as a failure.
FlowStatisticsQuery* TakeFinishedQuery(int retval, QObject* sender, const FlowStatisticsQuery* awaited,
                                       WaitingWidget* waiting, bool* noData);
// "names suffix" for the channels without data, nothing when there are none.
void NotifyNoData(MeridLogic::IDeviceManager* devices, const QStringList& channelIds, const QString& suffix);
// The notice of a failed query: one channel "Unauthorized!" after a refusal, else its name with hasNoData;
// several channels their names with andSoOn.
void NotifyFailedQuery(MeridLogic::IDeviceManager* devices, const QStringList& channelIds, int lastResult,
                       const QString& hasNoData, const QString& andSoOn);
// Puts "All" back as the first filter (contrast takes it away) and selects it, which announces the lines;
// false when it was there.
bool RestoreAllFilter(QComboBox* screen, const QString& all);
