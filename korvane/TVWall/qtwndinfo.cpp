/*
 * Copies window records and the fixed-size UTF-8 text fields inside them. Assignment is virtual,
 * so a record assigned through a base reference still copies the screen or fused-screen part when
 * both sides have it, and only the common part otherwise. Text goes through one bounded copy
 * routine.
 */
#include "TVWall/qtwndinfo.h"

#include <cstring>

#include <QByteArray>

// Null text empties the field. With capacity 4 and "abé" (4 bytes) the length is first cut to 3;
// byte 3 is a continuation byte, so it steps back to 2, and "ab" is stored.
void TvWallCopyText(char* field, std::size_t capacity, const char* text)
{
    if (!field || capacity == 0)
        return;
    if (!text) {
        field[0] = '\0';
        return;
    }
    std::size_t length = std::strlen(text);
    if (length >= capacity) {
        length = capacity - 1;
        // Step back over continuation bytes so the cut lands on a character boundary.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memmove(field, text, length);
    field[length] = '\0';
}

void TvWallSetText(char* field, std::size_t capacity, const QString& text)
{
    // The temporary byte array lives until the end of this statement, long enough for the copy.
    TvWallCopyText(field, capacity, text.toUtf8().constData());
}

QString TvWallText(const char* field)
{
    return QString::fromUtf8(field);
}

QTWNDINFO_BASE::QTWNDINFO_BASE(int kind) : nWndType(kind) {}

QTWNDINFO_BASE& QTWNDINFO_BASE::operator=(const QTWNDINFO_BASE& other)
{
    if (this == &other)
        return *this;
    // The kind is copied as well, so the target reports the source's nWndType whatever its own C++
    // type is.
    nWndType = other.nWndType;
    nWndId = other.nWndId;
    bSelected = other.bSelected;
    rectWnd = other.rectWnd;
    rectRatio = other.rectRatio;
    nOutput = other.nOutput;
    nBindType = other.nBindType;
    nBindMode = other.nBindMode;
    TvWallCopyText(szName, sizeof szName, other.szName);
    TvWallCopyText(szDeviceId, sizeof szDeviceId, other.szDeviceId);
    TvWallCopyText(szDeviceName, sizeof szDeviceName, other.szDeviceName);
    TvWallCopyText(szOutputName, sizeof szOutputName, other.szOutputName);
    return *this;
}

QTSCREENTSHOW_INFO::QTSCREENTSHOW_INFO() : QTWNDINFO_BASE(1) {}

QTSCREENTSHOW_INFO& QTSCREENTSHOW_INFO::operator=(const QTSCREENTSHOW_INFO& other)
{
    QTWNDINFO_BASE::operator=(other);
    nCoalitionId = other.nCoalitionId;
    bHide = other.bHide;
    nScreenReserved = other.nScreenReserved;
    return *this;
}

// When the source is no screen, the screen-only fields keep the values they had.
QTWNDINFO_BASE& QTSCREENTSHOW_INFO::operator=(const QTWNDINFO_BASE& other)
{
    if (const auto* screen = dynamic_cast<const QTSCREENTSHOW_INFO*>(&other))
        return operator=(*screen);
    return QTWNDINFO_BASE::operator=(other);
}

QTCONNECTWND_INFO::QTCONNECTWND_INFO() : QTWNDINFO_BASE(2) {}

QTCONNECTWND_INFO& QTCONNECTWND_INFO::operator=(const QTCONNECTWND_INFO& other)
{
    QTWNDINFO_BASE::operator=(other);
    // memcpy must not be given overlapping buffers, so self-assignment stops before it.
    if (this == &other)
        return *this;
    nCount = other.nCount;
    TvWallCopyText(szTitle, sizeof szTitle, other.szTitle);
    // The whole id array is copied, not just the first nCount entries.
    std::memcpy(nWndIds, other.nWndIds, sizeof nWndIds);
    return *this;
}

QTWNDINFO_BASE& QTCONNECTWND_INFO::operator=(const QTWNDINFO_BASE& other)
{
    if (const auto* fused = dynamic_cast<const QTCONNECTWND_INFO*>(&other))
        return operator=(*fused);
    return QTWNDINFO_BASE::operator=(other);
}
