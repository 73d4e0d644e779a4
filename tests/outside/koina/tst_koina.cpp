/*
 * Tests the file listing, the plug-in loader, two message loops and the thread pool. The loader
 * tests open a small plug-in library and several paths that must fail. The threading tests post
 * lambdas that record where and when they ran, and the test thread polls those records with a time
 * limit. Tasks capture the test's local variables by reference, so they have to finish, or be
 * dropped by Stop, before the test returns.
 */
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "koina/ccachedthreadpool.h"
#include "koina/cbasemessageloop.h"
#include "koina/cmessageloopforui.h"
#include "koina/cpluginloader.h"
#include "koina/getfilenamelist.h"
#include "outside/koina/testplugin_koina.h"
#include "support/testdeadline.h"

class TestKoina : public QObject
{
    Q_OBJECT
private slots:
    void fileNameListHasFilesOnlySorted();
    void pluginLoaderCreatesTheObject();
    void pluginLoaderFailures_data();
    void pluginLoaderFailures();
    void messageLoopRunsTasksInOrderOnItsThread();
    void messageLoopRestartedAfterStoppingItselfRunsOnOneThread();
    void uiLoopRunsTasksOnGuiThreadUntilStopped();
    void threadPoolRunsTasksInParallelAndStops();

private:
    // A member and not a local of the data slot, because the folder has to exist still when the
    // rows run.
    QTemporaryDir m_failureDir; // the failure rows point into it
};

void TestKoina::fileNameListHasFilesOnlySorted()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // Created out of order, and with a non-ASCII name, so neither sorting nor encoding can pass by
    // luck.
    for (const QString& name : {QStringLiteral("b.ini"), QStringLiteral("A.xml"), QStringLiteral("配置.xml")}) {
        QFile f(root + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QDir(root).mkdir(QStringLiteral("sub"));
    std::vector<std::string> names = Koina::GetFileNameList(root.toLocal8Bit().toStdString());
    QCOMPARE(names.size(), size_t(3));
    QCOMPARE(QString::fromStdString(names[0]), QStringLiteral("A.xml"));
    QCOMPARE(QString::fromStdString(names[1]), QStringLiteral("b.ini"));
    // Names come back in the locale's 8-bit encoding, hence the different conversion for the name
    // that is not ASCII.
    QCOMPARE(QString::fromLocal8Bit(names[2].c_str()), QStringLiteral("配置.xml"));
    // A Windows-style separator is accepted; a missing folder lists nothing.
    QString backslashed = root;
    backslashed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QCOMPARE(Koina::GetFileNameList(backslashed.toLocal8Bit().toStdString()).size(), size_t(3));
    QVERIFY(Koina::GetFileNameList((root + QStringLiteral("/none")).toStdString()).empty());
}

void TestKoina::pluginLoaderCreatesTheObject()
{
    const std::string path = (QCoreApplication::applicationDirPath() + QStringLiteral("/libtestplugin_koina.so")).toStdString();
    // On the heap so that the loader can be deleted in the middle of the test while its object
    // lives on.
    auto* loader = new Koina::CPluginLoader(path);
    // GetInstance gives an untyped pointer, so the cast has to name the interface the plug-in was
    // exported with.
    auto* plugin = static_cast<ITestPlugin*>(loader->GetInstance());
    QVERIFY2(plugin, loader->ErrorString().c_str());
    QCOMPARE(plugin->GetName(), std::string("TestPlugin"));
    QCOMPARE(plugin->Add(2, 3), 5);
    QCOMPARE(loader->GetInstance(), static_cast<void*>(plugin)); // one object per loader
    // The object stays usable after its loader is gone: the library is not unloaded under it.
    delete loader;
    QCOMPARE(plugin->Add(40, 2), 42);
    // The caller owns the object. Its destructor is code inside the library, so this too needs the
    // library to stay loaded.
    delete plugin;
}

void TestKoina::pluginLoaderFailures_data()
{
    QTest::addColumn<QString>("path");
    const QTemporaryDir* dir = &m_failureDir;
    QFile text(dir->path() + QStringLiteral("/notalib.so"));
    text.open(QIODevice::WriteOnly);
    text.write("not a library");
    text.close();
    QTest::newRow("missing file") << dir->path() + QStringLiteral("/missing.so");
    QTest::newRow("not a library") << text.fileName();
    // A real shared library without the plug-in entry: the Qt core library this test runs on.
    QFile maps(QStringLiteral("/proc/self/maps"));
    maps.open(QIODevice::ReadOnly);
    QString qtCore;
    // Linux lists the files mapped into the process here, with the path at the end of the line, so
    // the text from the first slash on is the library's path.
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash >= 0 && line.contains("libQt5Core.so")) {
            qtCore = QString::fromLocal8Bit(line.mid(slash));
            break;
        }
    }
    QTest::newRow("no entry") << qtCore;
    QTest::newRow("empty path") << QString();
}

void TestKoina::pluginLoaderFailures()
{
    QFETCH(QString, path);
    Koina::CPluginLoader loader(path.toStdString());
    // Constructing the loader reports nothing; the failure shows when the object is asked for,
    // with the reason in ErrorString.
    QVERIFY(loader.GetInstance() == nullptr);
    QVERIFY(!loader.ErrorString().empty());
}

