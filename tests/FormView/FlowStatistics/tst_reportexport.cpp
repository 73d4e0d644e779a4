// The report pages' export after a query against a counting recorder: PDF texts and workbooks of the flow
// and stay-time pages (a workbook read back through the reader), an export before any query, and the cases
// that must say "Export failed!" and leave a file already at the path as it was.

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

#include "FormView/FlowStatistics/flowstatisticsform.h"
#include "FormView/FlowStatistics/passengerstatisticsform.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "sim/simpeoplecount.h"
#include "support/korvanetestenv.h"
#include "support/peoplecountsite.h"
#include "support/testfiles.h"

namespace {

using PeopleCount::At;

// One object for the whole program, so its history would run on from test to test if init() did
// not clear it.
LXGUI::LXMessageNotify* Notify()
{
    return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
}

// Pages of a PDF file.
int PdfPages(const QByteArray& pdf)
{
    // The character after "Page" is part of each pattern, so that the "/Type /Pages" nodes of the
    // page tree are not counted. The page objects have to stand uncompressed in the file for this
    // to find them.
    return pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
           pdf.count("/Type /Page>") + pdf.count("/Type /Page ");
}

// Rows count from 1 as in the workbook, but the list from 0: at(3) is the fourth column, which
// GetCellValue() calls 4.
QStringList Row(const Facetta::ZrExcelFunction& book, int row)
{
    QStringList values;
    book.GetRowValue(row, values);
    return values;
}
} // namespace

// The tests share the recorder and one temporary folder, so each uses file names of its own. The
// pages, the notices and the dialog's answer start afresh for every test.
class TestReportExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void flowExportsReadBack();
    void twoDayStayExportsReadBack();
    void exportBeforeAnyQueryHoldsTheTitle();
    void failedExportsKeepWhatWasThere_data();
    void failedExportsKeepWhatWasThere();
    void cancelledDialogWritesNothing();

private:
    // The save dialog answers with the file name (relative to m_dir), or is cancelled for an empty one.
    void AnswerSaveDialog(const QString& name);
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    PeopleCountSite m_site;
    QTemporaryDir m_dir;
    // The file the save dialog offered before it was answered. Empty means that no file dialog has
    // come up in this test.
    QString m_proposed;
    std::unique_ptr<FlowStatisticsForm> m_flow;
    std::unique_ptr<PassengerStatisticsForm> m_stay;
};

void TestReportExport::initTestCase()
{
    QVERIFY(m_site.Start(At(3, 1, 12)));
}

void TestReportExport::cleanupTestCase()
{
    m_site.Stop();
}

void TestReportExport::init()
{
    m_flow.reset(new FlowStatisticsForm(LogicSite::Logic()));
    m_stay.reset(new PassengerStatisticsForm(LogicSite::Logic()));
    m_proposed.clear();
    Notify()->ClearHistory();
}

void TestReportExport::cleanup()
{
    // The answerer holds a pointer to this object, so it is taken away after each test, failed
    // ones included.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_flow.reset();
    m_stay.reset();
}

