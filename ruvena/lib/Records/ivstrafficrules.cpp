/*
 * Creates new traffic rule records and reads or writes their common fields by byte offset. One
 * table gives, per rule type, the record size and where the preset, lane, event handler, time
 * sections, region and lines lie; LayoutOf checks a record against it before an accessor uses an
 * offset. CreateTrafficRule checks that the editor offers the type, then fills a zeroed record
 * with name, enabled flag, preset, editor defaults, event handler and time sections. Name and
 * enabled flag sit at fixed places, so their accessors work for types outside the table too.
 */
#include "Records/ivstrafficrules.h"

#include <cstring>

#include "Pages/normalruletypes.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsrulerecords.h"

namespace {

// A negative offset marks a field the type does not have, which the accessors test before they use
// it.
constexpr int kNone = -1;
constexpr int kNameBytes = 128;

// {type, size, preset, lane, event handler, time sections, region, custom filter, object filter, lines}
constexpr IvsTrafficRuleLayout kLayouts[] = {
    {2, 681616, kNone, kNone, 0x930, 0x52e30, 0x88c, 0x535e0, 0x535e8, {kNone, kNone, kNone}},
    {3, 681624, 0x535dc, kNone, 0x930, 0x52e30, 0x88c, 0x535e0, 0x535e8, {kNone, kNone, kNone}},
    {12, 341472, kNone, kNone, 0x930, 0x52e30, 0x88c, kNone, kNone, {kNone, kNone, kNone}},
    {13, 341472, kNone, kNone, 0x930, 0x52e30, 0x88c, kNone, kNone, {kNone, kNone, kNone}},
    {19, 341636, kNone, kNone, 0x8b4, 0x52db4, kNone, kNone, kNone, {kNone, kNone, kNone}},
    {23, 345916, 0x54734, 0x888, 0x1a8c, 0x53f8c, kNone, kNone, kNone, {0x890, 0x934, 0x9d8}},
    {27, 341480, 0x888, 0x88c, 0x89c, 0x52d9c, kNone, kNone, kNone, {kNone, kNone, kNone}},
    {258, 341640, 0x888, 0x88c, 0x894, 0x52d94, 0x5353c, kNone, kNone, {kNone, kNone, kNone}},
    {262, 341316, 0x888, 0x88c, 0x89c, 0x52d9c, kNone, kNone, kNone, {kNone, kNone, kNone}},
    {263, 341316, 0x888, 0x88c, 0x89c, 0x52d9c, kNone, kNone, kNone, {kNone, kNone, kNone}},
    {264, 341480, 0x888, kNone, 0x89c, 0x52d9c, 0x53544, kNone, kNone, {kNone, kNone, kNone}},
    {266, 341632, 0x888, 0x88c, 0x890, 0x52d90, kNone, kNone, kNone, {kNone, kNone, kNone}},
    {267, 341468, 0x888, 0x88c, 0x890, 0x52d90, 0x53538, kNone, kNone, {kNone, kNone, kNone}},
    {270, 341632, 0x888, 0x88c, 0x890, 0x52d90, kNone, kNone, kNone, {kNone, kNone, kNone}},
    {278, 341976, kNone, kNone, 0x930, 0x52e30, 0x88c, 0x535e8, 0x535f0, {kNone, kNone, kNone}},
    {281, 339416, 0x84, 0x88, 0x130, 0x52630, kNone, kNone, kNone, {kNone, kNone, kNone}},
    {283, 341632, 0x888, 0x88c, 0x890, 0x52d90, kNone, kNone, kNone, {kNone, kNone, kNone}},
    {301, 341472, 0x888, kNone, 0x88c, 0x52d8c, 0x53538, kNone, kNone, {kNone, kNone, kNone}},
    {302, 341472, 0x888, kNone, 0x88c, 0x52d8c, 0x53538, kNone, kNone, {kNone, kNone, kNone}},
};

// The table agrees with the record structs.
static_assert(offsetof(IvsCrossRegionDetectionRule, nPreset) == 0x535dc, "traffic rule table");
// The numbers are written out again here, not read from kLayouts, so a table offset that changes
// needs its check changed with it.
static_assert(offsetof(IvsTrafficUturnRule, nPreset) == 0x54734, "traffic rule table");
static_assert(offsetof(IvsTrafficUturnRule, eventHandler) == 0x1a8c, "traffic rule table");
static_assert(offsetof(IvsTrafficUturnRule, timeSections) == 0x53f8c, "traffic rule table");
static_assert(offsetof(IvsTrafficUturnRule, confirmLine) == 0x9d8, "traffic rule table");
static_assert(offsetof(IvsTrafficJamRule, eventHandler) == 0x89c, "traffic rule table");
static_assert(offsetof(IvsTrafficRetrogradeRule, detectRegion) == 0x5353c, "traffic rule table");
static_assert(offsetof(IvsTrafficParkingRule, detectRegion) == 0x53544, "traffic rule table");
static_assert(offsetof(IvsTrafficOverYellowLineRule, detectRegion) == 0x53538, "traffic rule table");
static_assert(offsetof(IvsTrafficPedestrainRule, detectRegion) == 0x53538, "traffic rule table");
static_assert(offsetof(IvsLeftDetectionRule, bCustomFilter) == 0x535e8, "traffic rule table");
static_assert(offsetof(IvsTrafficFlowStateRule, timeSections) == 0x52630, "traffic rule table");
static_assert(offsetof(IvsVideoAbnormalDetectionRule, eventHandler) == 0x8b4, "traffic rule table");

// Each type listed in these arrays needs a row in kLayouts, or CreateTrafficRule returns a null
// record for it.
constexpr int kTrafficEventTypes[] = {3, 12, 13, 19, 27, 258, 262, 263, 264, 266, 267, 281, 301, 302};
constexpr int kSceneTrafficTypes[] = {3, 27, 258, 262, 263, 264, 266, 267, 281, 301, 302};
constexpr int kMultiSceneTypes[] = {23, 258, 264, 266, 267, 270, 283};
constexpr int kIntelliTrackParkingTypes[] = {23, 258, 264, 267};
constexpr int kMasterSlaveParkingTypes[] = {258, 264, 267, 278};
constexpr int kPlateTypes[] = {2};

template <size_t N>
bool Has(const int (&types)[N], int ruleType)
{
    for (int type : types)
        if (type == ruleType)
            return true;
    return false;
}

void PutInt(uint8_t* record, int offset, int32_t value)
{
    // There is no bounds check here: the caller has to know that offset + 4 lies inside the
    // record. memcpy makes the alignment of the offset irrelevant.
    std::memcpy(record + offset, &value, sizeof value);
}

int32_t GetInt(const uint8_t* record, int offset)
{
    int32_t value = 0;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

// The layout of the record when it is big enough for it.
const IvsTrafficRuleLayout* LayoutOf(const IvsRuleRecord& record)
{
    const IvsTrafficRuleLayout* layout = FindTrafficRuleLayout(record.RuleType());
    // A record larger than its layout is accepted; a shorter one gets null, so the accessors need
    // no size check of their own.
    return layout && !record.IsNull() && record.Size() >= layout->nRecordSize ? layout : nullptr;
}

void SetObjectType(uint8_t* record, const IvsRuleCaps* caps, bool always)
{
    auto* head = reinterpret_cast<IvsRuleHead*>(record);
    // When no default could be filled in, always still sets the count to 1, without writing a name
    // here; with always false the count is not forced.
    if (!FillDefaultObjectType(caps, &head->nObjectTypeCount, head->szObjectTypes[0]) && always)
        head->nObjectTypeCount = 1;
}

// The editor's own values of a new rule; the vudeve ones, linkage and times are the caller's.
void SetEditorDefaults(IvsRuleEditor editor, int ruleType, uint8_t* record, const IvsRuleCaps* caps)
{
    const bool sceneTraffic = editor == IvsRuleEditor::TrafficEvent || editor == IvsRuleEditor::IpcTraffic
                              || editor == IvsRuleEditor::SpeedDomeTraffic;
    const bool parkingDefaults = editor == IvsRuleEditor::MultiScene
                                 || editor == IvsRuleEditor::IntelliTrackParking
                                 || editor == IvsRuleEditor::MasterSlaveParking;
    if (editor == IvsRuleEditor::IntelliTrackParking || editor == IvsRuleEditor::MasterSlaveParking)
        SetObjectType(record, caps, false);
    switch (ruleType) {
    case 12:
    case 13:
        SetObjectType(record, caps, true);
        PutInt(record, 0x888, 5);
        // 0x535dc is 341468, so this int is the last four bytes of the 341472-byte record.
        PutInt(record, 0x535dc, 5);
        break;
    case 19: {
        record[0x81] = 5;
        SetObjectType(record, caps, true);
        // Filled through locals so that the record changes only when a default was found.
        int32_t count = 0;
        uint8_t code = 0;
        if (FillDefaultDetectType(caps, &count, &code)) {
            PutInt(record, 0x88c, count);
            record[0x890] = code;
        }
        PutInt(record, 0x8b0, 0xffff);
        break;
    }
    case 23: {
        static const char kUturn[] = "U-Turn";
        // Six characters without the terminator; the zeroed record supplies it.
        std::memcpy(record + 0xa8c, kUturn, sizeof kUturn - 1);
        break;
    }
    case 27:
        if (editor == IvsRuleEditor::TrafficEvent)
            record[0x81] = 1;
        PutInt(record, 0x890, 2);
        PutInt(record, 0x894, 10);
        break;
    case 258:
        // 0x53684 is 341636, the last int of the 341640-byte record; the multi-scene and parking
        // editors leave it 0.
        if (sceneTraffic)
            PutInt(record, 0x53684, 10);
        break;
    case 262:
        PutInt(record, 0x890, 120);
        PutInt(record, 0x898, 10);
        break;
    case 263:
        PutInt(record, 0x894, 60);
        PutInt(record, 0x898, 10);
        break;
    case 264:
        // IntelliTrackParking ends with 30, 60 and 4 at 0x890, 0x894 and 0x898, MultiScene and
        // MasterSlaveParking with 30, 60 and 0, and the traffic editors with 0, 10 and 0.
        if (parkingDefaults) {
            PutInt(record, 0x890, 30);
            PutInt(record, 0x894, 60);
        } else {
            PutInt(record, 0x894, 10);
        }
        if (editor == IvsRuleEditor::IntelliTrackParking)
            PutInt(record, 0x898, 4);
        break;
    case 278:
        PutInt(record, 0x888, 10);
        break;
    case 302:
        PutInt(record, 0x535dc, 10);
        break;
    // Types such as 3, 266 and 301 get no values of their own from this switch.
    default: break;
    }
}

} // namespace

const IvsTrafficRuleLayout* FindTrafficRuleLayout(int ruleType)
{
    // The pointer returned refers to the constant table, so callers may keep it and must not free
    // it.
    for (const IvsTrafficRuleLayout& layout : kLayouts)
        if (layout.nRuleType == ruleType)
            return &layout;
    return nullptr;
}

bool EditorCreatesRule(IvsRuleEditor editor, int ruleType)
{
    switch (editor) {
    case IvsRuleEditor::TrafficEvent: return Has(kTrafficEventTypes, ruleType);
    case IvsRuleEditor::IpcTraffic:
    case IvsRuleEditor::SpeedDomeTraffic: return Has(kSceneTrafficTypes, ruleType);
    case IvsRuleEditor::MultiScene: return Has(kMultiSceneTypes, ruleType);
    case IvsRuleEditor::IntelliTrackParking: return Has(kIntelliTrackParkingTypes, ruleType);
    case IvsRuleEditor::MasterSlaveParking: return Has(kMasterSlaveParkingTypes, ruleType);
    case IvsRuleEditor::Plate: return Has(kPlateTypes, ruleType);
    }
    return false;
}

IvsRuleRecord CreateTrafficRule(IvsRuleEditor editor, int ruleType, const IvsNewRuleInfo& info)
{
    const IvsTrafficRuleLayout* layout = FindTrafficRuleLayout(ruleType);
    // Type 12 passes for TrafficEvent but gives a null record for SpeedDomeTraffic, so callers
    // have to test IsNull.
    if (!layout || !EditorCreatesRule(editor, ruleType))
        return IvsRuleRecord();
    IvsRuleRecord record(ruleType, layout->nRecordSize);
    // A plate rule gets time sections only; its name, enabled flag and event handler stay zero.
    if (editor == IvsRuleEditor::Plate) {
        InitTimeSections(RuleTimeSections(record), kIvsWeekDays, kIvsSectionsPerDay);
        return record;
    }
    SetRuleName(record, info.strName);
    SetRuleEnabled(record, true);
    SetRulePreset(record, info.nScenePreset);
    // The defaults go straight to fixed offsets without a size check; that holds because the
    // record was made at the full size of its layout.
    SetEditorDefaults(editor, ruleType, record.Data(), info.ruleCaps);
    // RuleEventHandler and RuleTimeSections give non-null pointers here, since the record has its
    // layout's size and each table row has both offsets.
    InitRuleBuffer(RuleEventHandler(record), info.splitCaps);
    InitTimeSections(RuleTimeSections(record), kIvsWeekDays, kIvsSectionsPerDay);
    return record;
}

namespace {

QString NameField(const char* record, size_t size)
{
    if (!record || size < size_t(kNameBytes))
        return QString();
    // The length is bounded at 128 because a name may fill the field without a terminator.
    return QString::fromLocal8Bit(record, int(qstrnlen(record, kNameBytes)));
}

} // namespace

QString RuleName(const IvsRuleRecord& record)
{
    return record.IsNull() ? QString() : NameField(reinterpret_cast<const char*>(record.Data()), record.Size());
}

QString RuleName(const QByteArray& stored)
{
    return NameField(stored.constData(), size_t(stored.size()));
}

void SetRuleName(IvsRuleRecord& record, const QString& name)
{
    if (record.IsNull() || record.Size() < uint32_t(kNameBytes))
        return;
    // Clears the tail that a longer earlier name would leave behind the new one.
    std::memset(record.Data(), 0, kNameBytes);
    CopyTextToField(name, reinterpret_cast<char*>(record.Data()), kNameBytes);
}

bool RuleEnabled(const IvsRuleRecord& record)
{
    // Needs at least 129 bytes; any non-zero value counts as enabled, while SetRuleEnabled stores
    // 1.
    return !record.IsNull() && record.Size() > 0x80 && record.Data()[0x80] != 0;
}

void SetRuleEnabled(IvsRuleRecord& record, bool enabled)
{
    if (!record.IsNull() && record.Size() > 0x80)
        record.Data()[0x80] = enabled ? 1 : 0;
}

int RulePreset(const IvsRuleRecord& record)
{
    const IvsTrafficRuleLayout* layout = LayoutOf(record);
    // 0 stands for a missing field as well as a stored 0, so the result alone does not tell
    // whether the type has a preset.
    return layout && layout->nPresetOffset >= 0 ? GetInt(record.Data(), layout->nPresetOffset) : 0;
}

void SetRulePreset(IvsRuleRecord& record, int preset)
{
    const IvsTrafficRuleLayout* layout = LayoutOf(record);
    if (layout && layout->nPresetOffset >= 0)
        PutInt(record.Data(), layout->nPresetOffset, preset);
}

int RuleLane(const IvsRuleRecord& record)
{
    const IvsTrafficRuleLayout* layout = LayoutOf(record);
    return layout && layout->nLaneOffset >= 0 ? GetInt(record.Data(), layout->nLaneOffset) : 0;
}

void SetRuleLane(IvsRuleRecord& record, int lane)
{
    const IvsTrafficRuleLayout* layout = LayoutOf(record);
    if (layout && layout->nLaneOffset >= 0)
        PutInt(record.Data(), layout->nLaneOffset, lane);
}

IvsEventHandler* RuleEventHandler(IvsRuleRecord& record)
{
    const IvsTrafficRuleLayout* layout = LayoutOf(record);
    // No offset test is needed, as each row of the table has an event handler. The pointer goes
    // into the record's own bytes and is valid only as long as they are.
    return layout ? reinterpret_cast<IvsEventHandler*>(record.Data() + layout->nEventHandlerOffset) : nullptr;
}

IvsTimeSection* RuleTimeSections(IvsRuleRecord& record)
{
    const IvsTrafficRuleLayout* layout = LayoutOf(record);
    return layout ? reinterpret_cast<IvsTimeSection*>(record.Data() + layout->nTimeSectionsOffset) : nullptr;
}

IvsPolygon* RuleRegion(IvsRuleRecord& record)
{
    const IvsTrafficRuleLayout* layout = LayoutOf(record);
    // Types such as 19 and 23 have no region, so null is a normal answer that callers must expect.
    return layout && layout->nRegionOffset >= 0 ? reinterpret_cast<IvsPolygon*>(record.Data() + layout->nRegionOffset)
                                                : nullptr;
}

IvsPolygon* RuleUturnLine(IvsRuleRecord& record, int line)
{
    const IvsTrafficRuleLayout* layout = LayoutOf(record);
    if (!layout || line < 0 || line > 2 || layout->nLineOffsets[line] < 0)
        return nullptr;
    // Only type 23 has these lines: 0, 1 and 2 give 0x890, 0x934 and 0x9d8, 164 bytes apart.
    return reinterpret_cast<IvsPolygon*>(record.Data() + layout->nLineOffsets[line]);
}
