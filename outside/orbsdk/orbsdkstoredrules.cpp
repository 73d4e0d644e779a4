// The kept rules of a device channel as the intelligent module sends them.
#include "orbsdk/orbsdkstoredrules.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsrulerecords.h"
#include "netsdk/qxconfigsdk.h"

namespace OrbSdkStoredRules {

namespace {

// Where a rule type keeps the shape the overlay draws, and whether it is a line.
struct ShapeAt
{
    int32_t type;
    size_t offset;
    bool line;
};

constexpr size_t kBaseShape = offsetof(IvsShapeRuleBase, shape);
const ShapeAt kShapes[] = {
    {2, kBaseShape, true},   {296, kBaseShape, true},
    {287, offsetof(IvsCrossFenceDetectionRule, firstLine), true},
    {275, offsetof(IvsRetrogradeDetectionRule, region), false},
    {19, offsetof(IvsVideoAbnormalDetectionRule, abnormalRegion), false},
    {3, kBaseShape, false},  {4, kBaseShape, false},   {5, kBaseShape, false},   {7, kBaseShape, false},
    {8, kBaseShape, false},  {9, kBaseShape, false},   {11, kBaseShape, false},  {12, kBaseShape, false},
    {13, kBaseShape, false}, {14, kBaseShape, false},  {16, kBaseShape, false},  {26, kBaseShape, false},
    {277, kBaseShape, false}, {278, kBaseShape, false}, {286, kBaseShape, false}, {297, kBaseShape, false},
};

const ShapeAt* FindShape(int32_t type)
{
    const auto it = std::find_if(std::begin(kShapes), std::end(kShapes), [type](const ShapeAt& s) { return s.type == type; });
    return it == std::end(kShapes) ? nullptr : it;
}

// The name cut to the overlay's 31 bytes, never inside a UTF-8 character.
std::string OverlayName(const char* field)
{
    std::string name(field, strnlen(field, sizeof(IvsRuleHead::szName)));
    size_t size = std::min<size_t>(name.size(), 31);
    while (size > 0 && size < name.size() && (static_cast<unsigned char>(name[size]) & 0xc0) == 0x80)
        --size;
    name.resize(size);
    return name;
}

// What a crossing rule keeps as its direction: a tripwire always, a region only when it watches crossings
// ("Cross" among its actions), as the rule settings mark it.
int32_t DirectionOf(int32_t type, const char* record, uint64_t size)
{
    constexpr int32_t kCrossAction = 3;
    if (type == 2 && sizeof(IvsShapeRuleBase) <= size) {
        int32_t direction = 0;
        std::memcpy(&direction, record + offsetof(IvsShapeRuleBase, nParam), sizeof direction);
        return direction;
    }
    if (type == 3 && sizeof(IvsCrossRegionDetectionRule) <= size) {
        int32_t direction = 0;
        int32_t actions = 0;
        uint8_t codes[4] = {};
        std::memcpy(&direction, record + offsetof(IvsShapeRuleBase, nParam), sizeof direction);
        std::memcpy(&actions, record + offsetof(IvsCrossRegionDetectionRule, nActionCount), sizeof actions);
        std::memcpy(codes, record + offsetof(IvsCrossRegionDetectionRule, actions), sizeof codes);
        const int n = std::min<int>(std::max(actions, 0), int(sizeof codes));
        return std::find(codes, codes + n, uint8_t(kCrossAction)) != codes + n ? direction : kDirectionBoth;
    }
    return kDirectionBoth;
}

// Every shape a device keeps reaches the overlay whole, a region with the point that closes it.
static_assert(Sim::kMaxRulePoints >= kIvsMaxShapePoints + 1, "the overlay record holds a device's largest region");

} // namespace

bool DecodeKept(const std::string& ruleText, std::vector<KeptRule>* rules)
{
    rules->clear();
    IvsOwnedBuffer buffer(kIvsRuleBufferSmall);
    IvsAnalyseRule descriptor;
    descriptor.buffer = buffer.Id();
    descriptor.nBufferLength = int32_t(buffer.Size());
    if (!buffer.Id()
        || !CfgSdk_ParseData("VideoAnalyseRule", ruleText.c_str(), &descriptor, sizeof descriptor, nullptr)
        || descriptor.nRuleCount <= 0)
        return false;
    const char* bytes = buffer.Data();
    const uint64_t length = buffer.Size();
    uint64_t at = 0;
    for (int i = 0; i < descriptor.nRuleCount; ++i) {
        IvsRuleHeader header;
        if (at + sizeof header > length)
            break;
        std::memcpy(&header, bytes + at, sizeof header);
        const uint64_t record = at + sizeof header;
        if (header.nRecordSize <= 0 || record + uint64_t(header.nRecordSize) > length)
            break;
        at = record + uint64_t(header.nRecordSize);
        const uint64_t size = uint64_t(header.nRecordSize);
        const ShapeAt* shape = FindShape(header.nRuleType);
        if (!shape || shape->offset + sizeof(IvsPolygon) > size)
            continue;
        IvsRuleHead head;
        IvsPolygon polygon;
        std::memcpy(&head, bytes + record, sizeof head);
        std::memcpy(&polygon, bytes + record + shape->offset, sizeof polygon);
        const int count = std::min(polygon.nPointCount, kIvsMaxShapePoints);
        if (!head.bEnable || count < 2)
            continue;
        KeptRule kept;
        kept.type = header.nRuleType;
        kept.line = shape->line;
        kept.shape.id = i + 1;
        kept.shape.name = OverlayName(head.szName);
        for (int p = 0; p < count; ++p)
            kept.shape.points.emplace_back(polygon.points[p].nX, polygon.points[p].nY);
        if (!shape->line)
            kept.shape.points.push_back(kept.shape.points.front());
        const int types = std::min<int>(std::max(head.nObjectTypeCount, 0), std::size(head.szObjectTypes));
        for (int t = 0; t < types; ++t) {
            const char* name = head.szObjectTypes[t];
            kept.objectTypes.emplace_back(name, strnlen(name, sizeof head.szObjectTypes[t]));
        }
        kept.direction = DirectionOf(header.nRuleType, bytes + record, size);
        // The week follows the rule's alarm-linkage block directly, wherever its type keeps that.
        if (const IvsRuleTypeLayout* layout = IvsFindRuleType(header.nRuleType)) {
            const uint64_t weekAt = uint64_t(layout->nEventHandlerOffset) + kIvsEventHandlerSize;
            if (weekAt + sizeof kept.week <= size) {
                std::memcpy(&kept.week, bytes + record + weekAt, sizeof kept.week);
                kept.hasWeek = true;
            }
        }
        rules->push_back(std::move(kept));
    }
    return true;
}

bool Decode(const std::string& ruleText, std::vector<Sim::IvsRule>* rules)
{
    rules->clear();
    std::vector<KeptRule> kept;
    if (!DecodeKept(ruleText, &kept))
        return false;
    for (KeptRule& rule : kept)
        rules->push_back(std::move(rule.shape));
    return true;
}

} // namespace OrbSdkStoredRules
