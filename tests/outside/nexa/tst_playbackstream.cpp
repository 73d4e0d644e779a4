#include <QtTest>

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "nexa/lumarender.h"
#include "nexa/repliocomponents.h"
#include "nexatestsdk.h"
#include "sim/simframe.h"
#include "sim/simmedia.h"
#include "sim/simrecords.h"
#include "support/reportlog.h"

// Playback sessions of the simulated recorders played through render ports: what a window shows, how its
// clock moves, and what the listeners hear.
namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Stream NVR" serial="PBS-NVR-1" address="10.8.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Cam"/>
  </Device>
  <Device kind="fisheye" name="Round Cam" serial="PBS-FISH-1" address="10.8.0.6" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Fish"/>
  </Device>
</SimSite>
)";

const char kCam0[] = "17179869185$1$0$801";
const char kCam1[] = "17179869185$1$0$802";
const char kFish[] = "17179869186$1$0$901";

// The record-file key of a channel's file whose first word is the 0-based channel.
QByteArray Key(const char* channel, int index)
{
    return QByteArray(channel) + "#0#" + QByteArray::number(index);
}

// The first clock hour from thirty days ago on where every one of the channels recorded one whole-hour file.
qint64 WholeHour(const QList<int>& channels)
{
    for (qint64 hour = QDateTime::currentSecsSinceEpoch() / 3600 - 30 * 24;; ++hour) {
        bool whole = true;
        for (int channel : channels) {
            const auto spans = Sim::RecordsBetween(channel, hour * 3600, hour * 3600 + 3600);
            whole = whole && spans.size() == 1 && spans[0].startSecs == hour * 3600 &&
                    spans[0].endSecs == hour * 3600 + 3600;
        }
        if (whole)
            return hour * 3600;
    }
}

// Two record files of channel 0 that follow each other within one hour.
QPair<Sim::RecordSpan, Sim::RecordSpan> AdjacentFiles()
{
    for (qint64 hour = QDateTime::currentSecsSinceEpoch() / 3600 - 30 * 24;; ++hour) {
        const auto spans = Sim::RecordsBetween(0, hour * 3600, hour * 3600 + 3600);
        if (spans.size() >= 2 && spans[0].endSecs == spans[1].startSecs && spans[0].startSecs >= hour * 3600)
            return {spans[0], spans[1]};
    }
}

Nexa::TalRecordTime Local(qint64 secs)
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(secs);
    Nexa::TalRecordTime out;
    out.year = time.date().year();
    out.month = time.date().month();
    out.day = time.date().day();
    out.hour = time.time().hour();
    out.minute = time.time().minute();
    out.second = time.time().second();
    return out;
}

// The local second of the day the frame's tag strip carries; -1 without one.
int TagSecond(const QImage& frame)
{
    Sim::FrameTag tag;
    return Sim::DecodeFrameTag(frame, &tag) ? int(tag.secondOfDay) : -1;
}

int SecondOfDay(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).time().msecsSinceStartOfDay() / 1000;
}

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

// Render events as "kind:port:value1", and the callbacks of the ports; with flow control on it pauses and
// resumes the session of a port as the record page does.
class RenderWatch : public ReportLog
{
public:
    static int Notify(int, const Nexa::RenderNotifyEvent* event, void* user)
    {
        auto* self = static_cast<RenderWatch*>(user);
        self->Add(QStringLiteral("%1:%2:%3").arg(event->nKind).arg(event->nPort).arg(event->nValue1));
        std::lock_guard<std::mutex> lock(self->m_mutex);
        if (self->m_flowPlayback && event->nKind == Nexa::RENDER_NOTIFY_PAUSE && self->m_flow.contains(event->nPort)) {
            const long session = self->m_flow.value(event->nPort);
            if (event->nValue1 & 0xff)
                self->m_flowPlayback->PausePlayback(session);
            else
                self->m_flowPlayback->SetPlaybackSpeed(session, 1.0f);
        }
        return 0;
    }
    static int Opened(int port, void* user) { return static_cast<RenderWatch*>(user)->Add(QStringLiteral("open:%1").arg(port)); }
    static int Decoded(int port, void* user)
    {
        return static_cast<RenderWatch*>(user)->Add(QStringLiteral("decode:%1").arg(port));
    }
    void FlowControl(Nexa::IPlaybackComponent* playback, int port, long session)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_flowPlayback = playback;
        m_flow[port] = session;
    }

