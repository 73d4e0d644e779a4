#pragma once

#include <cstdarg>

#include "ZR_API/zr_os.h"

// The process-wide log writer of this layer: one line per call, appended to a file per calendar day
// ("<prefix>-YYYY-MM-DD.log"). It starts dormant (no prefix, no echo), so lines go nowhere until a
// prefix or an echo is set.
struct ZR_Log
{
    bool console = false;  // also write each line to the standard error stream
    bool debugger = false; // also write each line to standard error while a debugger is attached
    int year = 0;
    int month = 0;
    int day = 0;
    int minLevel = 2;
    char prefix[2048] = {};
    int file = -1; // descriptor of the open day file
    ZR_CriticalSection lock;
    bool lockDeleted = false;

    ZR_Log();
    ~ZR_Log();
    ZR_Log(const ZR_Log&) = delete;
    ZR_Log& operator=(const ZR_Log&) = delete;
};

// Levels: 0 "[]", 1 "[DEBUG]", 2 "[INFO]", 3 "[ERR]".
enum ZR_LogLevel { ZR_LOG_NONE = 0, ZR_LOG_DEBUG = 1, ZR_LOG_INFO = 2, ZR_LOG_ERR = 3 };

struct ZR_LogLocation
{
    const char* file;
    int line;
    int level;
};

ZR_Log* ZR_LogGet();
int ZR_LogInit();
// -1 and nothing changed for a null or empty prefix or when its folders cannot be made.
int ZR_LogSetPath(const char* prefix);
int ZR_LogSetConsole(bool on);
int ZR_LogSetDebugger(bool on);
int ZR_LogSetLevel(int level);
int ZR_LogClose();
int ZR_LogUninit();
// Returns the number of characters of the line (0 when the line was dropped or went nowhere).
int ZR_LogPrintf(const char* file, int line, int level, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int ZR_LogAt(const ZR_LogLocation& where, const char* format, ...) __attribute__((format(printf, 2, 3)));
int ZR_LogV(const char* file, int line, int level, const char* format, va_list args);

#define ZR_LOG(level, ...) ZR_LogAt(ZR_LogLocation{__FILE__, __LINE__, (level)}, __VA_ARGS__)
