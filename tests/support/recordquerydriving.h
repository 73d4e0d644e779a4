#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Drives an intercom record query page (its form's object names) as the operator does and reads what it
// shows. Each waits with a deadline where the page works on in the background.
namespace RecordQueryDriving {

// Presses the device field, then clicks the station of that name in the picker that opens; true once the
// field shows the name.
bool PickDevice(QWidget* page, const QString& deviceName);
// Chooses the span in the page's calendar.
void SetSpan(QWidget* page, const QDateTime& begin, const QDateTime& end);
// Presses Query and waits until Query can be pressed again (the results ended, or the query was refused or
// failed); false when it did not within the time.
bool Query(QWidget* page, int timeoutMs = 10000);
// The texts of the rows the table shows, top to bottom, every column.
QList<QStringList> ShownRows(QWidget* page);
int TotalPages(QWidget* page);
// Clicks the header of that column.
void ClickHeader(QWidget* page, int column);
// Asks the paged table for that page (from 1), as its page bar does.
bool GoToPage(QWidget* page, int number);
// Chooses that many rows per page in the page bar; false when it does not offer the number.
bool ChooseRowsPerPage(QWidget* page, int count);
// Presses Export with the save dialog answering path (empty: cancelled); the name the dialog proposed.
QString Export(QWidget* page, const QString& path);
// Presses Export and keeps the name the save dialog proposes, which has no suffix, in that folder: the path of
// the file the export should write, the name with the filter's ".xls".
QString ExportUnderProposedName(QWidget* page, const QString& folder);
// The cells of every row of an exported file, header row first, unescaped; empty when it cannot be read.
QList<QStringList> ExportedRows(const QString& path);

} // namespace RecordQueryDriving
