// The device side of the query panel against a simulated recorder of 40 channels: channels come from the
// device tree (or a saved view), one message per channel, the record span widened to whole days, the form
// put into its searching state, refusals, and the pass-throughs the panel offers the playback page.
#include <QtTest>

#include <cstring>
#include <mutex>

#include <QAbstractButton>
#include <QStandardItem>

#include "PlayBackCtrl/Query/gridview.h"
#include "PlayBackCtrl/Query/querycondition.h"
#include "PlayBackCtrl/Query/querydevicerecord.h"
#include "PlayBackCtrl/Query/querydevicetreeandview.h"
#include "PlayBackCtrl/Query/recordqueryfixture.h"
#include "meridcomponent/devicetreectrl.h"
#include "support/namedchild.h"
#include "support/treecheckbox.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Store Recorder" serial="QRY-NVR-40" address="10.4.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="40" prefix="Cam"/>
  </Device>
  <Device kind="recorder" name="Guest Recorder" serial="QRY-NVR-G" address="10.4.0.6" port="37777" typeCode="3">
    <User name="guest" password="pw"/>
    <VideoChannels count="2" prefix="Guest"/>
  </Device>
</SimSite>
)";

qint64 Local(const QDate& date, const QTime& time)
{
    return QDateTime(date, time).toSecsSinceEpoch();
}

// The playback page's side of a query: every answer with its code and time-out flag.
class Answers : public Nexa::IQuerySubsscriber
{
public:
    int OnQueryRecordResult(Nexa::QueryRecFileSet* set, int code, int timeOut) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_codes.append(code);
        m_timeOuts.append(timeOut);
        m_channels = set ? set->nChannelCount : 0;
        return 0;
    }
    QList<int> Codes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_codes;
    }
    int Channels()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_channels;
    }

private:
    std::mutex m_mutex;
    QList<int> m_codes;
    QList<int> m_timeOuts;
    int m_channels = 0;
};

// What the widget told the playback page it searched.
struct Started
{
    int count = 0;
    int source = -1;
    QueryCondtion_t condition;
    QString viewName;
};

QueryCondtion_t RecordCondition(qint64 begin, qint64 end)
{
    QueryCondtion_t condition;
    condition.iRecordType = QueryCondtion_t::AllRecords;
    condition.uBeginTime = uint64_t(begin);
    condition.uEndTime = uint64_t(end);
    return condition;
}

bool Searching(QueryDeviceRecord* widget)
{
    return Child<QAbstractButton>(widget->GetQueryCondition(), "btnCancleSearch")->isVisible() &&
           !Child<QAbstractButton>(widget->GetQueryCondition(), "btnSearch")->isVisible();
}
} // namespace

class TestQueryDeviceRecord : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checkedChannelsAreSearchedAndTheFormShowsItSearches();
    void savedViewAndSelectedChannelStartTheFormsSearch();
    void recordSearchWidensToWholeDays_data();
    void recordSearchWidensToWholeDays();
    void messagesCarryTypeStreamAndCard();
    void busyComponentRefusesAndPictureCacheIsEmptiedAnyway();
    void unauthorizedAccountIsAnswered();

private:
    QueryDeviceRecord* MakeWidget();
    Answers& Page() { return *m_answersOwner; }
    Nexa::CQueryComponent* Query() const { return m_site->Query(); }
    MeridComponent::DeviceTreeCtrl* Tree() const { return m_widget->GetDeviceTree()->GetTreeCtrl(); }
    bool Click(int number = -1)
    {
        return number < 0 ? TreeCheckBox::Click(Tree(), 2, m_recorder)
                          : TreeCheckBox::Click(Tree(), 3, m_site->ChannelNode(m_recorder, number));
    }
    QString ChannelId(int number) const { return RecordQuerySite::ChannelId(m_recorder, number); }
    void CheckOne(int number)
    {
        m_widget->CheckAllChannels(false);
        QVERIFY(Click(number));
        QCOMPARE(m_widget->GetDeviceTree()->CheckedChannels(), QStringList{ChannelId(number)});
    }

    std::unique_ptr<RecordQuerySite> m_site;
    std::unique_ptr<QueryDeviceRecord> m_widget;
    std::unique_ptr<Answers> m_answersOwner;
    Started m_started;
    qint64 m_recorder = -1;
};

void TestQueryDeviceRecord::init()
{
    m_site.reset(new RecordQuerySite(kSite, {{"Store Recorder", "10.4.0.5", "admin"},
                                             {"Guest Recorder", "10.4.0.6", "guest"}}));
    QVERIFY(m_site->Ready());
    m_recorder = m_site->Device("Store Recorder");
    m_started = Started();
    m_answersOwner.reset(new Answers);
    m_widget.reset(MakeWidget());
    m_widget->resize(260, 900);
    m_widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
    QTRY_VERIFY(TreeCheckBox::Shown(Tree(), 3, m_site->ChannelNode(m_recorder, 39)).isValid());
}

