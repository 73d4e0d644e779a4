/*
 * Builds rule records in zeroed heap memory, with FromBytes as the one place that copies bytes in;
 * Clone goes through it too.
 */
#include "Records/ivsrulerecord.h"

#include <algorithm>
#include <cstring>

IvsRuleRecord::IvsRuleRecord(int32_t ruleType, uint32_t size)
    : m_ruleType(ruleType)
    , m_size(size)
    , m_data(size > 0 ? std::make_unique<uint8_t[]>(size) : nullptr)
{
}

IvsRuleRecord IvsRuleRecord::FromBytes(int32_t ruleType, uint32_t size, const void* bytes, size_t available)
{
    IvsRuleRecord record(ruleType, size);
    // The smaller length bounds the copy on both sides.
    if (record.m_data && bytes)
        std::memcpy(record.m_data.get(), bytes, std::min<size_t>(size, available));
    return record;
}

IvsRuleRecord IvsRuleRecord::Clone() const
{
    return FromBytes(m_ruleType, m_size, m_data.get(), m_size);
}
