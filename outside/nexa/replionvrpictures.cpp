#include "nexa/replionvrpictures.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include <QImage>

#include "media/vrxreader.h"
#include "sim/simrecords.h"

namespace Nexa {

namespace {
using Clock = std::chrono::steady_clock;
// Reading on decodes every picture between; further ahead a seek is cheaper.
const int64_t kReadOnMs = 2000;
// A file still being written is looked at again for new pictures at most this often.
const std::chrono::milliseconds kRescanEvery(1000);
} // namespace

struct LocalNvrPictures::Private
{
    std::mutex mutex;
    std::vector<LocalNvrRecords::File> files;
    int open = -1;                   // index of the open file in files
    Media::VrxReader reader;
    std::vector<int64_t> times;      // the open file's picture times
    Clock::time_point scanned;
    int64_t positionMs = -1;         // time of the picture the reader gave last; -1: none since it was placed
    QImage shown;
    int64_t shownMs = -1;
    int shownFile = -1;

    // The file for the moment: the last one that began at or before it, else the first.
    int FileFor(int64_t timeMs) const
    {
        int found = files.empty() ? -1 : 0;
        for (int i = 0; i < int(files.size()); ++i) {
            if (files[size_t(i)].beginMs <= timeMs)
                found = i;
        }
        return found;
    }

    bool Scan(int index)
    {
        open = -1;
        times.clear();
        positionMs = -1;
        scanned = Clock::now();
        if (!reader.Open(files[size_t(index)].path) || !reader.ReadPictureTimes(&times))
            return false;
        open = index;
        positionMs = times.front() - 1;   // the reader stands before the first picture
        return true;
    }

    // The recorded time of the picture to show for the moment; -1 without one.
    int64_t Wanted(int64_t timeMs)
    {
        const int index = FileFor(timeMs);
        if (index < 0)
            return -1;
        if (index != open) {
            if (!Scan(index))
                return -1;
        } else if (!times.empty() && timeMs > times.back() && Clock::now() - scanned >= kRescanEvery) {
            // The program may have written more of it since.
            if (!Scan(index))
                return -1;
            shownFile = -1;
        }
        if (times.empty())
            return -1;
        auto after = std::upper_bound(times.begin(), times.end(), timeMs);
        return after == times.begin() ? times.front() : *(after - 1);
    }

    QImage Read(int64_t wanted)
    {
        if (shownFile == open && shownMs == wanted)
            return shown;
        if (positionMs < 0 || wanted <= positionMs || wanted - positionMs > kReadOnMs) {
            if (!reader.SeekTo(wanted))
                return Fallback();
        }
        QImage image;
        int64_t time = -1;
        do {
            if (!reader.ReadFrame(&image, &time)) {
                positionMs = -1;
                return Fallback();
            }
        } while (time < wanted);
        positionMs = time;
        shown = image;
        shownMs = wanted;
        shownFile = open;
        return shown;
    }

    // What stays on screen where a file cannot be read: the last picture, or black.
    QImage Fallback() const
    {
        if (!shown.isNull())
            return shown;
        QImage black(Sim::RecordPictureWidth(), Sim::RecordPictureHeight(), QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }
};

LocalNvrPictures::LocalNvrPictures() : d(new Private) {}

LocalNvrPictures::~LocalNvrPictures() = default;

void LocalNvrPictures::SetFiles(const std::vector<LocalNvrRecords::File>& files)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->files = files;
    d->open = -1;
    d->times.clear();
    d->positionMs = -1;
    d->shownFile = -1;
    d->reader.Close();
}

QImage LocalNvrPictures::Picture(int64_t timeMs)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const int64_t wanted = d->Wanted(timeMs);
    return wanted < 0 ? d->Fallback() : d->Read(wanted);
}

} // namespace Nexa
