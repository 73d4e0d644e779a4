#include "ZR_API/zr_os.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "ZR_API/zr_log.h"

// Shared by the thread and its handle: the last of the two to let go deletes it, so a handle may be
// closed while the thread still runs and a thread may end before its handle is closed.
struct ZR_ThreadObject
{
    ZR_ThreadRoutine routine = nullptr;
    void* argument = nullptr;
    std::atomic<int> refs{2};

    std::mutex mutex;
    std::condition_variable changed;
    ZR_ThreadId tid = 0;
    bool started = false;
    bool suspended = false;
    bool finished = false;
    unsigned exitCode = 0;
};

namespace {

thread_local ZR_ThreadObject* t_currentThread = nullptr;

void Release(ZR_ThreadObject* thread)
{
    if (thread->refs.fetch_sub(1) == 1)
        delete thread;
}

// Marks the thread finished however it leaves: by returning, or through ZR_ExitThread, whose
// pthread_exit unwinds the stack and so runs this destructor.
struct FinishGuard
{
    ZR_ThreadObject* thread;
    ~FinishGuard()
    {
        {
            std::lock_guard<std::mutex> lock(thread->mutex);
            thread->finished = true;
        }
        thread->changed.notify_all();
        t_currentThread = nullptr;
        Release(thread);
    }
};

void* ThreadMain(void* raw)
{
    auto* thread = static_cast<ZR_ThreadObject*>(raw);
    t_currentThread = thread;
    FinishGuard guard{thread};
    {
        std::unique_lock<std::mutex> lock(thread->mutex);
        thread->tid = ZR_ThreadId(gettid());
        thread->started = true;
        thread->changed.notify_all();
        thread->changed.wait(lock, [thread] { return !thread->suspended; });
    }
    const unsigned code = thread->routine(thread->argument);
    std::lock_guard<std::mutex> lock(thread->mutex);
    thread->exitCode = code;
    return nullptr;
}

// Priorities are relative to the process, as nice values are: each step is five nice steps.
int NiceFor(int priority)
{
    int base = 0;
    errno = 0;
    const int processNice = getpriority(PRIO_PROCESS, getpid());
    if (errno == 0)
        base = processNice;
    return std::clamp(base - priority * 5, -20, 19);
}

} // namespace

int ZR_CreateThread(ZR_ThreadRoutine routine, void* argument, unsigned flags, ZR_ThreadId* threadId,
                    ZR_ThreadHandle* handle, int priority, unsigned stackSize)
{
    if (!routine)
        return -1;
    const bool withPriority = priority != ZR_THREAD_PRIORITY_DEFAULT;
    auto* thread = new ZR_ThreadObject;
    thread->routine = routine;
    thread->argument = argument;
    // The priority is set while the thread waits, so its routine runs with it from the start.
    thread->suspended = withPriority || (flags & ZR_CREATE_SUSPENDED) != 0;

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (stackSize > 0) {
        const long page = sysconf(_SC_PAGESIZE);
        size_t size = std::max<size_t>(stackSize, PTHREAD_STACK_MIN);
        size = (size + size_t(page) - 1) / size_t(page) * size_t(page);
        pthread_attr_setstacksize(&attributes, size);
    }
    pthread_t id;
    const int error = pthread_create(&id, &attributes, ThreadMain, thread);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        delete thread;
        ZR_LOG(3, "_beginthreadex failed, errno %d", error);
        return -1;
    }
    {
        std::unique_lock<std::mutex> lock(thread->mutex);
        thread->changed.wait(lock, [thread] { return thread->started; });
        if (threadId)
            *threadId = thread->tid;
    }
    if (withPriority) {
        ZR_SetThreadPriority(thread, priority);
        if (!(flags & ZR_CREATE_SUSPENDED))
            ZR_ResumeThread(thread);
    }
    if (handle)
        *handle = thread;
    else
        Release(thread);
    return 0;
}

int ZR_SetThreadPriority(ZR_ThreadHandle thread, int priority)
{
    if (!thread || priority < ZR_THREAD_PRIORITY_MIN || priority > ZR_THREAD_PRIORITY_MAX)
        return -1;
    ZR_ThreadId tid;
    {
        std::lock_guard<std::mutex> lock(thread->mutex);
        if (thread->finished)
            return -1;
        tid = thread->tid;
    }
    // Raising above the process's own level needs a privilege the client usually lacks: refused then.
    return setpriority(PRIO_PROCESS, id_t(tid), NiceFor(priority)) == 0 ? 0 : -1;
}

int ZR_ResumeThread(ZR_ThreadHandle thread)
{
    if (!thread)
        return -1;
    {
        std::lock_guard<std::mutex> lock(thread->mutex);
        thread->suspended = false;
    }
    thread->changed.notify_all();
    return 0;
}

