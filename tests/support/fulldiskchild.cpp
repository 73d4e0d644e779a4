#include "support/fulldiskchild.h"

#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int kSucceeded = 0;
constexpr int kFailed = 1;
constexpr int kNoLimit = 3;
} // namespace

ChildOutcome RunWithFileSizeLimit(rlim_t bytes, const std::function<bool()>& work, int timeoutMs)
{
    // What is buffered now would otherwise be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
        return ChildOutcome::DidNotFinish;
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(kNoLimit);
        limit.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(kNoLimit);
        const bool done = work();
        std::fflush(stdout);
        std::fflush(stderr);
        // No exit handlers: they belong to the parent's state, which the child only copied.
        ::_exit(done ? kSucceeded : kFailed);
    }
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            break;
        if (ended < 0 || clock.elapsed() > timeoutMs) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return ChildOutcome::DidNotFinish;
        }
        QThread::msleep(5);
    }
    if (!WIFEXITED(status))
        return ChildOutcome::DidNotFinish;
    switch (WEXITSTATUS(status)) {
    case kSucceeded:
        return ChildOutcome::Succeeded;
    case kFailed:
        return ChildOutcome::Failed;
    case kNoLimit:
        return ChildOutcome::NoLimit;
    default:
        return ChildOutcome::DidNotFinish;
    }
}

const char* ChildOutcomeName(ChildOutcome outcome)
{
    switch (outcome) {
    case ChildOutcome::Succeeded:
        return "succeeded";
    case ChildOutcome::Failed:
        return "failed";
    case ChildOutcome::NoLimit:
        return "no file-size limit";
    case ChildOutcome::DidNotFinish:
        return "did not finish";
    }
    return "?";
}
