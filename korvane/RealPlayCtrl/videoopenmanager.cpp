/*
 * Keeps one entry for each window of a video area in a map that is filled in the constructor. No
 * method takes a key out: clearing a window overwrites its entry with the empty one. The searches
 * rely on this, as they walk the map in window order and take an empty identifier for a free
 * window.
 */
#include "RealPlayCtrl/videoopenmanager.h"

#include <QDebug>

VideoOpenManager::VideoOpenManager(QObject* parent) : QObject(parent)
{
    // Creates the entries for all windows, from 0 to MaxWindows - 1.
    ClearOpenVideoInfo();
}

int VideoOpenManager::GetOpenVideoInfo(int wnd, OpenVideoInfo_t& info) const
{
    if (!IsValidWnd(wnd)) {
        qDebug() << "VideoOpenManager::GetOpenVideoInfo invalid param";
        return -1;
    }
    // A window that shows nothing is no error: the call answers 0 and delivers the empty entry.
    // After -1 the caller's record is unchanged.
    info = m_infos.value(wnd, m_empty);
    return 0;
}

int VideoOpenManager::AddOpenVideoInfo(int wnd, QByteArray cameraId, int streamType)
{
    if (!IsValidWnd(wnd) || cameraId.isEmpty() || streamType < -2 || streamType > 4) {
        qDebug() << "VideoOpenManager::AddOpenVideoInfo invalid param";
        return -1;
    }
    OpenVideoInfo_t info;
    info.strCameraID = cameraId;
    info.nStreamType = streamType;
    info.bOpened = true;
    // Replaces whatever the window held, without asking whether it was free.
    m_infos[wnd] = info;
    return 0;
}

int VideoOpenManager::RemoveOpenVideoInfo(int wnd)
{
    if (!IsValidWnd(wnd)) {
        qDebug() << "VideoOpenManager::RemoveOpenVideoInfo invalid param";
        return -1;
    }
    // Overwritten instead of erased, so the key stays and the window still counts as a gap in
    // IsAllWndOpenedVideo.
    m_infos[wnd] = m_empty;
    return 0;
}

int VideoOpenManager::ClearOpenVideoInfo()
{
    for (int wnd = 0; wnd < MaxWindows; ++wnd)
        RemoveOpenVideoInfo(wnd);
    return 0;
}

int VideoOpenManager::SwapOpenVideoInfo(int wndA, int wndB)
{
    if (!IsValidWnd(wndA) || !IsValidWnd(wndB) || wndA == wndB) {
        qDebug() << "VideoOpenManager::SwapOpenVideoInfo invalid param";
        return -1;
    }
    // Both entries are copied before either is written, or the second window would get its own
    // entry back. Stream type and opened flag move along with the identifier.
    const OpenVideoInfo_t a = m_infos.value(wndA, m_empty);
    const OpenVideoInfo_t b = m_infos.value(wndB, m_empty);
    m_infos[wndA] = b;
    m_infos[wndB] = a;
    return 0;
}

bool VideoOpenManager::IsAllWndOpenedVideo(int lastWnd) const
{
    if (!IsValidWnd(lastWnd)) {
        qDebug() << "VideoOpenManager::IsAllWndOpenedVideo invalid param";
        return false;
    }
    // The keys ascend from 0, so with lastWnd 3 the windows 0 to 3 are looked at and the first
    // empty one ends the search. Windows behind lastWnd do not matter.
    for (auto it = m_infos.cbegin(); it != m_infos.cend(); ++it) {
        if (it.value().strCameraID.isEmpty())
            return false;
        if (it.key() == lastWnd)
            return true;
    }
    return true;
}

int VideoOpenManager::GetNextFreeWndIndex() const
{
    // Walks backwards to the highest filled window and ignores gaps below it: with windows 0 and 5
    // filled the answer is 6. With window 63 filled it is 64, which is no valid window index.
    for (auto it = m_infos.cend(); it != m_infos.cbegin();) {
        --it;
        if (!it.value().strCameraID.isEmpty())
            return it.key() + 1;
    }
    return 1;
}

int VideoOpenManager::GetEmapWndIndexes(qint64 mapId, QList<int>& wnds) const
{
    const QList<int> keys = m_infos.keys();
    for (int wnd : keys) {
        const OpenVideoInfo_t& info = m_infos[wnd];
        if (info.nStreamType != -2)
            continue;
        // A first field that is not a number reads as 0, as the stored views always did.
        const QList<QByteArray> parts = info.strCameraID.split('$');
        // The part before the first "$" is compared as a number: "12$5" belongs to map 12.
        if (!parts.isEmpty() && parts.first().toLongLong(nullptr, 10) == mapId)
            wnds.append(wnd);
    }
    return 0;
}
