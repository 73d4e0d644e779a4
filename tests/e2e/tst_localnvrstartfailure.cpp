// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
// End to end: the client starts its NVR program at start-up. When the program's settings are damaged it
// starts with them restored from their last good copy and the client says so; without a copy the program
// does not start, keeps them, and the client tells the operator why.
#include <QtTest>

#include <QFile>
#include <QFileInfo>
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
    void damagedSettingsAreRestoredOrKeptAndTheOperatorTold();
};

void TestLocalNvrStartFailure::initTestCase()
{
    // The client starts its NVR program only when none runs: the programs this test starts inherit the
    // marker, and the client's process calls see only those.
    qputenv("KORVANE_PROCESS_SCOPE", QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8());
    QVERIFY(!IsLocalVaultorRunning());
}

void TestLocalNvrStartFailure::damagedSettingsAreRestoredOrKeptAndTheOperatorTold()
{
    E2EClient client;
    const QString failure = client.Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The fixture's answerer reads every message box the client shows.
    auto told = [&client](const char* start) {
        QStringList texts;
        for (const ShownMessageBox& box : client.Env().Boxes().Shown()) {
            if (box.text.startsWith(QLatin1String(start)))
                texts << box.text;
        }
        return texts;
    };
    auto starts = [&told] { return told("The local NVR did not start"); };
    // A start that runs says nothing, and leaves the state's last good copy beside it.
    QTRY_VERIFY_WITH_TIMEOUT(Listening(), 60000);
    QVERIFY(starts().isEmpty());
    const QString state = Koina::LocalNvrStatePath();
    const QString copy = state + QStringLiteral(".bak");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(copy).size() > 0, 10000);
    const QByteArray good = TestFiles::ReadAll(copy);

    // The settings are damaged while the client and its NVR are down; the next start of the client starts
    // the NVR again, which takes its state from the copy and says so.
    const QByteArray damaged = "{\"users\": [], \"channels\": {\"0\": {\"address\": ";
    QString restarted = client.Restart([&] {
        client.Env().StopProgramsStartedHere();
        QVERIFY(!IsLocalVaultorRunning());
        QVERIFY(TestFiles::WriteAll(state, damaged));
    });
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QTRY_VERIFY_WITH_TIMEOUT(told("The local NVR started").size() == 1, 60000);
    const QString restoredText = told("The local NVR started").first();
    QVERIFY2(restoredText.contains(state) && restoredText.contains(QStringLiteral("restored from its backup copy")),
             qPrintable(restoredText));
    QVERIFY(Listening());
    QVERIFY(starts().isEmpty());
    QCOMPARE(TestFiles::ReadAll(state), good);

    // Damaged again, and its copy gone too: nothing is there to restore, the file is kept as it is and the
    // NVR does not start.
    restarted = client.Restart([&] {
        client.Env().StopProgramsStartedHere();
        QVERIFY(!IsLocalVaultorRunning());
        QVERIFY(TestFiles::WriteAll(state, damaged));
        QVERIFY(QFile::remove(copy));
    });
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QTRY_VERIFY_WITH_TIMEOUT(starts().size() == 1, 20000);
    const QString text = starts().first();
    QVERIFY2(text.contains(state) && text.contains(QStringLiteral("cannot be read")), qPrintable(text));
    QVERIFY(!IsLocalVaultorRunning());
    QCOMPARE(TestFiles::ReadAll(state), damaged);
    QCOMPARE(starts().size(), 1);

    client.Stop();
}

QTEST_MAIN(TestLocalNvrStartFailure)
#include "tst_localnvrstartfailure.moc"
