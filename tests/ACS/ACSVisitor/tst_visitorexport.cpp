// The visit list export of the visitor page: the visits of a range written to a workbook of eight
// columns, what the file name decides, a file that cannot be written, and the split into a second file
// when an older workbook generation cannot take every row.
#include <memory>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSet>
#include <QtTest>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSVisitor/outputvisitdatadlg.h"
#include "ACS/ACSVisitor/visitormanagerwidget.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxmodalhook.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

using MeridModel::_PERSON;

namespace {

const QDate kDay(2024, 3, 5);
const QDateTime kFirstVisit(kDay, QTime(7, 8, 9));

_PERSON Visitor(int number)
{
    _PERSON person;
    person.personId = QString::number(10000 + number);
    person.name = QStringLiteral("Visitor %1").arg(number);
    person.phone = QStringLiteral("139%1").arg(number, 8, 10, QLatin1Char('0'));
    person.certificateNo = QStringLiteral("1101%1").arg(number, 14, 10, QLatin1Char('0'));
    person.cardNo = QStringLiteral("%1").arg(number + 1, 8, 16, QLatin1Char('0')).toUpper();
    person.cardType = 2;
    person.interviewee = QStringLiteral("1");
    person.visitTime = kFirstVisit.addSecs(number % 3600);
    person.validFrom = QDateTime(kDay, QTime(0, 0));
    person.validTo = QDateTime(kDay, QTime(23, 59, 59));
    return person;
}

_PERSON ExportFilter()
{
    _PERSON filter;
    filter.visitTime = QDateTime(kDay, QTime(0, 0));
    filter.visitRangeEnd = QDateTime(kDay.addDays(1), QTime(0, 0));
    filter.searchFlag = true;
    return filter;
}

QStringList Row(const Facetta::ZrExcelFunction& book, int row)
{
    QStringList cells;
    book.GetRowValue(row, cells);
    return cells;
}

// Neither the group nor anybody else may read or write the file.
bool OwnerOnly(const QString& path)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther
                                            | QFileDevice::ExeOther;
    return QFileInfo::exists(path) && (QFile::permissions(path) & others) == 0;
}

} // namespace

class TestVisitorExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void visitsOfTheRangeFillTheWorkbook();
    void fileNameDecidesWhetherAnythingIsWritten();
    void unwritableFileIsReported();
    void longExportSplitsIntoASecondFile();

private:
    // Visitors 0 .. count - 1 on the export day, the interviewee, and one visitor of another day.
    void Seed(int count);
    QString Artefact(const QString& name) const { return QDir(m_env->ConfigDir()).filePath(name); }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<VisitorManagerWidget> m_page;
};

void TestVisitorExport::initTestCase()
{
    // Every visit time is written and read in local time. The machine's zone, named once, is read once: left
    // unnamed, every conversion of the tens of thousands of rows looks at the zone file again.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

void TestVisitorExport::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_store.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(nullptr, nullptr, m_store.get()));
    m_rights->InitDatabase(m_store->GetSqliteHandle());
    ACSServices services;
    services.rightManager = m_rights.get();
    services.personStore = m_store.get();
    m_page.reset(new VisitorManagerWidget(services));
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->ActivatePage();
}

void TestVisitorExport::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    Facetta::ZrExcelFunction::SetExcelVersion(Facetta::AxExcelNew);
    m_page.reset();
    m_rights.reset();
    m_store.reset();
    m_env.reset();
}

void TestVisitorExport::Seed(int count)
{
    QVector<_PERSON> persons;
    _PERSON host;
    host.personId = QStringLiteral("1");
    host.name = QStringLiteral("Hanna Host");
    MeridModel::_DepartmentnodeInfo office;
    office.id = 1;
    office.levelNames = QStringList{QStringLiteral("Front Office")};
    QCOMPARE(m_store->AddDepartmentInfoToDepDB(1, office), 0);
    m_store->InitDepFromDepTable();
    host.departmentId = 1;
    persons << host;
    for (int number = 0; number < count; ++number)
        persons << Visitor(number);
    _PERSON earlier = Visitor(count);
    earlier.visitTime = kFirstVisit.addDays(-1);
    persons << earlier;
    QCOMPARE(m_store->AddPersonInfoToDB(persons), 0);
    m_store->InitPersonIDAndCardNoFromDB();
}

void TestVisitorExport::visitsOfTheRangeFillTheWorkbook()
{
    Seed(2500);
    const QString path = Artefact("visits.xlsx");
    // An earlier file that others could read: the visits replace it as the owner's alone.
    QVERIFY(TestFiles::WriteAll(path, "earlier"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                            | QFileDevice::ReadOther));
    m_page->ExportExcelFile(path, ExportFilter());
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("It's successful to export."));
    QVERIFY(OwnerOnly(path));

    Facetta::ZrExcelFunction book;
    QVERIFY2(book.OpenExcel(path, false), qPrintable(book.GetErrorMsg()));
    QCOMPARE(book.GetRowCout(), 2501);
    QCOMPARE(Row(book, 1), (QStringList{"Name", "Phone", "Interviewee", "Interviewee Department", "Certificate NO",
                                        "Visit time", "Start Invaild time", "End Invaild time"}));
    // Every visitor of the day once; two-digit fields, 24-hour clock; the visited person with department.
    QStringList names;
    bool firstSeen = false;
    for (int row = 2; row <= book.GetRowCout(); ++row) {
        const QStringList cells = Row(book, row);
        names << cells.value(0);
        if (cells.value(0) == QLatin1String("Visitor 0")) {
            firstSeen = true;
            QCOMPARE(cells, (QStringList{"Visitor 0", "13900000000", "Hanna Host", "Front Office",
                                         "110100000000000000", "2024-03-05 07:08:09", "2024-03-05 00:00:00",
                                         "2024-03-05 23:59:59"}));
        }
    }
    QVERIFY(firstSeen);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 2500);
    QVERIFY(!names.contains(QStringLiteral("Visitor 2500")));
}

