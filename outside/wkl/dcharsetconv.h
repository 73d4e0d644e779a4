#pragma once

#include <cstddef>
#include <string>

class QTextCodec;

namespace wkl {

// Converts 8-bit texts between code pages. The code pages are numbered as below; the local 8-bit
// ("ANSI", "multi-byte") code page is the locale's, UTF-8 here. The process-wide codec is never touched.
class DCharsetConv
{
public:
    enum CodePage {
        CP_LOCAL = 0,   // the system's local 8-bit code page
        CP_UTF8 = 1,
        CP_UTF16LE = 2, // two bytes per code unit
        CP_GBK = 3,
        CP_BIG5 = 4,
        CP_MBCS = 5,    // the system multi-byte code page: the same as CP_LOCAL
        CP_LATIN1 = 6,
    };

    DCharsetConv(int fromCp = CP_UTF8, int toCp = CP_LOCAL);

    // false (and nothing selected) for a code page that is not known.
    bool SetCP(int fromCp, int toCp);
    // By codec name ("GBK", "UTF-8", "Big5", "Shift_JIS", ...).
    bool SetCP(const char* fromName, const char* toName);

    // Converts srcLen bytes of src (a negative length: up to its terminating zero) into dst. dst always
    // ends with a zero (two for UTF-16); a text that does not fit is cut at a character boundary.
    // Returns the bytes written without the terminator, or -1 when no code page is selected or dst is
    // null or has no room.
    int Conv(const char* src, int srcLen, char* dst, int dstSize) const;
    // The whole text, converted.
    std::string Conv(const std::string& src) const;

private:
    QTextCodec* m_from = nullptr;
    QTextCodec* m_to = nullptr;
};

} // namespace wkl
