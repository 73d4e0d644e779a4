/*
 * Walks a packed rule buffer into a list of entries and packs a list back into a new buffer.
 * Entries read are views into the registry's buffer, so they must be used or copied before the
 * list is written again.
 */
#include "Pages/normalrulebuffer.h"

#include <algorithm>
#include <cstring>

#include "Records/ivsrulebuffer.h"
#include "Records/ivstrafficrules.h"
#include "netsdk/ivsanalyserule.h"

QList<NormalRuleEntry> ReadRuleEntries(const IvsAnalyseRule* list)
{
    QList<NormalRuleEntry> entries;
    if (!list || list->nRuleCount <= 0 || list->nBufferLength <= 0)
        return entries;
    const auto* data = reinterpret_cast<const uint8_t*>(IvsBufferRegistry::Data(list->buffer));
    if (!data)
        return entries;
    // Neither length is believed alone; the smaller one bounds the walk.
    const uint64_t length = std::min<uint64_t>(uint64_t(list->nBufferLength), IvsBufferRegistry::Size(list->buffer));

    uint64_t offset = 0;
    for (int i = 0; i < list->nRuleCount; ++i) {
        if (offset + sizeof(IvsRuleHeader) > length)
            break;
        IvsRuleHeader header;
        // Copied out because a record of odd size can leave the next header unaligned.
        std::memcpy(static_cast<void*>(&header), data + offset, sizeof(header));
        // The sign is tested first, since a negative size would turn into a huge unsigned number
        // in the sum.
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
    QList<IvsRuleToWrite> toWrite;
    // A negative record size is written as an empty record.
    for (const NormalRulePacked& rule : rules)
        toWrite.append({rule.nRuleType, rule.record, uint32_t(std::max(rule.nRecordSize, 0))});
    return WriteRuleBuffer(list, toWrite);
}

bool KeptRuleNamed(const QList<NormalRuleKept>& kept, const QString& name)
{
    return std::any_of(kept.cbegin(), kept.cend(),
                       [&name](const NormalRuleKept& rule) { return RuleName(rule.record) == name; });
}
