#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// Lines of the person list text file. A value holding a comma, a double quote or a line break is written
// between double quotes with its quotes doubled, so that it reads back whole; every other value is
// written as it is, so files of earlier exports read as before.
namespace PersonCsvRecord {

QString JoinFields(const QStringList& fields);
// Reads one record: a line, and the lines after it while a quoted value is still open. False at the end
// of the stream.
bool ReadFields(QTextStream& stream, QStringList& fields);

} // namespace PersonCsvRecord
