#pragma once
// The rule buffer of "VideoAnalyseRule": entries of a 528-byte header (type code, size n of the type record)
// and the n-byte type record, one after another.
#include <cstdint>

#include <QByteArray>
#include <QList>
#include <QString>

#include "Records/ivsrulerecord.h"

struct IvsAnalyseRule;

// One entry as the buffer holds it.
struct IvsStoredRule
{
    int32_t nRuleType = 0;
    int32_t nStoredSize = 0;     // the size the header announced
    QByteArray stored;           // the entry's own nStoredSize bytes, to write back unchanged

    // The type record at its type's own size (netsdk/ivsanalyserule.h's table): the entry's bytes up to that
    // size and zeros after them, so an entry shorter than its type is never read beyond itself. A type
    // without a known size keeps the stored bytes.
    IvsRuleRecord ToRecord() const;
    // The size of the type record ToRecord gives.
    uint32_t RecordSize() const;
    // The header's size differs from the type's own size.
    bool SizeDiffers() const;
};

// The entries of the buffer, at most the descriptor's count, walked from offset 0 by the headers' sizes
// (the next entry starts 528 + size bytes further). The walk ends at the first entry that does not lie
// wholly inside the buffer (the smaller of the descriptor's length and the buffer's own size) or whose size
// is negative: a count that announces more entries than the length holds yields only the whole ones.
QList<IvsStoredRule> ReadRuleBuffer(const IvsAnalyseRule& rules);

// Whether one of the stored rules bears the name: a page that writes rules back without showing them keeps
// their names taken.
bool StoredRuleNamed(const QList<IvsStoredRule>& rules, const QString& name);

// A rule to write: its type code and its record's bytes.
struct IvsRuleToWrite
{
    int32_t nRuleType = 0;
    const uint8_t* record = nullptr;
    uint32_t nSize = 0;
};
inline IvsRuleToWrite RuleToWrite(const IvsRuleRecord& record)
{
    return {record.RuleType(), record.Data(), record.Size()};
}
inline IvsRuleToWrite RuleToWrite(const IvsStoredRule& stored)
{
    return {stored.nRuleType, reinterpret_cast<const uint8_t*>(stored.stored.constData()),
            uint32_t(stored.stored.size())};
}

// Packs the rules in order into a new buffer of exactly their total (no buffer for none), every rule given,
// so a stored rule kept whole goes back whatever its type; the pages that move their traffic-flow state rules
// (281) into "TrafficFlowStat" leave them out themselves. Each entry is a header (type, size, 520 zero bytes)
// and the record. The descriptor takes the count, the buffer (its old one freed) and the
// length. False, the descriptor unchanged, when the total exceeds what the descriptor can state or the
// memory cannot be had.
bool WriteRuleBuffer(IvsAnalyseRule* rules, const QList<IvsRuleToWrite>& toWrite);
