#pragma once

#include <QString>
#include <QStringList>

// The persons page's import of a long person list, the operator's way: the Import button's slot with the
// file dialog answered, the progress window shown, the outcome box answered at the end. The list has 12
// columns (a card number, one fingerprint, a department of two levels out of 50); its rows name the
// persons 1 to `persons` in turn, so that rows after the first `persons` name them again, as a list
// exported and edited would, and are refused each with its line.
namespace Bench {

QStringList PersonListHeader();
QStringList PersonListRow(int row, int persons);
bool WritePersonListCsv(const QString& path, int rows, int persons);
bool WritePersonListWorkbook(const QString& path, int rows, int persons);

struct PageImportFigures
{
    double seconds = 0;
    // The longest the GUI thread went without answering, read from a 5 ms timer on it (the longest gap
    // between two of its ticks, less the 5 ms), from the click to the outcome box.
    double maxStallMs = 0;
    int taken = 0;
    QString outcome;
};

// One import of the list through the page into a fresh store in its own configuration folder; the
// configuration folder of the caller is set back afterwards. False when the store does not open.
bool ImportThroughPersonsPage(const QString& configDir, const QString& list, PageImportFigures& figures);

} // namespace Bench
