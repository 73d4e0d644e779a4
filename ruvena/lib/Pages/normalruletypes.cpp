/*
 * Describes each general rule type by a table row of its record size and field offsets, so callers
 * can handle raw records without knowing the struct. FindNormalRuleType picks the row;
 * SetNewRuleDefaults then fills a fresh record, CreateNormalRuleShapes draws what a record stores
 * and WriteNormalRuleShapes stores what was drawn. The last two are mirror images that agree on
 * the order of the shape list. A new type needs a table row and, where it has defaults or shapes,
 * a case in each of the three switches.
 */
#include "Pages/normalruletypes.h"

#include <algorithm>
#include <cstring>

#include <QCoreApplication>
#include <QVector>

#include "Drawing/qshapeline.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsrulerecords.h"

namespace {

// Negative on purpose: users of the table test for an offset of at least 0 before touching a
// filter.
constexpr int kNoFilter = -1;
// Also used as the size of the object type, action and detect kind names copied from the
// capabilities.
constexpr int kNameBytes = sizeof(IvsRuleHead::szName);

// Texts are looked up in the QNormalConfigWidget context whichever page asks; a text without a
// translation there comes back unchanged.
QString ShapeText(const char* text)
{
    return QCoreApplication::translate("QNormalConfigWidget", text);
}

// The time sections are taken to start right behind the event handler: a handler at 400 that is
// 1000 bytes long puts them at 1400. A record struct with anything between the two cannot use this
// helper.
template <typename Rule>
constexpr NormalRuleType Filtered(uint32_t code, int eventHandler, int customFilter, int objectFilter,
                                  bool single = false)
{
    return {code, uint32_t(sizeof(Rule)), eventHandler, eventHandler + int(sizeof(IvsEventHandler)),
            customFilter, objectFilter, single};
}

template <typename Rule>
constexpr NormalRuleType Plain(uint32_t code, int eventHandler, bool single = false)
{
    return Filtered<Rule>(code, eventHandler, kNoFilter, kNoFilter, single);
}

// For records that keep the event handler inside their base part; the variant below is for those
// that hold it directly.
#define RULE_FILTERED(code, Rule)                                                                            \
    Filtered<Rule>(code, int(offsetof(Rule, base.eventHandler)), int(offsetof(Rule, bCustomFilter)),         \
                   int(offsetof(Rule, objectFilter)))
#define RULE_FILTERED_FLAT(code, Rule)                                                                       \
    Filtered<Rule>(code, int(offsetof(Rule, eventHandler)), int(offsetof(Rule, bCustomFilter)),              \
                   int(offsetof(Rule, objectFilter)))

// The only place where a type is tied to its record struct. The trailing true sets the single
// flag, here for the fight and video abnormal rules.
const NormalRuleType kNormalRuleTypes[] = {
    RULE_FILTERED(kRuleCrossLine, IvsCrossLineDetectionRule),
    RULE_FILTERED(kRuleCrossRegion, IvsCrossRegionDetectionRule),
    RULE_FILTERED(kRuleLeft, IvsLeftDetectionRule),
    RULE_FILTERED(kRuleWander, IvsWanderDetectionRule),
    Plain<IvsPreservationRule>(kRulePreservation, int(offsetof(IvsPreservationRule, base.eventHandler))),
    RULE_FILTERED(kRuleMove, IvsMoveDetectionRule),
    Plain<IvsRioterDetectionRule>(kRuleRioter, int(offsetof(IvsRioterDetectionRule, base.eventHandler))),
    Plain<IvsFireDetectionRule>(kRuleFire, int(offsetof(IvsFireDetectionRule, base.eventHandler))),
    Plain<IvsSmokeDetectionRule>(kRuleSmoke, int(offsetof(IvsSmokeDetectionRule, base.eventHandler))),
    Plain<IvsFightDetectionRule>(kRuleFight, int(offsetof(IvsFightDetectionRule, base.eventHandler)), true),
    Plain<IvsVideoAbnormalDetectionRule>(kRuleVideoAbnormal,
                                         int(offsetof(IvsVideoAbnormalDetectionRule, eventHandler)), true),
    RULE_FILTERED_FLAT(kRuleRetrograde, IvsRetrogradeDetectionRule),
    RULE_FILTERED(kRuleTakenAway, IvsTakenAwayDetectionRule),
    RULE_FILTERED(kRuleParking, IvsParkingDetectionRule),
    RULE_FILTERED(kRulePrisonerRise, IvsPrisonerRiseDetectionRule),
    RULE_FILTERED_FLAT(kRuleCrossFence, IvsCrossFenceDetectionRule),
    Plain<IvsAudioAbnormalDetectionRule>(kRuleAudioAbnormal,
                                         int(offsetof(IvsAudioAbnormalDetectionRule, eventHandler))),
    RULE_FILTERED(kRuleClimb, IvsClimbDetectionRule),
    RULE_FILTERED(kRuleLeave, IvsLeaveDetectionRule),
};

#undef RULE_FILTERED
#undef RULE_FILTERED_FLAT

// Reads the bytes in place without a check, so the record must be at least as large as Rule; a
// buffer of the table's record size for that type is.
template <typename Rule>
Rule* As(uint8_t* record)
{
    return reinterpret_cast<Rule*>(record);
}

template <typename Rule>
const Rule* As(const uint8_t* record)
{
    return reinterpret_cast<const Rule*>(record);
}

// The trigger position list a new rule starts with: one position, code 0 (centre).
template <typename Rule>
void OneTriggerPosition(uint8_t* record)
{
    As<Rule>(record)->nEntryValue = 1;
    As<Rule>(record)->byEntryCode = 0;
}

// An unknown name gives 0, the same as the first name in the list, so callers cannot tell the two
// apart.
int CodeOf(const char* name, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i)
        if (std::strcmp(name, names[i]) == 0)
            return i;
    return 0;
}

