// The two people-counting report pages from the operator's choice of period to the end of their query:
// the period table at a fixed date, queries running against the site's counting recorder to their end and
// what the pages hand to their lines and table, the notices of refusing and empty channels (and that a
// refused query holds up no other), the operation log, and a stay-time wait that times out while its
// pre-query is still open.

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "FormView/FlowStatistics/channeldisplayname.h"
#include "FormView/FlowStatistics/flowstatisticsform.h"
#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/passengerstatisticsform.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxcalendarex.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "nexa/logralogsearch.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkpersoncountmsg.h"
#include "qtalclientapp.h"
#include "sim/simpeoplecount.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/noticetexts.h"
#include "support/peoplecountsite.h"

Q_DECLARE_METATYPE(LineType_e)

namespace {
const char* const kSerial = PeopleCountSite::kSerial;

// What the pages take as "now", and what the recorder's clock says: the same moment on every run.
QDateTime PageNow()
{
    return QDateTime(QDate(2024, 2, 14), QTime(10, 30));
}

QDateTime DeviceNow()
{
    return QDateTime(QDate(2024, 3, 1), QTime(12, 0));
}

using PeopleCount::At;

// Holds the SDK's callback thread after a count reply until released (or for ten seconds at most), so the
// page reply that follows comes late.
class SlowDevice
{
public:
    void Hold()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hold = true;
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_hold = false;
        }
        m_released.notify_all();
    }
    static int Callback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
    {
        auto* self = static_cast<SlowDevice*>(user);
        if (message->nMsgType != OrbSdk::ORBSDK_MSG_PERSONCOUNT_COUNT)
            return 0;
        std::unique_lock<std::mutex> lock(self->m_mutex);
        self->m_released.wait_for(lock, std::chrono::seconds(10), [self] { return !self->m_hold; });
        return 0;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_hold = false;
};

// Chooses a period as the operator does: the list's currentIndexChanged and then activated.
void ChoosePeriod(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Clicks the two days of a range in the calendar.
void PickRange(LXGUI::LXCalendarEx* calendar, const QDate& first, const QDate& last)
{
    emit calendar->Calendar()->clicked(first);
    emit calendar->Calendar()->clicked(last);
}
} // namespace

class TestReportPageQuery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void periodsAtAFixedDate_data();
    void periodsAtAFixedDate();
    void optionalWithoutARangeAsksForTime();
    void flowQueryHandsItsResultOn();
    void stayTimeQueryRunsBothPasses();
    void noticesOfRefusingAndEmptyChannels_data();
    void noticesOfRefusingAndEmptyChannels();
    void queriesLogEveryChannel();
    void stayTimeOutDuringPreQueryEndsIt_data();
    void stayTimeOutDuringPreQueryEndsIt();

private:
    QString Channel(int number) const { return m_site.Channel(number); }
    QString Name(int number) const { return GetChannelDisplayName(LogicSite::Logic(), Channel(number), nullptr); }
    std::unique_ptr<FlowStatisticsForm> NewFlow() const;
    std::unique_ptr<PassengerStatisticsForm> NewStay() const;

    PeopleCountSite m_site;
    OrbSdk::IORBSDKIntelligent* m_module = nullptr;
    SlowDevice m_gate;
    Nexa::IClientLogSearchComponent* m_log = nullptr;
};

void TestReportPageQuery::initTestCase()
{
    // The site registers the person-count callback the people-counting module page registers for its pages.
    QVERIFY(m_site.Start(DeviceNow()));
    m_site.Env().UseAsProgramFolder();
    // After the page's own callback, so that holding the SDK's thread holds the answers that follow.
    m_module = dynamic_cast<OrbSdk::IORBSDKIntelligent*>(
        m_site.Entity()->GetModule(OrbSdk::ORBSDK_MODULE_INTELLIGENT));
    QVERIFY(m_module);
    QCOMPARE(m_module->RegisterCallback(&SlowDevice::Callback, &m_gate), 0);
    // The operation log names devices and channels through the application's device manager.
    m_site.HandToApp();
    m_log = Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(Nexa::CLogHandlerInstance::InitLogDBHandler());
    QCOMPARE(m_log->Init(QFile::encodeName(m_site.Env().ConfigDir() + QStringLiteral("/log/")).constData(), 0), 0);
    TalClientApp().m_pClientLogSearchComponent = m_log;
    qRegisterMetaType<LineType_e>("LineType_e");
    qRegisterMetaType<FlowStatisticsQuery*>("FlowStatisticsQuery*");
}

