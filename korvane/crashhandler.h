#pragma once

#include <csignal>
#include <cstddef>

// Writes a crash report when the client dies of a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE,
// SIGILL) and then lets the signal end the process as it would have. A report lies in the folder that
// was current at installation (the program folder) under the name
// "<base>-YYYYMMDD-HHMMSS-<pid>.dmp"; writing one first removes the older reports of the same base name,
// so the folder keeps only the newest. A pure virtual call or a failed runtime check ends in abort()
// here, so it is reported through SIGABRT.
//
// A stack overflow is reported on whichever thread it happens: the thread that installs and every thread
// started after it run the handler on a signal stack of their own.
//
// Everything the handler needs is prepared by Install: the folder is opened, the time zone offset is
// taken and the unwinder is loaded, so that the handler itself only calls async-signal-safe functions.
class CMiniDumper
{
public:
    static CMiniDumper* GetInstance();

    // Installs the handlers; a null base name becomes a single space. Returns 0.
    int Install(const char* dumpBaseName);

    // Removes the reports of this base name in the folder (plain files only). 0, or -1 when the folder
    // cannot be listed.
    int DeleteOldDumps(const char* folder);

    // Prints "<operation> failed, error: <text of errno>" to the standard output.
    static void ReportError(const char* operation);

    // True when name is "<base>-YYYYMMDD-HHMMSS-<pid>.dmp" for this base name.
    static bool IsDumpName(const char* name, const char* baseName);

    // Writes one report for the signal (0 and null info: no signal); returns 1.
    int DoMiniDump(int signalNumber, const siginfo_t* info);

    ~CMiniDumper();
    CMiniDumper(const CMiniDumper&) = delete;
    CMiniDumper& operator=(const CMiniDumper&) = delete;

private:
    friend class CMiniDumperInstance;
    CMiniDumper() = default;

    int CreateMiniDumpFile();
    int WriteMiniDumpFile(int signalNumber, const siginfo_t* info);
    int DeleteOldDumpsAt(int folderFd);
    void Reserve();
    void ReleaseReserve();

    int m_dumpFile = -1;
    int m_folderFd = -1;
    char m_baseName[200] = " ";
    char m_folder[4096] = {};
    long m_utcOffsetSeconds = 0;
    void* m_reserve = nullptr;
};
