#include <QtTest>

#include <memory>
#include <thread>

#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include "crashhandler.h"
#include "support/testfiles.h"

namespace {

const char kChildMode[] = "KORVANE_CRASH_CHILD";
const char kChildBase[] = "KORVANE_CRASH_BASE";
const QString kBase = QStringLiteral("Korvane2.02.0.dmp");

struct Abstract
{
    Abstract() { CallPure(); }
    virtual ~Abstract() = default;
    virtual void Pure() = 0;
    void CallPure() { Pure(); }
};
struct Concrete : Abstract
{
    void Pure() override {}
};

// Keeps the recursion below from being seen as endless; it ends in the stack's guard page long before.
volatile long g_depthLeft = 1L << 40;

} // namespace

// Each call keeps a kilobyte on the stack and uses it after the next call returns, so no call is a tail call.
__attribute__((noinline)) int OverflowStack(volatile char* previous)
{
    volatile char frame[1024];
    frame[0] = previous ? char(previous[0] + 1) : 0;
    if (--g_depthLeft == 0)
        return frame[0];
    return OverflowStack(frame) + frame[1];
}

// The child: installs the handler in its current folder and fails the way it is told to. Not in the
// anonymous namespace, so that its name shows in the backtrace. In the sanitizer build the null store must
// reach the handler as a real fault, not end in the undefined-behaviour report.
__attribute__((no_sanitize_undefined)) int RunCrashingChild(const QByteArray& mode)
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore); // the test wants our report, not a core file
    const QByteArray base = qgetenv(kChildBase);
    CMiniDumper::GetInstance()->Install(qEnvironmentVariableIsSet(kChildBase) ? base.constData() : nullptr);
    if (mode == "segv-folder-gone")
        rmdir(QDir::currentPath().toLocal8Bit().constData());
    if (mode.startsWith("segv")) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    } else if (mode == "abort") {
        abort();
    } else if (mode == "purecall") {
        Concrete object;
    } else if (mode == "fpe") {
        raise(SIGFPE);
    } else if (mode == "overflow-std-thread") {
        std::thread([] { OverflowStack(nullptr); }).join();
    } else if (mode == "overflow-qthread") {
        std::unique_ptr<QThread> worker(QThread::create([] { OverflowStack(nullptr); }));
        worker->start();
        worker->wait();
    }
    return 0;
}

namespace {

void Touch(const QString& path, const QByteArray& content = "old")
{
    TestFiles::WriteAll(path, content);
}

QStringList DumpsIn(const QString& folder, const QString& base)
{
    QStringList dumps;
    const QRegularExpression pattern(QRegularExpression::escape(base)
                                     + QStringLiteral("-\\d{8}-\\d{6}-\\d+\\.dmp"));
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (pattern.match(info.fileName()).hasMatch() && pattern.match(info.fileName()).capturedLength() == info.fileName().size())
            dumps << info.fileName();
    }
    return dumps;
}

struct ChildResult
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = 0;
    qint64 pid = 0;
    QByteArray output;
};

ChildResult RunChild(const QString& folder, const QByteArray& mode, const QString* base)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildMode), QString::fromLatin1(mode));
    if (base)
        env.insert(QString::fromLatin1(kChildBase), *base);
    else
        env.remove(QString::fromLatin1(kChildBase));
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(folder);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    ChildResult result;
    if (!child.waitForStarted(KorvaneTest::WaitMs(10000)))
        return result;
    result.pid = child.processId();
    child.waitForFinished(KorvaneTest::WaitMs(30000));
    result.status = child.exitStatus();
    result.code = child.exitCode();
    result.output = child.readAll();
    return result;
}

} // namespace

