#pragma once

#include <QString>
#include <QStringList>

// Texts that the operator's lists carry into exported files a spreadsheet opens. A text file's cell whose text
// begins with "=", "+", "-", "@", a tab or a carriage return is run there as a formula (and a formula can fetch
// or start anything); written with a leading "'" the spreadsheet shows it as the text it is. A workbook's text
// cell is never run, so there the text goes as it is.
//
// The mark is told from a text's own apostrophe by what follows the apostrophes a text begins with: the mark
// is one more "'" before them only when one of those characters follows, so that every text, "'Tis" and
// "'=x" included, comes back from an import as it went out.
namespace SpreadsheetCellText {

// The text as a text-file (CSV) export writes it: a leading "'" before a text that a spreadsheet would run.
QString Neutralise(const QString& text);
// The text as a workbook export writes it in a text cell: as it is, but for a text that itself begins with
// the mark before such a character, which gets one more so that the import does not take its own off.
QString ForWorkbook(const QString& text);
// The text an import reads back from a cell of the client's own export: the mark taken off again. Any other
// text is returned as it is.
QString Restore(const QString& text);

// The same for every cell of a row.
QStringList NeutraliseAll(QStringList cells);
QStringList ForWorkbookAll(QStringList cells);
QStringList RestoreAll(QStringList cells);

} // namespace SpreadsheetCellText
