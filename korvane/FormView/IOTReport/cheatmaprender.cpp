#include "FormView/IOTReport/cheatmaprender.h"

#include <cstring>
#include <vector>

namespace {
// Cells whose colour stays at or below this in every channel are cold: they show the background.
constexpr int kColdLimit = 5;

// Median window of the report mode: 15 x 15 pixels around the pixel.
constexpr int kMedianRadius = 7;
constexpr int kMedianSide = 2 * kMedianRadius + 1;
constexpr int kMedianArea = kMedianSide * kMedianSide;

size_t Pixels(int width, int height)
{
    return size_t(width) * size_t(height);
}

struct Rgb
{
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

// The colour ramp: black for 0 to 5, then blue, cyan, green, yellow, orange and red.
void BuildColourTable(Rgb (&table)[256])
{
    for (int i = 0; i < 256; ++i) {
        Rgb& c = table[i];
        if (i <= 5) {
            c = {0, 0, 0};
        } else if (i <= 51) {
            c = {0, static_cast<unsigned char>(5 * i), 255};
        } else if (i <= 102) {
            c = {0, 255, static_cast<unsigned char>(255 - 5 * (i - 51))};
        } else if (i <= 153) {
            c = {static_cast<unsigned char>(5 * (i - 102)), 255, 0};
        } else if (i <= 204) {
            c = {255, static_cast<unsigned char>(int(255.0 - (128.0 * (i - 153) / 51.0 + 0.5))), 0};
        } else {
            c = {255, static_cast<unsigned char>(int(127.0 - (127.0 * (i - 204) / 51.0 + 0.5))), 0};
        }
    }
}

// 256-bin histogram of the first byte of the window's pixels; rows top..top+14, columns left..left+14.
void WindowHistogram(const unsigned char* image, int width, int top, int left, int (&histogram)[256])
{
    std::memset(histogram, 0, sizeof(histogram));
    for (int row = top; row < top + kMedianSide; ++row) {
        const unsigned char* pixel = image + (size_t(row) * size_t(width) + size_t(left)) * 3;
        for (int column = 0; column < kMedianSide; ++column, pixel += 3)
            ++histogram[*pixel];
    }
}

// The smallest value whose cumulative count is above half the window; count receives that cumulative count.
int HistogramMedian(const int (&histogram)[256], int& count)
{
    count = 0;
    for (int value = 0; value < 256; ++value) {
        count += histogram[value];
        if (2 * count > kMedianArea)
            return value;
    }
    return 255;
}
} // namespace

CHeatMapRender::CHeatMapRender(int mode)
    : m_nMode(mode)
{
}

CHeatMapRender::~CHeatMapRender() = default;

bool CHeatMapRender::Render(unsigned char* grid, int inWidth, int inHeight, unsigned char* target, int outWidth,
                            int outHeight)
{
    if (!grid || !target)
        return false;
    // Crowd mode draws the grid cell for cell; a different output size has nothing to draw from.
    if (m_nMode == CrowdMode && (outWidth != inWidth || outHeight != inHeight))
        return false;

    m_nInWidth = inWidth;
    m_nInHeight = inHeight;
    m_pTarget = target;
    m_nOutWidth = outWidth;
    m_nOutHeight = outHeight;

    if (!StretchGray(grid)) {
        m_pTarget = nullptr;
        return false;
    }
    std::unique_ptr<unsigned char[]> grey = GrayToRgb(grid);
    bool result = true;
    if (m_nMode == CrowdMode) {
        m_pWorkRgb = std::move(grey);
    } else {
        if (!ResizeBilinear(std::move(grey))) {
            // No output size: nothing to colour, and the previous work image does not fit these sizes.
            m_pTarget = nullptr;
            return false;
        }
        result = MedianFilter();
    }
    result = ColorMap() && result;
    result = FlipAndBlend() && result;

    std::memcpy(m_pTarget, m_pOutRgba.get(), Pixels(m_nOutWidth, m_nOutHeight) * 4);
    m_pTarget = nullptr;
    return result;
}

bool CHeatMapRender::StretchGray(unsigned char* grid)
{
    // Both sizes must be positive: two negative ones would multiply to a positive cell count.
    if (m_nInWidth < 1 || m_nInHeight < 1)
        return false;
    const size_t cells = Pixels(m_nInWidth, m_nInHeight);

    size_t histogram[256] = {};
    for (size_t i = 0; i < cells; ++i)
        ++histogram[grid[i]];
    int minimum = 0;
    while (histogram[minimum] == 0)
        ++minimum;
    int maximum = 255;
    while (histogram[maximum] == 0)
        --maximum;
    if (minimum == maximum)
        return false;

    // Single precision throughout, in this order: the values in between fall where it puts them.
    const float scale = float(255.0 / double(maximum - minimum));
    const float shift = 255.0f - float(maximum) * scale;
    unsigned char table[256] = {};
    for (int value = minimum; value <= maximum; ++value) {
        const float stretched = float(value) * scale + shift;
        table[value] = static_cast<unsigned char>(int(stretched));
    }
    for (size_t i = 0; i < cells; ++i)
        grid[i] = table[grid[i]];
    return true;
}

std::unique_ptr<unsigned char[]> CHeatMapRender::GrayToRgb(const unsigned char* grid) const
{
    // The grid's last row first, as the colouring and blending steps expect.
    std::unique_ptr<unsigned char[]> image(new unsigned char[Pixels(m_nInWidth, m_nInHeight) * 3]());
    for (int row = 0; row < m_nInHeight; ++row) {
        const unsigned char* cell = grid + size_t(row) * size_t(m_nInWidth);
        unsigned char* pixel = image.get() + size_t(m_nInHeight - 1 - row) * size_t(m_nInWidth) * 3;
        for (int column = 0; column < m_nInWidth; ++column, pixel += 3)
            pixel[0] = pixel[1] = pixel[2] = cell[column];
    }
    return image;
}

bool CHeatMapRender::ResizeBilinear(std::unique_ptr<unsigned char[]> input)
{
    if (m_nOutWidth < 1 || m_nOutHeight < 1)
        return false;
    const int inWidth = m_nInWidth;
    const int inHeight = m_nInHeight;
    const int outWidth = m_nOutWidth;
    const int outHeight = m_nOutHeight;

    m_pWorkRgb.reset();
    m_pWorkRgb.reset(new unsigned char[Pixels(outWidth, outHeight) * 3]());
    std::unique_ptr<unsigned char[]> between(new unsigned char[Pixels(outWidth, inHeight) * 3]());

    // Weights in units of 1/1024, worked out once per output column and row; an output column or row
    // whose source reaches the last input column or row has no pair to blend and stays 0.
    const float scaleX = float(double(inWidth) / double(outWidth));
    for (int i = outWidth - 1; i >= 0; --i) {
        const int e = int(float(i) * scaleX);
        if (e > inWidth - 2)
            continue;
        const int f = int(float(i * 1024) * scaleX - float(e * 1024));
        const int w = 1024 - f;
        for (int j = 0; j < inHeight; ++j) {
            const unsigned char* left = input.get() + (size_t(j) * size_t(inWidth) + size_t(e)) * 3;
            unsigned char* out = between.get() + (size_t(j) * size_t(outWidth) + size_t(i)) * 3;
            for (int b = 0; b < 3; ++b)
                out[b] = static_cast<unsigned char>((left[b] * w + left[b + 3] * f) >> 10);
        }
    }

    const float scaleY = float(double(inHeight) / double(outHeight));
    const size_t rowBytes = size_t(outWidth) * 3;
    for (int i = outHeight - 1; i >= 0; --i) {
        const int g = int(float(i) * scaleY);
        if (g > inHeight - 2)
            continue;
        const int h = int(float(i * 1024) * scaleY - float(g * 1024));
        const int w = 1024 - h;
        const unsigned char* upper = between.get() + size_t(g) * rowBytes;
        const unsigned char* lower = upper + rowBytes;
        unsigned char* out = m_pWorkRgb.get() + size_t(i) * rowBytes;
        for (size_t k = 0; k < rowBytes; ++k)
            out[k] = static_cast<unsigned char>((upper[k] * w + lower[k] * h) >> 10);
    }
    return true;
}

bool CHeatMapRender::MedianFilter()
{
    if (!m_pWorkRgb)
        return false;
    const int width = m_nOutWidth;
    const int height = m_nOutHeight;
    if (width < kMedianSide || height < kMedianSide)
        return true;

    const size_t bytes = Pixels(width, height) * 3;
    std::vector<unsigned char> copy(m_pWorkRgb.get(), m_pWorkRgb.get() + bytes);
    const unsigned char* source = copy.data();
    unsigned char* work = m_pWorkRgb.get();
    const auto at = [width](int row, int column) { return (size_t(row) * size_t(width) + size_t(column)) * 3; };

    // A running histogram: each step right removes one column of the window and adds the next, and the
    // median moves from where it was, instead of sorting 225 values per pixel.
    constexpr int threshold = kMedianArea / 2 + 1; // 113
    for (int i = kMedianRadius; i <= height - 1 - kMedianRadius; ++i) {
        int histogram[256];
        WindowHistogram(source, width, i - kMedianRadius, 0, histogram);
        int below = 0;
        int median = HistogramMedian(histogram, below);
        for (int j = kMedianRadius; j <= width - 1 - kMedianRadius; ++j) {
            unsigned char* pixel = work + at(i, j);
            pixel[0] = pixel[1] = pixel[2] = static_cast<unsigned char>(median);
            if (j + kMedianRadius + 1 >= width)
                continue;
            for (int row = i - kMedianRadius; row <= i + kMedianRadius; ++row) {
                const int gone = source[at(row, j - kMedianRadius)];
                --histogram[gone];
                if (gone <= median)
                    --below;
                const int come = source[at(row, j + kMedianRadius + 1)];
                ++histogram[come];
                if (come <= median)
                    ++below;
            }
            if (below > threshold) {
                while (below > threshold) {
                    below -= histogram[median];
                    --median;
                }
                ++median;
                below += histogram[median];
            } else {
                while (below <= threshold) {
                    ++median;
                    below += histogram[median];
                }
            }
        }
    }
    return true;
}

bool CHeatMapRender::ColorMap()
{
    Rgb table[256];
    BuildColourTable(table);
    const size_t pixels = Pixels(m_nOutWidth, m_nOutHeight);
    m_pOutRgba.reset();
    m_pOutRgba.reset(new unsigned char[pixels * 4]());
    if (!m_pWorkRgb)
        return false;
    const unsigned char* grey = m_pWorkRgb.get();
    unsigned char* out = m_pOutRgba.get();
    for (size_t p = 0; p < pixels; ++p, grey += 3, out += 4) {
        const Rgb& c = table[*grey];
        out[0] = c.blue;
        out[1] = c.green;
        out[2] = c.red;
        out[3] = 255;
    }
    return true;
}

bool CHeatMapRender::FlipAndBlend()
{
    const size_t rowBytes = size_t(m_nOutWidth) * 4;
    if (m_pOutRgba && m_nOutHeight > 1) {
        std::vector<unsigned char> copy(m_pOutRgba.get(), m_pOutRgba.get() + rowBytes * size_t(m_nOutHeight));
        for (int y = 0; y < m_nOutHeight; ++y)
            std::memcpy(m_pOutRgba.get() + size_t(y) * rowBytes,
                        copy.data() + size_t(m_nOutHeight - 1 - y) * rowBytes, rowBytes);
    }
    if (!m_pOutRgba || !m_pTarget)
        return false;

    const unsigned char coldAlpha = m_nMode == CrowdMode ? 0 : 255;
    const float backgroundShare = 0.3f;
    const float heatShare = 1.0f - backgroundShare;
    const size_t pixels = Pixels(m_nOutWidth, m_nOutHeight);
    const unsigned char* background = m_pTarget;
    unsigned char* out = m_pOutRgba.get();
    for (size_t p = 0; p < pixels; ++p, background += 4, out += 4) {
        if (out[0] <= kColdLimit && out[1] <= kColdLimit && out[2] <= kColdLimit) {
            out[0] = background[0];
            out[1] = background[1];
            out[2] = background[2];
            out[3] = coldAlpha;
            continue;
        }
        for (int b = 0; b < 3; ++b)
            out[b] = static_cast<unsigned char>(int(float(background[b]) * backgroundShare + float(out[b]) * heatShare));
        out[3] = 255;
    }
    return true;
}
