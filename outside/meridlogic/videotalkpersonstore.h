#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "meridlogic/videotalkpersonrecords.h"

struct sqlite3;

namespace MeridLogic {

// The intercom residents and organisations, kept in the SQLite file "VideoTalk.db" of the configuration
// folder beside the contact remarks. Every statement binds its values; ids are the tables' row numbers,
// never handed out twice (a resident stored again after a failed deletion gets a new one). One connection
// is kept while the file stays the same, so that an import of thousands of residents does not reopen and
// check the store for each; a new configuration folder, or the file replaced or removed, opens it afresh.
class VideoTalkPersonStore
{
public:
    // The store in that folder (empty: the client's configuration folder, read at each call).
    explicit VideoTalkPersonStore(std::string folder = std::string());
    ~VideoTalkPersonStore();
    VideoTalkPersonStore(const VideoTalkPersonStore&) = delete;
    VideoTalkPersonStore& operator=(const VideoTalkPersonStore&) = delete;

    // The answers of IVideoTalkManager's resident and organisation calls (ilogicmodules.h).
    int GetOrganizations(int64_t parentId, std::vector<VideoTalkOrganization_t>* list);
    int64_t AddOrganization(VideoTalkOrganization_t* org);
    int UpdateOrganization(const VideoTalkOrganization_t* org);
    int DeleteOrganization(int64_t id);
    int GetPersons(int64_t organizationId, std::vector<VideoTalkPerson_t>* list);
    int64_t AddPerson(VideoTalkPerson_t* person);
    int UpdatePerson(const VideoTalkPerson_t* person);
    int DeletePerson(int64_t id);
    bool IsCardUsed(const std::string& cardNo);

    // Tests: every write is refused from now on (true) or taken again; and the next ids handed out are
    // at least next (to reach ids beyond 32 bits).
    void SetRefusingWrites(bool refusing);
    bool SetNextIds(int64_t next);

private:
    // The open connection of the current file, opened (and its tables made) when needed; null when the
    // store cannot be opened.
    sqlite3* Db();
    void Close();
    std::string Path() const;
    bool OrganizationStored(sqlite3* db, int64_t id);
    // The id of a resident other than exceptId holding that card number; 0 for none.
    int64_t CardHolder(sqlite3* db, const std::string& cardNo, int64_t exceptId);

    std::string m_folder;
    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    std::string m_openPath;
    uint64_t m_openDevice = 0;
    uint64_t m_openInode = 0;
    bool m_refusing = false;
};

} // namespace MeridLogic
