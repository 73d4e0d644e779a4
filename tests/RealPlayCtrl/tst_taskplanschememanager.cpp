/*
 * Checks the store of monitor plans against real scheme files in temporary folders: the result
 * codes, the bytes left on disk and the calls a listener gets. Small builders nest channel, task,
 * plan and scheme XML into input, and Written brings expected XML into the writer's layout so that
 * files compare byte for byte. StoreRig loads a known store, and its Mark notes the file and
 * zeroes the call count before an operation runs. One table of operations drives two tests: the
 * first runs them with room on the disk, the second under a file size limit and then again without
 * it.
 */
#include <functional>
#include <memory>
#include <sstream>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <pugixml.hpp>

#include "RealPlayCtrl/imonitorplanlistener.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "support/damagecases.h"
#include "support/filesizelimit.h"
#include "support/testfiles.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;

// One plan with one task, one window and one channel. The week flag is true because an empty
// scheme is written with false, so finding true in a saved file shows that the flag was carried
// over. The bare Split and WeekPlan are shorter than what the writer puts, so this text serves as
// input and not as an expected result.
const QByteArray kScheme =
    "<MonitorPlanScheme version=\"2.0\" BeWeekPlan=\"true\"><Plan planname=\"Lobby\">"
    "<Task name=\"t1\" windows=\"1\" spantime=\"10\"><Split row=\"1\" col=\"1\" count=\"1\"/>"
    "<Window WndNo=\"0\"><Channel ChannelId=\"9000000000$1$0$1\" StreamType=\"0\" TimeSpan=\"10\" "
    "PrePosition=\"-1\"/></Window></Task><DayPlan/><WeekPlan/></Plan></MonitorPlanScheme>";

// A one-window split as the writer puts it.
const QByteArray kSplit = "<Split row=\"1\" col=\"1\" count=\"1\"><Wnd id=\"0\" enable=\"true\" combine=\"0\" x1=\"0\" "
                          "y1=\"0\" x2=\"1\" y2=\"1\"/></Split>";
// The writer puts all seven days, 0 to 6, even when none has an interval, so an expected plan
// without a week schedule has to spell them out.
const QByteArray kEmptyWeek = "<WeekPlan><Day DayInWeek=\"0\"/><Day DayInWeek=\"1\"/><Day DayInWeek=\"2\"/>"
                              "<Day DayInWeek=\"3\"/><Day DayInWeek=\"4\"/><Day DayInWeek=\"5\"/><Day DayInWeek=\"6\"/>"
                              "</WeekPlan>";

// The default stay of 10 comes through a load unchanged. A value of 0 or less would be rewritten
// to 10, so input and expectation would then differ.
QByteArray Chan(const char* id, int timeSpan = 10)
{
    return QByteArray("<Channel ChannelId=\"") + id + "\" StreamType=\"1\" TimeSpan=\"" + QByteArray::number(timeSpan)
           + "\" PrePosition=\"-1\"/>";
}

// The channels go into window 0, and windows above 1 adds empty elements for the rest: 3 gives
// WndNo 1 and 2 without channels. With empty channels, window 0 is still there, as the writer puts
// an element for each window it counts.
QByteArray OneWindowTask(const char* name, const QByteArray& channels, int windows = 1)
{
    QByteArray xml = QByteArray("<Task name=\"") + name + "\" windows=\"" + QByteArray::number(windows)
                     + "\" spantime=\"10\">" + kSplit;
    xml += "<Window WndNo=\"0\">" + channels + "</Window>";
    for (int w = 1; w < windows; ++w)
        xml += "<Window WndNo=\"" + QByteArray::number(w) + "\"/>";
    return xml + "</Task>";
}

// The tail holds both schedules. Its default is what the writer gives for a plan without any, so
// only rows about schedules need to pass their own.
QByteArray PlanXml(const char* name, const QByteArray& body, const QByteArray& tail = "<DayPlan/>" + kEmptyWeek)
{
    return QByteArray("<Plan planname=\"") + name + "\">" + body + tail + "</Plan>";
}

// The flag is passed as text because it goes straight into the attribute; "false" means that the
// day schedules apply.
QByteArray SchemeXml(const QByteArray& plans, const char* week = "false")
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><MonitorPlanScheme version=\"2.0\" BeWeekPlan=\"")
           + week + "\">" + plans + "</MonitorPlanScheme>";
}

// The text the writer gives for a document: tab indentation, one element per line.
QByteArray Written(const QByteArray& xml)
{
    pugi::xml_document document;
    // parse_default leaves the XML declaration out. Without parse_declaration the saved text would
    // get pugixml's own declaration, which lacks the encoding, and no comparison would match.
    // Broken expected XML comes back as a readable text, so the comparison fails and shows the
    // reason.
    if (!document.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default | pugi::parse_declaration))
        return "unparsable expectation";
    std::ostringstream text;
    document.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    return QByteArray::fromStdString(text.str());
}

MonitorTask_t MakeTask(const QString& name)
{
    MonitorTask_t task;
    task.strName = name;
    return task;
}

// The tasks are named t1, t2 and so on, so 2 gives t1 and t2, and 0 leaves the list empty. Their
// other fields stay as MonitorTask_t sets them.
TaskPlanInfo_t MakePlan(const QString& name, int tasks = 0)
{
    TaskPlanInfo_t plan;
    plan.strPlanName = name;
    for (int i = 1; i <= tasks; ++i)
        plan.lstTasks.append(MakeTask(QStringLiteral("t%1").arg(i)));
    return plan;
}

