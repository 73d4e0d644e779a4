#include <QtTest>

#include <cstring>
#include <mutex>
#include <thread>

#include "nexa/lumarender.h"
#include "nexa/nexastreamsink.h"
#include "nexa/repliocomponents.h"
#include "nexatestsdk.h"
#include "sim/simframe.h"
#include "sim/simmedia.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"
#include "support/reportlog.h"
#include "support/testdeadline.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Replay NVR" serial="REP-NVR-1" address="10.3.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Cam"/>
  </Device>
</SimSite>
)";

const qint64 kDeviceId = 0x400000001LL;
const char kChannel[] = "17179869185$1$0$801";
const char kKey[] = "17179869185$1$0$801#17179869185#801";

// The first clock hour from thirty days ago on where channel 0 recorded one whole-hour file (whole), or
// nothing (none) with a whole hour recorded before it: well within the year a recorder keeps.
qint64 FindHour(bool whole)
{
    for (qint64 hour = QDateTime::currentSecsSinceEpoch() / 3600 - 30 * 24;; ++hour) {
        const auto spans = Sim::RecordsBetween(0, hour * 3600, hour * 3600 + 3600);
        const auto before = Sim::RecordsBetween(0, hour * 3600 - 3600, hour * 3600);
        if (whole && spans.size() == 1 && spans[0].endSecs - spans[0].startSecs == 3600)
            return hour * 3600;
        if (!whole && spans.empty() && before.size() == 1 && before[0].endSecs == hour * 3600)
            return hour * 3600;
    }
}

// Pictures of playback sessions with their recorded times.
class FrameSink : public Nexa::IStreamDataSink
{
public:
    void OnStreamFrame(long session, const QImage& frame, int64_t timeMs) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_counts[session];
        m_times[session].append(timeMs);
        m_last[session] = frame;
    }
    void OnStreamClosed(long) override {}
    void OnStreamEnd(long session) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended.append(session);
    }
    int Count(long session)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_counts.value(session);
    }
    QList<qint64> Times(long session)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_times.value(session);
    }
    bool Ended(long session)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ended.contains(session);
    }

private:
    std::mutex m_mutex;
    QMap<long, int> m_counts;
    QMap<long, QList<qint64>> m_times;
    QMap<long, QImage> m_last;
    QList<long> m_ended;
};

class PlaybackReports : public Nexa::IPlaybackListener, public ReportLog
{
public:
    int OnStreamRunState(int result, int command, int, int current, void*) override
    {
        return Add(QStringLiteral("run:%1:%2:%3").arg(result).arg(command).arg(current));
    }
    int OnFilePlayOver(int64_t session, int, void*) override { return Add(QStringLiteral("over:%1").arg(session)); }
    int OnPlaybackNotify(int, int64_t, void*) override { return 0; }
    int OnPlaybackFailed(int code, int, int, int64_t session, void*) override
    {
        return Add(QStringLiteral("failed:%1:%2").arg(code).arg(session));
    }
};

// The answer of a record query as the engine reads it: code, and each recording's begin and end from the
// six integers at bytes 136 and 160 of its 196-byte record, read as local time.
class QueryAnswers : public Nexa::IQuerySubsscriber
{
public:
    int OnQueryRecordResult(Nexa::QueryRecFileSet* set, int code, int timeOut) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_code = code;
        m_timeOut = timeOut;
        m_onMain = std::this_thread::get_id() == m_main;
        m_spans.clear();
        m_channelCodes.clear();
        m_types.clear();
        m_names.clear();
        for (int c = 0; set && c < set->nChannelCount; ++c) {
            const Nexa::RecFiles& files = set->pRecFiles[c];
            m_channelCodes.append(files.nResult);
            const auto* bytes = reinterpret_cast<const char*>(files.pFiles);
            for (int i = 0; i < files.nRecordCount; ++i) {
                int32_t begin[6];
                int32_t end[6];
                std::memcpy(begin, bytes + i * 196 + 136, sizeof begin);
                std::memcpy(end, bytes + i * 196 + 160, sizeof end);
                m_spans.append({Secs(begin), Secs(end)});
                m_types.append(bytes[i * 196 + 192]);
                m_names.append(QString::fromUtf8(bytes + i * 196 + 4));
            }
        }
        ++m_answers;
        return 0;
    }
    int Answers()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_answers;
    }
    int Code()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_code;
    }
    QList<int> ChannelCodes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_channelCodes;
    }
    QList<QPair<qint64, qint64>> Spans()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_spans;
    }
    QStringList Names()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_names;
    }
    int TimeOut()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_timeOut;
    }
    QList<int> Types()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_types;
    }
    bool OnMain()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_onMain;
    }

