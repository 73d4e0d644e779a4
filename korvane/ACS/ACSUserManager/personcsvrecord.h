#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// Lines of the person list text file. A value holding a comma, a double quote or a line break is written
// between double quotes with its quotes doubled, so that it reads back whole; every other value is
// written as it is, so files of earlier exports read as before.
namespace PersonCsvRecord {

QString JoinFields(const QStringList& fields);

// Reads a list file record by record: a line, and the lines after it while a quoted value is still open.
// A value that began with a quote but does not end as a written one does (an earlier export's, which wrote
// every value as it was) leaves its line read as it always was, split at every comma, and the lines after
// it records of their own. One pass over the file however its quotes stand; it tells the row (line) each
// record begins on and whether that record is UTF-8 text, and stops with an error at a quoted value that
// is never closed.
class Reader
{
public:
    // device: open for reading, in text mode; read from where it stands.
    explicit Reader(QIODevice* device);

    // The next record; false at the end of the file or at an error (Error then says why).
    bool ReadFields(QStringList& fields);
    // The line the record last read begins on, from 1.
    int Row() const { return m_row; }
    // False when the record last read holds bytes that are not UTF-8; its fields then hold replacement
    // characters where those bytes were.
    bool IsText() const { return m_text; }
    bool HasError() const { return !m_error.isEmpty(); }
    QString Error() const { return m_error; }

private:
    struct Line
    {
        QString text;
        int row;
        bool valid;
        bool alone;  // given back from a record that did not hold: read on its own, never continued
    };
    bool NextLine(Line& line);

    QIODevice* m_device;
    QList<Line> m_returned;  // lines read ahead for a record that then read as its first line alone
    int m_lines = 0;
    int m_row = 0;
    bool m_text = true;
    QString m_error;
};

// What a first pass over a list finds, from where the device stands to the list's end or its error.
struct ListCount
{
    int records = 0;          // every record, blank ones included
    int blankRecords = 0;     // records whose fields are all empty
    int firstNonTextRow = 0;  // the row of the first record that is not UTF-8 text; 0 when there is none
    QString error;            // why the list cannot be read to its end (Reader::Error); empty when it can
};
// Reads the list once with a Reader: an import counts its records for the progress and finds a list it
// cannot take before it takes anything of it. afterRecord, when given, is called after each record (a
// window lets its events through).
ListCount CountRecords(QIODevice* device, const std::function<void()>& afterRecord = nullptr);

} // namespace PersonCsvRecord
