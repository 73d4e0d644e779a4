/*
 * Exercises the wkl helpers through their public calls: character sets, timers, threads, base64,
 * strings, host names, reference counts, time and the mutex. The timer and thread tests run small
 * counting subclasses on other threads, wait for the counts to rise, then stop the source and
 * check that the counts stand still. The conversion and string tests compare exact bytes and
 * returned lengths, with buffers chosen to be just too small. Host lookups read a hosts file that
 * the test writes itself and names through an environment variable.
 */
#include <QtTest>

#include <atomic>
#include <cstring>
#include <thread>

#include "wkl/dbase64.h"
#include "wkl/dcharsetconv.h"
#include "wkl/dmutex.h"
#include "wkl/dnetutil.h"
#include "wkl/drefobj.h"
#include "wkl/dstr.h"
#include "wkl/dthread.h"
#include "wkl/dtime.h"
#include "wkl/dtimermgr.h"

namespace {
// Records what a timer callback saw. The mgr and destroyInside members are read on the timer's
// thread without a lock, so they are set before StartTimer.
class CountingHandler : public wkl::DTimerHandler
{
public:
    void OnTimer(uint32_t id) override
    {
        lastId = id;
        thread = std::this_thread::get_id();
        // Raised after lastId and thread are stored, so a test that has seen a first tick finds
        // both filled in.
        ++ticks;
        if (mgr && destroyInside)
            mgr->DestroyTimer(id);
    }
    std::atomic<int> ticks{0};
    std::atomic<uint32_t> lastId{0};
    std::thread::id thread;
    wkl::DTimerMgr* mgr = nullptr;
    bool destroyInside = false;
};

class CountingThread : public wkl::DThread
{
public:
    CountingThread() : wkl::DThread(1) {}
    // Stops while passes and this class's ThreadProc still exist; once the base destructor runs,
    // both are gone.
    ~CountingThread() override { Stop(); }
    std::atomic<int> passes{0};

protected:
    // Returns after a single pass. The count passes 1 because the base class calls the body again
    // and again until Stop().
    int ThreadProc() override
    {
        ++passes;
        return 0;
    }
};

// Reports its destruction through a counter outside the object, since the object itself cannot be
// asked afterwards. The counter has to outlive the record.
struct Record : wkl::DRefObj
{
    explicit Record(int* deaths) : m_deaths(deaths) {}
    ~Record() override { ++*m_deaths; }
    int* m_deaths;
};
} // namespace

class TestWkl : public QObject
{
    Q_OBJECT
private slots:
    void charsetGbkRoundTrip();
    void charsetCutsAtCharacterBoundary();
    void charsetUtf8ToLocalReadsBackWithFromLocal8Bit();
    void timerCallsOnItsThreadUntilDestroyed();
    void timerPauseAndRestart();
    void timerDestroyFromInsideOnTimer();
    void threadRunsBodyUntilStopped();
    void base64_data();
    void base64();
    void base64RejectsBadText();
    void strcpyBounded();
    void dstrCopiesMovesAndAssigns();
    void dstrKeepsBytesAndOrder();
    void resolveAddr_data();
    void resolveAddr();
    void refPtrCountsReferences();
    void timeIsWallClockMs();
};

void TestWkl::charsetGbkRoundTrip()
{
    const QString text = QStringLiteral("监控中心 Camera-01");
    const QByteArray utf8 = text.toUtf8();
    wkl::DCharsetConv toGbk(wkl::DCharsetConv::CP_UTF8, wkl::DCharsetConv::CP_GBK);
    char gbk[64];
    const int n = toGbk.Conv(utf8.constData(), utf8.size(), gbk, sizeof gbk);
    // Four Chinese characters of two bytes each, then the ASCII part.
    QCOMPARE(n, 8 + 10);
    // The two GBK bytes of the first character, which shows that the text was really converted and
    // not passed through.
    QCOMPARE(QByteArray(gbk, 2), QByteArray("\xbc\xe0"));
    wkl::DCharsetConv back;
    QVERIFY(back.SetCP("GBK", "UTF-8"));
    char utf[64];
    // Length -1 means up to the terminating zero, so this also needs the first Conv to have ended
    // its output with one. The result does not count the zero: 4 * 3 + 10 = 22 bytes.
    const int m = back.Conv(gbk, -1, utf, sizeof utf);
    QCOMPARE(m, utf8.size());
    QCOMPARE(QString::fromUtf8(utf), text);
    QCOMPARE(QString::fromStdString(back.Conv(std::string(gbk, size_t(n)))), text);
    // An unknown code page selects nothing and converts nothing.
    wkl::DCharsetConv unknown(1, 99);
    QCOMPARE(unknown.Conv("abc", 3, utf, sizeof utf), -1);
}