private:
    static qint64 Secs(const int32_t* t)
    {
        return QDateTime(QDate(t[0], t[1], t[2]), QTime(t[3], t[4], t[5])).toSecsSinceEpoch();
    }
    std::mutex m_mutex;
    int m_answers = 0;
    int m_code = -100;
    int m_timeOut = -1;
    bool m_onMain = false;
    QStringList m_names;
    QList<int> m_channelCodes;
    QList<QPair<qint64, qint64>> m_spans;
    QList<int> m_types;
    std::thread::id m_main = std::this_thread::get_id();
};

// Answers of month-day requests, as "<camera>|<year>-<month>|<days>".
class DayAnswers : public Nexa::IQuerySubsscriber, public ReportLog
{
public:
    int OnQueryRecordDate(const char* cameraId, const char* days, int year, int month) override
    {
        return Add(QStringLiteral("%1|%2-%3|%4").arg(QString::fromUtf8(cameraId)).arg(year).arg(month).arg(
            QString::fromUtf8(days)));
    }
};

// The local days of the month that hold records of channel 0 the recorder still keeps, by the schedule.
QString ScheduledDays(const QDate& month)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QStringList days;
    for (int day = 1; day <= month.daysInMonth(); ++day) {
        const QDate date(month.year(), month.month(), day);
        const qint64 from = QDateTime(date, QTime(0, 0)).toSecsSinceEpoch();
        const qint64 to = std::min(QDateTime(date.addDays(1), QTime(0, 0)).toSecsSinceEpoch(), now + 1);
        for (const auto& span : Sim::RecordsBetween(0, from, std::max(from, to))) {
            if (span.startSecs >= Sim::OldestKeptSecs(now)) {
                days << QString::number(day);
                break;
            }
        }
    }
    return days.join(QLatin1Char(','));
}

int ChannelShown(const QImage& image)
{
    Sim::FrameTag tag;
    if (!Sim::DecodeFrameTag(image, &tag))
        return -1;
    return tag.deviceHash == Sim::DeviceHash(QStringLiteral("REP-NVR-1")) ? tag.channel : -2;
}

// Render events as "kind:port".
struct RenderEvents
{
    std::mutex mutex;
    QStringList events;
    static int Callback(int, const Nexa::RenderNotifyEvent* event, void* user)
    {
        auto* self = static_cast<RenderEvents*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->events.append(QStringLiteral("%1:%2").arg(event->nKind).arg(event->nPort));
        return 0;
    }
    bool Has(const QString& event)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events.contains(event);
    }
};
} // namespace

class TestReplioComponents : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void playbackShowsTheScheduleThenDataOver();
    void playbackSkipsWhatWasNotRecorded();
    void pauseHoldsAndSpeedPlaysOn();
    void refusedPlayback_data();
    void refusedPlayback();
    void noSessionLeftAfterStartsAndStops();
    void queryAnswers_data();
    void queryAnswers();
    void busyQueryRefusesAnother();
    void recordKindsFollowTheSchedule_data();
    void recordKindsFollowTheSchedule();
    void silentDeviceTimesOutAndCancelDropsTheAnswer();
    void monthDaysWithinTheYearKept();
    void recorderHoldsNothingPastItsClock();

private:
    void AddDevice(const std::string& user);

    QTemporaryDir m_siteDir;
    std::unique_ptr<NexaTest::SdkEntity> m_sdk;
    std::unique_ptr<Nexa::CQueryComponent> m_query;
    std::unique_ptr<Nexa::CPlaybackInstance> m_instance;
    Nexa::IPlaybackComponent* m_playback = nullptr;
    std::unique_ptr<FrameSink> m_sink;
    std::unique_ptr<PlaybackReports> m_reports;
};