class RecordingListener : public IMonitorPlanListener
{
public:
    int OnMonitorPlanChange() override
    {
        // Calling an empty std::function throws, and a test may set onChange back to nullptr while
        // it goes on counting.
        if (onChange)
            onChange();
        // Counted after the callback, so code inside onChange still sees the number of earlier
        // calls.
        ++calls;
        return 0;
    }
    std::function<void()> onChange;
    int calls = 0;
};

// A store of plans "A" (t1, t2, t3), "B" (none) and "Full" (50 tasks), loaded from a file in a folder
// of its own, with a listener that counts.
struct StoreRig
{
    // The order of the members matters. path is built from dir, so dir comes first. Destruction
    // runs backwards, so the store, whose destructor saves to its remembered path, goes while the
    // folder still exists.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("TaskScheme.xml"));
    TaskPlanSchemeManager store;
    RecordingListener listener;

    StoreRig()
    {
        // Full is filled to MaxTaskCount with f1, f2 and so on, which lets a single added task run
        // into the limit.
        QByteArray full;
        for (int i = 1; i <= TaskPlanSchemeManager::MaxTaskCount; ++i)
            full += OneWindowTask(QByteArray("f" + QByteArray::number(i)).constData(), QByteArray());
        WriteAll(path, SchemeXml(PlanXml("A", OneWindowTask("t1", "") + OneWindowTask("t2", "") + OneWindowTask("t3", ""))
                                 + PlanXml("B", "") + PlanXml("Full", full)));
        // The load also rewrites the file in the writer's form, so from here on the file no longer
        // has the text written above.
        store.LoadScheme(QFile::encodeName(path).constData());
        // Added after the load, so that nothing the load does can reach the listener.
        store.AddListener(&listener);
    }
    // The result code is dropped: for a plan that does not exist the list is simply empty.
    QStringList Tasks(const QString& plan)
    {
        QStringList names;
        store.GetAllTaskNames(plan, &names);
        return names;
    }
    // What a failing operation must leave alone: the file and the listener's count.
    void Mark()
    {
        // Taken after the load has rewritten the file. An operation that saves without changing
        // anything would therefore give the same bytes, and a difference means that the content
        // changed.
        before = ReadAll(path);
        listener.calls = 0;
    }
    // The file as Mark last saw it; empty until Mark has been called.
    QByteArray before;
    QStringList Plans()
    {
        QStringList names;
        store.GetAllPlanNames(&names);
        return names;
    }
};

using Operation = std::function<int(StoreRig&)>;
} // namespace

// Lets a std::function travel through the QVariant of a test table, which addColumn and QFETCH
// need. The macro specializes a Qt template and so has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Operation)

class TestTaskPlanSchemeManager : public QObject
{
    Q_OBJECT
private slots:
    void brokenFileGivesMinus20AndIsReplacedByAnEmptyScheme();
    void damagedFileIsKeptBeforeItIsOverwritten_data();
    void damagedFileIsKeptBeforeItIsOverwritten();
    void savedSchemeReloadsWithItsPlans();
    void writingToAnUnwritablePathGivesMinus19();
    void filesAreCheckedAndRewritten_data();
    void filesAreCheckedAndRewritten();
    void resultCodes_data();
    void resultCodes();
    void addTasksKeepsWhatFitsBeforeThePlanIsFull();
    // Qt Test looks for the rows in the slot with the test's name plus _data. Forwarding gives
    // both tests the same rows, so an operation added to the table is also tried on a full disk.
    void changesTheFileDoesNotTakeAreTakenBack_data() { resultCodes_data(); }
    void changesTheFileDoesNotTakeAreTakenBack();
    void listenersHearOfAChangeOnceTheFileHoldsIt();
    void schedulesAreWrittenInPairs();
};

void TestTaskPlanSchemeManager::brokenFileGivesMinus20AndIsReplacedByAnEmptyScheme()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TaskScheme.xml"));
    // Neither element is closed, so the text does not parse as XML.
    QVERIFY(WriteAll(path, "<MonitorPlanScheme><Plan planname=\"x\">"));
    const QByteArray local = QFile::encodeName(path);
    {
        TaskPlanSchemeManager store;
        QCOMPARE(store.LoadScheme(local.constData()), -20);
        // Even a failed load remembers its path, unlike a failed save. That is why the store will
        // later write here.
        QCOMPARE(store.LastPath(), local.toStdString());
        // A file that does not exist gives the same code as one that cannot be read.
        QCOMPARE(store.LoadScheme(QFile::encodeName(dir.filePath(QStringLiteral("missing.xml"))).constData()), -20);
        // Loaded once more so that the remembered path is the broken file again, and not
        // missing.xml, when the store is destroyed.
        QCOMPARE(store.LoadScheme(local.constData()), -20);
        QCOMPARE(store.GetPlanCount(), 0);
        // The destructor's save (null path) writes the empty scheme in place of the unreadable file.
    }
    // Read after the block, because the save under test happens in the destructor.
    const QByteArray text = ReadAll(path);
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The element closes itself, which shows that no plan was written into it.
    QVERIFY(text.contains("<MonitorPlanScheme version=\"2.0\" BeWeekPlan=\"false\" />"));
    TaskPlanSchemeManager again;
    // An empty scheme counts as a good file: the result is 0 and not -20, although both leave the
    // store without plans.
    QCOMPARE(again.LoadScheme(local.constData()), 0);
}

