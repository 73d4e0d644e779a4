/*
 * Turns a StreamFrame into a packet of fixed size and back, and finds where a packet may start in
 * a run of bytes. The writer and the reader share the offsets of the two texts but each spell out
 * those of the numbers, so a change of layout must be made in both. A found start is only a
 * candidate: ReadStreamPacket decides whether a whole, valid packet lies there.
 */
#include "sim/simstreampacket.h"

#include <algorithm>
#include <cstring>

#include <QtEndian>

#include "wkl/dstr.h"

namespace Sim {

namespace {

const char kMagic[4] = {'K', 'V', 'S', 'F'};
const int kSerialOffset = 32;
const int kSerialSize = 32;
const int kNameOffset = 64;
// The texts fill the packet to its end: 32 + 32 = 64, and 64 + 96 = 160, which is
// kStreamPacketSize.
const int kNameSize = 96;

void PutText(char* field, int capacity, const std::string& text)
{
    wkl::DStr::strcpy_x(field, text.c_str(), size_t(std::max(capacity, 0)));
}

std::string GetText(const char* field, int capacity)
{
    const void* end = std::memchr(field, 0, size_t(capacity));
    // A field without a NUL is taken at its full capacity, so reading never runs into what follows
    // it.
    return std::string(field, end ? size_t(static_cast<const char*>(end) - field) : size_t(capacity));
}

} // namespace

QByteArray MakeStreamPacket(const StreamFrame& frame)
{
    // Filled in a buffer of its own: the compiler cannot see the size of a byte array's detached data.
    char p[kStreamPacketSize] = {};
    std::memcpy(p, kMagic, 4);
    qToLittleEndian<quint32>(kStreamPacketSize, p + 4);
    qToLittleEndian<qint32>(frame.channel, p + 8);
    qToLittleEndian<qint32>(frame.width, p + 12);
    qToLittleEndian<qint32>(frame.height, p + 16);
    qToLittleEndian<qint64>(frame.msSinceEpoch, p + 20);
    qToLittleEndian<quint32>(frame.sequence, p + 28);
    PutText(p + kSerialOffset, kSerialSize, frame.serial);
    PutText(p + kNameOffset, kNameSize, frame.deviceName);
    return QByteArray(p, kStreamPacketSize);
}

bool ReadStreamPacket(const char* data, int size, StreamFrame* out)
{
    // The size is tested before any byte is compared, so a short buffer is not read past its end.
    if (!data || size < kStreamPacketSize || std::memcmp(data, kMagic, 4) != 0 ||
        qFromLittleEndian<quint32>(data + 4) != quint32(kStreamPacketSize))
        return false;
    StreamFrame frame;
    frame.channel = qFromLittleEndian<qint32>(data + 8);
    frame.width = qFromLittleEndian<qint32>(data + 12);
    frame.height = qFromLittleEndian<qint32>(data + 16);
    frame.msSinceEpoch = qFromLittleEndian<qint64>(data + 20);
    frame.sequence = qFromLittleEndian<quint32>(data + 28);
    frame.serial = GetText(data + kSerialOffset, kSerialSize);
    frame.deviceName = GetText(data + kNameOffset, kNameSize);
    // A picture the player could not hold is no frame of a simulated device.
    if (frame.width < 16 || frame.height < 16 || frame.width > 4096 || frame.height > 4096 || frame.channel < 0)
        return false;
    *out = frame;
    return true;
}

int FindStreamPacket(const char* data, int size)
{
    for (int i = 0; i < size; ++i) {
        const int left = size - i;
        // Near the end only the bytes left are compared: in 10 bytes ending in "KV", the result is
        // 8.
        if (std::memcmp(data + i, kMagic, size_t(std::min(left, 4))) == 0)
            return i;
    }
    return size;
}

} // namespace Sim
