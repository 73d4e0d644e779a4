// The access-record page's export over a seeded record store: the workbook's nine columns as the table
// shows them, the department filter applied again, a search longer than its first result, and exports
// that fail without leaving a file under the chosen name.
// ctest-memory-sanitize: 24

#include <functional>
#include <memory>
#include <vector>

#include <QDir>
#include <QFileDialog>
#include <QSet>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/filemode.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"

namespace {

// Drives the access-record page through its own controls: a search sets the calendar and clicks
// the query button, an export clicks the export button, and hooks answer the dialogs that would
// otherwise wait for an operator. One simulated site, person store and record store are built once
// and shared by the tests, while each test gets a new page, empty notice lists and an empty export
// folder. Finished workbooks are read back from disk and compared as text, so the checks cover the
// file itself and not just the page's report of success.
const char kSiteXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Office Doors" serial="OFD-AC-1" address="10.8.2.8" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/></Door>
    <Door name="Back Door"><Reader name="Back In" entry="true"/></Door>
  </Device>
</SimSite>
)";

// kDay holds a handful of records; kLongDay more than a search's first result.
const QDate kDay(2024, 3, 10);
// Its 2100 records start at 08:00:00 one second apart, so the last is at 08:34:59, well before the
// 20:00 swipe added later by the long-search test.
const QDate kLongDay(2024, 4, 2);
const int kLongDayRecords = 2100;
// More than an older spreadsheet generation holds on one sheet.
const QDate kOldSheetDay(2024, 5, 6);
// An old-format sheet has 65536 rows; with the header on top, this many records no longer fit. At
// one per second from midnight the last falls at 18:12:15, still on the same day, as a one-day
// search requires.
const int kOldSheetRecords = 65536;
// Used both to store the record times and to build the expected cells, so the two can be compared
// as plain strings.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// The cast goes from the general module type to the access interface and gives null if module 6
// does not implement it.
MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

// A workbook as text: row 1 in header, the remaining rows in sheet order.
struct Workbook
{
    QStringList header;
    QList<QStringList> rows;
};

// A file that cannot be opened gives an empty Workbook, so a missing export shows as a failed
// comparison in the calling test.
Workbook ReadWorkbook(const QString& path)
{
    Workbook book;
    Facetta::AxExcelFunction reader;
    if (!reader.OpenExcel(path, false))
        return book;
    reader.GetRowValue(1, book.header);
    // Rows count from 1 and the last one is included: five records below a header make the loop
    // run from 2 to 6.
    for (int row = 2; row <= reader.GetRowCout(); ++row) {
        // A fresh list for each row keeps cells of the previous row out of this one.
        QStringList cells;
        reader.GetRowValue(row, cells);
        book.rows << cells;
    }
    return book;
}

} // namespace

class TestACSLogManagerExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void nothingToExportOrCancelledWritesNothing();
    void exportWritesTheNineColumnsOfTheSearch();
    void departmentFilterExportsItsPersonsOnly();
    // Adds a record to the shared store, but on a day no other test searches, so the other counts
    // do not depend on whether it has run.
    void aLongSearchExportsEveryRecordOnce();
    void theOlderGenerationContinuesInASecondWorkbook();
    void failedExportLeavesNoFile_data();
    void failedExportLeavesNoFile();

private:
    void AddRecord(std::vector<MeridLogic::AccessSaveRec_t>& records, qint64 channel, int door, const char* person,
                   const char* card, int event, const QDateTime& time, int method, int inOut) const;
    void Search(const QDate& day);
    // Clicks Export with the save dialog answered by path (empty: cancelled).
    void Export(const QString& path);

    // Members are destroyed in reverse order, so the page goes before the person store it holds a
    // plain pointer to, and both go before the site.
    LogicSite m_site;
    QTemporaryDir m_out;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<ACSLogManagerWidget> m_page;
    // One "title: text" entry for each message box answered since init cleared the list.
    QStringList m_notices;
    QStringList m_dialogs;  // caption | proposed file | filter of each save dialog
    // Set by a test before Export; empty means that nothing interferes with the writing.
    std::function<void()> m_whileWriting;
    qint64 m_front = 0;
    // The department one level below m_front, which shows that a filter on the parent takes in its
    // children.
    qint64 m_desk = 0;
    qint64 m_mainDoor = 0;
};