void TestTaskPlanSchemeManager::damagedFileIsKeptBeforeItIsOverwritten_data()
{
    // The rows here give a name and the damaged bytes. The test also fetches a column called
    // backup, which has to come from AddRows.
    DamageCases::AddRows({
        {"emptied", QByteArray()},
        {"cut", kScheme.left(kScheme.size() / 2)},
        {"garbage", TestFiles::Garbage()},
        {"another root", "<?xml version=\"1.0\"?><ClientConfig BeWeekPlan=\"true\"><Plan planname=\"P\"/></ClientConfig>"},
    });
}

void TestTaskPlanSchemeManager::damagedFileIsKeptBeforeItIsOverwritten()
{
    QFETCH(QByteArray, damaged);
    QFETCH(bool, backup);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TaskScheme.xml"));
    const QByteArray local = QFile::encodeName(path);
    QVERIFY(WriteAll(path, kScheme));
    // The copy is made between the two writes, while the file is still good. After the damage
    // there would be nothing useful to restore from.
    if (backup)
        Facetta::VudeveFun::BackupConfigFile(path);
    QVERIFY(WriteAll(path, damaged));
    // Takes away notes left by earlier work, so that the check for one note further down sees what
    // this load reports.
    Facetta::DamagedStores::TakeNotes();

    TaskPlanSchemeManager store;
    // With a backup the load answers 0 and brings back the one plan, Lobby. Without one it answers
    // -20 and the store is empty. For the row with another root this also shows that its plan P is
    // not taken over, although the XML is well formed.
    QCOMPARE(store.LoadScheme(local.constData()), backup ? 0 : -20);
    QCOMPARE(store.GetPlanCount(), backup ? 1 : 0);
    // Exactly one copy is kept and it holds the damaged bytes unchanged, even when the damaged
    // file was empty.
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
    const QString wrong = DamageCases::OneNoteMismatch(path, backup);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // The next save writes a whole scheme in the file's place; the kept copy stays as it was, and loading
    // what was written keeps no second copy.
    QCOMPARE(store.SaveScheme(nullptr), 0);
    // Even the empty scheme loads with 0 here, because what lies in the file is now a whole scheme
    // and no longer the damage.
    QCOMPARE(store.LoadScheme(local.constData()), 0);
    QCOMPARE(store.GetPlanCount(), backup ? 1 : 0);
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
    QVERIFY(Facetta::DamagedStores::TakeNotes().isEmpty());
}

void TestTaskPlanSchemeManager::savedSchemeReloadsWithItsPlans()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("TaskScheme.xml"));
    const QString second = dir.filePath(QStringLiteral("Copy.xml"));
    QVERIFY(WriteAll(first, kScheme));
    TaskPlanSchemeManager store;
    QCOMPARE(store.LoadScheme(QFile::encodeName(first).constData()), 0);
    QCOMPARE(store.SaveScheme(QFile::encodeName(second).constData()), 0);
    // A save that succeeds moves the remembered path, so a later save with a null path would go to
    // the copy.
    QCOMPARE(store.LastPath(), QFile::encodeName(second).toStdString());

    const QByteArray saved = ReadAll(second);
    // Checks the nesting by its tabs: one before a plan and two before a task.
    QVERIFY(saved.contains("\n\t<Plan planname=\"Lobby\">\n\t\t<Task name=\"t1\""));
    QVERIFY(saved.contains("ChannelId=\"9000000000$1$0$1\""));
    QVERIFY(saved.contains("BeWeekPlan=\"true\""));
    // The load has already rewritten the file it read in the same form.
    QCOMPARE(ReadAll(first), saved);

    TaskPlanSchemeManager reloaded;
    QCOMPARE(reloaded.LoadScheme(QFile::encodeName(second).constData()), 0);
    const QString third = dir.filePath(QStringLiteral("Third.xml"));
    QCOMPARE(reloaded.SaveScheme(QFile::encodeName(third).constData()), 0);
    // A second round of load and save gives the same bytes, so the written form loses nothing that
    // the reader takes in and adds nothing new.
    QCOMPARE(ReadAll(third), saved);
}

void TestTaskPlanSchemeManager::writingToAnUnwritablePathGivesMinus19()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("TaskScheme.xml"));
    QVERIFY(WriteAll(good, kScheme));
    TaskPlanSchemeManager store;
    QCOMPARE(store.LoadScheme(QFile::encodeName(good).constData()), 0);
    // The folders in this path do not exist, and the save does not create them.
    const QByteArray bad = QFile::encodeName(dir.filePath(QStringLiteral("no/such/folder/TaskScheme.xml")));
    QCOMPARE(store.SaveScheme(bad.constData()), -19);
    // A failed save does not move the remembered path.
    QCOMPARE(store.LastPath(), QFile::encodeName(good).toStdString());
    // A null path means the remembered one. Had the failed save moved it, this would give -19
    // again.
    QCOMPARE(store.SaveScheme(nullptr), 0);
}

