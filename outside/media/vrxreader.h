#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QSize>
#include <QString>

class QImage;

namespace Media {

// Reads the pictures of a ".vrx" file (see VrxWriter) back with their recorded times. A damaged or cut file
// gives the pictures that can still be decoded and then ends. One reader per file, used from one thread at a
// time.
class VrxReader
{
public:
    VrxReader();
    ~VrxReader();
    VrxReader(const VrxReader&) = delete;
    VrxReader& operator=(const VrxReader&) = delete;

    // Pictures larger than this are no record's: a file that says its pictures are larger is refused, and
    // a larger picture within a file is skipped, before anything is decoded or kept for it.
    static const int kMostSide = 4096;
    static const int kMostPixels = 4096 * 2304;

    // False, with ErrorString, when the file is missing, holds no video stream or its pictures are larger
    // than kMostSide / kMostPixels.
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const;

    QSize FrameSize() const;
    // Recorded time of the first picture (milliseconds since the epoch); 0 when the file does not say.
    int64_t StartTimeMs() const;
    // Length as the stream's times tell it (an estimate for a cut file); 0 when unknown.
    int64_t DurationMs() const;
    // The file's bit rate in kilobits per second, as written; 0 when unknown.
    int BitRateKbps() const;
    // True for pictures of a fisheye lens, as the writer marked them.
    bool IsFisheye() const;
    // Pictures per second the stream declares (25 when it does not say).
    double FrameRate() const;

    // The next picture (Format_RGB32) and its recorded time. False at the end of what can be read.
    bool ReadFrame(QImage* frame, int64_t* timeMs);
    // The next ReadFrame gives the first picture recorded at timeMs or later. False when the file ends first.
    bool SeekTo(int64_t timeMs);
    // The recorded times of every picture in the file, in time order, read from the stream without decoding
    // it; the next ReadFrame gives the first picture again. False when the file holds no picture.
    bool ReadPictureTimes(std::vector<int64_t>* times);

    QString ErrorString() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Media
