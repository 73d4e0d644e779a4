// The start's lock of the configuration folder, when the file is left empty or damaged (a power cut right after
// the lock was taken): judged by whether a client holds the lock now, never by what the file says.
#include <QtTest>

#include <QLockFile>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {

enum class Holder { None, Alive, Ended };

// A process that takes the lock as a client does, then has its file's contents replaced; alive, it keeps the
// lock until the case ends, also when a check failed.
struct LockHolder
{
    pid_t pid = -1;

    // keepWritten: the file as the lock wrote it, else with contents in its place.
    LockHolder(const QString& path, bool keepWritten, const QByteArray& contents, bool stayAlive)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            auto* lock = new QLockFile(path);
            if (!lock->tryLock(0))
                ::_exit(1);
            QFile file(path);
            if (!keepWritten
                && (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size()))
                ::_exit(1);
            file.close();
            if (!stayAlive)
                ::_exit(0);
            const char said = 'r';
            (void)!::write(ready[1], &said, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        if (pid > 0 && stayAlive) {
            char said = 0;
            if (::read(ready[0], &said, 1) != 1)
                End();
        } else if (pid > 0) {
            int status = 0;
            if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
                pid = -1;
            else
                pid = 0; // ended, as it should
        }
        ::close(ready[0]);
    }
    ~LockHolder() { End(); }
    void End()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    bool Ready() const { return pid >= 0; }
};

// The most memory the process has held at once so far.
qint64 PeakResidentBytes()
{
    struct rusage usage;
    return ::getrusage(RUSAGE_SELF, &usage) == 0 ? qint64(usage.ru_maxrss) * 1024 : 0;
}

// The lock this process took goes with the case's folder, also when a check failed.
struct ReleasedWithTheCase
{
    ~ReleasedWithTheCase() { TalClientApp().ReleaseInstance(); }
};

} // namespace

class TestLockFileDamaged : public QObject
{
    Q_OBJECT
private slots:
    void aLockFileIsJudgedByWhetherAClientHoldsIt_data();
    void aLockFileIsJudgedByWhetherAClientHoldsIt();
    void aLockFileThatCannotBeJudgedIsNamedInTheRefusal();
};

void TestLockFileDamaged::aLockFileIsJudgedByWhetherAClientHoldsIt_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("holder");
    QTest::addColumn<bool>("refused");
    QByteArray random(300, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 197 + 31) % 256);
    // Written whole by a client, then left by a power cut or a kill: its process is gone.
    QTest::newRow("empty, nobody holds it") << QByteArray() << int(Holder::None) << false;
    QTest::newRow("random bytes, nobody holds it") << random << int(Holder::None) << false;
    QTest::newRow("a line break only") << QByteArray("\n\n\n") << int(Holder::None) << false;
    // The number of a process that lives (the first one always does), with no program named.
    QTest::newRow("the number of a live process only") << QByteArray("1\n") << int(Holder::None) << false;
    QTest::newRow("the number of a live process of another program")
        << QByteArray("1\nKorvane\n") + QSysInfo::machineHostName().toUtf8() + '\n' << int(Holder::None) << false;
    // Made so without writing it: read, it would be held in memory whole.
    QTest::newRow("1.6 GB of one line, nobody holds it") << QByteArray("sparse") << int(Holder::None) << false;
    QTest::newRow("a client that ended, its file whole") << QByteArray() << int(Holder::Ended) << false;
    QTest::newRow("a client that ended, its file emptied") << QByteArray("") << int(Holder::Ended) << false;
    QTest::newRow("a live client, its file emptied") << QByteArray() << int(Holder::Alive) << true;
    QTest::newRow("a live client, its file random") << random << int(Holder::Alive) << true;
    QTest::newRow("a live client, its file naming a process gone")
        << QByteArray("999999999\nKorvane\n\n") << int(Holder::Alive) << true;
}

void TestLockFileDamaged::aLockFileIsJudgedByWhetherAClientHoldsIt()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, holder);
    QFETCH(bool, refused);
    KorvaneTestEnv env;
    ReleasedWithTheCase released;
    QVERIFY(QDir().mkpath(env.ConfigDir()));
    const QString path = env.ConfigDir() + QStringLiteral("/Korvane2.02.0.lock");
    std::unique_ptr<LockHolder> held;
    if (Holder(holder) == Holder::None) {
        QVERIFY(TestFiles::WriteAll(path, contents));
        QFile file(path);
        if (contents == "sparse")
            QVERIFY(file.open(QIODevice::ReadWrite) && file.resize(qint64(1600) * 1000 * 1000));
    } else {
        const bool keepWritten = QByteArray(QTest::currentDataTag()).endsWith("whole");
        held.reset(new LockHolder(path, keepWritten, contents, Holder(holder) == Holder::Alive));
        QVERIFY(held->Ready());
    }

    QTalClientApp& app = TalClientApp();
    const qint64 peakBefore = PeakResidentBytes();
    QCOMPARE(app.IsAnotherInstanceRunning(), refused);
    QVERIFY2(PeakResidentBytes() - peakBefore < (qint64(400) << 20), "the lock file was read into memory");
    QCOMPARE(app.InstanceLockFailure(), QString());
    if (refused) {
        // The live client's file is left as it is.
        QCOMPARE(TestFiles::ReadAll(path), contents);
        return;
    }
    // Taken: the file is this client's now, and a second start beside it is refused.
    QCOMPARE(TestFiles::ReadAll(path).split('\n').first(), QByteArray::number(qint64(::getpid())));
    const pid_t second = ::fork();
    QVERIFY(second >= 0);
    if (second == 0) {
        QLockFile again(path);
        again.setStaleLockTime(0);
        ::_exit(again.tryLock(0) ? 1 : 0);
    }
    int status = 0;
    QCOMPARE(::waitpid(second, &status, 0), second);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void TestLockFileDamaged::aLockFileThatCannotBeJudgedIsNamedInTheRefusal()
{
    KorvaneTestEnv env;
    ReleasedWithTheCase released;
    const QString path = env.ConfigDir() + QStringLiteral("/Korvane2.02.0.lock");
    // A folder where the lock file goes: no lock can be tested on it, nor can it be removed as a lock.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    QTalClientApp& app = TalClientApp();
    QVERIFY(!app.IsAnotherInstanceRunning());
    const QString told = app.InstanceLockFailure();
    QVERIFY2(told.contains(QDir::toNativeSeparators(path)) && told.contains(QStringLiteral("cannot be read"))
                 && !told.contains(QStringLiteral("Application had runned!")),
             qPrintable(told));
    QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
}

QTEST_GUILESS_MAIN(TestLockFileDamaged)
#include "tst_lockfiledamaged.moc"
