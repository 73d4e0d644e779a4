#include "facetta/zrexcelfunction.h"

#include <cmath>

#include <QXmlStreamReader>

#include <QFile>

#include <minizip/unzip.h>

namespace Facetta {

namespace {

// The package, opened with the same zip library the writer packs with (a second zip library in the
// process would take over the writer's calls of the same names).
class Package
{
public:
    explicit Package(const QString& path)
        : m_zip(unzOpen64(QFile::encodeName(path).constData()))
    {
    }
    ~Package()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool IsOpen() const { return m_zip != nullptr; }

    enum ReadResult { EntryRead, EntryMissing, EntryTooLarge };

    // The whole entry; EntryMissing when it is missing or damaged, EntryTooLarge (nothing unpacked) when
    // it would unpack beyond kMaxEntrySize.
    ReadResult Read(const QString& name, QByteArray& data)
    {
        data.clear();
        if (!m_zip || unzLocateFile(m_zip, name.toUtf8().constData(), 2) != UNZ_OK)
            return EntryMissing;
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return EntryMissing;
        if (info.uncompressed_size > kMaxEntrySize)
            return EntryTooLarge;
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            return EntryMissing;
        // Only the size the entry declares is unpacked: an entry that holds more fails its check below.
        data.resize(int(info.uncompressed_size));
        int done = 0;
        while (done < data.size()) {
            const int got = unzReadCurrentFile(m_zip, data.data() + done, unsigned(data.size() - done));
            if (got <= 0)
                break;
            done += got;
        }
        // Closing checks the entry's checksum once it was read to its end.
        const bool whole = done == data.size() && unzCloseCurrentFile(m_zip) == UNZ_OK;
        if (!whole)
            data.clear();
        return whole ? EntryRead : EntryMissing;
    }

    // A person list of the largest size the pages take (10,000 persons, a few hundred bytes of sheet
    // and texts each) stays far below this; a sheet or text table beyond it is damaged or hostile, and
    // unpacking it (and the cells it makes) would take more memory than the client may.
    static constexpr uint64_t kMaxEntrySize = 64u * 1024u * 1024u;

private:
    unzFile m_zip;
};

QString AttributeNamed(const QXmlStreamAttributes& attributes, const QString& name)
{
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == name)
            return attribute.value().toString();
    }
    return QString();
}

// The sheet the workbook lists first, as a path inside the package.
QString FirstSheetPath(Package& zip)
{
    const QString fallback = QStringLiteral("xl/worksheets/sheet1.xml");
    QByteArray workbook;
    QByteArray rels;
    if (zip.Read(QStringLiteral("xl/workbook.xml"), workbook) != Package::EntryRead ||
        zip.Read(QStringLiteral("xl/_rels/workbook.xml.rels"), rels) != Package::EntryRead)
        return fallback;
    QString relationId;
    QXmlStreamReader book(workbook);
    while (!book.atEnd() && !book.hasError()) {
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == QLatin1String("sheet")) {
            relationId = AttributeNamed(book.attributes(), QStringLiteral("id"));
            break;
        }
    }
    if (relationId.isEmpty())
        return fallback;
    QXmlStreamReader links(rels);
    while (!links.atEnd() && !links.hasError()) {
        if (links.readNext() != QXmlStreamReader::StartElement || links.name() != QLatin1String("Relationship"))
            continue;
        if (links.attributes().value(QLatin1String("Id")) != relationId)
            continue;
        const QString target = links.attributes().value(QLatin1String("Target")).toString();
        if (target.startsWith(QLatin1Char('/')))
            return target.mid(1);
        return QStringLiteral("xl/") + target;
    }
    return fallback;
}

