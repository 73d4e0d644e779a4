// The local software NVR program as far as the client needs it today: it starts, stays up until it is
// asked to stop (SIGTERM or SIGINT) and then ends with exit code 0. Its recording service is not part
// of this program yet.
#include <csignal>
#include <cstdio>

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
    int received = 0;
    while (sigwait(&stopSignals, &received) != 0) {
    }
    return 0;
}
