#include "nexa/lumarendernearest.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include <QPainter>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Nexa {

namespace {
// Which picture row (or column) Qt takes for each row (or column) of the drawing, -1 where it leaves the
// drawing as it is. Asked of Qt itself, by drawing a line of the picture's format that holds its own
// numbers, so that the rows and columns are Qt's to the last rounding.
struct AxisMap
{
    int extent = -1;   // the picture's height (rows) or width (columns)
    QImage::Format format = QImage::Format_Invalid;
    int start = 0;
    int length = 0;
    int count = 0;
    std::vector<int> from;
};

const QRgb kUnpainted = 0xffffffffu;

std::vector<int> AskQt(const QImage& picture, bool rows, int start, int length, int count)
{
    const int extent = rows ? picture.height() : picture.width();
    // The line has the picture's extent and format, so that Qt takes the same path and bounds as for it.
    QImage line(rows ? 1 : extent, rows ? extent : 1, picture.format());
    for (int i = 0; i < extent; ++i)
        line.setPixel(rows ? 0 : i, rows ? i : 0, qRgb((i >> 16) & 0xff, (i >> 8) & 0xff, i & 0xff));
    QImage drawn(rows ? 1 : count, rows ? count : 1, QImage::Format_RGB32);
    drawn.fill(kUnpainted);
    {
        QPainter painter(&drawn);
        painter.drawImage(drawn.rect(), line, rows ? QRect(0, start, 1, length) : QRect(start, 0, length, 1));
    }
    std::vector<int> from(size_t(count), -1);
    for (int i = 0; i < count; ++i) {
        const QRgb pixel = drawn.pixel(rows ? 0 : i, rows ? i : 0);
        if (pixel != kUnpainted)
            from[size_t(i)] = int(pixel & 0xffffff);
    }
    return from;
}

// Kept per thread for the last few layouts: the windows of a wall show pictures of a few sizes.
const std::vector<int>& MapOf(const QImage& picture, bool rows, int start, int length, int count)
{
    thread_local std::array<AxisMap, 8> maps[2];
    thread_local size_t next[2] = {0, 0};
    const int extent = rows ? picture.height() : picture.width();
    std::array<AxisMap, 8>& kept = maps[rows ? 1 : 0];
    for (const AxisMap& map : kept) {
        if (map.extent == extent && map.format == picture.format() && map.start == start &&
            map.length == length && map.count == count)
            return map.from;
    }
    AxisMap& map = kept[next[rows ? 1 : 0]++ % kept.size()];
    map.from = AskQt(picture, rows, start, length, count);
    map.extent = extent;
    map.format = picture.format();
    map.start = start;
    map.length = length;
    map.count = count;
    return map.from;
}

// How far ahead rows are read: far enough for the memory to answer before the row is drawn, near enough
// that the rows read ahead are still in the processor's cache then.
const int kRowsAhead = 2;

// One row of a 32-bit picture: each drawn pixel from its column, those Qt leaves alone untouched.
void GatherRow(const quint32* pixels, const std::vector<int>& columns, int first, int last, quint32* drawn,
               bool streamed)
{
    const auto put = [&](int x) {
        const int column = columns[size_t(x)];
        if (column >= 0)
            drawn[x] = pixels[column];
    };
    int x = first;
#if defined(__SSE2__)
    if (streamed) {
        for (; x <= last && (reinterpret_cast<uintptr_t>(drawn + x) & 15u) != 0; ++x)
            put(x);
        for (; x + 3 <= last; x += 4) {
            const int* const at = columns.data() + x;
            if ((at[0] | at[1] | at[2] | at[3]) < 0) {
                for (int i = 0; i < 4; ++i)
                    put(x + i);
                continue;
            }
            const __m128i four =
                _mm_set_epi32(int(pixels[at[3]]), int(pixels[at[2]]), int(pixels[at[1]]), int(pixels[at[0]]));
            _mm_stream_si128(reinterpret_cast<__m128i*>(drawn + x), four);
        }
    }
#else
    (void)streamed;
#endif
    for (; x <= last; ++x)
        put(x);
}

void ReadAhead(const uchar* bytes, size_t length, bool forWriting)
{
    for (size_t offset = 0; offset < length; offset += 64) {
        if (forWriting)
            __builtin_prefetch(bytes + offset, 1);
        else
            __builtin_prefetch(bytes + offset, 0);
    }
}
} // namespace

