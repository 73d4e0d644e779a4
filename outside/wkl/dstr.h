#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace wkl {

// The base library's 8-bit string (bytes, normally UTF-8), and its bounded C-string helpers. It is 16
// bytes, a heap buffer with its length and capacity, because the records that carry it are laid out byte
// for byte; an empty string holds no buffer. The text may contain zero bytes; c_str() is always
// terminated.
class DStr
{
public:
    DStr() noexcept = default;
    DStr(const char* text);
    DStr(const char* text, size_t length);
    DStr(const std::string& text) : DStr(text.data(), text.size()) {}
    DStr(const DStr& other) : DStr(other.m_data, other.m_length) {}
    DStr(DStr&& other) noexcept;
    ~DStr();

    DStr& operator=(const DStr& other);
    DStr& operator=(DStr&& other) noexcept;
    DStr& operator=(const char* text);

    const char* c_str() const { return m_data ? m_data : ""; }
    size_t length() const { return m_length; }
    size_t size() const { return m_length; }
    bool empty() const { return m_length == 0; }
    void clear();
    std::string str() const { return std::string(c_str(), m_length); }
    operator const char*() const { return c_str(); }

    DStr& operator+=(const DStr& other);
    bool operator==(const DStr& other) const;
    bool operator!=(const DStr& other) const { return !(*this == other); }
    bool operator<(const DStr& other) const;

    // Copies at most size-1 bytes of src and a terminating zero into dst; returns the bytes copied.
    // A null src, or size 1, leaves dst empty; size 0 or a null dst writes nothing. A cut never
    // splits a UTF-8 character.
    static size_t strcpy_x(char* dst, const char* src, size_t size);
    // Appends src behind dst's text within size bytes in all, the same way; returns the bytes added.
    static size_t strcat_x(char* dst, const char* src, size_t size);

private:
    // Replaces the text with length bytes from text (which may lie inside this string's own buffer).
    void Assign(const char* text, size_t length);
    // Makes room for at least capacity bytes and a terminating zero, keeping the text.
    void Reserve(size_t capacity);

    char* m_data = nullptr;
    uint32_t m_length = 0;
    uint32_t m_capacity = 0;
};

static_assert(sizeof(DStr) == 16, "the base library's string is 16 bytes in the records");

} // namespace wkl
