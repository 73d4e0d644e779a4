/*
 * Fetches a channel's split capability record and writes such a record out as text.
 * SplitCapsReader walks the record by a byte offset and collects each number it reads, while
 * SplitCapsToText supplies the order of the fields. That order must follow the layout of
 * IvsSplitCaps.
 */
#include "civsdevicesdk.h"

#include <cstring>

#include "netsdk/ivssplitcaps.h"
#include "netsdk/qxnetsdk_ivs.h"

namespace {

// Reads the record as consecutive 32-bit values.
class SplitCapsReader
{
public:
    explicit SplitCapsReader(const void* record) : m_bytes(static_cast<const char*>(record)) {}

    void Unsigned() { m_parts << QString::number(Next<uint32_t>()); }
    void Signed(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            m_parts << QString::number(Next<int32_t>());
    }
    // A count and its values; the list has room for capacity values, and what lies beyond the count is
    // skipped.
    void List(int capacity)
    {
        const int32_t count = Next<int32_t>();
        m_parts << QString::number(count);
        const int shown = count < 0 ? 0 : (count > capacity ? capacity : count);
        const size_t listStart = m_offset;
        Signed(shown);
        // The offset moves past the whole list whatever its count. With capacity 64 a count of 3
        // writes 3 and three values, then the next field is read 256 bytes after listStart.
        m_offset = listStart + size_t(capacity) * 4;
    }
    size_t Offset() const { return m_offset; }
    QString Text() const { return m_parts.join(QLatin1Char(';')); }

private:
    template <typename T>
    T Next()
    {
        T value;
        // Copying the bytes puts no alignment demand on the caller's record.
        std::memcpy(&value, m_bytes + m_offset, sizeof value);
        m_offset += sizeof value;
        return value;
    }

    const char* m_bytes;
    size_t m_offset = 0;
    QStringList m_parts;
};

} // namespace

bool CIvsDeviceSdk::GetSplitCaps(long login, int channel, void* record, int waitMs)
{
    if (!record)
        return false;
    std::memset(record, 0, sizeof(IvsSplitCaps));
    const uint32_t size = sizeof(IvsSplitCaps);
    std::memcpy(record, &size, sizeof size);
    return NetSdk_QueryAnalyseCaps(login, channel, record, waitMs) != 0;
}

QString CIvsDeviceSdk::SplitCapsToText(const void* splitCaps)
{
    if (!splitCaps)
        return QString();
    SplitCapsReader reader(splitCaps);
    reader.Unsigned();
    reader.List(64);
    reader.Signed(3);
    reader.Unsigned();
    reader.List(64);
    reader.List(256);
    reader.List(64);
    // The calls above read 457 values, 1828 bytes. A field added to the record needs its own read
    // here, or later values shift.
    Q_ASSERT(reader.Offset() == sizeof(IvsSplitCaps));
    return reader.Text();
}
