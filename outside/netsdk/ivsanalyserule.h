#pragma once

#include "netsdk/ivsrecordbase.h"

// "VideoAnalyseRule": a 12-byte descriptor (the size passed to the device calls) whose buffer holds the rules
// one after another, each a 528-byte header and the rule's type record. A read fills the buffer within its
// length and sets the count; the type records' bytes travel as they are.

struct IvsAnalyseRule
{
    int32_t nRuleCount = 0;        // 0x0
    IvsBufferId buffer = 0;        // 0x4: 0 with no rules
    int32_t nBufferLength = 0;     // 0x8: bytes
};
static_assert(sizeof(IvsAnalyseRule) == 12, "rule descriptor layout");

constexpr uint32_t kIvsRuleBufferLarge = 15728640;  // multi-scene and intelli-track editors
constexpr uint32_t kIvsRuleBufferSmall = 4194304;   // the other editors

// Header of one rule in the buffer (528 bytes); the type record follows it.
struct IvsRuleHeader
{
    int32_t nRuleType = 0;         // 0x0
    int32_t nRecordSize = 0;       // 0x4
    char reserved[520] = {};       // 0x8: zero
};
static_assert(sizeof(IvsRuleHeader) == 528, "rule header layout");

// The head every type record begins with (0x888 bytes).
struct IvsRuleHead
{
    char szName[128] = {};                  // 0x0
    uint8_t bEnable = 0;                    // 0x80
    uint8_t bySensitivity = 0;              // 0x81
    uint8_t reserved[2] = {};
    int32_t nObjectTypeCount = 0;           // 0x84
    char szObjectTypes[16][128] = {};       // 0x88
};
static_assert(sizeof(IvsRuleHead) == 0x888, "rule head layout");

// Where a rule type keeps its event-handler block (its time sections follow it directly).
struct IvsRuleTypeLayout
{
    int32_t nRuleType;
    uint32_t nRecordSize;
    uint32_t nEventHandlerOffset;
};

// The rule types the editors create, with their type-record sizes. 281 (traffic flow state) lives in
// memory only; it is stored in "TrafficFlowStat".
constexpr IvsRuleTypeLayout kIvsRuleTypes[] = {
    {2, 681616, 0x930},   {3, 681624, 0x930},   {5, 341976, 0x930},   {7, 341984, 0x930},
    {8, 341468, 0x930},   {9, 341984, 0x930},   {12, 341472, 0x930},  {13, 341472, 0x930},
    {19, 341636, 0x8b4},  {23, 345916, 0x1a8c}, {27, 341480, 0x89c},  {258, 341640, 0x894},
    {262, 341316, 0x89c}, {263, 341316, 0x89c}, {264, 341480, 0x89c}, {266, 341632, 0x890},
    {267, 341468, 0x890}, {270, 341632, 0x890}, {275, 342128, 0xbc4}, {277, 341976, 0x930},
    {278, 341976, 0x930}, {281, 339416, 0x130}, {283, 341632, 0x890}, {287, 342136, 0xbcc},
    {301, 341472, 0x88c}, {302, 341472, 0x88c},
    // Created only by the general, face, people-counting and ATM editors.
    {4, 341472, 0x930},   {11, 341488, 0x930},  {14, 341476, 0x930},  {16, 341488, 0x930},
    {26, 342492, 0x930},  {279, 341304, 0x890}, {286, 342000, 0x930}, {294, 341312, 0x894},
    {296, 341952, 0x930}, {297, 342224, 0x930},
};
constexpr int kIvsRuleTypeFlowState = 281;

// The layout of a rule type; null for a type not in the table.
constexpr const IvsRuleTypeLayout* IvsFindRuleType(int ruleType)
{
    for (const IvsRuleTypeLayout& layout : kIvsRuleTypes)
        if (layout.nRuleType == ruleType)
            return &layout;
    return nullptr;
}

// Whether the table has ruleType with the given record size and event-handler offset, as the record's own
// layout checks that.
constexpr bool IvsRuleTypeFits(int ruleType, size_t recordSize, size_t eventHandlerOffset)
{
    return IvsFindRuleType(ruleType) && IvsFindRuleType(ruleType)->nRecordSize == recordSize
           && IvsFindRuleType(ruleType)->nEventHandlerOffset == eventHandlerOffset;
}
