#include "wkl/dbase64.h"

#include <cstring>

namespace wkl {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Decodes into out (may be null to count). Returns the bytes, or -1 for bad text.
int DecodeInto(const char* src, size_t len, unsigned char* out, size_t room)
{
    unsigned int bits = 0;
    int nbits = 0;
    int quantum = 0; // characters of the current group of four, padding included
    int padding = 0;
    size_t written = 0;
    for (size_t i = 0; i < len; ++i) {
        const char c = src[i];
        if (IsSpace(c))
            continue;
        if (c == '=') {
            // Padding only in the last two places of a group that has at least two characters.
            if (quantum < 2)
                return -1;
            ++padding;
            ++quantum;
            if (quantum == 4)
                quantum = 0;
            continue;
        }
        if (padding > 0)
            return -1; // data after padding
        const int v = ValueOf(c);
        if (v < 0)
            return -1;
        bits = (bits << 6) | unsigned(v);
        nbits += 6;
        quantum = (quantum + 1) % 4;
        if (nbits >= 8) {
            nbits -= 8;
            if (out) {
                if (written >= room)
                    return -1;
                out[written] = static_cast<unsigned char>((bits >> nbits) & 0xFF);
            }
            ++written;
        }
    }
    if (quantum == 1)
        return -1; // a lone character carries less than a byte
    if (padding > 0 && quantum != 0)
        return -1;
    return int(written);
}
} // namespace

int DBase64::Encode(const unsigned char* src, int len, char* dst, int dstSize)
{
    if (len < 0 || (!src && len > 0) || !dst)
        return -1;
    const long long needed = (static_cast<long long>(len) + 2) / 3 * 4;
    if (needed + 1 > dstSize)
        return -1;
    int o = 0;
    for (int i = 0; i < len; i += 3) {
        const unsigned int b0 = src[i];
        const unsigned int b1 = i + 1 < len ? src[i + 1] : 0;
        const unsigned int b2 = i + 2 < len ? src[i + 2] : 0;
        const unsigned int triple = (b0 << 16) | (b1 << 8) | b2;
        dst[o++] = kAlphabet[(triple >> 18) & 0x3F];
        dst[o++] = kAlphabet[(triple >> 12) & 0x3F];
        dst[o++] = i + 1 < len ? kAlphabet[(triple >> 6) & 0x3F] : '=';
        dst[o++] = i + 2 < len ? kAlphabet[triple & 0x3F] : '=';
    }
    dst[o] = '\0';
    return o;
}

int DBase64::Decode(const char* src, int len, unsigned char* dst, int dstSize)
{
    if (!src || !dst || dstSize < 0)
        return -1;
    const size_t length = len < 0 ? strlen(src) : size_t(len);
    return DecodeInto(src, length, dst, size_t(dstSize));
}

std::string DBase64::Encode(const std::string& bytes)
{
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int n = Encode(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), &out[0],
                         int(out.size()));
    out.resize(n < 0 ? 0 : size_t(n));
    return out;
}

bool DBase64::Decode(const std::string& text, std::string& bytes)
{
    const int n = DecodeInto(text.data(), text.size(), nullptr, 0);
    if (n < 0)
        return false;
    bytes.assign(size_t(n), '\0');
    if (n > 0)
        DecodeInto(text.data(), text.size(), reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size());
    return true;
}

} // namespace wkl
