#pragma once
// The rule types the general rules page creates: where each keeps its linkage, arming times and object
// filter, the values a new rule starts with, and the shapes drawn for it on the rule canvas.
#include <cstdint>

#include <QList>
#include <QString>

class QDrawWidget;
class QIShapeBase;
struct IvsRuleCaps;

// Rule type codes the page handles by name.
enum NormalRuleTypeCode : uint32_t {
    kRuleCrossLine = 2,
    kRuleCrossRegion = 3,
    kRuleLeft = 5,
    kRuleWander = 7,
    kRulePreservation = 8,
    kRuleMove = 9,
    kRuleRioter = 11,
    kRuleFire = 12,
    kRuleSmoke = 13,
    kRuleFight = 14,
    kRuleVideoAbnormal = 19,
    kRuleRetrograde = 275,
    kRuleTakenAway = 277,
    kRuleParking = 278,
    kRulePrisonerRise = 286,
    kRuleCrossFence = 287,
    kRuleAudioAbnormal = 294,
    kRuleClimb = 296,
    kRuleLeave = 297,
};

// A crossing action code, as a new rule's first action and as the region's mark condition.
constexpr uint8_t kRuleActionCross = 3;

struct NormalRuleType
{
    uint32_t nRuleType;
    uint32_t nRecordSize;
    int nEventHandlerOffset;   // the week of time sections follows the block directly
    int nTimeSectionsOffset;
    int nCustomFilterOffset;   // int32 flag; -1 for types without their own filter
    int nObjectFilterOffset;   // the 480-byte filter; -1 likewise
    bool bSingleInstance;      // offered again only while no rule of the type exists
};

// The page's entry for the type; null for a type the page does not create.
const NormalRuleType* FindNormalRuleType(uint64_t ruleType);

// The most points a rule line or region takes: the capability's number, never more than a record's shape
// field holds.
struct NormalRuleLimits
{
    int nMaxLinePoints = 0;
    int nMaxRegionPoints = 0;
};
NormalRuleLimits MakeNormalRuleLimits(int capsLinePoints, int capsRegionPoints);

// The type's own values of a new rule (object type, actions, detect kinds from the capability entry when it
// lists them). The name, enabled flag, linkage and arming times are the caller's.
void SetNewRuleDefaults(const NormalRuleType& type, uint8_t* record, const IvsRuleCaps* caps);

// Count 1 and the first name or code the capability entry lists; nothing when it lists none. Unknown
// action and detect names give code 0.
bool FillDefaultObjectType(const IvsRuleCaps* caps, int32_t* count, char* name128);
bool FillDefaultAction(const IvsRuleCaps* caps, int32_t* count, uint8_t* code);
bool FillDefaultDetectType(const IvsRuleCaps* caps, int32_t* count, uint8_t* code);

// The shapes of a rule, in list order, built on canvas from the record's points (an empty list leaves the
// shape to be drawn). The caller owns them.
QList<QIShapeBase*> CreateNormalRuleShapes(const NormalRuleType& type, const uint8_t* record, QDrawWidget* canvas,
                                           const NormalRuleLimits& limits, bool prisonScene);
// The shapes' points back into the record (at most a shape field's 20 points each).
void WriteNormalRuleShapes(const NormalRuleType& type, uint8_t* record, const QList<QIShapeBase*>& shapes,
                           QDrawWidget* canvas, bool prisonScene);
// A new empty fight region (while the rule detects by video).
QIShapeBase* CreateFightRegion(const NormalRuleLimits& limits);

// Direction 0 (A to B), 1 (B to A) and 2 (both) mark every segment of a line; another value changes nothing.
void SetRuleLineDirection(QIShapeBase* line, int direction);
// Direction 0 (enter), 1 (leave), 2 (both) and -1 (none) give the region its mark.
void SetRuleRegionDirection(QIShapeBase* region, int direction);

// Field access that does not depend on the record's alignment.
int32_t ReadRuleInt(const uint8_t* record, int offset);
void WriteRuleInt(uint8_t* record, int offset, int32_t value);
// The record's name (local 8-bit text within its 128 bytes) and its writing (zeroed, at most 127 bytes).
QString ReadRuleName(const uint8_t* record);
void WriteRuleName(uint8_t* record, const QString& name);
// Whether a crossing region rule's actions include crossing.
bool RuleActionsCross(const uint8_t* record);
// A fight rule's detect mode draws a region (by video, or by video and audio).
bool FightModeHasRegion(int32_t detectMode);
int32_t FightDetectMode(const uint8_t* record);