private:
    std::mutex m_mutex;
    Nexa::IPlaybackComponent* m_flowPlayback = nullptr;
    QMap<int, long> m_flow;
};
} // namespace

class TestPlaybackStream : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startShowsTheRequestedSecond_data();
    void startShowsTheRequestedSecond();
    void speedLevelsMovePlayedTimeByPowersOfTwo();
    void pauseHoldsAndFrameStepsMoveOnePicture();
    void reverseTurnsTheStreamIntoThePreviousFile();
    void syncGroupPacesItsPortsAsOne();
    void flowControlKeepsTheDataComing();
    void refusalsAreReported_data();
    void refusalsAreReported();

private:
    // A window with a render port showing the session; the port, or 0 on failure.
    int Bind(long session);
    long Start(const char* channel, int index, qint64 begin, qint64 end, int reverse = 0, int step = 0);
    qint64 Shown(int port) const { return m_render->GetShownTimeMs(port); }

    QTemporaryDir m_siteDir;
    std::unique_ptr<NexaTest::SdkEntity> m_sdk;
    std::unique_ptr<Nexa::CQueryComponent> m_query;
    std::unique_ptr<Nexa::CPlaybackInstance> m_playbackInstance;
    Nexa::IPlaybackComponent* m_playback = nullptr;
    std::unique_ptr<Nexa::CRenderInstance> m_renderInstance;
    Nexa::IRenderComponent* m_render = nullptr;
    std::unique_ptr<PlaybackReports> m_reports;
    std::unique_ptr<RenderWatch> m_watch;
    std::vector<std::unique_ptr<QWidget>> m_windows;
};

void TestPlaybackStream::initTestCase()
{
    QVERIFY(NexaTest::LoadSite(m_siteDir, kSite));
}

void TestPlaybackStream::init()
{
    m_sdk.reset(new NexaTest::SdkEntity);
    m_sdk->AddDevice(0x400000001LL, "PBS-NVR-1", "10.8.0.5", {801, 802});
    m_sdk->AddDevice(0x400000002LL, "PBS-FISH-1", "10.8.0.6", {901});
    m_query.reset(new Nexa::CQueryComponent);
    QCOMPARE(m_query->SetPSdkPlayBack(m_sdk->Entity()), 0);
    m_playbackInstance.reset(new Nexa::CPlaybackInstance);
    m_playback = m_playbackInstance->CreatePlaybackInstance();
    QCOMPARE(m_playback->Init(m_sdk->Entity(), m_query.get()), 0);
    m_reports.reset(new PlaybackReports);
    QCOMPARE(m_playback->AddListener(m_reports.get(), 1), 0);
    m_renderInstance.reset(new Nexa::CRenderInstance);
    m_render = m_renderInstance->CreateRenderInstance();
    QCOMPARE(m_render->Init(), 0);
    m_watch.reset(new RenderWatch);
    QCOMPARE(m_render->RegisterNotify(&RenderWatch::Notify, m_watch.get()), 0);
}

void TestPlaybackStream::cleanup()
{
    m_playback->UnInit();
    m_render->UnregisterNotify(&RenderWatch::Notify, m_watch.get());
    m_render->UnInit();
    m_windows.clear();
    m_renderInstance.reset();
    m_playback->RemoveListener(m_reports.get());
    m_playbackInstance.reset();
    m_query.reset();
    m_sdk.reset();
    Sim::MediaRules::Instance()->Reset();
}

int TestPlaybackStream::Bind(long session)
{
    m_windows.emplace_back(new QWidget);
    m_windows.back()->resize(320, 180);
    int port = 0;
    if (m_render->SetPlayParam(1, m_windows.back().get(), &port) != 0 || m_render->SetPlaySession(port, session) != 0)
        return 0;
    return port;
}

