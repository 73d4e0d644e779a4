#include "ACS/ACSUserManager/personcsvrecord.h"

#include <algorithm>

#include <QCoreApplication>
#include <QIODevice>
#include <QTextCodec>

namespace PersonCsvRecord {

namespace {

const QChar kQuote = QLatin1Char('"');
const QChar kComma = QLatin1Char(',');

bool NeedsQuotes(const QString& value)
{
    return value.contains(kComma) || value.contains(kQuote) || value.contains(QLatin1Char('\n')) ||
           value.contains(QLatin1Char('\r'));
}

// Splits a record line by line, each line looked at once, so that a long record costs no more than its
// length. A value that begins with a quote runs to its closing quote ("" inside it is one quote), which a
// comma or the line's end must follow.
class Splitter
{
public:
    enum State { Complete, Open, Malformed };

    // The first line of a record, or the next line while Open.
    State Add(const QString& line)
    {
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (m_inQuotes) {
                if (c != kQuote) {
                    m_field += c;
                } else if (i + 1 < line.size() && line.at(i + 1) == kQuote) {
                    m_field += kQuote;
                    ++i;
                } else if (i + 1 < line.size() && line.at(i + 1) != kComma) {
                    // No quoted value written here is ever followed by anything else.
                    return Malformed;
                } else {
                    m_inQuotes = false;
                }
                continue;
            }
            if (c == kComma) {
                m_fields.append(m_field);
                m_field.clear();
                m_atStart = true;
                continue;
            }
            if (m_atStart && c == kQuote)
                m_inQuotes = true;
            else
                m_field += c;
            m_atStart = false;
        }
        if (m_inQuotes) {
            m_field += QLatin1Char('\n');
            return Open;
        }
        m_fields.append(m_field);
        return Complete;
    }

    QStringList Fields() const { return m_fields; }

private:
    QStringList m_fields;
    QString m_field;
    bool m_inQuotes = false;
    bool m_atStart = true;
};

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

Reader::Reader(QIODevice* device)
    : m_device(device)
{
}

bool Reader::NextLine(Line& line)
{
    if (!m_returned.isEmpty()) {
        line = m_returned.takeFirst();
        return true;
    }
    if (!m_device || m_device->atEnd())
        return false;
    QByteArray bytes = m_device->readLine();
    if (bytes.isEmpty() && m_device->atEnd())
        return false;
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    ++m_lines;
    if (m_lines == 1 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QTextCodec::ConverterState decoding(QTextCodec::IgnoreHeader);
    line.text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &decoding);
    line.valid = decoding.invalidChars == 0 && decoding.remainingChars == 0;
    line.row = m_lines;
    line.alone = false;
    return true;
}

bool Reader::ReadFields(QStringList& fields)
{
    fields.clear();
    if (HasError())
        return false;
    Line first;
    if (!NextLine(first))
        return false;
    m_row = first.row;
    m_text = first.valid;
    Splitter splitter;
    Splitter::State state = splitter.Add(first.text);
    if (state != Splitter::Complete && first.alone) {
        fields = first.text.split(kComma);
        return true;
    }
    QList<Line> more;
    Line line;
    while (state == Splitter::Open) {
        if (!NextLine(line)) {
            m_error = QCoreApplication::translate("PersonCsvRecord",
                                                  "The list is not read: the quoted value that begins in row %1 "
                                                  "is never closed. Nothing was imported.")
                          .arg(first.row);
            return false;
        }
        more.append(line);
        state = splitter.Add(line.text);
    }
    if (state == Splitter::Malformed) {
        // An older file's value that began with a quote: the line reads as it always did, and the lines
        // after it are records of their own. Those lines were already inside this record, so each is read on its own (and the
        // file in linear time, however many of them open a quote); the line that ended it may begin a
        // record again.
        fields = first.text.split(kComma);
        for (int i = 0; i + 1 < more.size(); ++i)
            more[i].alone = true;
        m_returned = more + m_returned;
        return true;
    }
    for (const Line& read : more)
        m_text = m_text && read.valid;
    fields = splitter.Fields();
    return true;
}

ListCount CountRecords(QIODevice* device, const std::function<void()>& afterRecord)
{
    ListCount count;
    Reader reader(device);
    QStringList fields;
    while (reader.ReadFields(fields)) {
        ++count.records;
        if (std::all_of(fields.cbegin(), fields.cend(), [](const QString& field) { return field.isEmpty(); }))
            ++count.blankRecords;
        if (!reader.IsText() && count.firstNonTextRow == 0)
            count.firstNonTextRow = reader.Row();
        if (afterRecord)
            afterRecord();
    }
    count.error = reader.Error();
    return count;
}

} // namespace PersonCsvRecord
