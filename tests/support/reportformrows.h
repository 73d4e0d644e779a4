#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ACSLogManagerWidget;
class MessageBoxAnswerer;
class QStandardItemModel;

// The rows of the access-record "Report Form" as its table shows them (every column before the operation
// buttons) and as its export wrote them (every row after the header).
QList<QStringList> ReportFormRows(const QStandardItemModel* model);
QList<QStringList> ExportedReportRows(const QString& workbook);

// The persons the rows name, each as "number|name" followed by the next columns up to columns of them
// ("number|name|card" for 3), each once, sorted; rows that name nobody are left out.
QStringList PersonsInReportRows(const QList<QStringList>& rows, int columns);

// "Export" of the page's last search into that workbook (replaced when there), the save dialog answered; true
// once the page told the export done.
bool ExportReportForm(ACSLogManagerWidget* records, const QString& workbook, MessageBoxAnswerer& boxes);