bool DrawNearest(const QImage& picture, const QRect& source, QImage* into, const QPoint& at, const QSize& size,
                 NearestStores stores)
{
    const QImage::Format format = picture.format();
    const bool rgb32 = format == QImage::Format_RGB32;
    const bool rgb888 = format == QImage::Format_RGB888;
    const QRect area(at, size);
    if (picture.isNull() || (!rgb32 && !rgb888) || source.isEmpty() || !picture.rect().contains(source) ||
        picture.width() > 0xfffffe || picture.height() > 0xfffffe || into == nullptr || area.isEmpty() ||
        !into->rect().contains(area) ||
        (into->format() != QImage::Format_RGB32 && into->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    // Qt scales a 32-bit picture stepping from the drawing's own corner, so its rows and columns are the same
    // wherever it lies; a 24-bit one it maps through the whole window, whose rounding may differ elsewhere.
    if (!rgb32 && at != QPoint(0, 0))
        return false;
    const std::vector<int>& rows = MapOf(picture, true, source.top(), source.height(), size.height());
    const std::vector<int>& columns = MapOf(picture, false, source.left(), source.width(), size.width());
    int first = -1;
    int last = -1;
    for (int x = 0; x < size.width(); ++x) {
        if (columns[size_t(x)] >= 0) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    if (first < 0)
        return true;
    const int bytesPerPixel = rgb32 ? 4 : 3;
    const uchar* const pictureBits = picture.constBits();
    const size_t pictureStride = size_t(picture.bytesPerLine());
    uchar* const bits = into->bits();
    const size_t stride = size_t(into->bytesPerLine());
    const size_t leftBytes = size_t(at.x()) * 4;
    const size_t sourceFrom = size_t(columns[size_t(first)]) * size_t(bytesPerPixel);
    const size_t sourceSpan = size_t(columns[size_t(last)] + 1) * size_t(bytesPerPixel) - sourceFrom;
    const size_t drawnFrom = size_t(first) * 4;
    const size_t drawnSpan = size_t(last + 1 - first) * 4;
    // Streamed stores are taken for 32-bit pictures: a row streamed out is not read back for the next.
    const bool streamed = stores == NearestStores::Streamed && rgb32;
    int previousRow = -1;
    for (int y = 0; y < size.height(); ++y) {
        const int ahead = y + kRowsAhead;
        if (ahead < size.height() && rows[size_t(ahead)] >= 0 && rows[size_t(ahead)] != rows[size_t(y)]) {
            ReadAhead(pictureBits + size_t(rows[size_t(ahead)]) * pictureStride + sourceFrom, sourceSpan, false);
            if (!streamed)
                ReadAhead(bits + size_t(at.y() + ahead) * stride + leftBytes + drawnFrom, drawnSpan, true);
        }
        const int row = rows[size_t(y)];
        if (row < 0) {
            previousRow = -1;
            continue;
        }
        auto* const drawn = reinterpret_cast<quint32*>(bits + size_t(at.y() + y) * stride + leftBytes);
        if (row == previousRow && !streamed) {
            std::memcpy(drawn + first, reinterpret_cast<const uchar*>(drawn) - stride + drawnFrom, drawnSpan);
            continue;
        }
        const uchar* const line = pictureBits + size_t(row) * pictureStride;
        if (rgb32) {
            GatherRow(reinterpret_cast<const quint32*>(line), columns, first, last, drawn, streamed);
        } else {
            for (int x = first; x <= last; ++x) {
                const int column = columns[size_t(x)];
                if (column >= 0) {
                    const uchar* const pixel = line + size_t(column) * 3;
                    drawn[x] = 0xff000000u | (quint32(pixel[0]) << 16) | (quint32(pixel[1]) << 8) | pixel[2];
                }
            }
        }
        previousRow = row;
    }
#if defined(__SSE2__)
    // Streamed stores are ordered by nothing else: whoever reads the buffer next sees them all.
    if (streamed)
        _mm_sfence();
#endif
    return true;
}

} // namespace Nexa