long TestPlaybackStream::Start(const char* channel, int index, qint64 begin, qint64 end, int reverse, int step)
{
    return m_playback->StartPlayback(Key(channel, index).constData(), begin, end, m_render->GetPlaybackSink(),
                                     m_render, m_reports.get(), 1, "", reverse, step);
}

void TestPlaybackStream::startShowsTheRequestedSecond_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("by time inside a file") << "time";
    QTest::newRow("by file from its start") << "file";
    QTest::newRow("backwards from the end second") << "reverse";
    QTest::newRow("fisheye camera by time") << "fisheye";
}

void TestPlaybackStream::startShowsTheRequestedSecond()
{
    QFETCH(QString, road);
    const bool fisheye = road == QLatin1String("fisheye");
    const qint64 hour = WholeHour({0});
    qint64 expected = hour + 754;
    long session = -1;
    if (road == QLatin1String("file")) {
        const auto spans = Sim::RecordsBetween(0, hour, hour + 1);
        QCOMPARE(int(spans.size()), 1);
        Nexa::TalRecordFile file;
        file.stStartTime = Local(spans[0].startSecs);
        file.stEndTime = Local(spans[0].endSecs);
        expected = spans[0].startSecs;
        session = m_playback->StartPlaybackByFile(Key(kCam0, 0).constData(), &file, m_render->GetPlaybackSink(),
                                                  m_render, m_reports.get(), 1, 0, 0);
    } else if (road == QLatin1String("reverse")) {
        session = Start(kCam0, 0, hour + 100, expected, 1);
    } else {
        // The camera's only channel records as the recorder's first one does.
        session = Start(fisheye ? kFish : kCam0, 0, expected, hour + 3600);
    }
    QVERIFY(session >= Nexa::PLAYBACK_SESSION_BASE);
    const int port = Bind(session);
    QVERIFY(port > 0);
    QCOMPARE(m_render->SetStreamOpenCallback(port, &RenderWatch::Opened, m_watch.get()), 0);
    QCOMPARE(m_render->SetDecodeCallback(port, &RenderWatch::Decoded, m_watch.get()), 0);

    // The device answers, then the first data comes; the first picture is the requested second.
    const QString answered = QStringLiteral("run:0:304:%1").arg(session);
    const QString firstData = QStringLiteral("run:0:82:%1").arg(session);
    QTRY_VERIFY(m_reports->Has(firstData));
    QVERIFY(m_reports->All().indexOf(answered) >= 0);
    QVERIFY(m_reports->All().indexOf(answered) < m_reports->All().indexOf(firstData));
    QVERIFY(!m_reports->OnMain());
    QTRY_VERIFY(Shown(port) > 0);
    QCOMPARE(TagSecond(m_render->GetShownFrame(port)), SecondOfDay(expected));
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    QVERIFY(m_render->GetPlayedTime(port, &y, &mo, &d, &h, &mi, &s) > 100);
    const qint64 played = QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toSecsSinceEpoch();
    QVERIFY2(qAbs(played - expected) <= 1, qPrintable(QString::number(played - expected)));

    // The port told the picture size and that its stream opened, once.
    QTRY_VERIFY(m_watch->Has(QStringLiteral("open:%1").arg(port)));
    QTRY_VERIFY(m_watch->Has(QStringLiteral("10:%1:%2").arg(port).arg(Sim::MediaRules::Instance()->StreamSize(1).width())));
    QCOMPARE(m_watch->All().count(QStringLiteral("open:%1").arg(port)), 1);
    QCOMPARE(m_render->GetFisheyeType(port), fisheye ? 3 : 0);
    if (fisheye)
        QTRY_VERIFY(m_watch->Has(QStringLiteral("decode:%1").arg(port)));
    else
        QVERIFY(!m_watch->Has(QStringLiteral("decode:%1").arg(port)));
    QCOMPARE(m_playback->GetSessionCount(), 1);
}

