#pragma once

#include <exception>
#include <string>

// An error of the authority database's SQLite wrapper: a result code and a text
// "<code name>[<code>]: <message>" of at most 255 bytes.
class ACSSQLite3Exception : public std::exception
{
public:
    // The wrapper's own code, for errors SQLite did not report.
    static constexpr int kWrapperError = 1000;

    // When releaseMessage is set, message was handed out by SQLite and is freed with sqlite3_free.
    ACSSQLite3Exception(int code, char* message, bool releaseMessage);
    ACSSQLite3Exception(int code, const char* message);
    ACSSQLite3Exception(const ACSSQLite3Exception& other) = default;
    ACSSQLite3Exception& operator=(const ACSSQLite3Exception& other) = default;
    ~ACSSQLite3Exception() override;

    int ErrorCode() const { return m_code; }
    const char* ErrorMessage() const { return m_text.c_str(); }
    const char* what() const noexcept override { return m_text.c_str(); }

    static const char* CodeName(int code);

private:
    int m_code = 0;
    std::string m_text;
};
