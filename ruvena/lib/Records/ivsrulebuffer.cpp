/*
 * Turns the packed rule buffer into a list of separate entries and packs such a list back.
 * ReadRuleBuffer copies each entry's bytes out, ToRecord gives a copy at the size the type has in
 * the layout table, and WriteRuleBuffer joins headers and records again. Because the stored bytes
 * stay untouched beside the resized copy, a rule that was not edited can be written back as it
 * came.
 */
#include "Records/ivsrulebuffer.h"

#include <algorithm>
#include <cstring>

#include "Records/ivstrafficrules.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsbufferregistry.h"

uint32_t IvsStoredRule::RecordSize() const
{
    const IvsRuleTypeLayout* layout = IvsFindRuleType(nRuleType);
    return layout ? layout->nRecordSize : uint32_t(stored.size());
}

bool IvsStoredRule::SizeDiffers() const
{
    return RecordSize() != uint32_t(std::max(nStoredSize, 0));
}

IvsRuleRecord IvsStoredRule::ToRecord() const
{
    return IvsRuleRecord::FromBytes(nRuleType, RecordSize(), stored.constData(), size_t(stored.size()));
}

QList<IvsStoredRule> ReadRuleBuffer(const IvsAnalyseRule& rules)
{
    QList<IvsStoredRule> entries;
    if (rules.nRuleCount <= 0 || rules.nBufferLength <= 0)
        return entries;
    const char* data = IvsBufferRegistry::Data(rules.buffer);
    if (!data)
        return entries;
    const uint64_t length = std::min<uint64_t>(uint64_t(rules.nBufferLength), IvsBufferRegistry::Size(rules.buffer));
    uint64_t offset = 0;
    for (int i = 0; i < rules.nRuleCount; ++i) {
        // With 1200 bytes and two records of 100, the second entry starts at 628; its header ends
        // at 1156 and fits, its record would end at 1256, so only the first is returned.
        if (offset + sizeof(IvsRuleHeader) > length)
            break;
        IvsRuleHeader header;
        // Copied out because record sizes are arbitrary and a header may start at an unaligned
        // offset.
        std::memcpy(static_cast<void*>(&header), data + offset, sizeof header);
        if (header.nRecordSize < 0 || offset + sizeof header + uint64_t(header.nRecordSize) > length)
            break;
        IvsStoredRule entry;
        entry.nRuleType = header.nRuleType;
        entry.nStoredSize = header.nRecordSize;
        entry.stored = QByteArray(data + offset + sizeof header, header.nRecordSize);
        entries.append(entry);
        offset += sizeof header + uint64_t(header.nRecordSize);
    }
    return entries;
}

bool WriteRuleBuffer(IvsAnalyseRule* rules, const QList<IvsRuleToWrite>& toWrite)
{
    if (!rules)
        return false;
    uint64_t total = 0;
    int count = 0;
    for (const IvsRuleToWrite& rule : toWrite) {
        total += sizeof(IvsRuleHeader) + rule.nSize;
        ++count;
    }
    if (total > uint64_t(INT32_MAX))
        return false;
    IvsBufferId id = 0;
    if (total > 0) {
        id = IvsBufferRegistry::Allocate(uint32_t(total));
        if (!id)
            return false;
        char* data = IvsBufferRegistry::Data(id);
        uint64_t offset = 0;
        for (const IvsRuleToWrite& rule : toWrite) {
            IvsRuleHeader header;
            header.nRuleType = rule.nRuleType;
            header.nRecordSize = int32_t(rule.nSize);
            std::memcpy(data + offset, &header, sizeof header);
            offset += sizeof header;
            if (rule.nSize > 0 && rule.record)
                std::memcpy(data + offset, rule.record, rule.nSize);
            offset += rule.nSize;
        }
    }
    // Freed only after packing, so records that point into the old buffer are still readable while
    // they are copied.
    IvsBufferRegistry::Free(rules->buffer);
    rules->nRuleCount = count;
    rules->buffer = id;
    rules->nBufferLength = int32_t(total);
    return true;
}

bool StoredRuleNamed(const QList<IvsStoredRule>& rules, const QString& name)
{
    // A record under 128 bytes has an empty name, so it matches an empty search text.
    return std::any_of(rules.cbegin(), rules.cend(),
                       [&name](const IvsStoredRule& rule) { return RuleName(rule.stored) == name; });
}