// The texts of the <t> elements below the current element, phonetic runs left out.
QString ElementText(QXmlStreamReader& xml)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("rPh")) {
                xml.skipCurrentElement();
            } else if (xml.name() == QLatin1String("t")) {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else {
                ++depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return text;
}

Package::ReadResult ReadSharedStrings(Package& zip, QStringList& strings, bool& damaged)
{
    damaged = false;
    QByteArray data;
    const Package::ReadResult result = zip.Read(QStringLiteral("xl/sharedStrings.xml"), data);
    if (result != Package::EntryRead)
        return result == Package::EntryTooLarge ? result : Package::EntryRead;  // a workbook without texts has none
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings.append(ElementText(xml));
    }
    damaged = xml.hasError();
    return Package::EntryRead;
}

// The limits of a sheet in the format: rows 1 to 1,048,576, columns A to XFD.
const int kMaxRows = 1048576;
const int kMaxColumns = 16384;

enum ReferenceResult { ReferenceRead, ReferenceDamaged, ReferenceBeyond };

// "AB12" -> row 12, column 28. Letters and digits are counted only as far as the limits, so that no
// reference overflows.
ReferenceResult ParseReference(const QString& reference, int& row, int& column)
{
    int i = 0;
    qint64 col = 0;
    bool beyond = false;
    for (; i < reference.size(); ++i) {
        const ushort letter = reference.at(i).toUpper().unicode();
        if (letter < 'A' || letter > 'Z')
            break;
        col = col * 26 + (letter - 'A' + 1);
        if (col > kMaxColumns) {
            beyond = true;
            col = kMaxColumns + 1;
        }
    }
    const int letters = i;
    qint64 r = 0;
    for (; i < reference.size(); ++i) {
        const ushort digit = reference.at(i).unicode();
        if (digit < '0' || digit > '9')
            return ReferenceDamaged;
        r = r * 10 + (digit - '0');
        if (r > kMaxRows) {
            beyond = true;
            r = kMaxRows + 1;
        }
    }
    if (letters == 0 || letters == reference.size() || r < 1)
        return ReferenceDamaged;
    if (beyond)
        return ReferenceBeyond;
    row = int(r);
    column = int(col);
    return ReferenceRead;
}

// A row's r attribute: 0 when it has none, -1 when it is not a row number or lies beyond the limit.
int RowNumber(const QStringRef& text)
{
    if (text.isEmpty())
        return 0;
    qint64 r = 0;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return -1;
        r = r * 10 + (ch.unicode() - '0');
        if (r > kMaxRows)
            return -1;
    }
    return r < 1 ? -1 : int(r);
}

// A number cell as text: whole numbers in plain digits (an identifier stays an identifier).
QString NumberText(const QString& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value;
    if (std::floor(number) == number && std::fabs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}

} // namespace

bool ZrExcelFunction::ReadWorkbook(const QString& path)
{
    Package zip(path);
    if (!zip.IsOpen()) {
        SetError(tr("Cannot open %1 as a workbook.").arg(path));
        return false;
    }
    const QString tooLarge = tr("%1 is not read: its sheet or its texts would unpack to more than %2 MB, far "
                                "more than any list holds.")
                                 .arg(path, QString::number(Package::kMaxEntrySize / (1024 * 1024)));
    QStringList shared;
    bool sharedDamaged = false;
    if (ReadSharedStrings(zip, shared, sharedDamaged) == Package::EntryTooLarge) {
        SetError(tooLarge);
        return false;
    }
    QByteArray sheet;
    const Package::ReadResult sheetRead = zip.Read(FirstSheetPath(zip), sheet);
    if (sheetRead == Package::EntryTooLarge) {
        SetError(tooLarge);
        return false;
    }
    if (sharedDamaged || sheetRead != Package::EntryRead) {
        SetError(tr("%1 holds no readable sheet.").arg(path));
        return false;
    }
    QString problem;
    if (!ReadSheet(sheet, shared, problem)) {
        SetError(problem.isEmpty() ? tr("The sheet of %1 is damaged.").arg(path) : problem.arg(path));
        m_cells.clear();
        m_uncomputed.clear();
        m_merged.clear();
        m_rowCount = m_columnCount = 0;
        return false;
    }
    return true;
}

