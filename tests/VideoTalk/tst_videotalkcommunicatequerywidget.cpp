// The call-record page against the intercom test site's history: batches shown newest first page by page,
// the direction filter, the cells of a call, the end of a query and the export.
#include <limits>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "VideoTalk/videotalkcommunicatequerywidget.h"
#include "meridlogic/cvideotalkmanager.h"
#include "sim/simintercomhistory.h"
#include "support/intercomsite.h"
#include "support/korvanetestenv.h"
#include "support/recordquerydriving.h"

namespace {

using namespace RecordQueryDriving;

QString TimeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A span in whole seconds, hours back from now.
struct Span
{
    QDateTime begin;
    QDateTime end;
};
Span HoursBack(int fromHours, int toHours)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    return {now.addSecs(-3600LL * fromHours), now.addSecs(-3600LL * toHours)};
}

// What the Gate station kept in the span, oldest first.
std::vector<Sim::IntercomCallRecord> GateCalls(const Span& span)
{
    return Sim::IntercomHistory::Instance()->Calls(IntercomSite::kGateSerial, QDateTime::currentMSecsSinceEpoch(),
                                                   span.begin.toMSecsSinceEpoch(), span.end.toMSecsSinceEpoch());
}

// The table's and the export's cells of columns 1 onward that the record alone gives.
QStringList KnownCells(const Sim::IntercomCallRecord& call)
{
    return {TimeText(call.startMs), TimeText(call.startMs + call.durationSecs * 1000LL),
            call.callIn ? QStringLiteral("Call In") : QStringLiteral("Call Out"),
            call.room > 0 ? QString::number(call.room) : QString(),
            call.received ? QStringLiteral("Received") : QStringLiteral("Missed")};
}
QStringList KnownCellsOfRow(const QStringList& row)
{
    return {row.value(1), row.value(2), row.value(4), row.value(5), row.value(6)};
}

// The devices the call-record queries were stopped for, oldest first.
std::vector<int64_t> CallQueryStops()
{
    return dynamic_cast<MeridLogic::CVideoTalkManager*>(IntercomSite::Talk())->RecordQueryStops(1127);
}

} // namespace

class TestVideoTalkCommunicateQueryWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void callsComeNewestFirstPageByPage();
    void theDirectionIsTakenWhenQueryIsPressed_data();
    void theDirectionIsTakenWhenQueryIsPressed();
    void theEndAndTheLengthFollowTheDuration_data();
    void theEndAndTheLengthFollowTheDuration();
    void anEndPastTheLastMomentOfTimeStopsThere();
    void anEmptyAnswerEndsTheQueryAndARefusedOneEmptiesTheList();
    void theEndStopsTheQueriedStation();
    void theExportListsEveryCallInArrivalOrder();

private:
    QWidget* Page() const { return m_page.get(); }
    QAbstractButton* QueryButton() const { return m_page->findChild<QAbstractButton*>(QStringLiteral("btnQuery")); }
    QComboBox* CallType() const { return m_page->findChild<QComboBox*>(QStringLiteral("cmbCallType")); }

    IntercomSite m_site;
    std::unique_ptr<MessageBoxAnswerer> m_boxes;
    std::unique_ptr<VideoTalkCommunicateQueryWidget> m_page;
    QTemporaryDir m_dir;
};

void TestVideoTalkCommunicateQueryWidget::initTestCase()
{
    qRegisterMetaType<int64_t>("int64_t");
}

void TestVideoTalkCommunicateQueryWidget::init()
{
    QVERIFY(m_site.Start());
    m_site.ClearNotices();
    m_site.Env().UseAsProgramFolder();   // the page reads its style sheet under the current folder
    m_boxes.reset(new MessageBoxAnswerer);
    VideoTalkRecordQueryServices services;
    services.deviceManager = IntercomSite::Logic();
    services.videoTalk = IntercomSite::Talk();
    services.groupTreeModel = m_site.Model();
    services.notify = m_site.Notifier();
    m_page.reset(new VideoTalkCommunicateQueryWidget(services));
    m_page->resize(1122, 721);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QVERIFY(PickDevice(Page(), QStringLiteral("Gate")));
}