void TestReplioComponents::initTestCase()
{
    QVERIFY(NexaTest::LoadSite(m_siteDir, kSite));
}

void TestReplioComponents::init()
{
    m_sdk.reset(new NexaTest::SdkEntity);
    AddDevice(std::string());
    m_query.reset(new Nexa::CQueryComponent);
    QCOMPARE(m_query->SetPSdkPlayBack(m_sdk->Entity()), 0);
    m_instance.reset(new Nexa::CPlaybackInstance);
    m_playback = m_instance->CreatePlaybackInstance();
    QCOMPARE(m_playback->Init(m_sdk->Entity(), m_query.get()), 0);
    m_sink.reset(new FrameSink);
    m_reports.reset(new PlaybackReports);
    QCOMPARE(m_playback->AddListener(m_reports.get(), 1), 0);
}

void TestReplioComponents::AddDevice(const std::string& user)
{
    m_sdk->AddDevice(kDeviceId, "REP-NVR-1", "10.3.0.5", {801, 802}, user);
}

void TestReplioComponents::cleanup()
{
    m_playback->UnInit();
    QCOMPARE(m_playback->GetSessionCount(), 0);
    m_playback->RemoveListener(m_reports.get());
    m_instance.reset();
    m_query.reset();
    m_sink.reset();
    m_reports.reset();
    m_sdk.reset();
    Sim::Site::Instance()->SetOnline("REP-NVR-1", true);
    Sim::MediaRules::Instance()->Reset();
}

void TestReplioComponents::playbackShowsTheScheduleThenDataOver()
{
    const qint64 hour = FindHour(true);
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    struct StopSessions
    {
        Nexa::IPlaybackComponent* playback;
        ~StopSessions() { playback->UnInit(); }
    } stopSessions{m_playback};
    RenderEvents events;
    render->RegisterNotify(&RenderEvents::Callback, &events);
    QCOMPARE(render->Init(), 0);
    QWidget window;
    window.resize(320, 180);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // One second of the recording, played into a render port.
    const long session = m_playback->StartPlayback(kKey, hour + 600, hour + 601, render->GetPlaybackSink(), render,
                                                   nullptr, 2, nullptr, 0, 0);
    QVERIFY(session >= Nexa::PLAYBACK_SESSION_BASE);
    int port = 0;
    QCOMPARE(render->SetPlayParam(0, &window, &port), 0);
    QCOMPARE(render->SetPlaySession(port, session), 0);
    QCOMPARE(render->StartRender(port), 0);
    QTRY_COMPARE(ChannelShown(window.grab().toImage()), 0);
    int width = 0;
    int height = 0;
    QCOMPARE(render->GetStreamStatistics(port, &width, &height), 0);
    QCOMPARE(QSize(width, height), Sim::MediaRules::Instance()->StreamSize(2));
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    QVERIFY(render->GetPlayedTime(port, &y, &mo, &d, &h, &mi, &s) > 100);
    const qint64 played = QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toSecsSinceEpoch();
    QVERIFY2(played == hour + 600 || played == hour + 601, qPrintable(QString::number(played - hour)));
    QTRY_VERIFY(m_reports->All().contains(QStringLiteral("run:0:82:%1").arg(session)));
    QTRY_VERIFY(events.Has(QStringLiteral("11:%1").arg(port)));   // recorded pictures carry a signature

    // After the last picture of the span: end of data for the port, play-over for the listeners.
    QTRY_VERIFY(events.Has(QStringLiteral("4:%1").arg(port)));
    QTRY_VERIFY(m_reports->All().contains(QStringLiteral("over:%1").arg(session)));
    QVERIFY(!m_reports->OnMain());
    QCOMPARE(m_playback->GetSessionCount(), 1);   // until stopped
    QCOMPARE(m_playback->StopPlayback(session), 0);
    QCOMPARE(m_playback->StopPlayback(session), -1);
    QCOMPARE(render->ClosePort(port), 0);
    QCOMPARE(render->GetPortCount(), 0);
    render->UnregisterNotify(&RenderEvents::Callback, &events);
    render->UnInit();
}

