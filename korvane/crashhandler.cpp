#include "crashhandler.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>
#include <dirent.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Only async-signal-safe calls below this line may run inside the handler: no malloc, no stdio, no
// locale or time-zone lookups. Texts are assembled by hand into fixed buffers.

class CMiniDumperInstance
{
public:
    static CMiniDumper s_dumper;
};
CMiniDumper CMiniDumperInstance::s_dumper;

namespace {

constexpr size_t kReserveBytes = 209715200; // address space handed back just before a report is written
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr size_t kAltStackBytes = 64 * 1024;
alignas(16) char g_altStack[kAltStackBytes];

// A small fixed-size text that never allocates.
class RawText
{
public:
    RawText& Add(const char* text)
    {
        while (text && *text && m_length + 1 < sizeof m_text)
            m_text[m_length++] = *text++;
        m_text[m_length] = '\0';
        return *this;
    }
    RawText& Number(unsigned long long value, int minDigits = 1, int base = 10)
    {
        char digits[32];
        int count = 0;
        do {
            const int digit = int(value % unsigned(base));
            digits[count++] = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
            value /= unsigned(base);
        } while (value && count < int(sizeof digits));
        while (count < minDigits && count < int(sizeof digits))
            digits[count++] = '0';
        char reversed[2] = {0, 0};
        while (count > 0) {
            reversed[0] = digits[--count];
            Add(reversed);
        }
        return *this;
    }
    RawText& Signed(long long value)
    {
        if (value < 0) {
            Add("-");
            return Number(0ull - static_cast<unsigned long long>(value));
        }
        return Number(static_cast<unsigned long long>(value));
    }
    const char* Text() const { return m_text; }
    size_t Length() const { return m_length; }
    bool WriteTo(int fd) const
    {
        size_t done = 0;
        while (done < m_length) {
            const ssize_t n = write(fd, m_text + done, m_length - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }

private:
    char m_text[1024] = {};
    size_t m_length = 0;
};

void Print(const char* text)
{
    RawText().Add(text).WriteTo(STDOUT_FILENO);
}

const char* SignalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "signal";
    }
}

struct CivilTime
{
    long long year;
    unsigned month, day, hour, minute, second;
};

// Days since 1970-01-01 to a calendar date (proleptic Gregorian), without the C library's time-zone
// machinery, which is not safe inside a signal handler.
CivilTime ToCivil(long long seconds)
{
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    CivilTime civil{};
    civil.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    civil.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    civil.year = (long long)yearOfEra + era * 400 + (civil.month <= 2 ? 1 : 0);
    civil.hour = unsigned(rest / 3600);
    civil.minute = unsigned(rest % 3600 / 60);
    civil.second = unsigned(rest % 60);
    return civil;
}

bool AllDigits(const char* text, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

// Serialises threads that fail at the same moment: the first writes the report and ends the process,
// the others wait for that. Holds the id of the thread that is writing, 0 when none.
std::atomic<pid_t> g_dumpingThread{0};

void RestoreDefaultAndRaise(int signalNumber)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
    // Blocked while this handler runs; delivered with the default action (end, core) as it returns.
    raise(signalNumber);
}

void my_exception_handle(int signalNumber, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    const pid_t self = gettid();
    pid_t expected = 0;
    if (!g_dumpingThread.compare_exchange_strong(expected, self)) {
        if (expected == self) {
            // Failed again while writing the report: give up on it.
            RestoreDefaultAndRaise(signalNumber);
            return;
        }
        for (;;)
            pause();
    }
    Print("enter my_exception_handle handle\n");
    CMiniDumper::GetInstance()->DoMiniDump(signalNumber, info);
    errno = savedErrno;
    RestoreDefaultAndRaise(signalNumber);
}

// The address sanitizer starts every thread itself, on a signal stack of its own, and is not to be wrapped.
#if !defined(__SANITIZE_ADDRESS__)
#define KORVANE_WRAPS_THREAD_START 1
// Set once the handlers are in: from then on every thread started gets a signal stack of its own.
std::atomic<bool> g_giveThreadsAltStacks{false};
pthread_once_t g_altStackKeyOnce = PTHREAD_ONCE_INIT;
pthread_key_t g_altStackKey;

void ReleaseThreadAltStack(void* region)
{
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    munmap(region, kAltStackBytes);
}

void MakeAltStackKey()
{
    pthread_key_create(&g_altStackKey, ReleaseThreadAltStack);
}

// A stack overflow is reported only from a stack of its own, and a signal stack belongs to one thread.
void GiveThisThreadAltStack()
{
    void* region = mmap(nullptr, kAltStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (region == MAP_FAILED)
        return;
    stack_t altStack{};
    altStack.ss_sp = region;
    altStack.ss_size = kAltStackBytes;
    if (sigaltstack(&altStack, nullptr) != 0) {
        munmap(region, kAltStackBytes);
        return;
    }
    pthread_once(&g_altStackKeyOnce, MakeAltStackKey);
    // Handed back when the thread ends.
    pthread_setspecific(g_altStackKey, region);
}

struct ThreadStart
{
    void* (*routine)(void*);
    void* argument;
};

void* StartWithAltStack(void* raw)
{
    const ThreadStart start = *static_cast<ThreadStart*>(raw);
    delete static_cast<ThreadStart*>(raw);
    GiveThisThreadAltStack();
    return start.routine(start.argument);
}

using PthreadCreate = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
#endif

} // namespace

#ifdef KORVANE_WRAPS_THREAD_START
// Every thread of the process starts here: QThread, std::thread, the thread pools and the libraries' own
// workers alike, so each gets its signal stack before it runs anything.
extern "C" __attribute__((visibility("default"))) int pthread_create(pthread_t* thread, const pthread_attr_t* attr,
                                                                      void* (*routine)(void*), void* argument) noexcept
{
    static const PthreadCreate next = reinterpret_cast<PthreadCreate>(dlsym(RTLD_NEXT, "pthread_create"));
    if (!next)
        return EAGAIN;
    if (!g_giveThreadsAltStacks.load(std::memory_order_acquire))
        return next(thread, attr, routine, argument);
    auto* start = new (std::nothrow) ThreadStart{routine, argument};
    if (!start)
        return EAGAIN;
    const int result = next(thread, attr, StartWithAltStack, start);
    if (result != 0)
        delete start;
    return result;
}
#endif

CMiniDumper* CMiniDumper::GetInstance()
{
    return &CMiniDumperInstance::s_dumper;
}

CMiniDumper::~CMiniDumper()
{
    ReleaseReserve();
    if (m_folderFd >= 0)
        close(m_folderFd);
}

int CMiniDumper::Install(const char* dumpBaseName)
{
    const char* base = dumpBaseName ? dumpBaseName : " ";
    const size_t length = strnlen(base, sizeof m_baseName - 1);
    memcpy(m_baseName, base, length);
    m_baseName[length] = '\0';

    if (!getcwd(m_folder, sizeof m_folder))
        m_folder[0] = '\0';
    if (m_folderFd >= 0)
        close(m_folderFd);
    m_folderFd = open(m_folder[0] ? m_folder : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    tzset();
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    m_utcOffsetSeconds = local.tm_gmtoff;

    // The first backtrace() loads the unwinder, which allocates: do it now, not in the handler.
    void* frames[4];
    backtrace(frames, 4);

    // A stack of its own, so that a stack overflow of this thread can still be reported; the threads started
    // from now on get one each as they start.
    stack_t altStack{};
    altStack.ss_sp = g_altStack;
    altStack.ss_size = sizeof g_altStack;
    sigaltstack(&altStack, nullptr);
#ifdef KORVANE_WRAPS_THREAD_START
    g_giveThreadsAltStacks.store(true, std::memory_order_release);
#endif

    Reserve();

    struct sigaction action {};
    action.sa_sigaction = my_exception_handle;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kFatalSignals)
        sigaddset(&action.sa_mask, signalNumber);
    for (int signalNumber : kFatalSignals)
        sigaction(signalNumber, &action, nullptr);
    return 0;
}

void CMiniDumper::Reserve()
{
    if (m_reserve)
        return;
    void* region = mmap(nullptr, kReserveBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    m_reserve = region == MAP_FAILED ? nullptr : region;
}

void CMiniDumper::ReleaseReserve()
{
    if (m_reserve) {
        munmap(m_reserve, kReserveBytes);
        m_reserve = nullptr;
    }
}

void CMiniDumper::ReportError(const char* operation)
{
    const int error = errno;
    const char* text = strerrordesc_np(error);
    RawText line;
    line.Add(operation).Add(" failed, error: ");
    if (text)
        line.Add(text);
    else
        line.Add("error ").Signed(error);
    line.Add("\n").WriteTo(STDOUT_FILENO);
}

bool CMiniDumper::IsDumpName(const char* name, const char* baseName)
{
    const size_t baseLength = strlen(baseName);
    if (strncmp(name, baseName, baseLength) != 0)
        return false;
    const char* p = name + baseLength;
    // "-YYYYMMDD-HHMMSS-"
    if (p[0] != '-' || strnlen(p, 17) < 17 || !AllDigits(p + 1, 8) || p[9] != '-' || !AllDigits(p + 10, 6)
        || p[16] != '-')
        return false;
    p += 17;
    size_t digits = 0;
    while (p[digits] >= '0' && p[digits] <= '9')
        ++digits;
    return digits > 0 && strcmp(p + digits, ".dmp") == 0;
}

int CMiniDumper::DeleteOldDumps(const char* folder)
{
    const int fd = open(folder && *folder ? folder : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int result = DeleteOldDumpsAt(fd);
    close(fd);
    return result;
}

int CMiniDumper::DeleteOldDumpsAt(int folderFd)
{
    // Names are collected first and removed after the listing, so removal never disturbs it. Normally
    // there is one older report; the rest of a very full folder waits for the next report.
    static char names[64][256];
    int count = 0;
    alignas(8) static char entries[16384];
    if (lseek(folderFd, 0, SEEK_SET) < 0)
        return -1;
    for (;;) {
        const ssize_t bytes = getdents64(folderFd, entries, sizeof entries);
        if (bytes < 0)
            return -1;
        if (bytes == 0)
            break;
        for (ssize_t offset = 0; offset < bytes;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + offset);
            offset += entry->d_reclen;
            if (count >= 64 || !IsDumpName(entry->d_name, m_baseName) || strlen(entry->d_name) >= 256)
                continue;
            bool plainFile = entry->d_type == DT_REG;
            if (entry->d_type == DT_UNKNOWN) {
                struct stat info {};
                plainFile = fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
                            && S_ISREG(info.st_mode);
            }
            if (plainFile)
                strcpy(names[count++], entry->d_name);
        }
    }
    for (int i = 0; i < count; ++i) {
        if (unlinkat(folderFd, names[i], 0) != 0)
            RawText().Add("Delete exist dmp file ").Add(names[i]).Add(" failed!\n").WriteTo(STDOUT_FILENO);
    }
    return 0;
}

int CMiniDumper::CreateMiniDumpFile()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const CivilTime t = ToCivil((long long)now.tv_sec + m_utcOffsetSeconds);
    RawText name;
    name.Add(m_baseName).Add("-").Number((unsigned long long)t.year, 4).Number(t.month, 2).Number(t.day, 2);
    name.Add("-").Number(t.hour, 2).Number(t.minute, 2).Number(t.second, 2);
    name.Add("-").Signed(getpid()).Add(".dmp");
    const int folder = m_folderFd >= 0 ? m_folderFd : AT_FDCWD;
    m_dumpFile = openat(folder, name.Text(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_dumpFile < 0) {
        ReportError("CreateMiniDumpFile");
        return 1;
    }
    return 0;
}

int CMiniDumper::WriteMiniDumpFile(int signalNumber, const siginfo_t* info)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const CivilTime t = ToCivil((long long)now.tv_sec + m_utcOffsetSeconds);
    RawText head;
    head.Add("Korvane crash report\n");
    head.Add("signal: ").Signed(signalNumber).Add(" (").Add(SignalName(signalNumber)).Add(")\n");
    if (info) {
        head.Add("code: ").Signed(info->si_code).Add("\n");
        head.Add("address: 0x").Number(reinterpret_cast<unsigned long long>(info->si_addr), 16, 16).Add("\n");
    }
    head.Add("process: ").Signed(getpid()).Add("\n");
    head.Add("thread: ").Signed(gettid()).Add("\n");
    head.Add("time: ").Number((unsigned long long)t.year, 4).Add("-").Number(t.month, 2).Add("-");
    head.Number(t.day, 2).Add(" ").Number(t.hour, 2).Add(":").Number(t.minute, 2).Add(":");
    head.Number(t.second, 2).Add("\n");
    head.Add("folder: ").Add(m_folder).Add("\n");
    head.Add("backtrace:\n");
    bool written = head.WriteTo(m_dumpFile);

    void* frames[128];
    const int frameCount = backtrace(frames, 128);
    backtrace_symbols_fd(frames, frameCount, m_dumpFile);

    if (!written || fsync(m_dumpFile) != 0) {
        ReportError("WriteMiniDumpFile");
        return 1;
    }
    return 0;
}

int CMiniDumper::DoMiniDump(int signalNumber, const siginfo_t* info)
{
    DeleteOldDumpsAt(m_folderFd >= 0 ? m_folderFd : AT_FDCWD);
    if (CreateMiniDumpFile() != 0)
        return 1;
    ReleaseReserve();
    WriteMiniDumpFile(signalNumber, info);
    if (signalNumber == 0)
        Reserve(); // no fatal signal: the process goes on and may need the reserve again
    close(m_dumpFile);
    m_dumpFile = -1;
    Print("DoMiniDump OK...\n");
    return 1;
}
