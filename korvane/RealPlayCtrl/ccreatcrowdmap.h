#pragma once

#include <QImage>
#include <QMutex>
#include <QThread>

class QRealPlayFunction;

// Turns crowd-density grids (one byte per cell) into crowd-map pictures on its own thread, so the GUI
// thread never renders. Only the newest grid waits; a fast stream of grids costs one rendering per loop.
// The thread runs while grids wait and ends when none is left; the next grid starts it again.
class CCreatCrowdMap : public QThread
{
    Q_OBJECT
public:
    explicit CCreatCrowdMap(QRealPlayFunction* owner, QObject* parent = nullptr);
    // Waits for the thread, so nothing renders for an owner that is gone; frees a grid still waiting.
    ~CCreatCrowdMap() override;

    // GUI thread. Takes pBuf (iWidth x iHeight bytes, allocated with new[]) whatever happens; a grid that
    // was still waiting is dropped in its favour.
    void SubmitGrid(int nWndId, char* pBuf, int iWidth, int iHeight);
    // GUI thread. The same for a grid that comes with its byte count: refused (false, nothing changes)
    // unless it holds exactly iWidth x iHeight bytes and those sizes can give a picture.
    bool SubmitGrid(int nWndId, const QByteArray& grid, int iWidth, int iHeight);

    // A new[] copy of a grid the caller does not own, for SubmitGrid; null for no grid or sizes that give
    // no picture.
    static char* CopyGrid(const unsigned char* grid, int iWidth, int iHeight);
    // The picture a sgnCrowdMap buffer holds (a deep copy); frees the buffer in every case. A null image
    // for no buffer or sizes that give no picture.
    static QImage TakeCrowdPicture(unsigned char* pBuf, int iWidth, int iHeight);
    // Whether a grid of these sizes can become a picture (both above 0, and the picture's bytes fit).
    static bool IsPictureSize(int iWidth, int iHeight);

signals:
    // Emitted on the worker thread; pBuf holds iWidth x iHeight 32-bit ARGB pixels, allocated with new[],
    // and belongs to the receiver (TakeCrowdPicture frees it). Connect it queued to a GUI-thread receiver.
    void sgnCrowdMap(int nWndId, unsigned char* pBuf, int iWidth, int iHeight);

protected:
    void run() override;

private:
    // The picture of one grid: a new[] buffer of 32-bit pixels, or null when nothing is to be shown.
    static unsigned char* RenderGrid(unsigned char* grid, int width, int height);

    QRealPlayFunction* m_pOwner;
    QMutex m_lock; // guards everything below
    int m_nWndId = 0;
    char* m_pGrid = nullptr; // owned
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bPending = false;
    // Whether run is still looping; the worker clears it under the lock when it leaves, so a grid
    // submitted after that always starts the thread again.
    bool m_bLooping = false;
};
