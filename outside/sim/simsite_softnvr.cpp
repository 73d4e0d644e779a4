// The software NVR of the site: not a box on the network but a program of this workstation, so it answers
// only while that program runs, and powering it off ends the program. The program is the one of the
// workstation's configuration folder: another folder's program is another installation's NVR.
#include <algorithm>
#include <csignal>
#include <sys/types.h>

#include <QSet>

#include "koina/configdirprocess.h"
#include "os/osprocess.h"
#include "sim/simsite.h"

namespace Sim {

bool Site::IsProgramRunning(const std::string& fileName)
{
    const QString wanted = QString::fromStdString(fileName);
    Os::ProcessSnapshot snapshot = Os::CreateToolhelp32Snapshot();
    Os::PROCESSENTRY32 entry;
    for (bool more = Os::Process32First(snapshot, &entry); more; more = Os::Process32Next(snapshot, &entry)) {
        if (entry.szExeFile == wanted && Koina::IsProcessOfOwnConfigDir(entry.th32ProcessID))
            return true;
    }
    return false;
}

bool Site::IsAnswering(const DeviceRecord& device)
{
    if (!device.online)
        return false;
    return device.processes.empty() || IsProgramRunning(device.processes.front());
}

bool Site::NvrVersion(const std::string& address, int port, const std::string& userName,
                      const std::string& password, int* version) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    for (const DeviceRecord& device : m_devices) {
        if (device.address != address || device.port != port || device.kind != DeviceKind::SoftwareNvr
            || !IsAnswering(device) || device.locked)
            continue;
        // A configuration query travels in a logged-in session: an unknown login gets no answer.
        const bool known = std::any_of(device.users.begin(), device.users.end(), [&](const SimUser& user) {
            return user.name == userName && user.password == password;
        });
        if (known) {
            if (version)
                *version = device.nvrVersion;
            return true;
        }
    }
    return false;
}

bool Site::PowerOffNvr(const std::string& address, int port, const std::string& userName,
                       const std::string& password)
{
    DeviceRecord device;
    if (!FindByAddress(address, port, &device) || device.kind != DeviceKind::SoftwareNvr)
        return false;
    if (CheckLogin(address, port, userName, password) != LoginOk)
        return false;
    // The programs end themselves on the request, as the real one shuts down its service and recorder.
    QSet<QString> names;
    for (const std::string& name : device.processes)
        names.insert(QString::fromStdString(name));
    Os::ProcessSnapshot snapshot = Os::CreateToolhelp32Snapshot();
    Os::PROCESSENTRY32 entry;
    for (bool more = Os::Process32First(snapshot, &entry); more; more = Os::Process32Next(snapshot, &entry)) {
        if (names.contains(entry.szExeFile) && Koina::IsProcessOfOwnConfigDir(entry.th32ProcessID))
            ::kill(static_cast<pid_t>(entry.th32ProcessID), SIGTERM);
    }
    return true;
}

bool Site::SetNvrVersion(const std::string& serialNumber, int version)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device)
        return false;
    device->nvrVersion = version;
    return true;
}

} // namespace Sim
