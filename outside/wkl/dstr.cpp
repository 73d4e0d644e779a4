#include "wkl/dstr.h"

#include <cstring>

namespace wkl {

namespace {
// Length of src that fits in room bytes without ending inside a multi-byte UTF-8 sequence.
size_t FittingLength(const char* src, size_t room)
{
    const size_t length = strnlen(src, room + 1);
    if (length <= room)
        return length;
    size_t cut = room;
    // Step back over continuation bytes to the start of the character that does not fit.
    while (cut > 0 && (static_cast<unsigned char>(src[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}
} // namespace

size_t DStr::strcpy_x(char* dst, const char* src, size_t size)
{
    if (!dst || size == 0)
        return 0;
    if (!src) {
        dst[0] = '\0';
        return 0;
    }
    const size_t n = FittingLength(src, size - 1);
    memmove(dst, src, n);
    dst[n] = '\0';
    return n;
}

size_t DStr::strcat_x(char* dst, const char* src, size_t size)
{
    if (!dst || !src || size == 0)
        return 0;
    const size_t used = strnlen(dst, size);
    if (used >= size) {
        dst[size - 1] = '\0';
        return 0;
    }
    return strcpy_x(dst + used, src, size - used);
}

} // namespace wkl