class TestCrashHandler : public QObject
{
    Q_OBJECT

private slots:
    void crashWritesReportAndReplacesOnlyOurDumps_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("signalName");
        QTest::addColumn<QByteArray>("failingFunction");
        QTest::newRow("segv") << QByteArray("segv") << int(SIGSEGV) << "SIGSEGV" << QByteArray("RunCrashingChild");
        QTest::newRow("abort") << QByteArray("abort") << int(SIGABRT) << "SIGABRT" << QByteArray("RunCrashingChild");
        QTest::newRow("pure virtual call") << QByteArray("purecall") << int(SIGABRT) << "SIGABRT"
                                           << QByteArray("RunCrashingChild");
        QTest::newRow("fpe") << QByteArray("fpe") << int(SIGFPE) << "SIGFPE" << QByteArray("RunCrashingChild");
        QTest::newRow("stack overflow on a std::thread") << QByteArray("overflow-std-thread") << int(SIGSEGV)
                                                         << "SIGSEGV" << QByteArray("OverflowStack");
        QTest::newRow("stack overflow on a QThread") << QByteArray("overflow-qthread") << int(SIGSEGV) << "SIGSEGV"
                                                     << QByteArray("OverflowStack");
    }
    void crashWritesReportAndReplacesOnlyOurDumps()
    {
        QFETCH(QByteArray, mode);
        QFETCH(int, signalNumber);
        QFETCH(QString, signalName);
        QFETCH(QByteArray, failingFunction);
        QTemporaryDir dir;
        const QString folder = dir.path();
        // Ten older reports of ours, and files of others that only look alike.
        for (int i = 0; i < 10; ++i)
            Touch(folder + QStringLiteral("/%1-20200101-0000%2-%3.dmp").arg(kBase).arg(i, 2, 10, QLatin1Char('0')).arg(100 + i));
        const QStringList kept = {QStringLiteral("notes.dmp"), QStringLiteral("x.dmp.txt"),
                                  QStringLiteral("Other-20200101-000000-7.dmp"),
                                  kBase + QStringLiteral("-2020-01-01-7.dmp"), kBase + QStringLiteral("-20200101-000000-.dmp")};
        for (const QString& name : kept)
            Touch(folder + QLatin1Char('/') + name);
        QDir(folder).mkdir(kBase + QStringLiteral("-20200101-000000-9.dmp"));

        const ChildResult child = RunChild(folder, mode, &kBase);
        QCOMPARE(child.status, QProcess::CrashExit);
        QCOMPARE(child.code, signalNumber);
        QVERIFY2(child.output.contains("enter my_exception_handle handle\n"), child.output.constData());
        QVERIFY2(child.output.contains("DoMiniDump OK...\n"), child.output.constData());

        const QStringList dumps = DumpsIn(folder, kBase);
        QCOMPARE(dumps.size(), 1);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyyMMdd"));
        const QString& name = dumps.first();
        QVERIFY2(name.endsWith(QStringLiteral("-%1.dmp").arg(child.pid)), qPrintable(name));
        QVERIFY2(name.contains(today) || name.contains(yesterday), qPrintable(name));

        QFile report(folder + QLatin1Char('/') + name);
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QByteArray text = report.readAll();
        QVERIFY2(text.contains(QStringLiteral("signal: %1 (%2)\n").arg(signalNumber).arg(signalName).toLatin1()),
                 text.constData());
        QVERIFY(text.contains(QStringLiteral("process: %1\n").arg(child.pid).toLatin1()));
        // The backtrace names functions of the crashed program.
        const int frames = text.indexOf("backtrace:\n");
        QVERIFY(frames > 0);
        QVERIFY2(text.mid(frames).contains(failingFunction), text.constData());

        for (const QString& name : kept)
            QVERIFY2(QFileInfo::exists(folder + QLatin1Char('/') + name), qPrintable(name));
        QVERIFY(QFileInfo(folder + QLatin1Char('/') + kBase + QStringLiteral("-20200101-000000-9.dmp")).isDir());
    }

    void nullBaseNameStartsWithSpace()
    {
        QTemporaryDir dir;
        const ChildResult child = RunChild(dir.path(), "abort", nullptr);
        QCOMPARE(child.status, QProcess::CrashExit);
        const QStringList dumps = DumpsIn(dir.path(), QStringLiteral(" "));
        QCOMPARE(dumps.size(), 1);
        QVERIFY(dumps.first().startsWith(QStringLiteral(" -")));
    }

    void folderGoneStillEndsTheProcess()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/program");
        QVERIFY(QDir().mkdir(folder));
        const ChildResult child = RunChild(folder, "segv-folder-gone", &kBase);
        QCOMPARE(child.status, QProcess::CrashExit);
        QCOMPARE(child.code, int(SIGSEGV));
        QVERIFY2(child.output.contains("CreateMiniDumpFile failed, error: No such file or directory\n"),
                 child.output.constData());
        QVERIFY(!child.output.contains("DoMiniDump OK"));
    }

    void dumpNamePattern_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ours");
        QTest::newRow("ours") << kBase + "-20240229-235959-4242.dmp" << true;
        QTest::newRow("other base") << "Korvane.dmp-20240229-235959-4242.dmp" << false;
        QTest::newRow("short date") << kBase + "-2024029-235959-4242.dmp" << false;
        QTest::newRow("no pid") << kBase + "-20240229-235959-.dmp" << false;
        QTest::newRow("trailing text") << kBase + "-20240229-235959-4242.dmp.txt" << false;
        QTest::newRow("letters in time") << kBase + "-20240229-23a959-4242.dmp" << false;
    }
    void dumpNamePattern()
    {
        QFETCH(QString, name);
        QFETCH(bool, ours);
        QCOMPARE(CMiniDumper::IsDumpName(name.toUtf8().constData(), kBase.toUtf8().constData()), ours);
    }

    void unlistableFolder()
    {
        QCOMPARE(CMiniDumper::GetInstance()->DeleteOldDumps("/nonexistent/folder/for/dumps"), -1);
    }
};

int main(int argc, char* argv[])
{
    const QByteArray mode = qgetenv(kChildMode);
    if (!mode.isEmpty())
        return RunCrashingChild(mode);
    QCoreApplication app(argc, argv);
    TestCrashHandler test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashhandler.moc"
