#include <QtTest>

#include "support/korvanetestenv.h"
#include "support/processprobe.h"

// The real program, started the way an operator starts it, in a folder of its own.
class TestKorvaneProcess : public QObject
{
    Q_OBJECT
private slots:
    void startsAndQuitsCleanlyWhenAsked();
};

void TestKorvaneProcess::startsAndQuitsCleanlyWhenAsked()
{
    KorvaneTestEnv env;
    QProcess korvane;
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    pe.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    pe.insert(QStringLiteral("KORVANE_CONFIG_DIR"), env.ConfigDir());
    korvane.setProcessEnvironment(pe);
    korvane.setWorkingDirectory(env.ProgramDir());
    korvane.setProcessChannelMode(QProcess::MergedChannels);
    korvane.start(env.ProgramDir() + QStringLiteral("/Korvane"), QStringList());
    QVERIFY2(korvane.waitForStarted(10000), qPrintable(korvane.errorString()));

    // Still running after start-up settled: it did not refuse or crash.
    QTest::qWait(2500);
    QCOMPARE(korvane.state(), QProcess::Running);

    korvane.terminate();
    QVERIFY2(korvane.waitForFinished(30000), korvane.readAll().constData());
    QCOMPARE(korvane.exitStatus(), QProcess::NormalExit);
    QCOMPARE(korvane.exitCode(), 0);

    // Nothing it started outlives it.
    QTRY_VERIFY_WITH_TIMEOUT(
        ProcessProbe::ProcessesWithEnv(QStringLiteral("KORVANE_CONFIG_DIR"), env.ConfigDir()).isEmpty(), 10000);
}

QTEST_GUILESS_MAIN(TestKorvaneProcess)
#include "tst_korvaneprocess.moc"
