#include "View/Common/cexcelhtmlwriter.h"

#include <QByteArray>
#include <QFile>

#include "View/Common/vudevefunc.h"
#include "os/oswholefile.h"

namespace {
// Every line ends in CR LF; a line that already does is left alone.
QByteArray WithCrLf(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16 + 2);
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '\n' && (i == 0 || bytes.at(i - 1) != '\r'))
            out.append('\r');
        out.append(c);
    }
    return out;
}
} // namespace

CExcelHtmlWriter::CExcelHtmlWriter() = default;

CExcelHtmlWriter::~CExcelHtmlWriter() = default;

bool CExcelHtmlWriter::IsOpen() const
{
    return m_file != nullptr;
}

QString CExcelHtmlWriter::HeaderFilePath()
{
    const QString configured = GetConfigFilePath(QStringLiteral("xls_head.txt"));
    if (QFile::exists(configured))
        return configured;
    return QStringLiteral("./BackupCfgFiles/xls_head.txt");
}

void CExcelHtmlWriter::Write(const QByteArray& bytes)
{
    if (m_file)
        m_file->Write(WithCrLf(bytes));
}

int CExcelHtmlWriter::Open(const QString& path)
{
    m_file.reset(new Os::WholeFile(path));
    if (!m_file->Open()) {
        m_file.reset();
        return 1;
    }
    Write("<html xmlns:v=\"urn:schemas-microsoft-com:vml\"\n"
          "xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
          "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
          "xmlns=\"http://www.w3.org/TR/REC-html40\">\n");
    if (WriteHead() != 0) {
        // Nothing is committed unless Close succeeds, so the target file is left as it was.
        m_file->Drop();
        return 2;
    }
    Write("\n\n<body link=blue vlink=purple>\n\n");
    Write("<table x:str border=0 cellpadding=0 cellspacing=0 width=1296 "
          "style='border-collapse:collapse;table-layout:fixed;width:972pt'>\n");
    return 0;
}

int CExcelHtmlWriter::WriteHead()
{
    if (!m_file)
        return 4;
    QFile header(HeaderFilePath());
    if (!header.open(QIODevice::ReadOnly))
        return 2;
    QByteArray head = header.readAll();
    head.append('\n');
    Write(head);
    return 0;
}

void CExcelHtmlWriter::WriteColumn(int span, int width)
{
    if (!m_file)
        return;
    if (span < 2) {
        Write(QString::asprintf(" <col width=%d style='mso-width-source:userset;mso-width-alt:%d'>\n", width,
                                width * 32)
                  .toLatin1());
    } else {
        Write(QString::asprintf(" <col width=%d span=%d style='mso-width-source:userset;mso-width-alt:%d'>\n",
                                width, span, width * 32)
                  .toLatin1());
    }
}

void CExcelHtmlWriter::BeginRow(float heightPt)
{
    if (m_file)
        Write(QString::asprintf(" <tr style='mso-height-source:userset;height:%.2fpt'>\n", double(heightPt)).toLatin1());
}

void CExcelHtmlWriter::EndRow()
{
    Write(" </tr>\n");
}

void CExcelHtmlWriter::WriteIntCell(const QString& prefix, int value)
{
    if (m_file)
        Write(prefix.toUtf8() + QByteArray::number(value) + "</td>\n");
}

void CExcelHtmlWriter::WriteFloatCell(const QString& prefix, double value)
{
    if (m_file)
        Write(prefix.toUtf8() + QByteArray::number(value, 'f', 6) + "</td>\n");
}

void CExcelHtmlWriter::WriteTextCell(const QString& prefix, const QString& text)
{
    if (m_file)
        Write(prefix.toUtf8() + text.toHtmlEscaped().toUtf8() + "</td>\n");
}

int CExcelHtmlWriter::Close()
{
    if (!m_file)
        return 4;
    Write("</table>\n</body>\n</html>\n");
    const bool written = m_file->Commit();
    m_file.reset();
    return written ? 0 : 1;
}
