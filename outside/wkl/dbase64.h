#pragma once

#include <string>

namespace wkl {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class DBase64
{
public:
    // Encodes len bytes into dst and zero-terminates; returns the characters written, or -1 when dst
    // has no room for all of them and the terminator.
    static int Encode(const unsigned char* src, int len, char* dst, int dstSize);
    // Decodes len characters (negative: up to the terminating zero) into dst; white space is skipped.
    // Returns the bytes written, or -1 for a character outside the alphabet, misplaced padding, or
    // a dst too small.
    static int Decode(const char* src, int len, unsigned char* dst, int dstSize);

    static std::string Encode(const std::string& bytes);
    // false for text that is not Base64.
    static bool Decode(const std::string& text, std::string& bytes);
};

} // namespace wkl
