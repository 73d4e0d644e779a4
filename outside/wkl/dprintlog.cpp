#include "wkl/dprintlog.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/time.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace wkl {

DPrintLog* DPrintLog::instance()
{
    static DPrintLog log;
    return &log;
}

void DPrintLog::SetLevel(int level)
{
    m_level = level;
}

int DPrintLog::GetLevel() const
{
    return m_level;
}

void DPrintLog::SetFile(const char* path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_file = path ? path : "";
}

std::string DPrintLog::GetFile() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_file;
}

void DPrintLog::Log(const char* file, int line, const char* function, const char* module, int level,
                    const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogV(file, line, function, module, level, format, args);
    va_end(args);
}

void DPrintLog::LogV(const char* file, int line, const char* function, const char* module, int level,
                     const char* format, va_list args)
{
    if (level < m_level.load(std::memory_order_relaxed))
        return;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        path = m_file;
    }
    char text[2048];
    vsnprintf(text, sizeof text, format ? format : "", args);

    timeval tv{};
    gettimeofday(&tv, nullptr);
    tm local{};
    localtime_r(&tv.tv_sec, &local);
    const char* base = file ? strrchr(file, '/') : nullptr;
    base = base ? base + 1 : (file ? file : "");

    char lineText[2400];
    snprintf(lineText, sizeof lineText, "[%02d%02d %02d:%02d:%02d.%03d][%d][%s:%d %s]%s%s %s\n",
             local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
             int(tv.tv_usec / 1000), level, base, line, function ? function : "",
             (module && *module) ? " " : "", module ? module : "", text);

    std::lock_guard<std::mutex> lock(m_mutex);
    if (!path.empty()) {
        if (FILE* f = fopen(path.c_str(), "a")) {
            fputs(lineText, f);
            fclose(f);
        }
    }
    if (getenv("KORVANE_QUIET_LOG") == nullptr)
        fputs(lineText, stderr);
}

} // namespace wkl
