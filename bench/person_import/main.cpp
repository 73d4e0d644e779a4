// The persons page's import of a long person list, the operator's way: the Import button's slot with the
// file dialog answered, the progress window shown, the outcome box at the end. The list has 100,000 rows
// (12 columns: a card number, one fingerprint, a department of two levels out of 50): the first 20,000
// are new persons, as many as the store takes; the 80,000 after them name those persons again, as a list
// exported and edited would, so that every row is read and checked and each refused with its line. Run
// once as a text file and once as a workbook, each into a fresh store.
//   rows=<n>  import_s=<s>  rows_per_s=<n>  taken=<n>  refused=<n>  gui_max_stall_ms=<ms>
//   xlsx_import_s=<s>  xlsx_rows_per_s=<n>  xlsx_gui_max_stall_ms=<ms>
//   baseline_s=<s>  ratio=<import_s / baseline_s>  peak_rss_mb=<MB>
// gui_max_stall_ms: the longest the GUI thread went without answering during the import, read from a 5 ms
// timer on it (the longest gap between two of its ticks, less the 5 ms), from the click to the outcome box.
// baseline_s: the store's own part of the same work (importbaseline.h).
//
// bench_person_import [--rows N] [--persons N]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "facetta/zrexcelfunction.h"
#include "importbaseline.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/benchsupport.h"
#include "support/personlistimport.h"

namespace {

using Bench::Fail;

int Usage()
{
    std::fprintf(stderr, "usage: bench_person_import [--rows N] [--persons N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int rows = 100000;
    int persons = ACSUserManagerWidget::kMaxPersons;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc)
            rows = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--persons") == 0 && i + 1 < argc)
            persons = std::atoi(argv[++i]);
        else
            return Usage();
    }
    if (rows < 1 || persons < 1 || persons > ACSUserManagerWidget::kMaxPersons)
        return Usage();
    persons = qMin(persons, rows);

    Bench::QuietHeadless();
    QTemporaryDir root;
    if (!root.isValid())
        return Fail("no temporary folder");
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(root.filePath("setup")));
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    Facetta::ZrExcelFunction::SetExcelVersion(Facetta::AxExcelNew);

    QDir().mkpath(root.filePath("lists"));
    const QString csv = root.filePath("lists/persons.csv");
    const QString xlsx = root.filePath("lists/persons.xlsx");
    if (!Bench::WritePersonListCsv(csv, rows, persons))
        return Fail("the text list was not written");
    if (!Bench::WritePersonListWorkbook(xlsx, rows, persons))
        return Fail("the workbook list was not written");

    Bench::PageImportFigures text;
    if (!Bench::ImportThroughPersonsPage(root.filePath("csv"), csv, text))
        return Fail("the person store does not open");
    if (text.taken != persons)
        return Fail(qPrintable(QStringLiteral("the text import took %1 persons: %2").arg(text.taken).arg(text.outcome)));
    std::printf("rows=%d\n", rows);
    std::printf("import_s=%.2f\n", text.seconds);
    std::printf("rows_per_s=%.0f\n", rows / text.seconds);
    std::printf("taken=%d\n", text.taken);
    std::printf("refused=%d\n", rows - text.taken);
    std::printf("gui_max_stall_ms=%.0f\n", qMax(0.0, text.maxStallMs));
    std::fflush(stdout);

    Bench::PageImportFigures workbook;
    if (!Bench::ImportThroughPersonsPage(root.filePath("xlsx"), xlsx, workbook))
        return Fail("the person store does not open");
    if (workbook.taken != persons)
        return Fail(qPrintable(QStringLiteral("the workbook import took %1 persons: %2").arg(workbook.taken).arg(workbook.outcome)));
    std::printf("xlsx_import_s=%.2f\n", workbook.seconds);
    std::printf("xlsx_rows_per_s=%.0f\n", rows / workbook.seconds);
    std::printf("xlsx_gui_max_stall_ms=%.0f\n", qMax(0.0, workbook.maxStallMs));
    std::fflush(stdout);

    // The same persons as the import stored them, for the store alone.
    QVector<MeridModel::_PERSON> taken;
    {
        qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(root.filePath("csv")));
        MeridModel::ACSUserDataManager store;
        if (store.InitDatabase() != 0)
            return Fail("the imported store does not open");
        for (int person = 1; person <= persons; ++person) {
            MeridModel::_PERSON stored;
            store.GetPersonByID(static_cast<unsigned int>(store.GetPersonCode(QString::number(person))), stored);
            taken.append(stored);
        }
    }
    ImportBaseline baseline;
    if (!MeasureImportBaseline(taken, rows, root.filePath("baseline"), baseline))
        return Fail("the baseline store refused the persons");
    std::printf("baseline_s=%.2f\n", baseline.seconds);
    std::printf("ratio=%.2f\n", text.seconds / baseline.seconds);
    std::printf("peak_rss_mb=%.1f\n", Bench::PeakRssMb());
    return 0;
}
