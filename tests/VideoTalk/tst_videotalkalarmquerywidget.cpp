// The alarm records page against the intercom test site's history: the station's own alarms at once, its
// monitors' in batches, the filters, paging and serial numbers, the picker, refusals, and the export.

#include <algorithm>
#include <memory>
#include <vector>


#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include "VideoTalk/videotalkalarmquerywidget.h"
#include "VideoTalk/videotalkqueryselecttree.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/cvideotalkmanager.h"
#include "meridlogic/idevicemanager.h"
#include "sim/simintercomhistory.h"
#include "support/filedialoganswer.h"
#include "support/intercomsite.h"
#include "support/korvanetestenv.h"
#include "support/shownnode.h"
#include "support/filesizelimit.h"
#include "support/testdeadline.h"

namespace {

using Alarms = std::vector<Sim::IntercomAlarmRecord>;
using AlarmList = std::vector<MeridLogic::VideoTalkAlarmInfo_t>;
// Kept in 64 bits because the tests multiply it by day counts: 30 days are 2592000000 ms, more
// than a 32-bit int can hold.
constexpr qint64 kDayMs = 86400 * 1000LL;
// Positions in the table's model, also used for header sections in the sort checks. The exported
// sheet has its cells in the same order: serial number, time, type, room, device.
enum Column { ColumnSerial = 0, ColumnTime, ColumnType, ColumnRoom, ColumnDevice };

// Gives local time with the largest unit first and fixed widths, so sorting these texts as strings
// sorts them by time. The paging test relies on that when it sorts a page's times with
// std::greater.
QString TimeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A whole second, as the calendar keeps it.
qint64 WholeSecond(qint64 ms)
{
    // Cuts the milliseconds off: 1700000000789 becomes 1700000000000. Tests build their expected
    // history from the same rounded bounds that they set in the calendar, so an alarm at the edge
    // cannot fall in one range and out of the other.
    return ms - ms % 1000;
}

// The Gate station's history in [from, to]: its monitors' alarms (ist) or its own, oldest first.
Alarms GateHistory(bool ist, qint64 fromMs, qint64 toMs)
{
    Alarms kept;
    for (const Sim::IntercomAlarmRecord& alarm : Sim::IntercomHistory::Instance()->Alarms(
             IntercomSite::kGateSerial, QDateTime::currentMSecsSinceEpoch(), fromMs, toMs)) {
        // Room 0 marks an alarm of the station itself. One comparison serves both cases: room 101
        // with ist true gives true == true and is kept, room 0 with ist false gives false == false
        // and is kept too.
        if ((alarm.room != 0) == ist)
            kept.push_back(alarm);
    }
    return kept;
}

// The data cells of every row of an exported file, the header row first.
QList<QStringList> ExportedRows(const QString& path)
{
    QFile file(path);
    // The sheet's lines end in CR LF.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString html = QString::fromUtf8(file.readAll());
    QList<QStringList> rows;
    // Each row may span several lines, hence the dot that matches line breaks. The lazy group ends
    // a row at its first closing tag; a greedy one would swallow all rows up to the last.
    const QRegularExpression rowPattern(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    // Expects a bare line feed right after the opening tag. Reading in Text mode has turned CR LF
    // into LF by now; with the CR still there no cell would match.
    const QRegularExpression cellPattern(QStringLiteral("<td[^>]*>\\n(.*?)</td>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto row = rowPattern.globalMatch(html); row.hasNext();) {
        // The cell text is taken as it stands in the file, with its entities undecoded, so the
        // export test can see how a name was escaped. A row without data cells still adds an empty
        // list and counts in the row total.
        QStringList cells;
        for (auto cell = cellPattern.globalMatch(row.next().captured(1)); cell.hasNext();)
            cells << cell.next().captured(1);
        rows << cells;
    }
    return rows;
}

// Builds the expected column where all rows carry one text. A count of 0 gives an empty list,
// equal to what Column() returns for an empty table.
QStringList Repeated(int count, const QString& text)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << text;
    return texts;
}

// Reads the raw bytes without line end conversion. A file that cannot be opened gives an empty
// array, so a comparison with known content fails instead of passing by chance.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test function runs on a site and a page of its own, made by init() and dropped by
// cleanup(), while m_dir serves the whole run. Tests act through the widgets, or emit a signal of
// the page or its picker where a click would not do, and compare the table with GateHistory(),
// which reads the same simulated history directly.
class TestVideoTalkAlarmQueryWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void ostQueryFillsTheTableAtOnce();
    void istQueryArrivesInBatchesAndStopsAtTheEnd();
    void filtersKeepTheIndexesOfTheQuery_data();
    void filtersKeepTheIndexesOfTheQuery();
    void typeNamesOfEveryCode();
    void pagesOfTenNewestFirstAndSerialsAfterASort();
    void deviceTypeChangeEmptiesTheTableOnly();
    void refusedAndFailedQueries();
    void deviceChangedMidQueryStopsTheQueriedOne();
    void exportWritesEveryRecordInArrivalOrder();
    void exportWithoutRecordsOrCancelledDoesNothing();
    void failedWriteKeepsTheEarlierFile_data();
    void failedWriteKeepsTheEarlierFile();
    void unwritableTargetIsNamed();

private:
    template <typename T>
    T* Child(const char* name) const
    {
        return m_page->findChild<T*>(QLatin1String(name));
    }
    Facetta::VoComboBox* Combo(const char* name) const { return Child<Facetta::VoComboBox>(name); }
    QPushButton* QueryButton() const { return Child<QPushButton>("btnQuery"); }
    // Looked up by type alone, and findChild returns the first match, so a second table of this
    // type in the page could change which one the tests look at.
    MeridComponent::TalTableView* Table() const { return m_page->findChild<MeridComponent::TalTableView*>(); }
    LXGUI::LXTableView* View() const { return Table()->GetQtableview(); }
    // Asked anew on each call instead of being kept. Its rows are those of the page being shown,
    // not all the records: after 12 arrivals it has 10.
    QAbstractItemModel* Shown() const { return View()->model(); }
    // The texts of a column, top to bottom as the table shows them.
    QStringList Column(int column) const
    {
        // Reads through the model, so a column hidden in the view can be read as well, and the
        // rows come in the order the current sort gives them.
        QStringList texts;
        for (int row = 0; row < Shown()->rowCount(); ++row)
            texts << Shown()->index(row, column).data().toString();
        return texts;
    }
    static MeridLogic::CVideoTalkManager* Module()
    {
        // RecordQueryStops is reached through the concrete manager class, hence the cast down from
        // what the site hands out.
        return dynamic_cast<MeridLogic::CVideoTalkManager*>(IntercomSite::Talk());
    }
    // Device ids of the stops sent for alarm record queries. The tests read back() as the latest
    // stop and compare sizes to count the stops in between.
    static std::vector<int64_t> Stops() { return Module()->RecordQueryStops(MeridLogic::EventAlarmRecordsQueried); }

    void NewPage();
    // As the operator picks a station: a press on the device field opens the picker, a click on the
    // station chooses it.
    bool PickDevice(const QString& name);
    void SetRange(qint64 fromMs, qint64 toMs)
    {
        Child<LXGUI::LXDateTimeCalendar>("dtTime")->SetSelDate(QDateTime::fromMSecsSinceEpoch(fromMs),
                                                               QDateTime::fromMSecsSinceEpoch(toMs));
    }
    void ChooseTypes(int deviceType, int alarmType)
    {
        // The device type goes first: changing it refills the alarm type box, with 3 entries for
        // index 0 and 8 for index 1, and puts it back to All. Set the other way round, the alarm
        // type would be lost, and index 7 exists only in the longer list.
        Combo("cmbDeviceType")->setCurrentIndex(deviceType);
        Combo("cmbAlarmType")->setCurrentIndex(alarmType);
    }
    // The page disables its query button while batches are coming and enables it at the end, so
    // the button stands for the state of the query. If no query is running this returns true at
    // once.
    bool WaitIdle() { return QTest::qWaitFor([this] { return QueryButton()->isEnabled(); }, KorvaneTest::WaitMs(5000)); }
    // Gate's monitors' alarms, exactly the newest count of them, queried and arrived.
    Alarms QueryNewestIst(int count);
    void ClickHeader(int section)
    {
        // Aims at the middle of the section, since a press near its edge would grab the resize
        // handle and not sort. The section position is in viewport coordinates, so the click goes
        // to the viewport and not to the header itself.
        QHeaderView* header = View()->header();
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // The site is declared before the page, so the page is destroyed first even if cleanup() has
    // not done so. The page works on the site's managers and model until its end.
    std::unique_ptr<IntercomSite> m_site;
    std::unique_ptr<VideoTalkAlarmQueryWidget> m_page;
    QTemporaryDir m_dir;
};

void TestVideoTalkAlarmQueryWidget::initTestCase()
{
    // Lets signals whose parameter is spelled int64_t pass through queued connections, where Qt
    // looks the argument type up by that name.
    qRegisterMetaType<int64_t>("int64_t");
    QVERIFY(m_dir.isValid());
}

void TestVideoTalkAlarmQueryWidget::init()
{
    // A fresh site for each test, so notices and message boxes of one test are not counted in the
    // next. It has to be running before NewPage(), which takes its services from it.
    m_site.reset(new IntercomSite);
    QVERIFY(m_site->Start());
    m_site->Env().UseAsProgramFolder();  // the page reads its skin under the current folder
    NewPage();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestVideoTalkAlarmQueryWidget::cleanup()
{
    // An answerer may hold references to locals of the test that set it, such as the dialog
    // counter in the cancelled export. That test has returned by now, so the hook is cleared
    // before anything else can open a dialog.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The page sends a stop to the video talk module when it is destroyed, so it goes while the
    // site still runs. For a test that has already dropped its page this does nothing.
    m_page.reset();
    m_site->Stop();
    m_site.reset();
}

// Also called in the middle of a test. reset() builds the new page before it deletes the old one,
// so a test that wants the old page's stop on record first drops that page itself.
void TestVideoTalkAlarmQueryWidget::NewPage()
{
    VideoTalkRecordQueryServices services;
    services.deviceManager = IntercomSite::Logic();
    services.videoTalk = IntercomSite::Talk();
    services.groupTreeModel = m_site->Model();
    // The notifier is the site's own, so what the page tells the operator lands in Notices() and
    // NoticeTexts().
    services.notify = m_site->Notifier();
    m_page.reset(new VideoTalkAlarmQueryWidget(services, nullptr));
    m_page->resize(1160, 761);
    m_page->show();
}

// Returns false if the picker does not open in time, if the tree has no such station, or if the
// field does not take over the name. Callers wrap it in QVERIFY, so any of these ends the test.
bool TestVideoTalkAlarmQueryWidget::PickDevice(const QString& name)
{
    QLineEdit* field = Combo("cmbDevice")->lineEdit();
    QTest::mouseClick(field, Qt::LeftButton);
    auto* picker = m_page->findChild<VideoTalkQuerySelectTree*>();
    if (!QTest::qWaitFor([picker] { return picker->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return false;
    auto* tree = picker->findChild<MeridComponent::GroupTreeCtrl*>();
    // A station below a collapsed group has no rectangle in the view, so there would be nothing to
    // click.
    tree->expandAll();
    const QModelIndex node = WaitForShownNode(tree->model(), name);
    if (!node.isValid())
        return false;
    // Brings the row into the viewport. Without it the centre of a row further down could lie
    // outside, and the click would miss it.
    tree->scrollTo(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    // Both conditions are needed: the field may already hold this name from an earlier pick, and a
    // closed picker alone does not show that a station was chosen.
    return QTest::qWaitFor([&] { return !picker->isVisible() && field->text() == name; }, KorvaneTest::WaitMs(5000));
}

// Chooses the begin of the range so that exactly the newest count alarms fall into it. The count
// must be at least 1, as the first kept record is read below. Too little history in the last 20
// days, or a query that does not end in time, gives an empty list, which callers notice by
// comparing the size.
Alarms TestVideoTalkAlarmQueryWidget::QueryNewestIst(int count)
{
    const qint64 now = WholeSecond(QDateTime::currentMSecsSinceEpoch());
    Alarms history = GateHistory(true, now - 20 * kDayMs, now);
    if (int(history.size()) < count)
        return {};
    // The history is oldest first, so the surplus goes from the front. With 40 alarms and a count
    // of 25 the first 15 are erased and the rest keep their order of arrival.
    history.erase(history.begin(), history.end() - count);
    // The range begins at the time of the oldest alarm kept, and that alarm itself must come back:
    // the page has to treat the begin as part of the range.
    SetRange(history.front().timeMs, now);
    ChooseTypes(1, 0);
    QTest::mouseClick(QueryButton(), Qt::LeftButton);
    if (!WaitIdle())
        return {};
    return history;
}

void TestVideoTalkAlarmQueryWidget::ostQueryFillsTheTableAtOnce()
{
    QVERIFY(PickDevice(QStringLiteral("Gate")));
    const qint64 now = WholeSecond(QDateTime::currentMSecsSinceEpoch());
    SetRange(now - 4 * kDayMs, now);
    const Alarms own = GateHistory(false, now - 4 * kDayMs, now);
    // Three alarms at least, so that the order of the rows means something, and ten at most, so
    // that they fit on the one page checked below.
    QVERIFY(own.size() >= 3 && own.size() <= 10);
    QTest::mouseClick(QueryButton(), Qt::LeftButton);

    // Answered before the click returns: nothing to wait for, nothing to tell.
    QVERIFY(QueryButton()->isEnabled());
    // GateHistory() is oldest first and the table latest first, so each time is put in front of
    // the earlier ones.
    QStringList times;
    for (const Sim::IntercomAlarmRecord& alarm : own)
        times.prepend(TimeText(alarm.timeMs));
    QCOMPARE(Column(ColumnTime), times);   // the first fill is sorted by time, latest first
    QCOMPARE(View()->header()->sortIndicatorSection(), int(ColumnTime));
    QCOMPARE(View()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(Column(ColumnDevice), Repeated(times.size(), QStringLiteral("Gate")));
    // The station's own alarms carry no room, so the page hides that column for them.
    QVERIFY(View()->isColumnHidden(ColumnRoom));
    QCOMPARE(Table()->GetTotalPage(), 1);
    QVERIFY(m_site->Notices().isEmpty());

    // The picture goes to the artefact folder for a person to look at. The test checks only that
    // it could be saved, not what it shows.
    QVERIFY(m_page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/videotalkalarmquerywidget.png")));
}

void TestVideoTalkAlarmQueryWidget::istQueryArrivesInBatchesAndStopsAtTheEnd()
{
    QVERIFY(PickDevice(QStringLiteral("Gate")));
    const qint64 now = WholeSecond(QDateTime::currentMSecsSinceEpoch());
    SetRange(now - 10 * kDayMs, now);
    const Alarms rooms = GateHistory(true, now - 10 * kDayMs, now);
    QVERIFY(rooms.size() > 20);   // three batches at least
    ChooseTypes(1, 0);
    QTest::mouseClick(QueryButton(), Qt::LeftButton);
    // Unlike the query of the station's own alarms, this one is still running when the click
    // returns.
    QVERIFY(!QueryButton()->isEnabled());

    QVERIFY(WaitIdle());
    // The whole list is compared, so the notice comes once however many batches arrive. The device
    // name runs straight into the text with no space between them.
    QCOMPARE(m_site->NoticeTexts(), QStringList{QStringLiteral("GateQuery successful, please wait...")});
    QCOMPARE(m_site->Notices().first().title, QStringLiteral("Prompt"));
    QCOMPARE(m_site->Notices().first().kind, 1);
    // Rounds up to whole pages of ten: 21 alarms give (21 + 9) / 10 = 3, and 30 give 39 / 10 = 3.
    QCOMPARE(Table()->GetTotalPage(), int((rooms.size() + 9) / 10));
    // The last alarm of the history is the latest one, and it stands in the top row.
    QCOMPARE(Column(ColumnTime).first(), TimeText(rooms.back().timeMs));
    QCOMPARE(Column(ColumnRoom).first(), QString::number(rooms.back().room));
    QVERIFY(!View()->isColumnHidden(ColumnRoom));
    // The page tells the module to stop once the end is reached, and names the station that was
    // queried.
    QCOMPARE(Stops().back(), m_site->Id(IntercomSite::Gate));

    // A station without monitors ends at once with nothing: no page at all.
    QVERIFY(PickDevice(QStringLiteral("Yard")));
    QTest::mouseClick(QueryButton(), Qt::LeftButton);
    QVERIFY(WaitIdle());
    // Waited for, not compared at once, so the test does not depend on whether the stop is on
    // record by the time the button is enabled.
    QTRY_COMPARE_WITH_TIMEOUT(Stops().back(), m_site->Id(IntercomSite::Yard), 5000);
    QCOMPARE(Shown()->rowCount(), 0);
    QCOMPARE(Table()->GetTotalPage(), 0);
}

void TestVideoTalkAlarmQueryWidget::filtersKeepTheIndexesOfTheQuery_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("alarmType");
    QTest::addColumn<int>("code");   // the record code that passes; -1 every one of the device type
    QTest::addColumn<QString>("text");
    // The alarm type is a position in the box, not the code in the record, and the two differ by
    // device type: position n stands for code n - 1 at the station and n + 2 at the monitors. So
    // position 1 is code 0 in the first row and code 3 in the IST door row, under the same name.
    QTest::newRow("OST door") << 0 << 1 << 0 << "Door Magnetism";
    QTest::newRow("OST taken off") << 0 << 2 << 1 << "Prevent Remove";
    QTest::newRow("OST all") << 0 << 0 << -1 << "";
    QTest::newRow("IST door") << 1 << 1 << 3 << "Door Magnetism";
    QTest::newRow("IST infrared") << 1 << 2 << 4 << "Infrared";
    QTest::newRow("IST emergency") << 1 << 5 << 7 << "Emergency Button";
    QTest::newRow("IST perimeter") << 1 << 7 << 9 << "Perimeter";
    QTest::newRow("IST all") << 1 << 0 << -1 << "";
}

void TestVideoTalkAlarmQueryWidget::filtersKeepTheIndexesOfTheQuery()
{
    QFETCH(int, deviceType);
    QFETCH(int, alarmType);
    QFETCH(int, code);
    QFETCH(QString, text);
    QVERIFY(PickDevice(QStringLiteral("Gate")));
    // With every match on one page, the row count of the shown model is the number of records that
    // passed the filter.
    Table()->PerPageBox()->setCurrentIndex(Table()->PerPageBox()->count() - 1);   // 50 a page: all on one
    QCOMPARE(Table()->GetNumOfOnePage(), 50);
    const qint64 now = WholeSecond(QDateTime::currentMSecsSinceEpoch());
    // Reaches back 29 days for the station's own alarms and 13 for the monitors': the extra kDayMs
    // takes one day off the 30 or 14.
    const qint64 from = now - (deviceType == 0 ? 30 : 14) * kDayMs + kDayMs;
    SetRange(from, now);
    int expected = 0;
    // Adds 1 for each alarm that passes and 0 for the others. With code -1 the first half is
    // already true, so every alarm of the device type counts.
    for (const Sim::IntercomAlarmRecord& alarm : GateHistory(deviceType == 1, from, now))
        expected += code < 0 || alarm.alarmType == code;
    // An expected count of 0 would let a filter that drops everything pass, and one above 50 would
    // not fit on the page.
    QVERIFY(expected > 0 && expected <= 50);

    ChooseTypes(deviceType, alarmType);
    QTest::mouseClick(QueryButton(), Qt::LeftButton);
    // Choices made while the batches come change nothing of this query.
    Combo("cmbAlarmType")->setCurrentIndex(alarmType == 0 ? 1 : 0);
    // For the station's own alarms the query was over when the click returned, so this returns at
    // once. For the monitors' alarms the box was changed while batches were still due.
    QVERIFY(WaitIdle());
    QCOMPARE(Shown()->rowCount(), expected);
    if (code >= 0)
        QCOMPARE(Column(ColumnType), Repeated(expected, text));
}

void TestVideoTalkAlarmQueryWidget::typeNamesOfEveryCode()
{
    // Every code a record may carry, the unknown ones included, a minute apart (the oldest first).
    const std::vector<std::pair<int, QString>> names{
        {0, "Door Magnetism"}, {1, "Prevent Remove"}, {2, "Unknown Alarm"}, {3, "Door Magnetism"},
        {4, "Infrared"}, {5, "Gas"}, {6, "Smoking"}, {7, "Emergency Button"}, {8, "Steal"}, {9, "Perimeter"},
        {-1, "Unknown Alarm"}, {10, "Unknown Alarm"}};
    // One day back, so the 12 records, the last of them 11 minutes after the first, all lie in the
    // past.
    const qint64 base = WholeSecond(QDateTime::currentMSecsSinceEpoch()) - kDayMs;
    AlarmList list;
    QStringList expected;
    for (size_t i = 0; i < names.size(); ++i) {
        list.push_back({"101", base + qint64(i) * 60000, names[i].first});
        // The list is built oldest first while the table shows the latest first, so the expected
        // names are reversed as they are added.
        expected.prepend(names[i].second);
    }
    // The 12 records would not fit on a page of ten; the two oldest would be missing from the
    // column compared below.
    Table()->PerPageBox()->setCurrentIndex(1);   // 20 a page
    emit m_page->SignalNotifyQuery(list);
    // The batch was handed to the page by its own signal, with no device picked and no query
    // started. The table is compared at once, so the page has to take a batch in before the emit
    // returns.
    QCOMPARE(Column(ColumnType), expected);
}

void TestVideoTalkAlarmQueryWidget::pagesOfTenNewestFirstAndSerialsAfterASort()
{
    QVERIFY(PickDevice(QStringLiteral("Gate")));
    const Alarms arrived = QueryNewestIst(25);
    QCOMPARE(int(arrived.size()), 25);
    // 25 records fill two pages of ten and leave five for the third.
    QCOMPARE(Table()->GetTotalPage(), 3);
    // Arrival n is arrived[n - 1]; a page lists from the latest arrival down.
    auto times = [&](int fromArrival, int toArrival) {
        // Arrivals count from 1 and the vector from 0: times(25, 16) gives the ten texts of
        // arrived[24] down to arrived[15].
        QStringList texts;
        for (int n = fromArrival; n >= toArrival; --n)
            texts << TimeText(arrived[size_t(n - 1)].timeMs);
        return texts;
    };
    QCOMPARE(Column(ColumnTime), times(25, 16));
    QTest::mouseClick(Table()->NextButton(), Qt::LeftButton);
    QTest::mouseClick(Table()->NextButton(), Qt::LeftButton);
    QCOMPARE(Column(ColumnTime), times(5, 1));
    // The serial number goes by the place in the whole list, not by arrival: the oldest record is
    // number 25, not 1.
    QCOMPARE(Column(ColumnSerial), QStringList({"21", "22", "23", "24", "25"}));

    // Page 2 sorted by type: the serial numbers go on from page 1, from the top.
    QTest::mouseClick(Table()->PrevButton(), Qt::LeftButton);
    ClickHeader(ColumnType);
    QCOMPARE(View()->header()->sortIndicatorSection(), int(ColumnType));
    QStringList serials;
    for (int n = 11; n <= 20; ++n)
        serials << QString::number(n);
    QCOMPARE(Column(ColumnSerial), serials);
    QStringList types = Column(ColumnType);
    // The first click on a header that was not the sort column sorts ascending.
    QVERIFY(std::is_sorted(types.begin(), types.end()));
    // Rows of the same type may stand in any order, so the times are sorted before the comparison.
    // It shows that page 2 still holds arrivals 15 to 6, which means the sort rearranges the page
    // and pulls in no records from the others.
    QStringList sortedTimes = Column(ColumnTime);
    std::sort(sortedTimes.begin(), sortedTimes.end(), std::greater<QString>());
    QCOMPARE(sortedTimes, times(15, 6));

    // The serial number is no sort: order and indicator stay.
    const QStringList before = Column(ColumnTime);
    const Qt::SortOrder order = View()->header()->sortIndicatorOrder();
    ClickHeader(ColumnSerial);
    QCOMPARE(Column(ColumnTime), before);
    QCOMPARE(View()->header()->sortIndicatorSection(), int(ColumnType));
    QCOMPARE(View()->header()->sortIndicatorOrder(), order);
    QCOMPARE(Column(ColumnSerial), serials);

    // A batch, even an empty one, shows page 1 again.
    emit m_page->SignalNotifyQuery(AlarmList());
    // The test stood on page 2, so an unchanged page number would fail here. No record was added
    // either, as the ten newest arrivals are still those of page 1.
    QCOMPARE(Table()->GetCurPage(), 1);
    // Sorted here because the type sort may still be in force; what counts is which records page 1
    // holds.
    QStringList firstPage = Column(ColumnTime);
    std::sort(firstPage.begin(), firstPage.end(), std::greater<QString>());
    QCOMPARE(firstPage, times(25, 16));
    QCOMPARE(Column(ColumnSerial).first(), QStringLiteral("1"));
}

void TestVideoTalkAlarmQueryWidget::deviceTypeChangeEmptiesTheTableOnly()
{
    QVERIFY(PickDevice(QStringLiteral("Gate")));
    const Alarms arrived = QueryNewestIst(12);
    QCOMPARE(int(arrived.size()), 12);
    QCOMPARE(Shown()->rowCount(), 10);

    Combo("cmbDeviceType")->setCurrentIndex(0);
    QCOMPARE(Shown()->rowCount(), 0);
    QVERIFY(View()->isColumnHidden(ColumnRoom));
    // All and the two types of the station; the list for the monitors, checked further down, has
    // All and seven types.
    QCOMPARE(Combo("cmbAlarmType")->count(), 3);
    QCOMPARE(Combo("cmbAlarmType")->currentText(), QStringLiteral("All"));
    // Still the two pages of the 12 records, although the table shows no rows at the moment.
    QCOMPARE(Table()->GetTotalPage(), 2);
    // The records are still there: the next page shows the two oldest arrivals.
    QTest::mouseClick(Table()->NextButton(), Qt::LeftButton);
    QCOMPARE(Shown()->rowCount(), 2);
    Combo("cmbDeviceType")->setCurrentIndex(1);
    QCOMPARE(Combo("cmbAlarmType")->count(), 8);
    QVERIFY(!View()->isColumnHidden(ColumnRoom));
}

void TestVideoTalkAlarmQueryWidget::refusedAndFailedQueries()
{
    // Two channels are told apart here: what the page refuses before asking a station comes as a
    // message box, and a query that fails comes as a notice.
    MessageBoxAnswerer& boxes = m_site->Env().Boxes();
    // Without a device.
    QTest::mouseClick(QueryButton(), Qt::LeftButton);
    QCOMPARE(boxes.ShownTexts(), QStringList{QStringLiteral("Please select a device!")});
    QCOMPARE(boxes.Shown().last().title, QStringLiteral("Prompt"));

    // A refusal empties what an earlier query brought, and leaves the page count.
    QVERIFY(PickDevice(QStringLiteral("Gate")));
    QCOMPARE(int(QueryNewestIst(12).size()), 12);
    const qint64 now = WholeSecond(QDateTime::currentMSecsSinceEpoch());
    // Begin and end are equal, which the page refuses as well, with the same text as for a begin
    // after the end.
    SetRange(now, now);
    QTest::mouseClick(QueryButton(), Qt::LeftButton);
    QCOMPARE(boxes.LastText(), QStringLiteral("The begin time is more than end time!"));
    QCOMPARE(Shown()->rowCount(), 0);
    QCOMPARE(Table()->GetTotalPage(), 2);
    QVERIFY(QueryButton()->isEnabled());
    QTest::mouseClick(Table()->NextButton(), Qt::LeftButton);   // nothing kept to show
    QCOMPARE(Shown()->rowCount(), 0);

    // A device that is no door station: the start fails and says so, and so does the synchronous query.
    m_site->ClearNotices();
    boxes.Clear();
    emit m_page->findChild<VideoTalkQuerySelectTree*>()->SignalDeviceSelected(m_site->Id(IntercomSite::Desk));
    // The picker's signal was emitted directly, with no click in its tree, and the page takes the
    // device over in the same way.
    QCOMPARE(Combo("cmbDevice")->lineEdit()->text(), QStringLiteral("Desk"));
    SetRange(now - kDayMs, now);
    ChooseTypes(1, 0);
    QTest::mouseClick(QueryButton(), Qt::LeftButton);
    // The button is disabled even for a start that will fail, so the failure has to enable it
    // again.
    QVERIFY(!QueryButton()->isEnabled());
    QVERIFY(WaitIdle());
    QTRY_COMPARE_WITH_TIMEOUT(m_site->NoticeTexts(), QStringList{QStringLiteral("DeskQuery failed!")}, 5000);
    ChooseTypes(0, 0);
    QTest::mouseClick(QueryButton(), Qt::LeftButton);
    // The synchronous query has already failed when the click returns, so neither the button nor
    // the notice is waited for.
    QVERIFY(QueryButton()->isEnabled());
    QCOMPARE(Shown()->rowCount(), 0);
    QCOMPARE(m_site->NoticeTexts(), (QStringList{QStringLiteral("DeskQuery failed!"), QStringLiteral("DeskQuery failed!")}));
    QVERIFY(boxes.Shown().isEmpty());

    // An id the device manager does not know holds, but the field keeps its text.
    emit m_page->findChild<VideoTalkQuerySelectTree*>()->SignalDeviceSelected(987654321012LL);
    QCOMPARE(Combo("cmbDevice")->lineEdit()->text(), QStringLiteral("Desk"));
    m_page.reset();
    // The stop sent on destruction carries the unknown id in full. It is larger than 32 bits can
    // hold, so an id narrowed on the way would show here.
    QCOMPARE(Stops().back(), 987654321012LL);
}

void TestVideoTalkAlarmQueryWidget::deviceChangedMidQueryStopsTheQueriedOne()
{
    // A page that never had a device still sends its stop when it goes.
    m_page.reset();
    // The page holds -1 as its device until one is picked, and sends that.
    QCOMPARE(Stops().back(), int64_t(-1));
    NewPage();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));

    QVERIFY(PickDevice(QStringLiteral("Gate")));
    const qint64 now = WholeSecond(QDateTime::currentMSecsSinceEpoch());
    SetRange(now - 5 * kDayMs, now);
    ChooseTypes(1, 0);
    // Counted before the click, so a stop sent at any point of the query, also at the change of
    // station, would be in the difference.
    const size_t stopsBefore = Stops().size();
    QTest::mouseClick(QueryButton(), Qt::LeftButton);
    // Another station chosen before anything arrived.
    emit m_page->findChild<VideoTalkQuerySelectTree*>()->SignalDeviceSelected(m_site->Id(IntercomSite::Yard));
    QVERIFY(WaitIdle());
    const std::vector<int64_t> stops = Stops();
    // One stop and no more: choosing Yard neither sends a stop of its own nor cuts the query of
    // Gate short, whose alarms still arrive.
    QCOMPARE(stops.size(), stopsBefore + 1);
    QCOMPARE(stops.back(), m_site->Id(IntercomSite::Gate));
    QVERIFY(Shown()->rowCount() > 0);
    // Rows name the device chosen now.
    QCOMPARE(Column(ColumnDevice).first(), QStringLiteral("Yard"));

    m_page.reset();
    // Here the station held now counts, not the one queried last.
    QCOMPARE(Stops().back(), m_site->Id(IntercomSite::Yard));
}

void TestVideoTalkAlarmQueryWidget::exportWritesEveryRecordInArrivalOrder()
{
    // A name with markup, as an operator may give a device, given after it was picked.
    QVERIFY(PickDevice(QStringLiteral("Gate")));
    MeridLogic::LogicDeviceInfo gate;
    const qint64 gateId = m_site->Id(IntercomSite::Gate);
    // ModifyDevice takes all the properties of a device at once, so the present ones are read
    // first and handed back with only the name changed.
    QCOMPARE(IntercomSite::Logic()->GetDeviceInfo(gateId, gate), 0);
    const std::string marked = "Gate <A&B>";
    IntercomSite::Logic()->ModifyDevice(gateId, marked, gate.m_address, uint32_t(gate.m_port), gate.m_userName,
                                        gate.m_password, gate.m_protocol, gate.m_connectKind);
    // The new name may take a moment to reach the device manager, so it is waited for. Without
    // this the export could still write the old one.
    QTRY_VERIFY_WITH_TIMEOUT(IntercomSite::Logic()->GetDeviceInfo(gateId, gate) == 0 && gate.m_name == marked, 5000);
    const Alarms arrived = QueryNewestIst(25);
    QCOMPARE(int(arrived.size()), 25);
    QTest::mouseClick(Table()->NextButton(), Qt::LeftButton);
    ClickHeader(ColumnType);   // neither the page nor the sort shows in the file

    const QString path = m_dir.filePath(QStringLiteral("alarms.xls"));
    AnswerFileDialogs(path);
    QTest::mouseClick(Child<QPushButton>("btnExport"), Qt::LeftButton);
    QCOMPARE(m_site->Env().Boxes().LastText(), QStringLiteral("It's successful to operation."));

    const QList<QStringList> rows = ExportedRows(path);
    // One header row and all 25 records, though the table shows just ten of them.
    QCOMPARE(rows.size(), 26);
    QCOMPARE(rows.first(), QStringList({"Serial Number", "Time", "Alarm Type", "Room", "Device"}));
    for (int j = 0; j < 25; ++j) {
        // Row 0 is the header, so record j stands in row j + 1 and has that serial number. The
        // oldest record is number 1 here, the reverse of the table.
        const Sim::IntercomAlarmRecord& alarm = arrived[size_t(j)];
        QCOMPARE(rows.at(j + 1).size(), 5);
        QCOMPARE(rows.at(j + 1).at(0), QString::number(j + 1));
        QCOMPARE(rows.at(j + 1).at(1), TimeText(alarm.timeMs));
        QCOMPARE(rows.at(j + 1).at(3), QString::number(alarm.room));
        // The markup characters of the name are written as entities. ExportedRows() leaves them as
        // they are, so an unescaped name would fail here.
        QCOMPARE(rows.at(j + 1).at(4), QStringLiteral("Gate &lt;A&amp;B&gt;"));
    }

    // The station's own alarms: the hidden Room column is written, empty.
    ChooseTypes(0, 0);
    const qint64 now = WholeSecond(QDateTime::currentMSecsSinceEpoch());
    SetRange(now - 3 * kDayMs, now);
    QTest::mouseClick(QueryButton(), Qt::LeftButton);
    QVERIFY(View()->isColumnHidden(ColumnRoom));
    const QString own = m_dir.filePath(QStringLiteral("own.xls"));
    AnswerFileDialogs(own);
    QTest::mouseClick(Child<QPushButton>("btnExport"), Qt::LeftButton);
    const QList<QStringList> ownRows = ExportedRows(own);
    // The same bounds as the query, plus one for the header row.
    QCOMPARE(ownRows.size(), int(GateHistory(false, now - 3 * kDayMs, now).size()) + 1);
    QCOMPARE(ownRows.first().at(3), QStringLiteral("Room"));
    QCOMPARE(ownRows.last().at(3), QString());
}

void TestVideoTalkAlarmQueryWidget::exportWithoutRecordsOrCancelledDoesNothing()
{
    int dialogs = 0;
    // Counts the dialogs and answers each as cancelled. The counter is captured by reference,
    // which holds because cleanup() takes the answerer away before another test runs.
    LXGUI::LXModalHook::SetDialogAnswerer([&dialogs](QDialog*) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(Child<QPushButton>("btnExport"), Qt::LeftButton);
    // With no records the page does not even ask for a file name.
    QCOMPARE(dialogs, 0);
    QVERIFY(PickDevice(QStringLiteral("Gate")));
    QCOMPARE(int(QueryNewestIst(3).size()), 3);
    QTest::mouseClick(Child<QPushButton>("btnExport"), Qt::LeftButton);
    QCOMPARE(dialogs, 1);
    // Cancelling is silent: neither a success nor a failure is told.
    QVERIFY(m_site->Env().Boxes().Shown().isEmpty());
}

void TestVideoTalkAlarmQueryWidget::failedWriteKeepsTheEarlierFile_data()
{
    // room: how many bytes the file may grow to before the disk is full; 0: the head file is missing.
    QTest::addColumn<int>("room");
    QTest::newRow("head file missing") << 0;
    QTest::newRow("disk full while writing") << 600;
    // The real limit depends on the size of the finished file, so -1 only marks the case and the
    // test works the number out.
    QTest::newRow("disk full at the close") << -1;
}

void TestVideoTalkAlarmQueryWidget::failedWriteKeepsTheEarlierFile()
{
    QFETCH(int, room);
    QVERIFY(PickDevice(QStringLiteral("Gate")));
    QCOMPARE(int(QueryNewestIst(25).size()), 25);
    // A folder for this test alone, so that the listing at the end shows all that the export left
    // behind.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("earlier.xls"));
    MessageBoxAnswerer& boxes = m_site->Env().Boxes();
    if (room < 0) {
        // All but the last bytes, which are still buffered when the writer closes the file.
        AnswerFileDialogs(path);
        QTest::mouseClick(Child<QPushButton>("btnExport"), Qt::LeftButton);
        QCOMPARE(boxes.LastText(), QStringLiteral("It's successful to operation."));
        // Measures a complete export of the same records first. If it has 9000 bytes the limit
        // becomes 8992, so writing goes well almost to the end and fails on the last 8 bytes.
        room = int(QFileInfo(path).size()) - 8;
        // The box of the successful export must not count among those of the failed one.
        boxes.Clear();
    }
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
    // Closed before the export, so the seven bytes are on the disk and no handle of the test keeps
    // the file open.
    earlier.close();
    AnswerFileDialogs(path);

    const QString programHead = m_site->Env().ProgramDir() + QStringLiteral("/BackupCfgFiles/xls_head.txt");
    if (room == 0) {
        // The head file exists in two places, the configuration folder and the backup folder of
        // the program. Both are taken away, so that neither can serve in place of the other.
        QFile::remove(m_site->Env().ConfigDir() + QStringLiteral("/xls_head.txt"));
        QVERIFY(QFile::rename(programHead, programHead + QStringLiteral(".off")));
        QTest::mouseClick(Child<QPushButton>("btnExport"), Qt::LeftButton);
        // Put back before the checks below, since a failed check leaves the function and would
        // leave the program folder without the file.
        QVERIFY(QFile::rename(programHead + QStringLiteral(".off"), programHead));
    } else {
        // The limit object lives in this block only, so the files are read and listed below after
        // it is gone.
        const FileSizeLimit limit{rlim_t(room)};
        QVERIFY(limit.IsSet());
        QTest::mouseClick(Child<QPushButton>("btnExport"), Qt::LeftButton);
    }
    // All three causes give the same text, and just one box.
    QCOMPARE(boxes.ShownTexts(), QStringList{QStringLiteral("Failure to open, be sure to close file.")});
    QCOMPARE(Read(path), QByteArray("earlier"));
    // No partly written file may stay next to the earlier one, whatever name it was written under.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("earlier.xls")});
}

// A name that cannot be written is told as such, not as a file some program holds open.
void TestVideoTalkAlarmQueryWidget::unwritableTargetIsNamed()
{
    QVERIFY(PickDevice(QStringLiteral("Gate")));
    QCOMPARE(int(QueryNewestIst(5).size()), 5);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("taken.xls"));
    // A folder under the chosen name makes the target impossible to open as a file, on any file
    // system and for any user.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.xls")));
    AnswerFileDialogs(path);
    QTest::mouseClick(Child<QPushButton>("btnExport"), Qt::LeftButton);
    // Here the box has a second line with the cause and the path in the platform's own separators.
    QCOMPARE(m_site->Env().Boxes().ShownTexts(),
             QStringList{QStringLiteral("Failure to open, be sure to close file.\n%1 is a folder.")
                             .arg(QDir::toNativeSeparators(path))});
}

// The Q_OBJECT class is declared in this source file and not in a header, so its moc output is
// included after it.
QTEST_MAIN(TestVideoTalkAlarmQueryWidget)
#include "tst_videotalkalarmquerywidget.moc"
