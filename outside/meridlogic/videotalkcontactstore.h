#pragma once

#include <string>

namespace MeridLogic {

// The operator's names and phones of intercom rooms, kept by number in the SQLite file "VideoTalk.db" of
// the configuration folder (which the client's backup takes along). Every statement binds its values. The
// file is opened for each call, so a test's fresh configuration folder is always the one used.
class VideoTalkContactStore
{
public:
    // The store in that folder (its path is read at each call when empty: the client's configuration folder).
    explicit VideoTalkContactStore(std::string folder = std::string());

    // True with the remark of the number; false when it has none or the store cannot be read.
    bool Find(const std::string& number, std::string* name, std::string* phone) const;
    // Replaces the number's remark; false when the store cannot be written.
    bool Save(const std::string& number, const std::string& name, const std::string& phone);

private:
    std::string Path() const;

    std::string m_folder;
};

} // namespace MeridLogic
