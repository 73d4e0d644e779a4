#pragma once

#include <QString>
#include <deque>

#include "wkl/dmutex.h"
#include "wkl/dthread.h"

class QByteArray;
class QFileDevice;
class IPicLoaderListener;

// One picture to decode: a whole file, or a byte range of it (a face stored inside an alarm picture).
struct PicLoadRequest
{
    QString strPath;
    bool bSegment = false;
    int nOffset = 0;   // first byte of the range, from the start of the file
    int nLength = 0;   // bytes in the range
};

// Decodes alarm pictures away from the GUI thread, one request per pass, in the order they were queued,
// and reports each to its listener on the worker thread. The owner calls Start right after constructing
// it and Stop before deleting it.
class QPicLoaderThread : public wkl::DThread
{
public:
    // What ReadSegment made of a byte range.
    enum SegmentResult {
        SegmentRead = 0,
        SegmentRefused = 1,     // negative offset or length, or a range that runs past the end of the file
        SegmentReadFailed = -1, // the seek failed or nothing could be read
    };

    explicit QPicLoaderThread(IPicLoaderListener* listener);
    ~QPicLoaderThread() override;

    void AddPicture(const QString& path);
    void AddPictureSegment(const QString& path, int offset, int length);
    // Drops every queued request; one the worker already took is still reported.
    void ClearPictures();

    // One pass of the worker: 0, or -1 when a segment could not be read or was refused.
    int LoadNext();

    // Reads length bytes at offset of an open file into out. A range that does not lie within the file is
    // refused before anything is allocated, so a bad offset or length from a rule file cannot make the
    // reader allocate or read past the file.
    static SegmentResult ReadSegment(QFileDevice& file, qint64 offset, qint64 length, QByteArray& out);

protected:
    int ThreadProc() override;

private:
    IPicLoaderListener* m_pListener;
    wkl::DMutex m_mutex;
    std::deque<PicLoadRequest> m_queue;
};
