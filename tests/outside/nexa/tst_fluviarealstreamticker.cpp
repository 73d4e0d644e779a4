// The live streams' ticking threads: each stream is served at the times it asks for, the streams spread over
// the threads up to the limit, a stream that leaves hears it once, and a removed stream is never served
// after its removal returned, also when it was being served at that moment or removes itself.

#include <QtTest>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "nexa/fluviarealstreamticker.h"

namespace {
using Clock = Nexa::CStreamTicker::Clock;
// Long enough for a few late wake-ups, short enough that the waits of 50 ms below would show
// several steps too many.
const std::chrono::milliseconds kPeriod(10);

// Step runs on a thread of the ticker while the test reads the counts from its own, so those go
// through the mutex. The count goes on when the stream is added a second time.
class Counting : public Nexa::CStreamTicker::Client
{
public:
    Clock::time_point Step() override
    {
        const auto now = Clock::now();
        std::lock_guard<std::mutex> lock(m_mutex);
        // The first step has no earlier answer to be held against, so it is not checked.
        if (m_steps > 0 && now < m_due)
            m_early = true;
        ++m_steps;
        m_threads.insert(std::this_thread::get_id());
        // The largest time point tells the ticker that the stream leaves; Left follows once for
        // it.
        if (leaveAfter > 0 && m_steps >= leaveAfter)
            return Clock::time_point::max();
        // Counts on from the time due, not from now, so a late step does not shift the later ones.
        // The time returned may then already be past, and the stream catches up.
        m_due = m_due + kPeriod;
        return m_due;
    }
    void Left() override { ++left; }
    void Start(Clock::time_point at)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_due = at;
    }
    int Steps()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_steps;
    }
    bool Early()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_early;
    }
    std::set<std::thread::id> Threads()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads;
    }
    // 0 means that the stream never leaves. There is no lock on it, so it is set only while the
    // stream is not with a ticker.
    int leaveAfter = 0;
    std::atomic<int> left{0};

private:
    std::mutex m_mutex;
    Clock::time_point m_due;
    int m_steps = 0;
    bool m_early = false;
    std::set<std::thread::id> m_threads;
};
} // namespace

class TestStreamTicker : public QObject
{
    Q_OBJECT
private slots:
    void streamsAreServedAtTheirTimesOverTheThreads();
    void aStreamThatLeavesHearsItOnce();
    void removalWaitsForTheStepUnderWay();
    void aStreamRemovingItselfIsNotServedAgain();
};

void TestStreamTicker::streamsAreServedAtTheirTimesOverTheThreads()
{
    const int maxThreads = 3;
    Nexa::CStreamTicker ticker(maxThreads);
    std::vector<std::unique_ptr<Counting>> clients;
    const auto start = Clock::now();
    for (int i = 0; i < 12; ++i) {
        clients.emplace_back(new Counting);
        clients.back()->Start(start);
        ticker.Add(clients.back().get(), start);
    }
    for (const auto& client : clients)
        QTRY_VERIFY_WITH_TIMEOUT(client->Steps() >= 10, 5000);
    for (const auto& client : clients)
        ticker.Remove(client.get());
    // Taken after the last removal, so no step can fall outside the span the limit is worked out
    // from.
    const auto elapsed = Clock::now() - start;
    std::set<std::thread::id> threads;
    for (const auto& client : clients) {
        // Never before its time, and never more often than it asked.
        QVERIFY(!client->Early());
        // The first step is due at once, hence the + 1: in 95 ms a stream may be served at 0, 10
        // and so on to 90, which is 10 times.
        QVERIFY(client->Steps() <= int(elapsed / kPeriod) + 1);
        // A stream stays with one thread for as long as it is added.
        QCOMPARE(client->Threads().size(), size_t(1));
        threads.insert(*client->Threads().begin());
    }
    QCOMPARE(threads.size(), size_t(maxThreads));
    // Nothing is served once removed.
    std::vector<int> steps;
    for (const auto& client : clients)
        steps.push_back(client->Steps());
    QTest::qWait(50);
    for (size_t i = 0; i < clients.size(); ++i)
        QCOMPARE(clients[i]->Steps(), steps[i]);

    // A lone stream has a thread of its own; the first streams each take a new one.
    Nexa::CStreamTicker wide(8);
    Counting first;
    Counting second;
    first.Start(Clock::now());
    second.Start(Clock::now());
    wide.Add(&first, Clock::now());
    wide.Add(&second, Clock::now());
    QTRY_VERIFY(first.Steps() >= 2 && second.Steps() >= 2);
    // Both clients are destroyed before the ticker, as they were declared after it, so they must
    // be removed first.
    wide.Remove(&first);
    wide.Remove(&second);
    QVERIFY(first.Threads() != second.Threads());
}

