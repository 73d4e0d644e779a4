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

    // The whole entry; false when it is missing or damaged.
    bool Read(const QString& name, QByteArray& data)
    {
        data.clear();
        if (!m_zip || unzLocateFile(m_zip, name.toUtf8().constData(), 2) != UNZ_OK)
            return false;
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.uncompressed_size > kMaxEntrySize || unzOpenCurrentFile(m_zip) != UNZ_OK)
            return false;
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
        return whole;
    }

private:
    // A sheet beyond this is not a report or a person list but a damaged or hostile package.
    static constexpr uint64_t kMaxEntrySize = 512u * 1024u * 1024u;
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
    if (!zip.Read(QStringLiteral("xl/workbook.xml"), workbook) ||
        !zip.Read(QStringLiteral("xl/_rels/workbook.xml.rels"), rels))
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

bool ReadSharedStrings(Package& zip, QStringList& strings)
{
    QByteArray data;
    if (!zip.Read(QStringLiteral("xl/sharedStrings.xml"), data))
        return true;  // a workbook without texts has none
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings.append(ElementText(xml));
    }
    return !xml.hasError();
}

// "AB12" -> row 12, column 28.
bool ParseReference(const QString& reference, int& row, int& column)
{
    int i = 0;
    int col = 0;
    while (i < reference.size() && reference.at(i).isLetter()) {
        col = col * 26 + (reference.at(i).toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = reference.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1 || col < 1)
        return false;
    row = r;
    column = col;
    return true;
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
    QStringList shared;
    QByteArray sheet;
    const QString sheetPath = FirstSheetPath(zip);
    if (!ReadSharedStrings(zip, shared) || !zip.Read(sheetPath, sheet)) {
        SetError(tr("%1 holds no readable sheet.").arg(path));
        return false;
    }
    if (!ReadSheet(sheet, shared)) {
        SetError(tr("The sheet of %1 is damaged.").arg(path));
        m_cells.clear();
        m_merged.clear();
        m_rowCount = m_columnCount = 0;
        return false;
    }
    return true;
}

bool ZrExcelFunction::ReadSheet(const QByteArray& data, const QStringList& shared)
{
    QXmlStreamReader xml(data);
    int row = 0;
    int column = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            const int r = xml.attributes().value(QLatin1String("r")).toInt();
            row = r > 0 ? r : row + 1;
            column = 0;
        } else if (xml.name() == QLatin1String("mergeCell")) {
            m_merged.append(xml.attributes().value(QLatin1String("ref")).toString());
        } else if (xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString type = attributes.value(QLatin1String("t")).toString();
            int r = row;
            int c = column + 1;
            const QString reference = attributes.value(QLatin1String("r")).toString();
            if (!reference.isEmpty() && !ParseReference(reference, r, c))
                return false;
            row = qMax(row, r);
            column = c;
            QString value;
            QString inlineText;
            int depth = 1;
            while (depth > 0 && !xml.atEnd()) {
                const QXmlStreamReader::TokenType token = xml.readNext();
                if (token == QXmlStreamReader::StartElement) {
                    if (xml.name() == QLatin1String("v"))
                        value = xml.readElementText();
                    else if (xml.name() == QLatin1String("is"))
                        inlineText = ElementText(xml);
                    else
                        xml.skipCurrentElement();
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
