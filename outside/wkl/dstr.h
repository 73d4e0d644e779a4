#pragma once

#include <cstddef>
#include <string>

namespace wkl {

// The base library's 8-bit string (bytes, normally UTF-8), and its bounded C-string helpers.
class DStr
{
public:
    DStr() = default;
    DStr(const char* text) : m_text(text ? text : "") {}
    DStr(const char* text, size_t length) : m_text(text ? std::string(text, length) : std::string()) {}
    DStr(const std::string& text) : m_text(text) {}

    const char* c_str() const { return m_text.c_str(); }
    size_t length() const { return m_text.size(); }
    size_t size() const { return m_text.size(); }
    bool empty() const { return m_text.empty(); }
    void clear() { m_text.clear(); }
    const std::string& str() const { return m_text; }
    operator const char*() const { return m_text.c_str(); }

    DStr& operator=(const char* text)
    {
        m_text = text ? text : "";
        return *this;
    }
    DStr& operator+=(const DStr& other)
    {
        m_text += other.m_text;
        return *this;
    }
    bool operator==(const DStr& other) const { return m_text == other.m_text; }
    bool operator!=(const DStr& other) const { return m_text != other.m_text; }
    bool operator<(const DStr& other) const { return m_text < other.m_text; }

    // Copies at most size-1 bytes of src and a terminating zero into dst; returns the bytes copied.
    // A null src, or size 1, leaves dst empty; size 0 or a null dst writes nothing. A cut never
    // splits a UTF-8 character.
    static size_t strcpy_x(char* dst, const char* src, size_t size);
    // Appends src behind dst's text within size bytes in all, the same way; returns the bytes added.
    static size_t strcat_x(char* dst, const char* src, size_t size);

private:
    std::string m_text;
};

} // namespace wkl
