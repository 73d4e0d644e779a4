// End to end: the program is started on a key other than the one its settings' secrets and the login's
// remembered settings are under (as when an import stopped before its key was in place). The start tells
// the operator and keeps a copy of the stores; the login cannot read its remembered settings and saves the
// client's settings as it found them; with the right key back, the mail, default device, archive and local
// NVR login passwords read as they did before that start.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include "Encryption/pcvalue.h"
#include "Encryption/secretsunderanotherkey.h"
#include "System/qsystem.h"
#include "facetta/cinifile.h"
#include "support/e2eclient.h"
#include "support/foreignbackup.h"
#include "support/korvanechild.h"
#include "support/korvanetestenv.h"

namespace {
int AutoLoginInFile(const QString& path)
{
    return Facetta::CIniFile(path).ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("IsAutoLoginTal"), -1).toInt();
}
} // namespace

class TestStartOnAnotherKey : public QObject
{
    Q_OBJECT
private slots:
    void theLoginsSaveKeepsSecretsItCannotRead();
};

void TestStartOnAnotherKey::theLoginsSaveKeepsSecretsItCannotRead()
{
    E2EClient client;
    const QString started = client.Start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    KorvaneTestEnv& env = client.Env();
    const QString config = env.ConfigDir();
    QVERIFY(ForeignBackup::SaveOwnSettings(config));
    // A first run's main window opens the user guide a moment after it shows, and saves the settings from
    // memory as it does: it outlives the stop in this process, and would otherwise save this process's
    // settings over what the program started below writes.
    QTRY_VERIFY_WITH_TIMEOUT(!QSystem::GetInstance()->m_SystemConfig.FirstInstalled, 60000);
    QCOMPARE(client.Stop(), 0);
    QVERIFY(QFileInfo::exists(config + QStringLiteral("/loginconfig.ini")));

    // Another key in place, and automatic login on in the file, so that the login's own save shows.
    const QByteArray ours = GetPCValue();
    PCValue::Instance().Restore(PCValue::MakeKey(ours));
    PCValue::Instance().Unload();
    const QString settings = config + QStringLiteral("/SystemConfig.ini");
    {
        Facetta::CIniFile ini(settings);
        ini.WriteValue(QStringLiteral("NormalConfig"), QStringLiteral("IsAutoLoginTal"), 1);
    }
    QCOMPARE(AutoLoginInFile(settings), 1);
    // This process's settings in memory were read under the key taken away: a late write of the client stopped
    // above (seen on slow, sanitized runs) would otherwise scramble them under the new key, in the program's place.
    QSystem::ReloadForTest();

    QProcess korvane;
    struct StopAtTheEnd
    {
        KorvaneTestEnv& env;
        QProcess& process;
        ~StopAtTheEnd()
        {
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished(KorvaneTest::WaitMs(30000));
            }
            env.StopProgramsStartedHere();
        }
    } stop{env, korvane};
    // The client run above logged its own wait for the login: only what this start logs counts. The login
    // saves the settings as it finds them before the start logs that it waits for the operator.
    const QMap<QString, qint64> before = LogSizes(env);
    StartKorvane(korvane, env);
    QVERIFY(korvane.waitForStarted(KorvaneTest::WaitMs(30000)));
    QTRY_VERIFY_WITH_TIMEOUT(WaitsForOperator(env, before) || korvane.state() != QProcess::Running, 120000);
    QByteArray output = korvane.readAll();
    QVERIFY2(korvane.state() == QProcess::Running, output.constData());
    QCOMPARE(AutoLoginInFile(settings), 0);
    korvane.terminate();
    // A desktop's logout ends a client that has not ended soon after its signal.
    QVERIFY(korvane.waitForFinished(KorvaneTest::WaitMs(10000)));
    // The operator was told, and the stores as they were are kept.
    output += korvane.readAll();
    QVERIFY2(output.contains("cannot be read with the key in use now"), output.constData());
    const QStringList kept = QDir(config).entryList({SecretsUnderAnotherKey::FolderPrefix() + QLatin1Char('*')},
                                                    QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(kept.size(), 1);
    QVERIFY(QFileInfo::exists(config + QLatin1Char('/') + kept.first() + QStringLiteral("/SystemConfig.ini")));

    PCValue::Instance().Restore(ours);
    PCValue::Instance().Unload();
    QSystem::ReloadForTest();
    const ForeignBackup::Seen seen = ForeignBackup::Look(config);
    QVERIFY2(seen == ForeignBackup::Own(), qPrintable(seen.Text()));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestStartOnAnotherKey test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startonanotherkey.moc"
