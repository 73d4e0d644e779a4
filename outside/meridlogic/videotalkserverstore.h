#pragma once

#include <string>
#include <vector>

namespace MeridLogic {

// The intercom server's settings kept in the SQLite file "VideoTalk.db" of the configuration folder (which
// the client's backup takes along): the server address, the management centres' priority order and the
// centres marked away. Every statement binds its values; the file is opened for each call, so a test's
// fresh configuration folder is always the one used.
class VideoTalkServerStore
{
public:
    // The store in that folder (its path is read at each call when empty: the client's configuration folder).
    explicit VideoTalkServerStore(std::string folder = std::string());

    // True with the stored address; false when none is stored or the store cannot be read.
    bool LoadAddress(std::string* address) const;
    bool SaveAddress(const std::string& address);
    // The stored order of centre numbers, first first (empty when none is stored).
    std::vector<std::string> LoadOrder() const;
    // Replaces the whole order in one transaction; false (and the old order kept) when it cannot be written.
    bool SaveOrder(const std::vector<std::string>& numbers);
    bool IsAway(const std::string& number) const;
    bool SetAway(const std::string& number, bool away);

private:
    std::string Path() const;

    std::string m_folder;
};

} // namespace MeridLogic
