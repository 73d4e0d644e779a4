#include "Pages/normalrulebuffer.h"

#include <algorithm>
#include <cstring>

#include "netsdk/ivsanalyserule.h"

QList<NormalRuleEntry> ReadRuleEntries(const IvsAnalyseRule* list)
{
    QList<NormalRuleEntry> entries;
    if (!list || list->nRuleCount <= 0 || list->nBufferLength <= 0)
        return entries;
    const auto* data = reinterpret_cast<const uint8_t*>(IvsBufferRegistry::Data(list->buffer));
    if (!data)
        return entries;
    const uint64_t length = std::min<uint64_t>(uint64_t(list->nBufferLength), IvsBufferRegistry::Size(list->buffer));

    uint64_t offset = 0;
    for (int i = 0; i < list->nRuleCount; ++i) {
        if (offset + sizeof(IvsRuleHeader) > length)
            break;
        IvsRuleHeader header;
        std::memcpy(static_cast<void*>(&header), data + offset, sizeof(header));
        if (header.nRecordSize < 0 || offset + sizeof(header) + uint64_t(header.nRecordSize) > length)
            break;
        NormalRuleEntry entry;
        entry.nRuleType = header.nRuleType;
        entry.nRecordSize = header.nRecordSize;
        entry.record = data + offset + sizeof(header);
        entries.append(entry);
        offset += sizeof(header) + uint64_t(header.nRecordSize);
    }
    return entries;
}

bool WriteRuleEntries(IvsAnalyseRule* list, const QList<NormalRulePacked>& rules)
{
    if (!list)
        return false;
    uint64_t total = 0;
    for (const NormalRulePacked& rule : rules)
        total += sizeof(IvsRuleHeader) + uint64_t(std::max(rule.nRecordSize, 0));
    if (total > uint64_t(INT32_MAX))
        return false;

    IvsBufferId id = 0;
    if (total > 0) {
        id = IvsBufferRegistry::Allocate(uint32_t(total));
        if (!id)
            return false;
        auto* data = reinterpret_cast<uint8_t*>(IvsBufferRegistry::Data(id));
        uint64_t offset = 0;
        for (const NormalRulePacked& rule : rules) {
            IvsRuleHeader header;
            header.nRuleType = rule.nRuleType;
            header.nRecordSize = std::max(rule.nRecordSize, 0);
            std::memcpy(data + offset, &header, sizeof(header));
            offset += sizeof(header);
            if (header.nRecordSize > 0 && rule.record)
                std::memcpy(data + offset, rule.record, size_t(header.nRecordSize));
            offset += uint64_t(header.nRecordSize);
        }
    }
    IvsBufferRegistry::Free(list->buffer);
    list->nRuleCount = int32_t(rules.size());
    list->buffer = id;
    list->nBufferLength = int32_t(total);
    return true;
}
