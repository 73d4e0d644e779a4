#pragma once

#include <QString>

// Texts that the operator's lists carry into exported files a spreadsheet opens. A cell whose text begins
// with "=", "+", "-" or "@" is run there as a formula (and a formula can fetch or start anything); written
// with a leading "'" the spreadsheet shows it as the text it is.
namespace SpreadsheetCellText {

// The text as an export writes it: a leading "'" before a text that a spreadsheet would run.
QString Neutralise(const QString& text);
// The text an import reads back from a cell that Neutralise wrote: the leading "'" taken off again, so
// that a list exported and imported keeps its names as they were. Any other text is returned as it is.
QString Restore(const QString& text);

} // namespace SpreadsheetCellText
