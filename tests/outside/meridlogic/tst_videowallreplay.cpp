// Playback on a wall window in the video-wall logic module: a replay only for a window switched to playback,
// searches of one day at most, and the requests it refuses (unknown handle, seeks outside the search,
// speeds outside 1/8 to 8, volumes outside 0 to 100), each answered with failure and the replay left as it was.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QDateTime>
#include <QtTest>

#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "support/videowallsite.h"

using namespace MeridLogic;

namespace {

// Copies of the replay answers.
class ReplayLog : public IMeridLogicObserver
{
public:
    // Holds plain values copied out of the event, so nothing refers to the event once
    // ResponseEvent has returned.
    struct Answer
    {
        int id = 0;
        // Neither 0 nor 1, so an answer that never came fails a check for success as well as a
        // check for refusal.
        int result = -1;
        int64_t handle = 0;
        int value = 0;
        float speed = 0;
        size_t periods = 0;
    };

    // The event id decides which record type lies behind the base pointer. The casts are
    // unchecked, so a wrong pairing of id and type would read foreign bytes. Events that do not
    // concern replays are left out.
    int ResponseEvent(const LogicEvent* event) override
    {
        Answer answer;
        answer.id = event->m_eventId;
        answer.result = event->m_result;
        // This id and the list id are tested before the range below, so they are read as their own
        // record types wherever they stand in the enumeration.
        if (answer.id == EventVideoWallReplayInstance) {
            answer.handle = static_cast<const VideoWallReplayInstanceEvent*>(event)->m_handle;
        } else if (answer.id == EventVideoWallReplayListReported) {
            const auto* e = static_cast<const VideoWallReplayListEvent*>(event);
            answer.handle = e->m_replayId;
            // An answer without a list counts as zero periods.
            answer.periods = e->m_list ? e->m_list->size() : 0;
        } else if (answer.id >= EventVideoWallReplayOpened && answer.id <= EventVideoWallReplayVolumeSet) {
            // Relies on the ids between these two sharing one record type. An id added in between
            // with another record needs its own branch above.
            const auto* e = static_cast<const VideoWallReplayEvent*>(event);
            answer.handle = e->m_replayId;
            if (answer.id == EventVideoWallReplaySpeedReported)
                answer.speed = e->m_speed;
            else
                answer.value = e->m_value;
        } else {
            return 0;
        }
        // Taken only for the append, so that a callback can add an answer while the test is
        // waiting in Next.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.push_back(answer);
        return 0;
    }
    int NotifyEvent(const LogicEvent*) override { return 0; }

    // Waits for the next answer with that id after the ones already seen.
    Answer Next(int id)
    {
        Answer found;
        // The lock is taken anew at each poll and released in between. Held over the whole wait,
        // it would keep ResponseEvent from ever adding the awaited answer.
        const bool arrived = QTest::qWaitFor([&] {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (size_t i = m_seen; i < m_answers.size(); ++i) {
                if (m_answers[i].id == id) {
                    found = m_answers[i];
                    // Moves past the match and everything before it. With answers A, B logged,
                    // Next(B) sets this to 2, and a later Next(A) waits for a new A. Answers must
                    // therefore be fetched in the order they arrive.
                    m_seen = i + 1;
                    return true;
                }
            }
            return false;
        }, KorvaneTest::WaitMs(5000));
        return arrived ? found : Answer();
    }

private:
    // Guards both the list and the position up to which it has been read.
    std::mutex m_mutex;
    std::vector<Answer> m_answers;
    size_t m_seen = 0;
};

// Starts at local midnight of the given day and ends lengthMs later. The length is not checked, so
// that callers can also build spans that are too long, empty or reversed.
VideoWallReplayCondition_t Day(const QDate& day, int64_t lengthMs)
{
    VideoWallReplayCondition_t condition;
    condition.iRecordType = 1 | 16 | 8;
    condition.iBeginTime = QDateTime(day, QTime(0, 0, 0)).toMSecsSinceEpoch();
    condition.iEndTime = condition.iBeginTime + lengthMs;
    return condition;
}

} // namespace

// Requests go straight to the module and their answers are taken from the log one by one. A handle
// comes from GetReplayInstance, a replay must be opened before it can be used, and each test
// obtains its own.
class TestVideoWallReplay : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void replayOnlyForAWindowInPlayback();
    void refusedRequestsLeaveTheReplay();

private:
    IVideoWallManager* Module() const { return m_site->Module(); }
    std::unique_ptr<VideoWallSite> m_site;
    // Not emptied between tests. Each test should fetch the answers to its replay requests, so
    // that none is left over for the next one.
    ReplayLog m_log;
};