// Each row pairs an input file with what the load has to leave in its place. The expected XML may
// be written without line breaks, as Written lays it out before the comparison.
void TestTaskPlanSchemeManager::filesAreCheckedAndRewritten_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("rewritten");
    QTest::addColumn<bool>("unknownIdMessage");

    const QByteArray good = Chan("1$1$0$0");
    // The second P goes as a whole: its task b is not merged into the first P.
    QTest::newRow("duplicate plan names: the first stays")
        << SchemeXml(PlanXml("P", OneWindowTask("a", good)) + PlanXml("P", OneWindowTask("b", good)) + PlanXml("Q", ""))
        << SchemeXml(PlanXml("P", OneWindowTask("a", good)) + PlanXml("Q", "")) << false;
    QTest::newRow("duplicate task names: the first stays")
        << SchemeXml(PlanXml("P", OneWindowTask("a", good) + OneWindowTask("a", Chan("2$1$0$0")) + OneWindowTask("b", good)))
        << SchemeXml(PlanXml("P", OneWindowTask("a", good) + OneWindowTask("b", good))) << false;
    QTest::newRow("stay times of 0 or less read 10")
        << SchemeXml(PlanXml("P", OneWindowTask("a", Chan("1$1$0$0", 0) + Chan("2$1$0$0", -3) + Chan("3$1$0$0", 7))))
        << SchemeXml(PlanXml("P", OneWindowTask("a", Chan("1$1$0$0", 10) + Chan("2$1$0$0", 10) + Chan("3$1$0$0", 7))))
        << false;
    // Task a keeps its second channel. Task b loses its only one, yet window 0 is still written,
    // empty, because the task counts one window.
    QTest::newRow("an empty ChannelId goes, and its window with it")
        << SchemeXml(PlanXml("P", OneWindowTask("a", Chan("") + good) + OneWindowTask("b", Chan(""))))
        << SchemeXml(PlanXml("P", OneWindowTask("a", good) + OneWindowTask("b", ""))) << false;
    // The ids have one part and five parts where a good one has four. Both stay in the file: a
    // malformed id is reported, while an empty one is removed.
    QTest::newRow("a malformed ChannelId stays and is reported")
        << SchemeXml(PlanXml("P", OneWindowTask("a", Chan("12") + Chan("1$1$0$0$9"))))
        << SchemeXml(PlanXml("P", OneWindowTask("a", Chan("12") + Chan("1$1$0$0$9")))) << true;
    // Days run from 0 to 6. Reading stops at the 7, so day 1, which comes before it, keeps its
    // interval, and day 6, which comes after it, is written empty although its own number is good.
    QTest::newRow("DayInWeek 7 ends the week plan")
        << SchemeXml(PlanXml("P", "", "<DayPlan/><WeekPlan><Day DayInWeek=\"1\"><TimeInterval BeginTime=\"01:00:00\" EndTime=\"02:00:00\"/></Day>"
                                      "<Day DayInWeek=\"7\"/><Day DayInWeek=\"6\"><TimeInterval BeginTime=\"03:00:00\" EndTime=\"04:00:00\"/></Day>"
                                      "</WeekPlan>"), "true")
        << SchemeXml(PlanXml("P", "", "<DayPlan/><WeekPlan><Day DayInWeek=\"0\"/><Day DayInWeek=\"1\"><TimeInterval BeginTime=\"01:00:00\" "
                                      "EndTime=\"02:00:00\"/></Day><Day DayInWeek=\"2\"/><Day DayInWeek=\"3\"/><Day DayInWeek=\"4\"/>"
                                      "<Day DayInWeek=\"5\"/><Day DayInWeek=\"6\"/></WeekPlan>"), "true")
        << false;
    // With a count of 2 the windows 0 and 1 are written, 0 being empty. Window 5 lies outside the
    // count, and its channel is lost with it.
    QTest::newRow("channels under WndNo beyond windows are not written")
        << SchemeXml(PlanXml("P", QByteArray("<Task name=\"a\" windows=\"2\" spantime=\"10\">") + kSplit
                                      + "<Window WndNo=\"1\">" + good + "</Window><Window WndNo=\"5\">" + Chan("9$1$0$0")
                                      + "</Window></Task>"))
        << SchemeXml(PlanXml("P", QByteArray("<Task name=\"a\" windows=\"2\" spantime=\"10\">") + kSplit
                                      + "<Window WndNo=\"0\"/><Window WndNo=\"1\">" + good + "</Window></Task>"))
        << false;
    // Window 0 with the good channel and 63 empty ones, the most that the writer puts for a task.
    // Two of the rows below expect this list.
    QByteArray windows64;
    for (int w = 0; w < 64; ++w)
        windows64 += "<Window WndNo=\"" + QByteArray::number(w) + "\"" + (w == 0 ? ">" + good + "</Window>" : "/>");
    // The wrong count itself stays in the attribute; what is limited is the number of Window
    // elements. Without the limit a small damaged file would make the writer put two thousand
    // million of them.
    QTest::newRow("a damaged window count writes no more windows than a split has")
        << SchemeXml(PlanXml("P", QByteArray("<Task name=\"a\" windows=\"2000000000\" spantime=\"10\">") + kSplit
                                      + "<Window WndNo=\"0\">" + good + "</Window></Task>"))
        << SchemeXml(PlanXml("P", QByteArray("<Task name=\"a\" windows=\"2000000000\" spantime=\"10\">") + kSplit
                                      + windows64 + "</Task>"))
        << false;
    // The begin time is kept with an empty end. This differs from a schedule set in memory with an
    // odd number of times, where the last one is not written.
    QTest::newRow("a missing time is written empty")
        << SchemeXml(PlanXml("P", "", "<DayPlan><TimeInterval BeginTime=\"08:00:00\" EndTime=\"12:00:00\"/>"
                                      "<TimeInterval BeginTime=\"13:00:00\"/></DayPlan>" + kEmptyWeek))
        << SchemeXml(PlanXml("P", "", "<DayPlan><TimeInterval BeginTime=\"08:00:00\" EndTime=\"12:00:00\"/>"
                                      "<TimeInterval BeginTime=\"13:00:00\" EndTime=\"\"/></DayPlan>" + kEmptyWeek))
        << false;
    // The count is taken from the highest window that holds a channel, here 2, which makes 3.
    // Window 1 lies in between and is written empty.
    QTest::newRow("a task without its window count keeps every window that holds a channel")
        << SchemeXml(PlanXml("P", QByteArray("<Task name=\"a\" spantime=\"10\">") + kSplit + "<Window WndNo=\"0\">"
                                      + good + "</Window><Window WndNo=\"2\">" + Chan("9$1$0$0") + "</Window></Task>"))
        << SchemeXml(PlanXml("P", QByteArray("<Task name=\"a\" windows=\"3\" spantime=\"10\">") + kSplit
                                      + "<Window WndNo=\"0\">" + good + "</Window><Window WndNo=\"1\"/><Window WndNo=\"2\">"
                                      + Chan("9$1$0$0") + "</Window></Task>"))
        << false;
    // One more than 2147483647 does not fit an int, so taking the highest window plus one would
    // overflow. The count becomes 64 instead, and the channel of the far window is not written.
    QTest::newRow("a task without its window count whose last window is the last number a count holds")
        << SchemeXml(PlanXml("P", QByteArray("<Task name=\"a\" spantime=\"10\">") + kSplit + "<Window WndNo=\"0\">"
                                      + good + "</Window><Window WndNo=\"2147483647\">" + Chan("9$1$0$0")
                                      + "</Window></Task>"))
        << SchemeXml(PlanXml("P", QByteArray("<Task name=\"a\" windows=\"64\" spantime=\"10\">") + kSplit
                                      + windows64 + "</Task>"))
        << false;
}

