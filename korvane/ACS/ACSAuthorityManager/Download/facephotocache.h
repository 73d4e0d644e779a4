#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <shared_mutex>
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
        {
            // A hundred device streams look the same photos up: they read side by side.
            std::shared_lock<std::shared_mutex> lock(m_mutex);
            const auto found = m_photos.find(path);
            if (found != m_photos.end()) {
                *bytes = found->second.bytes;
                return found->second.read;
            }
        }
        Entry entry;
        if (accept(path))
            entry.read = ReadFile(path, tooLarge, &entry.bytes);
        Keep(path, entry);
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
    static bool ReadFile(const QString& path, qint64 tooLarge, QByteArray* bytes);
    void Keep(const QString& path, const Entry& entry);

    const size_t m_capacity;
    std::shared_mutex m_mutex;
    std::unordered_map<QString, Entry, KeyHash> m_photos;
    std::deque<QString> m_order;
};