void TestReplioComponents::playbackSkipsWhatWasNotRecorded()
{
    // The last second before an hour without records, the hour itself, the first second after it: at 16
    // times the speed the session jumps over the hour.
    const qint64 gap = FindHour(false);
    FrameSink& sink = *m_sink;
    const long session =
        m_playback->StartPlayback(kKey, gap - 1, gap + 3601, &sink, nullptr, nullptr, 1, nullptr, 0, 4);
    QTRY_VERIFY(sink.Ended(session));
    const QList<qint64> times = sink.Times(session);
    QVERIFY(!times.isEmpty());
    QVERIFY(times.first() >= (gap - 1) * 1000 && times.first() < gap * 1000);
    QVERIFY(times.last() >= (gap + 3600) * 1000);
    for (qint64 t : times)
        QVERIFY2(t < gap * 1000 || t >= (gap + 3600) * 1000, qPrintable(QString::number(t)));
    // In reverse the pictures run backwards.
    const long back = m_playback->StartPlayback(kKey, gap - 1, gap, &sink, nullptr, nullptr, 1, nullptr, 1, 4);
    QTRY_VERIFY(sink.Ended(back));
    const QList<qint64> reversed = sink.Times(back);
    QVERIFY(reversed.size() > 1 && reversed.first() > reversed.last());
}

void TestReplioComponents::pauseHoldsAndSpeedPlaysOn()
{
    const qint64 hour = FindHour(true);
    FrameSink& sink = *m_sink;
    const long session = m_playback->StartPlayback(kKey, hour, hour + 600, &sink, nullptr, nullptr, 1, nullptr, 0, 0);
    QTRY_VERIFY(sink.Count(session) >= 3);
    QCOMPARE(m_playback->PausePlayback(session), 0);
    QTest::qWait(KorvaneTest::WaitMs(60));   // a picture in flight at the pause lands, late on a loaded machine
    const int held = sink.Count(session);
    QTest::qWait(150);
    QCOMPARE(sink.Count(session), held);

    // Speed 2: each picture is 80 ms of recorded time further on.
    QCOMPARE(m_playback->SetPlaybackSpeed(session, 2.0f), 0);
    QTRY_VERIFY(sink.Count(session) >= held + 4);
    const QList<qint64> times = sink.Times(session);
    QCOMPARE(times.at(times.size() - 1) - times.at(times.size() - 2), qint64(80));
    QCOMPARE(m_playback->SetPlaybackSpeed(session, 0.0f), -1);
    QCOMPARE(m_playback->SetPlaybackSpeed(session, 1.0f), 0);
    QCOMPARE(m_playback->PausePlayback(session + 1), -1);
}

void TestReplioComponents::refusedPlayback_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("code");
    QTest::newRow("no right") << QByteArray(kKey) << "denied" << 17;
    QTest::newRow("offline") << QByteArray(kKey) << "offline" << 4;
    QTest::newRow("unknown channel") << QByteArray("17179869185$1$0$899#17179869185#899") << "" << 3;
    QTest::newRow("unknown device") << QByteArray("5$1$0$801#5#801") << "" << 3;
}

void TestReplioComponents::refusedPlayback()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, rule);
    QFETCH(int, code);
    if (rule == QLatin1String("denied")) {
        AddDevice("guest");
        Sim::MediaRules::Instance()->SetDenied("REP-NVR-1", 0, "guest", true);
    }
    if (rule == QLatin1String("offline"))
        Sim::Site::Instance()->SetOnline("REP-NVR-1", false);
    const qint64 hour = FindHour(true);
    const long session =
        m_playback->StartPlayback(key.constData(), hour, hour + 60, m_sink.get(), nullptr, nullptr, 1, nullptr, 0, 0);
    QVERIFY(session >= 0);
    QTRY_COMPARE(m_reports->All(), QStringList{QStringLiteral("failed:%1:%2").arg(code).arg(session)});
    QCOMPARE(m_sink->Count(session), 0);
    QCOMPARE(m_playback->StopPlayback(session), 0);
}

