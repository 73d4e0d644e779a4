#pragma once

#include <cstdint>
#include <memory>

#include <QSize>
#include <QString>

class QImage;

namespace Media {

// Writes a ".vrx" file: an MPEG-TS stream of pictures encoded with libavcodec's own MPEG-4 encoder, each
// picture with the time it was recorded, at a constant bit rate, so that a file's size follows from its
// bit rate and duration. The first picture's time is kept in the stream's service name; a picture's time is
// its presentation time after that. One writer per file, used from one thread at a time.
class VrxWriter
{
public:
    VrxWriter();
    ~VrxWriter();
    VrxWriter(const VrxWriter&) = delete;
    VrxWriter& operator=(const VrxWriter&) = delete;

    // Creates the file (its folder must exist): pictures of the given size (odd sides are cut by one pixel)
    // at kbps kilobits per second for the whole file. False, with ErrorString, when the file cannot be made.
    bool Open(const QString& path, const QSize& size, int kbps);
    // Appends a picture recorded at timeMs (milliseconds since the epoch); a picture of another size is
    // scaled to the file's. A picture not later than the one before is skipped (true). False when the
    // file cannot be written; the file keeps what was written before.
    bool WriteFrame(const QImage& frame, int64_t timeMs);
    // Hands what was written so far to the file, so that the file holds every whole picture before it,
    // also when the process is killed next. False when the file cannot be written.
    bool Flush();
    // Ends the file. True when everything was written; the writer can be opened again.
    bool Close();
    // Marks the files opened from now on as pictures of a fisheye lens (kept in the stream's service
    // provider), so that a player can offer de-warping.
    void SetFisheye(bool fisheye);

    bool IsOpen() const;
    // True once a write to the open file failed (a full disk above all): it takes no more pictures, and
    // what it holds is what reached the disk before; the next pictures go to a file opened anew.
    bool Failed() const;
    QString Path() const;
    QSize FrameSize() const;
    int FramesWritten() const;
    // Bytes of the file so far, those still on their way to it included; 0 when none is open.
    int64_t BytesWritten() const;
    int64_t FirstTimeMs() const;  // -1 before the first picture
    int64_t LastTimeMs() const;   // -1 before the first picture
    QString ErrorString() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Service name of a ".vrx" stream whose first picture was recorded at timeMs, and the time read back from one
// (false for another name).
QString VrxServiceName(int64_t timeMs);
bool ParseVrxServiceName(const QString& name, int64_t* timeMs);

// The service provider a ".vrx" stream carries: fisheye pictures or plain ones.
const char* VrxServiceProvider(bool fisheye);

// Quiets libav's own console messages once per process: callers get what failed from return values.
void QuietMediaLibraries();

} // namespace Media