void TestReportPageQuery::cleanupTestCase()
{
    m_gate.Release();
    m_module->UnregisterCallback(&SlowDevice::Callback, &m_gate);
    TalClientApp().m_pClientLogSearchComponent = nullptr;
    m_log->UnInit();
    delete m_log;
    Nexa::CLogHandlerInstance::UninitLogDBHandler();
    m_site.Stop();
}

void TestReportPageQuery::init()
{
    Sim::Site* site = Sim::Site::Instance();
    QVERIFY(site->SetClock(kSerial, DeviceNow().toMSecsSinceEpoch()));
    for (int channel = 0; channel < PeopleCountSite::kCountingChannels; ++channel)
        QVERIFY(site->SetPeopleCountAnswer(kSerial, channel, Sim::Site::PeopleCountAnswer::Normal));
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    m_site.Env().Boxes().Clear();
}

std::unique_ptr<FlowStatisticsForm> TestReportPageQuery::NewFlow() const
{
    std::unique_ptr<FlowStatisticsForm> page(new FlowStatisticsForm(LogicSite::Logic()));
    page->SetClock(PageNow);
    return page;
}

std::unique_ptr<PassengerStatisticsForm> TestReportPageQuery::NewStay() const
{
    std::unique_ptr<PassengerStatisticsForm> page(new PassengerStatisticsForm(LogicSite::Logic()));
    page->SetClock(PageNow);
    return page;
}