void TestWkl::charsetCutsAtCharacterBoundary()
{
    const QByteArray utf8 = QStringLiteral("中文字").toUtf8(); // 9 bytes
    wkl::DCharsetConv conv(wkl::DCharsetConv::CP_UTF8, wkl::DCharsetConv::CP_UTF8);
    char out[8]; // room for 7 bytes: two whole characters
    // Filled with a non-zero byte, so that the zero ending the text below must come from Conv.
    memset(out, 'x', sizeof out);
    QCOMPARE(conv.Conv(utf8.constData(), utf8.size(), out, sizeof out), 6);
    QCOMPARE(QString::fromUtf8(out), QStringLiteral("中文"));
    // With size 0 there is no room even for the terminating zero, which is an error; empty input
    // with room for one byte is a success of length 0.
    QCOMPARE(conv.Conv(utf8.constData(), utf8.size(), out, 0), -1);
    QCOMPARE(conv.Conv(nullptr, 0, out, 1), 0);
    QCOMPARE(out[0], '\0');
}

void TestWkl::charsetUtf8ToLocalReadsBackWithFromLocal8Bit()
{
    // The client's use: UTF-8 into the multi-byte code page, read back as local 8-bit.
    const QString path = QStringLiteral("/录像/图片.jpg");
    const QByteArray utf8 = path.toUtf8();
    wkl::DCharsetConv conv(1, 2);
    conv.SetCP(1, 5);
    char out[1600] = {0};
    QVERIFY(conv.Conv(utf8.constData(), utf8.size(), out, sizeof out) > 0);
    // Holds only when the bytes written are in the encoding Qt takes as local, so it depends on
    // the locale the test runs in.
    QCOMPARE(QString::fromLocal8Bit(out), path);
}

void TestWkl::timerCallsOnItsThreadUntilDestroyed()
{
    CountingHandler handler;
    // Declared after the handler and therefore destroyed first, so the handler outlives the
    // manager that calls it.
    wkl::DTimerMgr mgr;
    const uint32_t id = mgr.CreateTimer(&handler);
    QVERIFY(id != wkl::DTimerMgr::kInvalidTimer);
    QCOMPARE(mgr.CreateTimer(nullptr), wkl::DTimerMgr::kInvalidTimer);
    QTest::qWait(60);
    QCOMPARE(handler.ticks.load(), 0); // created, not started
    QCOMPARE(mgr.StartTimer(id, 10), 0);
    QTRY_VERIFY_WITH_TIMEOUT(handler.ticks.load() >= 3, 3000);
    QCOMPARE(handler.lastId.load(), id);
    QVERIFY(handler.thread != std::this_thread::get_id());
    QCOMPARE(mgr.DestroyTimer(id), 0);
    // Read straight after DestroyTimer. For the count to stay put, a callback already under way
    // must have finished when that call returns.
    const int after = handler.ticks.load();
    QTest::qWait(80);
    QCOMPARE(handler.ticks.load(), after);
    QCOMPARE(mgr.DestroyTimer(id), -1);
    QCOMPARE(mgr.StartTimer(id, 10), -1);
}

void TestWkl::timerPauseAndRestart()
{
    CountingHandler handler;
    wkl::DTimerMgr mgr;
    const uint32_t id = mgr.CreateTimer(&handler);
    mgr.StartTimer(id, 10);
    QTRY_VERIFY(handler.ticks.load() >= 1);
    QCOMPARE(mgr.PauseTimer(id), 0);
    const int paused = handler.ticks.load();
    QTest::qWait(60);
    QCOMPARE(handler.ticks.load(), paused);
    // Restarted with a new period: the first tick comes one period later.
    mgr.StartTimer(id, 300);
    // A third of the new period: a tick in this time would mean that the old 10 ms period still
    // ran or that starting ticks at once.
    QTest::qWait(100);
    QCOMPARE(handler.ticks.load(), paused);
    QTRY_VERIFY_WITH_TIMEOUT(handler.ticks.load() > paused, 2000);
}

