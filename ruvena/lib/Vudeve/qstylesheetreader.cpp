/*
 * Parses a style file in one pass into two maps, blocks by name and sections by key, and joins the
 * blocks of a section on request. Open clears the maps and runs Parse, which goes line by line
 * with an in-block flag and passes section lines to ReadSectionLine. Names are looked up in
 * GetStyle, so a section may stand before its blocks in the file.
 */
#include "qstylesheetreader.h"

namespace {
const QString kOpen = QStringLiteral("/*");
const QString kClose = QStringLiteral("*/");

QString WithoutTerminator(QString line)
{
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}
} // namespace

QStyleSheetReader::QStyleSheetReader()
    : m_endMarker(QStringLiteral("/*End Style*/"))
{
}

QStyleSheetReader::~QStyleSheetReader() = default;

bool QStyleSheetReader::Open(const QString& path)
{
    // QFile has to be closed before it can take another name.
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    m_blocks.clear();
    m_sections.clear();
    Parse();
    return true;
}

QString QStyleSheetReader::GetStyle(const QString& key) const
{
    QString style;
    const auto section = m_sections.constFind(key);
    if (section == m_sections.constEnd())
        return style;
    for (const QString& name : *section)
        style += m_blocks.value(name);
    return style;
}

void QStyleSheetReader::Close()
{
    if (!m_file.isOpen())
        return;
    m_blocks.clear();
    m_sections.clear();
    m_file.close();
}

void QStyleSheetReader::Parse()
{
    bool inBlock = false;
    QString name;
    QString text;
    while (!m_file.atEnd()) {
        const QString line = QString::fromUtf8(m_file.readLine());
        if (inBlock) {
            if (line.startsWith(m_endMarker)) {
                m_blocks.insert(name, text);
                inBlock = false;
            } else {
                text += line;
            }
            continue;
        }
        const int close = line.startsWith(kOpen) ? line.indexOf(kClose, kOpen.size()) : -1;
        const bool blockStart = close >= 0 && !line.contains(QLatin1Char('='))
                                && WithoutTerminator(line) != m_endMarker;
        if (blockStart) {
            name = line.mid(kOpen.size(), close - kOpen.size());
            text.clear();
            inBlock = true;
        } else if (close >= 0) {
            ReadSectionLine(line);
        }
    }
    // A block still open here has no end line and is dropped.
}

void QStyleSheetReader::ReadSectionLine(const QString& line)
{
    const int equals = line.indexOf(QLatin1Char('='), 1);
    if (equals < kOpen.size())
        return;
    const int close = line.indexOf(kClose, equals + 1);
    if (close < 0)
        return;
    const QString key = line.mid(kOpen.size(), equals - kOpen.size());
    const QString names = line.mid(equals + 1, close - equals - 1);
    m_sections.insert(key, names.split(QLatin1Char(','), Qt::KeepEmptyParts));
}
