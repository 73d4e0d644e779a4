#include <QtTest>

#include <cstring>
#include <mutex>

#include "PlayBackCtrl/Query/querydevicerecord.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "nexa/repliocomponents.h"
#include "outside/nexa/nexatestsdk.h"
#include "qtalclientapp.h"
#include "sim/simmedia.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Store Recorder" serial="QRY-NVR-40" address="10.4.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="40" prefix="Cam"/>
  </Device>
</SimSite>
)";
const qint64 kDeviceId = 0x500000001LL;

std::string ChannelId(int index)
{
    return std::to_string(kDeviceId) + "$1$0$" + std::to_string(1001 + index);
}

std::vector<std::string> Channels(int count)
{
    std::vector<std::string> channels;
    for (int i = 0; i < count; ++i)
        channels.push_back(ChannelId(i));
    return channels;
}

QStringList NotificationTexts()
{
    QStringList texts;
    for (const auto& shown : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << shown.text;
    return texts;
}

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
} // namespace

class TestQueryDeviceRecord : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void thirtySixChannelsSearchAndTheThirtySeventhIsRefused();
    void recordSearchWidensToWholeDays_data();
    void recordSearchWidensToWholeDays();
    void messagesCarryTypeStreamAndCard();
    void busyComponentRefusesAndPictureCacheIsEmptiedAnyway();
    void unauthorizedAccountIsAnswered();

private:
    void Login(const std::string& user);
    QueryDeviceRecord* MakeWidget();
    Answers& Page() { return *m_answersOwner; }

    QTemporaryDir m_siteDir;
    QTemporaryDir m_programDir;
    QString m_oldCurrent;
    std::unique_ptr<NexaTest::SdkEntity> m_sdk;
    std::unique_ptr<Nexa::CQueryComponent> m_query;
    std::unique_ptr<QueryDeviceRecord> m_widget;
    std::unique_ptr<Answers> m_answersOwner;
    Started m_started;
};

void TestQueryDeviceRecord::initTestCase()
{
    QVERIFY(NexaTest::LoadSite(m_siteDir, kSite));
}

void TestQueryDeviceRecord::init()
{
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_programDir.path()));
    m_sdk.reset(new NexaTest::SdkEntity);
    Login(std::string());
    m_query.reset(new Nexa::CQueryComponent);
    QCOMPARE(m_query->SetPSdkPlayBack(m_sdk->Entity()), 0);
    TalClientApp().m_pQueryComponent = m_query.get();
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    m_started = Started();
    m_answersOwner.reset(new Answers);
    m_widget.reset(MakeWidget());
}

void TestQueryDeviceRecord::Login(const std::string& user)
{
    std::vector<int64_t> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(1001 + i);
    m_sdk->AddDevice(kDeviceId, "QRY-NVR-40", "10.4.0.5", ids, user);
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
    m_query->CanncelQueryRequest(0);
    TalClientApp().m_pQueryComponent = nullptr;
    m_query.reset();
    m_sdk.reset();
    m_answersOwner.reset();
    Sim::MediaRules::Instance()->Reset();
    QDir::setCurrent(m_oldCurrent);
}

