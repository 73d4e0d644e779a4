#include "DeviceManager/cexcelhtmlwriter.h"

#include <QFile>
#include <QSaveFile>

#include "View/Common/vudevefunc.h"

CExcelHtmlWriter::CExcelHtmlWriter() = default;

CExcelHtmlWriter::~CExcelHtmlWriter()
{
    if (m_file)
        Close();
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
        m_file->write(bytes);
}

int CExcelHtmlWriter::Open(const QString& path)
{
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    m_file.reset(new QSaveFile(path));
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_file.reset();
        return 1;
    }
    Write("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
          "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
          "xmlns=\"http://www.w3.org/TR/REC-html40\">\n");
    QFile header(HeaderFilePath());
    if (!header.open(QIODevice::ReadOnly)) {
        // Nothing is committed unless Close succeeds, so the target file is left as it was.
        m_file->cancelWriting();
        return 2;
    }
    Write(header.readAll());
    Write("<body link=blue vlink=purple>\n");
    Write("<table border=0 cellpadding=0 cellspacing=0 width=1296 style='border-collapse:collapse;table-layout:fixed;width:972pt'>\n");
    return 0;
}

void CExcelHtmlWriter::BeginRow(double heightPt)
{
    if (!m_file)
        return;
    Write(QString::asprintf(" <tr style='mso-height-source:userset;height:%.2fpt'>", heightPt).toUtf8());
    Write("\n");
}

void CExcelHtmlWriter::EndRow()
{
    Write(" </tr>\n");
}

void CExcelHtmlWriter::WriteTextCell(const QString& prefix, const QString& text)
{
    QString escaped = text.toHtmlEscaped();
    Write(prefix.toUtf8() + escaped.toUtf8() + "</td>\n");
}

int CExcelHtmlWriter::Close()
{
    if (!m_file)
        return 4;
    Write("</table>\n</body>\n</html>\n");
    // The tail still in the buffer is written here; commit() would not notice if that failed.
    const bool written = m_file->flush() && m_file->commit();
    m_file.reset();
    return written ? 0 : 1;
}
