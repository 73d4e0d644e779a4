/*
 * Turns a result code and a message into one bounded text when the exception is constructed. The
 * object holds that text itself, so the message need not outlive the constructor and one allocated
 * by SQLite can be freed there.
 */
#include "acssqlite3exception.h"

#include <sqlite3.h>

#include <cstdio>

namespace {
constexpr std::size_t kMaxTextBytes = 255;

std::string ComposeText(int code, const char* message)
{
    char buffer[kMaxTextBytes + 1];
    // A longer text is cut at 255 bytes and still terminated. Code 1000 with "Database not open"
    // gives "CPPSQLITE_ERROR[1000]: Database not open".
    std::snprintf(buffer, sizeof buffer, "%s[%d]: %s", ACSSQLite3Exception::CodeName(code), code,
                  message ? message : "");
    return std::string(buffer);
}
} // namespace

ACSSQLite3Exception::ACSSQLite3Exception(int code, char* message, bool releaseMessage)
    : m_code(code), m_text(ComposeText(code, message))
{
    // The text was already composed in the initializer list, so nothing refers to the message any
    // more.
    if (releaseMessage && message)
        sqlite3_free(message);
}

ACSSQLite3Exception::ACSSQLite3Exception(int code, const char* message)
    : m_code(code), m_text(ComposeText(code, message))
{
}

ACSSQLite3Exception::~ACSSQLite3Exception() = default;

const char* ACSSQLite3Exception::CodeName(int code)
{
    // The position is the code, so the order must not change: entry 5 is SQLITE_BUSY, entry 19
    // SQLITE_CONSTRAINT.
    static const char* const kNames[] = {
        "SQLITE_OK",       "SQLITE_ERROR",    "SQLITE_INTERNAL",  "SQLITE_PERM",     "SQLITE_ABORT",
        "SQLITE_BUSY",     "SQLITE_LOCKED",   "SQLITE_NOMEM",     "SQLITE_READONLY", "SQLITE_INTERRUPT",
        "SQLITE_IOERR",    "SQLITE_CORRUPT",  "SQLITE_NOTFOUND",  "SQLITE_FULL",     "SQLITE_CANTOPEN",
        "SQLITE_PROTOCOL", "SQLITE_EMPTY",    "SQLITE_SCHEMA",    "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT",
        "SQLITE_MISMATCH", "SQLITE_MISUSE",   "SQLITE_NOLFS",     "SQLITE_AUTH",     "SQLITE_FORMAT",
        "SQLITE_RANGE"};
    if (code >= 0 && code < static_cast<int>(sizeof kNames / sizeof kNames[0]))
        return kNames[code];
    // These codes lie beyond the table. Extended result codes are not resolved and end as
    // "UNKNOWN_ERROR".
    switch (code) {
    case SQLITE_ROW:
        return "SQLITE_ROW";
    case SQLITE_DONE:
        return "SQLITE_DONE";
    case kWrapperError:
        return "CPPSQLITE_ERROR";
    default:
        return "UNKNOWN_ERROR";
    }
}
