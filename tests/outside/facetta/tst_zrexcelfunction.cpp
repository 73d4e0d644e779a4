// The workbook component: what it writes is a real package that its own reader (and the zip underneath)
// gives back, styles and merged title included; a failed write never damages the file it would replace;
// and the reader copes with workbooks other programs write (shared and rich texts, numbers, no references,
// formulas) and refuses, quickly and with a reason, sheets no list has: cells beyond the format's rows and
// columns, references that would overflow, entries that unpack huge.

#include <QtTest>

#include <minizip/zip.h>

#include "facetta/zrexcelfunction.h"
#include "support/packageentry.h"
#include "support/testfiles.h"

namespace {


// The style index of a cell of the first sheet as written, "" without one.
QString StyleOf(const QByteArray& sheet, const QString& reference)
{
    // The pattern expects the reference before the style, and [^>]* keeps the match inside one
    // start tag, so a cell without a style cannot pick up the s attribute of the next cell.
    // Without a match, captured(1) is an empty string.
    const QRegularExpression rx(QStringLiteral("<c r=\"%1\"[^>]* s=\"(\\d+)\"").arg(reference));
    return rx.match(QString::fromUtf8(sheet)).captured(1);
}

// Builds a package entry by entry with minizip instead of the component's own writer, so the
// reader can be given layouts that writer would not produce. An existing file at the path is
// replaced. False means the package could not be created, filled or closed.
bool WritePackage(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const auto& entry : entries) {
        // Once an entry fails, the short circuit skips the minizip calls for the entries after it.
        ok = ok &&
             zipOpenNewFileInZip64(zip, entry.first.toUtf8().constData(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                   Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
             zipWriteInFileInZip(zip, entry.second.constData(), unsigned(entry.second.size())) == ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose stands first in the condition so that it runs, and gives up the handle, even after
    // a failed entry. It also writes the zip's central directory, so its result counts as much as
    // the entries' results.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Hidden files are listed too, so a temporary file left beside a target shows up in the
// comparisons. Folders are left out.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// QtTest runs the slots in the order they are declared and calls a _data slot before the test of
// the same name. The order matters here: writtenWorkbookReadsBack expects its workbook to be alone
// in the shared folder, so it has to stay ahead of the other tests that put files there.
class TestZrExcelFunction : public QObject
{
    Q_OBJECT
private slots:
    void writtenWorkbookReadsBack();
    void failedWritesLeaveTheTargetAsItWas_data();
    void failedWritesLeaveTheTargetAsItWas();
    void saveReplacesAnOlderFile();
    void readsWorkbooksOfOtherWriters();
    void notAWorkbookIsAnError();
    void sheetsBeyondAListAreRefused_data();
    void sheetsBeyondAListAreRefused();
    void countsReachTheLastCellWithText();

private:
    // Shared by the tests and removed with the test object. Tests that use it pick file names of
    // their own, while failedWritesLeaveTheTargetAsItWas takes a fresh folder for each row.
    QTemporaryDir m_dir;
};

// Writes a title, a header row and content in the order a report does, then checks the result
// twice: through the reader for the texts, and in the raw XML for the styles.
void TestZrExcelFunction::writtenWorkbookReadsBack()
{
    const QString path = m_dir.filePath(QStringLiteral("Flow Statistics.xlsx"));
    const QStringList headers = {"No.", "Time", "Name", "入口", "Exit", "Live"};
    // Trailing line breaks, non-Latin text and an empty cell in the middle all have to come back
    // exactly; a dropped empty cell would shift "Live" one column to the left.
    const QStringList row = {"No.: 1\n", "Time: 2024-02-01\n", "Name: Вход; 大门\n", "Enter: 12\n", "", "Live: 0\n"};
    {
        Facetta::ZrExcelFunction excel;
        QVERIFY(!excel.IsHasError());
        QCOMPARE(Facetta::ZrExcelFunction::GetExcelFileFilter(false).contains(QLatin1String("*.xlsx")), true);
        // The second argument chooses the mode: true opens for writing, false for reading.
        QVERIFY(excel.OpenExcel(path, true));
        excel.SetExcelTitleProperty();
        // The numbers are first row, first column, last row and last column, counted from 1, so 1,
        // 1, 1, 6 becomes the merged range A1:F1 checked below.
        QVERIFY(excel.SetMergeCellValue(1, 1, 1, 6, QStringLiteral("Flow Statistics(2024-02-01-13-45-10)")));
        excel.SetCellHeaderProperty();
        // Starts a batch six columns wide at row 2, column 1. The values that follow fill it from
        // left to right and wrap to the next row after the sixth.
        excel.BeginAddMemory(6, 2, 1);
        for (const QString& text : headers)
            excel.AddCellValue(text);
        QVERIFY(excel.EndAddMemoryAndSave());
        excel.SetCellContextProperty();
        excel.BeginAddMemory(6, 3, 1);
        // Twelve texts fill rows 3 and 4, so the identifier added after the loop is the thirteenth
        // value and lands in A5. Its row stays incomplete, which the batch has to accept.
        for (int i = 0; i < 2; ++i) {
            for (const QString& text : row)
                excel.AddCellValue(text);
        }
        // An identifier keeps its digits.
        excel.AddNoAutoTranCellValue(QStringLiteral("001234567890123"));
        QVERIFY(excel.EndAddMemoryAndSave());
        QVERIFY(!QFile::exists(path));  // nothing reaches the target before the save
        QVERIFY(excel.SaveExcel());
        QVERIFY(!excel.IsHasError());
    }
    // The writer has been destroyed by now, so this also shows that no working file outlives it.
    QCOMPARE(FilesIn(m_dir.path()), QStringList{QStringLiteral("Flow Statistics.xlsx")});

    Facetta::AxExcelFunction reader;
    QVERIFY2(reader.OpenExcel(path, false), qPrintable(reader.GetErrorMsg()));
    // One title row, one header row, two full content rows and the row begun by the identifier
    // make five.
    QCOMPARE(reader.GetRowCout(), 5);
    QCOMPARE(reader.GetColumnCout(), 6);
    QCOMPARE(reader.GetCellValue(1, 1), QStringLiteral("Flow Statistics(2024-02-01-13-45-10)"));
    QCOMPARE(reader.GetMergedRanges(), QStringList{QStringLiteral("A1:F1")});
    QStringList values;
    QVERIFY(reader.GetRowValue(2, values));
    QCOMPARE(values, headers);
    QVERIFY(reader.GetRowValue(4, values));
    QCOMPARE(values, row);
    QCOMPARE(reader.GetCellValue(5, 1), QStringLiteral("001234567890123"));
    // Row 6 is just past the count and gives false, unlike an empty row inside the count.
    QVERIFY(!reader.GetRowValue(6, values));

    // Title, header and content each carry a style of their own.
    const QByteArray sheet = PackageEntry(path, "xl/worksheets/sheet1.xml");
    // One cell stands for each kind of row: A1 for the title, A2 for the header and A3 for the
    // content.
    const QStringList styles = {StyleOf(sheet, "A1"), StyleOf(sheet, "A2"), StyleOf(sheet, "A3")};
    // Index 0 is the style a cell has when none is given, so it would mean that the property call
    // before the batch had no effect.
    for (const QString& style : styles)
        QVERIFY2(!style.isEmpty() && style != QLatin1String("0"), qPrintable(styles.join(',')));
    // A set drops duplicates, so a size of 3 means that the three indexes differ from each other.
    QCOMPARE(QSet<QString>(styles.begin(), styles.end()).size(), 3);
    const QByteArray stylesXml = PackageEntry(path, "xl/styles.xml");
    // These two checks only show that a bold font and wrapped text exist among the styles, not
    // which cells use them.
    QVERIFY(stylesXml.contains("<b/>"));
    QVERIFY(stylesXml.contains("wrapText=\"1\""));
}

void TestZrExcelFunction::failedWritesLeaveTheTargetAsItWas_data()
{
    QTest::addColumn<QString>("name");
    // Tells whether OpenExcel is expected to succeed. It also decides whether an older report is
    // placed at the target first, since the rows that fail to open have no file to protect.
    QTest::addColumn<bool>("opens");
    QTest::newRow("folder missing") << "missing/Report.xlsx" << false;
    QTest::newRow("parent is a file") << "plain.txt/Report.xlsx" << false;
    QTest::newRow("target is a folder") << "folder.xlsx" << false;
    QTest::newRow("dropped unsaved") << "Report.xlsx" << true;
    QTest::newRow("cell outside the sheet") << "Outside.xlsx" << true;
}

// Each row spoils the write at another stage: at opening, while cells are added, or by leaving out
// the save. The folder listing, and the old content where there is one, must be the same
// afterwards.
void TestZrExcelFunction::failedWritesLeaveTheTargetAsItWas()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);
    QTemporaryDir dir;
    QVERIFY(TestFiles::WriteAll(dir.filePath("plain.txt"), "plain"));
    QVERIFY(QDir(dir.path()).mkdir("folder.xlsx"));
    const QString path = dir.filePath(name);
    if (opens)
        QVERIFY(TestFiles::WriteAll(path, "old report"));
    // Taken after the fixtures are in place, so any name added or lost later comes from the
    // component.
    const QStringList before = FilesIn(dir.path());
    {
        // The inner scope destroys the writer before the folder is compared, so whatever its
        // destructor does is covered too.
        Facetta::ZrExcelFunction excel;
        QCOMPARE(excel.OpenExcel(path, true), opens);
        if (!opens) {
            QVERIFY(excel.IsHasError());
            QVERIFY(!excel.GetErrorMsg().isEmpty());
            // A save after a failed open has to report failure as well, not succeed with nothing
            // written.
            QVERIFY(!excel.SaveExcel());
        } else if (name.startsWith("Outside")) {
            // Column 20000 lies beyond the format's 16384 columns, so the merge is refused at
            // once.
            QVERIFY(!excel.SetMergeCellValue(1, 1, 1, 20000, "title"));
            // The batch starts one row past the last, 1048576. The error is looked for when the
            // batch ends, as BeginAddMemory and AddCellValue are called here without a check.
            excel.BeginAddMemory(1, 1048577, 1);
            excel.AddCellValue("beyond the last row");
            QVERIFY(!excel.EndAddMemoryAndSave());
            QVERIFY(excel.IsHasError());
            excel.CloseExcel();
        } else {
            // The batch itself succeeds, but the writer goes out of scope without SaveExcel, and
            // that must leave the old report alone.
            excel.BeginAddMemory(1, 1, 1);
            excel.AddCellValue("never saved");
            QVERIFY(excel.EndAddMemoryAndSave());
        }
    }
    QCOMPARE(FilesIn(dir.path()), before);
    if (opens)
        QCOMPARE(TestFiles::ReadAll(path), QByteArray("old report"));
}

// Covers the successful counterpart: the old content gives way to the new package, and one object
// can write a file and then read it back.
void TestZrExcelFunction::saveReplacesAnOlderFile()
{
    const QString path = m_dir.filePath(QStringLiteral("Again.xls"));
    QVERIFY(TestFiles::WriteAll(path, "old report"));
    Facetta::ZrExcelFunction excel;
    QVERIFY(excel.OpenExcel(path, true));
    // Two columns from A1 on, so "a" goes to A1 and "b" to B1, which is row 1, column 2 in the
    // check below.
    excel.BeginAddMemory(2, 1, 1);
    excel.AddCellValue("a");
    excel.AddCellValue("b");
    QVERIFY(excel.EndAddMemoryAndSave());
    QVERIFY(excel.SaveExcel());
    // Zip files begin with the letters PK, so the target is a package even though its name ends in
    // .xls.
    QVERIFY(TestFiles::ReadAll(path).startsWith("PK"));
    QVERIFY(excel.OpenExcel(path, false));
    QCOMPARE(excel.GetRowCout(), 1);
    QCOMPARE(excel.GetCellValue(1, 2), QStringLiteral("b"));
}

void TestZrExcelFunction::readsWorkbooksOfOtherWriters()
{
    // A sheet named by the workbook's relations, shared strings with rich runs and a phonetic guide,
    // numbers, an inline string, a boolean and cells without references.
    const QString path = m_dir.filePath(QStringLiteral("persons.xlsx"));
    // The sheet is reached only through rId7, which the relations map to worksheets/persons.xml;
    // rId1 points to the styles and must not be taken for a sheet. Cells of type s hold an index
    // into the shared strings, counted from 0. Those in row 3 have no reference, so their place
    // follows from their order: columns 1 to 4.
    QVERIFY(WritePackage(path, {
        {"xl/workbook.xml",
         "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Persons\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"styles.xml\"/>"
         "<Relationship Id=\"rId7\" Target=\"worksheets/persons.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml",
         "<sst><si><t>Name</t></si><si><r><t>张</t></r><r><t xml:space=\"preserve\"> 三</t></r>"
         "<rPh><t>ちょう</t></rPh></si></sst>"},
        {"xl/worksheets/persons.xml",
         "<worksheet><sheetData>"
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>Card</t></is></c></row>"
         "<row r=\"3\"><c t=\"s\"><v>1</v></c><c><v>1.23456789012E+11</v></c><c><v>2.5</v></c>"
         "<c t=\"b\"><v>1</v></c></row>"
         "</sheetData></worksheet>"},
    }));
    Facetta::AxExcelFunction reader;
    QVERIFY2(reader.OpenExcel(path, false), qPrintable(reader.GetErrorMsg()));
    // The file has two row elements, but the second is numbered 3, so the count follows the row
    // number and not the number of elements.
    QCOMPARE(reader.GetRowCout(), 3);
    QCOMPARE(reader.GetColumnCout(), 4);
    QStringList values;
    QVERIFY(reader.GetRowValue(1, values));
    // B1 is missing from the file and D1 lies past the row's last cell; both come back as empty
    // texts, so each row is as wide as the sheet.
    QCOMPARE(values, (QStringList{"Name", "", "Card", ""}));
    // Row 2 does not occur in the file, yet it lies inside the count and so reads as a row of
    // empty cells.
    QVERIFY(reader.GetRowValue(2, values));
    QCOMPARE(values, (QStringList{"", "", "", ""}));
    QVERIFY(reader.GetRowValue(3, values));
    // The runs are joined with the leading space of the second kept and the phonetic guide left
    // out. The number with an exponent comes back as plain digits, and the boolean 1 as TRUE.
    QCOMPARE(values, (QStringList{"张 三", "123456789012", "2.5", "TRUE"}));
}

void TestZrExcelFunction::notAWorkbookIsAnError()
{
    const QString text = m_dir.filePath(QStringLiteral("notes.xlsx"));
    QVERIFY(TestFiles::WriteAll(text, TestFiles::Garbage()));
    const QString noSheet = m_dir.filePath(QStringLiteral("empty.xlsx"));
    QVERIFY(WritePackage(noSheet, {{"readme.txt", "no sheet here"}}));
    const QString broken = m_dir.filePath(QStringLiteral("broken.xlsx"));
    // The XML breaks off inside the first value, after a cell has already begun.
    QVERIFY(WritePackage(broken, {{"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row><c r=\"A1\"><v>1"}}));
    // A new reader for each path keeps an error from one file from passing for the error of the
    // next.
    for (const QString& path : {text, noSheet, broken, m_dir.filePath(QStringLiteral("absent.xlsx"))}) {
        Facetta::ZrExcelFunction reader;
        QVERIFY2(!reader.OpenExcel(path, false), qPrintable(path));
        QVERIFY(reader.IsHasError());
        QVERIFY(!reader.GetErrorMsg().isEmpty());
        // Holds for the truncated sheet too: nothing read before the break is kept.
        QCOMPARE(reader.GetRowCout(), 0);
    }
}

namespace {

QByteArray SheetOf(const QByteArray& rows)
{
    return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

// An inline string keeps its text in the cell, so these sheets need no shared strings. Both
// arguments go into the XML unescaped.
QByteArray TextCell(const QByteArray& reference, const QByteArray& text)
{
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

} // namespace

// Each row is a sheet that must be refused, together with a part of the reason expected. Most of
// them begin with a valid header row, so the reader has already met good data when it reaches the
// bad cell.
void TestZrExcelFunction::sheetsBeyondAListAreRefused_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("unpackedEntry");  // an entry padded to unpack beyond a list's size
    QTest::addColumn<QString>("error");          // a part of the reason given
    const QByteArray header = "<row r=\"1\">" + TextCell("A1", "Name") + "</row>";
    const QString beyond = QStringLiteral("beyond the 1048576 rows and 16384 columns");
    QTest::newRow("row 20,000,000") << header + "<row r=\"20000000\">" + TextCell("A20000000", "x") + "</row>"
                                    << QString() << beyond;
    // The row element has no number here; the row comes from the cell's reference alone.
    QTest::newRow("row 2^31-1") << header + "<row>" + TextCell("A2147483647", "x") + "</row>" << QString() << beyond;
    QTest::newRow("row number past 64 bits") << header + "<row>" + TextCell("B99999999999999999999999", "x") + "</row>"
                                             << QString() << beyond;
    // Cut down to 32 bits, 4294967297 would become 1 and pass for the first row.
    QTest::newRow("row attribute 2^32+1") << header + "<row r=\"4294967297\"><c><v>1</v></c></row>" << QString()
                                          << beyond;
    // A row without a number follows the one before it, so the second row here would be 1048577.
    QTest::newRow("row after the last") << QByteArray("<row r=\"1048576\"><c><v>1</v></c></row><row><c><v>2</v></c></row>")
                                        << QString() << beyond;
    // With A as 1, XFE is 24 * 676 + 6 * 26 + 5 = 16385, one past the last column XFD.
    QTest::newRow("column XFE") << header + "<row>" + TextCell("XFE2", "x") + "</row>" << QString() << beyond;
    QTest::newRow("column letters past 64 bits") << header + "<row>" + TextCell("ZZZZZZZZZZZZZZZZ2", "x") + "</row>"
                                                 << QString() << beyond;
    // The two bytes are one letter in UTF-8. The literal is split because a 2 directly after \x84
    // would be read as part of the hex escape.
    QTest::newRow("a non-ASCII letter") << header + "<row>" + TextCell("\xc3\x84" "2", "x") + "</row>" << QString()
                                        << QStringLiteral("is damaged");
    QTest::newRow("sheet unpacking huge") << header << QStringLiteral("xl/worksheets/sheet1.xml")
                                          << QStringLiteral("more than 64 MB");
    QTest::newRow("texts unpacking huge") << header << QStringLiteral("xl/sharedStrings.xml")
                                          << QStringLiteral("more than 64 MB");
}

// Besides the reason, this checks that the message names the file, that no rows or columns remain,
// and that the refusal comes quickly.
void TestZrExcelFunction::sheetsBeyondAListAreRefused()
{
    QFETCH(QByteArray, rows);
    QFETCH(QString, unpackedEntry);
    QFETCH(QString, error);
    const QString path = m_dir.filePath(QStringLiteral("hostile.xlsx"));
    QFile::remove(path);
    QList<QPair<QString, QByteArray>> entries{{"xl/worksheets/sheet1.xml", SheetOf(rows)},
                                              {"xl/sharedStrings.xml", "<sst><si><t>a</t></si></sst>"}};
    for (auto& entry : entries) {
        // 65 MB of spaces after the closing tag keep the XML well formed, so the size alone is the
        // reason to refuse it.
        if (entry.first == unpackedEntry)
            entry.second.append(QByteArray(65 * 1024 * 1024, ' '));
    }
    QVERIFY(WritePackage(path, entries));
    // The spaces deflate to very little, so the size of the file on disk gives no hint of what it
    // unpacks to.
    QVERIFY(QFileInfo(path).size() < 1024 * 1024);

    // Started after the package is written, so only the reader's work is timed.
    QElapsedTimer timer;
    timer.start();
    Facetta::ZrExcelFunction reader;
    QVERIFY(!reader.OpenExcel(path, false));
    QVERIFY2(reader.GetErrorMsg().contains(error), qPrintable(reader.GetErrorMsg()));
    QVERIFY(reader.GetErrorMsg().contains(path));
    // The header row was valid, but a refused sheet must not leave it behind as a partial list.
    QCOMPARE(reader.GetRowCout(), 0);
    QCOMPARE(reader.GetColumnCout(), 0);
    QVERIFY(timer.elapsed() < 10000);
}

void TestZrExcelFunction::countsReachTheLastCellWithText()
{
    // Styled empty cells far below and to the right do not lengthen the sheet; the format's last cell
    // is still a cell; a formula gives the value its workbook kept, and one kept without a value is told.
    const QString path = m_dir.filePath(QStringLiteral("counts.xlsx"));
    // The package holds the sheet alone, without a workbook part or relations, and still has to
    // open. Z1 and C900000 carry only a style.
    QVERIFY(WritePackage(path, {{"xl/worksheets/sheet1.xml",
                                 SheetOf("<row r=\"1\">" + TextCell("A1", "Name") + "<c r=\"Z1\" s=\"2\"/></row>"
                                         "<row r=\"2\"><c r=\"A2\" t=\"str\"><f>UPPER(\"ann\")</f><v>ANN</v></c>"
                                         "<c r=\"B2\"><f>1+1</f></c></row>"
                                         "<row r=\"900000\"><c r=\"C900000\" s=\"1\"/></row>")}}));
    Facetta::ZrExcelFunction reader;
    QVERIFY2(reader.OpenExcel(path, false), qPrintable(reader.GetErrorMsg()));
    QCOMPARE(reader.GetRowCout(), 2);
    // B2 has no text, but its formula counts, which makes two columns. Z1 would have made it 26.
    QCOMPARE(reader.GetColumnCout(), 2);
    QStringList values;
    QVERIFY(reader.GetRowValue(2, values));
    QCOMPARE(values, (QStringList{"ANN", ""}));
    // Both cells of row 2 hold formulas; only B2 lacks a stored value, and this call tells it
    // apart from a cell that is simply empty.
    QVERIFY(!reader.IsFormulaWithoutValue(2, 1));
    QVERIFY(reader.IsFormulaWithoutValue(2, 2));

    // The same path is written again and opened with the same reader, so the counts of the first
    // sheet have to be replaced, not added to.
    QVERIFY(WritePackage(path, {{"xl/worksheets/sheet1.xml",
                                 SheetOf("<row r=\"1048576\">" + TextCell("XFD1048576", "last") + "</row>")}}));
    QVERIFY2(reader.OpenExcel(path, false), qPrintable(reader.GetErrorMsg()));
    // A single cell at XFD1048576 gives the largest counts the format allows, one step inside the
    // limits refused above.
    QCOMPARE(reader.GetRowCout(), 1048576);
    QCOMPARE(reader.GetColumnCout(), 16384);
    QCOMPARE(reader.GetCellValue(1048576, 16384), QStringLiteral("last"));
}

QTEST_MAIN(TestZrExcelFunction)
#include "tst_zrexcelfunction.moc"