void TestReportExport::AnswerSaveDialog(const QString& name)
{
    // An empty path marks the cancelled case. The lambda keeps a copy, since it runs after this
    // method has returned.
    const QString path = name.isEmpty() ? QString() : Path(name);
    LXGUI::LXModalHook::SetDialogAnswerer([this, path](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // Any dialog other than a file dialog is turned down. The int casts give all the returns
        // one type, from which the lambda's own is deduced.
        if (!files)
            return int(QDialog::Rejected);
        // Read before selectFile(), which replaces the selection. value(0) gives an empty string
        // if nothing is selected.
        m_proposed = files->selectedFiles().value(0);
        if (path.isEmpty())
            return int(QDialog::Rejected);
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
}

void TestReportExport::flowExportsReadBack()
{
    const QDateTime start = At(1, 1);
    const QDateTime end = At(1, 30, 23, 59, 59);
    m_flow->StartQuery({start, end}, m_site.Channels(), 1);
    const auto sums = m_site.Sums(start, end, Sim::PeopleCountDay, 0);
    QCOMPARE(int(sums.size()), 30);

    // The answer must be in place before Export(), which opens the dialog and waits for it.
    AnswerSaveDialog(QStringLiteral("flow.pdf"));
    m_flow->Export();
    // The dialog completes the proposed name with the suffix of its first filter.
    QVERIFY2(QRegularExpression(QStringLiteral("/Flow Statistics-\\d{4}-\\d\\d-\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.xlsx$"))
                 .match(m_proposed)
                 .hasMatch(),
             qPrintable(m_proposed));
    // The chosen path decides the format: the name offered ended in .xlsx, yet flow.pdf must hold
    // a PDF.
    const QByteArray pdf = TestFiles::ReadAll(Path("flow.pdf"));
    QVERIFY(pdf.startsWith("%PDF"));
    // Every bucket gets its block: the text runs over several A4 pages.
    QVERIFY2(PdfPages(pdf) >= 3, QByteArray::number(PdfPages(pdf)));
    QCOMPARE(Notify()->History().size(), 1);
    QCOMPARE(Notify()->History().last().kind, QStringLiteral("file"));
    QCOMPARE(Notify()->History().last().title, QStringLiteral("Export successfully!"));
    // Canonical paths let the two match even if the temporary folder is reached through a link.
    // They are empty for a missing file, but the PDF was already read above.
    QCOMPARE(QFileInfo(Notify()->History().last().text).canonicalFilePath(),
             QFileInfo(Path("flow.pdf")).canonicalFilePath());

    AnswerSaveDialog(QStringLiteral("flow.xlsx"));
    m_flow->Export();
    QCOMPARE(Notify()->History().last().title, QStringLiteral("Export successfully!"));
    Facetta::ZrExcelFunction book;
    QVERIFY(book.OpenExcel(Path("flow.xlsx"), false));
    // Title, headings and a row of totals come first, then one row for each day.
    QCOMPARE(book.GetRowCout(), 3 + 30);
    QCOMPARE(book.GetColumnCout(), 6);
    // The title carries a year and five two-digit groups, in the form 2024-03-01-12-00-00. Only
    // the form is checked, as the time changes with each run.
    QVERIFY2(QRegularExpression(QStringLiteral("^Flow Statistics\\(\\d{4}(-\\d\\d){5}\\)$"))
                 .match(book.GetCellValue(1, 1))
                 .hasMatch(),
             qPrintable(book.GetCellValue(1, 1)));
    QCOMPARE(book.GetMergedRanges(), QStringList{QStringLiteral("A1:F1")});
    QCOMPARE(Row(book, 2), QStringList({"No.", "Time", "Name", "Enter", "Exit", "Live"}));
    const QStringList total = Row(book, 3);
    QCOMPARE(total.mid(0, 3), QStringList({"Total: ", "", ""}));
    QVERIFY2(QRegularExpression(QStringLiteral("^Enter: \\d+$")).match(total.at(3)).hasMatch(),
             qPrintable(total.at(3)));
    // Day n stands in row 3 + n, so the fifth is row 8 and matches sums[4]. The cells keep their
    // label and a line break at the end, and the date has hyphens where the table on the page has
    // dots.
    const QStringList fifth = Row(book, 3 + 5);
    QCOMPARE(fifth.at(0), QStringLiteral("No.: 5\n"));
    QCOMPARE(fifth.at(1), QStringLiteral("Time: 2024-01-05\n"));
    QVERIFY(fifth.at(2).startsWith(QLatin1String("Name: Mall NVR")));
    QCOMPARE(fifth.at(3), QStringLiteral("Enter: %1\n").arg(sums[4].enter));
    QCOMPARE(fifth.at(4), QStringLiteral("Exit: %1\n").arg(sums[4].exit));
    QCOMPARE(fifth.at(5), QStringLiteral("Live: %1\n").arg(qMax(0, sums[4].enter - sums[4].exit)));
}

void TestReportExport::twoDayStayExportsReadBack()
{
    const QDateTime start = At(2, 14);
    const QDateTime end = At(2, 15, 23, 59, 59);
    // Chosen before the query, so that the result and the column headings go by the same 30
    // seconds.
    m_stay->findChild<QComboBox*>(QStringLiteral("cmb_StayTime"))->setCurrentIndex(1);
    QCOMPARE(m_stay->StayTime(), 30);
    m_stay->StartQuery({start, end}, m_site.Channels(), 2);
    const int stay = 30;
    const auto all = m_site.Sums(start, end.addSecs(1), Sim::PeopleCountHour, 0);
    const auto over = m_site.Sums(start, end.addSecs(1), Sim::PeopleCountHour, stay);
    QCOMPARE(int(over.size()), 48);

    AnswerSaveDialog(QStringLiteral("stay.pdf"));
    m_stay->Export();
    QVERIFY(m_proposed.contains(QLatin1String("/Passenger Statistics-")));
    QVERIFY(TestFiles::ReadAll(Path("stay.pdf")).startsWith("%PDF"));

    AnswerSaveDialog(QStringLiteral("stay.xls"));
    m_stay->Export();
    // One notice for each export. A failure would add one too, which is why the title is checked
    // next.
    QCOMPARE(Notify()->History().size(), 2);
    QCOMPARE(Notify()->History().last().title, QStringLiteral("Export successfully!"));
    Facetta::ZrExcelFunction book;
    QVERIFY(book.OpenExcel(Path("stay.xls"), false));
    // This page has no row of totals: title and headings, then the 48 hours from row 3 on.
    QCOMPARE(book.GetRowCout(), 2 + 48);
    QVERIFY(book.GetCellValue(1, 1).startsWith(QLatin1String("Passengers Statistics(")));
    QCOMPARE(book.GetMergedRanges(), QStringList{QStringLiteral("A1:E1")});
    const QString threshold = QString::number(stay) + QLatin1Char('s');
    QCOMPARE(Row(book, 2), QStringList({"Num", "Time", "Name", "Man Numbers Beyond Stay Time >= " + threshold,
                                        "Man Numbers Within Stay Time < " + threshold}));
    // Day 2 keeps hours of its own: row 3 + 37 is 13:00 on the second day.
    QCOMPARE(book.GetCellValue(3 + 37, 2), QStringLiteral("2024-02-15 13:00\n"));
    int secondDay = 0;
    for (int i = 0; i < 48; ++i) {
        QCOMPARE(book.GetCellValue(3 + i, 1), QStringLiteral("%1\n").arg(i + 1));
        QCOMPARE(book.GetCellValue(3 + i, 4), QStringLiteral("%1\n").arg(over[size_t(i)].stayOver));
        // 20 stays in an hour with 12 of at least 30 seconds put 8 in this column.
        QCOMPARE(book.GetCellValue(3 + i, 5),
                 QStringLiteral("%1\n").arg(all[size_t(i)].stayOver - over[size_t(i)].stayOver));
        if (i >= 24)
            secondDay += all[size_t(i)].stayOver;
    }
    // Shows that the second day had visitors, so the rows compared above are not all zeros.
    QVERIFY(secondDay > 0);
}

void TestReportExport::exportBeforeAnyQueryHoldsTheTitle()
{
    AnswerSaveDialog(QStringLiteral("empty.pdf"));
    m_stay->Export();
    const QByteArray pdf = TestFiles::ReadAll(Path("empty.pdf"));
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(PdfPages(pdf), 1);

    AnswerSaveDialog(QStringLiteral("empty.xlsx"));
    m_flow->Export();
    Facetta::ZrExcelFunction book;
    QVERIFY(book.OpenExcel(Path("empty.xlsx"), false));
    // Title and headings only: without a result the row of totals is left out as well.
    QCOMPARE(book.GetRowCout(), 2);
    QCOMPARE(Row(book, 2), QStringList({"No.", "Time", "Name", "Enter", "Exit", "Live"}));
    QCOMPARE(Notify()->History().size(), 2);
}

void TestReportExport::failedExportsKeepWhatWasThere_data()
{
    // Each row runs the test once. An empty reason stands for the bare "Export failed!" with no
    // second line.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("before");  // what the path held; empty for nothing, "/" for a folder
    QTest::addColumn<QString>("reason");     // the line after "Export failed!", %1 the path

    // The suffix is compared as written: an upper-case one names no format, and an old file there is no success.
    QTest::newRow("upper-case suffix, old file") << "flow" << "old.PDF" << QByteArray("old report") << QString();
    QTest::newRow("other suffix") << "stay" << "report.txt" << QByteArray() << QString();
    QTest::newRow("pdf onto a folder") << "flow" << "folder.pdf" << QByteArray("/") << "%1 is a folder.";
    QTest::newRow("workbook onto a folder") << "stay" << "folder.xlsx" << QByteArray("/") << "%1 is a folder.";
    // The folder chosen is gone by the time the file is written.
    QTest::newRow("pdf into a missing folder") << "flow" << "gone/report.pdf" << QByteArray()
                                               << "The folder %1 does not exist.";
    QTest::newRow("workbook into a missing folder") << "stay" << "gone/report.xlsx" << QByteArray()
                                                    << "The folder %1 does not exist.";
}

void TestReportExport::failedExportsKeepWhatWasThere()
{
    QFETCH(QString, page);
    QFETCH(QString, name);
    QFETCH(QByteArray, before);
    QFETCH(QString, reason);
    const QString path = Path(name);
    // The folder takes the very name the export will write to. The file inside it shows afterwards
    // whether the folder was emptied or replaced.
    if (before == "/") {
        QVERIFY(QDir(m_dir.path()).mkdir(name));
        QVERIFY(TestFiles::WriteAll(path + QStringLiteral("/inside.txt"), "kept"));
    } else if (!before.isEmpty()) {
        QVERIFY(TestFiles::WriteAll(path, before));
    }
    // Listed after the setup and before the export, with hidden entries, so that a temporary file
    // left behind would show up.
    const QStringList listed = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    AnswerSaveDialog(name);
    if (page == QLatin1String("flow"))
        m_flow->Export();
    else
        m_stay->Export();

    QCOMPARE(Notify()->History().size(), 1);
    QCOMPARE(Notify()->History().last().kind, QStringLiteral("text"));
    // A missing folder is named as the save dialog handed it over (it takes it below its own folder).
    const QString text = Notify()->History().last().text;
    if (reason.startsWith(QLatin1String("The folder"))) {
        // Splitting at %1 gives the text before and after the path. The message must start with
        // the first part and end with "/gone does not exist.", while the folders in between are
        // left open.
        const QStringList parts = (QStringLiteral("Export failed!\n") + reason).split(QStringLiteral("%1"));
        QVERIFY2(text.startsWith(parts.at(0)) && text.endsWith(QStringLiteral("/gone") + parts.at(1)), qPrintable(text));
    } else {
        QCOMPARE(text, reason.isEmpty() ? QStringLiteral("Export failed!")
                                        : QStringLiteral("Export failed!\n") + reason.arg(QDir::toNativeSeparators(path)));
    }
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), listed);
    // The listing compares names only, so the contents are compared as well.
    if (before == "/")
        QCOMPARE(TestFiles::ReadAll(path + QStringLiteral("/inside.txt")), QByteArray("kept"));
    else if (!before.isEmpty())
        QCOMPARE(TestFiles::ReadAll(path), before);
    // The rows share m_dir, so each clears its own path. This call removes a folder and the next
    // one a file; the one that does not fit has no effect.
    QDir(path).removeRecursively();
    QFile::remove(path);
}

void TestReportExport::cancelledDialogWritesNothing()
{
    const QStringList listed = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    AnswerSaveDialog(QString());
    m_flow->Export();
    // A name was offered, so the dialog did open and was turned down. Without this check, an
    // export that never asked would pass too.
    QVERIFY(!m_proposed.isEmpty());
    // Cancelling is not a failure, so not even "Export failed!" may appear.
    QVERIFY(Notify()->History().isEmpty());
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), listed);
}

QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
