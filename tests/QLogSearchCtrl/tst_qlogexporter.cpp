// Export of the log search page's result: the four formats of one client result, every kind's XML and text
// rows, names with markup characters, the Export button's outcomes, and failed writes that must leave an
// earlier file of the same name untouched.

#include <memory>
#include <vector>


#include <pugixml.hpp>

#include <QFileDialog>
#include <QStandardItemModel>
#include <QtTest>

#include "QLogSearchCtrl/logexportsource.h"
#include "QLogSearchCtrl/lognametables.h"
#include "QLogSearchCtrl/qlogexporter.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "nexa/logralogsearch.h"
#include "orbsdk/orbsdkalarmquery.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/filesizelimit.h"

namespace {
// 2024-03-05 14:07:09 local time, and the records one minute apart from it.
const QDateTime kFirst(QDate(2024, 3, 5), QTime(14, 7, 9));

// Local time, as the exports print it: minute 2 gives "2024-03-05 14:09:09".
QString Time(int minute)
{
    return kFirst.addSecs(60 * minute).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The page as the exporter sees it: one kind, a table header, and the alarm and device results.
class FakePage : public ILogExportSource
{
public:
    Kind kind = OperateLog;
    // The page's answer to whether there is anything to export; false must stop the button before
    // its dialog.
    bool hasRecords = true;
    // What PrepareClientExport() returns; false plays a client search that cannot be repeated.
    bool prepared = true;
    ClientLogExportConditions conditions;
    std::vector<OrbSdk::AlarmLogRecord> alarms;
    std::vector<DevLogExportEntry> devLogs;
    // Tests set header labels only and never add rows, so the rows found in an export cannot come
    // from this table.
    QStandardItemModel model;

    Kind ExportKind() const override { return kind; }
    bool HasExportRecords() const override { return hasRecords; }
    QString ExportModeItemText() const override { return QString(); }
    QString ExportSelectionText() const override { return QStringLiteral("Operate Log"); }
    // Points to the page's own member, so it is valid as long as the page; clearing the model
    // keeps the pointer good.
    const QAbstractItemModel* ExportTableModel() const override { return &model; }
    // The conditions are handed over even when the result is false, so the exporter has to go by
    // the return value.
    bool PrepareClientExport(ClientLogExportConditions& out) override
    {
        out = conditions;
        return prepared;
    }
    // Visits in the order of the vector, without sorting, and has called the visitor for each
    // record before it returns.
    void ForEachAlarmRecord(const std::function<void(const OrbSdk::AlarmLogRecord&)>& visit) const override
    {
        for (const auto& record : alarms)
            visit(record);
    }
    void ForEachDevLogEntry(const std::function<void(const DevLogExportEntry&)>& visit) const override
    {
        for (const auto& entry : devLogs)
            visit(entry);
    }
};

// A missing or unreadable file reads as empty, so a comparison with expected content fails instead
// of crashing. A test for absence needs QFile::exists().
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A sheet's text with its CR LF line ends read as line feeds.
QByteArray ReadSheet(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? file.readAll() : QByteArray();
}

// The record texts of an XML list, after checking its root and record names.
QStringList XmlRecords(const QString& path, const char* root, const char* record)
{
    pugi::xml_document document;
    // The check macros cannot be used in a function that returns a value, so a marker text comes
    // back and shows in the caller's comparison.
    if (!document.load_file(QFile::encodeName(path).constData()))
        return {QStringLiteral("<unreadable>")};
    QStringList texts;
    // A wrong root name gives a null node without children, and so an empty list, which no caller
    // expects.
    for (pugi::xml_node node : document.child(root).children()) {
        if (QLatin1String(node.name()) != QLatin1String(record))
            return {QStringLiteral("<unexpected element>")};
        // The parser has already resolved the entities, so texts are compared as the names were
        // entered, not as they are escaped in the file.
        texts << QString::fromUtf8(node.child_value());
    }
    return texts;
}

// One instance serves the whole run, so its history carries over between tests until it is
// cleared.
LXGUI::LXMessageNotify* Notify()
{
    return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
}

// Files in a folder: what an export left behind besides its target.
QStringList FilesIn(const QString& folder)
{
    // Hidden files are included so that a leftover temporary file with a dotted name is found too;
    // sorting by name gives a fixed order to compare with.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
} // namespace

// The environment and the client log with its five records are set up once and only read by the
// tests. The page, the exporter and the output folder are new for each test, so a test may change
// the page freely.
class TestQLogExporter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void fourFormatsOfOneClientResult();
    void markupInDeviceNamesIsEscaped();
    void systemLogWritesFourColumns();
    void alarmRowsNameTypesPerFormat();
    void deviceDetailIsCleanedForTheXmlList();
    void exportButtonTellsTheOutcome();
    void aNameWithoutSuffixTakesTheChosenFilters_data();
    void aNameWithoutSuffixTakesTheChosenFilters();
    void failedWriteKeepsTheEarlierFile_data();
    void failedWriteKeepsTheEarlierFile();

private:
    void WriteRecord(int minute, int type, const char* device, const char* channel, const char* detail);
    // Answers the save dialog with the path (empty: cancels); records the name it proposed.
    void AnswerSaveDialog(const QString& path, const QString& nameFilter = QString());

    std::unique_ptr<KorvaneTestEnv> m_env;
    // Owned by this class: created in initTestCase() and deleted in cleanupTestCase().
    Nexa::IClientLogSearchComponent* m_log = nullptr;
    std::unique_ptr<FakePage> m_page;
    // Holds a plain pointer to the page, so it has to go before m_page, both in cleanup() and by
    // the order of these members.
    std::unique_ptr<QLogExporter> m_exporter;
    QString m_dir;
    // Keeps the name from the last file dialog; init() does not clear it, so read it only after a
    // dialog has been counted.
    QString m_proposed;
    // Dialogs since init() or since the test began, counted even when they were cancelled.
    int m_dialogs = 0;
};

void TestQLogExporter::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    // The spreadsheet writer's head file, from the default copy.
    QVERIFY(QFile::copy(m_env->ProgramDir() + QStringLiteral("/BackupCfgFiles/xls_head.txt"),
                        m_env->ConfigDir() + QStringLiteral("/xls_head.txt")));
    m_log = Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(Nexa::CLogHandlerInstance::InitLogDBHandler());
    QCOMPARE(m_log->Init(QFile::encodeName(m_env->ConfigDir() + QStringLiteral("/log/")).constData(), 0), 0);
    // The exporter's constructor is given no log component, so the component is published through
    // the application object before any test exports.
    TalClientApp().m_pClientLogSearchComponent = m_log;
    // Three operations in the searched range, one before it and one of a type not asked for.
    WriteRecord(0, 13, "Gate <A> & \"B\"", "Cam 1", "added by wizard");
    // The empty channel checks that a blank field keeps its place in each format.
    WriteRecord(1, 14, "Yard", "", "removed");
    WriteRecord(2, 13, "Hall", "Cam 2", "added");
    WriteRecord(-10, 13, "Early", "", "");
    WriteRecord(3, 3, "Yard", "Cam 1", "live");
}