void TestReplioComponents::noSessionLeftAfterStartsAndStops()
{
    const qint64 hour = FindHour(true);
    FrameSink& sink = *m_sink;
    // Refused at once: bad key, empty span, bad stream type or speed step.
    QCOMPARE(m_playback->StartPlayback("no key", hour, hour + 60, &sink, nullptr, nullptr, 1, nullptr, 0, 0), -1L);
    QCOMPARE(m_playback->StartPlayback(kKey, hour, hour, &sink, nullptr, nullptr, 1, nullptr, 0, 0), -1L);
    QCOMPARE(m_playback->StartPlayback(kKey, hour, hour + 60, &sink, nullptr, nullptr, 3, nullptr, 0, 0), -1L);
    QCOMPARE(m_playback->StartPlayback(kKey, hour, hour + 60, &sink, nullptr, nullptr, 1, nullptr, 0, 5), -1L);
    QList<long> open;
    QList<long> seen;
    for (int i = 0; i < 6; ++i) {
        const long session = m_playback->StartPlayback(kKey, hour + i, hour + 60, &sink, nullptr, nullptr, 1 + i % 2,
                                                       nullptr, 0, 0);
        QVERIFY(session >= Nexa::PLAYBACK_SESSION_BASE && !seen.contains(session));
        seen.append(session);
        open.append(session);
        if (i % 2 == 1) {
            QCOMPARE(m_playback->StopPlayback(open.takeFirst()), 0);
            if (i == 3)
                QCOMPARE(m_playback->PausePlayback(open.first()), 0);
        }
    }
    QCOMPARE(m_playback->GetSessionCount(), open.size());
    QTRY_VERIFY(sink.Count(open.last()) > 0);
    for (long session : open)
        QCOMPARE(m_playback->StopPlayback(session), 0);
    QCOMPARE(m_playback->GetSessionCount(), 0);
    // Nothing arrives from a stopped session.
    const int after = sink.Count(open.last());
    QTest::qWait(100);
    QCOMPARE(sink.Count(open.last()), after);
}

void TestReplioComponents::queryAnswers_data()
{
    QTest::addColumn<QByteArray>("channel");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("gap");        // query the hour without records
    QTest::addColumn<int>("recordType");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("records");
    QTest::newRow("recorded") << QByteArray(kChannel) << "" << false << -1 << 0 << 1;
    QTest::newRow("recorded, alarm records only") << QByteArray(kChannel) << "" << false << 1 << -7303 << 0;
    QTest::newRow("nothing recorded") << QByteArray(kChannel) << "" << true << -1 << -7303 << 0;
    QTest::newRow("no right") << QByteArray(kChannel) << "denied" << false << -1 << 2 << 0;
    QTest::newRow("offline") << QByteArray(kChannel) << "offline" << false << -1 << 4 << 0;
    QTest::newRow("unknown channel") << QByteArray("17179869185$1$0$899") << "" << false << -1 << 3 << 0;
}

void TestReplioComponents::queryAnswers()
{
    QFETCH(QByteArray, channel);
    QFETCH(QString, rule);
    QFETCH(bool, gap);
    QFETCH(int, recordType);
    QFETCH(int, code);
    QFETCH(int, records);
    if (rule == QLatin1String("denied")) {
        AddDevice("guest");
        Sim::MediaRules::Instance()->SetDenied("REP-NVR-1", -1, "guest", true);
    }
    if (rule == QLatin1String("offline"))
        Sim::Site::Instance()->SetOnline("REP-NVR-1", false);
    const qint64 hour = FindHour(!gap);
    QueryAnswers answers;
    Nexa::QueryRecMsg message;
    std::strncpy(message.szCameraId, channel.constData(), sizeof message.szCameraId - 1);
    message.nRecordType = recordType;
    message.tBegin = uint64_t(hour + 300);
    message.tEnd = uint64_t(hour + 600);
    message.pSubscriber = &answers;
    message.nStreamType = 1;
    QCOMPARE(m_query->QueryRecordTal(&message, 1), 0);
    QTRY_COMPARE(answers.Answers(), 1);
    QVERIFY(!answers.OnMain());
    QCOMPARE(answers.Code(), code);
    QCOMPARE(answers.ChannelCodes(), QList<int>{code});
    QCOMPARE(answers.Spans().size(), records);
    if (records) {
        // The whole file that covers the span, with its local times.
        QCOMPARE(answers.Spans().first(), qMakePair(hour, hour + 3600));
        QCOMPARE(answers.Types(), QList<int>{0});
    }
}

