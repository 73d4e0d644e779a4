#include "nexa/lumarenderupscale.h"

#include <cstring>
#include <vector>

#include <QPainter>

namespace Nexa {

namespace {
// Where Qt takes each row of into from: the picture row, or -1 for a row it leaves as it is. Asked of Qt
// itself, by drawing a column that holds its own row numbers, so that the rows are Qt's to the last rounding.
// Kept per thread for the last layout: a window's pictures all come in one size.
struct RowMap
{
    QSize picture;
    QImage::Format format = QImage::Format_Invalid;
    int top = 0;
    int height = 0;
    int rows = 0;
    std::vector<int> from;
};

const QRgb kUnpainted = 0xffffffffu;

const std::vector<int>& RowsOf(const QImage& picture, const QRect& source, int rows)
{
    thread_local RowMap map;
    if (map.picture == picture.size() && map.format == picture.format() && map.top == source.top() &&
        map.height == source.height() && map.rows == rows)
        return map.from;
    // The column has the picture's height and format, so that Qt takes the same path and bounds as for it.
    QImage column(1, picture.height(), picture.format());
    for (int y = 0; y < picture.height(); ++y)
        column.setPixel(0, y, qRgb((y >> 16) & 0xff, (y >> 8) & 0xff, y & 0xff));
    QImage drawn(1, rows, QImage::Format_RGB32);
    drawn.fill(kUnpainted);
    {
        QPainter painter(&drawn);
        painter.drawImage(QRect(0, 0, 1, rows), column, QRect(0, source.top(), 1, source.height()));
    }
    map.from.assign(size_t(rows), -1);
    for (int y = 0; y < rows; ++y) {
        const QRgb pixel = drawn.pixel(0, y);
        if (pixel != kUnpainted)
            map.from[size_t(y)] = int(pixel & 0xffffff);
    }
    map.picture = picture.size();
    map.format = picture.format();
    map.top = source.top();
    map.height = source.height();
    map.rows = rows;
    return map.from;
}
} // namespace

bool UpscaleRows(const QImage& picture, const QRect& source, QImage* into)
{
    const int rows = into->height();
    const int width = into->width();
    if (picture.isNull() || source.isEmpty() || rows <= source.height() || width <= 0 ||
        !picture.rect().contains(source) || picture.hasAlphaChannel() || picture.height() > 0xfffffe ||
        (into->format() != QImage::Format_RGB32 && into->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    const std::vector<int>& from = RowsOf(picture, source, rows);
    // The picture's rows scaled in width alone, one after the other: Qt's columns are those of the whole
    // drawing, which does not depend on the height.
    thread_local QImage widened;
    if (widened.width() != width || widened.height() < source.height() || widened.format() != into->format())
        widened = QImage(width, source.height(), into->format());
    {
        QPainter painter(&widened);
        painter.drawImage(QRect(0, 0, width, source.height()), picture, source);
    }
    const size_t bytes = size_t(width) * 4;
    uchar* const bits = into->bits();
    const size_t stride = size_t(into->bytesPerLine());
    for (int y = 0; y < rows; ++y) {
        const int row = from[size_t(y)] - source.top();
        if (row >= 0 && row < source.height())
            std::memcpy(bits + size_t(y) * stride, widened.constScanLine(row), bytes);
    }
    return true;
}

} // namespace Nexa