void TestVideoWallReplay::init()
{
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
    Module()->AddObserver(&m_log);
    const VideoWallSource_t source = VideoWallSite::CameraSource(1);
    // Only window 1 of screen 1 gets a source. Screen 2 stays without one, which the first test
    // uses for the replay that cannot open.
    Module()->SetWindowSource(m_site->Decoder(), "1", 1, &source);
}

void TestVideoWallReplay::cleanup()
{
    // Module() goes through the site pointer, so there must be a site. The observer is removed
    // before the site is released.
    if (m_site)
        Module()->RemoveObserver(&m_log);
    m_site.reset();
}

void TestVideoWallReplay::replayOnlyForAWindowInPlayback()
{
    const int64_t decoder = m_site->Decoder();
    Module()->GetReplayInstance(decoder, "1", 1);
    // No work mode has been set yet, so the window has no replay to give.
    QCOMPARE(m_log.Next(EventVideoWallReplayInstance).result, 1);

    // Mode 2 is the playback mode; after it the same request succeeds.
    Module()->SetWindowWorkMode(decoder, "1", 1, 2);
    Module()->GetReplayInstance(decoder, "1", 1);
    const ReplayLog::Answer instance = m_log.Next(EventVideoWallReplayInstance);
    QCOMPARE(instance.result, 0);
    QVERIFY(instance.handle != 0);
    // A window without a source has nothing to play back: its replay cannot open.
    Module()->SetWindowWorkMode(decoder, "2", 1, 2);
    Module()->GetReplayInstance(decoder, "2", 1);
    const ReplayLog::Answer empty = m_log.Next(EventVideoWallReplayInstance);
    QCOMPARE(empty.result, 0);
    // The window without a source does get a handle of its own. The refusal comes only with
    // opening.
    QVERIFY(empty.handle != instance.handle);
    // 86399000 ms is 23:59:59, just within the limit of one day.
    const VideoWallReplayCondition_t day = Day(QDate::currentDate().addDays(-1), 86399000);
    Module()->OpenReplay(decoder, empty.handle, &day);
    QCOMPARE(m_log.Next(EventVideoWallReplayOpened).result, 1);

    // More than one day, or an end before the begin, is refused; one day opens, stopped at its begin.
    const int64_t handle = instance.handle;
    const QDate yesterday = QDate::currentDate().addDays(-1);
    // A day has 24 x 3600 x 1000 = 86400000 ms, so the first length is one too many. The others
    // give an empty span and an end one second before the begin.
    for (const int64_t length : {int64_t(86400001), int64_t(0), int64_t(-1000)}) {
        const VideoWallReplayCondition_t condition = Day(yesterday, length);
        Module()->OpenReplay(decoder, handle, &condition);
        QCOMPARE(m_log.Next(EventVideoWallReplayOpened).result, 1);
    }
    Module()->OpenReplay(decoder, handle, nullptr);
    QCOMPARE(m_log.Next(EventVideoWallReplayOpened).result, 1);
    Module()->GetReplayStatus(decoder, handle);
    // Status 6 shows the replay is still unopened after all the refusals; once opened, it reports
    // 3.
    QCOMPARE(m_log.Next(EventVideoWallReplayStatusReported).value, 6);
    Module()->OpenReplay(decoder, handle, &day);
    QCOMPARE(m_log.Next(EventVideoWallReplayOpened).result, 0);
    Module()->GetReplayStatus(decoder, handle);
    QCOMPARE(m_log.Next(EventVideoWallReplayStatusReported).value, 3);
    Module()->GetReplayTime(decoder, handle);
    QCOMPARE(m_log.Next(EventVideoWallReplayTimeReported).result, 0);
    Module()->GetReplayList(decoder, handle);
    const ReplayLog::Answer list = m_log.Next(EventVideoWallReplayListReported);
    QCOMPARE(list.result, 0);
    QVERIFY(list.periods > 0);

    // The same window keeps its replay; another device's answer names nothing of it.
    Module()->GetReplayInstance(decoder, "1", 1);
    QCOMPARE(m_log.Next(EventVideoWallReplayInstance).handle, handle);
    // The handle is valid, but it belongs to the decoder. Used with the controller's id it is
    // refused.
    Module()->StartReplay(m_site->Controller(), handle);
    QCOMPARE(m_log.Next(EventVideoWallReplayStarted).result, 1);
}