void TestQLogExporter::cleanupTestCase()
{
    // The application must not keep a pointer to the component deleted below.
    TalClientApp().m_pClientLogSearchComponent = nullptr;
    m_log->UnInit();
    delete m_log;
    // The component was created from this handler, so the handler is closed after it.
    Nexa::CLogHandlerInstance::UninitLogDBHandler();
    // Last, because the log's folder lies inside the environment.
    m_env.reset();
}

void TestQLogExporter::init()
{
    // Each test, and each row of its data, writes to its own folder. Tags such as "xls, full
    // early" hold spaces and commas, so their hash is used as a plain number.
    m_dir = m_env->ConfigDir() + QStringLiteral("/export-") + QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        m_dir += QLatin1Char('-') + QString::number(qHash(QString::fromLatin1(QTest::currentDataTag())));
    // The tests compare the folder's whole content, so files from an earlier run have to go first.
    QDir(m_dir).removeRecursively();
    QVERIFY(QDir().mkpath(m_dir));
    Notify()->ClearHistory();
    m_env->Boxes().Clear();
    m_dialogs = 0;
    m_page.reset(new FakePage);
    // The sheet takes its headings from these labels; seven of them give the seven columns that
    // fourFormatsOfOneClientResult() counts.
    m_page->model.setHorizontalHeaderLabels({"No.", "OperTime", "User", "EventType", "DevName", "Channel Name",
                                             "Remarks"});
    m_page->conditions.start = kFirst.toSecsSinceEpoch();
    // One hour covers minutes 0 to 60. The record at minute -10 falls outside it, while the one at
    // minute 3 is inside and is left out by its type alone.
    m_page->conditions.end = kFirst.toSecsSinceEpoch() + 3600;
    // The second numbers are the log types passed to WriteRecord(): 13 and 14 are asked for, 3 is
    // not.
    m_page->conditions.types = {{0, 13}, {1, 14}};
    m_exporter.reset(new QLogExporter(nullptr, m_page.get()));
}

