#include "LocalNvr/localvaultorctrl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "LocalNvr/localvaultorstartwatch.h"
#include "koina/configdirprocess.h"
#include "koina/localnvrplace.h"
#include "os/osprocess.h"
#include "os/osregistry.h"

namespace {
// Our own NVR program and the service program it starts beside itself.
const QLatin1String kOwnProgram("LocalVaultor");
const QLatin1String kOwnService("LocalWardex");
// The installed NVR's own program and service, when one lies beside the client.
const QLatin1String kInstalledProgram("Vaultor");
const QLatin1String kInstalledService("Wardex");
const QLatin1String kUninstallKey("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vaultor");

QString InstallDirectory()
{
    Os::HKEY key = nullptr;
    if (Os::RegOpenKeyEx(Os::HKEY_LOCAL_MACHINE, kUninstallKey, &key) != Os::ERROR_SUCCESS)
        return QString();
    QString directory;
    Os::RegQueryValueEx(key, QStringLiteral("Directory"), nullptr, &directory);
    Os::RegCloseKey(key);
    return directory.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool IsExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// The NVR keeps its data below the configuration folder of whoever started it: another configuration
// folder's NVR is a separate installation, which the client neither counts as its own nor stops.
bool IsOwnLocalVaultorProcess(const Os::PROCESSENTRY32& entry)
{
    return IsLocalVaultorProcessName(entry.szExeFile) && Koina::IsProcessOfOwnConfigDir(entry.th32ProcessID);
}

// A program that outlived an earlier client is followed as one this client started: its end by itself is
// told to whoever works here now.
void WatchRunningPrograms()
{
    Os::ProcessSnapshot snapshot = Os::CreateToolhelp32Snapshot();
    Os::PROCESSENTRY32 entry;
    for (bool more = Os::Process32First(snapshot, &entry); more; more = Os::Process32Next(snapshot, &entry)) {
        const QString name = entry.szExeFile;
        if ((name == kOwnProgram || name == kInstalledProgram) && IsOwnLocalVaultorProcess(entry))
            LocalVaultorStartWatch::WatchRunning(entry.th32ProcessID, Koina::LocalNvrErrorOutputPath());
    }
}
} // namespace

QString LocalVaultorProgramName()
{
    return kOwnProgram;
}

QString LocalVaultorServiceName()
{
    return kOwnService;
}

bool IsLocalVaultorProcessName(const QString& fileName)
{
    // Whole names: a program that merely contains one of them in its name is somebody else's.
    return fileName == kOwnProgram || fileName == kOwnService || fileName == kInstalledProgram
        || fileName == kInstalledService;
}

bool IsLocalVaultorRunning()
{
    Os::ProcessSnapshot snapshot = Os::CreateToolhelp32Snapshot();
    Os::PROCESSENTRY32 entry;
    for (bool more = Os::Process32First(snapshot, &entry); more; more = Os::Process32Next(snapshot, &entry)) {
        if (IsOwnLocalVaultorProcess(entry))
            return true;
    }
    return false;
}

QString LocalVaultorProgramPath()
{
    // Start-up makes the client's folder the current one.
    const QString beside = QDir::current().absoluteFilePath(QStringLiteral("../Vaultor/Vaultor"));
    if (IsExecutableFile(beside))
        return QDir::cleanPath(beside);
    const QString own = QDir::current().absoluteFilePath(kOwnProgram);
    if (IsExecutableFile(own))
        return own;
    if (QCoreApplication::instance()) {
        const QString ownBesideBinary = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(kOwnProgram);
        if (IsExecutableFile(ownBesideBinary))
            return ownBesideBinary;
    }
    return InstalledProgramPath();
}

QString InstalledProgramPath()
{
    // An empty or relative folder would make the path depend on wherever the caller happens to stand.
    const QString directory = InstallDirectory();
    if (directory.isEmpty() || QDir::isRelativePath(directory))
        return QString();
    return QDir::cleanPath(directory + QStringLiteral("/Vaultor/Vaultor"));
}

bool IsLocalVaultorInstalled()
{
    if (IsExecutableFile(InstalledProgramPath()))
        return true;
    // Our own program in the client's folder is an installed NVR too, or the page would never leave idle.
    if (IsExecutableFile(QDir::current().absoluteFilePath(kOwnProgram)))
        return true;
    return QCoreApplication::instance()
        && IsExecutableFile(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(kOwnProgram));
}

bool StopLocalVaultor()
{
    // A polite end request: the program closes its record files and its lock before it goes.
    LocalVaultorStartWatch::ForgetAll();
    bool opened = false;
    Os::ProcessSnapshot snapshot = Os::CreateToolhelp32Snapshot();
    Os::PROCESSENTRY32 entry;
    for (bool more = Os::Process32First(snapshot, &entry); more; more = Os::Process32Next(snapshot, &entry)) {
        if (!IsOwnLocalVaultorProcess(entry))
            continue;
        Os::ProcessHandle process = Os::OpenProcess(entry.th32ProcessID);
        if (!process)
            continue;
        if (Os::RequestProcessEnd(process))
            opened = true;
        Os::CloseHandle(process);
    }
    return opened;
}

bool WaitLocalVaultorEnded(int timeoutMs)
{
    constexpr int kStepMs = 100;
    for (int waited = 0; IsLocalVaultorRunning(); waited += kStepMs) {
        if (waited >= timeoutMs)
            return false;
        SleepMs(kStepMs);
    }
    return true;
}

bool StartLocalVaultor()
{
    if (IsLocalVaultorRunning()) {
        WatchRunningPrograms();
        return false;
    }
    const QString program = LocalVaultorProgramPath();
    if (program.isEmpty() || !IsExecutableFile(program))
        return false;
    // The program outlives the client, so it must not hold the client's terminal or pipes open: whoever
    // waits for the client's output to end would otherwise wait for the NVR program too. Its error output
    // goes to a file of its own, read when the program ends at once.
    // The one place the client makes the data folder: the operator asked for the start, and its error output
    // goes there.
    Koina::LocalNvrDataDir();
    const QString errorOutput = Koina::LocalNvrErrorOutputPath();
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(errorOutput);
    const QString socket = Koina::LocalNvrSocketPath();
    const QDateTime socketBefore = LocalVaultorStartWatch::SocketTime(socket);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return false;
    LocalVaultorStartWatch::Watch(pid, errorOutput, socket, socketBefore);
    return true;
}

void SleepMs(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(qMax(0, milliseconds)));
}