// A callback may destroy its own timer. DestroyTimer must then not wait for the running callback
// to end, as it would be waiting for itself.
void TestWkl::timerDestroyFromInsideOnTimer()
{
    CountingHandler handler;
    wkl::DTimerMgr mgr;
    handler.mgr = &mgr;
    handler.destroyInside = true;
    const uint32_t id = mgr.CreateTimer(&handler);
    mgr.StartTimer(id, 5);
    QTRY_COMPARE(handler.ticks.load(), 1);
    // Ten periods of 5 ms, in which a timer that survived would tick again.
    QTest::qWait(50);
    QCOMPARE(handler.ticks.load(), 1);
}

void TestWkl::threadRunsBodyUntilStopped()
{
    CountingThread thread;
    QCOMPARE(thread.Start(), 0);
    QCOMPARE(thread.Start(), 0); // already running: no second thread
    QTRY_VERIFY(thread.passes.load() >= 3);
    QCOMPARE(thread.Stop(), 0);
    QVERIFY(!thread.IsRunning());
    const int passes = thread.passes.load();
    QTest::qWait(30);
    QCOMPARE(thread.passes.load(), passes);
    // Stopping a stopped thread succeeds too; the destructor of CountingThread relies on that when
    // it calls Stop() once more.
    QCOMPARE(thread.Stop(), 0);
}

void TestWkl::base64_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray() << QByteArray("");
    QTest::newRow("one") << QByteArray("f") << QByteArray("Zg==");
    QTest::newRow("two") << QByteArray("fo") << QByteArray("Zm8=");
    QTest::newRow("three") << QByteArray("foo") << QByteArray("Zm9v");
    // The length is given because the first byte is zero. 00 ff fe becomes "AP/+", which covers
    // both characters beyond letters and digits, and the lone 7f becomes "fw==".
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x7f", 4) << QByteArray("AP/+fw==");
}

void TestWkl::base64()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    char out[64];
    QCOMPARE(wkl::DBase64::Encode(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(), out, sizeof out),
             text.size());
    // Reads up to the terminating zero, so Encode must write one although its result does not
    // count it.
    QCOMPARE(QByteArray(out), text);
    unsigned char back[64];
    QCOMPARE(wkl::DBase64::Decode(text.constData(), -1, back, sizeof back), bytes.size());
    QCOMPARE(QByteArray(reinterpret_cast<char*>(back), bytes.size()), bytes);
    std::string decoded;
    QVERIFY(wkl::DBase64::Decode(wkl::DBase64::Encode(bytes.toStdString()), decoded));
    QCOMPARE(QByteArray::fromStdString(decoded), bytes);
}

void TestWkl::base64RejectsBadText()
{
    unsigned char out[16];
    QCOMPARE(wkl::DBase64::Decode("Zm9v!", -1, out, sizeof out), -1);
    // Padding ends the text, so further groups after it are refused.
    QCOMPARE(wkl::DBase64::Decode("Zg==Zg==", -1, out, sizeof out), -1);
    // One character carries six bits, too few for a byte.
    QCOMPARE(wkl::DBase64::Decode("Z", -1, out, sizeof out), -1);
    QCOMPARE(wkl::DBase64::Decode("Zm9vYmFy", -1, out, 3), -1); // 6 bytes do not fit in 3
    // Line breaks are skipped, not refused: the eight remaining characters give the six bytes of
    // "foobar".
    QCOMPARE(wkl::DBase64::Decode("Zm9v\r\nYmFy", -1, out, sizeof out), 6);
    // 810 bytes make exactly 1080 characters; a buffer one short is refused.
    const std::string fingerprint(810, '\x5a');
    QCOMPARE(wkl::DBase64::Encode(fingerprint).size(), size_t(1080));
    char text[1080];
    // 810 / 3 * 4 = 1080 characters without padding, and the terminating zero needs a 1081st byte.
    QCOMPARE(wkl::DBase64::Encode(reinterpret_cast<const unsigned char*>(fingerprint.data()), 810, text, sizeof text), -1);
}