void TestKoina::messageLoopRunsTasksInOrderOnItsThread()
{
    Koina::CBaseMessageLoop loop;
    QVERIFY(!loop.PostTask([] {})); // not started: refused
    QVERIFY(loop.Start());
    std::mutex mutex;
    std::vector<int> order;
    std::set<std::thread::id> threads;
    for (int i = 0; i < 50; ++i) {
        // The index is captured by value because the loop variable changes, and is gone, before
        // the tasks run.
        loop.PostTask([&, i] {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(i);
            threads.insert(std::this_thread::get_id());
        });
    }
    // The size is read under the same mutex the tasks hold, since they may still be adding to the
    // vector.
    QTRY_COMPARE_WITH_TIMEOUT(([&] { std::lock_guard<std::mutex> l(mutex); return order.size(); }()), size_t(50), 5000);
    loop.Stop();
    for (int i = 0; i < 50; ++i)
        QCOMPARE(order[size_t(i)], i);
    QCOMPARE(threads.size(), size_t(1));
    QVERIFY(*threads.begin() != std::this_thread::get_id());
    QVERIFY(!loop.PostTask([] {}));
}

// Guards against the old thread serving the restarted loop: both threads exist at the same time,
// and only the new one may take the new tasks.
void TestKoina::messageLoopRestartedAfterStoppingItselfRunsOnOneThread()
{
    Koina::CBaseMessageLoop loop;
    QVERIFY(loop.Start());
    // A task stops its own loop and is still running when the loop is started again.
    std::promise<std::thread::id> stoppedFrom;
    std::promise<void> restarted;
    std::shared_future<void> restartedFuture = restarted.get_future().share();
    QVERIFY(loop.PostTask([&] {
        // Called on the loop's own thread, so Stop has to return without waiting for that thread
        // to end.
        loop.Stop();
        stoppedFrom.set_value(std::this_thread::get_id());
        // Keeps the old thread busy until the loop has been restarted and the new tasks are
        // queued.
        restartedFuture.wait();
    }));
    // Blocks until the task has called Stop, so the checks that follow cannot run too early.
    const std::thread::id oldThread = stoppedFrom.get_future().get();
    QVERIFY(!loop.IsRunning());
    QVERIFY(loop.Start());

    std::mutex mutex;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(loop.PostTask([&] {
            // The pause leaves tasks waiting in the queue, which gives the old thread time to take
            // one if it were still serving the loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            std::lock_guard<std::mutex> lock(mutex);
            threads.push_back(std::this_thread::get_id());
        }));
    }
    // Only after the four tasks are posted; released sooner, the old thread could end before there
    // was anything to take.
    restarted.set_value();
    QTRY_COMPARE_WITH_TIMEOUT(([&] { std::lock_guard<std::mutex> l(mutex); return threads.size(); }()), size_t(4), 5000);
    loop.Stop();
    // The stopped thread ended after its task: the new loop's tasks all ran on the new thread.
    for (const std::thread::id& id : threads) {
        QVERIFY(id != oldThread);
        QVERIFY(id == threads.front());
    }
}

void TestKoina::uiLoopRunsTasksOnGuiThreadUntilStopped()
{
    Koina::CMessageLoopForUI loop;
    QVERIFY(loop.Start());
    std::atomic<int> ran{0};
    // A plain bool is enough: it is set before the atomic counter goes up and read only after the
    // counter is seen at 1.
    bool onGui = false;
    // Posted from a worker thread, run on the GUI thread.
    std::thread poster([&] {
        loop.PostTask([&] {
            onGui = QThread::currentThread() == qApp->thread();
            ++ran;
        });
    });
    poster.join();
    // Waiting this way keeps the GUI thread's events running, which the task needs in order to run
    // at all.
    QTRY_COMPARE(ran.load(), 1);
    QVERIFY(onGui);
    // A task queued before Stop does not run after it.
    loop.PostTask([&] { ++ran; });
    // No events are handled between the post and this call, so the task is still in the queue when
    // the loop stops.
    loop.Stop();
    QVERIFY(!loop.IsRunning());
    // Handles events for 50 ms, giving the dropped task the chance to run if it were still queued.
    QTest::qWait(50);
    QCOMPARE(ran.load(), 1);
}

void TestKoina::threadPoolRunsTasksInParallelAndStops()
{
    // At most four threads, each kept for 200 ms without work.
    Koina::CCachedThreadPool pool(4, 200);
    QVERIFY(pool.Start());
    // Four tasks that can only finish together prove they run at the same time.
    std::atomic<int> arrived{0};
    std::atomic<int> finished{0};
    for (int i = 0; i < 4; ++i) {
        pool.PostTask([&] {
            ++arrived;
            // The time limit lets a pool with too few threads fail the test instead of hanging it.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(KorvaneTest::WaitMs(5000));
            while (arrived.load() < 4 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // A task that gave up waiting does not count, so finished reaches 4 only if all four
            // were inside at once.
            if (arrived.load() == 4)
                ++finished;
        });
    }
    QTRY_COMPARE_WITH_TIMEOUT(finished.load(), 4, 6000);
    QVERIFY(pool.ThreadCount() <= 4);
    // Idle workers retire after the keep-alive time; new tasks still run.
    QTRY_COMPARE_WITH_TIMEOUT(pool.ThreadCount(), 0, 3000);
    std::atomic<bool> ran{false};
    pool.PostTask([&] { ran = true; });
    QTRY_VERIFY(ran.load());
    pool.Stop();
    QVERIFY(!pool.PostTask([] {}));
    QCOMPARE(pool.ThreadCount(), 0);
}

QTEST_MAIN(TestKoina)
#include "tst_koina.moc"