void TestTaskPlanSchemeManager::filesAreCheckedAndRewritten()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, rewritten);
    QFETCH(bool, unknownIdMessage);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TaskScheme.xml"));
    QVERIFY(WriteAll(path, file));
    // Has to be set before the load that gives the message. It also makes the test fail when the
    // message does not come.
    if (unknownIdMessage)
        QTest::ignoreMessage(QtDebugMsg, "TaskPlanSchemeManager::CheckTaskPlan  unknown strChnlId!");
    TaskPlanSchemeManager store;
    QCOMPARE(store.LoadScheme(QFile::encodeName(path).constData()), 0);
    // The load rewrites the file at once.
    QCOMPARE(ReadAll(path), Written(rewritten));
    // And what it wrote reads back as the same.
    TaskPlanSchemeManager again;
    // Loading its own output has to be a fixed point; otherwise a scheme would drift a little with
    // each start.
    QCOMPARE(again.LoadScheme(QFile::encodeName(path).constData()), 0);
    QCOMPARE(ReadAll(path), Written(rewritten));
}

// The rows fix what the codes mean: -12 no such plan, -13 no such task, -14 plan name in use, -15
// task name in use, -16 too many plans, -17 plan is full, -18 an empty, null or otherwise unusable
// argument. Where two of them apply, a row fixes which check comes first. The changes column says
// whether the file and the listener must notice.
void TestTaskPlanSchemeManager::resultCodes_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("changes");

    const QString a = QStringLiteral("A");
    const QString none = QStringLiteral("None");
    const QString full = QStringLiteral("Full");
    // The operations run long after this function has returned, so they capture the names by value
    // and get the rig of their own row as an argument.
    auto row = [](const char* name, Operation op, int expected, bool changes = false) {
        QTest::newRow(name) << op << expected << changes;
    };
    // Tasks.
    row("AddTask", [=](StoreRig& r) { return r.store.AddTask(a, MakeTask("t4")); }, 0, true);
    row("AddTask empty plan name", [](StoreRig& r) { return r.store.AddTask(QString(), MakeTask("t4")); }, -18);
    row("AddTask empty task name", [=](StoreRig& r) { return r.store.AddTask(a, MakeTask(QString())); }, -18);
    row("AddTask missing plan", [=](StoreRig& r) { return r.store.AddTask(none, MakeTask("t4")); }, -12);
    row("AddTask used name", [=](StoreRig& r) { return r.store.AddTask(a, MakeTask("t2")); }, -15);
    row("AddTask full plan", [=](StoreRig& r) { return r.store.AddTask(full, MakeTask("new")); }, -17);
    // Both reasons apply, and the used name is reported. InsertTask answers the other way round,
    // with -17 for the same situation.
    row("AddTask full plan, used name", [=](StoreRig& r) { return r.store.AddTask(full, MakeTask("f1")); }, -15);
    // The used name t2 and the empty name are passed over without an error; t9 alone is added, and
    // that is enough for 0.
    row("AddTasks", [=](StoreRig& r) { return r.store.AddTasks(a, {MakeTask("t2"), MakeTask(QString()), MakeTask("t9")}); }, 0, true);
    row("AddTasks empty list", [=](StoreRig& r) { return r.store.AddTasks(a, {}); }, -18);
    row("AddTasks missing plan", [=](StoreRig& r) { return r.store.AddTasks(none, {MakeTask("t9")}); }, -12);
    row("AddTasks full plan", [=](StoreRig& r) { return r.store.AddTasks(full, {MakeTask("new")}); }, -17);
    // A task's own name does not count as used. The names stay the same here, so the bare task has
    // to differ from the loaded one in its other fields for the file to change.
    row("ModifyTask keeping its name", [=](StoreRig& r) { return r.store.ModifyTask(a, "t2", MakeTask("t2")); }, 0, true);
    row("ModifyTask to a free name", [=](StoreRig& r) { return r.store.ModifyTask(a, "t2", MakeTask("t7")); }, 0, true);
    row("ModifyTask to another's name", [=](StoreRig& r) { return r.store.ModifyTask(a, "t2", MakeTask("t3")); }, -15);
    row("ModifyTask missing task", [=](StoreRig& r) { return r.store.ModifyTask(a, "t8", MakeTask("t8")); }, -13);
    row("ModifyTask missing plan", [=](StoreRig& r) { return r.store.ModifyTask(none, "t2", MakeTask("t2")); }, -12);
    row("ModifyTask empty old name", [=](StoreRig& r) { return r.store.ModifyTask(a, QString(), MakeTask("t2")); }, -18);
    row("InsertTask", [=](StoreRig& r) { return r.store.InsertTask(a, "t2", MakeTask("t0")); }, 0, true);
    // An unknown anchor is not an error: the task goes to the end of the plan and no -13 is given.
    row("InsertTask missing anchor appends", [=](StoreRig& r) { return r.store.InsertTask(a, "zz", MakeTask("t0")); }, 0, true);
    row("InsertTask used name", [=](StoreRig& r) { return r.store.InsertTask(a, "t2", MakeTask("t3")); }, -15);
    row("InsertTask full plan, used name", [=](StoreRig& r) { return r.store.InsertTask(full, "f2", MakeTask("f1")); }, -17);
    row("InsertTask missing plan", [=](StoreRig& r) { return r.store.InsertTask(none, "t2", MakeTask("t0")); }, -12);
    row("DeleteTask", [=](StoreRig& r) { return r.store.DeleteTask(a, "t1"); }, 0, true);
    row("DeleteTask missing task", [=](StoreRig& r) { return r.store.DeleteTask(a, "t9"); }, -13);
    row("DeleteTask missing plan", [=](StoreRig& r) { return r.store.DeleteTask(none, "t1"); }, -12);
    row("SwapTask", [=](StoreRig& r) { return r.store.SwapTask(a, "t1", "t3"); }, 0, true);
    row("SwapTask equal names", [=](StoreRig& r) { return r.store.SwapTask(a, "t1", "t1"); }, -18);
    // The names are compared before the plan is looked up, hence -18 and not -12.
    row("SwapTask equal names of a missing plan", [=](StoreRig& r) { return r.store.SwapTask(none, "x", "x"); }, -18);
    row("SwapTask missing task", [=](StoreRig& r) { return r.store.SwapTask(a, "t1", "t9"); }, -13);
    row("SwapTask missing plan", [=](StoreRig& r) { return r.store.SwapTask(none, "t1", "t2"); }, -12);
    // Plans.
    row("AddTaskPlan", [](StoreRig& r) { return r.store.AddTaskPlan(MakePlan("C", 2)); }, 0, true);
    row("AddTaskPlan empty name", [](StoreRig& r) { return r.store.AddTaskPlan(MakePlan(QString())); }, -18);
    row("AddTaskPlan used name", [](StoreRig& r) { return r.store.AddTaskPlan(MakePlan("B")); }, -14);
    // Fills the store up from its three plans, starting with P3. B is in use as well, but the
    // limit is checked first, so the answer is -16 and not -14.
    row("AddTaskPlan eleventh, used name", [](StoreRig& r) {
        for (int i = r.store.GetPlanCount(); i < TaskPlanSchemeManager::MaxPlanCount; ++i)
            r.store.AddTaskPlan(MakePlan(QStringLiteral("P%1").arg(i)));
        // Filling the store has changed the file and called the listener, so the starting point is
        // taken anew just before the call under test.
        r.Mark();
        return r.store.AddTaskPlan(MakePlan("B"));
    }, -16);
    row("ModifyTaskPlan keeping its name", [](StoreRig& r) { return r.store.ModifyTaskPlan("B", MakePlan("B", 1)); }, 0, true);
    row("ModifyTaskPlan to another's name", [](StoreRig& r) { return r.store.ModifyTaskPlan("B", MakePlan("A")); }, -14);
    row("ModifyTaskPlan missing plan", [](StoreRig& r) { return r.store.ModifyTaskPlan("None", MakePlan("None")); }, -12);
    row("ModifyTaskPlan empty new name", [](StoreRig& r) { return r.store.ModifyTaskPlan("B", MakePlan(QString())); }, -18);
    row("DeleteTaskPlan", [](StoreRig& r) { return r.store.DeleteTaskPlan("A"); }, 0, true);
    // Plan names are case sensitive: the store has A but no a.
    row("DeleteTaskPlan missing plan", [](StoreRig& r) { return r.store.DeleteTaskPlan("a"); }, -12);
    row("DeleteTaskPlan empty name", [](StoreRig& r) { return r.store.DeleteTaskPlan(QString()); }, -18);
    // The rig's file has BeWeekPlan false, so the store starts in day mode and this call switches
    // it to week mode. The result is the flag after the call, so 0 stands for success here.
    row("SetDayPlan", [](StoreRig& r) { return r.store.SetDayPlan(false) ? 1 : 0; }, 0, true);
    // Several plans in one write: one announcement, and nothing of a change that names a missing plan.
    row("ModifyTaskPlans", [](StoreRig& r) { return r.store.ModifyTaskPlans({MakePlan("A", 1), MakePlan("B", 2)}, false); }, 0, true);
    // A comes first and exists, so its turn would come before the missing plan is reached. The
    // test then checks that A still has its three tasks.
    row("ModifyTaskPlans missing plan", [](StoreRig& r) { return r.store.ModifyTaskPlans({MakePlan("A", 1), MakePlan("None")}, false); }, -12);
    row("ModifyTaskPlans empty name", [](StoreRig& r) { return r.store.ModifyTaskPlans({MakePlan("A", 1), MakePlan(QString())}, true); }, -18);
    // Names that are not found are passed over as long as at least one is; with none found the
    // next row gets -12.
    row("DeleteTaskPlans", [](StoreRig& r) { return r.store.DeleteTaskPlans({"B", "None", "A"}); }, 0, true);
    row("DeleteTaskPlans none found", [](StoreRig& r) { return r.store.DeleteTaskPlans({"None", QString()}); }, -12);
    row("DeleteTaskPlans empty list", [](StoreRig& r) { return r.store.DeleteTaskPlans({}); }, -18);
    // Reads.
    row("GetAllPlanNames null", [](StoreRig& r) { return r.store.GetAllPlanNames(nullptr); }, -18);
    row("GetTaskPlan missing plan", [](StoreRig& r) { TaskPlanInfo_t p; return r.store.GetTaskPlan("None", &p); }, -12);
    row("GetTaskPlan null", [](StoreRig& r) { return r.store.GetTaskPlan("A", nullptr); }, -18);
    // The list starts with a stale name to show that it is emptied even when the plan is missing.
    // 99 is used by no expected result, so a wrong list makes the row fail.
    row("GetAllTaskNames missing plan empties the list", [](StoreRig& r) {
        QStringList names{QStringLiteral("stale")};
        const int result = r.store.GetAllTaskNames("None", &names);
        return names.isEmpty() ? result : 99;
    }, -12);
    row("GetTask", [](StoreRig& r) { MonitorTask_t t; return r.store.GetTask("A", "t2", &t) == 0 && t.strName == "t2" ? 0 : 99; }, 0);
    row("GetTask missing task", [](StoreRig& r) { MonitorTask_t t; return r.store.GetTask("A", "t9", &t); }, -13);
    row("GetTask missing plan", [](StoreRig& r) { MonitorTask_t t; return r.store.GetTask("None", "t1", &t); }, -12);
    row("GetTask null", [](StoreRig& r) { return r.store.GetTask("A", "t1", nullptr); }, -18);
    row("AddListener null", [](StoreRig& r) { return r.store.AddListener(nullptr); }, -18);
    row("RemoveListener null", [](StoreRig& r) { return r.store.RemoveListener(nullptr); }, -18);
}