void TestReportPageQuery::periodsAtAFixedDate_data()
{
    QTest::addColumn<bool>("flow");
    QTest::addColumn<int>("index");
    QTest::addColumn<QDate>("pickFrom");  // null: nothing picked in the calendar
    QTest::addColumn<QDate>("pickTo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("hoursEnabled");

    // The hour combos stand at 07:00 and 18:59 in every row.
    const QDate none;
    QTest::newRow("flow today") << true << 0 << none << none << "2024.02.14" << At(2, 14, 7) << At(2, 14, 18, 59, 59)
                                << true;
    QTest::newRow("flow February") << true << 1 << none << none << "2024.02.01-2024.02.29" << At(2, 1)
                                   << At(2, 29, 23, 59, 59) << false;
    QTest::newRow("flow this year") << true << 2 << none << none << "2024.01-2024.12" << At(1, 1)
                                    << At(12, 31, 23, 59, 59) << false;
    QTest::newRow("flow optional one day") << true << 3 << QDate(2024, 2, 10) << QDate(2024, 2, 10)
                                           << "2024.02.10-2024.02.10" << At(2, 10, 7) << At(2, 10, 18, 59, 59) << true;
    QTest::newRow("flow optional three days") << true << 3 << QDate(2024, 2, 10) << QDate(2024, 2, 12)
                                              << "2024.02.10-2024.02.12" << At(2, 10) << At(2, 12, 23, 59, 59)
                                              << false;
    QTest::newRow("stay February") << false << 1 << none << none << "2024.02.01-2024.02.29" << At(2, 1)
                                   << At(2, 29, 23, 59, 59) << false;
    QTest::newRow("stay optional two days") << false << 2 << QDate(2024, 2, 10) << QDate(2024, 2, 11)
                                            << "2024.02.10-2024.02.11" << At(2, 10, 7) << At(2, 11, 18, 59, 59)
                                            << true;
}

void TestReportPageQuery::periodsAtAFixedDate()
{
    QFETCH(bool, flow);
    QFETCH(int, index);
    QFETCH(QDate, pickFrom);
    QFETCH(QDate, pickTo);

    std::unique_ptr<FlowStatisticsForm> flowPage = NewFlow();
    std::unique_ptr<PassengerStatisticsForm> stayPage = NewStay();
    QWidget* page = flow ? static_cast<QWidget*>(flowPage.get()) : stayPage.get();
    auto* period = Child<QComboBox>(page, flow ? "cmbDateTime" : "cmb_Time");
    auto* from = Child<QComboBox>(page, flow ? "cmbTimeFrom" : "cmb_TimeFrom");
    auto* to = Child<QComboBox>(page, flow ? "cmbTimeTo" : "cmb_TimeTo");
    LXGUI::LXCalendarEx* calendar = flow ? flowPage->DateCalendar() : stayPage->DateCalendar();
    from->setCurrentIndex(7);
    to->setCurrentIndex(18);

    // Away first, so that "Today" is chosen afresh at the page's date.
    ChoosePeriod(period, index == 1 ? 0 : 1);
    ChoosePeriod(period, index);
    if (pickFrom.isValid()) {
        QVERIFY(calendar->isVisible());
        PickRange(calendar, pickFrom, pickTo);
        QVERIFY(!calendar->isVisible());
    }
    QTEST(period->currentText(), "text");
    QTEST(from->isEnabled(), "hoursEnabled");
    QTEST(to->isEnabled(), "hoursEnabled");
    const QList<QDateTime> range = flow ? flowPage->GetQueryTimeRange() : stayPage->GetQueryTimeRange();
    QCOMPARE(range.size(), 2);
    QTEST(range.at(0), "start");
    QTEST(range.at(1), "end");
    QVERIFY(m_site.Env().Boxes().Shown().isEmpty());
}

void TestReportPageQuery::optionalWithoutARangeAsksForTime()
{
    std::unique_ptr<FlowStatisticsForm> flow = NewFlow();
    std::unique_ptr<PassengerStatisticsForm> stay = NewStay();
    ChoosePeriod(Child<QComboBox>(flow.get(), "cmbDateTime"), 3);
    ChoosePeriod(Child<QComboBox>(stay.get(), "cmb_Time"), 2);
    // The calendar closed without a pick: the combos still show one day, not a range.
    flow->DateCalendar()->hide();
    stay->DateCalendar()->hide();
    QVERIFY(flow->GetQueryTimeRange().isEmpty());
    QVERIFY(stay->GetQueryTimeRange().isEmpty());
    const QList<ShownMessageBox> shown = m_site.Env().Boxes().Shown();
    QCOMPARE(shown.size(), 2);
    for (const ShownMessageBox& box : shown) {
        QCOMPARE(box.title, QStringLiteral("Prompt"));
        QCOMPARE(box.text, QStringLiteral("Please select time!"));
    }
}

void TestReportPageQuery::flowQueryHandsItsResultOn()
{
    std::unique_ptr<FlowStatisticsForm> page = NewFlow();
    QSignalSpy lines(page.get(), &FlowStatisticsForm::SignalAddLine);
    QSignalSpy table(page.get(), &FlowStatisticsForm::SignalInsertFlowTable);
    const QList<QDateTime> range = {At(2, 13), At(2, 14, 23, 59, 59)};
    page->StartQuery(range, {Channel(0), Channel(1)}, 1);

    QVERIFY(!page->Waiting()->IsWaiting());
    QCOMPARE(lines.count(), 2);
    auto* query = lines.at(0).at(0).value<FlowStatisticsQuery*>();
    QVERIFY(query);
    QCOMPARE(lines.at(0).at(1).toBool(), true);
    QCOMPARE(lines.at(1).at(0).value<FlowStatisticsQuery*>(), query);
    QCOMPARE(lines.at(1).at(1).toBool(), false);
    QCOMPARE(table.count(), 1);
    QCOMPARE(table.at(0).at(0).toInt(), 0);

    // Two days go in hours; the lines carry both channels' counts of the recorder.
    QVERIFY(query->IsFinished());
    QCOMPARE(query->GetSucceedCount(), 2);
    const QList<int> enter = query->GetEnterList();
    QCOMPARE(enter.size(), 48);
    const auto expected = m_site.Sums(range.at(0), At(2, 15), 1, 0, 2);
    QCOMPARE(int(expected.size()), 48);
    for (int i = 0; i < 48; ++i)
        QCOMPARE(enter.at(i), expected[size_t(i)].enter);
    QVERIFY(NoticeTexts().isEmpty());
    QCOMPARE(Child<QLabel>(page.get(), "lblRule")->text(), QStringLiteral("Hour"));
    QVERIFY(!Child<QWidget>(page.get(), "wgtScreen")->isHidden());
    QVERIFY(!Child<QWidget>(page.get(), "wgtTatalNum")->isHidden());

    // With "Exit" as the filter a new result announces only its exit line; its span is in days.
    Child<QComboBox>(page.get(), "cmbScreen")->setCurrentIndex(2);
    lines.clear();
    table.clear();
    page->StartQuery({At(2, 1), At(2, 29, 23, 59, 59)}, {Channel(0)}, 1);
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.at(0).at(1).toBool(), false);
    QCOMPARE(lines.at(0).at(0).value<FlowStatisticsQuery*>()->GetEnterList().size(), 29);
    QCOMPARE(table.count(), 1);
    QCOMPARE(Child<QLabel>(page.get(), "lblRule")->text(), QStringLiteral("Day"));

    // Contrast took "All" away and was switched off: the next result brings it back, selected, with both lines.
    auto* screen = Child<QComboBox>(page.get(), "cmbScreen");
    screen->removeItem(0);
    lines.clear();
    table.clear();
    page->StartQuery(range, {Channel(0)}, 1);
    QCOMPARE(screen->count(), 3);
    QCOMPARE(screen->itemText(0), QStringLiteral("All"));
    QCOMPARE(screen->currentIndex(), 0);
    QCOMPARE(lines.count(), 2);
    QCOMPARE(lines.at(0).at(1).toBool(), true);
    QCOMPARE(lines.at(1).at(1).toBool(), false);
    QCOMPARE(table.count(), 1);
}