void TestQueryDeviceRecord::thirtySixChannelsSearchAndTheThirtySeventhIsRefused()
{
    const QDate today = QDate::currentDate();
    const QueryCondtion_t condition = RecordCondition(Local(today, QTime(0, 0)), Local(today, QTime(23, 59, 59)));

    m_widget->SetQueryChannels(Channels(37));
    m_widget->OnQueryDeviceRecord(condition);
    QCOMPARE(NotificationTexts(), QStringList{QStringLiteral("Max checked channels cannot more than 36")});
    QCOMPARE(m_started.count, 0);
    QVERIFY(!m_query->IsQueryBusy());

    m_widget->SetQueryChannels(Channels(36));
    m_widget->OnQueryDeviceRecord(condition);
    QCOMPARE(m_started.count, 1);
    QCOMPARE(m_started.source, 0);
    const auto messages = m_query->LastQuery();
    QCOMPARE(int(messages.size()), 36);
    QCOMPARE(QByteArray(messages.back().szCameraId), QByteArray(ChannelId(35).c_str()));
    QCOMPARE(m_query->StopDownloadCount(), 36);   // once per message
    // One answer for the whole query reaches the page's subscriber.
    QTRY_COMPARE(Page().Codes(), QList<int>{0});
    QCOMPARE(Page().Channels(), 36);
    QCOMPARE(NotificationTexts().size(), 1);

    // A saved view's channels: the page hears the view with the search.
    ViewItemData view;
    view.strName = QStringLiteral("Entrances");
    m_widget->SetQueryChannels(Channels(2), 1, view);
    m_widget->OnQueryDeviceRecord(condition);
    QCOMPARE(m_started.count, 2);
    QCOMPARE(m_started.source, 1);
    QCOMPARE(m_started.viewName, QStringLiteral("Entrances"));
    QTRY_COMPARE(Page().Codes().size(), 2);

    // Nothing checked: no search and no word of this widget's own.
    m_widget->SetQueryChannels({});
    m_widget->OnQueryDeviceRecord(condition);
    QCOMPARE(m_started.count, 2);
    QCOMPARE(NotificationTexts().size(), 1);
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
    m_widget->SetQueryChannels(Channels(1));
    m_widget->OnQueryDeviceRecord(RecordCondition(from, from + seconds));
    QCOMPARE(m_started.count, 1);
    QCOMPARE(m_started.condition.uBeginTime, uint64_t(from));
    QCOMPARE(m_started.condition.uEndTime, uint64_t(from + seconds));
    QCOMPARE(m_query->LastQuery().at(0).tBegin, wideFrom);
    QCOMPARE(m_query->LastQuery().at(0).tEnd, wideTo);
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
    for (const Row& row : rows) {
        QueryCondtion_t condition = RecordCondition(Local(day, QTime(10, 0)), Local(day, QTime(12, 0)));
        condition.iQueryType = row.queryType;
        condition.iRecordType = row.mask;
        condition.iStreamType = row.stream;
        condition.strCardNo = row.card;
        const int answered = Page().Codes().size();
        m_widget->SetQueryChannels({ChannelId(3)});
        m_widget->OnQueryDeviceRecord(condition);
        QTRY_COMPARE(Page().Codes().size(), answered + 1);
        const Nexa::QueryRecMsg message = m_query->LastQuery().at(0);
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
    m_widget->SetQueryChannels({ChannelId(0)});
    m_widget->OnQueryDeviceRecord(condition);
    QCOMPARE(m_started.count, 1);
    QVERIFY(m_query->IsQueryBusy());

    // Stale pictures of an earlier search, and a folder someone put beside them.
    const QString cache = m_programDir.path() + QStringLiteral("/TempPictures");
    QCOMPARE(QueryDeviceRecord::PictureCacheFolder(), cache);
    QVERIFY(QDir().mkpath(cache + QStringLiteral("/kept")));
    for (const QString& name : {QStringLiteral("Gate_Cam1_main_20240131235959.jpg"), QStringLiteral(".hidden")}) {
        QFile file(cache + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    condition.iQueryType = 1;
    QCOMPARE(m_widget->QueryRecord(1, condition), -1);
    QCOMPARE(NotificationTexts(), QStringList{QStringLiteral("Query is busy, please wait!")});
    QCOMPARE(m_started.count, 1);
    QCOMPARE(QDir(cache).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(QDir(cache + QStringLiteral("/kept")).exists());

    // Cancel ends the search at once and no answer follows for it.
    m_widget->OnCancleSearch();
    QVERIFY(!m_query->IsQueryBusy());
    m_widget->SetQueryChannels({ChannelId(1)});
    m_widget->OnQueryDeviceRecord(RecordCondition(Local(today, QTime(8, 0)), Local(today, QTime(9, 0))));
    QCOMPARE(m_started.count, 2);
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
    Login("guest");
    Sim::MediaRules::Instance()->SetDenied("QRY-NVR-40", -1, "guest", true);
    Answers before;
    m_widget->SetQuerySubscriber(&before);
    m_widget->SetQuerySubscriber(nullptr);   // keeps the one before
    QCOMPARE(m_widget->QueryChannelToday(ChannelId(4)), 0);
    QTRY_COMPARE(before.Codes(), QList<int>{2});
    QCOMPARE(m_started.source, 0);
    QCOMPARE(m_started.condition.iRecordType, int(QueryCondtion_t::AllRecords));
    QCOMPARE(m_started.condition.uEndTime - m_started.condition.uBeginTime, uint64_t(86399));
    QVERIFY(Page().Codes().isEmpty());
}

QTEST_MAIN(TestQueryDeviceRecord)
#include "tst_querydevicerecord.moc"
