#pragma once

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string>

namespace wkl {

// The base library's print log: one line per call, to stderr and, once SetFile has been given a path,
// to that file. Levels: the lower the number, the more is written (2 debug, 4 information, 6 error).
class DPrintLog
{
public:
    static DPrintLog* instance();

    void SetLevel(int level);
    int GetLevel() const;
    // Path in the local 8-bit code page (UTF-8 here); null stops writing to a file.
    void SetFile(const char* path);
    std::string GetFile() const;

    void Log(const char* file, int line, const char* function, const char* module, int level,
             const char* format, ...) __attribute__((format(printf, 7, 8)));
    void LogV(const char* file, int line, const char* function, const char* module, int level,
              const char* format, va_list args);

private:
    DPrintLog() = default;
    mutable std::mutex m_mutex;
    // Read without the mutex: the many lines below the level cost the threads that log them no wait.
    std::atomic<int> m_level{4};
    std::string m_file;
};

} // namespace wkl

#define WKL_LOG(level, ...) \
    ::wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, __func__, "", (level), __VA_ARGS__)
#define WKL_INFO(...) WKL_LOG(4, __VA_ARGS__)
#define WKL_ERROR(...) WKL_LOG(6, __VA_ARGS__)
