#include "RealPlayCtrl/ccreatcrowdmap.h"

#include <QMetaMethod>
#include <QMutexLocker>
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "FormView/IOTReport/cheatmaprender.h"

namespace {
// The background under the crowd colours: opaque blue.
const QRgb kCrowdBackground = qRgba(0, 0, 255, 255);
} // namespace

CCreatCrowdMap::CCreatCrowdMap(QRealPlayFunction* owner, QObject* parent)
    : QThread(parent)
    , m_pOwner(owner)
{
    qRegisterMetaType<unsigned char*>("unsigned char*");
}

CCreatCrowdMap::~CCreatCrowdMap()
{
    {
        // The owner is going: a grid still waiting is not worth rendering.
        QMutexLocker locker(&m_lock);
        m_bPending = false;
    }
    quit();
    wait();
    delete[] m_pGrid;
}

bool CCreatCrowdMap::IsPictureSize(int iWidth, int iHeight)
{
    // The picture is a QImage later on: its byte count must fit an int.
    return iWidth > 0 && iHeight > 0 && qint64(iWidth) * qint64(iHeight) <= qint64(INT_MAX / 4);
}

char* CCreatCrowdMap::CopyGrid(const unsigned char* grid, int iWidth, int iHeight)
{
    if (!grid || !IsPictureSize(iWidth, iHeight))
        return nullptr;
    const size_t bytes = size_t(iWidth) * size_t(iHeight);
    char* copy = new (std::nothrow) char[bytes];
    if (copy)
        std::memcpy(copy, grid, bytes);
    return copy;
}

QImage CCreatCrowdMap::TakeCrowdPicture(unsigned char* pBuf, int iWidth, int iHeight)
{
    const std::unique_ptr<unsigned char[]> owned(pBuf);
    if (!pBuf || !IsPictureSize(iWidth, iHeight))
        return QImage();
    return QImage(pBuf, iWidth, iHeight, QImage::Format_ARGB32).copy();
}

void CCreatCrowdMap::SubmitGrid(int nWndId, char* pBuf, int iWidth, int iHeight)
{
    bool start = false;
    {
        QMutexLocker locker(&m_lock);
        m_bPending = true;
        delete[] m_pGrid; // the newest grid wins
        m_nWndId = nWndId;
        m_pGrid = pBuf;
        m_nWidth = iWidth;
        m_nHeight = iHeight;
        if (!m_bLooping) {
            m_bLooping = true;
            start = true;
        }
    }
    if (start) {
        // The previous run has left its loop but may not have finished yet; start would then do nothing.
        wait();
        QThread::start();
    }
}

bool CCreatCrowdMap::SubmitGrid(int nWndId, const QByteArray& grid, int iWidth, int iHeight)
{
    if (!IsPictureSize(iWidth, iHeight) || qint64(grid.size()) != qint64(iWidth) * qint64(iHeight))
        return false;
    char* copy = CopyGrid(reinterpret_cast<const unsigned char*>(grid.constData()), iWidth, iHeight);
    if (!copy)
        return false;
    SubmitGrid(nWndId, copy, iWidth, iHeight);
    return true;
}

void CCreatCrowdMap::run()
{
    for (;;) {
        int window = 0;
        int width = 0;
        int height = 0;
        std::unique_ptr<unsigned char[]> grid;
        {
            QMutexLocker locker(&m_lock);
            if (!m_bPending) {
                m_bLooping = false;
                return;
            }
            m_bPending = false;
            window = m_nWndId;
            width = m_nWidth;
            height = m_nHeight;
            grid.reset(reinterpret_cast<unsigned char*>(m_pGrid));
            m_pGrid = nullptr;
        }
        if (!grid || !IsPictureSize(width, height))
            continue;
        unsigned char* picture = RenderGrid(grid.get(), width, height);
        if (!picture)
            continue;
        // Nobody would free a picture that no receiver takes.
        if (isSignalConnected(QMetaMethod::fromSignal(&CCreatCrowdMap::sgnCrowdMap)))
            emit sgnCrowdMap(window, picture, width, height);
        else
            delete[] picture;
    }
}

unsigned char* CCreatCrowdMap::RenderGrid(unsigned char* grid, int width, int height)
{
    const size_t pixels = size_t(width) * size_t(height);
    std::unique_ptr<unsigned char[]> picture(new (std::nothrow) unsigned char[pixels * 4]);
    if (!picture)
        return nullptr;
    QRgb* pixel = reinterpret_cast<QRgb*>(picture.get());
    std::fill(pixel, pixel + pixels, kCrowdBackground);
    try {
        // A fresh renderer per grid: it keeps work images of the last grid's size.
        CHeatMapRender renderer(CHeatMapRender::CrowdMode);
        if (!renderer.Render(grid, width, height, picture.get(), width, height))
            return nullptr;
    } catch (const std::bad_alloc&) {
        // A grid too big for the memory left is dropped like any grid that gives no picture.
        return nullptr;
    }
    return picture.release();
}
