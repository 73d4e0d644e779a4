#pragma once

#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QString>

#include "nexa/logralogsearch.h"

class QAbstractItemModel;

namespace OrbSdk {
struct AlarmLogRecord;
}

// The conditions of the last client-log search, kept so that an export fetches the whole result again.
struct ClientLogExportConditions
{
    int64_t start = 0;          // seconds since 1970
    int64_t end = 0;            // seconds since 1970
    QByteArray keyword;         // UTF-8, at most 255 bytes; empty: none
    Nexa::ClientLogTypeList types;
};

// One entry of a device's own log as the page keeps it.
struct DevLogExportEntry
{
    QString time;               // the entry's own text
    QString logType;
    QString userName;
    QString detail;
};

// What the log export reads of the log search page: which result the page shows, whether there is one,
// the texts of the proposed file name, the shown table's header, and the records of the whole result.
// The page implements it; everything is called on the GUI thread during one export.
class ILogExportSource
{
public:
    enum Kind { SystemLog = 0, OperateLog = 1, AlarmLog = 2, DeviceLog = 3 };

    virtual ~ILogExportSource() = default;

    // Device mode: DeviceLog; client mode: the log category.
    virtual Kind ExportKind() const = 0;
    // Device mode: the device-log result; "Alarm Log": the alarm result; otherwise the shown client page.
    virtual bool HasExportRecords() const = 0;
    // The text of the mode's item of the tool list, and the current text of the device box (device mode)
    // or of the log category box: the proposed name is "<item>(<selection>)-<time>".
    virtual QString ExportModeItemText() const = 0;
    virtual QString ExportSelectionText() const = 0;
    // The model of the table that shows the kind; its horizontal header gives the spreadsheet's header row.
    virtual const QAbstractItemModel* ExportTableModel() const = 0;

    // Client kinds: the conditions of the last search (running the first search when none has run yet and
    // the category asks for it). false stops the export without a file.
    virtual bool PrepareClientExport(ClientLogExportConditions& conditions)
    {
        (void)conditions;
        return false;
    }
    // The alarm result and the device-log result, in the order the result holds them.
    virtual void ForEachAlarmRecord(const std::function<void(const OrbSdk::AlarmLogRecord&)>& visit) const
    {
        (void)visit;
    }
    virtual void ForEachDevLogEntry(const std::function<void(const DevLogExportEntry&)>& visit) const
    {
        (void)visit;
    }
};