// The recorder's clock stands 20 minutes 34 seconds into a whole-hour file: that file is listed as recorded up
// to then, nothing later is listed, and playback ends there.
void TestReplioComponents::recorderHoldsNothingPastItsClock()
{
    const qint64 hour = FindHour(true);
    const qint64 now = hour + 1234;
    Sim::Site* site = Sim::Site::Instance();
    QVERIFY(site->SetClock("REP-NVR-1", now * 1000));
    struct WallClockAgain
    {
        Sim::Site* site;
        ~WallClockAgain() { site->SetClock("REP-NVR-1", QDateTime::currentMSecsSinceEpoch()); }
    } wallClockAgain{site};

    QueryAnswers answers;
    Nexa::QueryRecMsg message;
    std::strncpy(message.szCameraId, kChannel, sizeof message.szCameraId - 1);
    message.nRecordType = -1;
    message.tBegin = uint64_t(hour - 3600);
    message.tEnd = uint64_t(hour + 3 * 3600);
    message.pSubscriber = &answers;
    message.nStreamType = 1;
    QCOMPARE(m_query->QueryRecordTal(&message, 1), 0);
    QTRY_COMPARE(answers.Answers(), 1);
    QCOMPARE(answers.ChannelCodes(), QList<int>{0});
    const QList<QPair<qint64, qint64>> spans = answers.Spans();
    QVERIFY(!spans.isEmpty());
    QCOMPARE(spans.last(), qMakePair(hour, now));
    for (const auto& span : spans)
        QVERIFY(span.second <= now);
    // The file still being written is named by where it ends now.
    const QString end = QDateTime::fromSecsSinceEpoch(now, Qt::UTC).toString(QStringLiteral("hh.mm.ss"));
    QVERIFY2(answers.Names().last().endsWith(QLatin1Char('-') + end + QLatin1String("[R].dav")),
             qPrintable(answers.Names().last()));

    // Played from a minute before the clock at sixteen times the speed: the pictures stop at it.
    FrameSink& sink = *m_sink;
    const long session =
        m_playback->StartPlayback(kKey, now - 60, hour + 3600, &sink, nullptr, nullptr, 1, nullptr, 0, 4);
    QTRY_VERIFY_WITH_TIMEOUT(sink.Ended(session), 20000);
    const QList<qint64> times = sink.Times(session);
    QVERIFY(!times.isEmpty());
    for (qint64 t : times)
        QVERIFY2(t < now * 1000, qPrintable(QString::number(t - now * 1000)));
}

void TestReplioComponents::busyQueryRefusesAnother()
{
    const qint64 hour = FindHour(true);
    QueryAnswers answers;
    Nexa::QueryRecMsg messages[2];
    for (int i = 0; i < 2; ++i) {
        std::snprintf(messages[i].szCameraId, sizeof messages[i].szCameraId, "17179869185$1$0$%d", 801 + i);
        messages[i].nRecordType = -1;
        messages[i].tBegin = uint64_t(hour);
        messages[i].tEnd = uint64_t(hour + 7200);
        messages[i].pSubscriber = &answers;
    }
    QVERIFY(!m_query->IsQueryBusy());
    QCOMPARE(m_query->QueryRecordTal(messages, 2), 0);
    QVERIFY(m_query->IsQueryBusy());
    QCOMPARE(m_query->QueryRecordTal(messages, 1), -1);
    QTRY_COMPARE(answers.Answers(), 1);
    QVERIFY(!m_query->IsQueryBusy());
    QCOMPARE(answers.ChannelCodes().size(), 2);   // one entry per channel, in query order
    QVERIFY(!answers.Spans().isEmpty());
    // Without a subscriber or an entity nothing starts.
    Nexa::QueryRecMsg alone;
    QCOMPARE(m_query->QueryRecordTal(&alone, 1), -1);
    QCOMPARE(m_query->DetachComponent(), 0);
    QCOMPARE(m_query->QueryRecordTal(messages, 1), -1);
}