// If a check fails here, Qt Test skips the test functions, so they can rely on the whole set-up
// being there.
void TestACSLogManagerExport::initTestCase()
{
    QVERIFY(m_out.isValid());
    QVERIFY(m_site.StartLogic(kSiteXml, {{"Office Doors", "10.8.2.8"}}, false));
    Access()->SetDeviceManager(LogicSite::Logic());
    QCOMPARE(Access()->SetDataPath(m_site.Env().ConfigDir().toStdString(), std::string()), 0);

    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_front = OfficeDoorSite::AddDepartment(*m_persons, "Front Office");
    const qint64 back = OfficeDoorSite::AddDepartment(*m_persons, "Back Office");
    MeridModel::_DepartmentnodeInfo desk;
    // The names run from the top department down to the new one, and level is the depth of that
    // path, here 2.
    desk.levelNames = QStringList{"Front Office", "Front Desk"};
    desk.level = 2;
    desk.id = m_persons->GetNewDepID();
    QCOMPARE(m_persons->AddDepartmentInfoToDepDB(desk.id, desk), 0);
    m_desk = desk.id;
    // The card with leading zeros and the name with a leading "-" are chosen as values a
    // spreadsheet could turn into a number or a formula.
    QVector<MeridModel::_PERSON> persons{OfficeDoorSite::Person("5001", "Ada Front", m_front, "00012345"),
                                         OfficeDoorSite::Person("5002", "Dan Desk", m_desk, "AA000002"),
                                         OfficeDoorSite::Person("5003", "-Bea Back", back, "AA000003")};
    QCOMPARE(m_persons->AddPersonInfoToDB(persons), 0);
    // Comes after the persons are stored and before AddRecord looks up their codes.
    m_persons->InitPersonIDAndCardNoFromDB();

    m_mainDoor = m_site.ChannelOf(0, MeridLogic::ChannelDoor, 0);
    const qint64 backDoor = m_site.ChannelOf(0, MeridLogic::ChannelDoor, 1);
    QVERIFY(m_mainDoor > 0 && backDoor > 0);
    std::vector<MeridLogic::AccessSaveRec_t> records;
    // kDay, newest last: Ada opens, Dan is refused, Bea opens, a button opening without person, and a code
    // no text belongs to.
    AddRecord(records, m_mainDoor, 0, "5001", "00012345", 109, QDateTime(kDay, QTime(9, 0)), 3, 1);
    AddRecord(records, backDoor, 1, "5002", "AA000002", 121, QDateTime(kDay, QTime(9, 5)), 3, 2);
    AddRecord(records, backDoor, 1, "5003", "AA000003", 109, QDateTime(kDay, QTime(9, 10)), 3, 1);
    AddRecord(records, m_mainDoor, 0, nullptr, "", 111, QDateTime(kDay, QTime(9, 15)), 7, 2);
    AddRecord(records, m_mainDoor, 0, "5001", "00012345", 999, QDateTime(kDay, QTime(9, 20)), 3, 1);
    // The one-second step gives each record its own time, which the long-search test relies on to
    // tell records apart.
    for (int i = 0; i < kLongDayRecords; ++i)
        AddRecord(records, m_mainDoor, 0, "5002", "AA000002", 109, QDateTime(kLongDay, QTime(8, 0)).addSecs(i), 3, 1);
    for (int i = 0; i < kOldSheetRecords; ++i)
        AddRecord(records, m_mainDoor, 0, nullptr, "", 111, QDateTime(kOldSheetDay, QTime(0, 0)).addSecs(i), 7, 2);
    QCOMPARE(Access()->SaveAccessRecords(&records), 0);

    // The answer is the request's own set of buttons, so a box with one button is closed by that
    // button. The lambda captures this and must be removed before the object dies.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_notices << request.title + ": " + request.text;
        return request.buttons;
    });
}

