#pragma once

#include <QString>
#include <QStringList>

class FlowStatisticsQuery;
class QComboBox;
class QDateTime;
class QObject;
class WaitingWidget;
namespace MeridLogic {
class IDeviceManager;
}

// What both report pages share to start a query and to tell the operator how it ended.

// Bucket size for a period: 1 hours up to two days, 2 days up to 31 days, 4 months beyond.
int GetGranularity(const QDateTime& start, const QDateTime& end);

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