void TestReportPageQuery::stayTimeQueryRunsBothPasses()
{
    std::unique_ptr<PassengerStatisticsForm> page = NewStay();
    Child<QComboBox>(page.get(), "cmb_StayTime")->setCurrentIndex(2);
    QCOMPARE(page->StayTime(), 60);
    QSignalSpy lines(page.get(), &PassengerStatisticsForm::SignalAddLine);
    QSignalSpy table(page.get(), &PassengerStatisticsForm::SignalInsertFlowTable);
    const QList<QDateTime> range = {At(2, 13), At(2, 14, 23, 59, 59)};
    page->StartQuery(range, {Channel(2)}, 2);

    QVERIFY(!page->Waiting()->IsWaiting());
    QCOMPARE(lines.count(), 1);
    auto* query = lines.at(0).at(0).value<FlowStatisticsQuery*>();
    QVERIFY(query);
    QCOMPARE(lines.at(0).at(1).value<LineType_e>(), LINE_ALL);
    QCOMPARE(table.count(), 1);

    // Beyond is what the device counts for 60 s; within is everyone of the pre-query less those, for each
    // of the two days' 48 hours.
    const qint64 now = DeviceNow().toSecsSinceEpoch();
    const qint64 from = range.at(0).toSecsSinceEpoch();
    const qint64 to = At(2, 15).toSecsSinceEpoch();
    const auto everyone = Sim::PeopleCountSums(kSerial, 2, now, from, to, 1, 0);
    const auto beyond = Sim::PeopleCountSums(kSerial, 2, now, from, to, 1, 60);
    const QList<int> over = query->GetStayOverList();
    const QList<int> under = query->GetStayUnderList();
    QCOMPARE(over.size(), 48);
    QCOMPARE(under.size(), 48);
    int within = 0;
    for (int i = 0; i < 48; ++i) {
        QCOMPARE(over.at(i), beyond[size_t(i)].stayOver);
        QCOMPARE(under.at(i), everyone[size_t(i)].stayOver - beyond[size_t(i)].stayOver);
        within += under.at(i);
    }
    QVERIFY(within > 0);
    // The pre-query went once its counts were handed on; only the stay-time pass is left.
    QTRY_COMPARE(page->findChildren<FlowStatisticsQuery*>().size(), 1);
}