void TestVisitorExport::fileNameDecidesWhetherAnythingIsWritten()
{
    Seed(3);
    QString chosen;
    bool rangeAsked = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (auto* range = qobject_cast<OutputVisitDataDlg*>(dialog)) {
            rangeAsked = true;
            range->findChild<LXGUI::LXDateTimeEdit*>(QStringLiteral("exportBeginTime"))
                ->setDateTime(QDateTime(kDay, QTime(0, 0)));
            range->findChild<LXGUI::LXDateTimeEdit*>(QStringLiteral("exportEndTime"))
                ->setDateTime(QDateTime(kDay.addDays(1), QTime(0, 0)));
            range->OnBtnAddClicked();
            return range->result();
        }
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files || chosen.isEmpty())
            return int(QDialog::Rejected);
        files->selectFile(chosen);
        return int(QDialog::Accepted);
    });
    // Only the two workbook suffixes, exactly so, write a file; nothing else says anything.
    for (const char* name : {"visits.XLS", "visits.csv"}) {
        chosen = Artefact(QLatin1String(name));
        m_page->OnOutputVisitData();
        QVERIFY(rangeAsked);
        QVERIFY2(!QFileInfo::exists(chosen), name);
    }
    // Cancelled file dialog: nothing either.
    chosen.clear();
    m_page->OnOutputVisitData();
    QVERIFY(m_env->Boxes().Shown().isEmpty());

    chosen = Artefact("visits.xls");
    m_page->OnOutputVisitData();
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("It's successful to export."));
    Facetta::ZrExcelFunction book;
    QVERIFY(book.OpenExcel(chosen, false));
    QCOMPARE(book.GetRowCout(), 4);

    // A name without a suffix takes the filter's: the workbook is written under it.
    chosen = Artefact("typed visits");
    m_page->OnOutputVisitData();
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("It's successful to export."));
    QVERIFY(!QFileInfo::exists(chosen));
    Facetta::ZrExcelFunction typed;
    QVERIFY(typed.OpenExcel(chosen + QStringLiteral(".xlsx"), false));
    QCOMPARE(typed.GetRowCout(), 4);
}

void TestVisitorExport::unwritableFileIsReported()
{
    Seed(3);
    const QString path = Artefact("no-such-folder/visits.xlsx");
    m_page->ExportExcelFile(path, ExportFilter());
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Failure to open,be sure to close file."));
    QVERIFY(!QFileInfo::exists(path));
}

void TestVisitorExport::longExportSplitsIntoASecondFile()
{
    // An older generation's sheet holds 65,536 rows with its header; the first file takes 50,000 visits.
    const VisitExportLimits sheet;
    QCOMPARE(sheet.sheetRows, 65535);
    QCOMPARE(sheet.firstFileRows, 50000);

    // The same split on a smaller sheet: one visit more than it holds, the first file ending inside a page
    // of the store.
    VisitExportLimits limits;
    limits.sheetRows = 1200;
    limits.firstFileRows = 900;
    const int total = limits.sheetRows + 1;
    Seed(total);
    Facetta::ZrExcelFunction::SetExcelVersion(Facetta::AxExcelOld);
    const QString path = Artefact("long.xlsx");
    const QString second = Artefact("1_long.xlsx");

    // The second file cannot be written: the first is complete, the operator hears of the second.
    QVERIFY(QDir().mkpath(second));
    m_page->ExportExcelFile(path, ExportFilter(), limits);
    QVERIFY(m_env->Boxes().LastText() != QStringLiteral("It's successful to export."));
    QVERIFY(m_env->Boxes().LastText().contains(second));
    QVERIFY(QFileInfo(path).size() > 0);

    // Both written: the first file's rows in it, the rest in the second, each below its header, and no
    // visit twice or left out.
    QVERIFY(QDir(second).removeRecursively());
    m_page->ExportExcelFile(path, ExportFilter(), limits);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("It's successful to export."));
    Facetta::ZrExcelFunction first;
    QVERIFY(first.OpenExcel(path, false));
    QCOMPARE(first.GetRowCout(), limits.firstFileRows + 1);
    Facetta::ZrExcelFunction rest;
    QVERIFY(rest.OpenExcel(second, false));
    QCOMPARE(rest.GetRowCout(), total - limits.firstFileRows + 1);
    QCOMPARE(Row(rest, 1).value(0), QStringLiteral("Name"));
    QSet<QString> names;
    for (Facetta::ZrExcelFunction* book : {&first, &rest}) {
        for (int row = 2; row <= book->GetRowCout(); ++row)
            names.insert(Row(*book, row).value(0));
    }
    QCOMPARE(names.size(), total);
    first.CloseExcel();
    rest.CloseExcel();
    QVERIFY(OwnerOnly(path));
    QVERIFY(OwnerOnly(second));

    // As many visits as the sheet holds stay in one file.
    QVERIFY(QFile::remove(second));
    limits.sheetRows = total;
    m_page->ExportExcelFile(path, ExportFilter(), limits);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("It's successful to export."));
    Facetta::ZrExcelFunction whole;
    QVERIFY(whole.OpenExcel(path, false));
    QCOMPARE(whole.GetRowCout(), total + 1);
    QVERIFY(!QFileInfo::exists(second));
}

QTEST_MAIN(TestVisitorExport)
#include "tst_visitorexport.moc"
