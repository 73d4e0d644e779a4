// The resident page's exports: names that a spreadsheet would run as formulas from a text file are marked
// there, a workbook's text cells hold them as they are, and the files, which carry card numbers, are for
// their owner alone.
#include <memory>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/videotalkpersonmanager.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxmodalhook.h"
#include "support/filedialoganswer.h"
#include "support/intercomresidentssite.h"
#include "support/korvanetestenv.h"
#include "support/residentstore.h"
#include "support/spreadsheetnames.h"
#include "support/testfiles.h"

using MeridLogic::VideoTalkPerson_t;

namespace {

// Gives the nine permission bits of the file, or -1 when stat fails, so a file that was not
// written also fails the comparison with 0600.
int ModeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

class TestVideoTalkPersonExportSafety : public QObject
{
    Q_OBJECT
private slots:
    void exportsKeepFormulasFromRunning_data();
    void exportsKeepFormulasFromRunning();
};

void TestVideoTalkPersonExportSafety::exportsKeepFormulasFromRunning_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("text file") << "residents.csv";
    QTest::newRow("workbook") << "residents.xlsx";
}

void TestVideoTalkPersonExportSafety::exportsKeepFormulasFromRunning()
{
    QFETCH(QString, fileName);
    IntercomResidentsSite site;
    QVERIFY(site.Start());
    // The page works with raw pointers to the store and the rights object, so both must outlive
    // it. Declared in this order, they are also destroyed after the page when a failed check
    // returns early.
    auto store = std::make_unique<ResidentStore>(site.Services());
    auto rights = std::make_unique<RightManagerAnalyse>(IntercomResidentsSite::Logic());
    VideoTalkPersonManagerServices services;
    services.store = store->Get();
    services.rightManager = rights.get();
    auto page = std::make_unique<VideoTalkPersonManager>(services);
    page->resize(1115, 753);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));

    const bool workbook = fileName.endsWith(QLatin1String(".xlsx"));
    // The organisation name begins with an equals sign as well, so the department column is put to
    // the same test as the names.
    const qint64 organization = (*store)->AddOrganizationPath(QStringLiteral("=Estate"));
    int room = 100;
    for (const SpreadsheetNames::Case& c : SpreadsheetNames::kCases) {
        VideoTalkPerson_t person;
        person.organizationId = organization;
        // Rooms run 101, 102 and so on, giving each case a resident with a room of its own.
        person.roomCode = std::to_string(++room);
        person.name = c.name;
        (*store)->AddPerson(person);
    }
    page->ReloadFirstPage();

    QTemporaryDir out;
    const QString path = out.filePath(fileName);
    // The answer must be in place before the click, because the file dialog opens inside the click
    // handler and would otherwise wait for an operator.
    AnswerFileDialogs(path);
    auto* button = page->findChild<QPushButton*>(QStringLiteral("m_btnExport"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(site.Env().Boxes().ShownTexts(), QStringList{"It's successful to export."});
    // Octal 0600 is read and write for the owner and nothing for group or others.
    QCOMPARE(ModeOf(path), 0600);

    QStringList names;
    QStringList organizations;
    if (fileName.endsWith(QLatin1String(".csv"))) {
        // This is a bare split at line ends and commas, not a CSV reader: it holds as long as no
        // case is written with a comma, a quote or a line break. The first line is the header and
        // is skipped; fields count from 0, so 0 is the department and 2 the name.
        const QStringList lines =
            QString::fromUtf8(TestFiles::ReadAll(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines.mid(1)) {
            organizations.append(line.section(QLatin1Char(','), 0, 0));
            names.append(line.section(QLatin1Char(','), 2, 2));
        }
    } else {
        Facetta::ZrExcelFunction excel;
        QVERIFY(excel.OpenExcel(path, false));
        // Cells count from 1 here and row 1 is the header, so columns 1 and 3 are the fields 0 and
        // 2 of the text file.
        for (int row = 2; row <= excel.GetRowCout(); ++row) {
            organizations.append(excel.GetCellValue(row, 1));
            names.append(excel.GetCellValue(row, 3));
        }
    }
    QStringList written;
    for (const SpreadsheetNames::Case& c : SpreadsheetNames::kCases)
        written.append(SpreadsheetNames::Written(c, workbook));
    // Both lists are sorted because the export follows the store's order, not the order of the
    // cases.
    names.sort();
    written.sort();
    QCOMPARE(names, written);
    QCOMPARE(organizations.size(), names.size());
    // The residents share one organisation, so removing duplicates must leave a single text: the
    // name with an apostrophe in front in the text file, and unchanged in the workbook.
    organizations.removeDuplicates();
    QCOMPARE(organizations, QStringList{workbook ? "=Estate" : "'=Estate"});
    page.reset();
    rights.reset();
    store.reset();
}

QTEST_MAIN(TestVideoTalkPersonExportSafety)
#include "tst_videotalkpersonexportsafety.moc"