// The number of stored points a shape is built from: never more than the field holds.
int StoredCount(int32_t count)
{
    return std::clamp<int32_t>(count, 0, kIvsMaxShapePoints);
}

// The stored points are loaded before the limit for drawing is set. The untranslated name is
// passed in and translated here.
QIShapeBase* Region(const IvsPolygon& polygon, QDrawWidget* canvas, int maxPoints, const char* name)
{
    QShapeRegion* region = CreateRegionShape(canvas, polygon.points, StoredCount(polygon.nPointCount));
    region->SetMaxPointCount(maxPoints);
    region->SetName(ShapeText(name));
    return region;
}

QShapeLine* Line(const IvsPoint* points, int32_t count, QDrawWidget* canvas, int maxPoints, const char* name)
{
    QShapeLine* line = CreateLineShape(canvas, points, StoredCount(count));
    line->SetMaxPointCount(maxPoints);
    line->SetName(ShapeText(name));
    return line;
}

// A direction line: two points, the arrow on its last segment.
QShapeLine* DirectionLine(const IvsPoint* points, int32_t count, QDrawWidget* canvas, const char* name)
{
    QShapeLine* line = Line(points, count, canvas, 2, name);
    line->SetTexts(2, 2, QStringList());
    return line;
}

// Shape points in device coordinates into out (fieldPoints long); the rest of the field zeroed.
void WritePoints(QDrawWidget* canvas, QIShapeBase* shape, bool polygon, int32_t* count, IvsPoint* out,
                 int fieldPoints)
{
    // One spare element keeps the buffer from being empty when the shape has no points or is
    // missing.
    QVector<IvsPoint> points(shape ? shape->GetPoints().size() + 1 : 1);
    int n = 0;
    if (shape) {
        if (polygon)
            GetPolygonPoints(canvas, shape, points.data(), &n);
        else
            GetShapePoints(canvas, shape, points.data(), &n);
    }
    // Points beyond the field are dropped from the end: 25 points for a field of 20 keep the first
    // 20.
    n = std::clamp(n, 0, fieldPoints);
    // Runs over the whole field, so a shape cut from six points to four leaves no old fifth and
    // sixth point behind.
    for (int i = 0; i < fieldPoints; ++i)
        out[i] = i < n ? points[i] : IvsPoint();
    *count = n;
}

void WritePolygon(QDrawWidget* canvas, QIShapeBase* shape, bool polygon, IvsPolygon* field)
{
    WritePoints(canvas, shape, polygon, &field->nPointCount, field->points, kIvsMaxShapePoints);
}

