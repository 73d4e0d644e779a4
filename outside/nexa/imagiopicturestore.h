#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nexa/imagiopicrec.h"

struct sqlite3;

namespace Nexa {

// The local picture store: one row per entered picture, in an SQLite file that outlives the process.
// Not thread-safe: its owner serialises the calls.
class CLocalPictureStore
{
public:
    static const char* const FileName;   // "LocalPicture.db"

    CLocalPictureStore() = default;
    ~CLocalPictureStore();
    CLocalPictureStore(const CLocalPictureStore&) = delete;
    CLocalPictureStore& operator=(const CLocalPictureStore&) = delete;

    // Opens (creating when missing) the store in the folder (UTF-8, "/" or "\\"); the same folder again
    // keeps the open store. false when it cannot be opened.
    bool Open(const std::string& folder);
    bool IsOpen() const { return m_db != nullptr; }
    void Close();

    // The new record's id (0 or more); -1 when the store is not open or the row cannot be written.
    int Add(const PictureFileInfo_t& record);
    // Every record, oldest entry first.
    std::vector<PictureFileInfo_t> All() const;
    // Records of the channels taken after begin and no later than end, oldest entry first.
    std::vector<PictureFileInfo_t> Find(int64_t begin, int64_t end, const std::vector<std::string>& channels) const;

private:
    std::vector<PictureFileInfo_t> Select(const char* where, int64_t begin, int64_t end) const;

    sqlite3* m_db = nullptr;
    std::string m_folder;
};

} // namespace Nexa