void TestTaskPlanSchemeManager::resultCodes()
{
    QFETCH(Operation, operation);
    QFETCH(int, expected);
    QFETCH(bool, changes);
    StoreRig rig;
    // Shows that the rig was written and loaded; otherwise many rows would fail with a misleading
    // -12.
    QCOMPARE(rig.store.GetPlanCount(), 3);
    rig.Mark();
    QCOMPARE(operation(rig), expected);
    if (changes) {
        // One operation makes one call, also where it changes several plans or tasks.
        QCOMPARE(rig.listener.calls, 1);
        // What the store holds now is what the file holds.
        TaskPlanSchemeManager reread;
        QCOMPARE(reread.LoadScheme(QFile::encodeName(rig.path).constData()), 0);
        QStringList names;
        reread.GetAllPlanNames(&names);
        // Compares the order as well, so a plan that lands in another place in the file is
        // noticed.
        QCOMPARE(names, rig.Plans());
        for (const QString& plan : names) {
            QStringList tasks;
            reread.GetAllTaskNames(plan, &tasks);
            QCOMPARE(tasks, rig.Tasks(plan));
        }
        QCOMPARE(reread.IsDayPlan(), rig.store.IsDayPlan());
        QVERIFY(ReadAll(rig.path) != rig.before);
    } else {
        // Rows that only read come here too, including the one that expects 0.
        QCOMPARE(rig.listener.calls, 0);
        QCOMPARE(rig.Tasks(QStringLiteral("A")), (QStringList{"t1", "t2", "t3"}));
        QCOMPARE(ReadAll(rig.path), rig.before);
    }
}

