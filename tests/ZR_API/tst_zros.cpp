/*
 * Checks the portable layer for strings, folders, threads, thread-local slots, locks and clocks by
 * calling it directly and comparing results with what the system reports. The thread tests hand a
 * Probe to MarkAndExit and learn from it whether and where the thread ran. Waits have a time
 * limit, so a thread that hangs fails its test instead of stopping the run.
 */
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

#include "ZR_API/zr_os.h"

namespace {
// Written by the new thread and read by the test's own, hence the atomics. It lives on the test's
// stack, so the thread must be done with it before the test returns.
struct Probe
{
    std::atomic<bool> ran{false};
    std::atomic<unsigned> tid{0};
};

unsigned MarkAndExit(void* raw)
{
    auto* probe = static_cast<Probe*>(raw);
    // The id is stored before the flag, so whoever sees ran as true also finds the id. The flag is
    // the last thing the thread touches in the probe.
    probe->tid = ZR_GetCurrentThreadId();
    probe->ran = true;
    // Ends the thread from inside the function, and 7 is the code that ZR_WaitThread hands out
    // later.
    ZR_ExitThread(7);
}
} // namespace

class TestZrOs : public QObject
{
    Q_OBJECT

private slots:
    void snprintfBounds_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("text");
        // Size 8 leaves room for 7 characters and the terminator. The result is the 7 stored, not
        // the 20 that the C library's snprintf would report.
        QTest::newRow("cut") << 8 << 7 << QByteArray("0123456");
        QTest::newRow("fits") << 32 << 20 << QByteArray("0123456789abcdefghij");
        QTest::newRow("size one") << 1 << 0 << QByteArray();
        // With no room even for a terminator the call returns -1 and leaves the buffer as it was.
        QTest::newRow("size zero") << 0 << -1 << QByteArray("untouched");
    }
    void snprintfBounds()
    {
        QFETCH(int, size);
        QFETCH(int, result);
        QFETCH(QByteArray, text);
        char buffer[40];
        // Known text in the buffer shows whether the call wrote to it at all.
        strcpy(buffer, "untouched");
        QCOMPARE(ZR_Snprintf(buffer, size, "%s%s", "0123456789", "abcdefghij"), result);
        QCOMPARE(QByteArray(buffer), text);
    }

    void stringCopies()
    {
        char buffer[8];
        // Returns the number of characters copied, 7 here, and not the length of the source, which
        // is 11.
        QCOMPARE(ZR_StrCopy(buffer, "abcdefghijk", sizeof buffer), size_t(7));
        QCOMPARE(QByteArray(buffer), QByteArray("abcdefg"));
        QCOMPARE(ZR_StrCopy(buffer, "abc", 1), size_t(0));
        QCOMPARE(buffer[0], '\0');
        strcpy(buffer, "x");
        // A null source counts as an empty string: the old text is cleared and 0 is returned.
        QCOMPARE(ZR_StrCopy(buffer, nullptr, sizeof buffer), size_t(0));
        QCOMPARE(buffer[0], '\0');
        // The size comes second here and the count last, unlike in ZR_StrCopy.
        QCOMPARE(ZR_StrCopyN(buffer, sizeof buffer, "abcdef", 3), size_t(3));
        QCOMPARE(QByteArray(buffer), QByteArray("abc"));

        // "abc" takes 3 of the 8 bytes and the terminator 1, so 4 more characters fit, and that
        // number is the result.
        QCOMPARE(ZR_StrCat(buffer, "12345678", sizeof buffer), size_t(4));
        QCOMPARE(QByteArray(buffer), QByteArray("abc1234"));
        QCOMPARE(ZR_StrCat(buffer, "z", sizeof buffer), size_t(0)); // full
        QCOMPARE(ZR_StrCat(nullptr, "z", sizeof buffer), size_t(0));
        QCOMPARE(ZR_StrCat(buffer, "z", 0), size_t(0));
        // No terminator within size - 1 bytes: one is put at the last byte.
        memset(buffer, 'q', sizeof buffer);
        QCOMPARE(ZR_StrCat(buffer, "z", sizeof buffer), size_t(0));
        QCOMPARE(buffer[7], '\0');
    }

    void makeDirs()
    {
        QTemporaryDir dir;
        // Both kinds of slash separate folders. The last part is taken for a file name and is not
        // created.
        const QByteArray path = (dir.path() + QStringLiteral("/a\\b/c/leaf")).toLocal8Bit();
        QVERIFY(ZR_MakeDirs(path.constData()));
        QVERIFY(QFileInfo(dir.path() + QStringLiteral("/a/b/c")).isDir());
        QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/a/b/c/leaf")));
        QVERIFY(ZR_MakeDirs(path.constData())); // existing folders are fine

        QFile file(dir.path() + QStringLiteral("/file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!ZR_MakeDirs((file.fileName() + QStringLiteral("/x/y")).toLocal8Bit().constData()));
    }

    void threadStartsAtOnceByDefault()
    {
        Probe probe;
        ZR_ThreadId id = 0;
        ZR_ThreadHandle handle = nullptr;
        QCOMPARE(ZR_CreateThread(MarkAndExit, &probe, 0, &id, &handle, ZR_THREAD_PRIORITY_DEFAULT, 64 * 1024), 0);
        unsigned code = 0;
        // 0 means the thread ended in time, and 1 that the wait ran out.
        QCOMPARE(ZR_WaitThread(handle, 5000, &code), 0);
        QCOMPARE(code, 7u);
        QVERIFY(probe.ran);
        QCOMPARE(unsigned(probe.tid), id);
        QVERIFY(!ZR_IsCurrentThread(id));
        QCOMPARE(ZR_CloseThreadHandle(handle), 0);
    }

    void suspendedThreadKeepsItsPriority()
    {
        Probe probe;
        ZR_ThreadId id = 0;
        ZR_ThreadHandle handle = nullptr;
        // A lower priority is always allowed; raising one may need a privilege.
        QCOMPARE(ZR_CreateThread(MarkAndExit, &probe, ZR_CREATE_SUSPENDED, &id, &handle, -1, 0), 0);
        // The thread has not begun, so the short wait must run out.
        QCOMPARE(ZR_WaitThread(handle, 150, nullptr), 1);
        QVERIFY(!probe.ran);
        errno = 0;
        const int processNice = getpriority(PRIO_PROCESS, getpid());
        // The thread id works as a process id for getpriority on Linux, which keeps a nice value
        // for each thread. Priority -1 adds 5 up to the limit of 19: a process at 0 gives 5, one
        // at 16 gives 19.
        QCOMPARE(getpriority(PRIO_PROCESS, id), qMin(processNice + 5, 19));
        QCOMPARE(ZR_ResumeThread(handle), 0);
        QCOMPARE(ZR_WaitThread(handle, 5000, nullptr), 0);
        QVERIFY(probe.ran);
        QCOMPARE(ZR_SetThreadPriority(handle, 0), -1); // it has ended
        QCOMPARE(ZR_SetThreadPriority(nullptr, 0), -1);
        ZR_CloseThreadHandle(handle);
    }

    void detachedThreadWithoutHandle()
    {
        Probe probe;
        QCOMPARE(ZR_CreateThread(MarkAndExit, &probe, 0, nullptr, nullptr, ZR_THREAD_PRIORITY_DEFAULT, 0), 0);
        // There is no handle to wait on, so the flag is polled. Once it is set the thread is done
        // with the probe, which may then go out of scope.
        QTRY_VERIFY(probe.ran);
    }

    void threadLocalSlots()
    {
        unsigned long index = 0;
        // The new index is both returned and stored through the pointer.
        QCOMPARE(ZR_TlsAlloc(&index), index);
        QVERIFY(index != ZR_TLS_OUT_OF_INDEXES);
        int mine = 1;
        QVERIFY(ZR_TlsSetValue(index, &mine));
        // The thread function has to be a lambda without captures to pass as a plain function
        // pointer, so it gets its data through statics.
        static unsigned long s_index;
        // Starts as a non-null value, so that the null found later must have come from the thread.
        static std::atomic<void*> s_seen{reinterpret_cast<void*>(1)};
        s_index = index;
        ZR_ThreadHandle handle = nullptr;
        QCOMPARE(ZR_CreateThread([](void*) -> unsigned { s_seen = ZR_TlsGetValue(s_index); return 0; },
                                 nullptr, 0, nullptr, &handle, ZR_THREAD_PRIORITY_DEFAULT, 0),
                 0);
        QCOMPARE(ZR_WaitThread(handle, 5000, nullptr), 0);
        ZR_CloseThreadHandle(handle);
        QCOMPARE(s_seen.load(), nullptr);
        // The slot is kept per thread: the other thread saw null while this one still finds its
        // own value.
        QCOMPARE(ZR_TlsGetValue(index), static_cast<void*>(&mine));
        QVERIFY(ZR_TlsFree(index));
    }

    void locksAreReentrantAndDestroyedOnce()
    {
        ZR_Lock lock;
        QCOMPARE(ZR_LockInit(&lock), 0);
        ZR_EnterCriticalSection(&lock.section);
        ZR_EnterCriticalSection(&lock.section); // the same thread may enter again
        ZR_LeaveCriticalSection(&lock.section);
        ZR_LeaveCriticalSection(&lock.section);
        QCOMPARE(ZR_LockDestroy(&lock), 0);
        QVERIFY(lock.deleted);
        // Destroying a lock twice is allowed: the deleted flag is already set and the call still
        // returns 0.
        QCOMPARE(ZR_LockDestroy(&lock), 0);
    }

    void clockAndSleep()
    {
        const uint64_t before = ZR_GetTickCountMs();
        QCOMPARE(ZR_Sleep(60), 0);
        const uint64_t elapsed = ZR_GetTickCountMs() - before;
        // The sleep must not end early, while the wide upper bound leaves room for a busy machine.
        QVERIFY2(elapsed >= 60 && elapsed < 5000, qPrintable(QString::number(elapsed)));
        ZR_LocalTime now;
        QCOMPARE(ZR_GetLocalTime(&now), 0);
        QCOMPARE(now.year, QDate::currentDate().year());
        QVERIFY(now.month >= 1 && now.month <= 12);
    }
};

QTEST_GUILESS_MAIN(TestZrOs)
#include "tst_zros.moc"
