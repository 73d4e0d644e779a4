#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "nexa/nexastreamsink.h"
#include "nexa/replionvrrecords.h"

namespace Nexa {

// The pictures of the local NVR's record files, read from the files: for a moment, the picture recorded
// last at or before it in the file that covers it (the file's first picture before that). The files are
// few and read in play order, so one file stays open and is read on from where it stands. Thread-safe.
class LocalNvrPictures : public IRecordPictureSource
{
public:
    LocalNvrPictures();
    ~LocalNvrPictures() override;
    LocalNvrPictures(const LocalNvrPictures&) = delete;
    LocalNvrPictures& operator=(const LocalNvrPictures&) = delete;

    // The files to read from now on, oldest first.
    void SetFiles(const std::vector<LocalNvrRecords::File>& files);
    QImage Picture(int64_t timeMs) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Nexa
