#pragma once

#include <string>

struct sqlite3;

namespace MeridLogic {

// One connection to the intercom module's "VideoTalk.db" for the length of a call, with the caller's
// tables made. A read (create false) of a missing file creates nothing and leaves Db() null, as does a
// file that cannot be opened (logged under the store's name).
class VideoTalkDbConnection
{
public:
    VideoTalkDbConnection(const std::string& path, bool create, const char* createSql, const char* storeName);
    ~VideoTalkDbConnection();
    VideoTalkDbConnection(const VideoTalkDbConnection&) = delete;
    VideoTalkDbConnection& operator=(const VideoTalkDbConnection&) = delete;
    sqlite3* Db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

} // namespace MeridLogic
