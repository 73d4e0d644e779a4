#pragma once
// The rules of "VideoAnalyseRule" as they lie in its buffer: entries of a header (the rule type and the size
// of the record behind it) and the record, one after another.
#include <cstdint>

#include <QByteArray>
#include <QList>
#include <QString>

struct IvsAnalyseRule;

struct NormalRuleEntry
{
    int32_t nRuleType = 0;
    int32_t nRecordSize = 0;
    const uint8_t* record = nullptr;   // inside the buffer, nRecordSize bytes
};

// The entries of the list's buffer, at most its count, walked by the headers' sizes. The walk stops at the
// first entry that does not lie wholly inside the buffer (the smaller of the list's length and the buffer's
// own size), so a count or a header size that overruns it yields only the entries before.
QList<NormalRuleEntry> ReadRuleEntries(const IvsAnalyseRule* list);

// A rule to write: its type and its record bytes.
struct NormalRulePacked
{
    int32_t nRuleType = 0;
    const uint8_t* record = nullptr;
    int32_t nRecordSize = 0;
};

// A new buffer of exactly the entries, in order; the list takes their count, the new buffer (its old one is
// freed) and the length. No entries give count 0, no buffer and length 0. False, with the list unchanged,
// when the buffer cannot be had.
bool WriteRuleEntries(IvsAnalyseRule* list, const QList<NormalRulePacked>& rules);

// A stored rule the page keeps as read and writes back unchanged.
struct NormalRuleKept
{
    int32_t nRuleType = 0;
    QByteArray record;
};

// Whether one of the kept rules bears the name. They go to the device with the rules shown, so their names
// are taken as well.
bool KeptRuleNamed(const QList<NormalRuleKept>& kept, const QString& name);
