// The local software NVR program. It starts its service program ("LocalWardex" beside it), holds the lock
// of its data folder (below the client's configuration folder), keeps its state in one file there and
// answers the client on a local socket in that folder. It ends cleanly, its state and socket closed, on
// SIGTERM or SIGINT, on a power-off request and when its data folder is removed, replaced or a link to no folder
// (found so on three looks in a row); after a kill -9 the next start takes over the stale lock and socket.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStorageInfo>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "diskmanager.h"
#include "koina/localnvrplace.h"
#include "nvrserver.h"
#include "nvrstore.h"
#include "os/osownerfile.h"
#include "recorder.h"

namespace {
const char kServiceName[] = "LocalWardex";
// How long the NVR is away while it restarts after a new allocation (longer than the client's poll).
const int kRestartMs = 1500;

// How often the program looks whether its data folder is still there, and how many looks in a row must find
// it gone, replaced or out of reach before the program ends: a folder away for a second or two (a backup or
// sync tool renaming it and back) is used again.
const int kFolderWatchMs = 1000;
const int kFolderLooksToEnd = 3;

// Exit codes a starter may read.
enum Exit { ExitOk = 0, ExitSetup = 1, ExitRunsAlready = 2 };

std::string OwnFolder()
{
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    const std::string self(path, static_cast<size_t>(length));
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string() : self.substr(0, slash);
}

// A folder as the file system knows it: a folder made afresh under the same name is another one.
struct FolderIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderIdentity& other) const { return device == other.device && inode == other.inode; }
};

// What one look at the data folder finds. A link in its place that leads to no folder (one to itself) is no
// folder to record into either. A look refused for another reason (the rights of a folder above it changed,
// an I/O error) says nothing of the folder itself: the files open in it are written on, and so is any new
// one the folder still takes.
enum class FolderLook { Same, Gone, Replaced, Unreachable, NotLookedAt };

// errno of a failed look, 0 when the folder was looked at.
int IdentityOf(const QString& path, FolderIdentity* identity)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno;
    // A file in the folder's place is no folder of ours.
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    identity->device = info.st_dev;
    identity->inode = info.st_ino;
    return 0;
}

FolderLook LookAt(const QString& path, const FolderIdentity& own, int* error)
{
    FolderIdentity now;
    *error = IdentityOf(path, &now);
    if (*error == ENOENT || *error == ENOTDIR)
        return FolderLook::Gone;
    if (*error == ELOOP)
        return FolderLook::Unreachable;
    if (*error != 0)
        return FolderLook::NotLookedAt;
    return now == own ? FolderLook::Same : FolderLook::Replaced;
}

// The service runs as our child and ends with us, also when we are killed.
pid_t StartService(const sigset_t& blocked)
{
    const std::string program = OwnFolder() + "/" + kServiceName;
    if (access(program.c_str(), X_OK) != 0)
        return -1;
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0)
        return child;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(0);
    sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
    execl(program.c_str(), kServiceName, static_cast<char*>(nullptr));
    _exit(127);
}

void StopService(pid_t service)
{
    if (service > 0) {
        kill(service, SIGTERM);
        waitpid(service, nullptr, 0);
    }
}
} // namespace