bool ZrExcelFunction::ReadSheet(const QByteArray& data, const QStringList& shared, QString& problem)
{
    const QString beyond = tr("The sheet of %1 has a cell beyond the %2 rows and %3 columns a sheet can hold; "
                              "it is damaged or not a list.")
                               .arg(QStringLiteral("%1"), QString::number(kMaxRows), QString::number(kMaxColumns));
    QXmlStreamReader xml(data);
    int row = 0;
    int column = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            const int r = RowNumber(xml.attributes().value(QLatin1String("r")));
            if (r < 0 || (r == 0 && row >= kMaxRows)) {
                problem = beyond;
                return false;
            }
            row = r > 0 ? r : row + 1;
            column = 0;
        } else if (xml.name() == QLatin1String("mergeCell")) {
            m_merged.append(xml.attributes().value(QLatin1String("ref")).toString());
        } else if (xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString type = attributes.value(QLatin1String("t")).toString();
            int r = qMax(row, 1);
            int c = column + 1;
            const QString reference = attributes.value(QLatin1String("r")).toString();
            const ReferenceResult parsed = reference.isEmpty() ? (c > kMaxColumns ? ReferenceBeyond : ReferenceRead)
                                                               : ParseReference(reference, r, c);
            if (parsed != ReferenceRead) {
                if (parsed == ReferenceBeyond)
                    problem = beyond;
                return false;
            }
            row = qMax(row, r);
            column = c;
            QString value;
            QString inlineText;
            bool hasValue = false;
            bool formula = false;
            int depth = 1;
            while (depth > 0 && !xml.atEnd()) {
                const QXmlStreamReader::TokenType token = xml.readNext();
                if (token == QXmlStreamReader::StartElement) {
                    if (xml.name() == QLatin1String("v")) {
                        value = xml.readElementText();
                        hasValue = true;
                    } else if (xml.name() == QLatin1String("is")) {
                        inlineText = ElementText(xml);
                        hasValue = true;
                    } else {
                        formula = formula || xml.name() == QLatin1String("f");
                        xml.skipCurrentElement();
                    }
                } else if (token == QXmlStreamReader::EndElement) {
                    --depth;
                }
            }
            QString text;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.toInt(&ok);
                if (ok && index >= 0 && index < shared.size())
                    text = shared.at(index);
            } else if (type == QLatin1String("inlineStr")) {
                text = inlineText;
            } else if (type == QLatin1String("b")) {
                text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                text = value;
            } else {
                text = NumberText(value);
            }
            // A formula's value is the one its workbook kept; one saved without it has no text to give.
            const bool uncomputed = formula && !hasValue;
            // Cells without text (styled or emptied ones) do not make the sheet longer or wider.
            if (text.isEmpty() && !uncomputed) {
                m_cells.remove(qMakePair(r, c));
                continue;
            }
            if (uncomputed)
                m_uncomputed.insert(qMakePair(r, c));
            else
                m_cells.insert(qMakePair(r, c), text);
            m_rowCount = qMax(m_rowCount, r);
            m_columnCount = qMax(m_columnCount, c);
        }
    }
    return !xml.hasError();
}

QString ZrExcelFunction::GetCellValue(int row, int column) const
{
    return m_cells.value(qMakePair(row, column));
}

bool ZrExcelFunction::IsFormulaWithoutValue(int row, int column) const
{
    return m_uncomputed.contains(qMakePair(row, column));
}

bool ZrExcelFunction::GetRowValue(int row, QStringList& values) const
{
    values.clear();
    if (row < 1 || row > m_rowCount)
        return false;
    for (int column = 1; column <= m_columnCount; ++column)
        values.append(GetCellValue(row, column));
    return true;
}

} // namespace Facetta
