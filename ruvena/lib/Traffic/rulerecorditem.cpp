#include "Traffic/rulerecorditem.h"

#include <utility>

#include "Pages/normalruleitem.h"
#include "Records/ivsrulerecord.h"
#include "Records/ivstrafficrules.h"
#include "Traffic/ruletypecaps.h"
#include "netsdk/ivsanalysecaps.h"

IvsRuleRecord NewPageRuleRecord(IvsRuleEditor editor, int ruleType, const IvsSceneCaps* caps, int capIndex,
                                const IvsSplitCaps* splitCaps, const QString& name, int preset)
{
    IvsNewRuleInfo info;
    info.strName = name;
    info.nScenePreset = preset;
    info.ruleCaps = capIndex >= 0 && capIndex < RuleCapsCount(caps) ? &caps->rules[capIndex] : nullptr;
    info.splitCaps = splitCaps;
    return CreateTrafficRule(editor, ruleType, info);
}

void HoldRuleRecord(NormalRuleItem& rule, IvsRuleRecord& held, IvsRuleRecord&& record, int capIndex, int ruleType)
{
    rule.strName = RuleName(record);
    rule.bEnable = RuleEnabled(record);
    rule.pEventHandler = RuleEventHandler(record);
    rule.pTimeSections = RuleTimeSections(record);
    rule.nCapsIndex = capIndex;
    rule.nRuleType = uint32_t(ruleType);
    rule.nRecordSize = int32_t(record.Size());
    held = std::move(record);
}