void TestReportPageQuery::noticesOfRefusingAndEmptyChannels_data()
{
    QTest::addColumn<bool>("flow");
    QTest::addColumn<int>("refusing");  // channel number, -1 none
    QTest::addColumn<int>("empty");
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<QString>("notice");  // "%1" the empty channel's name
    QTest::addColumn<bool>("shown");      // lines announced

    QTest::newRow("flow one empty") << true << -1 << 1 << QList<int>{1} << "%1 has no flow data" << false;
    QTest::newRow("flow one of two empty") << true << -1 << 1 << QList<int>{0, 1} << "%1 and so on have no flow data"
                                           << true;
    QTest::newRow("flow refusing") << true << 0 << -1 << QList<int>{0} << "Unauthorized!" << false;
    QTest::newRow("stay one empty") << false << -1 << 1 << QList<int>{1} << "%1 has no Passenger data" << false;
    QTest::newRow("stay refusing") << false << 0 << -1 << QList<int>{0} << "Unauthorized!" << false;
}

void TestReportPageQuery::noticesOfRefusingAndEmptyChannels()
{
    QFETCH(bool, flow);
    QFETCH(int, refusing);
    QFETCH(int, empty);
    QFETCH(QList<int>, channels);
    QFETCH(QString, notice);
    QFETCH(bool, shown);

    Sim::Site* site = Sim::Site::Instance();
    if (refusing >= 0)
        QVERIFY(site->SetPeopleCountAnswer(kSerial, refusing, Sim::Site::PeopleCountAnswer::Refuse));
    if (empty >= 0)
        QVERIFY(site->SetPeopleCountAnswer(kSerial, empty, Sim::Site::PeopleCountAnswer::Empty));
    QStringList ids;
    for (int channel : channels)
        ids << Channel(channel);

    std::unique_ptr<FlowStatisticsForm> flowPage = NewFlow();
    std::unique_ptr<PassengerStatisticsForm> stayPage = NewStay();
    QWidget* page = flow ? static_cast<QWidget*>(flowPage.get()) : stayPage.get();
    QSignalSpy flowLines(flowPage.get(), &FlowStatisticsForm::SignalAddLine);
    QSignalSpy stayLines(stayPage.get(), &PassengerStatisticsForm::SignalAddLine);
    const QList<QDateTime> day = {At(2, 14), At(2, 14, 23, 59, 59)};
    auto run = [&] {
        if (flow)
            flowPage->StartQuery(day, ids, 1);
        else
            stayPage->StartQuery(day, ids, 2);
    };
    run();

    WaitingWidget* waiting = flow ? flowPage->Waiting() : stayPage->Waiting();
    QVERIFY(!waiting->IsWaiting());
    QCOMPARE(NoticeTexts(), QStringList{notice.contains(QLatin1String("%1")) ? notice.arg(Name(empty)) : notice});
    QCOMPARE((flow ? flowLines : stayLines).count(), shown ? 1 + int(flow) : 0);
    if (!shown && refusing < 0) {
        // The failed query is gone; nothing of it is left to draw.
        QTRY_VERIFY(page->findChildren<FlowStatisticsQuery*>().isEmpty());
    }

    // The other page's query is not held up by the failed one (only one query runs in the process).
    flowPage->Waiting()->SetTimeout(5);
    stayPage->Waiting()->SetTimeout(5);
    if (flow)
        stayPage->StartQuery(day, {Channel(2)}, 2);
    else
        flowPage->StartQuery(day, {Channel(2)}, 1);
    QCOMPARE((flow ? stayLines : flowLines).count(), flow ? 1 : 2);
    QCOMPARE(NoticeTexts().size(), 1);

    // Once the channel answers again the next query of the page runs to its lines.
    const int failing = refusing >= 0 ? refusing : empty;
    QVERIFY(site->SetPeopleCountAnswer(kSerial, failing, Sim::Site::PeopleCountAnswer::Normal));
    flowLines.clear();
    stayLines.clear();
    run();
    QCOMPARE((flow ? flowLines : stayLines).count(), flow ? 2 : 1);
}