void TestTaskPlanSchemeManager::addTasksKeepsWhatFitsBeforeThePlanIsFull()
{
    StoreRig rig;
    // Two deletions leave 48 tasks and so room for exactly two.
    QCOMPARE(rig.store.DeleteTask(QStringLiteral("Full"), QStringLiteral("f50")), 0);
    QCOMPARE(rig.store.DeleteTask(QStringLiteral("Full"), QStringLiteral("f49")), 0);
    rig.listener.calls = 0;
    // f1 is in use and passed over, x makes 49, the second x is passed over, y makes 50 and z no
    // longer fits. The -17 reports z; x and y stay in the plan.
    QCOMPARE(rig.store.AddTasks(QStringLiteral("Full"), {MakeTask("f1"), MakeTask("x"), MakeTask("x"), MakeTask("y"), MakeTask("z")}), -17);
    // Index 47 is the 48th task, f48, followed by the two new ones.
    QCOMPARE(rig.Tasks(QStringLiteral("Full")).mid(47), (QStringList{"f48", "x", "y"}));
    // The listener is called although the result is an error, because part of the list went in.
    QCOMPARE(rig.listener.calls, 1);
    QVERIFY(ReadAll(rig.path).contains("<Task name=\"y\""));

    // Order of play after inserts and swaps.
    QCOMPARE(rig.store.InsertTask(QStringLiteral("A"), QStringLiteral("t1"), MakeTask("t0")), 0);
    QCOMPARE(rig.store.SwapTask(QStringLiteral("A"), QStringLiteral("t0"), QStringLiteral("t3")), 0);
    // The insert puts t0 in front of its anchor, giving t0, t1, t2, t3. The swap then exchanges
    // the first and the last.
    QCOMPARE(rig.Tasks(QStringLiteral("A")), (QStringList{"t3", "t1", "t2", "t0"}));
}