void TestWkl::strcpyBounded()
{
    char buf[124];
    const std::string longName(300, 'a');
    QCOMPARE(wkl::DStr::strcpy_x(buf, longName.c_str(), sizeof buf), size_t(123));
    QCOMPARE(strlen(buf), size_t(123));
    char small[6];
    // "ab中" is 5 bytes; "ab中文" would cut "文" in half.
    QCOMPARE(wkl::DStr::strcpy_x(small, "ab中文", sizeof small), size_t(5));
    QCOMPARE(QString::fromUtf8(small), QStringLiteral("ab中"));
    // A null source counts as an empty string; it leaves small empty for the appends that follow.
    QCOMPARE(wkl::DStr::strcpy_x(small, nullptr, sizeof small), size_t(0));
    QCOMPARE(small[0], '\0');
    QCOMPARE(wkl::DStr::strcat_x(small, "xyz", sizeof small), size_t(3));
    QCOMPARE(QByteArray(small), QByteArray("xyz"));
    // The result is the number of bytes added, not the new length: after "xyz" the six-byte buffer
    // has room for two more and the zero.
    QCOMPARE(wkl::DStr::strcat_x(small, "1234", sizeof small), size_t(2));
    QCOMPARE(QByteArray(small), QByteArray("xyz12"));
    wkl::DStr s("Camera");
    s += "-01";
    QCOMPARE(QByteArray(s.c_str()), QByteArray("Camera-01"));
}

void TestWkl::dstrCopiesMovesAndAssigns()
{
    const std::string longText(100000, 'x');
    wkl::DStr empty;
    QVERIFY(empty.empty());
    QCOMPARE(QByteArray(empty.c_str()), QByteArray()); // never a null pointer
    QCOMPARE(QByteArray(wkl::DStr(nullptr).c_str()), QByteArray());

    wkl::DStr original(longText);
    wkl::DStr copy(original);
    QCOMPARE(copy.str(), longText);
    QVERIFY(copy.c_str() != original.c_str()); // each owns its buffer
    copy = "short";
    QCOMPARE(original.str(), longText);
    QCOMPARE(copy.str(), std::string("short"));

    wkl::DStr moved(std::move(original));
    QCOMPARE(moved.str(), longText);
    QVERIFY(original.empty());
    original = moved; // a moved-from string is usable again
    QCOMPARE(original.str(), longText);
    copy = std::move(moved);
    QCOMPARE(copy.str(), longText);
    QVERIFY(moved.empty());

    // A second name for copy, so that the assignments below have the same object on both sides.
    wkl::DStr& self = copy;
    copy = self;
    QCOMPARE(copy.str(), longText);
    // Moving a string into itself must keep its text, although a move otherwise leaves the source
    // empty.
    copy = std::move(self);
    QCOMPARE(copy.str(), longText);
    // The source points into the buffer being replaced, so the assignment must take the text over
    // before it gives that buffer up. 100000 - 99990 leaves 10 characters.
    copy = copy.c_str() + 99990; // a tail of its own buffer
    QCOMPARE(copy.str(), std::string(10, 'x'));
    // Here, too, the source is the string that grows: it must stay readable if the buffer is
    // moved, and its length must be the one from before the append.
    copy += copy;
    QCOMPARE(copy.str(), std::string(20, 'x'));
    copy = nullptr;
    QVERIFY(copy.empty());
    copy.clear();
    QCOMPARE(copy.length(), size_t(0));
}

void TestWkl::dstrKeepsBytesAndOrder()
{
    // The length is given because a literal read as a C string would end at the inner zero: three
    // characters of three bytes, the zero, then two characters of three bytes.
    const std::string bytes("摄像机\0通道", 9 + 1 + 6);
    const wkl::DStr text(bytes);
    QCOMPARE(text.size(), bytes.size());
    QCOMPARE(text.str(), bytes); // the zero byte and what follows it stay
    QCOMPARE(QString::fromUtf8(text), QStringLiteral("摄像机"));
    QVERIFY(text != wkl::DStr("摄像机"));
    // Equal up to the end of the shorter string, so the shorter one comes first.
    QVERIFY(wkl::DStr("摄像机") < text);
    QVERIFY(wkl::DStr("ab") < wkl::DStr("b"));
    QVERIFY(!(wkl::DStr("b") < wkl::DStr("ab")));
    // As a signed char, 0xff would be -1 and sort before 'a', which is 97.
    QVERIFY(wkl::DStr("a") < wkl::DStr("\xff")); // bytes compare unsigned
    QVERIFY(wkl::DStr() == wkl::DStr(""));
}

