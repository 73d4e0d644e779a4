#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <QByteArray>
#include <QHash>
#include <QString>

// The face photos of one download, read once and shared by the device streams that send them: a hundred
// controllers are sent the same persons' photos at about the same time. Keeps the most recently read ones
// only; the bytes handed out are shared, not copied. Any thread.
class FacePhotoCache
{
public:
    explicit FacePhotoCache(size_t capacity = 2048);

    // The bytes of the file at path; false when it cannot be read, and none for a file of tooLarge bytes
    // or more. accept decides, on the first read of a path only, whether the path may be read at all (its
    // answer is kept with the bytes).
    template <typename Accept>
    bool Photo(const QString& path, qint64 tooLarge, Accept accept, QByteArray* bytes)
    {
        const size_t hash = qHash(path);
        Shard& shard = ShardOf(hash);
        {
            std::lock_guard<std::mutex> lock(shard.mutex);
            const auto found = shard.photos.find(path);
            if (found != shard.photos.end()) {
                *bytes = found->second.bytes;
                return found->second.read;
            }
        }
        Entry entry;
        if (accept(path))
            entry.read = ReadFile(path, tooLarge, &entry.bytes);
        Keep(shard, path, entry);
        *bytes = entry.bytes;
        return entry.read;
    }
    // Forgets every photo: the next download reads the files as they are then.
    void Clear();

private:
    struct Entry
    {
        QByteArray bytes;
        bool read = false;
    };
    struct KeyHash
    {
        size_t operator()(const QString& key) const { return qHash(key); }
    };
    // A part of the photos by their path's hash, under a lock of its own: two hundred device streams look
    // photos up every few hundred microseconds each, and with one lock for all a stream that keeps a new
    // photo held up the others, each wait a sleep of its thread that leaves its controller idle.
    struct Shard
    {
        std::mutex mutex;
        std::unordered_map<QString, Entry, KeyHash> photos;
        std::deque<QString> order;
    };
    static bool ReadFile(const QString& path, qint64 tooLarge, QByteArray* bytes);
    Shard& ShardOf(size_t hash) { return m_shards[(hash >> 4) % m_shardCount]; }
    void Keep(Shard& shard, const QString& path, const Entry& entry);

    const size_t m_shardCount;
    // The photos each part keeps; the parts together keep the capacity.
    const size_t m_shardCapacity;
    std::unique_ptr<Shard[]> m_shards;
};