// A pair of points (a line of two) into a field without a count.
void WritePair(QDrawWidget* canvas, QIShapeBase* shape, IvsPoint pair[2])
{
    // The count is thrown away, so whether the pair was drawn has to be told from another field
    // when it is read; see the prisoner rise case in CreateNormalRuleShapes.
    int32_t count = 0;
    WritePoints(canvas, shape, false, &count, pair, 2);
}

void WriteBox(QDrawWidget* canvas, QIShapeBase* shape, IvsRuleBox* box)
{
    *box = IvsRuleBox();
    // The box was reset just before, so a missing shape, or one without points below, stores an
    // empty box.
    if (!shape)
        return;
    QVector<IvsPoint> points(shape->GetPoints().size() + 1);
    int n = 0;
    GetShapePoints(canvas, shape, points.data(), &n);
    if (n < 1)
        return;
    // Starting from the first point makes the result independent of the drawing direction: corners
    // (300, 50) and (100, 200) give left 100, right 300, top 50 and bottom 200.
    box->nLeft = box->nRight = points[0].nX;
    box->nTop = box->nBottom = points[0].nY;
    for (int i = 1; i < n; ++i) {
        box->nLeft = std::min(box->nLeft, points[i].nX);
        box->nRight = std::max(box->nRight, points[i].nX);
        box->nTop = std::min(box->nTop, points[i].nY);
        box->nBottom = std::max(box->nBottom, points[i].nY);
    }
}

// A missing shape is not an error: the writers turn the null into an empty field.
QIShapeBase* ShapeAt(const QList<QIShapeBase*>& shapes, int i)
{
    return i < shapes.size() ? shapes.at(i) : nullptr;
}

} // namespace

// The result points into the static table, so it stays valid and is not to be freed; null means
// the type is not a general rule.
const NormalRuleType* FindNormalRuleType(uint64_t ruleType)
{
    for (const NormalRuleType& type : kNormalRuleTypes)
        if (type.nRuleType == ruleType)
            return &type;
    return nullptr;
}

// A device may allow more points than a record can hold, so the smaller number wins.
NormalRuleLimits MakeNormalRuleLimits(int capsLinePoints, int capsRegionPoints)
{
    NormalRuleLimits limits;
    limits.nMaxLinePoints = std::min(capsLinePoints, kIvsMaxShapePoints);
    limits.nMaxRegionPoints = std::min(capsRegionPoints, kIvsMaxShapePoints);
    return limits;
}

int32_t ReadRuleInt(const uint8_t* record, int offset)
{
    // Copied byte by byte because nothing promises that the offset is aligned.
    int32_t value = 0;
    std::memcpy(&value, record + offset, sizeof(value));
    return value;
}

void WriteRuleInt(uint8_t* record, int offset, int32_t value)
{
    std::memcpy(record + offset, &value, sizeof(value));
}

QString ReadRuleName(const uint8_t* record)
{
    const char* name = reinterpret_cast<const char*>(record);
    // The length is bounded, since a name that fills the whole field has no terminating zero.
    return QString::fromLocal8Bit(name, int(strnlen(name, kNameBytes)));
}

void WriteRuleName(uint8_t* record, const QString& name)
{
    // Clears the whole field first, so a shorter name leaves no tail of the old one. The name is
    // taken to be the first field of the record.
    std::memset(record, 0, kNameBytes);
    CopyTextToField(name, reinterpret_cast<char*>(record), kNameBytes);
}

// Selects the first object type the device lists. Without capabilities or types it returns false
// and leaves both targets untouched.
bool FillDefaultObjectType(const IvsRuleCaps* caps, int32_t* count, char* name128)
{
    if (!caps || caps->nObjectTypeCount < 1)
        return false;
    *count = 1;
    std::memset(name128, 0, kNameBytes);
    // One byte less than the field, so the zero from the clearing above always ends the name.
    std::memcpy(name128, caps->szObjectTypes[0], strnlen(caps->szObjectTypes[0], kNameBytes - 1));
    return true;
}

bool FillDefaultAction(const IvsRuleCaps* caps, int32_t* count, uint8_t* code)
{
    // The position in this list is the code stored in the record, so the order must not change:
    // "Inside" is stored as 2 and "Cross" as 3.
    static const char* const kActions[] = {"Appear", "Disappear", "Inside", "Cross"};
    if (!caps || caps->nActionCount < 1)
        return false;
    *count = 1;
    // A zeroed local copy guarantees a terminated string for the comparison, even if the device's
    // name fills its field.
    char name[kNameBytes] = {};
    std::memcpy(name, caps->szActions[0], strnlen(caps->szActions[0], kNameBytes - 1));
    *code = uint8_t(CodeOf(name, kActions, int(std::size(kActions))));
    return true;
}