void TestACSLogManagerExport::cleanupTestCase()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The last page went in cleanup, so nothing here still points to the store when it is
    // released.
    m_persons.reset();
    m_site.StopLogic();
}

void TestACSLogManagerExport::init()
{
    ACSServices services;
    services.deviceManager = LogicSite::Logic();
    services.accessControl = Access();
    // The page gets a plain pointer; m_persons keeps the ownership and must outlive the page.
    services.personStore = m_persons.get();
    m_page.reset(new ACSLogManagerWidget(services));
    m_page->resize(1200, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->Init();
    // Cleared after Init, so a test sees just the notices its own steps cause.
    m_notices.clear();
    m_dialogs.clear();
    m_whileWriting = nullptr;
}

void TestACSLogManagerExport::cleanup()
{
    m_page.reset();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The version is a static setting. Resetting it here, which also runs after a failed test,
    // keeps the old format out of the next one.
    Facetta::AxExcelFunction::SetExcelVersion(Facetta::AxExcelNew);
    // Each test starts from an empty export folder.
    QDir out(m_out.path());
    for (const QFileInfo& entry : out.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // The name-taken case leaves a folder called taken.xlsx, which QFile::remove cannot
        // delete.
        if (entry.isDir())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

// A null person leaves number and name at their defaults. Otherwise the text number, such as
// "5001", is turned into the store's numeric code and the name is read back from the store, so
// record and person agree.
void TestACSLogManagerExport::AddRecord(std::vector<MeridLogic::AccessSaveRec_t>& records, qint64 channel, int door,
                                        const char* person, const char* card, int event, const QDateTime& time,
                                        int method, int inOut) const
{
    MeridLogic::AccessSaveRec_t record;
    record.nChannelID = channel;
    record.nDoorNo = door;
    if (person) {
        MeridModel::_PERSON found;
        record.nPersonID = int(m_persons->GetPersonCode(QLatin1String(person)));
        if (m_persons->GetPersonByID(record.nPersonID, found))
            record.strPersonName = found.name.toStdString();
    }
    record.strCardNo = card;
    record.nEventType = event;
    record.strTime = record.strTime2 = time.toString(QLatin1String(kTimeFormat)).toStdString();
    record.nOpenMethod = method;
    record.nInOut = inOut;
    records.push_back(record);
}

void TestACSLogManagerExport::Search(const QDate& day)
{
    // The range runs from 00:00:00 to 23:59:59 of the one day, so neighbouring days stay out.
    m_page->findChild<LXGUI::LXDateTimeCalendar*>(QStringLiteral("dateTime"))
        ->SetSelDate(QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)));
    QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("m_btnQuery")), Qt::LeftButton);
}

// The answerer has to be in place before the click that opens the dialog. It holds path by value
// because it stays installed after this method returns, until the next Export or cleanup.
void TestACSLogManagerExport::Export(const QString& path)
{
    LXGUI::LXModalHook::SetDialogAnswerer([this, path](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        // Noted before selectFile replaces the name the page proposed, and before a cancel, so
        // cancelled dialogs are listed too.
        m_dialogs << files->windowTitle() + " | " + files->selectedFiles().value(0).section('/', -1) + " | " +
                         files->nameFilters().join(";;");
        if (path.isEmpty())
            return int(QDialog::Rejected);
        files->selectFile(path);
        // What happens to the target while the workbook is being written runs as soon as the export lets
        // events through.
        if (m_whileWriting)
            QTimer::singleShot(0, m_whileWriting);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("m_btnExport")), Qt::LeftButton);
}

