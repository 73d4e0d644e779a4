#include "ZR_API/zr_log.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

ZR_Log g_log;

constexpr int kLineBuffer = 4096;
// Head and message together; CR LF and the terminator follow.
constexpr int kLineText = 4092;

const char* LevelName(int level)
{
    static const char* const names[] = {"[]", "[DEBUG]", "[INFO]", "[ERR]"};
    return names[level];
}

bool DebuggerAttached()
{
    FILE* status = fopen("/proc/self/status", "re");
    if (!status)
        return false;
    char line[256];
    bool attached = false;
    while (fgets(line, sizeof line, status)) {
        if (strncmp(line, "TracerPid:", 10) == 0) {
            attached = atoi(line + 10) != 0;
            break;
        }
    }
    fclose(status);
    return attached;
}

bool NeedsNewFile(const ZR_Log& log, const ZR_LocalTime& now)
{
    return log.prefix[0] != '\0'
           && (log.file < 0 || log.day != now.day || log.month != now.month || log.year != now.year);
}

void CloseFile(ZR_Log& log)
{
    if (log.file >= 0) {
        close(log.file);
        log.file = -1;
    }
}

void OpenDayFile(ZR_Log& log, const ZR_LocalTime& now)
{
    ZR_EnterCriticalSection(&log.lock);
    if (NeedsNewFile(log, now)) {
        CloseFile(log);
        char path[2048 + 32];
        snprintf(path, sizeof path, "%s-%04d-%02d-%02d.log", log.prefix, now.year, now.month, now.day);
        const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0) {
            log.file = fd;
            log.year = now.year;
            log.month = now.month;
            log.day = now.day;
        }
    }
    ZR_LeaveCriticalSection(&log.lock);
}

const char* BaseName(const char* path)
{
    if (!path)
        return "";
    const char* base = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\')
            base = p + 1;
    }
    return base;
}

} // namespace

ZR_Log::ZR_Log()
{
    ZR_InitCriticalSection(&lock);
}

ZR_Log::~ZR_Log()
{
    ZR_LogUninit();
}

ZR_Log* ZR_LogGet()
{
    return &g_log;
}

int ZR_LogInit()
{
    ZR_Log& log = g_log;
    if (log.lockDeleted) {
        ZR_InitCriticalSection(&log.lock);
        log.lockDeleted = false;
    }
    ZR_EnterCriticalSection(&log.lock);
    log.console = false;
    log.debugger = false;
    log.year = log.month = log.day = 0;
    log.minLevel = ZR_LOG_INFO;
    log.prefix[0] = '\0';
    CloseFile(log);
    ZR_LeaveCriticalSection(&log.lock);
    return 0;
}

int ZR_LogSetPath(const char* prefix)
{
    if (!prefix || !*prefix || !ZR_MakeDirs(prefix))
        return -1;
    ZR_Log& log = g_log;
    ZR_EnterCriticalSection(&log.lock);
    CloseFile(log);
    ZR_StrCopy(log.prefix, prefix, sizeof log.prefix);
    ZR_LeaveCriticalSection(&log.lock);
    return 0;
}

int ZR_LogSetConsole(bool on)
{
    g_log.console = on;
    return 0;
}

int ZR_LogSetDebugger(bool on)
{
    g_log.debugger = on;
    return 0;
}

int ZR_LogSetLevel(int level)
{
    g_log.minLevel = level;
    return 0;
}

int ZR_LogClose()
{
    ZR_Log& log = g_log;
    log.console = false;
    log.debugger = false;
    if (log.lockDeleted)
        return 0;
    ZR_EnterCriticalSection(&log.lock);
    log.prefix[0] = '\0';
    CloseFile(log);
    ZR_LeaveCriticalSection(&log.lock);
    return 0;
}

int ZR_LogUninit()
{
    ZR_LogClose();
    ZR_Log& log = g_log;
    if (!log.lockDeleted) {
        log.lockDeleted = true;
        ZR_DeleteCriticalSection(&log.lock);
    }
    return 0;
}

int ZR_LogV(const char* file, int line, int level, const char* format, va_list args)
{
    ZR_Log& log = g_log;
    if (level < 0 || level > 3 || level < log.minLevel || log.lockDeleted)
        return 0;
    ZR_LocalTime now;
    ZR_GetLocalTime(&now);
    if (NeedsNewFile(log, now))
        OpenDayFile(log, now);
    const bool toDebugger = log.debugger && DebuggerAttached();
    if (!log.console && !toDebugger && log.file < 0)
        return 0;

    char text[kLineBuffer];
    int length = snprintf(text, kLineText + 1, "[%02d%02d %02d:%02d:%02d.%03d][%s:%d] TID %d %s", now.month,
                          now.day, now.hour, now.minute, now.second, now.milliseconds, BaseName(file), line,
                          int(ZR_GetCurrentThreadId()), LevelName(level));
    length = length < 0 ? 0 : (length > kLineText ? kLineText : length);
    if (length < kLineText) {
        const int message = vsnprintf(text + length, size_t(kLineText - length + 1), format ? format : "", args);
        if (message > 0)
            length += message > kLineText - length ? kLineText - length : message;
    }
    text[length++] = '\r';
    text[length++] = '\n';
    text[length] = '\0';

    if (log.console || toDebugger)
        fputs(text, stderr);
    // Writing under the lock keeps a day switch on another thread from closing the descriptor mid-write.
    ZR_EnterCriticalSection(&log.lock);
    if (log.file >= 0 && write(log.file, text, size_t(length)) < 0) {
        // A failed write is not reported: logging must never fail its caller.
    }
    ZR_LeaveCriticalSection(&log.lock);
    return length;
}

int ZR_LogPrintf(const char* file, int line, int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = ZR_LogV(file, line, level, format, args);
    va_end(args);
    return result;
}

int ZR_LogAt(const ZR_LogLocation& where, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = ZR_LogV(where.file, where.line, where.level, format, args);
    va_end(args);
    return result;
}
