// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
// End to end: the client starts its NVR program at start-up; when the program's settings are damaged the
// program does not start, keeps them, and the client tells the operator why.
#include <QtTest>

#include <QLocalSocket>
#include <QUuid>

#include "LocalNvr/localvaultorctrl.h"
#include "koina/localnvrplace.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
bool Listening()
{
    QLocalSocket probe;
    probe.connectToServer(Koina::LocalNvrSocketPath());
    return probe.waitForConnected(200);
}
} // namespace

class TestLocalNvrStartFailure : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void damagedSettingsAreKeptAndTheOperatorToldWhy();
};

void TestLocalNvrStartFailure::initTestCase()
{
    // The client starts its NVR program only when none runs: the programs this test starts inherit the
    // marker, and the client's process calls see only those.
    qputenv("KORVANE_PROCESS_SCOPE", QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8());
    QVERIFY(!IsLocalVaultorRunning());
}

void TestLocalNvrStartFailure::damagedSettingsAreKeptAndTheOperatorToldWhy()
{
    E2EClient client;
    const QString failure = client.Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The fixture's answerer reads every message box the client shows.
    auto starts = [&client] {
        QStringList texts;
        for (const ShownMessageBox& box : client.Env().Boxes().Shown()) {
            if (box.text.startsWith(QLatin1String("The local NVR did not start")))
                texts << box.text;
        }
        return texts;
    };
    // A start that runs says nothing.
    QTRY_VERIFY_WITH_TIMEOUT(Listening(), 60000);
    QVERIFY(starts().isEmpty());

    // The settings are damaged while the client and its NVR are down; the next start of the client starts
    // the NVR again.
    const QByteArray damaged = "{\"users\": [], \"channels\": {\"0\": {\"address\": ";
    const QString restarted = client.Restart([&] {
        client.Env().StopProgramsStartedHere();
        QVERIFY(!IsLocalVaultorRunning());
        QVERIFY(TestFiles::WriteAll(Koina::LocalNvrStatePath(), damaged));
    });
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QTRY_VERIFY_WITH_TIMEOUT(starts().size() == 1, 20000);
    const QString text = starts().first();
    QVERIFY2(text.contains(Koina::LocalNvrStatePath()) && text.contains(QStringLiteral("cannot be read")),
             qPrintable(text));
    QVERIFY(!IsLocalVaultorRunning());
    QCOMPARE(TestFiles::ReadAll(Koina::LocalNvrStatePath()), damaged);
    QCOMPARE(starts().size(), 1);

    client.Stop();
}

QTEST_MAIN(TestLocalNvrStartFailure)
#include "tst_localnvrstartfailure.moc"
