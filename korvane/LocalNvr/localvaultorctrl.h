#pragma once

#include <QString>

// The local software NVR program as a process of this machine. No state is kept: every call looks at the
// system afresh. Only the NVR of the client's own configuration folder counts: one started with another
// configuration folder is another installation's, and is neither seen nor stopped here.

// The file names of the NVR's two processes on this machine: the NVR program and its service program.
// A process belongs to the NVR only when its program file has exactly one of these names.
QString LocalVaultorProgramName();
QString LocalVaultorServiceName();
// True when the name is the NVR program's or its service's, ours or the installed one's ("Vaultor",
// "Wardex"), whole and case-sensitive.
bool IsLocalVaultorProcessName(const QString& fileName);

// True when a process of the NVR program or of its service runs for this configuration folder.
bool IsLocalVaultorRunning();
// The NVR program file that a start would run: "../Vaultor/Vaultor" beside the client's folder, else our
// own "LocalVaultor" in the client's folder, else below the folder named by the NVR's uninstall key; empty
// when none of these applies.
QString LocalVaultorProgramPath();
// "Vaultor/Vaultor" below the absolute folder named by the uninstall key; empty without such a folder.
QString InstalledProgramPath();
// True when the installed program exists or our own program lies in the client's folder.
bool IsLocalVaultorInstalled();
// Asks every process of the NVR (exact names only) to end, with SIGTERM; true when at least one was
// asked. It does not wait for them.
bool StopLocalVaultor();
// Waits until no process of the NVR runs, at most timeoutMs; true when none runs any more.
bool WaitLocalVaultorEnded(int timeoutMs);
// Starts the program detached (it outlives the client) unless it runs already. False when it ran already
// or the start failed.
bool StartLocalVaultor();
// Suspends the calling thread.
void SleepMs(int milliseconds);