// Opens an hour of recording, sends requests that must fail, and then reads speed, volume and
// status to see that none of them left a trace.
void TestVideoWallReplay::refusedRequestsLeaveTheReplay()
{
    const int64_t decoder = m_site->Decoder();
    Module()->SetWindowWorkMode(decoder, "1", 1, 2);
    Module()->GetReplayInstance(decoder, "1", 1);
    const int64_t handle = m_log.Next(EventVideoWallReplayInstance).handle;
    QVERIFY(handle != 0);
    const VideoWallReplayCondition_t day = Day(QDate::currentDate().addDays(-1), 3600000);
    Module()->OpenReplay(decoder, handle, &day);
    QCOMPARE(m_log.Next(EventVideoWallReplayOpened).result, 0);

    // Before a start: no pause, resume or step.
    Module()->PauseReplay(decoder, handle);
    QCOMPARE(m_log.Next(EventVideoWallReplaySuspended).result, 1);
    Module()->ResumeReplay(decoder, handle);
    QCOMPARE(m_log.Next(EventVideoWallReplayResumed).result, 1);
    Module()->StepReplay(decoder, handle, 1);
    QCOMPARE(m_log.Next(EventVideoWallReplayStepped).result, 1);

    // One refused request: the text shown on failure, the call itself, and the id of the event
    // that answers it.
    struct Case
    {
        const char* what;
        std::function<void()> send;
        int answer;
    };
    // The values lie just outside the limits where possible: one millisecond before the begin or
    // after the end, volume -1 and 101. Speed 0.0625 is 1/16, half the lowest allowed. The lambdas
    // refer to the locals above and run while these exist.
    const Case cases[] = {
        {"seek before the search", [&] { Module()->SeekReplay(decoder, handle, day.iBeginTime - 1); },
         EventVideoWallReplaySeeked},
        {"seek after the search", [&] { Module()->SeekReplay(decoder, handle, day.iEndTime + 1); },
         EventVideoWallReplaySeeked},
        {"speed below 1/8", [&] { Module()->SetReplaySpeed(decoder, handle, 0.0625f); }, EventVideoWallReplaySpeedSet},
        {"speed above 8", [&] { Module()->SetReplaySpeed(decoder, handle, 16.0f); }, EventVideoWallReplaySpeedSet},
        {"no speed", [&] { Module()->SetReplaySpeed(decoder, handle, 0.0f); }, EventVideoWallReplaySpeedSet},
        {"volume below 0", [&] { Module()->SetReplayVolume(decoder, handle, -1); }, EventVideoWallReplayVolumeSet},
        {"volume above 100", [&] { Module()->SetReplayVolume(decoder, handle, 101); }, EventVideoWallReplayVolumeSet},
        {"unknown handle", [&] { Module()->StartReplay(decoder, handle + 1); }, EventVideoWallReplayStarted},
        {"step of none", [&] { Module()->StepReplay(decoder, handle, 0); }, EventVideoWallReplayStepped},
    };
    for (const Case& c : cases) {
        c.send();
        // A timeout fails here too, since its result is -1. The text names the case, which the
        // line alone could not.
        QVERIFY2(m_log.Next(c.answer).result == 1, c.what);
    }
    Module()->GetReplaySpeed(decoder, handle);
    QCOMPARE(m_log.Next(EventVideoWallReplaySpeedReported).speed, 1.0f);
    Module()->GetReplayVolume(decoder, handle);
    // No volume request has succeeded so far, so 30 is the volume the replay started with.
    QCOMPARE(m_log.Next(EventVideoWallReplayVolumeReported).value, 30);
    Module()->GetReplayStatus(decoder, handle);
    QCOMPARE(m_log.Next(EventVideoWallReplayStatusReported).value, 3);

    // The edges themselves are taken; a seek on the stopped replay plays from there.
    Module()->SetReplaySpeed(decoder, handle, 0.125f);
    QCOMPARE(m_log.Next(EventVideoWallReplaySpeedSet).result, 0);
    Module()->SetReplayVolume(decoder, handle, 100);
    QCOMPARE(m_log.Next(EventVideoWallReplayVolumeSet).result, 0);
    // One second before the end, so still inside the search.
    Module()->SeekReplay(decoder, handle, day.iEndTime - 1000);
    QCOMPARE(m_log.Next(EventVideoWallReplaySeeked).result, 0);
    Module()->GetReplayStatus(decoder, handle);
    // Kept in a variable because Next uses the answer up, and the value is compared twice.
    const int status = m_log.Next(EventVideoWallReplayStatusReported).value;
    QVERIFY(status == 4 || status == 2);
}

QTEST_MAIN(TestVideoWallReplay)
#include "tst_videowallreplay.moc"
