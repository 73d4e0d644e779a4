#pragma once
// The rule item the general page and the master-slave editor make for one of the general rule types: its
// record read from a stored entry or started with a new rule's values, and the item's view of that record.
// The shapes drawn for it and the page's count of rules per type are the page's.
#include <cstddef>
#include <cstdint>

class QString;
struct IvsRuleCaps;
struct IvsSplitCaps;
struct NormalRuleItem;
struct NormalRuleType;

// With source, the record holds its first sourceBytes bytes (at most the type's record) and zeros after them;
// without, it is a new enabled rule named name with the type's values from caps, armed all week, and with the
// linkage every new rule starts from (InitRuleBuffer with split). The item keeps capsIndex and ruleType.
NormalRuleItem* NewNormalRuleItem(const NormalRuleType& type, uint64_t ruleType, int capsIndex, const void* source,
                                  size_t sourceBytes, const QString& name, const IvsRuleCaps* caps,
                                  const IvsSplitCaps* split);
