#include "support/korvanechild.h"

#include "support/korvanetestenv.h"

void StartKorvane(QProcess& process, const KorvaneTestEnv& env)
{
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    pe.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    pe.insert(QStringLiteral("KORVANE_CONFIG_DIR"), env.ConfigDir());
    pe.insert(QStringLiteral("KORVANE_ANSWER_MESSAGE_BOXES"), QStringLiteral("1"));
    process.setProcessEnvironment(pe);
    process.setWorkingDirectory(env.ProgramDir());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(env.ProgramDir() + QStringLiteral("/Korvane"), QStringList());
}

EndedRun RunKorvaneToItsEnd(const KorvaneTestEnv& env)
{
    QProcess korvane;
    StartKorvane(korvane, env);
    EndedRun run;
    run.ended = korvane.waitForFinished(60000);
    if (!run.ended) {
        korvane.kill();
        korvane.waitForFinished();
    }
    run.exitCode = korvane.exitStatus() == QProcess::NormalExit ? korvane.exitCode() : -1;
    run.output = korvane.readAll();
    return run;
}
