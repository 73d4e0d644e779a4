/*
 * Holds the CPU time counted by Sim::SourceCpu against the calling thread's own CPU clock. The
 * work done inside the scopes gives the least the count may grow by, and the thread time read
 * around them gives the most. Each test compares with a TotalNs() reading taken at its start, so
 * what earlier tests added does not matter.
 */
#include <time.h>

#include <atomic>
#include <thread>
#include <vector>

#include <QtTest>

#include "sim/simsourcecpu.h"

namespace {
// CPU time, not wall time: while the thread sleeps or waits for a core this clock stands still, so
// a busy machine does not widen the bounds.
int64_t ThreadNs()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Works on the calling thread until its own clock has gone on by ns.
void Spend(int64_t ns)
{
    const int64_t until = ThreadNs() + ns;
    // Volatile, so that the additions are really carried out and not optimised away.
    volatile uint64_t sink = 0;
    while (ThreadNs() < until) {
        for (int i = 0; i < 1000; ++i)
            sink = sink + uint64_t(i);
    }
}

const int64_t kMs = 1000000;
} // namespace

class TestSimSourceCpu : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Sim::SourceCpu::SetCounting(false); }
    void nothingIsCountedUnlessAsked();
    void aScopeCountsItsThreadsTimeAndNoMore();
    void threadsAddUpAlsoOnceTheyEnded();
};

void TestSimSourceCpu::nothingIsCountedUnlessAsked()
{
    Sim::SourceCpu::SetCounting(false);
    const int64_t before = Sim::SourceCpu::TotalNs();
    {
        const Sim::SourceCpu::Scope scope;
        Spend(5 * kMs);
    }
    QCOMPARE(Sim::SourceCpu::TotalNs(), before);
}

// The count lies between the work inside the scopes and the thread's whole time around them (which holds the
// clock readings the count takes on as the cameras').
void TestSimSourceCpu::aScopeCountsItsThreadsTimeAndNoMore()
{
    Sim::SourceCpu::SetCounting(true);
    const int64_t before = Sim::SourceCpu::TotalNs();
    const int64_t threadBefore = ThreadNs();
    // 200 scopes of 100000 ns each make the 20 ms that the count must reach.
    for (int i = 0; i < 200; ++i) {
        const Sim::SourceCpu::Scope scope;
        Spend(100000);
    }
    const int64_t around = ThreadNs() - threadBefore;
    const int64_t counted = Sim::SourceCpu::TotalNs() - before;
    QVERIFY2(counted >= 20 * kMs, qPrintable(QString::number(counted)));
    QVERIFY2(counted <= around, qPrintable(QStringLiteral("%1 > %2").arg(counted).arg(around)));
}

void TestSimSourceCpu::threadsAddUpAlsoOnceTheyEnded()
{
    Sim::SourceCpu::SetCounting(true);
    const int64_t before = Sim::SourceCpu::TotalNs();
    const int threads = 4;
    // Sized before the workers start: each writes its own element without a lock, and the sum is
    // taken after the joins.
    std::vector<int64_t> whole(threads, 0);
    std::vector<std::thread> workers;
    for (int k = 0; k < threads; ++k) {
        workers.emplace_back([&whole, k]() {
            const int64_t start = ThreadNs();
            for (int i = 0; i < 100; ++i) {
                const Sim::SourceCpu::Scope scope;
                Spend(100000);
            }
            whole[size_t(k)] = ThreadNs() - start;
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    int64_t wholeSum = 0;
    for (const int64_t ns : whole)
        wholeSum += ns;
    const int64_t counted = Sim::SourceCpu::TotalNs() - before;
    // Per thread 100 scopes of 0.1 ms make 10 ms, so four threads must reach 40 ms.
    QVERIFY2(counted >= threads * 10 * kMs, qPrintable(QString::number(counted)));
    QVERIFY2(counted <= wholeSum, qPrintable(QStringLiteral("%1 > %2").arg(counted).arg(wholeSum)));
}

QTEST_GUILESS_MAIN(TestSimSourceCpu)
#include "tst_simsourcecpu.moc"
