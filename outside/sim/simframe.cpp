/*
 * Draws a test picture whose top edge carries a 48-bit tag as black and white blocks, and reads
 * that tag back from the pixels. RenderFrame paints the pattern and texts, then DrawFrameTag lays
 * the bits from PackTag over them. DecodeFrameTag samples the middle of each block and undoes the
 * packing, so the bit layout, the column count and StripHeight must stay the same on both sides.
 */
#include "sim/simframe.h"

#include <QCryptographicHash>
#include <QFont>
#include <QPainter>

namespace Sim {

namespace {
constexpr int kBits = 48;
constexpr int kColumns = 64;
constexpr int kRows = 24;
constexpr uint64_t kSync = 0xB;  // 1011

// The three check bits of a 45-bit payload: its count of ones, modulo 8.
uint64_t CheckBits(uint64_t payload)
{
    int ones = 0;
    for (int i = 0; i < 45; ++i)
        ones += (payload >> i) & 1;
    return static_cast<uint64_t>(ones & 7);
}

// From the top bit down: 4 of sync, 16 of hash, 8 of channel, 17 of second and 3 of check, 48 in
// all. The last second of a day, 86399, fits in 17 bits (up to 131071); a channel keeps its low 8
// bits only, so -1 reads back as 255.
uint64_t PackTag(const FrameTag& tag)
{
    uint64_t bits = kSync;
    bits = (bits << 16) | tag.deviceHash;
    bits = (bits << 8) | static_cast<uint8_t>(tag.channel);
    bits = (bits << 17) | (tag.secondOfDay & 0x1FFFF);
    return (bits << 3) | CheckBits(bits);
}

int StripHeight(int height)
{
    return std::max(2, height / kRows);
}
} // namespace

uint16_t DeviceHash(const QString& serialNumber)
{
    const QByteArray digest = QCryptographicHash::hash(serialNumber.toUtf8(), QCryptographicHash::Sha1);
    // The casts to unsigned keep a digest byte of 0x80 or more from being sign-extended into the
    // other half.
    return static_cast<uint16_t>((static_cast<uint8_t>(digest[0]) << 8) | static_cast<uint8_t>(digest[1]));
}

QImage RenderFrame(const QString& deviceName, const QString& serialNumber, int channel, const QDateTime& time,
                   const QSize& size, QImage* reuse)
{
    const QSize frameSize(std::max(size.width(), 16), std::max(size.height(), 16));
    QImage local;
    if (!reuse || reuse->size() != frameSize || reuse->format() != QImage::Format_RGB32)
        local = QImage(frameSize, QImage::Format_RGB32);
    // Painting on the caller's buffer reuses its memory unless a copy of the last frame is still held.
    QImage& image = local.isNull() ? *reuse : local;

    const uint16_t hash = DeviceHash(serialNumber);
    const qint64 ms = time.toMSecsSinceEpoch();
    const int w = frameSize.width();
    const int h = frameSize.height();

    QPainter painter(&image);
    // Each device and channel has its own colour; bars move with the time so a frozen picture shows.
    const int hue = (hash + channel * 47) % 360;
    painter.fillRect(image.rect(), QColor::fromHsv(hue, 120, 90));
    const int barWidth = std::max(4, w / 10);
    // One pixel every 40 ms, wrapping after a bar and its gap: at width 640 that is 128 pixels, or
    // 5120 ms.
    const int shift = static_cast<int>((ms / 40) % (2 * barWidth));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((hue + 180) % 360, 140, 130));
    for (int x = -2 * barWidth + shift; x < w + h; x += 2 * barWidth) {
        const QPoint bar[4] = {QPoint(x, h), QPoint(x + barWidth, h), QPoint(x + barWidth + h / 2, 0),
                               QPoint(x + h / 2, 0)};
        painter.drawPolygon(bar, 4);
    }

    // Texts, large enough to read in a small window.
    QFont font;
    font.setBold(true);
    font.setPixelSize(std::max(8, h / 8));
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRect textArea(w / 20, h / 10, w - w / 10, h - h / 5);
    const QString text = QStringLiteral("%1\nCH %2\n%3")
                             .arg(deviceName)
                             .arg(channel + 1, 2, 10, QLatin1Char('0'))
                             .arg(time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, text);

    // Tag strip.
    FrameTag tag;
    tag.deviceHash = hash;
    tag.channel = channel;
    tag.secondOfDay = static_cast<uint32_t>(time.time().msecsSinceStartOfDay() / 1000);
    // Drawn last, so neither bars nor texts cover the blocks.
    DrawFrameTag(&painter, frameSize, tag);
    // Ended before the image is shared below, since a QImage copied under an active painter is
    // copied in full.
    painter.end();

    if (reuse && !local.isNull())
        *reuse = local;
    return image;
}

void DrawFrameTag(QPainter* painter, const QSize& size, const FrameTag& tag)
{
    const uint64_t bits = PackTag(tag);
    const int w = size.width();
    const int strip = StripHeight(size.height());
    painter->fillRect(0, 0, kBits * w / kColumns, strip, Qt::black);
    for (int i = 0; i < kBits; ++i) {
        if ((bits >> (kBits - 1 - i)) & 1)
            painter->fillRect(i * w / kColumns, 0, (i + 1) * w / kColumns - i * w / kColumns, strip, Qt::white);
    }
}

QRect FrameTagRect(const QSize& size)
{
    return QRect(0, 0, kBits * size.width() / kColumns, StripHeight(size.height()));
}

bool DecodeFrameTag(const QImage& image, FrameTag* tag)
{
    if (image.isNull() || image.width() < kColumns || image.height() < 8 || !tag)
        return false;
    const double block = image.width() / double(kColumns);
    // The middle row lies furthest from the picture below, which scaling blends into the strip's
    // edge: at height 72 the strip is 3 high and row 1 is read.
    const int y = StripHeight(image.height()) / 2;
    uint64_t bits = 0;
    for (int i = 0; i < kBits; ++i) {
        const int x = std::min(image.width() - 1, static_cast<int>((i + 0.5) * block));
        bits = (bits << 1) | (qGray(image.pixel(x, y)) > 127 ? 1u : 0u);
    }
    if ((bits >> 44) != kSync)
        return false;
    // The check covers the sync bits too, as in PackTag. The tag is written only after both tests
    // pass, so a failed read leaves the caller's values alone.
    const uint64_t payload = bits >> 3;
    if (CheckBits(payload) != (bits & 7))
        return false;
    tag->secondOfDay = static_cast<uint32_t>(payload & 0x1FFFF);
    tag->channel = static_cast<int>((payload >> 17) & 0xFF);
    tag->deviceHash = static_cast<uint16_t>((payload >> 25) & 0xFFFF);
    return true;
}

} // namespace Sim
