#pragma once

#include <memory>

// Turns a grid of heat values (one byte per cell) into a coloured 32-bit picture over a background
// picture: contrast stretch, colour ramp from blue through green and yellow to red, blended over the
// background; cells that stay cold show the background.
//
// Report mode (0) resamples the grid to the output size and smooths it; crowd mode (1) renders at the
// grid's own size and leaves cold cells transparent. Pure computation on the caller's thread; one object
// must not be used by two threads at once.
class CHeatMapRender
{
public:
    static constexpr int ReportMode = 0;
    static constexpr int CrowdMode = 1;

    explicit CHeatMapRender(int mode);
    ~CHeatMapRender();
    CHeatMapRender(const CHeatMapRender&) = delete;
    CHeatMapRender& operator=(const CHeatMapRender&) = delete;

    // grid: inWidth x inHeight bytes, rows packed, first row first; it is stretched in place.
    // target: 4 x outWidth x outHeight bytes of 32-bit pixels (blue, green, red, alpha in memory, as a
    // 32-bit QImage on this platform) holding the background; it receives the picture.
    // False, with the target untouched, for a null grid or target, an empty grid, a grid holding one
    // value only, an output size of 0 in report mode, or (crowd mode) an output size other than the grid's.
    bool Render(unsigned char* grid, int inWidth, int inHeight, unsigned char* target, int outWidth, int outHeight);

private:
    bool StretchGray(unsigned char* grid);
    std::unique_ptr<unsigned char[]> GrayToRgb(const unsigned char* grid) const;
    bool ResizeBilinear(std::unique_ptr<unsigned char[]> input);
    bool MedianFilter();
    bool ColorMap();
    bool FlipAndBlend();

    int m_nInWidth = 0;
    int m_nInHeight = 0;
    unsigned char* m_pTarget = nullptr;           // the caller's picture, only during Render
    std::unique_ptr<unsigned char[]> m_pWorkRgb;  // grey work image, 3 bytes per pixel
    std::unique_ptr<unsigned char[]> m_pOutRgba;  // coloured output, 4 bytes per pixel
    int m_nOutWidth = 0;
    int m_nOutHeight = 0;
    const int m_nMode;
};
