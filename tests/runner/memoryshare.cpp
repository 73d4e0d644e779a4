// korvane-memory-share <slots> <program> [arguments...]
//
// Takes <slots> of the machine's share of memory for tests (slots of 100 MB), then runs <program> and ends
// with its status. The share is one System V semaphore that every test run on the machine draws from,
// whichever clone, build or suite it belongs to: CTest's own resources count only within one `ctest` run, and
// two suites started at once would each size themselves from the same free memory and, together, take more
// than the machine has. Drawn with SEM_UNDO, the slots come back when this program ends, however it ends,
// killed included, so nothing stays behind to hand them back; the program it runs ends with it.
//
// A share is only as good as what the programs declare: the highest resident memory of the program (and of
// what it ran and waited for) is told when it passes what was declared, and written to
// KORVANE_MEMORY_PEAK_FILE when that is set ("<peak MB> <declared MB>"), for a look over a whole suite.
//
// The share holds what the machine has less a reserve for the desktops, builds and servers beside the tests.
// A program that asks for more than the whole share gets the whole share, so that it still runs, alone.
// KORVANE_MEMORY_SHARE_KEY names another semaphore (a test of this program), KORVANE_MEMORY_SHARE_SLOTS the
// size of one made anew.

#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/sem.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace {

// "Kvt" and the layout's version: a semaphore of another layout or size is never read as this one.
constexpr key_t kShareKey = 0x4b767402;
constexpr long kSlotMb = 100;
constexpr int kShare = 0;   // what is left to take
constexpr int kTotal = 1;   // what the share holds, set once by whoever made it
constexpr int kMostSlots = 32000;  // a semaphore holds at most 32767

union SemaphoreArgument
{
    int val;
    semid_ds* buf;
    unsigned short* array;
};

long MemInfoMb(const char* field)
{
    std::ifstream meminfo("/proc/meminfo");
    std::string name;
    long kb = 0;
    std::string unit;
    while (meminfo >> name >> kb >> unit) {
        if (name == field)
            return kb / 1024;
    }
    return 0;
}

long Number(const char* text, int base)
{
    if (text == nullptr || *text == '\0')
        return -1;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, base);
    return errno != 0 || *end != '\0' || value < 0 ? -1 : value;
}

int ShareSlots()
{
    const long given = Number(std::getenv("KORVANE_MEMORY_SHARE_SLOTS"), 10);
    if (given > 0)
        return int(given > kMostSlots ? kMostSlots : given);
    const long totalMb = MemInfoMb("MemTotal:");
    // Xvfb and window managers, CTest, the desktop, and the compilers of a build beside (which take from
    // the memory free when they start, scripts/build.sh).
    const long reserveMb = totalMb / 5 > 4096 ? totalMb / 5 : 4096;
    const long slots = (totalMb - reserveMb) / kSlotMb;
    if (slots < 1)
        return 1;
    return int(slots > kMostSlots ? kMostSlots : slots);
}

key_t ShareKey()
{
    const long given = Number(std::getenv("KORVANE_MEMORY_SHARE_KEY"), 0);
    return given > 0 ? key_t(given) : kShareKey;
}

// The share's semaphore, made and filled by the first that asks. Whoever made it fills it after setting its
// total; the others wait for that fill (the semaphore's time of last operation stops being zero), and take
// a set whose maker died before filling it away and make it again.
int OpenShare()
{
    const key_t key = ShareKey();
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int made = semget(key, 2, IPC_CREAT | IPC_EXCL | 0666);
        if (made >= 0) {
            SemaphoreArgument total{};
            total.val = ShareSlots();
            sembuf fill{kShare, short(total.val), 0};
            if (semctl(made, kTotal, SETVAL, total) != 0 || semop(made, &fill, 1) != 0) {
                std::fprintf(stderr, "korvane-memory-share: cannot fill the share: %s\n", std::strerror(errno));
                semctl(made, 0, IPC_RMID);
                return -1;
            }
            return made;
        }
        if (errno != EEXIST) {
            std::fprintf(stderr, "korvane-memory-share: cannot make the share: %s\n", std::strerror(errno));
            return -1;
        }
        const int found = semget(key, 2, 0);
        if (found < 0)
            continue;  // removed in between
        for (int tenth = 0; tenth < 300; ++tenth) {
            semid_ds state{};
            SemaphoreArgument argument{};
            argument.buf = &state;
            if (semctl(found, 0, IPC_STAT, argument) != 0)
                break;
            if (state.sem_otime != 0)
                return found;
            usleep(100000);
        }
        semctl(found, 0, IPC_RMID);
    }
    std::fprintf(stderr, "korvane-memory-share: the share is being made and removed over and over\n");
    return -1;
}

