#include "ACS/ACSUserManager/fingerprintcapture.h"

#include <QtEndian>

#include "wkl/dbase64.h"

namespace {

constexpr int kPacketLengthAt = 64;
constexpr int kPacketCountAt = 68;
constexpr int kResultAt = 80;
constexpr int kDataAt = 88;
// Packets of this length are sent as hex; any other length means one template of kWholeTemplateBytes.
constexpr int kHexPacketLength = 256;
constexpr int kWholeTemplateBytes = 810;

qint32 ReadInt32(const QByteArray& payload, int offset)
{
    return qFromLittleEndian<qint32>(payload.constData() + offset);
}

} // namespace

FingerprintCapture_t ParseFingerprintCapture(const QByteArray& payload)
{
    FingerprintCapture_t capture;
    if (payload.size() < kDataAt)
        return capture;
    const qint32 packetLength = ReadInt32(payload, kPacketLengthAt);
    const qint32 packetCount = ReadInt32(payload, kPacketCountAt);
    const bool success = ReadInt32(payload, kResultAt) != 0;
    const qint64 available = payload.size() - kDataAt;
    if (packetLength == kHexPacketLength) {
        if (packetCount <= 0 || qint64(kHexPacketLength) * packetCount > available)
            return capture;
        capture.strFinger =
            QString::fromLatin1(payload.mid(kDataAt, kHexPacketLength * packetCount).toHex().toUpper());
    } else {
        if (available < kWholeTemplateBytes)
            return capture;
        const std::string encoded =
            wkl::DBase64::Encode(payload.mid(kDataAt, kWholeTemplateBytes).toStdString());
        capture.strFinger = QString::fromLatin1(encoded.data(), int(encoded.size()));
    }
    capture.bSuccess = success;
    return capture;
}
