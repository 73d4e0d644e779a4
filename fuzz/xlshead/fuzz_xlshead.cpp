// xls_head.txt as the table exports read it: copied whole into the head of every ".xls" export, between the
// document's start and its table. Whatever the file holds, the export keeps every byte of it (each line ended
// in CR LF, as the sheets are written), and the table's rows and cells follow it as written.
#include <cstdlib>

#include <QByteArray>
#include <QFile>

#include "View/Common/cexcelhtmlwriter.h"
#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

QByteArray WithCrLf(const QByteArray& bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n' && (i == 0 || bytes.at(i - 1) != '\r'))
            out.append('\r');
        out.append(bytes.at(i));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray head(reinterpret_cast<const char*>(data), int(size));
    const QString headPath = FuzzEnv::WriteConfig(QStringLiteral("xls_head.txt"), data, size);
    if (CExcelHtmlWriter::HeaderFilePath() != headPath)
        abort();
    const QString path = FuzzEnv::ConfigDir() + QStringLiteral("/export.xls");
    CExcelHtmlWriter writer;
    if (writer.Open(path) != 0)
        abort();
    writer.WriteColumn(2, 120);
    writer.BeginRow(18.0f);
    writer.WriteTextCell(QStringLiteral("<td class=xl30>"), QStringLiteral("Gate <1> & \"Yard\""));
    writer.WriteIntCell(QStringLiteral("<td class=xl32>"), 42);
    writer.EndRow();
    if (writer.Close() != 0)
        abort();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        abort();
    const QByteArray written = file.readAll();
    const QByteArray start = "xmlns=\"http://www.w3.org/TR/REC-html40\">\r\n";
    const int headAt = written.indexOf(start);
    if (headAt < 0)
        abort();
    const QByteArray copied = WithCrLf(head + '\n');
    if (written.mid(headAt + start.size(), copied.size()) != copied)
        abort();
    const QByteArray table = "<td class=xl30>Gate &lt;1&gt; &amp; &quot;Yard&quot;</td>\r\n<td class=xl32>42</td>\r\n </tr>\r\n"
                             "</table>\r\n</body>\r\n</html>\r\n";
    if (!written.endsWith(table) || written.size() < headAt + start.size() + copied.size() + table.size())
        abort();
    FuzzEnv::ClearConfig();
    return 0;
}
