#pragma once

#include <QByteArray>
#include <QFileInfoList>
#include <QMap>
#include <QProcess>

class KorvaneTestEnv;

// The real program started from the test's own program folder on its configuration folder, offscreen, as an
// operator starts it; its message boxes are answered and written to its output.
void StartKorvane(QProcess& process, const KorvaneTestEnv& env);
// The same, its files unable to grow past the given size (as on a disk that is full), a write past it
// failing rather than ending the program.
void StartKorvaneWithFileSizeLimit(QProcess& process, const KorvaneTestEnv& env, qint64 bytes);

// Starts the program and waits until it has ended by itself (killed after 60 s): its output, and whether
// it ended with code 0.
struct EndedRun
{
    bool ended = false;
    int exitCode = -1;
    QByteArray output;
};
EndedRun RunKorvaneToItsEnd(const KorvaneTestEnv& env);

// The program's debug logs in the configuration folder.
QFileInfoList DebugLogs(const KorvaneTestEnv& env);
// How long each debug log is now. The logs are only appended to; their times of change are not compared
// with the test's clock, which need not be the file system's.
QMap<QString, qint64> LogSizes(const KorvaneTestEnv& env);
// Start-up has settled once the client waits for the operator (the first-run wizard or the login); a
// client that refused or crashed never gets there. Only what the debug logs gained beyond `before` counts.
bool WaitsForOperator(const KorvaneTestEnv& env, const QMap<QString, qint64>& before = {});