void TestReportPageQuery::queriesLogEveryChannel()
{
    const QList<QDateTime> day = {At(2, 14), At(2, 14, 23, 59, 59)};
    const auto logged = [this](size_t from) {
        QStringList lines;
        const std::vector<Nexa::ClientLogInfo> entries = m_log->GetLogs();
        for (size_t i = from; i < entries.size(); ++i) {
            lines << QStringLiteral("%1 %2 %3:%4")
                         .arg(entries[i].nLogType)
                         .arg(QString::fromUtf8(entries[i].szLogType), QString::fromUtf8(entries[i].szDeviceName),
                              QString::fromUtf8(entries[i].szChannelName));
        }
        return lines;
    };
    const QString door = QStringLiteral("16 Query Form Mall NVR:%1");

    size_t before = m_log->GetLogs().size();
    NewFlow()->StartQuery(day, {Channel(0), Channel(2)}, 1);
    QCOMPARE(logged(before), (QStringList{door.arg(Name(0).section(':', 1)), door.arg(Name(2).section(':', 1))}));

    // The stay-time page logs once, when its stay-time pass starts.
    before = m_log->GetLogs().size();
    NewStay()->StartQuery(day, {Channel(1)}, 2);
    QCOMPARE(logged(before), QStringList{door.arg(Name(1).section(':', 1))});
}

void TestReportPageQuery::stayTimeOutDuringPreQueryEndsIt_data()
{
    QTest::addColumn<bool>("openHandle");
    // The pre-query's start refused, as while another query holds the person counting: it never runs.
    QTest::newRow("start refused") << false;
    // The device slow to answer the page of the first channel: the pre-query has a handle open on it.
    QTest::newRow("open handle") << true;
}

void TestReportPageQuery::stayTimeOutDuringPreQueryEndsIt()
{
    QFETCH(bool, openHandle);

    std::unique_ptr<PassengerStatisticsForm> page = NewStay();
    page->Waiting()->SetTimeout(1);
    QSignalSpy lines(page.get(), &PassengerStatisticsForm::SignalAddLine);
    const QList<QDateTime> day = {At(2, 14), At(2, 14, 23, 59, 59)};

    std::unique_ptr<FlowStatisticsQuery> other;
    if (openHandle) {
        m_gate.Hold();
    } else {
        other.reset(new FlowStatisticsQuery(At(2, 1), At(2, 29, 23, 59, 59), 2, {Channel(0)}, 1, 0));
        QCOMPARE(other->Query(), 0);
    }
    page->StartQuery(day, {Channel(1), Channel(2)}, 2);

    QVERIFY(!page->Waiting()->IsWaiting());
    QCOMPARE(NoticeTexts(),
             QStringList{QStringLiteral("%1; %2 and so on have no Passenger data").arg(Name(1), Name(2))});
    QCOMPARE(lines.count(), 0);
    // Given up: gone from the page, its handle closed on the device.
    QTRY_VERIFY(page->findChildren<FlowStatisticsQuery*>().isEmpty());
    QCOMPARE(Sim::Site::Instance()->OpenPeopleCountQueries(kSerial), 0);
    m_gate.Release();
    if (other) {
        QSignalSpy otherDone(other.get(), &FlowStatisticsQuery::SignalQueryFinished);
        QVERIFY(other->IsFinished() || otherDone.wait(5000));
    }

    // The late answers find no query of the page; nothing stands in the way of the next one.
    page->Waiting()->SetTimeout(60);
    page->StartQuery(day, {Channel(1)}, 2);
    QCOMPARE(lines.count(), 1);
    QCOMPARE(Sim::Site::Instance()->OpenPeopleCountQueries(kSerial), 0);
}

QTEST_MAIN(TestReportPageQuery)
#include "tst_reportpagequery.moc"
