/*
 * Builds a zip archive in memory in one pass over the entries. Each entry's local header, name and
 * data go to the archive while its directory record collects in a second buffer, which is appended
 * after the last entry and followed by the end record. Numbers are written low byte first, as the
 * format requires. Without entries the result is the 22-byte end record alone.
 */
#include "fuzzzip.h"

#include <cstdint>

#include <QVector>

namespace FuzzZip {

namespace {

uint32_t Crc32(const QByteArray& bytes)
{
    // The table for the reflected CRC-32 that zip uses, computed once on the first call.
    static const auto table = [] {
        QVector<uint32_t> t(256);
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[int(n)] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes)
        crc = table[int((crc ^ uint8_t(ch)) & 0xFFu)] ^ (crc >> 8);
    // Start value and final inversion cancel out for empty data, whose checksum is therefore 0.
    return crc ^ 0xFFFFFFFFu;
}

void Put16(QByteArray& out, uint32_t value)
{
    out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

void Put32(QByteArray& out, uint32_t value)
{
    // Low half first: 0x04034b50 comes out as the bytes 50 4b 03 04.
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

} // namespace

QByteArray Stored(const QList<QPair<QString, QByteArray>>& entries)
{
    QByteArray archive;
    QByteArray directory;
    for (const auto& entry : entries) {
        const QByteArray name = entry.first.toUtf8();
        const QByteArray& data = entry.second;
        const uint32_t crc = Crc32(data);
        // Taken before the header is appended, because the directory must point at the header's
        // first byte. A first entry with a one-byte name and three data bytes takes 30 + 1 + 3
        // bytes, so the second starts at 34.
        const uint32_t offset = uint32_t(archive.size());
        Put32(archive, 0x04034b50u);
        Put16(archive, 20);           // version needed
        Put16(archive, 0);            // flags
        Put16(archive, 0);            // stored
        Put16(archive, 0);            // time
        // Month 1 sits above the five day bits, so 1 * 32 + 1 gives 0x21, with the year counted
        // from 1980.
        Put16(archive, 0x21);         // date: 1980-01-01
        Put32(archive, crc);
        // Packed and unpacked size are equal, as the data is stored uncompressed.
        Put32(archive, uint32_t(data.size()));
        Put32(archive, uint32_t(data.size()));
        Put16(archive, uint32_t(name.size()));
        Put16(archive, 0);
        archive.append(name).append(data);

        Put32(directory, 0x02014b50u);
        Put16(directory, 20);         // made by
        Put16(directory, 20);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0x21);
        Put32(directory, crc);
        Put32(directory, uint32_t(data.size()));
        Put32(directory, uint32_t(data.size()));
        Put16(directory, uint32_t(name.size()));
        Put16(directory, 0);          // extra
        Put16(directory, 0);          // comment
        Put16(directory, 0);          // disk
        Put16(directory, 0);          // internal attributes
        Put32(directory, 0);          // external attributes
        Put32(directory, offset);
        directory.append(name);
    }
    // Must be read before the directory is appended, as the end record needs the directory's
    // start.
    const uint32_t directoryOffset = uint32_t(archive.size());
    archive.append(directory);
    Put32(archive, 0x06054b50u);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, uint32_t(entries.size()));
    Put16(archive, uint32_t(entries.size()));
    Put32(archive, uint32_t(directory.size()));
    Put32(archive, directoryOffset);
    Put16(archive, 0);
    return archive;
}

} // namespace FuzzZip
