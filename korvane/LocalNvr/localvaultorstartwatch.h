#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>

class QTimer;

// Watches a just-started local NVR program until it listens on its socket. A program that ends before that
// and wrote error output did not start: the operator is shown what it wrote. A program that listens and
// wrote lines of its own on the way (its state file restored from its backup copy) has those shown. A program
// that ends without a word because one ran already, or one the client asked to end, is not reported; one that
// ends without a word while none runs could not write (a disk without room) and is told as such.
// Once it runs, it is followed until it ends: a program that ends by itself says why in its error output (its
// data folder gone, replaced or out of reach), and the operator is told at once that the local NVR stopped,
// why, and what its data folder holds now; so is a program ended by a signal, which leaves its lock behind.
// While it runs, what it reports of its own (a disk without room and its return, a data folder that cannot
// be looked at) is shown as it comes; so is a data folder that is back after the program ended without it.
// An end the client asked for (switching it off, a disk release, an import) is not told, nor a closing down
// of the program's own without a word (a power-off, SIGTERM at the session's end).
class LocalVaultorStartWatch : public QObject
{
    Q_OBJECT
public:
    // How long after the start an end still counts as a failed start, also when no socket shows up.
    static constexpr int kWatchMs = 20000;

    // Watches the process pid, whose error output goes to errorOutputPath and which listens on socketPath
    // once it runs; socketBefore is the time the file system gave the socket left by an earlier run, taken
    // before the start (null when there was none). Callable from any thread: the watch runs, and the message
    // shows, on the application's thread. Nothing without an application.
    static void Watch(qint64 pid, const QString& errorOutputPath, const QString& socketPath,
                      const QDateTime& socketBefore);
    // Follows a program that runs already (one that outlived an earlier client) from what it wrote so far.
    // One watch per process.
    static void WatchRunning(qint64 pid, const QString& errorOutputPath);
    // What Watch takes as socketBefore: the socket's time of change now, null without a socket.
    static QDateTime SocketTime(const QString& socketPath);
    // The client asks the program to end: the ends of the programs watched now are no failed starts.
    // Callable from any thread.
    static void ForgetAll();
    // The message shown for the program's error output.
    static QString MessageFor(const QString& errorOutput);
    // The message shown for the lines of a program that started.
    static QString StartedMessageFor(const QString& ownLines);
    // The message shown for a program that ended at once without a word while no other one runs.
    static QString SilentEndMessageFor(const QString& errorOutputPath);
    // The message shown for a program that ended by itself with these lines of its own, its data folder as
    // it is now.
    static QString StoppedMessageFor(const QString& ownLines, const QString& dataFolder);
    // The message shown for what a running program reports.
    static QString ReportMessageFor(const QString& notices);
    // The message shown when the data folder of a program that ended without it is back.
    static QString FolderBackMessageFor(const QString& dataFolder);
    // The report lines of a running program's error output from *from on, one a line; *from moves past the
    // last whole line read, so a line being written is read whole at the next look.
    static QString NoticesSince(QFile* output, qint64* from);
    // The message shown for a program that ended without closing down (a crash, a kill), its data folder as it
    // is now.
    static QString KilledMessageFor(const QString& dataFolder);
    // The program pid ended without closing down: its lock file still names it.
    static bool LeftItsLock(qint64 pid, const QString& lockPath);
    // What a program wrote to its error output (its own lines when it wrote any, else everything unless
    // ownOnly), at most its last few kilobytes.
    static QString ErrorOutputOf(const QString& errorOutputPath, bool ownOnly);
    // The program's own lines of its error output after from, of its last few kilobytes, one a line.
    static QString OwnLinesSince(QFile* output, qint64 from);

private:
    LocalVaultorStartWatch(qint64 pid, const QString& errorOutputPath, const QString& socketPath,
                           const QDateTime& socketBefore, QObject* parent);
    ~LocalVaultorStartWatch() override;
    // The program made its socket after it was started.
    bool Listens() const;
    void Poll();
    // It runs: from now on it is followed until it ends.
    void FollowRun();
    void RunEnded();
    void TellNotices();
    // What the data folder holds now, in the operator's words.
    static QString HoldsNow(const QString& dataFolder);
    QString ErrorOutput(bool ownOnly) const;

    qint64 m_pid;
    int m_generation;
    QString m_errorOutputPath;
    QString m_socketPath;
    QDateTime m_socketBefore;
    QElapsedTimer m_since;
    QTimer* m_timer;
    bool m_runs = false;
    QFile m_heldOutput;
    qint64 m_runLinesFrom = 0;
    qint64 m_noticesFrom = 0;
    // The program ended while its data folder was away: the operator is told when it is back.
    QString m_folderAway;
    QElapsedTimer m_awaySince;
};