bool FillDefaultDetectType(const IvsRuleCaps* caps, int32_t* count, uint8_t* code)
{
    // Two separate code lists share this function, each numbered from 0 by position.
    static const char* const kMovement[] = {"FastMove", "AbruptSpeedup", "AbruptSlowdown"};
    static const char* const kAbnormal[] = {"Loss",  "Cover",   "Frozen", "Light",      "Dark",     "SceneChange",
                                            "Striation", "Noise", "Unbalance", "Blur", "Contrast", "Motion",
                                            "Filckering", "Color", "UnFocus", "OverExposure"};
    if (!caps || caps->nDetectKindCount < 1)
        return false;
    *count = 1;
    char name[kNameBytes] = {};
    std::memcpy(name, caps->szDetectKinds[0], strnlen(caps->szDetectKinds[0], kNameBytes - 1));
    // Movement names are tried first. "AbruptSlowdown" gives 2 at once; "Cover" gives 0 here and
    // then 1 from the second list. "FastMove" also gives 0, and the second lookup, not finding it,
    // leaves it at 0.
    const int movement = CodeOf(name, kMovement, int(std::size(kMovement)));
    *code = uint8_t(movement ? movement : CodeOf(name, kAbnormal, int(std::size(kAbnormal))));
    return true;
}

// Sets only what differs from zero, so it expects a freshly zeroed record. Without capabilities
// the lists taken from them stay empty, while the fixed numbers are still written.
void SetNewRuleDefaults(const NormalRuleType& type, uint8_t* record, const IvsRuleCaps* caps)
{
    auto* head = As<IvsRuleHead>(record);
    // The result is ignored: with no type to offer, the count simply stays 0.
    auto objectType = [&] { FillDefaultObjectType(caps, &head->nObjectTypeCount, head->szObjectTypes[0]); };

    switch (type.nRuleType) {
    case kRuleCrossLine:
        objectType();
        OneTriggerPosition<IvsCrossLineDetectionRule>(record);
        // This value is the line's direction: CreateNormalRuleShapes passes it to
        // SetRuleLineDirection, where 2 selects text type 6.
        As<IvsCrossLineDetectionRule>(record)->base.nParam = 2;
        break;
    case kRuleCrossRegion: {
        auto* rule = As<IvsCrossRegionDetectionRule>(record);
        objectType();
        FillDefaultAction(caps, &rule->nActionCount, &rule->actions[0]);
        // The direction is stored whatever the first action is, but it is shown only while the
        // actions include crossing.
        rule->base.nParam = 2;
        rule->nParam1 = 2;   // fewest targets
        rule->nParam2 = 5;   // most targets
        rule->nParam3 = 5;   // shortest duration
        rule->nParam4 = 10;  // report interval
        break;
    }
    case kRuleLeft:
    case kRuleTakenAway:
    case kRuleParking:
        objectType();
        // All three types are written through IvsLeftDetectionRule, which relies on their records
        // keeping these fields in the same places.
        OneTriggerPosition<IvsLeftDetectionRule>(record);
        As<IvsLeftDetectionRule>(record)->base.nParam = type.nRuleType == kRuleParking ? 10 : 6;
        break;
    case kRuleWander:
        objectType();
        OneTriggerPosition<IvsWanderDetectionRule>(record);
        As<IvsWanderDetectionRule>(record)->base.nParam = 5;
        As<IvsWanderDetectionRule>(record)->nParam2 = 10;
        break;
    case kRulePreservation:
        objectType();
        As<IvsPreservationRule>(record)->base.nParam = 6;
        break;
    case kRuleMove: {
        auto* rule = As<IvsMoveDetectionRule>(record);
        objectType();
        FillDefaultDetectType(caps, &rule->nDetectKindCount, &rule->detectKinds[0]);
        OneTriggerPosition<IvsMoveDetectionRule>(record);
        rule->base.nParam = 3;
        head->bySensitivity = 5;
        break;
    }
    case kRuleRioter:
        objectType();
        As<IvsRioterDetectionRule>(record)->base.nParam = 30;
        head->bySensitivity = 5;
        As<IvsRioterDetectionRule>(record)->nReportInterval = 30;
        break;
    case kRuleFire:
    case kRuleSmoke:
        objectType();
        // Smoke records are filled through the fire struct, so the two must keep the same layout
        // for these fields.
        As<IvsFireDetectionRule>(record)->base.nParam = 5;
        As<IvsFireDetectionRule>(record)->nParam2 = 5;
        break;
    case kRuleFight:
        // Mode 1 is one of the modes with a region, so a new fight rule gets a region to draw.
        As<IvsFightDetectionRule>(record)->base.nParam = 1;
        As<IvsFightDetectionRule>(record)->nSensitivity = 5;
        As<IvsFightDetectionRule>(record)->nParam2 = 2;
        break;
    case kRuleVideoAbnormal: {
        auto* rule = As<IvsVideoAbnormalDetectionRule>(record);
        objectType();
        FillDefaultDetectType(caps, &rule->nKindCount, &rule->kinds[0]);
        rule->nParam = 65535;
        head->bySensitivity = 5;
        break;
    }
    case kRuleRetrograde:
        objectType();
        OneTriggerPosition<IvsRetrogradeDetectionRule>(record);
        head->bySensitivity = 5;
        break;
    case kRulePrisonerRise:
        As<IvsPrisonerRiseDetectionRule>(record)->base.nParam = 1;
        break;
    case kRuleCrossFence:
        objectType();
        OneTriggerPosition<IvsCrossFenceDetectionRule>(record);
        As<IvsCrossFenceDetectionRule>(record)->nDirection = 2;
        break;
    case kRuleAudioAbnormal:
        As<IvsAudioAbnormalDetectionRule>(record)->nDecibel = 60;
        As<IvsAudioAbnormalDetectionRule>(record)->nMinDurationMs = 1000;
        As<IvsAudioAbnormalDetectionRule>(record)->nParam = 1000;
        break;
    case kRuleLeave: {
        auto* rule = As<IvsLeaveDetectionRule>(record);
        rule->base.nParam = 600;
        rule->nReportInterval = 1800;
        // Must match the number of modes filled in below.
        rule->nTriggerModeCount = 3;
        rule->triggerModes[0] = 1;
        rule->triggerModes[1] = 2;
        rule->triggerModes[2] = 3;
        break;
    }
    // Climb rules end up here and keep their zeroed values.
    default:
        break;
    }
}

