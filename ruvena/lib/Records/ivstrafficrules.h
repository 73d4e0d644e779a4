#pragma once
// The rules the traffic, plate and parking editors create: where each rule type keeps its fields, which
// editor creates which types, and the values a new rule starts with in each editor (they differ: a new
// "TrafficParking" rule has 30 and 60 at 0x890 and 0x894 in the multi-scene and both parking editors, 0 and
// 10 in the traffic event, IPC and speed-dome traffic editors).
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "Records/ivsrulerecord.h"
#include "netsdk/ivsrecordbase.h"

struct IvsEventHandler;
struct IvsRuleCaps;
struct IvsSplitCaps;

// Field offsets of a rule type's record; -1 where the type has no such field.
struct IvsTrafficRuleLayout
{
    int32_t nRuleType;
    uint32_t nRecordSize;
    int nPresetOffset;         // int32 dome preset of the rule's scene
    int nLaneOffset;           // int32 0-based lane
    int nEventHandlerOffset;   // 0x52500-byte block
    int nTimeSectionsOffset;   // 7 x 10 sections, right after the block
    int nRegionOffset;         // IvsPolygon: its own detect region (the plate rule's line)
    int nCustomFilterOffset;   // int32 flag
    int nObjectFilterOffset;   // 480-byte filter
    int nLineOffsets[3];       // TrafficUturn: pre, middle and confirm line (IvsPolygon, 2 points each)
};

// The layout of the types below: 2 (the plate rule), 3 (its traffic form, with a preset), 12, 13, 19, 23,
// 27, 258, 262, 263, 264, 266, 267, 270, 278, 281, 283, 301, 302; null for another type.
const IvsTrafficRuleLayout* FindTrafficRuleLayout(int ruleType);

// The editors that create rules of these types.
enum class IvsRuleEditor {
    TrafficEvent,          // 3, 12, 13, 19, 27, 258, 262, 263, 264, 266, 267, 281, 301, 302
    IpcTraffic,            // 3, 27, 258, 262, 263, 264, 266, 267, 281, 301, 302
    SpeedDomeTraffic,      // the same as the IPC page
    MultiScene,            // 23, 258, 264, 266, 267, 270, 283
    IntelliTrackParking,   // 23, 258, 264, 267
    MasterSlaveParking,    // 258, 264, 267, 278
    Plate,                 // 2
};
bool EditorCreatesRule(IvsRuleEditor editor, int ruleType);

// What a new rule is made from besides its type.
struct IvsNewRuleInfo
{
    QString strName;                        // "Rule%1" as the editor chose it; written local 8-bit
    int nScenePreset = 0;                   // into the type's preset field (0 in single-scene editors)
    const IvsRuleCaps* ruleCaps = nullptr;  // the type's rule capability entry, null for none (index -1)
    const IvsSplitCaps* splitCaps = nullptr; // for the event-handler block
};

// A new rule of the type as the editor makes it: a zeroed record of the type's size with the name, enabled
// 1, the scene preset, the editor's values for the type, the event-handler block (InitRuleBuffer) and the
// time sections (InitTimeSections, 7 days of 10). The plate editor's rule is zero but for its time sections.
// A null record for a type the editor does not create ("Can't create rule!" is the editor's).
IvsRuleRecord CreateTrafficRule(IvsRuleEditor editor, int ruleType, const IvsNewRuleInfo& info);

// Fields of a rule record by its type's layout. Readers give 0 / null / empty for a record without the
// field (or a null record); writers then do nothing. Names are local 8-bit within 128 bytes.
QString RuleName(const IvsRuleRecord& record);
// The same name read from a record's bytes as they are stored, for a rule kept without being built.
QString RuleName(const QByteArray& stored);
void SetRuleName(IvsRuleRecord& record, const QString& name);
bool RuleEnabled(const IvsRuleRecord& record);
void SetRuleEnabled(IvsRuleRecord& record, bool enabled);
int RulePreset(const IvsRuleRecord& record);
void SetRulePreset(IvsRuleRecord& record, int preset);
int RuleLane(const IvsRuleRecord& record);
void SetRuleLane(IvsRuleRecord& record, int lane);
IvsEventHandler* RuleEventHandler(IvsRuleRecord& record);
IvsTimeSection* RuleTimeSections(IvsRuleRecord& record);
IvsPolygon* RuleRegion(IvsRuleRecord& record);
// TrafficUturn's lines 0 pre, 1 middle, 2 confirm.
IvsPolygon* RuleUturnLine(IvsRuleRecord& record, int line);