QueryDeviceRecord* TestQueryDeviceRecord::MakeWidget()
{
    auto* widget = new QueryDeviceRecord;
    widget->SetQuerySubscriber(&Page());
    connect(widget, &QueryDeviceRecord::SignalQueryRecord, this,
            [this](int source, QueryCondtion_t condition, ViewItemData view) {
                ++m_started.count;
                m_started.source = source;
                m_started.condition = condition;
                m_started.viewName = view.strName;
            });
    return widget;
}

void TestQueryDeviceRecord::cleanup()
{
    m_widget.reset();
    m_site.reset();
    m_answersOwner.reset();
}

void TestQueryDeviceRecord::checkedChannelsAreSearchedAndTheFormShowsItSearches()
{
    // Yesterday: recorded whole, whatever the hour; just after midnight nothing of today is recorded yet.
    const QDate day = QDate::currentDate().addDays(-1);
    const QueryCondtion_t condition = RecordCondition(Local(day, QTime(0, 0)), Local(day, QTime(23, 59, 59)));

    // Nothing checked: no search, only the tree's own word.
    m_widget->OnQueryDeviceRecord(condition);
    QCOMPARE(m_started.count, 0);
    QCOMPARE(RecordQuerySite::NoticeTexts(), QStringList{QStringLiteral("Please check at least one channel!")});
    RecordQuerySite::Notices()->ClearHistory();

    // The recorder's 40 channels: the tree keeps 36 of them, and those are searched.
    QVERIFY(Click());
    QCOMPARE(RecordQuerySite::NoticeTexts(), QStringList{QStringLiteral("Max checked channels cannot more than 36")});
    m_widget->OnQueryDeviceRecord(condition);
    QCOMPARE(m_started.count, 1);
    QCOMPARE(m_started.source, 0);
    const auto messages = Query()->LastQuery();
    QCOMPARE(int(messages.size()), 36);
    QCOMPARE(QByteArray(messages.front().szCameraId), ChannelId(0).toUtf8());
    QCOMPARE(QByteArray(messages.back().szCameraId), ChannelId(35).toUtf8());
    QCOMPARE(Query()->StopDownloadCount(), 36);   // once per message
    QVERIFY(Searching(m_widget.get()));
    // One answer for the whole query reaches the page's subscriber; the page then ends the searching state.
    QTRY_COMPARE(Page().Codes(), QList<int>{0});
    QCOMPARE(Page().Channels(), 36);
    m_widget->ResetSearchState();
    QVERIFY(!Searching(m_widget.get()));

    // Unchecking everything leaves nothing to search.
    m_widget->CheckAllChannels(false);
    QVERIFY(m_widget->GetDeviceTree()->CheckedChannels().isEmpty());
    QCOMPARE(TreeCheckBox::Mark(Tree(), 2, m_recorder), int(Qt::Unchecked));
    m_widget->OnQueryDeviceRecord(condition);
    QCOMPARE(m_started.count, 1);
}

void TestQueryDeviceRecord::savedViewAndSelectedChannelStartTheFormsSearch()
{
    const int view = ViewDataManager::GetInstance()->AddView(
        GridView(QStringLiteral("Entrances"), 2, {ChannelId(4), ChannelId(5), ChannelId(4), ChannelId(5)}), QString());
    QVERIFY(view >= 0);
    // A saved view is searched for records with the form's condition; the page hears the view with it.
    QCOMPARE(m_widget->QueryView(0, view), 0);
    QCOMPARE(m_started.count, 1);
    QCOMPARE(m_started.source, 1);
    QCOMPARE(m_started.viewName, QStringLiteral("Entrances"));
    QCOMPARE(m_started.condition.iQueryType, 0);
    QCOMPARE(int(Query()->LastQuery().size()), 2);
    QTRY_COMPARE(Page().Codes().size(), 1);
    // While the view side is shown the picture search is not offered, also after the search ended.
    m_widget->ResetSearchState();
    QVERIFY(!Child<QAbstractButton>(m_widget->GetQueryCondition(), "btnPicture")->isEnabled());

    // A channel dropped on a window: searched only when its node is checked.
    m_widget->GetDeviceTree()->ShowDeviceTree();
    QVERIFY(Child<QAbstractButton>(m_widget->GetQueryCondition(), "btnPicture")->isEnabled());
    m_widget->GetDeviceTree()->HighLightChannel(ChannelId(7));
    QCOMPARE(m_widget->QuerySelectedChannel(), 0);
    QCOMPARE(m_started.count, 1);
    QVERIFY(Click(7));
    m_widget->GetDeviceTree()->HighLightChannel(ChannelId(7));
    m_widget->QuerySelectedChannel();
    QCOMPARE(m_started.count, 2);
    QCOMPARE(m_started.source, 0);
    QCOMPARE(QByteArray(Query()->LastQuery().at(0).szCameraId), ChannelId(7).toUtf8());
    QTRY_COMPARE(Page().Codes().size(), 2);

    // A picture search offers no view side.
    m_widget->ResetSearchState();
    QTest::mouseClick(Child<QAbstractButton>(m_widget->GetQueryCondition(), "btnPicture"), Qt::LeftButton);
    QVERIFY(m_widget->IsPictureQuery());
    QVERIFY(!m_widget->GetDeviceTree()->GetViewButton()->isEnabled());
}