bool RuleActionsCross(const uint8_t* record)
{
    const auto* rule = As<IvsCrossRegionDetectionRule>(record);
    // The stored count is clamped to the array, so a damaged record cannot send the search past
    // it. The codes are single bytes, so the array's size in bytes is also its length.
    const int count = std::clamp<int32_t>(rule->nActionCount, 0, int(sizeof(rule->actions)));
    return std::find(rule->actions, rule->actions + count, kRuleActionCross) != rule->actions + count;
}

bool FightModeHasRegion(int32_t detectMode)
{
    // In the other modes the rule has no shape: none is created, and writing clears the stored
    // region.
    return detectMode == 1 || detectMode == 3;
}

int32_t FightDetectMode(const uint8_t* record)
{
    return As<IvsFightDetectionRule>(record)->base.nParam;
}

// Gives an empty region with the same name and limit as the one CreateNormalRuleShapes makes, for
// a fight rule whose stored record offers none to draw.
QIShapeBase* CreateFightRegion(const NormalRuleLimits& limits)
{
    auto* region = new QShapeRegion;
    region->SetMaxPointCount(limits.nMaxRegionPoints);
    region->SetName(ShapeText("Fight Region"));
    return region;
}

void SetRuleLineDirection(QIShapeBase* line, int direction)
{
    // Directions 0 to 2 become text types 4 to 6; a value outside that range leaves the line's
    // texts as they were.
    if (line && direction >= 0 && direction <= 2)
        line->SetTexts(4 + direction, 0, QStringList());
}

void SetRuleRegionDirection(QIShapeBase* region, int direction)
{
    // Here -1 is valid and means no direction, so -1 to 2 become marks 0 to 3.
    if (region && direction >= -1 && direction <= 2)
        region->SetRegionMarkType(direction + 1);
}

