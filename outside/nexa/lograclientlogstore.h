#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace Nexa {

struct ClientLogInfo;

// The client's own log on disk: one row per record in an SQLite file of the log folder, so that logins,
// logouts and operations of earlier runs can be searched. Every value of a query is bound, never spliced
// into the statement. Thread-safe.
class CClientLogStore
{
public:
    static const char* const FileName; // "ClientLog.db"

    CClientLogStore();
    ~CClientLogStore();
    CClientLogStore(const CClientLogStore&) = delete;
    CClientLogStore& operator=(const CClientLogStore&) = delete;

    // Opens (creating when missing) the store in the folder (UTF-8). A file that is not a readable store
    // is moved aside under a new name and a fresh one is started, so that logging goes on.
    bool Open(const std::string& folder);
    void Close();
    bool IsOpen() const;

    // Drops every record older than the cut-off (seconds since 1970), now and on every later Open.
    bool SetKeepFrom(int64_t oldestSecs);
    bool Write(const ClientLogInfo& info);

    // Records with start <= time <= end, of the listed types (null: any type), whose user, type text,
    // device, channel or detail holds the keyword (null or empty: any) as a plain substring, letters of
    // either case; newest first (by
    // time, then by arrival), so that the first page is the latest. From the offset on, at most count of them (0: all), as new records under the
    // keys 0, 1, ...; a record the map held under such a key is deleted.
    bool Query(int64_t start, int64_t end, const char* keyword, const std::map<int32_t, int32_t>* types,
               int32_t offset, int32_t count, std::map<int32_t, ClientLogInfo*>& result);
    bool Count(int64_t start, int64_t end, const char* keyword, const std::map<int32_t, int32_t>* types,
               int32_t& count);

private:
    // SQLITE_OK, or the code that made opening fail.
    int OpenLocked(const std::string& path);
    bool PurgeLocked();
    bool InsertLocked(const ClientLogInfo& info);

    // The word index of the record texts (lograclientlogstore_textindex.cpp).
    // Makes the index's tables, starting the index afresh in a store an older version has indexed.
    static bool CreateTextIndex(sqlite3* db);
    // Takes the records about to be dropped (time before the cut-off) out of the index.
    bool UnindexOldLocked(int64_t before);
    // Brings the text index up to the records written meanwhile; false when the keyword is to be matched
    // without it (too short for it, no index, or the index could not be brought up).
    bool UseTextIndexLocked(const char* keyword);
    // The ids of the records of a keyword search through the text index, in the order of the result: one
    // pass finds them for the count and every page of the same search, until anything is written.
    const std::vector<int64_t>* KeywordMatchesLocked(int64_t start, int64_t end, const char* keyword,
                                                     const std::map<int32_t, int32_t>* types);
    bool FindMatchesLocked(const char* keyword, int64_t start, int64_t end, const std::vector<int32_t>* types,
                           std::vector<int64_t>& ids);
    int64_t DataVersionLocked() const;

    // The ids of the last keyword search and what they were found for.
    struct KeywordMatches
    {
        bool valid = false;
        int64_t start = 0;
        int64_t end = 0;
        std::string keyword;
        bool anyType = true;
        std::vector<int32_t> types;
        uint64_t generation = 0;
        int64_t dataVersion = 0;
        std::vector<int64_t> ids;
    };

    mutable std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    std::string m_path;
    // Counts every change through this store; with the file's data version (changes of other connections)
    // it tells whether the kept matches still hold.
    uint64_t m_generation = 0;
    std::unique_ptr<KeywordMatches> m_matches;
    int64_t m_keepFrom = 0;
    bool m_textIndex = false;
};

} // namespace Nexa
