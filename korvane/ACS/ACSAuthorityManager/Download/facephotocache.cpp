#include "ACS/ACSAuthorityManager/Download/facephotocache.h"

#include <QFile>

FacePhotoCache::FacePhotoCache(size_t capacity) : m_capacity(capacity > 0 ? capacity : 1) {}

void FacePhotoCache::Clear()
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    m_photos.clear();
    m_order.clear();
}

bool FacePhotoCache::ReadFile(const QString& path, qint64 tooLarge, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() >= tooLarge)
        return true;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

void FacePhotoCache::Keep(const QString& path, const Entry& entry)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    // Another stream may have read the same file meanwhile.
    if (!m_photos.emplace(path, entry).second)
        return;
    m_order.push_back(path);
    while (m_order.size() > m_capacity) {
        m_photos.erase(m_order.front());
        m_order.pop_front();
    }
}