// Creates the shapes in a fixed order that WriteNormalRuleShapes later reads back by index. Shapes
// are made even when the record holds no points, so that an empty one is there to be drawn. The
// caller owns them all.
QList<QIShapeBase*> CreateNormalRuleShapes(const NormalRuleType& type, const uint8_t* record, QDrawWidget* canvas,
                                           const NormalRuleLimits& limits, bool prisonScene)
{
    const int lines = limits.nMaxLinePoints;
    const int regions = limits.nMaxRegionPoints;
    // Formed for every type, but used only in the cases whose record begins with this base; the
    // others read their own fields.
    const IvsPolygon& shape = As<IvsShapeRuleBase>(record)->shape;
    QList<QIShapeBase*> shapes;

    switch (type.nRuleType) {
    case kRuleCrossLine: {
        QShapeLine* line = Line(shape.points, shape.nPointCount, canvas, lines, "Cross Line");
        SetRuleLineDirection(line, As<IvsCrossLineDetectionRule>(record)->base.nParam);
        shapes << line;
        break;
    }
    case kRuleCrossRegion: {
        QIShapeBase* region = Region(shape, canvas, regions, "Cross Region");
        // Without the cross action the stored direction has no meaning, so -1 is passed and the
        // region gets mark 0.
        SetRuleRegionDirection(region,
                               RuleActionsCross(record) ? As<IvsCrossRegionDetectionRule>(record)->base.nParam : -1);
        shapes << region;
        break;
    }
    case kRuleLeft:
        shapes << Region(shape, canvas, regions, "Left Region");
        break;
    case kRuleWander:
        shapes << Region(shape, canvas, regions, "Wander Region");
        break;
    case kRulePreservation:
        shapes << Region(shape, canvas, regions, "Preservation Region");
        break;
    case kRuleMove:
        shapes << Region(shape, canvas, regions, "Move Region");
        break;
    case kRuleRioter: {
        shapes << Region(shape, canvas, regions, "Rioter Region");
        const IvsRuleBox& box = As<IvsRioterDetectionRule>(record)->minRegion;
        const IvsPoint corners[2] = {{box.nLeft, box.nTop}, {box.nRight, box.nBottom}};
        // The box has no point count, so the region's count stands in for it: with no region
        // stored, no canvas is passed, as the corners of a new rule are only zeros.
        QShapeRectangular* rect = CreateRectangularShape(shape.nPointCount > 0 ? canvas : nullptr, corners, 2);
        rect->SetName(ShapeText("Min Rioter Region"));
        shapes << rect;
        break;
    }
    case kRuleFire:
        shapes << Region(shape, canvas, regions, "Fire Region");
        break;
    case kRuleSmoke:
        shapes << Region(shape, canvas, regions, "Smoke Region");
        break;
    case kRuleFight:
        if (FightModeHasRegion(FightDetectMode(record)))
            shapes << Region(shape, canvas, regions, "Fight Region");
        break;
    case kRuleVideoAbnormal:
        // Outside a prison scene the list stays empty, and the write leaves the stored region as
        // it is.
        if (prisonScene)
            shapes << Region(As<IvsVideoAbnormalDetectionRule>(record)->abnormalRegion, canvas, regions,
                             "Abnormal Region");
        break;
    case kRuleRetrograde: {
        const auto* rule = As<IvsRetrogradeDetectionRule>(record);
        shapes << Region(rule->region, canvas, regions, "Retrograde Region");
        // Kept second in the list, where the write expects it.
        shapes << DirectionLine(rule->directionLine.points, rule->directionLine.nPointCount, canvas,
                                "Direction Line");
        break;
    }
    case kRuleTakenAway:
        shapes << Region(shape, canvas, regions, "Taken Away Region");
        break;
    case kRuleParking:
        shapes << Region(shape, canvas, regions, "Parking Region");
        break;
    case kRulePrisonerRise: {
        const auto* rule = As<IvsPrisonerRiseDetectionRule>(record);
        // The upper limit of 4 and the lower limit set next leave exactly four points for the bed.
        auto* bed = static_cast<QShapeRegion*>(Region(shape, canvas, 4, "Bed Region"));
        bed->SetMinPointCount(4);
        shapes << bed;
        // The two lines are stored without counts, so they are taken as drawn when the bed is;
        // otherwise their zeros would become lines of two equal points.
        const bool drawn = shape.nPointCount > 0;
        shapes << Line(rule->alarmLine, drawn ? 2 : 0, canvas, 2, "Alarm Line");
        shapes << DirectionLine(rule->sleepDirection, drawn ? 2 : 0, canvas, "Sleep Direct");
        break;
    }
    case kRuleCrossFence: {
        const auto* rule = As<IvsCrossFenceDetectionRule>(record);
        QShapeLine* up = Line(rule->firstLine.points, rule->firstLine.nPointCount, canvas, lines, "Up Stairs Line");
        // One direction serves both lines and is marked only on the first.
        SetRuleLineDirection(up, rule->nDirection);
        shapes << up;
        shapes << Line(rule->secondLine.points, rule->secondLine.nPointCount, canvas, lines, "Down Stairs Line");
        break;
    }
    case kRuleClimb:
        shapes << Line(shape.points, shape.nPointCount, canvas, lines, "Climb Line");
        break;
    case kRuleLeave:
        shapes << Region(shape, canvas, regions, "Leave Region");
        break;
    // Audio abnormal rules have nothing to draw and return an empty list.
    default:
        break;
    }
    return shapes;
}