void TestReplioComponents::recordKindsFollowTheSchedule_data()
{
    QTest::addColumn<int>("recordType");
    QTest::addColumn<QByteArray>("cardNo");
    QTest::newRow("all records") << -1 << QByteArray();
    QTest::newRow("intelligent") << 5 << QByteArray();
    QTest::newRow("card records of one card") << 25 << QByteArray("10000002");
    QTest::newRow("card records of any card") << 25 << QByteArray();
    QTest::newRow("pictures") << 26 << QByteArray();
}

void TestReplioComponents::recordKindsFollowTheSchedule()
{
    QFETCH(int, recordType);
    QFETCH(QByteArray, cardNo);
    // A whole day, two days ago or the latest before it in which the kind asked for was recorded: not every
    // day has records of each card.
    qint64 begin = 0;
    qint64 end = 0;
    QStringList expected;
    QList<int> expectedTypes;
    for (int daysAgo = 2; expected.isEmpty() && daysAgo < 30; ++daysAgo) {
        begin = QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(0, 0)).toSecsSinceEpoch();
        end = begin + 86399;
        if (recordType == 26) {
            for (const auto& picture : Sim::PicturesBetween(0, begin, end + 1)) {
                expected << QString::fromStdString(picture.fileName);
                expectedTypes << picture.type;
            }
        } else {
            for (const auto& span : Sim::RecordsBetween(0, begin, end + 1)) {
                const bool wanted = recordType == -1 || (recordType == 25 && span.type == 3 &&
                                                         (cardNo.isEmpty() || span.cardNo == cardNo.toStdString())) ||
                                    span.type == recordType;
                if (wanted) {
                    expected << QString::fromStdString(span.fileName);
                    expectedTypes << span.type;
                }
            }
        }
    }
    QVERIFY(!expected.isEmpty());
    QueryAnswers answers;
    Nexa::QueryRecMsg message;
    std::strncpy(message.szCameraId, kChannel, sizeof message.szCameraId - 1);
    message.nRecordType = recordType;
    std::strncpy(message.szCardNo, cardNo.constData(), sizeof message.szCardNo - 1);
    message.tBegin = uint64_t(begin);
    message.tEnd = uint64_t(end);
    message.pSubscriber = &answers;
    message.nStreamType = 1;
    QCOMPARE(m_query->QueryRecordTal(&message, 1), 0);
    QTRY_COMPARE(answers.Answers(), 1);
    QCOMPARE(answers.Code(), 0);
    QCOMPARE(answers.Names(), expected);
    QCOMPARE(answers.Types(), expectedTypes);
    if (recordType == 26) {
        // A snapshot at the start of each alarm and motion record.
        for (const auto& span : answers.Spans())
            QCOMPARE(span.first, span.second);
        QVERIFY(expectedTypes.contains(1) && expectedTypes.contains(2));
    }
    if (recordType == -1)
        QVERIFY(expectedTypes.contains(3) && expectedTypes.contains(5));
}

