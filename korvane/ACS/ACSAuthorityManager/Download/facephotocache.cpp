#include "ACS/ACSAuthorityManager/Download/facephotocache.h"

#include <algorithm>

#include <QFile>

namespace {
// A part keeps at least this many photos: a small cache is one part and keeps exactly the newest.
constexpr size_t kPhotosPerShard = 128;
constexpr size_t kMostShards = 16;

size_t ShardCount(size_t capacity)
{
    return std::max<size_t>(1, std::min(kMostShards, capacity / kPhotosPerShard));
}
} // namespace

FacePhotoCache::FacePhotoCache(size_t capacity)
    : m_shardCount(ShardCount(capacity)),
      m_shardCapacity(std::max<size_t>(1, capacity / m_shardCount)),
      m_shards(new Shard[m_shardCount])
{
}

void FacePhotoCache::Clear()
{
    for (size_t i = 0; i < m_shardCount; ++i) {
        Shard& shard = m_shards[i];
        std::lock_guard<std::mutex> lock(shard.mutex);
        shard.photos.clear();
        shard.order.clear();
    }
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

void FacePhotoCache::Keep(Shard& shard, const QString& path, const Entry& entry)
{
    // What goes is freed after the lock: the other streams of the part need not wait for it.
    std::unordered_map<QString, Entry, KeyHash>::node_type gone;
    QString goneKey;
    {
        std::lock_guard<std::mutex> lock(shard.mutex);
        // Another stream may have read the same file meanwhile.
        if (!shard.photos.emplace(path, entry).second)
            return;
        shard.order.push_back(path);
        if (shard.order.size() > m_shardCapacity) {
            gone = shard.photos.extract(shard.order.front());
            goneKey = std::move(shard.order.front());
            shard.order.pop_front();
        }
    }
}