void TestQueryDeviceRecord::recordSearchWidensToWholeDays_data()
{
    QTest::addColumn<QTime>("begin");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("dayOffset");   // of the widened begin
    QTest::addColumn<QTime>("wideBegin");
    QTest::addColumn<QTime>("wideEnd");
    QTest::newRow("10:00 to 12:00") << QTime(10, 0) << 7200 << -1 << QTime(23, 0) << QTime(22, 59, 59);
    QTest::newRow("a whole day stays") << QTime(0, 0) << 86399 << 0 << QTime(0, 0) << QTime(23, 59, 59);
    QTest::newRow("exactly one day") << QTime(6, 0) << 86400 << 0 << QTime(6, 0) << QTime(5, 59, 59);
    QTest::newRow("odd remainder drops") << QTime(12, 0) << 1 << 0 << QTime(0, 0, 1) << QTime(0, 0, 0);
}

void TestQueryDeviceRecord::recordSearchWidensToWholeDays()
{
    QFETCH(QTime, begin);
    QFETCH(int, seconds);
    QFETCH(int, dayOffset);
    QFETCH(QTime, wideBegin);
    QFETCH(QTime, wideEnd);
    // A day well inside the year the recorder keeps, away from any change of clock.
    const QDate day = QDate::currentDate().addDays(-3);
    const qint64 from = Local(day, begin);
    uint64_t wideFrom = uint64_t(from);
    uint64_t wideTo = uint64_t(from + seconds);
    QueryDeviceRecord::WidenToWholeDays(wideFrom, wideTo);
    const QDateTime b = QDateTime::fromSecsSinceEpoch(qint64(wideFrom));
    const QDateTime e = QDateTime::fromSecsSinceEpoch(qint64(wideTo));
    QCOMPARE(b, QDateTime(day.addDays(dayOffset), wideBegin));
    QCOMPARE(e, b.addDays(1).addSecs(-1));
    QCOMPARE(e.time(), wideEnd);

    // The devices are asked for the widened span; the page hears the span as chosen.
    CheckOne(1);
    m_widget->OnQueryDeviceRecord(RecordCondition(from, from + seconds));
    QCOMPARE(m_started.count, 1);
    QCOMPARE(m_started.condition.uBeginTime, uint64_t(from));
    QCOMPARE(m_started.condition.uEndTime, uint64_t(from + seconds));
    QCOMPARE(Query()->LastQuery().at(0).tBegin, wideFrom);
    QCOMPARE(Query()->LastQuery().at(0).tEnd, wideTo);
    QTRY_COMPARE(Page().Codes().size(), 1);
}

void TestQueryDeviceRecord::messagesCarryTypeStreamAndCard()
{
    const QDate day = QDate::currentDate().addDays(-2);
    struct Row
    {
        const char* name;
        int queryType;
        int mask;
        int stream;
        std::string card;
        int recordType;
    };
    const std::string card63(63, '7');
    const Row rows[] = {
        {"all records, main", 0, QueryCondtion_t::AllRecords, 1, "", -1},
        {"card records by number, assist", 0, QueryCondtion_t::Card, 2, card63, 25},
        {"pictures keep the chosen span", 1, QueryCondtion_t::AllRecords, 2, "", 26},
    };
    CheckOne(3);
    for (const Row& row : rows) {
        QueryCondtion_t condition = RecordCondition(Local(day, QTime(10, 0)), Local(day, QTime(12, 0)));
        condition.iQueryType = row.queryType;
        condition.iRecordType = row.mask;
        condition.iStreamType = row.stream;
        condition.strCardNo = row.card;
        const int answered = Page().Codes().size();
        m_widget->OnQueryDeviceRecord(condition);
        QTRY_COMPARE(Page().Codes().size(), answered + 1);
        const Nexa::QueryRecMsg message = Query()->LastQuery().at(0);
        QVERIFY2(message.nRecordType == row.recordType, row.name);
        QVERIFY2(message.nStreamType == row.stream, row.name);
        QVERIFY2(message.pSubscriber == &Page(), row.name);
        QVERIFY2(QByteArray(message.szCardNo) == QByteArray(row.card.c_str()), row.name);
        QVERIFY2(message.szCardNo[63] == 0, row.name);
        QVERIFY2((message.tBegin == condition.uBeginTime) == (row.queryType == 1), row.name);
    }
}