void TestACSLogManagerExport::nothingToExportOrCancelledWritesNothing()
{
    const QString path = m_out.filePath("nothing.xlsx");
    // Before any search, and after one that found nothing, not even the dialog opens.
    Export(path);
    Search(QDate(2023, 1, 1));
    QCOMPARE(m_page->GetRecordCount(), 0);
    Export(path);
    QVERIFY(m_dialogs.isEmpty());

    Search(kDay);
    // This time there are rows to export, so the dialog opens and is cancelled.
    Export(QString());
    // The dialog completes the proposed name with its filter's suffix.
    QCOMPARE(m_dialogs, QStringList{"Save as... | ACS_Event.xlsx | Excel files (*.xlsx)"});
    QVERIFY(m_notices.isEmpty());
    QVERIFY(QDir(m_out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

void TestACSLogManagerExport::exportWritesTheNineColumnsOfTheSearch()
{
    Search(kDay);
    QCOMPARE(m_page->GetRecordCount(), 5);
    // A bare name gets the workbook's suffix.
    Export(m_out.filePath("day"));
    QCOMPARE(m_notices, QStringList{"Prompt: It's successful to operation."});
    const Workbook book = ReadWorkbook(m_out.filePath("day.xlsx"));
    QCOMPARE(book.header, (QStringList{"Time", "Num", "Name", "Card No.", "Controller", "Door", "Event",
                                       "Vertify Style", "Out State"}));
    int kind = 0;
    const QString opened = ACSLogManagerWidget::GetEventText(109, kind);
    const QString refused = ACSLogManagerWidget::GetEventText(121, kind);
    const QString button = ACSLogManagerWidget::GetEventText(111, kind);
    const QString card = ACSLogManagerWidget::GetVerifyTypeText(3);
    // An empty text here would let an empty cell pass the comparison below.
    QVERIFY(!opened.isEmpty() && !refused.isEmpty() && !button.isEmpty() && !card.isEmpty());
    const QString in = ACSLogManagerWidget::GetInOutText(1);
    const QString out = ACSLogManagerWidget::GetInOutText(2);
    // Newest first, as the table lists them; times, cards and names are written as they are (text cells keep
    // the card's leading zeros and are never run, a name beginning with "-" too), the unknown code an empty
    // event, the record without person an empty number.
    const QList<QStringList> expected{
        {"2024-03-10 09:20:00", "5001", "Ada Front", "00012345", "Office Doors", "Main Door", "", card, in},
        {"2024-03-10 09:15:00", "", "", "", "Office Doors", "Main Door", button,
         ACSLogManagerWidget::GetVerifyTypeText(7), out},
        {"2024-03-10 09:10:00", "5003", "-Bea Back", "AA000003", "Office Doors", "Back Door", opened, card, in},
        {"2024-03-10 09:05:00", "5002", "Dan Desk", "AA000002", "Office Doors", "Back Door", refused, card, out},
        {"2024-03-10 09:00:00", "5001", "Ada Front", "00012345", "Office Doors", "Main Door", opened, card, in},
    };
    QCOMPARE(book.rows, expected);
    // Nothing else is left beside it, and it is the operator's alone.
    QCOMPARE(QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"day.xlsx"});
    QCOMPARE(FileMode(m_out.filePath("day.xlsx")), 0600);
}

void TestACSLogManagerExport::departmentFilterExportsItsPersonsOnly()
{
    // Front Office and the desk below it: Ada and Dan, not Bea nor the record without person.
    m_page->OnClickDepTreeItem(ulong(m_front));
    Search(kDay);
    // Ada at 09:20 and 09:00 and Dan at 09:05.
    QCOMPARE(m_page->GetRecordCount(), 3);
    Export(m_out.filePath("front.xlsx"));
    QCOMPARE(m_notices, QStringList{"Prompt: It's successful to operation."});
    const Workbook book = ReadWorkbook(m_out.filePath("front.xlsx"));
    QStringList numbers;
    for (const QStringList& row : book.rows)
        numbers << row.value(1);
    QCOMPARE(numbers, (QStringList{"5001", "5002", "5001"}));
}

void TestACSLogManagerExport::aLongSearchExportsEveryRecordOnce()
{
    Search(kLongDay);
    QCOMPARE(m_page->GetRecordCount(), kLongDayRecords);
    // Makes sure the first result is short of the full count; otherwise the export would not have
    // to fetch further records and the test would show nothing.
    QVERIFY(m_page->GetLastResult().size() < size_t(kLongDayRecords));
    // A swipe arriving after the search is no part of it: the export holds what the search found, each once.
    std::vector<MeridLogic::AccessSaveRec_t> late;
    // 20:00 lies inside the searched range and is newer than the rows found, so an export that
    // simply searched again would pick it up.
    AddRecord(late, m_mainDoor, 0, "5001", "00012345", 109, QDateTime(kLongDay, QTime(20, 0)), 3, 1);
    QCOMPARE(Access()->SaveAccessRecords(&late), 0);

    Export(m_out.filePath("long.xlsx"));
    QCOMPARE(m_notices, QStringList{"Prompt: It's successful to operation."});
    const Workbook book = ReadWorkbook(m_out.filePath("long.xlsx"));
    QSet<QString> times;
    for (const QStringList& row : book.rows)
        times << row.value(0);
    QCOMPARE(book.rows.size(), kLongDayRecords);
    // A set drops repeats: 2100 rows with one record written twice would give 2099 times.
    QCOMPARE(times.size(), book.rows.size());
    QVERIFY(times.contains("2024-04-02 08:00:00"));
    QVERIFY(!times.contains("2024-04-02 20:00:00"));
}

void TestACSLogManagerExport::theOlderGenerationContinuesInASecondWorkbook()
{
    Facetta::AxExcelFunction::SetExcelVersion(Facetta::AxExcelOld);
    Search(kOldSheetDay);
    QCOMPARE(m_page->GetRecordCount(), kOldSheetRecords);
    Export(m_out.filePath("old.xlsx"));
    QCOMPARE(m_notices, QStringList{"Prompt: It's successful to operation."});
    const Workbook first = ReadWorkbook(m_out.filePath("old.xlsx"));
    // The continuation lies beside the first workbook under the same name with "1_" in front.
    const Workbook second = ReadWorkbook(m_out.filePath("1_old.xlsx"));
    QCOMPARE(second.header, first.header);
    QCOMPARE(first.header.size(), 9);
    // Newest first: the second workbook goes on where the first ended.
    QCOMPARE(first.rows.size() + second.rows.size(), kOldSheetRecords);
    QVERIFY(!second.rows.isEmpty() && first.rows.size() > second.rows.size());
    const QDateTime dayStart(kOldSheetDay, QTime(0, 0));
    const auto timeCell = [&](int offset) {
        return dayStart.addSecs(offset).toString(QLatin1String(kTimeFormat));
    };
    QCOMPARE(first.rows.first().value(0), timeCell(kOldSheetRecords - 1));
    // Offsets count down from 65535. Had the first workbook taken 65000 rows, the second would
    // begin at offset 535.
    QCOMPARE(second.rows.first().value(0), timeCell(kOldSheetRecords - 1 - first.rows.size()));
    QCOMPARE(second.rows.last().value(0), timeCell(0));
}

void TestACSLogManagerExport::failedExportLeavesNoFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("takenWhileWriting");
    QTest::addColumn<QString>("notice");
    QTest::newRow("folder missing") << "missing/day.xlsx" << false
                                    << "Prompt: Failure to open,be sure to close file.";
    // Here the workbook can be started, but a folder has its name by the time it is finished.
    QTest::newRow("name taken while writing") << "taken.xlsx" << true << "Prompt: Export failed!";
}

void TestACSLogManagerExport::failedExportLeavesNoFile()
{
    QFETCH(QString, file);
    QFETCH(bool, takenWhileWriting);
    QFETCH(QString, notice);
    const QString path = m_out.filePath(file);
    // Export queues this on a zero timer once the dialog is accepted, so the folder appears after
    // the name was chosen.
    if (takenWhileWriting)
        m_whileWriting = [path] { QDir().mkpath(path); };
    Search(kDay);
    Export(path);
    QCOMPARE(m_notices, QStringList{notice});
    // In the name-taken case a folder does exist at path, so the check asks for a file and not for
    // mere existence.
    QVERIFY(!QFileInfo(path).isFile());
    // Neither a workbook nor a part of one stays in the folder.
    QCOMPARE(QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Supplies the main function with a QApplication, which the widgets need. The moc include follows
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestACSLogManagerExport)
#include "tst_acslogmanagerexport.moc"