void TestVideoTalkCommunicateQueryWidget::cleanup()
{
    m_page.reset();
    m_boxes.reset();
    m_site.Stop();
}

void TestVideoTalkCommunicateQueryWidget::callsComeNewestFirstPageByPage()
{
    const Span span = HoursBack(48, 1);
    const std::vector<Sim::IntercomCallRecord> calls = GateCalls(span);
    QVERIFY(calls.size() > 10 && calls.size() <= 20);
    SetSpan(Page(), span.begin, span.end);
    QVERIFY(Query(Page()));
    QCOMPARE(m_site.NoticeTexts(), QStringList{QStringLiteral("GateQuery successful, please wait...")});
    QCOMPARE(TotalPages(Page()), 2);

    // Page 1 holds the ten newest arrivals, latest first (the first sort is the start, descending); page 2
    // the rest, numbered on from 11.
    for (int page = 1; page <= 2; ++page) {
        if (page == 2)
            QVERIFY(GoToPage(Page(), 2));
        const QList<QStringList> rows = ShownRows(Page());
        const int first = (page - 1) * 10;
        QCOMPARE(rows.size(), std::min(10, int(calls.size()) - first));
        for (int row = 0; row < rows.size(); ++row) {
            QCOMPARE(rows[row].size(), 7);
            QCOMPARE(rows[row][0], QString::number(first + row + 1));
            QCOMPARE(KnownCellsOfRow(rows[row]), KnownCells(calls[calls.size() - 1 - size_t(first + row)]));
        }
    }

    // Sorting a page by the room keeps its rows and numbers them from the top again.
    ClickHeader(Page(), 5);
    const QList<QStringList> sorted = ShownRows(Page());
    for (int row = 0; row < sorted.size(); ++row) {
        QCOMPARE(sorted[row][0], QString::number(11 + row));
        if (row > 0)
            QVERIFY(sorted[row - 1][5] <= sorted[row][5]);
    }
}

void TestVideoTalkCommunicateQueryWidget::theDirectionIsTakenWhenQueryIsPressed_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("changedTo");   // chosen again while the query runs
    QTest::newRow("all, then Call In") << 0 << 1;
    QTest::newRow("Call In, then Call Out") << 1 << 2;
    QTest::newRow("Call Out, then All") << 2 << 0;
}

void TestVideoTalkCommunicateQueryWidget::theDirectionIsTakenWhenQueryIsPressed()
{
    QFETCH(int, chosen);
    QFETCH(int, changedTo);
    const Span span = HoursBack(30, 1);
    std::vector<Sim::IntercomCallRecord> calls;
    for (const Sim::IntercomCallRecord& call : GateCalls(span)) {
        if (chosen == 0 || call.callIn == (chosen == 1))
            calls.push_back(call);
    }
    QVERIFY(!calls.empty() && calls.size() <= 10);
    SetSpan(Page(), span.begin, span.end);
    CallType()->setCurrentIndex(chosen);
    QTest::mouseClick(QueryButton(), Qt::LeftButton);
    QVERIFY(!QueryButton()->isEnabled());
    CallType()->setCurrentIndex(changedTo);
    QTRY_VERIFY_WITH_TIMEOUT(QueryButton()->isEnabled(), 10000);

    const QList<QStringList> rows = ShownRows(Page());
    QCOMPARE(rows.size(), int(calls.size()));
    for (int row = 0; row < rows.size(); ++row)
        QCOMPARE(KnownCellsOfRow(rows[row]), KnownCells(calls[calls.size() - 1 - size_t(row)]));
    QCOMPARE(TotalPages(Page()), 1);
}

void TestVideoTalkCommunicateQueryWidget::theEndAndTheLengthFollowTheDuration_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("length");
    QTest::newRow("65 s") << 65 << "10:01:05" << "01:05";
    QTest::newRow("1 h 2 min 5 s: the hour does not show") << 3725 << "11:02:05" << "02:05";
    QTest::newRow("missed") << 0 << "10:00:00" << "00:00";
}

