#include "View/Common/spreadsheetcelltext.h"

namespace SpreadsheetCellText {

namespace {

const QChar kQuote = QLatin1Char('\'');

// Whether a spreadsheet would run the text once the apostrophes it begins with are taken off.
bool RunsAfterMarks(const QString& text)
{
    int at = 0;
    while (at < text.size() && text.at(at) == kQuote)
        ++at;
    if (at >= text.size())
        return false;
    const QChar first = text.at(at);
    return first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') ||
           first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r');
}

bool Marked(const QString& text)
{
    return text.startsWith(kQuote) && RunsAfterMarks(text);
}

} // namespace

QString Neutralise(const QString& text)
{
    return RunsAfterMarks(text) ? kQuote + text : text;
}

QString ForWorkbook(const QString& text)
{
    return Marked(text) ? kQuote + text : text;
}

QString Restore(const QString& text)
{
    return Marked(text) ? text.mid(1) : text;
}

namespace {
QStringList EachCell(QStringList cells, QString (*write)(const QString&))
{
    for (QString& cell : cells)
        cell = write(cell);
    return cells;
}
} // namespace

QStringList NeutraliseAll(QStringList cells)
{
    return EachCell(std::move(cells), Neutralise);
}

QStringList ForWorkbookAll(QStringList cells)
{
    return EachCell(std::move(cells), ForWorkbook);
}

QStringList RestoreAll(QStringList cells)
{
    return EachCell(std::move(cells), Restore);
}

} // namespace SpreadsheetCellText
