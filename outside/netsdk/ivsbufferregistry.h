#pragma once

#include <cstdint>

// Stored analysis records keep their lists (rule buffers, day-night and calibration lists, traffic-flow
// overflow, video inputs) outside the record and point to them with a 4-byte field. A real pointer does not
// fit 4 bytes on a 64-bit machine, so the field holds a buffer id instead, and this registry, shared by the
// library and the SDK stand-in, maps the id to the buffer. Id 0 is "no buffer". Thread-safe.
using IvsBufferId = uint32_t;

namespace IvsBufferRegistry {

// A new zero-filled buffer of size bytes, owned by the registry until Free; 0 when size is 0 or the memory
// cannot be had.
IvsBufferId Allocate(uint32_t size);
// Frees the buffer of the id; nothing for 0 or an unknown id.
void Free(IvsBufferId id);
// The bytes of the buffer and its size; null and 0 for 0 or an unknown id. The pointer stays valid until
// the buffer is freed.
char* Data(IvsBufferId id);
uint32_t Size(IvsBufferId id);
// Number of live buffers (tests look for leaks with it).
int LiveCount();

} // namespace IvsBufferRegistry

// Owns one registry buffer: frees it when destroyed or when another is allocated.
class IvsOwnedBuffer
{
public:
    IvsOwnedBuffer() = default;
    explicit IvsOwnedBuffer(uint32_t size) { Allocate(size); }
    ~IvsOwnedBuffer() { Reset(); }
    IvsOwnedBuffer(const IvsOwnedBuffer&) = delete;
    IvsOwnedBuffer& operator=(const IvsOwnedBuffer&) = delete;
    IvsOwnedBuffer(IvsOwnedBuffer&& other) noexcept : m_id(other.m_id) { other.m_id = 0; }
    IvsOwnedBuffer& operator=(IvsOwnedBuffer&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_id = other.m_id;
            other.m_id = 0;
        }
        return *this;
    }

    // Frees the old buffer and allocates a zero-filled one; the new id (0 for size 0).
    IvsBufferId Allocate(uint32_t size)
    {
        Reset();
        m_id = IvsBufferRegistry::Allocate(size);
        return m_id;
    }
    void Reset()
    {
        IvsBufferRegistry::Free(m_id);
        m_id = 0;
    }
    IvsBufferId Id() const { return m_id; }
    char* Data() const { return IvsBufferRegistry::Data(m_id); }
    uint32_t Size() const { return IvsBufferRegistry::Size(m_id); }

private:
    IvsBufferId m_id = 0;
};