void TestQueryDeviceRecord::busyComponentRefusesAndPictureCacheIsEmptiedAnyway()
{
    // A recorder that does not answer keeps the component busy until its request times out.
    Sim::MediaRules::Instance()->SetSilent("QRY-NVR-40", 0, true);
    Sim::MediaRules::Instance()->SetRequestTimeoutMs(60000);
    const QDate today = QDate::currentDate();
    QueryCondtion_t condition = RecordCondition(Local(today, QTime(8, 0)), Local(today, QTime(9, 0)));
    CheckOne(0);
    m_widget->OnQueryDeviceRecord(condition);
    QCOMPARE(m_started.count, 1);
    QVERIFY(Query()->IsQueryBusy());
    QVERIFY(Searching(m_widget.get()));

    // Stale pictures of an earlier search, and a folder someone put beside them.
    const QString cache = QDir::currentPath() + QStringLiteral("/TempPictures");
    QCOMPARE(QueryDeviceRecord::PictureCacheFolder(), cache);
    QVERIFY(QDir().mkpath(cache + QStringLiteral("/kept")));
    for (const QString& name : {QStringLiteral("Gate_Cam1_main_20240131235959.jpg"), QStringLiteral(".hidden")}) {
        QFile file(cache + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    condition.iQueryType = 1;
    RecordQuerySite::Notices()->ClearHistory();
    m_widget->OnQueryDeviceRecord(condition);
    QCOMPARE(RecordQuerySite::NoticeTexts(), QStringList{QStringLiteral("Query is busy, please wait!")});
    QCOMPARE(m_started.count, 1);
    QCOMPARE(QDir(cache).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(QDir(cache + QStringLiteral("/kept")).exists());

    // Cancel Search ends the search at once and the form is idle again; no answer follows for it.
    QTest::mouseClick(Child<QAbstractButton>(m_widget->GetQueryCondition(), "btnCancleSearch"), Qt::LeftButton);
    QVERIFY(!Query()->IsQueryBusy());
    QVERIFY(!Searching(m_widget.get()));
    CheckOne(1);
    m_widget->OnQueryDeviceRecord(RecordCondition(Local(today, QTime(8, 0)), Local(today, QTime(9, 0))));
    QCOMPARE(m_started.count, 2);
    QVERIFY(Searching(m_widget.get()));
    QTRY_COMPARE(Page().Codes(), QList<int>{0});
    // The cache folder is made when it is missing.
    QVERIFY(QDir(cache).removeRecursively());
    QCOMPARE(m_widget->QueryRecord(1, condition), 0);
    QVERIFY(QDir(cache).exists());
    QTRY_COMPARE(Page().Codes().size(), 2);
}

void TestQueryDeviceRecord::unauthorizedAccountIsAnswered()
{
    // The device account the client logged in with lacks the right to the records.
    Sim::MediaRules::Instance()->SetDenied("QRY-NVR-G", -1, "guest", true);
    Answers before;
    m_widget->SetQuerySubscriber(&before);
    m_widget->SetQuerySubscriber(nullptr);   // keeps the one before
    // Today's records of one channel, whatever the tree shows or has checked.
    m_widget->GetDeviceTree()->GetViewButton()->click();
    const std::string channel = RecordQuerySite::ChannelId(m_site->Device("Guest Recorder"), 1).toStdString();
    QCOMPARE(m_widget->QueryChannelToday(channel), 0);
    QVERIFY(!m_widget->GetDeviceTree()->IsViewMode());
    QTRY_COMPARE(before.Codes(), QList<int>{2});
    QCOMPARE(m_started.source, 0);
    QCOMPARE(m_started.condition.iRecordType, int(QueryCondtion_t::AllRecords));
    QCOMPARE(m_started.condition.uBeginTime, uint64_t(Local(QDate::currentDate(), QTime(0, 0))));
    QCOMPARE(m_started.condition.uEndTime - m_started.condition.uBeginTime, uint64_t(86399));
    QCOMPARE(QByteArray(Query()->LastQuery().at(0).szCameraId), QByteArray(channel.c_str()));
    QVERIFY(Page().Codes().isEmpty());
}

QTEST_MAIN(TestQueryDeviceRecord)
#include "tst_querydevicerecord.moc"
