#include "View/Common/spreadsheetcelltext.h"

namespace SpreadsheetCellText {

namespace {

const QChar kQuote = QLatin1Char('\'');

bool StartsAFormula(const QString& text, int at)
{
    if (text.size() <= at)
        return false;
    const QChar first = text.at(at);
    return first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') ||
           first == QLatin1Char('@');
}

} // namespace

QString Neutralise(const QString& text)
{
    return StartsAFormula(text, 0) ? kQuote + text : text;
}

QString Restore(const QString& text)
{
    return text.startsWith(kQuote) && StartsAFormula(text, 1) ? text.mid(1) : text;
}

} // namespace SpreadsheetCellText