void TestPlaybackStream::speedLevelsMovePlayedTimeByPowersOfTwo()
{
    // One port per toolbar level 1..7 on the same recording; the page reaches a level by render steps.
    const qint64 hour = WholeHour({0});
    QList<int> ports;
    for (int level = 1; level <= 7; ++level) {
        const long session = Start(kCam0, 0, hour + 60, hour + 3600, 0, level - 4);
        QVERIFY(session >= 0);
        const int port = Bind(session);
        QVERIFY(port > 0);
        for (int i = level; i < 4; ++i)
            QCOMPARE(m_render->Slow(port), 0);
        for (int i = 4; i < level; ++i)
            QCOMPARE(m_render->Fast(port), 0);
        ports.append(port);
    }
    for (int port : ports)
        QTRY_VERIFY(Shown(port) > 0);
    QList<qint64> from;
    for (int port : ports)
        from.append(Shown(port));
    const int normal = ports.at(3);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(normal) - from.at(3) >= 4000, 15000);
    QList<qint64> moved;
    for (int i = 0; i < ports.size(); ++i)
        moved.append(Shown(ports.at(i)) - from.at(i));
    for (int i = 0; i < ports.size(); ++i) {
        const double expected = double(moved.at(3)) * std::pow(2.0, i - 3);
        QVERIFY2(qAbs(moved.at(i) - expected) <= expected * 0.15,
                 qPrintable(QStringLiteral("level %1 moved %2 ms, 1X %3 ms").arg(i + 1).arg(moved.at(i)).arg(moved.at(3))));
    }
    // Steps end at 1/16X and 16X.
    QCOMPARE(m_render->Slow(ports.first()), 0);
    QCOMPARE(m_render->Slow(ports.first()), -1);
    QCOMPARE(m_render->Fast(ports.last()), 0);
    QCOMPARE(m_render->Fast(ports.last()), -1);
}

void TestPlaybackStream::pauseHoldsAndFrameStepsMoveOnePicture()
{
    const qint64 hour = WholeHour({0, 1});
    const int held = Bind(Start(kCam0, 0, hour + 300, hour + 3600));
    const int running = Bind(Start(kCam1, 1, hour + 300, hour + 3600));
    QVERIFY(held > 0 && running > 0);
    QTRY_VERIFY(Shown(held) > 0 && Shown(running) > 0);

    // Paused, the picture holds while another port plays on; the owner is asked to pause the session.
    QCOMPARE(m_render->Pause(held), 0);
    QTRY_VERIFY(m_watch->Has(QStringLiteral("3:%1:1").arg(held)));
    const qint64 at = Shown(held);
    const qint64 other = Shown(running);
    QTRY_VERIFY(Shown(running) - other >= 600);
    QCOMPARE(Shown(held), at);

    // Each step shows the next picture, 40 ms of recorded time on.
    QCOMPARE(m_render->StepOneFrame(held), 0);
    QTRY_COMPARE(Shown(held), at + 40);
    QCOMPARE(m_render->StepOneFrame(held), 0);
    QCOMPARE(m_render->StepOneFrame(held), 0);
    QTRY_COMPARE(Shown(held), at + 120);
    const qint64 stepped = Shown(running);
    QTRY_VERIFY(Shown(running) - stepped >= 400);
    QCOMPARE(Shown(held), at + 120);

    // Resumed, it plays on from there.
    QCOMPARE(m_render->Resume(held), 0);
    QTRY_VERIFY(m_watch->Has(QStringLiteral("3:%1:0").arg(held)));
    QTRY_VERIFY(Shown(held) >= at + 600);
    QCOMPARE(m_render->StepOneFrame(9999), -1);
}

