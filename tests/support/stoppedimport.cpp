/*
 * Runs an import in a second copy of the test program and can end that copy abruptly at a chosen
 * step. The parent passes the stop point, the chosen file and the program folder through
 * environment variables. The child recognises itself by the first of them, hooks the import's step
 * callback and reports the result as its exit code.
 */
#include "support/stoppedimport.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <unistd.h>

#include "System/qrestoreandbackup.h"
#include "System/qsystem.h"

namespace StoppedImport {

namespace {
// Its mere presence marks the child, whatever its value, so it must not be set in the environment
// of an ordinary test run.
const char kStopAt[] = "KORVANE_IMPORTSTOP_AT";
const char kChosen[] = "KORVANE_IMPORTSTOP_FILE";
const char kProgram[] = "KORVANE_IMPORTSTOP_PROGRAM";

int RunWith(const QString& chosen, const QString& programDir, const QString& stopAt)
{
    QProcess child;
    // Starts from the parent's own environment, so the child keeps its other settings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kStopAt), stopAt);
    environment.insert(QLatin1String(kChosen), chosen);
    environment.insert(QLatin1String(kProgram), programDir);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // A child that overruns is killed; the second wait then collects it. Killed counts as a crash
    // exit, so the caller gets -1.
    if (!child.waitForFinished(KorvaneTest::WaitMs(120000)))
        child.kill();
    child.waitForFinished(KorvaneTest::WaitMs(10000));
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}
} // namespace

bool IsChild()
{
    return qEnvironmentVariableIsSet(kStopAt);
}

int RunChild(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QSystem::SetProgramDirForTest(qEnvironmentVariable(kProgram));
    const QByteArray stopAt = qgetenv(kStopAt);
    bool counted = false;
    // One variable carries both forms: "7" parses and stops at the seventh step, "keys" does not
    // parse and is compared with the step's name.
    const int count = stopAt.toInt(&counted);
    int steps = 0;
    // The callback refers to locals of this function, so it is valid only until RunChild returns.
    QRestoreAndBackupDeps::Instance().AtImportStep = [&](const char* step) {
        ++steps;
        // _exit runs no destructors or exit handlers and flushes no stdio buffers, so the files
        // stay as the import had them at this step.
        if ((counted && steps == count) || (!counted && stopAt == step))
            ::_exit(kStoppedCode);
    };
    // Exit code 2 means the file was refused before the import began, 1 that the import itself
    // failed.
    if (!QRestoreAndBackup::PrepareImport(qEnvironmentVariable(kChosen)))
        return 2;
    return QRestoreAndBackup::ImportSystemSetting() == 0 ? 0 : 1;
}

int Run(const QString& chosen, const QString& programDir, int stopAtCount)
{
    // Steps are counted from 1, so a count of 0 matches none and the import runs to its end.
    return RunWith(chosen, programDir, QString::number(stopAtCount));
}

int Run(const QString& chosen, const QString& programDir, const char* stopAtStep)
{
    return RunWith(chosen, programDir, QLatin1String(stopAtStep));
}

void CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    // Lists files only, and makes folders as files need them, so an empty folder is not carried
    // over.
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
        QFile::setPermissions(target, QFileInfo(file).permissions());
    }
}

void ReplaceTree(const QString& from, const QString& to)
{
    // Removed first, because the copy neither overwrites existing files nor deletes ones the
    // source lacks.
    QDir(to).removeRecursively();
    CopyTree(from, to);
}

} // namespace StoppedImport