void TestStreamTicker::aStreamThatLeavesHearsItOnce()
{
    Nexa::CStreamTicker ticker(2);
    Counting leaving;
    leaving.leaveAfter = 3;
    leaving.Start(Clock::now());
    ticker.Add(&leaving, Clock::now());
    QTRY_COMPARE(leaving.left.load(), 1);
    QTest::qWait(50);
    QCOMPARE(leaving.Steps(), 3);
    QCOMPARE(leaving.left.load(), 1);
    // Remove is also called for a stream that has already left, before it is added again.
    ticker.Remove(&leaving);
    // It may come again.
    leaving.leaveAfter = 5;
    ticker.Add(&leaving, Clock::now());
    QTRY_COMPARE(leaving.left.load(), 2);
    QCOMPARE(leaving.Steps(), 5);
    ticker.Remove(&leaving);
}

void TestStreamTicker::removalWaitsForTheStepUnderWay()
{
    struct Blocking : Nexa::CStreamTicker::Client
    {
        Clock::time_point Step() override
        {
            ++steps;
            inside = true;
            // Holds the step open until the test lets go. release stays true afterwards, so later
            // steps pass straight through.
            while (!release)
                std::this_thread::yield();
            inside = false;
            return Clock::now() + kPeriod;
        }
        void Left() override {}
        std::atomic<int> steps{0};
        std::atomic<bool> inside{false};
        std::atomic<bool> release{false};
    } blocking;
    Nexa::CStreamTicker ticker(2);
    ticker.Add(&blocking, Clock::now());
    QTRY_VERIFY(blocking.inside);
    std::atomic<bool> removed{false};
    // On a thread of its own, since the call is expected to block until the step ends.
    std::thread remover([&]() {
        ticker.Remove(&blocking);
        removed = true;
    });
    QTest::qWait(50);
    QVERIFY(!removed);
    blocking.release = true;
    remover.join();
    QVERIFY(removed);
    // Step clears this flag just before it returns, so a removal that came back early would still
    // find it set.
    QVERIFY(!blocking.inside);
    const int steps = blocking.steps;
    QTest::qWait(50);
    QCOMPARE(blocking.steps.load(), steps);
}

void TestStreamTicker::aStreamRemovingItselfIsNotServedAgain()
{
    struct Self : Nexa::CStreamTicker::Client
    {
        Clock::time_point Step() override
        {
            ++steps;
            serving = Nexa::CStreamTicker::Serving(this);
            // Called from inside the step, so waiting for that step to end would never finish;
            // Remove has to return at once here. The time this step then returns must not lead to
            // a third.
            if (steps == 2)
                ticker->Remove(this);
            return Clock::now() + kPeriod;
        }
        void Left() override { ++left; }
        Nexa::CStreamTicker* ticker = nullptr;
        std::atomic<int> steps{0};
        std::atomic<int> left{0};
        std::atomic<bool> serving{false};
    } self;
    Nexa::CStreamTicker ticker(2);
    // Set before the stream is added, because Step uses it on another thread.
    self.ticker = &ticker;
    QVERIFY(!Nexa::CStreamTicker::Serving(&self));
    ticker.Add(&self, Clock::now());
    QTRY_COMPARE(self.steps.load(), 2);
    QTest::qWait(60);
    QCOMPARE(self.steps.load(), 2);
    // Being removed is not leaving: Left is not called for it.
    QCOMPARE(self.left.load(), 0);
    QVERIFY(self.serving);
    // Serving is true within the step and false again for the test's thread once the step is over.
    QVERIFY(!Nexa::CStreamTicker::Serving(&self));
}

QTEST_MAIN(TestStreamTicker)
#include "tst_fluviarealstreamticker.moc"