int main(int argc, char** argv)
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Blocked first, before any thread exists, so a stop request is never lost and reaches us only
    // through the descriptor below.
    if (sigprocmask(SIG_BLOCK, &stopSignals, nullptr) != 0) {
        std::perror("LocalVaultor: sigprocmask");
        return ExitSetup;
    }
    const int stopFd = signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (stopFd < 0) {
        std::perror("LocalVaultor: signalfd");
        return ExitSetup;
    }

    // The recorder draws the cameras' pictures (text needs the font database of a GUI application); the
    // program never shows a window, so it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dataDir = Koina::LocalNvrDataDir();
    if (!QDir(dataDir).exists()) {
        std::fprintf(stderr, "LocalVaultor: no data folder\n");
        return ExitSetup;
    }
    // The lock dies with the process: a lock left by a killed program is taken over, a live one is not
    // (never by age: a long-running program keeps its lock).
    QLockFile lock(Koina::LocalNvrLockPath());
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) {
        if (lock.error() == QLockFile::LockFailedError)
            return ExitRunsAlready;
        // On a disk without room this line may not reach the client's file either; the client then says
        // why from what it finds.
        const QStorageInfo disk(dataDir);
        std::fprintf(stderr, "LocalVaultor: its lock file %s cannot be written: %s\n",
                     QFile::encodeName(Koina::LocalNvrLockPath()).constData(),
                     disk.isValid() && disk.bytesAvailable() <= 0 ? "the disk of its data folder has no room left"
                     : lock.error() == QLockFile::PermissionError ? "the data folder may not be written to"
                                                                   : "the disk refused it (it may be full)");
        return ExitSetup;
    }

    // A state file that does not read is never replaced by the defaults: that would drop every binding and
    // record plan, and give the factory password back to the administrator. It is restored from its last-good
    // copy when there is one; else it is kept as it is and the program does not start until it is mended or
    // removed. Either way the client shows the operator what is written here.
    const QString statePath = Koina::LocalNvrStatePath();
    const QByteArray nativeState = QFile::encodeName(statePath);
    NvrStore store(statePath);
    QString why;
    QString setAside;
    switch (store.Open(&why, &setAside)) {
    case NvrStore::Refused:
        std::fprintf(stderr,
                     "LocalVaultor: its state file %s cannot be read (%s). It is kept as it is; the NVR starts "
                     "again once the file is mended or removed.\n",
                     nativeState.constData(), why.toLocal8Bit().constData());
        return ExitSetup;
    case NvrStore::Restored: {
        const QString backup = NvrStore::BackupPathOf(statePath);
        std::fprintf(stderr,
                     "LocalVaultor: its state file %s cannot be read (%s). It is set aside as %s; the NVR starts "
                     "with the state restored from its backup copy %s.\n",
                     nativeState.constData(), why.toLocal8Bit().constData(), QFile::encodeName(setAside).constData(),
                     QFile::encodeName(backup).constData());
        // The copy follows every save that reads back whole: one older than the file misses what was saved
        // after it (a save whose copy could not be written, a change made to the file by hand).
        const QDateTime copied = QFileInfo(backup).lastModified();
        if (copied.isValid() && copied < QFileInfo(setAside).lastModified()) {
            std::fprintf(stderr,
                         "LocalVaultor: the backup copy dates from %s, before the state file was last changed: "
                         "what was changed since then (users, channel bindings, record plans) is only in the "
                         "set-aside file %s.\n",
                         copied.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLocal8Bit().constData(),
                         QFile::encodeName(setAside).constData());
        }
        break;
    }
    case NvrStore::OpenedNewCopySetAside:
        std::fprintf(stderr,
                     "LocalVaultor: its state file %s cannot be used (%s). The copy is set aside as %s; the NVR "
                     "starts with the factory settings, without the users, channel bindings and record plans the "
                     "copy held.\n",
                     nativeState.constData(), why.toLocal8Bit().constData(), QFile::encodeName(setAside).constData());
        [[fallthrough]];
    case NvrStore::OpenedNew:
        // The defaults' salted users must be on disk before anyone logs in against them.
        if (!store.Save()) {
            std::fprintf(stderr, "LocalVaultor: its state file %s cannot be written\n", nativeState.constData());
            return ExitSetup;
        }
        break;
    case NvrStore::PutBack: {
        // As a damaged file's restore is told: what the copy lacks is the operator's to know.
        const QString backup = NvrStore::BackupPathOf(statePath);
        std::fprintf(stderr,
                     "LocalVaultor: its state file %s was missing. It was put back from its backup copy %s of %s; "
                     "the NVR starts with the users, channel bindings and record plans that copy holds.\n",
                     nativeState.constData(), QFile::encodeName(backup).constData(),
                     QFileInfo(backup).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLocal8Bit().constData());
        Os::KeepToOwner(statePath);
        break;
    }
    case NvrStore::Opened:
        // Nothing to write: a start on a full disk (the record disk is full by design under "overwrite")
        // must not depend on room for a file that is already there. A file from before its rights were
        // narrowed is narrowed now.
        Os::KeepToOwner(statePath);
        break;
    }
    NvrServer server(store, &app);
    if (!server.Listen(Koina::LocalNvrSocketPath())) {
        std::fprintf(stderr, "LocalVaultor: cannot listen on its socket\n");
        return ExitSetup;
    }
    server.SetDefaultDiskFolder(dataDir);
    server.SetPowerOffHandler([] { QCoreApplication::quit(); });

    // Without its data folder the program holds nothing: its lock, state and socket went with it, and a new
    // start would take a new lock beside it. It ends, as on SIGTERM, when the folder is removed (with the
    // configuration folder of whoever started it) or replaced by another one, and says so: the client shows
    // the operator that line.
    FolderIdentity dataFolder;
    if (IdentityOf(dataDir, &dataFolder) != 0) {
        std::fprintf(stderr, "LocalVaultor: its data folder %s cannot be looked at\n", QFile::encodeName(dataDir).constData());
        return ExitSetup;
    }
    int looksAway = 0;
    int looksRefused = 0;
    bool refusalTold = false;
    QTimer folderWatch;
    QObject::connect(&folderWatch, &QTimer::timeout, &app, [&] {
        int error = 0;
        const FolderLook look = LookAt(dataDir, dataFolder, &error);
        const QByteArray folder = QFile::encodeName(dataDir);
        if (look == FolderLook::NotLookedAt) {
            looksAway = 0;
            // Told once it lasts as long as an absence would end the program, and once it is over.
            if (++looksRefused >= kFolderLooksToEnd && !refusalTold) {
                refusalTold = true;
                std::fprintf(stderr,
                             "LocalVaultor notice: its data folder %s cannot be looked at (%s); it goes on recording "
                             "into it as far as the folder can still be written. Check the folder's disk and the "
                             "rights of the folders above it.\n",
                             folder.constData(), std::strerror(error));
            }
            return;
        }
        looksRefused = 0;
        if (refusalTold && look == FolderLook::Same) {
            refusalTold = false;
            std::fprintf(stderr, "LocalVaultor notice: its data folder %s can be looked at again.\n", folder.constData());
        }
        if (look == FolderLook::Same) {
            looksAway = 0;
            return;
        }
        if (++looksAway < kFolderLooksToEnd)
            return;
        if (look == FolderLook::Gone)
            std::fprintf(stderr, "LocalVaultor: its data folder %s is gone; it ends.\n", folder.constData());
        else if (look == FolderLook::Replaced)
            std::fprintf(stderr, "LocalVaultor: its data folder %s was replaced by another folder; it ends.\n",
                         folder.constData());
        else
            std::fprintf(stderr, "LocalVaultor: its data folder %s cannot be reached (%s); it ends.\n",
                         folder.constData(), std::strerror(error));
        folderWatch.stop();
        QCoreApplication::quit();
    });
    folderWatch.start(kFolderWatchMs);

    QSocketNotifier stopNotifier(stopFd, QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, [stopFd] {
        signalfd_siginfo info;
        while (read(stopFd, &info, sizeof(info)) == static_cast<ssize_t>(sizeof(info))) {
        }
        QCoreApplication::quit();
    });

    Recorder recorder(Koina::LocalNvrStatePath(), dataDir);
    recorder.Start();
    // A new allocation restarts the NVR: its socket goes, its recording starts afresh, and a released disk
    // loses its records; the client's status poll sees it go and come back.
    server.SetReallocatedHandler([&](int disk, qint64 gigabytes) {
        server.Close();
        recorder.Stop();
        const QVector<DiskManager::Disk> disks = DiskManager::Disks(store, dataDir);
        if (gigabytes == 0 && disk >= 0 && disk < disks.size())
            QDir(DiskManager::MediaFolder(disks[disk].folder)).removeRecursively();
        QTimer::singleShot(kRestartMs, &app, [&] {
            recorder.Start();
            if (!server.Listen(Koina::LocalNvrSocketPath())) {
                std::fprintf(stderr, "LocalVaultor: it cannot listen on its socket again after the new allocation; "
                                     "it ends.\n");
                QCoreApplication::exit(ExitSetup);
            }
        });
    });

    const pid_t service = StartService(stopSignals);
    const int code = app.exec();
    // Every record file closed and named before the program ends.
    recorder.Stop();
    StopService(service);
    close(stopFd);
    return code;
}
