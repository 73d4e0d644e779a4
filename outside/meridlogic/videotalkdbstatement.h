#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace MeridLogic {

// A prepared statement of the intercom module's "VideoTalk.db", finalised however the call ends. A null
// connection or SQL that does not prepare (logged) leaves it not Ok(); every other call then does nothing.
class VideoTalkDbStatement
{
public:
    VideoTalkDbStatement(sqlite3* db, const char* sql);
    ~VideoTalkDbStatement();
    VideoTalkDbStatement(const VideoTalkDbStatement&) = delete;
    VideoTalkDbStatement& operator=(const VideoTalkDbStatement&) = delete;

    bool Ok() const { return m_statement != nullptr; }
    void Bind(int index, const std::string& text);
    void Bind(int index, int64_t value);
    int Step();
    // Ready to run again with new values.
    void Reset();
    int64_t Int(int column) const;
    std::string Text(int column) const;

private:
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace MeridLogic
