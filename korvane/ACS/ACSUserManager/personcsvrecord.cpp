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
// is one quote); open is true when the record ended inside such a value.
QStringList Split(const QString& record, bool& open)
{
    QStringList fields;
    QString field;
    bool inQuotes = false;  // inside a value that began with a quote
    bool atStart = true;
    for (int i = 0; i < record.size(); ++i) {
        const QChar c = record.at(i);
        if (inQuotes) {
            if (c != kQuote) {
                field += c;
            } else if (i + 1 < record.size() && record.at(i + 1) == kQuote) {
                field += kQuote;
                ++i;
            } else {
                inQuotes = false;
            }
            continue;
        }
        if (c == kComma) {
            fields.append(field);
            field.clear();
            atStart = true;
            continue;
        }
        if (atStart && c == kQuote) {
            inQuotes = true;
        } else {
            // Text after a closing quote, or an unquoted value: kept as it stands.
            field += c;
        }
        atStart = false;
    }
    fields.append(field);
    open = inQuotes;
    return fields;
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
    QString record = stream.readLine();
    bool open = false;
    fields = Split(record, open);
    while (open && !stream.atEnd()) {
        record += QLatin1Char('\n') + stream.readLine();
        fields = Split(record, open);
    }
    return true;
}

} // namespace PersonCsvRecord