void TestVideoTalkCommunicateQueryWidget::theEndAndTheLengthFollowTheDuration()
{
    QFETCH(int, seconds);
    QFETCH(QString, end);
    QFETCH(QString, length);
    const QDate day(2026, 3, 14);
    MeridLogic::VideoTalkLogInfo_t call;
    call.strRoom = "101";
    call.i64StartTime = QDateTime(day, QTime(10, 0, 0)).toMSecsSinceEpoch();
    call.iDuration = seconds;
    call.bCallIn = true;
    call.bReceived = seconds > 0;
    emit m_page->SignalNotifyQuery({call});

    const QList<QStringList> rows = ShownRows(Page());
    QCOMPARE(rows.size(), 1);
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd "));
    QCOMPARE(rows[0], (QStringList{"1", date + "10:00:00", date + end, length, "Call In", "101",
                                   seconds > 0 ? "Received" : "Missed"}));
}

void TestVideoTalkCommunicateQueryWidget::anEndPastTheLastMomentOfTimeStopsThere()
{
    // A station whose clock went wrong: its calls start a second before the last moment a time holds and
    // after the first one, and last longer.
    const qint64 last = std::numeric_limits<qint64>::max();
    const qint64 first = std::numeric_limits<qint64>::min();
    MeridLogic::VideoTalkLogInfo_t late;
    late.i64StartTime = last - 1000;
    late.iDuration = 65;
    late.bCallIn = true;
    MeridLogic::VideoTalkLogInfo_t early;
    early.i64StartTime = first + 1000;
    early.iDuration = -65;
    emit m_page->SignalNotifyQuery({late, early});

    const QList<QStringList> rows = ShownRows(Page());
    QCOMPARE(rows.size(), 2);
    QStringList ends;
    for (const QStringList& row : rows)
        ends << row.value(2);
    ends.sort();
    QStringList expected{TimeText(first), TimeText(last)};
    expected.sort();
    QCOMPARE(ends, expected);
}

void TestVideoTalkCommunicateQueryWidget::anEmptyAnswerEndsTheQueryAndARefusedOneEmptiesTheList()
{
    const Span past = HoursBack(24, 1);
    SetSpan(Page(), past.begin, past.end);
    QVERIFY(Query(Page()));
    QVERIFY(!ShownRows(Page()).isEmpty());

    // A span without calls: the first list is empty and ends the query at once.
    const QDateTime later = past.end.addDays(3);
    SetSpan(Page(), later, later.addSecs(3600));
    QVERIFY(Query(Page()));
    QTRY_COMPARE_WITH_TIMEOUT(m_site.NoticeTexts().size(), 2, 5000);
    QVERIFY(ShownRows(Page()).isEmpty());
    QCOMPARE(TotalPages(Page()), 0);
    QCOMPARE(qint64(CallQueryStops().back()), m_site.Id(IntercomSite::Gate));

    // The calls of a query, then one refused for its span: the list went with the table, so there is
    // nothing to export.
    SetSpan(Page(), past.begin, past.end);
    QVERIFY(Query(Page()));
    QVERIFY(!ShownRows(Page()).isEmpty());
    SetSpan(Page(), past.end, past.end);
    QVERIFY(Query(Page()));
    QCOMPARE(m_boxes->ShownTexts(), QStringList{QStringLiteral("The begin time is more than end time!")});
    QVERIFY(ShownRows(Page()).isEmpty());
    QCOMPARE(Export(Page(), m_dir.filePath(QStringLiteral("none.xls"))), QString());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("none.xls"))));
    QCOMPARE(m_boxes->ShownTexts().size(), 1);
}