// Stores the shapes by their position in the list, so it must get them in the order
// CreateNormalRuleShapes gave. A missing shape empties its field instead of keeping the old
// points. Directions and other settings are not written here.
void WriteNormalRuleShapes(const NormalRuleType& type, uint8_t* record, const QList<QIShapeBase*>& shapes,
                           QDrawWidget* canvas, bool prisonScene)
{
    IvsPolygon& shape = As<IvsShapeRuleBase>(record)->shape;
    QIShapeBase* first = ShapeAt(shapes, 0);

    switch (type.nRuleType) {
    case kRuleCrossLine:
    case kRuleClimb:
        // Lines pass false and regions true, which decides whether the points are read with
        // GetShapePoints or GetPolygonPoints.
        WritePolygon(canvas, first, false, &shape);
        break;
    case kRuleCrossRegion:
    case kRuleLeft:
    case kRuleWander:
    case kRulePreservation:
    case kRuleMove:
    case kRuleFire:
    case kRuleSmoke:
    case kRuleTakenAway:
    case kRuleParking:
    case kRuleLeave:
        WritePolygon(canvas, first, true, &shape);
        break;
    case kRuleRioter:
        WritePolygon(canvas, first, true, &shape);
        WriteBox(canvas, ShapeAt(shapes, 1), &As<IvsRioterDetectionRule>(record)->minRegion);
        break;
    case kRuleFight:
        // The mode is read from the record, so a changed mode must be written there before this
        // call. A mode without a region wipes the old points.
        if (FightModeHasRegion(FightDetectMode(record)))
            WritePolygon(canvas, first, true, &shape);
        else
            shape = IvsPolygon();
        break;
    case kRuleVideoAbnormal:
        // In other scenes no shape was made, and writing the null would erase a region already
        // stored.
        if (prisonScene)
            WritePolygon(canvas, first, true, &As<IvsVideoAbnormalDetectionRule>(record)->abnormalRegion);
        break;
    case kRuleRetrograde: {
        auto* rule = As<IvsRetrogradeDetectionRule>(record);
        WritePolygon(canvas, first, true, &rule->region);
        WritePolygon(canvas, ShapeAt(shapes, 1), false, &rule->directionLine);
        break;
    }
    case kRulePrisonerRise: {
        auto* rule = As<IvsPrisonerRiseDetectionRule>(record);
        // The bed must be stored along with the lines, because its count tells the next read
        // whether they exist.
        WritePolygon(canvas, first, true, &shape);
        WritePair(canvas, ShapeAt(shapes, 1), rule->alarmLine);
        WritePair(canvas, ShapeAt(shapes, 2), rule->sleepDirection);
        break;
    }
    case kRuleCrossFence: {
        auto* rule = As<IvsCrossFenceDetectionRule>(record);
        WritePolygon(canvas, first, false, &rule->firstLine);
        WritePolygon(canvas, ShapeAt(shapes, 1), false, &rule->secondLine);
        break;
    }
    default:
        break;
    }
}
