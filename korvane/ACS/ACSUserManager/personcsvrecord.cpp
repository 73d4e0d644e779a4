#include "ACS/ACSUserManager/personcsvrecord.h"

#include <QTextStream>

namespace PersonCsvRecord {

namespace {

const QChar kQuote = QLatin1Char('"');
const QChar kComma = QLatin1Char(',');

bool NeedsQuotes(const QString& value)
{
    return value.contains(kComma) || value.contains(kQuote) || value.contains(QLatin1Char('\n')) ||
           value.contains(QLatin1Char('\r'));
}

// Splits a record at its commas. A value that begins with a quote runs to its closing quote ("" inside it
// is one quote), which a comma or the record's end must follow. open: the record ended inside such a
// value; false (fields untouched) when a closing quote is followed by anything else, which no quoted
// value written here ever is.
bool Split(const QString& record, QStringList& fields, bool& open)
{
    QStringList split;
    QString field;
    bool inQuotes = false;
    bool atStart = true;
    for (int i = 0; i < record.size(); ++i) {
        const QChar c = record.at(i);
        if (inQuotes) {
            if (c != kQuote) {
                field += c;
            } else if (i + 1 < record.size() && record.at(i + 1) == kQuote) {
                field += kQuote;
                ++i;
            } else if (i + 1 < record.size() && record.at(i + 1) != kComma) {
                return false;
            } else {
                inQuotes = false;
            }
            continue;
        }
        if (c == kComma) {
            split.append(field);
            field.clear();
            atStart = true;
            continue;
        }
        if (atStart && c == kQuote)
            inQuotes = true;
        else
            field += c;
        atStart = false;
    }
    split.append(field);
    open = inQuotes;
    fields = split;
    return true;
}

} // namespace

QString JoinFields(const QStringList& fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString& value : fields) {
        if (!NeedsQuotes(value)) {
            written.append(value);
            continue;
        }
        QString quotedValue = value;
        quotedValue.replace(kQuote, QStringLiteral("\"\""));
        written.append(kQuote + quotedValue + kQuote);
    }
    return written.join(kComma);
}

bool ReadFields(QTextStream& stream, QStringList& fields)
{
    fields.clear();
    if (stream.atEnd())
        return false;
    const QString line = stream.readLine();
    bool open = false;
    if (!Split(line, fields, open)) {
        fields = line.split(kComma);
        return true;
    }
    if (!open)
        return true;
    const qint64 next = stream.pos();
    QString record = line;
    bool wellFormed = true;
    while (wellFormed && open && !stream.atEnd()) {
        record += QLatin1Char('\n') + stream.readLine();
        wellFormed = Split(record, fields, open);
    }
    if (!wellFormed || open) {
        // Not a value written here: an older file's value that began with a quote. The line reads as it
        // always did, and the lines after it are records of their own.
        fields = line.split(kComma);
        stream.seek(next);
    }
    return true;
}

} // namespace PersonCsvRecord