void TestQLogExporter::cleanup()
{
    // The answerer captures this object and the path of the finished test, so it must not answer a
    // dialog of the next one.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // Before the page, to which it holds a pointer.
    m_exporter.reset();
    m_page.reset();
}

void TestQLogExporter::WriteRecord(int minute, int type, const char* device, const char* channel,
                                   const char* detail)
{
    Nexa::ClientLogInfo info;
    // Cuts a text that is too long and still ends it with a zero; sizeof gives the room because
    // the fields are arrays.
    qstrncpy(info.szUserName, "admin", sizeof(info.szUserName));
    // The same moment that Time(minute) prints, so expected rows can be built from the minute.
    info.nTime = kFirst.toSecsSinceEpoch() + 60 * minute;
    info.nLogClass = 2;
    info.nLogType = type;
    qstrncpy(info.szDeviceName, device, sizeof(info.szDeviceName));
    qstrncpy(info.szChannelName, channel, sizeof(info.szChannelName));
    qstrncpy(info.szDetail, detail, sizeof(info.szDetail));
    QCOMPARE(m_log->WriteLog(&info), 0);
}

void TestQLogExporter::AnswerSaveDialog(const QString& path, const QString& nameFilter)
{
    // Path and filter are captured by value because the answerer runs long after this call has
    // returned.
    LXGUI::LXModalHook::SetDialogAnswerer([this, path, nameFilter](QDialog* dialog) {
        // Counted before the type check, so a dialog of another kind is noticed as well.
        ++m_dialogs;
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // Any other dialog is cancelled, which keeps the test from waiting for a user.
        if (files == nullptr)
            return int(QDialog::Rejected);
        // Taken before selectFile() replaces the proposal; value(0) gives an empty text when
        // nothing is selected.
        m_proposed = files->selectedFiles().value(0);
        if (path.isEmpty())
            return int(QDialog::Rejected);
        // Without a filter the dialog keeps the one it opened with.
        if (!nameFilter.isEmpty())
            files->selectNameFilter(nameFilter);
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
}

void TestQLogExporter::fourFormatsOfOneClientResult()
{
    // The whole result of the search, numbered from 1, in the store's order (newest first); the same again
    // when exported twice (the list is fetched afresh, not added to).
    const QString xml = m_dir + QStringLiteral("/log.xml");
    QCOMPARE(m_exporter->ExportTo(xml), QLogExporter::Written);
    QCOMPARE(m_exporter->ExportTo(xml), QLogExporter::Written);
    // Three after two exports; a list that was added to would hold six.
    QCOMPARE(int(m_exporter->ClientRecords().size()), 3);
    const QStringList records = XmlRecords(xml, "LogInfo", "loginfo");
    // Minutes 2, 1 and 0 become numbers 1, 2 and 3, so the numbers follow the output order and not
    // the order of writing. The space after the last quote belongs to the record.
    QCOMPARE(records,
             QStringList({QStringLiteral("nID = '1' szUserName = 'admin' nOperTime = '%1' DecrInfo = 'Add Device' "
                                         "DevName = 'Hall' ChnlName = 'Cam 2' Note = 'added' ")
                              .arg(Time(2)),
                          QStringLiteral("nID = '2' szUserName = 'admin' nOperTime = '%1' DecrInfo = 'Delete Device' "
                                         "DevName = 'Yard' ChnlName = '' Note = 'removed' ")
                              .arg(Time(1)),
                          QStringLiteral("nID = '3' szUserName = 'admin' nOperTime = '%1' DecrInfo = 'Add Device' "
                                         "DevName = 'Gate <A> & \"B\"' ChnlName = 'Cam 1' Note = 'added by wizard' ")
                              .arg(Time(0))}));
    const QByteArray xmlText = Read(xml);
    // Parsing ignores the layout, so the declaration, line feeds and tabs are checked on the raw
    // bytes.
    QVERIFY2(xmlText.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LogInfo>\n\t<loginfo>nID = '1'"),
             xmlText.left(120).constData());
    QVERIFY(xmlText.endsWith("</loginfo>\n</LogInfo>\n"));

    const QString doc = m_dir + QStringLiteral("/log.doc");
    QCOMPARE(m_exporter->ExportTo(doc), QLogExporter::Written);
    const QList<QByteArray> lines = Read(doc).split('\n');
    // The header and three rows each end with a line feed, and the split adds an empty part after
    // the last one: 4 + 1 = 5.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QByteArray("No..\tTime\t\t\tUser Name\tEventType\tDevice Name\tChannel Name\tNote\t\r"));
    // Yard has no channel, so two tabs follow each other. The carriage return stays because the
    // split removes only the line feed.
    QCOMPARE(lines[2], "2:\t" + Time(1).toUtf8() + "\tadmin\tDelete Device\tYard\t\tremoved\t\r");
    QCOMPARE(lines[4], QByteArray());

    const QString xls = m_dir + QStringLiteral("/log.xls");
    QCOMPARE(m_exporter->ExportTo(xls), QLogExporter::Written);
    const QString sheet = QString::fromUtf8(ReadSheet(xls));
    QVERIFY(sheet.contains(QLatin1String("<td colspan=7 class=xl30")));
    QVERIFY(sheet.contains(QLatin1String("Client Log(")));
    QCOMPARE(sheet.count(QLatin1String("class=xl32")), 7);
    // Three records of seven cells make 21; a record too many or a skipped blank cell changes the
    // count.
    QCOMPARE(sheet.count(QLatin1String("class=xl41")), 3 * 7);
    QVERIFY(sheet.contains(QLatin1String("Remarks</td>")));
    // The last record's number: the cell's text starts on a new line after its tag.
    QVERIFY(sheet.contains(QLatin1String(">\n3</td>")));
    QVERIFY(sheet.trimmed().endsWith(QLatin1String("</html>")));

    const QString pdf = m_dir + QStringLiteral("/log.pdf");
    QCOMPARE(m_exporter->ExportTo(pdf), QLogExporter::Written);
    const QByteArray pdfBytes = Read(pdf);
    QVERIFY(pdfBytes.startsWith("%PDF-"));
    // The end mark may be followed by a line end, so it is looked for in the last 16 bytes and not
    // at the very end.
    QVERIFY(pdfBytes.right(16).contains("%%EOF"));

    // Nothing but the four files stays behind.
    QCOMPARE(FilesIn(m_dir), QStringList({"log.doc", "log.pdf", "log.xls", "log.xml"}));
}

void TestQLogExporter::markupInDeviceNamesIsEscaped()
{
    const QString xls = m_dir + QStringLiteral("/names.xls");
    const QString xml = m_dir + QStringLiteral("/names.xml");
    QCOMPARE(m_exporter->ExportTo(xls), QLogExporter::Written);
    QCOMPARE(m_exporter->ExportTo(xml), QLogExporter::Written);
    const QByteArray sheet = ReadSheet(xls);
    // The whole cell is matched, with both quotes escaped.
    QVERIFY(sheet.contains(">\nGate &lt;A&gt; &amp; &quot;B&quot;</td>"));
    QVERIFY(!sheet.contains("<A>"));
    const QByteArray list = Read(xml);
    // The match stops after the ampersand, which leaves open how the list writes the quotes.
    QVERIFY(list.contains("DevName = 'Gate &lt;A&gt; &amp;"));
    QVERIFY(!list.contains("<A>"));
    // Read back, the name is the operator's.
    QVERIFY(XmlRecords(xml, "LogInfo", "loginfo").value(2).contains(QLatin1String("'Gate <A> & \"B\"'")));
}

void TestQLogExporter::systemLogWritesFourColumns()
{
    m_page->kind = ILogExportSource::SystemLog;
    const QString xls = m_dir + QStringLiteral("/system.xls");
    QCOMPARE(m_exporter->ExportTo(xls), QLogExporter::Written);
    const QString sheet = QString::fromUtf8(ReadSheet(xls));
    // The table still has seven headings, so the cut to four comes from the kind of log.
    QVERIFY(sheet.contains(QLatin1String("<td colspan=4 class=xl30")));
    QCOMPARE(sheet.count(QLatin1String("class=xl32")), 4);
    // The same three client records as for the operate log, now with four cells each: 12.
    QCOMPARE(sheet.count(QLatin1String("class=xl41")), 3 * 4);

    const QString doc = m_dir + QStringLiteral("/system.doc");
    QCOMPARE(m_exporter->ExportTo(doc), QLogExporter::Written);
    QCOMPARE(Read(doc).split('\n').value(0), QByteArray("No..\tTime\t\t\tUser Name\tEventType\t\r"));
    QCOMPARE(Read(doc).split('\n').value(1), "1:\t" + Time(2).toUtf8() + "\tadmin\tAdd Device\t\r");
}

void TestQLogExporter::alarmRowsNameTypesPerFormat()
{
    m_page->kind = ILogExportSource::AlarmLog;
    OrbSdk::AlarmLogRecord motion;
    motion.nAlarmType = 3;
    motion.nStatus = 1;
    // This id is larger than 32 bits can hold. The rows below expect empty device and channel
    // names for it.
    qstrncpy(motion.szDeviceId, "4294967303", sizeof(motion.szDeviceId));
    motion.nAlarmTime = kFirst.toSecsSinceEpoch();
    motion.nDealState = 2;
    qstrncpy(motion.szDealText, "done", sizeof(motion.szDealText));
    // Copied after the shared fields are set, so the second record differs only in status, time
    // and deal text.
    OrbSdk::AlarmLogRecord second = motion;
    second.nStatus = 2;
    second.nAlarmTime += 60;
    // Without a deal text the brackets are dropped too: "Reslove(done)" becomes "Reslove".
    second.szDealText[0] = '\0';
    m_page->alarms = {motion, second};

    // The text format names a motion alarm by the client log's alarm name; the list by the alarm's own.
    const QString doc = m_dir + QStringLiteral("/alarm.doc");
    QCOMPARE(m_exporter->ExportTo(doc), QLogExporter::Written);
    const QList<QByteArray> lines = Read(doc).split('\n');
    QCOMPARE(lines.value(0),
             QByteArray("No..\tAlarmTime\tAlarm Type\tEventType\tDevName\tChnlName\tDealWith\t\r"));
    // Alarms keep the order in which the page visits them, here the older one first, unlike the
    // client log's newest first. Status 1 reads "Event Occur" and status 2 "Event Disappear".
    QCOMPARE(lines.value(1), "1:\t" + Time(0).toUtf8() + "\tMotion Detect\tEvent Occur\t\t\tReslove(done)\t\r");
    QCOMPARE(lines.value(2), "2:\t" + Time(1).toUtf8() + "\tMotion Detect\tEvent Disappear\t\t\tReslove\t\r");

    const QString xml = m_dir + QStringLiteral("/alarm.xml");
    QCOMPARE(m_exporter->ExportTo(xml), QLogExporter::Written);
    // The type's name is taken from the table and not written out, so the test follows the table's
    // wording. This record ends at the quote, without the space that client records have.
    QCOMPARE(XmlRecords(xml, "AlarmlogInfo", "alarmloginfo").value(0),
             QStringLiteral("nID = '1' nOperTime = '%1' AlarmType = '%2' EventType = 'Event Occur' DevName = '' "
                            "ChnlName = '' Deal message = 'Reslove(done)'")
                 .arg(Time(0), LogNameTables::GetAlarmTypeText(3, "")));
    // The sheet has the table's first seven columns only.
    m_page->model.clear();
    m_page->model.setHorizontalHeaderLabels({"No.", "OperTime", "Alarm Type", "EventType", "DevName",
                                             "Channel Name", "Deal Message", "Operation", "Remark"});
    const QString xls = m_dir + QStringLiteral("/alarm.xls");
    QCOMPARE(m_exporter->ExportTo(xls), QLogExporter::Written);
    const QString sheet = QString::fromUtf8(ReadSheet(xls));
    // Nine headings are set, and the eighth, "Operation", must not reach the sheet.
    QCOMPARE(sheet.count(QLatin1String("class=xl32")), 7);
    QVERIFY(!sheet.contains(QLatin1String("Operation")));
    QVERIFY(sheet.contains(QLatin1String("Alarm Log(")));
}

void TestQLogExporter::deviceDetailIsCleanedForTheXmlList()
{
    m_page->kind = ILogExportSource::DeviceLog;
    // The detail holds a backslash and the letter n, not a line feed.
    m_page->devLogs = {{QStringLiteral("2024-03-05 08:00:00"), QStringLiteral("System"), QStringLiteral("admin"),
                        QStringLiteral("a\\nb \"c\" <d> \\x")}};
    const QString xml = m_dir + QStringLiteral("/device.xml");
    QCOMPARE(m_exporter->ExportTo(xml), QLogExporter::Written);
    // Backslash and n become two spaces and each double quote one, so 'b "c" ' turns into 'b  c  '
    // with the spaces already there. The angle brackets become hyphens, and a backslash before
    // another letter stays.
    QCOMPARE(XmlRecords(xml, "DevlogInfo", "devloginfo"),
             QStringList({QStringLiteral("nID = '1' nOperTime = '2024-03-05 08:00:00' szUserName = 'admin' "
                                         "EventType = 'System' Remarks = 'a  b  c  -d- \\x' ")}));
    // The text keeps the detail as it is.
    const QString doc = m_dir + QStringLiteral("/device.doc");
    QCOMPARE(m_exporter->ExportTo(doc), QLogExporter::Written);
    const QList<QByteArray> lines = Read(doc).split('\n');
    QCOMPARE(lines.value(0), QByteArray("No..\t\tTime\t\tLog Type\t\tUser Name\t\tNote\t\r"));
    QCOMPARE(lines.value(1), QByteArray("1:\t2024-03-05 08:00:00\tSystem\tadmin\ta\\nb \"c\" <d> \\x\t\r"));
}

void TestQLogExporter::exportButtonTellsTheOutcome()
{
    // Nothing to export: a box, no dialog.
    m_page->hasRecords = false;
    // No dialog is expected, but if one came it would be counted and cancelled instead of blocking
    // the test.
    AnswerSaveDialog(QString());
    m_exporter->OnBtnExport();
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("No matching records!"));
    QCOMPARE(m_dialogs, 0);

    // Cancelled: nothing at all. The proposed name starts at the bracket (the mode's item has no text).
    m_page->hasRecords = true;
    // Removes the box of the step before, so that the empty list below speaks for the cancelled
    // export alone.
    m_env->Boxes().Clear();
    // The answerer set above with an empty path is still in place and cancels this dialog.
    m_exporter->OnBtnExport();
    QCOMPARE(m_dialogs, 1);
    // The selection's text stands in the brackets; only the start is compared, since more follows
    // the hyphen.
    QVERIFY2(QFileInfo(m_proposed).fileName().startsWith(QLatin1String("(Operate Log)-")), qPrintable(m_proposed));
    QVERIFY(m_env->Boxes().Shown().isEmpty());
    QVERIFY(Notify()->History().isEmpty());

    // A file named ".pdf" though the filter does not list it: written and told with its path.
    const QString pdf = m_dir + QStringLiteral("/typed.pdf");
    AnswerSaveDialog(pdf);
    m_exporter->OnBtnExport();
    // init() cleared the history, and the two steps before added nothing.
    QCOMPARE(Notify()->History().size(), 1);
    QCOMPARE(Notify()->History().last().kind, QStringLiteral("file"));
    QCOMPARE(Notify()->History().last().title, QStringLiteral("Export successfully!"));
    QCOMPARE(Notify()->History().last().text, pdf);
    QVERIFY(Read(pdf).startsWith("%PDF-"));

    // The suffix test is case-sensitive: nothing is written, and an earlier file is no success.
    const QString capitals = m_dir + QStringLiteral("/old.XLS");
    QFile old(capitals);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    // Closing puts the three bytes on disk before the export meets the file.
    old.close();
    AnswerSaveDialog(capitals);
    m_exporter->OnBtnExport();
    QCOMPARE(Notify()->History().last().kind, QStringLiteral("text"));
    QCOMPARE(Notify()->History().last().text, QStringLiteral("Export failed!"));
    // The content is compared as well, since a file that merely exists could have been emptied.
    QCOMPARE(Read(capitals), QByteArray("old"));

    // The client records cannot be fetched again: a box, no file, no notification.
    m_page->prepared = false;
    // The steps before left notifications that would hide whether this one adds any.
    Notify()->ClearHistory();
    const QString none = m_dir + QStringLiteral("/none.xls");
    AnswerSaveDialog(none);
    m_exporter->OnBtnExport();
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Query client log failed!"));
    QVERIFY(!QFile::exists(none));
    QVERIFY(Notify()->History().isEmpty());
}

void TestQLogExporter::aNameWithoutSuffixTakesTheChosenFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    // The filter has to be spelled as the save dialog lists it, or it cannot be selected there.
    QTest::newRow("spreadsheet") << "EXCEL files (*.xls)" << "typed.xls";
    QTest::newRow("xml list") << "XML files (*.xml)" << "typed.xml";
}