void TestVideoTalkCommunicateQueryWidget::theEndStopsTheQueriedStation()
{
    // Another station is picked while the calls of Gate's 30 days arrive: the end stops Gate's query.
    const size_t stopsBefore = CallQueryStops().size();
    const Span span = HoursBack(30 * 24 - 1, 1);
    SetSpan(Page(), span.begin, span.end);
    QTest::mouseClick(QueryButton(), Qt::LeftButton);
    QVERIFY(PickDevice(Page(), QStringLiteral("Yard")));
    QVERIFY(!QueryButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(QueryButton()->isEnabled(), 10000);
    QCOMPARE(CallQueryStops().size(), stopsBefore + 1);
    QCOMPARE(qint64(CallQueryStops().back()), m_site.Id(IntercomSite::Gate));

    // A page that goes before any device was chosen stops the query of none.
    VideoTalkRecordQueryServices services;
    services.deviceManager = IntercomSite::Logic();
    services.videoTalk = IntercomSite::Talk();
    services.groupTreeModel = m_site.Model();
    delete new VideoTalkCommunicateQueryWidget(services);
    QCOMPARE(CallQueryStops().size(), stopsBefore + 2);
    QCOMPARE(qint64(CallQueryStops().back()), qint64(-1));
}

void TestVideoTalkCommunicateQueryWidget::theExportListsEveryCallInArrivalOrder()
{
    const Span span = HoursBack(72, 1);
    const std::vector<Sim::IntercomCallRecord> calls = GateCalls(span);
    QVERIFY(calls.size() > 10);
    SetSpan(Page(), span.begin, span.end);
    QVERIFY(Query(Page()));
    // Whatever the table shows: another page, sorted by the room.
    QVERIFY(GoToPage(Page(), 2));
    ClickHeader(Page(), 5);

    const QString path = m_dir.filePath(QStringLiteral("calls.xls"));
    // The dialog completes the proposed name with its filter's suffix.
    const QString proposed = Export(Page(), path);
    QVERIFY2(QRegularExpression(QStringLiteral("^CommunicateRecord_\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.xls$"))
                 .match(proposed)
                 .hasMatch(),
             qPrintable(proposed));
    QCOMPARE(m_boxes->LastText(), QStringLiteral("It's successful to operation."));
    const QList<QStringList> rows = ExportedRows(path);
    QCOMPARE(rows.size(), int(calls.size()) + 1);
    QCOMPARE(rows[0], (QStringList{"Serial Number", "Start Time", "End Time", "Call Time", "Call Type", "Room",
                                   "Status"}));
    for (size_t j = 0; j < calls.size(); ++j) {
        const QStringList& row = rows[int(j) + 1];
        QCOMPARE(row.size(), 7);
        QCOMPARE(row[0], QString::number(j + 1));
        QCOMPARE(KnownCellsOfRow(row), KnownCells(calls[j]));
        const int length = calls[j].durationSecs;
        QCOMPARE(row[3], QStringLiteral("%1:%2").arg(length / 60, 2, 10, QLatin1Char('0')).arg(length % 60, 2, 10, QLatin1Char('0')));
    }

    // A file that cannot be made is reported and leaves nothing; a cancelled dialog does nothing.
    m_boxes->Clear();
    const QString missing = m_dir.filePath(QStringLiteral("no-such-folder/calls.xls"));
    Export(Page(), missing);
    QCOMPARE(m_boxes->ShownTexts().size(), 1);
    const QStringList told = m_boxes->ShownTexts().first().split(QLatin1Char('\n'));
    QCOMPARE(told.size(), 2);
    QCOMPARE(told[0], QStringLiteral("Failure to open, be sure to close file."));
    QVERIFY2(told[1].startsWith(QStringLiteral("The folder ")) &&
                 told[1].endsWith(QStringLiteral("no-such-folder does not exist.")),
             qPrintable(told[1]));
    QVERIFY(!QFile::exists(missing));
    Export(Page(), QString());
    QCOMPARE(m_boxes->ShownTexts().size(), 1);

    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    QVERIFY(m_page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/communicatequerywidget.png")));
}

QTEST_MAIN(TestVideoTalkCommunicateQueryWidget)
#include "tst_videotalkcommunicatequerywidget.moc"
