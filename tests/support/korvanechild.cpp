/*
 * Runs the real program as a child process in a test's own folders and judges its start-up from
 * the debug logs. Each start goes through the same preparation of environment, working folder and
 * output channels.
 */
#include "support/korvanechild.h"

#include <QDir>

#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
void PrepareKorvane(QProcess& process, const KorvaneTestEnv& env)
{
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    pe.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    pe.insert(QStringLiteral("KORVANE_CONFIG_DIR"), env.ConfigDir());
    pe.insert(QStringLiteral("KORVANE_ANSWER_MESSAGE_BOXES"), QStringLiteral("1"));
    process.setProcessEnvironment(pe);
    process.setWorkingDirectory(env.ProgramDir());
    // Error output is merged in, so one readAll returns everything the program wrote.
    process.setProcessChannelMode(QProcess::MergedChannels);
}
} // namespace

void StartKorvane(QProcess& process, const KorvaneTestEnv& env)
{
    PrepareKorvane(process, env);
    process.start(env.ProgramDir() + QStringLiteral("/Korvane"), QStringList());
}

// A limit of 1048576 bytes becomes 2048 blocks; a remainder below 512 is dropped. The program's
// path is passed as $0, which spares quoting it inside the script, and exec makes the program take
// over the shell's process, so killing the child hits the program itself.
void StartKorvaneWithFileSizeLimit(QProcess& process, const KorvaneTestEnv& env, qint64 bytes)
{
    PrepareKorvane(process, env);
    // The shell's limit counts blocks of 512 bytes; the ignored signal stays ignored in the program.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f %1 && exec \"$0\"").arg(bytes / 512),
                   env.ProgramDir() + QStringLiteral("/Korvane")});
}

EndedRun RunKorvaneToItsEnd(const KorvaneTestEnv& env)
{
    QProcess korvane;
    StartKorvane(korvane, env);
    EndedRun run;
    run.ended = korvane.waitForFinished(KorvaneTest::WaitMs(60000));
    if (!run.ended) {
        // The second wait lets the killed process be reaped before its output is read.
        korvane.kill();
        korvane.waitForFinished(KorvaneTest::WaitMs(10000));
    }
    // A crashed or killed run has no meaningful exit code and reports -1.
    run.exitCode = korvane.exitStatus() == QProcess::NormalExit ? korvane.exitCode() : -1;
    run.output = korvane.readAll();
    return run;
}

QFileInfoList DebugLogs(const KorvaneTestEnv& env)
{
    return QDir(env.ConfigDir() + QStringLiteral("/log")).entryInfoList({QStringLiteral("*.log")}, QDir::Files);
}

QMap<QString, qint64> LogSizes(const KorvaneTestEnv& env)
{
    QMap<QString, qint64> sizes;
    for (const QFileInfo& log : DebugLogs(env))
        sizes.insert(log.absoluteFilePath(), log.size());
    return sizes;
}

bool WaitsForOperator(const KorvaneTestEnv& env, const QMap<QString, qint64>& before)
{
    for (const QFileInfo& log : DebugLogs(env)) {
        // Reading starts at the earlier size: a log that had 500 bytes is searched from byte 500,
        // and one missing from the map from 0.
        const QByteArray text = TestFiles::ReadAll(log.absoluteFilePath()).mid(before.value(log.absoluteFilePath()));
        if (text.contains("start-up: waiting for the"))
            return true;
    }
    return false;
}
