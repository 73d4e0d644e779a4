// The local software NVR program as far as the client needs it today: it starts its service program
// ("LocalWardex" beside it), stays up until it is asked to stop (SIGTERM or SIGINT), then stops its service
// and ends with exit code 0. Its recording is not part of this program yet.
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const char kServiceName[] = "LocalWardex";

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
} // namespace

int main()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Blocked first, so a stop request that arrives before sigwait is kept pending, not lost.
    if (sigprocmask(SIG_BLOCK, &stopSignals, nullptr) != 0) {
        std::perror("LocalVaultor: sigprocmask");
        return 1;
    }
    const pid_t service = StartService(stopSignals);
    int received = 0;
    while (sigwait(&stopSignals, &received) != 0) {
    }
    if (service > 0) {
        kill(service, SIGTERM);
        waitpid(service, nullptr, 0);
    }
    return 0;
}