void TestQLogExporter::aNameWithoutSuffixTakesTheChosenFilters()
{
    QFETCH(QString, filter);
    QFETCH(QString, written);
    m_page->hasRecords = true;
    // A dot in a folder's name is no suffix of the file.
    const QString folder = m_dir + QStringLiteral("/my.exports");
    QVERIFY(QDir().mkpath(folder));
    // A search for the last dot in the whole path would find ".exports/typed" and take it for a
    // suffix.
    AnswerSaveDialog(folder + QStringLiteral("/typed"), filter);
    m_exporter->OnBtnExport();
    const QString path = folder + QLatin1Char('/') + written;
    QCOMPARE(Notify()->History().size(), 1);
    QCOMPARE(Notify()->History().last().title, QStringLiteral("Export successfully!"));
    // The user is told the completed name, not the one typed.
    QCOMPARE(Notify()->History().last().text, path);
    QVERIFY(QFileInfo(path).size() > 0);
    // Nothing may be left under the name without a suffix.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/typed")));
}

void TestQLogExporter::failedWriteKeepsTheEarlierFile_data()
{
    // room: how many bytes a file may grow to before the disk is full; -1: all but the file's last bytes,
    // which are still buffered when the writer closes the file; 0: no limit, the head file is missing.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("room");
    // Four formats with two limits each, and the missing head file: nine rows in all.
    for (const char* suffix : {"xls", "xml", "doc", "pdf"}) {
        QTest::addRow("%s, full early", suffix) << QStringLiteral("earlier.%1").arg(QLatin1String(suffix)) << 512;
        QTest::addRow("%s, full at the end", suffix) << QStringLiteral("earlier.%1").arg(QLatin1String(suffix)) << -1;
    }
    QTest::newRow("xls without head file") << "earlier.xls" << 0;
}