enum class Taken { Yes, Removed, Failed };

// Blocks until the slots are taken. Told once a wait grows long, so that a slow run says why.
Taken Take(int share, int slots)
{
    const int total = semctl(share, kTotal, GETVAL);
    if (total < 0)
        return errno == EIDRM || errno == EINVAL ? Taken::Removed : Taken::Failed;
    const int need = slots < total ? slots : total;
    if (need <= 0)
        return Taken::Yes;
    sembuf take{kShare, short(-need), SEM_UNDO};
    const time_t start = std::time(nullptr);
    bool told = false;
    for (;;) {
        timespec step{2, 0};
        if (semtimedop(share, &take, 1, &step) == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno == EIDRM || errno == EINVAL)
            return Taken::Removed;
        if (errno != EAGAIN) {
            std::fprintf(stderr, "korvane-memory-share: cannot take from the share: %s\n", std::strerror(errno));
            return Taken::Failed;
        }
        if (!told) {
            std::fprintf(stderr,
                         "korvane-memory-share: waiting for %d MB of the tests' %d MB on this machine (%d MB not "
                         "taken now)\n",
                         int(need * kSlotMb), int(total * kSlotMb),
                         int(semctl(share, kShare, GETVAL) * kSlotMb));
            told = true;
        }
    }
    if (told)
        std::fprintf(stderr, "korvane-memory-share: took %d MB after %ld s\n", int(need * kSlotMb),
                     long(std::time(nullptr) - start));
    return Taken::Yes;
}

volatile sig_atomic_t g_child = 0;

// What ends this program ends the one it runs: CTest's or a terminal's signal reaches the test.
void Forward(int signal)
{
    if (g_child > 0)
        kill(pid_t(g_child), signal);
}

void TellPeak(int declaredSlots)
{
    rusage usage{};
    if (getrusage(RUSAGE_CHILDREN, &usage) != 0)
        return;
    const long peakMb = usage.ru_maxrss / 1024;
    const long declaredMb = declaredSlots * kSlotMb;
    if (declaredSlots > 0 && peakMb > declaredMb)
        std::fprintf(stderr, "korvane-memory-share: the program took up to %ld MB, more than the %ld MB it declared\n",
                     peakMb, declaredMb);
    const char* file = std::getenv("KORVANE_MEMORY_PEAK_FILE");
    if (file != nullptr && *file != '\0') {
        if (FILE* out = std::fopen(file, "w")) {
            std::fprintf(out, "%ld %ld\n", peakMb, declaredMb);
            std::fclose(out);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const long slots = argc >= 3 ? Number(argv[1], 10) : -1;
    if (slots < 0) {
        std::fprintf(stderr, "usage: korvane-memory-share <slots of %ld MB> <program> [arguments...]\n", kSlotMb);
        return 2;
    }
    const int asked = int(slots > kMostSlots ? kMostSlots : slots);
    // A share removed while waiting (by hand, with ipcrm) is made again.
    for (Taken taken = asked > 0 ? Taken::Removed : Taken::Yes; taken != Taken::Yes;) {
        const int share = OpenShare();
        taken = share < 0 ? Taken::Failed : Take(share, asked);
        if (taken == Taken::Failed)
            return 2;
    }
    // A signal that comes before the program's number is known waits until it is, so that none is lost.
    sigset_t forwarded;
    sigemptyset(&forwarded);
    struct sigaction forward{};
    forward.sa_handler = Forward;
    sigemptyset(&forward.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        sigaddset(&forwarded, signal);
        sigaction(signal, &forward, nullptr);
    }
    sigset_t before;
    sigprocmask(SIG_BLOCK, &forwarded, &before);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "korvane-memory-share: cannot start %s: %s\n", argv[2], std::strerror(errno));
        return 2;
    }
    if (child == 0) {
        // The program goes with this one, so that it never runs on slots given back.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(2);
        struct sigaction plain{};
        plain.sa_handler = SIG_DFL;
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
            sigaction(signal, &plain, nullptr);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        unsetenv("KORVANE_MEMORY_PEAK_FILE");
        execvp(argv[2], argv + 2);
        std::fprintf(stderr, "korvane-memory-share: cannot run %s: %s\n", argv[2], std::strerror(errno));
        _exit(127);
    }
    g_child = child;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, "korvane-memory-share: lost %s: %s\n", argv[2], std::strerror(errno));
            return 2;
        }
    }
    TellPeak(asked);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}
