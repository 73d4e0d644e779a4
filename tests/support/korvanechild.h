#pragma once

#include <QByteArray>
#include <QProcess>

class KorvaneTestEnv;

// The real program started from the test's own program folder on its configuration folder, offscreen, as an
// operator starts it; its message boxes are answered and written to its output.
void StartKorvane(QProcess& process, const KorvaneTestEnv& env);

// Starts the program and waits until it has ended by itself (killed after 60 s): its output, and whether
// it ended with code 0.
struct EndedRun
{
    bool ended = false;
    int exitCode = -1;
    QByteArray output;
};
EndedRun RunKorvaneToItsEnd(const KorvaneTestEnv& env);
