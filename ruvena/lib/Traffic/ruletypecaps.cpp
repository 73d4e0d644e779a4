/*
 * Reads a scene's rule capability entries within bounds and lists them in a combo box.
 */
#include "Traffic/ruletypecaps.h"

#include <algorithm>

#include <QComboBox>

#include "Records/ivsscenecaps.h"
#include "Vudeve/ivsnames.h"
#include "netsdk/ivsanalysecaps.h"

int RuleCapsCount(const IvsSceneCaps* caps)
{
    return caps ? std::clamp(caps->nRuleCount, 0, int(kIvsMaxRuleCaps)) : 0;
}

int RuleCapsType(const IvsSceneCaps* caps, int capIndex)
{
    // The upper test covers null caps too: the count is then 0, so no index passes and caps is not
    // dereferenced.
    return capIndex >= 0 && capIndex < RuleCapsCount(caps) ? caps->rules[capIndex].nRuleType : 0;
}

int RuleCapsIndexOf(const IvsSceneCaps* caps, int ruleType)
{
    return caps ? FindRuleCapsIndex(*caps, ruleType) : -1;
}

int MaxSceneRules(const IvsAnalyseCaps* caps)
{
    return caps ? caps->nMaxRulesPerScene : 0;
}

void FillRuleTypeBox(QComboBox* box, const IvsSceneCaps* caps)
{
    box->clear();
    // An unknown type still gets a row, with an empty name, so in the filled box row i stays entry
    // i.
    for (int i = 0; i < RuleCapsCount(caps); ++i)
        box->addItem(GetRuleTypeName(quint64(uint32_t(RuleCapsType(caps, i)))), i);
}