void TestReplioComponents::silentDeviceTimesOutAndCancelDropsTheAnswer()
{
    const qint64 hour = FindHour(true);
    Nexa::QueryRecMsg messages[2];
    for (int i = 0; i < 2; ++i) {
        std::snprintf(messages[i].szCameraId, sizeof messages[i].szCameraId, "17179869185$1$0$%d", 801 + i);
        messages[i].nRecordType = -1;
        messages[i].tBegin = uint64_t(hour);
        messages[i].tEnd = uint64_t(hour + 3599);
    }
    // Records older than the year a recorder keeps are gone.
    QueryAnswers old;
    Nexa::QueryRecMsg oldMessage = messages[0];
    oldMessage.tBegin = uint64_t(hour - 400 * 86400);
    oldMessage.tEnd = oldMessage.tBegin + 3599;
    oldMessage.pSubscriber = &old;
    QCOMPARE(m_query->QueryRecordTal(&oldMessage, 1), 0);
    QTRY_COMPARE(old.Answers(), 1);
    QCOMPARE(old.ChannelCodes(), QList<int>{-7303});

    // The second channel does not answer: the query ends at the time-out, with the flag.
    Sim::MediaRules::Instance()->SetSilent("REP-NVR-1", 1, true);
    Sim::MediaRules::Instance()->SetRequestTimeoutMs(300);
    QueryAnswers answers;
    messages[0].pSubscriber = &answers;
    QCOMPARE(m_query->QueryRecordTal(messages, 2), 0);
    QTRY_COMPARE(answers.Answers(), 1);
    QCOMPARE(answers.TimeOut(), 1);
    QCOMPARE(answers.ChannelCodes(), (QList<int>{0, 7}));
    QCOMPARE(answers.Code(), 7);

    // A cancelled query frees the component and never answers.
    Sim::MediaRules::Instance()->SetRequestTimeoutMs(60000);
    QCOMPARE(m_query->QueryRecordTal(messages, 2), 0);
    QVERIFY(m_query->IsQueryBusy());
    QCOMPARE(m_query->CanncelQueryRequest(0), 0);
    QVERIFY(!m_query->IsQueryBusy());
    QueryAnswers next;
    messages[0].pSubscriber = &next;
    QCOMPARE(m_query->QueryRecordTal(messages, 1), 0);
    QTRY_COMPARE(next.Answers(), 1);
    QCOMPARE(next.TimeOut(), 0);
    QCOMPARE(answers.Answers(), 1);
}

void TestReplioComponents::monthDaysWithinTheYearKept()
{
    const QDate today = QDate::currentDate();
    const QDate thisMonth(today.year(), today.month(), 1);
    const QDate yearAgo = thisMonth.addMonths(-12);   // partly kept
    const QDate older = thisMonth.addMonths(-14);     // nothing kept
    DayAnswers answers;
    for (const QDate& month : {thisMonth, yearAgo, older}) {
        const qint64 instant = QDateTime(month.addDays(9), QTime(12, 0)).toSecsSinceEpoch();
        QCOMPARE(m_query->QueryRecordDate(kChannel, -1, uint64_t(instant), uint64_t(instant), &answers, 0, ""), 0);
    }
    QTRY_COMPARE(answers.All().size(), 3);
    QStringList expected;
    for (const QDate& month : {thisMonth, yearAgo, older})
        expected << QStringLiteral("%1|%2-%3|%4").arg(QString::fromLatin1(kChannel)).arg(month.year()).arg(month.month()).arg(ScheduledDays(month));
    QStringList got = answers.All();
    got.sort();
    expected.sort();
    QCOMPARE(got, expected);
    // Days after today hold nothing yet; a month older than the kept year holds nothing.
    QVERIFY(!ScheduledDays(thisMonth).split(QLatin1Char(',')).contains(QString::number(today.day() + 1)));
    QVERIFY(ScheduledDays(older).isEmpty());

    // A refused account answers no day; a silent device never answers.
    AddDevice("guest");
    Sim::MediaRules::Instance()->SetDenied("REP-NVR-1", -1, "guest", true);
    Sim::MediaRules::Instance()->SetSilent("REP-NVR-1", 1, true);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QCOMPARE(m_query->QueryRecordDate("17179869185$1$0$802", -1, uint64_t(now), uint64_t(now), &answers, 0, ""), 0);
    QCOMPARE(m_query->QueryRecordDate(kChannel, -1, uint64_t(now), uint64_t(now), &answers, 0, ""), 0);
    QTRY_COMPARE(answers.All().size(), 4);
    QCOMPARE(answers.All().last(), QStringLiteral("%1|%2-%3|").arg(QString::fromLatin1(kChannel)).arg(today.year()).arg(today.month()));
    QTest::qWait(100);
    QCOMPARE(answers.All().size(), 4);
    QCOMPARE(m_query->QueryRecordDate(kChannel, -1, 0, 0, nullptr, 0, ""), -1);
}

QTEST_MAIN(TestReplioComponents)
#include "tst_repliocomponents.moc"
