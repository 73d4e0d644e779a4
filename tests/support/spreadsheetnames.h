#pragma once

#include <QString>

// Names an export writes for a spreadsheet and an import of the client's own file reads back: those a
// spreadsheet would run from a text file (CSV) carry a leading "'" there, a workbook's text cell holds them as
// they are, and a name's own leading apostrophe is never taken for that mark.
namespace SpreadsheetNames {

struct Case
{
    const char* name;
    const char* inTextFile;
    const char* inWorkbook;
};

constexpr Case kCases[] = {
    {"=1+2", "'=1+2", "=1+2"},
    {"+A1", "'+A1", "+A1"},
    {"-2+3", "'-2+3", "-2+3"},
    {"@SUM(1)", "'@SUM(1)", "@SUM(1)"},
    {"Ann=Bo", "Ann=Bo", "Ann=Bo"},
    {"'Tis Ann", "'Tis Ann", "'Tis Ann"},
    {"'=x", "''=x", "''=x"},
};

inline QString Written(const Case& c, bool workbook)
{
    return QString::fromUtf8(workbook ? c.inWorkbook : c.inTextFile);
}

} // namespace SpreadsheetNames
