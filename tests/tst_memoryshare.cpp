// The share of memory every test run on the machine draws from: a program waits while others hold what it
// needs, starts once they end, however they end, and a program that asks for more than the whole share still
// runs, alone. Each case uses a share of its own, removed at the end.
#include <QtTest>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

#include "support/ownmemoryshare.h"

namespace {

const int kShareSlots = OwnMemoryShare::kSlots;

QString Share()
{
    return OwnMemoryShare::Program();
}

// A program that takes <count> slots and holds them until it is ended, telling in <marker> that it started.
struct Holder
{
    QProcess process;
    QString marker;
    Holder(const OwnMemoryShare& share, int count, const QString& markerPath) : marker(markerPath)
    {
        process.setProcessEnvironment(share.Environment());
        process.start(Share(), {QString::number(count), QStringLiteral("sh"), QStringLiteral("-c"),
                                QStringLiteral("echo started > \"$0\"; exec sleep 600"), marker});
    }
    ~Holder()
    {
        process.kill();
        process.waitForFinished(KorvaneTest::WaitMs(10000));
    }
    bool Started() const { return QFileInfo::exists(marker); }
    QByteArray told;
    bool Told(const char* text)
    {
        told += process.readAllStandardError();
        return told.contains(text);
    }
};

} // namespace

class TestMemoryShare : public QObject
{
    Q_OBJECT
private slots:
    void aProgramWaitsForTheMemoryOthersHold();
    void askingForMoreThanTheShareTakesTheWholeShare();
    void theProgramsStatusAndArgumentsPassThrough_data();
    void theProgramsStatusAndArgumentsPassThrough();
    void aSignalToTheShareEndsTheProgram();
    void morePeakMemoryThanDeclaredIsTold();
};

void TestMemoryShare::aProgramWaitsForTheMemoryOthersHold()
{
    QVERIFY2(QFileInfo::exists(Share()), qPrintable(Share()));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    OwnMemoryShare share;
    Holder first(share, 6, dir.filePath(QStringLiteral("first")));
    QTRY_VERIFY_WITH_TIMEOUT(first.Started(), 10000);
    QCOMPARE(share.Free(), 4);

    // Four slots are left: a program asking for six waits, and says so, while one asking for four starts.
    Holder second(share, 6, dir.filePath(QStringLiteral("second")));
    Holder small(share, 4, dir.filePath(QStringLiteral("small")));
    QTRY_VERIFY_WITH_TIMEOUT(small.Started(), 10000);
    QCOMPARE(share.Free(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(second.Told("waiting for 600 MB"), 10000);
    QVERIFY(!second.Started());

    // The first is killed: its slots come back without its doing, and the waiting program starts on them.
    first.process.kill();
    QVERIFY(first.process.waitForFinished(KorvaneTest::WaitMs(10000)));
    QTRY_VERIFY_WITH_TIMEOUT(second.Started(), 10000);
    QCOMPARE(share.Free(), 0);

    second.process.kill();
    small.process.kill();
    QVERIFY(second.process.waitForFinished(KorvaneTest::WaitMs(10000)));
    QVERIFY(small.process.waitForFinished(KorvaneTest::WaitMs(10000)));
    QTRY_COMPARE(share.Free(), kShareSlots);
}

void TestMemoryShare::askingForMoreThanTheShareTakesTheWholeShare()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    OwnMemoryShare share;
    Holder big(share, kShareSlots * 3, dir.filePath(QStringLiteral("big")));
    QTRY_VERIFY_WITH_TIMEOUT(big.Started(), 10000);
    QCOMPARE(share.Free(), 0);
    // Alone: even one slot waits for it.
    Holder one(share, 1, dir.filePath(QStringLiteral("one")));
    QTRY_VERIFY_WITH_TIMEOUT(one.Told("waiting for 100 MB"), 10000);
    QVERIFY(!one.Started());
    big.process.kill();
    QTRY_VERIFY_WITH_TIMEOUT(one.Started(), 10000);
}

void TestMemoryShare::theProgramsStatusAndArgumentsPassThrough_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("a status of its own") << QStringList{QStringLiteral("3"), QStringLiteral("sh"), QStringLiteral("-c"),
                                                        QStringLiteral("echo \"$0 $1\"; exit 7"), QStringLiteral("a b"),
                                                        QStringLiteral("c")}
                                         << 7 << QByteArray("a b c\n");
    QTest::newRow("no memory asked") << QStringList{QStringLiteral("0"), QStringLiteral("true")} << 0 << QByteArray();
    QTest::newRow("no such program") << QStringList{QStringLiteral("2"), QStringLiteral("/nonexistent/program")} << 127
                                     << QByteArray();
    QTest::newRow("no program") << QStringList{QStringLiteral("2")} << 2 << QByteArray();
    QTest::newRow("slots not a number") << QStringList{QStringLiteral("2x"), QStringLiteral("true")} << 2 << QByteArray();
}

void TestMemoryShare::theProgramsStatusAndArgumentsPassThrough()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, output);
    OwnMemoryShare share;
    QProcess process;
    process.setProcessEnvironment(share.Environment());
    process.start(Share(), arguments);
    QVERIFY(process.waitForFinished(KorvaneTest::WaitMs(10000)));
    QCOMPARE(process.exitCode(), status);
    QCOMPARE(process.readAllStandardOutput(), output);
    // Whatever came of it, the share is whole again once the program ended (or never made).
    QVERIFY(share.Free() == kShareSlots || share.Free() == -1);
}

void TestMemoryShare::aSignalToTheShareEndsTheProgram()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    OwnMemoryShare share;
    Holder holder(share, 2, dir.filePath(QStringLiteral("holder")));
    QTRY_VERIFY_WITH_TIMEOUT(holder.Started(), 10000);
    holder.process.terminate();
    QVERIFY(holder.process.waitForFinished(KorvaneTest::WaitMs(10000)));
    QCOMPARE(holder.process.exitCode(), 128 + SIGTERM);
    QCOMPARE(share.Free(), kShareSlots);
}

// A program that takes more than it declared is told, and what it took is written where the run asks.
void TestMemoryShare::morePeakMemoryThanDeclaredIsTold()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    OwnMemoryShare share;
    QProcessEnvironment env = share.Environment();
    const QString peakFile = dir.filePath(QStringLiteral("peak"));
    env.insert(QStringLiteral("KORVANE_MEMORY_PEAK_FILE"), peakFile);
    for (const int declared : {1, 5}) {
        QProcess process;
        process.setProcessEnvironment(env);
        // 300 MB written, so that they are resident.
        process.start(Share(), {QString::number(declared), QStringLiteral("python3"), QStringLiteral("-c"),
                                QStringLiteral("b = bytearray(300 * 1024 * 1024)\nfor i in range(0, len(b), 4096): b[i] = 1")});
        QVERIFY(process.waitForFinished(KorvaneTest::WaitMs(30000)));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray told = process.readAllStandardError();
        QFile file(peakFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> figures = file.readAll().trimmed().split(' ');
        QCOMPARE(figures.size(), 2);
        QVERIFY2(figures.at(0).toInt() >= 300 && figures.at(0).toInt() < 500, figures.at(0).constData());
        QCOMPARE(figures.at(1).toInt(), declared * 100);
        QCOMPARE(told.contains("more than the 100 MB it declared"), declared == 1);
        QVERIFY2(declared == 1 || told.isEmpty(), told.constData());
    }
}

QTEST_GUILESS_MAIN(TestMemoryShare)
#include "tst_memoryshare.moc"