void TestTaskPlanSchemeManager::changesTheFileDoesNotTakeAreTakenBack()
{
    QFETCH(Operation, operation);
    QFETCH(bool, changes);
    // Rows that change nothing write nothing, so a full disk makes no difference to them.
    if (!changes)
        return;
    StoreRig rig;
    rig.Mark();
    // Plans, tasks and mode are noted separately from the file, since a failed write has to be
    // undone in memory too.
    const QStringList plans = rig.Plans();
    const QStringList tasks = rig.Tasks(QStringLiteral("A"));
    const bool day = rig.store.IsDayPlan();
    int result = 0;
    {
        // No scheme file fits on the disk any more.
        const FileSizeLimit full(64);
        // Were the limit not in force, the operation would succeed and the checks below would
        // blame the store.
        QVERIFY(full.IsSet());
        result = operation(rig);
    }
    // SetDayPlan answers the flag it leaves.
    QCOMPARE(result, QByteArray(QTest::currentDataTag()) == "SetDayPlan" ? 1 : -19);
    QCOMPARE(rig.listener.calls, 0);
    QCOMPARE(rig.Plans(), plans);
    QCOMPARE(rig.Tasks(QStringLiteral("A")), tasks);
    QCOMPARE(rig.store.IsDayPlan(), day);
    QCOMPARE(ReadAll(rig.path), rig.before);

    // With room again the same change goes in.
    operation(rig);
    // Exactly one call in total: the failed attempt leaves no announcement behind to be made
    // later.
    QCOMPARE(rig.listener.calls, 1);
    QVERIFY(ReadAll(rig.path) != rig.before);
}

void TestTaskPlanSchemeManager::listenersHearOfAChangeOnceTheFileHoldsIt()
{
    StoreRig rig;
    RecordingListener second;
    QStringList order;
    // A QCOMPARE that fails in here returns from the lambda alone. The test is still marked as
    // failed, but it runs on.
    auto observe = [&rig, &order](const QString& who) {
        order << who;
        // A listener reads the change from the store, and the file holds it already.
        TaskPlanInfo_t plan;
        QCOMPARE(rig.store.GetTaskPlan(QStringLiteral("C"), &plan), 0);
        QCOMPARE(plan.lstTasks.size(), 2);
        QVERIFY(ReadAll(rig.path).contains("planname=\"C\""));
    };
    rig.listener.onChange = [&] { observe(QStringLiteral("first")); };
    second.onChange = [&] { observe(QStringLiteral("second")); };
    QCOMPARE(rig.store.AddListener(&second), 0);
    QCOMPARE(rig.store.AddListener(&rig.listener), 0); // already there: keeps its place

    QCOMPARE(rig.store.AddTaskPlan(MakePlan(QStringLiteral("C"), 2)), 0);
    // Each name appears once, so adding the first listener again did not make it hear the change
    // twice.
    QCOMPARE(order, (QStringList{"first", "second"}));
    QVERIFY(ReadAll(rig.path).contains("planname=\"C\""));

    // A removed listener hears nothing more.
    QCOMPARE(rig.store.RemoveListener(&second), 0);
    // The observer expects plan C, which the next call deletes. Only the count is wanted from here
    // on.
    rig.listener.onChange = nullptr;
    QCOMPARE(rig.store.DeleteTaskPlan(QStringLiteral("C")), 0);
    QCOMPARE(second.calls, 1);
    // One call for adding C and one for deleting it; the removed listener stayed at one.
    QCOMPARE(rig.listener.calls, 2);
}

void TestTaskPlanSchemeManager::schedulesAreWrittenInPairs()
{
    StoreRig rig;
    TaskPlanInfo_t plan = MakePlan(QStringLiteral("B"));
    // 08:00 and 12:00 make a pair. 13:00 has no end and is not written. The list for day 6 below
    // ends in a single time in the same way.
    plan.lstDayPlan = {QTime(8, 0), QTime(12, 0), QTime(13, 0)};
    plan.arrWeekPlan[6] = {QTime(1, 0), QTime(2, 0, 30), QTime(3, 0)};
    QCOMPARE(rig.store.ModifyTaskPlan(QStringLiteral("B"), plan), 0);
    const QByteArray text = ReadAll(rig.path);
    // Cuts out plan B alone, so that the count below cannot take in intervals of another plan.
    const int from = text.indexOf("<Plan planname=\"B\">");
    const QByteArray written = text.mid(from, text.indexOf("</Plan>", from) - from);
    // One pair from the day schedule and one from day 6; with the two single times there would be
    // four.
    QCOMPARE(written.count("<TimeInterval"), 2);
    QVERIFY(written.contains("<TimeInterval BeginTime=\"08:00:00\" EndTime=\"12:00:00\" />"));
    // The four tabs are the depth of an interval inside a day, a week plan, a plan and the scheme.
    // The seconds have to survive as well.
    QVERIFY(written.contains("<Day DayInWeek=\"6\">\n\t\t\t\t<TimeInterval BeginTime=\"01:00:00\" EndTime=\"02:00:30\" />"));
}

QTEST_GUILESS_MAIN(TestTaskPlanSchemeManager)
#include "tst_taskplanschememanager.moc"