void TestQLogExporter::failedWriteKeepsTheEarlierFile()
{
    QFETCH(QString, name);
    QFETCH(int, room);
    // Many rows, so that every format is far longer than the early room.
    for (int i = 0; i < 40; ++i)
        m_page->devLogs.push_back({Time(i), QStringLiteral("System"), QStringLiteral("admin"),
                                   QString(200, QLatin1Char('x'))});
    // Device rows come from the page and not from the client log, so their number and length can
    // be set here. The details alone are 40 times 200, or 8000 characters, against an early room
    // of 512 bytes.
    m_page->kind = ILogExportSource::DeviceLog;
    const QString path = m_dir + QLatin1Char('/') + name;
    if (room < 0) {
        // The size the file has when written whole.
        QCOMPARE(m_exporter->ExportTo(path), QLogExporter::Written);
        // Eight bytes less than the whole: a file of 9000 bytes would get room for 8992, so only
        // the last write fails.
        room = int(QFileInfo(path).size()) - 8;
    }
    QFile earlier(path);
    // Opening for writing empties the file, so the measured export is replaced by seven known
    // bytes. This has to follow the measuring.
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
    earlier.close();
    AnswerSaveDialog(path);

    const QString head = m_env->ConfigDir() + QStringLiteral("/xls_head.txt");
    if (room == 0) {
        // Renamed and not deleted, because the head file is copied once for the whole run and
        // later tests need it.
        QVERIFY(QFile::rename(head, head + QStringLiteral(".off")));
        m_exporter->OnBtnExport();
        // Put back before the comparisons, so a failed one cannot leave the following tests
        // without it.
        QVERIFY(QFile::rename(head + QStringLiteral(".off"), head));
    } else {
        // Kept to this block, so the limit object is gone before the results are read.
        const FileSizeLimit limit{rlim_t(room)};
        // Without a limit in force the export would succeed and the failure below would be
        // misread.
        QVERIFY(limit.IsSet());
        m_exporter->OnBtnExport();
    }
    QCOMPARE(Read(path), QByteArray("earlier"));
    // Exactly one, from the button: the direct ExportTo() call used for measuring adds no
    // notification.
    QCOMPARE(Notify()->History().size(), 1);
    QCOMPARE(Notify()->History().last().text, QStringLiteral("Export failed!"));
    // A failed write must also remove whatever it had begun beside the target.
    QCOMPARE(FilesIn(m_dir), QStringList({name}));
}

QTEST_MAIN(TestQLogExporter)
#include "tst_qlogexporter.moc"
