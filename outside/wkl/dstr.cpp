#include "wkl/dstr.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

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

DStr::DStr(const char* text) : DStr(text, text ? std::strlen(text) : 0) {}

DStr::DStr(const char* text, size_t length)
{
    if (text)
        Assign(text, length);
}

DStr::DStr(DStr&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_length(std::exchange(other.m_length, 0)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
}

DStr::~DStr()
{
    delete[] m_data;
}

DStr& DStr::operator=(const DStr& other)
{
    if (this != &other)
        Assign(other.m_data, other.m_length);
    return *this;
}

DStr& DStr::operator=(DStr&& other) noexcept
{
    if (this != &other) {
        delete[] m_data;
        m_data = std::exchange(other.m_data, nullptr);
        m_length = std::exchange(other.m_length, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

DStr& DStr::operator=(const char* text)
{
    Assign(text, text ? std::strlen(text) : 0);
    return *this;
}

void DStr::clear()
{
    m_length = 0;
    if (m_data)
        m_data[0] = '\0';
}

DStr& DStr::operator+=(const DStr& other)
{
    if (other.m_length == 0)
        return *this;
    // other may be this string itself: its length is read before the buffer moves, its buffer after.
    const size_t added = other.m_length;
    if (size_t(m_length) + added > std::numeric_limits<uint32_t>::max() - 1)
        throw std::length_error("wkl::DStr too long");
    Reserve(m_length + added);
    std::memmove(m_data + m_length, other.m_data, added);
    m_length = uint32_t(m_length + added);
    m_data[m_length] = '\0';
    return *this;
}

bool DStr::operator==(const DStr& other) const
{
    return m_length == other.m_length && std::memcmp(c_str(), other.c_str(), m_length) == 0;
}

bool DStr::operator<(const DStr& other) const
{
    const int order = std::memcmp(c_str(), other.c_str(), std::min(m_length, other.m_length));
    return order < 0 || (order == 0 && m_length < other.m_length);
}

void DStr::Assign(const char* text, size_t length)
{
    if (!text || length == 0) {
        clear();
        return;
    }
    if (length > std::numeric_limits<uint32_t>::max() - 1)
        throw std::length_error("wkl::DStr too long");
    if (length <= m_capacity) {
        std::memmove(m_data, text, length);
    } else {
        char* buffer = new char[length + 1];
        std::memcpy(buffer, text, length);
        delete[] m_data;
        m_data = buffer;
        m_capacity = uint32_t(length);
    }
    m_length = uint32_t(length);
    m_data[m_length] = '\0';
}

void DStr::Reserve(size_t capacity)
{
    if (capacity <= m_capacity)
        return;
    const size_t grown = std::min<size_t>(std::max<size_t>(capacity, size_t(m_capacity) * 2),
                                          std::numeric_limits<uint32_t>::max() - 1);
    char* buffer = new char[grown + 1];
    if (m_length)
        std::memcpy(buffer, m_data, m_length);
    buffer[m_length] = '\0';
    delete[] m_data;
    m_data = buffer;
    m_capacity = uint32_t(grown);
}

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
