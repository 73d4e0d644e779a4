#pragma once

#include <cstddef>

#include <QRect>
#include <QRectF>
#include <QString>

// The rectangles of a TV-wall layout: a screen (one monitor) or a fused screen (adjacent screens joined into
// one picture area). Plain values held by the tiles, the canvas and the wall record; never stored as bytes.

// Bounded copy of UTF-8 text into a fixed field: never writes past capacity, always terminates, and never
// leaves half of a multi-byte character at the cut (readers decode the field as UTF-8).
void TvWallCopyText(char* field, std::size_t capacity, const char* text);
void TvWallSetText(char* field, std::size_t capacity, const QString& text);
QString TvWallText(const char* field);

struct QTWNDINFO_BASE
{
    explicit QTWNDINFO_BASE(int kind = 0);
    QTWNDINFO_BASE(const QTWNDINFO_BASE& other) = default;
    virtual ~QTWNDINFO_BASE() = default;
    virtual QTWNDINFO_BASE& operator=(const QTWNDINFO_BASE& other);

    int nWndType;           // 1 screen, 2 fused screen, 0 the bare record of a tile base
    int nWndId = 0;
    bool bSelected = false;
    QRect rectWnd;
    QRectF rectRatio{0.0, 0.0, 0.0, 0.0};
    char szName[256] = {};
    char szDeviceId[32] = {};   // decimal 64-bit device id; empty: unbound
    int nOutput = -1;
    char szDeviceName[256] = {};
    char szOutputName[256] = {};
    int nBindType = 0;          // 0 none, 1 type 7, 2 type 6, 3 type 8, 4 type 9
    int nBindMode = 0;
    int nReserved = 1;
};

struct QTSCREENTSHOW_INFO : QTWNDINFO_BASE
{
    QTSCREENTSHOW_INFO();
    QTSCREENTSHOW_INFO(const QTSCREENTSHOW_INFO& other) = default;
    QTSCREENTSHOW_INFO& operator=(const QTSCREENTSHOW_INFO& other);
    QTWNDINFO_BASE& operator=(const QTWNDINFO_BASE& other) override;

    int nCoalitionId = -1;      // the fused screen holding this screen, -1 none
    bool bHide = false;
    int nScreenReserved = 0;
};

struct QTCONNECTWND_INFO : QTWNDINFO_BASE
{
    static constexpr int kMaxMembers = 400;

    QTCONNECTWND_INFO();
    QTCONNECTWND_INFO(const QTCONNECTWND_INFO& other) = default;
    QTCONNECTWND_INFO& operator=(const QTCONNECTWND_INFO& other);
    QTWNDINFO_BASE& operator=(const QTWNDINFO_BASE& other) override;

    int nCount = 0;
    char szTitle[256] = {};
    int nWndIds[kMaxMembers] = {};
};