void TestPlaybackStream::reverseTurnsTheStreamIntoThePreviousFile()
{
    const auto files = AdjacentFiles();
    const Sim::RecordSpan earlier = files.first;
    const Sim::RecordSpan later = files.second;

    // As the record page seeks backwards: a forward start on the file, the port set to reverse render, then
    // a reverse start for the same key up to the wanted second, which turns the open session round.
    const long session = Start(kCam0, 0, later.startSecs, later.endSecs);
    const int port = Bind(session);
    QVERIFY(port > 0);
    QCOMPARE(m_render->EnableReverseRender(port, 1), 0);
    QCOMPARE(Start(kCam0, 0, later.startSecs, later.startSecs + 2, 1), session);
    QCOMPARE(m_playback->GetSessionCount(), 1);
    QTRY_COMPARE(TagSecond(m_render->GetShownFrame(port)), SecondOfDay(later.startSecs + 2));

    // Backwards, a frame step shows the picture before.
    QCOMPARE(m_render->Pause(port), 0);
    const qint64 at = Shown(port);
    QCOMPARE(m_render->StepOneFrame(port), 0);
    QTRY_COMPARE(Shown(port), at - 40);

    // At 8X it reaches the file's start: the device's end and the render's end of data, in that file.
    QCOMPARE(m_render->Resume(port), 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_render->Fast(port), 0);
    QTRY_VERIFY(m_reports->Has(QStringLiteral("over:%1").arg(session)));
    QTRY_VERIFY(m_watch->Has(QStringLiteral("4:%1:1").arg(port)));
    QCOMPARE(Shown(port), later.startSecs * 1000);

    // The page goes on with the previous file from its last second, backwards.
    QCOMPARE(m_playback->StopPlayback(session), 0);
    QCOMPARE(m_render->ClosePort(port), 0);
    const long previous = Start(kCam0, 0, earlier.startSecs, earlier.endSecs);
    const int next = Bind(previous);
    QCOMPARE(m_render->EnableReverseRender(next, 1), 0);
    QCOMPARE(Start(kCam0, 0, earlier.startSecs, earlier.endSecs - 1, 1), previous);
    QTRY_COMPARE(TagSecond(m_render->GetShownFrame(next)), SecondOfDay(earlier.endSecs - 1));
    const qint64 last = Shown(next);
    QTRY_VERIFY(Shown(next) <= last - 400);
    QVERIFY(Shown(next) >= earlier.startSecs * 1000);
}