void TestWkl::resolveAddr_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("address");
    QTest::newRow("ipv4") << "192.168.1.108" << 0 << "192.168.1.108";
    // An IPv6 address comes back in its short lower-case form, not as it was typed.
    QTest::newRow("ipv6") << "FE80:0:0:0:0:0:0:1" << 0 << "fe80::1";
    QTest::newRow("localhost") << "LocalHost" << 0 << "127.0.0.1";
    QTest::newRow("bad octet") << "192.168.1.300" << -1 << "";
    QTest::newRow("name nobody lists") << "nvr.example.com" << -1 << "";
    QTest::newRow("listed name, any case") << "ACH-Desk" << 0 << "10.1.2.3";
    QTest::newRow("second name of a line") << "desk.site.lan" << 0 << "10.1.2.3";
    QTest::newRow("first line wins") << "gate" << 0 << "10.1.2.4";
    QTest::newRow("ipv6 line") << "v6host" << 0 << "fe80::2";
    QTest::newRow("commented out") << "oldnvr" << -1 << "";
    QTest::newRow("bad address in the file") << "broken" << -1 << "";
    // The hosts file written by the test has no localhost line, so this answer does not come from
    // it.
    QTest::newRow("localhost unlisted") << "LocalHost" << 0 << "127.0.0.1";
    QTest::newRow("empty") << "" << -1 << "";
}

void TestWkl::resolveAddr()
{
    QFETCH(QString, host);
    QFETCH(int, result);
    QFETCH(QString, address);
    QTemporaryDir dir;
    QFile hosts(dir.filePath("hosts"));
    QVERIFY(hosts.open(QIODevice::WriteOnly));
    hosts.write("# the site's names\n10.1.2.3\tach-desk desk.site.lan\n10.1.2.4 gate\n10.9.9.9 Gate\n"
                "fe80:0::2 v6host\n# 10.1.2.5 oldnvr\n10.1.2.300 broken\n");
    // Closed before the lookup, so that buffered text has reached the file when ResolveAddr reads
    // it.
    hosts.close();
    qputenv("KORVANE_HOSTS_FILE", hosts.fileName().toLocal8Bit());
    char out[46];
    const int answer = wkl::DNetUtil::ResolveAddr(host.toLatin1().constData(), out, sizeof out);
    // Unset before the comparisons, because a failing QCOMPARE leaves the function at once and
    // would keep the variable set for later rows.
    qunsetenv("KORVANE_HOSTS_FILE");
    QCOMPARE(answer, result);
    // Checked for failures as well: out is not initialised here, so ResolveAddr must write an
    // empty string when it returns -1.
    QCOMPARE(QString::fromLatin1(out), address);
}

void TestWkl::refPtrCountsReferences()
{
    int deaths = 0;
    {
        auto first = wkl::DRefPtr<Record>::Create(&deaths);
        QCOMPARE(first->GetRefCount(), 1L);
        {
            wkl::DRefPtr<Record> second = first;
            QCOMPARE(first->GetRefCount(), 2L);
            // A move hands the reference over without adding one, so the count stays at 2 and
            // falls by one, not two, when the block ends.
            wkl::DRefPtr<Record> moved = std::move(second);
            QCOMPARE(first->GetRefCount(), 2L);
        }
        QCOMPARE(first->GetRefCount(), 1L);
        QCOMPARE(deaths, 0);
    }
    QCOMPARE(deaths, 1);
    auto* raw = new Record(&deaths);
    // A new object already holds one reference. This makes two, so the releases return 1 and then
    // 0, and at 0 the object deletes itself; raw must not be used after that.
    raw->addref();
    QCOMPARE(raw->release(), 1L);
    QCOMPARE(raw->release(), 0L);
    QCOMPARE(deaths, 2);
}

void TestWkl::timeIsWallClockMs()
{
    const qint64 qt = QDateTime::currentMSecsSinceEpoch();
    // The reference time was read just before, so the one-second margin allows for delays between
    // the two readings.
    QVERIFY(qAbs(wkl::DTime::GetTime() - qt) < 1000);
    wkl::DTime t;
    t.SetNow();
    QVERIFY(qAbs(t.MakeTime() - qt) < 1000);
    wkl::DMutex mutex;
    mutex.Lock();
    QVERIFY(mutex.TryLock()); // re-entrant
    // Each successful lock, the TryLock included, needs an Unlock of its own.
    mutex.Unlock();
    mutex.Unlock();
}

QTEST_MAIN(TestWkl)
#include "tst_wkl.moc"