int ZR_WaitThread(ZR_ThreadHandle thread, unsigned timeoutMs, unsigned* exitCode)
{
    if (!thread)
        return -1;
    std::unique_lock<std::mutex> lock(thread->mutex);
    auto done = [thread] { return thread->finished; };
    if (timeoutMs == 0xFFFFFFFFu)
        thread->changed.wait(lock, done);
    else if (!thread->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), done))
        return 1;
    if (exitCode)
        *exitCode = thread->exitCode;
    return 0;
}

int ZR_CloseThreadHandle(ZR_ThreadHandle thread)
{
    if (!thread)
        return -1;
    Release(thread);
    return 0;
}

void ZR_ExitThread(unsigned exitCode)
{
    if (ZR_ThreadObject* thread = t_currentThread) {
        std::lock_guard<std::mutex> lock(thread->mutex);
        thread->exitCode = exitCode;
    }
    pthread_exit(nullptr);
}

bool ZR_IsCurrentThread(ZR_ThreadId threadId)
{
    return threadId == ZR_GetCurrentThreadId();
}

ZR_ThreadId ZR_GetCurrentThreadId()
{
    return ZR_ThreadId(gettid());
}

unsigned long ZR_TlsAlloc(unsigned long* index)
{
    pthread_key_t key;
    const unsigned long result = pthread_key_create(&key, nullptr) == 0 ? key : ZR_TLS_OUT_OF_INDEXES;
    if (index)
        *index = result;
    return result;
}

void* ZR_TlsGetValue(unsigned long index)
{
    return pthread_getspecific(pthread_key_t(index));
}

bool ZR_TlsSetValue(unsigned long index, void* value)
{
    return pthread_setspecific(pthread_key_t(index), value) == 0;
}

bool ZR_TlsFree(unsigned long index)
{
    return pthread_key_delete(pthread_key_t(index)) == 0;
}

int ZR_Sleep(unsigned milliseconds)
{
    timespec left{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    return 0;
}

uint64_t ZR_GetTickCountMs()
{
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int ZR_GetLocalTime(ZR_LocalTime* time)
{
    if (!time)
        return -1;
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    time->year = local.tm_year + 1900;
    time->month = local.tm_mon + 1;
    time->dayOfWeek = local.tm_wday;
    time->day = local.tm_mday;
    time->hour = local.tm_hour;
    time->minute = local.tm_min;
    time->second = local.tm_sec;
    time->milliseconds = int(now.tv_usec / 1000);
    return 0;
}

int ZR_InitCriticalSection(ZR_CriticalSection* section)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&section->mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
    return 0;
}

int ZR_DeleteCriticalSection(ZR_CriticalSection* section)
{
    pthread_mutex_destroy(&section->mutex);
    return 0;
}

int ZR_EnterCriticalSection(ZR_CriticalSection* section)
{
    pthread_mutex_lock(&section->mutex);
    return 0;
}

int ZR_LeaveCriticalSection(ZR_CriticalSection* section)
{
    pthread_mutex_unlock(&section->mutex);
    return 0;
}

int ZR_LockInit(ZR_Lock* lock)
{
    lock->deleted = false;
    return ZR_InitCriticalSection(&lock->section);
}

int ZR_LockDestroy(ZR_Lock* lock)
{
    if (!lock->deleted) {
        lock->deleted = true;
        ZR_DeleteCriticalSection(&lock->section);
    }
    return 0;
}

int ZR_Snprintf(char* buffer, int size, const char* format, ...)
{
    if (!buffer || size < 1)
        return -1;
    va_list args;
    va_start(args, format);
    const int written = vsnprintf(buffer, size_t(size), format ? format : "", args);
    va_end(args);
    if (written < 0) {
        buffer[0] = '\0';
        return -1;
    }
    return std::min(written, size - 1);
}

size_t ZR_StrCopyN(char* destination, size_t size, const char* source, size_t count)
{
    if (!destination || size == 0)
        return 0;
    if (!source) {
        destination[0] = '\0';
        return 0;
    }
    const size_t length = strnlen(source, std::min(size - 1, count));
    memcpy(destination, source, length);
    destination[length] = '\0';
    return length;
}

size_t ZR_StrCopy(char* destination, const char* source, size_t size)
{
    return ZR_StrCopyN(destination, size, source, size);
}

size_t ZR_StrCat(char* destination, const char* source, size_t size)
{
    if (!destination || !source || size == 0)
        return 0;
    const size_t used = strnlen(destination, size - 1);
    if (used >= size - 1) {
        destination[size - 1] = '\0';
        return 0;
    }
    return ZR_StrCopyN(destination + used, size - used, source, size - used - 1);
}

bool ZR_MakeDirs(const char* path)
{
    if (!path)
        return false;
    const std::string text(path, strnlen(path, 4095));
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '/' && text[i] != '\\')
            continue;
        if (i == 0)
            continue; // the root itself
        std::string folder = text.substr(0, i);
        std::replace(folder.begin(), folder.end(), '\\', '/');
        struct stat info{};
        if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return false;
    }
    return true;
}
