// The spreadsheet table writer: the file it writes, byte for byte, and what it does when a file or the
// head block is missing.

#include <functional>
#include <memory>

#include <QFile>
#include <QtTest>

#include "View/Common/cexcelhtmlwriter.h"
#include "support/korvanetestenv.h"

namespace {
// The three constants from here to kEnd are the fixed frame of a written file, with the head block
// expected between kStart and kBodyStart. Every line end in them is CR LF, and the tests compare
// bytes, so a changed space or line end in the writer's output shows up here.
const char kStart[] = "<html xmlns:v=\"urn:schemas-microsoft-com:vml\"\r\n"
                      "xmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n"
                      "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\r\n"
                      "xmlns=\"http://www.w3.org/TR/REC-html40\">\r\n";
const char kBodyStart[] = "\r\n\r\n<body link=blue vlink=purple>\r\n\r\n"
                          "<table x:str border=0 cellpadding=0 cellspacing=0 width=1296 "
                          "style='border-collapse:collapse;table-layout:fixed;width:972pt'>\r\n";
const char kEnd[] = "</table>\r\n</body>\r\n</html>\r\n";
// Cell markup as a caller passes it, ending in a bare LF. kCellOut is the same text ending in CR
// LF, as it must reach the file, so the two have to stay alike in everything but that line end.
const char kCell[] = "  <td rowspan=1 class=xl41  style='border-bottom: 0.5 pt solid black;border-top:none;' >\n";
const char kCellOut[] = "  <td rowspan=1 class=xl41  style='border-bottom: 0.5 pt solid black;border-top:none;' >\r\n";

// A file that can't be opened reads as "<missing>", which keeps it apart from one that exists but
// is empty.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Replaces what the file held. A short write counts as failure too, so no test goes on with half
// its input.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class TestCExcelHtmlWriter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writesTheSheetLayout();
    void writesEachPieceOfTheBody();
    void emptyHeadGivesOneLineEnd();
    void withoutFileOrHeadNothingIsWritten();

private:
    QString Head() const { return m_env->ConfigDir() + QStringLiteral("/xls_head.txt"); }
    QString Out() const { return m_env->ConfigDir() + QStringLiteral("/out.xls"); }
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestCExcelHtmlWriter::init()
{
    // Each test gets a new environment, so a head block emptied or removed by one test can't reach
    // the next.
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    // The head block mixes LF with CR LF and has no line end at its close, so the expected output
    // shows how the writer handles all three.
    QVERIFY(WriteFile(Head(), "<head>\n<style>.xl41 {}</style>\r\n</head>"));
}

void TestCExcelHtmlWriter::cleanup()
{
    m_env.reset();
}

void TestCExcelHtmlWriter::writesTheSheetLayout()
{
    CExcelHtmlWriter writer;
    QVERIFY(!writer.IsOpen());
    QCOMPARE(writer.Open(Out()), 0);
    QVERIFY(writer.IsOpen());
    // A span of 1 writes no span attribute, and the mso-width-alt value is 32 times the width: 64
    // gives 2048.
    writer.WriteColumn(1, 64);
    writer.BeginRow(20);
    writer.WriteIntCell(QString::fromLatin1(kCell), 3);
    writer.WriteTextCell(QString::fromLatin1(kCell), QStringLiteral("Gate 1"));
    writer.EndRow();
    QCOMPARE(writer.Close(), 0);
    QVERIFY(!writer.IsOpen());

    // The lone LF after <head> has become CR LF, the existing CR LF is not doubled, and one line
    // end is added after </head>.
    const QByteArray expected = QByteArray(kStart) + "<head>\r\n<style>.xl41 {}</style>\r\n</head>\r\n" + kBodyStart
                                + " <col width=64 style='mso-width-source:userset;mso-width-alt:2048'>\r\n"
                                + " <tr style='mso-height-source:userset;height:20.00pt'>\r\n" + kCellOut
                                + "3</td>\r\n" + kCellOut + "Gate 1</td>\r\n" + " </tr>\r\n" + kEnd;
    QCOMPARE(Read(Out()), expected);
}

void TestCExcelHtmlWriter::writesEachPieceOfTheBody()
{
    const QString cell = QString::fromLatin1(kCell);
    // Each case names one piece, the calls that write it and the bytes expected between the fixed
    // start and kEnd. The lambdas that capture cell hold a reference, so they must run inside this
    // function.
    const struct
    {
        const char* name;
        std::function<void(CExcelHtmlWriter&)> write;
        QByteArray body;
    } cases[] = {
        {"column without span", [](CExcelHtmlWriter& w) { w.WriteColumn(0, 100); },
         " <col width=100 style='mso-width-source:userset;mso-width-alt:3200'>\r\n"},
        {"column with span", [](CExcelHtmlWriter& w) { w.WriteColumn(2, 64); },
         " <col width=64 span=2 style='mso-width-source:userset;mso-width-alt:2048'>\r\n"},
        {"row height in points", [](CExcelHtmlWriter& w) { w.BeginRow(13.5f); w.EndRow(); },
         " <tr style='mso-height-source:userset;height:13.50pt'>\r\n </tr>\r\n"},
        {"negative integer", [&](CExcelHtmlWriter& w) { w.WriteIntCell(cell, -42); },
         QByteArray(kCellOut) + "-42</td>\r\n"},
        {"floating-point number", [&](CExcelHtmlWriter& w) { w.WriteFloatCell(cell, -0.25); },
         QByteArray(kCellOut) + "-0.250000</td>\r\n"},
        {"text of two lines", [&](CExcelHtmlWriter& w) { w.WriteTextCell(cell, QStringLiteral("Hall\nNorth")); },
         QByteArray(kCellOut) + "Hall\r\nNorth</td>\r\n"},
        {"markup stays text", [&](CExcelHtmlWriter& w) { w.WriteTextCell(cell, QStringLiteral("Gate <A> & B")); },
         QByteArray(kCellOut) + "Gate &lt;A&gt; &amp; B</td>\r\n"},
        {"8-bit text", [&](CExcelHtmlWriter& w) { w.WriteTextCell(cell, QStringLiteral("Caf\u00e9")); },
         QByteArray(kCellOut) + "Caf\xc3\xa9</td>\r\n"},
    };
    // Folding CR LF to LF first matters: expanding at once would turn an existing CR LF into CR CR
    // LF.
    const QByteArray head = Read(Head()).replace("\r\n", "\n").replace("\n", "\r\n") + "\r\n";
    for (const auto& test : cases) {
        // A new writer for each case, on the same path, so each Close also has to replace the file
        // the previous case left.
        CExcelHtmlWriter writer;
        QCOMPARE(writer.Open(Out()), 0);
        test.write(writer);
        QCOMPARE(writer.Close(), 0);
        const QByteArray written = Read(Out());
        const QByteArray prefix = QByteArray(kStart) + head + kBodyStart;
        QVERIFY2(written.startsWith(prefix) && written.endsWith(kEnd), test.name);
        // What remains after the prefix and the ending are cut off is the case's own output. The 1
        // taken from sizeof(kEnd) is the terminating zero, which is not in the file.
        QCOMPARE(written.mid(prefix.size(), written.size() - prefix.size() - int(sizeof(kEnd) - 1)), test.body);
    }
}

void TestCExcelHtmlWriter::emptyHeadGivesOneLineEnd()
{
    QVERIFY(WriteFile(Head(), QByteArray()));
    CExcelHtmlWriter writer;
    QCOMPARE(writer.Open(Out()), 0);
    QCOMPARE(writer.Close(), 0);
    // Even with no head text the line end after it is written, ahead of the blank lines that open
    // kBodyStart.
    QCOMPARE(Read(Out()), QByteArray(kStart) + "\r\n" + kBodyStart + kEnd);
}

void TestCExcelHtmlWriter::withoutFileOrHeadNothingIsWritten()
{
    {
        CExcelHtmlWriter writer;
        // Return code 4 means that no file is open. The row and cell calls have no code to return,
        // so here they only have to do no harm.
        QCOMPARE(writer.Close(), 4);
        QCOMPARE(writer.WriteHead(), 4);
        writer.BeginRow(20);
        writer.WriteIntCell(QString::fromLatin1(kCell), 1);
        QVERIFY(!writer.IsOpen());
        // A path that can't be opened gives 1 and leaves the writer closed, and the same object
        // can still open another file afterwards.
        QCOMPARE(writer.Open(m_env->ConfigDir() + QStringLiteral("/no/such/folder/out.xls")), 1);
        QVERIFY(!writer.IsOpen());
        QCOMPARE(writer.Open(Out()), 0);
        QCOMPARE(writer.Close(), 0);
        QCOMPARE(writer.Close(), 4);
    }

    // An export abandoned before its end, or one without its head block, leaves the earlier file as it was.
    QVERIFY(WriteFile(Out(), "earlier"));
    {
        CExcelHtmlWriter writer;
        QCOMPARE(writer.Open(Out()), 0);
        // The block ends without Close, so the destructor runs before the file is read back below.
        writer.BeginRow(20);
    }
    QCOMPARE(Read(Out()), QByteArray("earlier"));
    QVERIFY(QFile::remove(Head()));
    const QString installed = m_env->ProgramDir() + QStringLiteral("/BackupCfgFiles/xls_head.txt");
    // A second copy of the head block may lie in this folder. It passes when there is none or when
    // it could be removed, so Open finds neither.
    QVERIFY(!QFile::exists(installed) || QFile::remove(installed));
    {
        CExcelHtmlWriter writer;
        // Unlike code 1, code 2 for the missing head block leaves the writer open, and WriteHead
        // then reports the same code again.
        QCOMPARE(writer.Open(Out()), 2);
        QVERIFY(writer.IsOpen());
        QCOMPARE(writer.WriteHead(), 2);
    }
    QCOMPARE(Read(Out()), QByteArray("earlier"));
}

QTEST_MAIN(TestCExcelHtmlWriter)
#include "tst_cexcelhtmlwriter.moc"
