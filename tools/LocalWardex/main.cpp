// The local software NVR's service as far as the client needs it: the NVR program starts it beside itself;
// it stays up until it is asked to stop (SIGTERM or SIGINT) or its NVR program ends, and then ends with
// exit code 0.
#include <csignal>
#include <cstdio>

int main()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    if (sigprocmask(SIG_BLOCK, &stopSignals, nullptr) != 0) {
        std::perror("LocalWardex: sigprocmask");
        return 1;
    }
    int received = 0;
    while (sigwait(&stopSignals, &received) != 0) {
    }
    return 0;
}
