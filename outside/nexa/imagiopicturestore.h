#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nexa/imagiopicrec.h"
#include "nexa/imagiosqlitestore.h"

namespace Nexa {

// The local picture store: one row per entered picture, in an SQLite file that outlives the process.
// Not thread-safe: its owner serialises the calls.
class CLocalPictureStore : public CImagioSqliteStore
{
public:
    static const char* const FileName;   // "LocalPicture.db"

    CLocalPictureStore();

    // The new record's id (0 or more); -1 when the store is not open or the row cannot be written.
    int Add(const PictureFileInfo_t& record);
    // Every record, oldest entry first.
    std::vector<PictureFileInfo_t> All() const;
    // Records of the channels taken after begin and no later than end, oldest entry first.
    std::vector<PictureFileInfo_t> Find(int64_t begin, int64_t end, const std::vector<std::string>& channels) const;

    // Removes the records of the device (its id as decimal text, or a channel of it) and gives their files
    // (UTF-8, folder and name joined with "/"). false when the rows cannot be removed (nothing is removed).
    bool RemoveDevice(int64_t deviceId, std::vector<std::string>* files);

private:
    std::vector<PictureFileInfo_t> Select(const char* where, int64_t begin, int64_t end) const;

};

} // namespace Nexa