void TestPlaybackStream::syncGroupPacesItsPortsAsOne()
{
    const qint64 hour = WholeHour({0, 1});
    const int leader = Bind(Start(kCam0, 0, hour + 900, hour + 3600));
    const int clock = Bind(Start(kCam0, 0, hour + 900, hour + 3600));   // plays alone: time goes by
    QVERIFY(leader > 0 && clock > 0);
    QTRY_VERIFY(Shown(leader) >= (hour + 901) * 1000);
    const quint64 group = m_render->CreateSyncGroup(leader);
    QVERIFY(group > 0);
    QCOMPARE(m_render->CreateSyncGroup(9999), quint64(0));

    // A port that starts later at the leader's first time joins and catches up with the group's clock.
    const int follower = Bind(Start(kCam1, 1, hour + 900, hour + 3600));
    QVERIFY(follower > 0);
    QCOMPARE(m_render->AddSyncPort(group, follower), 0);
    QTRY_VERIFY(Shown(follower) > (hour + 901) * 1000);
    QTRY_VERIFY(qAbs(Shown(leader) - Shown(follower)) <= 40);

    // A member whose stream goes on but has sent nothing yet holds the group until its data comes.
    const long lateSession = Start(kCam0, 0, hour + 900, hour + 3600);
    QCOMPARE(m_playback->PausePlayback(lateSession), 0);
    const int late = Bind(lateSession);
    QCOMPARE(m_render->AddSyncPort(group, late), 0);
    QTRY_VERIFY(m_reports->Has(QStringLiteral("run:0:304:%1").arg(lateSession)));
    const qint64 waiting = Shown(leader);
    const qint64 clockAt = Shown(clock);
    QTRY_VERIFY(Shown(clock) - clockAt >= 400);
    QVERIFY(Shown(leader) - waiting <= 40);
    QCOMPARE(m_playback->SetPlaybackSpeed(lateSession, 1.0f), 0);
    QTRY_VERIFY(Shown(leader) - waiting >= 400);
    QTRY_VERIFY(qAbs(Shown(late) - Shown(leader)) <= 40);
    QCOMPARE(m_render->RemoveSyncPort(group, late), 0);

    // The group's speed moves both; paused and stepped, both show the same next picture.
    QCOMPARE(m_render->SetPlaybackSpeed(group, 4.0f, leader), 0);
    const qint64 before = Shown(leader);
    QTRY_VERIFY(Shown(leader) - before >= 4000);
    QVERIFY(qAbs(Shown(leader) - Shown(follower)) <= 40);
    QVERIFY(m_render->PausePlayback(group, 1, leader) != 0);
    const qint64 paused = Shown(clock);
    QTRY_VERIFY(Shown(clock) - paused >= 400);
    const qint64 held = Shown(leader);
    QCOMPARE(Shown(follower), held);
    QCOMPARE(m_render->StepPlayback(group, leader), 0);
    QTRY_COMPARE(Shown(follower), held + 40);
    QCOMPARE(Shown(leader), held + 40);

    // Out of the group, a port goes by its own clock again; a closed port leaves its group.
    QCOMPARE(m_render->RemoveSyncPort(group, follower), 0);
    QCOMPARE(m_render->RemoveSyncPort(group, follower), -1);
    QVERIFY(m_render->PausePlayback(group, 0, leader) != 0);
    QCOMPARE(m_render->Resume(follower), 0);
    QTRY_VERIFY(Shown(follower) >= held + 1000);
    QCOMPARE(m_render->ClosePort(leader), 0);
    QCOMPARE(m_render->AddSyncPort(group, leader), -1);
    QCOMPARE(m_render->DestroySyncGroup(group, leader), 0);
    QCOMPARE(m_render->DestroySyncGroup(group, leader), -1);
    QCOMPARE(m_render->PausePlayback(group, 1, leader), 0);
}

void TestPlaybackStream::flowControlKeepsTheDataComing()
{
    // The owner pauses the session when the port's buffer is full and lets it go on when it runs low, as the
    // record page does: at 8X the pictures never run out.
    const qint64 hour = WholeHour({0});
    const long session = Start(kCam0, 0, hour + 60, hour + 3600);
    const int port = Bind(session);
    QVERIFY(port > 0);
    m_watch->FlowControl(m_playback, port, session);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_render->Fast(port), 0);
    QTRY_VERIFY(m_watch->Has(QStringLiteral("3:%1:1").arg(port)));
    QTRY_VERIFY_WITH_TIMEOUT(Shown(port) >= (hour + 90) * 1000, 15000);
    QVERIFY(m_watch->Has(QStringLiteral("3:%1:0").arg(port)));
    QVERIFY(!m_watch->Has(QStringLiteral("4:%1:1").arg(port)));
}

void TestPlaybackStream::refusalsAreReported_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("report");
    QTest::newRow("not supported") << 18 << "failed:18:%1";
    QTest::newRow("banned on the net") << 22 << "failed:22:%1";
    QTest::newRow("account without rights") << Nexa::PLAYBACK_RESULT_UNAUTHORIZED << "failed:285278249:%1";
    QTest::newRow("device answers an error") << 13 << "run:13:304:%1";
}

void TestPlaybackStream::refusalsAreReported()
{
    QFETCH(int, refusal);
    QFETCH(QString, report);
    Sim::MediaRules::Instance()->SetStreamRefusal("PBS-NVR-1", 0, refusal);
    const qint64 hour = WholeHour({0});
    const long session = Start(kCam0, 0, hour, hour + 60);
    QVERIFY(session >= 0);
    const int port = Bind(session);
    QTRY_COMPARE(m_reports->All(), QStringList{report.arg(session)});
    QCOMPARE(Shown(port), qint64(0));
    QCOMPARE(m_playback->StopPlayback(session), 0);
}

QTEST_MAIN(TestPlaybackStream)
#include "tst_playbackstream.moc"
