#pragma once
// One rule's type record (the rule configuration) owned in memory: its type code, its size and its bytes.
// Move-only; a default-constructed record is null. The bytes are aligned for any record struct.
#include <cstddef>
#include <cstdint>
#include <memory>

class IvsRuleRecord
{
public:
    IvsRuleRecord() = default;
    // A zero-filled record of size bytes (null for size 0).
    IvsRuleRecord(int32_t ruleType, uint32_t size);
    // A record of size bytes holding the first available bytes of bytes (at most size) and zeros after them:
    // never reads past available.
    static IvsRuleRecord FromBytes(int32_t ruleType, uint32_t size, const void* bytes, size_t available);

    IvsRuleRecord(IvsRuleRecord&&) noexcept = default;
    IvsRuleRecord& operator=(IvsRuleRecord&&) noexcept = default;
    IvsRuleRecord(const IvsRuleRecord&) = delete;
    IvsRuleRecord& operator=(const IvsRuleRecord&) = delete;

    // A whole copy (a rule created from a stored record is one).
    IvsRuleRecord Clone() const;

    bool IsNull() const { return !m_data; }
    int32_t RuleType() const { return m_ruleType; }
    uint32_t Size() const { return m_size; }
    uint8_t* Data() { return m_data.get(); }
    const uint8_t* Data() const { return m_data.get(); }

    // The record as a layout struct of netsdk/ivsrulerecords.h; null when the record is smaller than T.
    template <typename T>
    T* As()
    {
        return m_size >= sizeof(T) ? reinterpret_cast<T*>(m_data.get()) : nullptr;
    }
    template <typename T>
    const T* As() const
    {
        return m_size >= sizeof(T) ? reinterpret_cast<const T*>(m_data.get()) : nullptr;
    }

private:
    int32_t m_ruleType = 0;
    uint32_t m_size = 0;
    std::unique_ptr<uint8_t[]> m_data;
};
