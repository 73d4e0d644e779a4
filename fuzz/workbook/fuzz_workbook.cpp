// A workbook chosen for a person or resident import, read as the imports read it: opened, then the rows'
// cells. The input is the file itself when it starts as a zip archive does; otherwise its pieces (see
// fuzzpieces.h) are, in order, the first sheet, the shared texts, the workbook part and its relations, packed
// into a workbook.
#include <QStringList>

#include "facetta/zrexcelfunction.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"
#include "fuzzzip.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

QByteArray Workbook(const uint8_t* data, size_t size)
{
    if (size >= 4 && data[0] == 'P' && data[1] == 'K' && data[2] == 3 && data[3] == 4)
        return QByteArray(reinterpret_cast<const char*>(data), int(size));
    static const char* const kParts[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/workbook.xml",
                                         "xl/_rels/workbook.xml.rels"};
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    QList<QPair<QString, QByteArray>> entries;
    for (int i = 0; i < pieces.size() && i < 4; ++i)
        entries.append({QString::fromLatin1(kParts[i]), pieces.at(i)});
    return FuzzZip::Stored(entries);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file = Workbook(data, size);
    const QString path = FuzzEnv::WriteInput(QStringLiteral("persons.xlsx"), reinterpret_cast<const uint8_t*>(file.constData()),
                                             size_t(file.size()));
    Facetta::ZrExcelFunction excel;
    if (!excel.OpenExcel(path, false))
        return 0;
    // The imports take at most 10,000 persons below the header and read a row's first columns; a sheet
    // may reach the format's last column, so whole rows are read only where the sheet is as narrow as a
    // list (and the header and the last row always).
    const int rows = qMin(excel.GetRowCout(), 10001);
    const int columns = excel.GetColumnCout();
    QStringList cells;
    excel.GetRowValue(1, cells);
    excel.GetRowValue(excel.GetRowCout(), cells);
    for (int row = 1; row <= rows; ++row) {
        if (columns <= 64) {
            excel.GetRowValue(row, cells);
            for (int column = 1; column <= columns; ++column)
                excel.IsFormulaWithoutValue(row, column);
            continue;
        }
        for (int column = 1; column <= 64; ++column) {
            excel.GetCellValue(row, column);
            excel.IsFormulaWithoutValue(row, column);
        }
    }
    excel.GetMergedRanges();
    excel.CloseExcel();
    return 0;
}
