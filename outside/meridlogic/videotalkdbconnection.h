#pragma once

#include <string>

#include "koina/sqlitestorecheck.h"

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

    // What makes a database the intercom module's: one of the tables its stores make (each store makes
    // its own when it first opens the file). Another program's database in its place is set aside.
    static Koina::SqliteStoreRule StoreRule();

private:
    sqlite3* m_db = nullptr;
};

} // namespace MeridLogic
